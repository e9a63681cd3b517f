// PMPEND.cpp: the operations of the modules of the layer that build menus, pop-up menus,
// dialog controls and help, which are not there yet. Until they are, no menu has a menu
// window, no dialog item has a control, no pop-up menu is built and there is no help
// instance, and each operation gives what its contract gives for that: -1 and no effect
// (hiding and showing an item, and the line queries of a multi-line field without a
// control, give 0), text and list out-parameters set to null; help shows nothing (0).
// Each goes when its module arrives.
#include "GUIPRO.h"

// ---- Pop-up menus, help and list boxes ----------------------------------------------------

RtnStatus GuiCreatePopup(WNDREC *, MNUREC *) { return RtnError; }

RtnStatus GuiInvokePopup(HandleType, HandleType, const char *, HandleType, BOOL) { return RtnError; }

// The record is tested for null and not read. RtnOk therefore says only that a help record was
// passed, not that anything was shown, and the window and the second argument play no part.
RtnStatus GuiInvokeHelp(WNDREC *, void *, HELPIDREC *help) { return help ? RtnOk : RtnError; }

// The SHORT output is not written. A caller must test the result before it reads the count, or it
// sees whatever its own variable held before. The other count, index and state queries that return
// RtnError follow the same rule.
RtnStatus GuiQueryListBoxCount(DLGITMREC *, SHORT *) { return RtnError; }
RtnStatus GuiInsertListBoxLine(DLGITMREC *, SHORT, const char *) { return RtnError; }
RtnStatus GuiDeleteListBoxLine(DLGITMREC *, SHORT) { return RtnError; }
RtnStatus GuiSetListBoxPosition(DLGITMREC *, SHORT) { return RtnError; }
RtnStatus GuiSetListBoxColumns(DLGITMREC *, SHORT, const SHORT *, const String *) { return RtnError; }

// ---- Menus, menu items and dialog controls -------------------------------------------------

RtnStatus GuiModifyMenu(MNUREC *, LONG, LONG, LONG) { return RtnError; }
// The three LONG outputs stay as the caller left them, so colours read after RtnError are the
// caller's own old values.
RtnStatus GuiQueryMenuColor(MNUREC *, LONG *, LONG *, LONG *) { return RtnError; }
RtnStatus GuiDisableMenu(MNUREC *) { return RtnError; }
RtnStatus GuiEnableMenu(MNUREC *) { return RtnError; }
// The item record is not touched, so setting a state here and querying it afterwards gives
// RtnError both times, and no state is remembered in between.
RtnStatus GuiSetMenuCheckItemState(MNUITMREC *) { return RtnError; }
RtnStatus GuiClearMenuCheckItemState(MNUITMREC *) { return RtnError; }
RtnStatus GuiQueryMenuCheckItemState(MNUITMREC *, SHORT *) { return RtnError; }
RtnStatus GuiSetMenuRadioItemState(MNUITMREC *) { return RtnError; }
RtnStatus GuiClearMenuRadioItemState(MNUITMREC *) { return RtnError; }
RtnStatus GuiQueryMenuRadioItemState(MNUITMREC *, SHORT *) { return RtnError; }
RtnStatus GuiModifyMenuCheckItem(MNUITMREC *, const char *) { return RtnError; }
RtnStatus GuiModifyMenuRadioItem(MNUITMREC *, const char *) { return RtnError; }
RtnStatus GuiModifyMenuButtonItem(MNUITMREC *, const char *) { return RtnError; }
RtnStatus GuiModifyMenuSubMenuItem(MNUITMREC *, const char *) { return RtnError; }
RtnStatus GuiModifyMenuStaticItem(MNUITMREC *, const char *) { return RtnError; }
RtnStatus GuiDisableMenuItem(MNUITMREC *) { return RtnError; }
RtnStatus GuiEnableMenuItem(MNUITMREC *) { return RtnError; }
RtnStatus GuiQueryComboBoxCount(DLGITMREC *, SHORT *) { return RtnError; }
RtnStatus GuiQueryListBoxIndex(DLGITMREC *, SHORT *) { return RtnError; }
RtnStatus GuiQueryComboBoxIndex(DLGITMREC *, SHORT *) { return RtnError; }

// A null list goes with the error, so a caller that looks at the pointer before the result finds
// null and not an uninitialised address.
RtnStatus GuiQueryListBoxIndices(DLGITMREC *, SHORT **lines)
{
    // The output pointer itself may be null; a caller interested only in the result can leave it
    // out.
    if (lines)
        *lines = nullptr;
    return RtnError;
}

// Unlike the line queries below, the length queries leave their output alone: a length has no null
// to mark it as absent, so the result is the only sign.
RtnStatus GuiQueryListBoxLength(DLGITMREC *, SHORT, SHORT *) { return RtnError; }
RtnStatus GuiQueryComboBoxLength(DLGITMREC *, SHORT, SHORT *) { return RtnError; }

// The line number is not looked at, so every index gives the same answer: a null text and
// RtnError.
RtnStatus GuiQueryListBoxLine(DLGITMREC *, SHORT, String *text)
{
    if (text)
        *text = nullptr;
    return RtnError;
}

// Same contract as GuiQueryListBoxLine; the two should change together so that callers can handle
// both kinds of list alike.
RtnStatus GuiQueryComboBoxLine(DLGITMREC *, SHORT, String *text)
{
    if (text)
        *text = nullptr;
    return RtnError;
}

RtnStatus GuiInsertComboBoxLine(DLGITMREC *, SHORT, const char *) { return RtnError; }
RtnStatus GuiModifyListBoxLine(DLGITMREC *, SHORT, const char *) { return RtnError; }
RtnStatus GuiModifyComboBoxLine(DLGITMREC *, SHORT, const char *) { return RtnError; }
RtnStatus GuiDeleteComboBoxLine(DLGITMREC *, SHORT) { return RtnError; }
RtnStatus GuiClearListBox(DLGITMREC *) { return RtnError; }
RtnStatus GuiClearComboBox(DLGITMREC *) { return RtnError; }
RtnStatus GuiSelectListBoxLine(DLGITMREC *, SHORT, BOOL) { return RtnError; }
RtnStatus GuiSelectComboBoxLine(DLGITMREC *, SHORT) { return RtnError; }
RtnStatus GuiDeselectListBoxLine(DLGITMREC *, SHORT) { return RtnError; }
RtnStatus GuiDeselectComboBoxLine(DLGITMREC *, SHORT) { return RtnError; }
// A failed search and a missing control look the same to the caller here: RtnError, with the index
// output unwritten.
RtnStatus GuiFindListBoxLine(DLGITMREC *, const char *, SHORT *) { return RtnError; }
RtnStatus GuiFindComboBoxLine(DLGITMREC *, const char *, SHORT *) { return RtnError; }
RtnStatus GuiQueryListBoxPosition(DLGITMREC *, SHORT *) { return RtnError; }
RtnStatus GuiSetComboBoxColumns(DLGITMREC *, SHORT, const SHORT *, const String *) { return RtnError; }
RtnStatus GuiSetEntryFieldText(DLGITMREC *, const char *) { return RtnError; }

// Null marks "no text", which differs from an empty field, whose text would be a string of length
// zero.
RtnStatus GuiQueryEntryFieldText(DLGITMREC *, String *text)
{
    if (text)
        *text = nullptr;
    return RtnError;
}

RtnStatus GuiSetEntryFieldTextPosition(DLGITMREC *, SHORT) { return RtnError; }
RtnStatus GuiSetEntryFieldLines(DLGITMREC *, const String *) { return RtnError; }

// This one succeeds where the single-line query above fails: a null list with RtnOk means a field
// with no lines. It has to agree with GuiQueryEntryFieldCount, which reports 0. A caller that
// loops from 0 up to the count then makes no pass and does not follow the null list.
RtnStatus GuiQueryEntryFieldLines(DLGITMREC *, String **lines)
{
    if (lines)
        *lines = nullptr;
    return RtnOk;
}

// The count is written, unlike in the list box and combo box counts, because RtnOk invites the
// caller to use it. A null output pointer is accepted and still gives RtnOk.
RtnStatus GuiQueryEntryFieldCount(DLGITMREC *, SHORT *count)
{
    if (count)
        *count = 0;
    return RtnOk;
}

RtnStatus GuiSetComboBoxText(DLGITMREC *, const char *) { return RtnError; }

// The text is cleared before the error is returned, as in GuiQueryEntryFieldText, so an earlier
// string left in the caller's variable cannot be taken for the current one.
RtnStatus GuiQueryComboBoxText(DLGITMREC *, String *text)
{
    if (text)
        *text = nullptr;
    return RtnError;
}

RtnStatus GuiSetCheckBoxState(DLGITMREC *) { return RtnError; }
RtnStatus GuiClearCheckBoxState(DLGITMREC *) { return RtnError; }
RtnStatus GuiQueryCheckBoxState(DLGITMREC *, SHORT *) { return RtnError; }
RtnStatus GuiSetRadioButtonState(DLGITMREC *) { return RtnError; }
RtnStatus GuiClearRadioButtonState(DLGITMREC *) { return RtnError; }
RtnStatus GuiQueryRadioButtonState(DLGITMREC *, SHORT *) { return RtnError; }
RtnStatus GuiSetScrollBarPos(DLGITMREC *, float) { return RtnError; }
// The float output is not written; a position is valid only after RtnOk.
RtnStatus GuiQueryScrollBarPos(DLGITMREC *, float *) { return RtnError; }
RtnStatus GuiModifyListBox(DLGITMREC *, LONG, LONG, LONG) { return RtnError; }
RtnStatus GuiModifyEntryField(DLGITMREC *, LONG, LONG, LONG) { return RtnError; }
RtnStatus GuiModifyComboBox(DLGITMREC *, LONG, LONG, LONG) { return RtnError; }
RtnStatus GuiModifyScrollBar(DLGITMREC *, LONG, LONG, LONG) { return RtnError; }
RtnStatus GuiModifyPushButton(DLGITMREC *, const char *, LONG, LONG) { return RtnError; }
RtnStatus GuiModifyCheckBox(DLGITMREC *, const char *, LONG, LONG) { return RtnError; }
RtnStatus GuiModifyRadioButton(DLGITMREC *, const char *, LONG, LONG) { return RtnError; }
RtnStatus GuiModifyStatic(DLGITMREC *, const char *, LONG, LONG, LONG) { return RtnError; }
RtnStatus GuiQueryDialogItemColor(DLGITMREC *, LONG *, LONG *, LONG *) { return RtnError; }
// Width and height are left unwritten, as are the coordinates in the position query below. Layout
// code that adds them up has to stop at RtnError first.
RtnStatus GuiQueryDialogItemSize(DLGITMREC *, LONG *, LONG *) { return RtnError; }
RtnStatus GuiQueryDialogItemPosition(DLGITMREC *, LONG *, LONG *) { return RtnError; }
RtnStatus GuiSetDialogItemSize(DLGITMREC *, LONG, LONG) { return RtnError; }
RtnStatus GuiSetDialogItemPosition(DLGITMREC *, LONG, LONG) { return RtnError; }
RtnStatus GuiSetItemFocus(DLGITMREC *) { return RtnError; }
RtnStatus GuiDisableDialogItem(DLGITMREC *) { return RtnError; }
RtnStatus GuiEnableDialogItem(DLGITMREC *) { return RtnError; }
// Hiding and showing succeed without looking at the record, so even a null item gives RtnOk. Code
// that hides or shows a group of items and stops at the first error therefore runs through to its
// end, which it would not do with the enabling and disabling calls around these two.
RtnStatus GuiHideDialogItem(DLGITMREC *) { return RtnOk; }
RtnStatus GuiShowDialogItem(DLGITMREC *) { return RtnOk; }
// Update control reports an error although hiding and showing do not, so a caller that brackets
// changes with these two calls must not treat RtnError as a reason to skip the matching enable.
RtnStatus GuiDisableDialogItemUpdate(DLGITMREC *) { return RtnError; }
RtnStatus GuiEnableDialogItemUpdate(DLGITMREC *) { return RtnError; }
