// Playing the events: the examples' stages, the window, menu and update events, and the
// errors that end a run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PlayedScenario.h"
#include "ScenarioTexts.h"
#include "SessionDriver.h"
#include "platform/sim/Session.h"
#include "support/CaseTable.h"

namespace corvane::session {
namespace {

using testing::PrintTo;

using nlohmann::json;

// The bundled one-tick scenario: the application gets synthetic events only, adding up to
// the whole step, all stamped as the engine's own; the summary says the same.
TEST(SessionDriver, OneTickScenarioDeliversTheStep) {
    auto lines = play("one-tick.json");
    ASSERT_GE(lines.size(), 2u);
    double total = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["origin"], "synthetic");
        EXPECT_EQ(lines[i]["pid"], 501);
        EXPECT_EQ(lines[i]["userData"], 0x436F7276);
        EXPECT_EQ(lines[i]["continuous"], 1.0);
        total += lines[i]["pointY"].get<double>();
    }
    EXPECT_EQ(total, 90);
    const json& summary = lines.back()["summary"];
    EXPECT_EQ(summary["pids"]["501"]["pointY"], 90.0);
    EXPECT_GT(summary["frames"].get<int>(), 10);
    EXPECT_EQ(summary["settings"]["scrollAdvanced"]["step"], 90.0);
}

// The permission-flow example runs the application's own start-up: without permission the
// wheel passes unsmoothed and the window "permission" opens; the grant at 3 s is seen by the
// 4 s poll ("Permission granted" for 3 s); scrolling is smooth; after the session resigns
// the wheel passes again; after it is active again it is smooth; reopening opens the
// settings; quitting ends the run. Every stage shows in the echoed log with its time.
TEST(SessionDriver, PermissionFlowScenarioShowsEveryStage) {
    std::string echoed;
    auto lines = play("permission-flow.json", &echoed);
    ASSERT_GE(lines.size(), 2u);

    const Received beforeGrant = between(lines, 0, 4.0);
    EXPECT_EQ(beforeGrant.hardware, 1);
    EXPECT_EQ(beforeGrant.synthetic, 0);
    const Received granted = between(lines, 4.0, 7.0);
    EXPECT_EQ(granted.hardware, 0);
    EXPECT_EQ(granted.pointY, 90);
    const Received resigned = between(lines, 7.0, 8.0);
    EXPECT_EQ(resigned.hardware, 1);
    EXPECT_EQ(resigned.synthetic, 0);
    const Received active = between(lines, 8.0, 11.0);
    EXPECT_EQ(active.hardware, 0);
    EXPECT_EQ(active.pointY, -90);

    const json& summary = lines.back()["summary"];
    EXPECT_EQ(summary["hud"],
              json::parse(R"([{"text": "Permission granted", "t": 4.0, "duration": 3.0}])"));
    EXPECT_EQ(summary["windows"], json::parse(R"(["preferences"])"));
    EXPECT_EQ(summary["terminated"], true);

    for (const char* stage :
         {"[t=0.000] No permission", "[t=7.000] ScrollCoordinator End: Session Resign",
          "[t=8.000] ScrollCoordinator Start: Session Active", "[t=10.000] App terminated"}) {
        EXPECT_THAT(echoed, ::testing::HasSubstr(std::string(stage) + "\n"));
    }
}

// The permission-window example reads the window and presses its button as a user would:
// the Accessibility pane's URL is asked for at 1 s; Command-Q in the window only beeps, so
// the window is still up at 2.5 s; after the grant the HUD is read while it is up.
TEST(SessionDriver, PermissionWindowScenarioReadsAndPressesTheWindow) {
    auto lines = play("permission-window.json");
    const json permission = shownAt(lines, 0.5);
    ASSERT_FALSE(permission.is_null());
    EXPECT_EQ(permission["title"], "Corvane");
    EXPECT_EQ(permission["size"][0], 500.0);
    EXPECT_EQ(permission["elements"].front(),
              json::parse(R"({"kind": "image", "label": "OrlindeNew", "enabled": true})"));
    EXPECT_EQ(
        permission["elements"].back(),
        json::parse(R"({"kind": "button", "label": "Open System Settings", "enabled": true})"));
    EXPECT_EQ(shownAt(lines, 2.5)["elements"], permission["elements"]);
    EXPECT_EQ(corvane::platform::sim::session().desktop().beepCount(), 1);

    EXPECT_EQ(shownAt(lines, 4.5),
              json::parse(
                  R"({"t": 4.5, "window": "hud", "title": "", "size": [300.0, 300.0], "elements": [
        {"kind": "image", "label": "Orlinde", "enabled": true}, {"kind": "text", "label": "Permission granted", "enabled": true}]})"));

    const auto hud = std::find(lines.begin(), lines.end(), shownAt(lines, 4.5));
    for (auto line = lines.begin(); line + 1 != lines.end(); ++line) {
        if (line != hud) {
            EXPECT_EQ((*line)["t"].get<double>() <= 4.5, line < hud) << line->dump();
        }
    }

    const json& summary = lines.back()["summary"];
    EXPECT_EQ(summary["shownLines"],
              json::parse(R"({"written": 3, "capped": false, "dropped": 0})"));
    EXPECT_EQ(
        summary["openedURLs"],
        json::parse(
            R"([{"t": 1.0, "url": "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility", "opened": true}])"));
}

struct RunErrorCase {
    const char* name;
    const char* event;  ///< played at 1 s, while the window "permission" is up
    const char* message;
};
class WindowEventError : public ::testing::TestWithParam<RunErrorCase> {};

// An event that cannot be played in its window ends the run with an error naming the event,
// the window and the label; so does choosing a menu item that is not shown.
TEST_P(WindowEventError, EndsTheRun) {
    json s = minimal();
    s["accessibility"] = false;
    s["until"] = 2;
    json event = json::parse(GetParam().event);
    event["t"] = 1;
    s["events"] = {event};
    EXPECT_EQ(runErrorOf(s.dump()), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowEventError,
    ::testing::Values(
        RunErrorCase{"labelNowhere",
                     R"({"type": "press", "window": "permission", "label": "Grant"})",
                     "events[0]: window \"permission\" shows no element labelled \"Grant\""},
        RunErrorCase{
            "wrongKind",
            R"({"type": "toggle", "window": "permission", "label": "Accessibility Access", "value": true})",
            "events[0]: window \"permission\": \"Accessibility Access\" is a text, which cannot be "
            "toggled"},
        RunErrorCase{
            "rowNowhere",
            R"({"type": "toggle", "window": "permission", "row": "Editor", "value": true})",
            "events[0]: window \"permission\" shows no row labelled \"Editor\""},
        RunErrorCase{"windowNotOpen", R"({"type": "show", "window": "preferences"})",
                     "events[0]: window \"preferences\" is not open"},
        RunErrorCase{"hudNotUp", R"({"type": "key", "window": "hud", "key": "escape"})",
                     "events[0]: window \"hud\" is not open"},
        RunErrorCase{"hiddenMenuItem", R"({"type": "menu", "item": "checkForUpdates"})",
                     "events[0]: menu item \"checkForUpdates\": no such item"},
        RunErrorCase{"noNotification",
                     R"({"type": "clickNotification", "identifier": "UpdateCheck"})",
                     "events[0]: no notification \"UpdateCheck\" is shown"},
        RunErrorCase{"nothingOffered", R"({"type": "finishUpdateSession"})",
                     "events[0]: no update is being offered"}),
    testing::CaseName());

// The user opens the settings from the menu, selects "Scrolling" in the toolbar and slides
// "Step size:" to 40, then opens the Advanced sheet, under which the tab's "Reset to defaults"
// and the toolbar's "General" ignore the clicks: the window still shows that tab, titled by
// it, with the sheet up, the stored step is 40, and the next wheel tick posts 40 points in all.
TEST(SessionDriver, ScrollingTabScenarioSetsTheStep) {
    auto lines = play("scrolling-tab.json");
    ASSERT_FALSE(lines.empty());
    const json* shown = nullptr;
    for (const auto& line : lines) {
        if (line.contains("window"))
            shown = &line;
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ((*shown)["title"], "Scrolling");
    std::vector<std::pair<std::string, bool>> tabs;
    for (const auto& element : (*shown)["elements"]) {
        if (element["kind"] == "tab")
            tabs.emplace_back(element["label"], element["value"]);
    }
    EXPECT_EQ(
        tabs,
        (std::vector<std::pair<std::string, bool>>{
            {"General", false}, {"Scrolling", true}, {"Exceptions", false}, {"Updates", false}}));
    EXPECT_FALSE(inSheet(*shown).empty());
    const json& summary = lines.back()["summary"];
    EXPECT_EQ(summary["settings"]["scrollAdvanced"]["step"], 40.0);
    EXPECT_EQ(summary["pids"]["501"]["pointY"], 40.0);
    EXPECT_EQ(summary["windows"], json::array({"preferences"}));
}

// The user adds the application in use on the Exceptions tab and gives it a step of 40 in
// its sheet, which Return closes: the next tick to it posts 40 points in all, a tick to
// another application the global 90.
TEST(SessionDriver, ExceptionOwnStepScenarioPostsTheOwnStep) {
    auto lines = play("exception-own-step.json");
    ASSERT_FALSE(lines.empty());
    EXPECT_FALSE(inSheet(shownAt(lines, 1.6)).empty());
    const json closed = shownAt(lines, 1.8);
    EXPECT_EQ(closed["title"], "Exceptions");
    EXPECT_EQ(inSheet(closed), std::vector<json>{});
    const json& pids = lines.back()["summary"]["pids"];
    EXPECT_EQ(pids["501"]["pointY"], 40.0);
    EXPECT_EQ(pids["502"]["pointY"], 90.0);
    const json& exceptions =
        lines.back()["summary"]["settings"]["appSettings"]["exceptionalApplication"];
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_EQ(exceptions[0]["bundleId"], "com.example.editor");
    EXPECT_EQ(exceptions[0]["inherit"], false);
    EXPECT_EQ(lines.back()["summary"]["settings"]["scrollAdvanced"]["step"], 90.0);
}

// Two stored exceptions, the editor's row first: the user switches smoothing off in the
// editor's row and opens the browser's sheet by its own gear, giving it a step of 40. The
// tick to the editor passes unsmoothed, the one to the browser posts 40 points in all.
TEST(SessionDriver, ExceptionRowsScenarioDrivesEachRowsControls) {
    auto lines = play("exception-rows.json");
    ASSERT_FALSE(lines.empty());
    const std::vector<json> sheet = inSheet(shownAt(lines, 1.5));
    const auto header =
        std::find_if(sheet.begin(), sheet.end(), [](const json& e) { return e["kind"] == "text"; });
    ASSERT_NE(header, sheet.end());
    EXPECT_EQ((*header)["label"], "Browser");

    const json& summary = lines.back()["summary"];
    EXPECT_EQ(summary["pids"]["501"]["pointY"], 10.0);
    EXPECT_EQ(summary["pids"]["502"]["pointY"], 40.0);
    const json& list = summary["settings"]["appSettings"]["exceptionalApplication"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["scrollBase"]["smooth"], false);
    EXPECT_EQ(list[0]["inherit"], true);
    EXPECT_EQ(list[1]["scrollBase"]["smooth"], true);
    EXPECT_EQ(list[1]["inherit"], false);
    EXPECT_EQ(list[1]["scrollAdvanced"]["step"], 40.0);
}

// The About window shows its round help button as "Help"; pressing it asks for the
// troubleshooting page once and leaves the window open.
TEST(SessionDriver, AboutWindowScenarioPressesTheHelpButton) {
    auto lines = play("about-window.json");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(shownAt(lines, 0.6)["elements"].back(),
              json::parse(R"({"kind": "button", "label": "Help", "enabled": true})"));
    const json& summary = lines.back()["summary"];
    EXPECT_EQ(
        summary["openedURLs"],
        json::parse(
            R"([{"t": 1.0, "url": "https://corvane.example.invalid/installation-guide#troubleshooting", "opened": true}])"));
    EXPECT_EQ(summary["windows"], json::array({"about"}));
}

// The menu example: the user brings the editor to the front and scrolls it smoothly, opens
// the menu (it names the editor, unchecked), disables smoothing for it; the next tick to the
// editor passes unsmoothed while one to the browser is smoothed; the next opening shows the
// item checked, and the stored settings hold the new exception at the head.
TEST(SessionDriver, MenuScenarioDisablesSmoothingForTheEditor) {
    auto lines = play("menu-disable-for-app.json");
    ASSERT_GE(lines.size(), 4u);
    std::vector<json> menus;
    std::map<std::pair<int, std::string>, int> received;  // (pid, origin) -> events after 1.8 s
    double editorBefore = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const json& line = lines[i];
        if (line.contains("menu")) {
            menus.push_back(line);
        } else if (line["t"].get<double>() < 1.8) {
            editorBefore += line["pid"] == 501 ? line["pointY"].get<double>() : 0;
        } else {
            ++received[{line["pid"].get<int>(), line["origin"].get<std::string>()}];
        }
    }
    ASSERT_EQ(menus.size(), 3u);
    const std::vector<std::string> opened = {"about:About Corvane:0",
                                             "-",
                                             "preferences:Settings...:0",
                                             "-",
                                             "disableForAllApps:Enable Smooth:1",
                                             "disableForCurrentApp:Disable for Editor:0",
                                             "-",
                                             "quit:Quit Corvane:0"};
    EXPECT_EQ(rowsOf(menus[0]["menu"]), opened);
    EXPECT_EQ(menus[1]["chosen"], "disableForCurrentApp");
    EXPECT_EQ(rowsOf(menus[2]["menu"])[5], "disableForCurrentApp:Disable for Editor:1");
    EXPECT_EQ(menus[0]["menu"][2]["key"], ",");

    EXPECT_EQ(editorBefore, 90);
    EXPECT_EQ(received[std::pair(501, std::string("hardware"))], 1);
    EXPECT_EQ(received[std::pair(501, std::string("synthetic"))], 0);
    EXPECT_EQ(received[std::pair(502, std::string("hardware"))], 0);
    EXPECT_GT(received[std::pair(502, std::string("synthetic"))], 1);

    const json& summary = lines.back()["summary"];
    EXPECT_EQ(summary["statusItemVisible"], true);
    const json& list = summary["settings"]["appSettings"]["exceptionalApplication"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["bundleId"], "com.example.editor");
    EXPECT_EQ(list[0]["scrollBase"]["smooth"], false);
    EXPECT_EQ(list[0]["inherit"], true);
    EXPECT_EQ(list[1]["bundleId"], "com.example.game");
}

// Applications without a bundle identifier (one named, one without a name either): the
// menu's item speaks of the named one by its name and of the other as "Unknown App", is off
// and does nothing when chosen; the picker does not offer them; the diagnostics name an
// event's source without a name as "unknown".
TEST(SessionDriver, ApplicationsWithoutBundleIdentifierAreNeverExcepted) {
    auto lines = playText(R"({
        "displays": [{"id": 1, "bounds": [0, 0, 1920, 1080]}],
        "apps": [{"pid": 501, "bundleId": "com.example.editor", "name": "Editor"},
                 {"pid": 640, "name": "Tool"}, {"pid": 641}],
        "frontmost": 641,
        "events": [
            {"t": 0.3, "type": "menu", "item": "disableForCurrentApp"},
            {"t": 0.4, "type": "activateApp", "pid": 501},
            {"t": 0.5, "type": "activateApp", "pid": 640},
            {"t": 0.6, "type": "menu", "item": "disableForCurrentApp"},
            {"t": 1.0, "type": "wheel", "target": 641, "source": 641, "lineY": 1, "pointY": 10},
            {"t": 1.5, "type": "copyDiagnostics"},
            {"t": 2.0, "type": "menu", "item": "preferences"},
            {"t": 2.5, "type": "select", "window": "preferences", "label": "Exceptions"},
            {"t": 2.6, "type": "press", "window": "preferences", "label": "plus"},
            {"t": 2.7, "type": "show", "window": "preferences"}],
        "until": 3})");
    std::vector<std::string> items, offered;
    std::string pasteboard;
    for (const json& line : lines) {
        if (line.contains("chosen") && line["chosen"] == "disableForCurrentApp")
            items.push_back(rowsOf(line["menu"])[5]);
        if (line.contains("pasteboard"))
            pasteboard = line["pasteboard"];
        for (const json& element : line.value("elements", json::array())) {
            if (element.value("in", "") == "popover" && element["kind"] == "row")
                offered.push_back(element["label"]);
        }
    }
    EXPECT_THAT(items, ::testing::ElementsAre("disableForCurrentApp:Disable for Unknown App:0",
                                              "disableForCurrentApp:Disable for Tool:0"));
    EXPECT_THAT(offered, ::testing::ElementsAre("Browse...", "Editor"));
    EXPECT_THAT(pasteboard, ::testing::HasSubstr("source: unknown (pid 641)\n"));
    EXPECT_EQ(lines.back()["summary"]["settings"]["appSettings"]["exceptionalApplication"],
              json::array());
}

/// Plays `text` and returns its output lines, with what the system printed to standard
/// output (the driver's `{"t": T, "stdout": TEXT}` lines) in `printed`, a line each.
std::vector<json> playPrinting(const std::string& text, std::string& printed) {
    auto lines = playText(text);
    for (const auto& line : lines) {
        if (line.contains("stdout"))
            printed += line["stdout"].get<std::string>() + "\n";
    }
    return lines;
}

// The update-reminder example: the scheduled check at 1 s finds 2.5 (both lines printed, the
// reminder delivered), the click at 3 s takes it away and brings the update into view (a
// user-initiated check, one line), and the session's end at 6 s leaves the accessory policy
// with no badge.
TEST(SessionDriver, UpdateReminderScenarioOffersGentlyAndEndsAsAnAccessory) {
    const char* dir = std::getenv("CORVANE_EXAMPLES");
    std::ifstream file(std::string(dir != nullptr ? dir : "examples") + "/update-reminder.json");
    std::stringstream text;
    text << file.rdbuf();
    std::string printed;
    const auto lines = playPrinting(text.str(), printed);

    EXPECT_EQ(printed, "User updater check\nSystem updater check\nUser updater check\n");
    const json& summary = lines.back()["summary"];
    EXPECT_EQ(summary["activationPolicy"], "accessory");
    EXPECT_EQ(summary["dockBadge"], "");
    EXPECT_EQ(summary["notifications"], json::parse(R"([{"t": 1.0, "identifier": "UpdateCheck",
        "title": "A new update is available", "body": "Version 2.5 is now available",
        "removed": 3.0}])"));
}

// Found by a check the user asked for, an update prints one line and leaves the policy, the
// badge and the notifications alone.
TEST(SessionDriver, UserInitiatedUpdateFoundChangesNothing) {
    json s = minimal();
    s["until"] = 2;
    s["events"] = {
        {{"t", 1}, {"type", "updateFound"}, {"version", "2.5"}, {"userInitiated", true}}};
    std::string printed;
    const auto lines = playPrinting(s.dump(), printed);
    EXPECT_EQ(printed, "User updater check\n");
    const json& summary = lines.back()["summary"];
    EXPECT_EQ(summary["activationPolicy"], "accessory");
    EXPECT_EQ(summary["dockBadge"], "");
    EXPECT_EQ(summary["notifications"], json::array());
}

// A scheduled finding while an update is already offered cannot be played: no scheduled
// check is arranged then.
TEST(SessionDriver, ScheduledFindingWhileOfferedEndsTheRun) {
    json s = minimal();
    s["until"] = 3;
    s["events"] = {{{"t", 1}, {"type", "updateFound"}, {"version", "2.5"}},
                   {{"t", 2}, {"type", "updateFound"}, {"version", "2.6"}}};
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(runErrorOf(s.dump()), "events[1]: no scheduled update check is arranged");
    ::testing::internal::GetCapturedStdout();
}

}  // namespace
}  // namespace corvane::session
