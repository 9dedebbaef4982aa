#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Scenario.h"

namespace corvane::session {

/// Parses `text` into its JSON tree, refusing nesting deeper than 64 levels. Each element of
/// the top-level "events" list is read into `events` (readEvent) as soon as it is whole and
/// left out of the tree. Throws ScenarioError for text that is not one JSON value, with the
/// parser's message and the token last read as its own bytes.
nlohmann::json readScenarioTree(const std::string& text, std::vector<ScenarioEvent>& events);

}  // namespace corvane::session
