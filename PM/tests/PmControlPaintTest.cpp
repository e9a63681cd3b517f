// PmControlPaintTest.cpp: what the framework paints for controls: colour shades, nested
// 3D rings, statics (rings, fill, frame, label placement, word wrap), buttons it draws
// itself, and user-drawn items through the window's callback.
#include <QtGui/QPainter>

#include "PmDialogFixture.h"

namespace {

// ---- Shades and rings ----------------------------------------------------------------------

TEST(ColorShades, StandardColoursHaveFixedShadesOthersAStep)
{
    struct Row {
        LONG rgb, dark, light;
    } const standard[] = {{0x000000, 0x000000, 0x808080}, {0x0000FF, 0x000080, 0xFFFFFF},
                          {0x808080, 0x000000, 0xCCCCCC}, {0xCCCCCC, 0x808080, 0xFFFFFF},
                          {0xFFFF00, 0x808000, 0xFFFFFF}, {0xFFFFFF, 0xCCCCCC, 0xFFFFFF}};
    for (const Row &row : standard) {
        LONG dark = -1, light = -1;
        PMGetColorShades(row.rgb, &dark, &light);
        EXPECT_EQ(std::pair(dark, light), std::pair(row.dark, row.light)) << std::hex << row.rgb;
    }
    const LONG saved = PMAttr.colorBits;
    struct Step {
        LONG bits, dark, light;
    } const steps[] = {{24, 0x000006, 0x6284A6}, {8, 0x000000, 0x6E90B2}, {4, 0x000000, 0x7496B8}};
    for (const Step &s : steps) {
        PMAttr.colorBits = s.bits;
        LONG dark = -1, light = -1;
        PMGetColorShades(0x123456, &dark, &light);
        EXPECT_EQ(std::pair(dark, light), std::pair(s.dark, s.light)) << s.bits;
    }
    PMGetColorShades(0x123456, nullptr, nullptr);  // either output may be left out
    PMAttr.colorBits = saved;
}

TEST(Draw3DBorder, RingsFromTheOutsideInAndTheRectangleShrinks)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QRect r(0, 0, 10, 10);
    PMDraw3DBorder(painter, r, 0x0000FF, 0x00FF00, 0xFF0000, 1, 1, 1);
    painter.end();
    EXPECT_EQ(r, QRect(3, 3, 4, 4));
    auto at = [&](int x, int y) { return PMRgbOf(image.pixelColor(x, y)); };
    // Outer ring: A upper and left, C lower and right; middle all B; inner reversed.
    EXPECT_EQ(at(0, 0), 0x0000FF);
    EXPECT_EQ(at(5, 0), 0x0000FF);
    EXPECT_EQ(at(0, 5), 0x0000FF);
    EXPECT_EQ(at(9, 5), 0xFF0000);
    EXPECT_EQ(at(5, 9), 0xFF0000);
    EXPECT_EQ(at(1, 1), 0x00FF00);
    EXPECT_EQ(at(8, 8), 0x00FF00);
    EXPECT_EQ(at(2, 4), 0xFF0000);
    EXPECT_EQ(at(7, 4), 0x0000FF);
    EXPECT_EQ(at(4, 4), 0xFFFFFF);
}

TEST(WordWrap, BreaksAtTheBlankBeforeTheEstimate)
{
    struct Row {
        const char *rest;
        int inner, measured, count;
    } const rows[] = {
        {"aaa bbb ccc", 110, 110, 11},  // it fits
        {"aaa bbb ccc", 60, 110, 3},    // estimate 6: back to the blank at 3
        {"aaa bbb ccc", 80, 110, 7},    // estimate 8: back to the blank at 7
        {"abcdefghij", 50, 100, 10},    // no blank: the whole rest
        {" abc", 10, 40, 0},            // a leading blank: nothing, then the blank goes
        {"abc", 10, 0, 3},              // nothing measured: the whole rest
    };
    for (const Row &row : rows)
        EXPECT_EQ(PMWrapCount(QString::fromLatin1(row.rest), row.inner, row.measured), row.count) << row.rest;
}

// ---- Statics and buttons on screen ---------------------------------------------------------

LONG drawnState = -1;
HandleType drawnWindow = 0, drawnItem = 0;
std::string drawnName;
bool slotZeroReady = false;

LONG onDrawItem(HandleType window, HandleType item, const char *name, ULONG state)
{
    drawnWindow = window;
    drawnItem = item;
    drawnName = name ? name : "";
    drawnState = static_cast<LONG>(state);
    slotZeroReady = (PMWnd[0].flags & PmSlotInUse) && PMWnd[0].viewWidth == 1001 && PMWnd[0].viewHeight == 1001;
    return 0;
}

class PaintTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        w_ = dialogWindow(1);
        drawnState = -1;
        drawnItem = 0;
        slotZeroReady = false;
    }
    void make(bool callbacks = true)
    {
        ASSERT_TRUE(build(w_));
        if (callbacks) {
            auto *user = new PMUSERREC{};
            user->dlgItem = onDrawItem;
            slot(w_).user = user;
        }
        show(w_);
    }
    static QImage picture(const DLGITMREC *item) { return itemWidget(item)->grab().toImage(); }
    static LONG pixel(const QImage &image, int x, int y) { return PMRgbOf(image.pixelColor(x, y)); }
    // Whether any pixel of the columns [from, to) is not the background (text is smoothed).
    static bool hasInk(const QImage &image, int from, int to, LONG background)
    {
        for (int x = from; x < to; ++x)
            for (int y = 0; y < image.height(); ++y)
                if (pixel(image, x, y) != background)
                    return true;
        return false;
    }
    static int rowsWithInk(const QImage &image, LONG background)
    {
        int rows = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (pixel(image, x, y) != background) {
                    ++rows;
                    break;
                }
        return rows;
    }
    WNDREC *w_ = nullptr;
};

TEST_F(PaintTest, StaticRingsFillAndFrame)
{
    DLGITMREC *filled = item(w_, DlgItmClassTstatic, DlgStatFfilled, {0, 0, 20, 10});
    DLGITMREC *framed = item(w_, DlgItmClassTstatic, DlgStatFborder, {30, 0, 20, 10});
    DLGITMREC *sunken = item(w_, DlgItmClassTstatic, DlgStatFdeep | DlgStatFfilled, {60, 0, 20, 10});
    DLGITMREC *raised = item(w_, DlgItmClassTstatic, DlgStatFlow | DlgStatFborder, {0, 20, 20, 10});
    make();
    GuiModifyStatic(filled, nullptr, -1, 0x123456, -1);
    GuiModifyStatic(framed, nullptr, -1, -1, 0xFF0000);
    GuiModifyStatic(sunken, nullptr, -1, 0xCCCCCC, -1);
    GuiModifyStatic(raised, nullptr, -1, 0xCCCCCC, 0x0000FF);

    EXPECT_EQ(pixel(picture(filled), 20, 10), 0x123456);

    const QImage frame = picture(framed);
    EXPECT_EQ(pixel(frame, 0, 0), 0xFF0000);
    EXPECT_EQ(pixel(frame, 39, 19), 0xFF0000);
    EXPECT_NE(pixel(frame, 20, 10), 0xFF0000);

    // Sunken: the background's dark shade above and to the left; two rings (three on
    // screens wider than 1024 pixels), then the fill.
    const QImage deep = picture(sunken);
    const int rings = PMAttr.screenWidth > 1024 ? 3 : 2;
    EXPECT_EQ(pixel(deep, 0, 5), 0x808080);
    EXPECT_EQ(pixel(deep, rings - 1, 5), 0x808080);
    EXPECT_EQ(pixel(deep, 39, 5), 0xFFFFFF);
    EXPECT_EQ(pixel(deep, 20, 10), 0xCCCCCC);

    // Raised with a border flag: the border colour's shades, light above; then the inner
    // ring reversed.
    const QImage low = picture(raised);
    EXPECT_EQ(pixel(low, 0, 5), 0xFFFFFF);
    EXPECT_EQ(pixel(low, 39, 5), 0x000080);
    EXPECT_EQ(pixel(low, 1, 5), 0x000080);
}

TEST_F(PaintTest, StaticLabelsFollowTheirAlignment)
{
    DLGITMREC *right = item(w_, DlgItmClassTstatic, DlgStatFfilled | DlgStatFrightalign, {0, 0, 80, 10});
    DLGITMREC *left = item(w_, DlgItmClassTstatic, DlgStatFfilled, {0, 12, 80, 10});
    DLGITMREC *wrapped = item(w_, DlgItmClassTstatic, DlgStatFfilled | DlgStatFwordwrap | DlgStatFtopalign, {0, 24, 30, 24});
    make();
    for (DLGITMREC *i : {right, left})
        GuiModifyStatic(i, "MM", 0x000000, 0xFFFFFF, -1);
    GuiModifyStatic(wrapped, "MMMM MMMM MMMM", 0x000000, 0xFFFFFF, -1);
    const QImage r = picture(right), l = picture(left);
    const int half = r.width() / 2;
    EXPECT_FALSE(hasInk(r, 0, half, 0xFFFFFF));
    EXPECT_TRUE(hasInk(r, half, r.width(), 0xFFFFFF));
    EXPECT_TRUE(hasInk(l, 0, half, 0xFFFFFF));
    EXPECT_FALSE(hasInk(l, half, l.width(), 0xFFFFFF));
    // Word wrap: more than one line of text.
    const QImage wrap = picture(wrapped);
    const int oneLine = QFontMetrics(itemWidget(wrapped)->font()).height();
    EXPECT_GT(rowsWithInk(wrap, 0xFFFFFF), oneLine);
    GuiModifyStatic(left, "", -1, -1, -1);
    EXPECT_FALSE(hasInk(picture(left), 0, l.width(), 0xFFFFFF));
}

TEST_F(PaintTest, UserDrawnItemsAreDrawnByTheWindowsCallback)
{
    DLGITMREC *drawnStatic = item(w_, DlgItmClassTstatic, DlgStatFuserdrawn, {0, 0, 20, 10});
    DLGITMREC *button = item(w_, DlgItmClassTpushbutton, DlgItmFtabstop | DlgBtnFuserdrawn | DlgBtnF3dborder, {30, 0, 20, 10});
    DLGITMREC *check = item(w_, DlgItmClassTcheckbox, DlgItmFtabstop | DlgChkFuserdrawn, {60, 0, 20, 10});
    make();
    picture(drawnStatic);
    EXPECT_EQ(drawnState, 0);
    EXPECT_EQ(drawnWindow, 1);
    EXPECT_EQ(drawnItem, drawnStatic->handle);
    EXPECT_EQ(drawnName, drawnStatic->resName);
    EXPECT_TRUE(slotZeroReady);
    EXPECT_FALSE(PMWnd[0].flags & PmSlotInUse);  // ended again
    GuiDisableDialogItem(drawnStatic);
    picture(drawnStatic);
    EXPECT_EQ(drawnState, 2);

    auto *push = itemWidget<QAbstractButton>(button);
    picture(button);
    EXPECT_EQ(drawnState, 0);
    push->setDown(true);
    picture(button);
    EXPECT_EQ(drawnState, 1);
    push->setDown(false);
    GuiDisableDialogItem(button);
    picture(button);
    EXPECT_EQ(drawnState, 2);

    // A check box counts as pressed when checked, and is never drawn disabled.
    GuiSetCheckBoxState(check);
    picture(check);
    EXPECT_EQ(drawnState, 1);
    GuiDisableDialogItem(check);
    GuiClearCheckBoxState(check);
    picture(check);
    EXPECT_EQ(drawnState, 0);
}

TEST_F(PaintTest, FrameworkButtonsWithoutDrawingShowFaceAndFrame)
{
    DLGITMREC *button = item(w_, DlgItmClassTpushbutton,
                             DlgItmFtabstop | DlgBtnFuserdrawn | DlgBtnF3dborder | DlgBtnFdefault, {0, 0, 30, 12});
    button->u.pushButton.label = literal("");
    DLGITMREC *plain = item(w_, DlgItmClassTcheckbox, DlgItmFtabstop | DlgChkF3dborder, {40, 0, 30, 12});
    make(false);
    GuiModifyPushButton(button, nullptr, 0x000000, 0x00FF00);
    const QImage image = picture(button);
    EXPECT_EQ(pixel(image, 30, 12), 0x00FF00);  // the face
    EXPECT_EQ(pixel(image, 0, 0), PMRgbOf(QApplication::palette().color(QPalette::Shadow)));  // default frame
    EXPECT_EQ(pixel(image, 1, 1), PMRgbOf(QApplication::palette().color(QPalette::Dark)));
    // A user-drawn item without a callback keeps its face.
    EXPECT_EQ(PMProcessUserDrawnDlgItem(plain, nullptr, QRect(0, 0, 10, 10), QRect(1, 1, 8, 8), 0, 0, nullptr, 0), -1);
    QImage scratch(10, 10, QImage::Format_RGB32);
    QPainter painter(&scratch);
    EXPECT_EQ(PMProcessUserDrawnDlgItem(plain, &painter, QRect(0, 0, 10, 10), QRect(1, 1, 8, 8), 0, 0, nullptr, 0), -1);
    EXPECT_EQ(PMProcessUserDrawnDlgItem(plain, &painter, QRect(0, 0, 0, 10), QRect(1, 1, 8, 8), 0, 0, nullptr, 0), -1);
    EXPECT_EQ(PMProcessUserDrawnDlgItem(nullptr, &painter, QRect(0, 0, 10, 10), QRect(1, 1, 8, 8), 0, 0, nullptr, 0), -1);
}

// The window's drawing callback may remove the window (and free its items): the button
// then draws nothing more and reads its item no more.
WNDREC *removedByDrawing = nullptr;
LONG removeWhileDrawing(HandleType, HandleType, const char *, ULONG)
{
    if (removedByDrawing)
        GuiRemoveWindow(removedByDrawing);
    return -1;  // as if it had not drawn: the button would draw its own face
}

TEST_F(PaintTest, AButtonWhoseDrawingRemovedItsWindowDrawsNoMore)
{
    DLGITMREC *button = item(w_, DlgItmClassTpushbutton, DlgItmFtabstop | DlgBtnFuserdrawn, {0, 0, 30, 12});
    make(false);
    auto *user = new PMUSERREC{};
    user->dlgItem = removeWhileDrawing;
    slot(w_).user = user;
    auto *control = itemWidget<PmUserButton>(button);
    ASSERT_TRUE(control);
    // The label the item had, freed with the item.
    String freed = MemStrDup("\"Gone");
    button->u.pushButton.label = freed;
    removedByDrawing = w_;
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(0xFF00FF);
    {
        QPainter painter(&image);
        FakeLeaveWindow(w_);
        MemFree(freed);
        PMUserButtonProc(button, control, painter);
    }
    removedByDrawing = nullptr;
    button->u.pushButton.label = nullptr;
    EXPECT_FALSE(PMWindowSlot(w_));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(pixel(image, x, y), 0xFF00FF) << x << "," << y;
}

}  // namespace
