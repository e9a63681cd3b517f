// DriveCanvasTest.cpp: the dialog editor's canvas, used as a user uses it: opened from the
// demo's menu, controls made with the tool palette by clicking and dragging on the canvas,
// selected with a rubber band, aligned and sized from the menu and the arrangement
// buttons, moved with the mouse, cut and pasted. The dialog's items must end where the
// user put them, in the order a user expects, with none lost.
#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtWidgets/QWidget>

#include <cstdlib>
#include <string>
#include <vector>

#include "MEMPRO.h"
#include "REDCANVAS.h"
#include "TestSupport.h"
#include "TolmoDriver.h"

namespace {

using std::chrono::seconds;
using W = TolmoDriver::At;

W world(LONG x, LONG y) { return {x, y, TolmoDriver::Units::World}; }

struct Item {
    std::string id;
    SHORT x, y, cx, cy;
};

std::vector<Item> items()
{
    std::vector<Item> out;
    if (const DLGREC *d = REdGetCurDlg())
        for (const DLGITMREC *i = d->firstItem; i; i = i->next)
            out.push_back({i->resName ? i->resName : "", i->x, i->y, i->cx, i->cy});
    return out;
}

class DriveCanvas : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestClearErrors();
        ASSERT_TRUE(drv.start()) << drv.error();
        base = drv.waitWindow("DemoBase");
        ASSERT_NE(base, HandleTnone) << drv.error();
        ASSERT_TRUE(drv.chooseMenu(base, "EditorMbtn")) << drv.error();
        canvas = drv.waitWindow("_dialogEditorWin", seconds(5));
        tools = drv.waitWindow("_dlgToolsWin", seconds(5));
        ASSERT_NE(canvas, HandleTnone);
        ASSERT_NE(tools, HandleTnone);
        ASSERT_EQ(REdDlgWndHandle, canvas);
        ASSERT_EQ(REdDlgInfoWndHandle, tools);
    }
    // A tool from the palette, then a press on the canvas dragged to where it goes.
    void place(const char *tool, W from, W to)
    {
        ASSERT_TRUE(drv.clickItem(tools, tool)) << tool << ": " << drv.error();
        ASSERT_EQ(REdDlgCurMode, REdDlgModeNewCtrl) << tool;
        ASSERT_TRUE(drv.drag(canvas, from, to)) << drv.error();
        drv.run(std::chrono::milliseconds(20));
        ASSERT_EQ(REdDlgCurMode, REdDlgModeSelect) << tool;
    }
    TolmoDriver drv;
    HandleType base = HandleTnone, canvas = HandleTnone, tools = HandleTnone;
};

TEST_F(DriveCanvas, ControlsAreMadeArrangedMovedCutAndPastedWithTheMouseAndMenus)
{
    // A push button (40 by 13) and an entry field (43 by 13), each centred where the
    // pointer lets go.
    place("_buttonRad", world(30, 100), world(40, 110));
    place("_entryRad", world(30, 70), world(40, 80));
    std::vector<Item> made = items();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].id, "item1");
    EXPECT_EQ(made[1].id, "item2");
    EXPECT_EQ(made[0].cx, 40);
    EXPECT_EQ(made[1].cx, 43);
    EXPECT_NEAR(made[0].x + made[0].cx / 2, 40, 2);
    EXPECT_NEAR(made[0].y + made[0].cy / 2, 110, 2);
    EXPECT_NEAR(made[1].x + made[1].cx / 2, 40, 2);
    EXPECT_NEAR(made[1].y + made[1].cy / 2, 80, 2);

    // A rubber band over both selects both, the back-most (the button) as the anchor.
    ASSERT_TRUE(drv.drag(canvas, world(5, 135), world(120, 60)));
    ASSERT_EQ(MemListCount(REdDlgGroupList), 2);
    EXPECT_EQ(REdDlgGroupList[REdDlgGroupIndex], 0);
    EXPECT_EQ(drv.guiText(("_REdId$(" + std::to_string(canvas) + ")").c_str()), "item1");

    // Align left and same width with the arrangement buttons.
    ASSERT_TRUE(drv.clickItem(tools, "_leftAlignBtn")) << drv.error();
    ASSERT_TRUE(drv.clickItem(tools, "_xSizeBtn")) << drv.error();
    drv.run(std::chrono::milliseconds(20));
    made = items();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1].x, made[0].x);
    EXPECT_EQ(made[1].cx, made[0].cx);
    EXPECT_EQ(made[1].y, items()[1].y);

    // A click on empty space leaves the dialog selected; then the entry field alone is
    // dragged 30 units right and 20 down.
    ASSERT_TRUE(drv.click(canvas, world(150, 20)));
    ASSERT_EQ(MemListCount(REdDlgGroupList), 0);
    const Item before = made[1];
    ASSERT_TRUE(drv.drag(canvas, world(before.x + 10, before.y + 6), world(before.x + 40, before.y - 14)));
    made = items();
    EXPECT_NEAR(made[1].x, before.x + 30, 1);
    EXPECT_NEAR(made[1].y, before.y - 20, 1);
    EXPECT_EQ(made[1].cx, before.cx);
    EXPECT_EQ(made[0].x, before.x) << "the button stays";
    ASSERT_EQ(MemListCount(REdDlgGroupList), 1);

    // Cut it from the menu, paste it, and drop it with the pointer at (150, 40).
    ASSERT_TRUE(drv.chooseMenu(canvas, "_cutMbtn")) << drv.error();
    made = items();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].id, "item1");
    ASSERT_TRUE(drv.chooseMenu(canvas, "_pasteMbtn")) << drv.error();
    ASSERT_EQ(REdDlgCurMode, REdDlgModePaste);
    ASSERT_TRUE(drv.drag(canvas, world(140, 35), world(150, 40)));
    drv.run(std::chrono::milliseconds(20));
    EXPECT_EQ(REdDlgCurMode, REdDlgModeSelect);
    made = items();
    ASSERT_EQ(made.size(), 2u) << "no control is lost";
    EXPECT_EQ(made[0].id, "item1");
    EXPECT_EQ(made[1].id, "item2");
    EXPECT_EQ(made[1].cx, before.cx);
    EXPECT_NEAR(made[1].x + made[1].cx / 2, 150, 2);
    EXPECT_NEAR(made[1].y + made[1].cy / 2, 40, 2);
    ASSERT_EQ(MemListCount(REdDlgCtrlList), 2);
    EXPECT_EQ(REdDlgCtrlList[1].item, REdGetCurDlg()->firstItem->next);
    EXPECT_TRUE(TestErrors().empty()) << TestErrors().front().text;
}

// The commands follow the selection; the file and property commands are always offered.
TEST_F(DriveCanvas, MenuCommandsFollowTheSelection)
{
    for (const char *item : {"_cutMbtn", "_copyMbtn", "_deleteMbtn", "_pasteMbtn"}) {
        QAction *a = drv.menuItem(canvas, item);
        ASSERT_NE(a, nullptr) << item;
        EXPECT_FALSE(a->isEnabled()) << item;
    }
    // The file commands and the dialog's own properties need no selection.
    for (const char *item : {"_newDlgMbtn", "_openDlgMbtn", "_saveDlgMbtn", "_propMsub", "_propertyMbtn",
                             "_actionsMbtn", "_menuEdMbtn", "_windowEdMbtn"}) {
        QAction *a = drv.menuItem(canvas, item);
        ASSERT_NE(a, nullptr) << item;
        EXPECT_TRUE(a->isEnabled()) << item;
    }
    place("_checkRad", world(40, 100), world(60, 100));
    EXPECT_TRUE(drv.menuItem(canvas, "_cutMbtn")->isEnabled());
    EXPECT_TRUE(drv.menuItem(canvas, "_copyMbtn")->isEnabled());
    ASSERT_TRUE(drv.chooseMenu(canvas, "_copyMbtn")) << drv.error();
    EXPECT_TRUE(drv.menuItem(canvas, "_pasteMbtn")->isEnabled());
    // A check box has colours and data but no list columns.
    EXPECT_TRUE(drv.menuItem(canvas, "_colorPropMbtn")->isEnabled());
    EXPECT_TRUE(drv.menuItem(canvas, "_dataPropMbtn")->isEnabled());
    EXPECT_FALSE(drv.menuItem(canvas, "_columnPropMbtn")->isEnabled());
    // The label of the check box shows in the tools window.
    EXPECT_EQ(TolmoDriver::text(drv.control(tools, "_textEnt")), "Text");
    EXPECT_EQ(TolmoDriver::text(drv.control(tools, "_kindTxt")), "checkbox");
    EXPECT_EQ(TolmoDriver::text(drv.control(tools, "_idTxt")), "item1");
}

// A handle of the selection resizes it, and the dialog's top-right handle sizes the
// dialog.
TEST_F(DriveCanvas, HandlesResizeTheSelectionAndTheDialog)
{
    place("_buttonRad", world(40, 100), world(60, 100));
    Item b = items().at(0);
    const LONG ym = b.y + b.cy / 2;
    // The right-edge handle lies 2 units right of the edge; the edge follows the pointer.
    ASSERT_TRUE(drv.drag(canvas, world(b.x + b.cx + 1, ym), world(b.x + b.cx + 21, ym)));
    Item wider = items().at(0);
    EXPECT_EQ(wider.x, b.x);
    EXPECT_NEAR(wider.cx, b.cx + 21, 2);
    EXPECT_EQ(wider.cy, b.cy);

    place("_entryRad", world(60, 60), world(60, 60));
    ASSERT_TRUE(drv.click(canvas, world(wider.x + 5, wider.y + 5)));
    EXPECT_EQ(MemListCount(REdDlgGroupList), 1);
    const Item e = items().at(1);

    // Nothing selected: the dialog's top-right handle sizes the dialog.
    ASSERT_TRUE(drv.click(canvas, world(180, 130)));
    ASSERT_EQ(MemListCount(REdDlgGroupList), 0);
    const DLGREC *d = REdGetCurDlg();
    ASSERT_TRUE(drv.drag(canvas, world(d->cx + 1, d->cy + 1), world(250, 180)));
    EXPECT_NEAR(d->cx, 251, 1);
    EXPECT_NEAR(d->cy, 181, 1);
    EXPECT_EQ(items().size(), 2u);
    EXPECT_EQ(items().at(1).x, e.x) << "the controls stay";
}

// What the canvas paints: the button's face (its background colour) lies under its item.
TEST_F(DriveCanvas, TheCanvasPaintsTheControlsItHolds)
{
    place("_buttonRad", world(40, 100), world(60, 100));
    drv.run(std::chrono::milliseconds(50));
    const Item b = items().at(0);
    const QColor inside = drv.pixel(canvas, world(b.x + 3, b.y + 3));
    const QColor outside = drv.pixel(canvas, world(b.x + b.cx + 20, b.y + 3));
    EXPECT_NE(inside, outside) << "the button is drawn";
    EXPECT_EQ(outside, QColor(Qt::white));
}

}  // namespace
