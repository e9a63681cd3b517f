// CanvasRecordTest.cpp: control records: deep copies and hand-overs (checked for shared
// or leaked parts under the sanitizers), z-order moves, the defaults of a new control and
// the identifier of a dropped one.
#include <cstring>
#include <iterator>

#include "CanvasTestSupport.h"

namespace {

class CanvasRecords : public CanvasTest {};

// A record owning every part it can own.
DLGCTRLREC fullRecord()
{
    DLGCTRLREC c = Ctrl(DlgItmClassTpushbutton, 1, 2, 30, 40);
    c.dragging = 1;
    c.itemFlags = DlgBtnF3dborder;
    c.fgColor = 0x112233;
    c.bgColor = 0x445566;
    c.borderColor = 0x778899;
    c.font = static_cast<FONTREC *>(MemCalloc(1, sizeof(FONTREC)));
    c.font->face = MemStrDup("Helv");
    c.font->faceType = FontFaceThelvetica;
    c.font->size = 12;
    c.bitmap = MemStrDup("OK.BMP");
    c.text = MemStrDup("Press");
    c.resName = MemStrDup("okButton");
    // A made-up address, which is compared and never followed. The record does not own its item,
    // so freeing the record must leave this pointer alone; freeing the address would be an error.
    c.item = reinterpret_cast<DLGITMREC *>(0x1234);
    return c;
}

// Plain fields must be equal, while owned parts must have equal contents at different addresses.
// The item is the exception: both records point to the same one, as neither owns it.
void expectSameButIndependent(const DLGCTRLREC &a, const DLGCTRLREC &b)
{
    EXPECT_EQ(a.dragging, b.dragging);
    EXPECT_EQ(a.xLeft, b.xLeft);
    EXPECT_EQ(a.yTop, b.yTop);
    EXPECT_EQ(a.itemClass, b.itemClass);
    EXPECT_EQ(a.itemFlags, b.itemFlags);
    EXPECT_EQ(a.borderColor, b.borderColor);
    EXPECT_EQ(a.item, b.item);
    // The checks below read through both fonts, so a missing one ends the helper here. ASSERT
    // leaves this function but not the test that called it.
    ASSERT_TRUE(a.font && b.font);
    EXPECT_NE(a.font, b.font);
    EXPECT_NE(a.font->face, b.font->face);
    EXPECT_STREQ(a.font->face, b.font->face);
    EXPECT_EQ(a.font->size, b.font->size);
    for (auto field : {&DLGCTRLREC::bitmap, &DLGCTRLREC::text, &DLGCTRLREC::resName}) {
        EXPECT_NE(a.*field, b.*field);
        EXPECT_STREQ(a.*field, b.*field);
    }
}

TEST_F(CanvasRecords, CopyIntoASlotIsDeepAndReusesTheSlot)
{
    DLGCTRLREC original = fullRecord();
    // A null slot makes the copy allocate a record; a used slot keeps its block and has its parts
    // replaced, so pointers to the record stay valid.
    DLGCTRLREC *slot = nullptr;
    ASSERT_EQ(REdCopyDlgCtrl(&original, &slot), RtnOk);
    ASSERT_NE(slot, nullptr);
    expectSameButIndependent(original, *slot);
    // Copying again into the used slot frees what it held (the sanitizer sees a leak otherwise).
    DLGCTRLREC *kept = slot;
    DLGCTRLREC other = Ctrl(DlgItmClassTstatic, 5, 5, 6, 6);
    other.text = MemStrDup("other");
    ASSERT_EQ(REdCopyDlgCtrl(&other, &slot), RtnOk);
    EXPECT_EQ(slot, kept);
    // Parts the second source lacks must end up null, not still point to the freed ones of the
    // first.
    EXPECT_EQ(slot->font, nullptr);
    EXPECT_EQ(slot->bitmap, nullptr);
    EXPECT_STREQ(slot->text, "other");
    // Freeing the copy leaves the original whole.
    REdFreeDlgCtrl(slot);
    MemFree(slot);
    EXPECT_STREQ(original.text, "Press");
    EXPECT_STREQ(original.font->face, "Helv");
    REdFreeDlgCtrl(&original);
    REdFreeDlgCtrl(&other);
    // The slot still holds the address just freed, so the null source has to be refused before the
    // slot is looked at.
    EXPECT_EQ(REdCopyDlgCtrl(nullptr, &slot), RtnError);
    EXPECT_EQ(REdCopyDlgCtrl(&original, nullptr), RtnError);
}

TEST_F(CanvasRecords, AddHandsThePartsOverCopyDuplicatesThem)
{
    DLGCTRLREC source = fullRecord();
    String text = source.text;
    DLGCTRLREC *list = nullptr;
    ASSERT_EQ(REdAddDlgCtrlToDlg(&list, &source), RtnOk);
    ASSERT_EQ(MemListCount(list), 1);
    EXPECT_EQ(MemListHeader(list)->capacity, 1);
    EXPECT_EQ(list[0].text, text);  // the same text, now the list's
    EXPECT_EQ(source.font, nullptr);
    EXPECT_EQ(source.bitmap, nullptr);
    EXPECT_EQ(source.text, nullptr);
    EXPECT_EQ(source.resName, nullptr);
    EXPECT_EQ(source.item, list[0].item);  // not owned: stays

    // The list has room for one record, so this makes it grow while the source lies inside it.
    // Growing may move the block, and the source must not be read at its old address afterwards.
    ASSERT_EQ(REdCopyDlgCtrlToDlg(&list, &list[0]), RtnOk);  // a copy of a record of the same list
    ASSERT_EQ(MemListCount(list), 2);
    expectSameButIndependent(list[0], list[1]);
    REdFreeDlgCtrlList(&list);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(REdAddDlgCtrlToDlg(nullptr, &source), RtnError);
    EXPECT_EQ(REdCopyDlgCtrlToDlg(&list, nullptr), RtnError);
}

// The classes of the records in list order, one letter each.
std::string order()
{
    // The letter is drawn from xLeft, 0 giving A and 4 giving E, which the test below sets to the
    // record's first place in the list.
    std::string s;
    for (MemIndex i = 0; i < MemListCount(REdDlgCtrlList); ++i)
        s += static_cast<char>('A' + REdDlgCtrlList[i].xLeft);
    return s;
}

// Front is the end of the list and back its start: moving index 1 of ABCDE to the front gives
// ACDEB, moving index 3 to the back gives DABCE. An index outside the list, such as 5 or -1 here,
// changes nothing.
TEST_F(CanvasRecords, FrontBackAndDeleteKeepTheOthersInOrder)
{
    struct Case {
        void (*op)(DLGCTRLREC *, SHORT);
        SHORT index;
        const char *after;
    };
    const Case cases[] = {
        {REdPopFrontDlgCtrl, 1, "ACDEB"}, {REdPopFrontDlgCtrl, 4, "ABCDE"}, {REdPopFrontDlgCtrl, 0, "BCDEA"},
        {REdPushBackDlgCtrl, 3, "DABCE"}, {REdPushBackDlgCtrl, 0, "ABCDE"}, {REdPushBackDlgCtrl, 4, "EABCD"},
        {REdDeleteDlgCtrl, 2, "ABDE"},    {REdDeleteDlgCtrl, 4, "ABCD"},
        {REdPopFrontDlgCtrl, 5, "ABCDE"}, {REdPushBackDlgCtrl, -1, "ABCDE"}, {REdDeleteDlgCtrl, 5, "ABCDE"},
    };
    for (const Case &c : cases) {
        REdFreeDlgCtrlList(&REdDlgCtrlList);
        for (LONG i = 0; i < 5; ++i) {
            DLGCTRLREC r = Ctrl(DlgItmClassTstatic, i, 0, 10, 10);
            // An owned text in each record lets the sanitizers see a part that is lost or freed
            // twice while records are shifted.
            r.text = MemStrDup("t");
            AddCtrl(r);
        }
        c.op(REdDlgCtrlList, c.index);
        EXPECT_EQ(order(), c.after) << c.index;
    }
    REdPopFrontDlgCtrl(nullptr, 0);
    REdPushBackDlgCtrl(nullptr, 0);
    REdDeleteDlgCtrl(nullptr, 0);
}

// The kind picks class, size, colours, flags and text. Kinds 9 and 11 are both static texts but
// differ in size and flags. Push button, check box and radio button use the static text's border
// colour. Corners are inclusive, so an xRight of 63 means 64 wide.
TEST_F(CanvasRecords, NewControlDefaultsByKind)
{
    struct Case {
        SHORT kind;
        SHORT itemClass;
        LONG xRight, yTop;
        PropType fg, bg, border;
        ULONG flags;
        const char *text;
    };
    const Case cases[] = {
        {1, DlgItmClassTlistbox, 63, 31, SysPropTlistboxfrg, SysPropTlistboxbkg, SysPropTlistboxbrdr, 0x201, nullptr},
        {3, DlgItmClassTpushbutton, 39, 12, SysPropTpushbuttonfrg, SysPropTpushbuttonbkg, SysPropTstaticbrdr, 0x401,
         "Text"},
        {4, DlgItmClassTentryfield, 42, 12, SysPropTentryfieldfrg, SysPropTentryfieldbkg, SysPropTentryfieldbrdr,
         0x504001, nullptr},
        {5, DlgItmClassTcheckbox, 42, 9, SysPropTcheckboxfrg, SysPropTcheckboxbkg, SysPropTstaticbrdr, 0x1, "Text"},
        {6, DlgItmClassTradiobutton, 42, 9, SysPropTradiobuttonfrg, SysPropTradiobuttonbkg, SysPropTstaticbrdr, 0x1,
         "Text"},
        {7, DlgItmClassTscrollbar, 41, 8, SysPropTscrollbarfrg, SysPropTscrollbarbkg, SysPropTscrollbarbrdr, 0x101,
         nullptr},
        {9, DlgItmClassTstatic, 63, 31, SysPropTstaticfrg, SysPropTstaticbkg, SysPropTstaticbrdr, 0x2200, "Text"},
        {10, DlgItmClassTcombobox, 63, 31, SysPropTcomboboxfrg, SysPropTcomboboxbkg, SysPropTcomboboxbrdr, 0x4801,
         nullptr},
        {11, DlgItmClassTstatic, 42, 7, SysPropTstaticfrg, SysPropTstaticbkg, SysPropTstaticbrdr, 0x80000, "Text"},
    };
    for (const Case &c : cases) {
        DLGCTRLREC r{};
        ASSERT_EQ(REdInitNewDlgCtrl(&r, c.kind), RtnOk) << c.kind;
        EXPECT_EQ(r.itemClass, c.itemClass) << c.kind;
        EXPECT_EQ(r.xLeft, 0);
        EXPECT_EQ(r.yBottom, 0);
        EXPECT_EQ(r.xRight, c.xRight) << c.kind;
        EXPECT_EQ(r.yTop, c.yTop) << c.kind;
        EXPECT_EQ(r.fgColor, SysColor(c.fg)) << c.kind;
        EXPECT_EQ(r.bgColor, SysColor(c.bg)) << c.kind;
        EXPECT_EQ(r.borderColor, SysColor(c.border)) << c.kind;
        EXPECT_EQ(r.itemFlags, c.flags) << c.kind;
        if (c.text)
            EXPECT_STREQ(r.text, c.text) << c.kind;
        else
            EXPECT_EQ(r.text, nullptr) << c.kind;
        REdFreeDlgCtrl(&r);
    }
}

TEST_F(CanvasRecords, NewControlOfNoVisibleKindIsRefused)
{
    // Groups (2) and list columns (8) never have a record; other numbers name no kind.
    for (SHORT kind : {SHORT(0), SHORT(2), SHORT(8), SHORT(12), SHORT(-1), SHORT(32767)}) {
        // The record starts with marker values, such as class 77. They must survive the refusal,
        // so the kind has to be checked before the first write.
        DLGCTRLREC r = Ctrl(77, 1, 2, 3, 4);
        EXPECT_EQ(REdInitNewDlgCtrl(&r, kind), RtnError) << kind;
        EXPECT_EQ(r.itemClass, 77) << kind;
        EXPECT_EQ(r.xRight, 3) << kind;
        EXPECT_EQ(r.text, nullptr) << kind;
    }
    EXPECT_EQ(REdInitNewDlgCtrl(nullptr, 1), RtnError);
}

TEST_F(CanvasRecords, DroppedControlIsNamedFromTheCounter)
{
    DLGCTRLREC r = Ctrl(DlgItmClassTstatic, 0, 0, 5, 5);
    r.resName = MemStrDup("old");  // replaced, not leaked
    const SHORT n = AddCtrl(r);
    // The counter is read and not moved: the name takes 17, and 17 is still there afterwards.
    DlgItmID = 17;
    EXPECT_EQ(REdSetDlgCtrlResid(1, n), RtnOk);
    EXPECT_STREQ(REdDlgCtrlList[n].resName, "item17");
    EXPECT_EQ(DlgItmID, 17);
    EXPECT_EQ(REdSetDlgCtrlResid(1, 1), RtnError);
    EXPECT_EQ(REdSetDlgCtrlResid(1, -1), RtnError);
}

}  // namespace
