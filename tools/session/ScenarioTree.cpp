#include "ScenarioTree.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>

#include "ScenarioEvents.h"
#include "ScenarioSyntaxError.h"

namespace corvane::session {

namespace {

using nlohmann::json;

/// Deeper input is refused rather than followed: the settings document is written out again
/// by a recursive serializer.
constexpr int kMaxNesting = 64;

/// The whole number that a number's text names, when it names one within the 64-bit range
/// (-2^63 to 2^64 - 1), as the parser gives whole numbers written without a fraction or an
/// exponent: "1e2" is 100, "501.0" is 501. None for a fraction, beyond the range and for a
/// negative zero. The text
/// is one the parser read as a number, with its decimal point in whatever character the
/// library gave it.
std::optional<json> wholeNumber(std::string_view text) {
    const bool negative = text.starts_with('-');
    const std::size_t exponentMark = std::min(text.find_first_of("eE"), text.size());
    const std::string_view mantissa = text.substr(negative, exponentMark - negative);
    const std::size_t point = std::min(mantissa.find_first_not_of("0123456789"), mantissa.size());
    // The power of ten of the mantissa's last digit (its magnitude bounded: no whole number
    // of the range has more than 20 digits).
    std::int64_t exponent = 0;
    if (exponentMark < text.size()) {
        std::size_t i = exponentMark + 1;
        const bool below = text[i] == '-';
        if (text[i] == '+' || text[i] == '-')
            ++i;
        for (; i < text.size(); ++i)
            exponent = std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), 1'000'000'000);
        if (below)
            exponent = -exponent;
    }
    exponent -= static_cast<std::int64_t>(mantissa.size() - std::min(point + 1, mantissa.size()));
    // The digits of a power of ten below 0 must be zeros; the others make the value.
    std::int64_t place =
        exponent + static_cast<std::int64_t>(mantissa.size()) - (point < mantissa.size() ? 1 : 0);
    std::uint64_t value = 0;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    for (std::size_t i = 0; i < mantissa.size(); ++i) {
        if (i == point)
            continue;
        const auto digit = static_cast<unsigned>(mantissa[i] - '0');
        if (--place < 0) {
            if (digit != 0)
                return std::nullopt;
            continue;
        }
        if (value > (kMax - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    for (; place > 0 && value != 0; --place) {
        if (value > kMax / 10)
            return std::nullopt;
        value *= 10;
    }
    if (!negative)
        return json(value);
    // "-0.0" keeps the sign the parser gives it, for the members read as floating-point.
    if (value == 0)
        return std::nullopt;
    constexpr auto kLowest = std::numeric_limits<std::int64_t>::min();
    if (value > static_cast<std::uint64_t>(kLowest))
        return std::nullopt;
    return json(value == static_cast<std::uint64_t>(kLowest) ? kLowest
                                                             : -static_cast<std::int64_t>(value));
}

/// The error for `text` when the parser stopped after reading `read` bytes of it.
ScenarioError notJson(const std::string& text, std::size_t read, bool overflow) {
    return ScenarioError("not valid JSON: " + jsonSyntaxError(text, read, overflow));
}

/// Builds the scenario's JSON tree as the parser reads it, refusing nesting deeper than
/// `kMaxNesting`. Each element of the top-level "events" list is read into `events` as soon
/// as it is whole and then dropped from the tree, so that a long scenario costs its events
/// and not a tree of them as well. Every value is put in place in constant time, so that
/// reading is linear in the text.
class ScenarioTreeBuilder {
  public:
    ScenarioTreeBuilder(const std::string& text, std::vector<ScenarioEvent>& events)
        : text_(text), events_(events) {}

    json root;

    bool null() { return put(nullptr); }
    bool boolean(bool value) { return put(value); }
    bool number_integer(json::number_integer_t value) { return put(value); }
    bool number_unsigned(json::number_unsigned_t value) { return put(value); }
    /// A whole number written with a fraction of zeros or an exponent ("501.0", "1e2") is the
    /// whole number it names, as one written without is, but in the settings document,
    /// which is passed on as it is written.
    bool number_float(json::number_float_t value, const json::string_t& text) {
        if (!inSettings()) {
            if (auto whole = wholeNumber(text))
                return put(std::move(*whole));
        }
        return put(value);
    }
    bool string(json::string_t& value) { return put(std::move(value)); }
    bool binary(json::binary_t& value) { return put(json::binary(std::move(value))); }

    bool start_object(std::size_t) { return open(json::object()); }
    bool start_array(std::size_t) {
        const bool events = open_.size() == 1 && key_ == "events";
        open(json::array());
        if (events)
            eventList_ = open_.back().value;
        return true;
    }
    /// A member named twice is refused: the text would hold two values for it, of which a
    /// reader keeps one without a word. The map finds the name in logarithmic time.
    bool key(json::string_t& name) {
        auto& members = open_.back().value->get_ref<json::object_t&>();
        const auto [member, added] = members.try_emplace(std::move(name));
        if (!added)
            throw ScenarioError(memberPlace(placeOf(open_.size()), member->first) +
                                ": given twice");
        member_ = &member->second;
        memberName_ = &member->first;
        if (open_.size() == 1)
            key_ = member->first;
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t read, const std::string&, const json::exception& error) {
        // Syntax errors, and numbers beyond the range of a double (the library's id 406).
        throw notJson(text_, read, error.id == 406);
    }

  private:
    bool inSettings() const { return !open_.empty() && key_ == "settings"; }
    /// Puts `value` where the parser stands: the root, the next element of the list being
    /// read or the value of the member just named.
    json* place(json value) {
        if (open_.empty()) {
            root = std::move(value);
            return &root;
        }
        json& parent = *open_.back().value;
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        *member_ = std::move(value);
        return member_;
    }
    bool put(json value) {
        place(std::move(value));
        takeEvent();
        return true;
    }
    bool open(json container) {
        const bool inObject = !open_.empty() && open_.back().value->is_object();
        open_.push_back({place(std::move(container)), inObject ? memberName_ : nullptr});
        if (open_.size() > static_cast<std::size_t>(kMaxNesting)) {
            throw ScenarioError(placeOf(open_.size()) + ": nested deeper than " +
                                std::to_string(kMaxNesting) + " levels");
        }
        return true;
    }
    bool close() {
        if (open_.back().value == eventList_)
            eventList_ = nullptr;
        open_.pop_back();
        takeEvent();
        return true;
    }
    /// Reads the element just completed when it is one of the events, and drops it.
    void takeEvent() {
        if (open_.empty() || open_.back().value != eventList_)
            return;
        const std::size_t i = events_.size();
        const std::string place = "events[" + std::to_string(i) + "]";
        events_.push_back(readEvent(eventList_->back(), place));
        if (i > 0 && events_[i].t < events_[i - 1].t)
            throw ScenarioError(place + ".t: events must be in time order");
        eventList_->get_ref<json::array_t&>().pop_back();
    }

    /// The place of the object or list opened `depth` levels deep (1: the root) as the
    /// reader's messages name places: "events[0].location", "settings.a[2]".
    std::string placeOf(std::size_t depth) const {
        std::string place;
        for (std::size_t k = 1; k < depth; ++k) {
            const json& parent = *open_[k - 1].value;
            if (parent.is_object()) {
                place = memberPlace(place, *open_[k].name);
            } else {
                // An event is dropped from its list once read: its index is the count read.
                const std::size_t index =
                    &parent == eventList_ ? events_.size() : parent.size() - 1;
                place += "[" + std::to_string(index) + "]";
            }
        }
        return place;
    }
    static std::string memberPlace(const std::string& place, const std::string& name) {
        return place.empty() ? name : place + "." + name;
    }

    /// An object or list being read, and the name of the member whose value it is.
    struct Level {
        json* value;
        const std::string* name;  ///< none for the root and for an element of a list
    };

    const std::string& text_;
    std::vector<ScenarioEvent>& events_;
    std::vector<Level> open_;  ///< the objects and lists being read, outermost first
    json* member_ = nullptr;   ///< the value of the member named last
    const std::string* memberName_ = nullptr;  ///< the name of the member named last
    std::string key_;                          ///< the top-level member named last
    json* eventList_ = nullptr;                ///< the top-level "events" list, while it is read
};

}  // namespace

json readScenarioTree(const std::string& text, std::vector<ScenarioEvent>& events) {
    ScenarioTreeBuilder builder(text, events);
    (void)json::sax_parse(text, &builder);
    // The parser takes a NUL byte for the end of the input, but no JSON text holds one: one
    // that ended a value is a byte that cannot stand where it is.
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos)
        throw notJson(text, nul + 1, false);
    return std::move(builder.root);
}

}  // namespace corvane::session
