#pragma once

#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/ElementBox.h"
#include "platform/qt/ListWidgets.h"

namespace corvane::platform::ui {

// A list builds the widgets of a row only when the row comes into view (or someone reads
// the rows), as a table view does: opening a long list costs what its visible rows cost.
// Rows out of view keep the view they were last given and catch up when they are shown.
class ListBox final : public ElementBox {
  public:
    static constexpr double kRowInsetV = 4;  ///< points above and below each row
    static constexpr double kRowInsetH = 8;  ///< points before and after each row
    static constexpr double kFrameInset = 2;
    static constexpr double kFirstRowEstimate = 24;  ///< points, until a row was measured

    ListBox(Host& h, QWidget* c);
    ~ListBox() override;
    bool accepts(const Element& e) const override { return std::holds_alternative<ListElement>(e); }
    void update(const View& view, const EnvironmentValues& env) override;
    QWidget* widget() const override;
    QSizeF sizeThatFits(const Proposal& p) override;
    void place(const QRectF& r) override;
    void realizeChildren() override;
    void collectChildren(std::vector<std::shared_ptr<NodeBox>>& into) const override;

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
        QRectF placed;                 ///< the row widget's rectangle last set
    };

    // `rows_[i]` is row `i` of the rows shown before the latest ones, whose identities say
    // which widgets a latest row keeps.

    /// Whether the latest rows are those `shown`, each with an identity, in the same order.
    bool sameIdentities(const RowSource& shown) const;
    /// Rows keep their widgets (and the state inside them) by identity; rows that share one
    /// are matched in order. The rows left over are dropped.
    void matchRows(const RowSource* shown);
    /// Builds the row's widgets, or brings them up to its latest view.
    void realize(Row& row);
    // Every new widget asks to be polished through a posted event; where nothing delivers
    // them (the simulated session runs no Qt event loop) they pile up, and each widget's
    // deletion searches the pile. The rows' requests are delivered once they are built.
    void deliverPolishRequests();
    static void release(Row& row);
    void showSelection(Row& row);
    /// Builds and measures the rows in view (or `all`) and places every row that has
    /// widgets; the others only take their room, as last measured or as a row usually does.
    void layoutRows(bool all = false);

    QPointer<qt::ListFrameWidget> frame_;
    ListElement list_;
    EnvironmentValues env_;
    std::shared_ptr<const RowSource> source_;  ///< the latest rows
    std::vector<Row> rows_;
    std::vector<std::pair<Proposal, QSizeF>> measured_;  ///< since the last update
    std::optional<QSizeF> shown_;                        ///< the room inside the frame, once placed
    double estimate_ = kFirstRowEstimate;                ///< the height of the row measured last
    bool laying_ = false;
    bool built_ = false;  ///< rows were built since the polish requests were delivered
};

}  // namespace corvane::platform::ui
