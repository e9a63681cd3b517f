// CanvasSelectionTest.cpp: the selection group (anchor rules, marks drawn and erased in
// pairs), the variables that describe the current object, and the commands enabled in the
// canvas menu and the toolbox, on real windows over the recording presentation layer.
#include <map>
#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "RED_LOC.h"
#include "RES_PRO.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

// Drives the group through its add, remove, anchor and free calls, then checks the shared globals
// (member list, anchor position, group rectangle) and the text trace of calls recorded by the
// presentation layer. The trace grows until GuiFakeClearCalls, so the place where a test clears it
// decides what its expectations cover. This fixture supplies five static controls and a fixed
// window handle; the later fixture builds a canvas and a toolbox window from templates and reads
// their menu items and buttons.
class CanvasSelection : public CanvasTest {
protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        REdDlgWndHandle = 3;
        // Control i spans x 10*i to 10*i+5 and y 0 to 5+i, so control 4 is 40..45 x 0..9. The
        // rectangles expected below follow from these numbers.
        for (LONG i = 0; i < 5; ++i)
            AddCtrl(Ctrl(DlgItmClassTstatic, 10 * i, 0, 10 * i + 5, 5 + i));
    }
    static std::vector<SHORT> members()
    {
        std::vector<SHORT> m;
        for (MemIndex i = 0; i < MemListCount(REdDlgGroupList); ++i)
            m.push_back(REdDlgGroupList[i]);
        return m;
    }
    // Indexes the list directly, so the group must have a member. With members 2, 3, 4 and anchor
    // position 1 the answer is control 3.
    static SHORT anchorControl() { return REdDlgGroupList[REdDlgGroupIndex]; }
};

TEST_F(CanvasSelection, AddingMakesTheNewMemberTheAnchor)
{
    // Members keep the order in which they were added, not that of their indexes: after 2, 4, 0
    // the anchor position is 2, which holds control 0.
    REdAddToDlgGroup(2, 1);
    REdAddToDlgGroup(4, 1);
    REdAddToDlgGroup(0, 1);
    EXPECT_EQ(members(), (std::vector<SHORT>{2, 4, 0}));
    EXPECT_EQ(REdDlgGroupIndex, 2);
    // The rectangle is the union of the members: the left edge 0 comes from control 0, the right
    // edge 45 and the top 9 from control 4.
    EXPECT_EQ(REdDlgGroupRectPtr->xLeft, 0);
    EXPECT_EQ(REdDlgGroupRectPtr->xRight, 45);
    EXPECT_EQ(REdDlgGroupRectPtr->yTop, 9);
    REdAddToDlgGroup(5, 1);  // no such control
    REdAddToDlgGroup(-1, 1);
    EXPECT_EQ(members(), (std::vector<SHORT>{2, 4, 0}));
}

TEST_F(CanvasSelection, RemovingKeepsOrMovesTheAnchor)
{
    struct Case {
        const char *what;
        SHORT anchorPos;  // anchor position before
        // Position in the group, not a control index: in the group 2, 3, 4 the value 0 removes
        // control 2.
        SHORT removed;
        std::vector<SHORT> after;
        SHORT anchorAfter;  // control index of the anchor after, -1 for no group
    };
    // Each case starts from the group 2, 3, 4. In the first, the anchor is control 4 at position
    // 2; removing position 0 leaves 3, 4, and the anchor stays on control 4, whose position is now
    // 1. So a removal below the anchor has to lower the stored position.
    const Case cases[] = {
        {"below the anchor", 2, 0, {3, 4}, 4},
        {"above the anchor", 0, 2, {2, 3}, 2},
        {"the anchor: the last member takes over", 1, 1, {2, 4}, 4},
        {"the anchor at the end", 2, 2, {2, 3}, 3},
        {"outside the group", 1, 3, {2, 3, 4}, 3},
    };
    for (const Case &c : cases) {
        REdFreeDlgGroup(0);
        for (SHORT n : {SHORT(2), SHORT(3), SHORT(4)})
            REdAddToDlgGroup(n, 0);
        REdDlgGroupIndex = c.anchorPos;
        REdDeleteFromDlgGroup(c.removed, 1);
        EXPECT_EQ(members(), c.after) << c.what;
        EXPECT_EQ(anchorControl(), c.anchorAfter) << c.what;
    }
    // The last member frees the group.
    REdFreeDlgGroup(0);
    REdAddToDlgGroup(1, 1);
    REdDeleteFromDlgGroup(0, 1);
    // With no member left the list pointer itself is null, and the position is back at 0.
    EXPECT_EQ(REdDlgGroupList, nullptr);
    EXPECT_EQ(REdDlgGroupIndex, 0);
    REdDeleteFromDlgGroup(0, 1);  // nothing left: nothing happens
}

// Every mark drawn in exclusive-or mode must be drawn an even number of times once the
// selection is gone, or it stays on the screen.
std::map<std::string, int> unpairedMarks()
{
    // Calls are counted by their full text, so a mark erased at other coordinates than it was
    // drawn leaves two entries with the count 1, while one erased in place counts 2 and drops out.
    // The trace must not be cleared between drawing and erasing.
    std::map<std::string, int> count;
    for (const std::string &call : Trace("GuiDraw"))
        ++count[call];
    std::map<std::string, int> odd;
    for (const auto &[call, n] : count)
        if (n % 2)
            odd[call] = n;
    return odd;
}

TEST_F(CanvasSelection, MarksAreErasedAsTheyWereDrawn)
{
    // The steps give the group 1, 3, 4 with the anchor moved to control 1; control 4 is removed;
    // control 2 is added, giving 1, 3, 2; the anchor moves to control 3 and is then removed, which
    // leaves 1, 2.
    REdAddToDlgGroup(1, 1);
    REdAddToDlgGroup(3, 1);
    REdAddToDlgGroup(4, 1);
    REdModifyGroupIndex(0);
    REdDeleteFromDlgGroup(2, 1);
    REdAddToDlgGroup(2, 1);
    REdModifyGroupIndex(1);
    REdDeleteFromDlgGroup(1, 1);
    // Without this check a trace with no drawing at all would pass the pair check below.
    EXPECT_FALSE(Trace("GuiDraw").empty());
    REdFreeDlgGroup(1);
    EXPECT_EQ(unpairedMarks(), (std::map<std::string, int>{}));
    // Drawing twice cancels in exclusive-or mode; a mark painted in copy mode would stay, however
    // even its count.
    for (const std::string &mode : Trace("GuiSetMixMode"))
        EXPECT_EQ(mode, Call("SetMixMode", {3, MixModeTxor}));
}

TEST_F(CanvasSelection, MarksOfAGroup)
{
    REdAddToDlgGroup(1, 1);  // one member: its handle frame only
    GuiFakeClearCalls();
    // In the expected calls the numbers are the window, the number of figures, then their points.
    // Midpoints drop the half: the middle of 8..17 is 12, and the cross of 20..25 x 0..7 runs
    // through x 22 and y 3.
    REdAddToDlgGroup(2, 1);
    // The old frame (10..15 x 0..6) is erased; control 1 gets its diagonals, the anchor 2
    // (20..25 x 0..7) a cross, then the handle frame of the group rectangle 10..25 x 0..7,
    // grown by 2, with its markers at the handle centres in hit-code order.
    EXPECT_EQ(Trace("GuiDraw"),
              (std::vector<std::string>{
                  Call("DrawRectangles", {3, 1, 8, -2, 17, 8}),
                  Call("DrawMarkers", {3, 8, 8, -2, 17, 8, 8, 8, 17, -2, 8, 3, 17, 3, 12, -2, 12, 8}),
                  Call("DrawLines", {3, 2, 10, 0, 15, 6, 10, 6, 15, 0}),
                  Call("DrawLines", {3, 2, 22, 0, 22, 7, 20, 3, 25, 3}),
                  Call("DrawRectangles", {3, 1, 8, -2, 27, 9}),
                  Call("DrawMarkers", {3, 8, 8, -2, 27, 9, 8, 9, 27, -2, 8, 3, 27, 3, 17, -2, 17, 9}),
              }));
    const std::vector<std::string> frameSettings = {
        Call("SetMixMode", {3, MixModeTxor}),
        Call("SetColors", {3, ColorTwhite, -1}),
        Call("SetLineContext", {3, LineStyleTsolid, LineWidthTthick}),
        Call("SetFillContext", {3, FillStyleTnone}),
        Call("SetMarker", {3, MarkerTsquare, MarkerFsizable, 4, 4}),
    };
    const std::vector<std::string> settings = Trace("GuiSet");
    ASSERT_GE(settings.size(), frameSettings.size());
    // The handle frame is drawn last, so its five settings end the trace.
    EXPECT_EQ(std::vector<std::string>(settings.end() - frameSettings.size(), settings.end()), frameSettings);
    const std::vector<std::string> memberSettings = {
        Call("SetMixMode", {3, MixModeTxor}),
        Call("SetColors", {3, ColorTwhite, -1}),
        Call("SetLineContext", {3, LineStyleTsolid, LineWidthTthin}),
    };
    // These are the three settings made just before the frame's five, those for the diagonals and
    // the cross; their lines are thin where the frame's are thick.
    EXPECT_EQ(std::vector<std::string>(settings.end() - 8, settings.end() - 5), memberSettings);
}

TEST_F(CanvasSelection, AnEmptyGroupIsLeftAlone)
{
    // A list that exists but has no member, unlike the null pointer that stands for no group. The
    // calls below must neither free it nor draw.
    REdDlgGroupList = static_cast<SHORT *>(MemListMalloc(DataTshort, 1, 0));
    GuiFakeClearCalls();
    REdFreeDlgGroup(1);
    REdDeleteFromDlgGroup(0, 1);
    REdModifyGroupIndex(0);
    REdHighlightGroup(REdDlgWndHandle, 1);
    EXPECT_NE(REdDlgGroupList, nullptr);
    EXPECT_TRUE(GuiFakeCalls().empty());
}

// ---- The current object ------------------------------------------------------------------------

std::string text(const char *base, HandleType w)
{
    // The marker keeps a variable that does not exist apart from one holding an empty string, so
    // an expected "" also proves that the variable was set.
    std::string value;
    return redGetText(REdVarName(base, '$', w), &value) ? value : "<unset>";
}

TEST_F(CanvasSelection, CurrentObjectVariables)
{
    DLGREC *d = NewCurrentDialog(100, 80);
    // The title is stored with an opening quote and no closing one; the label shows the text
    // without it.
    d->title = MemStrDup("\"My dialog");
    ASSERT_EQ(REdSetDlgParams(7), RtnOk);
    EXPECT_EQ(text(REdItemTypeBase, 7), "dialog");
    EXPECT_EQ(text(REdIdBase, 7), "dialog1");
    EXPECT_EQ(text(REdLabelBase, 7), "My dialog");
    MemFree(d->title);
    // Cleared because the record lives on and the next call reads the title; that call has to
    // overwrite the old label with an empty one.
    d->title = nullptr;
    ASSERT_EQ(REdSetDlgParams(7), RtnOk);
    EXPECT_EQ(text(REdLabelBase, 7), "");

    struct Case {
        SHORT itemClass;
        const char *kind;
        const char *label;
    };
    // The control's text is "Go" in each case, so an empty label means that the class leaves its
    // text out, as the list box does. The numbers 0, -3 and 99 give an empty kind but keep the
    // label, and the call still succeeds.
    const Case cases[] = {
        {DlgItmClassTlistbox, "listbox", ""},        {DlgItmClassTpushbutton, "pushbutton", "Go"},
        {DlgItmClassTentryfield, "entryfield", ""},  {DlgItmClassTcheckbox, "checkbox", "Go"},
        {DlgItmClassTradiobutton, "radiobutton", "Go"}, {DlgItmClassTscrollbar, "scrollbar", ""},
        {DlgItmClassTstatic, "static", "Go"},        {DlgItmClassTcombobox, "combobox", ""},
        {0, "", "Go"},                               {-3, "", "Go"}, {99, "", "Go"},
    };
    for (const Case &c : cases) {
        DLGCTRLREC r = Ctrl(c.itemClass, 0, 0, 5, 5);
        // New copies for each case, because AddCtrl hands the parts over to the list.
        r.text = MemStrDup("Go");
        r.resName = MemStrDup("item9");
        const SHORT n = AddCtrl(r);
        ASSERT_EQ(REdSetDlgCtrlParams(7, n), RtnOk);
        EXPECT_EQ(text(REdItemTypeBase, 7), c.kind) << c.itemClass;
        EXPECT_EQ(text(REdIdBase, 7), "item9") << c.itemClass;
        EXPECT_EQ(text(REdLabelBase, 7), c.label) << c.itemClass;
    }
    const SHORT untitled = AddCtrl(Ctrl(DlgItmClassTstatic, 0, 0, 5, 5));
    ASSERT_EQ(REdSetDlgCtrlParams(7, untitled), RtnOk);
    EXPECT_EQ(text(REdLabelBase, 7), "");
    EXPECT_EQ(text(REdIdBase, 7), "");
    EXPECT_EQ(REdSetDlgCtrlParams(7, 999), RtnError);
    EXPECT_EQ(REdSetDlgCtrlParams(7, -1), RtnError);
}

// ---- Commands enabled ------------------------------------------------------------------------------

String literal(const char *name) { return MemStrDup(("\"" + std::string(name)).c_str()); }

template <class T>
T *calloc1()
{
    return static_cast<T *>(MemCalloc(1, sizeof(T)));
}

// The canvas window (menu with the selection and property commands) and the toolbox
// (dialog with the same commands as buttons), as templates of the resource store.
class CanvasCommands : public CanvasTest {
protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        // The templates go into the store before the windows are created, since WndCreateWindow is
        // given their names.
        MNUREC *menu = calloc1<MNUREC>();
        menu->sysClass = SysClassTmenu;
        menu->resName = MemStrDup("canvasMenu");
        for (const char *name : {"_cutMbtn", "_copyMbtn", "_deleteMbtn", "_dupMbtn"})
            addMenuItem(menu, nullptr, MnuItmClassTbutton, name);
        MNUITMREC *group = addMenuItem(menu, nullptr, MnuItmClassTgroup, "_childPropMgrp");
        for (const char *name :
             {"_colorPropMbtn", "_fontPropMbtn", "_bitmapPropMbtn", "_dataPropMbtn", "_columnPropMbtn"})
            addMenuItem(menu, group, MnuItmClassTbutton, name);
        MemListInsert(&MnuTemplateListHead, MemListMaxEntries, &menu);

        DLGREC *dialog = calloc1<DLGREC>();
        dialog->sysClass = SysClassTdialog;
        dialog->resName = MemStrDup("toolboxDlg");
        dialog->cx = 100;
        dialog->cy = 100;
        for (const char *name : {"_cutBtn", "_copyBtn", "_deleteBtn", "_dupBtn"})
            AddItem(dialog, nullptr, DlgItmClassTpushbutton, name);
        DLGITMREC *box = AddItem(dialog, nullptr, DlgItmClassTgroup, "_childPropGrp");
        for (const char *name : {"_colorPropBtn", "_fontPropBtn", "_bitmapPropBtn", "_dataPropBtn", "_columnPropBtn"})
            AddItem(dialog, box, DlgItmClassTpushbutton, name);
        MemListInsert(&DlgTemplateListHead, MemListMaxEntries, &dialog);

        addWindow("canvasWnd", "canvasMenu", nullptr);
        addWindow(REdToolboxWindow, nullptr, "toolboxDlg");
        REdDlgWndHandle = WndCreateWindow("canvasWnd", "canvasWnd", nullptr, 0, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, 0);
        toolbox = WndCreateWindow(REdToolboxWindow, REdToolboxWindow, nullptr, 0, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, 0);
        ASSERT_GT(REdDlgWndHandle, 0);
        ASSERT_GT(toolbox, 0);
    }

    static MNUITMREC *addMenuItem(MNUREC *menu, MNUITMREC *parent, MnuItemClassType itemClass, const char *name)
    {
        auto *i = calloc1<MNUITMREC>();
        i->sysClass = SysClassTmenuitem;
        i->itemClass = itemClass;
        i->resName = MemStrDup(name);
        i->label = MemStrDup(name);
        i->parent = parent;
        MNUITMREC **first = parent ? &MnuItmChildren(parent)->firstChild : &menu->firstItem;
        MNUITMREC *last = *first;
        while (last && last->next)
            last = last->next;
        // In an empty chain the item has no predecessor and becomes the head; otherwise it follows
        // the last one. Appending keeps the items in the order of the calls.
        i->prev = last;
        (last ? last->next : *first) = i;
        return i;
    }
    static void addWindow(const char *name, const char *menu, const char *dialog)
    {
        auto *w = calloc1<WNDREC>();
        w->sysClass = SysClassTwindow;
        w->resName = MemStrDup(name);
        w->help = calloc1<HELPIDREC>();
        w->cx = 200;
        w->cy = 100;
        if (menu)
            w->mnuResName = literal(menu);
        if (dialog)
            w->dlgResName = literal(dialog);
        MemListInsert(&WndTemplateListHead, MemListMaxEntries, &w);
    }

    // "on", "off", or "?" when no enable or disable reached it.
    std::string menuState(const char *name)
    {
        // Looks the item up through the created window's record, because reached compares its
        // address with those in the recorded calls.
        auto *item = static_cast<MNUITMREC *>(WndGetObjectRecord(WndGetWindowRecord(REdDlgWndHandle, nullptr),
                                                                 HandleTnone, SysClassTmenuitem, SubClassTall, name));
        if (!item)
            return "missing";
        return reached(item) ? (GuiFakeMenuItemDisabled(item) ? "off" : "on") : "?";
    }
    std::string buttonState(const char *name)
    {
        auto *item = static_cast<DLGITMREC *>(WndGetObjectRecord(WndGetWindowRecord(toolbox, nullptr), HandleTnone,
                                                                 SysClassTdialogitem, SubClassTall, name));
        if (!item)
            return "missing";
        // A button's state is a flag in its own record, while for a menu item the fake is asked.
        return reached(item) ? ((item->flags & DlgItmFdisabled) ? "off" : "on") : "?";
    }
    static bool reached(const void *record)
    {
        // The text "able" occurs in both enable and disable, so this tells that a call came, not
        // which one. It sees the calls since the last clear, so a test that clears first learns
        // what its own step touched.
        for (const GuiFakeCall &c : GuiFakeCalls())
            if (c.record == record && c.name.find("able") != std::string::npos)
                return true;
        return false;
    }
    // "menu/button" states of the commands, in the order given.
    std::string states(std::initializer_list<std::pair<const char *, const char *>> commands)
    {
        std::string s;
        for (const auto &[m, b] : commands)
            s += (s.empty() ? "" : " ") + menuState(m) + "/" + buttonState(b);
        return s;
    }

    HandleType toolbox = 0;
};

// The array behind a braced list lives as long as the list object it initialises, here until the
// program ends, so the tests may iterate over it.
const std::initializer_list<std::pair<const char *, const char *>> selectionCommands = {
    {"_cutMbtn", "_cutBtn"}, {"_copyMbtn", "_copyBtn"}, {"_deleteMbtn", "_deleteBtn"}, {"_dupMbtn", "_dupBtn"}};
const std::initializer_list<std::pair<const char *, const char *>> propertyCommands = {
    {"_childPropMgrp", "_childPropGrp"}, {"_colorPropMbtn", "_colorPropBtn"}, {"_fontPropMbtn", "_fontPropBtn"},
    {"_bitmapPropMbtn", "_bitmapPropBtn"}, {"_dataPropMbtn", "_dataPropBtn"}, {"_columnPropMbtn", "_columnPropBtn"}};

TEST_F(CanvasCommands, SelectionCommandsFollowTheGroup)
{
    AddCtrl(Ctrl(DlgItmClassTstatic, 0, 0, 5, 5));
    AddCtrl(Ctrl(DlgItmClassTstatic, 10, 0, 15, 5));
    REdAddToDlgGroup(0, 1);
    EXPECT_EQ(states(selectionCommands), "on/on on/on on/on on/on");
    GuiFakeClearCalls();
    REdAddToDlgGroup(1, 1);  // the group exists: nothing is enabled again
    EXPECT_EQ(states(selectionCommands), "?/? ?/? ?/? ?/?");
    REdDeleteFromDlgGroup(0, 1);
    // Position 0 again, as the first removal moved control 1 down to it. This one empties the
    // group.
    REdDeleteFromDlgGroup(0, 1);
    EXPECT_EQ(states(selectionCommands), "off/off off/off off/off off/off");
}

TEST_F(CanvasCommands, PropertyCommandsFitTheCurrentControl)
{
    struct Case {
        SHORT itemClass;  // 0: no current control
        const char *states;
    };
    // group, colour, font, bitmap, data, columns
    const Case cases[] = {
        // Disabling a group reaches its members.
        {0, "off/off off/off off/off off/off off/off off/off"},
        {DlgItmClassTlistbox, "on/on on/on on/on off/off off/off on/on"},
        {DlgItmClassTpushbutton, "on/on on/on on/on on/on off/off off/off"},
        {DlgItmClassTentryfield, "on/on on/on on/on off/off on/on off/off"},
        {DlgItmClassTcheckbox, "on/on on/on on/on on/on on/on off/off"},
        {DlgItmClassTradiobutton, "on/on on/on on/on on/on on/on off/off"},
        {DlgItmClassTscrollbar, "on/on on/on off/off off/off on/on off/off"},
        {DlgItmClassTstatic, "on/on on/on on/on on/on off/off off/off"},
        {DlgItmClassTcombobox, "on/on on/on on/on off/off on/on on/on"},
    };
    for (const Case &c : cases) {
        // Makes the states speak for this case alone. The table expects on or off everywhere, so a
        // command that the update does not reach shows as "?" and fails.
        GuiFakeClearCalls();
        DLGCTRLREC current = Ctrl(c.itemClass, 0, 0, 5, 5);
        REdDlgCtrlPtr = c.itemClass ? &current : nullptr;
        REdUpdateChildPropMenuItems();
        EXPECT_EQ(states(propertyCommands), c.states) << c.itemClass;
    }
    // The record was local to the loop body, so the global must not keep its address into the
    // teardown.
    REdDlgCtrlPtr = nullptr;
}

TEST_F(CanvasCommands, InfoLinesAreRepaintedOnlyWhileTheToolsAreOpen)
{
    // The repainted lines lie in the toolbox, yet the variable that tells whether the tools are
    // open is named after the canvas window.
    REdDlgInfoWndHandle = toolbox;
    REdInvalidateDlgInfoXY();
    EXPECT_TRUE(Trace("GuiInvalidateRegion").empty());  // "_toolOpen"%(w) not set
    const LONG open = 1;
    ASSERT_EQ(VarModifyGuiVariable(REdVarName(REdToolOpenBase, '%', REdDlgWndHandle).c_str(), nullptr, DataTlong,
                                   &open),
              RtnOk);
    // The position line covers y 61..69 and the size line y 71..79, so neither call repaints the
    // other's line.
    REdInvalidateDlgInfoXY();
    REdInvalidateDlgInfoSize();
    EXPECT_EQ(Trace("GuiInvalidateRegion"), (std::vector<std::string>{
                                                 Call("InvalidateRegion", {toolbox, 36, 61, 96, 69, 0}),
                                                 Call("InvalidateRegion", {toolbox, 36, 71, 96, 79, 0}),
                                             }));
}

TEST_F(CanvasCommands, RebuildRefreshesTheCanvas)
{
    NewCurrentDialog(100, 80);
    GuiFakeClearCalls();
    REdRecreateDlgCtrlList(nullptr);
    // The refresh reaches the canvas window's update.
    bool refreshed = false;
    for (const GuiFakeCall &c : GuiFakeCalls())
        refreshed |= c.name == "GuiModifyWindow" && c.window == REdDlgWndHandle;
    EXPECT_TRUE(refreshed);
}

}  // namespace
