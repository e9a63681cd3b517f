// The window table: handles and their reuse, liveness across reuse, the lookups of
// windows and objects, the built-in windows and the lists for list columns.
#include "ACTPRO.h"
#include "DBGPRO.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "WNDPRO.h"
#include "WndTestSupport.h"

namespace {

using WndTable = WndTest;

Strings texts(String *list, MemIndex count)
{
    Strings out;
    for (MemIndex i = 0; i < count; ++i)
        out.emplace_back(list[i]);
    MemListFreeFree(list);
    return out;
}

TEST_F(WndTable, DestroyedSlotGoesToTheNextWindowAndItsTokenStaysDead)
{
    AddWindowTemplate("W", WndFmultipleinstance);
    ASSERT_EQ(Create("W"), 1);
    ASSERT_EQ(Create("W"), 2);
    ASSERT_EQ(Create("W"), 3);

    WNDREC *second = WndGetWindowRecord(2, nullptr);
    const WNDLIVEREC token = WndQueryLive(second);
    EXPECT_TRUE(WndIsLive(token));
    ASSERT_EQ(WndDestroyWindow(second), RtnOk);
    EXPECT_EQ(WndGetWindowRecord(2, nullptr), nullptr);
    EXPECT_FALSE(WndIsLive(token));

    EXPECT_EQ(Create("W"), 2) << "the lowest free slot";
    EXPECT_NE(WndGetWindowRecord(2, nullptr), nullptr);
    EXPECT_FALSE(WndIsLive(token)) << "a new window in the slot is another window";
    EXPECT_EQ(WndGetWindowRecord(1, nullptr)->handle, 1);
    EXPECT_EQ(WndGetWindowRecord(3, nullptr)->handle, 3);
    EXPECT_EQ(Create("W"), 4);

    EXPECT_EQ(WndDestroyWindow(nullptr), RtnError);
    EXPECT_FALSE(WndIsLive(WndQueryLive(nullptr)));
}

TEST_F(WndTable, LooksUpWindowsByHandleNameAndParent)
{
    AddWindowTemplate("Main");
    AddWindowTemplate("Child", WndFmultipleinstance);
    HandleType main = Create("Main");
    HandleType other = Create("Child", 0, 0, "Loose");
    HandleType c1 = Create("Child", main);
    HandleType c2 = Create("Child", main);
    ASSERT_EQ((std::vector<HandleType>{main, other, c1, c2}), (std::vector<HandleType>{1, 2, 3, 4}));

    EXPECT_EQ(WndGetWindow("Loose"), other);
    EXPECT_EQ(WndGetWindow("loose"), 0) << "names compare with case";
    EXPECT_EQ(WndGetWindow("Child"), c1) << "the first window of the name";
    EXPECT_EQ(WndGetWindowRecord(9, "Main"), WndGetWindowRecord(main, nullptr)) << "past the table: by name";
    EXPECT_EQ(WndGetNextWindow(0), 1);
    EXPECT_EQ(WndGetNextWindow(4), 0);
    EXPECT_EQ(WndGetNextChildWindow(main, 0), c1);
    EXPECT_EQ(WndGetNextChildWindow(main, c1), c2);
    EXPECT_EQ(WndGetNextChildWindow(main, c2), 0);
    EXPECT_EQ(WndGetNextChildWindowRecord(WndGetWindowRecord(c1, nullptr), nullptr), nullptr);

    // A destroyed parent leaves no child pointing at its slot, which the next window takes.
    WndDestroyWindow(WndGetWindowRecord(main, nullptr));
    EXPECT_EQ(WndGetWindowRecord(c1, nullptr)->parent.window, 0);
    AddWindowTemplate("Next");
    ASSERT_EQ(Create("Next"), main);
    EXPECT_EQ(WndGetNextChildWindow(main, 0), 0);
}

TEST_F(WndTable, LooksUpObjectsByHandleClassAndName)
{
    WNDREC *t = AddWindowTemplate("W");
    t->dlgResName = Text("\"Dlg");
    t->mnuResName = Text("\"Mnu");
    DLGREC *d = AddDialogTemplate("Dlg");
    auto *button = static_cast<DLGITMREC *>(MemCalloc(1, sizeof(DLGITMREC)));
    button->sysClass = SysClassTdialogitem;
    button->itemClass = DlgItmClassTpushbutton;
    button->resName = Text("Ok");
    d->firstItem = button;
    auto *list = static_cast<DLGITMREC *>(MemCalloc(1, sizeof(DLGITMREC)));
    list->sysClass = SysClassTdialogitem;
    list->itemClass = DlgItmClassTlistbox;
    list->resName = Text("Files");
    button->next = list;
    MNUREC *m = AddMenuTemplate("Mnu");
    auto *check = static_cast<MNUITMREC *>(MemCalloc(1, sizeof(MNUITMREC)));
    check->sysClass = SysClassTmenuitem;
    check->itemClass = MnuItmClassTcheck;
    check->resName = Text("Ok");
    m->firstItem = check;

    WNDREC *w = WndGetWindowRecord(Create("W"), nullptr);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(MemListCount(w->objects), 6);  // dummy, dialog, two items, menu, menu item

    EXPECT_EQ(WndGetObjectRecord(w, 2, SysClassTdialogitem, 0, nullptr), w->objects[2].record);
    EXPECT_EQ(WndGetObjectRecord(w, 2, SysClassTmenu, 0, nullptr), nullptr) << "the class must match";
    EXPECT_EQ(WndGetObjectRecord(w, 2, SysClassTnone, 0, nullptr), w->objects[2].record);
    EXPECT_EQ(WndGetObjectRecord(w, 0, SysClassTall, 0, "Files"), w->objects[3].record);
    EXPECT_EQ(WndGetObjectRecord(w, 0, SysClassTall, 0, "Ok"), w->objects[2].record) << "first of every class";
    EXPECT_EQ(WndGetObjectRecord(w, 0, SysClassTmenuitem, 0, "Ok"), w->objects[5].record);
    EXPECT_EQ(WndGetObject(w->handle, SysClassTdialog, 0, "Dlg"), 1);
    EXPECT_EQ(WndGetObject(w->handle, SysClassTdialog, 0, "Nope"), 0);

    EXPECT_EQ(WndGetNextObject(w->handle, SysClassTdialogitem, SubClassTall, 0), 2);
    EXPECT_EQ(WndGetNextObject(w->handle, SysClassTdialogitem, SubClassTall, 2), 3);
    EXPECT_EQ(WndGetNextObject(w->handle, SysClassTall, DlgItmClassTlistbox, 0), 3);
    EXPECT_EQ(WndGetNextObject(w->handle, SysClassTall, SubClassTall, 3), 4);
    // -3: objects of the given one's own sub-class (the list box's is 1, the dialog's 0).
    EXPECT_EQ(WndGetNextObjectRecord(w, SysClassTall, SubClassTself, 0, w->objects[3].record), nullptr);
    EXPECT_EQ(WndGetNextObjectRecord(w, SysClassTall, SubClassTself, 0, w->objects[1].record), w->objects[4].record)
        << "dialog and menu share sub-class 0";
    EXPECT_EQ(WndGetNextObjectRecord(w, SysClassTall, SubClassTself, 1, nullptr), nullptr) << "-3 without a record";

    EXPECT_EQ(texts(nullptr, WndRetrieveObjectSystemClasses(w, nullptr, nullptr)), Strings{});
    String *out = nullptr;
    EXPECT_EQ(texts(out, WndRetrieveObjectSystemClasses(w, nullptr, &out)),
              (Strings{"dialog", "dialogitem", "dialogitem", "menu", "menuitem"}));
    EXPECT_EQ(texts(out, WndRetrieveObjectSubClasses(w, nullptr, &out)),
              (Strings{"NONE", "pushbutton", "listbox", "NONE", "check"}));
    EXPECT_EQ(texts(out, WndRetrieveObjectHandles(w, "%03d", &out)), (Strings{"001", "002", "003", "004", "005"}));
    EXPECT_EQ(texts(out, WndRetrieveObjectResourceIds(w, nullptr, &out)),
              (Strings{"Dlg", "Ok", "Files", "Mnu", "Ok"}));

    // An object of a class without records ends the lists.
    w->objects[3].sysClass = SysClassTwindow;
    EXPECT_EQ(texts(out, WndRetrieveObjectSystemClasses(w, nullptr, &out)), (Strings{"dialog", "dialogitem", "ERROR"}));
    EXPECT_EQ(texts(out, WndRetrieveObjectHandles(w, nullptr, &out)), (Strings{"1", "2", "-1"}));
    w->objects[3].sysClass = SysClassTdialogitem;
}

TEST_F(WndTable, BuiltInWindowsHaveTheirSizesAndFlags)
{
    struct Case {
        const char *name;
        std::int16_t cx, cy;
        WndFlags flags;
    } cases[] = {
        {"DEFMDL", 300, 200, 0x2FE},     {"DEFPLT", 200, 200, 0x2E6},     {"DEFDLG", 150, 150, 0x202},
        {"DEFMDI", 150, 150, 0x202},     {"DEFPRIMARY", 150, 150, 0x202}, {"DEFSECONDARY", 150, 150, 0x202},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArgsList args = MakeArgs({"a", "b"});
        HandleType h = WndCreateWindow(nullptr, c.name, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, args,
                                       nullptr, 0);
        MemListFreeFree(args);
        WNDREC *w = WndGetWindowRecord(h, nullptr);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->cx, c.cx);
        EXPECT_EQ(w->cy, c.cy);
        EXPECT_EQ(w->flags, c.flags);
        EXPECT_STREQ(w->resName, c.name);
        EXPECT_STREQ(w->name, c.name);
        ASSERT_EQ(MemListCount(w->args), 2);
        EXPECT_STREQ(w->args[1], "b");
        EXPECT_EQ(w->title, nullptr);
        EXPECT_EQ(w->actionOns, nullptr);
    }
    WNDREC scratch{};
    EXPECT_EQ(WndInstantiateDefaultWindow("DEFdlg", nullptr, &scratch), RtnError);
    EXPECT_EQ(Create("NoSuchTemplate"), 0);
}

TEST_F(WndTable, WindowListsLeaveOutHiddenNamesByLevel)
{
    AddWindowTemplate("App")->title = Text("\"Application");
    AddWindowTemplate("_Editor");
    AddWindowTemplate("__Snoop");
    Create("App");
    Create("_Editor", 1);
    Create("__Snoop");

    struct Case {
        SHORT level;
        Strings resIds;
    } cases[] = {
        {0, {"App", "_Editor", "__Snoop"}},
        {1, {"App", "_Editor"}},
        {2, {"App"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        DbgSetSuppression(c.level);
        String *out = nullptr;
        EXPECT_EQ(texts(out, WndRetrieveWindowResIds(nullptr, &out)), c.resIds);
    }
    DbgSetSuppression(DbgSuppressNone);
    String *out = nullptr;
    EXPECT_EQ(texts(out, WndRetrieveWindowHandles("[%d]", &out)), (Strings{"[1]", "[2]", "[3]"}));
    EXPECT_EQ(texts(out, WndRetrieveWindowParents(nullptr, &out)), (Strings{"0", "1", "0"}));
    EXPECT_EQ(texts(out, WndRetrieveWindowTitles(nullptr, &out)), (Strings{"Application", "", ""}));
    EXPECT_EQ(texts(out, WndRetrieveWindowNames(nullptr, &out)), (Strings{"App", "_Editor", "__Snoop"}));

    // Callback addresses come from the presentation layer; a window without one says so.
    EXPECT_EQ(texts(out, WndRetrieveWindowKeyAddress(nullptr, &out)), (Strings{"NONE", "NONE", "NONE"}));
    EXPECT_EQ(GuiFakeCallsOf("GuiQueryWindowCallback").front().numbers, std::vector<LONG>{GuiCallbackKey});
}

TEST_F(WndTable, TimersOfADestroyedWindowStop)
{
    AddWindowTemplate("W", WndFmultipleinstance);
    HandleType a = Create("W");
    HandleType b = Create("W");
    ASSERT_EQ(ActInitiateTimer("TickA", nullptr, a, 1000, 0, 0, 0), RtnOk);
    ASSERT_EQ(ActInitiateTimer("TickB", nullptr, b, 1000, 0, 0, 0), RtnOk);
    WndDestroyWindow(WndGetWindowRecord(a, nullptr));
    EXPECT_EQ(ActTerminateTimer("TickA"), RtnError) << "gone with its window";
    EXPECT_EQ(ActTerminateTimer("TickB"), RtnOk);
}

}  // namespace
