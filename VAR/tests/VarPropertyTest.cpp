// Property variables: the four families of codes, the objects that answer them through
// the handlers of their classes, the system's answers and the framework's colours and
// privilege, single and as ranges.
#include <cstdlib>
#include <ctime>

#include "GUIPRO.h"
#include "GuiFake.h"
#include "SYSPRO.h"
#include "ScopeExit.h"
#include "VarFakeWnd.h"
#include "VarTestSupport.h"

namespace {

// A property reference with an optional target and a range.
struct PropRef {
    // The two ends of a range. They share target, name and code and differ in the index; a single
    // property uses lo alone.
    PROPVARREC lo{};
    PROPVARREC hi{};
    VARREC var{};
    // With range set and hiIndex null, the upper end exists but has no index. The argument range
    // test uses that to check that both indexes are needed.
    PropRef(PropType code, char *index = nullptr, TARGETOBJECTREC *target = nullptr, char *hiIndex = nullptr,
            bool range = false, char *name = nullptr)
    {
        lo = {target, name, index, code};
        hi = {target, name, hiIndex, code};
        var.vtype = VarTproperty;
        var.u.prop.varLo = &lo;
        // A null varHi marks a single property. Both pointers lead into this object, so a copy
        // would still refer to the original's ends.
        var.u.prop.varHi = range ? &hi : nullptr;
    }
};

// The last handler call that a registered fake handler saw.
struct HandlerCall {
    std::string handler;
    // Kept as a plain address, so that a test can check which record was handed over without
    // knowing its type.
    const void *record = nullptr;
    PropType code = PropTnone;
    SHORT low = 0, high = 0;
};
// Shared by all the fake handlers. Tests clear it before a read, and an empty handler name
// afterwards means that none of them was called.
HandlerCall lastHandler;

// A fake handler that answers every code with its own name and the record's handle.
template <const char *Name, class Rec>
RtnStatus fakeHandler(void *record, PropType code, SHORT low, SHORT high, const char *format, std::int16_t dstType,
                      void *destination, void **, std::int16_t length)
{
    // Noted before the answer is made, so the call shows even when the conversion below fails.
    lastHandler = {Name, record, code, low, high};
    // The cast trusts the registration: Rec has to be the record type of the class for which this
    // instance is registered.
    if (code == ObjPropThandle)
        return VarCopyMemoryVariable(DataTshort, &static_cast<Rec *>(record)->handle, format, dstType, destination,
                                     length);
    // A string is passed as the address of a char pointer, hence the local variable.
    const char *text = Name;
    return VarCopyMemoryVariable(DataTstring, &text, format, dstType, destination, length);
}
// Named arrays, because a string literal cannot be a template argument for a pointer parameter.
constexpr char DialogName[] = "dialog";
constexpr char EntryName[] = "entry";
constexpr char MenuName[] = "menu";
constexpr char CheckName[] = "check";

// Builds two windows, the second holding one object of several classes, and registers fake
// handlers for four of them. The records are members of the fixture, and the windows' object lists
// merely point to them.
class VarPropertyTest : public VarTest {
protected:
    void SetUp() override
    {
        VarTest::SetUp();
        GuiFakeReset();
        TestClearWndPropCall();
        lastHandler = {};
        // The base window has an all-zero parent, which stands for none. The child's parent is
        // object 3, a push button, in window 1.
        base = MakeWindow(1, "Base", {});
        child = MakeWindow(2, "Child", {1, SysClassTdialogitem, DlgItmClassTpushbutton, 3});
        dialog.sysClass = SysClassTdialog;
        dialog.handle = 1;
        entry.sysClass = SysClassTdialogitem;
        entry.itemClass = DlgItmClassTentryfield;
        entry.handle = 2;
        menu.sysClass = SysClassTmenu;
        menu.handle = 3;
        check.sysClass = SysClassTmenuitem;
        check.itemClass = MnuItmClassTcheck;
        check.handle = 4;
        // The plot's record is nothing but its class, which is enough for an object whose class
        // has no property handler.
        plot = SysClassTplot;
        // The order of these calls fixes the object numbers: slot 0 is taken by the dummy from
        // MakeWindow, so the dialog is 1, the entry field 2, the menu 3, the check item 4 and the
        // plot 5. The handles set above match.
        AddObject(child, SysClassTdialog, &dialog);
        AddObject(child, SysClassTdialogitem, &entry);
        AddObject(child, SysClassTmenu, &menu);
        AddObject(child, SysClassTmenuitem, &check);
        AddObject(child, SysClassTplot, &plot);
        args = static_cast<ArgsList>(MemListMalloc(DataTstring, 3, 0));
        for (const char *text : {"zero", "one", "two"}) {
            // The list gets its own duplicates, since TearDown hands it to MemListFreeFree.
            String copy = MemStrDup(text);
            MemListInsert(&args, MemListMaxEntries, &copy);
        }
        // Assigned after the inserts, because MemListInsert takes the address of args and so can
        // change the pointer.
        child->args = args;
        ASSERT_EQ(VarRegisterPropHandler(SysClassTdialog, 0, fakeHandler<DialogName, DLGREC>), RtnOk);
        // Dialog items and menu items are registered by item class as well; dialogs and menus have
        // none and pass 0.
        ASSERT_EQ(VarRegisterPropHandler(SysClassTdialogitem, DlgItmClassTentryfield, fakeHandler<EntryName, DLGITMREC>),
                  RtnOk);
        ASSERT_EQ(VarRegisterPropHandler(SysClassTmenu, 0, fakeHandler<MenuName, MNUREC>), RtnOk);
        ASSERT_EQ(VarRegisterPropHandler(SysClassTmenuitem, MnuItmClassTcheck, fakeHandler<CheckName, MNUITMREC>),
                  RtnOk);
    }
    void TearDown() override
    {
        for (WNDREC *window : {base, child}) {
            // The list alone is released here: its records are members of the fixture and not
            // allocated on their own.
            MemListFree(window->objects);
            delete window;
        }
        MemListFreeFree(args);
        TestWndClear();
        // The privilege outlives a test, and one of the tests raises it to 5.
        AdmSetPrivilege(0);
        VarTest::TearDown();
    }
    WNDREC *MakeWindow(HandleType handle, const char *name, OBJIDREC parent)
    {
        auto *window = new WNDREC{};
        window->sysClass = SysClassTwindow;
        window->handle = handle;
        window->name = Text(name);
        window->parent = parent;
        window->objects = static_cast<WNDOBJREC *>(MemListMalloc(DataTrecord, 8, sizeof(WNDOBJREC)));
        // Object 0 means the window itself, so an empty entry fills slot 0 and the real objects
        // start at 1.
        WNDOBJREC dummy{};
        MemListInsert(&window->objects, MemListMaxEntries, &dummy);
        TestWndSet(handle, window);
        return window;
    }
    static void AddObject(WNDREC *window, SystemClass sysClass, void *record)
    {
        // The record must outlive the window, as the entry holds a pointer to it and no copy.
        WNDOBJREC entry{sysClass, record};
        MemListInsert(&window->objects, MemListMaxEntries, &entry);
    }
    // A property read as text; "<failed>" when the read fails.
    static std::string Read(const VARREC &var, const char *format = nullptr)
    {
        String text = nullptr;
        RtnStatus status = VarRetrieveVariable(false, &var, format, DataTstring, &text, 0);
        if (status != RtnOk) {
            // A failed read must not leave text behind: the result is still null or it is empty.
            EXPECT_TRUE(text == nullptr || text[0] == '\0');
            MemFree(text);
            return "<failed>";
        }
        return Take(text);
    }
    std::string Read(PropType code, const char *index = nullptr)
    {
        PropRef ref(code, index ? Text(index) : nullptr);
        return Read(ref.var);
    }
    // Hands the object id straight to VarRetrieveObjectProperty, without a variable or a target
    // record, so the tests can try ids that mix special and plain parts.
    static std::string ReadObject(const OBJIDREC &object, PropType code)
    {
        String text = nullptr;
        if (VarRetrieveObjectProperty(&object, nullptr, code, 0, 0, nullptr, DataTstring, &text, nullptr, 0) !=
            RtnOk) {
            MemFree(text);
            return "<failed>";
        }
        return Take(text);
    }
    // The value is passed as text for numeric properties too; converting it is part of what is
    // tested.
    RtnStatus Write(PropType code, const char *text)
    {
        PropRef ref(code);
        return VarModifyVariable(&ref.var, nullptr, DataTstring, &text);
    }
    // Answers GuiQuerySystemColor with 0x0100 + the code, so each code's answer shows.
    static void ColorsByCode()
    {
        // The output is chosen during the call from the code that was asked for: code 222 gives
        // 256 + 222 = 478. A mapping to a wrong code therefore shows in the colour.
        GuiFakeOnCall("GuiQuerySystemColor", [](const GuiFakeCall &call) {
            GuiFakeSetOutputs("GuiQuerySystemColor", {0x0100 + call.numbers.at(0)});
        });
    }

    WNDREC *base = nullptr;
    WNDREC *child = nullptr;
    DLGREC dialog{};
    DLGITMREC entry{};
    MNUREC menu{};
    MNUITMREC check{};
    SystemClass plot{};
    ArgsList args = nullptr;
};

// ---- Object properties ----------------------------------------------------------------------

TEST_F(VarPropertyTest, TheCurrentObjectAnswersItsIdentityAtOnceAndTheRestThroughItsClass)
{
    // Inside the entry field (object 2) of window 2, whose parent is window 1.
    AdmPushObject(2, SysClassTdialogitem, DlgItmClassTentryfield, 2);
    // Pops the context on any way out of the test, a failed ASSERT included.
    ScopeExit pop([] { AdmPopObject(); });
    struct Case {
        PropType code;
        const char *text;
        const char *handler;  // "" when no handler is asked
    } cases[] = {
        {ObjPropTsubclass, "4", ""},
        {ObjPropTsystemclass, "3", ""},
        {ObjPropThandle, "2", ""},
        {ObjPropTwindowhandle, "2", ""},
        {ObjPropTparentwindowhandle, "1", ""},
        {ObjPropTlabel, "entry", "entry"},
        {ObjPropTvalue, "entry", "entry"},
    };
    for (const Case &c : cases) {
        // Cleared before the read, so a handler seen in one case cannot count for the next.
        lastHandler = {};
        EXPECT_EQ(Read(c.code), c.text) << c.code;
        EXPECT_EQ(lastHandler.handler, c.handler) << c.code;
        if (lastHandler.handler == "entry") {
            // Shows that object 2 led to the fixture's own entry record and not merely to a
            // handler of the right class.
            EXPECT_EQ(lastHandler.record, &entry);
        }
    }
    // The same object named as self: the handle now comes from the item class's handler.
    TARGETOBJECTREC self{};
    self.sysclass = SysClassTself;
    self.subclass = {nullptr, TargetFhandle, SubClassTself};
    self.windowId = {nullptr, TargetFhandle, HandleTself};
    self.objectId = {nullptr, TargetFhandle, HandleTself};
    PropRef handle(ObjPropThandle, nullptr, &self);
    EXPECT_EQ(Read(handle.var), "2");
    EXPECT_EQ(lastHandler.handler, "entry");
    EXPECT_EQ(lastHandler.code, ObjPropThandle);
}

TEST_F(VarPropertyTest, ObjectsAreAnsweredByTheHandlerOfTheirClassAndItemClass)
{
    // The context is window 2 as a whole, so the self parts in the cases resolve to "Child".
    AdmPushObject(2, SysClassTwindow, 0, 2);
    ScopeExit pop([] { AdmPopObject(); });
    struct Case {
        OBJIDREC object;
        const char *text;
        const char *handler;
    } cases[] = {
        {{2, SysClassTdialog, 0, 1}, "dialog", "dialog"},
        {{2, SysClassTdialogitem, DlgItmClassTentryfield, 2}, "entry", "entry"},
        {{2, SysClassTmenu, 0, 3}, "menu", "menu"},
        {{2, SysClassTmenuitem, MnuItmClassTcheck, 4}, "check", "check"},
        // Object 0 is the window itself (the name comes from the window's handler).
        {{2, SysClassTwindow, 0, 0}, "Child", ""},
        {{HandleTself, SysClassTself, SubClassTself, 0}, "Child", ""},
        // A class that has no property handler, a class that does not match the slot,
        // an object that does not exist.
        {{2, SysClassTplot, 0, 5}, "<failed>", ""},
        {{2, SysClassTmenu, 0, 1}, "<failed>", ""},
        {{2, SysClassTdialog, 0, 9}, "<failed>", ""},
        {{7, SysClassTdialog, 0, 1}, "<failed>", ""},
    };
    for (const Case &c : cases) {
        lastHandler = {};
        const OBJIDREC &o = c.object;
        EXPECT_EQ(ReadObject(o, ObjPropTname), c.text) << o.window << "/" << o.sysClass << "/" << o.object;
        // The window answers leave this empty because they do not pass through the registered
        // fakes. The failing cases leave it empty because no handler may be asked when the lookup
        // fails: slot 1 holds a dialog and not a menu, 9 lies beyond the last slot, 5, and window
        // 7 was not set up.
        EXPECT_EQ(lastHandler.handler, c.handler) << o.window << "/" << o.sysClass << "/" << o.object;
    }
    // A menu item of a class without a handler fails, although another item class has one.
    check.itemClass = MnuItmClassTradio;
    // The id gives subclass 0, so the item class can come from the record alone, which now says
    // radio.
    EXPECT_EQ(ReadObject({2, SysClassTmenuitem, 0, 4}, ObjPropTname), "<failed>");
}

TEST_F(VarPropertyTest, SpecialPartsOfAnObjectFollowTheirOwnRules)
{
    // Inside the entry field of window 2; its window's parent is object 3 of window 1.
    AdmPushObject(2, SysClassTdialogitem, DlgItmClassTentryfield, 2);
    ScopeExit pop([] { AdmPopObject(); });
    struct Case {
        OBJIDREC object;
        bool ok;
    } cases[] = {
        {{HandleTself, SysClassTself, SubClassTself, HandleTself}, true},
        {{HandleTparent, SysClassTwindow, 0, 0}, true},  // the window of the parent: Base
        {{HandleTnone, SysClassTwindow, 0, 0}, false},
        {{HandleTall, SysClassTwindow, 0, 0}, false},
        {{HandleTchildren, SysClassTwindow, 0, 0}, false},
        {{2, SysClassTnone, 0, 1}, false},
        {{2, SysClassTall, 0, 1}, false},
        {{2, SysClassTchildren, 0, 1}, false},
        {{2, SysClassTdialog, 0, HandleTall}, false},
        {{2, SysClassTdialog, 0, HandleTchildren}, false},
    };
    // None, all and children do not name one single object, so an id with any of them fails in
    // whichever part it stands.
    for (const Case &c : cases) {
        const OBJIDREC &o = c.object;
        EXPECT_EQ(ReadObject(o, ObjPropTname) != "<failed>", c.ok) << o.window << "/" << o.sysClass << "/" << o.object;
    }
    // The entry field's window has a parent in window 1, and object 0 there is the window itself.
    EXPECT_EQ(ReadObject({HandleTparent, SysClassTwindow, 0, 0}, ObjPropTname), "Base");
    // The parent's class (dialog item) and object (3) are asked for in window 2: no object 3
    // of that class there.
    EXPECT_EQ(ReadObject({2, SysClassTparent, 0, HandleTparent}, ObjPropTname), "<failed>");
    // In the base window, whose parent is none, every parent part fails.
    AdmPushObject(1, SysClassTwindow, 0, 1);
    // Declared after the first guard and so run before it, which takes the two contexts off in
    // reverse order.
    ScopeExit popBase([] { AdmPopObject(); });
    // The four reads put parent into the window, the class, the subclass and the object in turn;
    // one such part is enough to fail.
    EXPECT_EQ(ReadObject({HandleTparent, SysClassTwindow, 0, 0}, ObjPropTname), "<failed>");
    EXPECT_EQ(ReadObject({1, SysClassTparent, 0, 0}, ObjPropTname), "<failed>");
    EXPECT_EQ(ReadObject({1, SysClassTwindow, SubClassTparent, 0}, ObjPropTname), "<failed>");
    EXPECT_EQ(ReadObject({1, SysClassTwindow, 0, HandleTparent}, ObjPropTname), "<failed>");
    // Self in a window's own handler is the window.
    EXPECT_EQ(ReadObject({HandleTself, SysClassTself, 0, HandleTself}, ObjPropTname), "Base");
}

TEST_F(VarPropertyTest, PropertiesByNameAndUnknownCodesFailWithTheDefault)
{
    AdmPushObject(2, SysClassTdialogitem, DlgItmClassTentryfield, 2);
    ScopeExit pop([] { AdmPopObject(); });
    // Carries the name "label" with the code PropTnone. Reading by name fails even though the
    // label can be read by its code.
    PropRef byName(PropTnone, nullptr, nullptr, nullptr, false, Text("\"label"));
    EXPECT_EQ(Read(byName.var), "<failed>");
    EXPECT_EQ(lastHandler.handler, "");
    byName.var.defval = Text("fallback");
    EXPECT_EQ(Read(byName.var), "fallback");
    // Action codes lie in the 100s, system codes in the 200s and framework codes in the 300s; the
    // round hundreds and a negative code belong to no property.
    for (PropType code : {PropTnone, static_cast<PropType>(100), static_cast<PropType>(200),
                          static_cast<PropType>(300), static_cast<PropType>(400), static_cast<PropType>(-5)})
        EXPECT_EQ(Read(code), "<failed>") << code;
    // Outside any object there is no record to ask.
    AdmPushObject(0, SysClassTnone, 0, 0);
    ScopeExit popNone([] { AdmPopObject(); });
    EXPECT_EQ(Read(ObjPropTlabel), "<failed>");
    // The parent's window handle comes from the context and needs no record, so it still reads, as
    // 0.
    EXPECT_EQ(Read(ObjPropTparentwindowhandle), "0");
}

TEST_F(VarPropertyTest, OnlyTheDialogAndMenuClassesTakeHandlers)
{
    struct Case {
        SystemClass sysClass;
        SHORT itemClass;
        RtnStatus status;
    } cases[] = {
        {SysClassTdialog, 0, RtnOk},
        {SysClassTpopup, 0, RtnOk},
        {SysClassTdialogitem, DlgItmClassTcombobox, RtnOk},
        {SysClassTdialogitem, DlgItmClassTstatic, RtnOk},
        {SysClassTmenuitem, MnuItmClassTgroup, RtnOk},
        {SysClassTdialog, 1, RtnError},
        {SysClassTdialogitem, 0, RtnError},
        {SysClassTdialogitem, 11, RtnError},
        {SysClassTmenuitem, 7, RtnError},
        {SysClassTwindow, 0, RtnError},
        {SysClassTplot, 0, RtnError},
        {SysClassTnone, 0, RtnError},
        {SysClassTself, 0, RtnError},
    };
    // Registration alone is checked, so one fake serves for all the classes. A class without item
    // classes accepts just 0; dialog and menu items need one of theirs, so 0 and 11 are refused
    // for the first and 7 for the second.
    for (const Case &c : cases)
        EXPECT_EQ(VarRegisterPropHandler(c.sysClass, c.itemClass, fakeHandler<DialogName, DLGREC>), c.status)
            << c.sysClass << "/" << c.itemClass;
    // Removing a handler makes its class fail again; VarTerminate removes them all.
    ASSERT_EQ(VarRegisterPropHandler(SysClassTdialog, 0, nullptr), RtnOk);
    // Object 1 is still a dialog in window 2; what is missing is the handler.
    EXPECT_EQ(ReadObject({2, SysClassTdialog, 0, 1}, ObjPropTname), "<failed>");
    VarTerminate();
    ASSERT_EQ(VarInitialize(), RtnOk);
    // Object 2 is an entry field. Its handler from SetUp was not touched by the steps above, so
    // the failure shows that VarTerminate dropped it.
    EXPECT_EQ(ReadObject({2, SysClassTdialogitem, 0, 2}, ObjPropTname), "<failed>");
}

TEST_F(VarPropertyTest, ArgumentRangesComeFromTheObjectsHandler)
{
    AdmPushObject(2, SysClassTwindow, 0, 2);
    ScopeExit pop([] { AdmPopObject(); });
    struct Case {
        const char *low;
        const char *high;
        Strings values;
    } cases[] = {
        {"0", "\"-", {"zero", "one", "two"}},
        {"1", "2", {"one", "two"}},
        {"-3", "0", {"zero"}},  // a negative first index is 0
    };
    // The upper index "\"-" is a literal dash and stands for the last argument, here index 2.
    for (const Case &c : cases) {
        PropRef ref(ObjPropTargument, Text(c.low), nullptr, Text(c.high), true);
        // A variable with an upper end counts as an array; that goes by varHi and not by how many
        // values there are.
        ASSERT_EQ(VarIsArrayVariable(&ref.var), 1);
        String *list = nullptr;
        MemIndex count = VarRetrieveVariables(&ref.var, nullptr, DataTstring, reinterpret_cast<void **>(&list), 0);
        EXPECT_EQ(count, static_cast<MemIndex>(c.values.size()));
        EXPECT_EQ(TakeList(list), c.values) << c.low << ".." << c.high;
    }
    EXPECT_EQ(TestLastWndPropCall().window, child);
    // The last case asked for -3 to 0. The window's handler saw 0, so the negative index was
    // raised before the call.
    EXPECT_EQ(TestLastWndPropCall().low, 0);
    // A range needs both indexes; it cannot be written.
    PropRef open(ObjPropTargument, Text("0"), nullptr, nullptr, true);
    String *list = nullptr;
    EXPECT_EQ(VarRetrieveVariables(&open.var, nullptr, DataTstring, reinterpret_cast<void **>(&list), 0), 0);
    // A failed range still delivers a list, an empty one, which the caller has to release.
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(TakeList(list).empty());
    PropRef range(ObjPropTargument, Text("0"), nullptr, Text("1"), true);
    const char *text = "x";
    EXPECT_EQ(VarModifyVariable(&range.var, nullptr, DataTstring, &text), RtnError);
    String *values = static_cast<String *>(MemListMalloc(DataTstring, 1, 0));
    // Captures by reference, so the guard frees whatever list values points to at the end.
    ScopeExit freeValues([&] { MemListFreeFree(values); });
    EXPECT_EQ(VarModifyVariables(&range.var, nullptr, values), RtnError);
    // Properties without ranges give an empty list.
    PropRef date(SysPropTdate, Text("0"), nullptr, Text("5"), true);
    // The date has a value of its own, but asking for it from 0 to 5 yields no entries.
    EXPECT_EQ(VarRetrieveVariables(&date.var, nullptr, DataTstring, reinterpret_cast<void **>(&list), 0), 0);
    EXPECT_TRUE(TakeList(list).empty());
}

// ---- Action properties ----------------------------------------------------------------------

TEST_F(VarPropertyTest, ActionPropertiesReadTheMessageAndActionContexts)
{
    ArgsList params = static_cast<ArgsList>(MemListMalloc(DataTstring, 2, 0));
    for (const char *text : {"alpha", "beta"}) {
        String copy = MemStrDup(text);
        MemListInsert(&params, MemListMaxEntries, &copy);
    }
    // Declared before the guard that pops the contexts and so run after it: the parameters stay
    // valid for as long as the message refers to them.
    ScopeExit freeParams([&] { MemListFreeFree(params); });
    AdmPushMessage(nullptr, ActMsgTselect, params);
    AdmPushAction(ActTsetvar);
    // Undoes the two pushes in reverse order, the action before its message.
    ScopeExit pop([] {
        AdmPopAction();
        AdmPopMessage();
    });
    struct Case {
        PropType code;
        const char *index;
        const char *text;
    } cases[] = {
        {ActPropTactionmessage, nullptr, "2"},
        {ActPropTactiontype, nullptr, "4"},
        {ActPropTargument, nullptr, "alpha"},
        {ActPropTargument, "1", "beta"},
        {ActPropTargument, "2", "<failed>"},  // the index equals the count
        {ActPropTargument, "-1", "<failed>"},
        {ActPropTusermessage, nullptr, ""},
        {static_cast<PropType>(105), nullptr, "<failed>"},
    };
    // Without an index the first parameter is read. With two parameters the valid indexes are 0
    // and 1, so 2 and -1 both fail.
    for (const Case &c : cases)
        EXPECT_EQ(Read(c.code, c.index), c.text) << c.code << " " << (c.index ? c.index : "-");
    // Parameter ranges, the dash naming the last.
    struct Range {
        const char *low, *high;
        Strings values;
    } ranges[] = {
        {"0", "\"-", {"alpha", "beta"}},
        {"1", "1", {"beta"}},
        {"1", "2", {}},
        {"2", "\"-", {}},
        {"1", "0", {}},
    };
    // A range that does not fit is not cut down: 1 to 2 gives nothing although index 1 exists. A
    // start at the count and an end before the start are empty as well.
    for (const Range &r : ranges) {
        PropRef ref(ActPropTargument, Text(r.low), nullptr, Text(r.high), true);
        String *list = nullptr;
        VarRetrieveVariables(&ref.var, nullptr, DataTstring, reinterpret_cast<void **>(&list), 0);
        EXPECT_EQ(TakeList(list), r.values) << r.low << ".." << r.high;
    }
    // A user message: no action message, and its name.
    AdmPushMessage("Refresh", ActMsgTnone, nullptr);
    // Runs before the earlier guard, so the user message leaves the stack first.
    ScopeExit popUser([] { AdmPopMessage(); });
    EXPECT_EQ(Read(ActPropTactionmessage), "0");
    EXPECT_EQ(Read(ActPropTusermessage), "Refresh");
    // This message was pushed with null parameters, and the parameters of the message below it do
    // not show through.
    EXPECT_EQ(Read(ActPropTargument, "0"), "<failed>");
}

// ---- System properties ----------------------------------------------------------------------

class VarSystemPropertyTest : public VarPropertyTest {
protected:
    // Fixes time zone and clock so that the date and time texts are the same on any machine. The
    // clock value is 21615 days of 86400 seconds plus 32704 seconds, and 32704 is 9 hours, 5
    // minutes and 4 seconds.
    void SetUp() override
    {
        VarPropertyTest::SetUp();
        const char *tz = std::getenv("TZ");
        savedTz = tz ? tz : "";
        hadTz = tz != nullptr;
        setenv("TZ", "UTC", 1);
        // Makes the C library take up the changed TZ.
        tzset();
        // Wednesday, 7 March 2029, 09:05:04 UTC.
        SysSetClock([]() -> std::int64_t { return 1867568704; });
    }
    void TearDown() override
    {
        // Takes the fixed clock away again, as it would otherwise stay in force for later tests.
        SysSetClock(nullptr);
        if (hadTz)
            setenv("TZ", savedTz.c_str(), 1);
        else
            unsetenv("TZ");
        // Needed after the restore as well, or the library could go on using UTC.
        tzset();
        VarPropertyTest::TearDown();
    }
    std::string savedTz;
    bool hadTz = false;
};

TEST_F(VarSystemPropertyTest, DatesTimesAndPlacesComeFromTheSystemLayer)
{
    // Drive, paths and operating system differ between machines, so the expected texts are fetched
    // from the system layer itself.
    auto text = [](RtnStatus (*source)(String *)) {
        String value = nullptr;
        EXPECT_EQ(source(&value), RtnOk);
        return Take(value);
    };
    // The two numbers are what the window manager's version is made of: 4 and 5 read as "PM 4.5".
    GuiFakeSetOutputs("GuiQueryWindowManager", {4, 5});
    struct Case {
        PropType code;
        std::string text;
    } cases[] = {
        {SysPropTdate, "03-07-29"},
        {SysPropTday, "WEDNESDAY"},
        {SysPropTmonth, "MARCH"},
        {SysPropTtime, "09:05:04"},
        {SysPropTyear, "2029"},
        {SysPropTdrive, text(SysGetCurrentDrive)},
        {SysPropTpath, text(SysGetCurrentPath)},
        {SysPropTapplicationpath, text(SysGetApplicationPath)},
        {SysPropTsystempath, text(SysGetSystemPath)},
        {SysPropToperatingsystem, text(SysGetOperatingSystem)},
        {SysPropTwindowmanager, "PM 4.5"},
        {static_cast<PropType>(212), "<failed>"},
        {static_cast<PropType>(299), "<failed>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Read(c.code), c.text) << c.code;
    // The path ends in a backslash, so a file name can be appended directly.
    EXPECT_EQ(Read(SysPropTpath).back(), '\\');
    EXPECT_EQ(Read(SysPropTdrive).size(), 2u);
    // Typed: the year as a number, the date through a format.
    PropRef year(SysPropTyear);
    // The year is read into a SHORT here although the case above read it as text; the conversion
    // follows the requested type.
    SHORT value = 0;
    ASSERT_EQ(VarRetrieveVariable(false, &year.var, nullptr, DataTshort, &value, 0), RtnOk);
    EXPECT_EQ(value, 2029);
    PropRef date(SysPropTdate);
    EXPECT_EQ(Read(date.var, "[%s]"), "[03-07-29]");
}

TEST_F(VarSystemPropertyTest, SystemColoursAndTheScreenAreAskedOfThePresentationLayer)
{
    ColorsByCode();
    struct Case {
        SHORT code;
        LONG value;  // -1: fails
    } cases[] = {
        {221, 0x0100 + 221}, {222, 0x0100 + 222}, {227, 0x0100 + 227}, {228, -1}, {229, -1},
        {230, 0x0100 + 230}, {248, 0x0100 + 248}, {249, -1},
    };
    // The cases sit at the edges of two runs, 221 to 227 and 230 to 248, with the first codes
    // outside them: 228, 229 and 249.
    for (const Case &c : cases) {
        // Calls are cleared for each case, so the count below belongs to this one read.
        GuiFakeClearCalls();
        PropRef ref(static_cast<PropType>(c.code));
        LONG rgb = 0;
        RtnStatus status = VarRetrieveVariable(false, &ref.var, nullptr, DataTlong, &rgb, 0);
        EXPECT_EQ(status, c.value < 0 ? RtnError : RtnOk) << c.code;
        if (c.value >= 0) {
            EXPECT_EQ(rgb, c.value) << c.code;
            ASSERT_EQ(GuiFakeCount("GuiQuerySystemColor"), 1u);
            // The property code is handed on unchanged as the number of the colour.
            EXPECT_EQ(GuiFakeCallsOf("GuiQuerySystemColor")[0].numbers, std::vector<LONG>{c.code});
        } else {
            // A code outside the runs is refused before the presentation layer is asked at all.
            EXPECT_EQ(GuiFakeCount("GuiQuerySystemColor"), 0u) << c.code;
        }
    }
    GuiFakeSetOutputs("GuiQuerySystemMetrics", {1920});
    EXPECT_EQ(Read(SysPropTscreenxpix), "1920");
    EXPECT_EQ(GuiFakeCallsOf("GuiQuerySystemMetrics").back().numbers, std::vector<LONG>{SysPropTscreenxpix});
    // The fake gives 1920 for any metric, so this shows that the property is routed there and not
    // what a real count would be.
    EXPECT_EQ(Read(SysPropTscreencolors), "1920");
    EXPECT_EQ(Read(static_cast<PropType>(253)), "<failed>");
    // A refusal of the layer is a failed read.
    GuiFakeSetResult("GuiQuerySystemColor", RtnError);
    EXPECT_EQ(Read(SysPropTmenufrg), "<failed>");
}

// ---- Framework properties -------------------------------------------------------------------

TEST_F(VarPropertyTest, ThePrivilegeLevelCanBeReadAndWritten)
{
    EXPECT_EQ(Read(TolmoPropTprivilege), "0");
    EXPECT_EQ(Write(TolmoPropTprivilege, "5"), RtnOk);
    SHORT level = 0;
    // Reads the level from its owner, so the write is confirmed without going back through the
    // property.
    AdmQueryPrivilege(&level);
    EXPECT_EQ(level, 5);
    EXPECT_EQ(Read(TolmoPropTprivilege), "5");
    // Everything else but the framework colours is read-only.
    for (PropType code : {SysPropTdate, ObjPropTlabel, ActPropTargument, static_cast<PropType>(318),
                          static_cast<PropType>(319), static_cast<PropType>(348), PropTnone})
        EXPECT_EQ(Write(code, "1"), RtnError) << code;
}

TEST_F(VarPropertyTest, DefaultFrameworkColoursAreTheSystemColoursOfTheirKind)
{
    // The answers carry the system code, so the colour that is read tells which system colour
    // served as the default.
    ColorsByCode();
    // The framework codes map in runs: 311 to 317 lie 90 above their system code, and 329 to 344
    // lie 96 above. The codes from 320 to 328 use 230 to 232 again for each group of three, so
    // 320, 323 and 326 share 230. The last ones, 345 to 347, reuse 246 to 248.
    struct Case {
        SHORT code;
        SHORT system;  // 0: no such colour
    } cases[] = {
        {311, 221}, {312, 222}, {317, 227}, {318, 0}, {319, 0}, {320, 230}, {322, 232}, {323, 230},
        {325, 232}, {326, 230}, {328, 232}, {329, 233}, {344, 248}, {345, 246}, {347, 248}, {348, 0},
    };
    for (const Case &c : cases) {
        PropRef ref(static_cast<PropType>(c.code));
        LONG rgb = 0;
        RtnStatus status = VarRetrieveVariable(false, &ref.var, nullptr, DataTlong, &rgb, 0);
        // These codes have no default, so the read has to fail and rgb is not looked at.
        if (c.system == 0) {
            EXPECT_EQ(status, RtnError) << c.code;
            continue;
        }
        EXPECT_EQ(status, RtnOk) << c.code;
        EXPECT_EQ(rgb, 0x0100 + c.system) << c.code;
    }
    // Once written, a colour is its own; -1 leaves it, -2 gives the default back.
    EXPECT_EQ(Write(TolmoPropTentryfieldmodfrg, "16711680"), RtnOk);
    // 16711680 is 0xFF0000. The fake would have answered 486, so the stored colour now takes
    // precedence over the system's.
    EXPECT_EQ(Read(TolmoPropTentryfieldmodfrg), "16711680");
    EXPECT_EQ(Write(TolmoPropTentryfieldmodfrg, "-1"), RtnOk);
    EXPECT_EQ(Read(TolmoPropTentryfieldmodfrg), "16711680");
    // 16777216 is 0x1000000, one more than the largest 24-bit colour.
    EXPECT_EQ(Write(TolmoPropTentryfieldmodfrg, "16777216"), RtnError);
    EXPECT_EQ(Write(TolmoPropTentryfieldmodfrg, "-3"), RtnError);
    // Neither refused write has changed the stored colour.
    EXPECT_EQ(Read(TolmoPropTentryfieldmodfrg), "16711680");
    EXPECT_EQ(Write(TolmoPropTentryfieldmodfrg, "-2"), RtnOk);
    // The default is asked of the system again: 256 + 230 = 486.
    EXPECT_EQ(Read(TolmoPropTentryfieldmodfrg), std::to_string(0x0100 + 230));
    // Without the colour table (before start-up) there is nothing to read or write.
    AdmTerminate();
    EXPECT_EQ(Read(TolmoPropTwindowbkg), "<failed>");
    EXPECT_EQ(Write(TolmoPropTwindowbkg, "0"), RtnError);
}

}  // namespace
