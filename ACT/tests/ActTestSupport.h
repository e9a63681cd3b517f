// ActTestSupport.h: the fixture of the action tests, builders of actions, handlers, windows
// and their objects, and the log that handlers and stand-in object classes write into.
//
// Records are built through MEM as the resource store builds them; a handler or object
// linked into a live window is freed with the window. Handlers log through the C
// function "Log" (its arguments joined by ","); objects of the stand-in classes (dialogs,
// dialog items, menus, pop-up menus, menu items) log every system message and action
// message they get as "<resName>:s<n>" and "<resName>:a<n>". Windows are built-in windows
// ("DEFDLG") with an instance name.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TOLMO.h"

using Strings = std::vector<std::string>;

Strings &ActLog();

// ---- Records --------------------------------------------------------------------------------

String Text(const char *text);
// A list of texts (type 1); null for no texts.
ArgsList Args(const Strings &texts);
ACTREC *NewAction(ActType type);
void FreeAction(ACTREC *action);
// A reference to the GUI variable of that name.
VARREC *GuiVar(const char *name);
// The GUI variable's value as text, or "<none>".
std::string GuiText(const char *name);
void SetGuiText(const char *name, const char *value);

ACTONREC *AddHandler(ACTONREC **chain, ActMsgMask mask, const Strings &userMsgs = {});
ACTREC *Append(ACTONREC *handler, ACTREC *action);
// A call-C action of the function with the argument value strings as given.
ACTREC *CallC(const char *function, const Strings &args = {});
// A send-message action with the target (owned by the action from now on).
ACTREC *SendMessage(TARGETOBJECTREC *target, const char *userMsg, SysMsgType sysMsg = SysMsgTnone);

// ---- Targets --------------------------------------------------------------------------------

TARGETIDREC ById(HandleType handle);
TARGETIDREC ByName(const char *name, TargetFlags more = 0);
TARGETIDREC ByText(const char *text, TargetFlags status);
// A new target (MEM) of this application.
TARGETOBJECTREC *NewTarget(TARGETIDREC window, TARGETIDREC object, SystemClass sysClass,
                           TARGETIDREC subclass = ById(SubClassTall));
void FreeTarget(TARGETOBJECTREC *target);

// ---- Windows and objects -------------------------------------------------------------------

HandleType NewWindow(const char *name, HandleType parent = 0);
WNDREC *Window(HandleType handle);
// Handlers of a live window.
ACTONREC **Handlers(HandleType window);
DLGREC *AddDialog(WNDREC *window, const char *resName);
// An item of the dialog, at its top level or in a container item.
DLGITMREC *AddItem(WNDREC *window, DLGREC *dialog, DLGITMREC *container, DlgItmClassType itemClass,
                   const char *resName);
MNUREC *AddMenu(WNDREC *window, const char *resName, SystemClass sysClass = SysClassTmenu);
MNUITMREC *AddMenuItem(WNDREC *window, MNUREC *menu, MnuItemClassType itemClass, const char *resName);

// ---- Fixture --------------------------------------------------------------------------------
// Starts the contexts, variables, actions, windows and resources with the recording fake
// of the presentation layer, stands in route classes for dialogs and menus, registers
// "Log", and puts the clock at 2024-01-01 10:00:00 in UTC (SetClock sets a time of that
// day, AdvanceClock moves on by seconds, past midnight too).
class ActTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void SetClock(int hour, int minute, int second);
    static void AdvanceClock(std::int64_t seconds);
};
