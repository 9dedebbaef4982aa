#include "platform/qt/ToolkitStart.h"

#include <QByteArray>
#include <cstdlib>
#include <utility>

namespace corvane::platform::qt {

namespace {
ToolkitStartRunner& startRunner() {
    static ToolkitStartRunner runner;
    return runner;
}
}  // namespace

void chooseToolkitPlatform() {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

void setToolkitStartRunner(ToolkitStartRunner runner) {
    startRunner() = std::move(runner);
}

void runToolkitStart(const std::function<void()>& start) {
    if (startRunner())
        startRunner()(start);
    else
        start();
}

}  // namespace corvane::platform::qt
