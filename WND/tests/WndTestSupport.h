// WndTestSupport.h: the fixture of the window tests, builders of templates and event
// handlers, the log that handlers and the presentation fake write into, and stand-in
// route classes for dialogs and menus.
//
// Templates are built as the loader builds them (through MEM) and registered in the
// resource store, which frees them at the end of the test. Handlers log through the C
// function "Log" (its arguments joined by ","), so a test reads what ran, in order.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiFake.h"
#include "TOLMO.h"

using Strings = std::vector<std::string>;

// What ran, in order: the "Log" calls, the first updates of dialogs and menus ("fill:X")
// and the presentation calls the fixture watches ("GuiShowWindow:2").
Strings &TestLog();

// ---- Builders (everything through MEM, owned by the record it is linked into) -------------

// A condition that is always true or always false.
EXPRREC *Condition(bool holds);
// A new window template registered in the store.
WNDREC *AddWindowTemplate(const char *resName, WndFlags flags = 0);
DLGREC *AddDialogTemplate(const char *resName);
MNUREC *AddMenuTemplate(const char *resName);
// Appends an event handler to the chain (mask of action messages, user message names).
ACTONREC *AddHandler(ACTONREC **chain, ActMsgMask mask, const Strings &userMsgs = {}, EXPRREC *condition = nullptr);
// Appends an action calling a registered C function with literal arguments.
ACTREC *AddCallC(ACTONREC *handler, const char *function, const Strings &args = {}, EXPRREC *condition = nullptr);
// Appends a log action: "Log" with the text.
ACTREC *AddLog(ACTONREC *handler, const char *text, EXPRREC *condition = nullptr);
// Appends a send-message action to the sender itself (user message or system message).
ACTREC *AddSendToSelf(ACTONREC *handler, const char *userMsg, SysMsgType sysMsg = SysMsgTnone);
// Appends an invoke-pop-up action.
ACTREC *AddInvokePopup(ACTONREC *handler, const char *popup);
// A value string held by a record.
String Text(const char *text);

// A list of texts (type 1) holding the texts; the caller's.
ArgsList MakeArgs(const Strings &texts);

// Creates a window from a template with only a name, a parent handle and flags.
HandleType Create(const char *resName, HandleType parent = 0, WndFlags flags = 0, const char *wndName = nullptr);

// ---- Fixture --------------------------------------------------------------------------------
// Starts the context stacks, variables, actions, the window table and the resource store;
// registers the C functions "Log", "DestroySelf" (the current object's window),
// "Recreate" (destroys the current window and creates args[0] with "Log" of the new
// handle) and "Create" (args[0] as a child of the current object); stands in route
// classes for dialogs, menus and pop-up menus whose first update logs "fill:<name>".
class WndTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Gui calls of these names are logged into TestLog as "<name>:<window>".
    void WatchGui(const Strings &names);
};
