// Menu and menu item routing: contexts per class, the routers' results, container
// forwarding, a handler that destroys the window mid-route, system messages, the
// send-message action and the properties.
#include <functional>

#include "ACTPRO.h"
#include "ADMPRO.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "MNUPRO.h"
#include "TestSupport.h"
#include "VARPRO.h"
#include "WNDPRO.h"
#include "MnuTestSupport.h"

namespace {

// A menu bar "Bar" with one item of every class (a submenu and a group each holding a
// button) and a pop-up menu "Pop" with one button.
class MnuRoute : public MnuTest {
protected:
    // bar and pop are templates. A test may add more items to them as long as it does so before
    // Create(); afterwards it reaches the window's own records by name through Item and Menu.
    void SetUp() override
    {
        MnuTest::SetUp();
        AddWindowTemplate("W", "Bar", "Pop");
        bar = AddMenuTemplate("Bar");
        // In a value string a leading quote marks a literal, so this label evaluates to File.
        MNUITMREC *sub = AddItem(bar, nullptr, MnuItmClassTsubmenu, "Sub", "\"File");
        AddItem(bar, sub, MnuItmClassTbutton, "SubBtn", "\"Open");
        AddItem(bar, nullptr, MnuItmClassTbutton, "Btn", "\"Go");
        // Without the quote the label names a variable, so Stat shows whatever Note$ holds. That
        // makes it the item whose refresh has something to redraw.
        AddItem(bar, nullptr, MnuItmClassTstatic, "Stat", "Note$");
        // The last two arguments are the on value and the off value; the property test reads them
        // back as yes and no.
        AddCheck(bar, nullptr, "Chk", GuiVar("Opt$"), "\"yes", "\"no");
        AddRadio(bar, nullptr, "Rad", GuiVar("Pick$"), "\"a");
        MNUITMREC *grp = AddItem(bar, nullptr, MnuItmClassTgroup, "Grp");
        AddItem(bar, grp, MnuItmClassTbutton, "GrpBtn", "\"In");
        pop = AddMenuTemplate("Pop");
        AddItem(pop, nullptr, MnuItmClassTbutton, "PopBtn", "\"Cut");
    }

    // Every live item and both menus log their name on the user message, and on the
    // action messages that system messages become.
    void LogEverywhere(HandleType w, const char *userMsg)
    {
        // Adds five handlers to a chain: one for the user message alone, logging the bare name,
        // and one per action message, logging for example close:Btn. The prefix shows which
        // message arrived.
        auto add = [userMsg](ACTONREC **chain, const std::string &name) {
            AddLog(AddHandler(chain, 0, {userMsg}), name.c_str());
            // The first element spells out std::pair so that the list has a type to deduce; the
            // other three braces take it over.
            for (auto [msg, word] : {std::pair{ActMsgTclose, "close"}, {ActMsgTsave, "save"},
                                     {ActMsgTrefresh, "refresh"}, {ActMsgThelp, "help"}})
                AddLog(AddHandler(chain, ActMsgBit(msg)), (std::string(word) + ":" + name).c_str());
        };
        for (const char *name : ItemNames)
            add(&Item(w, name)->actionOns, name);
        // Menu without a class gives the menu bar, so the pop-up has to be asked for by its class.
        add(&Menu(w)->actionOns, "Bar");
        add(&Menu(w, SysClassTpopup)->actionOns, "Pop");
    }

    // Must list names that SetUp creates, since LogEverywhere uses Item's result without a test.
    // PopBtn belongs to the pop-up, the others to the bar.
    static constexpr const char *ItemNames[] = {"Sub", "SubBtn", "Btn",    "Stat",  "Chk",
                                                "Rad", "Grp",    "GrpBtn", "PopBtn"};
    MNUREC *bar = nullptr;
    MNUREC *pop = nullptr;
};

TEST_F(MnuRoute, EachObjectRunsItsHandlersInItsOwnContext)
{
    HandleType w = Create();
    // An ASSERT, because without a window the records looked up below would not exist.
    ASSERT_NE(w, 0);
    struct Case {
        const char *item;  // null: the menu of the class
        // Used only in rows without an item, to choose between the bar and the pop-up; item rows
        // leave it at SysClassTnone.
        SystemClass menuClass;
        SystemClass sysClass;
        SubClass subClass;
    } cases[] = {
        {"Sub", SysClassTnone, SysClassTmenuitem, MnuItmClassTsubmenu},
        {"Btn", SysClassTnone, SysClassTmenuitem, MnuItmClassTbutton},
        {"Stat", SysClassTnone, SysClassTmenuitem, MnuItmClassTstatic},
        {"Chk", SysClassTnone, SysClassTmenuitem, MnuItmClassTcheck},
        {"Rad", SysClassTnone, SysClassTmenuitem, MnuItmClassTradio},
        {"Grp", SysClassTnone, SysClassTmenuitem, MnuItmClassTgroup},
        {nullptr, SysClassTmenu, SysClassTmenu, 0},
        {nullptr, SysClassTpopup, SysClassTpopup, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item ? c.item : c.menuClass == SysClassTmenu ? "menu" : "pop-up");
        // The log is shared by the whole test, so it is emptied for each object before the exact
        // comparison below.
        TestLog().clear();
        HandleType handle = 0;
        if (c.item) {
            MNUITMREC *item = Item(w, c.item);
            handle = item->handle;
            // One handler answers both the enter action message and the user message Who, so the
            // two router calls log the same action twice.
            AddCallC(AddHandler(&item->actionOns, ActMsgBit(ActMsgTenter), {"Who"}), "LogContext");
            EXPECT_EQ(MnuItemUserMsgRouter(item, "Who", nullptr), RtnOk);
            EXPECT_EQ(MnuItemActMsgRouter(item, ActMsgTenter, nullptr), RtnOk);
        } else {
            MNUREC *menu = Menu(w, c.menuClass);
            handle = menu->handle;
            AddCallC(AddHandler(&menu->actionOns, ActMsgBit(ActMsgTenter), {"Who"}), "LogContext");
            EXPECT_EQ(MnuMenuUserMsgRouter(menu, "Who", nullptr), RtnOk);
            EXPECT_EQ(MnuMenuActMsgRouter(menu, ActMsgTenter, nullptr), RtnOk);
        }
        // The order is window, system class, sub-class, object handle, as identifyItem and
        // identifyMenu fill it in. A pop-up must show 8,0 here and not the class of a menu bar.
        const std::string ctx = "ctx:" + std::to_string(w) + "," + std::to_string(c.sysClass) + "," +
                                std::to_string(c.subClass) + "," + std::to_string(handle);
        // Two equal entries show that the context does not depend on which router brought the
        // message.
        EXPECT_EQ(TestLog(), (Strings{ctx, ctx}));
        // Checked inside the loop, so that a context left behind is reported under the object that
        // caused it.
        ExpectContextsBalanced();
    }
}

TEST_F(MnuRoute, RoutersAnswerMissingRecordsAndMissingMessages)
{
    HandleType w = Create();
    MNUITMREC *btn = Item(w, "Btn");
    MNUREC *menu = Menu(w);
    // Enter and Go log the same word and close a different one, so the log at the end tells which
    // message was chosen.
    AddLog(AddHandler(&btn->actionOns, ActMsgBit(ActMsgTenter), {"Go"}), "btn");
    AddLog(AddHandler(&btn->actionOns, ActMsgBit(ActMsgTclose)), "btn close");

    // No message in any of the three places is an error for items and menus alike, and an empty
    // user message counts as none.
    EXPECT_EQ(MnuItemMessageRouter(btn, SysMsgTnone, nullptr, ActMsgTnone, nullptr), RtnError);
    EXPECT_EQ(MnuItemMessageRouter(btn, SysMsgTnone, "", ActMsgTnone, nullptr), RtnError);
    EXPECT_EQ(MnuMenuMessageRouter(menu, SysMsgTnone, nullptr, ActMsgTnone, nullptr), RtnError);
    // Here there is a message but no record, and the routers that take all three kinds still
    // answer RtnError.
    EXPECT_EQ(MnuItemMessageRouter(nullptr, SysMsgTnone, nullptr, ActMsgTenter, nullptr), RtnError);
    EXPECT_EQ(MnuMenuMessageRouter(nullptr, SysMsgTnone, nullptr, ActMsgTenter, nullptr), RtnError);
    // The same null records are no error for the six routers of a single kind.
    for (RtnStatus r :
         {MnuItemUserMsgRouter(nullptr, "Go", nullptr), MnuItemActMsgRouter(nullptr, ActMsgTenter, nullptr),
          MnuItemSysMsgRouter(nullptr, SysMsgTclose, nullptr), MnuMenuUserMsgRouter(nullptr, "Go", nullptr),
          MnuMenuActMsgRouter(nullptr, ActMsgTenter, nullptr), MnuMenuSysMsgRouter(nullptr, SysMsgTclose, nullptr)})
        EXPECT_EQ(r, RtnOk);
    // Btn has handlers for Go and enter, so an empty log shows that none of the refused calls
    // reached them.
    EXPECT_TRUE(TestLog().empty());

    // One message only: the system message before the user message before the action message.
    EXPECT_EQ(MnuItemMessageRouter(btn, SysMsgTclose, "Go", ActMsgTenter, nullptr), RtnOk);
    // Without a system message the user message wins: Go runs and logs btn, and the close beside
    // it is dropped.
    EXPECT_EQ(MnuItemMessageRouter(btn, SysMsgTnone, "Go", ActMsgTclose, nullptr), RtnOk);
    EXPECT_EQ(MnuItemMessageRouter(btn, SysMsgTnone, nullptr, ActMsgTenter, nullptr), RtnOk);
    // The first entry comes from the system message close, which reaches handlers as the action
    // message close; its Go and enter were ignored.
    EXPECT_EQ(TestLog(), (Strings{"btn close", "btn", "btn"}));
}

// Checks the order in which a nested container hands a user message down, and that a menu does not
// hand it down at all.
TEST_F(MnuRoute, ContainersPassTheMessageToTheirChildrenFirstAndMenusDoNot)
{
    // Sub2 { A, Grp2 { B, C }, D } inside the menu bar.
    MNUITMREC *sub = AddItem(bar, nullptr, MnuItmClassTsubmenu, "Sub2");
    AddItem(bar, sub, MnuItmClassTbutton, "A");
    MNUITMREC *grp = AddItem(bar, sub, MnuItmClassTgroup, "Grp2");
    AddItem(bar, grp, MnuItmClassTbutton, "B");
    AddItem(bar, grp, MnuItmClassTcheck, "C");
    AddItem(bar, sub, MnuItmClassTradio, "D");
    // Created only now, so that the items added to the template above are part of the window.
    HandleType w = Create();
    for (const char *name : {"Sub2", "A", "Grp2", "B", "C", "D"})
        AddLog(AddHandler(&Item(w, name)->actionOns, 0, {"Go"}), name);
    AddLog(AddHandler(&Menu(w)->actionOns, 0, {"Go"}), "Bar");

    EXPECT_EQ(MnuItemMessageRouter(Item(w, "Sub2"), SysMsgTnone, "Go", ActMsgTnone, nullptr), RtnOk);
    // Children come before their container at each level: B and C log before Grp2, Grp2 finishes
    // before its sibling D starts, and Sub2 comes last.
    EXPECT_EQ(TestLog(), (Strings{"A", "B", "C", "Grp2", "D", "Sub2"}));
    TestLog().clear();
    // The bar contains Sub2 and its five listening items, yet only its own handler runs, because
    // the menu route parts have no child functions.
    EXPECT_EQ(MnuMenuMessageRouter(Menu(w), SysMsgTnone, "Go", ActMsgTnone, nullptr), RtnOk);
    EXPECT_EQ(TestLog(), Strings{"Bar"});
    ExpectContextsBalanced();
}

// Once a handler destroys the window, the records of the route are gone, so nothing further may
// run, at any level.
TEST_F(MnuRoute, AHandlerThatDestroysTheWindowEndsTheForwarding)
{
    MNUITMREC *sub = AddItem(bar, nullptr, MnuItmClassTsubmenu, "Sub2");
    AddItem(bar, sub, MnuItmClassTbutton, "A");
    AddItem(bar, sub, MnuItmClassTbutton, "B");
    HandleType w = Create();
    // This handler has three actions: it logs, destroys its own window, then would log again.
    ACTONREC *a = AddHandler(&Item(w, "A")->actionOns, 0, {"Go"});
    AddLog(a, "A");
    AddCallC(a, "DestroySelf");
    // From here on come the four entries that must not appear: the rest of the same handler, a
    // second handler of the same item, the next sibling and the container.
    AddLog(a, "A after");
    AddLog(AddHandler(&Item(w, "A")->actionOns, 0, {"Go"}), "A second handler");
    AddLog(AddHandler(&Item(w, "B")->actionOns, 0, {"Go"}), "B");
    AddLog(AddHandler(&Item(w, "Sub2")->actionOns, 0, {"Go"}), "Sub2");

    // The route was cut short, yet the result is still RtnOk: a window destroyed by a handler is
    // not an error.
    EXPECT_EQ(MnuItemMessageRouter(Item(w, "Sub2"), SysMsgTnone, "Go", ActMsgTnone, nullptr), RtnOk);
    EXPECT_EQ(TestLog(), Strings{"A"});
    EXPECT_EQ(Window(w), nullptr);
    // The contexts opened for Sub2 and A must be closed even though their records no longer exist.
    ExpectContextsBalanced();
}

// Sends system messages to items and menus, and compares both the handlers that ran and the
// presentation calls made.
TEST_F(MnuRoute, SystemMessagesByClass)
{
    HandleType w = Create();
    LogEverywhere(w, "Go");
    SetVar("Note$", "Note");
    const std::string win = ":" + std::to_string(w);
    // The rows run in order on one window and depend on each other. The first SysMsgTsetcheck
    // marks Chk and runs its select handlers; the second finds it marked and does nothing, and
    // clear behaves the same way. Refreshing Sub makes no presentation call because its label is a
    // literal, while Stat's label is a variable and is shown again. Btn ignores the check and
    // radio messages.
    struct Case {
        const char *object;  // an item, or "Bar" / "Pop"
        SysMsgType msg;
        // LogEverywhere adds nothing that logs set, clear or radio; it covers only close, save,
        // refresh, help and the user message.
        Strings log;
        Strings gui;  // presentation calls of the kinds watched below
    } cases[] = {
        {"Btn", SysMsgTclose, {"close:Btn"}, {}},
        {"Btn", SysMsgTsave, {"save:Btn"}, {}},
        {"Stat", SysMsgTrefresh, {"refresh:Stat"}, {"GuiModifyMenuStaticItem" + win}},
        {"Sub", SysMsgTrefresh, {"refresh:Sub"}, {}},
        {"Btn", SysMsgThelp, {"help:Btn"}, {"GuiInvokeHelp" + win}},
        {"Btn", SysMsgTsetfocus, {}, {"GuiSetWindowFocus" + win}},
        {"Btn", SysMsgTdisable, {}, {"GuiDisableMenuItem" + win}},
        {"Btn", SysMsgTenable, {}, {"GuiEnableMenuItem" + win}},
        {"Btn", SysMsgTshow, {}, {}},
        {"Grp", SysMsgTrefresh, {"refresh:Grp"}, {}},
        {"Grp", SysMsgTdisable, {}, {"GuiDisableMenuItem" + win}},
        {"Btn", SysMsgTsetcheck, {}, {}},
        {"Btn", SysMsgTsetradio, {}, {}},
        {"Chk", SysMsgTsetcheck, {"set:Chk"}, {"GuiSetMenuCheckItemState" + win}},
        {"Chk", SysMsgTsetcheck, {}, {}},
        {"Chk", SysMsgTclearcheck, {"clear:Chk"}, {"GuiClearMenuCheckItemState" + win}},
        {"Chk", SysMsgTclearcheck, {}, {}},
        {"Rad", SysMsgTsetradio, {"radio:Rad"}, {"GuiSetMenuRadioItemState" + win}},
        {"Rad", SysMsgTsetradio, {}, {}},
        {"Bar", SysMsgTclose, {"close:Bar"}, {}},
        {"Bar", SysMsgTrefresh, {"refresh:Bar"}, {"GuiModifyMenu" + win}},
        {"Bar", SysMsgThelp, {"help:Bar"}, {"GuiInvokeHelp" + win}},
        {"Bar", SysMsgTsetfocus, {}, {"GuiSetWindowFocus" + win}},
        {"Bar", SysMsgTdisable, {}, {"GuiDisableMenu" + win}},
        {"Pop", SysMsgTenable, {}, {"GuiEnableMenu" + win}},
        {"Pop", SysMsgTsetcheck, {}, {}},
    };
    // These are prefixes, not whole names: GuiModifyMenu also catches GuiModifyMenuStaticItem, and
    // GuiSetMenu catches the check and radio calls. Other presentation calls, such as queries, are
    // left out of the comparison.
    const std::vector<std::string> watched = {"GuiModifyMenu", "GuiInvokeHelp", "GuiSetWindowFocus", "GuiDisableMenu",
                                              "GuiEnableMenu", "GuiSetMenu", "GuiClearMenu"};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.object) + " " + std::to_string(c.msg));
        TestLog().clear();
        // Clears the list of calls only. The marks set by earlier rows stay, and the repeated
        // check and radio rows rely on that.
        GuiFakeClearCalls();
        const std::string object = c.object;
        // Bar and Pop are the menus' names; any other name is looked up as an item.
        RtnStatus result = object == "Bar"   ? MnuMenuSysMsgRouter(Menu(w), c.msg, nullptr)
                           : object == "Pop" ? MnuMenuSysMsgRouter(Menu(w, SysClassTpopup), c.msg, nullptr)
                                             : MnuItemSysMsgRouter(Item(w, c.object), c.msg, nullptr);
        // A message that a class ignores is still RtnOk, so this holds for the rows with empty
        // lists too.
        EXPECT_EQ(result, RtnOk);
        Strings gui;
        // Keeps the calls in the order they were made. rfind with position 0 matches only at the
        // start of the name, and the break keeps a call from being listed twice.
        for (const std::string &call : GuiFakeTrace())
            for (const std::string &kind : watched)
                if (call.rfind(kind, 0) == 0) {
                    gui.push_back(call);
                    break;
                }
        EXPECT_EQ(TestLog(), c.log);
        EXPECT_EQ(gui, c.gui);
    }
    ExpectContextsBalanced();
}

// The send-message action aimed at its own object must arrive there with that object's context and
// with its parameters evaluated.
TEST_F(MnuRoute, ItemsAndMenusSendMessagesFromThemselves)
{
    HandleType w = Create();
    // Nothing$ is left unset on purpose, to show what an unknown variable gives as a parameter.
    SetVar("Word$", "w");
    MNUITMREC *chk = Item(w, "Chk");
    MNUREC *menu = Menu(w, SysClassTpopup);
    // The check item and the pop-up get the same handlers, so the two halves below can differ only
    // in their context.
    for (ACTONREC **chain : {&chk->actionOns, &menu->actionOns}) {
        AddSendToSelf(AddHandler(chain, ActMsgBit(ActMsgTenter)), "Ping", SysMsgTnone, {"\"lit", "Word$", "Nothing$"});
        // Ping answers to its name alone and not to enter, so its log entries can come only from
        // the message that was sent.
        ACTONREC *ping = AddHandler(chain, 0, {"Ping"});
        AddCallC(ping, "LogContext");
        AddCallC(ping, "LogParams");
    }
    const std::string at = "ctx:" + std::to_string(w) + ",";

    EXPECT_EQ(MnuItemActMsgRouter(chk, ActMsgTenter, nullptr), RtnOk);
    // 4,4 is the system class of menu items and the sub-class of check items. The three parameters
    // arrive as lit, w and nothing, which leaves the comma at the end.
    EXPECT_EQ(TestLog(), (Strings{at + "4,4," + std::to_string(chk->handle), "params:lit,w,"}));
    TestLog().clear();
    EXPECT_EQ(MnuMenuActMsgRouter(menu, ActMsgTenter, nullptr), RtnOk);
    // The pop-up sends from its own class 8 and has no sub-class.
    EXPECT_EQ(TestLog(), (Strings{at + "8,0," + std::to_string(menu->handle), "params:lit,w,"}));
    ExpectContextsBalanced();
}

TEST_F(MnuRoute, TheSendMessageActionLeavesTheActionErrorCodeAlone)
{
    HandleType w = Create();
    MNUITMREC *btn = Item(w, "Btn");
    ACTREC *send = AddSendToSelf(AddHandler(&btn->actionOns, ActMsgBit(ActMsgTenter)), "Ping");
    // Points the message at a window name that does not exist, so the send finds no receiver.
    send->u.sendMsg.target->windowId = {Text("\"NoSuchWindow"), TargetFname, HandleTnone};
    // A value other than 0 has to be there beforehand: it shows a code that is overwritten as well
    // as one that is reset.
    ActSetError(1);
    EXPECT_EQ(MnuItemActMsgRouter(btn, ActMsgTenter, nullptr), RtnOk);
    SHORT code = 0;
    ActQueryError(&code);
    // Still 1, so the failed send changed nothing. code started at 0, so a query that wrote
    // nothing would also fail here.
    EXPECT_EQ(code, 1);
}

TEST_F(MnuRoute, PropertiesByClass)
{
    HandleType w = Create();
    MNUITMREC *chk = Item(w, "Chk");
    MNUITMREC *rad = Item(w, "Rad");
    MNUITMREC *grp = Item(w, "Grp");
    MNUITMREC *btn = Item(w, "Btn");
    MNUREC *menu = Menu(w);
    MNUREC *popup = Menu(w, SysClassTpopup);
    // Two different numbers, so that a read from the wrong record would show.
    btn->system = 77;
    menu->system = 88;
    // The colours differ in each byte, so a swapped component or a swapped colour shows. The table
    // expects them in decimal: 0x102030 is 16 * 65536 + 32 * 256 + 48 = 1056816.
    GuiModifyMenu(popup, 0x102030, 0x405060, 0x708090);
    // Sets the mark directly in the fake, so the row for the unchecked value does not depend on
    // what creating the window did.
    GuiFakeSetMenuItemChecked(chk, false);
    SetVar("Note$", "Note");

    using Read = std::function<RtnStatus(char *buffer, std::int16_t length)>;
    // A read of one property into a text buffer through a class's handler.
    auto prop = [](auto handler, auto *record, PropType code) -> Read {
        // Captures by copy, because the read runs in the loop further down, long after prop has
        // returned. low and high are 0 and list is null, so these are plain single reads.
        return [=](char *buffer, std::int16_t length) {
            return handler(record, code, 0, 0, nullptr, DataTchararray, buffer, nullptr, length);
        };
    };
    // Typed null pointers, since prop deduces the record type from its argument and could not do
    // so from nullptr.
    MNUITMREC *none = nullptr;
    MNUREC *noMenu = nullptr;
    // The rows that expect RtnError mark what a class lacks: a button has no value, a group and a
    // menu no label, a check item no width. The pop-up reads system class 2, the same as the bar,
    // although its handlers run with class 8.
    struct Case {
        const char *what;
        Read read;
        RtnStatus result;
        std::string text;
    } cases[] = {
        {"check system class", prop(MnuItemCheckPropHandler, chk, ObjPropTsystemclass), RtnOk, "4"},
        {"check sub-class", prop(MnuItemCheckPropHandler, chk, ObjPropTsubclass), RtnOk, "4"},
        {"check handle", prop(MnuItemCheckPropHandler, chk, ObjPropThandle), RtnOk, std::to_string(chk->handle)},
        {"check name", prop(MnuItemCheckPropHandler, chk, ObjPropTname), RtnOk, "Chk"},
        {"check resource id", prop(MnuItemCheckPropHandler, chk, ObjPropTresourceid), RtnOk, "Chk"},
        {"check window handle", prop(MnuItemCheckPropHandler, chk, ObjPropTwindowhandle), RtnOk, std::to_string(w)},
        {"check parent window", prop(MnuItemCheckPropHandler, chk, ObjPropTparentwindowhandle), RtnOk, "0"},
        {"check value unchecked", prop(MnuItemCheckPropHandler, chk, ObjPropTvalue), RtnOk, "no"},
        {"check width", prop(MnuItemCheckPropHandler, chk, ObjPropTwidth), RtnError, ""},
        {"radio value", prop(MnuItemRadioPropHandler, rad, ObjPropTvalue), RtnOk, "a"},
        {"radio sub-class", prop(MnuItemRadioPropHandler, rad, ObjPropTsubclass), RtnOk, "5"},
        {"button label", prop(MnuItemButtonPropHandler, btn, ObjPropTlabel), RtnOk, "Go"},
        {"button system", prop(MnuItemButtonPropHandler, btn, ObjPropTsystem), RtnOk, "77"},
        {"button value", prop(MnuItemButtonPropHandler, btn, ObjPropTvalue), RtnError, ""},
        {"static label from its variable", prop(MnuItemStaticPropHandler, Item(w, "Stat"), ObjPropTlabel), RtnOk,
         "Note"},
        {"submenu label", prop(MnuItemSubMenuPropHandler, Item(w, "Sub"), ObjPropTlabel), RtnOk, "File"},
        {"group label", prop(MnuItemGroupPropHandler, grp, ObjPropTlabel), RtnError, ""},
        {"group name", prop(MnuItemGroupPropHandler, grp, ObjPropTname), RtnOk, "Grp"},
        {"shared members have no label", prop(MnuItemDefaultPropHandler, btn, ObjPropTlabel), RtnError, ""},
        {"menu system class", prop(MnuMenuPropHandler, menu, ObjPropTsystemclass), RtnOk, "2"},
        {"pop-up system class", prop(MnuMenuPropHandler, popup, ObjPropTsystemclass), RtnOk, "2"},
        {"menu sub-class", prop(MnuMenuPropHandler, menu, ObjPropTsubclass), RtnOk, "0"},
        {"menu handle", prop(MnuMenuPropHandler, menu, ObjPropThandle), RtnOk, std::to_string(menu->handle)},
        {"menu name", prop(MnuMenuPropHandler, menu, ObjPropTname), RtnOk, "Bar"},
        {"menu system", prop(MnuMenuPropHandler, menu, ObjPropTsystem), RtnOk, "88"},
        {"pop-up window handle", prop(MnuMenuPropHandler, popup, ObjPropTwindowhandle), RtnOk, std::to_string(w)},
        {"pop-up foreground", prop(MnuMenuPropHandler, popup, ObjPropTforegroundcolor), RtnOk, "1056816"},
        {"pop-up background", prop(MnuMenuPropHandler, popup, ObjPropTbackgroundcolor), RtnOk, "4214880"},
        {"pop-up border", prop(MnuMenuPropHandler, popup, ObjPropTbordercolor), RtnOk, "7372944"},
        {"menu label", prop(MnuMenuPropHandler, menu, ObjPropTlabel), RtnError, ""},
        {"menu value", prop(MnuMenuPropHandler, menu, ObjPropTvalue), RtnError, ""},
        {"null item", prop(MnuItemCheckPropHandler, none, ObjPropTname), RtnError, ""},
        {"null menu", prop(MnuMenuPropHandler, noMenu, ObjPropTname), RtnError, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Starts with a text that no row expects, so a read that reports success without writing
        // anything fails.
        char buffer[64] = "untouched";
        EXPECT_EQ(c.read(buffer, sizeof buffer), c.result);
        // The text is compared only after success; what a failed read leaves in the buffer is not
        // part of the rule.
        if (c.result == RtnOk) {
            EXPECT_EQ(std::string(buffer), c.text);
        }
    }

    // The value follows the mark; a list is only for what comes from the window.
    GuiFakeSetMenuItemChecked(chk, true);
    // The same item now reads its on value without any change to its variable, because the handler
    // asks for the mark.
    char buffer[64] = "";
    EXPECT_EQ(MnuItemCheckPropHandler(chk, ObjPropTvalue, 0, 0, nullptr, DataTchararray, buffer, nullptr,
                                      sizeof buffer),
              RtnOk);
    EXPECT_STREQ(buffer, "yes");
    // Null at the start, so the check after the refused read can tell that no list was made.
    void *list = nullptr;
    // A name is a single value, so asking for it as a list is refused even though the property
    // itself exists.
    EXPECT_EQ(MnuItemCheckPropHandler(chk, ObjPropTname, 0, 9, nullptr, DataTstring, nullptr, &list, 0), RtnError);
    EXPECT_EQ(list, nullptr);
    // The argument property goes to the owning window, the one route on which a list is allowed,
    // here for the range 0 to 9.
    EXPECT_EQ(MnuMenuPropHandler(menu, ObjPropTargument, 0, 9, nullptr, DataTstring, nullptr, &list, 0), RtnOk);
    // The window has no arguments, which gives RtnOk and an empty list rather than an error.
    EXPECT_EQ(MemListCount(list), 0);
    // The list belongs to the caller once the read returns, so the test frees it.
    MemListFreeFree(list);
}

// Checks registration by its effect: the general router reaches a menu item only while this
// module's parts are registered.
TEST_F(MnuRoute, TheModuleRegistersItsClassesAndTakesThemBack)
{
    for (SystemClass c : {SysClassTmenu, SysClassTpopup, SysClassTmenuitem})
        EXPECT_NE(WndQueryRouteClass(c), nullptr) << c;
    HandleType w = Create();
    MNUITMREC *btn = Item(w, "Btn");
    AddLog(AddHandler(&btn->actionOns, 0, {"Go"}), "btn");
    // This router is not given mnuItemRouteClass as the module's own routers are, so it depends on
    // the registered parts.
    EXPECT_EQ(WndObjectMessageRouter(btn, SysMsgTnone, "Go", ActMsgTnone, nullptr), RtnOk);
    EXPECT_EQ(TestLog(), Strings{"btn"});

    MnuTerminate();
    for (SystemClass c : {SysClassTmenu, SysClassTpopup, SysClassTmenuitem})
        EXPECT_EQ(WndQueryRouteClass(c), nullptr) << c;
    // The answer stays RtnOk without a registered class; only the missing log entry shows that
    // nothing was delivered.
    EXPECT_EQ(WndObjectMessageRouter(btn, SysMsgTnone, "Go", ActMsgTnone, nullptr), RtnOk);
    // The log was not cleared, so the single entry is the one from before MnuTerminate.
    EXPECT_EQ(TestLog(), Strings{"btn"}) << "an unregistered class receives nothing";
    // Puts back what MnuTerminate removed, so that whatever runs after this finds the module
    // registered again. It also shows that starting after a stop works.
    ASSERT_EQ(MnuInitialize(), RtnOk);
}

}  // namespace
