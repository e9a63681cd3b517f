// The action dialogs: every one of the 26 action types loaded into its dialog's
// variables and saved back equal; the event dialog's masks; the lists of the targets and
// of the variable dialog; the calculate editor.
#include "ActTestSupport.h"
#include "RecordFixture.h"
#include "TOLMOTBL.h"

#include <map>
#include <set>

namespace {

// The handle that subscripts the dialog variables. Names such as "_REdVName$(7,1)" and the "7"
// passed to Call spell the same number out, so changing it means changing them too.
constexpr HandleType W = 7;

String L(const char *text) { return MemStrDup((std::string("\"") + text).c_str()); }
// Adds no quote, so the text counts as a reference; the copy is on the heap because the record
// that receives it is later destroyed with its texts.
String R(const char *ref) { return MemStrDup(ref); }

// A variable as the variable dialog saves it: a GUI reference named name.
VARREC *GuiVar(const char *name)
{
    // Handle 9 keeps this builder's variables apart from those of W, so building an action leaves
    // the dialog under test alone.
    SetText("_REdVarType$(9,0)", "GUI");
    SetText("_REdVName$(9,0)", name);
    VARREC *v = REdSaveVariable(9, 0);
    // Both patterns are cleared after the save, so that nothing typed for one variable reaches the
    // next one built.
    VarFreeGuiVariable("_REdV*$(9,*)");
    VarFreeGuiVariable("_REdVarType$(9,*)");
    return v;
}

TARGETOBJECTREC *Target(const char *sys, const char *sub, const char *wndName, const String *objs,
                        const char *objHandle)
{
    TARGETOBJECTREC *t = nullptr;
    // Exactly one of the two window arguments is set: without a name the window is "[Self]", with
    // one it is the name. The line texts show the result as wnd:[Self] or wnd:mainWnd.
    REdPutTargetObjects(&t, sys, sub, "[Self]", nullptr, wndName ? nullptr : "[Self]", wndName, objHandle, objs);
    return t;
}

TIMEVALUEREC *Time(const char *h, const char *m, const char *s, const char *ms)
{
    // A part passed as null stays null, which differs from the constant "0": Time("12", "0", "30",
    // nullptr) has no milliseconds at all, and the round trip must keep that difference.
    auto t = static_cast<TIMEVALUEREC *>(MemCalloc(1, sizeof(TIMEVALUEREC)));
    *t = {h ? L(h) : nullptr, m ? L(m) : nullptr, s ? L(s) : nullptr, ms ? L(ms) : nullptr};
    return t;
}

ACTREC *New(ActType type)
{
    // Zeroed, so members a case does not set are null; the timer case without a record relies on
    // it.
    auto a = static_cast<ACTREC *>(MemCalloc(1, sizeof(ACTREC)));
    a->type = type;
    return a;
}

// One action per case, with its fields set as the dialogs save them.
std::vector<std::pair<std::string, ACTREC *>> Actions()
{
    std::vector<std::pair<std::string, ACTREC *>> out;
    // The case name is also the key into the expected line texts of ActionLineTextsByType. A
    // renamed case is no longer found there and its line goes unchecked without a failure. The
    // caller owns the actions.
    auto add = [&](const std::string &name, ACTREC *a) { out.emplace_back(name, a); };
    ACTREC *a;

    a = New(ActTcallc);
    // The braces fill the members in declaration order, so reordering the record changes what is
    // set here. The arguments mix constants, which begin with a quote, and the reference x$.
    a->u.callC = {L("_REdDoIt"), nullptr, Texts({"\"one", "x$", "\"3"}), DataTnone, GuiVar("res%")};
    add("callc", a);
    a = New(ActTexecute);
    a->u.execute = {L("prog.exe"), Texts({"\"-v"})};
    add("execute", a);
    // This type has two forms, a single `name` or a list in `names`; each gets its own case
    // because the other member must come back null.
    a = New(ActTfreeguivar);
    a->u.freeGuiVar.name = L("old$");
    add("freeguivar one", a);
    a = New(ActTfreeguivar);
    a->u.freeGuiVar.names = Texts({"\"a$", "\"b%"});
    add("freeguivar several", a);
    a = New(ActTsetvar);
    // The source is either a variable or a constant value. This case sets the variable and a
    // format, the next one the value alone.
    a->u.setVar = {GuiVar("dst$"), GuiVar("src$"), nullptr, L("%5d")};
    add("setvar variable", a);
    a = New(ActTsetvar);
    a->u.setVar = {GuiVar("dst$"), nullptr, L("hello"), nullptr};
    add("setvar constant", a);
    a = New(ActTcalculate);
    a->u.calc.expr = Calc({"a% = 1", "b$ = \"x\""});
    add("calculate", a);
    a = New(ActTsendmessage);
    a->u.sendMsg = {Target("Dialog Item", "Push Button", "mainWnd", nullptr, "[Self]"), nullptr, nullptr,
                    SysMsgTrefresh};
    add("sendmessage system", a);
    a = New(ActTsendmessage);
    {
        // `objs` is freed right after Target has used it, so the target has to hold its own copies
        // of the object names. The user message is named and the system message is none, the
        // reverse of the case above.
        String *objs = Texts({"okBtn", "cancelBtn"});
        a->u.sendMsg = {Target("Dialog Item", "[All]", nullptr, objs, nullptr), MemStrDup("Go"),
                        Texts({"\"p1"}), SysMsgTnone};
        MemListFreeFree(objs);
    }
    add("sendmessage user to names", a);
    a = New(ActTdeletefile);
    a->u.delFile.file = L("old.txt");
    add("deletefile", a);
    // Both types are filled through the `renameFile` member, and the table supplies the case name,
    // here "ActTrenamefile" and "ActTcopyfile". A type whose data is laid out differently needs a
    // case of its own.
    for (ActType t : {ActTrenamefile, ActTcopyfile}) {
        a = New(t);
        a->u.renameFile = {L("a.txt"), L("b.txt")};
        add(DbgTypeName(actTypeTable, t), a);
    }
    a = New(ActTloadresourcegroup);
    a->u.loadResGroup = {L("app.db"), L("MAIN")};
    add("loadresourcegroup", a);
    a = New(ActTfreeresourcegroup);
    a->u.freeResGroup.groupName = L("MAIN");
    add("freeresourcegroup", a);
    a = New(ActTcreatewindow);
    // The record hangs off the action by pointer and is allocated apart from it. Some members stay
    // null on purpose, so that empty dialog fields have to save back as null and not as empty
    // texts.
    a->u.createWnd.pRec = static_cast<ACTCREATEWNDREC *>(MemCalloc(1, sizeof(ACTCREATEWNDREC)));
    *a->u.createWnd.pRec = {L("w1"), L("_tmplWnd"), L("parentWnd"), nullptr, L("_menu"), L("_dlg"),
                            nullptr, nullptr, L("_pop"), L("Title"), WndFmoveable | WndFresizable,
                            Texts({"\"arg"})};
    add("createwindow", a);
    for (ActType t : {ActTchangedirectory, ActTmakedirectory, ActTremovedirectory}) {
        // The three directory types are all written through `chDir`, as the database pairs below
        // share `delDBase` and `renameDBase`.
        a = New(t);
        a->u.chDir.directory = L("dir");
        add(DbgTypeName(actTypeTable, t), a);
    }
    a = New(ActTinvokepopup);
    a->u.invokePopup.popResName = L("_pop");
    add("invokepopup", a);
    for (ActType t : {ActTdeletedatabase, ActTclosedatabase}) {
        a = New(t);
        a->u.delDBase.database = L("x.db");
        add(DbgTypeName(actTypeTable, t), a);
    }
    for (ActType t : {ActTrenamedatabase, ActTcopydatabase}) {
        a = New(t);
        a->u.renameDBase = {L("x.db"), L("y.db")};
        add(DbgTypeName(actTypeTable, t), a);
    }
    a = New(ActTinitiatetimer);
    // Two of the time values are given and both are incomplete or mixed with null neighbours, so a
    // load or save that fills in a missing part shows up as a difference.
    a->u.initiateTimer.pRec = static_cast<ACTINITIMERREC *>(MemCalloc(1, sizeof(ACTINITIMERREC)));
    *a->u.initiateTimer.pRec = {L("tick"), L("mainWnd"), nullptr, Time("0", "0", "1", "500"), nullptr,
                                Time("12", "0", "30", nullptr), nullptr};
    add("initiatetimer partial times", a);
    a = New(ActTinitiatetimer);
    // `pRec` stays null here; loading, saving and printing the line have to cope with that.
    add("initiatetimer without record", a);
    a = New(ActTterminatetimer);
    a->u.terminateTimer.timer = L("tick");
    add("terminatetimer", a);
    a = New(ActTinvokemessagebox);
    // The message text contains a line break, which must survive the way through the dialog
    // variable.
    a->u.invokeMessageBox.pRec = static_cast<ACTMSGBOXREC *>(MemCalloc(1, sizeof(ACTMSGBOXREC)));
    *a->u.invokeMessageBox.pRec = {GuiVar("btn%"), L("Title"), L("two\nlines"), MsgBoxTyesno, MsgBoxSymTwarning,
                                   MsgBoxBtnTno};
    add("invokemessagebox", a);
    a = New(ActTinvokehelp);
    a->u.invokeHelp.help = {L("app.hlp"), L("panel1"), HelpTnone, 0};
    add("invokehelp", a);
    a = New(ActTinstallpopup);
    a->u.installPopup = {L("mainWnd"), nullptr, L("_pop"), Texts({"\"a"})};
    add("installpopup", a);
    a = New(ActTchangedrive);
    a->u.chDrive.drive = L("C:");
    add("changedrive", a);
    return out;
}

class ActVars : public ActTest {
protected:
    void SetUp() override
    {
        ActTest::SetUp();
        // Starts with an empty tree, but the edited object is still a push button named "okBtn";
        // the lists offered for "[Self]" depend on that.
        Open(nullptr);
    }
};

TEST_F(ActVars, EveryActionTypeLoadsAndSavesBackEqual)
{
    // Collects distinct types, since several types have more than one case: the 30 cases cover 26
    // types.
    std::set<ActType> types;
    for (auto &[name, action] : Actions()) {
        types.insert(action->type);
        REdActBufferPtr = action;
        Call(REdLoadActionGuiVars, {std::to_string(W)});
        ACTREC *loaded = nullptr;
        // The reference copy is made before the save, because the save puts a newly built action
        // into the buffer and `action` must not be read for its contents afterwards.
        ResCopyAction(action, &loaded);
        Call(REdSaveActionGuiVars, {std::to_string(W)});
        ASSERT_NE(REdActBufferPtr, nullptr) << name;
        EXPECT_NE(REdActBufferPtr, action) << name << ": the save builds a new action";
        // An empty difference means equal; otherwise the text appears in the failure message next
        // to the case name.
        EXPECT_EQ(FixtureDiff(loaded, REdActBufferPtr), "") << name;
        ResDestroyAction(loaded);
        MemFree(loaded);
        // ResDestroyAction releases what the action holds and MemFree the record itself, so both
        // are needed, in this order.
        ResDestroyAction(REdActBufferPtr);
        MemFree(REdActBufferPtr);
        // Cleared so that neither the next case nor the teardown meets the freed record.
        REdActBufferPtr = nullptr;
        // The dialog variables of handle 7 go after each case; otherwise a value left by one type
        // could make a field of the next look loaded. The patterns cover both suffixes and one or
        // two subscripts, plus three for the texts.
        VarFreeGuiVariable("*$(7,*)");
        VarFreeGuiVariable("*%(7,*)");
        VarFreeGuiVariable("*$(7)");
        VarFreeGuiVariable("*%(7)");
        VarFreeGuiVariable("*$(7,*,*)");
    }
    EXPECT_EQ(types.size(), 26u);
}

// Variables of every kind, for the variable texts of a set-variable line.
VARREC *Var(VarType kind)
{
    auto v = static_cast<VARREC *>(MemCalloc(1, sizeof(VARREC)));
    v->vtype = kind;
    switch (kind) {
    case VarTgui:
        // The two ends of a range over one array: the line prints the name once and then both
        // subscripts, as in gui:Arr$,1,9.
        v->u.gui.varLo = static_cast<GUIVARREC *>(MemCalloc(1, sizeof(GUIVARREC)));
        *v->u.gui.varLo = {R("Arr$"), R("1")};
        v->u.gui.varHi = static_cast<GUIVARREC *>(MemCalloc(1, sizeof(GUIVARREC)));
        *v->u.gui.varHi = {R("Arr$"), R("9")};
        break;
    case VarTdb:
        // The last member is null, so the printed text ends in a comma: db:DB,Person,Name$,Age,
        v->u.db.varLo = static_cast<DBVARREC *>(MemCalloc(1, sizeof(DBVARREC)));
        *v->u.db.varLo = {R("DB"), R("Person"), R("Name$"), R("Age"), nullptr};
        break;
    case VarTprofile:
        v->u.profile.var = static_cast<PROFILEVARREC *>(MemCalloc(1, sizeof(PROFILEVARREC)));
        *v->u.profile.var = {L("app.ini"), L("App"), nullptr};
        break;
    case VarTuser:
        // Four entries are one more than the line shows; it prints a, b, c and then "...".
        v->u.user.var = static_cast<USERVARREC *>(MemCalloc(1, sizeof(USERVARREC)));
        *v->u.user.var = {L("Kind"), Texts({"a", "b", "c", "d"})};
        break;
    case VarTdde:
        break;  // no part: the separators stay
    default:
        break;
    }
    return v;
}

TEST_F(ActVars, ActionLineTextsByType)
{
    // Builds an action from a target and a source variable, with neither a constant value nor a
    // format; a null source is allowed.
    auto setVar = [](VARREC *dst, VARREC *src) {
        ACTREC *a = New(ActTsetvar);
        a->u.setVar = {dst, src, nullptr, nullptr};
        return a;
    };
    std::vector<std::pair<ACTREC *, std::string>> cases;
    for (auto &[name, a] : Actions()) {
        // The expected texts cover selected cases, keyed by case name. The leading indent and
        // "ACTION" are added below, so the entries start at the type name.
        static const std::map<std::string, std::string> expected = {
            {"callc", "ActTcallc {\"_REdDoIt;\"one,x$,\"3}"},
            {"freeguivar several", "ActTfreeguivar {\"a$,\"b%}"},
            {"setvar constant", "ActTsetvar {dst:gui:\"dst$,;src:\"hello}"},
            {"calculate", "ActTcalculate {LET  a% = 1 ,LET  b$ = \"x\" }"},
            {"sendmessage system",
             "ActTsendmessage {SysMsgTrefresh;;sys:Dialog Item,sub:Push Button,app:[Self],wnd:mainWnd,obj:[Self]}"},
            {"sendmessage user to names",
             "ActTsendmessage {Go;\"p1;sys:Dialog Item,sub:[All],app:[Self],wnd:[Self],obj:okBtn,cancelBtn}"},
            {"ActTrenamefile", "ActTrenamefile {\"a.txt}"},
            {"loadresourcegroup", "ActTloadresourcegroup {\"app.db;\"MAIN}"},
            {"createwindow", "ActTcreatewindow {\"_tmplWnd;\"w1;\"Title}"},
            {"initiatetimer partial times", "ActTinitiatetimer {\"tick;\"mainWnd}"},
            {"initiatetimer without record", "ActTinitiatetimer }"},
            {"invokemessagebox", "ActTinvokemessagebox {\"Title;MsgBoxSymTwarning;MsgBoxTyesno}"},
            {"invokehelp", "ActTinvokehelp {\"app.hlp;\"panel1}"},
            {"installpopup", "ActTinstallpopup {\"_pop;\"mainWnd;\"a}"},
        };
        // Every action ends up with one owner: a listed one moves into `cases` and later into an
        // opened tree, any other is freed at once.
        auto found = expected.find(name);
        if (found != expected.end())
            cases.emplace_back(a, "     ACTION  " + found->second);
        else
            FixtureFree(a);
    }
    // Variable kinds the dialogs' cases do not reach are printed here, in pairs, so that one line
    // checks two kinds.
    cases.emplace_back(setVar(Var(VarTgui), Var(VarTdb)),
                       "     ACTION  ActTsetvar {dst:gui:Arr$,1,9;src:db:DB,Person,Name$,Age,}");
    cases.emplace_back(setVar(Var(VarTprofile), Var(VarTuser)),
                       "     ACTION  ActTsetvar {dst:prof:\"app.ini,\"App,;src:user:\"Kind,a,b,c,...}");
    // A dde variable with no part keeps its separators (dde:,,) and a null source leaves src:
    // empty.
    cases.emplace_back(setVar(Var(VarTdde), nullptr), "     ACTION  ActTsetvar {dst:dde:,,;src:}");
    for (auto &[action, line] : cases) {
        // Open takes the action over with its handler and frees it at the next Open or at
        // teardown. Such a tree has two lines, the handler at 0 and the action at 1.
        Open(Chain({Handler(0, {"Go"}, nullptr, {action})}));
        ASSERT_EQ(Lines().size(), 2u);
        EXPECT_EQ(Lines()[1], line);
    }
}

TEST_F(ActVars, ActionsWithoutTheirRecord)
{
    // A create-window action always saves a record; a message box loads its defaults.
    REdActBufferPtr = New(ActTcreatewindow);
    Call(REdLoadActionGuiVars, {"7"});
    // The load has to write this variable even without a record; a missing one would read as
    // -99999.
    EXPECT_EQ(Number("_REdParentWndName%(7)"), 0);
    Call(REdSaveActionGuiVars, {"7"});
    ASSERT_NE(REdActBufferPtr->u.createWnd.pRec, nullptr);
    EXPECT_EQ(REdActBufferPtr->u.createWnd.pRec->wndName, nullptr);
    ResDestroyAction(REdActBufferPtr);
    MemFree(REdActBufferPtr);
    REdActBufferPtr = New(ActTinvokemessagebox);
    Call(REdLoadActionGuiVars, {"7"});
    // The record pointer is null here, so the three names are the defaults of the load and not
    // stored values.
    EXPECT_EQ(Text("_REdMsgType$(7)"), "MsgBoxTok");
    EXPECT_EQ(Text("_REdMsgSymbol$(7)"), "MsgBoxSymTnone");
    EXPECT_EQ(Text("_REdMsgDefBtn$(7)"), "MsgBoxBtnTnone");
    // A set-variable source typed as a constant saves a value and no source variable.
    ResDestroyAction(REdActBufferPtr);
    MemFree(REdActBufferPtr);
    REdActBufferPtr = New(ActTsetvar);
    // Row 1 is the source. It is typed straight into the variables without a load, so the save
    // depends on these two texts; 42 comes back with the constant's leading quote.
    SetText("_REdVarType$(7,1)", "Constant");
    SetText("_REdVName$(7,1)", "42");
    Call(REdSaveActionGuiVars, {"7"});
    EXPECT_STREQ(REdActBufferPtr->u.setVar.value, "\"42");
    EXPECT_EQ(REdActBufferPtr->u.setVar.srcvar, nullptr);
}

TEST_F(ActVars, DialogFieldsOfTheSendMessageAction)
{
    REdActCurrentSysClass = SysClassTdialogitem;
    ACTREC *a = New(ActTsendmessage);
    a->u.sendMsg.userMsg = MemStrDup("Go");
    REdActBufferPtr = a;
    Call(REdLoadActionGuiVars, {"7"});
    // A user message is shown in quotes, while the action stores it without them.
    EXPECT_EQ(Text("_REdMessage$(7)"), "\"Go\"");
    EXPECT_EQ(Text("_REdSelfSysClass$(7)"), "Dialog Item");
    // refresh is the system message, Refresh a user message.
    SetText("_REdMessage$(7)", "refresh");
    Call(REdSaveActionGuiVars, {"7"});
    EXPECT_EQ(REdActBufferPtr->u.sendMsg.sysMsg, SysMsgTrefresh);
    EXPECT_EQ(REdActBufferPtr->u.sendMsg.userMsg, nullptr);
    SetText("_REdMessage$(7)", "Refresh");
    // This save starts from the action the first one left, so it also shows that the system
    // message goes back to none when a user message takes its place.
    Call(REdSaveActionGuiVars, {"7"});
    EXPECT_EQ(REdActBufferPtr->u.sendMsg.sysMsg, SysMsgTnone);
    EXPECT_STREQ(REdActBufferPtr->u.sendMsg.userMsg, "Refresh");
}

TEST_F(ActVars, EventDialogOffersWhatTheObjectCanActOn)
{
    // A push button.
    std::vector<std::string> offered;
    // The list was filled when the fixture opened the editor, so it reflects the push button and
    // has to be read before anything opens another object.
    for (MemIndex k = 0; k < MemListCount(REdActMsgList); ++k)
        offered.push_back(REdActMsgList[k]);
    EXPECT_EQ(offered, (std::vector<std::string>{"enter", "gainfocus", "help", "losefocus", "popup", "refresh"}));

    // Rows 0 and 2 are set and row 1 is missing: a gap must not end the scan. The two rows also
    // use both spellings, the short "enter" and the full "ActMsgThelp".
    SetText("_REdActMsgType$(7,0)", "enter");
    SetText("_REdActMsgType$(7,2)", "ActMsgThelp");
    // Names are split at the bars, then lose their blanks and quotes, and an empty piece is
    // dropped: "Go" | Stop| yields Go and Stop.
    SetText("_REdUserEvents$", "\"Go\" | Stop|");
    ActMsgMask mask = 0;
    String *users = nullptr;
    ASSERT_EQ(REdActOnDlgToMasks(W, &mask, &users), RtnOk);
    EXPECT_EQ(mask, ActMsgBit(ActMsgTenter) | ActMsgBit(ActMsgThelp));
    std::vector<std::string> names;
    for (MemIndex k = 0; k < MemListCount(users); ++k)
        names.push_back(users[k]);
    EXPECT_EQ(names, (std::vector<std::string>{"Go", "Stop"}));
    MemListFreeFree(users);

    // The rows must go first, or "enter" would still count as a choice and the blank event text
    // would not be an error.
    VarFreeGuiVariable("_REdActMsgType$(*,*)");
    SetText("_REdUserEvents$", " ");
    EXPECT_EQ(REdActOnDlgToMasks(W, &mask, &users), RtnError) << "nothing chosen";
    // `users` still held the address of the list freed above, so a null here shows that the call
    // resets its output on failure too.
    EXPECT_EQ(users, nullptr);

    // A message the object cannot act on is not offered back.
    String *go = Texts({"Go", "Stop"});
    // The mask holds close as well, which is not among the push button's messages; the user events
    // are joined again with quotes and bars.
    REdActOnMasksToDlg(ActMsgBit(ActMsgTenter) | ActMsgBit(ActMsgTclose), go);
    MemListFreeFree(go);
    EXPECT_EQ(Text("_REdUserEvents$"), "\"Go\" | \"Stop\"");
    auto sent = GuiFakeCallsOf("GuiSendMessage");
    (void)sent;
}

TEST_F(ActVars, HandlerFromTheEventDialogIntoTheTree)
{
    SetText("_REdActMsgType$(7,0)", "enter");
    EXPECT_EQ(Call(REdInsertActOn, {"7", "0"}), 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ACTIONON  ActMsgTenter"}));
    SetText("_REdUserEvents$", "Go");
    // The "enter" row is still set, so the replacement keeps the message and gains the user event.
    EXPECT_EQ(Call(REdReplaceActOn, {"7", "0"}), 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ACTIONON  ActMsgTenter | \"Go\""}));
    EXPECT_EQ(Call(REdInsertActOn, {"7", "0"}), 1);
    EXPECT_EQ(Call(REdInsertActOn, {"7", "5"}), -1);
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(ActVars, SystemMessagesByTargetClass)
{
    // Fills the list for a class and subclass, then reads rows until a retrieve fails, so the end
    // of the array is found without asking for its size.
    auto offered = [](const char *cls, const char *sub) {
        Call(REdActFillSysMsgList, {"7", cls, sub});
        std::vector<std::string> names;
        String t = nullptr;
        for (SHORT k = 0; VarRetrieveRegCVariable("_REdActSysMsgList", k, nullptr, DataTstring, &t, 0) == RtnOk; ++k) {
            names.push_back(t);
            // Each retrieve hands out a new text, so it is freed and the pointer cleared before
            // the next row.
            MemFree(t);
            t = nullptr;
        }
        return names;
    };
    EXPECT_EQ(offered("Dialog Item", "Check Box"),
              (std::vector<std::string>{"none", "refresh", "setfocus", "disable", "enable", "hide", "show",
                                        "setposition", "setsize", "setcheck", "clearcheck", "help"}));
    EXPECT_EQ(offered("Dialog", "[None]"), (std::vector<std::string>{"none", "refresh", "disable", "enable", "help"}));
    // [Self] is the edited push button; [Parent] of any class the "all" row.
    EXPECT_EQ(offered("[Self]", "[Self]").size(), 10u);
    EXPECT_EQ(offered("[Parent]", "[Parent]").size(), 24u);
}

TEST_F(ActVars, TargetSubClassListsByClass)
{
    auto offered = [](const char *cls) {
        // The third argument is the subclass currently chosen; the rows expected below differ by
        // class alone.
        Call(REdActFillSubClassList, {"7", cls, "[All]"});
        std::vector<std::string> names;
        String t = nullptr;
        for (SHORT k = 0; VarRetrieveRegCVariable("_REdTargSubClassArray", k, nullptr, DataTstring, &t, 0) == RtnOk;
             ++k) {
            names.push_back(t);
            MemFree(t);
            t = nullptr;
        }
        return names;
    };
    EXPECT_EQ(offered("[All]"), (std::vector<std::string>{"[All]", "[Self]", "[None]"}));
    EXPECT_EQ(offered("Window"), (std::vector<std::string>{"[None]"}));
    EXPECT_EQ(offered("[Parent]").size(), 20u);
    EXPECT_EQ(offered("Dialog Item").size(), 13u);
    EXPECT_EQ(offered("Menu Item").size(), 9u);
    // [Self] is the edited object: a push button here, so the dialog item rows.
    EXPECT_EQ(offered("[Self]").size(), 13u);
    // Changing the edited object changes what "[Self]" means: from the 13 dialog item rows to the
    // 9 of a menu item, the same count as asking for "Menu Item" directly.
    REdSetActionTreeInfo(SysClassTmenuitem, 2, "item", &object);
    EXPECT_EQ(offered("[Self]").size(), 9u);
}

TEST_F(ActVars, SubClassAndPropertyLists)
{
    // Looks up the number of rows first and then reads row count - 1, so one pair checks both the
    // length of the list and its end.
    auto rows = [](const char *var) {
        SHORT count = 0;
        VarLookUpCVariable(var, nullptr, nullptr, nullptr, nullptr, nullptr, &count);
        String last = nullptr;
        VarRetrieveRegCVariable(var, static_cast<SHORT>(count - 1), nullptr, DataTstring, &last, 0);
        std::string text = last ? last : "";
        MemFree(last);
        return std::make_pair(count, text);
    };
    Call(REdSetSubClassArray, {"7", "Dialog Item"});
    // SHORT{13} gives the expected pair the same type as the one `rows` returns.
    EXPECT_EQ(rows("_REdSubClassArray"), std::make_pair(SHORT{13}, std::string("Static")));
    Call(REdSetSubClassArray, {"7", "Window"});
    // This array has 20 rows for a window, whereas the target list above offers just "[None]" for
    // it; the two lists follow different rules.
    EXPECT_EQ(rows("_REdSubClassArray").first, 20);
    Call(REdSetPropertyArray, {"7", "System"});
    EXPECT_EQ(rows("_REdPropertyArray"), std::make_pair(SHORT{39}, std::string("Static Border")));
    Call(REdSetPropertyArray, {"7", "Other"});
    EXPECT_EQ(rows("_REdPropertyArray").first, 21);
    Call(REdSetPropertyArray, {"7"});  // wrong argument list: nothing
    // Still the 21 rows of the call before, which shows that the short argument list changed
    // nothing.
    EXPECT_EQ(rows("_REdPropertyArray").first, 21);
}

TEST_F(ActVars, CalculateEditor)
{
    SetText("_Expr$(7)", "a% = 1");
    EXPECT_EQ(Call(REdCalcAdjust, {"7", "0", "INSERT"}), 0);
    SetText("_Expr$(7)", "b% = 2");
    // Inserting at section 0 of a list that has one puts the new section after it, giving a, b.
    // The status is 0 although the new section has index 1, so it reports success and not a
    // position.
    EXPECT_EQ(Call(REdCalcAdjust, {"7", "0", "INSERT"}), 0);
    EXPECT_EQ(REdCalcLines(REdActCalcList()), (std::vector<std::string>{"LET  a% = 1 ", "LET  b% = 2 "}));
    // Moves section 1 above section 0; the list is fetched again afterwards because an edit may
    // replace it.
    EXPECT_EQ(Call(REdCalcAdjust, {"7", "1", "UP"}), 0);
    EXPECT_EQ(REdCalcLines(REdActCalcList())[0], "LET  b% = 2 ");
    SetText("_Expr$(7)", "b% = ");
    EXPECT_EQ(Call(REdCalcAdjust, {"7", "0", "REPLACE"}), 1) << "does not compile";
    // A text that compiles is set first, so the refusal that follows can come from the section
    // number alone.
    SetText("_Expr$(7)", "a% = 1");
    EXPECT_EQ(Call(REdCalcAdjust, {"7", "5", "INSERT"}), 1) << "no section 5";
    Call(REdCalcAdjust, {"7", "0", "EDIT"});
    // Edit writes the section back into the input variable with a blank on either side. That it is
    // still b% = 2 also shows that the failed replace left the section alone.
    EXPECT_EQ(Text("_Expr$(7)"), " b% = 2 ");
    Call(REdCalcAdjust, {"7", "0", "DELETE"});
    // The second delete takes what was section 1, now moved up to 0; with no section left the list
    // is null and not an empty list.
    Call(REdCalcAdjust, {"7", "0", "DELETE"});
    EXPECT_EQ(REdActCalcList(), nullptr);
    auto hilites = GuiFakeCallsOf("GuiSetListHilite");
    (void)hilites;
}

}  // namespace
