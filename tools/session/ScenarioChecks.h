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
    /// The whole number at `member`, from `lo` to `hi`.
    std::int64_t integer(const char* member, std::int64_t fallback, std::int64_t lo,
                         std::int64_t hi, bool required = false) const {
        const nlohmann::json* v = required ? &require(member) : find(member);
        if (v == nullptr)
            return fallback;
        bool inRange = false;
        if (v->is_number_unsigned()) {
            const auto n = v->get<std::uint64_t>();
            inRange = hi >= 0 && n <= static_cast<std::uint64_t>(hi) &&
                      static_cast<std::int64_t>(n) >= lo;
        } else if (v->is_number_integer() || isZero(*v)) {
            const auto n = isZero(*v) ? 0 : v->get<std::int64_t>();
            inRange = n >= lo && n <= hi;
        }
        if (!inRange) {
            refuseNumber(member, *v, static_cast<double>(lo), static_cast<double>(hi),
                         std::to_string(lo) + " to " + std::to_string(hi));
        }
        return isZero(*v) ? 0 : v->get<std::int64_t>();
    }
    /// The whole number at `member`, at least 0; 0 when it is absent.
    std::uint64_t unsignedInteger(const char* member) const {
        const nlohmann::json* v = find(member);
        if (v == nullptr)
            return 0;
        if (isZero(*v))
            return 0;
        if (v->is_number_unsigned() || (v->is_number_integer() && v->get<std::int64_t>() >= 0))
            return v->get<std::uint64_t>();
        constexpr auto hi = std::numeric_limits<std::uint64_t>::max();
        refuseNumber(member, *v, 0, static_cast<double>(hi), "0 to " + std::to_string(hi));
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
    /// A floating-point zero: "-0.0", which keeps its sign in the tree, or a number too small
    /// for a double ("1e-400"), which reads as 0 in every member.
    static bool isZero(const nlohmann::json& v) {
        return v.is_number_float() && v.get<double>() == 0;
    }
    /// Refuses `v`, which is not a whole number from `lo` to `hi` (`range` in words). The
    /// tree holds every whole number within the 64-bit range as one, however it is written
    /// ("1e2", "501.0"): a floating-point value that is whole is beyond it, unless a fraction
    /// of more digits than a double holds rounded to it.
    [[noreturn]] void refuseNumber(const char* member, const nlohmann::json& v, double lo,
                                   double hi, const std::string& range) const {
        const double x = v.is_number() ? v.get<double>() : 0;
        const bool whole = v.is_number_integer() || (v.is_number() && std::trunc(x) == x);
        if (whole && (v.is_number_integer() || x < lo || x > hi || x <= -0x1p63 || x >= 0x1p64))
            throw ScenarioError(at(member) + ": out of range, expected " + range);
        throw ScenarioError(at(member) + ": expected a whole number");
    }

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
