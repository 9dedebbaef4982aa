#include "ScenarioTree.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "ScenarioEvents.h"

namespace corvane::session {

namespace {

using nlohmann::json;

/// Deeper input is refused rather than followed: the settings document is written out again
/// by a recursive serializer.
constexpr int kMaxNesting = 64;

/// nlohmann's text of a syntax error shows the token last read with each control character
/// written as "<U+001B>": this puts the token's own bytes from `text` in its place, so that
/// the error line escapes them as it escapes every other text (`\u001b`). `end` is where the
/// parser stopped reading.
std::string syntaxError(std::string message, const std::string& shownToken, const std::string& text,
                        std::size_t end) {
    const std::string before = "; last read: '";
    const std::size_t at = message.rfind(before + shownToken + "'");
    if (at == std::string::npos)
        return message;
    // The token ends where reading stopped; walked back from there, each of its bytes is
    // shown as itself, or a control character as "<U+00XX>".
    std::size_t shown = shownToken.size(), start = std::min(end, text.size());
    while (shown > 0 && start > 0) {
        const auto byte = static_cast<unsigned char>(text[start - 1]);
        char control[16];
        std::snprintf(control, sizeof control, "<U+%.4X>", byte);
        const std::string_view expected =
            byte <= 0x1F ? std::string_view(control) : std::string_view(&text[start - 1], 1);
        if (shown < expected.size() ||
            std::string_view(shownToken).substr(shown - expected.size(), expected.size()) !=
                expected)
            return message;
        shown -= expected.size();
        --start;
    }
    if (shown != 0)
        return message;
    const std::size_t length = std::min(end, text.size()) - start;
    return message.replace(at + before.size(), shownToken.size(), text, start, length);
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

    bool parse_error(std::size_t end, const std::string& token,
                     const nlohmann::detail::exception& error) {
        // Syntax errors, and numbers beyond the range of a double.
        throw ScenarioError("not valid JSON: " + syntaxError(error.what(), token, text_, end));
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
    return std::move(builder.root);
}

}  // namespace corvane::session
