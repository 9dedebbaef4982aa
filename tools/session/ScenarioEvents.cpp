#include "ScenarioEvents.h"

#include <algorithm>
#include <memory>
#include <set>

#include "ScenarioChecks.h"
#include "platform/appkit/WindowElements.h"
#include "platform/sim/QuotedText.h"

namespace corvane::session {

using nlohmann::json;

namespace {

/// `"choose": PATH` (an absolute session path) or `"cancel": true`, one of the two.
void readOpenPanelAnswer(const Reader& r, ScenarioEvent& e) {
    r.onlyKnown({"t", "type", "choose", "cancel"});
    e.kind = ScenarioEvent::Kind::openPanel;
    const bool cancel = r.boolean("cancel", false);
    const bool choose = r.find("choose") != nullptr;
    if (choose == cancel)
        r.fail("expected either \"choose\": PATH or \"cancel\": true");
    if (choose)
        e.scripted.text = absolutePath(r, "choose");
    e.scripted.number = cancel ? 1 : 0;
}

/// "alertAnswer" gives the next alert's answer, "adminScript" the next administrator
/// script's outcome, "taskExit" the next child process's exit status, "openPanel" the next
/// open panel's choice or cancel. False for any other type.
bool readScriptedAnswer(const Reader& r, const std::string& type, ScenarioEvent& e) {
    using Kind = ScenarioEvent::Kind;
    auto& scripted = e.scripted;
    if (type == "alertAnswer") {
        r.onlyKnown({"t", "type", "button"});
        e.kind = Kind::alertAnswer;
        scripted.text = r.string("button", true);
    } else if (type == "adminScript") {
        r.onlyKnown({"t", "type", "outcome"});
        e.kind = Kind::adminScript;
        static const std::pair<const char*, int> outcomes[] = {
            {"success", 0}, {"cancel", -128}, {"error", 1}};
        const std::string outcome = r.string("outcome", true);
        const auto found = std::find_if(std::begin(outcomes), std::end(outcomes),
                                        [&](const auto& o) { return outcome == o.first; });
        if (found == std::end(outcomes))
            throw ScenarioError(r.at("outcome") +
                                ": expected \"success\", \"cancel\" or \"error\"");
        scripted.number = found->second;
    } else if (type == "taskExit") {
        r.onlyKnown({"t", "type", "launchPath", "status"});
        e.kind = Kind::taskExit;
        scripted.text = absolutePath(r, "launchPath");
        scripted.number = static_cast<int>(r.integer("status", 0, 0, 255, true));
    } else if (type == "openPanel") {
        readOpenPanelAnswer(r, e);
    } else {
        return false;
    }
    return true;
}

/// The window events: "show" reads a window; "press", "toggle", "slide", "select" act on
/// one of its elements by label ("press" and "toggle" also inside a list row, by the row's
/// label); "key" presses a key in it. False for any other type.
bool readWindowInput(const Reader& r, const std::string& type, ScenarioEvent& e) {
    using Kind = ScenarioEvent::Kind;
    static const std::pair<const char*, Kind> kinds[] = {
        {"show", Kind::show},   {"press", Kind::press},   {"toggle", Kind::toggle},
        {"slide", Kind::slide}, {"select", Kind::select}, {"key", Kind::key},
    };
    const auto kind = std::find_if(std::begin(kinds), std::end(kinds),
                                   [&](const auto& k) { return type == k.first; });
    if (kind == std::end(kinds))
        return false;
    e.kind = kind->second;
    auto read = std::make_shared<ScenarioEvent::WindowInput>();
    e.input = read;
    auto& input = *read;
    input.window = r.string("window", true);
    if (input.window != "permission" && input.window != "preferences" && input.window != "about" &&
        input.window != "hud") {
        throw ScenarioError(r.at("window") +
                            ": expected \"permission\", \"preferences\", \"about\" or \"hud\"");
    }
    switch (e.kind) {
        case Kind::show:
            r.onlyKnown({"t", "type", "window"});
            break;
        case Kind::key:
            r.onlyKnown({"t", "type", "window", "key"});
            input.key = r.string("key", true);
            if (!platform::parseKeyPress(input.key)) {
                throw ScenarioError(
                    r.at("key") +
                    ": expected \"return\", \"escape\", \"tab\", \"space\", \"delete\" or one "
                    "printable ASCII character other than a space or an upper-case letter "
                    "(\"shift+a\" for A), after any of the modifiers \"cmd+\", \"shift+\", "
                    "\"option+\", \"ctrl+\"");
            }
            break;
        default: {
            std::set<std::string> known = {"t", "type", "window", "label"};
            if (e.kind == Kind::toggle || e.kind == Kind::slide)
                known.insert("value");
            // A row's own controls are looked for inside it; its switch has no title, so the
            // label may then be left out.
            if (e.kind == Kind::press || e.kind == Kind::toggle)
                known.insert("row");
            r.onlyKnown(known);
            input.row = r.string("row", false);
            if (input.row.empty() && r.find("row") != nullptr)
                throw ScenarioError(r.at("row") + ": must not be empty");
            input.label = r.string("label", input.row.empty());
            if (input.label.empty() && r.find("label") != nullptr)
                throw ScenarioError(r.at("label") + ": must not be empty");
            if (e.kind == Kind::toggle) {
                if (!r.require("value").is_boolean())
                    throw ScenarioError(r.at("value") + ": expected true or false");
                input.on = r.boolean("value", false);
            } else if (e.kind == Kind::slide) {
                input.value = r.number("value", 0, true);
            }
            break;
        }
    }
    return true;
}

void readActivateApp(const Reader& r, ScenarioEvent& e) {
    r.onlyKnown({"t", "type", "pid"});
    e.kind = ScenarioEvent::Kind::activateApp;
    e.pid = static_cast<std::int32_t>(r.integer("pid", 0, 2, kInt32Max, true));
}

void readMenuChoice(const Reader& r, ScenarioEvent& e) {
    r.onlyKnown({"t", "type", "item"});
    e.kind = ScenarioEvent::Kind::menu;
    e.item = r.string("item", true);
    if (e.item.empty())
        throw ScenarioError(r.at("item") + ": expected a menu item identifier");
}

/// The members of a fault event, by its type; false for a type that is no fault.
bool readFault(const Reader& r, const std::string& type, ScenarioEvent& e) {
    using Kind = ScenarioEvent::Kind;
    auto display = [&] {
        e.display = static_cast<std::uint32_t>(r.integer("id", 0, 1, 0xFFFFFFFF, true));
    };
    // The faults that make the next `count` operations fail.
    static const std::pair<const char*, Kind> countedFaults[] = {
        {"failNextLinkStarts", Kind::failNextLinkStarts},
        {"refuseTapCreation", Kind::refuseTapCreation},
        {"failNextCopies", Kind::failNextCopies},
        {"failNextTrash", Kind::failNextTrash},
        {"failNextFileCopy", Kind::failNextFileCopy},
    };
    const auto counted = std::find_if(std::begin(countedFaults), std::end(countedFaults),
                                      [&](const auto& k) { return type == k.first; });
    if (type == "disableTapsBySystem") {
        r.onlyKnown({"t", "type"});
        e.kind = Kind::disableTapsBySystem;
    } else if (type == "stallDisplay") {
        r.onlyKnown({"t", "type", "id", "for"});
        e.kind = Kind::stallDisplay;
        display();
        e.seconds = r.number("for", 0, true);
        if (e.seconds <= 0 || e.seconds > 86400) {
            throw ScenarioError(r.at("for") + ": expected more than 0 and at most 86400 seconds");
        }
    } else if (type == "failLinkCreation") {
        r.onlyKnown({"t", "type", "id"});
        e.kind = Kind::failLinkCreation;
        display();
    } else if (counted != std::end(countedFaults)) {
        r.onlyKnown({"t", "type", "count"});
        e.kind = counted->second;
        e.count = static_cast<int>(r.integer("count", 0, 1, kInt32Max, true));
    } else {
        return false;
    }
    return true;
}

/// The update events: "updateFound" (a check finds a version), "clickNotification" and
/// "dismissNotification" (what the user does with a notification), "attendUpdate" and
/// "finishUpdateSession" (what the user does with the update offered). False for any other
/// type.
bool readUpdateInput(const Reader& r, const std::string& type, ScenarioEvent& e) {
    using Kind = ScenarioEvent::Kind;
    static const std::pair<const char*, Kind> kinds[] = {
        {"updateFound", Kind::updateFound},
        {"clickNotification", Kind::clickNotification},
        {"dismissNotification", Kind::dismissNotification},
        {"attendUpdate", Kind::attendUpdate},
        {"finishUpdateSession", Kind::finishUpdateSession},
    };
    const auto kind = std::find_if(std::begin(kinds), std::end(kinds),
                                   [&](const auto& k) { return type == k.first; });
    if (kind == std::end(kinds))
        return false;
    e.kind = kind->second;
    auto nonEmpty = [&](const char* member) {
        std::string text = r.string(member, true);
        if (text.empty())
            throw ScenarioError(r.at(member) + ": must not be empty");
        return text;
    };
    switch (e.kind) {
        case Kind::updateFound:
            r.onlyKnown({"t", "type", "version", "userInitiated"});
            e.update.version = nonEmpty("version");
            e.update.userInitiated = r.boolean("userInitiated", false);
            break;
        case Kind::clickNotification:
        case Kind::dismissNotification:
            r.onlyKnown({"t", "type", "identifier"});
            e.update.identifier = nonEmpty("identifier");
            break;
        default:
            r.onlyKnown({"t", "type"});
            break;
    }
    return true;
}

}  // namespace

ScenarioEvent readEvent(const json& value, const std::string& place) {
    Reader r(value, place);
    ScenarioEvent e;
    e.t = r.number("t", 0, true);
    if (e.t < 0)
        throw ScenarioError(r.at("t") + ": must be at least 0");
    const std::string type = r.string("type", true);
    if (type == "wheel") {
        r.onlyKnown({"t", "type", "target", "source", "location", "flags", "lineY", "pointY",
                     "fixedY", "lineX", "pointX", "fixedX", "scrollPhase", "momentumPhase",
                     "scrollCount"});
        e.kind = ScenarioEvent::Kind::wheel;
        // Absent, the event names no target process (the field holds 0); given, it names one
        // of the applications, as checked once they are read.
        e.target = static_cast<std::int32_t>(r.integer("target", 0, kInt32Min, kInt32Max));
        if (e.target == 0 && r.find("target") != nullptr)
            throw ScenarioError(r.at("target") + ": no app has pid 0");
        e.source = static_cast<std::int32_t>(r.integer("source", 0, kInt32Min, kInt32Max));
        if (const json* loc = r.find("location")) {
            if (!loc->is_array() || loc->size() != 2 || !(*loc)[0].is_number() ||
                !(*loc)[1].is_number()) {
                throw ScenarioError(r.at("location") + ": expected [x, y]");
            }
            e.locationX = (*loc)[0].get<double>();
            e.locationY = (*loc)[1].get<double>();
        }
        e.flags = r.unsignedInteger("flags");
        e.lineY = r.integer("lineY", 0, std::numeric_limits<std::int64_t>::min(),
                            std::numeric_limits<std::int64_t>::max());
        e.lineX = r.integer("lineX", 0, std::numeric_limits<std::int64_t>::min(),
                            std::numeric_limits<std::int64_t>::max());
        e.pointY = r.number("pointY", 0);
        e.pointX = r.number("pointX", 0);
        e.fixedY = r.number("fixedY", 0);
        e.fixedX = r.number("fixedX", 0);
        e.scrollPhase = r.number("scrollPhase", 0);
        e.momentumPhase = r.number("momentumPhase", 0);
        e.scrollCount = r.number("scrollCount", 0);
    } else if (type == "flagsChanged") {
        r.onlyKnown({"t", "type", "keyCode", "flags"});
        e.kind = ScenarioEvent::Kind::flagsChanged;
        e.keyCode = r.integer("keyCode", 0, 0, 0xFFFF, true);
        e.flags = r.unsignedInteger("flags");
    } else if (type == "activateApp") {
        readActivateApp(r, e);
    } else if (type == "menu") {
        readMenuChoice(r, e);
    } else if (!readWindowInput(r, type, e) && !readScriptedAnswer(r, type, e) &&
               !readUpdateInput(r, type, e) && !readFault(r, type, e)) {
        static const std::pair<const char*, ScenarioEvent::Kind> kinds[] = {
            {"leftMouseDown", ScenarioEvent::Kind::leftMouseDown},
            {"sessionResign", ScenarioEvent::Kind::sessionResign},
            {"sessionActivate", ScenarioEvent::Kind::sessionActivate},
            {"grantAccessibility", ScenarioEvent::Kind::grantAccessibility},
            {"reopen", ScenarioEvent::Kind::reopen},
            {"quit", ScenarioEvent::Kind::quit},
            {"openMenu", ScenarioEvent::Kind::openMenu},
            {"copyDiagnostics", ScenarioEvent::Kind::copyDiagnostics},
        };
        bool known = false;
        for (const auto& [name, kind] : kinds) {
            if (type == name) {
                e.kind = kind;
                known = true;
            }
        }
        if (!known)
            throw ScenarioError(r.at("type") + ": unknown event type " +
                                platform::sim::quotedText(type));
        r.onlyKnown({"t", "type"});
    }
    return e;
}

const char* toString(ScenarioEvent::Kind kind) {
    switch (kind) {
        case ScenarioEvent::Kind::wheel:
            return "wheel";
        case ScenarioEvent::Kind::flagsChanged:
            return "flagsChanged";
        case ScenarioEvent::Kind::leftMouseDown:
            return "leftMouseDown";
        case ScenarioEvent::Kind::sessionResign:
            return "sessionResign";
        case ScenarioEvent::Kind::sessionActivate:
            return "sessionActivate";
        case ScenarioEvent::Kind::grantAccessibility:
            return "grantAccessibility";
        case ScenarioEvent::Kind::reopen:
            return "reopen";
        case ScenarioEvent::Kind::quit:
            return "quit";
        case ScenarioEvent::Kind::show:
            return "show";
        case ScenarioEvent::Kind::press:
            return "press";
        case ScenarioEvent::Kind::toggle:
            return "toggle";
        case ScenarioEvent::Kind::slide:
            return "slide";
        case ScenarioEvent::Kind::select:
            return "select";
        case ScenarioEvent::Kind::key:
            return "key";
        case ScenarioEvent::Kind::activateApp:
            return "activateApp";
        case ScenarioEvent::Kind::openMenu:
            return "openMenu";
        case ScenarioEvent::Kind::menu:
            return "menu";
        case ScenarioEvent::Kind::copyDiagnostics:
            return "copyDiagnostics";
        case ScenarioEvent::Kind::alertAnswer:
            return "alertAnswer";
        case ScenarioEvent::Kind::adminScript:
            return "adminScript";
        case ScenarioEvent::Kind::taskExit:
            return "taskExit";
        case ScenarioEvent::Kind::openPanel:
            return "openPanel";
        case ScenarioEvent::Kind::disableTapsBySystem:
            return "disableTapsBySystem";
        case ScenarioEvent::Kind::stallDisplay:
            return "stallDisplay";
        case ScenarioEvent::Kind::failNextLinkStarts:
            return "failNextLinkStarts";
        case ScenarioEvent::Kind::failLinkCreation:
            return "failLinkCreation";
        case ScenarioEvent::Kind::refuseTapCreation:
            return "refuseTapCreation";
        case ScenarioEvent::Kind::failNextCopies:
            return "failNextCopies";
        case ScenarioEvent::Kind::failNextTrash:
            return "failNextTrash";
        case ScenarioEvent::Kind::failNextFileCopy:
            return "failNextFileCopy";
        case ScenarioEvent::Kind::updateFound:
            return "updateFound";
        case ScenarioEvent::Kind::clickNotification:
            return "clickNotification";
        case ScenarioEvent::Kind::dismissNotification:
            return "dismissNotification";
        case ScenarioEvent::Kind::attendUpdate:
            return "attendUpdate";
        case ScenarioEvent::Kind::finishUpdateSession:
            return "finishUpdateSession";
    }
    return "?";
}

}  // namespace corvane::session
