// MNUHAND.cpp: the handler families of menus and menu items: the actions they perform
// themselves, their built-in behaviour, their system messages, the store-variable step
// of check and radio items and the selection of radio items.
//
// Nothing here keeps state. Every handler that can route a message (a select through the
// presentation layer, an action message to the object) returns at once afterwards.
#include "ACTPRO.h"
#include "GUIPRO.h"
#include "MNU_LOC.h"
#include "ScopeExit.h"
#include "VARPRO.h"

namespace {

// ---- Actions the objects perform themselves ------------------------------------------------

// Every value string of the list evaluated, into a new list of texts (null for none); a
// value that does not evaluate gives the empty text.
ArgsList resolveParams(const MsgParam values)
{
    const MemIndex count = MemListCount(values);
    if (count == 0)
        return nullptr;
    auto list = static_cast<ArgsList>(MemListMalloc(DataTstring, count, 0));
    for (MemIndex i = 0; i < count; ++i) {
        String owned = nullptr;
        if (!values[i] || VarRetrieveValue(values[i], nullptr, DataTstring, &owned, 0) != RtnOk || !owned ||
            owned == NULL_CHARARRAY)
            owned = MemStrDup("");
        MemListInsert(&list, MemListMaxEntries, &owned);
    }
    return list;
}

// A send-message action from the object: its result is the target's affair (an
// unresolved target delivers nothing), so the action itself succeeds.
RtnStatus sendMessage(WNDREC *owner, SystemClass sysClass, SubClass subClass, void *record,
                      const ACTSENDMSGREC &send)
{
    ArgsList params = resolveParams(send.params);
    ScopeExit freeParams([params] { MemListFreeFree(params); });
    ActMessageRouter(owner, sysClass, subClass, record, send.target, send.sysMsg, send.userMsg, ActMsgTnone,
                     params);
    return RtnOk;
}

// ---- System messages shared by menus and items ---------------------------------------------

enum class SysAction { ToActMsg, Focus, Disable, Enable };

struct SysMsgRow {
    SysMsgType msg;
    SysAction action;
    ActMsgType actMsg;  // for ToActMsg
};

constexpr SysMsgRow sysMsgRows[] = {
    {SysMsgTclose, SysAction::ToActMsg, ActMsgTclose},
    {SysMsgTsave, SysAction::ToActMsg, ActMsgTsave},
    {SysMsgTrefresh, SysAction::ToActMsg, ActMsgTrefresh},
    {SysMsgThelp, SysAction::ToActMsg, ActMsgThelp},
    {SysMsgTsetfocus, SysAction::Focus, ActMsgTnone},
    {SysMsgTdisable, SysAction::Disable, ActMsgTnone},
    {SysMsgTenable, SysAction::Enable, ActMsgTnone},
};

// What the shared system messages do to one kind of record.
template <class Record>
struct SysMsgTarget {
    RtnStatus (*route)(Record *record, ActMsgType actMsg, ArgsList params);
    RtnStatus (*disable)(Record *record);
    RtnStatus (*enable)(Record *record);
};

// A menu's disable and enable act on the whole menu window, an item's on the item only.
constexpr SysMsgTarget<MNUREC> menuTarget = {MnuMenuActMsgRouter, GuiDisableMenu, GuiEnableMenu};
constexpr SysMsgTarget<MNUITMREC> itemTarget = {MnuItemActMsgRouter, GuiDisableMenuItem, GuiEnableMenuItem};

template <class Record>
RtnStatus sharedSysMsg(const SysMsgTarget<Record> &target, Record *record, SysMsgType msg, ArgsList params)
{
    for (const SysMsgRow &row : sysMsgRows) {
        if (row.msg != msg)
            continue;
        switch (row.action) {
        case SysAction::ToActMsg: return target.route(record, row.actMsg, params);
        case SysAction::Focus: return GuiSetWindowFocus(mnuOwner(record));
        case SysAction::Disable: return target.disable(record);
        case SysAction::Enable: return target.enable(record);
        }
    }
    return ActDefaultSysMsgHandler(msg, params);
}

// ---- Built-in behaviour --------------------------------------------------------------------

// Help is the owner window's help.
RtnStatus ownerHelp(WNDREC *owner, ArgsList params)
{
    return owner ? WndWindowActMsgHandler(owner, ActMsgThelp, params) : RtnError;
}

// The built-in behaviour of an item class with an update: refresh runs it.
RtnStatus refreshingActMsg(MNUITMREC *item, ActMsgType msg, ArgsList params, RtnStatus (*update)(BOOL, MNUITMREC *))
{
    if (item && msg == ActMsgTrefresh)
        return update(0, item);
    return MnuItemDefaultActMsgHandler(item, msg, params);
}

// ---- Store variable ------------------------------------------------------------------------

// Writes the value string's text into the variable; the empty text when it does not
// resolve.
RtnStatus storeValue(const VARREC *var, const char *value)
{
    if (!var)
        return RtnOk;
    MnuText text;
    mnuResolve(value, &text);
    const char *written = text.get();
    return VarModifyVariable(var, nullptr, DataTstring, &written);
}

bool isCheckedRadio(MNUITMREC *item)
{
    SHORT checked = 0;
    return item->itemClass == MnuItmClassTradio && GuiQueryMenuRadioItemState(item, &checked) == RtnOk && checked;
}

}  // namespace

// ---- Menus ---------------------------------------------------------------------------------

RtnStatus MnuMenuActionHandler(MNUREC *menu, ACTREC *action, ArgsList params)
{
    if (!menu || !action)
        return RtnError;
    if (action->type == ActTsendmessage)
        return sendMessage(menu->owner, menu->sysClass, SubClassTall, menu, action->u.sendMsg);
    return ActDefaultActionHandler(action, params);
}

RtnStatus MnuMenuActMsgHandler(MNUREC *menu, ActMsgType actMsg, ArgsList params)
{
    if (!menu)
        return RtnError;
    switch (actMsg) {
    case ActMsgTrefresh: return MnuUpdateMenu(0, menu);
    case ActMsgThelp: return ownerHelp(menu->owner, params);
    default: return ActDefaultActMsgHandler(actMsg, params);
    }
}

RtnStatus MnuMenuSysMsgHandler(MNUREC *menu, SysMsgType sysMsg, ArgsList params)
{
    if (!menu)
        return RtnError;
    return sharedSysMsg(menuTarget, menu, sysMsg, params);
}

// ---- Menu items: shared members ------------------------------------------------------------

RtnStatus MnuItemDefaultActionHandler(MNUITMREC *item, ACTREC *action, ArgsList params)
{
    if (!item || !action)
        return RtnError;
    if (action->type == ActTsendmessage)
        return sendMessage(item->owner, SysClassTmenuitem, item->itemClass, item, action->u.sendMsg);
    return ActDefaultActionHandler(action, params);
}

RtnStatus MnuItemDefaultActMsgHandler(MNUITMREC *item, ActMsgType actMsg, ArgsList params)
{
    if (!item)
        return RtnError;
    if (actMsg == ActMsgThelp)
        return ownerHelp(item->owner, params);
    return ActDefaultActMsgHandler(actMsg, params);
}

RtnStatus MnuItemDefaultSysMsgHandler(MNUITMREC *item, SysMsgType sysMsg, ArgsList params)
{
    if (!item)
        return RtnError;
    return sharedSysMsg(itemTarget, item, sysMsg, params);
}

// ---- Menu items by class -------------------------------------------------------------------
// Every class performs its actions as the shared handler does.

RtnStatus MnuItemSubMenuActionHandler(MNUITMREC *i, ACTREC *a, ArgsList p)
{
    return MnuItemDefaultActionHandler(i, a, p);
}
RtnStatus MnuItemButtonActionHandler(MNUITMREC *i, ACTREC *a, ArgsList p)
{
    return MnuItemDefaultActionHandler(i, a, p);
}
RtnStatus MnuItemStaticActionHandler(MNUITMREC *i, ACTREC *a, ArgsList p)
{
    return MnuItemDefaultActionHandler(i, a, p);
}
RtnStatus MnuItemCheckActionHandler(MNUITMREC *i, ACTREC *a, ArgsList p)
{
    return MnuItemDefaultActionHandler(i, a, p);
}
RtnStatus MnuItemRadioActionHandler(MNUITMREC *i, ACTREC *a, ArgsList p)
{
    return MnuItemDefaultActionHandler(i, a, p);
}
RtnStatus MnuItemGroupActionHandler(MNUITMREC *i, ACTREC *a, ArgsList p)
{
    return MnuItemDefaultActionHandler(i, a, p);
}

RtnStatus MnuItemSubMenuActMsgHandler(MNUITMREC *i, ActMsgType m, ArgsList p)
{
    return refreshingActMsg(i, m, p, MnuUpdateSubMenuItem);
}
RtnStatus MnuItemButtonActMsgHandler(MNUITMREC *i, ActMsgType m, ArgsList p)
{
    return refreshingActMsg(i, m, p, MnuUpdateButtonItem);
}
RtnStatus MnuItemStaticActMsgHandler(MNUITMREC *i, ActMsgType m, ArgsList p)
{
    return refreshingActMsg(i, m, p, MnuUpdateStaticItem);
}
RtnStatus MnuItemCheckActMsgHandler(MNUITMREC *i, ActMsgType m, ArgsList p)
{
    return refreshingActMsg(i, m, p, MnuUpdateCheckItem);
}
RtnStatus MnuItemRadioActMsgHandler(MNUITMREC *i, ActMsgType m, ArgsList p)
{
    return refreshingActMsg(i, m, p, MnuUpdateRadioItem);
}
// A group has nothing to show: its children refresh on their own messages.
RtnStatus MnuItemGroupActMsgHandler(MNUITMREC *i, ActMsgType m, ArgsList p)
{
    return MnuItemDefaultActMsgHandler(i, m, p);
}

RtnStatus MnuItemSubMenuSysMsgHandler(MNUITMREC *i, SysMsgType m, ArgsList p)
{
    return MnuItemDefaultSysMsgHandler(i, m, p);
}
RtnStatus MnuItemButtonSysMsgHandler(MNUITMREC *i, SysMsgType m, ArgsList p)
{
    return MnuItemDefaultSysMsgHandler(i, m, p);
}
RtnStatus MnuItemStaticSysMsgHandler(MNUITMREC *i, SysMsgType m, ArgsList p)
{
    return MnuItemDefaultSysMsgHandler(i, m, p);
}
RtnStatus MnuItemGroupSysMsgHandler(MNUITMREC *i, SysMsgType m, ArgsList p)
{
    return MnuItemDefaultSysMsgHandler(i, m, p);
}

RtnStatus MnuItemCheckSysMsgHandler(MNUITMREC *item, SysMsgType sysMsg, ArgsList params)
{
    if (item && sysMsg == SysMsgTsetcheck)
        return mnuSetCheck(item, true);
    if (item && sysMsg == SysMsgTclearcheck)
        return mnuSetCheck(item, false);
    return MnuItemDefaultSysMsgHandler(item, sysMsg, params);
}

RtnStatus MnuItemRadioSysMsgHandler(MNUITMREC *item, SysMsgType sysMsg, ArgsList params)
{
    if (item && sysMsg == SysMsgTsetradio)
        return MnuSetClearRadios(item);
    return MnuItemDefaultSysMsgHandler(item, sysMsg, params);
}

// ---- Check and radio state -----------------------------------------------------------------

RtnStatus mnuSetCheck(MNUITMREC *item, bool checked)
{
    SHORT current = 0;
    if (GuiQueryMenuCheckItemState(item, &current) != RtnOk)
        return RtnError;
    if ((current != 0) == checked)
        return RtnOk;
    return checked ? GuiSetMenuCheckItemState(item) : GuiClearMenuCheckItemState(item);
}

RtnStatus MnuItemCheckStoreVariable(MNUITMREC *item)
{
    if (!item || item->itemClass != MnuItmClassTcheck)
        return RtnError;
    if (!item->u.check.var)
        return RtnOk;
    SHORT checked = 0;
    if (GuiQueryMenuCheckItemState(item, &checked) != RtnOk)
        return RtnError;
    return storeValue(item->u.check.var, checked ? item->u.check.onValue : item->u.check.offValue);
}

RtnStatus MnuItemRadioStoreVariable(MNUITMREC *item)
{
    if (!item || item->itemClass != MnuItmClassTradio)
        return RtnError;
    return storeValue(item->u.radio.var, item->u.radio.value);
}

RtnStatus MnuSetClearRadios(MNUITMREC *item)
{
    if (!item || item->itemClass != MnuItmClassTradio)
        return RtnError;
    if (isCheckedRadio(item))
        return RtnOk;
    const MNUITMCHILDREN *family = MnuItmChildren(item->parent);
    MNUITMREC *sibling = family ? family->firstChild : item->menu ? item->menu->firstItem : nullptr;
    for (; sibling; sibling = sibling->next) {
        if (sibling != item && isCheckedRadio(sibling)) {
            GuiClearMenuRadioItemState(sibling);
            break;
        }
    }
    return GuiSetMenuRadioItemState(item);
}
