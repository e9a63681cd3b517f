// DLGBEHAV.cpp: what dialogs and dialog items do themselves: the actions they perform
// (send message, invoke pop-up), their built-in behaviour after the event handlers, and
// the system messages they answer.
//
// The members shared by every item class are written out once (DlgItemDefault…); each
// class member adds its cases from a small table of rows and hands the rest to them.
// System messages that select lines or set states send select or position, whose handlers
// may destroy the window: loops over parameters look it up again after each one. Nothing
// here keeps state.
#include <cstring>
#include <span>

#include "ACTPRO.h"
#include "ADMPRO.h"
#include "DLGPRO.h"
#include "DLG_LOC.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "ScopeExit.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

// ---- Actions -------------------------------------------------------------------------------

// The parameter value strings evaluated into a new list of texts (one that does not
// evaluate gives the empty text); null without parameters.
ArgsList evaluateParams(const MsgParam values)
{
    // Without parameters no list is made at all, so receivers get null and not an empty list.
    MemIndex count = MemListCount(values);
    if (count == 0)
        return nullptr;
    auto list = static_cast<ArgsList>(MemListMalloc(DataTstring, count, 0));
    for (MemIndex i = 0; i < count; ++i) {
        DlgText text;
        // A text that fails still takes its place as an empty string, so later parameters keep
        // their positions: if the second of three fails, the third is still the third. The empty
        // text is allocated because the list's strings are freed along with it.
        if (!dlgResolveText(values[i], &text))
            *text.out() = MemStrDup("");
        // release hands the string over to the list, so the DlgText no longer owns it when it goes
        // out of scope at the end of the pass. The caller then owns list and strings together.
        String owned = text.release();
        MemListInsert(&list, MemListMaxEntries, &owned);
    }
    return list;
}

// Sends the action's message from the object; the action error code stays as it is.
RtnStatus sendMessage(WNDREC *owner, SystemClass sysClass, SubClass subClass, void *record,
                      const ACTSENDMSGREC &send)
{
    ArgsList params = evaluateParams(send.params);
    // Frees the list and its strings on leaving the function, after the router has returned.
    // Receivers must not keep pointers into it.
    ScopeExit freeParams([params] { MemListFreeFree(params); });
    // A sent message may lead to handlers that destroy the window, so neither the record nor the
    // owner is touched after this call.
    ActMessageRouter(owner, sysClass, subClass, record, send.target, send.sysMsg, send.userMsg, ActMsgTnone,
                     params);
    // The router's result is not passed on; sending counts as done whatever the receiver returned.
    return RtnOk;
}

// ---- Built-in behaviour ----------------------------------------------------------------------

// The window's help, when no nearer object has a reference.
RtnStatus windowHelp(WNDREC *owner, ArgsList params)
{
    // Last step of the help search. Without an owner there is nobody left to ask, and that is no
    // error.
    return owner ? WndWindowActMsgHandler(owner, ActMsgThelp, params) : RtnOk;
}

// Refresh updates the control; every other message is the shared behaviour.
RtnStatus refreshOrDefault(DLGITMREC *item, ActMsgType actMsg, ArgsList params,
                           RtnStatus (*update)(SHORT, DLGITMREC *))
{
    if (!item)
        return RtnError;
    // A null update means the class has nothing of its own to refresh, as with group and list
    // column; refresh then takes the shared path too.
    if (actMsg == ActMsgTrefresh && update)
        return update(0, item);
    return DlgItemDefaultActMsgHandler(item, actMsg, params);
}

// The framework's colours of a modified entry field.
void showModified(DLGITMREC *item)
{
    LONG colors[3] = {-1, -1, -1};
    // The order foreground, background, border must match the order of the last three arguments of
    // GuiModifyEntryField.
    const SHORT codes[3] = {TolmoPropTentryfieldmodfrg, TolmoPropTentryfieldmodbkg, TolmoPropTentryfieldmodbrdr};
    // Each colour is fetched on its own. One that cannot be read is set back to -1, whatever the
    // query left there, and the other two are still used.
    for (int i = 0; i < 3; ++i)
        if (AdmQueryTolmoColor(codes[i], &colors[i]) != RtnOk)
            colors[i] = -1;
    GuiModifyEntryField(item, colors[0], colors[1], colors[2]);
}

// ---- System messages -------------------------------------------------------------------------

// One system message a class answers. With needsParam the message does nothing (0)
// without a parameter.
struct SysMsgRow {
    SysMsgType msg;
    // Serves rows whose run needs one parameter. Rows that need two, such as position and size,
    // leave it false and count for themselves.
    bool needsParam;
    // A plain function pointer, so the lambdas in the tables must not capture anything; all they
    // need comes in as arguments.
    RtnStatus (*run)(DLGITMREC *item, ArgsList params);
};

// Common search for all item classes. The first row with the message wins and ends the search, so
// a class row takes precedence over a default row for the same message. Only a message without a
// row goes to otherwise.
RtnStatus runRows(std::span<const SysMsgRow> rows, DLGITMREC *item, SysMsgType sysMsg, ArgsList params,
                  RtnStatus (*otherwise)(DLGITMREC *, SysMsgType, ArgsList))
{
    if (!item)
        return RtnError;
    for (const SysMsgRow &row : rows) {
        if (row.msg != sysMsg)
            continue;
        // The message is known but has nothing to work on: it ends here as handled and is not
        // offered to otherwise.
        if (row.needsParam && MemListCount(params) == 0)
            return RtnOk;
        return row.run(item, params);
    }
    return otherwise(item, sysMsg, params);
}

// Chain for one class: its own rows, then DlgItemDefaultSysMsgHandler with defaultRows, then
// nothing.
RtnStatus classRows(std::span<const SysMsgRow> rows, DLGITMREC *item, SysMsgType sysMsg, ArgsList params)
{
    return runRows(rows, item, sysMsg, params, DlgItemDefaultSysMsgHandler);
}

// End of the chain. A message that no table knows succeeds without effect.
RtnStatus nothing(DLGITMREC *, SysMsgType, ArgsList) { return RtnOk; }

// Two parameters as longs, for a position or a size.
bool twoLongs(ArgsList params, LONG *a, LONG *b)
{
    // The count is tested before either value is read. If the second value is not a number the
    // first may already be written, so callers use neither when the result is false.
    return MemListCount(params) >= 2 && dlgParamLong(params, 0, a) && dlgParamLong(params, 1, b);
}

// Close, save, refresh and help are turned into action messages and go through the item's router;
// the remaining rows act on the control directly.
constexpr SysMsgRow defaultRows[] = {
    {SysMsgTclose, false, [](DLGITMREC *i, ArgsList p) { return DlgItemActMsgRouter(i, ActMsgTclose, p); }},
    {SysMsgTsave, false, [](DLGITMREC *i, ArgsList p) { return DlgItemActMsgRouter(i, ActMsgTsave, p); }},
    {SysMsgTrefresh, false, [](DLGITMREC *i, ArgsList p) { return DlgItemActMsgRouter(i, ActMsgTrefresh, p); }},
    {SysMsgThelp, false, [](DLGITMREC *i, ArgsList p) { return DlgItemActMsgRouter(i, ActMsgThelp, p); }},
    {SysMsgTsetfocus, false, [](DLGITMREC *i, ArgsList) { return GuiSetItemFocus(i); }},
    {SysMsgTdisable, false, [](DLGITMREC *i, ArgsList) { return GuiDisableDialogItem(i); }},
    {SysMsgTenable, false, [](DLGITMREC *i, ArgsList) { return GuiEnableDialogItem(i); }},
    {SysMsgThide, false, [](DLGITMREC *i, ArgsList) { return GuiHideDialogItem(i); }},
    {SysMsgTshow, false, [](DLGITMREC *i, ArgsList) { return GuiShowDialogItem(i); }},
    {SysMsgTsetposition, false,
     [](DLGITMREC *i, ArgsList p) {
         // Left uninitialised on purpose: they are read only when twoLongs has filled both. With a
         // single parameter the item stays where it is and the result is RtnOk.
         LONG x, y;
         return twoLongs(p, &x, &y) ? GuiSetDialogItemPosition(i, x, y) : RtnOk;
     }},
    {SysMsgTsetsize, false,
     [](DLGITMREC *i, ArgsList p) {
         LONG cx, cy;
         return twoLongs(p, &cx, &cy) ? GuiSetDialogItemSize(i, cx, cy) : RtnOk;
     }},
};

// Changes the box only if its state differs, so setting the check of a checked box makes no
// further call. Any nonzero state counts as checked. If the state cannot be read, nothing is
// changed and the result is RtnError.
RtnStatus setCheck(DLGITMREC *item, bool checked)
{
    SHORT state = 0;
    if (GuiQueryCheckBoxState(item, &state) != RtnOk)
        return RtnError;
    if ((state != 0) == checked)
        return RtnOk;
    return checked ? GuiSetCheckBoxState(item) : GuiClearCheckBoxState(item);
}

constexpr SysMsgRow checkBoxRows[] = {
    {SysMsgTsetcheck, false, [](DLGITMREC *i, ArgsList) { return setCheck(i, true); }},
    {SysMsgTclearcheck, false, [](DLGITMREC *i, ArgsList) { return setCheck(i, false); }},
};

constexpr SysMsgRow radioButtonRows[] = {
    {SysMsgTsetradio, false, [](DLGITMREC *i, ArgsList) { return DlgSetClearRadios(i); }},
};

constexpr SysMsgRow entryFieldRows[] = {
    {SysMsgTsettextposition, true,
     [](DLGITMREC *i, ArgsList p) {
         // needsParam has assured a first parameter, but it may still not be a number; then the
         // position is left alone.
         SHORT offset;
         return dlgParamShort(p, 0, &offset) ? GuiSetEntryFieldTextPosition(i, offset) : RtnOk;
     }},
};

constexpr SysMsgRow scrollBarRows[] = {
    {SysMsgTsetsliderposition, true,
     [](DLGITMREC *i, ArgsList p) {
         float value, current = 0;
         // The order matters: current may be compared only after the query has succeeded. A slider
         // already at the value is not set again, and an unreadable value or position also ends
         // quietly with RtnOk.
         if (!dlgParamFloat(p, 0, &value) || GuiQueryScrollBarPos(i, &current) != RtnOk || value == current)
             return RtnOk;
         return GuiSetScrollBarPos(i, value);
     }},
};

// Selects, for every parameter in turn, the line it names, with select sent each time;
// a parameter that names no line is skipped. Stops when the window goes.
template <class FindLine>
RtnStatus selectEach(DLGITMREC *item, ArgsList params, FindLine findLine)
{
    // Taken before the first selection, while item is still known to exist. Afterwards the owner
    // could no longer be read from an item that went with its window.
    const WNDLIVEREC live = WndQueryLive(item->owner);
    for (MemIndex i = 0; i < MemListCount(params); ++i) {
        SHORT line = -1;
        if (!findLine(params, i, &line) || line < 0)
            continue;
        GuiSelectListBoxLine(item, line, 1);
        // The check must follow directly on the selection: the next pass would use item again,
        // both in findLine and in the call that selects.
        if (!WndIsLive(live))
            break;
    }
    return RtnOk;
}

// A missing text is treated like one that is not in the list, so selectEach skips it.
bool findListLine(DLGITMREC *item, const char *text, SHORT *line)
{
    return text && GuiFindListBoxLine(item, text, line) == RtnOk;
}

constexpr SysMsgRow listBoxRows[] = {
    {SysMsgTsetlistposition, true,
     [](DLGITMREC *i, ArgsList p) {
         SHORT line;
         return dlgParamShort(p, 0, &line) ? GuiSetListBoxPosition(i, line) : RtnOk;
     }},
    {SysMsgTsetlisthilite, true,
     [](DLGITMREC *i, ArgsList p) {
         // Each parameter is itself a line number, so the item is not needed for finding it.
         return selectEach(i, p, [](ArgsList params, MemIndex k, SHORT *line) { return dlgParamShort(params, k, line); });
     }},
    {SysMsgTsearchlist, true,
     [](DLGITMREC *i, ArgsList p) {
         // This lambda may capture the item because selectEach takes any callable; the enclosing
         // one still captures nothing and fits the row's function pointer.
         return selectEach(i, p, [i](ArgsList params, MemIndex k, SHORT *line) {
             return findListLine(i, dlgParamText(params, k), line);
         });
     }},
};

// Unlike the list box, only the first parameter counts and at most one line is selected, so no
// check that the window still exists is needed after the call.
constexpr SysMsgRow comboBoxRows[] = {
    {SysMsgTsetlisthilite, true,
     [](DLGITMREC *i, ArgsList p) {
         SHORT line;
         return dlgParamShort(p, 0, &line) ? GuiSelectComboBoxLine(i, line) : RtnOk;
     }},
    {SysMsgTsearchlist, true,
     [](DLGITMREC *i, ArgsList p) {
         const char *text = dlgParamText(p, 0);
         // -1 stands for no line, so a search that succeeds without naming one selects nothing.
         SHORT line = -1;
         if (!text || GuiFindComboBoxLine(i, text, &line) != RtnOk || line < 0)
             return RtnOk;
         return GuiSelectComboBoxLine(i, line);
     }},
};

}  // namespace

// ---- Action handlers -----------------------------------------------------------------------

RtnStatus DlgDialogActionHandler(DLGREC *dialog, ACTREC *action, ArgsList params)
{
    if (!dialog || !action)
        return RtnError;
    // The only action a dialog handles itself, since the message has to carry the dialog as its
    // sender. A dialog has no item class and passes SubClassTall in its place.
    if (action->type == ActTsendmessage)
        return sendMessage(dialog->owner, SysClassTdialog, SubClassTall, dialog, action->u.sendMsg);
    return ActDefaultActionHandler(action, params);
}

RtnStatus DlgItemDefaultActionHandler(DLGITMREC *item, ACTREC *action, ArgsList params)
{
    if (!item || !action)
        return RtnError;
    switch (action->type) {
    case ActTsendmessage:
        // The sender is the item, with its own class as the subclass, where a dialog gives
        // SubClassTall.
        return sendMessage(item->owner, SysClassTdialogitem, item->itemClass, item, action->u.sendMsg);
    case ActTinvokepopup: {
        DlgText name;
        // A name that does not evaluate opens no pop-up, and the action still counts as done.
        if (!dlgResolveText(action->u.invokePopup.popResName, &name))
            return RtnOk;
        // A pop-up for an action message opens at the pointer, one for a user message
        // (action message 0) at the item's centre.
        ActMsgType current = ActMsgTnone;
        AdmQueryMessage(nullptr, &current, nullptr);
        // The text stays owned by name, which lives until the call has returned. An item without
        // an owner passes HandleTnone as the window.
        GuiInvokePopup(item->owner ? item->owner->handle : HandleTnone, item->handle, name.get(), HandleTnone,
                       current);
        return RtnOk;
    }
    default: return ActDefaultActionHandler(action, params);
    }
}

// All ten item classes perform actions in the same way. Each has a function of its own, so
// behaviour for one class can be added in its function without touching the others.
RtnStatus DlgItemListBoxActionHandler(DLGITMREC *i, ACTREC *a, ArgsList p) { return DlgItemDefaultActionHandler(i, a, p); }
RtnStatus DlgItemGroupActionHandler(DLGITMREC *i, ACTREC *a, ArgsList p) { return DlgItemDefaultActionHandler(i, a, p); }
RtnStatus DlgItemPushButtonActionHandler(DLGITMREC *i, ACTREC *a, ArgsList p) { return DlgItemDefaultActionHandler(i, a, p); }
RtnStatus DlgItemEntryFieldActionHandler(DLGITMREC *i, ACTREC *a, ArgsList p) { return DlgItemDefaultActionHandler(i, a, p); }
RtnStatus DlgItemCheckBoxActionHandler(DLGITMREC *i, ACTREC *a, ArgsList p) { return DlgItemDefaultActionHandler(i, a, p); }
RtnStatus DlgItemRadioButtonActionHandler(DLGITMREC *i, ACTREC *a, ArgsList p) { return DlgItemDefaultActionHandler(i, a, p); }
RtnStatus DlgItemScrollBarActionHandler(DLGITMREC *i, ACTREC *a, ArgsList p) { return DlgItemDefaultActionHandler(i, a, p); }
RtnStatus DlgItemListColumnActionHandler(DLGITMREC *i, ACTREC *a, ArgsList p) { return DlgItemDefaultActionHandler(i, a, p); }
RtnStatus DlgItemStaticActionHandler(DLGITMREC *i, ACTREC *a, ArgsList p) { return DlgItemDefaultActionHandler(i, a, p); }
RtnStatus DlgItemComboBoxActionHandler(DLGITMREC *i, ACTREC *a, ArgsList p) { return DlgItemDefaultActionHandler(i, a, p); }

// ---- Built-in behaviour ----------------------------------------------------------------------

RtnStatus DlgDialogActMsgHandler(DLGREC *dialog, ActMsgType actMsg, ArgsList params)
{
    if (!dialog)
        return RtnError;
    switch (actMsg) {
    case ActMsgTrefresh: return DlgUpdateDialog(0, dialog);
    // The dialog's own reference comes first; only without one is the window asked, and only that
    // path uses params.
    case ActMsgThelp:
        return dlgHasHelp(dialog->help) ? GuiInvokeHelp(dialog->owner, nullptr, dialog->help)
                                        : windowHelp(dialog->owner, params);
    default: return ActDefaultActMsgHandler(actMsg, params);
    }
}

RtnStatus DlgItemDefaultActMsgHandler(DLGITMREC *item, ActMsgType actMsg, ArgsList params)
{
    if (!item)
        return RtnError;
    // Help is the only message treated here, because its reference is searched outwards: item,
    // then dialog, then window.
    if (actMsg != ActMsgThelp)
        return ActDefaultActMsgHandler(actMsg, params);
    if (dlgHasHelp(item->help))
        return GuiInvokeHelp(item->owner, item, item->help);
    // Calls the dialog's built-in behaviour directly, not its router, and leaves the step to the
    // window to it.
    if (item->dialog)
        return DlgDialogActMsgHandler(item->dialog, actMsg, params);
    return windowHelp(item->owner, params);
}

RtnStatus DlgItemListBoxActMsgHandler(DLGITMREC *i, ActMsgType m, ArgsList p) { return refreshOrDefault(i, m, p, DlgUpdateListBox); }
// Null for the update: refresh falls through to the shared behaviour, as it does for the list
// column below.
RtnStatus DlgItemGroupActMsgHandler(DLGITMREC *i, ActMsgType m, ArgsList p) { return refreshOrDefault(i, m, p, nullptr); }
RtnStatus DlgItemPushButtonActMsgHandler(DLGITMREC *i, ActMsgType m, ArgsList p) { return refreshOrDefault(i, m, p, DlgUpdatePushButton); }
RtnStatus DlgItemCheckBoxActMsgHandler(DLGITMREC *i, ActMsgType m, ArgsList p) { return refreshOrDefault(i, m, p, DlgUpdateCheckBox); }
RtnStatus DlgItemRadioButtonActMsgHandler(DLGITMREC *i, ActMsgType m, ArgsList p) { return refreshOrDefault(i, m, p, DlgUpdateRadioButton); }
RtnStatus DlgItemScrollBarActMsgHandler(DLGITMREC *i, ActMsgType m, ArgsList p) { return refreshOrDefault(i, m, p, DlgUpdateScrollBar); }
RtnStatus DlgItemListColumnActMsgHandler(DLGITMREC *i, ActMsgType m, ArgsList p) { return refreshOrDefault(i, m, p, nullptr); }
RtnStatus DlgItemStaticActMsgHandler(DLGITMREC *i, ActMsgType m, ArgsList p) { return refreshOrDefault(i, m, p, DlgUpdateStatic); }
RtnStatus DlgItemComboBoxActMsgHandler(DLGITMREC *i, ActMsgType m, ArgsList p) { return refreshOrDefault(i, m, p, DlgUpdateComboBox); }

// The modified flag: cleared when the field gains the focus, set by each change. With
// DlgEntFautocolor the field shows the modified colours as it changes (with
// DlgEntFmodifiedmessage, which sends modified while the user types) or once it loses
// the focus after a change.
RtnStatus DlgItemEntryFieldActMsgHandler(DLGITMREC *item, ActMsgType actMsg, ArgsList params)
{
    if (!item)
        return RtnError;
    // Read after the null check above, which refreshOrDefault would make too late.
    const bool autoColor = (item->flags & DlgEntFautocolor) != 0;
    switch (actMsg) {
    // Starts a new round: a field entered and left without a change is not coloured on losing the
    // focus.
    case ActMsgTgainfocus: item->u.entryField.modified = 0; break;
    case ActMsgTmodified:
        item->u.entryField.modified = 1;
        // Without DlgEntFmodifiedmessage the colours wait until the focus is lost, although the
        // flag is already set.
        if (autoColor && (item->flags & DlgEntFmodifiedmessage))
            showModified(item);
        break;
    case ActMsgTlosefocus:
        // The flag is not cleared here; it stays 1 until the field gains the focus again.
        if (autoColor && item->u.entryField.modified)
            showModified(item);
        break;
    default: break;
    }
    // Runs after all cases, so the three messages above still reach the shared behaviour and
    // refresh updates the field.
    return refreshOrDefault(item, actMsg, params, DlgUpdateEntryField);
}

// ---- System messages -------------------------------------------------------------------------

RtnStatus DlgDialogSysMsgHandler(DLGREC *dialog, SysMsgType sysMsg, ArgsList params)
{
    if (!dialog)
        return RtnError;
    switch (sysMsg) {
    // Close, save, refresh and help become action messages sent through the dialog's router, as
    // for items.
    case SysMsgTclose: return DlgDialogActMsgRouter(dialog, ActMsgTclose, params);
    case SysMsgTsave: return DlgDialogActMsgRouter(dialog, ActMsgTsave, params);
    case SysMsgTrefresh: return DlgDialogActMsgRouter(dialog, ActMsgTrefresh, params);
    case SysMsgThelp: return DlgDialogActMsgRouter(dialog, ActMsgThelp, params);
    // Focus, disabling and enabling concern the owning window, as these calls take dialog->owner
    // and not the dialog.
    case SysMsgTsetfocus: return GuiSetWindowFocus(dialog->owner);
    case SysMsgTdisable: return GuiDisableWindow(dialog->owner);
    case SysMsgTenable: return GuiEnableWindow(dialog->owner);
    default: return ActDefaultSysMsgHandler(sysMsg, params);
    }
}

RtnStatus DlgItemDefaultSysMsgHandler(DLGITMREC *item, SysMsgType sysMsg, ArgsList params)
{
    // Also the second stage for every item class: classRows comes here when the class table has no
    // row for the message.
    return runRows(defaultRows, item, sysMsg, params, nothing);
}

RtnStatus DlgItemListBoxSysMsgHandler(DLGITMREC *i, SysMsgType m, ArgsList p) { return classRows(listBoxRows, i, m, p); }
// An empty table: the loop finds nothing and each message goes straight to the default rows. Push
// button, list column and static do the same.
RtnStatus DlgItemGroupSysMsgHandler(DLGITMREC *i, SysMsgType m, ArgsList p) { return classRows({}, i, m, p); }
RtnStatus DlgItemPushButtonSysMsgHandler(DLGITMREC *i, SysMsgType m, ArgsList p) { return classRows({}, i, m, p); }
RtnStatus DlgItemEntryFieldSysMsgHandler(DLGITMREC *i, SysMsgType m, ArgsList p) { return classRows(entryFieldRows, i, m, p); }
RtnStatus DlgItemCheckBoxSysMsgHandler(DLGITMREC *i, SysMsgType m, ArgsList p) { return classRows(checkBoxRows, i, m, p); }
RtnStatus DlgItemRadioButtonSysMsgHandler(DLGITMREC *i, SysMsgType m, ArgsList p) { return classRows(radioButtonRows, i, m, p); }
RtnStatus DlgItemScrollBarSysMsgHandler(DLGITMREC *i, SysMsgType m, ArgsList p) { return classRows(scrollBarRows, i, m, p); }
RtnStatus DlgItemListColumnSysMsgHandler(DLGITMREC *i, SysMsgType m, ArgsList p) { return classRows({}, i, m, p); }
RtnStatus DlgItemStaticSysMsgHandler(DLGITMREC *i, SysMsgType m, ArgsList p) { return classRows({}, i, m, p); }
RtnStatus DlgItemComboBoxSysMsgHandler(DLGITMREC *i, SysMsgType m, ArgsList p) { return classRows(comboBoxRows, i, m, p); }
