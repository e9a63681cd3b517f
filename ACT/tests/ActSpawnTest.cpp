// The execute action: the program starts with each argument whole, is not waited for, and
// leaves no zombie once it has ended.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ACTPRO.h"
#include "ActTestSupport.h"
#include "SYSPRO.h"

namespace fs = std::filesystem;

namespace {

class ActSpawnTest : public ActTest {
protected:
    void SetUp() override
    {
        ActTest::SetUp();
        char pattern[] = "/tmp/tolmo-spawn-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override
    {
        ActTest::TearDown();
        fs::remove_all(root);
    }

    // Runs an execute action of the helper program (by its framework path with the suffix)
    // with the arguments; the action error code.
    SHORT Execute(const std::string &suffix, const Strings &args)
    {
        ACTREC *a = NewAction(ActTexecute);
        a->u.execute.name = Text(("\"C:" + std::string(ACT_ARGV_DUMP) + suffix).c_str());
        a->u.execute.args = Args(args);
        ActDefaultActionHandler(a, nullptr);
        FreeAction(a);
        SHORT code = -1;
        ActQueryError(&code);
        return code;
    }

    // The arguments the helper wrote, once it has written them (bounded wait).
    static Strings ArgumentsIn(const std::string &file)
    {
        for (int i = 0; i < 1000 && !fs::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(file, std::ios::binary);
        std::string all(std::istreambuf_iterator<char>(in), {});
        Strings args;
        for (std::size_t start = 0, end; (end = all.find('\0', start)) != std::string::npos; start = end + 1)
            args.push_back(all.substr(start, end - start));
        return args;
    }

    // Reaps until every started program has ended (bounded wait); true when none is left.
    static bool AllReaped()
    {
        for (int i = 0; i < 1000; ++i) {
            if (SysReapProcesses() == 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::string root;
};

}  // namespace

TEST_F(ActSpawnTest, ArgumentsArriveWholeAndNoZombieStays)
{
    std::string out = root + "/args";
    SetGuiText("Entry$", "two words; rm -rf \"$HOME\"");
    ASSERT_EQ(Execute("", {"\"" + out, "\"a b", "Entry$", "\"", "*", "\"c\\d"}), 0);
    EXPECT_EQ(ArgumentsIn(out), (Strings{"a b", "two words; rm -rf \"$HOME\"", "", "*", "c\\d"}));
    ASSERT_TRUE(AllReaped());
    // No child of this process is left, ended or not.
    int status = 0;
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(ActSpawnTest, ProgramNamesAndLimits)
{
    // The name of a framework program carries ".EXE"; the file here does not.
    std::string out = root + "/exe";
    ASSERT_EQ(Execute(".EXE", {"\"" + out, "\"x"}), 0);
    EXPECT_EQ(ArgumentsIn(out), (Strings{"x"}));
    EXPECT_EQ(Execute(".missing", {"\"" + out}), 1);
    // Name and arguments must fit the 500-byte start block.
    std::string longArg(500, 'x');
    EXPECT_EQ(Execute("", {"\"" + root + "/never", "\"" + longArg}), 1);
    ASSERT_TRUE(AllReaped());
    EXPECT_FALSE(fs::exists(root + "/never"));
    EXPECT_EQ(SysSpawnProcess(nullptr, nullptr), RtnError);
    EXPECT_EQ(SysSpawnProcess("", nullptr), RtnError);
}
