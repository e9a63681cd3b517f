// Focus order (first item, Tab, back-tab, arrow keys) and radio groups.
#include "DLGPRO.h"
#include "DlgTestSupport.h"
#include "GUIPRO.h"
#include "WNDPRO.h"

namespace {

// Checks where a focus search lands and how setting a radio button changes its siblings. The tests
// add items to a template, open it as a window, and then call the search functions with items
// fetched from that window by name. A result is judged by the item's name or by identity, so the
// order of the Add calls, which is the focus order, decides the expected values.
class DlgFocusTest : public DlgTest {};

using Search = DLGITMREC *(*)(DLGREC *, DLGITMREC *);

// One call search(dialog, item named from), which must return the item named expected.
struct FocusCase {
    const char *what;
    Search search;
    const char *from;
    const char *expected;
};

TEST_F(DlgFocusTest, TabBackTabAndArrowKeys)
{
    // E1 (disabled), P1, S1 (static), G {R1, R2, G2 {S2, D2 (disabled)}}, C
    DialogTemplate t("D");
    // The disabled flag outweighs the tab stop, so a wrap from C must pass E1 and end at P1.
    t.Add(DlgItmClassTentryfield, "E1", nullptr, DlgItmFtabstop | DlgItmFdisabled);
    t.Add(DlgItmClassTpushbutton, "P1", nullptr, DlgItmFtabstop);
    // A static never takes the focus here, even with a tab stop: Tab from P1 skips S1 and reaches
    // R1.
    t.Add(DlgItmClassTstatic, "S1", nullptr, DlgItmFtabstop);
    DLGITMREC *g = t.Add(DlgItmClassTgroup, "G");
    t.Add(DlgItmClassTradiobutton, "R1", g, DlgItmFtabstop);
    // Without a tab stop R2 is reachable by arrow but not by Tab, which makes R1 both the first
    // and the last tab target in G.
    t.Add(DlgItmClassTradiobutton, "R2", g);
    DLGITMREC *g2 = t.Add(DlgItmClassTgroup, "G2", g);
    t.Add(DlgItmClassTstatic, "S2", g2);
    t.Add(DlgItmClassTradiobutton, "D2", g2, DlgItmFtabstop | DlgItmFdisabled);
    t.Add(DlgItmClassTcheckbox, "C", nullptr, DlgItmFtabstop);
    HandleType w = OpenDialog("D");
    ASSERT_NE(w, 0);
    DLGREC *d = DialogOf(w);

    // Tab from R1 passes R2 (no tab stop), S2 (static) and D2 (disabled), then climbs out to C.
    // The arrows stay inside G: from R2 the next sibling is G2, which offers nothing, and the
    // answer is R2 itself, not R1.
    const FocusCase cases[] = {
        {"Tab from the last tab stop wraps past the disabled first item", DlgQueryNextFocusTab, "C", "P1"},
        {"Tab into a group takes its first qualifying item", DlgQueryNextFocusTab, "P1", "R1"},
        {"Tab from a group's last item leaves the group", DlgQueryNextFocusTab, "R1", "C"},
        {"back-tab wraps at the dialog's start", DlgQueryPrevFocusTab, "P1", "C"},
        {"back-tab into a group takes its last qualifying item", DlgQueryPrevFocusTab, "C", "R1"},
        {"an arrow takes items without a tab stop", DlgQueryNextFocusItem, "R1", "R2"},
        {"an arrow into a nested group without a qualifying item comes back", DlgQueryNextFocusItem, "R2", "R2"},
        {"an up arrow into a nested group without a qualifying item comes back", DlgQueryPrevFocusItem, "R1", "R1"},
        {"arrows at the top level wrap over the dialog", DlgQueryNextFocusItem, "C", "P1"},
    };
    for (const FocusCase &c : cases) {
        DLGITMREC *found = c.search(d, ItemOf(w, c.from));
        // Must be an ASSERT, because the next line reads the name through the pointer.
        ASSERT_NE(found, nullptr) << c.what;
        EXPECT_STREQ(found->resName, c.expected) << c.what;
    }
    // A null dialog or a null start item gives null.
    EXPECT_EQ(DlgQueryNextFocusTab(nullptr, ItemOf(w, "C")), nullptr);
    EXPECT_EQ(DlgQueryNextFocusItem(d, nullptr), nullptr);
    EXPECT_EQ(Dlgfindnextitem(d, nullptr, 1), nullptr);
    // One step: climbing leaves the group, not climbing wraps in it.
    EXPECT_STREQ(Dlgfindnextitem(d, ItemOf(w, "D2"), 1)->resName, "C");
    // The single step does not filter: it may return a static such as S2, or, as below, the group
    // G2 itself without entering it.
    EXPECT_STREQ(Dlgfindnextitem(d, ItemOf(w, "D2"), 0)->resName, "S2");
    EXPECT_STREQ(Dlgfindprevitem(d, ItemOf(w, "R1"), 0)->resName, "G2");
    // At the top level climbing has nowhere to go, so the step before the first item wraps to the
    // last one.
    EXPECT_STREQ(Dlgfindprevitem(d, ItemOf(w, "E1"), 1)->resName, "C");
}

TEST_F(DlgFocusTest, ArrowsGoRoundARadioGroup)
{
    DialogTemplate t("D");
    t.Add(DlgItmClassTpushbutton, "P", nullptr, DlgItmFtabstop);
    DLGITMREC *g = t.Add(DlgItmClassTgroup, "G");
    t.Add(DlgItmClassTradiobutton, "Q1", g, DlgItmFtabstop);
    t.Add(DlgItmClassTradiobutton, "Q2", g);
    HandleType w = OpenDialog("D");
    DLGREC *d = DialogOf(w);
    // Q2 is the group's last item, so the next one is Q1 and not P outside. The way back reaches
    // Q2 although it has no tab stop.
    EXPECT_STREQ(DlgQueryNextFocusItem(d, ItemOf(w, "Q2"))->resName, "Q1");
    EXPECT_STREQ(DlgQueryPrevFocusItem(d, ItemOf(w, "Q1"))->resName, "Q2");
}

TEST_F(DlgFocusTest, TheFocusStaysWhenNothingElseQualifies)
{
    DialogTemplate single("Single");
    single.Add(DlgItmClassTstatic, "S");
    single.Add(DlgItmClassTpushbutton, "P", nullptr, DlgItmFtabstop);
    DialogTemplate empty("Empty");
    empty.Add(DlgItmClassTpushbutton, "P1", nullptr, DlgItmFtabstop);
    empty.Add(DlgItmClassTgroup, "G");
    empty.Add(DlgItmClassTpushbutton, "P2", nullptr, DlgItmFtabstop);
    HandleType w1 = OpenDialog("Single");
    HandleType w2 = OpenDialog("Empty");

    // With no other candidate the search returns the start item, not null.
    EXPECT_EQ(DlgQueryNextFocusTab(DialogOf(w1), ItemOf(w1, "P")), ItemOf(w1, "P"));
    EXPECT_EQ(DlgQueryPrevFocusTab(DialogOf(w1), ItemOf(w1, "P")), ItemOf(w1, "P"));
    // P2 would qualify but is not reached, since G has no children at all. A group that has
    // children of which none qualifies does not stop Tab, as R1 to C shows in the first test.
    EXPECT_EQ(DlgQueryNextFocusTab(DialogOf(w2), ItemOf(w2, "P1")), ItemOf(w2, "P1")) << "an empty group ends the search";
}

TEST_F(DlgFocusTest, TheFirstFocusItemSkipsStaticsGroupsAndDisabledItemsButNotMissingTabStops)
{
    DialogTemplate t("D");
    t.Add(DlgItmClassTstatic, "S");
    DLGITMREC *g = t.Add(DlgItmClassTgroup, "G");
    t.Add(DlgItmClassTstatic, "Inner", g);
    t.Add(DlgItmClassTentryfield, "E", nullptr, DlgItmFdisabled | DlgItmFtabstop);
    t.Add(DlgItmClassTpushbutton, "P");
    t.Add(DlgItmClassTcheckbox, "C", nullptr, DlgItmFtabstop);
    DialogTemplate none("None");
    none.Add(DlgItmClassTstatic, "S");
    HandleType w = OpenDialog("D");

    // S, Inner and the disabled E are passed over. P wins over C because it comes first, although
    // only C has a tab stop.
    EXPECT_EQ(DlgQueryFirstFocusItem(DialogOf(w)), ItemOf(w, "P"));
    EXPECT_EQ(DlgQueryFirstFocusItem(DialogOf(OpenDialog("None"))), nullptr);
    EXPECT_EQ(DlgQueryFirstFocusItem(nullptr), nullptr);
}

TEST_F(DlgFocusTest, SettingARadioButtonClearsTheCheckedSiblingOnly)
{
    DialogTemplate t("D");
    DLGITMREC *g = t.Add(DlgItmClassTgroup, "G");
    for (const char *name : {"A", "B"}) {
        DLGITMREC *r = t.Add(DlgItmClassTradiobutton, name, g);
        // The select handlers log their button's name, so the log tells which buttons received the
        // select action.
        AddLog(AddHandler(&r->actionOns, ActMsgBit(ActMsgTselect)), name);
    }
    DLGITMREC *nested = t.Add(DlgItmClassTgroup, "N", g);
    DLGITMREC *c = t.Add(DlgItmClassTradiobutton, "C", nested);
    AddLog(AddHandler(&c->actionOns, ActMsgBit(ActMsgTselect)), "C");
    HandleType w = OpenDialog("D");
    // Sets the fake controls directly to get a starting state with A and C checked; the log is
    // then emptied so that it holds just what follows.
    GuiFakeControlOf(ItemOf(w, "A")).checked = 1;
    GuiFakeControlOf(ItemOf(w, "C")).checked = 1;
    TestLog().clear();

    EXPECT_EQ(DlgSetClearRadios(ItemOf(w, "B")), RtnOk);
    EXPECT_EQ(GuiFakeControlOf(ItemOf(w, "A")).checked, 0);
    EXPECT_EQ(GuiFakeControlOf(ItemOf(w, "B")).checked, 1);
    EXPECT_EQ(GuiFakeControlOf(ItemOf(w, "C")).checked, 1) << "a nested group is not a sibling";
    // Clearing A runs no handler of A.
    EXPECT_EQ(TestLog(), Strings{"B"});

    GuiFakeClearCalls();
    EXPECT_EQ(DlgSetClearRadios(ItemOf(w, "B")), RtnOk);
    EXPECT_EQ(GuiFakeCount("GuiSetRadioButtonState"), 0u) << "a set button stays as it is";
    // The log was not emptied after the first call, so a single B means that the second call ran
    // no handler.
    EXPECT_EQ(TestLog(), Strings{"B"});
    // The setradio message does the same.
    DlgItemSysMsgRouter(ItemOf(w, "A"), SysMsgTsetradio, nullptr);
    EXPECT_EQ(GuiFakeControlOf(ItemOf(w, "B")).checked, 0);
    EXPECT_EQ(TestLog(), (Strings{"B", "A"}));
    EXPECT_EQ(DlgSetClearRadios(nullptr), RtnError);
}

}  // namespace
