// The resource source compiler: source text to database and back, and its error messages.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "MEMPRO.h"
#include "RES_PRO.h"
#include "RcDatabase.h"
#include "RecordFixture.h"
#include "TOLMODB.h"
#include "TestSupport.h"

namespace {

// Drives the resource compiler from end to end: sources are written into a temporary directory,
// compiled to objects, stored in a database and dumped as text again. Most checks compare texts,
// relying on the dump having one fixed form, so that equal text stands for equal content. The
// fixture starts and stops the store around each test and holds the helpers for the round trip and
// for fetching the first error. Objects from CompileSources belong to the test, which hands them
// to FreeObjects.
std::string readText(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Gives each test a directory of its own, so database and source names may repeat between tests.
class RcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp replaces the X characters in place; dir is copied from
        // it afterwards.
        char pattern[] = "/tmp/rc_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // The round trip test counts the reported errors exactly, so none may be left from an
        // earlier test.
        TestClearErrors();
        btInitialize();
        ResInitialize();
    }
    void TearDown() override
    {
        // Shuts down in the reverse order of SetUp.
        ResTerminate();
        btTerminate();
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::filesystem::remove_all(dir, ec);
    }
    // Replaces a file of the same name. The stream is a temporary, so it is flushed and closed
    // before the path is returned; binary mode keeps zero bytes and newlines as given.
    std::string file(const std::string &name, const std::string &text)
    {
        std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Compiles the sources into a database and gives the dump of the group.
    std::string compileAndDump(const std::vector<std::string> &sources, const std::string &group)
    {
        std::vector<rc::Object> objects;
        std::string errors;
        // EXPECT and not ASSERT, as the fatal macros can only be used in functions returning void.
        // The errors text is printed with the failure.
        EXPECT_TRUE(rc::CompileSources(sources, &objects, &errors)) << errors;
        // The counter names the databases DB1, DB2 and so on, so one test can compile several
        // times without two builds sharing files.
        std::string db = dir + "/DB" + std::to_string(++dbs);
        EXPECT_TRUE(rc::WriteDatabase(db, objects, &errors)) << errors;
        // Freed before the dump, so the text can come only from what was stored in the database.
        rc::FreeObjects(&objects);
        std::vector<std::pair<std::string, std::string>> groups;
        EXPECT_TRUE(rc::DumpDatabase(db, group, &groups, &errors)) << errors;
        // Without a group the result is empty, so the caller's comparison fails instead of an
        // index running off the vector.
        return groups.empty() ? "" : groups[0].second;
    }
    // The first error of compiling one source text.
    std::string errorOf(const std::string &text)
    {
        std::vector<rc::Object> objects;
        std::string errors;
        EXPECT_FALSE(rc::CompileSources({file("bad.trs", text)}, &objects, &errors));
        // Called after a failed compile too, so whatever the vector holds is released.
        rc::FreeObjects(&objects);
        // Later messages are cut off. With no newline at all, find gives npos and substr keeps the
        // whole string.
        return errors.substr(0, errors.find('\n'));
    }
    std::string dir;
    int dbs = 0;
};

TEST_F(RcTest, SourceThroughDatabaseGivesTheSameText)
{
    // Compared byte for byte below, so the source file itself must be kept in the printer's exact
    // layout.
    std::string source = readText(RC_TEST_SOURCE);
    std::string dumped = compileAndDump({RC_TEST_SOURCE}, "ROUND");
    // The item of class 11 and the action of type 77 are reported (and kept).
    EXPECT_EQ(TestErrors().size(), 2u);
    // With expression text the dump may differ from the source in its conditions, so the check
    // becomes a fixed point: compiling the dump and dumping again must change nothing.
    if (!rc::ExpressionTextAvailable()) {
        EXPECT_EQ(dumped, source);
    } else {
        // With the expression language the dump writes conditions as text: that text must
        // compile to the same database again.
        EXPECT_EQ(compileAndDump({file("again.trs", dumped)}, "ROUND"), dumped);
        // The fixed point alone would also hold if conditions were still written as entries; this
        // makes sure the text form was really used.
        EXPECT_NE(dumped.find("if \"( a% > 1 )\""), std::string::npos) << "conditions are written as text";
    }
}

TEST_F(RcTest, TheFixtureDumpsAndCompilesToEqualRecords)
{
    // Records of every kind written out as text and read back are the records again.
    WNDREC *w = FixtureWindow();
    DLGREC *d = FixtureDialog();
    MNUREC *m = FixtureMenu();
    // These entries only borrow the fixture's records, which FixtureFree releases at the end.
    // Passing this vector to FreeObjects as well would free them twice.
    std::vector<rc::Object> objects{{"FIX", SysClassTwindow, w, "", 0}, {"FIX", SysClassTdialog, d, "", 0},
                                    {"FIX", SysClassTmenu, m, "", 0}};
    // Taken before the group fields are cleared below. The later dump must still equal it, which
    // works because the group name is passed in separately.
    std::string text = rc::DumpGroup("FIX", objects);
    std::vector<rc::Object> back;
    std::string errors;
    ASSERT_TRUE(rc::CompileSources({file("fix.trs", text)}, &back, &errors)) << errors;
    // Fatal, because the casts below index three entries and rely on the order window, dialog,
    // menu being kept.
    ASSERT_EQ(back.size(), 3u);
    auto bw = static_cast<WNDREC *>(back[0].record);
    auto bd = static_cast<DLGREC *>(back[1].record);
    auto bm = static_cast<MNUREC *>(back[2].record);
    // The source holds no group field; the loader sets it.
    for (String *g : {&bw->group, &bd->group, &bm->group}) {
        MemFree(*g);
        *g = nullptr;
    }
    // The originals lose their group too, so that FixtureDiff finds null on both sides. The loop
    // goes over the fields' addresses, since copies of the pointers would leave the records
    // unchanged.
    for (String *g : {&w->group, &d->group, &m->group}) {
        MemFree(*g);
        *g = nullptr;
    }
    // A parsed dialog links its containers' last children; templates do not.
    EXPECT_EQ(rc::DumpGroup("FIX", back), text);
    EXPECT_EQ(FixtureDiff(w, bw), "");
    EXPECT_EQ(FixtureDiff(m, bm), "");
    rc::FreeObjects(&back);
    FixtureFree(w);
    FixtureFree(d);
    FixtureFree(m);
}

TEST_F(RcTest, ErrorsNameTheFileTheLineAndWhatWasExpected)
{
    struct Case {
        const char *text, *error;
    };
    const Case cases[] = {
        {"window \"W\" {\n}\n", "bad.trs:1: expected a \"group\" statement before the first object"},
        {"group \"G\"\nwidget \"W\" {\n}\n", "bad.trs:2: expected group, window, dialog or menu, found \"widget\""},
        {"group \"G\"\nwindow \"W\" {\n    size 1\n}\n", "bad.trs:3: expected \"size\" followed by two numbers"},
        {"group \"G\"\nwindow \"W\" {\n    colour 1\n}\n", "bad.trs:3: unknown field \"colour\" in window; expected one of: title,"},
        {"group \"G\"\nwindow \"W\" {\n    title 'a'\n    title 'b'\n}\n", "bad.trs:4: field \"title\" given twice (first on line 3)"},
        {"group \"G\"\nwindow \"W\" {\n    flags WndFnothing\n}\n", "bad.trs:3: expected a flag (a number or a name of its table), found \"WndFnothing\""},
        {"group \"G\"\ndialog \"D\" {\n    item pushbutton \"B\" {\n        onvalue 'x'\n    }\n}\n",
         "bad.trs:4: field \"onvalue\" does not belong to this dialog item"},
        {"group \"G\"\ndialog \"D\" {\n    item gadget \"B\" {\n    }\n}\n", "bad.trs:3: expected an item class (a number or a name of its table)"},
        {"group \"G\"\nmenu \"M\" {\n    item button \"B\" {\n        on ActMsgTnosuch {\n        }\n    }\n}\n",
         "bad.trs:4: expected an action message (a name, or a bit number 0-31)"},
        {"group \"G\"\nwindow \"W\" {\n    on {\n        action setvar {\n            var gui \"X$\" \"Y$\"\n        }\n    }\n}\n",
         "bad.trs:5: expected \"var\" followed by a variable kind"},
        {"group \"G\"\nwindow \"W\" {\n    title \"open\n}\n", "bad.trs:3: unterminated text"},
        {"group \"G\"\nwindow \"W\" {\n    size 1 2\n", "bad.trs:4: expected \"}\" before the end of the file"},
        {"group \"G\"\nwindow \"W\" {\n}\nwindow \"W\" {\n}\n", "bad.trs:4: object \"W\" is already defined in group \"G\" ("},
        {"group \"G\"\nwindow \"W\" {\n    size 40000 1\n}\n", "bad.trs:3: expected a 16-bit number from -32768 to 32767, found 40000"},
        // Fields read by their record's description: a number's range is its member's, a text
        // wants a text, a sub-record its block.
        {"group \"G\"\nwindow \"W\" {\n    help {\n        type 70000\n    }\n}\n",
         "bad.trs:4: expected a help type from -32768 to 32767, found 70000"},
        {"group \"G\"\ndialog \"D\" {\n    item static \"S\" {\n        font {\n            size 3000000000\n        }\n    }\n}\n",
         "bad.trs:5: expected a font size from -2147483648 to 2147483647, found 3000000000"},
        {"group \"G\"\nwindow \"W\" {\n    on {\n        action callc {\n            proc 1\n        }\n    }\n}\n",
         "bad.trs:5: expected a text after \"proc\""},
        // A text list refused half way (the sanitizer build sees it leak otherwise).
        {"group \"G\"\nwindow \"W\" {\n    on {\n        action callc {\n            args \"a\" 1\n        }\n    }\n}\n",
         "bad.trs:5: expected only texts after \"args\""},
        {"group \"G\"\nwindow \"W\" {\n    on {\n        action initiatetimer {\n            interval 'x'\n        }\n    }\n}\n",
         "bad.trs:5: expected \"interval {\" and the fields of the time value"},
    };
    // Hostile sources: nesting deep enough to exhaust the stack, and raw zero bytes that a
    // stored text would cut off.
    std::string deepBlocks = "group \"G\"\nwindow \"W\" ";
    for (int i = 0; i < 30000; ++i)
        deepBlocks += "on {\n";
    std::string deepLists = "group \"G\"\nwindow \"W\" {\n    title " + std::string(30000, '(') + "\n}\n";
    // The zero is appended as a char, because a string built from a literal would end at it.
    const std::string withNul = std::string("group \"G\"\nwindow \"W\" {\n    title 'a") + '\0' + "b'\n}\n";
    const std::string nulOutside = std::string("group \"G\"\n") + '\0' + "\n";
    // Holds a std::string where Case has a plain pointer, since a pointer would lose everything
    // behind a zero byte.
    const struct {
        std::string text;
        const char *error;
    } hostile[] = {
        {deepBlocks, "bad.trs:102: blocks and lists nest more than 100 levels deep"},
        {deepLists, "bad.trs:3: blocks and lists nest more than 100 levels deep"},
        {withNul, "bad.trs:3: a NUL byte in a text"},
        {nulOutside, "bad.trs:2: unexpected byte 0x00"},
    };
    for (const auto &c : hostile) {
        std::string error = errorOf(c.text);
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error << "\nwanted: " << c.error;
    }
    for (const Case &c : cases) {
        std::string error = errorOf(c.text);
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error << "\nwanted: " << c.error;
        // rfind with position 0 is a prefix test: the message must begin with the full path, not
        // just contain the file's name.
        EXPECT_EQ(error.rfind(dir + "/bad.trs", 0), 0u) << error;
    }
}

// The compiler writes each group at once; the database must be the one saving the objects
// one by one with the store gives: the same objects, in the same directory order, over
// groups of many directory records and groups spread over several sources.
TEST_F(RcTest, AGroupWrittenAtOnceEqualsOneSavedObjectByObject)
{
    // The two spellings must end up as one group; the count of two groups checked further down is
    // this one and "small".
    std::string first = "group \"big\"\n", second = "group \"BIG\"\n";
    for (int i = 0; i < 70; ++i) {
        // Every third object goes to the second source, so the group is spread over both files.
        std::string &text = i % 3 == 2 ? second : first;
        text += (i % 2 ? "dialog \"D" : "window \"W") + std::to_string(i) + "\" {\n}\n";
        // Happens for i = 0, 10, up to 60, adding seven menus to the big group and seven windows
        // to "small". With the 70 others the big group holds 77 objects, and it is left and
        // entered again within one source.
        if (i % 10 == 0)
            text += "menu \"M" + std::to_string(i) + "\" {\n}\ngroup \"small\"\nwindow \"S" + std::to_string(i) +
                    "\" {\n}\ngroup \"big\"\n";
    }
    std::vector<rc::Object> objects;
    std::string errors;
    ASSERT_TRUE(rc::CompileSources({file("one.trs", first), file("two.trs", second)}, &objects, &errors)) << errors;
    std::string atOnce = dir + "/ATONCE", oneByOne = dir + "/ONEBYONE";
    ASSERT_TRUE(rc::WriteDatabase(atOnce, objects, &errors)) << errors;

    String version = nullptr;
    ResQueryExeVersionString(&version);
    ASSERT_TRUE(btCreateDb(oneByOne.c_str()));
    ASSERT_EQ(ResUpdateDbVersionString(version), RtnOk);
    // The version string is the test's to free once it has been stored.
    MemFree(version);
    for (const rc::Object &o : objects) {
        const char *group = o.group.c_str();
        // The casts depend on sysClass naming the record's real type; whatever is neither window
        // nor dialog is saved as a menu.
        RtnStatus saved = o.sysClass == SysClassTwindow   ? ResSaveWindow(oneByOne.c_str(), group, static_cast<WNDREC *>(o.record))
                          : o.sysClass == SysClassTdialog ? ResSaveDialog(oneByOne.c_str(), group, static_cast<DLGREC *>(o.record))
                                                          : ResSaveMenu(oneByOne.c_str(), group, static_cast<MNUREC *>(o.record));
        ASSERT_EQ(saved, RtnOk);
    }
    // Closed before DumpDatabase reads the same files.
    btCloseDb();
    rc::FreeObjects(&objects);

    std::vector<std::pair<std::string, std::string>> fromAtOnce, fromOneByOne;
    // The empty group name asks for all groups.
    ASSERT_TRUE(rc::DumpDatabase(atOnce, "", &fromAtOnce, &errors)) << errors;
    ASSERT_TRUE(rc::DumpDatabase(oneByOne, "", &fromOneByOne, &errors)) << errors;
    ASSERT_EQ(fromAtOnce.size(), 2u);
    // Compares names and texts in sequence, so a different order of groups, or of objects within a
    // group, fails as well.
    EXPECT_EQ(fromAtOnce, fromOneByOne);
    EXPECT_LT(fromAtOnce[0].second.find("window \"W0\""), fromAtOnce[0].second.find("dialog \"D2\""));
}

TEST_F(RcTest, AnObjectTheStoreCannotNameFailsTheBuildAndLeavesNoDatabase)
{
    std::vector<rc::Object> objects;
    std::string errors;
    std::string source = file("long.trs", "group \"G\"\nwindow \"W\" {\n}\nwindow \"" + std::string(32, 'L') + "\" {\n}\n");
    ASSERT_TRUE(rc::CompileSources({source}, &objects, &errors)) << errors;
    std::string db = dir + "/LONG";
    EXPECT_FALSE(rc::WriteDatabase(db, objects, &errors));
    rc::FreeObjects(&objects);
    // Compares the whole string, so this must be the only message. Its line number shows that the
    // object's place in the source survives until the write.
    EXPECT_EQ(errors, source + ":4: object name \"" + std::string(32, 'L') + "\" is empty or longer than 31 characters\n");
    for (const char *ext : {".idx", ".dfn", ".dat", ".inf"})
        EXPECT_FALSE(std::filesystem::exists(db + ext)) << ext;
}

TEST_F(RcTest, TheTreesResourcesAreStableThroughADump)
{
    for (const char *db : {"DBRED", "DBDEMO", "dbsnoop"}) {
        // Adds the database's name to failures in this round of the loop.
        SCOPED_TRACE(db);
        std::vector<std::string> sources;
        for (const auto &e : std::filesystem::directory_iterator(std::string(RC_RESOURCES_DIR) + "/" + db))
            if (e.path().extension() == ".trs")
                sources.push_back(e.path().string());
        // A directory iterator gives no fixed order, and the order of the sources decides the
        // order of the objects, so sorting makes runs repeatable.
        std::sort(sources.begin(), sources.end());
        // With no sources there would be little left to check, so an empty directory must fail
        // here.
        ASSERT_FALSE(sources.empty());
        std::vector<rc::Object> objects;
        std::string errors;
        ASSERT_TRUE(rc::CompileSources(sources, &objects, &errors)) << errors;
        std::string out = dir + "/" + db;
        ASSERT_TRUE(rc::WriteDatabase(out, objects, &errors)) << errors;
        rc::FreeObjects(&objects);
        std::vector<std::pair<std::string, std::string>> groups;
        ASSERT_TRUE(rc::DumpDatabase(out, "", &groups, &errors)) << errors;
        ASSERT_FALSE(groups.empty());
        // Each group is compiled by itself from its own dump, so that text must be complete
        // without the other groups.
        for (const auto &[group, text] : groups)
            EXPECT_EQ(compileAndDump({file(group + ".trs", text)}, group), text);
    }
}

}  // namespace
