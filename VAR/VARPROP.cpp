// VARPROP.cpp: property variables: facts that the framework knows rather than stores.
//
// A code (PropType) picks one of four families: objects (1-99), the message being handled
// (101-199), the system (201-299) and the framework itself (301-399); a property by name
// goes to the objects. Object properties are answered by the property handler of the
// object's class: WndWindowPropHandler for windows, and for dialogs, menus, pop-up menus
// and the items of each item class the handlers that their modules register here when they
// start (the dialog and menu modules sit above the variables, so the variables cannot name
// their functions). Every answer is converted to the reader's type through the format.
//
// Only the privilege level and the framework colours can be written; a framework colour
// that is still the default answers with the system colour of its kind.
//
// State: the registered property handlers, process-wide, from their module's start to its
// stop (VarTerminate removes any that remain).
#include <algorithm>
#include <array>

#include "ADMPRO.h"
#include "GUIPRO.h"
#include "SYSPRO.h"
#include "ScopeExit.h"
#include "VAR_LOC.h"
#include "WNDPRO.h"

namespace {

constexpr SHORT ObjectFirst = 1, ObjectLast = 99;
constexpr SHORT ActionFirst = 101, ActionLast = 199;
constexpr SHORT SystemFirst = 201, SystemLast = 299;
constexpr SHORT TolmoFirst = 301, TolmoLast = 399;

bool within(SHORT code, SHORT first, SHORT last) { return code >= first && code <= last; }

// ---- Typed answers --------------------------------------------------------------------------

RtnStatus answerLong(LONG value, const char *format, std::int16_t dstType, void *destination, std::int16_t length)
{
    return VarCopyMemoryVariable(DataTlong, &value, format, dstType, destination, length);
}

RtnStatus answerShort(SHORT value, const char *format, std::int16_t dstType, void *destination,
                      std::int16_t length)
{
    return VarCopyMemoryVariable(DataTshort, &value, format, dstType, destination, length);
}

RtnStatus answerText(const char *text, const char *format, std::int16_t dstType, void *destination,
                     std::int16_t length)
{
    const char *value = text ? text : "";
    return VarCopyMemoryVariable(DataTstring, &value, format, dstType, destination, length);
}

// ---- Property handlers of the object classes ------------------------------------------------

// Slots by class (dialog, menu, pop-up menu: item class 0) and by item class for items.
constexpr std::size_t ClassSlots = SysClassTwindow + 1;
constexpr std::size_t ItemSlots = DlgItmClassTcombobox + 1;
std::array<std::array<VarPropHandler, ItemSlots>, ClassSlots> handlers{};

bool validSlot(SystemClass sysClass, SHORT itemClass)
{
    switch (sysClass) {
    case SysClassTdialog:
    case SysClassTmenu:
    case SysClassTpopup: return itemClass == 0;
    case SysClassTdialogitem: return itemClass >= DlgItmClassTlistbox && itemClass <= DlgItmClassTcombobox;
    case SysClassTmenuitem: return itemClass >= MnuItmClassTsubmenu && itemClass <= MnuItmClassTgroup;
    default: return false;
    }
}

VarPropHandler handlerOf(SystemClass sysClass, SHORT itemClass)
{
    return validSlot(sysClass, itemClass) ? handlers[sysClass][itemClass] : nullptr;
}

// The handler of a live record, by its class and, for items, its item class.
RtnStatus askHandler(void *record, PropType code, SHORT low, SHORT high, const char *format, std::int16_t dstType,
                     void *destination, void **list, std::int16_t length)
{
    if (!record)
        return RtnError;
    SystemClass sysClass = *static_cast<const SystemClass *>(record);
    VarPropHandler handler = nullptr;
    switch (sysClass) {
    case SysClassTwindow:
        return WndWindowPropHandler(static_cast<WNDREC *>(record), code, low, high, format, dstType, destination,
                                    list, length);
    case SysClassTdialogitem:
        handler = handlerOf(sysClass, static_cast<const DLGITMREC *>(record)->itemClass);
        break;
    case SysClassTmenuitem:
        handler = handlerOf(sysClass, static_cast<const MNUITMREC *>(record)->itemClass);
        break;
    default: handler = handlerOf(sysClass, 0); break;
    }
    if (!handler)
        return RtnError;
    return handler(record, code, low, high, format, dstType, destination, list, length);
}

// ---- Object properties ----------------------------------------------------------------------

// The current object and the object that created its window.
struct Current {
    OBJIDREC self{};
    OBJIDREC parent{};
    WNDREC *window = nullptr;
};

Current currentObject()
{
    Current c;
    AdmQueryObject(&c.self.window, &c.self.sysClass, &c.self.subClass, &c.self.object);
    c.window = WndGetWindowRecord(c.self.window, nullptr);
    if (c.window)
        c.parent = c.window->parent;
    return c;
}

// The parts of an object identity as the properties take them (self and parent are the
// current object's and its window's parent's; a parent of 0 fails); false where they fail.
bool identityWindow(HandleType window, const Current &c, HandleType *out)
{
    if (window == HandleTself) {
        *out = c.self.window;
    } else if (window == HandleTparent) {
        *out = c.parent.window;
        return *out != HandleTnone;
    } else if (window >= 1) {
        *out = window;
    } else {
        return false;
    }
    return true;
}

bool identityClass(SystemClass sysClass, const Current &c, SystemClass *out)
{
    if (sysClass == SysClassTself) {
        *out = c.self.sysClass;
    } else if (sysClass == SysClassTparent) {
        *out = c.parent.sysClass;
        return *out != SysClassTnone;
    } else if (sysClass >= 1) {
        *out = sysClass;
    } else {
        return false;
    }
    return true;
}

bool identitySubClass(SubClass subClass, const Current &c, SubClass *out)
{
    if (subClass == SubClassTself) {
        *out = c.self.subClass;
    } else if (subClass == SubClassTparent) {
        *out = c.parent.subClass;
        return *out != SubClassTnone;
    } else {
        *out = subClass;
    }
    return true;
}

bool identityObject(HandleType object, const Current &c, HandleType *out)
{
    if (object == HandleTself) {
        // The context holds a window's own handle as its object: the window is object 0.
        *out = c.self.sysClass == SysClassTwindow ? HandleTnone : c.self.object;
    } else if (object == HandleTparent) {
        *out = c.parent.object;
        return *out != HandleTnone;
    } else if (object >= 0) {
        *out = object;
    } else {
        return false;
    }
    return true;
}

// The record of an object of a window: the window itself for object 0.
void *recordOf(WNDREC *window, HandleType object, SystemClass sysClass, SubClass subClass)
{
    if (!window)
        return nullptr;
    if (object == HandleTnone)
        return window;
    return WndGetObjectRecord(window, object, sysClass, subClass, nullptr);
}

// ---- Action properties ----------------------------------------------------------------------

RtnStatus parameterProperty(SHORT low, SHORT high, const char *format, std::int16_t dstType, void *destination,
                            void **list, std::int16_t length)
{
    ArgsList params = nullptr;
    AdmQueryMessage(nullptr, nullptr, &params);
    MemIndex count = MemListCount(params);
    if (list) {
        // The dash of a range names the last parameter.
        SHORT last = high == VarGuiLastIndex ? static_cast<SHORT>(count - 1) : high;
        if (low < 0 || low >= count || last < low || last >= count)
            return RtnError;
        return VarCopyMemList(params, low, last, format, dstType, list, static_cast<MemSize>(std::max<int>(length, 0)));
    }
    if (low < 0 || low >= count)
        return RtnError;
    return answerText(params[low], format, dstType, destination, length);
}

// ---- System properties ----------------------------------------------------------------------

// The system properties that are texts, each from the function that makes it.
struct TextProperty {
    PropType code;
    RtnStatus (*source)(String *text);
};
constexpr TextProperty textProperties[] = {
    {SysPropTdate, SysGetCurrentDate},
    {SysPropTday, SysGetCurrentDay},
    {SysPropTmonth, SysGetCurrentMonth},
    {SysPropTtime, SysGetCurrentTime},
    {SysPropTdrive, SysGetCurrentDrive},
    {SysPropTpath, SysGetCurrentPath},
    {SysPropTapplicationpath, SysGetApplicationPath},
    {SysPropTsystempath, SysGetSystemPath},
    {SysPropToperatingsystem, SysGetOperatingSystem},
    {SysPropTwindowmanager, GuiQueryWindowManager},
};

// 222, between the window and the list box colours, has no name but is answered (the
// dialog background).
constexpr SHORT SystemColorFirst = SysPropTwindowbkg, SystemColorFirstEnd = SysPropTpushbuttonbkg;
constexpr SHORT SystemColorSecond = SysPropTentryfieldfrg, SystemColorSecondEnd = SysPropTmenubrdr;
constexpr SHORT ScreenFirst = SysPropTscreenxpix, ScreenLast = SysPropTscreencolors;

bool isSystemColor(SHORT code)
{
    return within(code, SystemColorFirst, SystemColorFirstEnd) || within(code, SystemColorSecond, SystemColorSecondEnd);
}

RtnStatus systemColor(SHORT code, LONG *rgb) { return GuiQuerySystemColor(static_cast<PropType>(code), rgb); }

// ---- Framework properties -------------------------------------------------------------------

// The framework colours that exist: 318 and 319 do not.
bool isTolmoColor(SHORT code)
{
    return within(code, TolmoPropTwindowbkg, TolmoPropTpushbuttonbkg) ||
           within(code, TolmoPropTentryfieldfrg, TolmoPropTpopupbrdr);
}

// The system colour that stands in for a framework colour left at the default. The three
// entry-field groups (normal, read-only, modified) share the entry field's colours, and the
// pop-up menu takes the menu's.
SHORT systemColorOf(SHORT code)
{
    constexpr SHORT EntryFieldGroup = 3;
    if (code <= TolmoPropTpushbuttonbkg)
        return static_cast<SHORT>(code - TolmoPropTwindowbkg + SysPropTwindowbkg);
    if (code <= TolmoPropTentryfieldmodbrdr)
        return static_cast<SHORT>(SysPropTentryfieldfrg + (code - TolmoPropTentryfieldfrg) % EntryFieldGroup);
    if (code <= TolmoPropTmenubrdr)
        return static_cast<SHORT>(code - TolmoPropTcheckboxfrg + SysPropTcheckboxfrg);
    return static_cast<SHORT>(code - TolmoPropTpopupfrg + SysPropTmenufrg);
}

static_assert(TolmoPropTpushbuttonbkg - TolmoPropTwindowbkg == SysPropTpushbuttonbkg - SysPropTwindowbkg);
static_assert(TolmoPropTmenubrdr - TolmoPropTcheckboxfrg == SysPropTmenubrdr - SysPropTcheckboxfrg);
static_assert(TolmoPropTentryfieldmodbrdr - TolmoPropTentryfieldfrg == 8);

// A colour as the framework's modify operations take it.
constexpr LONG ColorUnchanged = -1;
constexpr LONG LargestColor = 0xFFFFFF;

// ---- The four families ----------------------------------------------------------------------

RtnStatus retrieveByCode(const OBJIDREC *object, const char *propname, PropType code, SHORT low, SHORT high,
                         const char *format, std::int16_t dstType, void *destination, void **list,
                         std::int16_t length)
{
    if (within(code, ObjectFirst, ObjectLast) || (propname && propname[0] != '\0'))
        return VarRetrieveObjectProperty(object, propname, code, low, high, format, dstType, destination, list,
                                         length);
    if (within(code, ActionFirst, ActionLast))
        return VarRetrieveActionProperty(code, low, high, format, dstType, destination, list, length);
    if (within(code, SystemFirst, SystemLast))
        return VarRetrieveSystemProperty(code, low, high, format, dstType, destination, list, length);
    if (within(code, TolmoFirst, TolmoLast))
        return VarRetrieveTolmoProperty(code, low, high, format, dstType, destination, list, length);
    varNullify(dstType, destination);
    return RtnError;
}

// A destination for one value of a type, for the range form (where the families still
// answer single values into a destination).
class Scratch {
public:
    Scratch(std::int16_t type, MemSize elemLen) : type_(type), text_(std::max<MemSize>(elemLen, 1), '\0') {}
    ~Scratch()
    {
        if (type_ == DataTstring)
            varFreeText(value_.text);
    }
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;
    void *get() { return type_ == DataTchararray ? static_cast<void *>(text_.data()) : static_cast<void *>(&value_); }

private:
    std::int16_t type_;
    union {
        String text;
        double number;
    } value_{};
    std::string text_;
};

}  // namespace

// ---- Registration ---------------------------------------------------------------------------

RtnStatus VarRegisterPropHandler(SystemClass sysClass, SHORT itemClass, VarPropHandler handler)
{
    if (!validSlot(sysClass, itemClass))
        return RtnError;
    handlers[sysClass][itemClass] = handler;
    return RtnOk;
}

void varClearPropHandlers() { handlers = {}; }

// ---- Reading and writing --------------------------------------------------------------------

RtnStatus VarRetrievePropertyVariable(const OBJIDREC *object, const char *propname, PropType code, SHORT index,
                                      const char *format, std::int16_t dstType, void *destination,
                                      std::int16_t length)
{
    return retrieveByCode(object, propname, code, index, index, format, dstType, destination, nullptr, length);
}

RtnStatus VarModifyPropertyVariable(const OBJIDREC *, const char *, PropType code, SHORT, const char *,
                                    std::int16_t srcType, const void *source)
{
    if (code == TolmoPropTprivilege) {
        SHORT level = 0;
        if (VarCopyMemoryVariable(srcType, source, nullptr, DataTshort, &level, 0) != RtnOk)
            return RtnError;
        return AdmSetPrivilege(level);
    }
    if (isTolmoColor(code)) {
        LONG color = 0;
        if (VarCopyMemoryVariable(srcType, source, nullptr, DataTlong, &color, 0) != RtnOk)
            return RtnError;
        if (color == ColorUnchanged)
            return RtnOk;
        if (color != ColorTdefault && (color < 0 || color > LargestColor))
            return RtnError;
        return AdmModifyTolmoColor(code, color);
    }
    return RtnError;
}

MemIndex VarRetrievePropertyVariables(const PROPVARREC *low, const PROPVARREC *high, const char *format,
                                      std::int16_t dstType, void **list, MemSize elemLen)
{
    if (!list)
        return 0;
    *list = nullptr;
    // Whatever the property gives (or when it gives nothing), the reader gets a list.
    ScopeExit ensureList([&] {
        if (!*list)
            *list = MemListMalloc(dstType, 0, elemLen);
    });
    if (!low || !high || !low->index || !high->index)
        return 0;
    SHORT first = std::max<SHORT>(varEvalIndex(low->index, 0), 0);
    SHORT last = varIsDash(high->index) ? VarGuiLastIndex : varEvalIndex(high->index, 0);
    OBJIDREC *object = nullptr;
    if (VarResolveObject(low->object, &object) != RtnOk)
        return 0;
    ScopeExit freeObject([&] { MemFree(object); });
    VarNamePart name(low->proptype == PropTnone ? low->propname : nullptr);
    Scratch scratch(dstType, elemLen);
    std::int16_t length = static_cast<std::int16_t>(std::min<int>(elemLen, std::numeric_limits<std::int16_t>::max()));
    if (retrieveByCode(object, name.text(), low->proptype, first, last, format, dstType, scratch.get(), list,
                       length) != RtnOk && *list) {
        MemListFreeFree(*list);
        *list = nullptr;
    }
    return *list ? MemListCount(*list) : 0;
}

RtnStatus VarModifyPropertyVariables(const PROPVARREC *, const PROPVARREC *, const char *, const void *)
{
    return RtnError;
}

RtnStatus VarInitializePropertyVariables(const PROPVARREC *, const PROPVARREC *, const char *, std::int16_t,
                                         const void *)
{
    return RtnError;
}

// ---- The families ---------------------------------------------------------------------------

RtnStatus VarRetrieveObjectProperty(const OBJIDREC *object, const char *, PropType code, SHORT low, SHORT high,
                                    const char *format, std::int16_t dstType, void *destination, void **list,
                                    std::int16_t length)
{
    varNullify(dstType, destination);
    // No handler answers a property by name (code 0) or a code outside the objects' range.
    if (!within(code, ObjectFirst, ObjectLast))
        return RtnError;
    Current c = currentObject();
    if (!object) {
        switch (code) {
        case ObjPropTsubclass: return answerLong(c.self.subClass, format, dstType, destination, length);
        case ObjPropTsystemclass: return answerLong(c.self.sysClass, format, dstType, destination, length);
        case ObjPropThandle: return answerLong(c.self.object, format, dstType, destination, length);
        case ObjPropTwindowhandle: return answerLong(c.self.window, format, dstType, destination, length);
        case ObjPropTparentwindowhandle: return answerLong(c.parent.window, format, dstType, destination, length);
        default: break;
        }
        void *record = c.self.sysClass == SysClassTwindow
                           ? c.window
                           : (c.window ? WndGetObjectRecord(c.window, c.self.object, c.self.sysClass, c.self.subClass,
                                                            nullptr)
                                       : nullptr);
        return askHandler(record, code, low, high, format, dstType, destination, list, length);
    }
    OBJIDREC id{};
    if (!identityWindow(object->window, c, &id.window) || !identityClass(object->sysClass, c, &id.sysClass) ||
        !identitySubClass(object->subClass, c, &id.subClass) || !identityObject(object->object, c, &id.object))
        return RtnError;
    void *record = recordOf(WndGetWindowRecord(id.window, nullptr), id.object, id.sysClass, id.subClass);
    return askHandler(record, code, low, high, format, dstType, destination, list, length);
}

RtnStatus VarRetrieveActionProperty(PropType code, SHORT low, SHORT high, const char *format, std::int16_t dstType,
                                    void *destination, void **list, std::int16_t length)
{
    varNullify(dstType, destination);
    const char *userMsg = nullptr;
    ActMsgType actMsg = ActMsgTnone;
    ActType action = ActTnone;
    switch (code) {
    case ActPropTactionmessage:
        AdmQueryMessage(nullptr, &actMsg, nullptr);
        return answerLong(actMsg, format, dstType, destination, length);
    case ActPropTactiontype:
        AdmQueryAction(&action);
        return answerLong(action, format, dstType, destination, length);
    case ActPropTargument: return parameterProperty(low, high, format, dstType, destination, list, length);
    case ActPropTusermessage:
        AdmQueryMessage(&userMsg, nullptr, nullptr);
        return answerText(userMsg, format, dstType, destination, length);
    default: return RtnError;
    }
}

RtnStatus VarRetrieveSystemProperty(PropType code, SHORT, SHORT, const char *format, std::int16_t dstType,
                                    void *destination, void **, std::int16_t length)
{
    varNullify(dstType, destination);
    for (const TextProperty &p : textProperties) {
        if (p.code != code)
            continue;
        String text = nullptr;
        ScopeExit freeText([&] { varFreeText(text); });
        if (p.source(&text) != RtnOk || !text)
            return RtnError;
        return answerText(text, format, dstType, destination, length);
    }
    if (code == SysPropTyear) {
        SHORT year = 0;
        if (SysGetCurrentYear(&year) != RtnOk)
            return RtnError;
        return answerShort(year, format, dstType, destination, length);
    }
    LONG value = 0;
    if (isSystemColor(code)) {
        if (systemColor(code, &value) != RtnOk)
            return RtnError;
        return answerLong(value, format, dstType, destination, length);
    }
    if (within(code, ScreenFirst, ScreenLast)) {
        if (GuiQuerySystemMetrics(code, &value) != RtnOk)
            return RtnError;
        return answerLong(value, format, dstType, destination, length);
    }
    return RtnError;
}

RtnStatus VarRetrieveTolmoProperty(PropType code, SHORT, SHORT, const char *format, std::int16_t dstType,
                                   void *destination, void **, std::int16_t length)
{
    varNullify(dstType, destination);
    if (code == TolmoPropTprivilege) {
        SHORT level = 0;
        if (AdmQueryPrivilege(&level) != RtnOk)
            return RtnError;
        return answerShort(level, format, dstType, destination, length);
    }
    if (!isTolmoColor(code))
        return RtnError;
    LONG color = ColorTdefault;
    if (AdmQueryTolmoColor(code, &color) != RtnOk)
        return RtnError;
    if (color == ColorTdefault && systemColor(systemColorOf(code), &color) != RtnOk)
        return RtnError;
    return answerLong(color, format, dstType, destination, length);
}
