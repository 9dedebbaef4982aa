#pragma once

#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/boxes/ElementBox.h"
#include "platform/qt/widgets/ListWidgets.h"

namespace corvane::platform::ui {

/// The box of a list. It builds the widgets of a row only when the row comes into view, as a
/// table view does: opening a long list costs what its visible rows cost. Rows out of view
/// keep the view they were last given and catch up when they are shown. A reader goes through
/// the rows one at a time (`readRow`), so that reading a long list holds the widgets of one
/// row more than those in view, and the view of a row (`rowView`) tells what it shows without
/// building it.
class ListBox final : public ElementBox {
  public:
    static constexpr double kRowInsetV = 4;  ///< points above and below each row
    static constexpr double kRowInsetH = 8;  ///< points before and after each row
    static constexpr double kFrameInset = 2;
    static constexpr double kFirstRowEstimate = 24;        ///< points, until a row was measured
    static constexpr std::size_t kMeasuredProposals = 16;  ///< sizes the list keeps

    ListBox(Host& h, QWidget* c);
    ~ListBox() override;
    bool accepts(const Element& e) const override { return std::holds_alternative<ListElement>(e); }
    void update(const View& view, const EnvironmentValues& env) override;
    QWidget* widget() const override;
    QSizeF sizeThatFits(const Proposal& p) override;
    void place(const QRectF& r) override;
    /// Builds every row, to stay.
    void realizeChildren() override;
    /// The rows that have widgets.
    void collectChildren(std::vector<std::shared_ptr<NodeBox>>& into) const override;

    std::size_t rowCount() const { return rows_.size(); }
    /// The latest view of row `index` (below `rowCount()`), made without building anything.
    View rowView(std::size_t index) const;
    /// Calls `read` with the node of row `index`, brought up to date. A row without widgets is
    /// built for the call, measured and placed where the list shows it, and dropped afterwards,
    /// unless `read` returns true (the reader acts on something in it): then it stays built, as
    /// a row in view does. Returns what `read` returned.
    bool readRow(std::size_t index, const std::function<bool(NodeBox& row)>& read);

    /// How many sizes the list keeps for proposals without both lengths.
    std::size_t measuredSizesForTesting() const { return measured_.size(); }

  private:
    class ChildRows;
    struct Row {
        std::size_t index = 0;           ///< in the latest rows
        std::optional<std::string> tag;  ///< of the view last built
        QPointer<qt::RowWidget> widget;  ///< none until the row is first needed
        std::shared_ptr<NodeBox> node;
        bool current = false;          ///< the node shows the row's latest view
        bool inView = false;           ///< in or near the visible part at the last layout
        std::optional<double> height;  ///< measured, insets included, at the shown width
        double top = kFrameInset;      ///< points down the list's content, at the last layout
        QRectF placed;                 ///< the row widget's rectangle last set
    };
    /// The outcome of one pass of the layout.
    enum class Pass { done, again };

    // `rows_[i]` is row `i` of the rows shown before the latest ones, whose identities say
    // which widgets a latest row keeps.

    /// Whether the latest rows are those `shown`, each with an identity, in the same order.
    bool sameIdentities(const RowSource& shown) const;
    /// Rows keep their widgets (and the state inside them) by identity; rows that share one
    /// are matched in order. The rows left over are dropped.
    void matchRows(const RowSource* shown);
    /// Builds the row's widgets, or brings them up to its latest view.
    void realize(Row& row);
    static void release(Row& row);
    void showSelection(Row& row);

    /// Builds and measures the rows in view (or `all`), then places every row that has
    /// widgets; the others only take their room, as last measured or as a row usually does.
    void layoutRows(bool all = false);
    /// One pass of `layoutRows`: again when what it measured or placed changes which rows are
    /// in view.
    Pass layOutOnce(bool all);
    /// Marks the rows in or near the visible part, below `top` points of the content, by the
    /// heights known: measured, else the estimate.
    void chooseRowsInView(double top);
    /// Builds and measures the rows marked in view (or `all`) that have no height yet; again
    /// when it measured any, since a new height moves the rows after it.
    Pass measureRows(bool all);
    /// The height of a row at the shown width, insets included.
    double rowHeight(NodeBox& row) const;
    /// Measures `row`, built, at the shown width, and makes that the estimate of the others.
    void measure(Row& row);
    /// Gives every row its place down the content and sets the rectangles of those with
    /// widgets; the content takes the height of all rows.
    void placeRows();
    /// Sets the rectangle of `row`, built, at its place.
    void place(Row& row);

    QPointer<qt::ListFrameWidget> frame_;
    ListElement list_;
    EnvironmentValues env_;
    std::shared_ptr<const RowSource> source_;  ///< the latest rows
    std::vector<Row> rows_;
    /// Sizes for proposals without both lengths, since the last update; as a text box's, a few.
    std::vector<std::pair<Proposal, QSizeF>> measured_;
    std::optional<QSizeF> shown_;          ///< the room inside the frame, once placed
    double estimate_ = kFirstRowEstimate;  ///< the height of the row measured last
    bool laying_ = false;
};

}  // namespace corvane::platform::ui
