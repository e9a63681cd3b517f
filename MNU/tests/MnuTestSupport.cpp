// MnuTestSupport.cpp: the menu tests' fixture and builders.
#include "MnuTestSupport.h"

#include "ACTPRO.h"
#include "ADMPRO.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "MNUPRO.h"
#include "RES_PRO.h"
#include "TestSupport.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

// Hands out zeroed memory, so a link, flag or pointer that a builder doesn't set reads as null or
// 0. No constructor runs, so T has to be a plain record.
template <class T>
T *newRecord()
{
    return static_cast<T *>(MemCalloc(1, sizeof(T)));
}

// Walks the address of the link rather than the record, so an empty chain needs no case of its
// own: the loop is skipped and the head itself is set. The record's next must be null, which
// newRecord gives; the order of calls becomes the order in the chain.
template <class T>
void appendToChain(T **chain, T *record)
{
    while (*chain)
        chain = &(*chain)->next;
    *chain = record;
}

// The leading quote marks a value string as fixed text, and there is no closing one: yes becomes
// "yes. Without the quote the text would be read as a variable's name.
std::string literal(const std::string &text) { return "\"" + text; }

ACTREC *appendAction(ACTONREC *handler, ActType type)
{
    auto *a = newRecord<ACTREC>();
    a->type = type;
    appendToChain(&handler->actions, a);
    return a;
}

// A null entry counts as empty text but keeps its comma, so a, null, c gives "a,,c".
std::string joined(ArgsList args)
{
    std::string text;
    for (MemIndex i = 0; i < MemListCount(args); ++i)
        text += (i ? "," : "") + std::string(args[i] ? args[i] : "");
    return text;
}

// ---- C functions the handlers call ---------------------------------------------------------

void *logFunction(ArgsList args)
{
    TestLog().push_back(joined(args));
    return nullptr;
}

void *logContext(ArgsList)
{
    HandleType window = 0, object = 0;
    SystemClass sysClass = SysClassTnone;
    SubClass subClass = 0;
    // Fills the four values from the current object, so the line shows the context the handler
    // really ran in, not one passed to it.
    AdmQueryObject(&window, &sysClass, &subClass, &object);
    TestLog().push_back("ctx:" + std::to_string(window) + "," + std::to_string(sysClass) + "," +
                        std::to_string(subClass) + "," + std::to_string(object));
    return nullptr;
}

void *logParams(ArgsList)
{
    ArgsList params = nullptr;
    AdmQueryMessage(nullptr, nullptr, &params);
    TestLog().push_back("params:" + joined(params));
    return nullptr;
}

// Finds the window through the current object at run time, so a handler with this action takes
// away the window it is running in. Records of that window's items must not be used afterwards.
void *destroySelf(ArgsList)
{
    HandleType window = 0;
    AdmQueryObject(&window, nullptr, nullptr, nullptr);
    WndDestroyWindow(WndGetWindowRecord(window, nullptr));
    return nullptr;
}

// The real layer routes select after it has set a mark; the fake only records.
void routeSelectAfter(const char *gui, const char *logged)
{
    // The name is logged before select is routed: the mark's line then precedes the handlers'
    // lines, and resName is read before a handler can destroy the item. The lambda keeps the bare
    // pointer in logged, so callers must pass text that outlives it, such as a string literal.
    GuiFakeOnCall(gui, [logged](const GuiFakeCall &c) {
        auto *item = const_cast<MNUITMREC *>(static_cast<const MNUITMREC *>(c.record));
        TestLog().push_back(std::string(logged) + ":" + item->resName);
        MnuItemActMsgRouter(item, ActMsgTselect, nullptr);
    });
}

// Unlike routeSelectAfter, this sends no select, so clearing a radio item's mark leaves just its
// own line in the log.
void logMark(const char *gui, const char *logged)
{
    GuiFakeOnCall(gui, [logged](const GuiFakeCall &c) {
        TestLog().push_back(std::string(logged) + ":" + static_cast<const MNUITMREC *>(c.record)->resName);
    });
}

}  // namespace

// One log for the whole program, kept between tests; SetUp has to empty it.
Strings &TestLog()
{
    static Strings log;
    return log;
}

// ---- Builders ------------------------------------------------------------------------------

String Text(const char *text) { return text ? MemStrDup(text) : nullptr; }

// Stores a fresh copy of each text, since the strings in texts may be temporaries. The list is
// passed by address because an insert may have to move it.
ArgsList MakeArgs(const Strings &texts)
{
    auto list = static_cast<ArgsList>(MemListMalloc(DataTstring, 4, 0));
    for (const std::string &t : texts) {
        String copy = Text(t.c_str());
        MemListInsert(&list, MemListMaxEntries, &copy);
    }
    return list;
}

// Builds the expression by hand: a header, the constant 1 or 0, the conditional operator that
// tests it, and a closing header. The order of the entries matters, and the zeroed array covers
// the fields not set here.
EXPRREC *Condition(bool holds)
{
    auto *list = static_cast<EXPRREC *>(MemListMalloc(DataTrecord, 4, sizeof(EXPRREC)));
    EXPRREC entries[4] = {};
    entries[0].type = ExprTheader;
    entries[0].value.ival = 2;
    entries[1].type = ExprTlong;
    entries[1].flags = ExprFconstant;
    entries[1].value.ival = holds ? 1 : 0;
    entries[2].type = ExprToperator;
    entries[2].value.ival = ExprOpTconditional;
    entries[3].type = ExprTheader;
    for (const EXPRREC &e : entries)
        MemListInsert(&list, MemListMaxEntries, &e);
    return list;
}

// The list holds the pointer, not a copy of the record, so items and colours added through the
// returned pointer after this call still belong to the registered template. They must be added
// before the window is created.
MNUREC *AddMenuTemplate(const char *resName)
{
    auto *t = newRecord<MNUREC>();
    t->sysClass = SysClassTmenu;
    t->resName = Text(resName);
    MemListInsert(&MnuTemplateListHead, MemListMaxEntries, &t);
    return t;
}

// The menu names are value strings and get the quote here, so callers pass plain Bar; resName is
// stored as it is. A null menu or popup leaves its field null.
WNDREC *AddWindowTemplate(const char *resName, const char *menu, const char *popup)
{
    auto *t = newRecord<WNDREC>();
    t->sysClass = SysClassTwindow;
    t->resName = Text(resName);
    t->cx = 100;
    t->cy = 50;
    t->help = newRecord<HELPIDREC>();
    t->help->name = Text("Panel");
    if (menu)
        t->mnuResName = Text(literal(menu).c_str());
    if (popup)
        t->popResName = Text(literal(popup).c_str());
    MemListInsert(&WndTemplateListHead, MemListMaxEntries, &t);
    return t;
}

MNUITMREC *AddItem(MNUREC *menu, MNUITMREC *parent, MnuItemClassType itemClass, const char *resName,
                   const char *label)
{
    auto *i = newRecord<MNUITMREC>();
    i->sysClass = SysClassTmenuitem;
    i->itemClass = itemClass;
    i->resName = Text(resName);
    i->label = Text(label);
    i->parent = parent;
    // Picks the pair of end pointers to maintain, the parent's or the menu's, so that the linking
    // below is the same for both. A parent must be of a class that has children.
    MNUITMREC **first = parent ? &MnuItmChildren(parent)->firstChild : &menu->firstItem;
    MNUITMREC **last = parent ? &MnuItmChildren(parent)->lastChild : &menu->lastItem;
    // Must read the old last item before it is replaced. For a first item it is null, so first and
    // last both become i; a second item gets the first as prev and becomes its next.
    i->prev = *last;
    if (*last)
        (*last)->next = i;
    else
        *first = i;
    *last = i;
    return i;
}

// The name is quoted here but the default is not: a caller wanting the fixed default yes passes it
// with its leading quote.
VARREC *GuiVar(const char *name, const char *defval)
{
    auto *v = newRecord<VARREC>();
    v->vtype = VarTgui;
    v->defval = Text(defval);
    v->u.gui.varLo = newRecord<GUIVARREC>();
    v->u.gui.varLo->varName = Text(literal(name).c_str());
    return v;
}

// Both values are value strings and are not quoted here. A null offValue stays null, which is a
// case of its own when the item is unchecked.
MNUITMREC *AddCheck(MNUREC *menu, MNUITMREC *parent, const char *resName, VARREC *var, const char *onValue,
                    const char *offValue)
{
    MNUITMREC *i = AddItem(menu, parent, MnuItmClassTcheck, resName);
    i->u.check.var = var;
    i->u.check.onValue = Text(onValue);
    i->u.check.offValue = Text(offValue);
    return i;
}

MNUITMREC *AddRadio(MNUREC *menu, MNUITMREC *parent, const char *resName, VARREC *var, const char *value)
{
    MNUITMREC *i = AddItem(menu, parent, MnuItmClassTradio, resName);
    i->u.radio.var = var;
    i->u.radio.value = Text(value);
    return i;
}

COLORREC *Color(const char *color, const char *red, const char *green, const char *blue, std::int32_t rgb)
{
    auto *c = newRecord<COLORREC>();
    c->color = Text(color);
    c->red = Text(red);
    c->green = Text(green);
    c->blue = Text(blue);
    c->rgb = rgb;
    return c;
}

// Without user messages the mask stays null rather than becoming an empty list.
ACTONREC *AddHandler(ACTONREC **chain, ActMsgMask mask, const Strings &userMsgs, EXPRREC *condition)
{
    auto *h = newRecord<ACTONREC>();
    h->actMsgMask = mask;
    h->conditional = condition;
    if (!userMsgs.empty())
        h->userMsgMask = MakeArgs(userMsgs);
    appendToChain(chain, h);
    return h;
}

// Quotes the function's name but passes the arguments as given, so a caller must quote fixed text
// itself; an unquoted Opt$ yields the variable's value when the action runs.
ACTREC *AddCallC(ACTONREC *handler, const char *function, const Strings &args)
{
    ACTREC *a = appendAction(handler, ActTcallc);
    a->u.callC.procName = Text(literal(function).c_str());
    if (!args.empty())
        a->u.callC.args = MakeArgs(args);
    return a;
}

ACTREC *AddLog(ACTONREC *handler, const char *text) { return AddCallC(handler, "Log", {literal(text)}); }
ACTREC *AddLogValue(ACTONREC *handler, const char *value) { return AddCallC(handler, "Log", {value}); }

ACTREC *AddSendToSelf(ACTONREC *handler, const char *userMsg, SysMsgType sysMsg, const Strings &params)
{
    ACTREC *a = appendAction(handler, ActTsendmessage);
    auto *t = newRecord<TARGETOBJECTREC>();
    t->appId = {nullptr, TargetFhandle, HandleTself};
    t->windowId = {nullptr, TargetFhandle, HandleTself};
    t->objectId = {nullptr, TargetFhandle, HandleTself};
    t->subclass = {nullptr, TargetFhandle, SubClassTself};
    t->sysclass = SysClassTself;
    a->u.sendMsg.target = t;
    a->u.sendMsg.userMsg = Text(userMsg);
    a->u.sendMsg.sysMsg = sysMsg;
    if (!params.empty())
        a->u.sendMsg.params = MakeArgs(params);
    return a;
}

// ---- Fixture -------------------------------------------------------------------------------

void MnuTest::SetUp()
{
    GuiFakeReset();
    TestClearErrors();
    TestLog().clear();
    // A failed assertion here leaves SetUp at once and the test body is skipped, but TearDown
    // still runs.
    ASSERT_EQ(AdmStartModules({}), RtnOk);
    ASSERT_EQ(VarInitialize(), RtnOk);
    ASSERT_EQ(ActInitialize(), RtnOk);
    ASSERT_EQ(WndInitialize(), RtnOk);
    ASSERT_EQ(ResInitialize(), RtnOk);
    ASSERT_EQ(MnuInitialize(), RtnOk);
    ActRegisterCFunction("Log", logFunction, DataTnone);
    ActRegisterCFunction("LogContext", logContext, DataTnone);
    ActRegisterCFunction("LogParams", logParams, DataTnone);
    ActRegisterCFunction("DestroySelf", destroySelf, DataTnone);
    routeSelectAfter("GuiSetMenuCheckItemState", "set");
    routeSelectAfter("GuiClearMenuCheckItemState", "clear");
    routeSelectAfter("GuiSetMenuRadioItemState", "radio");
    logMark("GuiClearMenuRadioItemState", "unradio");
}

// The menu module goes first and the context stacks, which were started first, go last.
void MnuTest::TearDown()
{
    MnuTerminate();
    WndTerminate();
    ResTerminate();
    ActTerminate();
    VarTerminate();
    AdmTerminate();
}

HandleType MnuTest::Create(const char *resName)
{
    return WndCreateWindow(nullptr, resName, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, 0);
}

// Looks the handle up afresh on each call, and gives null once the window has been destroyed.
WNDREC *MnuTest::Window(HandleType handle) { return WndGetWindowRecord(handle, nullptr); }

MNUREC *MnuTest::Menu(HandleType window, SystemClass sysClass)
{
    return static_cast<MNUREC *>(WndGetNextObjectRecord(Window(window), sysClass, SubClassTall, HandleTnone, nullptr));
}

MNUITMREC *MnuTest::Item(HandleType window, const char *resName)
{
    return static_cast<MNUITMREC *>(
        WndGetObjectRecord(Window(window), HandleTnone, SysClassTmenuitem, SubClassTall, resName));
}

std::string MnuTest::Var(const char *name)
{
    String value = nullptr;
    if (VarRetrieveGuiVariable(name, nullptr, DataTstring, &value, 0) != RtnOk)
        return "(none)";
    std::string text = value ? value : "";
    // The retrieved text is the caller's to free, except for the shared empty value, which was not
    // allocated for this call.
    if (value && value != NULL_CHARARRAY)
        MemFree(value);
    return text;
}

// A failed assertion returns from this helper alone; the calling test carries on.
void MnuTest::SetVar(const char *name, const char *value)
{
    ASSERT_EQ(VarModifyGuiVariable(name, nullptr, DataTstring, &value), RtnOk);
}

// The item must not be null. The mark operations route select through the callbacks set in SetUp,
// so check and radio items need no message from here.
void MnuTest::Choose(MNUITMREC *item)
{
    SHORT checked = 0;
    switch (item->itemClass) {
    case MnuItmClassTcheck:
        GuiQueryMenuCheckItemState(item, &checked);
        checked ? GuiClearMenuCheckItemState(item) : GuiSetMenuCheckItemState(item);
        break;
    case MnuItmClassTradio: MnuSetClearRadios(item); break;
    default: MnuItemActMsgRouter(item, ActMsgTenter, nullptr); break;
    }
}

// Depth 1 is the resting state of each stack. A higher number means a context was pushed and not
// popped, a lower one that too much was popped, as could happen when a handler destroys its window
// midway.
void MnuTest::ExpectContextsBalanced()
{
    EXPECT_EQ(AdmObjectDepth(), 1);
    EXPECT_EQ(AdmMessageDepth(), 1);
    EXPECT_EQ(AdmActionDepth(), 1);
}
