#include "ScenarioTree.h"

#include "JsonSyntaxError.h"
#include "ScenarioEvents.h"

namespace corvane::session {

namespace {

using nlohmann::json;

/// Deeper input is refused rather than followed: the settings document is written out again
/// by a recursive serializer.
constexpr int kMaxNesting = 64;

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
    bool number_float(json::number_float_t value, const json::string_t&) { return put(value); }
    bool string(json::string_t& value) { return put(std::move(value)); }
    bool binary(json::binary_t& value) { return put(json::binary(std::move(value))); }

    bool start_object(std::size_t) { return open(json::object()); }
    bool start_array(std::size_t) {
        const bool events = open_.size() == 1 && key_ == "events";
        open(json::array());
        if (events) {
            eventList_ = open_.back();
            events_.clear();  // a repeated member replaces the earlier one
        }
        return true;
    }
    bool key(json::string_t& name) {
        member_ = &(*open_.back())[name];
        if (open_.size() == 1)
            key_ = std::move(name);
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t read, const std::string&, const json::exception& error) {
        // Syntax errors, and numbers beyond the range of a double (the library's id 406).
        throw notJson(text_, read, error.id == 406);
    }

  private:
    /// Puts `value` where the parser stands: the root, the next element of the list being
    /// read or the value of the member just named.
    json* place(json value) {
        if (open_.empty()) {
            root = std::move(value);
            return &root;
        }
        json& parent = *open_.back();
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
        if (open_.size() >= static_cast<std::size_t>(kMaxNesting))
            throw ScenarioError("nested deeper than " + std::to_string(kMaxNesting) + " levels");
        open_.push_back(place(std::move(container)));
        return true;
    }
    bool close() {
        if (open_.back() == eventList_)
            eventList_ = nullptr;
        open_.pop_back();
        takeEvent();
        return true;
    }
    /// Reads the element just completed when it is one of the events, and drops it.
    void takeEvent() {
        if (open_.empty() || open_.back() != eventList_)
            return;
        const std::size_t i = events_.size();
        const std::string place = "events[" + std::to_string(i) + "]";
        events_.push_back(readEvent(eventList_->back(), place));
        if (i > 0 && events_[i].t < events_[i - 1].t)
            throw ScenarioError(place + ".t: events must be in time order");
        eventList_->get_ref<json::array_t&>().pop_back();
    }

    const std::string& text_;
    std::vector<ScenarioEvent>& events_;
    std::vector<json*> open_;    ///< the objects and lists being read, outermost first
    json* member_ = nullptr;     ///< the value of the member named last
    std::string key_;            ///< the top-level member named last
    json* eventList_ = nullptr;  ///< the top-level "events" list, while it is read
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
