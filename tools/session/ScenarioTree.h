#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Scenario.h"

namespace corvane::session {

/// Parses `text` into its JSON tree, refusing nesting deeper than 64 levels. Each element of
/// the top-level "events" list is read into `events` (readEvent) as soon as it is whole and
/// left out of the tree. Throws ScenarioError for text that is not one JSON value, naming the
/// line and column where it stops being one, what is wrong there and the token read there.
nlohmann::json readScenarioTree(const std::string& text, std::vector<ScenarioEvent>& events);

}  // namespace corvane::session
