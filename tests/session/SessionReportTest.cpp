// The report: the summary's counts beyond the kept lines, the notes of the capped lists, the
// shown lines, times to the nanosecond, and the pasteboard lines in time order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PlayedScenario.h"
#include "Scenario.h"
#include "ScenarioTexts.h"
#include "SessionDriver.h"
#include "app/HUDManager.h"
#include "platform/sim/WindowServer.h"
#include "support/CaseTable.h"

namespace corvane::session {
namespace {

using testing::PrintTo;

using nlohmann::json;

/// `count` wheel ticks of `pointY` to pid 501, `every` seconds apart from 0.1 s on.
Scenario ticks(std::size_t count, double every, double pointY = 10) {
    Scenario s = parseScenario(
        R"({"displays": [{"id": 1, "bounds": [0, 0, 1920, 1080]}],
            "apps": [{"pid": 501, "bundleId": "com.example.editor"}], "frontmost": 501,
            "events": [], "until": 0})");
    for (std::size_t i = 0; i < count; ++i) {
        ScenarioEvent e;
        e.t = 0.1 + static_cast<double>(i) * every;
        e.target = 501;
        e.locationX = 400;
        e.locationY = 300;
        e.lineY = 1;
        e.pointY = pointY;
        s.events.push_back(e);
    }
    s.until = s.events.back().t + 1;
    return s;
}

// Past the event lines the window server keeps, the summary still counts and sums every
// event (90 points a tick) and says that the lines were capped.
TEST(SessionDriver, SummaryIsExactBeyondTheKeptLines) {
    const std::size_t count = 5'000;
    auto lines = playScenario(ticks(count, 1.0));
    const json& summary = lines.back()["summary"];
    const std::size_t written = lines.size() - 1;
    EXPECT_EQ(summary["eventLines"]["written"], written);
    EXPECT_EQ(summary["eventLines"]["capped"], true);
    EXPECT_GT(summary["pids"]["501"]["events"].get<std::size_t>(), written);
    EXPECT_EQ(summary["pids"]["501"]["pointY"], 90.0 * count);
}

// A sum beyond the range of a double is written as its text, not as null.
TEST(SessionDriver, SumBeyondADoubleIsText) {
    Scenario s = ticks(2, 1.0, 1e308);
    s.accessibility = false;  // the ticks pass as they are
    auto lines = playScenario(std::move(s));
    const json& summary = lines.back()["summary"];
    EXPECT_EQ(summary["pids"]["501"]["pointY"], "2e+308");
    EXPECT_EQ(summary["eventLines"]["capped"], false);
}

/// `count` copies of `event` from 0.5 s on, `every` seconds apart, without the Accessibility
/// permission.
std::string repeated(const json& event, std::size_t count, double every) {
    json s = json::parse(R"({"displays": [{"id": 1, "bounds": [0, 0, 1920, 1080]}],
                             "accessibility": false, "events": []})");
    for (std::size_t i = 0; i < count; ++i) {
        s["events"].push_back(event);
        s["events"].back()["t"] = 0.5 + static_cast<double>(i) * every;
    }
    s["until"] = 0.5 + static_cast<double>(count) * every;
    return s.dump();
}

const json kShowPermission = {{"type", "show"}, {"window", "permission"}};

/// How many output lines have `member`.
std::size_t linesWith(const std::vector<json>& lines, const char* member) {
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [member](const json& line) { return line.contains(member); }));
}

// Past the lines kept besides the event lines, the latest window lines are written, in time
// order, and the summary says that they were capped.
TEST(SessionDriver, ShownLinesKeepTheLatest) {
    const std::size_t count = SessionDriver::kKeptShownLines + 5;
    auto timeOf = [](std::size_t i) { return 0.5 + static_cast<double>(i) * 0.001; };
    const auto lines = playText(repeated(kShowPermission, count, 0.001));

    std::vector<double> shown;
    for (const json& line : lines) {
        if (line.contains("window"))
            shown.push_back(line["t"].get<double>());
    }
    ASSERT_EQ(shown.size(), SessionDriver::kKeptShownLines);
    EXPECT_NEAR(shown.front(), timeOf(5), 1e-9);
    EXPECT_NEAR(shown.back(), timeOf(count - 1), 1e-9);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(
        lines.back()["summary"]["shownLines"],
        json({{"written", SessionDriver::kKeptShownLines}, {"capped", true}, {"dropped", 5}}));
}

/// A list that the report keeps the latest entries of: the summary member of its note, how
/// many it keeps, a run with `count` entries, and how many entries that run's output holds.
struct CappedKind {
    const char* note;
    std::size_t cap;
    std::function<std::vector<json>(std::size_t count)> play;
    std::function<std::size_t(const std::vector<json>&)> written;
};
struct CappedCase {
    std::string name;
    CappedKind kind;
    std::size_t count;
};
class CappedList : public ::testing::TestWithParam<CappedCase> {};

// Every capped list has a note saying how many entries it holds, whether it was capped and
// how many of the oldest it dropped: at its cap nothing is dropped; past it, what is past.
TEST_P(CappedList, NoteCountsTheWrittenAndTheDropped) {
    const CappedCase& c = GetParam();
    const auto lines = c.kind.play(c.count);
    const std::size_t written = std::min(c.count, c.kind.cap);
    EXPECT_EQ(c.kind.written(lines), written);
    EXPECT_EQ(lines.back()["summary"][c.kind.note], json({{"written", written},
                                                          {"capped", c.count > c.kind.cap},
                                                          {"dropped", c.count - written}}));
}

std::vector<CappedCase> cappedCases() {
    const CappedKind kinds[] = {
        {"eventLines", platform::sim::WindowServer::kKeptEvents,
         [](std::size_t count) {
             Scenario s = ticks(count, 0.001);
             s.accessibility = false;  // one event received per tick
             return playScenario(std::move(s));
         },
         [](const std::vector<json>& lines) { return linesWith(lines, "origin"); }},
        {"shownLines", SessionDriver::kKeptShownLines,
         [](std::size_t count) { return playText(repeated(kShowPermission, count, 0.001)); },
         [](const std::vector<json>& lines) { return linesWith(lines, "window"); }},
        // Each copy shows "Diagnostics copied"; 3 s apart, the HUDs never overlap.
        {"hudMessages", HUDManager::kKeptMessages,
         [](std::size_t count) {
             return playText(repeated({{"type", "copyDiagnostics"}}, count, 3));
         },
         [](const std::vector<json>& lines) { return lines.back()["summary"]["hud"].size(); }},
    };
    std::vector<CappedCase> cases;
    for (const CappedKind& kind : kinds) {
        cases.push_back({std::string(kind.note) + "_atCap", kind, kind.cap});
        cases.push_back({std::string(kind.note) + "_pastCap", kind, kind.cap + 3});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, CappedList, ::testing::ValuesIn(cappedCases()),
                         testing::CaseName());

// The summary lists each folder once, where the scenario first names it, the bundle's folder
// among them, as written text (a parsed summary would hide a key written twice).
TEST(SessionDriver, FoldersAreListedOnceInTheirFirstPlace) {
    json s = minimal();
    s["bundle"] = "/Users/user/Downloads/Corvane.app";
    s["folders"] = json::parse(R"([{"path": "/B"}, {"path": "/A", "contents": ["y", "x"]},
                                   {"path": "/B"}, {"path": "/Users/user/Downloads"}])");
    s["events"] = {{{"t", 0}, {"type", "alertAnswer"}, {"button", "Do Not Move"}}};
    SessionDriver driver(parseScenario(s.dump()));
    driver.play();
    std::stringstream out;
    driver.report(out);
    EXPECT_THAT(
        out.str(),
        ::testing::HasSubstr(
            R"("folders":{"/B":[],"/A":["x","y"],"/Users/user/Downloads":["Corvane.app"]},)"));
}

/// Every time the output holds, by its member name, with the line it is in.
void collectTimes(const json& value, const json& line, std::vector<std::pair<json, json>>& out) {
    static const std::set<std::string> kTimes = {"t", "removed", "duration", "seconds",
                                                 "wallClockSeconds"};
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            if (kTimes.contains(key) && member.is_number())
                out.emplace_back(member, line);
            collectTimes(member, line, out);
        }
    } else if (value.is_array()) {
        for (const auto& item : value)
            collectTimes(item, line, out);
    }
}

// Times are written to the nanosecond as their shortest decimal, never with the media
// clock's rounding noise: the hardware tick at 0.45 s reads 0.45, a frame 1/60 s on from a
// whole second reads 1.016666667, and so on for every time of the lines and the summary.
TEST(SessionDriver, TimesAreWrittenToTheNanosecond) {
    const auto lines = playText(R"({"displays": [{"id": 1, "bounds": [0, 0, 800, 600]}],
        "accessibility": false, "apps": [{"pid": 501, "bundleId": "com.example.editor"}],
        "frontmost": 501, "events": [
        {"t": 0.45, "type": "wheel", "target": 501, "location": [400, 300], "lineY": 1,
         "pointY": 10},
        {"t": 0.5, "type": "grantAccessibility"},
        {"t": 2.45, "type": "wheel", "target": 501, "location": [400, 300], "lineY": 1,
         "pointY": 10},
        {"t": 3.45, "type": "show", "window": "hud"}], "until": 4})");
    EXPECT_EQ(lines.front()["origin"], "hardware");
    EXPECT_EQ(lines.front()["t"].dump(), "0.45");
    std::vector<std::pair<json, json>> times;
    for (const auto& line : lines)
        collectTimes(line, line, times);
    EXPECT_GT(times.size(), 20u);
    for (const auto& [time, line] : times) {
        const std::string text = time.dump();
        const auto point = text.find('.');
        EXPECT_LE(point == std::string::npos ? 0 : text.size() - point - 1, 9u)
            << text << " in " << line.dump().substr(0, 200);
    }
}

// The diagnostics example copies the report before and after a wheel tick: one pasteboard
// line each, in time order among the events received, holding the report as it was then.
TEST(SessionDriver, DiagnosticsScenarioPrintsThePasteboard) {
    auto lines = play("diagnostics.json");
    std::vector<json> copies;
    double previous = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_GE(lines[i]["t"].get<double>(), previous) << i;
        previous = lines[i]["t"].get<double>();
        if (lines[i].contains("pasteboard"))
            copies.push_back(lines[i]);
    }
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]["t"], 0.5);
    const std::string before = copies[0]["pasteboard"];
    const std::string after = copies[1]["pasteboard"];
    EXPECT_THAT(before, ::testing::HasSubstr("\n- Last scroll event: none since launch\n"));
    EXPECT_THAT(
        after, ::testing::HasSubstr("\n- Last scroll event: 2.5s ago, classified as mouse, source: "
                                    "hardware/system (pid 0)\n"));
    EXPECT_THAT(after, ::testing::EndsWith(
                           "- Logitech software: Logi Options+ (com.logi.optionsplus, pid 610)\n"
                           "- Other scroll utilities: Wheel Smoother (org.example.wheelsmoother, "
                           "pid 620)"));
    EXPECT_EQ(lines.back()["summary"]["hud"].size(), 2u);
}

}  // namespace
}  // namespace corvane::session
