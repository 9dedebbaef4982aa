#pragma once

// A malformed scenario is refused with an error that names the place: the table's rows are
// instantiated by the tests of each part of the reader.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "support/CaseTable.h"

namespace corvane::session {

// A failing row prints as its name.
using testing::PrintTo;

struct BadScenario {
    const char* name;
    std::function<void(nlohmann::json&)> edit;
    const char* message;
};

/// An edit that makes `event`, at time 0, the scenario's only event.
inline std::function<void(nlohmann::json&)> oneEvent(const char* event) {
    return [event](nlohmann::json& s) {
        nlohmann::json e = nlohmann::json::parse(event);
        e["t"] = 0;
        s["events"] = {e};
    };
}

class MalformedScenario : public ::testing::TestWithParam<BadScenario> {};

}  // namespace corvane::session
