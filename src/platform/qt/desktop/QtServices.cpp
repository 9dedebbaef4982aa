#include "platform/qt/desktop/QtServices.h"

#include <QSysInfo>
#include <memory>

#include "platform/appkit/PasteboardBackend.h"
#include "platform/appkit/URLOpenerBackend.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/qt/QtSupport.h"
#include "platform/qt/desktop/QtPasteboard.h"
#include "platform/qt/desktop/QtURLOpener.h"

namespace corvane::platform::qt {

void installQtServices() {
    ensureQtApplication();
    installPasteboardBackend(std::make_shared<QtPasteboard>());
    installURLOpenerBackend(std::make_shared<QtURLOpener>());
    ProcessInfo::processInfo().setOperatingSystemVersionString(
        QSysInfo::prettyProductName().toStdString());
}

}  // namespace corvane::platform::qt
