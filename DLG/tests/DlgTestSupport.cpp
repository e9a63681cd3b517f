// DlgTestSupport.cpp: the dialog tests' fixture and builders.
#include "DlgTestSupport.h"

#include <cstring>

#include "ACTPRO.h"
#include "ADMPRO.h"
#include "DBGPRO.h"
#include "DLGPRO.h"
#include "MEMPRO.h"
#include "RES_PRO.h"
#include "TestSupport.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

// The builders set only the fields they need and count on the rest being zero or null, for
// instance next, which appendToChain does not set.
template <class T>
T *newRecord()
{
    return static_cast<T *>(MemCalloc(1, sizeof(T)));
}

// Walks the links by address, so an empty chain and the end of a long one are the same case: with
// no records the loop does not run and the record becomes the head. The record's own next must
// already be null.
template <class T>
void appendToChain(T **chain, T *record)
{
    while (*chain)
        chain = &(*chain)->next;
    *chain = record;
}

ACTREC *appendAction(ACTONREC *handler, ActType type)
{
    auto *a = newRecord<ACTREC>();
    a->type = type;
    appendToChain(&handler->actions, a);
    return a;
}

// A null entry counts as empty text but keeps its comma, so "a", null, "b" gives "a,,b". An empty
// list gives empty text.
std::string joined(ArgsList args)
{
    std::string text;
    for (MemIndex i = 0; i < MemListCount(args); ++i)
        text += (i ? "," : "") + std::string(args[i] ? args[i] : "");
    return text;
}

// One entry per call, even for a call without arguments, which logs an empty text; a test can
// therefore count calls by the size of the log.
void *logFunction(ArgsList args)
{
    TestLog().push_back(joined(args));
    return nullptr;
}

// Reads the variable when the handler runs, so the entry shows the value at that moment and not
// the one left at the end of the test.
void *logVar(ArgsList args)
{
    if (MemListCount(args))
        TestLog().push_back(std::string(args[0]) + "=" + GuiValue(args[0]));
    return nullptr;
}

void *logContext(ArgsList)
{
    // These start values are what is logged for anything the queries do not fill in.
    HandleType w = 0, o = 0;
    SystemClass c = SysClassTnone;
    SubClass s = 0;
    AdmQueryObject(&w, &c, &s, &o);
    const char *user = nullptr;
    ActMsgType msg = ActMsgTnone;
    ArgsList params = nullptr;
    AdmQueryMessage(&user, &msg, &params);
    std::string text = std::to_string(w) + "," + std::to_string(c) + "," + std::to_string(s) + "," +
                       std::to_string(o) + ":" + std::to_string(msg) + ":" + (user ? user : "");
    // Without a user message and parameters the entry ends in the second colon: window 3, class 2,
    // subclass 0, object 7 and message 5 give "3,2,0,7:5:".
    if (MemListCount(params))
        text += ":" + joined(params);
    TestLog().push_back(text);
    return nullptr;
}

// Finds the window through the object context, so it needs no arguments and must be called from a
// running handler. The item whose handler this is goes with the window.
void *destroySelf(ArgsList)
{
    HandleType w = 0;
    AdmQueryObject(&w, nullptr, nullptr, nullptr);
    WndDestroyWindow(WndGetWindowRecord(w, nullptr));
    return nullptr;
}

// The fake keeps the record untyped and const. The cast holds only for calls made on dialog items,
// so hook this up to no other kind of call.
DLGITMREC *itemOf(const GuiFakeCall &c) { return const_cast<DLGITMREC *>(static_cast<const DLGITMREC *>(c.record)); }

void routeSelect(const GuiFakeCall &c) { DlgItemActMsgRouter(itemOf(c), ActMsgTselect, nullptr); }

// Not reset by SetUp, so instance names (W1, W2 and so on) stay distinct across all tests of the
// process.
int windowCount = 0;

}  // namespace

Strings &TestLog()
{
    static Strings log;
    return log;
}

// ---- Values and variables --------------------------------------------------------------------

String Text(const std::string &text) { return MemStrDup(text.c_str()); }
// The leading quote marks the rest as literal text, and there is no closing one. Lit("OK") is the
// text OK, while Text("Caption$") in the same kind of field names a variable to read.
String Lit(const std::string &text) { return Text("\"" + text); }

// varHi stays null, which makes this a reference to a single variable. The name is itself a value
// string and so needs the quote of Lit.
VARREC *GuiVar(const std::string &name)
{
    auto *v = newRecord<VARREC>();
    v->vtype = VarTgui;
    v->u.gui.varLo = newRecord<GUIVARREC>();
    v->u.gui.varLo->varName = Lit(name);
    return v;
}

VARREC *GuiArray(const std::string &name, int first)
{
    VARREC *v = GuiVar(name);
    v->u.gui.varLo->index = Lit(std::to_string(first));
    v->u.gui.varHi = newRecord<GUIVARREC>();
    v->u.gui.varHi->varName = Lit(name);
    // The "-" index in the upper reference stands for the last element, so the range follows the
    // array as it grows or shrinks.
    v->u.gui.varHi->index = Lit("-");
    return v;
}

std::string GuiValue(const std::string &name)
{
    String text = nullptr;
    if (VarRetrieveGuiVariable(name.c_str(), nullptr, DataTstring, &text, 0) != RtnOk) {
        MemFree(text);
        return "<none>";
    }
    std::string value = text ? text : "";
    MemFree(text);
    return value;
}

void SetGui(const std::string &name, const std::string &value)
{
    const char *text = value.c_str();
    // A failed assertion leaves only this function: the test is marked as failed but goes on.
    ASSERT_EQ(VarModifyGuiVariable(name.c_str(), nullptr, DataTstring, &text), RtnOk) << name;
}

COLORREC *WholeColor(const char *value)
{
    auto *c = newRecord<COLORREC>();
    c->color = Text(value);
    return c;
}

COLORREC *ComponentColor(const char *red, const char *green, const char *blue, LONG rgb)
{
    auto *c = newRecord<COLORREC>();
    // A component left null is taken from the stored rgb when the colour is worked out.
    c->red = red ? Text(red) : nullptr;
    c->green = green ? Text(green) : nullptr;
    c->blue = blue ? Text(blue) : nullptr;
    c->rgb = rgb;
    return c;
}

// ---- Event handlers --------------------------------------------------------------------------

EXPRREC *Condition(bool holds)
{
    auto *list = static_cast<EXPRREC *>(MemListMalloc(DataTrecord, 4, sizeof(EXPRREC)));
    EXPRREC entries[4] = {};
    // The expression is a header, a constant 1 or 0, the conditional operator that tests it, and a
    // closing header entry whose value stays 0.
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

ArgsList MakeArgs(const Strings &texts)
{
    auto list = static_cast<ArgsList>(MemListMalloc(DataTstring, 4, 0));
    for (const std::string &t : texts) {
        // Each entry gets its own copy, so the list does not depend on the caller's strings.
        String copy = Text(t);
        MemListInsert(&list, MemListMaxEntries, &copy);
    }
    return list;
}

ACTONREC *AddHandler(ACTONREC **chain, ActMsgMask mask, const Strings &userMsgs, EXPRREC *condition)
{
    auto *h = newRecord<ACTONREC>();
    h->actMsgMask = mask;
    h->conditional = condition;
    // Without user messages the mask stays null instead of becoming an empty list.
    if (!userMsgs.empty())
        h->userMsgMask = MakeArgs(userMsgs);
    appendToChain(chain, h);
    return h;
}

ACTREC *AddCallC(ACTONREC *handler, const char *function, const Strings &args)
{
    ACTREC *a = appendAction(handler, ActTcallc);
    a->u.callC.procName = Lit(function);
    Strings values;
    // The quote makes each argument a literal: "Pos!" reaches logVar as the name of the variable
    // and not as its value.
    for (const std::string &arg : args)
        values.push_back("\"" + arg);
    if (!values.empty())
        a->u.callC.args = MakeArgs(values);
    return a;
}

ACTREC *AddLog(ACTONREC *handler, const std::string &text) { return AddCallC(handler, "Log", {text}); }

ACTREC *AddSendToSelf(ACTONREC *handler, const char *userMsg, SysMsgType sysMsg, const Strings &params)
{
    ACTREC *a = appendAction(handler, ActTsendmessage);
    auto *t = newRecord<TARGETOBJECTREC>();
    // Each part of the target is a "self" value, settled when the action runs, so the same
    // template works for whichever live item sends it.
    t->appId = {nullptr, TargetFhandle, HandleTself};
    t->windowId = {nullptr, TargetFhandle, HandleTself};
    t->objectId = {nullptr, TargetFhandle, HandleTself};
    t->subclass = {nullptr, TargetFhandle, SubClassTself};
    t->sysclass = SysClassTself;
    a->u.sendMsg.target = t;
    a->u.sendMsg.userMsg = userMsg ? Text(userMsg) : nullptr;
    a->u.sendMsg.sysMsg = sysMsg;
    if (!params.empty()) {
        Strings values;
        for (const std::string &p : params)
            values.push_back("\"" + p);
        a->u.sendMsg.params = MakeArgs(values);
    }
    return a;
}

ACTREC *AddInvokePopup(ACTONREC *handler, const char *popup)
{
    ACTREC *a = appendAction(handler, ActTinvokepopup);
    a->u.invokePopup.popResName = Lit(popup);
    return a;
}

// ---- Dialogs and windows ---------------------------------------------------------------------

DialogTemplate::DialogTemplate(const char *resName) : dialog_(newRecord<DLGREC>())
{
    dialog_->sysClass = SysClassTdialog;
    dialog_->resName = Text(resName);
    dialog_->help = newRecord<HELPIDREC>();
    // Registered before it has items; Add then extends this same record. There is no destructor,
    // because the store frees the record.
    MemListInsert(&DlgTemplateListHead, MemListMaxEntries, &dialog_);
}

DLGITMREC *DialogTemplate::Add(DlgItmClassType itemClass, const char *resName, DLGITMREC *parent,
                               DlgItmFlags flags)
{
    auto *item = newRecord<DLGITMREC>();
    item->sysClass = SysClassTdialogitem;
    item->itemClass = itemClass;
    item->resName = Text(resName);
    item->flags = flags;
    item->help = newRecord<HELPIDREC>();
    item->parent = parent;
    DLGITMREC **chain = parent ? &DlgItmChildren(parent)->firstChild : &dialog_->firstItem;
    DLGITMREC *prev = nullptr;
    // Walked here and not with appendToChain, because the item also needs its predecessor. The
    // first item of a chain keeps a null prev.
    while (*chain) {
        prev = *chain;
        chain = &(*chain)->next;
    }
    *chain = item;
    item->prev = prev;
    return item;
}

DLGITMREC *DialogTemplate::Column(DLGITMREC *list, DlgLstColType type, const char *width, const char *format)
{
    // Columns all share the name "col", so reach them through the returned pointer and not by
    // name.
    DLGITMREC *c = Add(DlgItmClassTlistcolumn, "col", list);
    c->u.listColumn.colType = type;
    c->u.listColumn.width = width ? Text(width) : nullptr;
    c->u.listColumn.format = format ? Text(format) : nullptr;
    return c;
}

HandleType OpenDialog(const char *dlgName)
{
    std::string instance = "W" + std::to_string(++windowCount);
    return WndCreateWindow(instance.c_str(), "W", nullptr, 0, nullptr, dlgName, nullptr, nullptr, nullptr, nullptr,
                           nullptr, 0);
}

WNDREC *Window(HandleType window) { return WndGetWindowRecord(window, nullptr); }

DLGREC *DialogOf(HandleType window)
{
    return static_cast<DLGREC *>(WndGetNextObjectRecord(Window(window), SysClassTdialog, SubClassTall, 0, nullptr));
}

DLGITMREC *ItemOf(HandleType window, const char *resName)
{
    return static_cast<DLGITMREC *>(
        WndGetObjectRecord(Window(window), HandleTnone, SysClassTdialogitem, SubClassTall, resName));
}

// ---- Fixture ---------------------------------------------------------------------------------

void DlgTest::SetUp()
{
    // Cleared before the modules start, so nothing from an earlier test shows up in the calls,
    // errors or log of this one.
    GuiFakeReset();
    TestClearErrors();
    TestLog().clear();
    // A failed assertion here skips the test body, but TearDown still runs.
    ASSERT_EQ(AdmStartModules({}), RtnOk);
    ASSERT_EQ(VarInitialize(), RtnOk);
    ASSERT_EQ(ActInitialize(), RtnOk);
    ASSERT_EQ(WndInitialize(), RtnOk);
    ASSERT_EQ(ResInitialize(), RtnOk);
    ASSERT_EQ(DlgInitialize(), RtnOk);
    ActRegisterCFunction("Log", logFunction, DataTnone);
    ActRegisterCFunction("LogVar", logVar, DataTnone);
    ActRegisterCFunction("LogContext", logContext, DataTnone);
    ActRegisterCFunction("DestroySelf", destroySelf, DataTnone);

    auto *w = newRecord<WNDREC>();
    w->sysClass = SysClassTwindow;
    w->resName = Text("W");
    w->flags = WndFmultipleinstance;
    w->help = newRecord<HELPIDREC>();
    w->cx = 200;
    w->cy = 100;
    MemListInsert(&WndTemplateListHead, MemListMaxEntries, &w);

    // The real layer sends these after the change; the fake leaves it to the test.
    for (const char *name : {"GuiSetCheckBoxState", "GuiClearCheckBoxState", "GuiSetRadioButtonState"})
        GuiFakeOnCall(name, routeSelect);
    GuiFakeOnCall("GuiSetScrollBarPos",
                  [](const GuiFakeCall &c) { DlgItemActMsgRouter(itemOf(c), ActMsgTposition, nullptr); });
    // A line selected with either number at zero routes nothing, so a list box can be selected
    // silently. The combo box hook below looks at one number only.
    GuiFakeOnCall("GuiSelectListBoxLine", [](const GuiFakeCall &c) {
        if (c.numbers[1] && c.numbers[2])
            DlgItemMessageRouter(itemOf(c), SysMsgTnone, nullptr, ActMsgTselect, nullptr);
    });
    GuiFakeOnCall("GuiSelectComboBoxLine", [](const GuiFakeCall &c) {
        if (c.numbers[1])
            DlgItemMessageRouter(itemOf(c), SysMsgTnone, nullptr, ActMsgTselect, nullptr);
    });
}

void DlgTest::TearDown()
{
    // The reverse of the start order, except that windows end before the resource store that holds
    // their templates.
    DlgTerminate();
    WndTerminate();
    ResTerminate();
    ActTerminate();
    VarTerminate();
    AdmTerminate();
    DbgSetSuppression(DbgSuppressEditor);
}

void DlgTest::WatchGui(const Strings &names)
{
    for (const std::string &name : names)
        GuiFakeOnCall(name, [](const GuiFakeCall &c) {
            const auto *item = static_cast<const DLGITMREC *>(c.record);
            // A "-" stands for a call without a record or an item without a name. Records are read
            // as dialog items, so watch only calls made on items.
            TestLog().push_back(c.name + ":" + (item && item->resName ? item->resName : "-"));
        });
}
