// CanvasDrawTest.cpp: the control figures and the selection marks drawn by the real
// presentation layer into a canvas window's backing image, in the world the canvas sets
// up: each figure paints inside its control in overpaint mode, and drawn twice in
// exclusive-or mode leaves the image as it was.
#include <QtGui/QImage>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ADMPRO.h"
#include "MEMPRO.h"
#include "PMWIN.h"
#include "REDCANVAS.h"
#include "TOLMOPRO.h"

namespace {

// Draws with the real editor and presentation layer and judges the result by pixels. The fixture
// creates a window from the template made here, sets a 150 x 90 dialog as the current one and
// hands the window to REdInitDlgWindow before a test draws in world coordinates. The tests then
// wipe the backing image or keep a copy of it, draw, and compare; pixels turns a control's
// rectangle into image pixels, and changed counts what is no longer white.
WNDREC *addTemplate(const char *resName, SHORT cx, SHORT cy)
{
    auto *t = static_cast<WNDREC *>(MemCalloc(1, sizeof(WNDREC)));
    t->sysClass = SysClassTwindow;
    t->resName = MemStrDup(resName);
    t->flags = WndFtitlebar;
    t->cx = cx;
    t->cy = cy;
    MemListInsert(&WndTemplateListHead, MemListMaxEntries, &t);
    return t;
}

// The coordinates come as left, bottom, right, top. The colours are not white, so painted areas
// count in changed. The text is a copy that goes with the record, to the control list or to
// REdFreeDlgCtrl.
DLGCTRLREC Ctrl(SHORT cls, LONG l, LONG b, LONG r, LONG t, ULONG flags, const char *text = nullptr)
{
    DLGCTRLREC c{};
    c.itemClass = cls;
    c.xLeft = l;
    c.yBottom = b;
    c.xRight = r;
    c.yTop = t;
    c.itemFlags = flags;
    c.fgColor = 0x000080;
    c.bgColor = 0xE0E0E0;
    c.borderColor = 0x008000;
    c.text = text ? MemStrDup(text) : nullptr;
    return c;
}

class CanvasDraw : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(AdmInitialize(), RtnOk);
        ASSERT_EQ(REdInitialize(), RtnOk);
        // WndCreateWindow is given this template's name, so it has to be in the list first.
        addTemplate("CANVAS", 160, 100);
        window_ = WndCreateWindow("Canvas", "CANVAS", nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, 0);
        ASSERT_GT(window_, 0);
        auto *d = static_cast<DLGREC *>(MemCalloc(1, sizeof(DLGREC)));
        d->sysClass = SysClassTdialog;
        d->resName = MemStrDup("dialog1");
        d->cx = 150;
        d->cy = 90;
        REdSetCurDlg(d);
        // The start routine takes its window as text in an argument list; the check of
        // REdDlgWndHandle below shows that it read the number back.
        String arg = MemStrDup(std::to_string(window_).c_str());
        ArgsList args = static_cast<ArgsList>(MemListMalloc(DataTstring, 1, 0));
        MemListInsert(&args, MemListMaxEntries, &arg);
        REdInitDlgWindow(args);
        MemListFreeFree(args);
        ASSERT_EQ(REdDlgWndHandle, window_);
        ASSERT_FALSE(image().isNull());
        image().fill(Qt::white);
    }
    void TearDown() override
    {
        REdClearCurDlg();
        REdFreeCurDlg();
        REdTerminate();
        EXPECT_EQ(AdmTerminate(), RtnOk);
    }
    QImage &image() { return PMClientOf(PMWnd.at(window_))->image(); }
    // The pixel rectangle (Qt's top-left form) of a world rectangle.
    QRect pixels(LONG l, LONG b, LONG r, LONG t)
    {
        GUIPOINTREC p[] = {{l, b}, {r, t}};
        GuiMapCoordinates(window_, 2, p, GuiCoordWorld, 0);
        const int h = image().height();
        // The mapped y counts from the bottom, while QImage counts rows from the top: in an image
        // 100 high, y 22 becomes row 77 and y 10 row 89. The higher y thus gives the top of the
        // QRect, and both corners belong to it.
        return QRect(QPoint(std::min(p[0].x, p[1].x), h - 1 - std::max(p[0].y, p[1].y)),
                     QPoint(std::max(p[0].x, p[1].x), h - 1 - std::min(p[0].y, p[1].y)));
    }
    // Pixels that are not white, inside and outside the rectangle.
    std::pair<int, int> changed(const QRect &inside)
    {
        // The mask below leaves the alpha byte out of the comparison.
        int in = 0, out = 0;
        for (int y = 0; y < image().height(); ++y)
            for (int x = 0; x < image().width(); ++x)
                if ((image().pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    (inside.contains(x, y) ? in : out) += 1;
        return {in, out};
    }

    HandleType window_ = 0;
};

struct Figure {
    const char *name;
    DLGCTRLREC ctrl;
};

std::vector<Figure> figures()
{
    return {
        {"list box with both scroll bars",
         Ctrl(DlgItmClassTlistbox, 10, 10, 73, 41, DlgLBoxFverticalscrollbar | DlgLBoxFhorizontalscrollbar)},
        {"narrow list box", Ctrl(DlgItmClassTlistbox, 10, 10, 21, 41, DlgLBoxFverticalscrollbar)},
        {"3D push button", Ctrl(DlgItmClassTpushbutton, 10, 10, 49, 22, DlgBtnF3dborder, "OK")},
        {"flat push button", Ctrl(DlgItmClassTpushbutton, 10, 10, 49, 22, 0, "OK")},
        {"bordered entry field", Ctrl(DlgItmClassTentryfield, 10, 10, 52, 22, DlgEntFborder, "abc")},
        {"right-aligned entry field", Ctrl(DlgItmClassTentryfield, 10, 10, 52, 22, DlgEntFrightalign, "abc")},
        {"check box", Ctrl(DlgItmClassTcheckbox, 10, 10, 52, 19, 0, "Check")},
        {"3D check box", Ctrl(DlgItmClassTcheckbox, 10, 10, 52, 19, DlgChkF3dborder, "Check")},
        {"radio button", Ctrl(DlgItmClassTradiobutton, 10, 10, 52, 19, 0, "Radio")},
        {"horizontal scroll bar", Ctrl(DlgItmClassTscrollbar, 10, 10, 51, 18, DlgSBarFhorizontal)},
        {"vertical scroll bar", Ctrl(DlgItmClassTscrollbar, 10, 10, 18, 51, DlgSBarFvertical)},
        {"group box static", Ctrl(DlgItmClassTstatic, 10, 10, 73, 41, DlgStatFborder | DlgStatFtopalign, "Group")},
        {"raised static", Ctrl(DlgItmClassTstatic, 10, 10, 73, 41, DlgStatFdeep | DlgStatFfilled, "Deep")},
        {"label", Ctrl(DlgItmClassTstatic, 10, 10, 52, 17, DlgStatFfilled, "Text")},
        {"drop-down combo box", Ctrl(DlgItmClassTcombobox, 10, 10, 73, 41, DlgCBoxFdropdown)},
        {"simple combo box", Ctrl(DlgItmClassTcombobox, 10, 10, 73, 41, DlgCBoxFverticalscrollbar)},
    };
}

TEST_F(CanvasDraw, EachFigurePaintsItsControlAndDrawnTwiceInXorRestoresTheImage)
{
    for (Figure &f : figures()) {
        SCOPED_TRACE(f.name);
        image().fill(Qt::white);
        GuiSetMixMode(window_, MixModeTcopy);
        REdDrawDlgCtrl(window_, &f.ctrl);
        const QRect inside = pixels(f.ctrl.xLeft, f.ctrl.yBottom, f.ctrl.xRight, f.ctrl.yTop).adjusted(-1, -1, 1, 1);
        const auto [in, out] = changed(inside);
        // Asks for more than two full pixel rows, so a stray line is not enough: for a width of 40
        // that is over 80 pixels.
        EXPECT_GT(in, inside.width() * 2) << "the figure paints its control";
        EXPECT_EQ(out, 0) << "nothing is painted outside the control";

        // Over what the paint left, exclusive-or outlines change it and take it back.
        const QImage painted = image().copy();
        // Exclusive-or undoes itself: a byte 0xE0 combined with 0xFF becomes 0x1F, and combined
        // again it is 0xE0. The outline must therefore touch the same pixels both times.
        GuiSetMixMode(window_, MixModeTxor);
        REdDrawDlgCtrl(window_, &f.ctrl);
        EXPECT_NE(image(), painted) << "the outline shows";
        REdDrawDlgCtrl(window_, &f.ctrl);
        EXPECT_EQ(image(), painted) << "drawn twice, the outline is gone";
        // Frees the text, as these records are not handed to the control list.
        REdFreeDlgCtrl(&f.ctrl);
    }
}

TEST_F(CanvasDraw, FrameHandlesAndMarksComeAndGoInPairs)
{
    GuiSetMixMode(window_, MixModeTcopy);
    REdDrawDlgFrame(window_);
    // The dialog is 150 x 90 world units counted from 0, so its last ones are 149 and 89.
    const QRect dialog = pixels(0, 0, 149, 89);
    // The dialog's right and top edges are black.
    EXPECT_EQ(image().pixel(dialog.right(), dialog.center().y()) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(image().pixel(dialog.center().x(), dialog.top()) & 0xFFFFFF, 0x000000u);
    // A copy, since image() refers to the live image that later drawing changes.
    const QImage framed = image().copy();

    DLGCTRLREC a = Ctrl(DlgItmClassTpushbutton, 10, 10, 49, 22, 0, "A");
    DLGCTRLREC b = Ctrl(DlgItmClassTentryfield, 60, 30, 99, 42, DlgEntFborder);
    REdAddDlgCtrlToDlg(&REdDlgCtrlList, &a);
    REdAddDlgCtrlToDlg(&REdDlgCtrlList, &b);
    // Control 1 is added last and becomes the anchor, so it gets the cross and control 0 the
    // diagonals.
    REdAddToDlgGroup(0, 1);
    REdAddToDlgGroup(1, 1);
    EXPECT_NE(image(), framed) << "the cross, the diagonals and the handles show";
    REdHighlightGroup(window_, 1);
    EXPECT_EQ(image(), framed) << "erased, nothing is left";

    const REDRECT r = {20, 20, 60, 50};
    REdHighlightRegion(window_, &r);
    EXPECT_NE(image(), framed);
    REdHighlightRegion(window_, &r);
    EXPECT_EQ(image(), framed);
}

// The paint callback draws every control and, in select mode, the dialog's handles; a
// paint while a control is dragged leaves that control out.
TEST_F(CanvasDraw, PaintLeavesOutTheDraggedControls)
{
    DLGCTRLREC a = Ctrl(DlgItmClassTpushbutton, 10, 10, 49, 22, 0, "A");
    REdAddDlgCtrlToDlg(&REdDlgCtrlList, &a);
    *REdDlgGroupRectPtr = {0, 0, 149, 89};
    // The group rectangle just set spans the whole dialog, which puts the handles at its border,
    // away from the button. The area passed is that of the whole 160 x 100 window.
    REdPaintDlgCallBack(window_, 0, 0, 159, 99);
    const QRect button = pixels(10, 10, 49, 22);
    EXPECT_GT(changed(button).first, 100);
    image().fill(Qt::white);
    REdDlgCtrlList[0].dragging = 1;
    REdPaintDlgCallBack(window_, 0, 0, 159, 99);
    // The first paint was wiped, so what is not white here comes from the second. Shrinking the
    // button by 3 pixels a side confines the check to its interior.
    EXPECT_EQ(changed(button.adjusted(3, 3, -3, -3)).first, 0);
}

}  // namespace
