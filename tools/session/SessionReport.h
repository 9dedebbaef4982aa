#pragma once

// The lines of the report besides the received events, as the run makes them.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/appkit/WindowElements.h"
#include "platform/sim/SimStatusBar.h"

namespace corvane::session {

/// `{"t":T,"window":ID,"title":...,"size":[w,h],"elements":[...]}`: each element with its
/// kind, label, value (when it holds one), whether it is enabled, and the sheet or popover it
/// is in (when it is in one).
std::string windowLine(double t, const std::string& identifier,
                       const platform::WindowContents& contents);

/// A menu as it opened: `{"separator": true}` or the shown item's identifier, title, check
/// mark, key equivalent and enabling; null when the status item could not be clicked.
nlohmann::ordered_json menuJson(const std::optional<std::vector<platform::sim::MenuRow>>& rows);

}  // namespace corvane::session
