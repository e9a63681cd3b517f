// CrashHarness.h: runs a piece of database work in a child process that the low-level file
// layer kills at a chosen write, sync, cut or removal (or that is sent SIGKILL after a
// delay), and tells the parent which saves the child began and ended before it died.
#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "SYSPRO.h"

namespace crash {

// What the child said through its pipe before it ended.
struct Outcome {
    bool killed = false;    // ended by SIGKILL
    int exitCode = -1;      // when it exited
    int lastEnded = -1;     // the last save that returned
    int inProgress = -1;    // a save begun and not returned
    long operations = 0;    // file operations of a run that was not killed
};

// The child's side: messages to the parent.
class Reporter {
public:
    explicit Reporter(int fd) : fd_(fd) {}
    void begin(int save) { send('b', save); }
    void end(int save) { send('e', save); }
    void operations(long n) { send('n', static_cast<std::int32_t>(n)); }

private:
    void send(char tag, std::int32_t value)
    {
        char m[5] = {tag, static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                     static_cast<char>(value >> 24)};
        ssize_t ignored = write(fd_, m, sizeof m);
        (void)ignored;
    }
    int fd_;
};

// Runs work in a child. killAt > 0: the file layer kills it there (torn: half a write
// first); delayMicros > 0: the parent sends SIGKILL after that long.
inline Outcome Run(const std::function<void(Reporter &)> &work, long killAt, bool torn, long delayMicros = 0)
{
    Outcome out;
    int fds[2];
    if (pipe(fds) != 0)
        return out;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        Reporter reporter(fds[1]);
        SysFileKillAt(killAt, torn);
        work(reporter);
        reporter.operations(SysFileOperations());
        _exit(0);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return out;
    }
    if (delayMicros > 0) {
        usleep(static_cast<useconds_t>(delayMicros));
        kill(pid, SIGKILL);
    }
    std::vector<char> bytes;
    char buffer[512];
    for (;;) {
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    out.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    for (std::size_t i = 0; i + 5 <= bytes.size(); i += 5) {
        auto value = static_cast<std::int32_t>(static_cast<std::uint8_t>(bytes[i + 1]) |
                                               static_cast<std::uint8_t>(bytes[i + 2]) << 8 |
                                               static_cast<std::uint8_t>(bytes[i + 3]) << 16 |
                                               static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i + 4])) << 24);
        switch (bytes[i]) {
        case 'b': out.inProgress = value; break;
        case 'e': out.lastEnded = value; out.inProgress = -1; break;
        case 'n': out.operations = value; break;
        }
    }
    return out;
}

// A directory for the runs: in memory when the system has one (a kill leaves what was
// written in the page cache either way, and syncs there cost nothing).
inline std::filesystem::path ScratchRoot()
{
    std::error_code e;
    if (std::filesystem::is_directory("/dev/shm", e))
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// Copies every file of one directory into another, emptied first.
inline void CopyDirectory(const std::filesystem::path &from, const std::filesystem::path &to)
{
    std::filesystem::remove_all(to);
    std::filesystem::create_directories(to);
    for (const auto &e : std::filesystem::directory_iterator(from))
        std::filesystem::copy_file(e.path(), to / e.path().filename());
}

}  // namespace crash
