// WindowColorTest.cpp: the window editor's form, new, open, rename and save, and the colour
// dialog's palette, hit tests and functions, on the real runtime and resource store in a
// temporary drive, with the recording fake of the presentation layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorTestUtil.h"
#include "../../../OS2/tests/TempDrive.h"
#include "ADMPRO.h"
#include "GuiFake.h"
#include "MEMPRO.h"
#include "RED.h"
#include "REDWND.h"
#include "RES_PRO.h"
#include "TOLMODB.h"
#include "TOLMOTBL.h"
#include "VARPRO.h"

namespace {

// Editor window handle, the first index of the form variables. Wn() hands the same number to the
// editor functions as text, so both sides address one set of variables.
constexpr HandleType W = 4;

std::string Wn() { return std::to_string(W); }
// Builds the name of a form variable. The index i is passed only for the rows of "_REdFlags"; the
// other fields leave it at -1.
std::string F(const char *base, char kind, SHORT i = -1) { return REdVarName(base, kind, W, i); }
// Returns the message boxes as "title/text" and then clears the recorded calls, so a second call
// reports only what was shown in between. Checks that count boxes depend on the previous check
// having drained the list.
std::vector<std::string> Boxes()
{
    std::vector<std::string> out;
    for (const GuiFakeCall &c : GuiFakeCallsOf("GuiCreateMessageBox"))
        out.push_back(c.texts.at(0) + "/" + c.texts.at(1));
    GuiFakeClearCalls();
    return out;
}

// Reads a window back from the store, apart from the editor's current window. The load status is
// dropped: on failure the record stays null, which callers must test. A record that is returned
// belongs to the caller and goes to Free().
WNDREC *Load(const char *name)
{
    void *record = nullptr;
    ResLoadResourceObject("RESDB", "DEMO", name, SysClassTwindow, &record);
    btCloseDb();
    return static_cast<WNDREC *>(record);
}
// Releases a record from Load(); null is accepted. The object list is reached through w, so it has
// to go before the record itself.
void Free(WNDREC *w)
{
    if (!w)
        return;
    ResDestroyWindow(w);
    MemListFree(w->objects);
    MemFree(w);
}

class Editors : public TempDrive {
protected:
    // Builds the runtime, the editor and an empty RESDB on the temporary drive. A failed ASSERT
    // here makes gtest skip the test body, so tests can rely on the whole setup.
    void SetUp() override
    {
        TempDrive::SetUp();
        GuiFakeReset();
        ASSERT_EQ(AdmInitialize(), RtnOk);
        ASSERT_EQ(SysSetCurrentDrive("T"), RtnOk);
        ASSERT_EQ(REdInitialize(), RtnOk);
        ASSERT_EQ(REdRegisterCFunctions(), RtnOk);
        ASSERT_EQ(REdRegisterWndCFunctions(), RtnOk);
        ASSERT_NE(btCreateDb("RESDB"), 0);
        // The version string is written while the new database is still open; it is closed
        // afterwards because the editor functions are given the database by name.
        ASSERT_EQ(ResUpdateDbVersionString("002.200.000"), RtnOk);
        ASSERT_NE(btCloseDb(), 0);
        // The name counter is global and would carry over from an earlier test. From 0, the first
        // new window in an empty group is "window1".
        WndObjResID = 0;
    }
    // Undoes the setup in reverse: the editor first, then the runtime, and the temporary drive
    // last.
    void TearDown() override
    {
        REdTerminate();
        AdmTerminate();
        TempDrive::TearDown();
    }
    // Stores a bare window under the name, bypassing the editor. All other fields are zero or
    // null, which later lets a test see whether the object was overwritten.
    static void SaveWindow(const char *name)
    {
        WNDREC w{};
        w.sysClass = SysClassTwindow;
        // resName needs a writable char pointer, so the name is copied into a local string that
        // outlives the save.
        std::string n = name;
        w.resName = n.data();
        ASSERT_EQ(ResSaveWindow("RESDB", "DEMO", &w), RtnOk);
        btCloseDb();
    }
};

TEST_F(Editors, NewWindowTakesAFreeNameAndTheDefaults)
{
    SaveWindow("window1");
    // The group is written "demo" here but "DEMO" in SaveWindow(), and "window1" must still be
    // found as taken.
    Call(REdNewWindow, {Wn(), "RESDB", "demo"});
    EXPECT_EQ(Text(F("_REdId", '$')), "window2");
    EXPECT_EQ(WndObjResID, 2);
    EXPECT_EQ(Long(F("_REdWidth", '%')), 200);
    EXPECT_EQ(Long(F("_REdHeight", '%')), 150);
    // Counts the set rows as well as comparing each one, so the loop cannot pass merely because
    // the mask matches no row of the table.
    int set = 0;
    for (SHORT r = 0; r < static_cast<SHORT>(DbgTableRows(wndFlagTable)); ++r) {
        const bool expected = (wndFlagTable[r].flag & REdNewWndFlags) != 0;
        EXPECT_EQ(Long(F("_REdFlags", '%', r)), expected ? 1 : 0) << wndFlagTable[r].name;
        set += expected;
    }
    EXPECT_EQ(set, 8);
    ASSERT_NE(REdGetCurWnd(), nullptr);
    EXPECT_EQ(REdGetCurWnd()->flags, REdNewWndFlags);
}

TEST_F(Editors, SavedWindowFindsItsObjectsByTheirNames)
{
    Call(REdNewWindow, {Wn(), "RESDB", "DEMO"});
    // The same text goes into a label and a dialog name to show the difference in storage: the
    // label becomes a literal with a leading quote, the resource name stays plain.
    PutText(F("_REdLabel", '$'), "ok");
    PutText(F("_REdDialog", '$'), "ok");
    PutText(F("_REdMenu", '$'), "MainMenu");
    PutText(F("_REdPopup", '$'), "\"Pop\"");
    PutText(F("_REdComment", '$'), "A window");
    PutLong(F("_REdXPosition", '%'), 12);
    // Row 0 of the flag table is WndFnoborder, so the saved flags must be the defaults with that
    // bit added.
    PutLong(F("_REdFlags", '%', 0), 1);
    PutLong("_REdBkgFlag%(" + Wn() + ")", 0);
    // The colour is passed as decimal text, "3368601", and must arrive in the record as the number
    // 0x336699.
    PutText("_REdBkgColor$(" + Wn() + ")", std::to_string(0x336699));
    Call(REdSaveWndToDbase, {Wn(), "RESDB", "demo"});
    EXPECT_EQ(Long("_REdIdSaved%(" + Wn() + ")"), 1);
    EXPECT_TRUE(Boxes().empty());

    WNDREC *w = Load("window1");
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->title, "\"ok");
    EXPECT_STREQ(w->dlgResName, "ok");
    EXPECT_STREQ(w->mnuResName, "MainMenu");
    EXPECT_STREQ(w->popResName, "Pop");  // quotes typed around a name are no part of it
    EXPECT_EQ(w->x, 12);
    EXPECT_EQ(w->cx, 200);
    EXPECT_EQ(w->flags, REdNewWndFlags | WndFnoborder);
    ASSERT_NE(w->color, nullptr);
    EXPECT_EQ(w->color->rgb, 0x336699);
    Free(w);

    // Opened again, the form shows what was saved.
    Call(REdNewWindow, {Wn(), "RESDB", "DEMO"});
    EXPECT_EQ(Text(F("_REdId", '$')), "window2");
    Call(REdOpenWindow, {Wn(), "RESDB", "DEMO", "window1"});
    EXPECT_EQ(Text(F("_REdId", '$')), "window1");
    EXPECT_EQ(Text(F("_REdDialog", '$')), "ok");
    EXPECT_EQ(Text(F("_REdLabel", '$')), "ok");
    EXPECT_EQ(Long(F("_REdXPosition", '%')), 12);
    EXPECT_EQ(Long(F("_REdFlags", '%', 0)), 1);
    EXPECT_EQ(Long("_REdBkgFlag%(" + Wn() + ")"), 0);

    // A window that is not there keeps the current one.
    Call(REdOpenWindow, {Wn(), "RESDB", "DEMO", "nope"});
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"/No such window!!"}));
    EXPECT_STREQ(REdGetCurWnd()->resName, "window1");

    // A field that cannot be stored keeps the window as it was and saves nothing.
    VarModifyGuiVariable(F("_REdWidth", '%').c_str(), nullptr, DataTchararray, "99999");
    Call(REdSaveWndToDbase, {Wn(), "RESDB", "DEMO"});
    EXPECT_EQ(Long("_REdIdSaved%(" + Wn() + ")"), 0);
    // 200 is the width that was saved and opened again, so the refused value has not reached the
    // current window.
    EXPECT_EQ(REdGetCurWnd()->cx, 200);
}

// Every field of the form survives a save and an open as the user typed it.
TEST_F(Editors, EveryFieldOfTheFormRoundTrips)
{
    Call(REdNewWindow, {Wn(), "RESDB", "DEMO"});
    const std::vector<std::pair<const char *, const char *>> texts = {
        {"_REdLabel", "Main window"}, {"_REdCursor", "Fly"},          {"_REdHelpId", "Overview"},
        {"_REdHelpFile", "app.hlp"},  {"_REdIcon", "AppIcon"},        {"_REdNormalBitmap", "back.bmp"},
        {"_REdDialog", "MainDlg"},    {"_REdMenu", "MainMenu"},        {"_REdPopup", "MainPop"},
        {"_REdModel", "MainModel"},   {"_REdPlot", "MainPlot"},        {"_REdComment", "Title$"},
    };
    const std::vector<std::pair<const char *, LONG>> numbers = {
        {"_REdWidth", 321}, {"_REdHeight", 123}, {"_REdXPosition", 7}, {"_REdYPosition", 9}};
    for (const auto &[base, text] : texts)
        PutText(F(base, '$'), text);
    for (const auto &[base, n] : numbers)
        PutLong(F(base, '%'), n);
    // Sets rows 0, 3, 6 and so on. Neighbouring rows differ, so a flag that is stored or shown one
    // row off is noticed.
    for (SHORT r = 0; r < static_cast<SHORT>(DbgTableRows(wndFlagTable)); ++r)
        PutLong(F("_REdFlags", '%', r), r % 3 == 0 ? 1 : 0);
    PutLong("_REdBkgFlag%(" + Wn() + ")", 0);
    // With the colour text empty, the background is given by its three parts. Green names a
    // variable instead of a number, so the parts have to be kept separately and cannot be merged
    // into one colour value.
    PutText("_REdBkgColor$(" + Wn() + ")", "");
    PutText("_REdBkgRed$(" + Wn() + ")", "1");
    PutText("_REdBkgGreen$(" + Wn() + ")", "Green%");
    PutText("_REdBkgBlue$(" + Wn() + ")", "3");
    Call(REdSaveWndToDbase, {Wn(), "RESDB", "DEMO"});
    ASSERT_EQ(Long("_REdIdSaved%(" + Wn() + ")"), 1);

    // Another window in between, so that every variable is written again by the open.
    Call(REdNewWindow, {Wn(), "RESDB", "DEMO"});
    // Proves that the new window emptied the form; otherwise the values compared below could be
    // left over from the typing above.
    EXPECT_EQ(Text(F("_REdDialog", '$')), "");
    Call(REdOpenWindow, {Wn(), "RESDB", "DEMO", "window1"});
    EXPECT_TRUE(Boxes().empty());
    for (const auto &[base, text] : texts)
        EXPECT_EQ(Text(F(base, '$')), text) << base;
    for (const auto &[base, n] : numbers)
        EXPECT_EQ(Long(F(base, '%')), n) << base;
    for (SHORT r = 0; r < static_cast<SHORT>(DbgTableRows(wndFlagTable)); ++r)
        EXPECT_EQ(Long(F("_REdFlags", '%', r)), r % 3 == 0 ? 1 : 0) << wndFlagTable[r].name;
    EXPECT_EQ(Long("_REdBkgFlag%(" + Wn() + ")"), 0);
    EXPECT_EQ(Text("_REdBkgRed$(" + Wn() + ")"), "1");
    EXPECT_EQ(Text("_REdBkgGreen$(" + Wn() + ")"), "Green%");
    EXPECT_EQ(Text("_REdBkgBlue$(" + Wn() + ")"), "3");
    // A title is a value string: a literal; a comment that reads as a reference stays one.
    WNDREC *w = REdGetCurWnd();
    EXPECT_STREQ(w->title, "\"Main window");
    EXPECT_STREQ(w->comment, "Title$");
    EXPECT_STREQ(w->mdlResName, "MainModel");
}

TEST_F(Editors, RenameChecksTheNameAndNeverLandsOnAnotherObject)
{
    SaveWindow("Other");
    Call(REdNewWindow, {Wn(), "RESDB", "DEMO"});
    // A refused name leaves resName at "window1", so each round starts from the same state.
    for (auto [id, box] : std::vector<std::pair<const char *, const char *>>{
             {"", "Warning!/Cannot have blank Id!"}, {"a b", "Warning!/Invalid Id!"}, {"x.y", "Warning!/Invalid Id!"}}) {
        PutText(F("_REdId", '$'), id);
        Call(REdSaveWndId, {Wn()});
        EXPECT_EQ(Boxes(), (std::vector<std::string>{box})) << id;
        EXPECT_STREQ(REdGetCurWnd()->resName, "window1");
    }
    // Surrounding blanks are trimmed and a leading underscore is allowed, so the name becomes
    // "_Main".
    PutText(F("_REdId", '$'), "  _Main ");
    Call(REdSaveWndId, {Wn()});
    EXPECT_TRUE(Boxes().empty());
    EXPECT_STREQ(REdGetCurWnd()->resName, "_Main");
    EXPECT_EQ(Long(F("_REdIdSaved", '%')), 1);

    // Renamed onto "Other": the save is refused and Other stays.
    PutText(F("_REdId", '$'), "Other");
    Call(REdSaveWndId, {Wn()});
    PutText(F("_REdComment", '$'), "mine");
    Call(REdSaveWndToDbase, {Wn(), "RESDB", "DEMO"});
    EXPECT_EQ(Long("_REdIdSaved%(" + Wn() + ")"), 0);
    // The list was last drained before this rename, so the single box covers both the rename and
    // the save.
    EXPECT_EQ(Boxes().size(), 1u);
    WNDREC *other = Load("Other");
    ASSERT_NE(other, nullptr);
    // SaveWindow() stored "Other" without a comment; finding "mine" here would mean that the save
    // had replaced it.
    EXPECT_EQ(other->comment, nullptr);
    Free(other);

    // Saving a window again under its own name is what saving is for.
    Call(REdOpenWindow, {Wn(), "RESDB", "DEMO", "Other"});
    PutText(F("_REdComment", '$'), "again");
    Call(REdSaveWndToDbase, {Wn(), "RESDB", "DEMO"});
    EXPECT_EQ(Long("_REdIdSaved%(" + Wn() + ")"), 1);
    // Loaded from the store again, since the current window would show the new comment even if
    // nothing had been written.
    other = Load("Other");
    ASSERT_NE(other, nullptr);
    EXPECT_STREQ(other->comment, "\"again");
    Free(other);
}

// The palette has 280 entries: 8 bases of 5 rows of 7 colours, indexed base * 35 + row * 7 +
// column. Base 3, row 3, column 5 is entry 131, and the last is 7 * 35 + 4 * 7 + 6 = 279. Bases 6
// and 7 hold the greys.
TEST_F(Editors, PaletteValueForValue)
{
    // Corners and the grey ramps, which follow no formula.
    EXPECT_EQ(REdDefColorTable[0], 0xFF80CB);
    EXPECT_EQ(REdDefColorTable[0 * 35 + 2 * 7 + 3], 0xFF0000);
    EXPECT_EQ(REdDefColorTable[3 * 35 + 3 * 7 + 5], 0x0095AA);
    EXPECT_EQ(REdDefColorTable[6 * 35 + 1 * 7 + 6], 0xCCCCCC);
    EXPECT_EQ(REdDefColorTable[6 * 35 + 2 * 7 + 2], 0xC0C0C0);
    EXPECT_EQ(REdDefColorTable[7 * 35 + 1 * 7 + 3], 0x606060);
    EXPECT_EQ(REdDefColorTable[279], 0x000000);
    // Every chromatic base has its pure colour in the middle of row 2.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(REdDefColorTable[k * 35 + 2 * 7 + 3], REdBaseColorTable[k]) << k;
    // The tints and shades of every row step as the palette says.
    for (int k = 0; k < 6; ++k)
        for (int r = 0; r < 5; ++r) {
            // Column 3 is the row's full colour, column 0 its lightest tint and column 6 its
            // darkest shade.
            const LONG full = REdDefColorTable[k * 35 + r * 7 + 3];
            for (int byte = 0; byte < 3; ++byte) {
                // Takes the bytes from blue up to red. For 0xFF0000 the red byte 0xFF must fall to
                // 0x7F in column 6, and the two zero bytes must rise to 0x80 in column 0. Bytes
                // between these extremes are not compared.
                const LONG c = (full >> (8 * byte)) & 0xFF;
                const LONG shade = (REdDefColorTable[k * 35 + r * 7 + 6] >> (8 * byte)) & 0xFF;
                if (c == 0xFF)
                    EXPECT_EQ(shade, 0x7F) << k << r;
                if (c == 0)
                    EXPECT_EQ((REdDefColorTable[k * 35 + r * 7 + 0] >> (8 * byte)) & 0xFF, 0x80) << k << r;
            }
        }
}

TEST_F(Editors, CellsAreHitInTheWorld)
{
    struct Case {
        LONG x, y;
        const char *cell;  // null: none
    };
    // The points sit on both sides of cell edges: x 232 is still red and 233 already yellow, y 100
    // is "_0" and 99 is "_1". The grid cells are numbered row * 7 + column, so "_34" is row 4,
    // column 6; y falls as the column rises.
    for (const Case &c : std::vector<Case>{{221, 23, "_baseRed"},   {232, 32, "_baseRed"},  {233, 32, "_baseYellow"},
                                           {316, 28, "_baseBlack"}, {317, 28, nullptr},      {232, 33, nullptr},
                                           {219, 110, "_0"},        {238, 100, "_0"},        {219, 99, "_1"},
                                           {225, 70, "_3"},         {338, 34, nullptr},      {318, 34, "_34"},
                                           {0, 0, nullptr},         {219, 111, nullptr}}) {
        // The result is an index into REdColorCellTable, or -1 when no cell contains the point; it
        // must be checked before the table is read.
        const int cell = REdColorCellAt(c.x, c.y);
        if (!c.cell)
            EXPECT_EQ(cell, -1) << c.x << "," << c.y;
        else
            EXPECT_STREQ(cell >= 0 ? REdColorCellTable[cell].name : "none", c.cell) << c.x << "," << c.y;
    }
}

TEST_F(Editors, ButtonOneUpPicksACell)
{
    Call(REdSetDefColors, {"9"});  // outside 0-7: red
    EXPECT_EQ(Long("_rgbRed%"), 255);
    EXPECT_EQ(Long("_rgbGreen%"), 0);
    EXPECT_EQ(Long("_rgbBlue%"), 0);
    // "_defColor%" holds the 35 colours of the chosen base, so element 0 equals the first palette
    // entry for red.
    EXPECT_EQ(Long("_defColor%(0)"), 0xFF80CB);

    // Only button 1 up counts.
    for (LONG event : {1, 2, 3, 5, 6})
        REdColorWinButtonCallBack(2, 0, event, 258, 28);
    EXPECT_EQ(Long("_defColor%(0)"), 0xFF80CB);
    // The base cells are 12 wide from x 221, so (258 - 221) / 12 gives base 3. Element 17 is row
    // 2, column 3, the pure colour.
    REdColorWinButtonCallBack(2, 0, 4, 258, 28);  // cyan
    EXPECT_EQ(Long("_defColor%(17)"), 0x00FFFF);
    EXPECT_EQ(Long("_rgbBlue%"), 255);

    // The grid still shows the cyan base, so this cell yields 0x00FFB4, which is split into the
    // three scroll bar values.
    REdColorWinButtonCallBack(2, 0, 4, 225, 70);  // "_3": row 0, full colour
    EXPECT_EQ(Long("_rgbRed%"), 0x00);
    EXPECT_EQ(Long("_rgbGreen%"), 0xFF);
    EXPECT_EQ(Long("_rgbBlue%"), 0xB4);

    // With the three scroll bars disabled, clicks change nothing.
    for (const char *v : {"_redScrlDisabled%", "_greenScrlDisabled%", "_blueScrlDisabled%"})
        PutLong(v, 1);
    // This point is the red base cell; had the click counted, element 17 would now be 0xFF0000.
    REdColorWinButtonCallBack(2, 0, 4, 221, 23);
    EXPECT_EQ(Long("_defColor%(17)"), 0x00FFFF);
}

TEST_F(Editors, ColourFunctions)
{
    // The first argument names the variable that receives the result: 1 * 65536 + 2 * 256 + 3 =
    // 66051.
    Call(REdMakeColorFromRGB, {"_c%", "1", "2", "3"});
    EXPECT_EQ(Long("_c%"), 66051);
    // Parts outside 0 to 255 are clamped, not wrapped: 300 becomes 255 and -5 becomes 0.
    Call(REdMakeColorFromRGB, {"_c%", "300", "-5", "7"});
    EXPECT_EQ(Long("_c%"), 0xFF0007);
    Call(REdMakeColorFromRGB, {"_c%", "x", "1", "2"});  // no number: unchanged
    EXPECT_EQ(Long("_c%"), 0xFF0007);
    Call(REdMakeRGBFromColor, {"_r%", "_g%", "_b%", std::to_string(0x336699)});
    EXPECT_EQ(Long("_r%"), 0x33);
    EXPECT_EQ(Long("_g%"), 0x66);
    EXPECT_EQ(Long("_b%"), 0x99);

    // "_typeIdx%" selects the element of "_btnColor%" that is written. Long() gives -999 for an
    // unset variable, so reading 0 shows that the function stored a value.
    PutLong("_typeIdx%", 3);
    Call(REdGetSysColors, {"menu", "0"});
    EXPECT_EQ(Long("_btnColor%(3)"), 0);
    // A different index is used so that the check below cannot be met by the element already
    // written.
    PutLong("_typeIdx%", 2);
    Call(REdGetSysColors, {"dialog", "2"});  // a push button has no border colour
    EXPECT_EQ(Long("_btnColor%(2)"), 0);
}

}  // namespace
