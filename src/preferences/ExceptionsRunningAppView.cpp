#include "preferences/ExceptionsRunningAppView.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "preferences/ExceptionsView.h"
#include "preferences/OnChangeCompat.h"
#include "settings/SettingsManager.h"

namespace corvane {

using namespace platform::ui;

namespace {

constexpr double kBrowsePadding = 4;  ///< points on every side of "Browse..."

/// The bundle identifiers of the exceptions of the current settings, so that each running
/// application is looked up once rather than compared with every exception.
std::unordered_set<std::string> exceptedIdentifiers() {
    std::unordered_set<std::string> identifiers;
    for (const auto& e : SettingsManager::shared().settings().appSettings.exceptionalApplication)
        identifiers.insert(e->bundleId());
    return identifiers;
}

}  // namespace

View ExceptionsRunningAppView::body() const {
    std::vector<View> rows{Text("Browse...")
                               .font(Font::title3())
                               .fontWeight(Font::Weight::semibold)
                               .padding(kBrowsePadding)
                               .tag(kBrowse)};
    const auto excepted = exceptedIdentifiers();
    for (const auto& app : ExceptionsView::runningApplicationCandidates()) {
        const std::string& bundleIdentifier = *app->bundleIdentifier();
        if (excepted.count(bundleIdentifier) > 0)
            continue;
        std::vector<View> row;
        if (app->icon())
            row.push_back(Image(*app->icon()).resizable().frame(kIconSize, kIconSize));
        row.push_back(Text(Verbatim{app->localizedName().value_or(bundleIdentifier)}));
        row.push_back(Spacer());
        rows.push_back(HStack(std::move(row)).tag(bundleIdentifier));
    }
    const auto select = onSelect;
    return onChangeCompat<std::optional<std::string>>(
        List(selectedApp.binding(), std::move(rows)).listStyle(ListStyle::plain), selectedApp.get(),
        [select](const std::optional<std::string>& chosen) {
            if (chosen && select)
                select(*chosen);
        });
}

}  // namespace corvane
