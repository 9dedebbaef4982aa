// Reading and driving a window as a user does. The elements come from the node tree the
// host mounted (its order is the reading order) with the states of the real widgets; every
// action is real input to the real widget, so the control's own handling, its bindings and
// whatever they save run as they would for a click, a drag or a key press.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSlider>
#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "platform/appkit/NSHostingView.h"
#include "platform/appkit/NSWindow.h"
#include "platform/appkit/WindowElements.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/qt/boxes/ElementBox.h"
#include "platform/qt/boxes/Host.h"
#include "platform/qt/boxes/ListBox.h"
#include "platform/qt/boxes/NodeBoxImpl.h"
#include "platform/qt/views/ViewImpl.h"
#include "platform/qt/windows/NSWindowImpl.h"
#include "platform/qt/windows/SheetModality.h"
#include "platform/qt/windows/ToolbarItems.h"
#include "platform/qt/windows/WindowContent.h"

namespace corvane::platform {

namespace {

using ui::ElementHandle;
using ui::ElementInfo;
using ui::NodeBox;
using ui::View;

/// An element found on screen, with what acting on it needs.
struct Found {
    WindowElement element;
    std::shared_ptr<NodeBox> node;
    NSHostingView* hosting = nullptr;  ///< the view that shows it
    std::string row{};                 ///< the label of the list row it lies in, if any
    NSWindow* window = nullptr;        ///< tabs: the window whose toolbar shows it
    std::size_t toolbarItem = 0;       ///< tabs: its index among the toolbar's items
};

/// The kinds a user reads; structure (stacks, spacers, groups, components) is left out.
bool isReadKind(const std::string& kind) {
    static const std::set<std::string> kinds = {"text",   "image",  "button",
                                                "toggle", "slider", "list"};
    return kinds.count(kind) > 0;
}

bool isShown(const ElementInfo& info) {
    return info.visible && info.frame.width > 0 && info.frame.height > 0;
}

bool isEnabled(const ElementInfo& info, const NodeBox& node) {
    const QWidget* widget = node.hitWidget();
    return info.enabled && (widget == nullptr || widget->isEnabled());
}

ElementValue valueOf(const ElementInfo& info) {
    if (info.kind == "toggle")
        return info.isOn;
    if (info.kind == "slider")
        return info.value;
    return std::monostate{};
}

/// A row is read by its first text.
std::string rowLabel(NodeBox& row) {
    std::vector<std::shared_ptr<NodeBox>> nodes;
    row.collect(nodes);
    for (const auto& node : nodes) {
        const ElementInfo info = node->describe();
        if (info.kind == "text" && !info.label.empty())
            return info.label;
    }
    return {};
}

/// What a view tells of its first text without being built.
enum class FirstText { found, none, unknown };

/// The first text of `view` into `label`, as `rowLabel` would read it once built, where only
/// stacks and elements without children of their own come before it; `unknown` when
/// anything else does (a button's label, a group box, a list, a view with a body).
FirstText firstTextOf(const View& view, std::string& label) {
    if (const auto* text = view.as<ui::TextElement>()) {
        label = text->localized ? LocalizedStrings::main().localizedString(text->text) : text->text;
        return label.empty() ? FirstText::none : FirstText::found;
    }
    if (view.as<ui::StackElement>() != nullptr) {
        for (const View& child : view.children()) {
            if (const FirstText seen = firstTextOf(child, label); seen != FirstText::none)
                return seen;
        }
        return FirstText::none;
    }
    const bool childless =
        view.as<ui::ButtonElement>() == nullptr && view.as<ui::GroupBoxElement>() == nullptr &&
        view.as<ui::ListElement>() == nullptr && view.as<ui::ComponentElement>() == nullptr;
    return childless ? FirstText::none : FirstText::unknown;
}

/// The label of a row as its view gives it, without building the row; none when only the
/// built row can tell.
std::optional<std::string> labelFromView(const View& row) {
    std::string label;
    switch (firstTextOf(row, label)) {
        case FirstText::found:
            return label;
        case FirstText::none:
            return std::string();
        case FirstText::unknown:
            break;
    }
    return std::nullopt;
}

/// What an action looks for while the window is read.
struct Search {
    /// Stops the reading at the element it accepts, the last one read.
    std::function<bool(const Found&)> stopsAt;
    /// Whether a list row labelled `label`, inside the row labelled `within` (empty: none),
    /// is read at all: a row passed over is not built. None: every row is.
    std::function<bool(const std::string& label, const std::string& within)> readsRow;
};

/// Reads a window's elements in reading order, with the states of the real widgets. The rows
/// of a list are read one at a time: a row out of view is built for its reading and dropped
/// afterwards, but for the row an action stops in.
class WindowReader {
  public:
    explicit WindowReader(Search search = {}) : search_(std::move(search)) {}

    /// The elements read, each without its node but for the one the search stopped at.
    std::vector<Found> read(NSWindow& window) {
        // The toolbar's buttons come first: a tab view's tabs, selected or not.
        if (const auto& toolbar = window.toolbar()) {
            for (std::size_t i = 0; i < toolbar->items().size() && !stopped_; ++i) {
                const auto& item = toolbar->items()[i];
                Found tab{{"tab",
                           item.label,
                           item.itemIdentifier == toolbar->selectedItemIdentifier(),
                           true,
                           {}},
                          nullptr,
                          nullptr};
                tab.window = &window;
                tab.toolbarItem = i;
                take(std::move(tab));
            }
        }
        if (NSHostingView* hosting = shownHostingView(window); hosting != nullptr && !stopped_)
            readHosting(*hosting);
        return std::move(found_);
    }
    /// Whether the search stopped the reading at an element.
    bool stopped() const { return stopped_; }

  private:
    /// Reads the elements of one hosting view, then those of the presentations it shows.
    void readHosting(NSHostingView& hosting) {
        hosting_ = &hosting;
        textBefore_.clear();
        if (const auto& root = hosting.host().rootNode())
            readNode(root, {}, std::nullopt, std::nullopt);
        for (NSHostingView* presented : hosting.host().presented()) {
            if (stopped_)
                return;
            readHosting(*presented);
        }
    }

    /// Reads `node` and what lies inside it. `row`: the label of the list row it lies in;
    /// `listAt`: for a row of a list read, where that list is in `found_`, with the row's label
    /// when its view gave it.
    void readNode(const std::shared_ptr<NodeBox>& node, const std::string& row,
                  std::optional<std::size_t> listAt, std::optional<std::string> rowLabelSeen) {
        const ElementInfo info = node->describe();
        std::string inside = row;  // the row that what lies inside the node lies in
        std::optional<std::size_t> listHere;
        bool readsInside = true;
        if (isShown(info)) {
            const bool enabled = isEnabled(info, *node);
            const std::string& presentation = hosting_->host().presentation();
            if (listAt) {
                const std::string label = rowLabelSeen ? *rowLabelSeen : rowLabel(*node);
                if (info.selected)
                    found_[*listAt].element.value = label;
                if (!take({{"row", label, info.selected, enabled, presentation},
                           node,
                           hosting_,
                           row}))
                    return;
                inside = label;
            }
            // Anything else that takes a click (a strip with a tap gesture) is read as a
            // button, titled by its accessibility label or the text before it.
            const bool tappable = node->view().modifier<ui::OnTapGestureModifier>() != nullptr;
            if (isReadKind(info.kind) || tappable) {
                Found found{{tappable && !isReadKind(info.kind) ? "button" : info.kind, info.label,
                             valueOf(info), enabled, presentation},
                            node,
                            hosting_,
                            row};
                // An image that takes a click (a gear) is a button too, titled by its tooltip.
                if (tappable && info.kind == "image") {
                    found.element.kind = "button";
                    if (!info.toolTip.empty())
                        found.element.label = info.toolTip;
                }
                if (!info.accessibilityLabel.empty())
                    found.element.label = info.accessibilityLabel;
                if (info.kind == "button")
                    readsInside = false;  // its label is part of it
                else if (info.kind == "list")
                    listHere = found_.size();
                else if (info.kind == "text")
                    textBefore_ = info.label;
                // A control without a text of its own is titled by the text before it.
                if (found.element.label.empty() &&
                    (info.kind == "slider" || info.kind == "list" || tappable))
                    found.element.label = textBefore_;
                if (!take(std::move(found)))
                    return;
            }
        }
        if (!readsInside)
            return;
        if (auto* list = dynamic_cast<ui::ListBox*>(node->impl().element.get())) {
            readRows(*list, inside, listHere);
            return;
        }
        std::vector<std::shared_ptr<NodeBox>> children;
        node->impl().element->collectChildren(children);
        for (const auto& child : children) {
            if (stopped_)
                return;
            if (child)
                readNode(child, inside, std::nullopt, std::nullopt);
        }
    }

    /// Reads the rows of `list`, lying in the row labelled `row`; `listAt`: where the list is in
    /// `found_` when it was read, so that its rows are read as rows.
    void readRows(ui::ListBox& list, const std::string& row, std::optional<std::size_t> listAt) {
        for (std::size_t i = 0; i < list.rowCount() && !stopped_; ++i) {
            std::optional<std::string> label;
            if (listAt && search_.readsRow) {
                label = labelFromView(list.rowView(i));
                if (label && !search_.readsRow(*label, row))
                    continue;
            }
            list.readRow(i, [&](NodeBox& built) {
                if (listAt && search_.readsRow && !label) {
                    label = rowLabel(built);
                    if (!search_.readsRow(*label, row))
                        return false;
                }
                readNode(built.shared_from_this(), row, listAt, label);
                return stopped_;
            });
        }
    }

    /// Adds `found` to what was read; false when the search stops there.
    bool take(Found found) {
        stopped_ = search_.stopsAt && search_.stopsAt(found);
        if (!stopped_)
            found.node.reset();  // a row read out of view is dropped once read
        found_.push_back(std::move(found));
        return !stopped_;
    }

    Search search_;
    std::vector<Found> found_;
    bool stopped_ = false;
    NSHostingView* hosting_ = nullptr;
    std::string textBefore_;
};

/// The window's own top-level widget, or null when it has no content.
QWidget* windowWidget(NSWindow& window) {
    const auto& content = window.contentView();
    return content && content->impl().widget ? content->impl().widget->window() : nullptr;
}

ElementHandle handleOf(const Found& found) {
    auto target = std::make_shared<ElementHandle::Target>();
    target->node = found.node;
    target->presentation = found.element.presentation;
    return ElementHandle(target);
}

void pressButton(const Found& found, const ElementAction&) {
    handleOf(found).click();
}

void toggleSwitch(const Found& found, const ElementAction& action) {
    if (std::get<bool>(found.element.value) != action.on)
        handleOf(found).click();
}

// The knob is held and moved one position at a time to the value's position, as a drag
// passes every step; the view is brought up to date after each, as between two moves of
// the mouse, then the knob is let go.
void slideKnob(const Found& found, const ElementAction& action) {
    const auto* element = found.node->view().as<ui::SliderElement>();
    QWidget* widget = found.node->hitWidget();
    QPointer<QSlider> slider = qobject_cast<QSlider*>(widget);
    if (!slider && widget != nullptr)
        slider = widget->findChild<QSlider*>();
    if (element == nullptr || !slider || !slider->isEnabled() || qt::isBlockedBySheet(*slider))
        return;
    const int target = ui::sliderPosition(*element, action.value);
    slider->setSliderDown(true);
    while (slider && slider->sliderPosition() != target) {
        const int position = slider->sliderPosition();
        slider->setSliderPosition(position + (target > position ? 1 : -1));
        found.hosting->updateNow();
    }
    if (slider)
        slider->setSliderDown(false);
}

// A click on the row itself, beside whatever controls it holds.
void selectRow(const Found& found, const ElementAction&) {
    QWidget* row = found.node->container();
    if (row == nullptr)
        return;
    const QPointF local = found.node->placedRect().topLeft() + QPointF(1, 1);
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, local, row->mapToGlobal(local), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(row, &event);
    }
}

// A click on the tab's toolbar button, in the window's title bar.
void selectTab(const Found& found, const ElementAction&) {
    qt::WindowWidget* widget = found.window->impl().widget;
    const auto& toolbar = found.window->toolbar();
    if (widget == nullptr || !toolbar)
        return;
    const auto rects = qt::toolbarItemRects(*toolbar, widget->width(), widget->titlebarHeight);
    if (found.toolbarItem >= rects.size())
        return;
    const QPointF local = rects[found.toolbarItem].center();
    QPointer<QWidget> receiver = widget;
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, local, widget->mapToGlobal(local), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        if (receiver)
            QApplication::sendEvent(receiver, &event);
    }
}

/// Which kind of element takes which action, and how it is given. A new kind of control
/// adds its row here.
struct ActionRoute {
    ElementAction::Kind action;
    const char* kind;
    void (*perform)(const Found&, const ElementAction&);
};
constexpr ActionRoute kRoutes[] = {
    {ElementAction::Kind::press, "button", &pressButton},
    {ElementAction::Kind::toggle, "toggle", &toggleSwitch},
    {ElementAction::Kind::slide, "slider", &slideKnob},
    {ElementAction::Kind::select, "row", &selectRow},
    {ElementAction::Kind::select, "tab", &selectTab},
};

const ActionRoute* routeFor(ElementAction::Kind action, const std::string& kind) {
    for (const auto& route : kRoutes) {
        if (route.action == action && kind == route.kind)
            return &route;
    }
    return nullptr;
}

/// Qt's key and text for a key press; Ctrl plays the Command key's part on this desktop.
QKeyEvent qtKeyEvent(QEvent::Type type, const KeyPress& key) {
    Qt::KeyboardModifiers modifiers;
    if (key.modifiers & NSEventModifierFlagCommand)
        modifiers |= Qt::ControlModifier;
    if (key.modifiers & NSEventModifierFlagControl)
        modifiers |= Qt::MetaModifier;
    if (key.modifiers & NSEventModifierFlagOption)
        modifiers |= Qt::AltModifier;
    if (key.modifiers & NSEventModifierFlagShift)
        modifiers |= Qt::ShiftModifier;
    static const std::map<std::string, std::pair<int, const char*>> kNamed = {
        {"return", {Qt::Key_Return, "\r"}},    {"escape", {Qt::Key_Escape, "\x1b"}},
        {"tab", {Qt::Key_Tab, "\t"}},          {"space", {Qt::Key_Space, " "}},
        {"delete", {Qt::Key_Backspace, "\b"}},
    };
    if (auto named = kNamed.find(key.key); named != kNamed.end())
        return QKeyEvent(type, named->second.first, modifiers, named->second.second);
    // Qt names a printable key by its upper-case character.
    const int c = static_cast<unsigned char>(key.key[0]);
    const int typed = (key.modifiers & NSEventModifierFlagShift) ? std::toupper(c) : c;
    return QKeyEvent(type, std::toupper(c), modifiers, QString(QChar(typed)));
}

}  // namespace

WindowContents inspectWindow(NSWindow& window) {
    WindowContents contents;
    contents.title = window.title();
    contents.size = sizeOf(window.frame());
    if (const QWidget* widget = windowWidget(window))
        contents.size = {static_cast<double>(widget->width()),
                         static_cast<double>(widget->height())};
    for (auto& found : WindowReader().read(window))
        contents.elements.push_back(std::move(found.element));
    return contents;
}

ElementActionResult performElementAction(NSWindow& window, const std::string& label,
                                         const ElementAction& action) {
    const auto matches = [&](const Found& found) {
        return (label.empty() || found.element.label == label) &&
               (action.row.empty() || found.row == action.row);
    };
    Search search;
    search.stopsAt = [&](const Found& found) {
        return matches(found) && routeFor(action.kind, found.element.kind) != nullptr;
    };
    // A row is found by its label, read from its view where it can be: the rows labelled
    // otherwise are passed over without being built. So is a list inside them.
    const bool selectsRow = action.kind == ElementAction::Kind::select && !label.empty();
    if (!action.row.empty()) {
        search.readsRow = [&](const std::string& row, const std::string& within) {
            return row == action.row || within == action.row;
        };
    } else if (selectsRow) {
        search.readsRow = [&](const std::string& row, const std::string&) { return row == label; };
    }
    WindowReader reader(search);
    std::vector<Found> elements = reader.read(window);
    if (reader.stopped()) {
        const Found& found = elements.back();
        routeFor(action.kind, found.element.kind)->perform(found, action);
        return {};
    }
    if (!action.row.empty() && std::none_of(elements.begin(), elements.end(), [&](const Found& f) {
            return f.element.kind == "row" && f.element.label == action.row;
        })) {
        return {ElementActionResult::Outcome::noRow, {}};
    }
    // Whatever its label, nothing took the action: there is no such element. What the label
    // names may lie in a row passed over.
    if (selectsRow && action.row.empty())
        elements = WindowReader().read(window);
    for (const auto& found : elements) {
        if (!label.empty() && matches(found))
            return {ElementActionResult::Outcome::notActionable, found.element.kind};
    }
    return {ElementActionResult::Outcome::notFound, {}};
}

void pressKey(NSWindow& window, const KeyPress& key) {
    // A sheet is the key window while it is up, else the newest popover; a popover that the
    // sheet presents is in turn the sheet's.
    QWidget* target = windowWidget(window);
    if (NSHostingView* hosting = shownHostingView(window)) {
        NSHostingView* top = hosting;
        while (!top->host().presented().empty()) {
            const auto& presented = top->host().presented();
            const auto sheet = std::find_if(presented.begin(), presented.end(), [](auto* view) {
                return view->host().presentation() == "sheet";
            });
            top = sheet != presented.end() ? *sheet : presented.back();
        }
        if (top != hosting && top->impl().widget)
            target = top->impl().widget->window();
    }
    if (target == nullptr)
        return;
    QPointer<QWidget> receiver = target;
    for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event = qtKeyEvent(type, key);
        if (receiver)
            QApplication::sendEvent(receiver, &event);
    }
}

}  // namespace corvane::platform
