#include "Scenario.h"

#include <nlohmann/json.hpp>

#include "ScenarioChecks.h"
#include "ScenarioReferences.h"
#include "ScenarioTree.h"
#include "platform/sim/QuotedText.h"

namespace corvane::session {

using nlohmann::json;

ScenarioError::ScenarioError(const std::string& message)
    : std::runtime_error(platform::sim::withControlsEscaped(message)) {}

Scenario parseScenario(const std::string& text) {
    Scenario s;
    // Events are read as each one is parsed and then dropped from the document. The list grows
    // with the events read: nothing is reserved from the raw text, which may be no JSON at all.
    const json root = readScenarioTree(text, s.events);
    Reader r(root, "");
    r.onlyKnown({"displays", "apps", "frontmost", "accessibility", "osVersion", "settings",
                 "bundle", "folders", "events", "until"});
    ScenarioReferences references;

    const json& displays = r.array("displays");
    if (displays.empty())
        throw ScenarioError("displays: at least one display is needed");
    for (std::size_t i = 0; i < displays.size(); ++i) {
        std::string place = "displays[" + std::to_string(i) + "]";
        s.displays.push_back(readDisplay(displays[i], place));
        references.addDisplay(s.displays.back().id, place);
    }

    if (r.find("apps") != nullptr) {
        const json& apps = r.array("apps");
        for (std::size_t i = 0; i < apps.size(); ++i) {
            std::string place = "apps[" + std::to_string(i) + "]";
            s.apps.push_back(readApp(apps[i], place));
            references.addApp(s.apps.back().pid, place);
        }
    }
    s.frontmost = static_cast<std::int32_t>(r.integer("frontmost", 0, 0, kInt32Max));
    references.checkFrontmost(s.frontmost);
    s.accessibility = r.boolean("accessibility", true);
    if (r.find("osVersion") != nullptr)
        s.osVersion = readVersion(r.string("osVersion", true));
    if (const json* settings = r.find("settings")) {
        // An object is stored as its JSON text; a string is stored as it stands, so that a
        // damaged document can be played too.
        if (settings->is_object()) {
            s.settingsDocument = settings->dump();
        } else if (settings->is_string()) {
            s.settingsDocument = settings->get<std::string>();
        } else {
            throw ScenarioError("settings: expected a settings document (an object, or its text)");
        }
    }

    if (r.find("bundle") != nullptr)
        s.bundle = absolutePath(r, "bundle");
    if (r.find("folders") != nullptr) {
        const json& folders = r.array("folders");
        for (std::size_t i = 0; i < folders.size(); ++i)
            s.folders.push_back(readFolder(folders[i], "folders[" + std::to_string(i) + "]"));
    }

    (void)r.array("events");  // read while parsing
    references.checkEvents(s.events);
    s.until = r.number("until", 0, true);
    if (!s.events.empty() && s.until < s.events.back().t) {
        throw ScenarioError("until: must not be before the last event");
    }
    if (s.until < 0 || s.until > 86400)
        throw ScenarioError("until: expected 0 to 86400 seconds");
    return s;
}

}  // namespace corvane::session
