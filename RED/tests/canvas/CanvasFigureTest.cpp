// CanvasFigureTest.cpp: the thresholds of the control figures and the font rules, as the
// calls the recording presentation layer sees.
#include <algorithm>
#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "GUIPRO.h"

namespace {

constexpr HandleType Canvas = 5;

// The drawing calls of one figure in the mix mode given.
std::vector<std::string> Drawn(DLGCTRLREC c, LONG mode = MixModeTcopy)
{
    GuiFakeClearCalls();
    GuiSetMixMode(Canvas, mode);
    REdDrawDlgCtrl(Canvas, &c);
    std::vector<std::string> calls = Trace("GuiDraw");
    REdFreeDlgCtrl(&c);
    return calls;
}
bool Has(const std::vector<std::string> &calls, const std::string &call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}
std::size_t Count(const std::vector<std::string> &calls, const std::string &prefix)
{
    return std::count_if(calls.begin(), calls.end(), [&](const std::string &s) { return s.rfind(prefix, 0) == 0; });
}

class CanvasFigures : public CanvasTest {};

TEST_F(CanvasFigures, ThresholdsDecideWhatIsDrawn)
{
    // A radio button 6 units wide gets no circle; at 7 by 7 one of radius 3.
    EXPECT_EQ(Count(Drawn(Ctrl(DlgItmClassTradiobutton, 0, 0, 5, 9)), "DrawArcs"), 0u);
    EXPECT_TRUE(Has(Drawn(Ctrl(DlgItmClassTradiobutton, 0, 0, 6, 6)), Call("DrawArcs", {Canvas, 1, 4, 3, 3, 3, 0, 21600})));
    // A check box's square at 7 by 7.
    EXPECT_TRUE(Has(Drawn(Ctrl(DlgItmClassTcheckbox, 0, 0, 6, 6)), Call("DrawRectangles", {Canvas, 1, 0, 0, 6, 6})));

    // A horizontal scroll bar 24 units long has no thumb; at 25 it has one.
    DLGCTRLREC s24 = Ctrl(DlgItmClassTscrollbar, 0, 0, 23, 8);
    DLGCTRLREC s25 = Ctrl(DlgItmClassTscrollbar, 0, 0, 24, 8);
    EXPECT_EQ(Count(Drawn(s24), "DrawRectangles"), 3u);  // the bar and two arrow boxes
    const auto with = Drawn(s25);
    EXPECT_EQ(Count(with, "DrawRectangles"), 4u);
    // Its ends are pulled back to xRight - 13 where they would reach the right arrow box.
    EXPECT_TRUE(Has(with, Call("DrawRectangles", {Canvas, 1, 11, 0, 11, 8})));
    EXPECT_TRUE(Has(Drawn(Ctrl(DlgItmClassTscrollbar, 0, 0, 59, 8)), Call("DrawRectangles", {Canvas, 1, 13, 0, 24, 8})));

    // A list box 12 wide draws no outline of its own in exclusive-or mode.
    DLGCTRLREC narrow = Ctrl(DlgItmClassTlistbox, 0, 0, 11, 30);
    EXPECT_EQ(Count(Drawn(narrow, MixModeTxor), "DrawPolyLine"), 0u);
    DLGCTRLREC wide = Ctrl(DlgItmClassTlistbox, 0, 0, 12, 30);
    EXPECT_EQ(Count(Drawn(wide, MixModeTxor), "DrawPolyLine"), 1u);
}

TEST_F(CanvasFigures, TextOnlyInOverpaintWithTheRecordsFontTinyDrawnVerySmall)
{
    DLGCTRLREC c = Ctrl(DlgItmClassTpushbutton, 0, 0, 39, 12);
    c.text = MemStrDup("OK");
    c.font = static_cast<FONTREC *>(MemCalloc(1, sizeof(FONTREC)));
    c.font->faceType = FontFaceTtimes;
    c.font->size = FontSizeTtiny;
    c.font->style = FontStyleFbold;
    DLGCTRLREC *slot = nullptr;
    REdCopyDlgCtrl(&c, &slot);
    GuiFakeClearCalls();
    REdDrawDlgCtrl(Canvas, &c);
    const auto text = Trace("GuiSetTextContext");
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0], Call("SetTextContext", {Canvas, FontFaceTtimes, FontSizeTverysmall, 0, 0,
                                               FontPosFcenterhorizontal | FontPosFbaselinealign}, "(null)"));
    EXPECT_TRUE(Has(Trace("GuiDraw"), Call("DrawCharString", {Canvas, 19, 4}, "OK")));
    // Exclusive-or mode: outlines only.
    GuiSetMixMode(Canvas, MixModeTxor);
    GuiFakeClearCalls();
    GuiSetMixMode(Canvas, MixModeTxor);
    REdDrawDlgCtrl(Canvas, slot);
    EXPECT_EQ(Count(Trace("GuiDraw"), "DrawCharString"), 0u);
    REdFreeDlgCtrl(&c);
    REdFreeDlgCtrl(slot);
    MemFree(slot);
}

}  // namespace
