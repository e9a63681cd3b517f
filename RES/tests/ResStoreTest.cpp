// Saving, loading, deleting and listing resources in a resource database.
#include <gtest/gtest.h>

#include <unistd.h>

#include "CDM_DICT.h"
#include "DBGPRO.h"
#include "GuiFake.h"
#include "RecordFixture.h"
#include "ResTestUtil.h"

namespace {

using namespace resfmt;

// Runs the resource store against real databases in a temporary directory. Records are built in
// memory, saved, then loaded, listed or deleted, and the outcome is compared with the original or
// with the raw directory and block records. Saving leaves the record with the caller, so tests
// destroy their own copies afterwards. The helpers zero-fill each struct and give it heap copies
// of its strings, because the destroy functions free what a record owns. Tests also share state
// outside their variables: the current database, the recorded errors and the template lists, which
// the fixture sets up afresh.
WNDREC *namedWindow(const char *name)
{
    auto w = static_cast<WNDREC *>(MemCalloc(1, sizeof(WNDREC)));
    w->sysClass = SysClassTwindow;
    w->resName = MemStrDup(name);
    // The text begins with a quote character. The failed-save test compares a reloaded title with
    // exactly this string, so both places must change together.
    w->title = MemStrDup("\"title");
    return w;
}

DLGREC *namedDialog(const char *name)
{
    // Zero-filling leaves firstItem and lastItem null, so the dialog has no items until a test
    // attaches one.
    auto d = static_cast<DLGREC *>(MemCalloc(1, sizeof(DLGREC)));
    d->sysClass = SysClassTdialog;
    d->resName = MemStrDup(name);
    return d;
}

MNUREC *namedMenu(const char *name)
{
    auto m = static_cast<MNUREC *>(MemCalloc(1, sizeof(MNUREC)));
    m->sysClass = SysClassTmenu;
    m->resName = MemStrDup(name);
    return m;
}

// Works in two steps because the destroy functions release a record's contents but not the struct,
// which is a separate allocation. The order matters, since destroy still reads through r. T is
// deduced from both arguments, so pairing a record with another kind's destroy function does not
// compile.
template <class T>
void freeRecord(T *r, RtnStatus (*destroy)(T *))
{
    destroy(r);
    MemFree(r);
}

// Takes ownership of the list: the texts are copied into std::string before the list and its
// entries are freed. The caller's pointer dangles afterwards and must be filled by another
// retrieval before it is used again.
std::vector<std::string> names(String *list)
{
    std::vector<std::string> out;
    for (MemIndex i = 0; i < MemListCount(list); ++i)
        out.emplace_back(list[i]);
    MemListFreeFree(list);
    return out;
}

// A sysClass of -1 lists objects of every class. The return code is dropped, so a failure shows up
// only as a list that differs from the expected one.
std::vector<std::string> objectNames(const std::string &db, const char *group, SHORT sysClass = -1)
{
    String *list = nullptr;
    ResRetrieveObjectNames(db.c_str(), group, sysClass, nullptr, &list);
    return names(list);
}

// Replaces the loaded group text by the fixture's, the one field a load sets by itself.
template <class T>
void takeGroupOf(T *loaded, const T *fixture)
{
    // The loaded record owns its group text, so that is freed before being replaced. The fixture's
    // text is duplicated rather than shared, because both records are destroyed later and a shared
    // pointer would be freed twice.
    MemFree(loaded->group);
    loaded->group = fixture->group ? MemStrDup(fixture->group) : nullptr;
}

class ResStoreTest : public ResTest {};

TEST_F(ResStoreTest, EveryRecordKindSurvivesSaveAndLoad)
{
    std::string db = newDb("RT");
    WNDREC *w = FixtureWindow();
    DLGREC *d = FixtureDialog();
    MNUREC *m = FixtureMenu();
    ASSERT_EQ(ResSaveWindow(db.c_str(), "FIX", w), RtnOk);
    ASSERT_EQ(ResSaveDialog(db.c_str(), "FIX", d), RtnOk);
    ASSERT_EQ(ResSaveMenu(db.c_str(), "FIX", m), RtnOk);
    // Closing here makes the loads below reopen the database by its path instead of leaning on the
    // one the saves left open.
    btCloseDb();
    EXPECT_TRUE(TestErrors().empty());

    void *rec = nullptr;
    ASSERT_EQ(ResLoadResourceObject(db.c_str(), "FIX", w->resName, SysClassTwindow, &rec), RtnOk);
    auto lw = static_cast<WNDREC *>(rec);
    EXPECT_STREQ(lw->group, "FIX");
    takeGroupOf(lw, w);
    EXPECT_EQ(FixtureDiff(w, lw, {.distinct = true}), "");

    ASSERT_EQ(ResLoadResourceObject(db.c_str(), "FIX", d->resName, SysClassTdialog, &rec), RtnOk);
    auto ld = static_cast<DLGREC *>(rec);
    takeGroupOf(ld, d);
    EXPECT_EQ(FixtureDiff(d, ld, {.distinct = true}), "");
    EXPECT_EQ(FixtureCheckLinks(ld), "");

    ASSERT_EQ(ResLoadResourceObject(db.c_str(), "FIX", m->resName, SysClassTmenu, &rec), RtnOk);
    auto lm = static_cast<MNUREC *>(rec);
    takeGroupOf(lm, m);
    EXPECT_EQ(FixtureDiff(m, lm, {.distinct = true}), "");
    EXPECT_EQ(FixtureCheckLinks(lm), "");

    // The name exists in the group, but as a window, so the class is part of the match. Reusing
    // rec loses nothing here: lw, ld and lm already hold the loaded records.
    EXPECT_EQ(ResLoadResourceObject(db.c_str(), "FIX", w->resName, SysClassTdialog, &rec), RtnError) << "wrong class";
    EXPECT_EQ(ResLoadResourceObject(db.c_str(), "NOPE", w->resName, SysClassTwindow, &rec), RtnError);
    // A failed load resets the output to null, so a caller never keeps the pointer of an earlier
    // success.
    EXPECT_EQ(rec, nullptr);
    btCloseDb();
    freeRecord(lw, ResDestroyWindow);
    freeRecord(ld, ResDestroyDialog);
    freeRecord(lm, ResDestroyMenu);
    FixtureFree(w);
    FixtureFree(d);
    FixtureFree(m);
}

TEST_F(ResStoreTest, LoadingAGroupRegistersItsTemplatesUnderTheUpperCaseName)
{
    std::string db = newDb("LG");
    WNDREC *w = namedWindow("Main");
    DLGREC *d = namedDialog("MainDlg");
    ASSERT_EQ(ResSaveWindow(db.c_str(), "demo", w), RtnOk);  // stored as DEMO
    ASSERT_EQ(ResSaveDialog(db.c_str(), "DEMO", d), RtnOk);
    btCloseDb();

    const char *lower = "demo";  // a literal: the store must not write to it
    ASSERT_EQ(ResLoadResource(db.c_str(), lower), RtnOk);
    EXPECT_STREQ(lower, "demo");
    WNDREC *t = ResFindWindowTemplate("Main");
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->group, "DEMO");
    ASSERT_NE(t->help, nullptr) << "templates always carry a help reference";
    EXPECT_FALSE(DdIsOpen(db.c_str())) << "a load closes its database";

    // Saving and loading fold the group name to upper case, but freeing does not. The lower-case
    // call matches no template and still returns RtnOk, so that result does not prove anything was
    // released.
    EXPECT_EQ(ResFreeResource("demo"), RtnOk);
    EXPECT_NE(ResFindWindowTemplate("Main"), nullptr) << "freeing compares the group exactly";
    EXPECT_EQ(ResFreeResource("DEMO"), RtnOk);
    EXPECT_EQ(ResFindWindowTemplate("Main"), nullptr);
    EXPECT_EQ(ResFindDialogTemplate("MainDlg"), nullptr);

    // A missing group is signalled by the return value alone, so callers have to check it.
    EXPECT_EQ(ResLoadResource(db.c_str(), "MISSING"), RtnError);
    EXPECT_TRUE(TestErrors().empty()) << "a missing group is no error report";
    // These are the records the test built. The templates made by the load were separate copies,
    // already released through ResFreeResource.
    freeRecord(w, ResDestroyWindow);
    freeRecord(d, ResDestroyDialog);
}

TEST_F(ResStoreTest, AllLoadsEveryGroupOnce)
{
    std::string db = newDb("ALLDB");
    // The listing test shows that a leading underscore can hide a name. Loading everything must
    // still include such a group.
    const char *groups[] = {"ONE", "TWO", "THREE", "_HIDDEN"};
    int made = 0;
    for (const char *g : groups)
        for (int i = 0; i < 3; ++i) {
            // Names such as ONE0 and TWO2 are unique across groups, so the count by name further
            // down detects an object loaded twice.
            std::string name = std::string(g) + std::to_string(i);
            WNDREC *w = namedWindow(name.c_str());
            MNUREC *m = namedMenu((name + "m").c_str());
            ASSERT_EQ(ResSaveWindow(db.c_str(), g, w), RtnOk);
            ASSERT_EQ(ResSaveMenu(db.c_str(), g, m), RtnOk);
            freeRecord(w, ResDestroyWindow);
            freeRecord(m, ResDestroyMenu);
            made += 2;
        }
    btCloseDb();
    ASSERT_EQ(ResLoadResource(db.c_str(), "all"), RtnOk);
    // Slot 0 of each template list is not a template, hence the -1 per list. Four groups of three
    // give 12 windows and 12 menus, so 13 - 1 + 13 - 1 = 24, which equals made.
    EXPECT_EQ(MemListCount(WndTemplateListHead) - 1 + MemListCount(MnuTemplateListHead) - 1, made);
    for (const char *g : groups)
        for (int i = 0; i < 3; ++i) {
            std::string name = std::string(g) + std::to_string(i);
            int found = 0;
            for (MemIndex k = 1; k < MemListCount(WndTemplateListHead); ++k)
                if (name == WndTemplateListHead[k]->resName) {
                    ++found;
                    // Templates loaded through "all" carry ALL as their group instead of the group
                    // they were stored in. That is what lets the single ResFreeResource("ALL")
                    // below release them together.
                    EXPECT_STREQ(WndTemplateListHead[k]->group, "ALL");
                }
            EXPECT_EQ(found, 1) << name;
        }
    EXPECT_EQ(ResFreeResource("ALL"), RtnOk);
    // Only the reserved slot 0 remains, so an emptied list has a count of 1, not 0.
    EXPECT_EQ(MemListCount(WndTemplateListHead), 1);
    EXPECT_EQ(MemListCount(MnuTemplateListHead), 1);
}

TEST_F(ResStoreTest, ARefusedVersionLoadsNothingAndClosesTheDatabase)
{
    std::string db = newDb("OLD", "002.039.999");
    WNDREC *w = namedWindow("W");
    // The database starts at 002.039.999, just below the accepted range. Its version is raised
    // into the range first because a save checks it too.
    ASSERT_EQ(ResUpdateDbVersionString("002.100.000"), RtnOk);
    ASSERT_EQ(ResSaveWindow(db.c_str(), "G", w), RtnOk);
    // The version update takes no path and works on the current database, so the database is
    // opened again before its version is moved just above the upper bound.
    btOpenDb(db.c_str());
    ASSERT_EQ(ResUpdateDbVersionString("002.201.000"), RtnOk);
    btCloseDb();
    // Drops earlier reports so that the size check below counts only what the refused load adds.
    TestClearErrors();

    EXPECT_EQ(ResLoadResource(db.c_str(), "G"), RtnError);
    // The one report names the database and why it is refused.
    ASSERT_EQ(TestErrors().size(), 1u);
    EXPECT_EQ(TestErrors()[0].text,
              "Resource database " + db + " is not accepted: its version 002.201.000 lies outside 002.040.000 to 002.200.000");
    TestClearErrors();
    EXPECT_FALSE(DdIsOpen(db.c_str()));
    EXPECT_EQ(ResFindWindowTemplate("W"), nullptr);
    EXPECT_EQ(ResSaveWindow(db.c_str(), "G", w), RtnError);
    EXPECT_FALSE(DdIsOpen(db.c_str()));
    String *list = nullptr;
    // Listing reports the refusal through its own code, and the list it hands back is still the
    // caller's to free.
    EXPECT_EQ(ResRetrieveGroupNames(db.c_str(), nullptr, &list), ResListBadVersion);
    EXPECT_EQ(names(list).size(), 0u);
    freeRecord(w, ResDestroyWindow);
}

// The rule in the name holds for loads. A save shows the wait pointer even when the version is
// then refused, and therefore has to restore it.
TEST_F(ResStoreTest, TheWaitPointerIsShownOnlyAfterTheVersionCheck)
{
    std::string db = newDb("PTR");
    WNDREC *w = namedWindow("W");
    // Returns the pointer types set since the previous call and clears the fake's log, so each
    // check sees only the operation just before it. Calling it twice in a row would yield an empty
    // second result.
    auto pointers = [] {
        std::vector<LONG> out;
        for (const GuiFakeCall &c : GuiFakeCallsOf("GuiSetCursorType"))
            out.push_back(c.numbers.at(0));
        GuiFakeClearCalls();
        return out;
    };
    const std::vector<LONG> waitThenNormal{CursorTwait, CursorTdefault};
    // Removes calls logged before this point, which would otherwise be counted with the first
    // save.
    GuiFakeReset();
    ASSERT_EQ(ResSaveWindow(db.c_str(), "G", w), RtnOk);
    EXPECT_EQ(pointers(), waitThenNormal);
    btCloseDb();
    ASSERT_EQ(ResLoadResource(db.c_str(), "G"), RtnOk);
    EXPECT_EQ(pointers(), waitThenNormal);
    EXPECT_EQ(ResLoadResource(db.c_str(), "NOGROUP"), RtnError);
    EXPECT_EQ(pointers(), waitThenNormal) << "restored also when nothing loaded";

    btOpenDb(db.c_str());
    ASSERT_EQ(ResUpdateDbVersionString("9"), RtnOk);
    btCloseDb();
    EXPECT_EQ(ResLoadResource(db.c_str(), "G"), RtnError);
    EXPECT_TRUE(pointers().empty()) << "a refused version shows no wait pointer";
    EXPECT_EQ(ResSaveWindow(db.c_str(), "G", w), RtnError);
    EXPECT_EQ(pointers(), waitThenNormal) << "a refused save restores the pointer";
    freeRecord(w, ResDestroyWindow);
}

TEST_F(ResStoreTest, ADatabaseIsFoundInTheProgramDirectory)
{
    String appDir = nullptr;
    ASSERT_EQ(SysGetApplicationPath(&appDir), RtnOk);
    // The process id keeps simultaneous runs from using the same database. This one lies outside
    // the temporary directory, so the test has to delete its files itself.
    std::string name = "ResProgDir" + std::to_string(getpid());
    // No separator is inserted, so the application path has to end with one.
    std::string inProgramDir = std::string(appDir) + name;
    MemFree(appDir);
    ASSERT_NE(btCreateDb(inProgramDir.c_str()), 0);
    ASSERT_EQ(ResUpdateDbVersionString("002.200.000"), RtnOk);
    WNDREC *w = namedWindow("Far");
    ASSERT_EQ(ResSaveWindow(inProgramDir.c_str(), "G", w), RtnOk);
    btCloseDb();

    // The bare name does not exist under the current directory, only beside the program.
    ASSERT_EQ(SysSetCurrentPath(dir.path().c_str()), RtnOk);
    EXPECT_EQ(ResLoadResource(name.c_str(), "G"), RtnOk);
    EXPECT_NE(ResFindWindowTemplate("Far"), nullptr);
    EXPECT_EQ(ResLoadResource("NoSuchResourceDb", "G"), RtnError);
    // An ASSERT is used because the next line reads back(), which needs at least one recorded
    // error.
    ASSERT_EQ(errorsWith("Can't open resource database: NoSuchResourceDb"), 1);
    EXPECT_EQ(TestErrors().back().severity, 3);

    // Shuts the database layer down before its four files are deleted. The fixture calls
    // btTerminate again in TearDown.
    btTerminate();
    for (const char *ext : {".idx", ".dfn", ".dat", ".inf"})
        std::filesystem::remove(inProgramDir + ext);
    freeRecord(w, ResDestroyWindow);
}

TEST_F(ResStoreTest, SavingMaintainsTheGroupDirectory)
{
    std::string db = newDb("DIRS");
    // The first directory record takes 28 entries, so the 29th object forces a second one. The
    // checks below expect counts of 28 and 1, with a next link of 0 ending the chain.
    for (int i = 0; i < 29; ++i) {
        WNDREC *w = namedWindow(("W" + std::to_string(i)).c_str());
        ASSERT_EQ(ResSaveWindow(db.c_str(), "G", w), RtnOk);
        freeRecord(w, ResDestroyWindow);
    }
    LONG dir1 = btSearchKey(groupKey("G").c_str());
    std::vector<std::uint8_t> d1 = readRecord(dir1, kDirRecSize);
    EXPECT_EQ(GetI16(d1, kDirCountOff), 28);
    LONG dir2 = GetI32(d1, kDirNextOff);
    ASSERT_NE(dir2, 0);
    std::vector<std::uint8_t> d2 = readRecord(dir2, kDirRecSize);
    EXPECT_EQ(GetI16(d2, kDirCountOff), 1);
    EXPECT_EQ(GetI32(d2, kDirNextOff), 0);
    EXPECT_EQ(objectNames(db, "G").size(), 29u);

    // Replacing an object keeps the count and frees its old blocks.
    LONG oldBlock = firstBlocks("G")[3];
    WNDREC *again = namedWindow("W3");
    ASSERT_EQ(ResSaveWindow(db.c_str(), "G", again), RtnOk);
    freeRecord(again, ResDestroyWindow);
    EXPECT_EQ(objectNames(db, "G").size(), 29u);
    // readRecord returns an empty vector when a record cannot be read, which is how a freed block
    // is recognised.
    EXPECT_TRUE(readRecord(oldBlock, kBlkSize).empty());
    // Discards whatever the deliberate read of a freed record may have reported.
    TestClearErrors();

    // A dialog saved under a window's name replaces the window.
    DLGREC *d = namedDialog("W5");
    ASSERT_EQ(ResSaveDialog(db.c_str(), "G", d), RtnOk);
    freeRecord(d, ResDestroyDialog);
    // Names are unique within a group across classes: 29 windows less the replaced W5 leave 28,
    // plus one dialog.
    EXPECT_EQ(objectNames(db, "G", SysClassTwindow).size(), 28u);
    EXPECT_EQ(objectNames(db, "G", SysClassTdialog), std::vector<std::string>{"W5"});
    btCloseDb();
}

TEST_F(ResStoreTest, ASaveThatCannotStoreEverythingKeepsTheOldObject)
{
    std::string db = newDb("FAIL");
    WNDREC *w = namedWindow("Win");
    ASSERT_EQ(ResSaveWindow(db.c_str(), "G", w), RtnOk);
    std::vector<LONG> before = firstBlocks("G");

    // The old title is freed and the new one is a heap copy, because w owns its title and
    // ResDestroyWindow will release it.
    MemFree(w->title);
    w->title = MemStrDup(std::string(884, 't').c_str());  // no block can hold it
    EXPECT_EQ(ResSaveWindow(db.c_str(), "G", w), RtnError);
    EXPECT_EQ(errorsWith("String too big"), 1);
    // Unchanged block numbers show that the failed save neither released nor moved the old object.
    // The reload below then confirms its content.
    EXPECT_EQ(firstBlocks("G"), before);
    btCloseDb();
    void *rec = nullptr;
    ASSERT_EQ(ResLoadResourceObject(db.c_str(), "G", "Win", SysClassTwindow, &rec), RtnOk);
    EXPECT_STREQ(static_cast<WNDREC *>(rec)->title, "\"title");
    freeRecord(static_cast<WNDREC *>(rec), ResDestroyWindow);

    // A name the directory cannot hold is refused, not cut.
    MemFree(w->resName);
    w->resName = MemStrDup(std::string(32, 'n').c_str());
    EXPECT_EQ(ResSaveWindow(db.c_str(), "G", w), RtnError);
    EXPECT_EQ(objectNames(db, "G"), std::vector<std::string>{"Win"});
    // A null record is accepted as nothing to save and returns RtnOk.
    EXPECT_EQ(ResSaveWindow(db.c_str(), "G", nullptr), RtnOk);
    EXPECT_EQ(ResSaveWindow((dir.path() + "/none").c_str(), "G", w), RtnError);
    btCloseDb();
    freeRecord(w, ResDestroyWindow);
}

TEST_F(ResStoreTest, AnEmptyTextLoadsAsNone)
{
    std::string db = newDb("EMPTY");
    DLGREC *d = namedDialog("D");
    auto i = static_cast<DLGITMREC *>(MemCalloc(1, sizeof(DLGITMREC)));
    i->sysClass = SysClassTdialogitem;
    i->itemClass = DlgItmClassTpushbutton;
    i->resName = MemStrDup("B");
    // The store does not keep empty and null texts apart: this "" comes back as a null label, so
    // code reading loaded records must accept null.
    i->u.pushButton.label = MemStrDup("");
    // The dialog owns the item from here on, and it is released through ResDestroyDialog. lastItem
    // is deliberately irrelevant to the save, which finds the item through firstItem.
    d->firstItem = i;
    ASSERT_EQ(ResSaveDialog(db.c_str(), "G", d), RtnOk);
    void *rec = nullptr;
    ASSERT_EQ(ResLoadResourceObject(db.c_str(), "G", "D", SysClassTdialog, &rec), RtnOk);
    auto ld = static_cast<DLGREC *>(rec);
    ASSERT_NE(ld->firstItem, nullptr);
    EXPECT_EQ(ld->firstItem->u.pushButton.label, nullptr);
    // With a single item, firstItem is set and lastItem stays null.
    EXPECT_EQ(ld->lastItem, nullptr);
    btCloseDb();
    freeRecord(ld, ResDestroyDialog);
    freeRecord(d, ResDestroyDialog);
}

TEST_F(ResStoreTest, UnknownClassesAndTypesAreReportedAndKept)
{
    std::string db = newDb("ODD");
    DLGREC *d = namedDialog("D");
    auto i = static_cast<DLGITMREC *>(MemCalloc(1, sizeof(DLGITMREC)));
    i->sysClass = SysClassTdialogitem;
    // The casts are needed to put values into the enum fields that the store does not know. The
    // save accepts them without complaint; only the load reports them.
    i->itemClass = static_cast<DlgItmClassType>(11);
    i->resName = MemStrDup("Eleven");
    auto h = static_cast<ACTONREC *>(MemCalloc(1, sizeof(ACTONREC)));
    h->actMsgMask = 1;
    h->actions = static_cast<ACTREC *>(MemCalloc(1, sizeof(ACTREC)));
    h->actions->type = static_cast<ActType>(40);
    i->actionOns = h;
    d->firstItem = i;
    ASSERT_EQ(ResSaveDialog(db.c_str(), "G", d), RtnOk);
    btCloseDb();
    // The load succeeds despite the damage. Each unknown value gets one report, and the summary
    // adds them up: one item plus one action gives 2.
    ASSERT_EQ(ResLoadResource(db.c_str(), "G"), RtnOk);
    EXPECT_EQ(errorsWith("(loadDlgItems) Bad item type: 11"), 1);
    EXPECT_EQ(errorsWith("(loadActionOns) Bad action type: 40"), 1);
    // The store's own reports do not name the database; the load's summary does.
    EXPECT_EQ(errorsWith("Resource database " + db + " is damaged: group G loaded incompletely (2 items or actions "
                         "are of an unknown type)"),
              1);
    DLGREC *t = ResFindDialogTemplate("D");
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->firstItem, nullptr);
    EXPECT_STREQ(t->firstItem->resName, "Eleven");
    ASSERT_NE(t->firstItem->actionOns, nullptr);
    EXPECT_EQ(t->firstItem->actionOns->actions->type, 40);
    freeRecord(d, ResDestroyDialog);
}

TEST_F(ResStoreTest, NamesAreListedWithSuppression)
{
    std::string db = newDb("LIST");
    const char *groups[] = {"_MAIN_GROUP", "__SECRET", "APP", "BETA"};
    for (const char *g : groups) {
        WNDREC *w = namedWindow((std::string(g) + "W").c_str());
        // The dialog and the menu have the same names in all four groups, which works because
        // names need to be unique only within their group.
        DLGREC *d = namedDialog("_hiddenDlg");
        MNUREC *m = namedMenu("Menu");
        ASSERT_EQ(ResSaveWindow(db.c_str(), g, w), RtnOk);
        ASSERT_EQ(ResSaveDialog(db.c_str(), g, d), RtnOk);
        ASSERT_EQ(ResSaveMenu(db.c_str(), g, m), RtnOk);
        freeRecord(w, ResDestroyWindow);
        freeRecord(d, ResDestroyDialog);
        freeRecord(m, ResDestroyMenu);
    }
    String *list = nullptr;
    struct Level {
        SHORT level;
        std::vector<std::string> groups;
    };
    // Level 2 hides names starting with an underscore, level 1 only those starting with two, and
    // level 0 hides nothing. The four groups therefore give 2, 3 and 4 names.
    const Level levels[] = {{2, {"APP", "BETA"}}, {1, {"APP", "BETA", "_MAIN_GROUP"}}, {0, {"APP", "BETA", "_MAIN_GROUP", "__SECRET"}}};
    for (const Level &l : levels) {
        ASSERT_EQ(DbgSetSuppression(l.level), RtnOk);
        // On success the return value is the number of names; failures are told apart by the
        // ResList codes checked further down.
        EXPECT_EQ(ResRetrieveGroupNames(db.c_str(), nullptr, &list), static_cast<SHORT>(l.groups.size()));
        EXPECT_EQ(names(list), l.groups) << "level " << l.level;
    }
    ASSERT_EQ(DbgSetSuppression(2), RtnOk);
    EXPECT_EQ(objectNames(db, "app"), (std::vector<std::string>{"APPW", "Menu"}));
    EXPECT_EQ(objectNames(db, "APP", SysClassTmenu), std::vector<std::string>{"Menu"});
    ASSERT_EQ(DbgSetSuppression(0), RtnOk);
    // Objects come back in the order they were saved, here window, dialog, menu, and not
    // alphabetically.
    EXPECT_EQ(objectNames(db, "APP"), (std::vector<std::string>{"APPW", "_hiddenDlg", "Menu"}));
    // Back to level 2, on which the later count of two formatted group names depends.
    ASSERT_EQ(DbgSetSuppression(2), RtnOk);

    // The failing retrievals still hand back an empty list, not null, so names() can count and
    // free it as usual.
    EXPECT_EQ(ResRetrieveObjectNames(db.c_str(), "NOGROUP", -1, nullptr, &list), ResListNoGroup);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(names(list).size(), 0u);
    EXPECT_EQ(ResRetrieveObjectNames(db.c_str(), nullptr, -1, nullptr, &list), ResListNoName);
    EXPECT_EQ(names(list).size(), 0u);
    EXPECT_EQ(ResRetrieveGroupNames((dir.path() + "/none").c_str(), nullptr, &list), ResListNoDatabase);
    EXPECT_EQ(names(list).size(), 0u);
    EXPECT_EQ(ResRetrieveGroupNames(db.c_str(), nullptr, nullptr), ResListNoName);
    // The format is applied to each name after suppression, so the two hidden groups do not appear
    // in any form.
    EXPECT_EQ(ResRetrieveGroupNames(db.c_str(), "[%s]", &list), 2);
    EXPECT_EQ(names(list), (std::vector<std::string>{"[APP]", "[BETA]"}));

    // A database holding only its version has no groups, so the version entry must not be listed
    // as one.
    std::string only = newDb("ONLYVERSION");
    EXPECT_EQ(ResRetrieveGroupNames(only.c_str(), nullptr, &list), 0);
    EXPECT_EQ(names(list).size(), 0u);
    btCloseDb();
}

TEST_F(ResStoreTest, DeletingObjectsAndGroups)
{
    std::string db = newDb("DEL");
    for (const char *n : {"A", "B", "C"}) {
        WNDREC *w = namedWindow(n);
        ASSERT_EQ(ResSaveWindow(db.c_str(), "G", w), RtnOk);
        freeRecord(w, ResDestroyWindow);
    }
    // The block numbers are kept now because the directory entries that hold them disappear with
    // the deletions.
    std::vector<LONG> blocks = firstBlocks("G");
    EXPECT_EQ(ResDeleteResourceObject(db.c_str(), "g", "B"), RtnOk);
    EXPECT_EQ(objectNames(db, "G"), (std::vector<std::string>{"A", "C"}));
    EXPECT_TRUE(readRecord(blocks[1], kBlkSize).empty());
    // Deleting an object that is not there counts as success, whereas a missing group is an error.
    EXPECT_EQ(ResDeleteResourceObject(db.c_str(), "G", "none"), RtnOk);
    EXPECT_EQ(ResDeleteResourceObject(db.c_str(), "NOGROUP", "A"), RtnError);

    LONG dirRec = btSearchKey(groupKey("G").c_str());
    // Deleting a group must remove its key, its directory record and the blocks of the objects
    // still in it, A and C at indexes 0 and 2. The lower-case name is folded as in a save.
    EXPECT_EQ(ResDeleteResourceGroup(db.c_str(), "g"), RtnOk);
    EXPECT_EQ(btSearchKey(groupKey("G").c_str()), 0);
    EXPECT_TRUE(readRecord(dirRec, kDirRecSize).empty());
    EXPECT_TRUE(readRecord(blocks[0], kBlkSize).empty());
    EXPECT_TRUE(readRecord(blocks[2], kBlkSize).empty());
    EXPECT_EQ(ResDeleteResourceGroup(db.c_str(), "G"), RtnError);
    btCloseDb();
}

}  // namespace
