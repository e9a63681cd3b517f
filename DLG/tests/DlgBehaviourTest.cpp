// Behaviour of dialogs and items by class: system messages (with and without their
// parameters, and the ones that imitate a user's change), the entry field's modified
// colours, help, pop-ups, send-message actions and properties.
#include <functional>

#include "ADMPRO.h"
#include "DLGPRO.h"
#include "DLG_LOC.h"
#include "DlgTestSupport.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

class DlgBehaviourTest : public DlgTest {};

// The calls that change something, as "Name n1 n2 ..." (queries left out).
Strings effects()
{
    Strings out;
    for (const GuiFakeCall &c : GuiFakeCalls()) {
        if (c.name.rfind("GuiQuery", 0) == 0 || c.name.rfind("GuiFind", 0) == 0)
            continue;
        std::string line = c.name;
        for (LONG n : c.numbers)
            line += " " + std::to_string(n);
        out.push_back(line);
    }
    return out;
}

// ---- System messages -------------------------------------------------------------------------

struct SysCase {
    const char *what;
    DlgItmClassType itemClass;
    DlgItmFlags flags;
    std::function<void(DLGITMREC *, GuiFakeControl &)> setUp;
    SysMsgType msg;
    Strings params;
    Strings effects;
};

const Strings lines = {"Hello", "World", "Help"};

const SysCase sysCases[] = {
    {"setposition with one parameter", DlgItmClassTpushbutton, 0, nullptr, SysMsgTsetposition, {"3"}, {}},
    {"setposition", DlgItmClassTpushbutton, 0, nullptr, SysMsgTsetposition, {"3", "4"},
     {"GuiSetDialogItemPosition 3 4"}},
    {"setsize that does not convert", DlgItmClassTpushbutton, 0, nullptr, SysMsgTsetsize, {"x", "4"}, {}},
    {"setsize", DlgItmClassTpushbutton, 0, nullptr, SysMsgTsetsize, {"10", " 20 "}, {"GuiSetDialogItemSize 10 20"}},
    {"setsize with a number followed by a word", DlgItmClassTpushbutton, 0, nullptr, SysMsgTsetsize, {"10", "20x"}, {}},
    {"setfocus", DlgItmClassTentryfield, 0, nullptr, SysMsgTsetfocus, {}, {"GuiSetItemFocus"}},
    {"disable", DlgItmClassTstatic, 0, nullptr, SysMsgTdisable, {}, {"GuiDisableDialogItem"}},
    {"enable", DlgItmClassTstatic, 0, nullptr, SysMsgTenable, {}, {"GuiEnableDialogItem"}},
    {"hide", DlgItmClassTscrollbar, 0, nullptr, SysMsgThide, {}, {"GuiHideDialogItem"}},
    {"show", DlgItmClassTscrollbar, 0, nullptr, SysMsgTshow, {}, {"GuiShowDialogItem"}},
    {"minimize does nothing to items", DlgItmClassTpushbutton, 0, nullptr, SysMsgTminimize, {}, {}},
    {"setcheck on an unchecked box", DlgItmClassTcheckbox, 0, nullptr, SysMsgTsetcheck, {},
     {"GuiSetCheckBoxState"}},
    {"setcheck on a checked box", DlgItmClassTcheckbox, 0, [](DLGITMREC *, GuiFakeControl &c) { c.checked = 1; },
     SysMsgTsetcheck, {}, {}},
    {"clearcheck on a checked box", DlgItmClassTcheckbox, 0, [](DLGITMREC *, GuiFakeControl &c) { c.checked = 1; },
     SysMsgTclearcheck, {}, {"GuiClearCheckBoxState"}},
    {"clearcheck on an unchecked box", DlgItmClassTcheckbox, 0, nullptr, SysMsgTclearcheck, {}, {}},
    {"setcheck means nothing to a static", DlgItmClassTstatic, 0, nullptr, SysMsgTsetcheck, {}, {}},
    {"setradio", DlgItmClassTradiobutton, 0, nullptr, SysMsgTsetradio, {}, {"GuiSetRadioButtonState"}},
    {"settextposition", DlgItmClassTentryfield, 0, nullptr, SysMsgTsettextposition, {"5"},
     {"GuiSetEntryFieldTextPosition 5"}},
    {"settextposition without a parameter", DlgItmClassTentryfield, 0, nullptr, SysMsgTsettextposition, {}, {}},
    {"setsliderposition", DlgItmClassTscrollbar, 0, nullptr, SysMsgTsetsliderposition, {"30"},
     {"GuiSetScrollBarPos 30000"}},
    {"setsliderposition at the current position", DlgItmClassTscrollbar, 0,
     [](DLGITMREC *, GuiFakeControl &c) { c.scrollPos = 30; }, SysMsgTsetsliderposition, {"30"}, {}},
    {"setlistposition", DlgItmClassTlistbox, 0, nullptr, SysMsgTsetlistposition, {"2"}, {"GuiSetListBoxPosition 2"}},
    {"setlisthilite selects every line given", DlgItmClassTlistbox, 0, nullptr, SysMsgTsetlisthilite,
     {"1", "x", "2"}, {"GuiSelectListBoxLine 1 1 1", "GuiSelectListBoxLine 2 1 1"}},
    {"searchlist finds a part of a line, case-sensitive", DlgItmClassTlistbox, 0, nullptr, SysMsgTsearchlist,
     {"orl", "ELL"}, {"GuiSelectListBoxLine 1 1 1"}},
    {"combo box setlisthilite takes the first parameter", DlgItmClassTcombobox, 0, nullptr, SysMsgTsetlisthilite,
     {"1", "2"}, {"GuiSelectComboBoxLine 1 1"}},
    {"combo box searchlist", DlgItmClassTcombobox, 0, nullptr, SysMsgTsearchlist, {"elp"},
     {"GuiSelectComboBoxLine 2 1"}},
    {"combo box searchlist without a match", DlgItmClassTcombobox, 0, nullptr, SysMsgTsearchlist, {"zzz"}, {}},
};

TEST_F(DlgBehaviourTest, SystemMessagesByClass)
{
    int n = 0;
    for (const SysCase &c : sysCases) {
        SCOPED_TRACE(c.what);
        const std::string dlg = "S" + std::to_string(n++);
        DialogTemplate t(dlg.c_str());
        DLGITMREC *item = t.Add(c.itemClass, "I", nullptr, c.flags);
        AddLog(AddHandler(&item->actionOns, ActMsgBit(ActMsgTselect) | ActMsgBit(ActMsgTposition)), "notified");
        HandleType w = OpenDialog(dlg.c_str());
        ASSERT_NE(w, 0);
        DLGITMREC *live = ItemOf(w, "I");
        GuiFakeFillListBox(live, lines);
        if (c.setUp)
            c.setUp(live, GuiFakeControlOf(live));
        GuiFakeClearCalls();
        TestLog().clear();
        ArgsList params = c.params.empty() ? nullptr : MakeArgs(c.params);

        EXPECT_EQ(DlgItemSysMsgRouter(live, c.msg, params), RtnOk);
        MemListFreeFree(params);
        EXPECT_EQ(effects(), c.effects);
        // Exactly the changes that a user could make send their message.
        std::size_t notifying = 0;
        for (const std::string &e : c.effects)
            for (const char *name : {"GuiSetCheckBoxState", "GuiClearCheckBoxState", "GuiSetRadioButtonState",
                                     "GuiSetScrollBarPos", "GuiSelectListBoxLine", "GuiSelectComboBoxLine"})
                notifying += e.rfind(name, 0) == 0;
        EXPECT_EQ(TestLog().size(), notifying);
    }
}

TEST_F(DlgBehaviourTest, SearchListSelectsTheFirstLineHoldingEachText)
{
    DialogTemplate t("D");
    DLGITMREC *list = t.Add(DlgItmClassTlistbox, "L", nullptr, DlgLBoxFmultipleselect);
    AddLog(AddHandler(&list->actionOns, ActMsgBit(ActMsgTselect)), "select");
    HandleType w = OpenDialog("D");
    DLGITMREC *live = ItemOf(w, "L");
    GuiFakeFillListBox(live, {"alpha", "beta", "gamma", "alphabet"});
    ArgsList params = MakeArgs({"alp", "gam", "zzz", "bet"});

    DlgItemSysMsgRouter(live, SysMsgTsearchlist, params);
    MemListFreeFree(params);
    EXPECT_EQ(GuiFakeControlOf(live).selected, (std::set<SHORT>{0, 1, 2}));
    EXPECT_EQ(TestLog(), (Strings{"select", "select", "select"}));
}

TEST_F(DlgBehaviourTest, SelectingLinesStopsWhenAHandlerDestroysTheWindow)
{
    DialogTemplate t("D");
    DLGITMREC *list = t.Add(DlgItmClassTlistbox, "L", nullptr, DlgLBoxFmultipleselect);
    ACTONREC *h = AddHandler(&list->actionOns, ActMsgBit(ActMsgTselect));
    AddLog(h, "select");
    AddCallC(h, "DestroySelf");
    HandleType w = OpenDialog("D");
    DLGITMREC *live = ItemOf(w, "L");
    GuiFakeFillListBox(live, lines);
    ArgsList params = MakeArgs({"0", "1", "2"});

    EXPECT_EQ(DlgItemSysMsgRouter(live, SysMsgTsetlisthilite, params), RtnOk);
    MemListFreeFree(params);
    EXPECT_EQ(TestLog(), Strings{"select"});
    EXPECT_EQ(GuiFakeCount("GuiSelectListBoxLine"), 1u);
}

TEST_F(DlgBehaviourTest, DialogSystemMessages)
{
    DialogTemplate t("D");
    for (ActMsgType m : {ActMsgTclose, ActMsgTsave, ActMsgTrefresh, ActMsgThelp})
        AddLog(AddHandler(&t.record()->actionOns, ActMsgBit(m)), std::to_string(m));
    HandleType w = OpenDialog("D");
    DLGREC *d = DialogOf(w);
    GuiFakeClearCalls();

    for (SysMsgType m : {SysMsgTsave, SysMsgTrefresh, SysMsgThelp, SysMsgTsetfocus, SysMsgTdisable, SysMsgTenable,
                         SysMsgThide, SysMsgTsetposition})
        EXPECT_EQ(DlgDialogSysMsgRouter(d, m, nullptr), RtnOk);
    EXPECT_EQ(TestLog(), (Strings{"13", "14", "15"}));
    EXPECT_EQ(GuiFakeTrace(), (Strings{"GuiSetWindowFocus:" + std::to_string(w), "GuiDisableWindow:" + std::to_string(w),
                                       "GuiEnableWindow:" + std::to_string(w)}));
    DlgDialogSysMsgRouter(d, SysMsgTclose, nullptr);
    EXPECT_EQ(TestLog().back(), "7");
}

// ---- Entry fields ----------------------------------------------------------------------------

TEST_F(DlgBehaviourTest, EntryFieldsShowTheModifiedColours)
{
    AdmModifyTolmoColor(TolmoPropTentryfieldmodfrg, 0x111111);
    AdmModifyTolmoColor(TolmoPropTentryfieldmodbkg, 0x222222);
    AdmModifyTolmoColor(TolmoPropTentryfieldmodbrdr, 0x333333);
    DialogTemplate t("D");
    t.Add(DlgItmClassTentryfield, "Auto", nullptr, DlgEntFautocolor);
    t.Add(DlgItmClassTentryfield, "Typing", nullptr, DlgEntFautocolor | DlgEntFmodifiedmessage);
    t.Add(DlgItmClassTentryfield, "Plain", nullptr, DlgEntFmodifiedmessage);
    HandleType w = OpenDialog("D");
    const Strings modified = {"GuiModifyEntryField 1118481 2236962 3355443"};
    auto run = [](DLGITMREC *item, std::initializer_list<ActMsgType> msgs) {
        GuiFakeClearCalls();
        for (ActMsgType m : msgs)
            DlgItemActMsgRouter(item, m, nullptr);
        return effects();
    };

    DLGITMREC *autoColor = ItemOf(w, "Auto");
    EXPECT_EQ(run(autoColor, {ActMsgTgainfocus, ActMsgTmodified}), Strings{}) << "keeps its colours while typed in";
    EXPECT_EQ(run(autoColor, {ActMsgTlosefocus}), modified);
    EXPECT_EQ(run(autoColor, {ActMsgTgainfocus, ActMsgTlosefocus}), Strings{}) << "unchanged this time";
    EXPECT_EQ(run(ItemOf(w, "Typing"), {ActMsgTgainfocus, ActMsgTmodified}), modified);
    EXPECT_EQ(run(ItemOf(w, "Plain"), {ActMsgTmodified, ActMsgTlosefocus}), Strings{});
}

// ---- Help and pop-ups ------------------------------------------------------------------------

TEST_F(DlgBehaviourTest, HelpComesFromTheItemElseTheDialogElseTheWindow)
{
    DialogTemplate t("D");
    t.Add(DlgItmClassTpushbutton, "P");
    HandleType w = OpenDialog("D");
    DLGITMREC *item = ItemOf(w, "P");
    DLGREC *d = DialogOf(w);
    item->help->name = Text("ItemHelp");
    d->help->name = Text("DialogHelp");
    Window(w)->help->name = Text("WindowHelp");
    auto shown = [item] {
        GuiFakeClearCalls();
        DlgItemActMsgRouter(item, ActMsgThelp, nullptr);
        auto calls = GuiFakeCallsOf("GuiInvokeHelp");
        return calls.size() == 1 ? calls[0].texts[0] : std::to_string(calls.size()) + " calls";
    };

    EXPECT_EQ(shown(), "ItemHelp");
    MemFree(item->help->name);
    item->help->name = nullptr;
    EXPECT_EQ(shown(), "DialogHelp");
    MemFree(d->help->name);
    d->help->name = nullptr;
    EXPECT_EQ(shown(), "WindowHelp");
}

TEST_F(DlgBehaviourTest, PopupsOpenAtThePointerForActionMessagesOnly)
{
    DialogTemplate t("D");
    DLGITMREC *p = t.Add(DlgItmClassTpushbutton, "P");
    AddInvokePopup(AddHandler(&p->actionOns, ActMsgBit(ActMsgTenter), {"U"}), "Pop");
    AddInvokePopup(AddHandler(&t.record()->actionOns, ActMsgBit(ActMsgTenter)), "DialogPop");
    HandleType w = OpenDialog("D");
    DLGITMREC *item = ItemOf(w, "P");
    GuiFakeClearCalls();

    DlgItemActMsgRouter(item, ActMsgTenter, nullptr);
    DlgItemUserMsgRouter(item, "U", nullptr);
    DlgDialogActMsgRouter(DialogOf(w), ActMsgTenter, nullptr);
    auto calls = GuiFakeCallsOf("GuiInvokePopup");
    ASSERT_EQ(calls.size(), 2u) << "a dialog opens no pop-up";
    EXPECT_EQ(calls[0].numbers, (std::vector<LONG>{w, item->handle, 0, ActMsgTenter}));
    EXPECT_EQ(calls[0].texts, Strings{"Pop"});
    EXPECT_EQ(calls[1].numbers, (std::vector<LONG>{w, item->handle, 0, 0}));
}

TEST_F(DlgBehaviourTest, SendMessageEvaluatesItsParametersAndComesFromTheItem)
{
    DialogTemplate t("D");
    DLGITMREC *p = t.Add(DlgItmClassTpushbutton, "P");
    AddSendToSelf(AddHandler(&p->actionOns, ActMsgBit(ActMsgTenter)), "Echo", SysMsgTnone, {"a", "b"});
    AddCallC(AddHandler(&p->actionOns, 0, {"Echo"}), "LogContext");
    HandleType w = OpenDialog("D");
    DLGITMREC *item = ItemOf(w, "P");

    DlgItemActMsgRouter(item, ActMsgTenter, nullptr);
    EXPECT_EQ(TestLog(), Strings{std::to_string(w) + ",3,3," + std::to_string(item->handle) + ":0:Echo:a,b"});
}

// ---- Properties ------------------------------------------------------------------------------

// A property of the item read through a property variable's path (by its class's handler),
// as text; "<failed>" when the read fails.
std::string property(DLGITMREC *item, PropType code)
{
    OBJIDREC id{item->owner->handle, SysClassTdialogitem, item->itemClass, item->handle};
    String text = nullptr;
    RtnStatus rc = VarRetrieveObjectProperty(&id, nullptr, code, 0, 0, nullptr, DataTstring, &text, nullptr, 0);
    std::string value = rc == RtnOk ? (text ? text : "") : "<failed>";
    MemFree(text);
    return value;
}

// The list form of a property, as texts.
Strings propertyList(DLGITMREC *item, PropType code, std::int16_t type = DataTstring)
{
    void *list = nullptr;
    OBJIDREC id{item->owner->handle, SysClassTdialogitem, item->itemClass, item->handle};
    String scalar = nullptr;
    if (VarRetrieveObjectProperty(&id, nullptr, code, 0, 9999, nullptr, type, &scalar, &list, 0) != RtnOk)
        return {"<failed>"};
    MemFree(scalar);
    Strings out;
    for (MemIndex i = 0; i < MemListCount(list); ++i)
        out.push_back(type == DataTstring ? static_cast<String *>(list)[i] : std::to_string(static_cast<SHORT *>(list)[i]));
    if (type == DataTstring)
        MemListFreeFree(list);
    else
        MemListFree(list);
    return out;
}

struct PropCase {
    const char *item;
    PropType code;
    std::string expected;
};

TEST_F(DlgBehaviourTest, PropertiesByClass)
{
    DialogTemplate t("D");
    DLGITMREC *p = t.Add(DlgItmClassTpushbutton, "P");
    p->u.pushButton.label = Lit("OK");
    DLGITMREC *c = t.Add(DlgItmClassTcheckbox, "C");
    c->u.checkBox.onValue = Lit("Yes");
    c->u.checkBox.offValue = Lit("No");
    c->u.checkBox.var = GuiVar("Chk$");
    DLGITMREC *r1 = t.Add(DlgItmClassTradiobutton, "R1");
    r1->u.radioButton.value = Lit("first");
    DLGITMREC *r2 = t.Add(DlgItmClassTradiobutton, "R2");
    r2->u.radioButton.value = Lit("second");
    t.Add(DlgItmClassTscrollbar, "S");
    t.Add(DlgItmClassTentryfield, "E");
    t.Add(DlgItmClassTentryfield, "M", nullptr, DlgEntFmultiline);
    t.Add(DlgItmClassTgroup, "G");
    DLGITMREC *st = t.Add(DlgItmClassTstatic, "T");
    st->u.staticText.label = Text("Label$");
    DLGITMREC *list = t.Add(DlgItmClassTlistbox, "L");
    t.Column(list, DlgLstColTcount, "5");
    t.Column(list, DlgLstColTcount, "3");
    DLGITMREC *combo = t.Add(DlgItmClassTcombobox, "CB");
    SetGui("Chk$", "Maybe");
    SetGui("Label$", "From a variable");
    HandleType w = OpenDialog("D");
    ASSERT_NE(w, 0);
    GuiFakeControlOf(ItemOf(w, "R2")).checked = 1;
    GuiFakeControlOf(ItemOf(w, "S")).scrollPos = 12.5f;
    GuiFakeControlOf(ItemOf(w, "E")).text = "typed";
    GuiFakeControlOf(ItemOf(w, "M")).text = "a\nb\nc";
    DLGITMREC *liveList = ItemOf(w, "L");
    GuiFakeFillListBox(liveList, {"ab   cde", "  x", "12345678"});
    GuiFakeControlOf(liveList).selected = {0};
    GuiFakeControlOf(ItemOf(w, "CB")).text = "entry";
    GuiFakeFillListBox(ItemOf(w, "CB"), {"one", "two"});
    GuiFakeSetOutputs("GuiQueryDialogItemSize", {40, 12});
    GuiModifyPushButton(ItemOf(w, "P"), nullptr, 0xFF0000, -1);
    (void)combo;

    const PropCase cases[] = {
        {"P", ObjPropTname, "P"},
        {"P", ObjPropTresourceid, "P"},
        {"P", ObjPropTsubclass, "3"},
        {"P", ObjPropTsystemclass, "3"},
        {"P", ObjPropThandle, std::to_string(ItemOf(w, "P")->handle)},
        {"P", ObjPropTwindowhandle, std::to_string(w)},
        {"P", ObjPropTlabel, "OK"},
        {"P", ObjPropTwidth, "40"},
        {"P", ObjPropTheight, "12"},
        {"P", ObjPropTforegroundcolor, "16711680"},
        {"P", ObjPropTbackgroundcolor, "0"},
        {"P", ObjPropTbordercolor, "<failed>"},
        {"P", ObjPropTvalue, "<failed>"},
        {"C", ObjPropTvalue, "No"},
        {"C", ObjPropTbordercolor, ""},
        {"R1", ObjPropTvalue, "0"},
        {"R2", ObjPropTvalue, "second"},
        {"R2", ObjPropTbordercolor, "<failed>"},
        {"S", ObjPropTvalue, "12.5"},
        {"E", ObjPropTvalue, "typed"},
        {"E", ObjPropTcount, ""},
        {"M", ObjPropTcount, "3"},
        {"G", ObjPropTforegroundcolor, "<failed>"},
        {"G", ObjPropTname, "G"},
        {"T", ObjPropTlabel, "From a variable"},
        {"L", ObjPropTcount, "3"},
        {"L", ObjPropTindex, "0"},
        {"L", ObjPropTsize, "8"},
        {"L", ObjPropTvalue, "ab   cde"},
        {"CB", ObjPropTvalue, "entry"},
        {"CB", ObjPropTcount, "2"},
        {"CB", ObjPropTindex, "-1"},
    };
    for (const PropCase &pc : cases)
        EXPECT_EQ(property(ItemOf(w, pc.item), pc.code), pc.expected) << pc.item << " property " << pc.code;

    // The columns of the selected line: each its own part, cut at both ends.
    DLGITMREC *first = liveList->u.listBox.firstChild;
    DLGITMREC *second = first->next;
    EXPECT_EQ(property(first, ObjPropTvalue), "ab");
    EXPECT_EQ(property(second, ObjPropTvalue), "cde");
    EXPECT_EQ(property(first, ObjPropTsize), "5");
    EXPECT_EQ(property(second, ObjPropTcount), "3");
    EXPECT_EQ(property(second, ObjPropTindex), "0");
    EXPECT_EQ(property(second, ObjPropTforegroundcolor), "");
    GuiFakeControlOf(liveList).selected.clear();
    EXPECT_EQ(property(ItemOf(w, "L"), ObjPropTindex), "-1");
    EXPECT_EQ(property(ItemOf(w, "L"), ObjPropTvalue), "");
    EXPECT_EQ(property(second, ObjPropTvalue), "");

    // The dialog's own.
    DLGREC *d = DialogOf(w);
    OBJIDREC id{static_cast<HandleType>(w), SysClassTdialog, 0, d->handle};
    String text = nullptr;
    ASSERT_EQ(VarRetrieveObjectProperty(&id, nullptr, ObjPropTsystemclass, 0, 0, nullptr, DataTstring, &text, nullptr, 0),
              RtnOk);
    EXPECT_STREQ(text, "1");
    MemFree(text);
    text = nullptr;
    EXPECT_EQ(DlgDialogPropHandler(d, ObjPropTname, 0, 0, nullptr, DataTstring, &text, nullptr, 0), RtnOk);
    EXPECT_STREQ(text, "D");
    MemFree(text);
    EXPECT_EQ(DlgDialogPropHandler(d, ObjPropTvalue, 0, 0, nullptr, DataTstring, &text, nullptr, 0), RtnError);
}

TEST_F(DlgBehaviourTest, ListPropertiesGiveEveryValue)
{
    DialogTemplate t("D");
    DLGITMREC *list = t.Add(DlgItmClassTlistbox, "L", nullptr, DlgLBoxFmultipleselect);
    t.Column(list, DlgLstColTcount, "4");
    t.Column(list, DlgLstColTcount, "4");
    t.Add(DlgItmClassTentryfield, "M", nullptr, DlgEntFmultiline);
    HandleType w = OpenDialog("D");
    DLGITMREC *live = ItemOf(w, "L");
    GuiFakeFillListBox(live, {"abc def", "xy", "1234 567", "q"});
    GuiFakeControlOf(live).selected = {0, 1, 2};
    GuiFakeControlOf(ItemOf(w, "M")).text = "one\ntwo\n";

    EXPECT_EQ(propertyList(live, ObjPropTindex, DataTshort), (Strings{"0", "1", "2"}));
    EXPECT_EQ(propertyList(live, ObjPropTvalue), (Strings{"abc def", "xy", "1234 567"}));
    DLGITMREC *second = live->u.listBox.firstChild->next;
    // Lines shorter than the column's start are left out.
    EXPECT_EQ(propertyList(second, ObjPropTvalue), (Strings{"def", "567"}));
    EXPECT_EQ(propertyList(second, ObjPropTindex, DataTshort), (Strings{"0", "1", "2"}));
    EXPECT_EQ(propertyList(ItemOf(w, "M"), ObjPropTvalue), (Strings{"one\n", "two\n"}));
}

struct CutCase {
    const char *line;
    int offset, width;
    const char *expected;  // null: no value
};

TEST(DlgColumnPart, CutsTheColumnsPartOutOfALine)
{
    const CutCase cases[] = {
        {"ab   cde", 0, 5, "ab"},   {"ab   cde", 5, 3, "cde"}, {"  x  y  ", 0, 8, "x  y"},
        {"abc", 5, 3, ""},          {"", 0, 5, nullptr},      {nullptr, 0, 5, nullptr},
        {"     z", 0, 5, ""},       {"abcdefgh", 2, 3, "cde"}, {"abcdefgh", 6, 10, "gh"},
        {"abcdefgh", 0, 0, ""},     {"x", 0, 1, "x"},
    };
    for (const CutCase &c : cases) {
        String part = dlgColumnPart(c.line, {nullptr, c.offset, c.width});
        if (c.expected)
            EXPECT_STREQ(part, c.expected) << (c.line ? c.line : "(null)") << " " << c.offset << "+" << c.width;
        else
            EXPECT_EQ(part, nullptr);
        MemFree(part);
    }
}

}  // namespace
