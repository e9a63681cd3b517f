// MNUPROP.cpp: the property handlers of menus and menu items.
//
// Menus and items share the properties that identify them and the ones they take from
// their window; items add their label and, for check and radio items, their value; menus
// add their colours. Nothing here keeps state.
#include <optional>

#include "ACTPRO.h"
#include "GUIPRO.h"
#include "MNU_LOC.h"
#include "VARPRO.h"

namespace {

// Where a property read goes.
struct PropDest {
    // low and high matter only for the three properties passed on to the window; the other reads
    // ignore them.
    SHORT low;
    SHORT high;
    const char *format;
    std::int16_t dstType;
    void *destination;
    // Non-null asks for a list, which only the window's three properties can give; the rest answer
    // RtnError.
    void **list;
    std::int16_t length;
};

RtnStatus copyShort(SHORT value, const PropDest &d)
{
    return VarCopyMemoryVariable(DataTshort, &value, d.format, d.dstType, d.destination, d.length);
}

RtnStatus copyLong(LONG value, const PropDest &d)
{
    return VarCopyMemoryVariable(DataTlong, &value, d.format, d.dstType, d.destination, d.length);
}

RtnStatus copyText(const char *text, const PropDest &d)
{
    // The variable module is given the address of the pointer, not the characters, so a null name
    // must become a pointer to empty text first.
    const char *value = text ? text : "";
    return VarCopyMemoryVariable(DataTstring, &value, d.format, d.dstType, d.destination, d.length);
}

RtnStatus copyResolved(const char *value, const PropDest &d)
{
    // Unlike copyText, this evaluates its argument as a value string: the label "\"Go" reads as
    // Go, and Note$ reads as that variable's content.
    return VarRetrieveValue(value, d.format, d.dstType, d.destination, d.length);
}

// What identifies a menu or an item.
struct ObjectFacts {
    // Null for a template, for which the three window properties answer RtnError while the others
    // still work.
    WNDREC *owner;
    const char *resName;
    SHORT subClass;
    SystemClass sysClass;
    HandleType handle;
    ULONG system;
};

// The properties that menus and items share; none for any other.
std::optional<RtnStatus> sharedProperty(const ObjectFacts &f, PropType code, const PropDest &d)
{
    // This switch has to come before the list test below, because the window's properties are the
    // ones that may be read as a list.
    switch (code) {
    case ObjPropTargument:
    case ObjPropTwindowhandle:
    case ObjPropTparentwindowhandle:
        if (!f.owner)
            return RtnError;
        return WndWindowPropHandler(f.owner, code, d.low, d.high, d.format, d.dstType, d.destination, d.list,
                                    d.length);
    default: break;
    }
    if (d.list)
        return RtnError;  // nothing else comes as a list
    switch (code) {
    case ObjPropTname:
    case ObjPropTresourceid: return copyText(f.resName, d);
    case ObjPropTsubclass: return copyShort(f.subClass, d);
    case ObjPropTsystemclass: return copyShort(f.sysClass, d);
    case ObjPropThandle: return copyShort(f.handle, d);
    case ObjPropTsystem: return copyLong(static_cast<LONG>(f.system), d);
    // No value means "not mine" and lets the caller try its own codes; an RtnError from above is a
    // final answer that callers return as it is.
    default: return std::nullopt;
    }
}

ObjectFacts factsOf(const MNUITMREC *item)
{
    // The item class is what an item reports as its sub-class: a check item reads 4 for it.
    return {item->owner, item->resName, item->itemClass, SysClassTmenuitem, item->handle, item->system};
}

// A pop-up menu answers as a menu.
ObjectFacts factsOf(const MNUREC *menu)
{
    // The system class is fixed here, whereas identifyMenu in MNUROUTE.cpp takes it from the
    // record. A pop-up therefore reads 2 as a property but runs its handlers in a context of class
    // 8.
    return {menu->owner, menu->resName, SubClassTnone, SysClassTmenu, menu->handle, menu->system};
}

RtnStatus menuColor(MNUREC *menu, PropType code, const PropDest &d)
{
    // Seeded with -1, the value MNUUPD.cpp uses for an unchanged colour, so one that the query
    // leaves alone reads as -1.
    LONG colors[3] = {-1, -1, -1};
    if (GuiQueryMenuColor(menu, &colors[0], &colors[1], &colors[2]) != RtnOk)
        return RtnError;
    // The code must be one of the three colours: foreground gives index 0, background 1 and border
    // 2.
    return copyLong(colors[code - ObjPropTforegroundcolor], d);
}
// Ties the index in menuColor to the order of the query's arguments; renumbered codes stop the
// build instead of reading the wrong colour or past the array.
static_assert(ObjPropTbackgroundcolor == ObjPropTforegroundcolor + 1 &&
              ObjPropTbordercolor == ObjPropTforegroundcolor + 2);

RtnStatus itemDefault(MNUITMREC *item, PropType code, const PropDest &d)
{
    // factsOf reads through the pointer, and the item handlers that test for null themselves do so
    // only to pass the item on to here.
    if (!item)
        return RtnError;
    if (std::optional<RtnStatus> shared = sharedProperty(factsOf(item), code, d))
        return *shared;
    return ActDefaultPropHandler();
}

// The label, for the classes that show one.
RtnStatus labelledItem(MNUITMREC *item, PropType code, const PropDest &d)
{
    // A null item and a list read both fall through to itemDefault, which answers RtnError for
    // them.
    if (item && code == ObjPropTlabel && !d.list)
        return copyResolved(item->label, d);
    return itemDefault(item, code, d);
}

}  // namespace

// Tries the shared properties first and adds only the three colours, so a label or value read of a
// menu ends at the default answer.
RtnStatus MnuMenuPropHandler(MNUREC *menu, PropType code, SHORT low, SHORT high, const char *format,
                             std::int16_t dstType, void *destination, void **list, std::int16_t length)
{
    if (!menu)
        return RtnError;
    const PropDest d{low, high, format, dstType, destination, list, length};
    if (std::optional<RtnStatus> shared = sharedProperty(factsOf(menu), code, d))
        return *shared;
    switch (code) {
    case ObjPropTforegroundcolor:
    case ObjPropTbackgroundcolor:
    case ObjPropTbordercolor: return d.list ? RtnError : menuColor(menu, code, d);
    default: return ActDefaultPropHandler();
    }
}

RtnStatus MnuItemDefaultPropHandler(MNUITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                    std::int16_t dstType, void *destination, void **list, std::int16_t length)
{
    // Gives no label even for a class that shows one: a label read of a button through this
    // handler fails, while MnuItemButtonPropHandler answers it.
    return itemDefault(item, code, PropDest{low, high, format, dstType, destination, list, length});
}

RtnStatus MnuItemSubMenuPropHandler(MNUITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                    std::int16_t dstType, void *destination, void **list, std::int16_t length)
{
    return labelledItem(item, code, PropDest{low, high, format, dstType, destination, list, length});
}
RtnStatus MnuItemButtonPropHandler(MNUITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                   std::int16_t dstType, void *destination, void **list, std::int16_t length)
{
    return labelledItem(item, code, PropDest{low, high, format, dstType, destination, list, length});
}
RtnStatus MnuItemStaticPropHandler(MNUITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                   std::int16_t dstType, void *destination, void **list, std::int16_t length)
{
    return labelledItem(item, code, PropDest{low, high, format, dstType, destination, list, length});
}
RtnStatus MnuItemGroupPropHandler(MNUITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                  std::int16_t dstType, void *destination, void **list, std::int16_t length)
{
    // Goes past labelledItem, so a group's label cannot be read, though its name can.
    return itemDefault(item, code, PropDest{low, high, format, dstType, destination, list, length});
}

RtnStatus MnuItemCheckPropHandler(MNUITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                  std::int16_t dstType, void *destination, void **list, std::int16_t length)
{
    const PropDest d{low, high, format, dstType, destination, list, length};
    // u.check is read only after the class is known to be check. An item of another class, a null
    // one or a list read goes on to the label and shared properties.
    if (item && item->itemClass == MnuItmClassTcheck && code == ObjPropTvalue && !list) {
        SHORT checked = 0;
        // The mark is asked of the presentation layer, not worked out from the item's variable, so
        // the answer is what the user sees. With the values "\"yes" and "\"no", a marked item
        // reads yes and an unmarked one no.
        if (GuiQueryMenuCheckItemState(item, &checked) != RtnOk)
            return RtnError;
        return copyResolved(checked ? item->u.check.onValue : item->u.check.offValue, d);
    }
    return labelledItem(item, code, d);
}

RtnStatus MnuItemRadioPropHandler(MNUITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                  std::int16_t dstType, void *destination, void **list, std::int16_t length)
{
    const PropDest d{low, high, format, dstType, destination, list, length};
    // The radio item's own value is returned whether or not it is the selected one; unlike the
    // check item, its mark is not queried.
    if (item && item->itemClass == MnuItmClassTradio && code == ObjPropTvalue && !list)
        return copyResolved(item->u.radio.value, d);
    return labelledItem(item, code, d);
}
