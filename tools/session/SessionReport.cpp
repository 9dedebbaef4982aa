#include "SessionReport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <variant>

#include "JsonText.h"
#include "ScenarioTime.h"
#include "SessionDriver.h"
#include "app/HUDManager.h"
#include "app/WindowManager.h"
#include "platform/appkit/NSApplication.h"
#include "platform/foundation/URL.h"
#include "platform/log/OSLog.h"
#include "platform/quartz/CGEvent.h"
#include "platform/sim/Session.h"
#include "platform/sim/SimDisplayLink.h"
#include "settings/SettingsDocument.h"
#include "settings/SettingsManager.h"

namespace corvane::session {

using namespace platform;
using nlohmann::ordered_json;

namespace {

const char* policyName(ActivationPolicy policy) {
    switch (policy) {
        case ActivationPolicy::regular:
            return "regular";
        case ActivationPolicy::accessory:
            return "accessory";
        case ActivationPolicy::prohibited:
            return "prohibited";
    }
    return "?";
}

const char* typeName(CGEventType type) {
    switch (type) {
        case CGEventType::scrollWheel:
            return "wheel";
        case CGEventType::flagsChanged:
            return "flagsChanged";
        case CGEventType::leftMouseDown:
            return "leftMouseDown";
        default:
            return "other";
    }
}

/// A sum as JSON: a number when a double holds it, else its text ("2e+308", "nan"), never
/// the null that JSON writers put for what a number cannot hold.
ordered_json sumValue(long double sum) {
    const auto value = static_cast<double>(sum);
    if (std::isfinite(value))
        return value;
    char text[64];
    std::snprintf(text, sizeof text, "%.17Lg", sum);
    return text;
}

/// The note of a list that keeps only its latest entries: how many it wrote, whether that is
/// fewer than there were (`capped`), and how many of the oldest it dropped.
ordered_json cappedListNote(std::uint64_t written, std::uint64_t inAll) {
    return {{"written", written}, {"capped", written < inAll}, {"dropped", inAll - written}};
}

}  // namespace

std::string windowLine(double t, const std::string& identifier,
                       const platform::WindowContents& contents) {
    ordered_json elements = ordered_json::array();
    for (const auto& element : contents.elements) {
        ordered_json item;
        item["kind"] = element.kind;
        item["label"] = element.label;
        std::visit(
            [&](const auto& value) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, std::monostate>)
                    item["value"] = value;
            },
            element.value);
        item["enabled"] = element.enabled;
        if (!element.presentation.empty())
            item["in"] = element.presentation;
        elements.push_back(std::move(item));
    }
    ordered_json line;
    line["t"] = inNanoseconds(t);
    line["window"] = identifier;
    line["title"] = contents.title;
    line["size"] = {contents.size.width, contents.size.height};
    line["elements"] = std::move(elements);
    return jsonText(line);
}

ordered_json menuJson(const std::optional<std::vector<sim::MenuRow>>& rows) {
    if (!rows)
        return nullptr;
    ordered_json menu = ordered_json::array();
    for (const auto& row : *rows) {
        if (row.separator) {
            menu.push_back({{"separator", true}});
            continue;
        }
        menu.push_back({{"identifier", row.identifier},
                        {"title", row.title},
                        {"state", row.state},
                        {"key", row.keyEquivalent},
                        {"enabled", row.enabled}});
    }
    return menu;
}

void SessionDriver::keepShownLine(double t, std::string line) {
    ++shownInAll_;
    shown_.pushKeepingLatest({t, std::move(line)}, kKeptShownLines);
}

void SessionDriver::report(std::ostream& out) const {
    // The report reads managers that the run may never have made; their creation lines are
    // no stage of the run.
    LogStore::shared().setEchoToStandardError(false);
    // A window read at time t follows what the applications received up to t.
    std::size_t shown = 0;
    auto writeShownBefore = [&](double t) {
        for (; shown < shown_.size() && shown_[shown].first < t; ++shown)
            out << shown_[shown].second << '\n';
    };
    const auto received = sim::session().windowServer().receivedEvents();
    for (const auto& r : received) {
        const CGEvent& e = r.event;
        writeShownBefore(scenarioTimeOf(r.mediaTime));
        ordered_json line;
        line["t"] = scenarioTimeOf(r.mediaTime);
        line["pid"] = r.pid;
        line["origin"] = r.origin == sim::EventOrigin::hardware ? "hardware" : "synthetic";
        line["type"] = typeName(e.type());
        line["pointY"] = e.doubleValue(kCGScrollWheelEventPointDeltaAxis1);
        line["pointX"] = e.doubleValue(kCGScrollWheelEventPointDeltaAxis2);
        line["fixedY"] = e.doubleValue(kCGScrollWheelEventFixedPtDeltaAxis1);
        line["fixedX"] = e.doubleValue(kCGScrollWheelEventFixedPtDeltaAxis2);
        line["lineY"] = e.integerValue(kCGScrollWheelEventDeltaAxis1);
        line["lineX"] = e.integerValue(kCGScrollWheelEventDeltaAxis2);
        line["continuous"] = e.doubleValue(kCGScrollWheelEventIsContinuous);
        line["userData"] = e.integerValue(kCGEventSourceUserData);
        out << jsonText(line) << '\n';
    }

    writeShownBefore(std::numeric_limits<double>::infinity());

    // Counts and sums cover every event received, also those whose lines were not kept.
    std::uint64_t receivedInAll = 0;
    ordered_json perPid = ordered_json::object();
    for (const auto& [pid, t] : sim::session().windowServer().receivedTotals()) {
        receivedInAll += t.events;
        perPid[std::to_string(pid)] = {
            {"events", t.events}, {"pointY", sumValue(t.pointY)}, {"pointX", sumValue(t.pointX)}};
    }
    ordered_json summary;
    summary["pids"] = perPid;
    // Only the latest event lines, other lines and HUD messages are kept: each list has a
    // note of how many of them were written and dropped.
    summary["eventLines"] = cappedListNote(received.size(), receivedInAll);
    summary["shownLines"] = cappedListNote(shown_.size(), shownInAll_);
    summary["frames"] = sim::SimDisplayLink::framesDelivered();
    const HUDManager& hudManager = HUDManager::shared();
    ordered_json hud = ordered_json::array();
    for (const auto& m : hudManager.shownMessages()) {
        hud.push_back({{"text", m.text},
                       {"t", scenarioTimeOf(m.shownAt)},
                       {"duration", inNanoseconds(m.duration)}});
    }
    summary["hudMessages"] = cappedListNote(hud.size(), hudManager.shownMessageCount());
    summary["hud"] = hud;
    ordered_json windows = ordered_json::array();
    for (const auto& [identifier, window] : WindowManager::shared().windows())
        windows.push_back(identifier);
    summary["windows"] = windows;
    summary["terminated"] = !NSApplication::shared().isRunning();
    summary["statusItemVisible"] = sim::session().statusBar().hasVisibleItem();
    auto document = encodeSettings(SettingsManager::shared().settings());
    summary["settings"] = document ? ordered_json::parse(*document) : ordered_json();
    ordered_json opened = ordered_json::array();
    for (const auto& request : sim::session().workspace().openURLRequests()) {
        opened.push_back({{"t", scenarioTimeOf(request.mediaTime)},
                          {"url", request.url},
                          {"opened", request.opened}});
    }
    if (!opened.empty())
        summary["openedURLs"] = opened;
    reportMove(summary);
    summary["activationPolicy"] = policyName(NSApplication::shared().activationPolicy());
    summary["dockBadge"] = NSApplication::shared().dockTile().badgeLabel();
    ordered_json notifications = ordered_json::array();
    for (const auto& n : sim::session().notifications().history()) {
        ordered_json item{{"t", scenarioTimeOf(n.mediaTime)},
                          {"identifier", n.request.identifier},
                          {"title", n.request.content.title},
                          {"body", n.request.content.body}};
        if (n.removedAt)
            item["removed"] = scenarioTimeOf(*n.removedAt);
        notifications.push_back(std::move(item));
    }
    summary["notifications"] = notifications;
    summary["played"] = {{"seconds", inNanoseconds(playedSeconds_)},
                         {"wallClockSeconds", inNanoseconds(wallSeconds_)}};
    out << jsonText(ordered_json{{"summary", summary}}) << '\n';
}

void SessionDriver::reportMove(ordered_json& summary) const {
    // Lists that stay empty are left out, so that runs without a move read as before.
    auto putIfAny = [&summary](const char* key, ordered_json list) {
        if (!list.empty())
            summary[key] = std::move(list);
    };
    ordered_json alerts = ordered_json::array();
    for (const auto& alert : sim::session().alerts().shown()) {
        alerts.push_back({{"t", scenarioTimeOf(alert.mediaTime)},
                          {"message", alert.messageText},
                          {"informative", alert.informativeText},
                          {"buttons", alert.buttons},
                          {"answer", alert.answer}});
    }
    putIfAny("alerts", std::move(alerts));
    ordered_json scripts = ordered_json::array();
    for (const auto& run : sim::session().scripts().runs()) {
        scripts.push_back({{"t", scenarioTimeOf(run.mediaTime)},
                           {"source", run.source},
                           {"administrator", run.withAdministratorPrivileges},
                           {"errorNumber", run.errorNumber}});
    }
    putIfAny("scripts", std::move(scripts));
    ordered_json tasks = ordered_json::array();
    for (const auto& run : sim::session().tasks().runs()) {
        tasks.push_back({{"t", scenarioTimeOf(run.mediaTime)},
                         {"launchPath", run.launchPath},
                         {"arguments", run.arguments},
                         {"status", run.exitStatus}});
    }
    putIfAny("tasks", std::move(tasks));
    ordered_json panels = ordered_json::array();
    for (const auto& panel : sim::session().openPanels().shown()) {
        panels.push_back({{"t", scenarioTimeOf(panel.mediaTime)},
                          {"title", panel.title},
                          {"directory", panel.directory ? ordered_json(*panel.directory) : nullptr},
                          {"chosen", panel.chosen ? ordered_json(*panel.chosen) : nullptr}});
    }
    putIfAny("openPanels", std::move(panels));
    if (const auto status = sim::session().tasks().exitStatus())
        summary["exitStatus"] = *status;

    // The folders the scenario made and the bundle's, as they are at the end, and the Trash.
    if (!scenario_.bundle && scenario_.folders.empty())
        return;
    std::vector<std::string> paths;
    for (const auto& folder : scenario_.folders)
        paths.push_back(folder.path);
    if (scenario_.bundle)
        paths.push_back(URL::fileURLWithPath(*scenario_.bundle + "/..").standardizedURL().path());
    // Each path once, in its first place. The object is made from the whole list at once:
    // adding its entries one by one looks for each key through every entry already held.
    std::vector<std::pair<std::string, ordered_json>> entries;
    std::unordered_set<std::string> listed;
    auto& files = sim::session().files();
    for (const auto& path : paths) {
        if (!listed.insert(path).second)
            continue;
        auto names = files.contentsOfDirectory(path, nullptr).value_or(std::vector<std::string>{});
        std::sort(names.begin(), names.end());
        entries.emplace_back(path, std::move(names));
    }
    summary["folders"] = ordered_json::object_t(std::make_move_iterator(entries.begin()),
                                                std::make_move_iterator(entries.end()));
    summary["trash"] = files.trashedPaths();
}

}  // namespace corvane::session
