#include "ScenarioReferences.h"

namespace corvane::session {

void ScenarioReferences::addDisplay(std::uint32_t id, const std::string& place) {
    if (!displayIds_.insert(id).second)
        throw ScenarioError(place + ".id: used twice");
}

void ScenarioReferences::addApp(std::int32_t pid, const std::string& place) {
    if (!pids_.insert(pid).second)
        throw ScenarioError(place + ".pid: used twice");
}

void ScenarioReferences::checkFrontmost(std::int32_t frontmost) const {
    if (frontmost != 0 && !hasApp(frontmost)) {
        throw ScenarioError("frontmost: no app has pid " + std::to_string(frontmost));
    }
}

void ScenarioReferences::checkEvents(const std::vector<ScenarioEvent>& events) const {
    for (std::size_t i = 0; i < events.size(); ++i) {
        const ScenarioEvent& e = events[i];
        if (e.kind == ScenarioEvent::Kind::activateApp && !hasApp(e.pid)) {
            throw ScenarioError("events[" + std::to_string(i) + "].pid: no app has pid " +
                                std::to_string(e.pid));
        }
        if (e.kind == ScenarioEvent::Kind::wheel && e.target != 0 && !hasApp(e.target)) {
            throw ScenarioError("events[" + std::to_string(i) + "].target: no app has pid " +
                                std::to_string(e.target));
        }
        if ((e.kind == ScenarioEvent::Kind::stallDisplay ||
             e.kind == ScenarioEvent::Kind::failLinkCreation) &&
            displayIds_.count(e.display) == 0) {
            throw ScenarioError("events[" + std::to_string(i) + "].id: no display has id " +
                                std::to_string(e.display));
        }
    }
}

}  // namespace corvane::session
