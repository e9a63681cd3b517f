// CanvasCommandTest.cpp: the canvas commands over a dialog of four controls whose records
// and items are paired as the dialog editor builds them: alignment and sizes, z-order with
// the group's index fix-ups, cut, copy, paste (twice) and discard, even spacing with the
// drop-down combo rule, the spacing values, centring, new control, and the item chain
// routines the commands share.
#include <functional>
#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "MEMPRO.h"
#include "RED_LOC.h"
#include "RES_PRO.h"

namespace {

// SetUp stores this handle in REdDlgWndHandle, Var builds variable names from it and Button passes
// it to the callback, so all three refer to the same canvas.
constexpr HandleType Canvas = 5;

// Both corners are inclusive, so a width is r - l + 1. The defaulted comparison lets one
// expectation check all four edges.
struct Rect {
    LONG l, b, r, t;
    bool operator==(const Rect &) const = default;
};
// Found by the test framework when a comparison fails, so that the message shows the four edges.
std::ostream &operator<<(std::ostream &os, const Rect &r)
{
    return os << "(" << r.l << "," << r.b << "," << r.r << "," << r.t << ")";
}
// Records hold inclusive corners while items hold an origin and a size: an item at x 10 with width
// 20 is a record from 10 to 29.
Rect rectOf(const DLGCTRLREC &c) { return {c.xLeft, c.yBottom, c.xRight, c.yTop}; }
// The item's geometry as a rectangle.
Rect itemRect(const DLGITMREC *i) { return {i->x, i->y, i->x + i->cx - 1, i->y + i->cy - 1}; }

// Builds the kind of argument list a command receives. The texts are duplicated, so the entries do
// not point into the vector. The caller has to free the list, as Do does.
ArgsList Args(const std::vector<std::string> &texts)
{
    auto list = static_cast<ArgsList>(MemListMalloc(DataTstring, static_cast<MemIndex>(texts.size() + 1), 0));
    for (const std::string &t : texts) {
        String copy = MemStrDup(t.c_str());
        MemListInsert(&list, MemListMaxEntries, &copy);
    }
    return list;
}
// Runs a command and expects a null result. An empty vector becomes a null list rather than a list
// without entries, which is how the tests reach the no-argument case.
void Do(void *(*command)(ArgsList), const std::vector<std::string> &texts = {})
{
    ArgsList args = texts.empty() ? nullptr : Args(texts);
    EXPECT_EQ(command(args), nullptr);
    MemListFreeFree(args);
}

// Reads back the text of the variable whose name is made from the base, a '$' and the canvas
// handle, which shows what a command published for this canvas.
std::string Var(const char *base)
{
    std::string s;
    redGetText(REdVarName(base, '$', Canvas), &s);
    return s;
}

// Four controls: a push button "a", an entry field "b", a check box "c" and a tall static
// "d", in that order, on a dialog of 200 by 150.
class CanvasEditing : public CanvasTest {
protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        dialog_ = NewCurrentDialog(200, 150);
        // The numbers are x, y, width and height, so "a" covers (10,10)-(29,19). The expected
        // rectangles in the tests are all derived from these four lines.
        AddItem(dialog_, nullptr, DlgItmClassTpushbutton, "a", 10, 10, 20, 10);
        AddItem(dialog_, nullptr, DlgItmClassTentryfield, "b", 50, 30, 30, 12);
        AddItem(dialog_, nullptr, DlgItmClassTcheckbox, "c", 20, 60, 40, 10);
        AddItem(dialog_, nullptr, DlgItmClassTstatic, "d", 90, 5, 10, 50);
        // The records are loaded once the items are in the chain, so record n belongs to item n.
        // Items added later by a test have no record until the list is rebuilt or a command makes
        // one.
        ASSERT_EQ(REdLoadDialogList(dialog_->firstItem), RtnOk);
        REdDlgWndHandle = Canvas;
        REdDlgCurMode = REdDlgModeSelect;
        *REdDlgGroupRectPtr = {0, 0, 199, 149};
    }
    // Selects the controls in order and makes the one at position anchor the anchor.
    static void Select(const std::vector<SHORT> &controls, SHORT anchor)
    {
        // This appends to the group and does not clear it, so a test that selects again calls
        // REdFreeDlgGroup(1) first.
        for (SHORT n : controls)
            REdAddToDlgGroup(n, 1);
        // The anchor is a position within the group, not a control's index: Select({0, 3}, 1)
        // makes control 3 the anchor.
        REdDlgGroupIndex = anchor;
        // The rectangle is computed last because it depends on the complete group and on the
        // records' current geometry.
        REdGetGroupRectPtr();
    }
    // Gives the order of the record list, which the z-order commands change. A record without a
    // name shows as "?" so that a null pointer is never turned into a string.
    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (MemIndex i = 0; i < MemListCount(REdDlgCtrlList); ++i)
            names.push_back(REdDlgCtrlList[i].resName ? REdDlgCtrlList[i].resName : "?");
        return names;
    }
    // Walks the top-level chain alone, so a group shows up by its own name and its children do
    // not.
    std::vector<std::string> ItemNames() const
    {
        std::vector<std::string> names;
        for (DLGITMREC *i = dialog_->firstItem; i; i = i->next) {
            names.push_back(i->resName);
            // The next item must point back to this one. The last item has no successor and is
            // compared with itself.
            EXPECT_EQ(i->next ? i->next->prev : i, i->next ? i : i);
        }
        return names;
    }
    // Resolves the stored indices through the record list, so an index left stale by a reordering
    // shows up as the wrong name.
    static std::vector<std::string> GroupNames()
    {
        std::vector<std::string> names;
        for (MemIndex i = 0; i < MemListCount(REdDlgGroupList); ++i)
            names.push_back(REdDlgCtrlList[REdDlgGroupList[i]].resName);
        return names;
    }
    // Every record's item is an item of the dialog with the record's geometry.
    void ExpectPaired() const
    {
        for (MemIndex i = 0; i < MemListCount(REdDlgCtrlList); ++i) {
            const DLGCTRLREC &c = REdDlgCtrlList[i];
            // This has to stop the check, since the geometry comparison below dereferences the
            // item.
            ASSERT_NE(c.item, nullptr) << c.resName;
            // Comparing pointers and not just names shows that the record refers to the item in
            // this dialog and not to a copy with the same identifier.
            EXPECT_EQ(REdSearchDlgItem(dialog_->firstItem, c.resName), c.item) << c.resName;
            EXPECT_EQ(itemRect(c.item), rectOf(c)) << c.resName;
        }
    }
    // A button-1 event on the canvas.
    static void Button(LONG event, LONG x, LONG y, ULONG flags = 0)
    {
        // The callback takes the flags before the event, the reverse of this helper's parameters.
        // The tests send event 4 to drop what is being pasted or created.
        REdButtonDlgCallBack(Canvas, flags, event, x, y);
    }

    DLGREC *dialog_ = nullptr;
};

// ---- Alignment and equal sizes ------------------------------------------------------------------

TEST_F(CanvasEditing, AlignmentAndSizesFollowTheAnchor)
{
    struct Case {
        const char *name;
        void *(*command)(ArgsList);
        Rect a;  // "a" after, the anchor being "d" (90,5)-(99,54)
    };
    // "a" starts as (10,10)-(29,19). Alignment moves it without resizing: for the vertical centre
    // line the centres are (90+99)/2 = 94 and (10+29)/2 = 19, so it shifts by 75 to 85..104. The
    // size cases keep the lower left corner: the anchor's width of 10 gives 10..19, its height of
    // 50 gives 10..59.
    const Case cases[] = {
        {"top", REdRegAlignTop, {10, 45, 29, 54}},
        {"bottom", REdRegAlignBottom, {10, 5, 29, 14}},
        {"left", REdRegAlignLeft, {90, 10, 109, 19}},
        {"right", REdRegAlignRight, {80, 10, 99, 19}},
        {"centre line horizontal", REdRegAlignCenterHorz, {10, 25, 29, 34}},
        {"centre line vertical", REdRegAlignCenterVert, {85, 10, 104, 19}},
        {"same width", REdRegSameWidth, {10, 10, 19, 19}},
        {"same height", REdRegSameHeight, {10, 10, 29, 59}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        REdFreeDlgGroup(1);
        // Only the record is put back, not its item, which still has the geometry of the previous
        // case. ExpectPaired below therefore also proves that the command writes the item.
        REdDlgCtrlList[0].xLeft = 10, REdDlgCtrlList[0].yBottom = 10;
        REdDlgCtrlList[0].xRight = 29, REdDlgCtrlList[0].yTop = 19;
        Select({0, 3}, 1);
        GuiFakeClearCalls();
        Do(c.command);
        EXPECT_EQ(rectOf(REdDlgCtrlList[0]), c.a);
        EXPECT_EQ(rectOf(REdDlgCtrlList[3]), (Rect{90, 5, 99, 54}));
        ExpectPaired();
        // The group rectangle follows; the canvas is refreshed.
        EXPECT_EQ(REdDlgGroupRectPtr->xLeft, std::min<LONG>(c.a.l, 90));
        // The rectangle must cover both controls after the change: in the "same height" case "a"
        // reaches 59, above the anchor's 54.
        EXPECT_EQ(REdDlgGroupRectPtr->yTop, std::max<LONG>(c.a.t, 54));
    }
}

TEST_F(CanvasEditing, ArrangingNeedsTwoSelectedInSelectMode)
{
    // With one control selected the mode is right but there is nothing to arrange against, so the
    // three commands must leave it alone.
    Select({0}, 0);
    Do(REdRegAlignLeft);
    Do(REdRegSameWidth);
    Do(REdRegEvenSpaceHorz);
    EXPECT_EQ(rectOf(REdDlgCtrlList[0]), (Rect{10, 10, 29, 19}));
    // Now two controls are selected, so only the mode can stop the commands. Centring and cutting
    // work on a single control as well, which is why they are tried here and not above.
    REdAddToDlgGroup(3, 1);
    REdDlgCurMode = REdDlgModeMove;
    Do(REdRegAlignLeft);
    Do(REdRegCenterHorz);
    Do(REdRegCutDlgCtrl);
    EXPECT_EQ(rectOf(REdDlgCtrlList[0]), (Rect{10, 10, 29, 19}));
    EXPECT_EQ(MemListCount(REdDlgCtrlList), 4);
}

// ---- Z-order ------------------------------------------------------------------------------------

TEST_F(CanvasEditing, FrontAndBackKeepEachGroupEntryOnItsControl)
{
    for (const char *name : {"e", "f", "g", "h"}) {
        DLGCTRLREC c = Ctrl(DlgItmClassTstatic, 0, 0, 5, 5);
        c.resName = MemStrDup(name);
        AddCtrl(c);
    }
    // a b c d e f g h: the controls at 2 and 5, "c" then "f".
    Select({2, 5}, 0);
    // This pointer refers to a slot in the record array. Reordering moves the records between
    // slots, so the command has to aim it again at the same control.
    REdDlgCtrlPtr = &REdDlgCtrlList[2];
    Do(REdRegPopFrontDlgCtrl);
    // The current control is still the anchor's record.
    EXPECT_STREQ(REdDlgCtrlPtr->resName, "c");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "d", "e", "g", "h", "c", "f"}));
    // Of eight records the two selected ones move to the end and keep their order, so the entries
    // 2 and 5 become 6 and 7.
    EXPECT_EQ(std::vector<SHORT>(REdDlgGroupList, REdDlgGroupList + 2), (std::vector<SHORT>{6, 7}));
    EXPECT_EQ(GroupNames(), (std::vector<std::string>{"c", "f"}));

    REdFreeDlgGroup(1);
    // The indices refer to the order left by the first half. "b" stands before "g" in the list but
    // after it in the group, and the result shows that the group's order decides.
    Select({4, 1, 7}, 2);  // "g", "b", "f"
    REdDlgCtrlPtr = &REdDlgCtrlList[7];
    Do(REdRegPushBackDlgCtrl);
    EXPECT_STREQ(REdDlgCtrlPtr->resName, "f");
    EXPECT_EQ(Names(), (std::vector<std::string>{"g", "b", "f", "a", "d", "e", "h", "c"}));
    EXPECT_EQ(std::vector<SHORT>(REdDlgGroupList, REdDlgGroupList + 3), (std::vector<SHORT>{0, 1, 2}));
    EXPECT_EQ(GroupNames(), (std::vector<std::string>{"g", "b", "f"}));
}

// ---- The paste buffer --------------------------------------------------------------------------

TEST_F(CanvasEditing, CutFixesTheGroupEntriesInEitherOrder)
{
    // The orders differ in what a removal does to the entry still to come: once record 1 is gone
    // "d" has slipped from 3 to 2, whereas removing record 3 first leaves record 1 in place.
    for (const std::vector<SHORT> &order : {std::vector<SHORT>{1, 3}, std::vector<SHORT>{3, 1}}) {
        SCOPED_TRACE(order[0]);
        // Each pass needs the full dialog again. The calls stay balanced with the framework's own:
        // this one undoes the previous SetUp, and the framework tears down the last.
        TearDown();
        SetUp();
        Select(order, 0);
        Do(REdRegCutDlgCtrl);
        EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c"}));
        EXPECT_EQ(ItemNames(), (std::vector<std::string>{"a", "c"}));
        ExpectPaired();
        ASSERT_EQ(MemListCount(REdDlgCtrlBufferList), 2);
        // The buffer keeps the order of selection, not the order of the dialog, in its records and
        // its items alike.
        const std::string first = order[0] == 1 ? "b" : "d", second = order[0] == 1 ? "d" : "b";
        EXPECT_STREQ(REdDlgCtrlBufferList[0].resName, first.c_str());
        EXPECT_STREQ(REdDlgItemBufferHead->resName, first.c_str());
        EXPECT_STREQ(REdDlgItemBufferHead->next->resName, second.c_str());
        EXPECT_EQ(REdDlgItemBufferHead->next->next, nullptr);
        EXPECT_EQ(REdDlgItemBufferHead->next->prev, REdDlgItemBufferHead);
        // The dialog is selected.
        EXPECT_EQ(REdDlgGroupList, nullptr);
        EXPECT_EQ(REdDlgCtrlPtr, nullptr);
        EXPECT_EQ(Var(REdItemTypeBase), "dialog");
        EXPECT_EQ(REdDlgGroupRectPtr->xRight, 199);
    }
}

TEST_F(CanvasEditing, CutThenPasteTwiceGivesTwoIndependentCopies)
{
    Select({3, 1}, 1);  // "d", then "b" as the anchor
    Do(REdRegCutDlgCtrl);
    // The buffer remembers which of its entries was the anchor, here "b" at position 1, and the
    // paste makes that one current again.
    EXPECT_EQ(REdDlgCtrlBufferIndex, 1);

    Do(REdRegPasteDlgCtrl);
    EXPECT_EQ(REdDlgCurMode, REdDlgModePaste);
    // Until the drop the current control is a record in the buffer; the dialog's own list is not
    // touched yet.
    EXPECT_EQ(REdDlgCtrlPtr, &REdDlgCtrlBufferList[1]);
    // The bounding box of the buffered controls: "d" (90,5)-(99,54) and "b" (50,30)-(79,41).
    EXPECT_EQ((Rect{REdDlgGroupRectPtr->xLeft, REdDlgGroupRectPtr->yBottom, REdDlgGroupRectPtr->xRight, REdDlgGroupRectPtr->yTop}), (Rect{50, 5, 99, 54}));
    EXPECT_EQ(REdDlgPrevCursorCoord.x, -2);
    // No pointer move came before this drop, so the controls land where they were cut. Their
    // identifiers are free again after the cut and stay unchanged.
    Button(4, 0, 0);
    EXPECT_EQ(REdDlgCurMode, REdDlgModeSelect);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c", "d", "b"}));
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"a", "c", "d", "b"}));
    EXPECT_EQ(GroupNames(), (std::vector<std::string>{"d", "b"}));
    EXPECT_EQ(REdDlgGroupIndex, 1);
    EXPECT_EQ(REdDlgCtrlPtr, &REdDlgCtrlList[3]);
    ExpectPaired();

    // The buffer stays: a second paste, moved by the pointer, gets fresh identifiers.
    Do(REdRegPasteDlgCtrl);
    // The move callback is called directly here, so the capture and the viewport it works with are
    // set by hand. The viewport covers the whole 200 by 150 dialog.
    REdDlgMouseCapture = 1;
    REdDlgViewport = {0, 0, 199, 149};
    REdMoveDlgCallBack(Canvas, 0, 10, 10, 1);  // -2 only becomes -1
    REdMoveDlgCallBack(Canvas, 0, 74, 45, 1);  // the anchor's centre (64,35) under the pointer
    Button(4, 74, 45);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c", "d", "b", "d1", "b1"}));
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"a", "c", "d", "b", "d1", "b1"}));
    // The pointer stands 10 right of and 10 above the anchor's old centre, so "b" goes from
    // (50,30) to (60,40) and "d" follows by the same amount. The buffered record of "b" shows the
    // same moved position afterwards.
    EXPECT_EQ(rectOf(REdDlgCtrlList[5]), (Rect{60, 40, 89, 51}));
    EXPECT_EQ(rectOf(REdDlgCtrlList[4]), (Rect{100, 15, 109, 64}));
    EXPECT_EQ(rectOf(REdDlgCtrlList[3]), (Rect{50, 30, 79, 41}));
    ExpectPaired();
    EXPECT_NE(REdDlgCtrlList[5].item, REdDlgCtrlList[3].item);
    // The buffer itself did not move.
    EXPECT_EQ(rectOf(REdDlgCtrlBufferList[1]), (Rect{60, 40, 89, 51}));
    EXPECT_EQ(Var(REdIdBase), "b1");
}

// A control of a group leaves the group cleanly and is pasted at the top level.
TEST_F(CanvasEditing, ACutGroupMemberLeavesItsGroupAndPastesAtTheTop)
{
    DLGITMREC *group = AddItem(dialog_, nullptr, DlgItmClassTgroup, "g");
    DLGITMREC *inner = AddItem(dialog_, group, DlgItmClassTstatic, "inner", 120, 100, 20, 10);
    // The group's end is linked by hand so that the cut has both the first and the last child
    // pointer to clear.
    group->u.group.lastChild = inner;
    // The rebuilt list has a record for the child but none for the group, so "inner" gets index 4.
    REdRecreateDlgCtrlList(nullptr);
    ASSERT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "d", "inner"}));
    Select({4}, 0);
    Do(REdRegCutDlgCtrl);
    EXPECT_EQ(group->u.group.firstChild, nullptr);
    EXPECT_EQ(group->u.group.lastChild, nullptr);
    // A cut moves the item itself into the buffer, unlike a copy, and its parent link must be
    // cleared because the group no longer holds it.
    ASSERT_EQ(REdDlgItemBufferHead, inner);
    EXPECT_EQ(inner->parent, nullptr);
    Do(REdRegPasteDlgCtrl);
    Button(4, 0, 0);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"a", "b", "c", "d", "g", "inner"}));
    ExpectPaired();
}

TEST_F(CanvasEditing, CopyLeavesTheDialogAndPastesCopies)
{
    Select({0}, 0);
    Do(REdRegCopyDlgCtrl);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(GroupNames(), (std::vector<std::string>{"a"}));
    ASSERT_NE(REdDlgItemBufferHead, nullptr);
    // The buffer must own a separate item, since the original stays in the dialog.
    EXPECT_NE(REdDlgItemBufferHead, dialog_->firstItem);
    Do(REdRegPasteDlgCtrl);
    Button(4, 0, 0);
    // "a" is still in use, so the pasted control becomes "a1".
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"a", "b", "c", "d", "a1"}));
    ExpectPaired();
}

TEST_F(CanvasEditing, DiscardDeletesControlsAndItemsButNotTheBuffer)
{
    // The buffer is filled with "d" first, so that the deletion has contents it must leave alone.
    Select({3}, 0);
    Do(REdRegCopyDlgCtrl);
    REdFreeDlgGroup(1);
    Select({2, 0}, 0);
    Do(REdRegDeleteDlgCtrl);
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"b", "d"}));
    ExpectPaired();
    EXPECT_EQ(MemListCount(REdDlgCtrlBufferList), 1);
    EXPECT_EQ(REdDlgGroupList, nullptr);
    // Nothing selected: nothing to do.
    Do(REdRegDeleteDlgCtrl);
    Do(REdRegCutDlgCtrl);
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "d"}));
}

// ---- Even spacing ------------------------------------------------------------------------------

class CanvasSpacing : public CanvasTest {
protected:
    // This fixture makes no dialog and no items; the spacing tests work on the records alone.
    void SetUp() override
    {
        CanvasTest::SetUp();
        REdDlgWndHandle = Canvas;
        REdDlgCurMode = REdDlgModeSelect;
    }
    // Takes corners, not a size as AddItem does, and returns the new record's index for use with
    // the group and At.
    static SHORT Add(LONG l, LONG b, LONG r, LONG t, ULONG flags = 0, SHORT cls = DlgItmClassTstatic)
    {
        DLGCTRLREC c = Ctrl(cls, l, b, r, t);
        c.itemFlags = flags;
        return AddCtrl(c);
    }
    static Rect At(SHORT n) { return rectOf(REdDlgCtrlList[n]); }
};

TEST_F(CanvasSpacing, HorizontalStacksOutwardByCentres)
{
    const SHORT anchor = Add(100, 0, 119, 9);  // centre 109
    const SHORT far = Add(10, 0, 19, 9);        // 14
    const SHORT near = Add(50, 3, 69, 12);      // 59
    const SHORT right = Add(200, 0, 209, 9);    // 204
    const SHORT same = Add(105, 0, 113, 9);     // 109: goes to the left
    for (SHORT n : {anchor, far, near, right, same})
        REdAddToDlgGroup(n, 1);
    REdDlgGroupIndex = 0;
    REdRegSetXSpacing(nullptr);
    Do(REdRegSetXSpacing, {"2"});
    Do(REdRegEvenSpaceHorz);
    // Controls are placed from the anchor outward, nearest centre first: 109, 59, 14. Spacing 2
    // leaves two free units, so "same" ends at 97 before the anchor's 100, "near" ends at 86
    // before 89 and "far" ends at 64 before 67. The vertical positions stay as they were.
    EXPECT_EQ(At(same), (Rect{89, 0, 97, 9}));
    EXPECT_EQ(At(near), (Rect{67, 3, 86, 12}));
    EXPECT_EQ(At(far), (Rect{55, 0, 64, 9}));
    EXPECT_EQ(At(right), (Rect{122, 0, 131, 9}));
    EXPECT_EQ(At(anchor), (Rect{100, 0, 119, 9}));
    EXPECT_EQ(REdDlgGroupRectPtr->xLeft, 55);

    // Spacing 0 puts them edge to edge.
    Do(REdRegSetXSpacing, {"0"});
    Do(REdRegEvenSpaceHorz);
    EXPECT_EQ(At(same).r, 99);
    EXPECT_EQ(At(right).l, 120);
}

TEST_F(CanvasSpacing, VerticalCountsADropDownComboAsItsTopThirteenUnits)
{
    const SHORT anchor = Add(0, 100, 20, 119);  // centre 109
    // The combo is 60 high, but only 47..59 counts, which puts its centre at 53. It keeps its full
    // height when it moves.
    const SHORT combo = Add(0, 0, 30, 59, DlgCBoxFdropdown, DlgItmClassTcombobox);
    const SHORT above = Add(0, 130, 20, 139);
    const SHORT same = Add(0, 105, 20, 113);  // centre 109: goes below
    for (SHORT n : {anchor, combo, above, same})
        REdAddToDlgGroup(n, 1);
    REdDlgGroupIndex = 0;
    Do(REdRegSetYSpacing, {"1"});
    Do(REdRegEvenSpaceVert);
    EXPECT_EQ(At(same), (Rect{0, 90, 20, 98}));
    // Below "same" (bottom 90): the combo's top 13 units leave 1 unit to it.
    EXPECT_EQ(At(combo), (Rect{0, 29, 30, 88}));
    EXPECT_EQ(At(above), (Rect{0, 121, 20, 130}));

    // A drop-down anchor (the last added): its centre is yTop - 6, its bottom yTop - 12.
    const SHORT low = Add(0, 0, 20, 9);
    REdFreeDlgGroup(1);
    // The group index is not set here: the control added last, the combo, becomes the anchor, and
    // the variable called anchor is now an ordinary member.
    REdAddToDlgGroup(anchor, 1);
    REdAddToDlgGroup(low, 1);
    REdAddToDlgGroup(combo, 1);  // (0,29)-(30,88): centre 82, bottom 76
    Do(REdRegSetYSpacing, {"0"});
    Do(REdRegEvenSpaceVert);
    // With spacing 0 "low" ends at 75, directly below the combo's counted bottom of 76. The other
    // control's centre of 109 lies above 82, so it starts at 89, directly over the combo's top.
    EXPECT_EQ(At(low), (Rect{0, 66, 20, 75}));
    EXPECT_EQ(At(anchor), (Rect{0, 89, 20, 108}));
}

TEST_F(CanvasSpacing, SpacingValuesStayWithinZeroToNinetyNine)
{
    struct Case {
        std::vector<std::string> args;
        SHORT after;
    };
    // The order matters, as a refused call must leave the value of the case before it. A number
    // out of range or a second argument is refused. Leading blanks and trailing letters are
    // ignored, and a text without digits counts as 0 and is accepted.
    const Case cases[] = {
        {{"7"}, 7}, {{"100"}, 7}, {{"-1"}, 7}, {{" 42abc"}, 42}, {{"1", "2"}, 42}, {{"99"}, 99}, {{"abc"}, 0},
    };
    for (const Case &c : cases) {
        Do(REdRegSetXSpacing, c.args);
        Do(REdRegSetYSpacing, c.args);
        EXPECT_EQ(REdDlgEvenSpaceX, c.after) << c.args[0];
        EXPECT_EQ(REdDlgEvenSpaceY, c.after) << c.args[0];
    }
    // In any mode.
    REdDlgCurMode = REdDlgModeMove;
    Do(REdRegSetXSpacing, {"5"});
    EXPECT_EQ(REdDlgEvenSpaceX, 5);
}

// ---- Centring -----------------------------------------------------------------------------------

TEST_F(CanvasEditing, CentringMovesTheWholeSelectionIntoTheDialogsMiddle)
{
    Select({0}, 0);
    Do(REdRegCenterHorz);
    // The dialog's middle is 200/2 = 100 and the control's centre is (10+29)/2 = 19, so it shifts
    // by 81. Vertically it is 75 - 14 = 61.
    EXPECT_EQ(rectOf(REdDlgCtrlList[0]), (Rect{91, 10, 110, 19}));
    Do(REdRegCenterVert);
    EXPECT_EQ(rectOf(REdDlgCtrlList[0]), (Rect{91, 71, 110, 80}));
    ExpectPaired();

    // Two controls keep their distance: the group rectangle (10,10)-(99,54) is centred.
    REdFreeDlgGroup(1);
    REdDlgCtrlList[0].xLeft = 10, REdDlgCtrlList[0].xRight = 29;
    REdDlgCtrlList[0].yBottom = 10, REdDlgCtrlList[0].yTop = 19;
    // Selecting comes after the records are put back because it computes the group rectangle that
    // the centring uses.
    Select({0, 3}, 0);
    Do(REdRegCenterHorz);
    // The group's centre is (10+99)/2 = 54, so both controls shift by the same 46 and stay 80
    // apart.
    EXPECT_EQ(REdDlgCtrlList[0].xLeft, 10 + 100 - 54);
    EXPECT_EQ(REdDlgCtrlList[3].xLeft, 90 + 100 - 54);
}

// ---- New control ----------------------------------------------------------------------------------

TEST_F(CanvasEditing, NewControlArmsItsModeAndDropsWithItsItem)
{
    Do(REdNewDlgCtrl);  // no kind: nothing
    // The kind arrives as a number in text form; 3, 4 and 11 below give a push button, an entry
    // field and a static.
    Do(REdNewDlgCtrl, {"2"});  // a group has no figure: nothing
    EXPECT_EQ(REdDlgCurMode, REdDlgModeSelect);

    Do(REdNewDlgCtrl, {"3"});
    EXPECT_EQ(REdDlgCurMode, REdDlgModeNewCtrl);
    ASSERT_NE(REdDlgCtrlPtr, nullptr);
    EXPECT_EQ(rectOf(*REdDlgCtrlPtr), (Rect{0, 0, 39, 12}));
    EXPECT_EQ(Var(REdIdBase), "item1");
    EXPECT_EQ(Var(REdItemTypeBase), "pushbutton");
    // Another kind replaces the pending control (the sanitizer watches the first).
    Do(REdNewDlgCtrl, {"4"});
    EXPECT_EQ(REdDlgCtrlPtr->itemClass, DlgItmClassTentryfield);
    // Leaving the mode drops the pending control, and the dialog becomes the selected object
    // again.
    Do(REdSelectDlgCtrl);
    EXPECT_EQ(REdDlgCurMode, REdDlgModeSelect);
    EXPECT_EQ(REdDlgCtrlPtr, nullptr);
    EXPECT_EQ(Var(REdItemTypeBase), "dialog");

    // An identifier already used with a literal marker is skipped.
    AddItem(dialog_, nullptr, DlgItmClassTstatic, "\"item1");
    Do(REdNewDlgCtrl, {"11"});
    Button(4, 0, 0);
    EXPECT_EQ(REdDlgCurMode, REdDlgModeSelect);
    // Four loaded controls and the new one: the item added just above has no record and is not
    // counted.
    ASSERT_EQ(MemListCount(REdDlgCtrlList), 5);
    const DLGCTRLREC &made = REdDlgCtrlList[4];
    EXPECT_STREQ(made.resName, "item2");
    EXPECT_EQ(made.itemClass, DlgItmClassTstatic);
    ASSERT_NE(made.item, nullptr);
    EXPECT_STREQ(made.item->resName, "item2");
    // The cancelled controls used up no number. "item1" was found taken, "item2" was given out,
    // and the counter stands one past it.
    EXPECT_EQ(DlgItmID, 3);
    EXPECT_EQ(GroupNames(), (std::vector<std::string>{"item2"}));
    EXPECT_EQ(Var(REdIdBase), "item2");
}

TEST_F(CanvasEditing, SelectControlFromPasteLeavesTheBufferAlone)
{
    Select({0}, 0);
    Do(REdRegCopyDlgCtrl);
    Do(REdRegPasteDlgCtrl);
    Do(REdSelectDlgCtrl);
    EXPECT_EQ(REdDlgCurMode, REdDlgModeSelect);
    // The current control was a record of the buffer, so leaving the paste must only let go of the
    // pointer and not free what it refers to.
    EXPECT_EQ(REdDlgCtrlPtr, nullptr);
    EXPECT_EQ(MemListCount(REdDlgCtrlBufferList), 1);
    EXPECT_EQ(Names().size(), 4u);
}

// ---- Item chains ------------------------------------------------------------------------------------

TEST_F(CanvasEditing, CutAndInsertKeepTheChainsLinked)
{
    DLGITMREC *group = AddItem(dialog_, nullptr, DlgItmClassTgroup, "g");
    DLGITMREC *x = AddItem(dialog_, group, DlgItmClassTstatic, "x");
    DLGITMREC *y = AddItem(dialog_, group, DlgItmClassTstatic, "y");
    group->u.group.lastChild = y;
    DLGITMREC *a = dialog_->firstItem;
    // The three cuts take the head of the dialog's chain, the last child of a group and then its
    // only remaining child, so each one changes a different end pointer.
    ASSERT_EQ(REdCutDlgItm(dialog_, a), RtnOk);
    EXPECT_STREQ(dialog_->firstItem->resName, "b");
    EXPECT_EQ(dialog_->firstItem->prev, nullptr);
    ASSERT_EQ(REdCutDlgItm(dialog_, y), RtnOk);
    EXPECT_EQ(group->u.group.firstChild, x);
    EXPECT_EQ(x->next, nullptr);
    EXPECT_EQ(group->u.group.lastChild, x);
    ASSERT_EQ(REdCutDlgItm(dialog_, x), RtnOk);
    EXPECT_EQ(group->u.group.firstChild, nullptr);
    EXPECT_EQ(REdCutDlgItm(nullptr, x), RtnError);
    EXPECT_EQ(REdCutDlgItm(dialog_, nullptr), RtnError);

    // Insert: into an empty chain, after a predecessor, at the head.
    DLGITMREC *chain = nullptr;
    // The items are used again in a new chain, so links left from the old one are cleared first.
    for (DLGITMREC *i : {a, x, y})
        i->next = i->prev = nullptr;
    // A null predecessor means the head, whether the chain is empty or not: x goes in alone, y
    // after x, then a in front, giving a, x, y.
    ASSERT_EQ(InsertDlgItm(&chain, nullptr, x), RtnOk);
    ASSERT_EQ(InsertDlgItm(&chain, x, y), RtnOk);
    ASSERT_EQ(InsertDlgItm(&chain, nullptr, a), RtnOk);
    EXPECT_EQ(chain, a);
    EXPECT_EQ(a->next, x);
    EXPECT_EQ(x->prev, a);
    EXPECT_EQ(x->next, y);
    EXPECT_EQ(y->prev, x);
    EXPECT_EQ(InsertDlgItm(nullptr, nullptr, a), RtnError);
    EXPECT_EQ(InsertDlgItm(&chain, nullptr, nullptr), RtnError);
    // The cut items are the test's now.
    for (DLGITMREC *i = chain; i;) {
        // The successor is read before the item is freed.
        DLGITMREC *next = i->next;
        ResDestroyDialogItem(i);
        MemFree(i);
        i = next;
    }
}

TEST_F(CanvasEditing, UniqueIdentifiersCountUpTrailingNumbers)
{
    struct Case {
        const char *id;
        const char *expected;
    };
    AddItem(dialog_, nullptr, DlgItmClassTstatic, "item9");
    AddItem(dialog_, nullptr, DlgItmClassTstatic, "\"lit");
    AddItem(dialog_, nullptr, DlgItmClassTstatic, "x99");
    AddItem(dialog_, nullptr, DlgItmClassTstatic, "x100");
    // A taken identifier gets its trailing number raised until it is free: "x99" passes over the
    // used "x100" to "x101", and "a" without a number becomes "a1". A leading quote is ignored
    // when comparing but kept in the result, so "lit" clashes with the quoted one and the quoted
    // "b" keeps its quote.
    const Case cases[] = {
        {"item9", "item10"}, {"a", "a1"}, {"lit", "lit1"}, {"\"b", "\"b1"}, {"x99", "x101"}, {"free", "free"},
    };
    for (const Case &c : cases) {
        DLGITMREC *item = MemMallocDlgItm(DlgItmClassTstatic, c.id);
        // The first tree holds the identifiers in use; the last argument is renamed in place and
        // is not part of the dialog, so the test frees it.
        redGenerateUniqueIds(dialog_->firstItem, nullptr, item);
        EXPECT_STREQ(item->resName, c.expected) << c.id;
        // Tree b does not count the item itself.
        redGenerateUniqueIds(nullptr, item, item);
        EXPECT_STREQ(item->resName, c.expected) << c.id;
        ResDestroyDialogItem(item);
        MemFree(item);
    }
    // Children of a group are renamed too, and an identifier stays within 127 characters.
    DLGITMREC *group = MemMallocDlgItm(DlgItmClassTgroup, "g");
    // The identifier already has the full 127 characters, so the added digit must take the place
    // of the last letter: 126 letters and "1".
    std::string longId(127, 'z');
    AddItem(dialog_, nullptr, DlgItmClassTstatic, longId.c_str());
    DLGITMREC *child = MemMallocDlgItm(DlgItmClassTstatic, longId.c_str());
    group->u.group.firstChild = child;
    child->parent = group;
    // The call is given the group, whose own identifier is free; the clash lies in its child,
    // which is reached through firstChild.
    redGenerateUniqueIds(dialog_->firstItem, nullptr, group);
    EXPECT_EQ(std::string(child->resName), std::string(126, 'z') + "1");
    ResDestroyDialogItem(group);
    MemFree(group);
}

}  // namespace
