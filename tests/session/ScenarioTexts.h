#pragma once

// Scenario texts the session tests start from.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace corvane::session {

/// One display, no events, one second long.
inline constexpr const char* kMinimal =
    R"({"displays": [{"id": 1, "bounds": [0, 0, 800, 600]}], "events": [], "until": 1})";

inline nlohmann::json minimal() {
    return nlohmann::json::parse(kMinimal);
}

/// `{"settings": [[[...]]]}` nested `depth` deep, in an otherwise minimal scenario.
inline std::string withDeepSettings(std::size_t depth) {
    std::string text = kMinimal;
    text.pop_back();
    return text + ", \"settings\": {\"a\": " + std::string(depth, '[') + std::string(depth, ']') +
           "}}";
}

/// A minimal scenario whose text has `member` (raw JSON text: one member or several) added at
/// the top level, in place of the minimal members it names (as `"NAME":`), so that no member
/// is given twice.
inline std::string withMember(const std::string& member) {
    const std::pair<std::string, std::string> minimalMembers[] = {
        {"displays", R"([{"id": 1, "bounds": [0, 0, 800, 600]}])"},
        {"events", "[]"},
        {"until", "1"}};
    std::string text = "{";
    for (const auto& [name, value] : minimalMembers) {
        if (member.find('"' + name + "\":") == std::string::npos)
            text += '"' + name + "\": " + value + ", ";
    }
    return text + member + "}";
}

}  // namespace corvane::session
