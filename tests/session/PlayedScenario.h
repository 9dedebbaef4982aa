#pragma once

// Scenarios played in the test's own process, and what their output lines show.

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "Scenario.h"

namespace corvane::session {

/// Plays a scenario and returns its output lines; the log lines it echoes are in `echoed`.
std::vector<nlohmann::json> playScenario(Scenario scenario, std::string* echoed = nullptr);

/// Plays scenario text and returns its output lines; the log lines it echoes are in `echoed`.
std::vector<nlohmann::json> playText(const std::string& text, std::string* echoed = nullptr);

/// Plays scenario text that must end the run with an error, and returns the error's message
/// ("played" when it played to its end).
std::string runErrorOf(const std::string& text);

/// Runs the example and returns its output lines; the log lines it echoes are in `echoed`.
std::vector<nlohmann::json> play(const std::string& example, std::string* echoed = nullptr);

/// The events one process received between two scenario times, by origin.
struct Received {
    int hardware = 0;
    int synthetic = 0;
    double pointY = 0;
    bool operator==(const Received&) const = default;
    friend void PrintTo(const Received& r, std::ostream* os) {
        *os << "{hardware " << r.hardware << ", synthetic " << r.synthetic << ", pointY "
            << r.pointY << "}";
    }
};
/// The events received between scenario times `from` (included) and `to` (excluded).
Received between(const std::vector<nlohmann::json>& lines, double from, double to);

/// The line of a "show" event among the output lines, by its time.
nlohmann::json shownAt(const std::vector<nlohmann::json>& lines, double t);

/// The status menu's rows as "identifier:title:state", separators as "-".
std::vector<std::string> rowsOf(const nlohmann::json& menu);

/// The elements of a "show" line that lie in a sheet.
std::vector<nlohmann::json> inSheet(const nlohmann::json& shown);

}  // namespace corvane::session
