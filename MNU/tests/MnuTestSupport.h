// MnuTestSupport.h: the fixture of the menu tests and builders of menu templates, items,
// variables and event handlers.
//
// Templates are built as the loader builds them (through MEM) and registered in the
// resource store, which frees them at the end of the test; windows are made by the window
// module from them, so the menus and items under test are real live records. Handlers log
// through the C function "Log" (its arguments joined by ","), and the presentation fake's
// mark changes log "set:<item>", "clear:<item>", "radio:<item>" and "unradio:<item>" into
// the same log, so a test reads what happened in order.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiFake.h"
#include "TOLMO.h"

using Strings = std::vector<std::string>;

Strings &TestLog();

// ---- Builders (everything through MEM, owned by the record it is linked into) -------------

String Text(const char *text);
// A list of texts (type 1); the caller's.
ArgsList MakeArgs(const Strings &texts);
// A condition that is always true or always false.
EXPRREC *Condition(bool holds);

// A window template "W" whose menu bar is "Bar" (and whose pop-up menu is "Pop" when
// asked), and the two menu templates.
MNUREC *AddMenuTemplate(const char *resName);
WNDREC *AddWindowTemplate(const char *resName, const char *menu, const char *popup = nullptr);
// Appends an item to the children of parent (a submenu or group), or to the menu's top
// level without a parent; links prev, next, parent and the last pointers.
MNUITMREC *AddItem(MNUREC *menu, MNUITMREC *parent, MnuItemClassType itemClass, const char *resName,
                   const char *label = nullptr);
// A reference to the GUI variable of that name, with a default value string or none.
VARREC *GuiVar(const char *name, const char *defval = nullptr);
MNUITMREC *AddCheck(MNUREC *menu, MNUITMREC *parent, const char *resName, VARREC *var, const char *onValue,
                    const char *offValue);
MNUITMREC *AddRadio(MNUREC *menu, MNUITMREC *parent, const char *resName, VARREC *var, const char *value);
// A colour setting with the given value strings (null for none) and stored colour.
COLORREC *Color(const char *color, const char *red, const char *green, const char *blue, std::int32_t rgb);

// Appends an event handler to the chain (mask of action messages, user message names).
ACTONREC *AddHandler(ACTONREC **chain, ActMsgMask mask, const Strings &userMsgs = {}, EXPRREC *condition = nullptr);
// Appends an action calling a registered C function with literal arguments.
ACTREC *AddCallC(ACTONREC *handler, const char *function, const Strings &args = {});
// Appends a log action: "Log" with the text (literal), or with a value string as given.
ACTREC *AddLog(ACTONREC *handler, const char *text);
ACTREC *AddLogValue(ACTONREC *handler, const char *value);
// Appends a send-message action to the sender itself, with value-string parameters.
ACTREC *AddSendToSelf(ACTONREC *handler, const char *userMsg, SysMsgType sysMsg = SysMsgTnone,
                      const Strings &params = {});

// ---- Fixture --------------------------------------------------------------------------------
// Starts the context stacks, variables, actions, the window table, the resource store and
// the menu module; registers the C functions "Log", "LogContext" (logs
// "ctx:<window>,<class>,<sub-class>,<object>" of the current object), "LogParams" (logs
// "params:" and the current message's parameters) and "DestroySelf" (destroys the current
// object's window). The presentation fake routes select to an item whose mark it sets,
// as the real layer does.
class MnuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates a window from the template; its handle.
    HandleType Create(const char *resName = "W");
    WNDREC *Window(HandleType handle);
    // The live menu bar or pop-up menu of the window, and a live item by resource name.
    MNUREC *Menu(HandleType window, SystemClass sysClass = SysClassTmenu);
    MNUITMREC *Item(HandleType window, const char *resName);
    // The value of a GUI string variable ("(none)" when it does not exist).
    static std::string Var(const char *name);
    static void SetVar(const char *name, const char *value);
    // What the user's choice of the item does: a check item toggles, a radio item is
    // selected, any other gets enter.
    static void Choose(MNUITMREC *item);
    static void ExpectContextsBalanced();
};
