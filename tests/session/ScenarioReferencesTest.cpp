// What the events name by number: a wheel event's target is one of the applications.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>

#include "MalformedScenario.h"
#include "support/CaseTable.h"

namespace corvane::session {
namespace {

using nlohmann::json;

/// An edit that gives the scenario the application 501 and a wheel event to `target`.
std::function<void(json&)> wheelTo(std::int64_t target) {
    return [target](json& s) {
        s["apps"] = {{{"pid", 501}, {"bundleId", "com.example.editor"}}};
        s["events"] = {{{"t", 0}, {"type", "wheel"}, {"target", target}, {"lineY", 1}}};
    };
}

// A wheel event's target, when given, is one of the applications.
INSTANTIATE_TEST_SUITE_P(
    WheelTargets, MalformedScenario,
    ::testing::Values(
        BadScenario{"unknown", wheelTo(999), "events[0].target: no app has pid 999"},
        BadScenario{"negative", wheelTo(-501), "events[0].target: no app has pid -501"},
        BadScenario{"zero", wheelTo(0), "events[0].target: no app has pid 0"},
        BadScenario{"own_process", wheelTo(300), "events[0].target: no app has pid 300"}),
    testing::CaseName());

}  // namespace
}  // namespace corvane::session
