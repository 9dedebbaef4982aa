#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "Scenario.h"

namespace corvane::session {

/// Reads the event at `place` ("events[3]"): its time, its type and the members that type
/// takes. Throws ScenarioError naming the place. The pids and displays it names are checked
/// once the whole scenario is read (ScenarioReferences).
ScenarioEvent readEvent(const nlohmann::json& value, const std::string& place);

}  // namespace corvane::session
