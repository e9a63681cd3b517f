// MNUUPD.cpp: menus and menu items shown from their resources and variables: the first
// update of a new menu, the menu's colours and each item's privilege, mark and label.
//
// A check or radio item whose mark changes routes select (through the presentation
// layer), whose handlers may destroy the window: after that nothing more is done for it,
// and the first update of a menu stops there. Nothing here keeps state.
#include <cstring>

#include "ADMPRO.h"
#include "GUIPRO.h"
#include "MNU_LOC.h"
#include "VARPRO.h"

namespace {

// ---- Colours -------------------------------------------------------------------------------

// The framework colours of menus and pop-up menus: foreground, background, border.
constexpr SHORT menuDefaults[3] = {TolmoPropTmenufrg, TolmoPropTmenubkg, TolmoPropTmenubrdr};
constexpr SHORT popupDefaults[3] = {TolmoPropTpopupfrg, TolmoPropTpopupbkg, TolmoPropTpopupbrdr};

constexpr LONG Unchanged = -1;
constexpr unsigned RedShift = 16, GreenShift = 8, BlueShift = 0;

bool resolveLong(const char *value, LONG *result)
{
    return value && VarRetrieveValue(value, nullptr, DataTlong, result, 0) == RtnOk;
}

// One component's byte in its place: the value's low byte, else the stored colour's.
ULONG component(const char *value, std::int32_t stored, unsigned shift)
{
    LONG v = 0;
    const ULONG byte = resolveLong(value, &v) ? static_cast<ULONG>(v) : static_cast<ULONG>(stored) >> shift;
    return (byte & 0xFFu) << shift;
}

LONG oneColor(BOOL firstUpdate, const COLORREC *setting, SHORT defaultCode)
{
    LONG color = Unchanged;
    if (!setting) {
        if (!firstUpdate || AdmQueryTolmoColor(defaultCode, &color) != RtnOk)
            return Unchanged;
        return color;
    }
    if (setting->color)
        return resolveLong(setting->color, &color) ? color : Unchanged;
    return static_cast<LONG>(component(setting->red, setting->rgb, RedShift) |
                             component(setting->green, setting->rgb, GreenShift) |
                             component(setting->blue, setting->rgb, BlueShift));
}

// ---- Item updates --------------------------------------------------------------------------

using ModifyItem = RtnStatus (*)(MNUITMREC *item, const char *text);
using StateStep = void (*)(BOOL firstUpdate, MNUITMREC *item);

// Disables the item when its privilege value exceeds the current level.
void applyPrivilege(MNUITMREC *item)
{
    SHORT needed = 0, current = 0;
    if (!item->privilege || VarRetrieveValue(item->privilege, nullptr, DataTshort, &needed, 0) != RtnOk)
        return;
    if (AdmQueryPrivilege(&current) == RtnOk && current < needed)
        GuiDisableMenuItem(item);
}

// The mark follows the variable: checked exactly when it equals the on value.
void checkState(BOOL firstUpdate, MNUITMREC *item)
{
    if (item->itemClass != MnuItmClassTcheck)
        return;
    MnuText value, on;
    if (VarRetrieveVariable(firstUpdate, item->u.check.var, nullptr, DataTstring, value.out(), 0) != RtnOk)
        return;
    if (!mnuResolve(item->u.check.onValue, &on))
        return;
    mnuSetCheck(item, std::strcmp(value.get(), on.get()) == 0);
}

// The item is selected when the variable equals its value; a difference changes nothing,
// so the mark stays until another item of the group is selected.
void radioState(BOOL, MNUITMREC *item)
{
    if (item->itemClass != MnuItmClassTradio)
        return;
    MnuText value, own;
    if (VarRetrieveVariable(0, item->u.radio.var, nullptr, DataTstring, value.out(), 0) != RtnOk)
        return;
    if (mnuResolve(item->u.radio.value, &own) && std::strcmp(value.get(), own.get()) == 0)
        MnuSetClearRadios(item);
}

bool sameText(const char *a, const char *b) { return std::strcmp(a ? a : "", b ? b : "") == 0; }

// A bitmap item takes a new file name from its value string and is redrawn with it; any
// other shows its label unless that is a literal, which the menu got when it was built.
void showLabel(MNUITMREC *item, ModifyItem modify)
{
    BITMAPIDREC &bitmap = item->bitmap;
    if (bitmap.value || bitmap.name) {
        MnuText file;
        if (bitmap.value && mnuResolve(bitmap.value, &file) && !sameText(file.get(), bitmap.name)) {
            MemFree(bitmap.name);
            bitmap.name = *file.get() ? MemStrDup(file.get()) : nullptr;
            bitmap.slot = 0;  // the cache's hint was for the old file
        }
        modify(item, nullptr);
        return;
    }
    if (!item->label || item->label[0] == '"')
        return;
    MnuText text;
    if (mnuResolve(item->label, &text))
        modify(item, text.get());
}

RtnStatus updateItem(BOOL firstUpdate, MNUITMREC *item, StateStep state, ModifyItem modify)
{
    if (!item)
        return RtnError;
    const WNDLIVEREC live = WndQueryLive(item->owner);
    if (firstUpdate)
        applyPrivilege(item);
    if (state) {
        state(firstUpdate, item);
        if (!WndIsLive(live))
            return RtnOk;
    }
    showLabel(item, modify);
    return RtnOk;
}

// The first update of a chain and everything below it; false once the window is gone.
bool firstUpdateItems(MNUITMREC *first, WNDLIVEREC live)
{
    for (MNUITMREC *item = first; item; item = item->next) {
        if (auto update = mnuItemClassOf(item).update) {
            update(1, item);
            if (!WndIsLive(live))
                return false;
        }
        if (const MNUITMCHILDREN *children = MnuItmChildren(item))
            if (!firstUpdateItems(children->firstChild, live))
                return false;
    }
    return true;
}

}  // namespace

// ---- Menus ---------------------------------------------------------------------------------

RtnStatus MnuMenuColor(BOOL firstUpdate, MNUREC *menu, LONG *foreground, LONG *background, LONG *border)
{
    LONG *outs[3] = {foreground, background, border};
    for (LONG *out : outs)
        if (out)
            *out = Unchanged;
    if (!menu)
        return RtnError;
    const SHORT *defaults = menu->sysClass == SysClassTpopup ? popupDefaults : menuDefaults;
    const COLORREC *settings[3] = {menu->fgColor, menu->bgColor, menu->borderColor};
    for (int i = 0; i < 3; ++i)
        if (outs[i])
            *outs[i] = oneColor(firstUpdate, settings[i], defaults[i]);
    return RtnOk;
}

RtnStatus MnuUpdateMenu(BOOL firstUpdate, MNUREC *menu)
{
    LONG fg = Unchanged, bg = Unchanged, border = Unchanged;
    if (MnuMenuColor(firstUpdate, menu, &fg, &bg, &border) != RtnOk)
        return RtnError;
    return GuiModifyMenu(menu, fg, bg, border);
}

RtnStatus MnuCreateMenu(MNUREC *menu)
{
    if (!menu)
        return RtnError;
    const WNDLIVEREC live = WndQueryLive(menu->owner);
    if (!WndIsLive(live))
        return RtnError;
    MnuUpdateMenu(1, menu);
    firstUpdateItems(menu->firstItem, live);
    return RtnOk;
}

// ---- Items ---------------------------------------------------------------------------------

RtnStatus MnuUpdateSubMenuItem(BOOL firstUpdate, MNUITMREC *item)
{
    return updateItem(firstUpdate, item, nullptr, GuiModifyMenuSubMenuItem);
}

RtnStatus MnuUpdateButtonItem(BOOL firstUpdate, MNUITMREC *item)
{
    return updateItem(firstUpdate, item, nullptr, GuiModifyMenuButtonItem);
}

RtnStatus MnuUpdateStaticItem(BOOL firstUpdate, MNUITMREC *item)
{
    return updateItem(firstUpdate, item, nullptr, GuiModifyMenuStaticItem);
}

RtnStatus MnuUpdateCheckItem(BOOL firstUpdate, MNUITMREC *item)
{
    return updateItem(firstUpdate, item, checkState, GuiModifyMenuCheckItem);
}

RtnStatus MnuUpdateRadioItem(BOOL firstUpdate, MNUITMREC *item)
{
    return updateItem(firstUpdate, item, radioState, GuiModifyMenuRadioItem);
}
