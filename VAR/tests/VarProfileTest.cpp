// Profiles: the store's file (round trips of any text, deletion, damaged files, the system
// profile, replacement through a new file) and profile variables on top of it.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "SYSPRO.h"
#include "VarTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Runs the profile store against real files, then reads and writes such files through profile
// variables. SetUp gives a test its own temporary directory and points XDG_CONFIG_HOME into it, so
// the system profile lands there too. A file has two names here: Path gives the framework form
// that the store takes, Native the operating system's form, through which Put plants raw bytes and
// Contents checks them. ReadEntry folds value and status into one string to compare. TearDown puts
// the environment back, then clears the directory away.
class VarProfileTest : public VarTest {
protected:
    void SetUp() override
    {
        VarTest::SetUp();
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string.
        std::string pattern = (fs::temp_directory_path() / "varprofXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        const char *config = std::getenv("XDG_CONFIG_HOME");
        // An unset variable and an empty one both leave savedConfig empty; this flag tells them
        // apart, so that TearDown can unset the one and set the other.
        hadConfig = config != nullptr;
        savedConfig = config ? config : "";
        // The config directory is named but not created. The system profile test relies on that
        // when it checks that a delete makes nothing.
        setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
        SysResetDrives();
    }
    void TearDown() override
    {
        if (hadConfig)
            setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        // Removing entries needs write and search permission on their directory, so the owner's
        // rights are added back first, on the top directory before the iterator opens it. The
        // error_code overloads keep a failed step from throwing out of the cleanup.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (const auto &entry : fs::recursive_directory_iterator(dir, ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir, ignored);
        VarTest::TearDown();
    }

    // The framework path of a file in the test's directory.
    std::string Path(const std::string &name) const
    {
        // With dir "/tmp/varprofAb" and name "p.ini" this gives "C:\tmp\varprofAb\p.ini". A name
        // may bring its own backslashes, as "nowhere\p.ini" does.
        std::string path = "C:" + dir + "/" + name;
        for (char &c : path)
            if (c == '/')
                c = '\\';
        return path;
    }
    std::string Native(const std::string &name) const { return dir + "/" + name; }
    static std::string Contents(const std::string &native)
    {
        // Binary mode keeps carriage returns as they are. A file that cannot be opened gives an
        // empty string, just like an empty file, so existence has to be checked separately.
        std::ifstream in(native, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void Put(const std::string &native, const std::string &text)
    {
        // The stream closes when the function returns, so the bytes are in the file before the
        // store opens it.
        std::ofstream out(native, std::ios::binary | std::ios::trunc);
        out << text;
    }
    // A successful read gives the value, a failed one its status in angle brackets, such as
    // "<-1>". "<unset>" would show a read that reported success without storing a value.
    static std::string ReadEntry(const char *file, const char *app, const char *key, RtnStatus *status = nullptr)
    {
        std::string value = "<unset>";
        RtnStatus s = SysReadProfileString(file, app, key, &value);
        if (status)
            *status = s;
        return s == RtnOk ? value : "<" + std::to_string(s) + ">";
    }
    // Every file in a directory, by name.
    static Strings Files(const std::string &native)
    {
        Strings names;
        for (const auto &entry : fs::directory_iterator(native))
            names.push_back(entry.path().filename().string());
        // directory_iterator promises no order; sorting lets a test compare against a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string dir;
    std::string savedConfig;
    bool hadConfig = false;
};

// ---- The store ------------------------------------------------------------------------------

TEST_F(VarProfileTest, AnyTextRoundTripsAsApplicationKeyAndValue)
{
    std::string file = Path("odd.ini");
    // These texts would clash with the file's own syntax if stored raw. "\\x41" is the four
    // characters backslash, x, 4, 1 and must not come back as "A"; "\\\\n" is two backslashes and
    // an n and must not turn into a line break.
    const std::vector<std::string> texts = {
        "plain", "a=b", "[section]", "]", "[", ";comment", "semi;colon", "line\nbreak", "cr\rlf\r\n",
        "back\\slash", "\\x41", "tab\there", " leading", "trailing ", "\x01\x1f\x7f", "ünïcödé ✓",
        "=", "==", "\\", "\\\\n",
    };
    // Each text as an application, as a key and as a value, against neighbours that must stay.
    for (const std::string &t : texts) {
        ASSERT_EQ(SysWriteProfileString(file.c_str(), t.c_str(), "key", "v"), RtnOk) << t;
        ASSERT_EQ(SysWriteProfileString(file.c_str(), "app", t.c_str(), t.c_str()), RtnOk) << t;
    }
    // An empty value is an entry like any other: it reads back as "" and not as the "<-1>" of a
    // missing key.
    ASSERT_EQ(SysWriteProfileString(file.c_str(), "app", "empty", ""), RtnOk);
    // Reading starts after the last write, so a later write that spoiled an earlier entry would
    // show here.
    for (const std::string &t : texts) {
        EXPECT_EQ(ReadEntry(file.c_str(), t.c_str(), "key"), "v") << t;
        EXPECT_EQ(ReadEntry(file.c_str(), "app", t.c_str()), t) << t;
    }
    EXPECT_EQ(ReadEntry(file.c_str(), "app", "empty"), "");
    // Names are compared exactly.
    EXPECT_EQ(ReadEntry(file.c_str(), "APP", "plain"), "<-1>");
    // The trailing blank is part of the name; a store that trimmed names would find "plain" here.
    EXPECT_EQ(ReadEntry(file.c_str(), "app", "plain "), "<-1>");
    // The file is lines of text: no raw control character but the line ends.
    std::string text = Contents(Native("odd.ini"));
    // Plain char may be signed, and then the bytes of "ünïcödé" would be negative and fail the
    // comparison; the cast avoids that. The tab, 0x09, is below 0x20 too, so it has to be stored
    // escaped.
    for (char c : text)
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n') << static_cast<int>(c);
    EXPECT_NE(text.find("[app]\n"), std::string::npos);
    // The text "a=b" is both key and value here. Its own equals signs are escaped, which leaves
    // the unescaped one as the separator.
    EXPECT_NE(text.find("a\\=b=a\\=b\n"), std::string::npos);
    // Nothing is left beside the profile.
    EXPECT_EQ(Files(dir), Strings{"odd.ini"});
}

TEST_F(VarProfileTest, WritesReplaceAndDeleteEntries)
{
    std::string file = Path("p.ini");
    const char *f = file.c_str();
    ASSERT_EQ(SysWriteProfileString(f, "one", "a", "1"), RtnOk);
    ASSERT_EQ(SysWriteProfileString(f, "one", "b", "2"), RtnOk);
    ASSERT_EQ(SysWriteProfileString(f, "two", "a", "3"), RtnOk);
    ASSERT_EQ(SysWriteProfileString(f, "one", "a", "changed"), RtnOk);
    // The changed key keeps its place before b. One empty line parts two applications and none
    // follows the last.
    EXPECT_EQ(Contents(Native("p.ini")), "[one]\na=changed\nb=2\n\n[two]\na=3\n");
    // A null text deletes the key; the application goes with its last key.
    ASSERT_EQ(SysWriteProfileString(f, "one", "a", nullptr), RtnOk);
    EXPECT_EQ(ReadEntry(f, "one", "a"), "<-1>");
    EXPECT_EQ(ReadEntry(f, "one", "b"), "2");
    ASSERT_EQ(SysWriteProfileString(f, "two", "a", nullptr), RtnOk);
    // With "two" gone, the empty line that parted it from "one" is gone as well.
    EXPECT_EQ(Contents(Native("p.ini")), "[one]\nb=2\n");
    // A null key deletes the application.
    ASSERT_EQ(SysWriteProfileString(f, "two", "x", "y"), RtnOk);
    ASSERT_EQ(SysWriteProfileString(f, "one", nullptr, nullptr), RtnOk);
    EXPECT_EQ(Contents(Native("p.ini")), "[two]\nx=y\n");
    // Deleting what is not there changes nothing; so does writing the same text.
    struct stat before, after;
    ASSERT_EQ(stat(Native("p.ini").c_str(), &before), 0);
    EXPECT_EQ(SysWriteProfileString(f, "none", "x", nullptr), RtnOk);
    EXPECT_EQ(SysWriteProfileString(f, "two", "none", nullptr), RtnOk);
    EXPECT_EQ(SysWriteProfileString(f, "none", nullptr, nullptr), RtnOk);
    EXPECT_EQ(SysWriteProfileString(f, "two", "x", "y"), RtnOk);
    ASSERT_EQ(stat(Native("p.ini").c_str(), &after), 0);
    // A write puts a new file in place of the old one, which would change the inode even when the
    // bytes are equal. The same inode shows that no replacement took place.
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(Contents(Native("p.ini")), "[two]\nx=y\n");
    // Names must not be empty.
    EXPECT_EQ(SysWriteProfileString(f, "", "x", "y"), RtnError);
    EXPECT_EQ(SysWriteProfileString(f, nullptr, "x", "y"), RtnError);
    // An empty key is refused and not treated like a null key, which with a null text deletes the
    // whole application.
    EXPECT_EQ(SysWriteProfileString(f, "two", "", "y"), RtnError);
    // Reading with an empty or null name gives the same status as a missing entry.
    EXPECT_EQ(ReadEntry(f, "two", ""), "<-1>");
    EXPECT_EQ(ReadEntry(f, "", "x"), "<-1>");
    EXPECT_EQ(ReadEntry(f, "two", nullptr), "<-1>");
    std::string value;
    // The entry exists, so the null destination is the one reason for this failure.
    EXPECT_EQ(SysReadProfileString(f, "two", "x", nullptr), RtnError);
}

TEST_F(VarProfileTest, HandWrittenProfilesAreReadLeniently)
{
    // Mixes a UTF-8 byte order mark, a comment, both kinds of line end, a second [one] section and
    // a last line without a line end.
    Put(Native("hand.ini"), "\xEF\xBB\xBF; settings\r\n\r\n[one]\r\na=1\r\n[two]\nb=2\n[one]\nc=3\na=again\n;[three]\nnoeol=x");
    std::string file = Path("hand.ini");
    // The two [one] sections count as one, and the later "a=again" wins over "a=1".
    EXPECT_EQ(ReadEntry(file.c_str(), "one", "a"), "again");
    EXPECT_EQ(ReadEntry(file.c_str(), "one", "c"), "3");
    EXPECT_EQ(ReadEntry(file.c_str(), "two", "b"), "2");
    // The commented-out application line leaves the last key in [one].
    EXPECT_EQ(ReadEntry(file.c_str(), "one", "noeol"), "x");
    EXPECT_EQ(ReadEntry(file.c_str(), "three", "noeol"), "<-1>");
    // A rewrite keeps every entry, in the order first seen.
    ASSERT_EQ(SysWriteProfileString(file.c_str(), "two", "d", "4"), RtnOk);
    // Key a keeps the position of its first appearance although its value came last. The byte
    // order mark, the comments and the carriage returns do not survive the rewrite.
    EXPECT_EQ(Contents(Native("hand.ini")), "[one]\na=again\nc=3\nnoeol=x\n\n[two]\nb=2\nd=4\n");
}

TEST_F(VarProfileTest, ADamagedProfileIsNeitherReadNorReplaced)
{
    // In "[esc\\]" the backslash escapes the bracket, so the header stays open. "\\x4" has one hex
    // digit where two are needed, and "\\x00" would put a NUL into a value. The text with a raw
    // NUL passes its length, 15, because building from the pointer alone would stop at that byte.
    const std::vector<std::string> damaged = {
        "key=before any application\n",
        "[]\nk=v\n",
        "[open\nk=v\n",
        "[a]b]\nk=v\n",
        "[esc\\]\nk=v\n",
        "[a]\nno separator\n",
        "[a]\n=empty key\n",
        "[a]\nk=bad \\q escape\n",
        "[a]\nk=trailing \\",
        "[a]\nk=\\x00\n",
        "[a]\nk=\\xG1\n",
        "[a]\nk=\\x4\n",
        std::string("[a]\nk=nul\0byte\n", 15),
        "[a]\n" + std::string(std::size_t{4} << 20, 'x') + "\n",
    };
    std::string file = Path("bad.ini");
    for (const std::string &text : damaged) {
        Put(Native("bad.ini"), text);
        // One of the texts is over 4 MiB long, so a failure message shows no more than the first
        // 24 bytes.
        std::string shown = text.substr(0, 24);
        // Status -2 means damaged, as opposed to -1 for an entry that is not there.
        EXPECT_EQ(ReadEntry(file.c_str(), "a", "k"), "<-2>") << shown;
        EXPECT_EQ(SysWriteProfileString(file.c_str(), "a", "k", "v"), SysProfileDamaged) << shown;
        // Deleting means rewriting the file as well, so it is refused for the same reason.
        EXPECT_EQ(SysWriteProfileString(file.c_str(), "a", nullptr, nullptr), SysProfileDamaged) << shown;
        EXPECT_EQ(Contents(Native("bad.ini")), text) << shown;
    }
    // A profile variable on a damaged file fails cleanly and falls back to its default.
    Put(Native("bad.ini"), "[a]\nk=\\q\n");
    // A leading quote marks a literal text; without it the text would name a variable, as "app$"
    // does further down.
    PROFILEVARREC part{Text("\"" + file), Text("\"a"), Text("\"k")};
    VARREC var{};
    var.vtype = VarTprofile;
    var.u.profile.var = &part;
    var.defval = Text("fallback");
    String text = nullptr;
    // The read reports success because the default stands in, so the caller does not learn of the
    // damage. A write has nothing to stand in for it and fails.
    ASSERT_EQ(VarRetrieveVariable(false, &var, nullptr, DataTstring, &text, 0), RtnOk);
    EXPECT_EQ(Take(text), "fallback");
    const char *value = "v";
    EXPECT_EQ(VarModifyVariable(&var, nullptr, DataTstring, &value), RtnError);
    EXPECT_EQ(Contents(Native("bad.ini")), "[a]\nk=\\q\n");
}

TEST_F(VarProfileTest, FilesThatCannotBeWrittenStayAsTheyWere)
{
    // A read-only profile.
    std::string file = Path("ro.ini");
    Put(Native("ro.ini"), "[a]\nk=old\n");
    ASSERT_EQ(chmod(Native("ro.ini").c_str(), 0444), 0);
    // Renaming a new file over the old one needs write permission on the directory, not on the
    // file. The store therefore has to respect the file's own mode for this write to fail.
    EXPECT_EQ(SysWriteProfileString(file.c_str(), "a", "k", "new"), RtnError);
    EXPECT_EQ(ReadEntry(file.c_str(), "a", "k"), "old");
    // A profile in a directory that does not exist, and a directory as the profile.
    std::string missing = Path("nowhere\\p.ini");
    EXPECT_EQ(SysWriteProfileString(missing.c_str(), "a", "k", "v"), RtnError);
    // The directory of a named profile is not created, unlike the directories of the system
    // profile.
    EXPECT_FALSE(fs::exists(Native("nowhere")));
    ASSERT_TRUE(fs::create_directory(Native("sub")));
    EXPECT_EQ(SysWriteProfileString(Path("sub").c_str(), "a", "k", "v"), RtnError);
    EXPECT_EQ(ReadEntry(Path("sub").c_str(), "a", "k"), "<-1>");
    // A missing profile reads nothing; a path that cannot be mapped fails.
    EXPECT_EQ(ReadEntry(Path("absent.ini").c_str(), "a", "k"), "<-1>");
    EXPECT_EQ(SysWriteProfileString("Q:\\no drive.ini", "a", "k", "v"), RtnError);
    // The exact list also shows that the failed writes left no temporary file behind.
    EXPECT_EQ(Files(dir), (Strings{"ro.ini", "sub"}));
}

TEST_F(VarProfileTest, AFifoInPlaceOfTheProfileFailsAtOnce)
{
    // Opening a FIFO for reading waits for a writer unless it is opened without blocking.
    ASSERT_EQ(mkfifo(Native("fifo.ini").c_str(), 0600), 0);
    std::string file = Path("fifo.ini");
    // A blocking open would hang the test at this point and not merely fail it.
    EXPECT_EQ(ReadEntry(file.c_str(), "a", "k"), "<-1>");
    EXPECT_EQ(SysWriteProfileString(file.c_str(), "a", "k", "v"), RtnError);
    struct stat st;
    // lstat looks at the entry itself; it must still be the FIFO and not a regular file put in its
    // place.
    ASSERT_EQ(lstat(Native("fifo.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(Files(dir), (Strings{"fifo.ini"}));
}

TEST_F(VarProfileTest, AProfileOfManySectionsAndKeysIsReadAndWrittenWhole)
{
    // 100,000 sections, the last repeated, and one section of 20,000 keys: looked up one by
    // one, reading such a file took minutes.
    constexpr int Sections = 100000, Keys = 20000;
    std::string text;
    for (int i = 0; i < Sections; ++i)
        text += "[s" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
    text += "[s0]\nextra=again\n[many]\n";
    for (int i = 0; i < Keys; ++i)
        text += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    Put(Native("big.ini"), text);
    std::string file = Path("big.ini");
    // Looks up the last of the numbered sections, then the key that the repeated [s0] added, then
    // the last key of the large section.
    EXPECT_EQ(ReadEntry(file.c_str(), "s99999", "k"), "99999");
    EXPECT_EQ(ReadEntry(file.c_str(), "s0", "extra"), "again");
    EXPECT_EQ(ReadEntry(file.c_str(), "many", "k19999"), "19999");
    // Deleting a section and a key moves the later ones up; their lookups still hold.
    ASSERT_EQ(SysWriteProfileString(file.c_str(), "s1", nullptr, nullptr), RtnOk);
    ASSERT_EQ(SysWriteProfileString(file.c_str(), "many", "k0", nullptr), RtnOk);
    // This section and the key below lie behind the deleted ones, so a stale position would change
    // the wrong entry or add a second one.
    ASSERT_EQ(SysWriteProfileString(file.c_str(), "s99999", "k", "changed"), RtnOk);
    ASSERT_EQ(SysWriteProfileString(file.c_str(), "many", "k19999", "changed"), RtnOk);
    ASSERT_EQ(SysWriteProfileString(file.c_str(), "new", "k", "v"), RtnOk);
    EXPECT_EQ(ReadEntry(file.c_str(), "s1", "k"), "<-1>");
    EXPECT_EQ(ReadEntry(file.c_str(), "s2", "k"), "2");
    EXPECT_EQ(ReadEntry(file.c_str(), "s99999", "k"), "changed");
    EXPECT_EQ(ReadEntry(file.c_str(), "many", "k0"), "<-1>");
    EXPECT_EQ(ReadEntry(file.c_str(), "many", "k1"), "1");
    EXPECT_EQ(ReadEntry(file.c_str(), "many", "k19999"), "changed");
    std::string written = Contents(Native("big.ini"));
    // rfind with position 0 can match at the start alone, so this is a prefix test. The repeated
    // [s0] has been merged into the first, and [s2] follows it because s1 was deleted.
    EXPECT_EQ(written.rfind("[s0]\nk=0\nextra=again\n\n[s2]\n", 0), 0u) << written.substr(0, 40);
    EXPECT_NE(written.find("[many]\nk1=1\n"), std::string::npos);
    EXPECT_TRUE(written.ends_with("\n\n[new]\nk=v\n")) << written.substr(written.size() - 20);
}

TEST_F(VarProfileTest, ALinkedProfileIsReplacedBehindItsLink)
{
    std::string real = Native("real.ini");
    Put(real, "[a]\nk=1\n");
    // chmod is not subject to the umask, so the mode to be kept is exactly 0640.
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    fs::create_symlink(real, Native("link.ini"));
    ASSERT_EQ(SysWriteProfileString(Path("link.ini").c_str(), "a", "k", "2"), RtnOk);
    // A rename onto the link's own name would turn it into a regular file and leave real.ini at
    // k=1.
    EXPECT_TRUE(fs::is_symlink(Native("link.ini")));
    EXPECT_EQ(Contents(real), "[a]\nk=2\n");
    struct stat st;
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    // A newly made file does not take over the old one's mode by itself; the store has to carry it
    // across.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(VarProfileTest, WithoutAFileNameTheSystemProfileIsUsed)
{
    std::string path;
    ASSERT_EQ(SysProfilePath(nullptr, &path), RtnOk);
    // The path comes back in the operating system's form, so it can go straight to stat and
    // Contents.
    EXPECT_EQ(path, dir + "/config/tolmo/system.ini");
    ASSERT_EQ(SysProfilePath("", &path), RtnOk);
    EXPECT_EQ(path, dir + "/config/tolmo/system.ini");
    // Deleting from a profile that was never written makes nothing.
    EXPECT_EQ(SysWriteProfileString(nullptr, "app", "key", nullptr), RtnOk);
    EXPECT_EQ(SysWriteProfileString(nullptr, "app", nullptr, nullptr), RtnOk);
    EXPECT_FALSE(fs::exists(dir + "/config"));
    // The first write creates the missing directories along with the file.
    ASSERT_EQ(SysWriteProfileString(nullptr, "app", "key", "system"), RtnOk);
    EXPECT_EQ(ReadEntry("", "app", "key"), "system");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // File and directory are open to their owner alone: 0600 and 0700.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat((dir + "/config/tolmo").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A relative XDG_CONFIG_HOME is not used: the home directory's .config is.
    const char *home = std::getenv("HOME");
    // Copied before setenv changes HOME, since the pointer from getenv may not survive that.
    // Afterwards home serves just to tell set from unset.
    std::string savedHome = home ? home : "";
    setenv("XDG_CONFIG_HOME", "relative", 1);
    setenv("HOME", (dir + "/home").c_str(), 1);
    // The path follows the environment as it is at the time of the call, so the new HOME takes
    // effect at once.
    ASSERT_EQ(SysProfilePath(nullptr, &path), RtnOk);
    EXPECT_EQ(path, dir + "/home/.config/tolmo/system.ini");
    ASSERT_EQ(SysWriteProfileString(nullptr, "app", "key", "home"), RtnOk);
    EXPECT_EQ(Contents(path), "[app]\nkey=home\n");
    if (home)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

// ---- Profile variables ----------------------------------------------------------------------

struct ProfileRef {
    PROFILEVARREC part{};
    VARREC var{};
    // A null file selects the system profile. The texts are kept as pointers, not copied.
    ProfileRef(char *file, char *app, char *key)
    {
        part = {file, app, key};
        var.vtype = VarTprofile;
        // Points into this same object, so a ProfileRef must not be copied: the copy's variable
        // would still refer to the original's part.
        var.u.profile.var = &part;
    }
};

TEST_F(VarProfileTest, ProfileVariablesReadAndWriteKeys)
{
    std::string file = "\"" + Path("vars.ini");
    ProfileRef named(Text(file), Text("\"Editor"), Text("\"Width"));
    LONG width = 640;
    ASSERT_EQ(VarModifyVariable(&named.var, nullptr, DataTlong, &width), RtnOk);
    EXPECT_EQ(Contents(Native("vars.ini")), "[Editor]\nWidth=640\n");
    LONG read = 0;
    ASSERT_EQ(VarRetrieveVariable(false, &named.var, nullptr, DataTlong, &read, 0), RtnOk);
    EXPECT_EQ(read, 640);
    String text = nullptr;
    ASSERT_EQ(VarRetrieveVariable(false, &named.var, "<%s>", DataTstring, &text, 0), RtnOk);
    EXPECT_EQ(Take(text), "<640>");
    // The format plays no part in a write: the value is stored as its plain text.
    double ratio = 1.5;
    // Had the format been applied, 1.5 would have been stored as "0001.500".
    ASSERT_EQ(VarModifyVariable(&named.var, "%08.3f", DataTdouble, &ratio), RtnOk);
    EXPECT_EQ(ReadEntry(Path("vars.ini").c_str(), "Editor", "Width"), "1.5");
    // Names may come from variables; without a file the system profile is used.
    SetText("app$", "Viewer");
    // "app$" has no leading quote, so its value "Viewer" becomes the application, while "Zoom" is
    // literal.
    ProfileRef system(nullptr, Text("app$"), Text("\"Zoom"));
    const char *zoom = "200%";
    ASSERT_EQ(VarModifyVariable(&system.var, nullptr, DataTstring, &zoom), RtnOk);
    EXPECT_EQ(ReadEntry(nullptr, "Viewer", "Zoom"), "200%");
    ASSERT_EQ(VarRetrieveVariable(false, &system.var, nullptr, DataTstring, &text, 0), RtnOk);
    EXPECT_EQ(Take(text), "200%");
}

TEST_F(VarProfileTest, AProfileVariableNeedsAnApplicationAndAKey)
{
    // Gives a stray write or delete something to disturb; the end of the test checks that the
    // entry is still there.
    ASSERT_EQ(SysWriteProfileString(nullptr, "app", "key", "stored"), RtnOk);
    struct Case {
        const char *app;
        const char *key;
    } cases[] = {{nullptr, "\"key"}, {"\"", "\"key"}, {"\"app", nullptr}, {"\"app", "\""}, {"missing$", "\"key"}};
    // The cases leave one name null, make it an empty literal (a lone quote), or take it from a
    // variable that has not been set.
    for (const Case &c : cases) {
        ProfileRef ref(nullptr, c.app ? Text(c.app) : nullptr, c.key ? Text(c.key) : nullptr);
        String text = nullptr;
        EXPECT_EQ(VarRetrieveVariable(false, &ref.var, nullptr, DataTstring, &text, 0), RtnError);
        MemFree(text);
        ref.var.defval = Text("default");
        ASSERT_EQ(VarRetrieveVariable(false, &ref.var, nullptr, DataTstring, &text, 0), RtnOk);
        EXPECT_EQ(Take(text), "default");
        const char *value = "x";
        // The default set above helps reads but does not make the variable writable.
        EXPECT_EQ(VarModifyVariable(&ref.var, nullptr, DataTstring, &value), RtnError);
    }
    // Nothing was written or deleted.
    EXPECT_EQ(ReadEntry(nullptr, "app", "key"), "stored");
    std::string path;
    SysProfilePath(nullptr, &path);
    EXPECT_EQ(Contents(path), "[app]\nkey=stored\n");
}

TEST_F(VarProfileTest, AReadTakesAtMost127BytesAndNeverHalfACharacter)
{
    std::string ascii(200, 'a');
    // 126 ASCII bytes, then a two-byte character that would end at byte 128.
    std::string split = std::string(126, 'b') + "é" + "tail";
    ASSERT_EQ(SysWriteProfileString(nullptr, "cut", "ascii", ascii.c_str()), RtnOk);
    ASSERT_EQ(SysWriteProfileString(nullptr, "cut", "split", split.c_str()), RtnOk);
    ProfileRef a(nullptr, Text("\"cut"), Text("\"ascii"));
    ProfileRef s(nullptr, Text("\"cut"), Text("\"split"));
    String text = nullptr;
    ASSERT_EQ(VarRetrieveVariable(false, &a.var, nullptr, DataTstring, &text, 0), RtnOk);
    EXPECT_EQ(Take(text), std::string(127, 'a'));
    ASSERT_EQ(VarRetrieveVariable(false, &s.var, nullptr, DataTstring, &text, 0), RtnOk);
    // Byte 127 would be the first half of the two-byte character, so the cut moves back to 126.
    EXPECT_EQ(Take(text), std::string(126, 'b'));
    // The store itself hands out the whole text.
    EXPECT_EQ(ReadEntry(nullptr, "cut", "split"), split);
}

}  // namespace
