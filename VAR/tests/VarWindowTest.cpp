// Value strings and references that reach the window table: the special names of the
// current object and window, and the resolution of property targets with its cache.
#include "ScopeExit.h"
#include "VarFakeWnd.h"
#include "VarTestSupport.h"

namespace {

// The window tests place their windows in the stand-in table themselves.
class VarWindowTest : public VarTest {
protected:
    // The table holds plain pointers to records owned by the fixtures and tests, so it is emptied
    // here and none of them carries over into the next test.
    void TearDown() override
    {
        TestWndClear();
        VarTest::TearDown();
    }
};

class VarWindowValueTest : public VarWindowTest {};

// ---- Special names -----------------------------------------------------------------------------

class VarSpecialTest : public VarWindowValueTest {
protected:
    void SetUp() override
    {
        VarWindowValueTest::SetUp();
        args = static_cast<ArgsList>(MemListMalloc(DataTstring, 2, 0));
        for (const char *text : {"first", "second"}) {
            // The list gets its own heap copy of each text because MemListFreeFree in TearDown
            // frees the entries along with the list.
            String copy = MemStrDup(text);
            MemListInsert(&args, MemListMaxEntries, &copy);
        }
        window.sysClass = SysClassTwindow;
        window.handle = 3;
        window.name = Text("Editor");
        // The pointer is copied only after the inserts: MemListInsert takes the address of the
        // list pointer and may therefore replace it.
        window.args = args;
        // The parent is object 5 in window 2, so ^ParentWndHandle% has to answer 2, the window,
        // and not 5.
        window.parent = {2, SysClassTdialogitem, DlgItmClassTpushbutton, 5};
        TestWndSet(3, &window);
        params = static_cast<ArgsList>(MemListMalloc(DataTstring, 1, 0));
        String param = MemStrDup("tick");
        MemListInsert(&params, MemListMaxEntries, &param);
    }
    void TearDown() override
    {
        // window.args points to the same list, so freeing it once through args is enough and a
        // second free through the record would be wrong.
        MemListFreeFree(args);
        MemListFreeFree(params);
        VarWindowValueTest::TearDown();
    }
    WNDREC window{};
    ArgsList args = nullptr;
    ArgsList params = nullptr;
};

TEST_F(VarSpecialTest, SpecialNamesReadTheCurrentContext)
{
    // Window 3 and object 7 have different numbers, which lets the cases tell ^WndHandle% from
    // ^Handle%.
    AdmPushObject(3, SysClassTdialogitem, DlgItmClassTentryfield, 7);
    AdmPushMessage("Timer", ActMsgTnone, params);
    // The message was pushed after the object, so it is popped first. The scope guard does this on
    // every way out of the test, keeping the stacks balanced for later ones.
    ScopeExit pop([] {
        AdmPopMessage();
        AdmPopObject();
    });
    // k% serves as an index inside a special name: ^Arg$(k%) becomes ^Arg$(1), the second
    // argument.
    SetLong("k%", 1);
    // Arguments and parameters count from 0, and a missing index means 0. Past the end they
    // differ: an argument gives the empty text with RtnOk, a parameter gives an error.
    struct Case {
        const char *value;
        RtnStatus status;
        const char *text;
    } cases[] = {
        {"^WndHandle%", RtnOk, "3"},
        {"^Handle%", RtnOk, "7"},
        {"^ParentWndHandle%", RtnOk, "2"},
        {"^BaseWndHandle%", RtnOk, "1"},
        {"^Arg$(0)", RtnOk, "first"},
        {"^Arg$(k%)", RtnOk, "second"},
        {"^Arg$", RtnOk, "first"},
        {"^Arg$(2)", RtnOk, ""},  // outside the arguments: the empty text
        {"^Param$(0)", RtnOk, "tick"},
        {"^Param$", RtnOk, "tick"},
        {"^Param$(1)", RtnError, "<failed>"},  // the index equals the count
        {"^Param$(-1)", RtnError, "<failed>"},
        {"^Error$", RtnOk, "FALSE"},
        {"^WndHandle", RtnError, "<failed>"},
    };
    for (const Case &c : cases) {
        RtnStatus status = 0;
        EXPECT_EQ(ValueText(c.value, &status), c.text) << c.value;
        EXPECT_EQ(status, c.status) << c.value;
    }
    // The error flag appears as the words FALSE and TRUE; the case above read it before it was
    // set.
    ActSetError(1);
    EXPECT_EQ(ValueText("^Error$"), "TRUE");
    EXPECT_EQ(ValueLong("^Handle%"), 7);
    // Specials are value strings everywhere: as an index too.
    SetText("saved%(3)", "1");
    // The index is evaluated first, ^WndHandle% to 3, and then saved%(3) is read.
    EXPECT_EQ(ValueText("saved%(^WndHandle%)"), "1");
}

TEST_F(VarSpecialTest, OutsideAnyWindowThereAreNoArgumentsOrParameters)
{
    // With nothing pushed the handles still read as 0, while arguments and parameters fail because
    // there is no window or message to take them from.
    EXPECT_EQ(ValueText("^WndHandle%"), "0");
    EXPECT_EQ(ValueText("^ParentWndHandle%"), "0");
    EXPECT_EQ(ValueText("^Arg$(0)"), "<failed>");
    EXPECT_EQ(ValueText("^Param$(0)"), "<failed>");
}

// ---- Object resolution -------------------------------------------------------------------------

class VarResolveTest : public VarWindowValueTest {
protected:
    void SetUp() override
    {
        VarWindowValueTest::SetUp();
        base = MakeWindow(1, "Base", {});
        // The parent names object 1 of window 1 with the dialog class, the full identity that a
        // parent target must resolve to.
        child = MakeWindow(2, "Child", {1, SysClassTdialog, 0, 1});
        dialog.sysClass = SysClassTdialog;
        dialog.resName = Text("MainDlg");
        item.sysClass = SysClassTdialogitem;
        item.resName = Text("OkButton");
        item.itemClass = DlgItmClassTpushbutton;
        // The order of these two calls fixes the object handles, which are positions in the list:
        // the dialog becomes 1 and the button 2.
        AddObject(child, SysClassTdialog, &dialog);
        AddObject(child, SysClassTdialogitem, &item);
    }
    void TearDown() override
    {
        for (WNDREC *window : {base, child})
            if (window) {
                // Only the lists and window records are freed here; the dialog and item records
                // they point to are members of the fixture.
                MemListFree(window->objects);
                delete window;
            }
        VarWindowValueTest::TearDown();
    }
    WNDREC *MakeWindow(HandleType handle, const char *name, OBJIDREC parent)
    {
        auto *window = new WNDREC{};
        window->sysClass = SysClassTwindow;
        window->handle = handle;
        window->name = Text(name);
        window->parent = parent;
        window->objects = static_cast<WNDOBJREC *>(MemListMalloc(DataTrecord, 4, sizeof(WNDOBJREC)));
        // Slot 0 holds an empty entry so that real objects start at 1 and 0 stays free to mean no
        // object.
        WNDOBJREC dummy{};
        MemListInsert(&window->objects, MemListMaxEntries, &dummy);
        TestWndSet(handle, window);
        return window;
    }
    static void AddObject(WNDREC *window, SystemClass sysClass, void *record)
    {
        WNDOBJREC entry{sysClass, record};
        MemListInsert(&window->objects, MemListMaxEntries, &entry);
    }
    // The flag says that the handle field is already valid, so no name is needed or looked up.
    static TARGETIDREC ByHandle(HandleType handle) { return {nullptr, TargetFhandle, handle}; }
    // The extra flag says how the text is to be read; by default it is the name itself and not
    // something to evaluate.
    TARGETIDREC ByName(const char *name, TargetFlags extra = TargetFliteral)
    {
        return {Text(name), TargetFname | extra, 0};
    }
    // The resolved identity arrives as an allocated record, which is copied and freed here. On
    // failure the output argument is left alone.
    static bool Resolve(TARGETOBJECTREC &target, OBJIDREC *out)
    {
        OBJIDREC *object = nullptr;
        RtnStatus status = VarResolveObject(&target, &object);
        if (status != RtnOk)
            return false;
        *out = *object;
        MemFree(object);
        return true;
    }

    WNDREC *base = nullptr;
    WNDREC *child = nullptr;
    DLGREC dialog{};
    DLGITMREC item{};
};

TEST_F(VarResolveTest, SpecialHandlesResolveAgainstTheCurrentObject)
{
    // Inside the OK button (object 2) of window 2, whose parent is the dialog of window 1.
    AdmPushObject(2, SysClassTdialogitem, DlgItmClassTpushbutton, 2);
    ScopeExit pop([] { AdmPopObject(); });
    struct Case {
        SystemClass sysClass;
        HandleType subClass, window, object;
        bool ok;
        // The expected identity is window, class, sub-class and object. In the first case every
        // field is "self", so the pushed object comes back unchanged; in the second, the parent
        // recorded for window 2 comes back.
        OBJIDREC expect;
    } cases[] = {
        {SysClassTself, SubClassTself, HandleTself, HandleTself, true, {2, SysClassTdialogitem, DlgItmClassTpushbutton, 2}},
        {SysClassTparent, SubClassTparent, HandleTparent, HandleTparent, true, {1, SysClassTdialog, 0, 1}},
        {SysClassTall, SubClassTall, HandleTall, 5, true, {-1, SysClassTall, -1, 5}},
        {SysClassTwindow, SubClassTnone, 1, HandleTnone, true, {1, SysClassTwindow, 0, 0}},
        {SysClassTdialog, 3, 2, 1, true, {2, SysClassTdialog, 3, 1}},
        {SysClassTnone, 0, 1, 0, false, {}},
        {SysClassTchildren, 0, 1, 0, false, {}},
        {SysClassTself, HandleTchildren - 1, 1, 0, false, {}},   // -4 is no sub-class
        {SysClassTself, 0, HandleTnone, 0, false, {}},
        {SysClassTself, 0, HandleTchildren, 0, false, {}},
        {SysClassTself, 0, 1, HandleTall, false, {}},
        {SysClassTself, 0, 1, HandleTchildren, false, {}},
    };
    for (const Case &c : cases) {
        TARGETOBJECTREC target{};
        target.sysclass = c.sysClass;
        target.subclass = ByHandle(c.subClass);
        target.windowId = ByHandle(c.window);
        target.objectId = ByHandle(c.object);
        OBJIDREC got{};
        // Failing to resolve is an expected result for the last cases, so the outcome is compared
        // with ok, and the identity only when there is one.
        ASSERT_EQ(Resolve(target, &got), c.ok) << c.sysClass << "/" << c.subClass << "/" << c.window << "/" << c.object;
        if (c.ok) {
            EXPECT_EQ(got.window, c.expect.window);
            EXPECT_EQ(got.sysClass, c.expect.sysClass);
            EXPECT_EQ(got.subClass, c.expect.subClass);
            EXPECT_EQ(got.object, c.expect.object);
        }
    }
    // The pointer starts out non-null on purpose, so that the null afterwards shows that the
    // function wrote it.
    OBJIDREC *object = reinterpret_cast<OBJIDREC *>(&object);
    // A missing target is not an error: it succeeds and yields no object.
    EXPECT_EQ(VarResolveObject(nullptr, &object), RtnOk);
    EXPECT_EQ(object, nullptr);
}

TEST_F(VarResolveTest, SelfInsideAWindowsOwnHandlerIsTheWindow)
{
    // Inside a window's own handler the current object number equals the window handle, here 1 for
    // both.
    AdmPushObject(1, SysClassTwindow, 0, 1);
    ScopeExit pop([] { AdmPopObject(); });
    TARGETOBJECTREC target{};
    target.sysclass = SysClassTself;
    target.subclass = ByHandle(SubClassTnone);
    target.windowId = ByHandle(HandleTself);
    target.objectId = ByHandle(HandleTself);
    OBJIDREC got{};
    ASSERT_TRUE(Resolve(target, &got));
    EXPECT_EQ(got.window, 1);
    EXPECT_EQ(got.sysClass, SysClassTwindow);
    // The window is not an entry in its own object list, so its object number comes out as 0 and
    // not as the pushed 1.
    EXPECT_EQ(got.object, 0);
}

TEST_F(VarResolveTest, NamesAreFoundAndTheirHandlesCached)
{
    SetText("which$", "Child");
    TARGETOBJECTREC target{};
    // The target accepts every class, and the result carries the class of the object that was
    // found, here a dialog item.
    target.sysclass = SysClassTall;
    target.subclass = ByHandle(SubClassTnone);
    target.windowId = ByName("Child");
    target.objectId = ByName("OkButton");
    OBJIDREC got{};
    ASSERT_TRUE(Resolve(target, &got));
    EXPECT_EQ(got.window, 2);
    EXPECT_EQ(got.sysClass, SysClassTdialogitem);
    EXPECT_EQ(got.object, 2);
    // Resolving writes into the target itself: the handle is stored and TargetFhandle is set, so
    // the next call can start from the handle and not from a search.
    EXPECT_TRUE(target.windowId.status & TargetFhandle);
    EXPECT_EQ(target.windowId.handle, 2);
    EXPECT_TRUE(target.objectId.status & TargetFhandle);
    EXPECT_EQ(target.objectId.handle, 2);
    // By a variable's value, and by the number in the text.
    TARGETOBJECTREC byValue{};
    byValue.sysclass = SysClassTdialog;
    byValue.subclass = ByHandle(SubClassTnone);
    // With TargetFvalue the text is evaluated first, so which$ gives "Child", and that name is
    // then searched.
    byValue.windowId = {Text("which$"), TargetFname | TargetFvalue, 0};
    // Without TargetFname the text is a number, so "1" means object 1, the dialog.
    byValue.objectId = {Text("1"), TargetFliteral, 0};
    ASSERT_TRUE(Resolve(byValue, &got));
    EXPECT_EQ(got.window, 2);
    EXPECT_EQ(got.sysClass, SysClassTdialog);
    EXPECT_EQ(got.object, 1);
    // Unknown names fail.
    TARGETOBJECTREC unknown = target;
    // The copy brings along the cached handles, so the whole windowId is replaced; the new one has
    // no TargetFhandle and the name must be searched.
    unknown.windowId = ByName("Nowhere");
    EXPECT_FALSE(Resolve(unknown, &got));
    unknown = target;
    unknown.objectId = ByName("NoItem");
    EXPECT_FALSE(Resolve(unknown, &got));
}

TEST_F(VarResolveTest, ACachedHandleIsCheckedBeforeReuse)
{
    TARGETOBJECTREC target{};
    target.sysclass = SysClassTdialogitem;
    target.subclass = ByHandle(SubClassTnone);
    target.windowId = ByName("Child");
    target.objectId = ByName("OkButton");
    OBJIDREC got{};
    ASSERT_TRUE(Resolve(target, &got));
    // The rest depends on a handle having been cached, so the test stops here if there is none.
    ASSERT_EQ(target.windowId.handle, 2);
    // The window goes; another takes its slot, and "Child" comes back in slot 4 with the
    // button in another slot.
    WNDREC *stranger = MakeWindow(2, "Stranger", {});
    // The button is added twice so that slot 2 of the stranger holds an OkButton as well. Reusing
    // the cached pair 2 and 2 without comparing the window name would then look like a success.
    AddObject(stranger, SysClassTdialogitem, &item);
    AddObject(stranger, SysClassTdialogitem, &item);
    // The handle in the record and the slot in the table have to agree, so both move to 4.
    child->handle = 4;
    TestWndSet(4, child);
    DLGITMREC other{};
    other.sysClass = SysClassTdialogitem;
    other.resName = Text("Other");
    // The cached object handle is made stale too: slot 2 of the child now holds "Other", and the
    // next line puts the button into slot 3.
    child->objects[2].record = &other;
    AddObject(child, SysClassTdialogitem, &item);
    ASSERT_TRUE(Resolve(target, &got));
    EXPECT_EQ(got.window, 4);
    EXPECT_EQ(got.object, 3);
    // Both cached handles have been replaced by the ones just found, so later calls start from the
    // new positions.
    EXPECT_EQ(target.windowId.handle, 4);
    EXPECT_EQ(target.objectId.handle, 3);
    // And the window is gone for good.
    TestWndSet(4, nullptr);
    // Slot 2 is still occupied, but by a window with another name, so the search finds no "Child"
    // and fails.
    EXPECT_FALSE(Resolve(target, &got));
    // The fixture frees only base and child, so the extra window is released by the test that made
    // it.
    MemListFree(stranger->objects);
    delete stranger;
}

TEST_F(VarResolveTest, PropertyReferencesResolveTheirObject)
{
    // The property store is not connected yet, but resolution runs first: a target that
    // does not resolve fails before the store is asked.
    TARGETOBJECTREC target{};
    target.sysclass = SysClassTall;
    target.subclass = ByHandle(SubClassTnone);
    // None of the windows from SetUp has this name, so the target cannot resolve.
    target.windowId = ByName("Nowhere");
    target.objectId = ByHandle(HandleTnone);
    PROPVARREC prop{&target, nullptr, nullptr, ObjPropThandle};
    VARREC ref{};
    ref.vtype = VarTproperty;
    ref.u.prop.varLo = &prop;
    LONG value = 0;
    EXPECT_EQ(VarRetrieveVariable(false, &ref, nullptr, DataTlong, &value, 0), RtnError);
}

}  // namespace
