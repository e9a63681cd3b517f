// MNUINIT.cpp: the menu module's start and stop: it hands the routing skeleton the parts
// of its three classes, and the property variables its property handlers, and takes them
// back.
#include "MNU_LOC.h"
#include "VARPRO.h"

namespace {

// Registers this module's two tables with its neighbours and withdraws them again. The window
// module gets the route parts of three system classes, then the variable module gets one property
// handler per pair of system class and item class. MnuInitialize returns RtnError at the first
// refusal; MnuTerminate takes the tables in the opposite order and passes null to withdraw an
// entry. The variable module sees records as void pointers, so a row goes through a propHandler
// instantiation that casts back to the type its handler takes.
constexpr SystemClass routeClasses[] = {SysClassTmenu, SysClassTpopup, SysClassTmenuitem};

const WNDROUTECLASS *partsOf(SystemClass sysClass)
{
    return sysClass == SysClassTmenuitem ? &mnuItemRouteClass : &mnuMenuRouteClass;
}

// Handler is a template argument rather than a captured value, so an instantiation is a plain
// function that fits VarPropHandler. The cast is unchecked: Record must be the real type of the
// row's class.
template <class Record, RtnStatus (*Handler)(Record *, PropType, SHORT, SHORT, const char *, std::int16_t, void *,
                                             void **, std::int16_t)>
RtnStatus propHandler(void *record, PropType code, SHORT low, SHORT high, const char *format, std::int16_t dstType,
                      void *destination, void **list, std::int16_t length)
{
    return Handler(static_cast<Record *>(record), code, low, high, format, dstType, destination, list, length);
}

struct PropRow {
    SystemClass sysClass;
    SHORT itemClass;  // 0 for menus
    VarPropHandler handler;
};

constexpr PropRow propRows[] = {
    {SysClassTmenu, 0, propHandler<MNUREC, MnuMenuPropHandler>},
    {SysClassTpopup, 0, propHandler<MNUREC, MnuMenuPropHandler>},
    {SysClassTmenuitem, MnuItmClassTsubmenu, propHandler<MNUITMREC, MnuItemSubMenuPropHandler>},
    {SysClassTmenuitem, MnuItmClassTbutton, propHandler<MNUITMREC, MnuItemButtonPropHandler>},
    {SysClassTmenuitem, MnuItmClassTstatic, propHandler<MNUITMREC, MnuItemStaticPropHandler>},
    {SysClassTmenuitem, MnuItmClassTcheck, propHandler<MNUITMREC, MnuItemCheckPropHandler>},
    {SysClassTmenuitem, MnuItmClassTradio, propHandler<MNUITMREC, MnuItemRadioPropHandler>},
    {SysClassTmenuitem, MnuItmClassTgroup, propHandler<MNUITMREC, MnuItemGroupPropHandler>},
};

}  // namespace

RtnStatus MnuInitialize()
{
    for (SystemClass c : routeClasses)
        if (WndRegisterRouteClass(c, partsOf(c)) != RtnOk)
            return RtnError;
    for (const PropRow &row : propRows)
        if (VarRegisterPropHandler(row.sysClass, row.itemClass, row.handler) != RtnOk)
            return RtnError;
    return RtnOk;
}

RtnStatus MnuTerminate()
{
    for (const PropRow &row : propRows)
        VarRegisterPropHandler(row.sysClass, row.itemClass, nullptr);
    // A class is cleared only while it still holds this module's parts, so parts registered over
    // them by another caller stay.
    for (SystemClass c : routeClasses)
        if (WndQueryRouteClass(c) == partsOf(c))
            WndRegisterRouteClass(c, nullptr);
    return RtnOk;
}
