#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Scenario.h"

namespace corvane::session {

Scenario readScenarioFile(const std::string& path) {
    // Opened without waiting: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw ScenarioError(std::string("cannot be read: ") + std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throw ScenarioError(std::string("cannot be read: ") + std::strerror(errno));
    if (S_ISDIR(info.st_mode))
        throw ScenarioError("is a directory, not a scenario file");
    // A device may never end (a terminal, /dev/zero); a pipe ends when its writers are done,
    // at once when it has none.
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        throw ScenarioError("is a device, not a scenario file");
    if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode))
        throw ScenarioError("is neither a file nor a pipe, not a scenario file");
    const std::string tooLarge = "larger than " + std::to_string(kMaxScenarioBytes >> 20) + " MiB";
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxScenarioBytes)
        throw ScenarioError(tooLarge);
    // Read waiting for a pipe's writer: its data may come later.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        throw ScenarioError(std::string("cannot be read: ") + std::strerror(errno));
    // A file that grows while it is read, or a pipe, is refused once it passes the bound.
    std::string text;
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw ScenarioError(std::string("cannot be read: ") + std::strerror(errno));
        if (n == 0)
            break;
        text.append(chunk, static_cast<std::size_t>(n));
        if (text.size() > kMaxScenarioBytes)
            throw ScenarioError(tooLarge);
    }
    if (text.empty())
        throw ScenarioError("is empty, not a scenario file");
    return parseScenario(text);
}

}  // namespace corvane::session
