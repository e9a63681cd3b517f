// DLGROUTE.cpp: the routers of dialogs and dialog items, the parts of the item classes,
// and the storing of a control's state in its bound variable.
//
// The routers are the shared skeleton (WNDROUTE.cpp) with the parts below: a dialog's and
// an item's. The item's parts hand every call on to the parts of the item's class
// (itemClasses), so no code here or in the skeleton asks which class an item is.
// Nothing here keeps state.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "ACTPRO.h"
#include "DLGPRO.h"
#include "DLG_LOC.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

DLGREC *asDialog(void *record) { return static_cast<DLGREC *>(record); }
DLGITMREC *asItem(void *record) { return static_cast<DLGITMREC *>(record); }
const DLGITMREC *asItem(const void *record) { return static_cast<const DLGITMREC *>(record); }

HandleType ownerHandle(const WNDREC *owner) { return owner ? owner->handle : HandleTnone; }

// ---- Storing ---------------------------------------------------------------------------------

constexpr ActMsgMask bits(std::initializer_list<ActMsgType> msgs)
{
    ActMsgMask mask = 0;
    for (ActMsgType m : msgs)
        mask |= ActMsgBit(m);
    return mask;
}

RtnStatus storeText(const VARREC *var, const char *text)
{
    return VarModifyVariable(var, nullptr, DataTstring, &text);
}

// Resolves the value string and writes the text.
void storeValue(const VARREC *var, const char *value)
{
    DlgText text;
    if (dlgResolveText(value, &text))
        storeText(var, text.get());
}

// ---- The item classes ------------------------------------------------------------------------

// Rows by item class value, 1-10.
constexpr DLGITEMCLASS itemClasses[] = {
    {DlgItmClassTlistbox, DlgItemListBoxActionHandler, DlgItemListBoxActMsgHandler, DlgItemListBoxSysMsgHandler,
     DlgItemListBoxPropHandler, nullptr, 0, DlgUpdateListBox},
    {DlgItmClassTgroup, DlgItemGroupActionHandler, DlgItemGroupActMsgHandler, DlgItemGroupSysMsgHandler,
     DlgItemGroupPropHandler, nullptr, 0, nullptr},
    {DlgItmClassTpushbutton, DlgItemPushButtonActionHandler, DlgItemPushButtonActMsgHandler,
     DlgItemPushButtonSysMsgHandler, DlgItemPushButtonPropHandler, nullptr, 0, DlgUpdatePushButton},
    {DlgItmClassTentryfield, DlgItemEntryFieldActionHandler, DlgItemEntryFieldActMsgHandler,
     DlgItemEntryFieldSysMsgHandler, DlgItemEntryFieldPropHandler, DlgItemEntryFieldStoreVariable,
     bits({ActMsgTmodified}), DlgUpdateEntryField},
    {DlgItmClassTcheckbox, DlgItemCheckBoxActionHandler, DlgItemCheckBoxActMsgHandler, DlgItemCheckBoxSysMsgHandler,
     DlgItemCheckBoxPropHandler, DlgItemCheckBoxStoreVariable, bits({ActMsgTselect}), DlgUpdateCheckBox},
    {DlgItmClassTradiobutton, DlgItemRadioButtonActionHandler, DlgItemRadioButtonActMsgHandler,
     DlgItemRadioButtonSysMsgHandler, DlgItemRadioButtonPropHandler, DlgItemRadioButtonStoreVariable,
     bits({ActMsgTselect}), DlgUpdateRadioButton},
    {DlgItmClassTscrollbar, DlgItemScrollBarActionHandler, DlgItemScrollBarActMsgHandler,
     DlgItemScrollBarSysMsgHandler, DlgItemScrollBarPropHandler, DlgItemScrollBarStoreVariable,
     bits({ActMsgTposition, ActMsgTlineincrement, ActMsgTlinedecrement, ActMsgTpageincrement,
           ActMsgTpagedecrement}),
     DlgUpdateScrollBar},
    {DlgItmClassTlistcolumn, DlgItemListColumnActionHandler, DlgItemListColumnActMsgHandler,
     DlgItemListColumnSysMsgHandler, DlgItemListColumnPropHandler, nullptr, 0, nullptr},
    {DlgItmClassTstatic, DlgItemStaticActionHandler, DlgItemStaticActMsgHandler, DlgItemStaticSysMsgHandler,
     DlgItemStaticPropHandler, nullptr, 0, DlgUpdateStatic},
    {DlgItmClassTcombobox, DlgItemComboBoxActionHandler, DlgItemComboBoxActMsgHandler, DlgItemComboBoxSysMsgHandler,
     DlgItemComboBoxPropHandler, DlgItemComboBoxStoreVariable, bits({ActMsgTselect, ActMsgTmodified}),
     DlgUpdateComboBox},
};

constexpr bool rowsInValueOrder()
{
    for (std::size_t i = 0; i < std::size(itemClasses); ++i)
        if (itemClasses[i].itemClass != static_cast<SHORT>(i + 1))
            return false;
    return true;
}
static_assert(rowsInValueOrder() && std::size(itemClasses) == DlgItmClassTcombobox);

// ---- The parts of the skeleton ---------------------------------------------------------------

OBJIDREC identifyDialog(const void *record)
{
    const auto *d = static_cast<const DLGREC *>(record);
    return {ownerHandle(d->owner), SysClassTdialog, SubClassTnone, d->handle};
}

OBJIDREC identifyItem(const void *record)
{
    const DLGITMREC *i = asItem(record);
    return {ownerHandle(i->owner), SysClassTdialogitem, i->itemClass, i->handle};
}

void *firstChildOf(void *record)
{
    DLGITMCHILDREN *children = DlgItmChildren(asItem(record));
    return children ? children->firstChild : nullptr;
}

void storeItemState(void *record, ActMsgType actMsg)
{
    const DLGITEMCLASS *cls = dlgItemClass(asItem(record)->itemClass);
    if (cls && cls->storeVariable && actMsg > ActMsgTnone && actMsg < 32 && (cls->storeOn & ActMsgBit(actMsg)))
        cls->storeVariable(asItem(record), actMsg);
}

RtnStatus itemAction(void *record, ACTREC *action, ArgsList params)
{
    const DLGITEMCLASS *cls = dlgItemClass(asItem(record)->itemClass);
    return cls ? cls->actionHandler(asItem(record), action, params)
               : DlgItemDefaultActionHandler(asItem(record), action, params);
}

RtnStatus itemActMsg(void *record, ActMsgType actMsg, ArgsList params)
{
    const DLGITEMCLASS *cls = dlgItemClass(asItem(record)->itemClass);
    return cls ? cls->actMsgHandler(asItem(record), actMsg, params)
               : DlgItemDefaultActMsgHandler(asItem(record), actMsg, params);
}

// An item of an unknown class takes no system message.
RtnStatus itemSysMsg(void *record, SysMsgType sysMsg, ArgsList params)
{
    const DLGITEMCLASS *cls = dlgItemClass(asItem(record)->itemClass);
    return cls ? cls->sysMsgHandler(asItem(record), sysMsg, params) : RtnOk;
}

const WNDROUTECLASS dialogParts = {
    .monitorClass = SysClassTdialog,
    .nullRecord = RtnError,
    .noMessage = RtnOk,
    .nullUserRecord = RtnOk,
    .identify = identifyDialog,
    .owner = [](const void *r) { return static_cast<const DLGREC *>(r)->owner; },
    .handlers = [](const void *r) { return static_cast<const DLGREC *>(r)->actionOns; },
    .firstChild = nullptr,
    .nextChild = nullptr,
    .storeVariable = nullptr,
    .actionHandler = [](void *r, ACTREC *a, ArgsList p) { return DlgDialogActionHandler(asDialog(r), a, p); },
    .actMsgHandler = [](void *r, ActMsgType m, ArgsList p) { return DlgDialogActMsgHandler(asDialog(r), m, p); },
    .sysMsgHandler = [](void *r, SysMsgType m, ArgsList p) { return DlgDialogSysMsgHandler(asDialog(r), m, p); },
    .firstUpdate = [](void *r) { return DlgCreateDialog(asDialog(r)); },
};

const WNDROUTECLASS itemParts = {
    .monitorClass = SysClassTdialogitem,
    .nullRecord = RtnError,
    .noMessage = RtnError,
    .nullUserRecord = RtnError,
    .identify = identifyItem,
    .owner = [](const void *r) { return asItem(r)->owner; },
    .handlers = [](const void *r) { return asItem(r)->actionOns; },
    .firstChild = firstChildOf,
    .nextChild = [](void *child) -> void * { return asItem(child)->next; },
    .storeVariable = storeItemState,
    .actionHandler = itemAction,
    .actMsgHandler = itemActMsg,
    .sysMsgHandler = itemSysMsg,
    .firstUpdate = nullptr,
};

// The property handlers as the variables module calls them.
RtnStatus dialogProperty(void *r, PropType code, SHORT low, SHORT high, const char *format, std::int16_t dstType,
                         void *destination, void **list, std::int16_t length)
{
    return DlgDialogPropHandler(asDialog(r), code, low, high, format, dstType, destination, list, length);
}

template <DlgItemPropFn handler>
RtnStatus itemProperty(void *r, PropType code, SHORT low, SHORT high, const char *format, std::int16_t dstType,
                       void *destination, void **list, std::int16_t length)
{
    return handler(asItem(r), code, low, high, format, dstType, destination, list, length);
}

template <std::size_t... I>
constexpr std::array<VarPropHandler, sizeof...(I)> itemPropertyRows(std::index_sequence<I...>)
{
    return {itemProperty<itemClasses[I].propHandler>...};
}
constexpr auto itemPropertyHandlers = itemPropertyRows(std::make_index_sequence<std::size(itemClasses)>());

}  // namespace

const DLGITEMCLASS *dlgItemClass(SHORT itemClass)
{
    if (itemClass < DlgItmClassTlistbox || itemClass > DlgItmClassTcombobox)
        return nullptr;
    return &itemClasses[itemClass - 1];
}

// ---- Registration ----------------------------------------------------------------------------

RtnStatus dlgRegisterClasses(bool on)
{
    RtnStatus rc = RtnOk;
    if (WndRegisterRouteClass(SysClassTdialog, on ? &dialogParts : nullptr) != RtnOk ||
        WndRegisterRouteClass(SysClassTdialogitem, on ? &itemParts : nullptr) != RtnOk)
        rc = RtnError;
    if (VarRegisterPropHandler(SysClassTdialog, 0, on ? dialogProperty : nullptr) != RtnOk)
        rc = RtnError;
    for (std::size_t i = 0; i < std::size(itemClasses); ++i)
        if (VarRegisterPropHandler(SysClassTdialogitem, itemClasses[i].itemClass,
                                   on ? itemPropertyHandlers[i] : nullptr) != RtnOk)
            rc = RtnError;
    return rc;
}

// ---- Routers ---------------------------------------------------------------------------------

RtnStatus DlgDialogMessageRouter(DLGREC *dialog, SysMsgType sysMsg, const char *userMsg, ActMsgType actMsg,
                                 ArgsList params)
{
    return WndRouteMessage(dialogParts, dialog, sysMsg, userMsg, actMsg, params);
}

RtnStatus DlgDialogUserMsgRouter(DLGREC *dialog, const char *userMsg, ArgsList params)
{
    return WndRouteUserMsg(dialogParts, dialog, userMsg, params);
}

RtnStatus DlgDialogActMsgRouter(DLGREC *dialog, ActMsgType actMsg, ArgsList params)
{
    return WndRouteActMsg(dialogParts, dialog, actMsg, params);
}

RtnStatus DlgDialogSysMsgRouter(DLGREC *dialog, SysMsgType sysMsg, ArgsList params)
{
    return WndRouteSysMsg(dialogParts, dialog, sysMsg, params);
}

RtnStatus DlgItemMessageRouter(DLGITMREC *item, SysMsgType sysMsg, const char *userMsg, ActMsgType actMsg,
                               ArgsList params)
{
    return WndRouteMessage(itemParts, item, sysMsg, userMsg, actMsg, params);
}

RtnStatus DlgItemUserMsgRouter(DLGITMREC *item, const char *userMsg, ArgsList params)
{
    return WndRouteUserMsg(itemParts, item, userMsg, params);
}

RtnStatus DlgItemActMsgRouter(DLGITMREC *item, ActMsgType actMsg, ArgsList params)
{
    return WndRouteActMsg(itemParts, item, actMsg, params);
}

RtnStatus DlgItemSysMsgRouter(DLGITMREC *item, SysMsgType sysMsg, ArgsList params)
{
    return WndRouteSysMsg(itemParts, item, sysMsg, params);
}

// ---- Storing a control's state ---------------------------------------------------------------

RtnStatus DlgItemEntryFieldStoreVariable(DLGITMREC *item, ActMsgType)
{
    if (!item)
        return RtnError;
    const VARREC *var = item->u.entryField.var;
    if (!var)
        return RtnOk;
    if ((item->flags & DlgEntFmultiline) && VarIsArrayVariable(var)) {
        String *lines = nullptr;
        GuiQueryEntryFieldLines(item, &lines);
        if (lines)
            VarModifyVariables(var, nullptr, lines);
        MemListFreeFree(lines);
        return RtnOk;
    }
    DlgText text;
    if (GuiQueryEntryFieldText(item, text.out()) == RtnOk && text.get())
        storeText(var, text.get());
    return RtnOk;
}

RtnStatus DlgItemCheckBoxStoreVariable(DLGITMREC *item, ActMsgType)
{
    if (!item)
        return RtnError;
    if (!item->u.checkBox.var)
        return RtnOk;
    SHORT checked = 0;
    if (GuiQueryCheckBoxState(item, &checked) == RtnOk)
        storeValue(item->u.checkBox.var, checked ? item->u.checkBox.onValue : item->u.checkBox.offValue);
    return RtnOk;
}

RtnStatus DlgItemRadioButtonStoreVariable(DLGITMREC *item, ActMsgType)
{
    if (!item)
        return RtnError;
    if (item->u.radioButton.var)
        storeValue(item->u.radioButton.var, item->u.radioButton.value);
    return RtnOk;
}

RtnStatus DlgItemScrollBarStoreVariable(DLGITMREC *item, ActMsgType)
{
    if (!item)
        return RtnError;
    float position = 0;
    if (item->u.scrollBar.var && GuiQueryScrollBarPos(item, &position) == RtnOk)
        VarModifyVariable(item->u.scrollBar.var, nullptr, DataTfloat, &position);
    return RtnOk;
}

RtnStatus DlgItemComboBoxStoreVariable(DLGITMREC *item, ActMsgType)
{
    if (!item)
        return RtnError;
    if (!item->u.comboBox.var)
        return RtnOk;
    DlgText text;
    if (GuiQueryComboBoxText(item, text.out()) != RtnOk || !text.get())
        return RtnOk;
    std::string_view t = text.get();
    std::string trimmed(t.substr(0, t.find_last_not_of(' ') + 1));
    storeText(item->u.comboBox.var, trimmed.c_str());
    return RtnOk;
}
