// The session tool as a process: its usage, a report reader gone, ending signals and long
// runs, with the session's folder removed at every end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ScenarioFileFixture.h"
#include "ScenarioTexts.h"
#include "support/CaseTable.h"

namespace corvane::session {
namespace {

using testing::PrintTo;

using nlohmann::json;

// --help and -h print the usage on standard output; any other option, or a count of
// arguments other than one, prints it on standard error with status 2.
TEST_F(ScenarioFile, UsageIsPrintedForHelpAndForMistakes) {
    for (const char* help : {"--help", "-h"}) {
        const auto [status, output] = runCommand(tool() + " " + help + " 2>/dev/null");
        EXPECT_EQ(status, 0) << help;
        EXPECT_THAT(output, ::testing::StartsWith("usage: corvane-session SCENARIO.json\n"));
        EXPECT_THAT(output, ::testing::HasSubstr("README.md"));
    }
    for (const char* mistake : {"--verbose", "-", "", "a.json b.json"}) {
        const auto [status, output] = runCommand(tool() + " " + mistake + " 2>&1 >/dev/null");
        EXPECT_EQ(status, 2) << mistake;
        EXPECT_THAT(output, ::testing::StartsWith("usage: corvane-session SCENARIO.json\n"))
            << mistake;
    }
    EXPECT_THAT(leftFolders(), ::testing::IsEmpty());
}

// A reader of the report that has gone away (`| head`) makes the write fail: the run ends
// with an error line and status 1, not killed by SIGPIPE, and the session's folder is gone.
TEST_F(ScenarioFile, ReaderGoneIsAnErrorAndLeavesNoFolder) {
    const std::string path = writeLargeReport();
    const auto [status, output] = runTool(path, true);
    EXPECT_EQ(status, 1) << output;
    EXPECT_THAT(output, ::testing::EndsWith("corvane-session: " + path +
                                            ": standard output cannot be written\n"));
    EXPECT_THAT(leftFolders(), ::testing::IsEmpty());
}

// A run that draws windows without XDG_RUNTIME_DIR gives the toolkit a runtime folder inside
// the session's folder: nothing is left in the temporary folder, and no warning is printed.
TEST_F(ScenarioFile, WindowsLeaveNothingInTheTemporaryFolder) {
    const char* examples = std::getenv("CORVANE_EXAMPLES");
    const auto [status, output] = runTool(std::string(examples != nullptr ? examples : "examples") +
                                          "/permission-window.json");
    EXPECT_EQ(status, 0) << output;
    EXPECT_THAT(output, ::testing::Not(::testing::HasSubstr("XDG_RUNTIME_DIR")));
    EXPECT_TRUE(std::filesystem::is_empty(dir_ / "tmp"));
}

struct EndingSignal {
    const char* name;
    int signal;
    /// Ignored when the run starts (as nohup leaves SIGHUP): it changes nothing, and the run
    /// plays to its end.
    bool ignoredAtStart = false;
};

class EndingSignals : public ScenarioFile, public ::testing::WithParamInterface<EndingSignal> {};

// A signal whose default ends a process (Ctrl-C, a kill, a timer, a resource limit) ends the
// run as it does, and the session's folder of files is gone afterwards; one the run was
// started with ignored stays ignored.
TEST_P(EndingSignals, EndTheRunAndLeaveNoFolder) {
    const EndingSignal& c = GetParam();
    // The report's reader takes only its first bytes: the run waits in the report's write,
    // its folder made, until the signal comes.
    const std::string path = writeLargeReport();
    const std::string tmp = "TMPDIR=" + (dir_ / "tmp").string();
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::freopen("/dev/null", "w", stderr);
        ::putenv(const_cast<char*>(tmp.c_str()));
        const rlimit noCore{0, 0};  // the signals that dump a core write none here
        ::setrlimit(RLIMIT_CORE, &noCore);
        if (c.ignoredAtStart)
            std::signal(c.signal, SIG_IGN);
        ::execl(CORVANE_SESSION_TOOL, CORVANE_SESSION_TOOL, path.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(out[1]);
    pollfd report{out[0], POLLIN, 0};
    char first[64];
    EXPECT_TRUE(::poll(&report, 1, 30'000) > 0 && ::read(out[0], first, sizeof first) > 0);
    EXPECT_THAT(leftFolders(), ::testing::SizeIs(1));
    ::kill(pid, c.signal);
    if (c.ignoredAtStart) {
        for (char rest[4096]; ::read(out[0], rest, sizeof rest) > 0;) {
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::close(out[0]);
    if (c.ignoredAtStart)
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    else
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
    EXPECT_THAT(leftFolders(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, EndingSignals,
                         ::testing::ValuesIn(std::vector<EndingSignal>{
                             {"Hup", SIGHUP},
                             {"Int", SIGINT},
                             {"Quit", SIGQUIT},
                             {"Term", SIGTERM},
                             {"Usr1", SIGUSR1},
                             {"Usr2", SIGUSR2},
                             {"Alrm", SIGALRM},
                             {"Vtalrm", SIGVTALRM},
                             {"Prof", SIGPROF},
                             {"Io", SIGIO},
                             {"Xcpu", SIGXCPU},
                             {"Xfsz", SIGXFSZ},
                             {"Pwr", SIGPWR},
                             {"Rtmin", SIGRTMIN},
                             {"Rtmax", SIGRTMAX},
                             {"HupIgnoredAtStart", SIGHUP, true},
                         }),
                         testing::CaseName());

// Fault counts as large as a scenario may give cost no more than small ones: the run plays
// in its bounded address space and ends as usual.
TEST_F(ScenarioFile, FaultCountsOfAnySizePlay) {
    const auto [status, output] = runTool(write("counts.json", withMember(R"("events": [
        {"t": 0, "type": "refuseTapCreation", "count": 2147483647},
        {"t": 0, "type": "failNextLinkStarts", "count": 2147483647},
        {"t": 0, "type": "failNextCopies", "count": 2147483647},
        {"t": 0, "type": "failNextTrash", "count": 2147483647},
        {"t": 0, "type": "failNextFileCopy", "count": 2147483647}])")));
    EXPECT_EQ(status, 0) << output;
    EXPECT_THAT(leftFolders(), ::testing::IsEmpty());
}

// However often the password prompt is cancelled, each cancel brings the alert back and the
// run plays to its end: twenty thousand cancels, then "Do Not Move".
TEST_F(ScenarioFile, ManyCancelledPasswordPromptsPlayToTheEnd) {
    constexpr int kCancels = 20'000;
    json s = minimal();
    s["bundle"] = "/Users/user/Downloads/Corvane.app";
    s["folders"] = {{{"path", "/Applications"}, {"writable", false}}};
    for (int i = 0; i < kCancels; ++i) {
        s["events"].push_back(
            {{"t", 0}, {"type", "alertAnswer"}, {"button", "Move to Applications Folder"}});
        s["events"].push_back({{"t", 0}, {"type", "adminScript"}, {"outcome", "cancel"}});
    }
    s["events"].push_back({{"t", 0}, {"type", "alertAnswer"}, {"button", "Do Not Move"}});
    const std::string report = (dir_ / "report.jsonl").string();
    const auto [status, output] = runTool(write("cancels.json", s.dump()), false, "", report);
    ASSERT_EQ(status, 0) << output;
    EXPECT_THAT(leftFolders(), ::testing::IsEmpty());
    std::ifstream file(report);
    std::string line, last;
    while (std::getline(file, line))
        last = line;
    const json summary = json::parse(last)["summary"];
    EXPECT_EQ(summary["alerts"].size(), kCancels + 1U);
    EXPECT_EQ(summary["scripts"].size(), static_cast<std::size_t>(kCancels));
    EXPECT_EQ(summary["alerts"].back()["answer"], "Do Not Move");
    EXPECT_EQ(summary["folders"]["/Users/user/Downloads"], json::parse(R"(["Corvane.app"])"));
    EXPECT_EQ(summary["terminated"], false);
}

}  // namespace
}  // namespace corvane::session
