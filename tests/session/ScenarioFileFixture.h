#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "ScenarioTexts.h"
#include "support/TempFolder.h"

namespace corvane::session {

/// A folder of the test's own, removed at the end: the files the test writes, and the
/// temporary folder (TMPDIR) of the tool it runs, so that what the tool leaves there is seen.
class ScenarioFile : public ::testing::Test {
  protected:
    void SetUp() override { std::filesystem::create_directories(dir_ / "tmp"); }
    std::string write(const std::string& name, const std::string& text) const {
        const auto path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    /// Runs shell `command` with its address space bounded (1 GiB, which a run needs a
    /// fraction of; not in sanitizer builds, whose shadow memory needs far more), TMPDIR in the
    /// test's folder and no XDG_RUNTIME_DIR (as where no login session made one); returns its
    /// exit status and what it wrote to standard output.
    std::pair<int, std::string> runCommand(const std::string& command) const {
        const std::string bounded = std::string(kSanitized ? "" : "ulimit -v 1048576; ") +
                                    "unset XDG_RUNTIME_DIR; export TMPDIR='" +
                                    (dir_ / "tmp").string() + "'; " + command;
        FILE* pipe = ::popen(bounded.c_str(), "r");
        std::string output;
        char buffer[512];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        const int status = ::pclose(pipe);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), output};
    }
    /// The session tool, killed after 30 s (300 s in sanitizer builds, which run the longest
    /// scenarios here ten times slower).
    static std::string tool() {
        return std::string(kSanitized ? "timeout -s KILL 300 " : "timeout -s KILL 30 ") +
               CORVANE_SESSION_TOOL;
    }

    /// Runs the session tool on `path` (see runCommand); returns its exit status and what it
    /// wrote to standard error. Its standard input is the output of shell command `input`
    /// when one is given. Its standard output goes to `report`, or with `readerGone` into a
    /// pipe whose reader has already ended (as `| head` leaves it).
    std::pair<int, std::string> runTool(const std::string& path, bool readerGone = false,
                                        const std::string& input = "",
                                        const std::string& report = "/dev/null") const {
        const std::string run = tool() + " '" + path + "'";
        const std::string toReport = " 2>&1 >'" + report + "'";
        // With a reader gone, the exit status comes last on standard error, as "exit N".
        auto [status, output] =
            runCommand(readerGone ? "exec 3>&1; { " + run + " 2>&3; echo \"exit $?\" >&3; } | true"
                       : input.empty() ? "exec " + run + toReport
                                       : input + " | " + run + toReport);
        if (const auto exit = output.rfind("exit "); readerGone && exit != std::string::npos) {
            status = std::stoi(output.substr(exit + 5));
            output.erase(exit);
        }
        return {status, output};
    }
    /// A scenario with a folder of files, made before launch, and a report larger than a pipe
    /// holds (a thousand lines of wheel events), so that it is written while the run goes on.
    std::string writeLargeReport() const {
        nlohmann::json s = minimal();
        s["folders"] = nlohmann::json::parse(R"([{"path": "/A"}])");
        s["accessibility"] = false;
        s["apps"] = nlohmann::json::parse(R"([{"pid": 501, "bundleId": "com.example.editor"}])");
        for (int i = 0; i < 1000; ++i) {
            s["events"].push_back({{"t", i * 0.001},
                                   {"type", "wheel"},
                                   {"target", 501},
                                   {"lineY", 1},
                                   {"pointY", 10}});
        }
        return write("large-report.json", s.dump());
    }
    /// The session folders (`corvane-session-*`) that runs of the tool left behind.
    std::vector<std::string> leftFolders() const {
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(dir_ / "tmp")) {
            if (entry.path().filename().string().starts_with("corvane-session-"))
                left.push_back(entry.path().filename().string());
        }
        return left;
    }

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    static constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    static constexpr bool kSanitized = true;
#else
    static constexpr bool kSanitized = false;
#endif
#else
    static constexpr bool kSanitized = false;
#endif

    testing::TempFolder folder_;
    std::filesystem::path dir_{folder_.path()};
};

}  // namespace corvane::session
