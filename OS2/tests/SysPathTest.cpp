// Drives, current directories and the mapping of framework paths onto POSIX paths.
#include <climits>
#include <optional>

#include "SYSINT.h"
#include "TempDrive.h"

namespace {

// Checks how framework paths become POSIX paths and how full, current and application paths are
// spelled in return, mostly with tables of cases run against a small tree on drive T:. The drive
// table, the current drive and each drive's directory are state of the process, shared by all the
// calls. A test that changes TOLMO_DRIVES therefore calls SysResetDrives before it looks at the
// result, and the base fixture resets once more at the end.
class SysPath : public TempDrive {
protected:
    void SetUp() override
    {
        // The base comes first because it sets root; with root still empty, the directory would be
        // made at /Sub.
        TempDrive::SetUp();
        MakeDir("Sub/Deep");
        MakeFile("Sub/Data.txt", "hello");
    }
    // A refused path gives an empty optional, which no mapped text equals, so one comparison
    // checks both status and result.
    std::optional<std::string> Map(const std::string &path)
    {
        std::string native;
        if (SysMapPath(path.c_str(), &native) != RtnOk)
            return std::nullopt;
        return native;
    }
    // EXPECT is used because ASSERT cannot return from a function with a result; a failed call
    // gives "<null>".
    static std::string CurrentPath()
    {
        Owned text;
        EXPECT_EQ(SysGetCurrentPath(&text), RtnOk);
        return text.str();
    }
};

TEST_F(SysPath, MapsFrameworkPathsOntoTheDrive)
{
    // The relative cases rely on SetUp leaving T: current at its root. In the case with three
    // "..", Sub is entered, the first ".." returns to the root, the other two stay there, and Sub
    // is entered again.
    struct Case {
        std::string path;
        std::string native;  // below the drive's root
    } cases[] = {
        {"T:\\", ""},
        {"T:", ""},
        {"T:\\Sub\\Data.txt", "Sub/Data.txt"},
        {"T:\\SUB\\DATA.TXT", "Sub/Data.txt"},     // found without regard to case
        {"t:/sub/data.txt", "Sub/Data.txt"},       // lower-case drive, forward slashes
        {"T:\\Sub\\..\\..\\..\\Sub", "Sub"},        // ".." stops at the root
        {"T:\\.\\Sub\\.\\\\Deep\\", "Sub/Deep"},
        {"T:\\SUB\\NEW.TXT", "Sub/NEW.TXT"},       // a new name keeps its case
        {"T:\\NOPE\\DATA.TXT", "NOPE/DATA.TXT"},
        {"\\SUB", "Sub"},                          // the current drive
        {"sub\\deep", "Sub/Deep"},                 // the current directory (the root)
        {"..\\..", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Map(c.path), Native(c.native)) << c.path;
    // C: stands for the POSIX root although TOLMO_DRIVES names only T:.
    EXPECT_EQ(Map("C:\\tmp"), "/tmp");
    EXPECT_EQ(Map("C:\\..\\tmp\\.."), "/");
}

TEST_F(SysPath, RefusesPathsThatCannotBeMapped)
{
    std::string longName(NAME_MAX + 1, 'x');
    std::string overInput = "T:";
    // Each turn adds 251 characters; with a PATH_MAX of 4096 it stops after 17 turns at 4269.
    while (overInput.size() < PATH_MAX)
        overInput += "\\" + std::string(250, 'y');
    std::string overNative = "T:";  // under PATH_MAX as written, not below the root
    // As written this is 2 + 16 * 255 = 4082 characters, under 4096. Below the root, "T:" gives
    // way to a 21-character directory, which makes 4101. Each name stays within NAME_MAX, so only
    // the total is at fault.
    for (int i = 0; i < 16; ++i)
        overNative += "\\" + std::string(254, 'z');
    ASSERT_LT(overNative.size(), static_cast<std::size_t>(PATH_MAX));
    for (const std::string &path : {std::string("Q:\\X"), std::string("1:\\X"), std::string(""),
                                    std::string("\\\\server\\share"), "T:\\" + longName, overInput, overNative}) {
        // The old text makes it visible that a refusal also empties the result.
        std::string native = "stale";
        EXPECT_EQ(SysMapPath(path.c_str(), &native), RtnError) << path.substr(0, 40);
        EXPECT_EQ(native, "");
    }
    std::string native;
    EXPECT_EQ(SysMapPath(nullptr, &native), RtnError);
    EXPECT_EQ(SysMapPath("T:\\", nullptr), RtnError);
}

TEST_F(SysPath, NamesDifferingOnlyInCasePreferExactThenByteOrder)
{
    // The files are made in another order than byte order, so creation order cannot explain the
    // result for "aB".
    MakeFile("ab", "lower");
    MakeFile("AB", "upper");
    MakeFile("Ab", "mixed");
    EXPECT_EQ(Map("T:\\ab"), Native("ab"));
    EXPECT_EQ(Map("T:\\Ab"), Native("Ab"));
    EXPECT_EQ(Map("T:\\aB"), Native("AB"));  // "AB" < "Ab" < "ab"
}

TEST_F(SysPath, EachDriveKeepsItsOwnCurrentDirectory)
{
    MakeDir("u/X");
    setenv("TOLMO_DRIVES", ("T=" + root + ";U=" + Native("u")).c_str(), 1);
    SysResetDrives();
    // The reset dropped the drive chosen in SetUp.
    ASSERT_EQ(SysSetCurrentDrive("T"), RtnOk);
    ASSERT_EQ(SysSetCurrentPath("T:\\SUB\\"), RtnOk);
    ASSERT_EQ(SysSetCurrentPath("U:\\x"), RtnOk);  // sets U's directory, not the drive

    EXPECT_EQ(CurrentPath(), "T:\\Sub\\");         // the names as they are on disk
    EXPECT_EQ(Map("data.txt"), Native("Sub/Data.txt"));
    // Without a backslash after the colon the path starts at U's current directory, with one at
    // U's root.
    EXPECT_EQ(Map("U:file"), Native("u/X/file"));
    EXPECT_EQ(Map("U:\\"), Native("u"));

    ASSERT_EQ(SysSetCurrentDrive("[-U-]"), RtnOk);
    Owned drive;
    ASSERT_EQ(SysGetCurrentDrive(&drive), RtnOk);
    EXPECT_EQ(drive.str(), "U:");
    EXPECT_EQ(CurrentPath(), "U:\\X\\");
    EXPECT_EQ(Map(".."), Native("u"));
    EXPECT_EQ(Map("T:deep"), Native("Sub/Deep"));
}

TEST_F(SysPath, SetCurrentPathNeedsAnExistingDirectory)
{
    // Starting below the root would reveal a failed call that fell back to the root.
    ASSERT_EQ(SysSetCurrentPath("T:\\Sub\\Deep\\"), RtnOk);
    for (const char *path : {"T:\\Sub\\Data.txt", "T:\\Missing", "Q:\\", "\\\\srv\\x", ""})
        EXPECT_EQ(SysSetCurrentPath(path), RtnError) << path;
    EXPECT_EQ(SysSetCurrentPath(nullptr), RtnError);
    EXPECT_EQ(CurrentPath(), "T:\\Sub\\Deep\\");  // failures leave it

    EXPECT_EQ(SysSetCurrentPath("\\"), RtnOk);
    EXPECT_EQ(CurrentPath(), "T:\\");
    ASSERT_EQ(SysSetCurrentPath("C:\\"), RtnOk);
    ASSERT_EQ(SysSetCurrentDrive("C"), RtnOk);
    EXPECT_EQ(CurrentPath(), "C:\\");
}

TEST_F(SysPath, SetCurrentDriveTakesALetterOrADriveEntry)
{
    // Lower-case letters are refused here, although a path may begin with "t:".
    struct Case {
        const char *text;
        RtnStatus result;
    } cases[] = {
        {"T", RtnOk}, {"[-T-]", RtnOk}, {"T:", RtnOk}, {"C", RtnOk},
        {"t", RtnError}, {"[-t-]", RtnError}, {"[", RtnError}, {"[-", RtnError},
        {"Q", RtnError}, {"[-Q-]", RtnError}, {"", RtnError}, {"1", RtnError},
    };
    for (const Case &c : cases) {
        // Each case starts from C:, so none depends on the one before.
        ASSERT_EQ(SysSetCurrentDrive("C"), RtnOk);
        EXPECT_EQ(SysSetCurrentDrive(c.text), c.result) << c.text;
    }
    EXPECT_EQ(SysSetCurrentDrive(nullptr), RtnError);
    EXPECT_EQ(SysGetCurrentDrive(nullptr), RtnError);
}

TEST_F(SysPath, CurrentPathFitsItsLimit)
{
    // The reported text adds "T:\" and a closing backslash: 127 gives 131 characters, which fit,
    // and 128 gives 132, which do not. Setting the longer directory still succeeds; only reporting
    // it fails.
    std::string fits(127, 'f'), over(128, 'o');
    MakeDir(fits);
    MakeDir(over);
    ASSERT_EQ(SysSetCurrentPath(("T:\\" + fits).c_str()), RtnOk);
    EXPECT_EQ(CurrentPath(), "T:\\" + fits + "\\");

    ASSERT_EQ(SysSetCurrentPath(("T:\\" + over).c_str()), RtnOk);
    Owned text;
    // A start value other than null shows that the failure sets null; Owned does not free this
    // one.
    text.text = NULL_CHARARRAY;
    EXPECT_EQ(SysGetCurrentPath(&text), RtnError);
    EXPECT_EQ(text.text, nullptr);
    EXPECT_EQ(SysGetCurrentPath(nullptr), RtnError);
}

TEST_F(SysPath, MakeFullPathKeepsTheSpellingOnDiskAndReachesTheSameFile)
{
    ASSERT_EQ(SysSetCurrentPath("T:\\Sub"), RtnOk);
    MakeDir("MyDir");
    MakeDir("mydir");
    // Unlike the current path, a full path ends in a backslash only at a drive's root.
    struct Case {
        const char *path;
        const char *full;
    } cases[] = {
        {"data.txt", "T:\\Sub\\Data.txt"},     // found without regard to case
        {"..\\x", "T:\\x"},                    // new names keep the caller's spelling
        {"T:\\a\\..\\..\\b", "T:\\b"},
        {"\\", "T:\\"},
        {"T:", "T:\\Sub"},
        {"DEEP\\", "T:\\Sub\\Deep"},
        {"C:\\tmp\\", "C:\\tmp"},
        {"t:\\mydir\\f", "T:\\mydir\\f"},     // an exact match wins over a folded one
        {"t:\\MyDir\\f", "T:\\MyDir\\f"},
        {"t:\\MYDIR\\New", "T:\\MyDir\\New"},  // else the first in byte order
        {"T:\\nope\\SUB", "T:\\nope\\SUB"},    // nothing is looked up below a missing name
    };
    for (const Case &c : cases) {
        Owned full;
        EXPECT_EQ(SysMakeFullPath(c.path, &full), RtnOk) << c.path;
        EXPECT_EQ(full.str(), c.full);
    }
    // The last path comes to 3 + 125 = 128 characters and is refused for its length, since the
    // name alone is short enough for a file.
    for (const std::string &path : {std::string("Q:\\x"), std::string(""), "T:\\" + std::string(125, 'n')}) {
        Owned full;
        EXPECT_EQ(SysMakeFullPath(path.c_str(), &full), RtnError) << path;
        EXPECT_EQ(full.text, nullptr);
    }
    Owned none;
    EXPECT_EQ(SysMakeFullPath(nullptr, &none), RtnError);
    EXPECT_EQ(SysMakeFullPath("x", nullptr), RtnError);

    Owned full;
    ASSERT_EQ(SysMakeFullPath("data.txt", &full), RtnOk);
    int fd = SysFileOpen(full.text, SysFileRead);
    ASSERT_GE(fd, 0);
    // The zeros end the text after the five bytes read.
    char buffer[8] = {};
    EXPECT_EQ(SysFileReadAt(fd, 0, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "hello");
    EXPECT_EQ(SysFileClose(fd), RtnOk);
}

TEST_F(SysPath, StartsInTheProcessWorkingDirectory)
{
    char cwd[PATH_MAX], real[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_NE(realpath(cwd, real), nullptr);
    SysResetDrives();
    EXPECT_EQ(Map("."), real);

    // Inside a drive's root, that drive (the longest root) becomes current.
    ASSERT_EQ(chdir(Native("Sub/Deep").c_str()), 0);
    SysResetDrives();
    // Going back before the checks shows that the reset stored the directory, and lets TearDown
    // remove the tree from outside it.
    ASSERT_EQ(chdir(cwd), 0);
    Owned drive;
    ASSERT_EQ(SysGetCurrentDrive(&drive), RtnOk);
    EXPECT_EQ(drive.str(), "T:");
    EXPECT_EQ(CurrentPath(), "T:\\Sub\\Deep\\");
}

TEST_F(SysPath, DrivesComeFromTheEnvironment)
{
    // Only D, e and T are taken from this list: the letter is raised to upper case, closing
    // slashes are dropped, and entries with no letter, no root or a relative root are skipped. C:
    // is there without being named.
    setenv("TOLMO_DRIVES", ("D=/tmp/tolmo-none;;bad;e=/tmp/b//;F=relative;G=;7=/x;T=" + root).c_str(), 1);
    SysResetDrives();
    String *volumes = nullptr;
    ASSERT_EQ(SysFindVolume(&volumes), RtnOk);
    EXPECT_EQ(TakeTexts(volumes), (std::vector<std::string>{"C:", "D:", "E:", "T:"}));
    EXPECT_EQ(Map("E:\\x"), "/tmp/b/x");
    EXPECT_EQ(Map("F:\\x"), std::nullopt);
    EXPECT_EQ(SysFindVolume(nullptr), RtnError);

    setenv("TOLMO_DRIVES", ("C=" + root).c_str(), 1);  // C: may be put elsewhere too
    SysResetDrives();
    EXPECT_EQ(Map("C:\\sub"), Native("Sub"));
}

TEST_F(SysPath, ApplicationPathMapsBackToTheProgramsDirectory)
{
    char exe[PATH_MAX] = {};
    // readlink writes no terminator, so one zero byte is kept back.
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    std::filesystem::path dir = std::filesystem::path(exe).parent_path();

    Owned path;
    ASSERT_EQ(SysGetApplicationPath(&path), RtnOk);
    EXPECT_TRUE(std::string(path.text).starts_with("C:\\")) << path.str();
    EXPECT_TRUE(std::string(path.text).ends_with("\\")) << path.str();
    EXPECT_EQ(Map(path.text), dir.string());

    // The longest root that holds the program wins.
    setenv("TOLMO_DRIVES", ("E=" + dir.parent_path().string() + ";F=" + dir.string()).c_str(), 1);
    SysResetDrives();
    Owned mapped;
    ASSERT_EQ(SysGetApplicationPath(&mapped), RtnOk);
    // C:, E: and F: all hold the program; F: is its very directory, so nothing follows the root.
    EXPECT_EQ(mapped.str(), "F:\\");
    EXPECT_EQ(SysGetApplicationPath(nullptr), RtnError);
}

TEST(SysWildCard, MatchesWithoutRegardToCase)
{
    // A pattern must cover the whole name: "*a*b" takes "xaxb" but not "xaxbc". The ending ".*"
    // also accepts a name without a dot, while "*." does not match "foo".
    struct Case {
        const char *pattern;
        const char *name;
        bool match;
    } cases[] = {
        {"*.*", "FOO", true},          {"*.*", "foo.txt", true},     {"*.*", ".profile", true},
        {"*.TXT", "a.txt", true},      {"*.TXT", "a.txt.bak", false}, {"*.txt", "atxt", false},
        {"A?C", "abc", true},          {"A?C", "ac", false},          {"A?C", "abcd", false},
        {"FOO.*", "foo", true},        {"FOO.*", "foobar", false},    {"*.", "foo", false},
        {"F*O", "FxyzO", true},        {"*a*b", "xaxb", true},        {"*a*b", "xaxbc", false},
        {"DBRED.IDX", "dbred.idx", true}, {"DBRED", "dbred.idx", false}, {"?", "..", false},
        {"*", "anything", true},       {"**x", "x", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sys::wildMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

}  // namespace
