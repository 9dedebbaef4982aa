#include "platform/qt/boxes/ListBox.h"

#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "platform/qt/QtSupport.h"
#include "platform/qt/boxes/Host.h"
#include "platform/qt/boxes/LayoutGeometry.h"
#include "platform/qt/boxes/NodeBoxImpl.h"

namespace corvane::platform::ui {

using namespace geometry;

/// The rows of a list given as its node's children, known by their id, else their tag.
class ListBox::ChildRows final : public RowSource {
  public:
    explicit ChildRows(View list) : list_(std::move(list)) {
        identities_.reserve(list_.children().size());
        for (const View& row : list_.children()) {
            if (const auto* id = row.modifier<IdModifier>())
                identities_.push_back(id->id);
            else if (const auto* tag = row.modifier<TagModifier>())
                identities_.push_back(tag->tag);
            else
                identities_.emplace_back();
        }
    }
    std::size_t size() const override { return identities_.size(); }
    const std::string& identity(std::size_t index) const override { return identities_[index]; }
    View row(std::size_t index) const override { return list_.children()[index]; }

  private:
    View list_;
    std::vector<std::string> identities_;
};

ListBox::ListBox(Host& h, QWidget* c) : ElementBox(h, c), frame_(new qt::ListFrameWidget(c)) {
    frame_->show();
    QObject::connect(frame_->verticalScrollBar(), &QScrollBar::valueChanged, frame_,
                     [this] { layoutRows(); });
}

ListBox::~ListBox() {
    rows_.clear();
    delete frame_.data();
}

void ListBox::update(const View& view, const EnvironmentValues& env) {
    list_ = *view.as<ListElement>();
    env_ = env;
    env_.truncatesTexts = true;  // a row's name ends in "…" rather than widen the row
    frame_->setBordered(env.listStyle == ListStyle::automatic);
    frame_->setEnabled(env.isEnabled);
    const auto shown =
        std::exchange(source_, list_.rows ? list_.rows : std::make_shared<const ChildRows>(view));
    if (!shown || !sameIdentities(*shown))
        matchRows(shown.get());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        row.index = i;
        row.current = false;
        if (row.widget)
            showSelection(row);
    }
    measured_.clear();
}

QWidget* ListBox::widget() const {
    return frame_;
}

QSizeF ListBox::sizeThatFits(const Proposal& p) {
    if (p.width && p.height)
        return {*p.width, *p.height};
    // Without both lengths the list's size is that of all its rows.
    for (const auto& [proposal, size] : measured_) {
        if (proposal == p)
            return size;
    }
    constexpr double across = 2 * (kRowInsetH + kFrameInset);
    double width = 0;
    double height = 2 * kFrameInset;
    for (auto& row : rows_) {
        realize(row);
        const QSizeF s = row.node->sizeThatFits({shrink(p.width, across), std::nullopt});
        width = std::max(width, s.width() + across);
        height += s.height() + 2 * kRowInsetV;
    }
    const QSizeF size(p.width.value_or(width), p.height.value_or(height));
    if (measured_.size() >= kMeasuredProposals)
        measured_.clear();  // a window being resized proposes a new width every time
    measured_.emplace_back(p, size);
    return size;
}

void ListBox::place(const QRectF& r) {
    frame_->setGeometry(pixelRect(r));
    const double width = std::max(0.0, r.width() - 2 * kFrameInset);
    if (!shown_ || shown_->width() != width) {
        for (auto& row : rows_) {
            row.height.reset();
            row.placed = QRectF();
        }
    }
    shown_ = QSizeF(width, std::max(0.0, r.height() - 2 * kFrameInset));
    layoutRows();
}

void ListBox::realizeChildren() {
    for (auto& row : rows_)
        realize(row);
    layoutRows(true);
}

void ListBox::collectChildren(std::vector<std::shared_ptr<NodeBox>>& into) const {
    for (const auto& row : rows_) {
        if (row.node)
            into.push_back(row.node);
    }
}

View ListBox::rowView(std::size_t index) const {
    return source_->row(index);
}

bool ListBox::readRow(std::size_t index, const std::function<bool(NodeBox& row)>& read) {
    if (Row& row = rows_[index]; row.widget) {
        if (!row.current) {
            realize(row);
            if (shown_) {
                measure(row);
                place(row);
            }
        }
        return read(*row.node);
    }
    Row visiting;
    visiting.index = index;
    visiting.top = rows_[index].top;
    realize(visiting);
    if (shown_) {
        visiting.height = rowHeight(*visiting.node);
        place(visiting);
        visiting.height.reset();  // a reading leaves the list's layout as it was
    }
    if (!read(*visiting.node)) {
        release(visiting);
        return false;
    }
    rows_[index] = std::move(visiting);
    layoutRows();
    return true;
}

bool ListBox::sameIdentities(const RowSource& shown) const {
    if (source_->size() != shown.size())
        return false;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::string& identity = source_->identity(i);
        if (identity.empty() || identity != shown.identity(i))
            return false;
    }
    return true;
}

void ListBox::matchRows(const RowSource* shown) {
    std::unordered_map<std::string_view, std::vector<std::size_t>> byIdentity;
    for (std::size_t i = shown ? rows_.size() : 0; i-- > 0;) {
        if (const std::string& identity = shown->identity(i); !identity.empty())
            byIdentity[identity].push_back(i);
    }
    std::vector<Row> next;
    const std::size_t count = source_->size();
    next.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& identity = source_->identity(i);
        Row row;
        if (!identity.empty()) {
            if (auto found = byIdentity.find(identity);
                found != byIdentity.end() && !found->second.empty()) {
                row = std::move(rows_[found->second.back()]);
                found->second.pop_back();
            }
        }
        next.push_back(std::move(row));
    }
    for (auto& old : rows_)
        release(old);
    rows_ = std::move(next);
}

void ListBox::realize(Row& row) {
    if (row.current)
        return;
    const View view = source_->row(row.index);
    const auto* tag = view.modifier<TagModifier>();
    row.tag = tag ? std::optional(tag->tag) : std::nullopt;
    if (!row.widget) {
        row.widget = new qt::RowWidget(frame_->content());
        row.widget->show();
    }
    if (!row.node || !row.node->update(view, env_))
        row.node = NodeBox::mount(host_, row.widget, view, env_, Axis::horizontal);
    row.current = true;
    row.height.reset();
    row.placed = QRectF();
    showSelection(row);
    // What the new widgets posted is delivered row after row, as by an event loop between two
    // pieces of work: piled up over many rows, each later post and deletion searches it all.
    qt::deliverPostedEvents();
}

void ListBox::release(Row& row) {
    row.node.reset();
    delete row.widget.data();
    row.placed = QRectF();
}

void ListBox::showSelection(Row& row) {
    row.widget->onClick = [this, tag = row.tag] {
        if (list_.selection && tag) {
            list_.selection->set(tag);
            host_.invalidate();
        }
    };
    const bool selected = list_.selection && row.tag && list_.selection->get() == row.tag;
    row.widget->setSelected(selected);
    if (row.node)
        row.node->impl().rowSelected = selected;
}

void ListBox::layoutRows(bool all) {
    if (!shown_ || laying_)
        return;
    laying_ = true;
    while (layOutOnce(all) == Pass::again) {
    }
    laying_ = false;
}

ListBox::Pass ListBox::layOutOnce(bool all) {
    const int top = frame_->verticalScrollBar()->value();
    chooseRowsInView(top);
    if (measureRows(all) == Pass::again)
        return Pass::again;
    placeRows();
    // A shorter list moves the scroll position up, to rows that may not be built yet.
    return frame_->verticalScrollBar()->value() == top ? Pass::done : Pass::again;
}

void ListBox::chooseRowsInView(double top) {
    // A view's height more on either side, so a short scroll finds its rows built.
    const double from = top - shown_->height();
    const double to = top + 2 * shown_->height();
    double y = kFrameInset;
    for (auto& row : rows_) {
        const double h = row.height.value_or(estimate_);
        row.inView = y < to && y + h > from;
        y += h;
    }
}

ListBox::Pass ListBox::measureRows(bool all) {
    Pass pass = Pass::done;
    for (auto& row : rows_) {
        if (!all && !row.inView)
            continue;
        realize(row);
        if (!row.height) {
            measure(row);
            pass = Pass::again;
        }
    }
    return pass;
}

double ListBox::rowHeight(NodeBox& row) const {
    const double inner = std::max(0.0, shown_->width() - 2 * kRowInsetH);
    return row.sizeThatFits({inner, std::nullopt}).height() + 2 * kRowInsetV;
}

void ListBox::measure(Row& row) {
    row.height = rowHeight(*row.node);
    estimate_ = *row.height;
}

void ListBox::placeRows() {
    double y = kFrameInset;
    for (auto& row : rows_) {
        row.top = y;
        if (row.widget)
            place(row);
        y += row.height.value_or(estimate_);
    }
    frame_->content()->resize(static_cast<int>(std::ceil(shown_->width() + 2 * kFrameInset)),
                              static_cast<int>(std::ceil(y + kFrameInset)));
}

void ListBox::place(Row& row) {
    const double width = shown_->width();
    const double h = row.height.value_or(estimate_);
    const QRectF rect(kFrameInset, row.top, width, h);
    if (rect == row.placed)
        return;
    row.widget->setGeometry(pixelRect(rect));
    row.node->place(
        QRectF(kRowInsetH, kRowInsetV, std::max(0.0, width - 2 * kRowInsetH), h - 2 * kRowInsetV));
    row.placed = rect;
}

std::unique_ptr<ElementBox> makeListBox(Host& host, QWidget* container) {
    return std::make_unique<ListBox>(host, container);
}

}  // namespace corvane::platform::ui
