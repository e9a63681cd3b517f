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

#include <algorithm>
#include <cctype>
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

// ---- Damaged databases ----------------------------------------------------------------------

// One way to damage a copy of a database file beside the program.
struct DamageCase {
    const char *name;      // the test's name
    const char *database;  // "DBRED" or "DBDEMO"
    const char *extension;
    enum How { Truncate, Zero, Flip, Replace } how;
    double from = 0, to = 1;  // the part of the file, as fractions of its size
    const char *text = nullptr, *with = nullptr;  // Replace: the bytes and their replacement
    const char *expected = nullptr;               // a report that must appear, when known
};

void PrintTo(const DamageCase &c, std::ostream *os) { *os << c.name; }

bool damageFile(const fs::path &file, const DamageCase &c)
{
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        bytes = all.str();
    }
    const auto from = static_cast<std::size_t>(static_cast<double>(bytes.size()) * c.from);
    const auto to = static_cast<std::size_t>(static_cast<double>(bytes.size()) * c.to);
    switch (c.how) {
    case DamageCase::Truncate: bytes.resize(from); break;
    case DamageCase::Zero: std::fill(bytes.begin() + from, bytes.begin() + to, '\0'); break;
    case DamageCase::Flip:
        for (std::size_t i = from; i < to; i += 7)
            bytes[i] = static_cast<char>(~bytes[i]);
        break;
    case DamageCase::Replace: {
        const std::size_t at = bytes.find(c.text);
        if (at == std::string::npos)
            return false;
        bytes.replace(at, std::strlen(c.text), c.with);
        break;
    }
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    return true;
}

bool containsNoCase(std::string text, std::string part)
{
    for (std::string *s : {&text, &part})
        for (char &ch : *s)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text.find(part) != std::string::npos;
}

class DemoRunDamaged : public DemoRun, public ::testing::WithParamInterface<DamageCase> {};

// A damaged copy of either database never stalls the program: it reports the damage, with
// the database's name and the reason, and either runs on (the editor's staged loading goes
// to its end) or, when what the start needs is lost, says "Could not load resource." and
// ends orderly.
TEST_P(DemoRunDamaged, ReportsTheDatabaseAndRunsOnOrEndsOrderly)
{
    const DamageCase &c = GetParam();
    const fs::path programDir = dir.path() / "program";
    const fs::path workDir = dir.path() / "work";
    fs::create_directories(programDir);
    fs::create_directories(workDir);
    const fs::path program = programDir / "tolmodemo";
    fs::copy_file(Program, program);
    for (const std::string &db : AllDatabases)
        for (const char *ext : {".idx", ".dfn", ".dat", ".inf"})
            fs::copy_file(fs::path(ResourceDir) / (db + ext), programDir / (db + ext));
    ASSERT_TRUE(damageFile(programDir / (std::string(c.database) + c.extension), c));

    const Outcome r = runProgram(program, workDir, dir.path(), {});
    ASSERT_FALSE(r.timedOut) << "the program stalled:\n" << r.output;
    ASSERT_TRUE(r.exited) << r.output;
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("Sanitizer"), std::string::npos) << r.output;

    const std::vector<std::string> boxes = linesStartingWith(r.output, "message box answered with its default button: ");
    bool named = false;
    for (const std::string &box : boxes)
        named = named || (containsNoCase(box, "database") && containsNoCase(box, c.database));
    EXPECT_TRUE(named) << "no report names the database:\n" << r.output;
    if (c.expected) {
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
    }

    const std::vector<std::string> base = linesStartingWith(r.output, "tolmodemo: DemoBase is window ");
    ASSERT_EQ(base.size(), 1u) << r.output;
    if (base[0] == "0") {
        // Nothing could start: the last word is the program's own box.
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back(), "Error: Could not load resource.") << r.output;
    } else {
        // The program ran on: the editor's loading went through every step and the
        // automatic close ended the run.
        EXPECT_EQ(linesStartingWith(r.output, "tolmodemo: _REdLoadResources ").size(), 8u) << r.output;
        EXPECT_EQ(linesStartingWith(r.output, "tolmodemo: closing ").size(), 1u) << r.output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Databases, DemoRunDamaged,
    ::testing::Values(
        DamageCase{"EditorDataEmpty", "DBRED", ".dat", DamageCase::Truncate, 0, 1, nullptr, nullptr,
                   "Resource database DBRED is not accepted: its version record is missing or cannot be read"},
        DamageCase{"DemoDataEmpty", "DBDEMO", ".dat", DamageCase::Truncate, 0, 1, nullptr, nullptr,
                   "Resource database DBDEMO is not accepted: its version record is missing or cannot be read"},
        DamageCase{"EditorVersionRefused", "DBRED", ".dat", DamageCase::Replace, 0, 1, "002.200.000", "009.000.000",
                   "Resource database DBRED is not accepted: its version 009.000.000 lies outside 002.040.000 to "
                   "002.200.000"},
        DamageCase{"DemoVersionRefused", "DBDEMO", ".dat", DamageCase::Replace, 0, 1, "002.200.000", "001.000.000",
                   "Resource database DBDEMO is not accepted: its version 001.000.000"},
        DamageCase{"EditorIndexZeroed", "DBRED", ".idx", DamageCase::Zero, 0, 1, nullptr, nullptr,
                   "Can't open resource database: DBRED"},
        DamageCase{"DemoDefinitionsCut", "DBDEMO", ".dfn", DamageCase::Truncate, 0.5},
        DamageCase{"EditorDataHalved", "DBRED", ".dat", DamageCase::Truncate, 0.5},
        DamageCase{"DemoDataHalved", "DBDEMO", ".dat", DamageCase::Truncate, 0.5},
        DamageCase{"EditorDataEndZeroed", "DBRED", ".dat", DamageCase::Zero, 0.6, 1},
        DamageCase{"DemoDataEndZeroed", "DBDEMO", ".dat", DamageCase::Zero, 0.6, 1},
        DamageCase{"EditorDataStartFlipped", "DBRED", ".dat", DamageCase::Flip, 0.05, 0.4},
        DamageCase{"DemoDataMiddleFlipped", "DBDEMO", ".dat", DamageCase::Flip, 0.3, 0.7}),
    [](const ::testing::TestParamInfo<DamageCase> &info) { return std::string(info.param.name); });

}  // namespace
