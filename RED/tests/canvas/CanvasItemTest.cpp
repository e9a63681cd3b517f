// CanvasItemTest.cpp: the control list built from a dialog's items, records written back
// into items (geometry, labels, bitmaps, fonts and the colours that differ from the
// system's), the item of a dropped control, and the rebuild of the list.
#include <climits>
#include <cstring>
#include <string>

#include "CanvasTestSupport.h"
#include "RES_PRO.h"
#include "VARPRO.h"

namespace {

class CanvasItems : public CanvasTest {};

// The record and both strings come from the Mem allocators, so the item that receives them owns
// them. Value and name are filled separately so that a test can see which of the two is taken.
BITMAP3STATEREC *normalBitmap(const char *value, const char *name)
{
    auto *b = static_cast<BITMAP3STATEREC *>(MemCalloc(1, sizeof(BITMAP3STATEREC)));
    b->normal.value = MemStrDup(value);
    b->normal.name = MemStrDup(name);
    return b;
}

std::string shown(const char *text) { return text ? text : "<none>"; }

// A group gives no record of its own: its children take its place in the list, however deep they
// lie. The walk goes a, into outer for b, into inner for c and d, back to outer for e, then f and
// g; the group without children adds nothing.
TEST_F(CanvasItems, GroupsAreFlattenedDepthFirstInItemOrder)
{
    DLGREC *d = NewCurrentDialog(200, 150);
    AddItem(d, nullptr, DlgItmClassTpushbutton, "a");
    DLGITMREC *outer = AddItem(d, nullptr, DlgItmClassTgroup, "outer");
    AddItem(d, outer, DlgItmClassTcheckbox, "b");
    DLGITMREC *inner = AddItem(d, outer, DlgItmClassTgroup, "inner");
    AddItem(d, inner, DlgItmClassTradiobutton, "c");
    AddItem(d, inner, DlgItmClassTradiobutton, "d");
    AddItem(d, outer, DlgItmClassTstatic, "e");
    DLGITMREC *list = AddItem(d, nullptr, DlgItmClassTlistbox, "f");
    AddItem(d, list, DlgItmClassTlistcolumn, "column");  // a list box's column: no record
    AddItem(d, nullptr, DlgItmClassTgroup, "empty");
    AddItem(d, nullptr, DlgItmClassTentryfield, "g");
    ASSERT_EQ(REdLoadDialogList(d->firstItem), RtnOk);
    std::string names;
    for (MemIndex i = 0; i < MemListCount(REdDlgCtrlList); ++i) {
        names += REdDlgCtrlList[i].resName;
        EXPECT_EQ(REdDlgCtrlList[i].item, REdSearchDlgItem(d->firstItem, REdDlgCtrlList[i].resName));
    }
    EXPECT_EQ(names, "abcdefg");
}

TEST_F(CanvasItems, RecordsTakeGeometryTextsAndFontsFromItems)
{
    DLGREC *d = NewCurrentDialog(200, 150);
    // A width of 40 from x 10 ends at 10 + 40 - 1 = 49, and a height of 12 from y 20 ends at 31.
    DLGITMREC *button = AddItem(d, nullptr, DlgItmClassTpushbutton, "\"okBtn", 10, 20, 40, 12);
    button->u.pushButton.label = MemStrDup("\"OK");
    // Value and name are both set and differ: the value wins, and loses its quote on the way into
    // the record.
    button->u.pushButton.bitmaps = normalBitmap("\"OK.BMP", "ignored.bmp");
    button->flags = DlgBtnF3dborder;
    button->font = static_cast<FONTREC *>(MemCalloc(1, sizeof(FONTREC)));
    button->font->face = MemStrDup("Tms Rmn");
    button->font->faceType = FontFaceTtimes;
    button->font->size = FontSizeTtiny;
    DLGITMREC *flat = AddItem(d, nullptr, DlgItmClassTstatic, "flat", -5, 7, 0, 1);
    // A lone quote is a literal of no characters. Stripping it must leave an empty string, not
    // null.
    flat->u.staticText.label = MemStrDup("\"");
    flat->u.staticText.bitmap.name = MemStrDup("pic.bmp");
    DLGITMREC *entry = AddItem(d, nullptr, DlgItmClassTentryfield, "entry", 0, 0, 1, 0);
    entry->u.entryField.format = MemStrDup("%d");
    DLGITMREC *check = AddItem(d, nullptr, DlgItmClassTcheckbox, "chk");
    check->u.checkBox.label = MemStrDup("\"Tick");
    ASSERT_EQ(REdLoadDialogList(d->firstItem), RtnOk);
    ASSERT_EQ(MemListCount(REdDlgCtrlList), 4);

    const DLGCTRLREC &b = REdDlgCtrlList[0];
    EXPECT_EQ(b.xLeft, 10);
    EXPECT_EQ(b.yBottom, 20);
    EXPECT_EQ(b.xRight, 49);
    EXPECT_EQ(b.yTop, 31);
    EXPECT_EQ(b.itemClass, DlgItmClassTpushbutton);
    EXPECT_EQ(b.itemFlags, DlgBtnF3dborder);
    EXPECT_EQ(shown(b.resName), "okBtn");
    EXPECT_EQ(shown(b.text), "OK");
    EXPECT_EQ(shown(b.bitmap), "OK.BMP");
    ASSERT_NE(b.font, nullptr);
    // Both the font record and its face must be new blocks. With a shared pointer, freeing the
    // list would leave the item with a dangling font, or free it twice.
    EXPECT_NE(b.font, button->font);
    EXPECT_NE(b.font->face, button->font->face);
    EXPECT_EQ(shown(b.font->face), "Tms Rmn");
    EXPECT_EQ(b.font->size, FontSizeTtiny);
    EXPECT_EQ(b.dragging, 0);

    const DLGCTRLREC &s = REdDlgCtrlList[1];  // sizes of 0 and 1 count as 2
    // From x -5 a width of 0, taken as 2, ends at -5 + 2 - 1 = -4; the height of 1 is raised the
    // same way, giving 7 to 8.
    EXPECT_EQ(s.xLeft, -5);
    EXPECT_EQ(s.xRight, -4);
    EXPECT_EQ(s.yBottom, 7);
    EXPECT_EQ(s.yTop, 8);
    EXPECT_EQ(shown(s.text), "");  // an empty label stays a label
    EXPECT_EQ(shown(s.bitmap), "pic.bmp");
    EXPECT_EQ(s.font, nullptr);

    const DLGCTRLREC &e = REdDlgCtrlList[2];
    EXPECT_EQ(e.xRight - e.xLeft + 1, 2);
    EXPECT_EQ(e.yTop - e.yBottom + 1, 2);
    EXPECT_EQ(e.text, nullptr);  // entry fields show no label
    EXPECT_EQ(e.bitmap, nullptr);

    EXPECT_EQ(shown(REdDlgCtrlList[3].text), "Tick");
    EXPECT_EQ(REdDlgCtrlList[3].bitmap, nullptr);
}

// Each colour is settled on its own: an item that sets its background still takes its foreground
// and border from the system entries of its class. The record stores plain numbers, so variables
// are resolved while the list loads.
TEST_F(CanvasItems, ColoursComeFromTheItemElseFromTheSystem)
{
    DLGREC *d = NewCurrentDialog(200, 150);
    DLGITMREC *list = AddItem(d, nullptr, DlgItmClassTlistbox, "list");
    list->bgColor = WholeColor("255");
    DLGITMREC *check = AddItem(d, nullptr, DlgItmClassTcheckbox, "check");
    check->borderColor = WholeColor("99");  // check boxes never read a border
    AddItem(d, nullptr, DlgItmClassTradiobutton, "radio");
    AddItem(d, nullptr, DlgItmClassTpushbutton, "button");
    DLGITMREC *stat = AddItem(d, nullptr, DlgItmClassTstatic, "static");
    auto *parts = static_cast<COLORREC *>(MemCalloc(1, sizeof(COLORREC)));
    // Green is the middle byte, so the variable's 0xAB replaces the 0x20 and the record gets
    // 0x10AB30.
    parts->rgb = 0x102030;
    parts->green = MemStrDup("green%");  // a component variable overrides its byte
    stat->fgColor = parts;
    const LONG green = 0xAB;
    ASSERT_EQ(VarModifyGuiVariable("green%", nullptr, DataTlong, &green), RtnOk);
    ASSERT_EQ(REdLoadDialogList(d->firstItem), RtnOk);

    // One row for each item, in list order. A push button has its border from the static text's
    // system colour; check box and radio button get 0, since loading does not look one up for
    // them.
    const struct {
        LONG fg, bg, border;
    } expected[] = {
        {SysColor(SysPropTlistboxfrg), 255, SysColor(SysPropTlistboxbrdr)},
        {SysColor(SysPropTcheckboxfrg), SysColor(SysPropTcheckboxbkg), 0},
        {SysColor(SysPropTradiobuttonfrg), SysColor(SysPropTradiobuttonbkg), 0},
        {SysColor(SysPropTpushbuttonfrg), SysColor(SysPropTpushbuttonbkg), SysColor(SysPropTstaticbrdr)},
        {0x10AB30, SysColor(SysPropTstaticbkg), SysColor(SysPropTstaticbrdr)},
    };
    ASSERT_EQ(MemListCount(REdDlgCtrlList), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(REdDlgCtrlList[i].fgColor, expected[i].fg) << i;
        EXPECT_EQ(REdDlgCtrlList[i].bgColor, expected[i].bg) << i;
        EXPECT_EQ(REdDlgCtrlList[i].borderColor, expected[i].border) << i;
    }
    // A new check box, unlike a loaded one, has the system's border colour.
    DLGCTRLREC fresh{};
    ASSERT_EQ(REdInitNewDlgCtrl(&fresh, DlgItmClassTcheckbox), RtnOk);
    EXPECT_EQ(fresh.borderColor, SysColor(SysPropTstaticbrdr));
    REdFreeDlgCtrl(&fresh);
}

// ---- Records to items ------------------------------------------------------------------------

DLGITMREC *writtenItem(const DLGCTRLREC &ctrl)
{
    // The item stands alone, outside any dialog, so the caller must release it with freeItem. The
    // copy is checked with EXPECT because the ASSERT macros return without a value and cannot be
    // used in a function that returns one.
    DLGITMREC *item = MemMallocDlgItm(ctrl.itemClass, "x");
    EXPECT_EQ(REdCopyDlgCtrlToDlgItem(&ctrl, item), RtnOk);
    return item;
}

void freeItem(DLGITMREC *item)
{
    ResDestroyDialogItem(item);
    MemFree(item);
}

std::string colorText(const COLORREC *c) { return c ? shown(c->color) : "<none>"; }

// Each colour is compared with the system's for the class, and one that is equal leaves the item's
// colour unset. On loading, an unset colour is filled from the system again, so such a control
// follows a change of the system's colours. A changed one is written in decimal: 0xFF0000 becomes
// 16711680.
TEST_F(CanvasItems, OnlyColoursThatDifferFromTheSystemAreWritten)
{
    struct Case {
        const char *what;
        SHORT itemClass;
        LONG fg, bg, border;
        const char *fgText, *bgText, *borderText;
    };
    // The system's values are asked for at run time, so the unchanged rows hold whatever they are.
    // The changed ones, such as 0xFF0000 or -2, must differ from the system's, or nothing would be
    // written and the row would fail.
    const LONG lf = SysColor(SysPropTlistboxfrg), lb = SysColor(SysPropTlistboxbkg),
               lr = SysColor(SysPropTlistboxbrdr);
    const LONG bf = SysColor(SysPropTpushbuttonfrg), bb = SysColor(SysPropTpushbuttonbkg);
    const Case cases[] = {
        {"all system", DlgItmClassTlistbox, lf, lb, lr, "<none>", "<none>", "<none>"},
        {"one changed", DlgItmClassTlistbox, lf, 0xFF0000, lr, "<none>", "16711680", "<none>"},
        {"border changed", DlgItmClassTlistbox, lf, lb, 0, "<none>", "<none>", "0"},
        {"negative as signed decimal", DlgItmClassTlistbox, -2, lb, lr, "-2", "<none>", "<none>"},
        // A push button's border is for drawing only.
        {"button border", DlgItmClassTpushbutton, bf, bb, 0x123456, "<none>", "<none>", "<none>"},
        {"check box border", DlgItmClassTcheckbox, SysColor(SysPropTcheckboxfrg), 1, 7, "<none>", "1", "<none>"},
        // No system colours for other classes: none are written.
        {"unknown class", 42, 1, 2, 3, "<none>", "<none>", "<none>"},
    };
    for (const Case &c : cases) {
        DLGCTRLREC r = Ctrl(c.itemClass, 0, 0, 9, 9);
        r.fgColor = c.fg;
        r.bgColor = c.bg;
        r.borderColor = c.border;
        DLGITMREC *item = writtenItem(r);
        EXPECT_EQ(colorText(item->fgColor), c.fgText) << c.what;
        EXPECT_EQ(colorText(item->bgColor), c.bgText) << c.what;
        EXPECT_EQ(colorText(item->borderColor), c.borderText) << c.what;
        freeItem(item);
    }
}

// The same filled record is written to six classes. Position, size, flags and font go into all of
// them, while text and bitmap reach the four labelled classes alone.
TEST_F(CanvasItems, LabelsBitmapsFontsAndGeometryAreWritten)
{
    struct Case {
        SHORT itemClass;
        bool labelled;
    };
    for (const Case c : {Case{DlgItmClassTpushbutton, true}, Case{DlgItmClassTcheckbox, true},
                         Case{DlgItmClassTradiobutton, true}, Case{DlgItmClassTstatic, true},
                         Case{DlgItmClassTentryfield, false}, Case{DlgItmClassTlistbox, false}}) {
        DLGCTRLREC r = Ctrl(c.itemClass, 4, 5, 43, 17);
        r.itemFlags = 0x8001;
        r.text = MemStrDup("Text");
        r.bitmap = MemStrDup("pic.bmp");
        r.font = static_cast<FONTREC *>(MemCalloc(1, sizeof(FONTREC)));
        r.font->face = MemStrDup("Courier");
        r.font->faceType = FontFaceTcourier;
        r.font->style = FontStyleFbold;
        r.font->size = 10;
        DLGITMREC *item = writtenItem(r);
        EXPECT_EQ(item->itemClass, c.itemClass);
        EXPECT_EQ(item->flags, 0x8001u);
        EXPECT_EQ(item->x, 4);
        EXPECT_EQ(item->y, 5);
        EXPECT_EQ(item->cx, 40);
        EXPECT_EQ(item->cy, 13);
        ASSERT_NE(item->font, nullptr);
        EXPECT_NE(item->font->face, r.font->face);
        EXPECT_EQ(shown(item->font->face), "Courier");
        EXPECT_EQ(item->font->style, FontStyleFbold);
        EXPECT_EQ(item->font->size, 10);
        const char *label = nullptr;
        const char *bitmap = nullptr;
        switch (c.itemClass) {
        case DlgItmClassTpushbutton:
            label = item->u.pushButton.label;
            bitmap = item->u.pushButton.bitmaps ? item->u.pushButton.bitmaps->normal.value : nullptr;
            break;
        case DlgItmClassTcheckbox:
            label = item->u.checkBox.label;
            bitmap = item->u.checkBox.bitmaps ? item->u.checkBox.bitmaps->normal.value : nullptr;
            break;
        case DlgItmClassTradiobutton:
            label = item->u.radioButton.label;
            bitmap = item->u.radioButton.bitmaps ? item->u.radioButton.bitmaps->normal.value : nullptr;
            break;
        case DlgItmClassTstatic:
            label = item->u.staticText.label;
            bitmap = item->u.staticText.bitmap.value;
            break;
        default: break;
        }
        if (c.labelled) {
            // Writing puts back the quote that loading strips, so a record's text becomes a
            // literal in the item and not the name of a variable.
            EXPECT_EQ(shown(label), "\"Text") << c.itemClass;  // literal value strings
            EXPECT_EQ(shown(bitmap), "\"pic.bmp") << c.itemClass;
        } else {
            // For the other two classes the text and bitmap are dropped. Had they been written all
            // the same, they could show up as a variable or a child that the record never had.
            EXPECT_EQ(item->u.entryField.var, nullptr);
            EXPECT_EQ(item->u.listBox.firstChild, nullptr);
        }
        REdFreeDlgCtrl(&r);
        freeItem(item);
    }
}

TEST_F(CanvasItems, ItemAndRecordRoundTrip)
{
    DLGREC *d = NewCurrentDialog(200, 150);
    DLGCTRLREC r{};
    ASSERT_EQ(REdInitNewDlgCtrl(&r, DlgItmClassTpushbutton), RtnOk);
    REdMoveDlgCtrl(&r, 12, 30);
    r.bgColor = 0x00FF00;
    r.bitmap = MemStrDup("ok.bmp");
    DLGITMREC *item = MemMallocDlgItm(r.itemClass, "item1");
    ASSERT_EQ(REdCopyDlgCtrlToDlgItem(&r, item), RtnOk);
    d->firstItem = item;
    ASSERT_EQ(REdLoadDialogList(d->firstItem), RtnOk);
    ASSERT_EQ(MemListCount(REdDlgCtrlList), 1);
    const DLGCTRLREC &back = REdDlgCtrlList[0];
    EXPECT_EQ(back.xLeft, r.xLeft);
    EXPECT_EQ(back.yBottom, r.yBottom);
    EXPECT_EQ(back.xRight, r.xRight);
    EXPECT_EQ(back.yTop, r.yTop);
    EXPECT_EQ(back.itemFlags, r.itemFlags);
    EXPECT_EQ(back.fgColor, r.fgColor);
    EXPECT_EQ(back.bgColor, r.bgColor);
    // The push button's border is not written to the item, nor is the foreground, which is still
    // the system's. They come back equal because a new and a loaded button take both from the same
    // system colours, the border from the static text's.
    EXPECT_EQ(back.borderColor, r.borderColor);
    EXPECT_EQ(shown(back.text), "Text");
    EXPECT_EQ(shown(back.bitmap), "ok.bmp");
    REdFreeDlgCtrl(&r);
}

// The size is worked out from the full corners before anything is held to the SHORT range. 40000
// to 40009 still gives a width of 10 while x is held at 32767; corners cut first would both be
// 32767 and give 1. The width of 0 to 99999 is 100000 and is held at 32767 itself. Equal corners
// make a size of 1, as the least size of 2 belongs to loading.
TEST_F(CanvasItems, SizeAndPositionAreNormalisedAndHeldIn16Bits)
{
    const struct {
        LONG l, b, r, t;
        SHORT x, y, cx, cy;
    } cases[] = {
        {0, 0, 63, 31, 0, 0, 64, 32},
        {63, 31, 0, 0, 0, 0, 64, 32},  // corners swapped
        {-10, -20, -10, -20, -10, -20, 1, 1},
        {40000, -40000, 40009, -39991, SHRT_MAX, SHRT_MIN, 10, 10},
        {0, 0, 99999, 5, 0, 0, SHRT_MAX, 6},
    };
    for (const auto &c : cases) {
        DLGCTRLREC r = Ctrl(DlgItmClassTstatic, c.l, c.b, c.r, c.t);
        DLGITMREC item{};
        ASSERT_EQ(REdUpdateDlgItmSizePos(&r, &item), RtnOk);
        EXPECT_EQ(item.x, c.x) << c.l;
        EXPECT_EQ(item.y, c.y) << c.l;
        EXPECT_EQ(item.cx, c.cx) << c.l;
        EXPECT_EQ(item.cy, c.cy) << c.l;
    }
    DLGITMREC item{};
    EXPECT_EQ(REdUpdateDlgItmSizePos(nullptr, &item), RtnError);
}

// ---- A dropped control's item ------------------------------------------------------------------

TEST_F(CanvasItems, NewItemSkipsIdentifiersInUseAndGoesLast)
{
    DLGREC *d = NewCurrentDialog(200, 150);
    AddItem(d, nullptr, DlgItmClassTstatic, "item1");
    DLGITMREC *group = AddItem(d, nullptr, DlgItmClassTgroup, "g");
    AddItem(d, group, DlgItmClassTcheckbox, "item2");  // inside a group counts too
    DLGCTRLREC pending{};
    // 6 is the kind of a radio button. The new item takes its class from the record that
    // REdDlgCtrlPtr points to, so the pointer must be set before the call.
    ASSERT_EQ(REdInitNewDlgCtrl(&pending, 6), RtnOk);
    REdDlgCtrlPtr = &pending;
    // From 1 the search passes item1 at the top level and item2 inside the group, and stops at the
    // first free number, 3.
    DlgItmID = 1;
    DLGITMREC *item = REdDlgAllocateItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(shown(item->resName), "item3");
    EXPECT_EQ(DlgItmID, 3);  // the caller counts it on after naming the record
    EXPECT_EQ(item->itemClass, DlgItmClassTradiobutton);
    EXPECT_EQ(item->sysClass, SysClassTdialogitem);
    EXPECT_EQ(group->next, item);
    EXPECT_EQ(item->prev, group);
    EXPECT_EQ(item->next, nullptr);
    // The record lives on this test's stack, so the global pointer is cleared before it goes out
    // of scope.
    REdDlgCtrlPtr = nullptr;
    REdFreeDlgCtrl(&pending);
}

TEST_F(CanvasItems, NewItemOfAnEmptyDialogIsItsFirst)
{
    DLGREC *d = NewCurrentDialog(200, 150);
    DLGCTRLREC pending = Ctrl(DlgItmClassTlistbox, 0, 0, 5, 5);
    EXPECT_EQ(REdDlgAllocateItem(), nullptr);  // no current control
    REdDlgCtrlPtr = &pending;
    DLGITMREC *item = REdDlgAllocateItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(d->firstItem, item);
    EXPECT_EQ(item->prev, nullptr);
    EXPECT_EQ(shown(item->resName), "item1");
    // The counter cannot run past its range.
    MemFree(item->resName);
    // The one item now bears the highest number a SHORT can hold. The counter starts there, finds
    // it in use and has nowhere to go: counting on would leave the range, so no item is made.
    item->resName = MemStrDup("item32767");
    DlgItmID = SHRT_MAX;
    EXPECT_EQ(REdDlgAllocateItem(), nullptr);
    REdDlgCtrlPtr = nullptr;
}

// The search enters list boxes and combo boxes, whereas loading makes no record for a list box's
// column. The column named twin lies inside the first item and is met before the static twin that
// follows. Letter case counts, and a null list or name finds nothing.
TEST_F(CanvasItems, SearchIsDepthFirstThroughContainers)
{
    DLGREC *d = NewCurrentDialog(200, 150);
    DLGITMREC *list = AddItem(d, nullptr, DlgItmClassTlistbox, "list");
    DLGITMREC *column = AddItem(d, list, DlgItmClassTlistcolumn, "twin");
    AddItem(d, nullptr, DlgItmClassTstatic, "twin");
    DLGITMREC *combo = AddItem(d, nullptr, DlgItmClassTcombobox, "combo");
    DLGITMREC *comboColumn = AddItem(d, combo, DlgItmClassTlistcolumn, "col");
    EXPECT_EQ(REdSearchDlgItem(d->firstItem, "twin"), column);
    EXPECT_EQ(REdSearchDlgItem(d->firstItem, "col"), comboColumn);
    EXPECT_EQ(REdSearchDlgItem(d->firstItem, "Twin"), nullptr);
    EXPECT_EQ(REdSearchDlgItem(nullptr, "twin"), nullptr);
    EXPECT_EQ(REdSearchDlgItem(d->firstItem, nullptr), nullptr);
}

// ---- Rebuilding the list ---------------------------------------------------------------------------

TEST_F(CanvasItems, RebuildFreesTheSelectionAndForgetsTheOldRecords)
{
    DLGREC *d = NewCurrentDialog(200, 150);
    AddItem(d, nullptr, DlgItmClassTstatic, "s1", 0, 0, 20, 20);
    ASSERT_EQ(REdLoadDialogList(d->firstItem), RtnOk);
    REdAddToDlgGroup(0, 1);
    // This pointer and the selection's indices both refer to the old list. Neither means anything
    // once the list is rebuilt, so both must be reset.
    REdDlgCtrlPtr = &REdDlgCtrlList[0];
    AddItem(d, nullptr, DlgItmClassTpushbutton, "b2", 30, 0, 20, 20);
    EXPECT_EQ(REdRecreateDlgCtrlList(nullptr), nullptr);
    EXPECT_EQ(REdDlgGroupList, nullptr);
    EXPECT_EQ(REdDlgCtrlPtr, nullptr);  // it pointed into the freed list
    ASSERT_EQ(MemListCount(REdDlgCtrlList), 2);
    EXPECT_EQ(shown(REdDlgCtrlList[1].resName), "b2");

    // Without a current dialog the list is empty.
    REdClearCurDlg();
    REdFreeCurDlg();
    EXPECT_EQ(REdRecreateDlgCtrlList(nullptr), nullptr);
    ASSERT_NE(REdDlgCtrlList, nullptr);
    EXPECT_EQ(MemListCount(REdDlgCtrlList), 0);
}

}  // namespace
