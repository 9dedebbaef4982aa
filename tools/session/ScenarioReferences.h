#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Scenario.h"

namespace corvane::session {

/// What a scenario's members name by number: each display's id and each application's pid is
/// given once, and every pid and display id that `frontmost` and the events name is one the
/// scenario has. Throws ScenarioError naming the place.
class ScenarioReferences {
  public:
    /// Takes the id of the display at `place` ("displays[1]"); one given before is refused.
    void addDisplay(std::uint32_t id, const std::string& place);
    /// Takes the pid of the application at `place` ("apps[1]"); one given before is refused.
    void addApp(std::int32_t pid, const std::string& place);
    /// `frontmost`, when not 0, is the pid of one of the applications.
    void checkFrontmost(std::int32_t frontmost) const;
    /// The application an "activateApp" brings to the front and a wheel event's target are
    /// applications of the scenario; the display a "stallDisplay" or "failLinkCreation" names
    /// is one of its displays.
    void checkEvents(const std::vector<ScenarioEvent>& events) const;

  private:
    bool hasApp(std::int32_t pid) const { return pids_.count(pid) != 0; }

    std::set<std::uint32_t> displayIds_;
    std::set<std::int32_t> pids_;
};

}  // namespace corvane::session
