// The JSON tree: text that is no JSON, numbers beyond a double, nesting beyond the bound,
// and the token the error line shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "Scenario.h"
#include "ScenarioTexts.h"
#include "support/CaseTable.h"

namespace corvane::session {
namespace {

using testing::PrintTo;

// Text that is not JSON at all is refused too.
TEST(ScenarioReader, RefusesTextThatIsNotJson) {
    EXPECT_THROW(parseScenario("{\"displays\": ["), ScenarioError);
}

/// A minimal scenario whose events are `events` (raw JSON text).
std::string withEvents(const std::string& events) {
    return R"({"displays": [{"id": 1, "bounds": [0, 0, 800, 600]}], "events": [)" + events +
           R"(], "until": 1})";
}

std::string repeated(const std::string& text, std::size_t times) {
    std::string all;
    for (std::size_t i = 0; i < times; ++i)
        all += text;
    return all;
}

struct UnreadableText {
    const char* name;
    std::string text;
    std::string message;
};
const UnreadableText kUnreadableTexts[] = {
    {"until_beyond_double", withMember(R"("until": 1e400)"), "number overflow parsing '1e400'"},
    {"point_beyond_double",
     withMember(R"("events": [{"t": 0, "type": "wheel", "pointY": -2e308}])"),
     "number overflow parsing '-2e308'"},
    {"bounds_beyond_double", withMember(R"("displays": [{"id": 1, "bounds": [0, 0, 1e999, 1]}])"),
     "number overflow"},
    {"settings_nested_deep", withDeepSettings(100'000), "nested deeper than 64 levels"},
    // The place where nesting passes the bound is named, an event by its index in the list.
    {"event_nested_deep",
     withEvents(R"({"t": 0, "type": "quit"}, {"t": 0, "type": "wheel", "location": )" +
                std::string(100, '[') + std::string(100, ']') + "}"),
     "events[1].location" + repeated("[0]", 61) + ": nested deeper than 64 levels"},
    // The token last read shows a control character as every other text does, a text that
    // looks like nlohmann's own escape as it stands, and a byte that is no UTF-8 as \xff.
    {"control_in_string", withMember("\"osVersion\": \"<U+001B>\x1b"),
     R"(last read: '"<U+001B>\u001b')"},
    {"control_after_literal", withMember("\"accessibility\": tru\x01"), R"(tru\u0001')"},
    {"byte_not_utf8", withMember("\"osVersion\": \"1\xff\""), R"(last read: '"1\xff')"},
    // A NUL byte is a character that cannot stand where it is, never the end of the text.
    {"nul_after_scenario", std::string(kMinimal) + '\0' + "garbage",
     R"(line 1, column 80: invalid character; last read: '\u0000')"},
    {"nul_before_second_scenario", std::string(kMinimal) + '\0' + kMinimal,
     R"(line 1, column 80: invalid character; last read: '\u0000')"},
    {"nul_between_tokens", std::string(R"({"displays":)") + '\0' + "[]}",
     R"(line 1, column 13: invalid character; last read: '\u0000')"},
    {"nul_first", std::string(1, '\0') + kMinimal,
     R"(line 1, column 1: invalid character; last read: '\u0000')"},
    {"nul_after_number", std::string(R"({"until": 1)") + '\0' + "}",
     R"(line 1, column 12: invalid character; last read: '\u0000')"},
    {"nul_in_string", withMember(std::string("\"osVersion\": \"1") + '\0' + "\""),
     R"(line 1, column 96: invalid string: control character U+0000 must be escaped; last read: '"1\u0000')"},
    // A member named twice in any object is refused with its place, before either is used.
    {"until_twice", withMember(R"("until": 1, "until": 2)"), "until: given twice"},
    {"events_twice", withMember(R"("events": [{"t": 0.5, "type": "leftMouseDown"}], "events": [])"),
     "events: given twice"},
    {"time_twice", withEvents(R"({"t": 0, "t": 0.5, "type": "leftMouseDown"})"),
     "events[0].t: given twice"},
    {"type_twice", withEvents(R"({"t": 0, "type": "wheel", "type": "quit", "lineY": 1})"),
     "events[0].type: given twice"},
    {"in_second_event", withEvents(R"({"t": 0, "type": "quit"}, {"t": 0, "type": "quit", "t": 1})"),
     "events[1].t: given twice"},
    {"in_settings_list", withMember(R"("settings": {"a": [0, {"b": 1, "b": 2}]})"),
     "settings.a[1].b: given twice"},
};

class UnreadableScenarioText : public ::testing::TestWithParam<UnreadableText> {};

// Numbers beyond a double and nesting beyond the bound are the reader's errors, never an
// escaped exception or a crash further on.
TEST_P(UnreadableScenarioText, IsTheReadersError) {
    try {
        parseScenario(GetParam().text);
        FAIL() << "accepted";
    } catch (const ScenarioError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr(GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, UnreadableScenarioText, ::testing::ValuesIn(kUnreadableTexts),
                         testing::CaseName());

// Nesting up to the bound is read; a settings document is passed on as its text.
TEST(ScenarioReader, ReadsNestingUpToTheBound) {
    EXPECT_TRUE(parseScenario(withDeepSettings(60)).settingsDocument);
}

}  // namespace
}  // namespace corvane::session
