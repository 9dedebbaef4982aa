#pragma once

// Scenario texts the session tests start from.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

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

/// A minimal scenario whose text has `member` (raw JSON text) added at the top level.
inline std::string withMember(const std::string& member) {
    std::string text = kMinimal;
    text.pop_back();
    return text + ", " + member + "}";
}

}  // namespace corvane::session
