// The scenario's member checks: a malformed member is refused with its place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "MalformedScenario.h"
#include "Scenario.h"
#include "ScenarioTexts.h"
#include "support/CaseTable.h"

namespace corvane::session {
namespace {

using nlohmann::json;
using testing::PrintTo;

// A malformed scenario is refused with an error that names the place.
TEST_P(MalformedScenario, NamesThePlace) {
    json s = minimal();
    GetParam().edit(s);
    try {
        parseScenario(s.dump());
        FAIL() << "accepted";
    } catch (const ScenarioError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr(GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedScenario,
    ::testing::Values(
        BadScenario{"no_displays", [](json& s) { s["displays"] = json::array(); },
                    "displays: at least one"},
        BadScenario{"bounds_short",
                    [](json& s) {
                        s["displays"][0]["bounds"] = {0, 0, 1};
                    },
                    "displays[0].bounds: expected"},
        BadScenario{"bounds_empty",
                    [](json& s) {
                        s["displays"][0]["bounds"] = {0, 0, 0, 10};
                    },
                    "displays[0].bounds: width"},
        BadScenario{"app_pid_missing",
                    [](json& s) {
                        s["apps"] = {{{"bundleId", "x"}}};
                    },
                    "apps[0].pid: missing"},
        BadScenario{"app_pid_one",
                    [](json& s) {
                        s["apps"] = {{{"pid", 1}, {"bundleId", "x"}}};
                    },
                    "apps[0].pid: out of range"},
        BadScenario{"app_bundle_id_empty",
                    [](json& s) {
                        s["apps"] = {{{"pid", 5}, {"bundleId", ""}}};
                    },
                    "apps[0].bundleId: must not be empty"},
        BadScenario{"app_policy",
                    [](json& s) {
                        s["apps"] = {{{"pid", 5}, {"bundleId", "x"}, {"policy", "odd"}}};
                    },
                    "apps[0].policy"},
        BadScenario{"frontmost_unknown", [](json& s) { s["frontmost"] = 9; },
                    "frontmost: no app has pid 9"},
        BadScenario{"event_unknown_type",
                    [](json& s) {
                        s["events"] = {{{"t", 0}, {"type", "zoom"}}};
                    },
                    "events[0].type: unknown event type \"zoom\""},
        BadScenario{"event_time_text",
                    [](json& s) {
                        s["events"] = {{{"t", "0"}, {"type", "wheel"}}};
                    },
                    "events[0].t: expected a finite number"},
        BadScenario{"event_out_of_order",
                    [](json& s) {
                        s["events"] = {{{"t", 0.5}, {"type", "leftMouseDown"}},
                                       {{"t", 0.2}, {"type", "leftMouseDown"}}};
                    },
                    "events[1].t: events must be in time order"},
        BadScenario{"event_unknown_member",
                    [](json& s) {
                        s["events"] = {{{"t", 0}, {"type", "wheel"}, {"pointz", 1}}};
                    },
                    "events[0].pointz: unknown member"},
        BadScenario{"line_fraction",
                    [](json& s) {
                        s["events"] = {{{"t", 0}, {"type", "wheel"}, {"lineY", 1.5}}};
                    },
                    "events[0].lineY: expected a whole number"},
        BadScenario{"until_before_events",
                    [](json& s) {
                        s["events"] = {{{"t", 2}, {"type", "leftMouseDown"}}};
                    },
                    "until: must not be before"},
        BadScenario{"settings_number", [](json& s) { s["settings"] = 3; },
                    "settings: expected a settings document"},
        BadScenario{"os_version", [](json& s) { s["osVersion"] = "15..1"; }, "osVersion"},
        BadScenario{"os_version_huge", [](json& s) { s["osVersion"] = "99999999999"; },
                    "osVersion"},
        BadScenario{"os_version_four_parts", [](json& s) { s["osVersion"] = "1.2.3.4"; },
                    "osVersion"},
        BadScenario{"refresh_below_one", [](json& s) { s["displays"][0]["refreshHz"] = 0.5; },
                    "displays[0].refreshHz: expected 1 to 1000"},
        BadScenario{"unknown_type_with_members",
                    [](json& s) {
                        s["events"] = {{{"t", 0}, {"type", "zoom"}, {"factor", 2}}};
                    },
                    "events[0].type: unknown event type \"zoom\""},
        BadScenario{"activate_unknown_pid",
                    [](json& s) {
                        s["events"] = {{{"t", 0}, {"type", "activateApp"}, {"pid", 7}}};
                    },
                    "events[0].pid: no app has pid 7"},
        BadScenario{"activate_without_pid",
                    [](json& s) {
                        s["events"] = {{{"t", 0}, {"type", "activateApp"}}};
                    },
                    "events[0].pid: missing"},
        BadScenario{"menu_without_item",
                    [](json& s) {
                        s["events"] = {{{"t", 0}, {"type", "menu"}}};
                    },
                    "events[0].item: missing"},
        BadScenario{"menu_empty_item",
                    [](json& s) {
                        s["events"] = {{{"t", 0}, {"type", "menu"}, {"item", ""}}};
                    },
                    "events[0].item: expected"},
        BadScenario{"open_menu_member",
                    [](json& s) {
                        s["events"] = {{{"t", 0}, {"type", "openMenu"}, {"item", "quit"}}};
                    },
                    "events[0].item: unknown member"},
        BadScenario{"copy_with_arguments",
                    [](json& s) {
                        s["events"] = {{{"t", 0}, {"type", "copyDiagnostics"}, {"text", "x"}}};
                    },
                    "events[0].text: unknown member"},
        BadScenario{"top_level_array", [](json& s) { s = json::array(); },
                    "scenario: expected an object"},
        BadScenario{"pid_by_exponent",
                    [](json& s) {
                        s["apps"] = {{{"pid", 1e10}}};
                    },
                    "apps[0].pid: out of range, expected 2 to 2147483647"},
        BadScenario{"flags_negative",
                    [](json& s) {
                        s["events"] = {{{"t", 0}, {"type", "wheel"}, {"flags", -1}}};
                    },
                    "events[0].flags: out of range, expected 0 to 18446744073709551615"}),
    testing::CaseName());

constexpr const char* kLineYRange =
    "events[0].lineY: out of range, expected -9223372036854775808 to 9223372036854775807";

struct WrittenNumber {
    const char* name;
    std::string lineY;       ///< the text of a wheel event's lineY
    std::int64_t value;      ///< what it reads as, when `error` is empty
    std::string error = "";  ///< else the error
};

const WrittenNumber kWrittenNumbers[] = {
    {"exponent", "1e2", 100},
    {"zero_fraction", "501.0", 501},
    {"fraction_and_exponent", "-2.5e1", -25},
    {"negative_zero", "-0.0", 0},
    {"largest_with_fraction", "9223372036854775807.0", std::numeric_limits<std::int64_t>::max()},
    {"lowest_with_exponent", "-92233720368547758.08e2", std::numeric_limits<std::int64_t>::min()},
    {"fraction", "1.5", 0, "events[0].lineY: expected a whole number"},
    {"fraction_by_exponent", "15e-1", 0, "events[0].lineY: expected a whole number"},
    {"below_double_precision", "-1e-400", 0},
    {"below_lowest", "-9223372036854775809", 0, kLineYRange},
    {"above_largest", "9223372036854775808", 0, kLineYRange},
    {"below_by_exponent", "-1e19", 0, kLineYRange},
    {"above_by_exponent", "1e19", 0, kLineYRange},
};

class WholeNumberText : public ::testing::TestWithParam<WrittenNumber> {};

// A whole number reads as the number it names however it is written; beyond its range it is
// out of range on either side, and a fraction is no whole number.
TEST_P(WholeNumberText, ReadsAsTheNumberItNames) {
    const std::string text =
        withMember(R"("events": [{"t": 0, "type": "wheel", "lineY": )" + GetParam().lineY + "}]");
    try {
        const Scenario s = parseScenario(text);
        EXPECT_EQ(GetParam().error, "") << "accepted";
        EXPECT_EQ(s.events.at(0).lineY, GetParam().value);
    } catch (const ScenarioError& e) {
        EXPECT_EQ(e.what(), GetParam().error);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WholeNumberText, ::testing::ValuesIn(kWrittenNumbers),
                         testing::CaseName());

// What is read as floating-point keeps the value the parser gives it: the settings document is
// passed on as it is written, its whole numbers with a fraction keeping it, and a negative zero
// keeps its sign.
TEST(ScenarioReader, KeepsFloatingPointNumbersAsWritten) {
    const Scenario s = parseScenario(withMember(
        R"("settings": {"scale": 2.0, "step": 1e2},
           "events": [{"t": 0, "type": "wheel", "pointY": -0.0, "fixedY": 1e2}])"));
    EXPECT_EQ(s.settingsDocument, R"({"scale":2.0,"step":100.0})");
    EXPECT_TRUE(std::signbit(s.events.at(0).pointY));
    EXPECT_EQ(s.events.at(0).fixedY, 100);
}

// A version reads as its three numbers; missing parts are 0.
TEST(ScenarioReader, ReadsTheOsVersion) {
    json s = minimal();
    s["osVersion"] = "13.2";
    auto version = parseScenario(s.dump()).osVersion;
    ASSERT_TRUE(version);
    EXPECT_EQ(version->major, 13);
    EXPECT_EQ(version->minor, 2);
    EXPECT_EQ(version->patch, 0);
}

}  // namespace
}  // namespace corvane::session
