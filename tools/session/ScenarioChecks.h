#pragma once

// The checks every member of a scenario passes: objects with only their known members, whole
// numbers in their ranges, finite numbers, strings, lists and paths; and the displays,
// applications, folders and OS version read with them.

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "Scenario.h"

namespace corvane::session {

/// Reads members of one JSON object, naming the place of every error.
class Reader {
  public:
    Reader(const nlohmann::json& value, std::string place)
        : value_(value), place_(std::move(place)) {
        if (!value_.is_object())
            fail("expected an object");
    }

    [[noreturn]] void fail(const std::string& message) const {
        throw ScenarioError((place_.empty() ? std::string("scenario") : place_) + ": " + message);
    }
    std::string at(const char* member) const {
        return place_.empty() ? member : place_ + "." + member;
    }
    const nlohmann::json* find(const char* member) const {
        auto it = value_.find(member);
        return it == value_.end() ? nullptr : &*it;
    }
    const nlohmann::json& require(const char* member) const {
        const nlohmann::json* v = find(member);
        if (v == nullptr)
            throw ScenarioError(at(member) + ": missing");
        return *v;
    }
    void onlyKnown(const std::set<std::string>& known) const {
        for (const auto& [key, v] : value_.items()) {
            if (known.count(key) == 0)
                throw ScenarioError(at(key.c_str()) + ": unknown member");
        }
    }

    double number(const char* member, double fallback, bool required = false) const {
        const nlohmann::json* v = required ? &require(member) : find(member);
        if (v == nullptr)
            return fallback;
        if (!v->is_number() || !std::isfinite(v->get<double>())) {
            throw ScenarioError(at(member) + ": expected a finite number");
        }
        return v->get<double>();
    }
    std::int64_t integer(const char* member, std::int64_t fallback, std::int64_t lo,
                         std::int64_t hi, bool required = false) const {
        const nlohmann::json* v = required ? &require(member) : find(member);
        if (v == nullptr)
            return fallback;
        if (!v->is_number_integer())
            throw ScenarioError(at(member) + ": expected a whole number");
        if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(hi)) {
            throw ScenarioError(at(member) + ": out of range");
        }
        std::int64_t n = v->get<std::int64_t>();
        if (n < lo || n > hi)
            throw ScenarioError(at(member) + ": out of range");
        return n;
    }
    std::uint64_t unsignedInteger(const char* member) const {
        const nlohmann::json* v = find(member);
        if (v == nullptr)
            return 0;
        if (!v->is_number_unsigned() && !(v->is_number_integer() && v->get<std::int64_t>() >= 0)) {
            throw ScenarioError(at(member) + ": expected a whole number of at least 0");
        }
        return v->get<std::uint64_t>();
    }
    bool boolean(const char* member, bool fallback) const {
        const nlohmann::json* v = find(member);
        if (v == nullptr)
            return fallback;
        if (!v->is_boolean())
            throw ScenarioError(at(member) + ": expected true or false");
        return v->get<bool>();
    }
    std::string string(const char* member, bool required) const {
        const nlohmann::json* v = required ? &require(member) : find(member);
        if (v == nullptr)
            return {};
        if (!v->is_string())
            throw ScenarioError(at(member) + ": expected a string");
        return v->get<std::string>();
    }
    const nlohmann::json& array(const char* member) const {
        const nlohmann::json& v = require(member);
        if (!v.is_array())
            throw ScenarioError(at(member) + ": expected a list");
        return v;
    }

  private:
    const nlohmann::json& value_;
    std::string place_;
};

/// An absolute path of the session, without a NUL byte.
std::string absolutePath(const Reader& r, const char* member);

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

/// The display at `place` ("displays[0]"): its id, its bounds and its refresh rate.
ScenarioDisplay readDisplay(const nlohmann::json& value, const std::string& place);
/// The running application at `place` ("apps[0]").
ScenarioApp readApp(const nlohmann::json& value, const std::string& place);
/// The folder at `place` ("folders[0]"), with the names of the folders made in it.
ScenarioFolder readFolder(const nlohmann::json& value, const std::string& place);
/// "15", "15.1" or "15.1.2": up to three whole numbers of at most four digits.
Scenario::Version readVersion(const std::string& text);

}  // namespace corvane::session
