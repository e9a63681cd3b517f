// DlgTestSupport.h: the fixture of the dialog tests: builders of dialog templates, items,
// variables and event handlers, and windows made from them.
//
// Templates are built as the loader builds them (through MEM) and registered in the
// resource store, which frees them at the end of the test; live windows are made by
// WndCreateWindow, so items have their handles, owners and dialogs as in the program.
// Handlers log through the C function "Log" (its arguments joined by ","), so a test reads
// what ran, in order. The presentation fake routes select and position back to the item
// where the real layer does (GuiFakeControl holds the controls' state).
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiFake.h"
#include "TOLMO.h"

using Strings = std::vector<std::string>;

// What ran, in order: the "Log" calls and whatever a test adds.
Strings &TestLog();

// ---- Values and variables ------------------------------------------------------------------

String Text(const std::string &text);
// A value string holding the literal text.
String Lit(const std::string &text);
// A GUI variable reference (the name as written); with an array, the elements from
// `first` to the last.
VARREC *GuiVar(const std::string &name);
VARREC *GuiArray(const std::string &name, int first = 0);
// The value of a GUI variable as text ("<none>" when it does not exist).
std::string GuiValue(const std::string &name);
void SetGui(const std::string &name, const std::string &value);
// A colour record: the whole colour from a value string, or components (null: none) over
// the stored rgb.
COLORREC *WholeColor(const char *value);
COLORREC *ComponentColor(const char *red, const char *green, const char *blue, LONG rgb);

// ---- Event handlers ------------------------------------------------------------------------

// A condition that is always true or always false.
EXPRREC *Condition(bool holds);
// A list of texts (type 1); the caller's.
ArgsList MakeArgs(const Strings &texts);
// Appends an event handler (mask of action messages, user message names) to the chain.
ACTONREC *AddHandler(ACTONREC **chain, ActMsgMask mask, const Strings &userMsgs = {},
                     EXPRREC *condition = nullptr);
// Appends a call of a registered C function with literal arguments.
ACTREC *AddCallC(ACTONREC *handler, const char *function, const Strings &args = {});
// Appends "Log" with the text.
ACTREC *AddLog(ACTONREC *handler, const std::string &text);
// Appends a send-message action to the sender itself with literal parameters.
ACTREC *AddSendToSelf(ACTONREC *handler, const char *userMsg, SysMsgType sysMsg = SysMsgTnone,
                      const Strings &params = {});
ACTREC *AddInvokePopup(ACTONREC *handler, const char *popup);

// ---- Dialogs and windows -------------------------------------------------------------------

// A dialog template under construction, registered in the store as it is made.
class DialogTemplate {
public:
    explicit DialogTemplate(const char *resName);
    // Appends an item of the class to the top level or to a container's children.
    DLGITMREC *Add(DlgItmClassType itemClass, const char *resName, DLGITMREC *parent = nullptr,
                   DlgItmFlags flags = 0);
    // A list column of the type with a width (null: none) and a format.
    DLGITMREC *Column(DLGITMREC *list, DlgLstColType type, const char *width = nullptr,
                      const char *format = nullptr);
    DLGREC *record() const { return dialog_; }

private:
    DLGREC *dialog_;
};

// Creates a window of the fixture's template "W" holding the dialog; its handle (0 when
// creation failed). Each window gets its own instance name.
HandleType OpenDialog(const char *dlgName);
WNDREC *Window(HandleType window);
DLGREC *DialogOf(HandleType window);
// A live item of the window by resource name (null when there is none).
DLGITMREC *ItemOf(HandleType window, const char *resName);

// ---- Fixture -------------------------------------------------------------------------------
// Starts the context stacks, variables, actions, the window table, the resource store and
// this module, with the window template "W"; registers the C functions "Log", "LogVar"
// (logs "name=value" of the GUI variable args[0]), "LogContext" (logs the object and
// message contexts as "window,class,subclass,object:actmsg:usermsg", then ":" and the
// message's parameters joined by "," when it has any) and "DestroySelf"
// (destroys the current object's window); hooks the fake so that the operations that
// imitate a user's change route their message to the item.
class DlgTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Gui calls of the names are logged into TestLog as "<name>:<item resource name>".
    static void WatchGui(const Strings &names);
};
