// REDWND.cpp: the window editor: the current window, its form, new, open, rename and save;
// and the search for a free object name that the window and menu editors share.
//
// State: the current window (the editor's own record, none at start), the name it had when
// it was made or opened (so that a save under another name can be told from saving the
// same object again), and the counter of proposed names.
#include "REDWND.h"

#include <cstring>
#include <vector>

#include "DBGPRO.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "RED_LOC.h"
#include "RES_PRO.h"
#include "TOLMODB.h"
#include "VARPRO.h"

SHORT WndObjResID = 0;

namespace {

WNDREC *curWnd = nullptr;
std::string curWndStoredName;  // the name the current window has in its database

constexpr std::size_t IdBuffer = 128;
constexpr LONG Pixels = 0;

void warningBox(HandleType w, const char *title, const char *text)
{
    GuiCreateMessageBox(MsgBoxTok, title, text, MsgBoxSymTwarning, MsgBoxBtnTok, w);
}

// Every object name of the group, whatever the debug monitor hides; empty when the group
// cannot be listed. The listing leaves the database open: it is closed here.
std::vector<std::string> objectNames(const char *database, const char *group)
{
    std::vector<std::string> names;
    if (!database || !*database || !group || !*group)
        return names;
    SHORT level = DbgSuppressEditor;
    const bool restore = DbgQuerySuppression(&level) == RtnOk;
    DbgSetSuppression(DbgSuppressNone);
    String *list = nullptr;
    // The store upper-cases the group name itself.
    const SHORT result = ResRetrieveObjectNames(database, group, -1, nullptr, &list);
    if (result >= 0 || result == ResListNoGroup)
        btCloseDb();
    if (restore)
        DbgSetSuppression(level);
    for (MemIndex i = 0; result > 0 && i < MemListCount(list); ++i)
        if (list[i])
            names.emplace_back(list[i]);
    MemListFreeFree(list);
    return names;
}

void putText(const char *base, HandleType w, const std::string &text) { redPutText(REdVarName(base, '$', w), text); }

// The window form's fields other than the name: each a variable base and the field.
enum class Field { Value, Name, Short };
struct WndTextField {
    const char *base;
    ValuePtr WNDREC::*field;
    Field kind;
};
constexpr WndTextField WndTextFields[] = {
    {"_REdLabel", &WNDREC::title, Field::Value},    {"_REdDialog", &WNDREC::dlgResName, Field::Name},
    {"_REdMenu", &WNDREC::mnuResName, Field::Name}, {"_REdPopup", &WNDREC::popResName, Field::Name},
    {"_REdModel", &WNDREC::mdlResName, Field::Name}, {"_REdPlot", &WNDREC::pltResName, Field::Name},
    {"_REdComment", &WNDREC::comment, Field::Value},
};
struct WndShortField {
    const char *base;
    std::int16_t WNDREC::*field;
};
constexpr WndShortField WndShortFields[] = {
    {"_REdWidth", &WNDREC::cx},
    {"_REdHeight", &WNDREC::cy},
    {"_REdXPosition", &WNDREC::x},
    {"_REdYPosition", &WNDREC::y},
};

void freeColor(COLORREC *c)
{
    if (!c)
        return;
    MemFree(c->red);
    MemFree(c->green);
    MemFree(c->blue);
    MemFree(c->color);
    MemFree(c);
}

// The parts of a window the form replaces, as one record of new values.
struct WndParts {
    String texts[std::size(WndTextFields)] = {};
    SHORT shorts[std::size(WndShortFields)] = {};
    CURSORREC *cursor = nullptr;
    HELPIDREC *help = nullptr;
    ICONREC *icon = nullptr;
    ULONG flags = 0;
    COLORREC *color = nullptr;
    BITMAPIDREC *bitmap = nullptr;
};

void freeParts(WndParts &p)
{
    for (String &s : p.texts)
        MemFree(s);
    if (p.cursor) {
        MemFree(p.cursor->name);
        MemFree(p.cursor);
    }
    if (p.help) {
        MemFree(p.help->file);
        MemFree(p.help->name);
        MemFree(p.help);
    }
    if (p.icon) {
        MemFree(p.icon->name);
        MemFree(p.icon);
    }
    freeColor(p.color);
    if (p.bitmap) {
        MemFree(p.bitmap->value);
        MemFree(p.bitmap->name);
        MemFree(p.bitmap);
    }
    p = WndParts{};
}

}  // namespace

// ---- Shared: a free object name -------------------------------------------------------------

std::string REdUniqueObjectName(const char *prefix, const char *database, const char *group, SHORT *counter)
{
    const std::vector<std::string> names = objectNames(database, group);
    // At most one step per name: each name can push the number on once.
    for (std::size_t pass = 0; pass < names.size(); ++pass) {
        const std::string candidate = prefix + std::to_string(*counter);
        bool taken = false;
        for (const std::string &n : names)
            taken = taken || n == candidate;
        if (!taken)
            break;
        ++*counter;
    }
    return prefix + std::to_string(*counter);
}

REdHeldDb::REdHeldDb(const char *database)
{
    if (!database || !*database || !btOpenDb(database))
        return;
    if (!ResCheckDbVersion()) {
        btCloseDb();
        return;
    }
    open_ = true;
}

REdHeldDb::~REdHeldDb()
{
    if (open_)
        btCloseDb();
}

bool REdGroupHoldsObject(const char *database, const char *group, const char *name)
{
    for (const std::string &n : objectNames(database, group))
        if (name && n == name)
            return true;
    return false;
}

// ---- Current window -------------------------------------------------------------------------

WNDREC *REdGetCurWnd() { return curWnd; }
void REdSetCurWnd(WNDREC *window) { curWnd = window; }
void REdClearCurWnd()
{
    if (!curWnd)
        return;
    // An action session on the window's handlers must not save into freed memory.
    REdActObjectFreed(curWnd, sizeof(WNDREC));
    ResDestroyWindow(curWnd);
}
void REdFreeCurWnd()
{
    if (curWnd)
        MemListFree(curWnd->objects);
    MemFree(curWnd);
    curWnd = nullptr;
    curWndStoredName.clear();
}

void REdTerminateWnd()
{
    REdClearCurWnd();
    REdFreeCurWnd();
}

// ---- The form -------------------------------------------------------------------------------

RtnStatus REdLoadWndGuiVars(const WNDREC *window, HandleType w)
{
    if (!window)
        return RtnOk;
    putText("_REdId", w, window->resName ? window->resName : "");
    for (const WndTextField &f : WndTextFields) {
        if (f.kind == Field::Name)
            putText(f.base, w, window->*f.field ? window->*f.field : "");
        else
            REdLoadString(f.base, w, -1, window->*f.field);
    }
    REdLoadCursor(w, window->cursor);
    REdLoadHelp(w, window->help);
    REdLoadIcon(w, window->icon);
    REdLoadFlags("_REdFlags", w, window->flags, wndFlagTable);
    REdLoadColor("_REdBkg", w, window->color);
    REdLoadBitmap("_REdNormalBitmap", w, window->bitmap);
    for (const WndShortField &f : WndShortFields)
        REdLoadShort(f.base, w, -1, window->*f.field);
    return RtnOk;
}

RtnStatus REdSaveWndGuiVars(WNDREC *window, HandleType w)
{
    if (!window)
        return RtnOk;
    WndParts p;
    REdSaveBegin();
    for (std::size_t i = 0; i < std::size(WndTextFields); ++i) {
        // The installed objects' names are names, never value strings: no literal marker.
        String text = REdSaveString(WndTextFields[i].base, w, -1);
        p.texts[i] = WndTextFields[i].kind == Field::Name ? text : REdPatchString(text);
    }
    for (std::size_t i = 0; i < std::size(WndShortFields); ++i)
        p.shorts[i] = REdSaveShort(WndShortFields[i].base, w, -1);
    p.cursor = REdSaveCursor(w);
    p.help = REdSaveHelp(w);
    p.icon = REdSaveIcon(w);
    p.flags = REdSaveFlags("_REdFlags", w, wndFlagTable);
    p.color = REdSaveColor("_REdBkg", w);
    p.bitmap = REdSaveBitmap("_REdNormalBitmap", w);
    if (REdSaveEnd(w) != RtnOk) {
        freeParts(p);
        return RtnError;
    }
    for (std::size_t i = 0; i < std::size(WndTextFields); ++i)
        std::swap(window->*WndTextFields[i].field, p.texts[i]);
    for (std::size_t i = 0; i < std::size(WndShortFields); ++i)
        window->*WndShortFields[i].field = p.shorts[i];
    std::swap(window->cursor, p.cursor);
    std::swap(window->help, p.help);
    std::swap(window->icon, p.icon);
    window->flags = p.flags;
    std::swap(window->color, p.color);
    std::swap(window->bitmap, p.bitmap);
    freeParts(p);  // the old values
    // Templates always carry a help record, possibly empty.
    if (!window->help)
        window->help = static_cast<HELPIDREC *>(MemCalloc(1, sizeof(HELPIDREC)));
    return RtnOk;
}

// ---- The C functions ------------------------------------------------------------------------

void *REdInitWindowEditor(ArgsList args)
{
    if (!REdArgsExactly(args, 1))
        return nullptr;
    const HandleType w = REdArgHandle(args);
    LONG height = 0;
    if (VarRetrievePropertyVariable(nullptr, nullptr, SysPropTscreenypix, 0, nullptr, DataTlong, &height, 0) != RtnOk)
        return nullptr;
    GUIPOINTREC point{0, height};
    if (GuiMapCoordinates(w, 1, &point, Pixels, GuiCoordDialog) != RtnOk)
        return nullptr;
    redPutLong(REdVarName("_pixelHeight", '%', w), height);
    redPutLong(REdVarName("_maxHeight", '%', w), point.y);
    return nullptr;
}

void *REdNewWindow(ArgsList args)
{
    if (!REdArgsExactly(args, 3))
        return nullptr;
    const HandleType w = REdArgHandle(args);
    ++WndObjResID;
    const std::string name = REdUniqueObjectName("window", args[1], args[2], &WndObjResID);
    REdClearCurWnd();
    REdFreeCurWnd();
    auto *window = static_cast<WNDREC *>(MemCalloc(1, sizeof(WNDREC)));
    window->sysClass = SysClassTwindow;
    window->resName = MemStrDup(name.c_str());
    window->cx = 200;
    window->cy = 150;
    window->flags = REdNewWndFlags;
    window->help = static_cast<HELPIDREC *>(MemCalloc(1, sizeof(HELPIDREC)));
    curWnd = window;
    REdLoadWndGuiVars(curWnd, w);
    return nullptr;
}

void *REdOpenWindow(ArgsList args)
{
    if (!REdArgsExactly(args, 4))
        return nullptr;
    const HandleType w = REdArgHandle(args);
    void *record = nullptr;
    // The store upper-cases the group name itself.
    std::string group = args[2] ? args[2] : "";
    bool loaded = false;
    {
        REdHeldDb db(args[1]);
        loaded = db && ResLoadResourceObject(args[1], group.c_str(), args[3], SysClassTwindow, &record) == RtnOk &&
                 record;
    }
    if (!loaded) {
        REdWarningBox(w, "No such window!!");
        return nullptr;
    }
    REdClearCurWnd();
    REdFreeCurWnd();
    curWnd = static_cast<WNDREC *>(record);
    curWndStoredName = curWnd->resName ? curWnd->resName : "";
    REdLoadWndGuiVars(curWnd, w);
    return nullptr;
}

void *REdSaveWndToDbase(ArgsList args)
{
    if (!REdArgsExactly(args, 3) || !curWnd)
        return nullptr;
    const HandleType w = REdArgHandle(args);
    const std::string saved = "_REdIdSaved%(" + std::to_string(w) + ")";
    if (REdSaveWndGuiVars(curWnd, w) != RtnOk) {
        redPutLong(saved, 0);
        return nullptr;
    }
    // The store upper-cases the group name itself.
    std::string group = args[2] ? args[2] : "";
    // Saving replaces every object of the name: a window renamed onto another object of the
    // group would destroy it.
    const std::string name = curWnd->resName ? curWnd->resName : "";
    if (name != curWndStoredName && REdGroupHoldsObject(args[1], group.c_str(), name.c_str())) {
        warningBox(w, "Warning!", "Another object of the group has this name!");
        redPutLong(saved, 0);
        return nullptr;
    }
    bool ok = false;
    {
        REdHeldDb db(args[1]);
        ok = db && ResSaveWindow(args[1], group.c_str(), curWnd) == RtnOk;
    }
    if (ok)
        curWndStoredName = name;
    redPutLong(saved, ok ? 1 : 0);
    return nullptr;
}

void *REdSaveWndId(ArgsList args)
{
    if (!REdArgsExactly(args, 1))
        return nullptr;
    const HandleType w = REdArgHandle(args);
    std::string text;
    if (!redGetText(REdVarName("_REdId", '$', w), &text))
        return nullptr;
    if (text.size() > IdBuffer - 1)
        text.resize(IdBuffer - 1);
    if (text.empty()) {
        warningBox(w, "Warning!", "Cannot have blank Id!");
        return nullptr;
    }
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    if (!REdCheckValidId(buffer.data()) || !buffer[0]) {
        warningBox(w, "Warning!", "Invalid Id!");
        return nullptr;
    }
    std::string database;
    redGetText(REdVarName("_REdDatabase", '$', w), &database);
    if (!database.empty() && btOpenDb(database.c_str())) {
        const bool accepted = ResCheckDbVersion() != 0;
        btCloseDb();
        if (!accepted) {
            REdWarningBox(w, "Database version error!");
            return nullptr;
        }
    }
    if (!curWnd)
        return nullptr;
    MemFree(curWnd->resName);
    curWnd->resName = MemStrDup(buffer.data());
    VarModifyGuiVariable(REdVarName("_REdId", '%', w).c_str(), nullptr, DataTchararray, buffer.data());
    redPutLong(REdVarName("_REdIdSaved", '%', w), 1);
    return nullptr;
}
