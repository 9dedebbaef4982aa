// Reading the scenario file or pipe, and the tool's one error line for what cannot be read
// or played.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Scenario.h"
#include "ScenarioFileFixture.h"
#include "ScenarioTexts.h"
#include "support/CaseTable.h"

namespace corvane::session {
namespace {

using testing::PrintTo;

using nlohmann::json;

// A file the reader cannot take is refused with its reason, and nothing more is read of a
// file beyond the size bound.
TEST_F(ScenarioFile, RefusesWhatIsNoScenarioFile) {
    const std::string large = write("large.json", "");
    std::filesystem::resize_file(large, kMaxScenarioBytes + 1);
    const std::pair<std::string, const char*> cases[] = {
        {dir_.string(), "is a directory"},     {(dir_ / "missing.json").string(), "cannot be read"},
        {"/dev/zero", "is a device"},          {large, "larger than 64 MiB"},
        {write("empty.json", ""), "is empty"},
    };
    for (const auto& [path, message] : cases) {
        try {
            readScenarioFile(path);
            ADD_FAILURE() << path << " accepted";
        } catch (const ScenarioError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(message)) << path;
        }
    }
    EXPECT_EQ(readScenarioFile(write("ok.json", kMinimal)).until, 1);
}

// The tool ends every malformed file with its clear error and exit status 2, never with an
// uncaught exception, a crash or an endless read.
TEST_F(ScenarioFile, ToolExitsWithStatusTwo) {
    const std::pair<std::string, std::string> cases[] = {
        {dir_.string(), "is a directory"},
        {"/dev/zero", "is a device"},
        {write("until.json", withMember(R"("until": 1e400)")), "number overflow"},
        {write("deep.json", withDeepSettings(100'000)), "nested deeper than 64 levels"},
        {write("zoom.json", withMember(R"("events": [{"t": 0, "type": "zoom", "factor": 2}])")),
         "events[0].type: unknown event type \"zoom\""},
    };
    for (const auto& [path, message] : cases) {
        const auto [status, output] = runTool(path);
        EXPECT_EQ(status, 2) << path << ": " << output;
        EXPECT_THAT(output, ::testing::StartsWith("corvane-session: " + path + ": "));
        EXPECT_THAT(output, ::testing::HasSubstr(message)) << path;
    }
}

/// A scenario file as a new user might write it: made in the test's folder by `make`, which
/// returns its path.
struct HostileFile {
    const char* name;
    std::function<std::string(const std::filesystem::path& dir)> make;
    int status;           ///< 2: the file cannot be read; 1: the session cannot be set up or played
    std::string message;  ///< what the error line says after the file's name
    std::string input = "";  ///< a shell command whose output is the tool's standard input
};

/// A path that `make` does not make.
std::function<std::string(const std::filesystem::path&)> given(std::string path) {
    return [path](const std::filesystem::path&) { return path; };
}

/// A scenario file holding `text`.
std::function<std::string(const std::filesystem::path&)> text(std::string content) {
    return [content](const std::filesystem::path& dir) {
        const auto path = dir / "scenario.json";
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    };
}

const std::string kLongName(300, 'A');

const HostileFile kHostileFiles[] = {
    {"long_folder_name",
     text(withMember(R"("folders": [{"path": "/Applications/)" + kLongName + R"("}])")), 1,
     "folders[0].path: cannot be made: "},
    {"long_contents_name",
     text(withMember(R"("folders": [{"path": "/Applications", "contents": [")" + kLongName +
                     R"(.app"]}])")),
     1, "folders[0].contents[0]: cannot be made: "},
    {"long_bundle_name",
     text(withMember(R"("bundle": "/Users/user/Downloads/)" + kLongName + R"(.app")")), 1,
     "bundle: cannot be made: "},
    {"long_app_bundle_name",
     text(withMember(R"("apps": [{"pid": 501, "bundleId": "com.example.editor",
                                  "bundle": "/Applications/)" +
                     kLongName + R"(.app"}])")),
     1, "apps[0].bundle: cannot be made: "},
    // Twenty names of 250 bytes: each is allowed, the whole path is not.
    {"long_whole_path", text([] {
         std::string path;
         for (int i = 0; i < 20; ++i)
             path += "/" + std::string(250, 'B');
         return withMember(R"("folders": [{"path": ")" + path + R"("}])");
     }()),
     1, "folders[0].path: cannot be made: "},
    {"fifo",
     [](const std::filesystem::path& dir) {
         const auto path = dir / "scenario.fifo";
         ::mkfifo(path.c_str(), 0600);
         return path.string();
     },
     2, "is empty, not a scenario file"},
    {"device", given("/dev/null"), 2, "is a device, not a scenario file"},
    // A pipe that never ends is read up to the bound, not further.
    {"endless_pipe", given("/dev/stdin"), 2, "larger than 64 MiB", "cat /dev/zero"},
    {"own_pid", text(withMember(R"("apps": [{"pid": 300, "bundleId": "com.example.other"}])")), 2,
     "apps[0].pid: 300 is the application's own process"},
    // Millions of "type" in a file that is no JSON: nothing is reserved for them.
    {"many_types_no_json",
     [](const std::filesystem::path& dir) {
         const auto path = dir / "types.txt";
         std::ofstream file(path, std::ios::binary);
         std::string chunk;
         for (int i = 0; i < (1 << 20) / 6; ++i)
             chunk += "\"type\"";
         for (int i = 0; i < 48; ++i)
             file << chunk;
         return path.string();
     },
     2, "not valid JSON: "},
    {"nul_in_type", text(withMember(R"("events": [{"t": 0, "type": "zo\u0000om"}])")), 2,
     R"(events[0].type: unknown event type "zo\u0000om")"},
    {"nul_in_label",
     text(withMember(R"("accessibility": false, "events": [{"t": 0.5, "type": "press",
                        "window": "permission", "label": "Gr\u0000ant"}])")),
     1, R"(events[0]: window "permission" shows no element labelled "Gr\u0000ant")"},
};

class HostileScenarioFile : public ScenarioFile,
                            public ::testing::WithParamInterface<HostileFile> {};

// A hostile scenario ends the run with one error line naming the place and status 1 or 2,
// never with an abort, an endless wait or memory without bound, and the session's folder of
// files is gone afterwards.
TEST_P(HostileScenarioFile, EndsWithOneErrorLineAndLeavesNoFolder) {
    const std::string path = GetParam().make(dir_);
    const auto [status, output] = runTool(path, false, GetParam().input);
    EXPECT_EQ(status, GetParam().status) << output;
    // Log lines of the run may come first; the error is the last line, and the only one.
    const std::string prefix = "corvane-session: " + path + ": ";
    const auto last = output.rfind('\n', output.size() - 2);
    const std::string errorLine = output.substr(last == std::string::npos ? 0 : last + 1);
    EXPECT_THAT(errorLine, ::testing::StartsWith(prefix + GetParam().message));
    EXPECT_EQ(output.find("corvane-session: "), output.size() - errorLine.size()) << output;
    EXPECT_THAT(errorLine, ::testing::EndsWith("\n"));
    EXPECT_THAT(leftFolders(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, HostileScenarioFile, ::testing::ValuesIn(kHostileFiles),
                         testing::CaseName());

// A scenario given through a pipe (standard input, or a process substitution as `<(...)`
// makes) plays as the file does: the same lines, but for the wall-clock time taken.
TEST_F(ScenarioFile, PipedScenarioPlaysAsTheFile) {
    const char* examples = std::getenv("CORVANE_EXAMPLES");
    const std::string file =
        std::string(examples != nullptr ? examples : "examples") + "/fast-burst.json";
    auto linesOf = [this](const std::string& command) {
        const auto [status, output] = runCommand(command + " 2>/dev/null");
        EXPECT_EQ(status, 0) << command;
        std::vector<json> lines;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            lines.push_back(json::parse(line));
        if (!lines.empty())
            lines.back()["summary"]["played"].erase("wallClockSeconds");
        return lines;
    };
    const std::vector<json> played = linesOf(tool() + " '" + file + "'");
    ASSERT_GT(played.size(), 1u);
    EXPECT_EQ(linesOf("cat '" + file + "' | " + tool() + " /dev/stdin"), played);
    // As `<(cat FILE)`: a pipe on a descriptor of its own.
    EXPECT_EQ(linesOf("cat '" + file + "' | " + tool() + " /dev/fd/3 3<&0 0</dev/null"), played);
}

}  // namespace
}  // namespace corvane::session
