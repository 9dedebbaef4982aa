// The move to the Applications folder: answers given beforehand, abandoned moves and
// prompts left unanswered.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PlayedScenario.h"
#include "ScenarioTexts.h"
#include "SessionDriver.h"
#include "platform/sim/Session.h"
#include "support/CaseTable.h"

namespace corvane::session {
namespace {

using testing::PrintTo;

using nlohmann::json;

// The bundled move: launched from the download folder, the user moves the application; the
// bundle is copied into /Applications (the folder with the most entries that is not the
// system's), the download is gone, the quarantine attribute is cleared, the relaunch shell
// waits for this process, and the run ends with the process exiting.
TEST(SessionDriver, MoveScenarioCopiesRemovesAndExitsForTheRelaunch) {
    const json summary = play("move-to-applications.json").back()["summary"];
    EXPECT_EQ(summary["alerts"].size(), 1U);
    EXPECT_EQ(summary["alerts"][0]["answer"], "Move to Applications Folder");
    EXPECT_EQ(summary["folders"]["/Applications"],
              json::parse(R"(["Corvane.app", "Editor.app", "Mail.app", "Notes.app"])"));
    EXPECT_EQ(summary["folders"]["/Users/user/Downloads"], json::array());
    EXPECT_EQ(summary["tasks"][0]["launchPath"], "/usr/bin/xattr");
    EXPECT_EQ(summary["tasks"][1]["launchPath"], "/bin/sh");
    EXPECT_EQ(summary["exitStatus"], 0);
    EXPECT_EQ(summary["terminated"], false);
    EXPECT_FALSE(summary.contains("scripts"));
}

json moveScenario() {
    json s = minimal();
    s["bundle"] = "/Users/user/Downloads/Corvane.app";
    s["folders"] = {{{"path", "/Applications"}, {"writable", false}}};
    return s;
}

// A destination that is not writable: a cancelled password prompt brings the alert back, and
// "Do Not Move" leaves everything where it was; the application goes on running.
TEST(SessionDriver, CancelledPasswordPromptShowsTheAlertAgain) {
    json s = moveScenario();
    s["events"] = json::parse(R"([
        {"t": 0, "type": "alertAnswer", "button": "Move to Applications Folder"},
        {"t": 0, "type": "adminScript", "outcome": "cancel"},
        {"t": 0, "type": "alertAnswer", "button": "Do Not Move"}])");
    const json summary = playText(s.dump()).back()["summary"];
    ASSERT_EQ(summary["alerts"].size(), 2U);
    EXPECT_THAT(summary["alerts"][0]["informative"].get<std::string>(),
                ::testing::EndsWith(" You need to authenticate with your administrator password "
                                    "to complete this step."));
    EXPECT_EQ(summary["scripts"][0]["errorNumber"], -128);
    EXPECT_EQ(summary["scripts"][0]["administrator"], true);
    EXPECT_EQ(summary["folders"]["/Users/user/Downloads"], json::parse(R"(["Corvane.app"])"));
    EXPECT_FALSE(summary.contains("exitStatus"));
    EXPECT_EQ(summary["terminated"], false);
}

/// The move from the download folder into a writable /Applications holding `applications`,
/// with `more` folders and `events` before the answer.
std::string writableMove(const json& applications, const json& more = json::array(),
                         const json& events = json::array()) {
    json s = minimal();
    s["bundle"] = "/Users/user/Downloads/Corvane.app";
    s["folders"] = {{{"path", "/Applications"}, {"contents", applications}}};
    for (const auto& folder : more)
        s["folders"].push_back(folder);
    s["events"] = events;
    s["events"].push_back(
        {{"t", 0}, {"type", "alertAnswer"}, {"button", "Move to Applications Folder"}});
    return s.dump();
}

struct AbandonedCase {
    const char* name;
    std::function<std::vector<json>()> play;
    json applications;  ///< what /Applications holds at the end
};
class AbandonedMove : public ::testing::TestWithParam<AbandonedCase> {};

// When the older copy cannot be trashed, or the copy fails, the move is abandoned: the older
// copy stays, nothing is copied, the download stays, nothing relaunches, and the application
// goes on running from where it is.
TEST_P(AbandonedMove, KeepsTheApplicationRunning) {
    const json summary = GetParam().play().back()["summary"];
    EXPECT_EQ(summary["alerts"].size(), 1U);
    EXPECT_EQ(summary["folders"]["/Applications"], GetParam().applications);
    EXPECT_EQ(summary["folders"]["/Users/user/Downloads"], json::parse(R"(["Corvane.app"])"));
    EXPECT_EQ(summary["trash"], json::array());
    EXPECT_FALSE(summary.contains("tasks"));
    EXPECT_FALSE(summary.contains("exitStatus"));
    EXPECT_EQ(summary["terminated"], false);
    EXPECT_EQ(summary["statusItemVisible"], true);
}

const json kOlderCopy = json::parse(R"(["Corvane.app", "Mail.app", "Notes.app"])");
const json kNoCopy = json::parse(R"(["Mail.app", "Notes.app"])");

/// The move over an older copy, with the Trash's folder `trash` not writable.
std::function<std::vector<json>()> trashNotWritable(const char* trash) {
    return [trash] {
        return playText(writableMove(kOlderCopy, {{{"path", trash}, {"writable", false}}}));
    };
}

INSTANTIATE_TEST_SUITE_P(
    Table, AbandonedMove,
    ::testing::Values(
        AbandonedCase{"trashFailsExample", [] { return play("move-trash-fails.json"); },
                      kOlderCopy},
        AbandonedCase{"copyFailsExample", [] { return play("move-copy-fails.json"); }, kNoCopy},
        AbandonedCase{"trashNotWritable", trashNotWritable("/Users/user/.local/share/Trash"),
                      kOlderCopy},
        AbandonedCase{"trashFilesNotWritable",
                      trashNotWritable("/Users/user/.local/share/Trash/files"), kOlderCopy},
        AbandonedCase{"trashInfoNotWritable",
                      trashNotWritable("/Users/user/.local/share/Trash/info"), kOlderCopy}),
    testing::CaseName());

// A copy already running at the destination (an app's `bundle`) is there as a folder: the move
// finds it, opens it and copies nothing; this instance goes on running from the download. (A
// copy with the application's own identifier would have been ended at launch, as another
// instance is.)
TEST(SessionDriver, RunningCopyAtTheDestinationIsOpened) {
    json s = json::parse(writableMove(kNoCopy));
    s["apps"] = json::parse(R"([{"pid": 501, "bundleId": "com.example.corvane-beta",
                                 "bundle": "/Applications/Corvane.app"}])");
    const json summary = playText(s.dump()).back()["summary"];
    ASSERT_TRUE(summary.contains("openedURLs")) << summary.dump();
    ASSERT_EQ(summary["openedURLs"].size(), 1U);
    EXPECT_EQ(summary["openedURLs"][0]["url"], "file:///Applications/Corvane.app");
    EXPECT_EQ(summary["folders"]["/Applications"], kOlderCopy);
    EXPECT_EQ(summary["folders"]["/Users/user/Downloads"], json::parse(R"(["Corvane.app"])"));
    EXPECT_EQ(corvane::platform::sim::session().files().contentsOfDirectory(
                  "/Applications/Corvane.app", nullptr),
              std::vector<std::string>{});
    EXPECT_EQ(summary["trash"], json::array());
    EXPECT_FALSE(summary.contains("tasks"));
    EXPECT_EQ(summary["terminated"], false);
}

struct UnansweredCase {
    const char* name;
    const char* events;
    const char* message;
};
class UnansweredInput : public ::testing::TestWithParam<UnansweredCase> {};

// An alert or password prompt with no answer given ends the run with an error that names it.
TEST_P(UnansweredInput, EndsTheRun) {
    json s = moveScenario();
    s["events"] = json::parse(GetParam().events);
    EXPECT_EQ(runErrorOf(s.dump()), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnansweredInput,
    ::testing::Values(
        UnansweredCase{"alert", "[]",
                       "at t=0.000: the alert \"Move to Applications folder\" (buttons \"Move to "
                       "Applications Folder\", \"Do Not Move\") appeared with no answer given"},
        UnansweredCase{"noSuchButton", R"([{"t": 0, "type": "alertAnswer", "button": "OK"}])",
                       "at t=0.000: the alert \"Move to Applications folder\" (buttons \"Move to "
                       "Applications Folder\", \"Do Not Move\") has no button \"OK\""},
        UnansweredCase{
            "passwordPrompt",
            R"([{"t": 0, "type": "alertAnswer", "button": "Move to Applications Folder"}])",
            "at t=0.000: the administrator password prompt appeared with no outcome given"}),
    testing::CaseName());

}  // namespace
}  // namespace corvane::session
