#pragma once

#include <QObject>

class QWidget;

namespace corvane::platform::qt {

/// Closes, as the user closes them, the shown popovers that lie in `window`: its own, those
/// that they present in turn, and those of the sheets it shows. A sheet presented over a
/// window does this: the window's transient popovers do not wait behind it.
void closePopoversIn(const QWidget& window);

/// Closes a shown popover when a click lands outside it, as a transient popover closes: on
/// the button press, before the click reaches what it lands on, which then takes it as usual.
/// A click inside the popover, inside what it presents, or on its anchor (whose own action
/// toggles it) leaves it shown. Consumes nothing.
class TransientPopoverFilter final : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace corvane::platform::qt
