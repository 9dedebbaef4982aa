#include "platform/qt/ListBox.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "platform/qt/Host.h"
#include "platform/qt/LayoutGeometry.h"
#include "platform/qt/NodeBoxImpl.h"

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
    double width = 0;
    double height = 2 * kFrameInset;
    for (auto& row : rows_) {
        realize(row);
        QSizeF s =
            row.node->sizeThatFits({shrink(p.width, 2 * (kRowInsetH + kFrameInset)), std::nullopt});
        width = std::max(width, s.width() + 2 * (kRowInsetH + kFrameInset));
        height += s.height() + 2 * kRowInsetV;
    }
    deliverPolishRequests();
    const QSizeF size(p.width.value_or(width), p.height.value_or(height));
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
    if (shown_)
        layoutRows(true);
}

void ListBox::collectChildren(std::vector<std::shared_ptr<NodeBox>>& into) const {
    for (const auto& row : rows_) {
        if (row.node)
            into.push_back(row.node);
    }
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
    built_ = true;
}

void ListBox::deliverPolishRequests() {
    if (!built_)
        return;
    built_ = false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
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
    const double width = shown_->width();
    const double inner = std::max(0.0, width - 2 * kRowInsetH);
    const double top = frame_->verticalScrollBar()->value();
    // A view's height more on either side, so a short scroll finds its rows built.
    const double from = top - shown_->height();
    const double to = top + 2 * shown_->height();
    double y = kFrameInset;
    for (auto& row : rows_) {
        row.inView = y < to && y + row.height.value_or(estimate_) > from;
        if (all || row.inView) {
            realize(row);
            if (!row.height) {
                row.height =
                    row.node->sizeThatFits({inner, std::nullopt}).height() + 2 * kRowInsetV;
                estimate_ = *row.height;
            }
        }
        const double h = row.height.value_or(estimate_);
        const QRectF rect(kFrameInset, y, width, h);
        if (row.widget && rect != row.placed) {
            row.widget->setGeometry(pixelRect(rect));
            row.node->place(QRectF(kRowInsetH, kRowInsetV, inner, h - 2 * kRowInsetV));
            row.placed = rect;
        }
        y += h;
    }
    frame_->content()->resize(static_cast<int>(std::ceil(width + 2 * kFrameInset)),
                              static_cast<int>(std::ceil(y + kFrameInset)));
    deliverPolishRequests();
    laying_ = false;
    // A shorter list moves the scroll position up: the rows now in view are built too.
    if (frame_->verticalScrollBar()->value() != top)
        layoutRows(all);
}

std::unique_ptr<ElementBox> makeListBox(Host& host, QWidget* container) {
    return std::make_unique<ListBox>(host, container);
}

}  // namespace corvane::platform::ui
