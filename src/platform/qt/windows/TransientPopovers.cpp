#include "platform/qt/windows/TransientPopovers.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/qt/windows/PresentationWindow.h"

namespace corvane::platform::qt {

namespace {

/// Whether `window` is `outer` or a popover or sheet presented from it, at any depth.
bool liesIn(const QWidget* window, const QWidget& outer) {
    while (window != nullptr) {
        if (window == &outer)
            return true;
        const auto* presented = dynamic_cast<const PresentationWindow*>(window);
        if (presented == nullptr || presented->parentWidget() == nullptr)
            return false;
        window = presented->parentWidget()->window();
    }
    return false;
}

/// Closes each shown popover that `closes` picks. Closing one runs its owner's
/// handler, which may change the list: the shown ones are taken first.
template <typename Closes>
void closeShownPopovers(Closes closes) {
    std::vector<QPointer<PresentationWindow>> shown;
    for (PresentationWindow* popover : PresentationWindow::popovers()) {
        if (popover->isVisible() && closes(*popover))
            shown.emplace_back(popover);
    }
    for (const auto& popover : shown) {
        if (popover && popover->isVisible())
            popover->close();
    }
}

}  // namespace

void closePopoversIn(const QWidget& window) {
    closeShownPopovers([&window](const PresentationWindow& popover) {
        return popover.parentWidget() != nullptr &&
               liesIn(popover.parentWidget()->window(), window);
    });
}

bool TransientPopoverFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType() ||
        PresentationWindow::popovers().empty())
        return false;
    const QWidget* target = static_cast<QWidget*>(watched)->window();
    const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    closeShownPopovers([target, global](const PresentationWindow& popover) {
        return !liesIn(target, popover) &&
               !(popover.anchorRect && popover.anchorRect().contains(global));
    });
    return false;
}

}  // namespace corvane::platform::qt
