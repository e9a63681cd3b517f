// Routing of dialogs and dialog items: results without record or message, the contexts
// that handlers see, handler selection, container forwarding (also when a child's handler
// destroys the window) and the storing of each class's control state before the handlers.
#include <functional>

#include "ADMPRO.h"
#include "DLGPRO.h"
#include "DlgTestSupport.h"
#include "MEMPRO.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

// Sends action, user and system messages to dialogs and items through the routers and checks what
// they return, which handlers run and in what order. Handlers write to the test log and the fake
// GUI records its calls, so both sequences can be compared as text. The message routers take all
// three kinds of message and forward to the children of a container, while the routers for one
// kind work on the single object. State that opening a dialog may leave in the log or the call
// record is cleared before a check that depends on it.
class DlgRouteTest : public DlgTest {};

std::string names(const std::vector<GuiFakeCall> &calls)
{
    std::string text;
    // Joins the item names with blanks in call order. The recorded pointers are read here, so the
    // calls must concern dialog items that still exist.
    for (const GuiFakeCall &c : calls)
        text += (text.empty() ? "" : " ") + std::string(static_cast<const DLGITMREC *>(c.record)->resName);
    return text;
}

TEST_F(DlgRouteTest, RoutersWithoutRecordOrMessage)
{
    DialogTemplate t("D");
    t.Add(DlgItmClassTpushbutton, "P");
    HandleType w = OpenDialog("D");
    ASSERT_NE(w, 0);
    DLGREC *d = DialogOf(w);
    DLGITMREC *p = ItemOf(w, "P");
    struct Case {
        const char *what;
        // A std::function, since some rows capture the live dialog or item and others capture
        // nothing.
        std::function<RtnStatus()> route;
        RtnStatus expected;
    };
    // Dialogs and items differ: with a valid record but no message the dialog router returns RtnOk
    // and the item router RtnError. The user message routers differ in the same way on a null
    // record. An empty user message counts as none, just like null.
    const Case cases[] = {
        {"dialog, no record", [] { return DlgDialogMessageRouter(nullptr, SysMsgTnone, nullptr, ActMsgTenter, nullptr); }, RtnError},
        {"dialog, no message", [d] { return DlgDialogMessageRouter(d, SysMsgTnone, "", ActMsgTnone, nullptr); }, RtnOk},
        {"item, no record", [] { return DlgItemMessageRouter(nullptr, SysMsgTnone, nullptr, ActMsgTenter, nullptr); }, RtnError},
        {"item, no message", [p] { return DlgItemMessageRouter(p, SysMsgTnone, nullptr, ActMsgTnone, nullptr); }, RtnError},
        {"dialog user router", [] { return DlgDialogUserMsgRouter(nullptr, "U", nullptr); }, RtnOk},
        {"item user router", [] { return DlgItemUserMsgRouter(nullptr, "U", nullptr); }, RtnError},
        {"dialog action router", [] { return DlgDialogActMsgRouter(nullptr, ActMsgTenter, nullptr); }, RtnOk},
        {"item action router", [] { return DlgItemActMsgRouter(nullptr, ActMsgTenter, nullptr); }, RtnOk},
        {"dialog system router", [] { return DlgDialogSysMsgRouter(nullptr, SysMsgTclose, nullptr); }, RtnOk},
        {"item system router", [] { return DlgItemSysMsgRouter(nullptr, SysMsgTclose, nullptr); }, RtnOk},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.route(), c.expected) << c.what;
}

TEST_F(DlgRouteTest, HandlersSeeTheObjectAndMessageContexts)
{
    DialogTemplate t("D");
    AddCallC(AddHandler(&t.record()->actionOns, ActMsgBit(ActMsgTenter)), "LogContext");
    DLGITMREC *p = t.Add(DlgItmClassTpushbutton, "P");
    // One handler listens for the enter action and for the user message U, so both item calls
    // below reach it.
    AddCallC(AddHandler(&p->actionOns, ActMsgBit(ActMsgTenter), {"U"}), "LogContext");
    HandleType w = OpenDialog("D");
    ASSERT_NE(w, 0);
    DLGITMREC *item = ItemOf(w, "P");
    DLGREC *d = DialogOf(w);
    ArgsList params = MakeArgs({"x", "y"});

    EXPECT_EQ(DlgItemActMsgRouter(item, ActMsgTenter, params), RtnOk);
    EXPECT_EQ(DlgItemMessageRouter(item, SysMsgTnone, "U", ActMsgTnone, nullptr), RtnOk);
    EXPECT_EQ(DlgDialogMessageRouter(d, SysMsgTnone, nullptr, ActMsgTenter, nullptr), RtnOk);
    // The routers do not take over the parameter list; it is freed here, after the calls that use
    // it.
    MemListFreeFree(params);

    const std::string wh = std::to_string(w);
    // The parameters x,y appear in the first entry alone, because the other two calls pass null.
    // The user message shows up in the second entry, and the third carries the dialog's handle in
    // place of an item's.
    EXPECT_EQ(TestLog(), (Strings{wh + ",3,3," + std::to_string(item->handle) + ":1::x,y",
                                  wh + ",3,3," + std::to_string(item->handle) + ":0:U",
                                  wh + ",1,0," + std::to_string(d->handle) + ":1:"}));
    // Outside of routing the depths are 1, so what the routers stacked for the handlers has been
    // taken off again.
    EXPECT_EQ(AdmObjectDepth(), 1);
    EXPECT_EQ(AdmMessageDepth(), 1);
    EXPECT_EQ(AdmActionDepth(), 1);
}

TEST_F(DlgRouteTest, HandlersAreChosenByTheMessageBitAndTheirConditions)
{
    DialogTemplate t("D");
    DLGITMREC *p = t.Add(DlgItmClassTpushbutton, "P");
    AddLog(AddHandler(&p->actionOns, ActMsgBit(ActMsgTselect)), "select");
    // Same message bit as the handler before, but a false condition on the handler leaves out all
    // of its actions.
    AddLog(AddHandler(&p->actionOns, ActMsgBit(ActMsgTselect), {}, Condition(false)), "never");
    ACTONREC *h = AddHandler(&p->actionOns, ActMsgBit(ActMsgTenter));
    AddLog(h, "first");
    // Here the condition belongs to one action: it is skipped, and "third" after it still runs.
    AddLog(h, "skipped")->conditional = Condition(false);
    AddLog(h, "third");
    HandleType w = OpenDialog("D");
    DLGITMREC *item = ItemOf(w, "P");

    // 34 is 2 modulo 32.
    DlgItemActMsgRouter(item, static_cast<ActMsgType>(34), nullptr);
    DlgItemActMsgRouter(item, ActMsgTenter, nullptr);
    // No handler listens for this name, so the log gains no entry.
    DlgItemUserMsgRouter(item, "Nobody", nullptr);
    EXPECT_EQ(TestLog(), (Strings{"select", "first", "third"}));
}

TEST_F(DlgRouteTest, ContainersHandEveryMessageToTheirChildrenFirst)
{
    DialogTemplate t("D");
    DLGITMREC *g1 = t.Add(DlgItmClassTgroup, "G1");
    t.Add(DlgItmClassTpushbutton, "P1", g1);
    DLGITMREC *g2 = t.Add(DlgItmClassTgroup, "G2", g1);
    t.Add(DlgItmClassTpushbutton, "P2", g2);
    t.Add(DlgItmClassTcheckbox, "C3", g1);
    HandleType w = OpenDialog("D");
    // Drops the calls made while the dialog opened, so that the names below come from the routed
    // message alone.
    GuiFakeClearCalls();

    EXPECT_EQ(DlgItemMessageRouter(ItemOf(w, "G1"), SysMsgTdisable, nullptr, ActMsgTnone, nullptr), RtnOk);
    // Children come before their container at each level: P1, then P2 ahead of its group G2, then
    // C3, and G1 last.
    EXPECT_EQ(names(GuiFakeCallsOf("GuiDisableDialogItem")), "P1 P2 G2 C3 G1");
    // The action router alone does not forward.
    GuiFakeClearCalls();
    DlgItemSysMsgRouter(ItemOf(w, "G1"), SysMsgTenable, nullptr);
    EXPECT_EQ(names(GuiFakeCallsOf("GuiEnableDialogItem")), "G1");
}

TEST_F(DlgRouteTest, AChildThatDestroysTheWindowEndsTheForwarding)
{
    DialogTemplate t("D");
    DLGITMREC *g = t.Add(DlgItmClassTgroup, "G");
    // A message mask of 0 with the name U makes a handler that answers to the user message alone.
    AddLog(AddHandler(&g->actionOns, 0, {"U"}), "group");
    DLGITMREC *p1 = t.Add(DlgItmClassTpushbutton, "P1", g);
    ACTONREC *h = AddHandler(&p1->actionOns, 0, {"U"});
    AddLog(h, "p1");
    // Destroys the window in the middle of the handler. The next action of P1, the sibling P2 and
    // the group's own handler must then not run, which leaves "p1" as the whole log.
    AddCallC(h, "DestroySelf");
    AddLog(h, "p1 after");
    DLGITMREC *p2 = t.Add(DlgItmClassTpushbutton, "P2", g);
    AddLog(AddHandler(&p2->actionOns, 0, {"U"}), "p2");
    HandleType w = OpenDialog("D");
    // Taken while the window exists, because afterwards its record can no longer be read;
    // WndIsLive is asked with this copy.
    const WNDLIVEREC live = WndQueryLive(Window(w));

    EXPECT_EQ(DlgItemMessageRouter(ItemOf(w, "G"), SysMsgTnone, "U", ActMsgTnone, nullptr), RtnOk);
    EXPECT_FALSE(WndIsLive(live));
    EXPECT_EQ(TestLog(), Strings{"p1"});
    // Breaking off early must still unwind the contexts, hence the same depths as after normal
    // routing.
    EXPECT_EQ(AdmObjectDepth(), 1);
    EXPECT_EQ(AdmMessageDepth(), 1);
    EXPECT_EQ(AdmActionDepth(), 1);
}

TEST_F(DlgRouteTest, AnItemOfAnUnknownClassTakesNoSystemMessage)
{
    DialogTemplate t("D");
    t.Add(DlgItmClassTpushbutton, "P");
    HandleType w = OpenDialog("D");
    DLGITMREC *item = ItemOf(w, "P");
    GuiFakeClearCalls();
    // Set on the live item after opening, so that just the routing meets the unknown class. The
    // real class is put back before the test ends, so that closing the dialog finds a push button
    // again.
    item->itemClass = static_cast<DlgItmClassType>(42);
    EXPECT_EQ(DlgItemSysMsgRouter(item, SysMsgTdisable, nullptr), RtnOk);
    item->itemClass = DlgItmClassTpushbutton;
    EXPECT_EQ(GuiFakeCount("GuiDisableDialogItem"), 0u);
}

// ---- Storing the control's state -------------------------------------------------------------

struct StoreCase {
    const char *what;
    DlgItmClassType itemClass;
    DlgItmFlags flags;
    // If set, the item is bound to the whole array and expected lists its elements from (0) on.
    bool array;
    // Runs on the item of the open dialog and puts its fake control into the state to be stored.
    std::function<void(DLGITMREC *, GuiFakeControl &)> setUp;
    ActMsgType msg;
    Strings expected;  // V$, or V$(0), V$(1), ... for an array
};

void setCheckValues(DLGITMREC *item)
{
    // The texts that a set or cleared box stores, so a checked box gives Y and a cleared one N.
    item->u.checkBox.onValue = Lit("Y");
    item->u.checkBox.offValue = Lit("N");
}

const StoreCase storeCases[] = {
    {"checked box on select", DlgItmClassTcheckbox, 0, false,
     [](DLGITMREC *i, GuiFakeControl &c) {
         setCheckValues(i);
         c.checked = 1;
     }, ActMsgTselect, {"Y"}},
    {"cleared box on select", DlgItmClassTcheckbox, 0, false,
     [](DLGITMREC *i, GuiFakeControl &c) {
         setCheckValues(i);
         c.checked = 0;
     }, ActMsgTselect, {"N"}},
    {"check box on enter stores nothing", DlgItmClassTcheckbox, 0, false,
     [](DLGITMREC *i, GuiFakeControl &c) {
         setCheckValues(i);
         c.checked = 1;
     }, ActMsgTenter, {"<none>"}},
    {"radio button on select", DlgItmClassTradiobutton, 0, false,
     [](DLGITMREC *i, GuiFakeControl &) { i->u.radioButton.value = Lit("R2"); }, ActMsgTselect, {"R2"}},
    {"scroll bar on position", DlgItmClassTscrollbar, 0, false,
     [](DLGITMREC *, GuiFakeControl &c) { c.scrollPos = 42.5f; }, ActMsgTposition, {"42.5"}},
    {"scroll bar on line increment", DlgItmClassTscrollbar, 0, false,
     [](DLGITMREC *, GuiFakeControl &c) { c.scrollPos = 7; }, ActMsgTlineincrement, {"7"}},
    {"scroll bar on page decrement", DlgItmClassTscrollbar, 0, false,
     [](DLGITMREC *, GuiFakeControl &c) { c.scrollPos = 3; }, ActMsgTpagedecrement, {"3"}},
    {"scroll bar on select stores nothing", DlgItmClassTscrollbar, 0, false,
     [](DLGITMREC *, GuiFakeControl &c) { c.scrollPos = 3; }, ActMsgTselect, {"<none>"}},
    {"combo box text loses trailing blanks", DlgItmClassTcombobox, 0, false,
     [](DLGITMREC *, GuiFakeControl &c) { c.text = "abc   "; }, ActMsgTselect, {"abc"}},
    {"combo box of blanks stores the empty text", DlgItmClassTcombobox, 0, false,
     [](DLGITMREC *, GuiFakeControl &c) { c.text = "   "; }, ActMsgTmodified, {""}},
    {"entry field on modified", DlgItmClassTentryfield, 0, false,
     [](DLGITMREC *, GuiFakeControl &c) { c.text = "hello"; }, ActMsgTmodified, {"hello"}},
    {"entry field on lose focus stores nothing", DlgItmClassTentryfield, 0, false,
     [](DLGITMREC *, GuiFakeControl &c) { c.text = "hello"; }, ActMsgTlosefocus, {"<none>"}},
    {"multi-line field bound to a single variable", DlgItmClassTentryfield, DlgEntFmultiline, false,
     [](DLGITMREC *, GuiFakeControl &c) { c.text = "one\ntwo\n"; }, ActMsgTmodified, {"one\ntwo\n"}},
    {"multi-line field bound to an array", DlgItmClassTentryfield, DlgEntFmultiline, true,
     [](DLGITMREC *, GuiFakeControl &c) { c.text = "one\ntwo\n"; }, ActMsgTmodified, {"one\n", "two\n"}},
};

// Returns a reference, so the caller can assign the binding through it. The member must fit the
// item's class; entry fields take the default branch.
VARREC *&boundVariable(DLGITMREC *item)
{
    switch (item->itemClass) {
    case DlgItmClassTcheckbox: return item->u.checkBox.var;
    case DlgItmClassTradiobutton: return item->u.radioButton.var;
    case DlgItmClassTscrollbar: return item->u.scrollBar.var;
    case DlgItmClassTcombobox: return item->u.comboBox.var;
    default: return item->u.entryField.var;
    }
}

TEST_F(DlgRouteTest, EachClassStoresItsControlsStateBeforeItsHandlersRun)
{
    int n = 0;
    for (const StoreCase &c : storeCases) {
        SCOPED_TRACE(c.what);
        const std::string dlg = "S" + std::to_string(n++);
        // A variable of its own for each case, so that a value stored earlier cannot hide a
        // missing store. The fifth case gets VS4!, with the float suffix for a scroll bar, and the
        // last one the array VS13$.
        const std::string var = c.array ? "V" + dlg + "$" : "V" + dlg + (c.itemClass == DlgItmClassTscrollbar ? "!" : "$");
        DialogTemplate t(dlg.c_str());
        DLGITMREC *item = t.Add(c.itemClass, "I", nullptr, c.flags);
        // Binding and handler go into the template before it is opened; the control's state
        // follows afterwards on the live item.
        boundVariable(item) = c.array ? GuiArray(var) : GuiVar(var);
        // Logs the variable as the handler finds it; for an array that is element (0).
        AddCallC(AddHandler(&item->actionOns, ActMsgBit(c.msg)), "LogVar", {c.array ? var + "(0)" : var});
        HandleType w = OpenDialog(dlg.c_str());
        ASSERT_NE(w, 0);
        DLGITMREC *live = ItemOf(w, "I");
        c.setUp(live, GuiFakeControlOf(live));
        TestLog().clear();

        EXPECT_EQ(DlgItemActMsgRouter(live, c.msg, nullptr), RtnOk);
        Strings values;
        // Reads a single variable once, or the array elements in order: the text "one\ntwo\n" must
        // arrive as "one\n" in (0) and "two\n" in (1), with the line ends kept.
        for (std::size_t k = 0; k < c.expected.size(); ++k)
            values.push_back(GuiValue(c.array ? var + "(" + std::to_string(k) + ")" : var));
        EXPECT_EQ(values, c.expected);
        // The handler of the same message already saw the value.
        EXPECT_EQ(TestLog(), Strings{(c.array ? var + "(0)" : var) + "=" + c.expected[0]});
    }
}

}  // namespace
