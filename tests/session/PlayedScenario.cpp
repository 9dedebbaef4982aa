#include "PlayedScenario.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "SessionDriver.h"
#include "platform/log/OSLog.h"

namespace corvane::session {

using nlohmann::json;

std::vector<json> playScenario(Scenario scenario, std::string* echoed) {
    SessionDriver driver(std::move(scenario));
    if (echoed != nullptr) {
        corvane::platform::LogStore::shared().setEchoToStandardError(true);
        ::testing::internal::CaptureStderr();
    }
    driver.play();
    if (echoed != nullptr)
        *echoed = ::testing::internal::GetCapturedStderr();
    std::stringstream out;
    driver.report(out);
    std::vector<json> lines;
    for (std::string line; std::getline(out, line);)
        lines.push_back(json::parse(line));
    return lines;
}

std::vector<json> playText(const std::string& text, std::string* echoed) {
    return playScenario(parseScenario(text), echoed);
}

std::string runErrorOf(const std::string& text) {
    try {
        playText(text);
    } catch (const SessionError& e) {
        return e.what();
    }
    return "played";
}

std::vector<json> play(const std::string& example, std::string* echoed) {
    const char* dir = std::getenv("CORVANE_EXAMPLES");
    return playScenario(
        readScenarioFile(std::string(dir != nullptr ? dir : "examples") + "/" + example), echoed);
}

Received between(const std::vector<json>& lines, double from, double to) {
    Received r;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const double t = lines[i]["t"].get<double>();
        if (t < from || t >= to || !lines[i].contains("origin"))
            continue;
        (lines[i]["origin"] == "hardware" ? r.hardware : r.synthetic) += 1;
        r.pointY += lines[i]["pointY"].get<double>();
    }
    return r;
}

json shownAt(const std::vector<json>& lines, double t) {
    for (const auto& line : lines) {
        if (line.contains("window") && line["t"] == t)
            return line;
    }
    return nullptr;
}

std::vector<std::string> rowsOf(const json& menu) {
    std::vector<std::string> rows;
    for (const json& row : menu) {
        rows.push_back(row.contains("separator") ? "-"
                                                 : row["identifier"].get<std::string>() + ":" +
                                                       row["title"].get<std::string>() + ":" +
                                                       std::to_string(row["state"].get<int>()));
    }
    return rows;
}

std::vector<json> inSheet(const json& shown) {
    std::vector<json> found;
    for (const auto& element : shown["elements"]) {
        if (element.contains("in") && element["in"] == "sheet")
            found.push_back(element);
    }
    return found;
}

}  // namespace corvane::session
