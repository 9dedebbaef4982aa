// The events' members: a malformed event is refused with its place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "MalformedScenario.h"
#include "support/CaseTable.h"

namespace corvane::session {
namespace {

using nlohmann::json;

INSTANTIATE_TEST_SUITE_P(
    WindowEvents, MalformedScenario,
    ::testing::Values(
        BadScenario{"window_unknown", oneEvent(R"({"type": "show", "window": "settings"})"),
                    "events[0].window: expected \"permission\""},
        BadScenario{"window_missing", oneEvent(R"({"type": "show"})"), "events[0].window: missing"},
        BadScenario{"show_label", oneEvent(R"({"type": "show", "window": "hud", "label": "x"})"),
                    "events[0].label: unknown member"},
        BadScenario{"press_no_label", oneEvent(R"({"type": "press", "window": "about"})"),
                    "events[0].label: missing"},
        BadScenario{"press_empty_label",
                    oneEvent(R"({"type": "press", "window": "about", "label": ""})"),
                    "events[0].label: must not be empty"},
        BadScenario{"toggle_number",
                    oneEvent(R"({"type": "toggle", "window": "about", "label": "x", "value": 1})"),
                    "events[0].value: expected true or false"},
        BadScenario{"slide_no_value",
                    oneEvent(R"({"type": "slide", "window": "about", "label": "x"})"),
                    "events[0].value: missing"},
        BadScenario{
            "select_value",
            oneEvent(R"({"type": "select", "window": "about", "label": "x", "value": true})"),
            "events[0].value: unknown member"},
        BadScenario{"key_unknown",
                    oneEvent(R"({"type": "key", "window": "about", "key": "hyper+q"})"),
                    "events[0].key: expected \"return\""},
        // A character key is one of ASCII that needs no Shift; others are named.
        BadScenario{"key_upper_case", oneEvent(R"({"type": "key", "window": "about", "key": "A"})"),
                    "or one printable ASCII character other than a space or an upper-case letter "
                    "(\"shift+a\" for A), after any of the modifiers \"cmd+\", \"shift+\", "
                    "\"option+\", \"ctrl+\""},
        BadScenario{"key_not_ascii", oneEvent(R"({"type": "key", "window": "about", "key": "é"})"),
                    "events[0].key: expected \"return\", \"escape\", \"tab\", \"space\", "
                    "\"delete\" or one printable ASCII character"},
        BadScenario{"press_empty_row",
                    oneEvent(R"({"type": "press", "window": "about", "row": ""})"),
                    "events[0].row: must not be empty"},
        BadScenario{
            "toggle_row_empty_label",
            oneEvent(
                R"({"type": "toggle", "window": "about", "row": "x", "label": "", "value": true})"),
            "events[0].label: must not be empty"},
        BadScenario{"row_number", oneEvent(R"({"type": "press", "window": "about", "row": 1})"),
                    "events[0].row: expected a string"},
        BadScenario{
            "slide_row",
            oneEvent(
                R"({"type": "slide", "window": "about", "row": "x", "label": "x", "value": 1})"),
            "events[0].row: unknown member"}),
    testing::CaseName());

// The fault events: a display they name must exist, a count is at least 1, a stall lasts.
INSTANTIATE_TEST_SUITE_P(
    FaultEvents, MalformedScenario,
    ::testing::Values(
        BadScenario{"stall_unknown_display",
                    [](json& s) {
                        s["events"] = {{{"t", 0}, {"type", "stallDisplay"}, {"id", 7}, {"for", 1}}};
                    },
                    "events[0].id: no display has id 7"},
        BadScenario{"stall_for_zero",
                    [](json& s) {
                        s["events"] = {{{"t", 0}, {"type", "stallDisplay"}, {"id", 1}, {"for", 0}}};
                    },
                    "events[0].for: expected more than 0"},
        BadScenario{"creation_no_id",
                    [](json& s) {
                        s["events"] = {{{"t", 0}, {"type", "failLinkCreation"}}};
                    },
                    "events[0].id: missing"},
        BadScenario{"count_zero",
                    [](json& s) {
                        s["events"] = {{{"t", 0}, {"type", "failNextCopies"}, {"count", 0}}};
                    },
                    "events[0].count: out of range"},
        BadScenario{"fault_unknown_member",
                    [](json& s) {
                        s["events"] = {{{"t", 0}, {"type", "disableTapsBySystem"}, {"id", 1}}};
                    },
                    "events[0].id: unknown member"}),
    testing::CaseName());

INSTANTIATE_TEST_SUITE_P(
    MoveEvents, MalformedScenario,
    ::testing::Values(
        BadScenario{"bundle_relative", [](json& s) { s["bundle"] = "Downloads/Corvane.app"; },
                    "bundle: expected an absolute path"},
        BadScenario{"folder_content_path",
                    [](json& s) {
                        s["folders"] = {{{"path", "/Applications"}, {"contents", {"../x"}}}};
                    },
                    "folders[0].contents[0]: expected a name without a slash"},
        BadScenario{"folder_content_empty",
                    [](json& s) {
                        s["folders"] = {{{"path", "/A"}, {"contents", {"x", ""}}}};
                    },
                    "folders[0].contents[1]: must not be empty"},
        BadScenario{"folder_content_dot",
                    [](json& s) {
                        s["folders"] = {{{"path", "/A"}, {"contents", {"."}}}};
                    },
                    "folders[0].contents[0]: must not be \".\" or \"..\""},
        BadScenario{"folder_content_dots",
                    [](json& s) {
                        s["folders"] = {{{"path", "/A"}, {"contents", {".."}}}};
                    },
                    "folders[0].contents[0]: must not be \".\" or \"..\""},
        BadScenario{"folder_content_nul",
                    [](json& s) {
                        s["folders"] = {{{"path", "/A"}, {"contents", {std::string("a\0b", 3)}}}};
                    },
                    "folders[0].contents[0]: expected a name without a NUL character"},
        BadScenario{"folder_writable_text",
                    [](json& s) {
                        s["folders"] = {{{"path", "/A"}, {"writable", "no"}}};
                    },
                    "folders[0].writable: expected true or false"},
        BadScenario{"answer_no_button", oneEvent(R"({"type": "alertAnswer"})"),
                    "events[0].button: missing"},
        BadScenario{"admin_outcome", oneEvent(R"({"type": "adminScript", "outcome": "maybe"})"),
                    "events[0].outcome: expected \"success\", \"cancel\" or \"error\""},
        BadScenario{"task_status",
                    oneEvent(R"({"type": "taskExit", "launchPath": "/bin/sh", "status": 300})"),
                    "events[0].status: out of range"},
        BadScenario{"panel_neither", oneEvent(R"({"type": "openPanel"})"),
                    "events[0]: expected either \"choose\": PATH or \"cancel\": true"},
        BadScenario{"panel_both",
                    oneEvent(R"({"type": "openPanel", "choose": "/A.app", "cancel": true})"),
                    "events[0]: expected either \"choose\": PATH or \"cancel\": true"},
        BadScenario{"panel_cancel_false", oneEvent(R"({"type": "openPanel", "cancel": false})"),
                    "events[0]: expected either \"choose\": PATH or \"cancel\": true"},
        BadScenario{"panel_relative", oneEvent(R"({"type": "openPanel", "choose": "A.app"})"),
                    "events[0].choose: expected an absolute path"}),
    testing::CaseName());

INSTANTIATE_TEST_SUITE_P(
    UpdateEvents, MalformedScenario,
    ::testing::Values(
        BadScenario{"found_no_version", oneEvent(R"({"type": "updateFound"})"),
                    "events[0].version: missing"},
        BadScenario{"found_empty_version", oneEvent(R"({"type": "updateFound", "version": ""})"),
                    "events[0].version: must not be empty"},
        BadScenario{
            "found_initiated_text",
            oneEvent(R"({"type": "updateFound", "version": "2.5", "userInitiated": "yes"})"),
            "events[0].userInitiated: expected true or false"},
        BadScenario{"click_no_identifier", oneEvent(R"({"type": "clickNotification"})"),
                    "events[0].identifier: missing"},
        BadScenario{"dismiss_number",
                    oneEvent(R"({"type": "dismissNotification", "identifier": 3})"),
                    "events[0].identifier: expected a string"},
        BadScenario{"attend_version", oneEvent(R"({"type": "attendUpdate", "version": "2.5"})"),
                    "events[0].version: unknown member"}),
    testing::CaseName());

}  // namespace
}  // namespace corvane::session
