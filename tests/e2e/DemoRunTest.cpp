// DemoRunTest.cpp: the demo program run as a user runs it, without a screen.
//
// Each test copies the program, and the resource databases the case wants, into a fresh
// directory and starts it from another, empty directory, so that the databases are found
// only beside the program. The program runs on Qt's offscreen platform, where message
// boxes answer themselves with their default button and say so on standard error, and with
// TOLMO_DEMO_AUTOCLOSE, which makes it report its base window and the steps of the
// editor's staged loading and close the base window after the last one. Under the
// sanitizers the program is built with them too, so a leak at exit fails its exit code.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char **environ;

namespace {

namespace fs = std::filesystem;

constexpr const char *Program = TOLMODEMO_PROGRAM;
constexpr const char *ResourceDir = TOLMO_RESOURCE_DIR;
// Generous: a sanitizer build starts slowly; a run normally ends within two seconds.
constexpr auto Timeout = std::chrono::seconds(120);

class TempDir {
public:
    TempDir()
    {
        char pattern[] = "/tmp/tolmodemo_e2e_XXXXXX";
        if (mkdtemp(pattern))
            path_ = pattern;
    }
    ~TempDir()
    {
        std::error_code ec;
        if (!path_.empty())
            fs::remove_all(path_, ec);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const fs::path &path() const { return path_; }

private:
    fs::path path_;
};

struct Outcome {
    bool exited = false;
    int exitCode = -1;
    bool timedOut = false;
    std::string output;  // standard output and standard error together
};

// The environment of the run: the test's own, with these variables set (or, with an
// empty value, removed).
std::vector<std::string> environment(const std::vector<std::pair<std::string, std::string>> &changes)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string key = entry.substr(0, entry.find('='));
        bool changed = false;
        for (const auto &[name, value] : changes)
            changed = changed || name == key;
        if (!changed)
            env.push_back(entry);
    }
    for (const auto &[name, value] : changes)
        if (!value.empty())
            env.push_back(name + "=" + value);
    return env;
}

using Variables = std::vector<std::pair<std::string, std::string>>;

Outcome runProgram(const fs::path &program, const fs::path &directory, const fs::path &scratch,
                   const Variables &more)
{
    Outcome result;
    const fs::path runtime = scratch / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    Variables changes = {
        {"QT_QPA_PLATFORM", "offscreen"},
        {"TOLMO_DEMO_AUTOCLOSE", "1"},
        {"TOLMO_MSGBOX_AUTO", ""},
        {"TOLMO_DRIVES", ""},
        {"XDG_RUNTIME_DIR", runtime.string()},
        {"XDG_CONFIG_HOME", (scratch / "config").string()},
    };
    for (const auto &change : more) {
        std::erase_if(changes, [&](const auto &c) { return c.first == change.first; });
        changes.push_back(change);
    }
    std::vector<std::string> env = environment(changes);
    std::vector<char *> envp;
    for (std::string &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const fs::path log = scratch / "output.txt";
    std::string path = program.string();
    char *argv[] = {path.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.output = std::string("cannot start: ") + std::strerror(spawned);
        return result;
    }

    const auto deadline = std::chrono::steady_clock::now() + Timeout;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    result.exited = !result.timedOut && WIFEXITED(status);
    result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    result.output = text.str();
    return result;
}

std::vector<std::string> linesStartingWith(const std::string &output, const std::string &prefix)
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line.substr(prefix.size()));
    return lines;
}

// A run of the demo with the given databases beside it.
class DemoRun : public ::testing::Test {
protected:
    Outcome start(const std::vector<std::string> &databases, const Variables &more = {})
    {
        const fs::path programDir = dir.path() / "program";
        const fs::path workDir = dir.path() / "work";
        fs::create_directories(programDir);
        fs::create_directories(workDir);
        const fs::path program = programDir / "tolmodemo";
        fs::copy_file(Program, program);
        for (const std::string &db : databases)
            for (const char *ext : {".idx", ".dfn", ".dat", ".inf"})
                fs::copy_file(fs::path(ResourceDir) / (db + ext), programDir / (db + ext));
        return runProgram(program, workDir, dir.path(), more);
    }
    TempDir dir;
};

const std::vector<std::string> AllDatabases = {"DBRED", "DBDEMO", "dbsnoop"};

TEST_F(DemoRun, OpensTheBaseWindowLoadsTheEditorStepByStepAndShutsDown)
{
    ASSERT_FALSE(dir.path().empty());
    const Outcome r = start(AllDatabases);
    ASSERT_FALSE(r.timedOut) << r.output;
    ASSERT_TRUE(r.exited) << r.output;
    EXPECT_EQ(r.exitCode, 0) << r.output;

    EXPECT_EQ(linesStartingWith(r.output, "tolmodemo: DemoBase is window "), std::vector<std::string>{"1"})
        << r.output;
    // Every step once, in order, each from a tick of the previous step's timer; the
    // tick of "7" ends the chain and the run.
    const std::vector<std::string> steps = {"0", "1", "2", "3", "4", "5", "6", "7"};
    EXPECT_EQ(linesStartingWith(r.output, "tolmodemo: _REdLoadResources "), steps) << r.output;
    EXPECT_EQ(linesStartingWith(r.output, "tolmodemo: closing ").size(), 1u) << r.output;
    // Nothing went wrong on the way: no error report, no sanitizer report.
    EXPECT_TRUE(linesStartingWith(r.output, "message box answered").empty()) << r.output;
    EXPECT_EQ(r.output.find("Sanitizer"), std::string::npos) << r.output;
}

// Without a screen the framework cannot start: no way to one at all, a display where no
// server answers, a platform that is not installed. The program says why and ends with 1,
// having started nothing else (Qt would have aborted it).
TEST_F(DemoRun, WithoutAScreenItSaysSoAndEndsWithOne)
{
    const struct {
        Variables variables;
        const char *reason;
    } cases[] = {
        {{{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, "DISPLAY is not set"},
        {{{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ":5987"}, {"WAYLAND_DISPLAY", ""}},
         "no X server answers on DISPLAY \":5987\""},
        {{{"QT_QPA_PLATFORM", "nosuchplatform"}}, "the platform plug-in \"nosuchplatform\" is not installed"},
    };
    for (const auto &c : cases) {
        const Outcome r = start(AllDatabases, c.variables);
        ASSERT_FALSE(r.timedOut) << r.output;
        ASSERT_TRUE(r.exited) << r.output;
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find("Critical Tolmo Error: The framework could not be started."), std::string::npos)
            << r.output;
        EXPECT_NE(r.output.find(std::string("tolmodemo: no screen to show windows on: ") + c.reason), std::string::npos)
            << r.output;
        EXPECT_TRUE(linesStartingWith(r.output, "tolmodemo: DemoBase").empty()) << r.output;
        EXPECT_TRUE(linesStartingWith(r.output, "tolmodemo: _REdLoadResources").empty()) << r.output;
        EXPECT_EQ(r.output.find("Sanitizer"), std::string::npos) << r.output;
        std::error_code ec;
        fs::remove_all(dir.path() / "program", ec);
        fs::remove_all(dir.path() / "work", ec);
    }
}

struct MissingCase {
    const char *missing;
    std::vector<std::string> present;
};

void PrintTo(const MissingCase &c, std::ostream *os) { *os << "without " << c.missing; }

class DemoRunWithout : public DemoRun, public ::testing::WithParamInterface<MissingCase> {};

// Without one of the two databases that main loads, the framework reports the database
// that cannot be opened, then main shows its own box, opens no window and ends orderly.
TEST_P(DemoRunWithout, ReportsTheDatabaseThenCouldNotLoadResource)
{
    const MissingCase &c = GetParam();
    const Outcome r = start(c.present);
    ASSERT_FALSE(r.timedOut) << r.output;
    ASSERT_TRUE(r.exited) << r.output;
    EXPECT_EQ(r.exitCode, 0) << r.output;

    const std::vector<std::string> boxes = linesStartingWith(r.output, "message box answered with its default button: ");
    const std::vector<std::string> expected = {
        std::string("Critical Tolmo Error: Can't open resource database: ") + c.missing,
        "Error: Could not load resource.",
    };
    EXPECT_EQ(boxes, expected) << r.output;
    EXPECT_EQ(linesStartingWith(r.output, "tolmodemo: DemoBase is window "), std::vector<std::string>{"0"})
        << r.output;
    EXPECT_TRUE(linesStartingWith(r.output, "tolmodemo: _REdLoadResources ").empty()) << r.output;
    EXPECT_EQ(r.output.find("Sanitizer"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Databases, DemoRunWithout,
                         ::testing::Values(MissingCase{"DBRED", {}}, MissingCase{"DBDEMO", {"DBRED", "dbsnoop"}}),
                         [](const ::testing::TestParamInfo<MissingCase> &info) {
                             return std::string(info.param.missing);
                         });

}  // namespace
