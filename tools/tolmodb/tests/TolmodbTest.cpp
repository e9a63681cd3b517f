// TolmodbTest.cpp: the database tool, run as a program on databases built here through the
// engine's own interfaces: each command's output and exit status, the round trip of a
// dump through load, and that the reading commands change nothing, damaged files included.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "CDM_LOC.h"
#include "DbSchemaBuilder.h"
#include "DbTestSupport.h"
#include "MEMPRO.h"
#include "TOLMODB.h"

// Drives the real program as a child process and judges it from outside, by exit status, captured
// output and the files left behind. Each test builds its databases through the engine's own calls,
// closes them, then starts the tool on them through tolmodb(). Where a command must leave a
// directory alone, stateOf is taken before and after and the two are compared. The closing call
// matters, as the child works from the files on disk. The variable declared here hands the test's
// environment on to the child.
extern char **environ;

namespace {

using dbtest::Bytes;
using dbtest::FieldSpec;
using dbtest::ReadFile;
using dbtest::TempDir;
using dbtest::WriteFile;

// The status stays -1 when the program could not be started, a value that no finished run gives.
struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string readText(const std::string &path)
{
    Bytes b = ReadFile(path);
    return std::string(b.begin(), b.end());
}

// Runs tolmodb with the arguments (and standard input from a file, when given).
Outcome tolmodb(const TempDir &dir, std::vector<std::string> args, const std::string &input = "")
{
    // The captured output goes beside the test directory, not into it, so it never shows up in a
    // stateOf comparison. A directory p/t gives p/t.out and p/t.out.err.
    std::string out = dir.native() + "/../" + std::filesystem::path(dir.native()).filename().string() + ".out";
    std::string err = out + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Without an input file the child reads /dev/null and meets the end of input at once, instead
    // of waiting on the test's own standard input.
    posix_spawn_file_actions_addopen(&actions, 0, input.empty() ? "/dev/null" : input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    args.insert(args.begin(), TOLMODB_PROGRAM);
    // These pointers lead into the strings of args, so args must not change from here until the
    // program has been started. The list ends with a null pointer, as posix_spawn requires.
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    Outcome r;
    if (posix_spawn(&pid, TOLMODB_PROGRAM, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A run killed by a signal gives 128 plus the signal's number, so a crash by signal 11
        // reads as 139 and cannot pass for one of the tool's own statuses 0, 1 and 2.
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    r.out = readText(out);
    r.err = readText(err);
    std::remove(out.c_str());
    std::remove(err.c_str());
    return r;
}

// Every file of a directory with its bytes and modification time.
struct FileState {
    std::vector<std::string> listing;  // names, sizes and times
    std::vector<Bytes> contents;
    // Equality covers both members: the listing catches added, removed or touched files, the
    // contents catch changed bytes even where size and time stay the same.
    bool operator==(const FileState &) const = default;
};
FileState stateOf(const TempDir &dir)
{
    FileState s;
    s.listing = dbtest::Snapshot(dir.native());
    for (const auto &e : std::filesystem::directory_iterator(dir.native()))
        s.contents.push_back(ReadFile(e.path().string()));
    return s;
}

// The test framework makes a new fixture object for each test, so dir and the databases in it are
// not shared between tests.
class TolmodbTest : public dbtest::DbFixture {
protected:
    // A user database with a base type, every data type, arrays, defaults, keys and texts
    // that need escaping.
    void makePeople(const std::string &name)
    {
        SHORT h = 0;
        ASSERT_EQ(DbCreate(dir.path(name).c_str(), &h), RtnOk);
        // Thing has to exist first, because the pointer returned here is what makes it the base
        // type of Person.
        RECORDTYPEREC *thing = dbtest::CreateType(
            h, "Thing", nullptr, {{"Kind", DbFieldString, 12, 0, DbKeyKeyed, "plain", "what it is"}}, "anything");
        ASSERT_NE(thing, nullptr);
        ASSERT_NE(dbtest::CreateType(h, "Person", thing,
                                     {{"Age", DbFieldShort, 2, 0, DbKeyNone, "18"},
                                      {"Id", DbFieldLong, 4, 0, DbKeyUnique},
                                      {"Scores", DbFieldDouble, 8, 3, DbKeyNone},
                                      {"Note", DbFieldString, 0, 0, DbKeyNone},
                                      {"Tags", DbFieldString, 8, 4, DbKeyNone, "t"},
                                      {"Raw", DbFieldBytes, 0, 0, DbKeyNone}}),
                  nullptr);
        ASSERT_NE(dbtest::CreateType(h, "Empty", nullptr, {}), nullptr);
        // A string value is passed as the address of the character pointer, not as the pointer
        // itself.
        auto text = [&](const char *record, const char *field, SHORT element, const char *value) {
            EXPECT_EQ(DbSaveValue(h, "Person", record, field, element, DataTstring, &value), RtnOk) << field;
        };
        // Numbers are handed over as doubles whatever the field's own type is. The largest value
        // used for Id, 2147483647, fits a double exactly, so nothing is lost on the way.
        auto number = [&](const char *record, const char *field, SHORT element, double value) {
            EXPECT_EQ(DbSaveValue(h, "Person", record, field, element, DataTdouble, &value), RtnOk) << field;
        };
        number("Alice", "Age", 0, -42);
        number("Alice", "Id", 0, 2147483647);
        number("Alice", "Scores", 0, 0.1);
        // Element 1 is skipped on purpose of the layout: Scores has three elements, and the dump
        // has to write the unset middle one as well.
        number("Alice", "Scores", 2, -1e300);
        text("Alice", "Note", 0, "says \"hi\"\\ and\ttabs, \xC3\xA9t\xC3\xA9\n");
        text("Alice", "Tags", 1, "seven ch");
        text("Alice", "Kind", 0, "human");
        text("Alice", "Raw", 0, "\x01\x02\x7F");
        // Saving one value is enough to bring a record into being. Bob gets nothing but an empty
        // Note, so his other fields show what a record holds when they were never set.
        text("Bob", "Note", 0, "");
        ASSERT_EQ(DbClose(h), RtnOk);
    }

    std::string base(const std::string &name) const { return dir.native() + "/" + name; }

    TempDir dir;
};

TEST_F(TolmodbTest, DumpLoadsBackIntoTheSameDatabase)
{
    makePeople("people");
    Outcome dump = tolmodb(dir, {"dump", base("people")});
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_NE(dump.out.find("type \"Person\""), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("base \"Thing\""), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("record \"Person\" \"Alice\""), std::string::npos) << dump.out;
    // Elements 0 and 2 were saved and element 1 was not, so the line must read 0.1, 0.0, -1e+300,
    // with the gap keeping its place.
    EXPECT_NE(dump.out.find("value \"Scores\" 0.1 0.0 -1e+300"), std::string::npos) << dump.out;
    // The loader refuses a base type that is not defined further up in the text, so a dump in the
    // wrong order could not be loaded again.
    EXPECT_LT(dump.out.find("type \"Thing\""), dump.out.find("type \"Person\"")) << "a base comes first";

    std::string file = dir.native() + "/people.txt";
    WriteFile(file, Bytes(dump.out.begin(), dump.out.end()));
    Outcome load = tolmodb(dir, {"load", base("copy"), file});
    ASSERT_EQ(load.status, 0) << load.err;
    Outcome again = tolmodb(dir, {"dump", base("copy")});
    ASSERT_EQ(again.status, 0) << again.err;
    // Equal dumps show that the text survives the trip, but not that the text holds everything;
    // the engine's own view of both databases is compared next for that.
    EXPECT_EQ(again.out, dump.out);

    // The schema and the values as the engine reads them.
    SHORT a = 0, b = 0;
    ASSERT_EQ(DbOpen(dir.path("people").c_str(), 0, &a), RtnOk);
    std::string original = dbtest::DescribeSchema(a);
    ASSERT_EQ(DbOpen(dir.path("copy").c_str(), 0, &b), RtnOk);
    EXPECT_EQ(dbtest::DescribeSchema(b), original);
    char note[128] = {};
    ASSERT_EQ(DbLoadValue(b, "Person", "Alice", "Note", 0, DataTchararray, note, sizeof note), RtnOk);
    EXPECT_STREQ(note, "says \"hi\"\\ and\ttabs, \xC3\xA9t\xC3\xA9\n");
    double score = 0;
    ASSERT_EQ(DbLoadValue(b, "Person", "Alice", "Scores", 2, DataTdouble, &score, 0), RtnOk);
    // Exact equality is meant: the dump has to write enough digits for the same double to come
    // back.
    EXPECT_EQ(score, -1e300);
    SHORT age = 0;
    ASSERT_EQ(DbLoadValue(b, "Person", "Bob", "Age", 0, DataTshort, &age, 0), RtnOk);
    EXPECT_EQ(age, 18) << "Bob kept his default";
}

TEST_F(TolmodbTest, LoadFromStandardInputAndRefusals)
{
    std::string file = dir.native() + "/in.txt";
    auto write = [&](const std::string &text) { WriteFile(file, Bytes(text.begin(), text.end())); };
    write("type \"T\" {\n    field \"N\" long\n}\nrecord \"T\" \"one\" {\n    value \"N\" 7\n}\n");
    // The file reaches the tool as its standard input here, while the argument \"-\" tells load to
    // read from there.
    Outcome load = tolmodb(dir, {"load", base("fromstdin"), "-"}, file);
    ASSERT_EQ(load.status, 0) << load.err;
    EXPECT_NE(tolmodb(dir, {"dump", base("fromstdin")}).out.find("value \"N\" 7"), std::string::npos);

    // An existing database is never overwritten.
    FileState before = stateOf(dir);
    // The tool looks for files of the set before it reads the text or makes a work directory, so
    // the refusal touches nothing. It counts as a failed load, status 1, not as a usage error.
    Outcome exists = tolmodb(dir, {"load", base("fromstdin"), file});
    EXPECT_EQ(exists.status, 1);
    EXPECT_NE(exists.err.find("exists"), std::string::npos) << exists.err;
    EXPECT_EQ(stateOf(dir), before);

    // A faulty text names its line, and leaves nothing behind.
    struct Case {
        const char *text;
        const char *message;
    };
    const Case cases[] = {
        {"type \"T\" {\n    field \"N\" long\n}\nrecord \"T\" \"one\" {\n    value \"M\" 7\n}\n", ":5: the type \"T\" has no field \"M\""},
        {"type \"T\" {\n    base \"Nowhere\"\n}\n", ":2: the base type \"Nowhere\" is not defined above"},
        {"type \"T\" {\n    field \"N\" short\n}\nrecord \"T\" \"x\" {\n    value \"N\" 40000\n}\n", ":5: expected a whole number"},
        {"type \"T\" {\n    field \"N\" long\n}\nrecord \"T\" \"x\" {\n}\nrecord \"T\" \"x\" {\n}\n", ":6: the record \"x\" cannot be created"},
        {"table \"T\"\n", ":1: unknown statement \"table\""},
        {"type \"T\" {\n    field \"N\" long\n    field N long\n}\n", ":3: expected the field's name as a text"},
        {"type \"T\" {\n    field \"N\" long\n    field \"N\" short\n}\n", ":3: the field \"N\" is already defined"},
        {"type \"T\" {\n    field \"N\" long {\n        size \"4\"\n", "in.txt:"},
    };
    for (const Case &c : cases) {
        write(c.text);
        // The state is taken after the input has been written, since in.txt lies in the same
        // directory. The tool's work directory is made there too, so one left behind would break
        // the comparison below.
        before = stateOf(dir);
        Outcome bad = tolmodb(dir, {"load", base("bad"), file});
        EXPECT_EQ(bad.status, 1) << c.text;
        EXPECT_NE(bad.err.find(c.message), std::string::npos) << c.text << "\n" << bad.err;
        EXPECT_EQ(stateOf(dir), before) << c.text;
    }
}

TEST_F(TolmodbTest, KeysShowTheEscapeAndFilterByPrefix)
{
    ASSERT_EQ(btCreateDb(dir.path("keys").c_str()), 1);
    char key[btKeyClassBufferSize];
    // All four keys map to this one record. Its number is the engine's choice, so the expected
    // output is put together from r.
    LONG r = btAddRec("x", 1);
    ASSERT_NE(r, 0);
    ASSERT_EQ(btAddKey(btAddEscToKey("DEMO", "RS", key), r), 1);
    ASSERT_EQ(btAddKey(btAddEscToKey("VersionNo", "VR", key), r), 1);
    ASSERT_EQ(btAddKey("back\\slash", r), 1);
    ASSERT_EQ(btAddKey("tab\there", r), 1);
    ASSERT_EQ(btCloseDb(), 1);

    Outcome all = tolmodb(dir, {"keys", base("keys")});
    ASSERT_EQ(all.status, 0) << all.err;
    std::string n = std::to_string(r);
    // Keys come in byte order: the escape byte sorts before letters, and RS before VR. A tab
    // inside a key is shown as \\x09, which leaves the real tab as the only separator on a line.
    EXPECT_EQ(all.out, "\\eRSDEMO\t" + n + "\n\\eVRVersionNo\t" + n + "\nback\\\\slash\t" + n + "\ntab\\x09here\t" + n + "\n");
    // The base is given with its .idx extension, which the tool takes off. The prefix is decoded
    // before it is compared, so \\eRS stands for three bytes.
    Outcome groups = tolmodb(dir, {"keys", base("keys.idx"), "\\eRS"});
    ASSERT_EQ(groups.status, 0) << groups.err;
    EXPECT_EQ(groups.out, "\\eRSDEMO\t" + n + "\n");
    // A malformed escape is a usage error, found before the database is looked at.
    EXPECT_EQ(tolmodb(dir, {"keys", base("keys"), "\\q"}).status, 2);

    // A resource database is not a user database: its dump is refused, not cut short.
    Outcome dump = tolmodb(dir, {"dump", base("keys")});
    EXPECT_EQ(dump.status, 1);
    // The dump is printed only once it is complete, so a refusal leaves standard output empty.
    EXPECT_EQ(dump.out, "");
    EXPECT_NE(dump.err.find("tolmorc dump"), std::string::npos) << dump.err;
}

TEST_F(TolmodbTest, CheckAndStatsOfASoundDatabase)
{
    makePeople("people");
    Outcome check = tolmodb(dir, {"check", base("people")});
    EXPECT_EQ(check.status, 0) << check.err;
    // The checker's log is printed ahead of this line, so comparing the whole output also demands
    // that the log is empty.
    EXPECT_EQ(check.out, base("people") + ": no damage found\n");

    Outcome stats = tolmodb(dir, {"stats", base("people")});
    ASSERT_EQ(stats.status, 0) << stats.err;
    for (const char *expected : {"object index", "tree height: 1", "definition index", "data file", "bytes free: ",
                                 "record types: 3", "  Person: 2 records", "  Empty: 0 records"})
        EXPECT_NE(stats.out.find(expected), std::string::npos) << expected << "\n" << stats.out;
}

// A number of the section of stats output that starts with title ("  name: N").
long statOf(const std::string &out, const std::string &title, const std::string &name)
{
    std::size_t at = out.find("\n" + title + " (");
    if (at == std::string::npos)
        return -1;
    // The section begins with its title line and the first line below it, then grows for as long
    // as the next line starts with two spaces. For the object index it stops just before the
    // definition index.
    std::size_t end = out.find("\n", out.find("\n", at + 1) + 1);
    while (end != std::string::npos && out.compare(end + 1, 2, "  ") == 0)
        end = out.find("\n", end + 1);
    std::string section = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // The line break and two spaces in front keep \"blocks\" from matching inside \"tree blocks\"
    // or \"free blocks\". Those three characters and the colon and space after the name make the 5
    // added to the name's length. The conversion stops at the first character after the digits, so
    // \"blocks: 12 of\" gives 12.
    std::size_t field = section.find("\n  " + name + ": ");
    return field == std::string::npos ? -1 : std::stol(section.substr(field + name.size() + 5));
}

TEST_F(TolmodbTest, StatsFollowTheTreeAsItGrowsAndShrinks)
{
    ASSERT_EQ(btCreateDb(dir.path("grown").c_str()), 1);
    LONG r = btAddRec("x", 1);
    // Each key is 48 bytes long: 4 for \"key-\", 4 digits and 40 filler letters. The numbers run
    // from 1000 to 1399, so their byte order is also their numeric order, and together they
    // outgrow a single block.
    auto key = [](int i) { return "key-" + std::to_string(1000 + i) + std::string(40, 'k'); };
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(btAddKey(key(i).c_str(), r), 1) << i;
    ASSERT_EQ(btCloseDb(), 1);
    Outcome grown = tolmodb(dir, {"stats", base("grown")});
    ASSERT_EQ(grown.status, 0) << grown.err;
    EXPECT_NE(grown.out.find("keys: 400\n"), std::string::npos) << grown.out;
    EXPECT_GT(statOf(grown.out, "object index", "tree height"), 1) << grown.out;
    EXPECT_EQ(statOf(grown.out, "object index", "free blocks"), 0) << grown.out;
    long treeBlocks = statOf(grown.out, "object index", "tree blocks");
    // The block count includes the header's block, which belongs neither to the tree nor to the
    // free blocks; hence the 1.
    EXPECT_EQ(statOf(grown.out, "object index", "blocks"), treeBlocks + 1) << grown.out;
    EXPECT_EQ(statOf(grown.out, "definition index", "tree height"), 1) << grown.out;

    ASSERT_EQ(btOpenDb(dir.path("grown").c_str()), 1);
    // Keys 1000 to 1389 go, which leaves the ten from 1390 to 1399.
    for (int i = 0; i < 390; ++i)
        ASSERT_EQ(btDeleteKey(key(i).c_str()), 1) << i;
    ASSERT_EQ(btCloseDb(), 1);
    Outcome shrunk = tolmodb(dir, {"stats", base("grown")});
    ASSERT_EQ(shrunk.status, 0) << shrunk.err;
    EXPECT_NE(shrunk.out.find("keys: 10\n"), std::string::npos) << shrunk.out;
    long freed = statOf(shrunk.out, "object index", "free blocks");
    EXPECT_GT(freed, 0) << shrunk.out;
    // Emptied blocks stay in the file and are counted as free, so tree and free blocks together
    // still make the number the tree had at its largest.
    EXPECT_EQ(statOf(shrunk.out, "object index", "tree blocks") + freed, treeBlocks) << shrunk.out;
}

// The reading commands work on a copy: nothing in the database's directory changes, not
// even the checker's log, sound or damaged.
TEST_F(TolmodbTest, ReadingCommandsChangeNothingAndRefuseDamage)
{
    makePeople("people");
    Bytes idx = ReadFile(base("people") + ".idx");
    Bytes dat = ReadFile(base("people") + ".dat");
    const std::vector<std::vector<std::string>> reads = {
        {"check", base("people")}, {"keys", base("people")}, {"dump", base("people")}, {"stats", base("people")}};

    FileState before = stateOf(dir);
    for (const auto &args : reads) {
        EXPECT_EQ(tolmodb(dir, args).status, 0) << args[0];
        EXPECT_EQ(stateOf(dir), before) << args[0];
    }

    struct Damage {
        const char *what;
        std::string file;
        Bytes bytes;
        const char *logLine;  // what the checker's log says, when the set opens at all
    };
    // The bytes come in by value, so idx and dat stay whole for the next case. A patch that
    // reaches past the end lengthens the copy with zeros first.
    auto with = [](Bytes b, std::size_t at, std::vector<std::uint8_t> bytes) {
        if (b.size() < at + bytes.size())
            b.resize(at + bytes.size());
        std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    // Index offsets start at IxBlockSize because the header takes the first block; in the data
    // file offset 0 is already block 0.
    const Damage damages[] = {
        {"index header cut short", ".idx", Bytes(idx.begin(), idx.begin() + 100), nullptr},
        {"root block's level wrong", ".idx", with(idx, IxBlockSize + IxBlkLevel, {7}), nullptr},
        {"index entries overrun their block", ".idx", with(idx, IxBlockSize + IxBlkUsed, {0xF0, 0x01}), nullptr},
        {"data block's slot count wrong", ".dat", with(dat, 0, {0xFF, 0x7F}), "Invalid number of records Block Number 0"},
        {"data block's slots point outside", ".dat", with(dat, 2, {0xF0, 0x03, 0xF0, 0x03}), "Block Number 0"},
        {"not a database at all", ".idx", Bytes(2048, 0xA5), nullptr},
    };
    for (const Damage &d : damages) {
        // Each kind of damage gets a directory of its own: the whole set is copied in, then one
        // file of it is overwritten.
        TempDir broken;
        for (const char *e : {".idx", ".dfn", ".dat", ".inf"})
            WriteFile(broken.native() + "/db" + e, ReadFile(base("people") + e));
        WriteFile(broken.native() + "/db" + d.file, d.bytes);
        FileState damaged = stateOf(broken);
        // A copy of the arguments, because the base path is replaced with the damaged set's.
        for (auto args : reads) {
            args[1] = broken.native() + "/db";
            Outcome r = tolmodb(broken, args);
            EXPECT_EQ(r.status, 1) << d.what << ": " << args[0] << "\n" << r.out;
            if (args[0] == "check") {
                // A set that cannot be opened is reported on standard error, and check prints no
                // verdict. Only when that stream is empty must the output say that the set is
                // damaged.
                if (r.err.empty()) {
                    EXPECT_NE(r.out.find(": damaged\n"), std::string::npos) << d.what << "\n" << r.out;
                }
                if (d.logLine) {
                    EXPECT_NE(r.out.find(d.logLine), std::string::npos) << d.what << "\n" << r.out;
                }
            } else {
                EXPECT_NE(r.err, "") << d.what << ": " << args[0];
                // Part of a listing or dump could be taken for the whole, so nothing at all may
                // reach standard output.
                EXPECT_EQ(r.out, "") << d.what << ": " << args[0] << " gave damaged data";
            }
            EXPECT_EQ(stateOf(broken), damaged) << d.what << ": " << args[0];
        }
    }

    // A missing file of the set.
    std::filesystem::remove(base("people") + ".inf");
    // The tool looks for all four files before it copies any, and names the one it misses.
    Outcome missing = tolmodb(dir, {"check", base("people")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("people.inf is missing"), std::string::npos) << missing.err;
}

TEST_F(TolmodbTest, HelpAndUsage)
{
    for (const char *command : {"check", "keys", "dump", "load", "stats"}) {
        Outcome r = tolmodb(dir, {command, "--help"});
        EXPECT_EQ(r.status, 0) << command;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(r.out.rfind(std::string("usage: tolmodb ") + command, 0), 0u) << r.out;
        EXPECT_EQ(tolmodb(dir, {"help", command}).out, r.out) << command;
    }
    Outcome general = tolmodb(dir, {"--help"});
    EXPECT_EQ(general.status, 0);
    EXPECT_NE(general.out.find("tolmodb load BASE FILE"), std::string::npos) << general.out;
    // Status 2 keeps a wrong command line apart from a bad database, which gives 1: no command, an
    // unknown one, and too few arguments.
    EXPECT_EQ(tolmodb(dir, {}).status, 2);
    EXPECT_EQ(tolmodb(dir, {"repair", "x"}).status, 2);
    EXPECT_EQ(tolmodb(dir, {"check"}).status, 2);
    EXPECT_EQ(tolmodb(dir, {"load", "x"}).status, 2);
}

}  // namespace
