// The record fixture: it builds what it promises, its comparison sees every kind of
// difference, and its release frees everything (the sanitizer build checks for leaks).
#include <gtest/gtest.h>

#include <set>

#include "MEMPRO.h"
#include "RecordFixture.h"
#include "TOLMOTBL.h"

namespace {

// Comparing two builds with distinct set shows both that a builder gives the same content each
// time and that it allocates afresh on each call. Comparing w1 with itself passes plainly and
// fails under distinct, which shows that the sharing check really fires.
TEST(RecordFixture, TwoBuildsAreEqualAndShareNothing)
{
    WNDREC *w1 = FixtureWindow(), *w2 = FixtureWindow();
    DLGREC *d1 = FixtureDialog(), *d2 = FixtureDialog();
    MNUREC *m1 = FixtureMenu(), *m2 = FixtureMenu();
    EXPECT_EQ(FixtureDiff(w1, w2, {.distinct = true}), "");
    EXPECT_EQ(FixtureDiff(d1, d2, {.distinct = true}), "");
    EXPECT_EQ(FixtureDiff(m1, m2, {.distinct = true}), "");
    EXPECT_EQ(FixtureDiff(w1, w1), "");
    EXPECT_NE(FixtureDiff(w1, w1, {.distinct = true}), "") << "a record shares everything with itself";
    FixtureFree(w1);
    FixtureFree(w2);
    FixtureFree(d1);
    FixtureFree(d2);
    FixtureFree(m1);
    FixtureFree(m2);
}

TEST(RecordFixture, WindowRunsEveryActionTypeInTableOrder)
{
    WNDREC *w = FixtureWindow();
    ASSERT_NE(w->actionOns, nullptr);
    // row moves along with the action chain, so after the loop it holds the chain's length as well
    // as having served as the table index.
    MemIndex row = 0;
    for (const ACTREC *a = w->actionOns->actions; a; a = a->next, ++row) {
        // Stops the test before a chain longer than the table would read past the table's end.
        ASSERT_LT(row, DbgTableRows(actTypeTable));
        EXPECT_EQ(a->type, actTypeTable[row].type);
    }
    // The loop alone would pass for a chain that ends early; this count catches it.
    EXPECT_EQ(row, 26);
    EXPECT_EQ(w->sysClass, SysClassTwindow);
    EXPECT_NE(w->help, nullptr);
    EXPECT_EQ(w->system, 0u);
    EXPECT_EQ(w->objects, nullptr);
    // The third handler answers nothing.
    const ACTONREC *last = w->actionOns->next->next;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->actMsgMask, 0u);
    EXPECT_EQ(last->userMsgMask, nullptr);
    EXPECT_EQ(last->next, nullptr);
    FixtureFree(w);
}

// Loops over siblings and recurses into children, adding to the caller's sets, so repeated classes
// count once and the depth of an item does not matter. u.listColumn is read only after the class
// has shown that the item is a list column.
void collectItemClasses(const DLGITMREC *item, std::set<int> *classes, std::set<int> *columns)
{
    for (; item; item = item->next) {
        classes->insert(item->itemClass);
        if (item->itemClass == DlgItmClassTlistcolumn)
            columns->insert(item->u.listColumn.colType);
        // The cast only satisfies DlgItmChildren's parameter type; this walk changes nothing. A
        // null result means there are no children to descend into.
        if (const DLGITMCHILDREN *kids = DlgItmChildren(const_cast<DLGITMREC *>(item)))
            collectItemClasses(kids->firstChild, classes, columns);
    }
}

TEST(RecordFixture, DialogHoldsEveryItemClassAndColumnSource)
{
    DLGREC *d = FixtureDialog();
    std::set<int> classes, columns;
    collectItemClasses(d->firstItem, &classes, &columns);
    // An exact comparison: a missing class fails, and so does an unexpected one. The column
    // sources below are only checked for presence, so further ones may occur.
    EXPECT_EQ(classes, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    for (int source : {1, 2, 4, 5, 50, 62, 72, 100, 110})
        EXPECT_TRUE(columns.count(source)) << source;
    EXPECT_TRUE(columns.count(DlgLstColTcvarname)) << "a column without a source";
    EXPECT_EQ(FixtureCheckLinks(d), "");
    EXPECT_EQ(d->lastItem, nullptr) << "a template keeps only the first item";
    FixtureFree(d);
}

TEST(RecordFixture, MenuLinksAreSound)
{
    MNUREC *m = FixtureMenu();
    EXPECT_EQ(FixtureCheckLinks(m), "");
    // Needed before the next line, which reads through lastItem.
    ASSERT_NE(m->lastItem, nullptr);
    EXPECT_EQ(m->lastItem->next, nullptr);
    // Breaking one link is found.
    MNUITMREC *second = m->firstItem->next;
    // Only the second item's back link is cut, hence index 1 in the expected path. It is put back
    // before the release, so the menu is freed as it was built.
    second->prev = nullptr;
    EXPECT_EQ(FixtureCheckLinks(m), "menu.items[1].prev");
    second->prev = m->firstItem;
    FixtureFree(m);
}

// The expected path follows from the steps taken: the second top-level item is items[1], and the
// second child of that group is children[1]. The last check reuses the mended template and only
// changes the liveRecord argument, which turns the null lastItem into a reported break.
TEST(RecordFixture, DialogLinkBreaksAreFound)
{
    DLGREC *d = FixtureDialog();
    DLGITMREC *group = d->firstItem->next;
    // The group member of u may only be read once the class is known to be a group.
    ASSERT_EQ(group->itemClass, DlgItmClassTgroup);
    DLGITMREC *child = group->u.group.firstChild->next;
    DLGITMREC *parent = child->parent;
    child->parent = nullptr;
    EXPECT_EQ(FixtureCheckLinks(d), "dialog.items[1].children[1].parent");
    child->parent = parent;
    EXPECT_NE(FixtureCheckLinks(d, true), "") << "a live dialog has its last item set";
    FixtureFree(d);
}

// Each step changes b in one place, checks the reported path and undoes the change, so that the
// next step's change is again the first difference. rfind(path, 0) can match only at position 0,
// which makes it a test for a prefix; what follows the path does not matter.
TEST(RecordFixture, DiffNamesTheFirstDifference)
{
    WNDREC *a = FixtureWindow(), *b = FixtureWindow();

    // A deep text: the user message of the send-message action (sixth).
    ACTREC *send = b->actionOns->actions;
    // Five steps from the first action reach index 5, the actions[5] of the expected path.
    for (int i = 0; i < 5; ++i)
        send = send->next;
    ASSERT_EQ(send->type, ActTsendmessage);
    // Swapping two texts keeps both owned by the record, so nothing leaks or is freed twice. Both
    // fields now differ, and the check expects userMsg to be met before params[0].
    std::swap(send->u.sendMsg.userMsg, send->u.sendMsg.params[0]);
    EXPECT_EQ(FixtureDiff(a, b).rfind("window.actionOns[0].actions[5].u.sendMsg.userMsg", 0), 0u) << FixtureDiff(a, b);
    std::swap(send->u.sendMsg.userMsg, send->u.sendMsg.params[0]);
    EXPECT_EQ(FixtureDiff(a, b), "");

    // Colour parts in their order red, blue, green.
    std::swap(b->color->red, b->color->blue);
    EXPECT_EQ(FixtureDiff(a, b).rfind("window.color.red", 0), 0u) << FixtureDiff(a, b);
    std::swap(b->color->red, b->color->blue);

    // A number, a missing part, a shorter chain.
    b->flags ^= WndFhidden;
    // The XOR flips one bit, and the same XOR afterwards restores it whatever its first value was.
    EXPECT_EQ(FixtureDiff(a, b).rfind("window.flags", 0), 0u);
    b->flags ^= WndFhidden;
    // The local variable keeps the cursor reachable while the field is null; without the restore
    // below, the release of b would miss it.
    CURSORREC *cursor = b->cursor;
    b->cursor = nullptr;
    EXPECT_EQ(FixtureDiff(a, b).rfind("window.cursor", 0), 0u);
    b->cursor = cursor;
    ACTONREC *tail = b->actionOns->next->next;
    // Cuts the chain after two handlers, so the first difference is the missing third one, index
    // 2.
    b->actionOns->next->next = nullptr;
    EXPECT_EQ(FixtureDiff(a, b).rfind("window.actionOns[2]", 0), 0u) << FixtureDiff(a, b);
    b->actionOns->next->next = tail;

    // An expression entry's float.
    ACTREC *calc = b->actionOns->actions;
    for (int i = 0; i < 4; ++i)
        calc = calc->next;
    ASSERT_EQ(calc->type, ActTcalculate);
    calc->u.calc.expr[5].value.fval = 3.0f;
    EXPECT_EQ(FixtureDiff(a, b).rfind("window.actionOns[0].actions[4].u.calc.expr[5].value", 0), 0u) << FixtureDiff(a, b);
    // Puts back the fixture's own number, written out here. If the builder's value changes, the
    // equality check below fails.
    calc->u.calc.expr[5].value.fval = 2.5f;

    EXPECT_EQ(FixtureDiff(a, b), "");
    FixtureFree(a);
    FixtureFree(b);
}

TEST(RecordFixture, ExpressionHoldsEveryEntryTypeAndFlag)
{
    EXPRREC *e = FixtureExpression();
    std::set<int> types;
    std::uint8_t flags = 0;
    MemIndex n = MemListCount(e);
    for (MemIndex i = 0; i < n; ++i) {
        types.insert(e[i].type);
        // ORing collects the bits seen in any entry, so the comparison below demands that each of
        // the three flags occurs and that no other bit does.
        flags |= e[i].flags;
    }
    EXPECT_EQ(types, (std::set<int>{ExprTstring, ExprTlong, ExprTfloat, ExprTheader, ExprToperator}));
    EXPECT_EQ(flags, ExprFconstant | ExprFvariable | ExprFtarget);
    // Headers count the entries that follow; a header of 0 ends the list.
    MemIndex at = 0;
    int expressions = 0;
    // Hops from header to header: a header at 0 with a count of 3 leads to 0 + 3 + 1 = 4. The
    // bound on at stops a count that overshoots the list, and the type check catches one that
    // lands inside an expression.
    while (at < n && e[at].value.ival != 0) {
        ASSERT_EQ(e[at].type, ExprTheader);
        at = static_cast<MemIndex>(at + e[at].value.ival + 1);
        ++expressions;
    }
    EXPECT_EQ(expressions, 2);
    // The end header must be the list's last entry, with nothing stored after it.
    ASSERT_EQ(at, n - 1);
    EXPECT_EQ(e[at].type, ExprTheader);

    EXPRREC *c = FixtureCondition();
    EXPECT_EQ(MemListCount(c), 5) << "header, three entries, end header";
    EXPECT_EQ(FixtureDiffExpression(c, c), "");
    EXPECT_NE(FixtureDiffExpression(e, c), "");
    FixtureFreeExpression(e);
    FixtureFreeExpression(c);
}

TEST(RecordFixture, VariablesTargetsAndSingleActions)
{
    for (VarType kind : {VarTgui, VarTdb, VarTc, VarTproperty, VarTprofile, VarTuser, VarTdde}) {
        SCOPED_TRACE(kind);
        VARREC *one = FixtureVariable(kind), *range = FixtureVariable(kind, true);
        EXPECT_EQ(one->vtype, kind);
        EXPECT_EQ(FixtureDiff(one, one), "");
        // Relies on the numeric order of the kinds: those up to VarTproperty can hold a range, and
        // varHi is read through u.gui for each of them.
        if (kind <= VarTproperty) {
            EXPECT_NE(FixtureDiff(one, range), "") << "varHi set makes a range";
            EXPECT_NE(range->u.gui.varHi, nullptr);
        }
        FixtureFree(one);
        FixtureFree(range);
    }

    TARGETOBJECTREC *single = FixtureTarget(1), *several = FixtureTarget(3);
    EXPECT_NE(single->objectId.string, nullptr);
    EXPECT_EQ(single->objectIds, nullptr);
    EXPECT_EQ(MemListCount(several->objectIds), 3);
    EXPECT_EQ(several->objectId.string, nullptr) << "several objects leave objectId empty";
    EXPECT_EQ(several->objectId.status, 0u);
    EXPECT_EQ(several->objectId.handle, 0);
    EXPECT_EQ(several->objectIds[1].status, TargetFhandle);
    EXPECT_EQ(several->objectIds[1].string, nullptr) << "a handle target holds no string";
    EXPECT_NE(FixtureDiff(single, several), "");
    FixtureFree(single);
    FixtureFree(several);

    // Driven by the table, so a type added there is tested here too, and FixtureAction must then
    // know it.
    for (MemIndex row = 0; row < DbgTableRows(actTypeTable); ++row) {
        ActType type = static_cast<ActType>(actTypeTable[row].type);
        ACTREC *a = FixtureAction(type), *b = FixtureAction(type);
        ASSERT_NE(a, nullptr) << type;
        EXPECT_EQ(a->type, type);
        EXPECT_EQ(FixtureDiff(a, b, {.distinct = true}), "") << type;
        FixtureFree(a);
        FixtureFree(b);
    }
    EXPECT_EQ(FixtureAction(ActTnone), nullptr);
    // 27 is one past the last type, the upper edge of the accepted range.
    EXPECT_EQ(FixtureAction(static_cast<ActType>(27)), nullptr);

    ACTONREC *h = FixtureActionOns();
    EXPECT_EQ(FixtureDiff(h, h), "");
    EXPECT_EQ(h->actMsgMask, ActMsgBit(ActMsgTcreate) | ActMsgBit(ActMsgTclose));
    FixtureFree(h);
}

}  // namespace
