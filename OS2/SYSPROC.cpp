// SYSPROC.cpp: starting other programs.
//
// A program starts with posix_spawn and an argument vector: its path first, then each
// argument exactly as it comes, so no blank, quote or shell character of an argument can
// change what runs or how many arguments the program sees. The environment is ours; the
// signal mask and dispositions are the defaults. The framework does not wait for the
// program, yet a program that has ended must not stay behind as a zombie: the pids we
// started are kept and reaped with waitpid(pid, WNOHANG), one by one, so that children of
// other components (which may wait for their own) are never taken from them. That happens
// at every start and whenever SysReapProcesses is called (the action module does so
// before each action and at shut-down).
//
// State: the pids started and not yet reaped, for the life of the process.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include "MEMPRO.h"
#include "SYSPRO.h"

extern char **environ;

namespace {

// The framework's start block: the program, a zero, each argument after a blank, and two
// zeros. Its size limit stays as a sanity limit on what may be started.
constexpr std::size_t StartBlockLimit = 500;

std::vector<pid_t> children;

bool isFile(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool endsWithExe(const std::string &path)
{
    constexpr std::size_t n = 4;
    return path.size() > n && strncasecmp(path.c_str() + path.size() - n, ".exe", n) == 0;
}

// The POSIX path of the program, or false.
bool programPath(const char *program, std::string *native)
{
    if (SysMapPath(program, native) != RtnOk)
        return false;
    if (!isFile(*native) && endsWithExe(*native)) {
        std::string bare = native->substr(0, native->size() - 4);
        if (isFile(bare))
            *native = std::move(bare);
    }
    return true;
}

std::size_t startBlockSize(const char *program, ArgsList args)
{
    std::size_t size = std::strlen(program) + 1 + 2;
    for (MemIndex i = 0; i < MemListCount(args); ++i)
        size += 1 + (args[i] ? std::strlen(args[i]) : 0);
    return size;
}

// Attributes of a child: default dispositions for every signal and an empty mask, so
// that what this process ignores or blocks does not pass on.
class SpawnAttributes {
public:
    SpawnAttributes()
    {
        ok_ = posix_spawnattr_init(&attr_) == 0;
        if (!ok_)
            return;
        sigset_t all, none;
        sigfillset(&all);
        sigemptyset(&none);
        ok_ = posix_spawnattr_setsigdefault(&attr_, &all) == 0 && posix_spawnattr_setsigmask(&attr_, &none) == 0 &&
              posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK) == 0;
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attr_); }
    SpawnAttributes(const SpawnAttributes &) = delete;
    SpawnAttributes &operator=(const SpawnAttributes &) = delete;

    bool ok() const { return ok_; }
    const posix_spawnattr_t *get() const { return &attr_; }

private:
    posix_spawnattr_t attr_;
    bool ok_ = false;
};

}  // namespace

int SysReapProcesses()
{
    std::erase_if(children, [](pid_t pid) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        // ECHILD: someone else reaped it after all; it is gone either way.
        return done == pid || (done < 0 && errno == ECHILD);
    });
    return static_cast<int>(children.size());
}

RtnStatus SysSpawnProcess(const char *program, ArgsList args)
{
    SysReapProcesses();
    if (!program || !*program || startBlockSize(program, args) > StartBlockLimit)
        return RtnError;
    std::string native;
    if (!programPath(program, &native))
        return RtnError;

    std::vector<char *> argv;
    argv.push_back(native.data());
    for (MemIndex i = 0; i < MemListCount(args); ++i)
        argv.push_back(args[i] ? args[i] : NULL_CHARARRAY);
    argv.push_back(nullptr);

    SpawnAttributes attributes;
    if (!attributes.ok())
        return RtnError;
    pid_t pid = 0;
    // posix_spawn reports a program that cannot be executed (glibc waits for the exec).
    if (posix_spawn(&pid, native.c_str(), nullptr, attributes.get(), argv.data(), environ) != 0)
        return RtnError;
    children.push_back(pid);
    return RtnOk;
}
