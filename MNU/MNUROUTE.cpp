// MNUROUTE.cpp: the routers of menus, pop-up menus and menu items, and the table of the
// item classes' families through which the item router reaches its class's members.
//
// The routers are the shared skeleton (WNDROUTE.cpp) with the parts below; nothing here
// keeps state.
#include <iterator>

#include "ACTPRO.h"
#include "MNU_LOC.h"
#include "VARPRO.h"

namespace {

// ---- Item classes --------------------------------------------------------------------------

constexpr MNUITEMCLASSREC itemClasses[] = {
    {MnuItmClassTsubmenu, MnuItemSubMenuActionHandler, MnuItemSubMenuActMsgHandler, MnuItemSubMenuSysMsgHandler,
     nullptr, MnuUpdateSubMenuItem},
    {MnuItmClassTbutton, MnuItemButtonActionHandler, MnuItemButtonActMsgHandler, MnuItemButtonSysMsgHandler,
     nullptr, MnuUpdateButtonItem},
    {MnuItmClassTstatic, MnuItemStaticActionHandler, MnuItemStaticActMsgHandler, MnuItemStaticSysMsgHandler,
     nullptr, MnuUpdateStaticItem},
    {MnuItmClassTcheck, MnuItemCheckActionHandler, MnuItemCheckActMsgHandler, MnuItemCheckSysMsgHandler,
     MnuItemCheckStoreVariable, MnuUpdateCheckItem},
    {MnuItmClassTradio, MnuItemRadioActionHandler, MnuItemRadioActMsgHandler, MnuItemRadioSysMsgHandler,
     MnuItemRadioStoreVariable, MnuUpdateRadioItem},
    {MnuItmClassTgroup, MnuItemGroupActionHandler, MnuItemGroupActMsgHandler, MnuItemGroupSysMsgHandler, nullptr,
     nullptr},
};

// Runs at compile time. mnuItemClassOf finds a row by arithmetic alone, so two swapped rows would
// silently give items the handlers of another class.
constexpr bool rowsInClassOrder()
{
    // Row i must belong to class MnuItmClassTsubmenu + i: the check items' row has index 3, and
    // their class is 1 + 3 = 4.
    for (std::size_t i = 0; i < std::size(itemClasses); ++i)
        if (itemClasses[i].itemClass != static_cast<MnuItemClassType>(MnuItmClassTsubmenu + i))
            return false;
    return true;
}
// Only the rows present are checked. A class number added after the last one without a row still
// builds, and its items get unknownClass.
static_assert(rowsInClassOrder(), "one row per item class, indexed by class - 1");

// An item of a class that no loader makes: its handlers' actions run, nothing else does.
constexpr MNUITEMCLASSREC unknownClass = {
    MnuItmClassTnone,
    MnuItemDefaultActionHandler,
    [](MNUITMREC *, ActMsgType m, ArgsList p) { return ActDefaultActMsgHandler(m, p); },
    [](MNUITMREC *, SysMsgType, ArgsList) { return RtnOk; },
    nullptr,
    nullptr,
};

// ---- Parts of menus ------------------------------------------------------------------------

MNUREC *asMenu(void *record) { return static_cast<MNUREC *>(record); }

// Gives window handle, system class, sub-class and object handle, the values a handler's context
// shows. The system class comes from the record because bars and pop-ups share this function; a
// template has no owner and gives HandleTnone.
OBJIDREC identifyMenu(const void *record)
{
    const auto *m = static_cast<const MNUREC *>(record);
    return {m->owner ? m->owner->handle : HandleTnone, m->sysClass, SubClassTnone, m->handle};
}

WNDREC *ownerOfMenu(const void *record) { return static_cast<const MNUREC *>(record)->owner; }
ACTONREC *menuHandlers(const void *record) { return static_cast<const MNUREC *>(record)->actionOns; }

// ---- Parts of menu items -------------------------------------------------------------------

MNUITMREC *asItem(void *record) { return static_cast<MNUITMREC *>(record); }

// Here the system class is fixed and the item class serves as sub-class, so a check item is
// identified by 4,4.
OBJIDREC identifyItem(const void *record)
{
    const auto *i = static_cast<const MNUITMREC *>(record);
    return {i->owner ? i->owner->handle : HandleTnone, SysClassTmenuitem, i->itemClass, i->handle};
}

WNDREC *ownerOfItem(const void *record) { return static_cast<const MNUITMREC *>(record)->owner; }
ACTONREC *itemHandlers(const void *record) { return static_cast<const MNUITMREC *>(record)->actionOns; }

// With nextSibling this gives the skeleton its walk over containers. Null means there is nothing
// below, whether the item has no child set or an empty one. nextSibling stays on one level; deeper
// items are reached by asking for the first child again.
void *firstChildOf(void *record)
{
    const MNUITMCHILDREN *children = MnuItmChildren(asItem(record));
    return children ? children->firstChild : nullptr;
}

void *nextSibling(void *record) { return asItem(record)->next; }

void storeItemVariable(void *record, ActMsgType actMsg)
{
    const MNUITEMCLASSREC &cls = mnuItemClassOf(asItem(record));
    // Only select stores, and only check and radio rows have a function for it; the test for null
    // covers the other classes.
    if (actMsg == ActMsgTselect && cls.storeVariable)
        cls.storeVariable(asItem(record));
}

}  // namespace

const MNUITEMCLASSREC &mnuItemClassOf(const MNUITMREC *item)
{
    // A null item gives -1 and MnuItmClassTnone also falls below 0, so both end at unknownClass.
    // The result is always a usable row whose three handlers are set, which is why the route
    // lambdas call them untested; storeVariable and update can be null and need a test.
    const int row = item ? item->itemClass - MnuItmClassTsubmenu : -1;
    if (row < 0 || row >= static_cast<int>(std::size(itemClasses)))
        return unknownClass;
    return itemClasses[row];
}

bool mnuResolve(const char *value, MnuText *text)
{
    // out() empties the text before anything can fail, so a reused MnuText does not keep its old
    // content when value is null. For the same reason value must not point into that text.
    String *out = text->out();
    if (!value)
        return false;
    if (VarRetrieveValue(value, nullptr, DataTstring, out, 0) == RtnOk)
        return true;
    // Drops whatever a failed evaluation left behind, so false goes with an empty text.
    text->reset();
    return false;
}

// Serves menu bars and pop-ups alike. The null child parts mean that a message to a menu runs the
// menu's own handlers and does not go down to its items. MnuCreateMenu, as first update, covers
// the menu and its items.
const WNDROUTECLASS mnuMenuRouteClass = {
    .monitorClass = SysClassTmenu,  // pop-up menus too
    .nullRecord = RtnError,
    .noMessage = RtnError,
    .nullUserRecord = RtnOk,
    .identify = identifyMenu,
    .owner = ownerOfMenu,
    .handlers = menuHandlers,
    .firstChild = nullptr,
    .nextChild = nullptr,
    .storeVariable = nullptr,
    .actionHandler = [](void *r, ACTREC *a, ArgsList p) { return MnuMenuActionHandler(asMenu(r), a, p); },
    .actMsgHandler = [](void *r, ActMsgType m, ArgsList p) { return MnuMenuActMsgHandler(asMenu(r), m, p); },
    .sysMsgHandler = [](void *r, SysMsgType m, ArgsList p) { return MnuMenuSysMsgHandler(asMenu(r), m, p); },
    .firstUpdate = [](void *r) { return MnuCreateMenu(asMenu(r)); },
};

// The three lambdas look up the item's class on each call, so one set of parts serves all item
// classes. There is no first update here because items get theirs from the walk that MnuCreateMenu
// starts at the menu.
const WNDROUTECLASS mnuItemRouteClass = {
    .monitorClass = SysClassTmenuitem,
    .nullRecord = RtnError,
    .noMessage = RtnError,
    .nullUserRecord = RtnOk,
    .identify = identifyItem,
    .owner = ownerOfItem,
    .handlers = itemHandlers,
    .firstChild = firstChildOf,
    .nextChild = nextSibling,
    .storeVariable = storeItemVariable,
    .actionHandler =
        [](void *r, ACTREC *a, ArgsList p) { return mnuItemClassOf(asItem(r)).actionHandler(asItem(r), a, p); },
    .actMsgHandler =
        [](void *r, ActMsgType m, ArgsList p) { return mnuItemClassOf(asItem(r)).actMsgHandler(asItem(r), m, p); },
    .sysMsgHandler =
        [](void *r, SysMsgType m, ArgsList p) { return mnuItemClassOf(asItem(r)).sysMsgHandler(asItem(r), m, p); },
    .firstUpdate = nullptr,
};

// ---- Routers -------------------------------------------------------------------------------

RtnStatus MnuItemMessageRouter(MNUITMREC *item, SysMsgType sysMsg, const char *userMsg, ActMsgType actMsg,
                               ArgsList params)
{
    // Of the three messages one is carried out: system before user before action. A null item, or
    // a call with no message in it, gives RtnError.
    return WndRouteMessage(mnuItemRouteClass, item, sysMsg, userMsg, actMsg, params);
}

RtnStatus MnuItemUserMsgRouter(MNUITMREC *item, const char *userMsg, ArgsList params)
{
    // Unlike MnuItemMessageRouter, this and the other two routers for a single kind of message
    // answer RtnOk for a null item.
    return WndRouteUserMsg(mnuItemRouteClass, item, userMsg, params);
}

RtnStatus MnuItemActMsgRouter(MNUITMREC *item, ActMsgType actMsg, ArgsList params)
{
    return WndRouteActMsg(mnuItemRouteClass, item, actMsg, params);
}

RtnStatus MnuItemSysMsgRouter(MNUITMREC *item, SysMsgType sysMsg, ArgsList params)
{
    return WndRouteSysMsg(mnuItemRouteClass, item, sysMsg, params);
}

// Pop-ups are routed through this and the three routers below as well; only the system class in
// the record tells them from bars.
RtnStatus MnuMenuMessageRouter(MNUREC *menu, SysMsgType sysMsg, const char *userMsg, ActMsgType actMsg,
                               ArgsList params)
{
    return WndRouteMessage(mnuMenuRouteClass, menu, sysMsg, userMsg, actMsg, params);
}

RtnStatus MnuMenuUserMsgRouter(MNUREC *menu, const char *userMsg, ArgsList params)
{
    return WndRouteUserMsg(mnuMenuRouteClass, menu, userMsg, params);
}

RtnStatus MnuMenuActMsgRouter(MNUREC *menu, ActMsgType actMsg, ArgsList params)
{
    return WndRouteActMsg(mnuMenuRouteClass, menu, actMsg, params);
}

RtnStatus MnuMenuSysMsgRouter(MNUREC *menu, SysMsgType sysMsg, ArgsList params)
{
    return WndRouteSysMsg(mnuMenuRouteClass, menu, sysMsg, params);
}
