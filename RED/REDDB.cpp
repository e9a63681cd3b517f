// REDDB.cpp: the editor's commands on resource databases (creating one, testing whether a
// database, a group or an object exists, renaming and deleting groups, deleting objects),
// the commands that free the variable and colour editors' GUI variables and keep a window
// on the screen, and the identifier checks of the other editor modules.
//
// The commands work through the keyed record store and the resource store only, and each
// leaves the database set as it found it: what a command opens it closes before it returns
// (closing saves), so that nothing it did waits in the engine's caches and no open
// database is left holding one of the engine's few places.
//
// A group's name lives only in its key (escape, "RS", the upper-case name), whose record is
// the group's first directory record: renaming a group re-keys that record and touches
// nothing else.
//
// No state of its own.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "ACTPRO.h"
#include "DBGPRO.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "RED.h"
#include "RES_PRO.h"
#include "TOLMODB.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

constexpr const char *GroupKeyClass = "RS";
constexpr SHORT AllClasses = -1;
constexpr const char *ObjectTestDoneVariable = "_RtnOk%";

constexpr const char *NotResourceDbText = "Database exists and is NOT a resource database!";
constexpr const char *CannotCreateText = "Can't create database!";
constexpr const char *CannotOpenText = "Can't open database!";
constexpr const char *VersionErrorText = "Database version error!";
constexpr const char *InvalidGroupText = "Invalid group name!";

// GuiMapCoordinates: any unit other than world and dialog units is pixels.
constexpr LONG Pixels = 0;

// How far a window is kept from the screen's right and top edges (dialog units).
constexpr LONG RightMargin = 5;
constexpr LONG TopMargin = 21;

// Upper-cases an ASCII text in place; other bytes (UTF-8 sequences) stay.
void upperInPlace(char *text)
{
    for (; text && *text; ++text)
        if (*text >= 'a' && *text <= 'z')
            *text = static_cast<char>(*text - 'a' + 'A');
}

// The key of a group; empty when the name does not fit a key.
std::string groupKey(const char *group)
{
    char key[btKeyClassBufferSize];
    if (!group || !btAddEscToKey(group, GroupKeyClass, key))
        return {};
    return key;
}

// The group's first directory record, 0 when the group is not there.
LONG findGroup(const std::string &key) { return key.empty() ? 0 : btSearchKey(key.c_str()); }

void putShort(const char *variable, SHORT value) { VarModifyGuiVariable(variable, nullptr, DataTshort, &value); }

// A resource database opened for one command: open and of an accepted version from the
// constructor on, saved and closed by close() or the destructor. A database that opens
// with a refused version is closed again at once. A message box runs a message loop in
// which other work may use the engine: close before showing one.
class ResourceDb {
public:
    explicit ResourceDb(const char *database)
    {
        if (!database || !*database || !btOpenDb(database))
            return;
        if (!ResCheckDbVersion()) {
            btCloseDb();
            return;
        }
        open_ = true;
    }
    ~ResourceDb() { close(); }
    ResourceDb(const ResourceDb &) = delete;
    ResourceDb &operator=(const ResourceDb &) = delete;
    explicit operator bool() const { return open_; }
    void close()
    {
        if (open_)
            btCloseDb();
        open_ = false;
    }

private:
    bool open_ = false;
};

// Every name is listed while it lives: an existence test that missed the framework's and
// the editor's own names (hidden at the default level) would let a save replace them.
class ListEveryName {
public:
    ListEveryName() : restore_(DbgQuerySuppression(&level_) == RtnOk) { DbgSetSuppression(DbgSuppressNone); }
    ~ListEveryName()
    {
        if (restore_)
            DbgSetSuppression(level_);
    }
    ListEveryName(const ListEveryName &) = delete;
    ListEveryName &operator=(const ListEveryName &) = delete;

private:
    SHORT level_ = DbgSuppressEditor;
    bool restore_;
};

// A name list of the resource store, freed at the end of the scope. The listing leaves the
// database open when it got that far (a count, or a missing group): it is closed here.
class NameList {
public:
    NameList() = default;
    ~NameList() { MemListFreeFree(list_); }
    NameList(const NameList &) = delete;
    NameList &operator=(const NameList &) = delete;

    SHORT groups(const char *database)
    {
        ListEveryName all;
        return closeAfter(ResRetrieveGroupNames(database, nullptr, &list_));
    }
    SHORT objects(const char *database, const char *group)
    {
        ListEveryName all;
        return closeAfter(ResRetrieveObjectNames(database, group, AllClasses, nullptr, &list_));
    }
    bool holds(const char *name) const
    {
        for (MemIndex i = 0; name && i < MemListCount(list_); ++i)
            if (list_[i] && std::strcmp(list_[i], name) == 0)
                return true;
        return false;
    }

private:
    static SHORT closeAfter(SHORT result)
    {
        if (result >= 0 || result == ResListNoGroup)
            btCloseDb();
        return result;
    }
    String *list_ = nullptr;
};

// The warning of a listing that could not look: true when there was one.
bool warnListFailure(HandleType window, SHORT result)
{
    if (result == ResListNoDatabase)
        REdWarningBox(window, CannotOpenText);
    else if (result == ResListBadVersion)
        REdWarningBox(window, VersionErrorText);
    else
        return false;
    return true;
}

// The GUI variables of the variable and colour editors of one dialog number n: a name
// with the index list (n,*) (every row of n) or (n).
enum class Indexes { EveryRow, One };
struct DialogVariable {
    const char *name;
    Indexes indexes;
};

constexpr DialogVariable VariableEditorVariables[] = {
    {"_REdVariable$", Indexes::EveryRow},       {"_REdVarType$", Indexes::EveryRow},
    {"_REdVarType%", Indexes::EveryRow},        {"_REdVTypeLoIdx$", Indexes::EveryRow},
    {"_REdVTypeLabel$", Indexes::One},          {"_REdVDefault$", Indexes::EveryRow},
    {"_REdVDefaultLabel$", Indexes::EveryRow},  {"_REdVName$", Indexes::EveryRow},
    {"_REdVIndex$", Indexes::EveryRow},         {"_REdVDbName$", Indexes::EveryRow},
    {"_REdVRecType$", Indexes::EveryRow},       {"_REdVRecName$", Indexes::EveryRow},
    {"_REdVFieldName$", Indexes::EveryRow},     {"_REdVIndexHi$", Indexes::EveryRow},
    {"_REdVDbNameHi$", Indexes::EveryRow},      {"_REdVRecTypeHi$", Indexes::EveryRow},
    {"_REdVRecNameHi$", Indexes::EveryRow},     {"_REdVFieldNameHi$", Indexes::EveryRow},
    {"_REdVPropWndFlag%", Indexes::EveryRow},   {"_REdVPropWndId$", Indexes::EveryRow},
    {"_REdVPropSysClass$", Indexes::EveryRow},  {"_REdVPropSubClass$", Indexes::EveryRow},
    {"_REdVPropObjFlag%", Indexes::EveryRow},   {"_REdVPropObjId$", Indexes::EveryRow},
    {"_REdVPropType$", Indexes::EveryRow},      {"_REdVPropType%", Indexes::EveryRow},
    {"_REdVProperty$", Indexes::EveryRow},      {"_REdVFileName$", Indexes::EveryRow},
    {"_REdVAppl$", Indexes::EveryRow},          {"_REdVKey$", Indexes::EveryRow},
    {"_REdVTopic$", Indexes::EveryRow},         {"_REdVItem$", Indexes::EveryRow},
    {"_REdVUserType$", Indexes::EveryRow},      {"_REdVUserArgsCount%", Indexes::EveryRow},
    {"_REdVUserArgs$", Indexes::EveryRow},
};
static_assert(std::size(VariableEditorVariables) == 35);

constexpr DialogVariable ColorEditorVariables[] = {
    {"_REdFrgFlag%", Indexes::One},   {"_REdFrgColor$", Indexes::One},  {"_REdFrgRed$", Indexes::One},
    {"_REdFrgGreen$", Indexes::One},  {"_REdFrgBlue$", Indexes::One},   {"_REdBkgFlag%", Indexes::One},
    {"_REdBkgColor$", Indexes::One},  {"_REdBkgRed$", Indexes::One},    {"_REdBkgGreen$", Indexes::One},
    {"_REdBkgBlue$", Indexes::One},   {"_REdBrdrFlag%", Indexes::One},  {"_REdBrdrColor$", Indexes::One},
    {"_REdBrdrRed$", Indexes::One},   {"_REdBrdrGreen$", Indexes::One}, {"_REdBrdrBlue$", Indexes::One},
    {"_frgColor$", Indexes::One},     {"_bkgColor$", Indexes::One},     {"_brdrColor$", Indexes::One},
};
static_assert(std::size(ColorEditorVariables) == 18);

template <std::size_t N>
void freeDialogVariables(ArgsList args, const DialogVariable (&table)[N])
{
    if (!REdArgsExactly(args, 1))
        return;
    const std::string n = std::to_string(REdArgShort(args, 0));
    for (const DialogVariable &v : table) {
        const std::string name = std::string(v.name) + "(" + n + (v.indexes == Indexes::EveryRow ? ",*)" : ")");
        VarFreeGuiVariable(name.c_str());
    }
}

// Characters an identifier cannot hold (besides control characters).
constexpr std::string_view IdForbidden = " @#^&*-=[]/?,.<>~`;:'\"";
// Characters a group name cannot hold (besides control characters): those of a path.
constexpr std::string_view GroupForbidden = "/\\:";

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

// ---- Databases -----------------------------------------------------------------------------

void REdStripDbExtension(String text)
{
    if (!text)
        return;
    const std::size_t n = std::strlen(text);
    if (n > 4 && text[n - 4] == '.' && std::tolower(static_cast<unsigned char>(text[n - 3])) == 'i' &&
        std::tolower(static_cast<unsigned char>(text[n - 2])) == 'd' &&
        std::tolower(static_cast<unsigned char>(text[n - 1])) == 'x')
        text[n - 4] = '\0';
}

void *REdCreateNewFile(ArgsList args)
{
    if (!REdArgsExactly(args, 2))
        return nullptr;
    const HandleType window = REdArgHandle(args);
    REdStripDbExtension(args[1]);
    const char *database = args[1];
    if (!database || !*database) {
        REdWarningBox(window, CannotCreateText);
        return nullptr;
    }
    if (btOpenDb(database)) {
        // An accepted resource database stays as it is.
        const bool accepted = ResCheckDbVersion();
        btCloseDb();
        if (!accepted)
            REdWarningBox(window, NotResourceDbText);
        return nullptr;
    }
    if (!btCreateDb(database)) {
        REdWarningBox(window, CannotCreateText);
        return nullptr;
    }
    // Closed and opened again, so that the database is registered under its full path as
    // every later open finds it.
    btCloseDb();
    if (!btOpenDb(database)) {
        REdWarningBox(window, CannotCreateText);
        return nullptr;
    }
    String version = nullptr;
    ResQueryExeVersionString(&version);
    const RtnStatus stamped = version ? ResUpdateDbVersionString(version) : RtnError;
    MemFree(version);
    btCloseDb();
    if (stamped != RtnOk)
        REdWarningBox(window, CannotCreateText);
    return nullptr;
}

void *REdFileExist(ArgsList args)
{
    if (!REdArgsExactly(args, 2))
        return nullptr;
    const char *database = args[0];
    SHORT exists = 0;
    if (database && *database && btOpenDb(database)) {
        btCloseDb();
        exists = 1;
    }
    putShort(args[1], exists);
    return nullptr;
}

// ---- Existence of groups and objects -------------------------------------------------------

void *REdResgroupExist(ArgsList args)
{
    if (!REdArgsExactly(args, 4))
        return nullptr;
    const HandleType window = REdArgHandle(args);
    // Listed names are upper case, as the group commands make every name they are given.
    upperInPlace(args[2]);
    NameList names;
    const SHORT count = names.groups(args[1]);
    if (warnListFailure(window, count))
        return nullptr;
    putShort(args[3], count > 0 && names.holds(args[2]) ? 1 : 0);
    return nullptr;
}

void *REdObjectExist(ArgsList args)
{
    if (!REdArgsExactly(args, 5)) {
        putShort(ObjectTestDoneVariable, 0);
        return nullptr;
    }
    const HandleType window = REdArgHandle(args);
    upperInPlace(args[2]);
    NameList names;
    const SHORT count = names.objects(args[1], args[2]);
    if (warnListFailure(window, count)) {
        putShort(ObjectTestDoneVariable, 0);
        return nullptr;
    }
    putShort(args[4], count > 0 && names.holds(args[3]) ? 1 : 0);
    putShort(ObjectTestDoneVariable, 1);
    return nullptr;
}

// ---- Renaming and deleting -----------------------------------------------------------------

void *REdRenameResgroup(ArgsList args)
{
    if (!REdArgsExactly(args, 3))
        return nullptr;
    ResourceDb db(args[0]);
    if (!db)
        return nullptr;
    upperInPlace(args[1]);
    upperInPlace(args[2]);
    if (!REdCheckGroupName(args[2])) {
        db.close();
        REdWarningBox(HandleTnone, InvalidGroupText);
        return nullptr;
    }
    const std::string newKey = groupKey(args[2]);
    // An existing group is never overwritten.
    if (newKey.empty() || findGroup(newKey) > 0)
        return nullptr;
    const std::string oldKey = groupKey(args[1]);
    const LONG directory = findGroup(oldKey);
    if (directory <= 0)
        return nullptr;
    // Both keys change or neither does.
    DbAtomicChange change;
    if (change && btAddKey(newKey.c_str(), directory) && btDeleteKey(oldKey.c_str()))
        change.commit();
    return nullptr;
}

void *REdDeleteResgroup(ArgsList args)
{
    if (!REdArgsExactly(args, 2))
        return nullptr;
    upperInPlace(args[1]);
    ResourceDb db(args[0]);
    if (!db)
        return nullptr;
    const std::string key = groupKey(args[1]);
    const LONG directory = findGroup(key);
    if (directory <= 0)
        return nullptr;
    DbAtomicChange change;
    if (!change)
        return nullptr;
    DeleteResourceGroup(directory);  // a damaged chain goes as far as it is readable
    if (btDeleteKey(key.c_str()))
        change.commit();
    return nullptr;
}

void *REdDeleteObject(ArgsList args)
{
    if (!REdArgsExactly(args, 3))
        return nullptr;
    upperInPlace(args[1]);
    ResourceDb db(args[0]);
    if (!db)
        return nullptr;
    const LONG directory = findGroup(groupKey(args[1]));
    if (directory <= 0 || !args[2])
        return nullptr;
    const char *const names[] = {args[2]};
    DbAtomicChange change;
    if (change && DeleteResourceObject(directory, 1, names) == RtnOk)
        change.commit();
    return nullptr;
}

// ---- Editor variables and windows ----------------------------------------------------------

void *REdFreeVariableGui(ArgsList args)
{
    freeDialogVariables(args, VariableEditorVariables);
    return nullptr;
}

void *REdFreeColorGui(ArgsList args)
{
    freeDialogVariables(args, ColorEditorVariables);
    return nullptr;
}

void *REdAdjustWinPos(ArgsList args)
{
    if (!REdArgsAtLeast(args, 1))
        return nullptr;
    const HandleType handle = REdArgHandle(args);
    WNDREC *window = handle > 0 ? WndGetWindowRecord(handle, nullptr) : nullptr;
    if (!window)
        return nullptr;

    // Read with the owner-position flag clear, so that the position is the window's own.
    const OBJIDREC self{handle, SysClassTwindow, SubClassTnone, HandleTnone};
    LONG cx = 0, cy = 0, x = 0, y = 0;
    const WndFlags flags = window->flags;
    window->flags &= ~WndFownerposition;
    const bool read = VarRetrievePropertyVariable(&self, nullptr, ObjPropTwidth, 0, nullptr, DataTlong, &cx, 0) ==
                          RtnOk &&
                      VarRetrievePropertyVariable(&self, nullptr, ObjPropTheight, 0, nullptr, DataTlong, &cy, 0) ==
                          RtnOk &&
                      VarRetrievePropertyVariable(&self, nullptr, ObjPropTxposition, 0, nullptr, DataTlong, &x, 0) ==
                          RtnOk &&
                      VarRetrievePropertyVariable(&self, nullptr, ObjPropTyposition, 0, nullptr, DataTlong, &y, 0) ==
                          RtnOk;
    window->flags = flags;
    if (!read)
        return nullptr;

    GUIPOINTREC screen{0, 0};
    if (VarRetrievePropertyVariable(nullptr, nullptr, SysPropTscreenxpix, 0, nullptr, DataTlong, &screen.x, 0) !=
            RtnOk ||
        VarRetrievePropertyVariable(nullptr, nullptr, SysPropTscreenypix, 0, nullptr, DataTlong, &screen.y, 0) !=
            RtnOk ||
        GuiMapCoordinates(handle, 1, &screen, Pixels, GuiCoordDialog) != RtnOk)
        return nullptr;

    bool moved = false;
    if (x + cx >= screen.x) {
        x = screen.x - cx - RightMargin;
        moved = true;
    }
    if (x < 0) {
        x = 0;
        moved = true;
    }
    if (y + cy >= screen.y) {
        y = screen.y - cy - TopMargin;
        moved = true;
    }
    if (y < 0) {
        y = 0;
        moved = true;
    }
    if (!moved)
        return nullptr;

    ArgsList position = static_cast<ArgsList>(MemListMalloc(DataTstring, 2, 0));
    for (LONG value : {x, y}) {
        char text[16];
        std::snprintf(text, sizeof text, "%5.5ld", static_cast<long>(value));
        String copy = MemStrDup(text);
        MemListInsert(&position, MemListMaxEntries, &copy);
    }
    ActSendMessage(nullptr, HandleTself, nullptr, handle, SysClassTwindow, SubClassTnone, nullptr, nullptr,
                   HandleTnone, SysMsgTsetposition, nullptr, position);
    MemListFreeFree(position);
    return nullptr;
}

// ---- Identifier checks ---------------------------------------------------------------------

SHORT REdCheckValidId(String text)
{
    if (!text)
        return 0;
    std::size_t start = 0;
    while (text[start] == ' ')
        ++start;
    std::size_t end = std::strlen(text);
    while (end > start && text[end - 1] == ' ')
        --end;
    std::memmove(text, text + start, end - start);
    text[end - start] = '\0';
    for (const char *p = text; *p; ++p)
        if (isControl(static_cast<unsigned char>(*p)) || IdForbidden.find(*p) != std::string_view::npos)
            return 0;
    return 1;
}

SHORT REdCheckGroupName(const char *name)
{
    if (!name)
        return 0;
    const std::string_view n(name);
    if (n.empty() || n.size() > static_cast<std::size_t>(btMaxClassNameLength) || n == "." || n == "..")
        return 0;
    for (char c : n)
        if (isControl(static_cast<unsigned char>(c)) || GroupForbidden.find(c) != std::string_view::npos)
            return 0;
    return 1;
}

SHORT isKanji(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC) ? 1 : 0; }
