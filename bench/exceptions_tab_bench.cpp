// What the settings window costs with a long exception list: opening it on the Exceptions
// tab (until its frame animation ends) beside opening it on the General tab with the same
// settings, one click on a row's switch with the tab shown, reading the window and acting on
// its last row as the session driver does, building every row with the heap a row holds, and
// the picker with many running applications.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ExceptionLists.h"
#include "app/UpdaterManager.h"
#include "app/WindowManager.h"
#include "platform/appkit/NSHostingView.h"
#include "platform/appkit/NSWindow.h"
#include "platform/appkit/WindowElements.h"
#include "platform/qt/boxes/ElementBox.h"
#include "platform/qt/boxes/Host.h"
#include "platform/qt/boxes/NodeBoxImpl.h"
#include "platform/sim/Session.h"
#include "preferences/PreferencesTabViewController.h"
#include "preferences/SettingsTab.h"
#include "settings/SettingsDocument.h"
#include "settings/SettingsManager.h"

namespace {

using namespace corvane;
using namespace corvane::platform;

/// Longer than any frame animation of the settings window, in seconds.
constexpr double kAfterAnimations = 2;

/// Gives the settings `count` exceptions of applications that are not installed.
void useExceptions(int count) {
    bench::useExceptions(count);
    sim::virtualRuntime().runPending();
}

/// Opens the settings window as the status menu does, on `tab`, and lets it settle.
std::shared_ptr<NSWindow> openSettings(SettingsTab tab) {
    UpdaterManager::shared();
    WindowManager::shared().openWindow("preferences", "Corvane Settings",
                                       std::make_shared<PreferencesTabViewController>(),
                                       NSNormalWindowLevel, 3);
    auto window = WindowManager::shared().window("preferences");
    if (tab != SettingsTab::general)
        window->toolbar()->performItemAction(static_cast<std::size_t>(tab));
    sim::virtualRuntime().advance(kAfterAnimations);
    return window;
}

/// The hosting view of the Exceptions tab in the settings window.
NSHostingView& exceptionsPane(NSWindow& window) {
    auto& controller = static_cast<PreferencesTabViewController&>(*window.contentViewController());
    return static_cast<NSHostingView&>(
        controller.tabViewItems()[static_cast<std::size_t>(SettingsTab::exceptions)]
            ->viewController()
            ->view());
}

/// The first switch among the widgets the pane has built, found as the user finds it: on
/// screen, without reading the rows out of view.
std::optional<ui::ElementHandle> firstBuiltSwitch(NSHostingView& hosting) {
    std::vector<std::shared_ptr<ui::NodeBox>> pending{hosting.host().rootNode()};
    while (!pending.empty()) {
        auto node = pending.front();
        pending.erase(pending.begin());
        if (!node)
            continue;
        if (node->view().as<ui::ToggleElement>() != nullptr) {
            auto target = std::make_shared<ui::ElementHandle::Target>();
            target->node = node;
            return ui::ElementHandle(target);
        }
        std::vector<std::shared_ptr<ui::NodeBox>> children;
        node->impl().element->collectChildren(children);
        pending.insert(pending.end(), children.begin(), children.end());
    }
    return std::nullopt;
}

void closeSettings() {
    WindowManager::shared().closeAll();
    sim::virtualRuntime().runPending();
}

void openAndClose(benchmark::State& state, SettingsTab tab) {
    useExceptions(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(openSettings(tab));
        closeSettings();
    }
}

// Opening the window on a tab, with no exceptions as the floor: opening on the Exceptions tab
// also switches tabs and animates the window to the tab's size.
void BM_OpenGeneralTab(benchmark::State& state) {
    openAndClose(state, SettingsTab::general);
}
BENCHMARK(BM_OpenGeneralTab)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_OpenExceptionsTab(benchmark::State& state) {
    openAndClose(state, SettingsTab::exceptions);
}
BENCHMARK(BM_OpenExceptionsTab)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A click on the first row's switch, until the tab has caught up; the click saves the
// settings each time, as the user's would.
void BM_ToggleExceptionRow(benchmark::State& state) {
    useExceptions(static_cast<int>(state.range(0)));
    const auto window = openSettings(SettingsTab::exceptions);
    auto& hosting = exceptionsPane(*window);
    const auto toggle = firstBuiltSwitch(hosting);
    if (!toggle) {
        state.SkipWithError("the tab shows no switch");
        return;
    }
    for (auto _ : state) {
        toggle->click();
        sim::virtualRuntime().runPending();
    }
    closeSettings();
}
BENCHMARK(BM_ToggleExceptionRow)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The tab evaluated and laid out again, as after any change it observes: the part of a
// toggle that is the tab's.
void BM_UpdateExceptionsTab(benchmark::State& state) {
    useExceptions(static_cast<int>(state.range(0)));
    const auto window = openSettings(SettingsTab::exceptions);
    auto& hosting = exceptionsPane(*window);
    for (auto _ : state)
        hosting.updateNow();
    closeSettings();
}
BENCHMARK(BM_UpdateExceptionsTab)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Reading the window on the Exceptions tab, as the driver's `show` does: every row, each out
// of view built for its reading alone.
void BM_ReadExceptionsTab(benchmark::State& state) {
    useExceptions(static_cast<int>(state.range(0)));
    const auto window = openSettings(SettingsTab::exceptions);
    for (auto _ : state)
        benchmark::DoNotOptimize(inspectWindow(*window));
    closeSettings();
}
BENCHMARK(BM_ReadExceptionsTab)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The last row's switch clicked as the driver's `toggle` with a row does, until the tab has
// caught up: the row found by its label among all, the click, the save and the tab's update.
void BM_ToggleLastExceptionRow(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    useExceptions(count);
    const auto window = openSettings(SettingsTab::exceptions);
    const std::string last = bench::exceptionIdentifier(count - 1);
    bool on = false;
    for (auto _ : state) {
        const ElementAction toggle{.kind = ElementAction::Kind::toggle, .on = on, .row = last};
        if (performElementAction(*window, "", toggle).outcome !=
            ElementActionResult::Outcome::done) {
            state.SkipWithError("the last row has no switch");
            break;
        }
        sim::virtualRuntime().runPending();
        on = !on;
    }
    closeSettings();
}
BENCHMARK(BM_ToggleLastExceptionRow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

/// The heap in use, in bytes.
double heapInUse() {
    return static_cast<double>(mallinfo2().uordblks);
}

// Every row of the list built to stay, as a reading of every node does (the tests' element
// handles): the time, and the heap that each built row holds (`bytesPerRow`).
void BM_BuildEveryExceptionRow(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    useExceptions(count);
    double bytes = 0;
    for (auto _ : state) {
        const auto window = openSettings(SettingsTab::exceptions);
        const auto& root = exceptionsPane(*window).host().rootNode();
        const double before = heapInUse();
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::shared_ptr<ui::NodeBox>> nodes;
        root->collect(nodes);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        nodes = {};
        bytes = heapInUse() - before;
        closeSettings();
    }
    state.counters["bytesPerRow"] = bytes / count;
}
BENCHMARK(BM_BuildEveryExceptionRow)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// Runs `count` regular applications named "Run 000000" on, unless as many run already.
void useRunningApplications(int count) {
    static int running = 0;
    for (; running < count; ++running) {
        char name[32];
        std::snprintf(name, sizeof name, "Run %06d", running);
        sim::session().workspace().launch(
            {.processIdentifier = 10000 + running,
             .bundleIdentifier = "com.example.run" + std::to_string(running),
             .localizedName = std::string(name),
             .activationPolicy = ActivationPolicy::regular});
    }
}

// The picker with as many running applications: "plus" pressed and the last application
// selected, as the driver's `press` and `select` do, until the tab has caught up; the
// exception it adds is removed between iterations.
void BM_PickLastRunningApplication(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    useExceptions(0);
    useRunningApplications(count);
    char last[32];
    std::snprintf(last, sizeof last, "Run %06d", count - 1);
    const auto window = openSettings(SettingsTab::exceptions);
    for (auto _ : state) {
        performElementAction(*window, "plus", {.kind = ElementAction::Kind::press});
        sim::virtualRuntime().runPending();
        if (performElementAction(*window, last, {.kind = ElementAction::Kind::select}).outcome !=
            ElementActionResult::Outcome::done) {
            state.SkipWithError("the picker does not offer the last application");
            break;
        }
        sim::virtualRuntime().runPending();
        state.PauseTiming();
        useExceptions(0);
        sim::virtualRuntime().runPending();
        state.ResumeTiming();
    }
    closeSettings();
}
BENCHMARK(BM_PickLastRunningApplication)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The save that every click on a switch makes, alone: the part of a toggle that is not the
// tab's.
void BM_SaveSettings(benchmark::State& state) {
    useExceptions(static_cast<int>(state.range(0)));
    for (auto _ : state)
        SettingsManager::shared().save();
    const auto document = encodeSettings(SettingsManager::shared().settings());
    state.counters["documentBytes"] = document ? static_cast<double>(document->size()) : 0;
}
BENCHMARK(BM_SaveSettings)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
