#include <memory>
#include <optional>
#include <vector>

#include "SessionDriver.h"
#include "platform/appkit/RunningApplication.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sim/Session.h"

namespace corvane::session {

using namespace platform;

namespace {

ActivationPolicy policyOf(const std::string& name) {
    if (name == "accessory")
        return ActivationPolicy::accessory;
    if (name == "prohibited")
        return ActivationPolicy::prohibited;
    return ActivationPolicy::regular;
}

}  // namespace

void SessionDriver::setUpSession() const {
    std::vector<Display> displays;
    for (const auto& d : scenario_.displays) {
        displays.push_back(Display{d.id, CGRect{{d.x, d.y}, d.width, d.height}, d.refreshHz});
    }
    sim::session().displays().setDisplays(std::move(displays));

    auto& workspace = sim::session().workspace();
    for (const auto& a : scenario_.apps) {
        RunningApplication::Description description{
            .processIdentifier = a.pid,
            .bundleIdentifier = a.bundleId,
            .localizedName = a.name.empty() ? std::nullopt : std::optional(a.name),
            .activationPolicy = policyOf(a.policy)};
        if (a.executable)
            description.executableURL = URL::fileURLWithPath(*a.executable);
        if (a.bundle) {
            description.bundleURL = URL::fileURLWithPath(*a.bundle);
            // Installed there too, so that the bundle can be opened at its path (as an open
            // panel's choice is) and the application is found by its identifier.
            workspace.installBundle(Bundle(*a.bundle, a.bundleId, {{"CFBundleName", a.name}}));
        }
        workspace.launch(std::move(description));
    }
    if (scenario_.frontmost != 0)
        workspace.setFrontmost(scenario_.frontmost);

    sim::session().accessibility().setTrusted(scenario_.accessibility);
    if (scenario_.osVersion)
        ProcessInfo::processInfo().setOperatingSystemVersion(
            {scenario_.osVersion->major, scenario_.osVersion->minor, scenario_.osVersion->patch});

    auto& files = sim::session().files();
    FileError error;
    auto cannotMake = [&error](const std::string& place) {
        return SessionError(place + ": cannot be made: " + error.reason);
    };
    for (std::size_t i = 0; i < scenario_.folders.size(); ++i) {
        const auto& folder = scenario_.folders[i];
        const std::string place = "folders[" + std::to_string(i) + "]";
        if (!files.makeDirectory(folder.path, &error))
            throw cannotMake(place + ".path");
        for (std::size_t j = 0; j < folder.contents.size(); ++j) {
            if (!files.makeDirectory(folder.path + "/" + folder.contents[j], &error))
                throw cannotMake(place + ".contents[" + std::to_string(j) + "]");
        }
        files.setWritable(folder.path, folder.writable);
    }
    // A running application's bundle is there, as a folder, like the application's own.
    for (std::size_t i = 0; i < scenario_.apps.size(); ++i) {
        const auto& bundle = scenario_.apps[i].bundle;
        if (bundle && !files.makeDirectory(*bundle, &error))
            throw cannotMake("apps[" + std::to_string(i) + "].bundle");
    }
    if (scenario_.bundle) {
        workspace.setOwnBundlePath(*scenario_.bundle);
        if (!files.writeFile(*scenario_.bundle + "/Contents/MacOS/Corvane", "corvane", &error))
            throw cannotMake("bundle");
    }

    PlistDictionary defaults;
    if (scenario_.settingsDocument) {
        const std::string& text = *scenario_.settingsDocument;
        defaults.emplace("corvaneSettings", Data(text.begin(), text.end()));
    }
    UserDefaults::installStandardStore(
        std::make_shared<InMemoryDefaultsStore>(std::move(defaults)));
}

}  // namespace corvane::session
