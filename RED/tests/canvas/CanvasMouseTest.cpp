// CanvasMouseTest.cpp: the canvas window manager driven through its callbacks as the
// presentation layer calls them, on a real canvas window over the recording layer:
// selection by click, Shift-click and rubber band, moving and resizing with the
// -1/-2 protocol, dialog sizing, placing a new control, the pointer shapes, the focus
// click and the toolbox.
#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "RED_LOC.h"
#include "RES_PRO.h"
#include "WNDPRO.h"

namespace {

struct Rect {
    LONG l, b, r, t;
    bool operator==(const Rect &) const = default;
};
std::ostream &operator<<(std::ostream &os, const Rect &r)
{
    return os << "(" << r.l << "," << r.b << "," << r.r << "," << r.t << ")";
}
Rect rectOf(const DLGCTRLREC &c) { return {c.xLeft, c.yBottom, c.xRight, c.yTop}; }
Rect itemRect(const DLGITMREC *i) { return {i->x, i->y, i->x + i->cx - 1, i->y + i->cy - 1}; }

enum : LONG { Down = 1, Up = 4, Double = 7 };

class CanvasMouse : public CanvasTest {
protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        for (const char *name : {"canvasWnd", REdToolboxWindow}) {
            auto *w = static_cast<WNDREC *>(MemCalloc(1, sizeof(WNDREC)));
            w->sysClass = SysClassTwindow;
            w->resName = MemStrDup(name);
            w->cx = 300;
            w->cy = 200;
            MemListInsert(&WndTemplateListHead, MemListMaxEntries, &w);
        }
        canvas_ = WndCreateWindow("canvasWnd", "canvasWnd", nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, 0);
        toolbox_ = WndCreateWindow(REdToolboxWindow, REdToolboxWindow, nullptr, 0, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, 0);
        ASSERT_GT(canvas_, 0);
        GuiFakeSetOutputs("GuiQueryWindowSize", {300, 200});
        dialog_ = NewCurrentDialog(200, 150);
        ArgsList args = static_cast<ArgsList>(MemListMalloc(DataTstring, 1, 0));
        String h = MemStrDup(std::to_string(canvas_).c_str());
        MemListInsert(&args, MemListMaxEntries, &h);
        REdInitDlgWindow(args);
        MemListFreeFree(args);
        ASSERT_EQ(REdGetCurDlg(), dialog_);
        AddItem(dialog_, nullptr, DlgItmClassTpushbutton, "a", 10, 10, 20, 10);
        AddItem(dialog_, nullptr, DlgItmClassTentryfield, "b", 50, 30, 30, 12);
        AddItem(dialog_, nullptr, DlgItmClassTcheckbox, "c", 20, 60, 40, 10);
        ASSERT_EQ(REdLoadDialogList(dialog_->firstItem), RtnOk);
        *REdDlgGroupRectPtr = {0, 0, 199, 149};
        REdPaintDlgCallBack(canvas_, 0, 0, 299, 199);  // sets the viewport
        redPutLong(REdVarName(REdDlgEdFocusBase, '%', canvas_), 1);
    }
    void Button(LONG event, LONG x, LONG y, ULONG flags = 0) { REdButtonDlgCallBack(canvas_, flags, event, x, y); }
    LONG Move(LONG x, LONG y, LONG inWindow = 1) { return REdMoveDlgCallBack(canvas_, 0x100, x, y, inWindow); }
    // Button 1 down, moves through the points, up at the last.
    void Drag(std::vector<REDPOINT> path, ULONG flags = 0)
    {
        Button(Down, path.front().x, path.front().y, flags);
        for (const REDPOINT &p : path)
            Move(p.x, p.y);
        Button(Up, path.back().x, path.back().y, flags);
    }
    static std::vector<SHORT> Group()
    {
        return std::vector<SHORT>(REdDlgGroupList, REdDlgGroupList + MemListCount(REdDlgGroupList));
    }

    HandleType canvas_ = 0, toolbox_ = 0;
    DLGREC *dialog_ = nullptr;
};

TEST_F(CanvasMouse, InitialisationInstallsTheCallbacksAndTheWorld)
{
    EXPECT_EQ(REdDlgWndHandle, canvas_);
    EXPECT_EQ(REdDlgCurMode, REdDlgModeSelect);
    EXPECT_EQ(Rect(REdDlgViewport.xLeft, REdDlgViewport.yBottom, REdDlgViewport.xRight, REdDlgViewport.yTop),
              (Rect{0, 0, 299, 199}));
    bool world = false;
    for (const GuiFakeCall &c : GuiFakeCallsOf("GuiSetWorld"))
        world = world || c.numbers == std::vector<LONG>{canvas_, 0, 0, 10000, 10000};
    EXPECT_TRUE(world);
    EXPECT_FALSE(GuiFakeCallsOf("GuiRegisterCallbacks").empty());
}

TEST_F(CanvasMouse, AClickSelectsAndADragMovesTheControlAndItsItem)
{
    Drag({{15, 15}, {15, 15}, {15, 15}, {25, 20}});
    EXPECT_EQ(REdDlgCurMode, REdDlgModeSelect);
    EXPECT_EQ(Group(), (std::vector<SHORT>{0}));
    EXPECT_EQ(rectOf(REdDlgCtrlList[0]), (Rect{20, 15, 39, 24}));
    EXPECT_EQ(itemRect(REdDlgCtrlList[0].item), (Rect{20, 15, 39, 24}));
    EXPECT_EQ(REdDlgCtrlList[0].dragging, 0);
    EXPECT_EQ(REdDlgButtonCapture, 0);
    // The first move after the press is only taken as the start, yet the control ends as
    // far from where it was as the pointer went from the press.
    Drag({{25, 20}, {28, 23}, {31, 26}, {35, 30}});
    EXPECT_EQ(rectOf(REdDlgCtrlList[0]), (Rect{30, 25, 49, 34}));
    // A click on another control without Shift selects it alone.
    Drag({{60, 35}});
    EXPECT_EQ(Group(), (std::vector<SHORT>{1}));
}

TEST_F(CanvasMouse, ShiftAddsAndRemovesAndTheOnlyControlLeavesTheDialogSelected)
{
    Drag({{15, 15}});
    Drag({{60, 35}}, KeyFshift);
    EXPECT_EQ(Group(), (std::vector<SHORT>{0, 1}));
    EXPECT_EQ(REdDlgGroupIndex, 1);
    // A click on a selected control that is not the anchor makes it the anchor and moves
    // the whole selection.
    Drag({{15, 15}, {15, 15}, {15, 15}, {16, 17}});
    EXPECT_EQ(REdDlgGroupIndex, 0);
    EXPECT_EQ(rectOf(REdDlgCtrlList[1]), (Rect{51, 32, 80, 43}));
    Drag({{60, 35}}, KeyFshift);
    EXPECT_EQ(Group(), (std::vector<SHORT>{0}));
    Button(Down, 15, 15, KeyFshift);
    EXPECT_EQ(REdDlgGroupList, nullptr);
    EXPECT_EQ(REdDlgCurMode, REdDlgModeSelect);
    EXPECT_EQ(REdDlgCtrlPtr, nullptr);
    EXPECT_EQ(REdDlgGroupRectPtr->xRight, 199);
}

TEST_F(CanvasMouse, ARubberBandSelectsWhatItTouchesInEitherDirection)
{
    for (const std::vector<REDPOINT> &band :
         {std::vector<REDPOINT>{{0, 0}, {0, 0}, {0, 0}, {50, 45}}, std::vector<REDPOINT>{{50, 45}, {50, 45}, {50, 45}, {0, 0}}}) {
        REdFreeDlgGroup(1);
        *REdDlgGroupRectPtr = {0, 0, 199, 149};
        Drag(band);
        // "b" starts at x 50: touching counts; "c" lies above.
        EXPECT_EQ(Group(), (std::vector<SHORT>{0, 1}));
        EXPECT_EQ(REdDlgGroupIndex, 0);
        EXPECT_EQ(REdDlgCtrlPtr, &REdDlgCtrlList[0]);
    }
    // A click without moving selects nothing.
    Drag({{150, 120}});
    EXPECT_EQ(REdDlgGroupList, nullptr);
    EXPECT_EQ(REdDlgGroupRectPtr->xRight, 199);
    EXPECT_EQ(REdDlgCurMode, REdDlgModeSelect);
}

TEST_F(CanvasMouse, ResizingScalesTheSelectionInsideItsFrame)
{
    REdDlgCtrlList[0].xLeft = 0, REdDlgCtrlList[0].xRight = 9;
    REdDlgCtrlList[1].xLeft = 20, REdDlgCtrlList[1].xRight = 29;
    REdDlgCtrlList[1].yBottom = 10, REdDlgCtrlList[1].yTop = 19;
    Drag({{5, 15}});
    Drag({{25, 15}}, KeyFshift);
    const LONG ym = (REdDlgGroupRectPtr->yBottom + REdDlgGroupRectPtr->yTop) / 2;
    EXPECT_EQ(Move(31, ym), CursorTarrowew);
    Drag({{31, ym}, {31, ym}, {58, ym}});
    EXPECT_EQ(REdDlgCurMode, REdDlgModeSelect);
    EXPECT_EQ(REdDlgCtrlList[0].xLeft, 0);
    EXPECT_EQ(REdDlgCtrlList[0].xRight, 18);
    EXPECT_EQ(REdDlgCtrlList[1].xLeft, 40);
    EXPECT_EQ(REdDlgCtrlList[1].xRight, 58);
    EXPECT_EQ(REdDlgCtrlList[1].item->cx, 19);
    EXPECT_EQ(REdDlgCtrlResizeList, nullptr);
    EXPECT_EQ(REdDlgCtrlPtr, &REdDlgCtrlList[REdDlgGroupList[REdDlgGroupIndex]]);

    // Past the opposite edge is refused: the outlines stay.
    const Rect before = rectOf(REdDlgCtrlList[0]);
    Drag({{-2, 8}, {-2, 8}, {-2, 8}, {70, 30}});
    EXPECT_EQ(rectOf(REdDlgCtrlList[0]), before);
}

TEST_F(CanvasMouse, TheDialogIsSizedByItsTopRightHandles)
{
    EXPECT_EQ(Move(201, 151), CursorTarrownesw);
    EXPECT_EQ(Move(201, 74), CursorTarrowew);
    EXPECT_EQ(Move(100, 151), CursorTarrowns);
    EXPECT_EQ(Move(100, 70), CursorTdefault);
    Drag({{201, 151}, {201, 151}, {201, 151}, {180, 120}});
    EXPECT_EQ(dialog_->cx, 181);
    EXPECT_EQ(dialog_->cy, 121);
    EXPECT_EQ(REdDlgGroupRectPtr->xRight, 180);
    EXPECT_EQ(REdDlgCurMode, REdDlgModeSelect);
    // The right edge changes only the width; the pointer must stay right of x = 0.
    Drag({{182, 60}, {182, 60}, {182, 60}, {0, 60}});
    EXPECT_EQ(dialog_->cx, 183);
    EXPECT_EQ(dialog_->cy, 121);
}

TEST_F(CanvasMouse, ANewControlFollowsThePointerAndDropsWithItsItem)
{
    ArgsList args = static_cast<ArgsList>(MemListMalloc(DataTstring, 1, 0));
    String kind = MemStrDup("3");
    MemListInsert(&args, MemListMaxEntries, &kind);
    REdNewDlgCtrl(args);
    MemListFreeFree(args);
    EXPECT_EQ(Move(50, 50), CursorTcrosshair);
    // Its centre (19, 6) is under the pointer.
    EXPECT_EQ(rectOf(*REdDlgCtrlPtr), (Rect{31, 44, 70, 56}));
    // Leaving the canvas takes the outline away; coming back centres it again.
    Move(400, 50, 0);
    EXPECT_EQ(REdDlgMouseCapture, 0);
    EXPECT_EQ(REdDlgPrevCursorCoord.x, -1);
    Move(100, 100);
    EXPECT_EQ(rectOf(*REdDlgCtrlPtr), (Rect{81, 94, 120, 106}));
    Button(Down, 100, 100);
    Button(Up, 100, 100);
    EXPECT_EQ(REdDlgCurMode, REdDlgModeSelect);
    ASSERT_EQ(MemListCount(REdDlgCtrlList), 4);
    EXPECT_STREQ(REdDlgCtrlList[3].resName, "item1");
    EXPECT_EQ(itemRect(REdDlgCtrlList[3].item), (Rect{81, 94, 120, 106}));
    EXPECT_EQ(Group(), (std::vector<SHORT>{3}));
    LONG open = 0;
    EXPECT_TRUE(redGetLong(REdVarName(REdOpenBase, '%', canvas_), &open));
    EXPECT_EQ(open, 1);
}

TEST_F(CanvasMouse, HoverShapesFollowTheHitCodes)
{
    Drag({{15, 15}});
    Drag({{60, 35}}, KeyFshift);  // anchor "b"
    EXPECT_EQ(Move(60, 35), CursorTcrosshair);
    EXPECT_EQ(Move(20, 15), CursorTdefault);  // selected, not the anchor
    EXPECT_EQ(Move(8, 8), CursorTarrownesw);  // bottom-left handle of the group
}

TEST_F(CanvasMouse, TheFocusClickOnlyActivatesAndDoubleClicksOpenTheTools)
{
    redPutLong(REdVarName(REdDlgEdFocusBase, '%', canvas_), 0);
    Drag({{15, 15}});
    EXPECT_EQ(REdDlgGroupList, nullptr);
    LONG focus = 0;
    EXPECT_TRUE(redGetLong(REdVarName(REdDlgEdFocusBase, '%', canvas_), &focus));
    EXPECT_EQ(focus, 1);

    GuiFakeClearCalls();
    Button(Double, 120, 40);
    const auto positions = GuiFakeCallsOf("GuiSetWindowPosition");
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions[0].numbers, (std::vector<LONG>{120, 0}));
    EXPECT_EQ(GuiFakeCallsOf("GuiShowWindow").size(), 1u);

    GuiFakeClearCalls();
    Button(9, 120, 40);
    const auto popups = GuiFakeCallsOf("GuiInvokePopup");
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].texts, (std::vector<std::string>{REdDialogPopup}));
}

}  // namespace
