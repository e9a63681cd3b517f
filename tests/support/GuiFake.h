// GuiFake.h: the recording fake of the presentation layer that runtime tests link in
// place of the Qt one (tolmo_test(... FAKEGUI)).
//
// Every Gui… function records its call (name, record argument, the window handle of that
// record, numbers and texts in argument order) and returns a result: by default 0, or -1
// for a null record where the real layer refuses one; a test can script the result, the
// values of out-parameters and a hook that runs inside the call (to imitate a layer that
// routes messages back). List boxes keep their lines and menu items their mark, so code
// that reads back what it wrote sees it. GuiFakeReset clears everything; a fixture calls
// it in SetUp.
#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "TOLMO.h"

struct GuiFakeCall {
    std::string name;             // "GuiShowWindow"
    const void *record = nullptr; // the window, menu or item argument, if any
    HandleType window = 0;        // handle of that record's window (0: none)
    std::vector<LONG> numbers;    // numeric arguments in order
    std::vector<std::string> texts;  // text arguments in order; a null text is "(null)"
};

void GuiFakeReset();
const std::vector<GuiFakeCall> &GuiFakeCalls();
// Names of the recorded calls in order, each with ":<window handle>" when it names a
// window ("GuiShowWindow:2"); only calls whose name begins with prefix.
std::vector<std::string> GuiFakeTrace(std::string_view prefix = "Gui");
std::size_t GuiFakeCount(std::string_view name);
// The calls of one name, oldest first.
std::vector<GuiFakeCall> GuiFakeCallsOf(std::string_view name);
void GuiFakeClearCalls();

// From now on every call of `name` returns `result` (also for a null record).
void GuiFakeSetResult(std::string_view name, RtnStatus result);
// Values written into the out-parameters of `name`, in argument order (default all 0).
void GuiFakeSetOutputs(std::string_view name, std::vector<LONG> values);
// Runs inside every call of `name`, after it is recorded and before it returns.
void GuiFakeOnCall(std::string_view name, std::function<void(const GuiFakeCall &)> hook);

// A menu item's mark, disabled attribute and text as the fake keeps them (set by the
// Gui…Menu… operations). The operations that route select in the real layer do not route
// here: a test that wants it hooks them (GuiFakeOnCall; the call's record is the item).
bool GuiFakeMenuItemChecked(const MNUITMREC *item);
// Puts the mark as the user's click would, without a call or a message.
void GuiFakeSetMenuItemChecked(const MNUITMREC *item, bool checked);
bool GuiFakeMenuItemDisabled(const MNUITMREC *item);
std::string GuiFakeMenuItemText(const MNUITMREC *item);

// The lines and the top line of a list box as the fake keeps them.
std::vector<std::string> GuiFakeListBoxLines(const DLGITMREC *item);
SHORT GuiFakeListBoxTop(const DLGITMREC *item);
// Widths given to the last GuiSetListBoxColumns of the item.
std::vector<SHORT> GuiFakeListBoxColumns(const DLGITMREC *item);
// Puts lines into a list box (as if an update had filled it).
void GuiFakeFillListBox(const DLGITMREC *item, std::vector<std::string> lines);

// The state of a dialog item's control as the fake keeps it (lines of list and combo boxes
// are the list box lines above). A test sets it as a user would before routing the message
// that the user's change sends.
struct GuiFakeControl {
    SHORT checked = 0;                 // check boxes and radio buttons
    std::string text;                  // entry fields (all lines) and a combo box's entry field
    std::string label;                 // the last label given
    std::set<SHORT> selected;          // selected lines of list and combo boxes
    float scrollPos = 0, scrollMin = 0, scrollMax = 100;
    std::optional<LONG> colors[3];     // foreground, background, border set on the control
    SHORT textPosition = 0;
    bool frozen = false;               // repainting stopped
};
GuiFakeControl &GuiFakeControlOf(const DLGITMREC *item);
