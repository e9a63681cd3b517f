// StartupTest.cpp: the editor's start and stop, its name tables and the C variables over
// them, the registration tables of its C functions and the argument helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "ACTPRO.h"
#include "ADMPRO.h"
#include "GuiFake.h"
#include "MEMPRO.h"
#include "RED.h"
#include "TestSupport.h"
#include "VARPRO.h"

namespace {

// The framework started with the recording presentation layer, and the editor on it.
class EditorStart : public ::testing::Test {
protected:
    // The presentation layer's record and the stored errors are cleared before the framework
    // starts, so a test sees nothing left by an earlier one. AdmInitialize comes before
    // REdInitialize because the editor runs on the framework.
    void SetUp() override
    {
        GuiFakeReset();
        TestClearErrors();
        ASSERT_EQ(AdmInitialize(), RtnOk);
        ASSERT_EQ(REdInitialize(), RtnOk);
    }
    // Stops run in the reverse order of the starts: the editor's parts first and the framework
    // last. Some tests have already called REdTerminate or REdTerminateAct themselves, so both
    // must cope with being called again here.
    void TearDown() override
    {
        REdTerminateAct();
        REdTerminateMnu();
        REdTerminate();
        AdmTerminate();
    }
    // Reads one element of a registered array as text. A refused read gives "(none)", which lets a
    // test check a bound with the same comparison it uses for values, while a null text that was
    // read successfully gives an empty string.
    static std::string element(const char *variable, SHORT index)
    {
        String text = nullptr;
        if (VarRetrieveRegCVariable(variable, index, nullptr, DataTstring, &text, 0) != RtnOk)
            return "(none)";
        // The text is copied into the std::string before MemFree, since the caller of
        // VarRetrieveRegCVariable has to release the buffer it receives.
        std::string s = text ? text : "";
        MemFree(text);
        return s;
    }
};

// ---- Name tables ---------------------------------------------------------------------------

// Each check box position shows the row the dialog editor expects; a shifted row would
// set or clear the wrong flag of every item saved.
TEST(EditorTables, FlagCheckBoxPositionsShowTheirRows)
{
    struct Position {
        int position;
        const char *flag;
    };
    // Only chosen positions are listed, mainly the ends of each run of check boxes, where an
    // inserted or dropped row would show as a shift.
    const Position named[] = {
        {0, "DlgItmFtabstop"},           {9, "DlgBtnFhelp"},
        {15, "DlgEntFreadonly"},         {29, "DlgEntFmodifiedmessage"},
        {30, "DlgChkF3dborder"},         {31, "DlgRadF3dborder"},
        {32, "DlgCBoxFreadonly"},        {37, "DlgCBoxForiginalsize"},
        {40, "DlgCBoxFmodifiedmessage"}, {41, "DlgLBoxFhorizontalscrollbar"},
        {44, "DlgLBoxForiginalsize"},    {45, "DlgLstColFrightalign"},
        {46, "DlgLstColFcenter"},        {48, "DlgLstColFhidden"},
        {67, "DlgStatFfilled"},          {68, "DlgCBoxFalphabetize"},
        {69, "DlgLBoxFalphabetize"},     {70, "DlgBtnFuserdrawn"},
        {71, "DlgChkFuserdrawn"},        {72, "DlgRadFuserdrawn"},
        {73, "DlgStatFuserdrawn"},       {74, "DlgEntFmultiline"},
    };
    // The lookup has two steps: the position selects a row number in REdDlgItmFlagTableIndex, and
    // that number selects the row in dlgItmFlagTable. Comparing names rather than row numbers
    // means that reordering dlgItmFlagTable without updating the index fails here.
    for (const Position &p : named)
        EXPECT_STREQ(dlgItmFlagTable[REdDlgItmFlagTableIndex[p.position]].name, p.flag) << p.position;
    for (int empty : {10, 11, 12, 13, 14, 38, 39, 47, 75})
        EXPECT_EQ(REdDlgItmFlagTableIndex[empty], 0) << empty;
    // Every row of the table that a position shows is shown once (row 0 also stands for
    // the positions without a check box).
    std::set<SHORT> rows;
    int shown = 0;
    for (SHORT row : REdDlgItmFlagTableIndex)
        if (row != 0) {
            rows.insert(row);
            ++shown;
        }
    // The set drops repeated rows while the counter does not, so the two sizes agree only if no
    // nonzero row is used twice.
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(shown));
    // A set is ordered, so its last element is the highest row in use; if that one lies inside the
    // table, the smaller ones do not run past its end either.
    EXPECT_LT(*rows.rbegin(), DbgTableRows(dlgItmFlagTable));
}

// The two item class tables are the sub-class table's specials and its rows of that kind.
TEST(EditorTables, ItemClassTablesAreRowsOfTheSubClassTable)
{
    // These tables end at a row whose name is an empty string, not a null pointer, so the loop
    // tests the first character of the name.
    auto rowsOf = [](const TypeTableEntry *t) {
        std::vector<std::pair<std::string, SHORT>> r;
        for (; *t->name; ++t)
            r.emplace_back(t->name, t->type);
        return r;
    };
    // The sub-class table is cut by position: rows 0 to 2 are the specials shared by both tables,
    // row 3 goes into neither, rows 4 to 13 are the dialog items and rows 14 onward the menu
    // items. With 20 rows this gives 13 dialog rows and 9 menu rows. Adding a row to
    // REdSubClassTable moves these offsets.
    const auto sub = rowsOf(REdSubClassTable);
    auto expectDlg = std::vector(sub.begin(), sub.begin() + 3);
    expectDlg.insert(expectDlg.end(), sub.begin() + 4, sub.begin() + 14);
    EXPECT_EQ(rowsOf(REdDlgItmClassTable), expectDlg);
    auto expectMnu = std::vector(sub.begin(), sub.begin() + 3);
    expectMnu.insert(expectMnu.end(), sub.begin() + 14, sub.end());
    EXPECT_EQ(rowsOf(REdMnuItmClassTable), expectMnu);
}

// Class numbers start at 1 and the name table at 0, hence the subtraction of 1 in the lookups
// below.
TEST(EditorTables, ControlKindNamesAreZeroFilledToFifteenBytes)
{
    EXPECT_STREQ(REdDlgCtrlNames[0], "listbox");
    EXPECT_STREQ(REdDlgCtrlNames[DlgItmClassTstatic - 1], "static");
    EXPECT_STREQ(REdDlgCtrlNames[DlgItmClassTcombobox - 1], "combobox");
    EXPECT_STREQ(REdDlgCtrlNames[REdDlgCtrlKinds - 1], "label");
    // Taking each name by reference keeps its array type, so sizeof gives the full width of the
    // entry instead of the size of a pointer. The inner loop starts at the terminator and covers
    // all the padding.
    for (const auto &name : REdDlgCtrlNames)
        for (std::size_t i = std::strlen(name); i < sizeof name; ++i)
            EXPECT_EQ(name[i], '\0');
}

// ---- The C variables over the tables -------------------------------------------------------

TEST_F(EditorStart, EachNameTableIsAReadOnlyStringArray)
{
    struct Expect {
        const char *variable;
        SHORT count;
        const char *first;
        const char *last;
    };
    // The array takes its size from REdNameTableVariableCount: an extra row would not compile, and
    // a missing one would leave a null variable name for the loop below to look up.
    const Expect expected[REdNameTableVariableCount] = {
        {"_REdListColTypeArray", 10, "Value", "System Reserved"},
        {"_REdVarTypeArray", 9, "[None]", "Constant"},
        {"_REdCursorArray", 9, "[None]", "Crosshair"},
        {"_REdHelpIdArray", 3, "[None]", "Index"},
        {"_REdIconArray", 1, "[Default]", "[Default]"},
        {"_REdAppHandleArray", 2, "[All]", "[Self]"},
        {"_REdWndHandleArray", 4, "[All]", "[Self]"},
        {"_REdObjHandleArray", 4, "[All]", "[None]"},
        {"_REdSysClassArray", 9, "[All]", "Dialog Item"},
        {"_REdSubClassArray", 20, "[All]", "Menu Static"},
        {"_REdPropTypeArray", 4, "Object", "Action"},
    };
    for (const Expect &e : expected) {
        // Both results start with values that no row expects, so the checks below pass only if the
        // lookup really filled them in.
        std::int16_t type = DataTnone;
        SHORT count = 0;
        ASSERT_EQ(VarLookUpCVariable(e.variable, nullptr, &type, nullptr, nullptr, nullptr, &count), RtnOk)
            << e.variable;
        EXPECT_EQ(type, DataTstring) << e.variable;
        EXPECT_EQ(count, e.count) << e.variable;
        // Valid elements run from 0 to count - 1. For "_REdListColTypeArray", with a count of 10,
        // element 9 is "System Reserved" and element 10 must be refused.
        EXPECT_EQ(element(e.variable, 0), e.first) << e.variable;
        EXPECT_EQ(element(e.variable, static_cast<SHORT>(e.count - 1)), e.last) << e.variable;
        EXPECT_EQ(element(e.variable, e.count), "(none)") << e.variable << ": the end row is not an element";

        // A write would free a constant text: it is refused and the table stays.
        const char *text = "changed";
        EXPECT_EQ(VarModifyRegCVariable(e.variable, 0, nullptr, DataTstring, &text), RtnError) << e.variable;
        EXPECT_EQ(element(e.variable, 0), e.first) << e.variable;
    }
    // Element i is row i all through: a stride of one row.
    EXPECT_EQ(element("_REdSubClassArray", 7), "Group");
    EXPECT_EQ(element("_REdVarTypeArray", 7), "ORACLE");
}

TEST_F(EditorStart, TheCanvasStartsEmptyWithAZeroedGroupRectangle)
{
    EXPECT_EQ(REdDlgCtrlList, nullptr);
    EXPECT_EQ(REdDlgItemBufferHead, nullptr);
    EXPECT_EQ(REdDlgCurMode, 0);
    EXPECT_EQ(REdDlgPrevCursorCoord.x, -1);
    EXPECT_EQ(REdDlgStartCursorCoord.y, -1);
    // The pointer is asserted first because the next checks read through it; a plain expectation
    // would go on and dereference null.
    ASSERT_NE(REdDlgGroupRectPtr, nullptr);
    EXPECT_EQ(REdDlgGroupRectPtr->xLeft, 0);
    EXPECT_EQ(REdDlgGroupRectPtr->yTop, 0);
    EXPECT_EQ(REdActClipBoard.type, REdClipEmpty);
}

// What the canvas holds at shut-down is freed (the leak checker of the sanitizer build
// watches), the item buffer chain from its head to its end, and the references cleared.
TEST_F(EditorStart, TerminateFreesTheCanvasAndTheItemBuffer)
{
    // Each call allocates its own label, name and font. The three lists must not share one
    // control, because each list releases what its entries point to and shared strings would be
    // freed more than once.
    auto control = [](const char *name) {
        DLGCTRLREC c{};
        c.itemClass = DlgItmClassTpushbutton;
        c.text = MemStrDup("label");
        c.resName = MemStrDup(name);
        c.font = static_cast<FONTREC *>(MemCalloc(1, sizeof(FONTREC)));
        c.font->face = MemStrDup("Courier");
        return c;
    };
    REdDlgCtrlList = static_cast<DLGCTRLREC *>(MemListMalloc(DataTrecord, 20, sizeof(DLGCTRLREC)));
    REdDlgCtrlBufferList = static_cast<DLGCTRLREC *>(MemListMalloc(DataTrecord, 20, sizeof(DLGCTRLREC)));
    REdDlgCtrlResizeList = static_cast<DLGCTRLREC *>(MemListMalloc(DataTrecord, 20, sizeof(DLGCTRLREC)));
    // The loop runs over the addresses of the global list pointers, because MemListInsert takes
    // the address of the list and any change to the pointer has to reach the global itself.
    for (const char *name : {"a", "b"})
        for (DLGCTRLREC **list : {&REdDlgCtrlList, &REdDlgCtrlBufferList, &REdDlgCtrlResizeList}) {
            DLGCTRLREC c = control(name);
            MemListInsert(list, MemListMaxEntries, &c);
        }
    // This points into REdDlgCtrlList and is no allocation of its own, so shut-down may only clear
    // it. It is taken after the inserts, when the list is complete.
    REdDlgCtrlPtr = &REdDlgCtrlList[1];
    REdDlgGroupList = static_cast<SHORT *>(MemListMalloc(DataTshort, 1, 0));
    SHORT one = 1;
    MemListInsert(&REdDlgGroupList, MemListMaxEntries, &one);
    // Builds a doubly linked chain: the first item becomes the head, and each later one is hung on
    // the item before it. MemCalloc leaves the last item's next null, which ends the chain.
    DLGITMREC *prev = nullptr;
    for (const char *name : {"item1", "item2", "item3"}) {
        auto *item = static_cast<DLGITMREC *>(MemCalloc(1, sizeof(DLGITMREC)));
        item->sysClass = SysClassTdialogitem;
        item->itemClass = DlgItmClassTstatic;
        item->resName = MemStrDup(name);
        item->u.staticText.label = MemStrDup("\"text");
        if (prev)
            prev->next = item;
        else
            REdDlgItemBufferHead = item;
        item->prev = prev;
        prev = item;
    }

    EXPECT_EQ(REdTerminate(), RtnOk);
    // The cleared references matter beyond these checks: REdTerminate runs again below and once
    // more in TearDown, on the same globals.
    EXPECT_EQ(REdDlgCtrlList, nullptr);
    EXPECT_EQ(REdDlgCtrlPtr, nullptr);
    EXPECT_EQ(REdDlgGroupList, nullptr);
    EXPECT_EQ(REdDlgGroupRectPtr, nullptr);
    EXPECT_EQ(REdDlgCtrlBufferList, nullptr);
    EXPECT_EQ(REdDlgCtrlResizeList, nullptr);
    EXPECT_EQ(REdDlgItemBufferHead, nullptr);
    // With nothing left it does nothing.
    EXPECT_EQ(REdTerminate(), RtnOk);
}

// The action editor's clipboard is freed by its kind of content and emptied.
TEST_F(EditorStart, TerminateActFreesTheClipboardByItsKind)
{
    // Every call returns a fresh action that the clipboard then owns; the test never frees it.
    auto action = [] {
        auto *a = static_cast<ACTREC *>(MemCalloc(1, sizeof(ACTREC)));
        a->type = ActTterminatetimer;
        a->u.terminateTimer.timer = MemStrDup("T");
        return a;
    };
    // The condition is a list with a single header entry, so it has to be released as a list and
    // not as a plain block.
    auto condition = [] {
        auto *list = static_cast<EXPRREC *>(MemListMalloc(DataTrecord, 2, sizeof(EXPRREC)));
        EXPRREC entry{};
        entry.type = ExprTheader;
        MemListInsert(&list, MemListMaxEntries, &entry);
        return list;
    };

    // The type must match the member of u that is filled, since it tells REdTerminateAct what to
    // release. This first case is the nested one: a handler that owns both an action and a
    // condition.
    REdActClipBoard.type = REdClipActOn;
    REdActClipBoard.u.actOn = static_cast<ACTONREC *>(MemCalloc(1, sizeof(ACTONREC)));
    REdActClipBoard.u.actOn->actions = action();
    REdActClipBoard.u.actOn->conditional = condition();
    EXPECT_EQ(REdTerminateAct(), RtnOk);
    EXPECT_EQ(REdActClipBoard.type, REdClipEmpty);

    // The clipboard can be refilled without a leak because the previous call has just emptied it.
    REdActClipBoard.type = REdClipCondition;
    REdActClipBoard.u.cond = condition();
    EXPECT_EQ(REdTerminateAct(), RtnOk);
    EXPECT_EQ(REdActClipBoard.type, REdClipEmpty);

    REdActClipBoard.type = REdClipAction;
    REdActClipBoard.u.act = action();
    EXPECT_EQ(REdTerminateAct(), RtnOk);
    EXPECT_EQ(REdActClipBoard.type, REdClipEmpty);
    EXPECT_EQ(REdActClipBoard.u.act, nullptr);
}

// ---- Registration --------------------------------------------------------------------------

std::vector<const REDCFUNCROW *> rowsOf(const REDCFUNCROW *table)
{
    // Unlike the name tables above, these tables end at a null name. The result holds pointers to
    // the table's own rows, not copies.
    std::vector<const REDCFUNCROW *> rows;
    for (; table->name; ++table)
        rows.push_back(table);
    return rows;
}

// The five tables hold the editor's 131 names, each once, 13 of them with the status
// result; the action editor's are all of those.
TEST(EditorRegistration, TheTablesHoldEveryEditorFunctionOnce)
{
    struct Table {
        const REDCFUNCROW *rows;
        std::size_t count;
        std::size_t status;
    };
    // The row counts add up to the total checked below: 44 + 24 + 20 + 37 + 6 = 131.
    const Table tables[] = {{REdMainCFuncTable, 44, 0},
                            {REdActCFuncTable, 24, 13},
                            {REdMnuCFuncTable, 20, 0},
                            {REdDlgCFuncTable, 37, 0},
                            {REdWndCFuncTable, 6, 0}};
    std::set<std::string> names;
    std::size_t total = 0;
    for (const Table &t : tables) {
        const auto rows = rowsOf(t.rows);
        EXPECT_EQ(rows.size(), t.count);
        std::size_t status = 0;
        for (const REDCFUNCROW *r : rows) {
            // Searching backwards from position 0 can match only at the start of the name, so this
            // is a prefix test.
            EXPECT_EQ(std::string(r->name).rfind("_REd", 0), 0u) << r->name;
            EXPECT_TRUE(r->type == DataTnone || r->type == DataTshort) << r->name;
            status += r->type == DataTshort;
            names.insert(r->name);
        }
        EXPECT_EQ(status, t.status);
        total += rows.size();
    }
    EXPECT_EQ(total, 131u);
    // The set spans all five tables, so a name repeated in another table also makes it smaller
    // than the total.
    EXPECT_EQ(names.size(), 131u) << "a name stands in two rows";
    EXPECT_EQ(rowsOf(REdMainCFuncTable).front()->function, &REdLoadResources);
}

TEST_F(EditorStart, RegistrationRegistersEveryFunctionThatExists)
{
    ASSERT_EQ(REdRegisterCFunctions(), RtnOk);
    ASSERT_EQ(REdRegisterActCFunctions(), RtnOk);
    ASSERT_EQ(REdRegisterMnuCFunctions(), RtnOk);
    ASSERT_EQ(REdRegisterDlgCFunctions(), RtnOk);
    ASSERT_EQ(REdRegisterWndCFunctions(), RtnOk);
    for (const REDCFUNCROW *table : {REdMainCFuncTable, REdActCFuncTable, REdMnuCFuncTable, REdDlgCFuncTable,
                                     REdWndCFuncTable})
        for (const REDCFUNCROW *r : rowsOf(table)) {
            RegCFunc address = nullptr;
            DataType type = DataTnone;
            const RtnStatus found = ActLookUpCFunction(r->name, &address, &type);
            // A row may have a null function. Its name must then stay unregistered, so that a
            // lookup fails instead of returning a null address.
            if (r->function) {
                EXPECT_EQ(found, RtnOk) << r->name;
                EXPECT_EQ(address, r->function) << r->name;
                EXPECT_EQ(type, r->type) << r->name;
            } else {
                EXPECT_EQ(found, RtnError) << r->name << " is registered without a function";
            }
        }
}

// ---- Arguments -----------------------------------------------------------------------------

TEST_F(EditorStart, ArgumentsReadAsDecimalShorts)
{
    // The strings are duplicated because MemListFreeFree releases the entries together with the
    // list.
    ArgsList args = static_cast<ArgsList>(MemListMalloc(DataTstring, 8, 0));
    for (const char *t : {"12", "  -7", "+3", "abc", "42x", "99999999999999999999", "-40000", ""}) {
        String s = MemStrDup(t);
        MemListInsert(&args, MemListMaxEntries, &s);
    }
    // Leading blanks and a sign are accepted, and reading stops at the first character that is no
    // digit: "42x" gives 42, "abc" and "" give 0. Values out of range stop at the limits of a
    // SHORT and do not wrap: "-40000" gives -32768, where plain truncation to 16 bits would give
    // 25536.
    const SHORT expected[] = {12, -7, 3, 0, 42, 32767, -32768, 0};
    for (MemIndex i = 0; i < 8; ++i)
        EXPECT_EQ(REdArgShort(args, i), expected[i]) << args[i];
    EXPECT_EQ(REdArgShort(args, 8), 0) << "past the end";
    EXPECT_EQ(REdArgShort(nullptr, 0), 0);
    // REdArgHandle takes no index; it reads the first argument, here "12".
    EXPECT_EQ(REdArgHandle(args), 12);
    EXPECT_TRUE(REdArgsExactly(args, 8));
    EXPECT_FALSE(REdArgsExactly(args, 7));
    EXPECT_TRUE(REdArgsAtLeast(args, 7));
    // A null list fails even a minimum of zero arguments, so a true result also tells the caller
    // that there is a list.
    EXPECT_FALSE(REdArgsAtLeast(nullptr, 0));
    MemListFreeFree(args);
}

TEST_F(EditorStart, TheWarningBoxIsAnUntitledOkBoxOwnedByTheEditorWindow)
{
    REdWarningBox(3, "Careful!");
    const auto boxes = GuiFakeCallsOf("GuiCreateMessageBox");
    // Asserted because boxes[0] is read next; it also shows that a single call opens one box.
    ASSERT_EQ(boxes.size(), 1u);
    // The title is recorded first and is empty; the message follows. The window handle 3 given to
    // REdWarningBox comes back as the last number.
    EXPECT_EQ(boxes[0].texts, (std::vector<std::string>{"", "Careful!"}));
    EXPECT_EQ(boxes[0].numbers, (std::vector<LONG>{MsgBoxTok, MsgBoxSymTwarning, MsgBoxBtnTok, 3}));
}

}  // namespace
