// play_example DRIVER SCENARIO: plays SCENARIO with the session driver and fails (exit 1)
// unless the driver exits with 0, every line it writes to standard output is one JSON value,
// the last one the summary, and every line of standard error (the driver's log, Qt's
// messages among it) starts with its scenario time ("[t=0.500] "). Standard error passes
// through once the driver has ended.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

extern char** environ;

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "play_example: %s\n", message.c_str());
    return 1;
}

/// The start of a long line, for a message.
std::string shortened(const std::string& line) {
    return line.size() <= 200 ? line : line.substr(0, 200) + "...";
}

/// The lines of `text`, each without its newline.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

/// All that `file` holds, read from its start.
std::string contentsOf(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: play_example DRIVER SCENARIO\n");
        return 2;
    }
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return fail(std::string("no pipe: ") + std::strerror(errno));
    // Standard error goes to a file, read once the driver has ended, so that neither stream
    // can fill while the other is read.
    std::FILE* log = std::tmpfile();
    if (log == nullptr)
        return fail(std::string("no file for standard error: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fileno(log), STDERR_FILENO);
    pid_t pid = -1;
    char* arguments[] = {argv[1], argv[2], nullptr};
    const int spawned = posix_spawn(&pid, argv[1], &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (spawned != 0)
        return fail(std::string(argv[1]) + " cannot be run: " + std::strerror(spawned));

    std::string output;
    char buffer[1 << 16];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            output.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            break;
    }
    close(ends[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const std::string errors = contentsOf(log);
    std::fputs(errors.c_str(), stderr);
    if (WIFSIGNALED(status))
        return fail("the driver was ended by signal " + std::to_string(WTERMSIG(status)));
    if (WEXITSTATUS(status) != 0)
        return fail("the driver exited with status " + std::to_string(WEXITSTATUS(status)));

    const std::vector<std::string> lines = linesOf(output);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!nlohmann::json::accept(lines[i]))
            return fail("line " + std::to_string(i + 1) +
                        " is not one JSON value: " + shortened(lines[i]));
    }
    const std::string last = lines.empty() ? "null" : lines.back();
    const auto summary = nlohmann::json::parse(last);
    if (!summary.is_object() || !summary.contains("summary"))
        return fail("the last line is not the summary: " + shortened(last));
    const std::vector<std::string> logLines = linesOf(errors);
    for (std::size_t i = 0; i < logLines.size(); ++i) {
        if (!logLines[i].starts_with("[t="))
            return fail("standard error line " + std::to_string(i + 1) +
                        " carries no scenario time: " + shortened(logLines[i]));
    }
    std::printf("%s: %zu lines, each one JSON value; %zu log lines, each with its time\n", argv[2],
                lines.size(), logLines.size());
    return 0;
}
