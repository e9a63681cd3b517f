// Deep copies, freeing, template registries and instantiation into live windows.
#include <gtest/gtest.h>

#include "MEMPRO.h"
#include "RES_PRO.h"
#include "RecordFixture.h"
#include "TOLMOTBL.h"
#include "ResTestUtil.h"

namespace {

// A live window with its object list (slot 0 the dummy entry), as window creation makes it.
WNDREC *newLiveWindow()
{
    auto w = static_cast<WNDREC *>(MemCalloc(1, sizeof(WNDREC)));
    w->sysClass = SysClassTwindow;
    w->objects = static_cast<WNDOBJREC *>(MemListMalloc(DataTrecord, 4, sizeof(WNDOBJREC)));
    // The dummy takes index 0, so the first real object gets index 1. A handle is the index of its
    // entry, which leaves handle 0 free to mean that a record is not installed.
    WNDOBJREC dummy{};
    MemListInsert(&w->objects, MemListMaxEntries, &dummy);
    return w;
}

// Frees a live window the way window destruction does: every installed dialog and menu
// (their items go with them), then the object list, then the window's own contents.
void freeLiveWindow(WNDREC *w)
{
    // The loop starts at 1 to pass over the dummy. Entries for dialog items and menu items are
    // left alone, since their memory went with the dialog or menu above them; freeing them here as
    // well would free them twice. Their record pointers may already dangle at that point, so only
    // sysClass is looked at.
    for (MemIndex i = 1; i < MemListCount(w->objects); ++i) {
        WNDOBJREC &o = w->objects[i];
        if (o.sysClass == SysClassTdialog) {
            ResDestroyDialog(static_cast<DLGREC *>(o.record));
            // ResDestroyDialog releases what the record holds, not the record itself, so MemFree
            // has to follow it.
            MemFree(o.record);
        } else if (o.sysClass == SysClassTmenu || o.sysClass == SysClassTpopup) {
            ResDestroyMenu(static_cast<MNUREC *>(o.record));
            MemFree(o.record);
        }
    }
    MemListFree(w->objects);
    // The pointer is cleared before ResDestroyWindow gets the window, so that call cannot meet the
    // freed list.
    w->objects = nullptr;
    ResDestroyWindow(w);
    MemFree(w);
}

DLGITMREC *newItem(DlgItmClassType itemClass, const char *name)
{
    // The zeroed record starts with no links, no handle and no owner; the caller chains it. The
    // name is duplicated so that the item owns it and a literal can be passed in.
    auto i = static_cast<DLGITMREC *>(MemCalloc(1, sizeof(DLGITMREC)));
    i->sysClass = SysClassTdialogitem;
    i->itemClass = itemClass;
    i->resName = MemStrDup(name);
    return i;
}

// Takes the live-only links out of a copy, so it compares with its template.
void toTemplateShape(DLGITMREC *first)
{
    // Siblings are walked with the loop and children by recursion. The next, prev and parent links
    // stay as they are, because a template has them too.
    for (DLGITMREC *i = first; i; i = i->next) {
        i->dialog = nullptr;
        i->owner = nullptr;
        i->handle = 0;
        if (DLGITMCHILDREN *c = DlgItmChildren(i)) {
            // A template has only the first child set, while a copy has both ends. Without this
            // reset the comparison would report the extra pointer.
            c->lastChild = nullptr;
            toTemplateShape(c->firstChild);
        }
    }
}
void toTemplateShape(MNUITMREC *first)
{
    // Works like the dialog version, but a menu item's children have no last pointer to reset.
    for (MNUITMREC *i = first; i; i = i->next) {
        i->menu = nullptr;
        i->owner = nullptr;
        i->handle = 0;
        if (MNUITMCHILDREN *c = MnuItmChildren(i))
            toTemplateShape(c->firstChild);
    }
}

// The list holds pointers, so the address of the local pointer is passed and not the record. The
// entry goes to the end, which makes the order of registration the order of lookup. The tests
// leave a registered record to the registry and do not free it themselves.
void registerTemplate(void *registryAddr, void *record) { MemListInsert(registryAddr, MemListMaxEntries, &record); }

class ResCopyTest : public ResTest {};

TEST_F(ResCopyTest, CopiesShareNothingAndSurviveTheSource)
{
    WNDREC *wndSrc = FixtureWindow();
    // ResCopyWnd and ResCopyDlg fill a record that the caller has allocated, unlike ResCopyAction
    // and ResCopyVar, which hand back a new one through a pointer.
    WNDREC *wnd = static_cast<WNDREC *>(MemCalloc(1, sizeof(WNDREC)));
    ASSERT_EQ(ResCopyWnd(wndSrc, wnd), RtnOk);
    wnd->sysClass = SysClassTwindow;
    EXPECT_EQ(FixtureDiff(wndSrc, wnd, {.distinct = true}), "");

    DLGREC *dlgSrc = FixtureDialog();
    DLGREC *dlg = static_cast<DLGREC *>(MemCalloc(1, sizeof(DLGREC)));
    dlg->sysClass = SysClassTdialog;
    ASSERT_EQ(ResCopyDlg(dlgSrc, false, dlg), RtnOk);
    // A copy has both chain ends; compare against a template-shaped view.
    EXPECT_EQ(FixtureCheckLinks(dlg, true), "");
    EXPECT_NE(dlg->lastItem, nullptr);
    // The link check above has to come first, since it works on the live links that are taken out
    // from here on.
    dlg->lastItem = nullptr;
    toTemplateShape(dlg->firstItem);
    EXPECT_EQ(FixtureDiff(dlgSrc, dlg, {.distinct = true}), "");

    // Freeing the source leaves the copy whole: compare it with a fresh build.
    FixtureFree(wndSrc);
    // The source is gone by now, so the copy is held against a second build with the same
    // contents. Any text or list still shared with the source would be freed memory here.
    WNDREC *again = FixtureWindow();
    EXPECT_EQ(FixtureDiff(again, wnd), "");
    FixtureFree(again);
    ResDestroyWindow(wnd);
    MemFree(wnd);

    FixtureFree(dlgSrc);
    ResDestroyDialog(dlg);
    MemFree(dlg);
}

TEST_F(ResCopyTest, EveryActionTypeVariableKindAndTargetCopiesWhole)
{
    // The table ends at a row whose name is null or empty, so a type added before that row is
    // tested without a change here.
    for (const TypeTableEntry *row = actTypeTable; row->name && *row->name; ++row) {
        SCOPED_TRACE(row->name);
        ACTREC *a = FixtureAction(static_cast<ActType>(row->type));
        ACTREC *copy = nullptr;
        ASSERT_EQ(ResCopyAction(a, &copy), RtnOk);
        EXPECT_EQ(FixtureDiff(a, copy, {.distinct = true}), "");
        FixtureFree(a);
        ResDestroyAction(copy);
        MemFree(copy);
    }
    // Seven kinds, each without and with a range, give 14 copies.
    for (VarType kind : {VarTgui, VarTdb, VarTc, VarTproperty, VarTprofile, VarTuser, VarTdde})
        for (bool range : {false, true}) {
            VARREC *v = FixtureVariable(kind, range);
            VARREC *copy = nullptr;
            ASSERT_EQ(ResCopyVar(v, &copy), RtnOk);
            EXPECT_EQ(FixtureDiff(v, copy, {.distinct = true}), "") << kind;
            FixtureFree(v);
            ResDestroyVariable(copy);
            MemFree(copy);
        }
    for (int ids : {1, 3}) {
        TARGETOBJECTREC *t = FixtureTarget(ids);
        TARGETOBJECTREC *copy = nullptr;
        ASSERT_EQ(ResCopyTarget(t, &copy), RtnOk);
        EXPECT_EQ(FixtureDiff(t, copy, {.distinct = true}), "") << ids;
        // A single id is kept in the target itself and leaves objectIds null; three ids need the
        // list. The copy must keep the same form: null for 1, a list for 3.
        EXPECT_EQ(copy->objectIds == nullptr, ids == 1);
        FixtureFree(t);
        // No MemFree follows here, unlike after ResDestroyAction and ResDestroyVariable above.
        ResDestroyTarget(copy);
    }
}

TEST_F(ResCopyTest, MenusAndHandlersCopyWithTheirLinks)
{
    MNUREC *src = FixtureMenu();
    WNDREC *w = newLiveWindow();
    auto m = static_cast<MNUREC *>(MemCalloc(1, sizeof(MNUREC)));
    m->sysClass = SysClassTmenu;
    // The same record is used again once it has an owner, so the refused call must leave it fit
    // for a second try.
    EXPECT_EQ(ResCopyMnu(src, m), RtnError) << "a menu without its owner window cannot install its items";
    m->owner = w;
    ASSERT_EQ(ResCopyMnu(src, m), RtnOk);
    EXPECT_EQ(FixtureCheckLinks(m), "");
    // Every item was entered in the window's list; each handle is its index there.
    MemIndex items = 0;
    // The stack holds the first item of each sibling chain still to be visited. The inner loop
    // walks one chain and pushes the children it finds, so nested submenus need no recursion.
    std::vector<const MNUITMREC *> stack{m->firstItem};
    while (!stack.empty()) {
        const MNUITMREC *i = stack.back();
        stack.pop_back();
        for (; i; i = i->next) {
            ++items;
            // This must stop the test, because handle 0 would lead to the dummy entry on the next
            // line.
            ASSERT_GT(i->handle, 0);
            EXPECT_EQ(w->objects[i->handle].record, i);
            EXPECT_EQ(i->menu, m);
            EXPECT_EQ(i->owner, w);
            if (const MNUITMCHILDREN *c = MnuItmChildren(const_cast<MNUITMREC *>(i)))
                stack.push_back(c->firstChild);
        }
    }
    // The one extra entry is the dummy. ResCopyMnu enters the items only and not the menu itself.
    EXPECT_EQ(MemListCount(w->objects), items + 1);
    // The source menu has no owner, and toTemplateShape resets the items only, so the menu's own
    // link is cleared by hand.
    m->owner = nullptr;
    toTemplateShape(m->firstItem);
    EXPECT_EQ(FixtureDiff(src, m, {.distinct = true}), "");
    ResDestroyMenu(m);
    MemFree(m);
    // freeLiveWindow would not find this menu, as it has no entry of its own in the list, so the
    // parts are freed one by one.
    MemListFree(w->objects);
    w->objects = nullptr;
    MemFree(w);
    FixtureFree(src);

    ACTONREC *h = FixtureActionOns();
    ACTONREC *copy = nullptr;
    ASSERT_EQ(ResCopyActionOnList(h, &copy), RtnOk);
    EXPECT_EQ(FixtureDiff(h, copy, {.distinct = true}), "");
    FixtureFree(h);
    ResDestroyActionOnList(copy);
}

TEST_F(ResCopyTest, InstallingADialogEntersItemsDepthFirst)
{
    // Three top-level items, the middle one a group with two children.
    auto d = static_cast<DLGREC *>(MemCalloc(1, sizeof(DLGREC)));
    d->sysClass = SysClassTdialog;
    d->resName = MemStrDup("Dlg");
    DLGITMREC *a = newItem(DlgItmClassTpushbutton, "a");
    DLGITMREC *g = newItem(DlgItmClassTgroup, "g");
    DLGITMREC *g1 = newItem(DlgItmClassTcheckbox, "g1");
    DLGITMREC *g2 = newItem(DlgItmClassTradiobutton, "g2");
    DLGITMREC *c = newItem(DlgItmClassTstatic, "c");
    d->firstItem = a;
    // Only the forward chain, the back links and the parents are set. lastItem and lastChild stay
    // null in the template, so the values checked at the end must come from the installation.
    a->next = g, g->prev = a, g->next = c, c->prev = g;
    g->u.group.firstChild = g1, g1->parent = g, g2->parent = g, g1->next = g2, g2->prev = g1;
    registerTemplate(&DlgTemplateListHead, d);

    WNDREC *w = newLiveWindow();
    ASSERT_EQ(ResInstallDialog("Dlg", nullptr, w), RtnOk);
    // One dummy, one dialog and five items make 7.
    ASSERT_EQ(MemListCount(w->objects), 7);
    const char *order[] = {"a", "g", "g1", "g2", "c"};
    auto dlg = static_cast<DLGREC *>(w->objects[1].record);
    EXPECT_EQ(w->objects[1].sysClass, SysClassTdialog);
    EXPECT_EQ(dlg->handle, 1);
    EXPECT_EQ(dlg->owner, w);
    for (int i = 0; i < 5; ++i) {
        // Items begin at index 2, after the dummy and the dialog. For i = 2 this is entry 4, which
        // must be "g1" with handle 4: the group's children come before its next sibling "c", which
        // lands at 6.
        auto item = static_cast<DLGITMREC *>(w->objects[i + 2].record);
        EXPECT_EQ(w->objects[i + 2].sysClass, SysClassTdialogitem);
        EXPECT_STREQ(item->resName, order[i]);
        EXPECT_EQ(item->handle, i + 2);
        EXPECT_EQ(item->dialog, dlg);
        EXPECT_EQ(item->owner, w);
    }
    EXPECT_EQ(FixtureCheckLinks(dlg, true), "");
    EXPECT_STREQ(dlg->lastItem->resName, "c");
    EXPECT_STREQ(dlg->firstItem->next->u.group.lastChild->resName, "g2");
    freeLiveWindow(w);
}

TEST_F(ResCopyTest, LookupsTakeTheFirstTemplateOfAName)
{
    auto first = static_cast<DLGREC *>(MemCalloc(1, sizeof(DLGREC)));
    auto second = static_cast<DLGREC *>(MemCalloc(1, sizeof(DLGREC)));
    first->resName = MemStrDup("Same");
    first->group = MemStrDup("A");
    first->title = MemStrDup("\"first");
    second->resName = MemStrDup("Same");
    second->group = MemStrDup("B");
    second->title = MemStrDup("\"second");
    registerTemplate(&DlgTemplateListHead, first);
    registerTemplate(&DlgTemplateListHead, second);
    EXPECT_EQ(ResFindDialogTemplate("Same"), first);
    // The lookup tells upper from lower case.
    EXPECT_EQ(ResFindDialogTemplate("same"), nullptr);

    WNDREC *w = newLiveWindow();
    ASSERT_EQ(ResInstallDialog("Same", nullptr, w), RtnOk);
    EXPECT_STREQ(static_cast<DLGREC *>(w->objects[1].record)->title, "\"first");
    freeLiveWindow(w);

    // Freeing group "A" takes away the first template only, which uncovers the second one of the
    // same name.
    EXPECT_EQ(ResFreeResource("A"), RtnOk);
    EXPECT_EQ(ResFindDialogTemplate("Same"), second);
}

TEST_F(ResCopyTest, MissingTemplatesChangeNothing)
{
    WNDREC *w = newLiveWindow();
    String args[] = {MemStrDup("x")};
    ArgsList list = static_cast<ArgsList>(MemListMalloc(DataTstring, 1, 0));
    // The list takes over the pointer, so the text is freed through the list at the end and not
    // through args.
    MemListInsert(&list, MemListMaxEntries, &args[0]);
    EXPECT_EQ(ResInstantiateWindow("None", list, w), RtnError);
    EXPECT_EQ(w->args, nullptr);
    EXPECT_EQ(ResInstallDialog("None", nullptr, w), RtnError);
    EXPECT_EQ(ResInstallMenu("None", nullptr, w), RtnError);
    EXPECT_EQ(ResInstallPopupMenu("None", nullptr, w), RtnError);
    // Only the dummy is left, so none of the four failed calls entered anything.
    EXPECT_EQ(MemListCount(w->objects), 1);

    auto t = static_cast<WNDREC *>(MemCalloc(1, sizeof(WNDREC)));
    t->resName = MemStrDup("Win");
    t->flags = WndFtitlebar;
    registerTemplate(&WndTemplateListHead, t);
    w->flags = WndFhidden;
    ASSERT_EQ(ResInstantiateWindow("Win", list, w), RtnOk);
    EXPECT_EQ(w->flags, WndFhidden | WndFtitlebar) << "template flags are ORed into the window's";
    ASSERT_EQ(MemListCount(w->args), 1);
    EXPECT_STREQ(w->args[0], "x");
    // The window gets its own copies of the texts; both lists are freed below, which would free a
    // shared text twice.
    EXPECT_NE(w->args[0], list[0]);
    MemListFreeFree(list);
    freeLiveWindow(w);
}

TEST_F(ResCopyTest, SmallCopyRules)
{
    // An empty argument list copies as none.
    ArgsList empty = static_cast<ArgsList>(MemListMalloc(DataTstring, 1, 0));
    // The pointer starts with a value that is not null, so a null afterwards proves that the
    // function wrote it. The null action at the end is tested in the same way.
    ArgsList copy = reinterpret_cast<ArgsList>(1);
    EXPECT_EQ(ResCopyArgs(empty, &copy), RtnOk);
    EXPECT_EQ(copy, nullptr);
    MemListFree(empty);

    // A target id given by handle keeps the handle and no name.
    auto t = static_cast<TARGETOBJECTREC *>(MemCalloc(1, sizeof(TARGETOBJECTREC)));
    t->windowId = {MemStrDup("ignored"), TargetFhandle, 7};
    // The reverse case: an id given by name keeps the text and drops the handle, so 3 becomes 0.
    t->objectId = {MemStrDup("Ok"), TargetFname, 3};
    TARGETOBJECTREC *tc = nullptr;
    ASSERT_EQ(ResCopyTarget(t, &tc), RtnOk);
    EXPECT_EQ(tc->windowId.handle, 7);
    EXPECT_EQ(tc->windowId.string, nullptr);
    EXPECT_STREQ(tc->objectId.string, "Ok");
    EXPECT_EQ(tc->objectId.handle, 0);
    ResDestroyTarget(t);
    ResDestroyTarget(tc);

    // One expression of a list, cut at the list's end when its header counts too far.
    EXPRREC *calc = FixtureExpression();
    EXPRREC *one = nullptr;
    ASSERT_EQ(ResCopyExpr(calc, 0, &one), RtnOk);
    ASSERT_NE(one, nullptr);
    // The header's value counts the entries after it. The copy holds the header, those entries and
    // a closing header of 0, so a count of 7 would give 9 entries.
    EXPECT_EQ(MemListCount(one), calc[0].value.ival + 2);
    EXPECT_EQ(one[MemListCount(one) - 1].type, ExprTheader);
    EXPECT_EQ(one[MemListCount(one) - 1].value.ival, 0);
    ResDestroyExprList(one);
    calc[0].value.ival = 1000;
    ASSERT_EQ(ResCopyExpr(calc, 0, &one), RtnOk);
    // With a count of 1000 the copy takes the whole list, including the list's own closing header,
    // and then adds its own, hence one more entry than the source.
    EXPECT_EQ(MemListCount(one), MemListCount(calc) + 1);
    ResDestroyExprList(one);
    calc[0].value.ival = 0;
    ASSERT_EQ(ResCopyExpr(calc, 0, &one), RtnOk);
    // A header counting 0 gives no list at all. The pointer still held the list freed above, so
    // the function must have reset it.
    EXPECT_EQ(one, nullptr);
    FixtureFreeExpression(calc);

    // Null records are accepted everywhere.
    EXPECT_EQ(ResDestroyWindow(nullptr), RtnOk);
    EXPECT_EQ(ResDestroyDialog(nullptr), RtnOk);
    EXPECT_EQ(ResDestroyMenu(nullptr), RtnOk);
    EXPECT_EQ(ResDestroyDialogItem(nullptr), RtnOk);
    EXPECT_EQ(ResDestroyMenuItem(nullptr), RtnOk);
    EXPECT_EQ(ResDestroyActionOnList(nullptr), RtnOk);
    EXPECT_EQ(ResDestroyAction(nullptr), RtnOk);
    EXPECT_EQ(ResDestroyVariable(nullptr), RtnOk);
    EXPECT_EQ(ResDestroyGuiVar(nullptr), RtnOk);
    EXPECT_EQ(ResDestroyPropVar(nullptr), RtnOk);
    ACTREC *none = reinterpret_cast<ACTREC *>(1);
    EXPECT_EQ(ResCopyAction(nullptr, &none), RtnOk);
    EXPECT_EQ(none, nullptr);
}

TEST_F(ResCopyTest, AMenuItemOfAnUnknownClassIsReportedAndKept)
{
    auto i = static_cast<MNUITMREC *>(MemCalloc(1, sizeof(MNUITMREC)));
    i->sysClass = SysClassTmenuitem;
    i->itemClass = static_cast<MnuItemClassType>(9);
    i->resName = MemStrDup("odd");
    MNUITMREC *copy = nullptr;
    // The bad class is reported but does not fail the call: the status is RtnOk, and the common
    // fields such as the name are copied.
    ASSERT_EQ(ResCopyMnuItm(i, nullptr, nullptr, false, &copy), RtnOk);
    EXPECT_EQ(errorsWith("(ResCopyMnuItm) Bad menu type"), 1);
    EXPECT_STREQ(copy->resName, "odd");
    ResDestroyMenuItem(i);
    ResDestroyMenuItem(copy);
    MemFree(i);
    MemFree(copy);
}

}  // namespace
