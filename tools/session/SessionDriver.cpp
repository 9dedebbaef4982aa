#include "SessionDriver.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "JsonText.h"
#include "ScenarioTime.h"
#include "SessionReport.h"
#include "app/CorvaneApp.h"
#include "app/DiagnosticsReport.h"
#include "app/HUDManager.h"
#include "app/UpdaterManager.h"
#include "app/WindowManager.h"
#include "platform/appkit/NSApplication.h"
#include "platform/appkit/NSPasteboard.h"
#include "platform/appkit/WindowElements.h"
#include "platform/log/OSLog.h"
#include "platform/process/StandardOutput.h"
#include "platform/quartz/CGEvent.h"
#include "platform/sim/QuotedText.h"
#include "platform/sim/Session.h"
#include "platform/sim/SimStatusBar.h"
#include "platform/sim/WheelEvent.h"

namespace corvane::session {

namespace {

using namespace platform;
using nlohmann::ordered_json;
using sim::VirtualRuntime;

/// "[t=2.000] No permission": the scenario time of the line, then its message (with its
/// level when that is not the default one).
std::string echoLine(const LogEntry& entry) {
    char time[48];
    std::snprintf(time, sizeof time, "[t=%.3f] ",
                  scenarioTimeOf(sim::virtualRuntime().mediaTime()));
    std::string line = time;
    if (entry.level != OSLogType::defaultType)
        line += std::string(toString(entry.level)) + ": ";
    return line + entry.message;
}

CGEventRef makeEvent(const ScenarioEvent& e) {
    CGEventRef event;
    switch (e.kind) {
        case ScenarioEvent::Kind::wheel:
            event = sim::WheelEvent{.location = {e.locationX, e.locationY},
                                    .target = e.target,
                                    .source = e.source,
                                    .lineY = e.lineY,
                                    .lineX = e.lineX,
                                    .pointY = e.pointY,
                                    .pointX = e.pointX,
                                    .fixedY = e.fixedY,
                                    .fixedX = e.fixedX,
                                    .scrollPhase = e.scrollPhase,
                                    .momentumPhase = e.momentumPhase,
                                    .scrollCount = e.scrollCount,
                                    .flags = e.flags}
                        .create();
            break;
        case ScenarioEvent::Kind::flagsChanged:
            event = CGEventCreate(CGEventType::flagsChanged);
            event->setIntegerValue(kCGKeyboardEventKeycode, e.keyCode);
            event->setFlags(e.flags);
            break;
        default:
            event = CGEventCreate(CGEventType::leftMouseDown);
            event->setLocation({e.locationX, e.locationY});
            break;
    }
    event->setTimestamp(static_cast<std::uint64_t>(std::llround(mediaTimeOf(e.t) * 1e9)));
    return event;
}

/// Faults at the session's start are put in place before the application starts.
bool appliedAtLaunch(const ScenarioEvent& e) {
    return e.isFault() && e.t == 0;
}

/// Puts one of the session's faults in place, now.
void applyFault(const ScenarioEvent& e) {
    sim::Session& session = sim::session();
    switch (e.kind) {
        case ScenarioEvent::Kind::disableTapsBySystem:
            for (const auto& tap : session.windowServer().taps())
                session.windowServer().disableTapBySystem(tap);
            break;
        case ScenarioEvent::Kind::stallDisplay:
            session.stallRunningDisplayLinks(e.display, e.seconds);
            break;
        case ScenarioEvent::Kind::failNextLinkStarts:
            session.failNextDisplayLinkStart(e.count);
            break;
        case ScenarioEvent::Kind::failLinkCreation:
            session.setDisplayLinkCreationRefused(e.display, true);
            break;
        case ScenarioEvent::Kind::refuseTapCreation:
            session.failNextTapCreation(e.count);
            break;
        case ScenarioEvent::Kind::failNextCopies:
            session.failNextEventCopy(e.count);
            break;
        case ScenarioEvent::Kind::failNextTrash:
            session.failNextTrash(e.count);
            break;
        case ScenarioEvent::Kind::failNextFileCopy:
            session.failNextCopy(e.count);
            break;
        default:
            break;
    }
}

}  // namespace

SessionError::SessionError(const std::string& message)
    : std::runtime_error(sim::withControlsEscaped(message)) {}

void SessionDriver::perform(const ScenarioEvent& e) {
    switch (e.kind) {
        case ScenarioEvent::Kind::wheel:
        case ScenarioEvent::Kind::flagsChanged:
        case ScenarioEvent::Kind::leftMouseDown:
            (void)sim::session().windowServer().deliverHardwareEvent(makeEvent(e));
            break;
        // Session changes reach the application the way the system hands them on.
        case ScenarioEvent::Kind::sessionResign:
            sim::session().workspace().resignSession();
            break;
        case ScenarioEvent::Kind::sessionActivate:
            sim::session().workspace().activateSession();
            break;
        case ScenarioEvent::Kind::grantAccessibility:
            sim::session().accessibility().setTrusted(true);
            break;
        case ScenarioEvent::Kind::reopen:
            (void)NSApplication::shared().reopen();
            break;
        case ScenarioEvent::Kind::quit:
            NSApplication::shared().terminate();
            break;
        // What a user does in a window happens on the main thread, as the window's input.
        case ScenarioEvent::Kind::show:
        case ScenarioEvent::Kind::press:
        case ScenarioEvent::Kind::toggle:
        case ScenarioEvent::Kind::slide:
        case ScenarioEvent::Kind::select:
        case ScenarioEvent::Kind::key:
            playWindowInput(e);
            break;
        case ScenarioEvent::Kind::activateApp:
            sim::session().workspace().setFrontmost(e.pid);
            break;
        case ScenarioEvent::Kind::openMenu:
        case ScenarioEvent::Kind::menu:
            clickStatusItem(e);
            break;
        case ScenarioEvent::Kind::copyDiagnostics: {
            copyDiagnostics();
            ordered_json line{{"t", inNanoseconds(e.t)}, {"pasteboard", nullptr}};
            if (auto text = NSPasteboard::generalPasteboard().stringForType(NSPasteboardTypeString))
                line["pasteboard"] = *text;
            keepShownLine(inNanoseconds(e.t), jsonText(line));
            break;
        }
        // Answers at the start are given before launch (see play).
        case ScenarioEvent::Kind::alertAnswer:
        case ScenarioEvent::Kind::adminScript:
        case ScenarioEvent::Kind::taskExit:
        case ScenarioEvent::Kind::openPanel:
            if (e.t > 0)
                giveScriptedAnswer(e);
            break;
        // The update framework's findings and the user's answers arrive on the main thread.
        case ScenarioEvent::Kind::updateFound:
        case ScenarioEvent::Kind::clickNotification:
        case ScenarioEvent::Kind::dismissNotification:
        case ScenarioEvent::Kind::attendUpdate:
        case ScenarioEvent::Kind::finishUpdateSession:
            playUpdateInput(e);
            break;
        default:
            if (!appliedAtLaunch(e))
                applyFault(e);
            break;
    }
}

void SessionDriver::queueEvent(std::size_t index) {
    if (index >= scenario_.events.size())
        return;
    const ScenarioEvent& e = scenario_.events[index];
    sim::virtualRuntime().postInReservedOrder(VirtualRuntime::kMainLane, mediaTimeOf(e.t),
                                              firstEventPlace_ + index, [this, index, &e] {
                                                  queueEvent(index + 1);
                                                  perform(e);
                                              });
}

void SessionDriver::clickStatusItem(const ScenarioEvent& e) {
    auto& bar = sim::session().statusBar();
    ordered_json line;
    line["t"] = inNanoseconds(e.t);
    line["menu"] = menuJson(bar.openMenu());
    if (e.kind == ScenarioEvent::Kind::menu) {
        const auto choice = bar.chooseMenuItem(e.item);
        if (choice != sim::SimStatusBar::Choice::chosen) {
            throw SessionError("events[" + std::to_string(&e - scenario_.events.data()) +
                               "]: menu item " + sim::quotedText(e.item) + ": " +
                               sim::toString(choice));
        }
        line["chosen"] = e.item;
    }
    keepShownLine(inNanoseconds(e.t), jsonText(line));
}

void SessionDriver::giveScriptedAnswer(const ScenarioEvent& e) {
    switch (e.kind) {
        case ScenarioEvent::Kind::alertAnswer:
            sim::session().alerts().queueAnswer(e.scripted.text);
            break;
        case ScenarioEvent::Kind::adminScript:
            sim::session().scripts().queueOutcome(e.scripted.number);
            break;
        case ScenarioEvent::Kind::taskExit:
            sim::session().tasks().queueExitStatus(e.scripted.text, e.scripted.number);
            break;
        case ScenarioEvent::Kind::openPanel:
            if (e.scripted.number != 0)
                sim::session().openPanels().queueCancel();
            else
                sim::session().openPanels().queueChoice(e.scripted.text);
            break;
        default:
            break;
    }
}

bool SessionDriver::running() {
    return NSApplication::shared().isRunning() && !sim::session().tasks().exitStatus();
}

void SessionDriver::playUpdateInput(const ScenarioEvent& e) const {
    const std::string place = "events[" + std::to_string(&e - scenario_.events.data()) + "]";
    auto& updates = sim::session().updates();
    auto& notifications = sim::session().notifications();
    const std::string notification =
        "no notification " + sim::quotedText(e.update.identifier) + " is shown";
    switch (e.kind) {
        case ScenarioEvent::Kind::updateFound:
            updates.offerUpdate(e.update.version);
            // The user asks as the check button or menu item does; else the schedule runs.
            if (e.update.userInitiated)
                UpdaterManager::shared().updaterController->checkForUpdates(nullptr);
            else if (!updates.runScheduledCheckNow())
                throw SessionError(place + ": no scheduled update check is arranged");
            return;
        case ScenarioEvent::Kind::clickNotification:
            if (!notifications.click(e.update.identifier))
                throw SessionError(place + ": " + notification);
            return;
        case ScenarioEvent::Kind::dismissNotification:
            if (!notifications.dismiss(e.update.identifier))
                throw SessionError(place + ": " + notification);
            return;
        case ScenarioEvent::Kind::attendUpdate:
            if (!updates.attendUpdate())
                throw SessionError(place + ": no update is being offered");
            return;
        default:
            if (!updates.finishUpdateSession())
                throw SessionError(place + ": no update is being offered");
            return;
    }
}

void SessionDriver::playWindowInput(const ScenarioEvent& e) {
    const auto& input = *e.input;
    const std::string place = "events[" + std::to_string(&e - scenario_.events.data()) +
                              "]: window " + sim::quotedText(input.window);
    const std::shared_ptr<NSWindow> window = input.window == "hud"
                                                 ? HUDManager::shared().window()
                                                 : WindowManager::shared().window(input.window);
    if (!window)
        throw SessionError(place + " is not open");
    switch (e.kind) {
        case ScenarioEvent::Kind::show:
            keepShownLine(inNanoseconds(e.t),
                          windowLine(e.t, input.window, inspectWindow(*window)));
            return;
        case ScenarioEvent::Kind::key:
            pressKey(*window, *parseKeyPress(input.key));
            return;
        default:
            break;
    }
    static const std::map<ScenarioEvent::Kind, std::pair<ElementAction::Kind, const char*>>
        actions = {
            {ScenarioEvent::Kind::press, {ElementAction::Kind::press, "pressed"}},
            {ScenarioEvent::Kind::toggle, {ElementAction::Kind::toggle, "toggled"}},
            {ScenarioEvent::Kind::slide, {ElementAction::Kind::slide, "slid"}},
            {ScenarioEvent::Kind::select, {ElementAction::Kind::select, "selected"}},
        };
    const auto& [action, verb] = actions.at(e.kind);
    const auto result = performElementAction(
        *window, input.label,
        ElementAction{.kind = action, .on = input.on, .value = input.value, .row = input.row});
    const std::string label = sim::quotedText(input.label);
    const std::string row = sim::quotedText(input.row);
    switch (result.outcome) {
        case ElementActionResult::Outcome::done:
            return;
        case ElementActionResult::Outcome::noRow:
            throw SessionError(place + " shows no row labelled " + row);
        case ElementActionResult::Outcome::notFound:
            if (input.row.empty())
                throw SessionError(place + " shows no element labelled " + label);
            if (input.label.empty())
                throw SessionError(place + ": row " + row + " holds nothing that can be " + verb);
            throw SessionError(place + ": row " + row + " shows no element labelled " + label);
        case ElementActionResult::Outcome::notActionable:
            throw SessionError(place + ": " + label + " is " +
                               (result.kind.find_first_of("aeiou") == 0 ? "an " : "a ") +
                               result.kind + ", which cannot be " + verb);
    }
}

void SessionDriver::play() {
    const auto wallStart = std::chrono::steady_clock::now();
    const double mediaStart = sim::virtualRuntime().mediaTime();
    LogStore::shared().setEchoFormatter(&echoLine);
    StandardOutput::shared().setSink([this](const std::string& text) {
        const double t = scenarioTimeOf(sim::virtualRuntime().mediaTime());
        keepShownLine(t, jsonText(ordered_json{{"t", t}, {"stdout", text}}));
    });
    setUpSession();
    // Faults at the session's start are in place when the application starts, and the move
    // offer comes first thing at launch: answers for t=0 must be there by then.
    for (const auto& e : scenario_.events) {
        if (appliedAtLaunch(e))
            applyFault(e);
        if (e.t == 0)
            giveScriptedAnswer(e);
    }
    auto& rt = sim::virtualRuntime();
    try {
        CorvaneApp::main();
        // Every event runs on the main lane at its time, in the order it would have had if all
        // had been queued now; each queues the next, so a long scenario holds one queued event
        // at a time (and makes each event when it is due).
        firstEventPlace_ = rt.reserveOrder(scenario_.events.size());
        queueEvent(0);

        // The run ends at the scenario's end, when the application has terminated, or when
        // the process has exited.
        const double end = mediaTimeOf(scenario_.until);
        while (running() && rt.nextDueTime() <= end) {
            rt.runUntil(rt.nextDueTime());
        }
        if (running())
            rt.runUntil(end);
    } catch (const sim::UnscriptedInput& unscripted) {
        char time[32];
        std::snprintf(time, sizeof time, "at t=%.3f: ", scenarioTimeOf(rt.mediaTime()));
        throw SessionError(time + std::string(unscripted.what()));
    }
    playedSeconds_ = rt.mediaTime() - mediaStart;
    wallSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
}

}  // namespace corvane::session
