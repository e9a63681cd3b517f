// ActionEditorDriveTest.cpp: the action editor's windows, driven as a user drives them.
//
// The object editors are not there yet, so the test plays their part: it opens the action
// editor on a push button's handler chain of its own and creates the action window. The
// rest is real mouse and key input on the editor's own windows.
#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "MEMPRO.h"
#include "RED.h"
#include "REDACT.h"
#include "RES_PRO.h"
#include "TestSupport.h"
#include "TolmoDriver.h"
#include "WNDPRO.h"

namespace {

using namespace std::chrono_literals;

// Each test starts with a running driver, an open action window in `act` and an empty handler
// chain in `object`. The editor is given the address of `object`, so a save becomes visible when
// that pointer or the chain behind it changes; the tests poll for exactly that.
class DriveActionEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Errors left by an earlier test have to go first, because several tests end by expecting
        // TestErrors() to be empty.
        TestClearErrors();
        ASSERT_TRUE(drv.start()) << drv.error();
        // What to edit is set before the window is created, here and again where a test reopens
        // the window. The address of `object` is passed, not its value, which is null at this
        // point.
        REdSetActionTreeInfo(SysClassTdialogitem, DlgItmClassTpushbutton, "okBtn", &object);
        WndCreateWindow("_actionWnd", "_actionWnd", nullptr, HandleTnone, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, 0);
        // The handle is found by waiting for the window's name; the result of the create call is
        // not used. `act` is the starting point for nearly every later click.
        act = drv.waitWindow("_actionWnd", 5s);
        ASSERT_NE(act, HandleTnone) << drv.error();
    }
    void TearDown() override
    {
        // The driver stops before the chain is freed, so no editor window is still being driven
        // over freed records. This also runs when an ASSERT in SetUp fails, and `object` is still
        // null in a test that never saves.
        drv.stop();
        ResDestroyActionOnList(object);
    }

    // Clicks row i of a list box of the window; a row out of view is reached with the
    // arrow keys from the first row in view, as a user would.
    bool clickRow(HandleType window, const char *item, int row)
    {
        // The cast gives null for a missing control as well as for one that is not a list, so a
        // wrong item name ends in false and fails the caller's ASSERT.
        auto *list = qobject_cast<QListWidget *>(drv.control(window, item));
        if (!list || row >= list->count())
            return false;
        // The row's centre is in viewport coordinates counted from the top, while clickControl
        // wants a point in the control counted from its bottom edge. In a list 100 pixels high, a
        // centre at y = 10 is passed as 100 - 1 - 10 = 89.
        auto clickAt = [&](int i) {
            QPoint c = list->viewport()->mapTo(list, list->visualItemRect(list->item(i)).center());
            return drv.clickControl(list, QPoint(c.x(), list->height() - 1 - c.y()));
        };
        // The row's centre decides, since that is the point clicked: a row partly in view with its
        // centre outside goes the keyboard way.
        if (list->viewport()->rect().contains(list->visualItemRect(list->item(row)).center()))
            return clickAt(row);
        // A point a few pixels inside the viewport's corner picks the first row in view. Clicking
        // it gives the list the focus and a current row to count the arrow keys from.
        QListWidgetItem *top = list->itemAt(4, 4);
        if (!top || !clickAt(list->row(top)))
            return false;
        // One key press moves one row, and `k` follows the current row. From top row 3 to row 7
        // this sends four Downs; for a row above the top it sends Ups.
        for (int k = list->row(top); k != row; k += row > k ? 1 : -1)
            drv.key(row > k ? Qt::Key_Down : Qt::Key_Up);
        return true;
    }
    // Reads the control anew on each call, so it can be used inside a runUntil condition to wait
    // for the list to be refilled.
    std::vector<std::string> Lines() { return TolmoDriver::lines(drv.control(act, "_actionLbx")); }
    bool typeInto(HandleType window, const char *item, const std::string &text)
    {
        QWidget *control = drv.control(window, item);
        if (!control || !drv.clickControl(control))
            return false;
        // The click may put the cursor anywhere in the text, so End makes the typing append: " 9"
        // after "Count% >" gives "Count% > 9".
        drv.key(Qt::Key_End);
        return drv.type(text);
    }
    // The same over whatever the field held: all of it selected first.
    bool replaceIn(HandleType window, const char *item, const std::string &text)
    {
        QWidget *control = drv.control(window, item);
        if (!control || !drv.clickControl(control))
            return false;
        drv.key(Qt::Key_A, Qt::ControlModifier);
        return drv.type(text);
    }
    // Waits until no window of this name is found. A window that was never open would pass at
    // once, so the tests first wait for it with waitWindow.
    bool closed(const char *name) { return drv.runUntil([&] { return drv.window(name) == HandleTnone; }, 5s); }

    TolmoDriver drv;
    // Head of the edited chain, null while the object has no handlers. The editor writes to it on
    // save, and TearDown frees what it then points to.
    ACTONREC *object = nullptr;
    HandleType act = HandleTnone;
};

// Follows one handler from creation to save. The action list grows in a fixed order that the row
// numbers below rely on: row 0 is the handler, row 1 its condition, and the actions start at row
// 2.
TEST_F(DriveActionEditor, HandlerWithConditionAndTwoActionsIsSavedIntoTheObject)
{
    // A handler for "enter".
    ASSERT_TRUE(drv.clickItem(act, "_actOnBtn")) << drv.error();
    HandleType events = drv.waitWindow("_actiononWnd", 5s);
    ASSERT_NE(events, HandleTnone);
    QWidget *messages = drv.control(events, "_actMsgList");
    ASSERT_NE(messages, nullptr);
    // The order matters as well as the names, because messages are chosen by row in all the tests:
    // 0 is "enter" and 2 is "help".
    EXPECT_EQ(TolmoDriver::lines(messages),
              (std::vector<std::string>{"enter", "gainfocus", "help", "losefocus", "popup", "refresh"}));
    ASSERT_TRUE(clickRow(events, "_actMsgList", 0));
    ASSERT_TRUE(drv.clickItem(events, "_actOnOkBtn"));
    ASSERT_TRUE(closed("_actiononWnd"));
    // The dialog's closing and the refilled list are waited for separately, so the comparison that
    // follows does not depend on both happening at once.
    ASSERT_TRUE(drv.runUntil([&] { return Lines().size() == 1; }, 5s));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ACTIONON  ActMsgTenter"}));

    // Its condition, first mistyped: the error is shown, the text stays, nothing changes.
    ASSERT_TRUE(clickRow(act, "_actionLbx", 0));
    ASSERT_TRUE(drv.clickItem(act, "_conditionalBtn"));
    HandleType cond = drv.waitWindow("_conditionalWnd", 5s);
    ASSERT_NE(cond, HandleTnone);
    // The comparison has no right-hand side, so OK must report an error and leave the window open.
    ASSERT_TRUE(typeInto(cond, "_condEnt", "Count% >"));
    ASSERT_TRUE(drv.clickItem(cond, "_condOkBtn"));
    ASSERT_TRUE(drv.runUntil([&] { return !TolmoDriver::text(drv.control(cond, "_condErrTxt")).empty(); }, 5s));
    EXPECT_EQ(TolmoDriver::text(drv.control(cond, "_condErrTxt")), "Syntax error in the condition.");
    EXPECT_EQ(TolmoDriver::text(drv.control(cond, "_condEnt")), "Count% >");
    EXPECT_NE(drv.window("_conditionalWnd"), HandleTnone);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ACTIONON  ActMsgTenter"}));
    // This completes the rejected text in place, so it also depends on the entry having kept
    // "Count% >".
    ASSERT_TRUE(typeInto(cond, "_condEnt", " 9"));
    ASSERT_TRUE(drv.clickItem(cond, "_condOkBtn"));
    ASSERT_TRUE(closed("_conditionalWnd"));
    ASSERT_TRUE(drv.runUntil([&] { return Lines().size() == 2; }, 5s));
    EXPECT_EQ(Lines()[1], "     CONDITIONAL   Count% > 9");  // the list shows no trailing blanks

    // Edited again: the window shows the condition, a changed one replaces it.
    ASSERT_TRUE(clickRow(act, "_actionLbx", 1));
    ASSERT_TRUE(drv.clickItem(act, "_modifyPushBtn"));
    cond = drv.waitWindow("_conditionalWnd", 5s);
    ASSERT_NE(cond, HandleTnone);
    // The stored condition comes back with a blank on each side, unlike the typed text. Waiting
    // for the exact string makes sure the entry is filled before it is overwritten.
    ASSERT_TRUE(drv.runUntil([&] { return TolmoDriver::text(drv.control(cond, "_condEnt")) == " Count% > 9 "; }, 5s))
        << TolmoDriver::text(drv.control(cond, "_condEnt"));
    EXPECT_EQ(TolmoDriver::text(drv.control(cond, "_condErrTxt")), "");
    ASSERT_TRUE(replaceIn(cond, "_condEnt", "Count% > 0"));
    ASSERT_TRUE(drv.clickItem(cond, "_condOkBtn"));
    ASSERT_TRUE(closed("_conditionalWnd"));
    ASSERT_TRUE(drv.runUntil([&] { return Lines()[1] == "     CONDITIONAL   Count% > 0"; }, 5s)) << Lines()[1];
    // Still two lines: the new condition took the old one's place and was not added beside it.
    EXPECT_EQ(Lines().size(), 2u);

    // A call-C action with one argument.
    ASSERT_TRUE(clickRow(act, "_actionLbx", 0));
    ASSERT_TRUE(clickRow(act, "_actTypeLbx", 0));  // callc
    ASSERT_TRUE(drv.clickItem(act, "_actionBtn"));
    HandleType callc = drv.waitWindow("_ActTcallcWnd", 5s);
    ASSERT_NE(callc, HandleTnone);
    ASSERT_TRUE(typeInto(callc, "_nameEnt", "_MyFunc"));
    auto args = [&] { return TolmoDriver::lines(drv.control(callc, "_REdArgumentLbx")); };
    for (const char *arg : {"one", "two", "three"}) {
        // Replacing the whole field keeps each argument independent of what the entry still holds
        // after the previous Add.
        ASSERT_TRUE(replaceIn(callc, "_REdArgumentEnt", arg));
        ASSERT_TRUE(drv.clickItem(callc, "_REdArgumentAddBtn"));
    }
    ASSERT_TRUE(drv.runUntil([&] { return args().size() == 3; }, 5s));
    EXPECT_EQ(args(), (std::vector<std::string>{"one", "two", "three"}));
    // The selected argument is removed; the ones after it move up.
    ASSERT_TRUE(clickRow(callc, "_REdArgumentLbx", 1));
    ASSERT_TRUE(drv.clickItem(callc, "_REdArgumentDelBtn"));
    ASSERT_TRUE(drv.runUntil([&] { return args().size() == 2; }, 5s));
    EXPECT_EQ(args(), (std::vector<std::string>{"one", "three"}));
    // The last one, removed and added again.
    ASSERT_TRUE(clickRow(callc, "_REdArgumentLbx", 1));
    ASSERT_TRUE(drv.clickItem(callc, "_REdArgumentDelBtn"));
    ASSERT_TRUE(drv.runUntil([&] { return args().size() == 1; }, 5s));
    ASSERT_TRUE(replaceIn(callc, "_REdArgumentEnt", "three"));
    ASSERT_TRUE(drv.clickItem(callc, "_REdArgumentAddBtn"));
    ASSERT_TRUE(drv.runUntil([&] { return args().size() == 2; }, 5s));
    EXPECT_EQ(args(), (std::vector<std::string>{"one", "three"}));
    ASSERT_TRUE(drv.clickItem(callc, "_actOkBtn"));
    ASSERT_TRUE(closed("_ActTcallcWnd"));
    ASSERT_TRUE(drv.runUntil([&] { return Lines().size() == 3; }, 5s));
    // The name ends with a semicolon and the arguments are separated by commas. Text typed in the
    // dialog carries one leading quote, both in this line and in the saved record, so "_MyFunc" is
    // shown and stored with a quote before it.
    EXPECT_EQ(Lines()[2], "     ACTION  ActTcallc {\"_MyFunc;\"one,\"three}");

    // A send-message action after it.
    ASSERT_TRUE(clickRow(act, "_actionLbx", 2));
    ASSERT_TRUE(clickRow(act, "_actTypeLbx", 5));  // sendmessage
    ASSERT_TRUE(drv.clickItem(act, "_actionBtn"));
    HandleType send = drv.waitWindow("_ActTsendmessageWnd", 5s);
    ASSERT_NE(send, HandleTnone);
    EXPECT_EQ(TolmoDriver::text(drv.control(send, "_MessageCmbx")), "none");
    // The message is typed with quotes around it; the list line and the saved userMsg both hold
    // plain Go.
    ASSERT_TRUE(replaceIn(send, "_MessageCmbx", "\"Go\""));
    ASSERT_TRUE(drv.clickItem(send, "_actOkBtn"));
    ASSERT_TRUE(closed("_ActTsendmessageWnd"));
    ASSERT_TRUE(drv.runUntil([&] { return Lines().size() == 4; }, 5s));
    // rfind from position 0 tests only the start of the line; whatever follows the message name is
    // left open.
    EXPECT_EQ(Lines()[3].rfind("     ACTION  ActTsendmessage {Go;", 0), 0u) << Lines()[3];

    // Nothing reaches the object before the save.
    EXPECT_EQ(object, nullptr);
    ASSERT_TRUE(drv.clickItem(act, "_saveBtn"));
    ASSERT_TRUE(drv.runUntil([&] { return object != nullptr; }, 5s));
    EXPECT_EQ(object->actMsgMask, ActMsgBit(ActMsgTenter));
    EXPECT_EQ(object->userMsgMask, nullptr);
    String shown = nullptr;
    // The builder allocates the string it returns through `shown`, and the test has to release it
    // with MemFree.
    REdBuildConditString(object->conditional, 0, &shown, "");
    EXPECT_STREQ(shown, " Count% > 0 ");
    MemFree(shown);
    ASSERT_NE(object->actions, nullptr);
    EXPECT_EQ(object->actions->type, ActTcallc);
    EXPECT_STREQ(object->actions->u.callC.procName, "\"_MyFunc");
    ASSERT_EQ(MemListCount(object->actions->u.callC.args), 2);
    EXPECT_STREQ(object->actions->u.callC.args[0], "\"one");
    EXPECT_STREQ(object->actions->u.callC.args[1], "\"three");
    ASSERT_NE(object->actions->next, nullptr);
    EXPECT_EQ(object->actions->next->type, ActTsendmessage);
    EXPECT_STREQ(object->actions->next->u.sendMsg.userMsg, "Go");
    // Both ends are checked: two actions and no third, one handler and no second.
    EXPECT_EQ(object->actions->next->next, nullptr);
    EXPECT_EQ(object->next, nullptr);

    // Closing the window ends the session; the object keeps what was saved.
    ASSERT_FALSE(REdActLineTexts().empty());
    ASSERT_TRUE(drv.clickItem(act, "_closeBtn"));
    ASSERT_TRUE(closed("_actionWnd"));
    EXPECT_TRUE(REdActLineTexts().empty());
    EXPECT_NE(object->actions, nullptr);
}

// Adds one action of each listed type by accepting its dialog unchanged. It checks that every type
// opens a window under the expected name, yields a list line and reports no error.
TEST_F(DriveActionEditor, EveryActionTypeHasItsDialog)
{
    // A null widget reads as empty text, so a condition that waits for text to appear simply keeps
    // polling while its control is not found.
    EXPECT_EQ(TolmoDriver::text(nullptr), "");
    QWidget *frame = drv.frame(act);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle().toStdString(), "Actions  (pushbutton: okBtn)");

    // A handler to hold the actions.
    ASSERT_TRUE(drv.clickItem(act, "_actOnBtn"));
    HandleType events = drv.waitWindow("_actiononWnd", 5s);
    ASSERT_NE(events, HandleTnone);
    // The handler answers to a message of the user's own instead of a listed one, so its line
    // shows the quoted name where others show ActMsgT names.
    ASSERT_TRUE(typeInto(events, "_userEnt", "Go"));
    ASSERT_TRUE(drv.clickItem(events, "_actOnOkBtn"));
    ASSERT_TRUE(closed("_actiononWnd"));
    ASSERT_TRUE(drv.runUntil([&] { return Lines().size() == 1; }, 5s));
    EXPECT_EQ(Lines()[0], "ACTIONON  \"Go\"");

    std::vector<std::string> types = TolmoDriver::lines(drv.control(act, "_actTypeLbx"));
    // The loop takes its rows from the list itself, so this count is what notices a type that has
    // been dropped. Adding a type means raising it.
    ASSERT_EQ(types.size(), 26u);
    for (int row = 0; row < static_cast<int>(types.size()); ++row) {
        const std::string &type = types[row];
        // The dialog's name is built from the type's: "callc" gives "_ActTcallcWnd". Only "setvar"
        // differs, with "_variableWin".
        std::string name = type == "setvar" ? "_variableWin" : "_ActT" + type + "Wnd";
        ASSERT_TRUE(clickRow(act, "_actionLbx", 0)) << type;
        ASSERT_TRUE(clickRow(act, "_actTypeLbx", row)) << type;
        // The button is pressed only after the GUI variable has taken over the selected type, so
        // the dialog that opens is the one for this row.
        ASSERT_TRUE(drv.runUntil([&] { return drv.guiText("_REdActType$") == type; }, 5s)) << type;
        ASSERT_TRUE(drv.clickItem(act, "_actionBtn")) << type;
        HandleType dlg = drv.waitWindow(name.c_str(), 5s);
        ASSERT_NE(dlg, HandleTnone) << type;
        ASSERT_TRUE(drv.clickItem(dlg, "_actOkBtn")) << type;
        ASSERT_TRUE(closed(name.c_str())) << type;
        // Each new action goes first, right after the handler's line.
        ASSERT_TRUE(drv.runUntil([&] { return static_cast<int>(Lines().size()) == row + 2; }, 5s)) << type;
        // The blank after the type keeps a longer type name that merely starts the same from
        // matching.
        EXPECT_NE(Lines()[1].find("ActT" + type + " "), std::string::npos) << Lines()[1];
    }
    // The streamed message is evaluated only if the expectation fails, and then the error list has
    // a first entry to read.
    EXPECT_TRUE(TestErrors().empty()) << TestErrors().front().text;
}

// Two handlers of the object as it was before the editor opened.
ACTONREC *TwoHandlers()
{
    // All the records come from the framework's allocators, since the chain is later released by
    // framework code. MemCalloc zeroes them, so the fields not set here, such as `conditional` and
    // `next`, are null.
    auto callc = [](const char *proc) {
        auto a = static_cast<ACTREC *>(MemCalloc(1, sizeof(ACTREC)));
        a->type = ActTcallc;
        a->u.callC.procName = MemStrDup(proc);
        return a;
    };
    auto h0 = static_cast<ACTONREC *>(MemCalloc(1, sizeof(ACTONREC)));
    h0->actMsgMask = ActMsgBit(ActMsgTenter);
    h0->actions = callc("A");
    auto h1 = static_cast<ACTONREC *>(MemCalloc(1, sizeof(ACTONREC)));
    // This handler's message is in the list of user messages and its actMsgMask stays 0, the
    // reverse of h0, so both kinds of handler get loaded.
    h1->userMsgMask = static_cast<String *>(MemListMalloc(DataTstring, 1, 0));
    String go = MemStrDup("Go");
    MemListInsert(&h1->userMsgMask, MemListMaxEntries, &go);
    h1->actions = callc("B");
    h0->next = h1;
    return h0;
}

// Works on a chain that existed before the editor opened. Every step shifts the lines, so each row
// number below refers to the list as the previous step left it.
TEST_F(DriveActionEditor, EditMoveCutPasteDeleteAndSaveFromTheMenu)
{
    // Reopen on an object that has handlers already.
    ASSERT_TRUE(drv.clickItem(act, "_closeBtn"));
    ASSERT_TRUE(closed("_actionWnd"));
    // `object` is still null here, as nothing was saved, so no chain is lost by the assignment.
    // From now on TearDown owns this one or what a save puts in its place.
    object = TwoHandlers();
    REdSetActionTreeInfo(SysClassTdialogitem, DlgItmClassTpushbutton, "okBtn", &object);
    WndCreateWindow("_actionWnd", "_actionWnd", nullptr, HandleTnone, nullptr, nullptr, nullptr, nullptr, nullptr,
                    nullptr, nullptr, 0);
    act = drv.waitWindow("_actionWnd", 5s);
    ASSERT_NE(act, HandleTnone);
    const std::string enter = "ACTIONON  ActMsgTenter", go = "ACTIONON  \"Go\"";
    const std::string a = "     ACTION  ActTcallc {A;}", b = "     ACTION  ActTcallc {B;}";
    // Names set directly in the records show without the leading quote that typed names get: {A;}
    // here, but {"Ax;} once the name has been edited in the dialog.
    ASSERT_EQ(Lines(), (std::vector<std::string>{enter, a, go, b}));
    QWidget *up = drv.control(act, "_upListBtn");
    ASSERT_NE(up, nullptr);
    EXPECT_FALSE(TolmoDriver::enabled(up)) << "nothing selected";
    QAction *deleteItem = drv.menuItem(act, "_deleteBtn");
    ASSERT_NE(deleteItem, nullptr);
    EXPECT_FALSE(deleteItem->isEnabled());

    // The handler's messages: the dialog shows the saved one chosen; help is added.
    ASSERT_TRUE(clickRow(act, "_actionLbx", 0));
    EXPECT_FALSE(TolmoDriver::enabled(up)) << "the first handler";
    EXPECT_TRUE(TolmoDriver::enabled(drv.control(act, "_downListBtn")));
    EXPECT_TRUE(deleteItem->isEnabled());
    EXPECT_FALSE(drv.menuItem(act, "_pasteBtn")->isEnabled()) << "nothing copied yet";
    ASSERT_TRUE(drv.clickItem(act, "_modifyPushBtn"));
    HandleType events = drv.waitWindow("_actiononWnd", 5s);
    ASSERT_NE(events, HandleTnone);
    // Help is clicked only after the saved choice has arrived in the list, because the click must
    // add to it: the result is enter and help together.
    ASSERT_TRUE(drv.runUntil([&] { return !TolmoDriver::selection(drv.control(events, "_actMsgList")).empty(); }, 5s));
    EXPECT_EQ(TolmoDriver::selection(drv.control(events, "_actMsgList")), (std::vector<int>{0}));
    ASSERT_TRUE(clickRow(events, "_actMsgList", 2));  // help
    ASSERT_TRUE(drv.clickItem(events, "_actOnOkBtn"));
    ASSERT_TRUE(closed("_actiononWnd"));
    const std::string enterHelp = "ACTIONON  ActMsgTenter | ActMsgThelp";
    ASSERT_TRUE(drv.runUntil([&] { return Lines()[0] == enterHelp; }, 5s)) << Lines()[0];

    // An action edited in its dialog.
    ASSERT_TRUE(clickRow(act, "_actionLbx", 1));
    ASSERT_TRUE(drv.clickItem(act, "_modifyPushBtn"));
    HandleType callc = drv.waitWindow("_ActTcallcWnd", 5s);
    ASSERT_NE(callc, HandleTnone);
    // Typing starts only once "A" is in the entry; only then does "x" at its end make "Ax".
    ASSERT_TRUE(drv.runUntil([&] { return TolmoDriver::text(drv.control(callc, "_nameEnt")) == "A"; }, 5s));
    ASSERT_TRUE(typeInto(callc, "_nameEnt", "x"));
    ASSERT_TRUE(drv.clickItem(callc, "_actOkBtn"));
    ASSERT_TRUE(closed("_ActTcallcWnd"));
    const std::string ax = "     ACTION  ActTcallc {\"Ax;}";
    ASSERT_TRUE(drv.runUntil([&] { return Lines()[1] == ax; }, 5s)) << Lines()[1];

    // The second handler moves up as a whole block and stays selected.
    ASSERT_TRUE(clickRow(act, "_actionLbx", 2));
    ASSERT_TRUE(drv.clickItem(act, "_upListBtn"));
    ASSERT_TRUE(drv.runUntil([&] { return Lines()[0] == go; }, 5s));
    // The lines are now 0 "Go", 1 its action B, 2 the enter/help handler and 3 its action Ax.
    EXPECT_EQ(Lines(), (std::vector<std::string>{go, b, enterHelp, ax}));
    EXPECT_EQ(TolmoDriver::selection(drv.control(act, "_actionLbx")), (std::vector<int>{0}));

    // Cut an action and paste it into the other handler; delete a handler.
    ASSERT_TRUE(clickRow(act, "_actionLbx", 1));
    ASSERT_TRUE(drv.clickItem(act, "_cutPushBtn"));
    ASSERT_TRUE(drv.runUntil([&] { return Lines().size() == 3; }, 5s));
    // After the cut, row 1 is the enter/help handler. Pasting with a handler's line selected puts
    // B directly below it, ahead of Ax.
    ASSERT_TRUE(clickRow(act, "_actionLbx", 1));
    ASSERT_TRUE(drv.clickItem(act, "_pastePushBtn"));
    ASSERT_TRUE(drv.runUntil([&] { return Lines().size() == 4; }, 5s));
    EXPECT_EQ(Lines(), (std::vector<std::string>{go, enterHelp, b, ax}));
    // "Go" lost its only action to the cut, so deleting the handler removes a single line, from
    // four to three.
    ASSERT_TRUE(clickRow(act, "_actionLbx", 0));
    ASSERT_TRUE(drv.clickItem(act, "_deletePushBtn"));
    ASSERT_TRUE(drv.runUntil([&] { return Lines().size() == 3; }, 5s));
    EXPECT_EQ(Lines(), (std::vector<std::string>{enterHelp, b, ax}));

    // Saved from the menu.
    ASSERT_NE(object->next, nullptr) << "nothing is saved before Save";
    ASSERT_TRUE(drv.chooseMenu(act, "_saveMbtn")) << drv.error();
    // The save leaves a single handler, so a null `next` marks its completion. `object` is tested
    // first because the condition is polled while the head may be changing.
    ASSERT_TRUE(drv.runUntil([&] { return object && !object->next; }, 5s));
    EXPECT_EQ(object->actMsgMask, ActMsgBit(ActMsgTenter) | ActMsgBit(ActMsgThelp));
    ASSERT_NE(object->actions, nullptr);
    EXPECT_STREQ(object->actions->u.callC.procName, "B");
    ASSERT_NE(object->actions->next, nullptr);
    EXPECT_STREQ(object->actions->next->u.callC.procName, "\"Ax");
    EXPECT_TRUE(TestErrors().empty()) << TestErrors().front().text;
}

// Builds an action with two assignments, reorders them, and checks that the order in the dialog is
// the order in the list line and in the saved record.
TEST_F(DriveActionEditor, CalculateActionWithItsAssignmentList)
{
    ASSERT_TRUE(drv.clickItem(act, "_actOnBtn"));
    HandleType events = drv.waitWindow("_actiononWnd", 5s);
    ASSERT_NE(events, HandleTnone);
    ASSERT_TRUE(clickRow(events, "_actMsgList", 0));
    ASSERT_TRUE(drv.clickItem(events, "_actOnOkBtn"));
    ASSERT_TRUE(closed("_actiononWnd"));
    ASSERT_TRUE(drv.runUntil([&] { return Lines().size() == 1; }, 5s));

    ASSERT_TRUE(clickRow(act, "_actionLbx", 0));
    ASSERT_TRUE(clickRow(act, "_actTypeLbx", 4));  // calculate
    ASSERT_TRUE(drv.runUntil([&] { return drv.guiText("_REdActType$") == "calculate"; }, 5s));
    ASSERT_TRUE(drv.clickItem(act, "_actionBtn"));
    HandleType calc = drv.waitWindow("_ActTcalculateWnd", 5s);
    ASSERT_NE(calc, HandleTnone);
    auto exprs = [&] { return TolmoDriver::lines(drv.control(calc, "_ExprLbx")); };
    EXPECT_TRUE(exprs().empty());
    // Delete is disabled while the list is empty and becomes available with the first assignment.
    EXPECT_FALSE(TolmoDriver::enabled(drv.control(calc, "_delExprBtn")));

    ASSERT_TRUE(replaceIn(calc, "_ExprEf", "a% = 1"));
    ASSERT_TRUE(drv.clickItem(calc, "_insertExprBtn"));
    ASSERT_TRUE(drv.runUntil([&] { return exprs().size() == 1; }, 5s));
    EXPECT_EQ(exprs()[0], "LET  a% = 1");
    EXPECT_TRUE(TolmoDriver::enabled(drv.control(calc, "_delExprBtn")));

    // A syntax error is shown and inserts nothing; the typed text stays.
    ASSERT_TRUE(replaceIn(calc, "_ExprEf", "b% ="));
    ASSERT_TRUE(drv.clickItem(calc, "_insertExprBtn"));
    ASSERT_TRUE(drv.runUntil([&] { return !TolmoDriver::text(drv.control(calc, "_calcErrTxt")).empty(); }, 5s));
    EXPECT_EQ(TolmoDriver::text(drv.control(calc, "_calcErrTxt")), "Syntax error in the assignment.");
    EXPECT_EQ(TolmoDriver::text(drv.control(calc, "_ExprEf")), "b% =");
    EXPECT_EQ(exprs().size(), 1u);

    // Completes the kept text to "b% = 2". The successful insert must also clear the earlier error
    // message, which is checked below.
    ASSERT_TRUE(typeInto(calc, "_ExprEf", " 2"));
    ASSERT_TRUE(drv.clickItem(calc, "_insertExprBtn"));
    ASSERT_TRUE(drv.runUntil([&] { return exprs().size() == 2; }, 5s));
    EXPECT_EQ(exprs(), (std::vector<std::string>{"LET  a% = 1", "LET  b% = 2"}));
    EXPECT_EQ(TolmoDriver::text(drv.control(calc, "_calcErrTxt")), "");
    ASSERT_TRUE(clickRow(calc, "_ExprLbx", 1));
    ASSERT_TRUE(drv.clickItem(calc, "_upExprBtn"));
    ASSERT_TRUE(drv.runUntil([&] { return exprs()[0] == "LET  b% = 2"; }, 5s));
    // The selection follows the moved assignment from row 1 to row 0.
    EXPECT_EQ(TolmoDriver::selection(drv.control(calc, "_ExprLbx")), (std::vector<int>{0}));

    ASSERT_TRUE(drv.clickItem(calc, "_actOkBtn"));
    ASSERT_TRUE(closed("_ActTcalculateWnd"));
    ASSERT_TRUE(drv.runUntil([&] { return Lines().size() == 2; }, 5s));
    EXPECT_EQ(Lines()[1], "     ACTION  ActTcalculate {LET  b% = 2 ,LET  a% = 1 }");
    ASSERT_TRUE(drv.clickItem(act, "_saveBtn"));
    ASSERT_TRUE(drv.runUntil([&] { return object != nullptr; }, 5s));
    ASSERT_NE(object->actions, nullptr);
    ASSERT_EQ(object->actions->type, ActTcalculate);
    String first = nullptr;
    // `expr` is the first assignment of the list, so it must be the one moved up, b% = 2, and not
    // the one entered first.
    REdBuildConditString(object->actions->u.calc.expr, 0, &first, "");
    EXPECT_STREQ(first, " b% = 2 ");
    MemFree(first);
    EXPECT_TRUE(TestErrors().empty()) << TestErrors().front().text;
}

// In this dialog the _var0 fields describe the destination and the _var1 fields the source, as the
// dst: and src: parts of the resulting line show.
TEST_F(DriveActionEditor, SetVariableFromAConstantThroughTheVariableDialog)
{
    ASSERT_TRUE(drv.clickItem(act, "_actOnBtn"));
    HandleType events = drv.waitWindow("_actiononWnd", 5s);
    ASSERT_NE(events, HandleTnone);
    ASSERT_TRUE(clickRow(events, "_actMsgList", 0));
    ASSERT_TRUE(drv.clickItem(events, "_actOnOkBtn"));
    ASSERT_TRUE(closed("_actiononWnd"));
    ASSERT_TRUE(drv.runUntil([&] { return Lines().size() == 1; }, 5s));

    ASSERT_TRUE(clickRow(act, "_actionLbx", 0));
    ASSERT_TRUE(clickRow(act, "_actTypeLbx", 3));  // setvar
    ASSERT_TRUE(drv.runUntil([&] { return drv.guiText("_REdActType$") == "setvar"; }, 5s));
    ASSERT_TRUE(drv.clickItem(act, "_actionBtn"));
    HandleType var = drv.waitWindow("_variableWin", 5s);
    ASSERT_NE(var, HandleTnone);
    QWidget *kind = drv.control(var, "_var1KindCmb");
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(TolmoDriver::text(kind), "GUI");
    // The destination: a profile entry.
    ASSERT_TRUE(replaceIn(var, "_var0KindCmb", "Profile"));
    ASSERT_TRUE(replaceIn(var, "_var0FileNameEnt", "app.ini"));
    ASSERT_TRUE(replaceIn(var, "_var0ApplEnt", "App"));
    ASSERT_TRUE(replaceIn(var, "_var0KeyEnt", "Total"));
    ASSERT_TRUE(replaceIn(var, "_var1KindCmb", "Constant"));
    // The source's kind has to have changed from GUI to Constant before 42 is typed, so that the
    // entry is taken as a value and not as a variable's name.
    ASSERT_TRUE(drv.runUntil([&] { return TolmoDriver::text(kind) == "Constant"; }, 5s)) << TolmoDriver::text(kind);
    ASSERT_TRUE(replaceIn(var, "_var1NameEnt", "42"));
    ASSERT_TRUE(drv.clickItem(var, "_actOkBtn"));
    ASSERT_TRUE(closed("_variableWin"));
    ASSERT_TRUE(drv.runUntil([&] { return Lines().size() == 2; }, 5s));
    EXPECT_EQ(Lines()[1], "     ACTION  ActTsetvar {dst:prof:\"app.ini,\"App,\"Total;src:\"42}");
    ASSERT_TRUE(drv.clickItem(act, "_saveBtn"));
    ASSERT_TRUE(drv.runUntil([&] { return object != nullptr; }, 5s));
    ASSERT_NE(object->actions, nullptr);
    // A constant source is kept as text in `value`, with the leading quote of typed text, and
    // there is no source variable. The destination is a variable record of its own.
    EXPECT_EQ(object->actions->u.setVar.srcvar, nullptr);
    ASSERT_NE(object->actions->u.setVar.var, nullptr);
    EXPECT_EQ(object->actions->u.setVar.var->vtype, VarTprofile);
    EXPECT_STREQ(object->actions->u.setVar.value, "\"42");
    EXPECT_TRUE(TestErrors().empty()) << TestErrors().front().text;
}

TEST_F(DriveActionEditor, SendMessageTargetClassChangesItsLists)
{
    ASSERT_TRUE(drv.clickItem(act, "_actOnBtn"));
    HandleType events = drv.waitWindow("_actiononWnd", 5s);
    ASSERT_NE(events, HandleTnone);
    ASSERT_TRUE(clickRow(events, "_actMsgList", 0));
    ASSERT_TRUE(drv.clickItem(events, "_actOnOkBtn"));
    ASSERT_TRUE(closed("_actiononWnd"));
    ASSERT_TRUE(drv.runUntil([&] { return Lines().size() == 1; }, 5s));
    ASSERT_TRUE(clickRow(act, "_actionLbx", 0));
    ASSERT_TRUE(clickRow(act, "_actTypeLbx", 5));
    ASSERT_TRUE(drv.runUntil([&] { return drv.guiText("_REdActType$") == "sendmessage"; }, 5s));
    ASSERT_TRUE(drv.clickItem(act, "_actionBtn"));
    HandleType send = drv.waitWindow("_ActTsendmessageWnd", 5s);
    ASSERT_NE(send, HandleTnone);
    QWidget *sysClass = drv.control(send, "_SysclassCmbx");
    QWidget *subClass = drv.control(send, "_SubclassCmbx");
    QWidget *message = drv.control(send, "_MessageCmbx");
    ASSERT_TRUE(sysClass && subClass && message);
    // [Self] is the edited push button: the dialog item sub-classes, and with sub-class [All]
    // the messages every dialog item takes.
    EXPECT_EQ(TolmoDriver::lines(subClass).size(), 13u);
    EXPECT_EQ(TolmoDriver::lines(message).size(), 18u);

    // Window: no sub-class but [None]; the window's messages.
    auto *combo = qobject_cast<QComboBox *>(sysClass);
    ASSERT_NE(combo, nullptr);
    const std::vector<std::string> classes = TolmoDriver::lines(sysClass);
    // The row is looked up by its text, so the order of the classes does not matter. If "Window"
    // is missing, find returns the end, the index equals the size and the ASSERT below fails.
    const int window = static_cast<int>(std::find(classes.begin(), classes.end(), "Window") - classes.begin());
    ASSERT_LT(window, static_cast<int>(classes.size()));
    // Six pixels in from the right edge hits the arrow and opens the list; a click further left
    // could land in the text instead.
    ASSERT_TRUE(drv.clickControl(combo, QPoint(combo->width() - 6, combo->height() / 2)));  // its arrow
    QAbstractItemView *popup = combo->view();
    // The popup must be showing before its row is measured, since the click point comes from the
    // laid-out row. The point is then flipped to count from the bottom, as in clickRow.
    ASSERT_TRUE(drv.runUntil([&] { return popup->isVisible(); }, 5s));
    QRect r = popup->visualRect(popup->model()->index(window, 0));
    QPoint c = popup->viewport()->mapTo(popup, r.center());
    ASSERT_TRUE(drv.clickControl(popup, QPoint(c.x(), popup->height() - 1 - c.y())));
    // The sub-class list shrinking to one entry shows that the new class has taken effect, so the
    // message list is compared only after that.
    ASSERT_TRUE(drv.runUntil([&] { return TolmoDriver::lines(subClass).size() == 1; }, 5s))
        << TolmoDriver::lines(subClass).size();
    EXPECT_EQ(TolmoDriver::lines(subClass), (std::vector<std::string>{"[None]"}));
    EXPECT_EQ(TolmoDriver::lines(message).size(), 16u);
    // The variable is read for this one window, with the handle as its subscript: a handle of 17
    // would give _REdSysClass$(17).
    EXPECT_EQ(drv.guiText(("_REdSysClass$(" + std::to_string(send) + ")").c_str()), "Window");
}

}  // namespace
