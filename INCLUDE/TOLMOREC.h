// TOLMOREC.h: the in-memory resource records (windows, dialogs, items, menus,
// event handlers, actions, expressions, variable references, message targets).
//
// Plain structs with owning raw pointers, as the resource store copies, frees and saves
// them field by field (never as blocks of bytes). Rules shared by every record:
// - String and ValuePtr fields own their text (null = none); a record owns every
//   record and memory list it points to, except the back links named below (owner,
//   dialog, menu, parent, prev/lastItem/lastChild), which only refer.
// - Every record that can be addressed as an object begins with its SystemClass.
// - `system` fields hold the presentation layer's 32-bit handle of the screen object,
//   never a pointer; 0 in templates and before the screen object exists.
// - Positions and sizes are 16-bit dialog units.
// - Template fields that only live records use (name, objects, owner, dialog, menu,
//   system, handle, args, accelText, a dialog's lastItem, callbacks) are null or zero.
#pragma once
#include <cstddef>
#include <cstdint>

#include "TOLMO.h"
#include "TOLMOENM.h"

struct ACTONREC;
struct ACTREC;
struct EXPRREC;
struct VARREC;
struct TARGETOBJECTREC;
struct WNDREC;
struct DLGREC;
struct DLGITMREC;
struct MNUREC;
struct MNUITMREC;

// Bit n answers action message n.
using ActMsgMask = std::uint32_t;
// A memory list (type 1) of String: the parameters of a message.
using MsgParam = String *;
// A registered C function: takes the argument values, returns a pointer to its result,
// whose type was given at registration. The framework never frees the result.
using RegCFunc = void *(*)(ArgsList args);

// The mask bit of one action message.
constexpr ActMsgMask ActMsgBit(ActMsgType msg) { return ActMsgMask{1} << msg; }

// ==== Message targets ====================================================================

// Status of a TARGETIDREC.
using TargetFlags = std::uint32_t;
inline constexpr TargetFlags TargetFhandle = 0x1;    // the handle is valid (no string)
inline constexpr TargetFlags TargetFname = 0x10;     // the string is a name
inline constexpr TargetFlags TargetFvalue = 0x100;   // the string is a value to evaluate first
inline constexpr TargetFlags TargetFliteral = 0x200; // the string is a literal

// One part of a target: a handle (status TargetFhandle) or a string with handle 0.
struct TARGETIDREC {
    String string;
    TargetFlags status;
    HandleType handle;  // window or object handle, or a HandleT… special
};

// The target of a message.
struct TARGETOBJECTREC {
    TARGETIDREC appId;
    TARGETIDREC windowId;
    TARGETIDREC objectId;   // empty (null, 0, 0) when objectIds is set
    TARGETIDREC *objectIds; // memory list (type 9) of TARGETIDREC when several objects are named
    TARGETIDREC subclass;
    SystemClass sysclass;   // class of the target objects (also the HandleT… specials)
};

// ==== Expressions ========================================================================

// Entry types and flags of EXPRREC.
inline constexpr std::uint8_t ExprTstring = 1;
inline constexpr std::uint8_t ExprTlong = 4;
inline constexpr std::uint8_t ExprTfloat = 5;
inline constexpr std::uint8_t ExprTheader = 101;    // value: number of entries that follow
inline constexpr std::uint8_t ExprToperator = 102;  // value: an ExprOperator code
inline constexpr std::uint8_t ExprFconstant = 0x1;  // push the value
inline constexpr std::uint8_t ExprFvariable = 0x2;  // sval names a variable to fetch
inline constexpr std::uint8_t ExprFtarget = 0x4;    // the variable assigned to

// One entry of a compiled expression. A list is a memory list (type 9) in postfix order:
// each expression a header counting its entries, then those entries; a header of 0 ends
// the list. The entry owns sval when its type is ExprTstring or ExprFvariable is set.
struct EXPRREC {
    std::uint8_t type;
    std::uint8_t flags;
    union {
        std::int32_t ival;
        float fval;
        String sval;
    } value;
};

// True when the entry's value is an owned text.
constexpr bool ExprOwnsText(const EXPRREC &entry)
{
    return entry.type == ExprTstring || (entry.flags & ExprFvariable) != 0;
}

// ==== Variable references ================================================================

struct GUIVARREC {
    ValuePtr varName;
    ValuePtr index;
};

struct DBVARREC {
    ValuePtr dbname;
    ValuePtr rectype;
    ValuePtr recname;
    ValuePtr field;
    ValuePtr index;
};

struct CVARREC {
    ValuePtr varName;
    ValuePtr index;
};

struct PROPVARREC {
    TARGETOBJECTREC *object;
    ValuePtr propname;  // used when proptype is PropTnone
    ValuePtr index;
    PropType proptype;
};

struct PROFILEVARREC {
    ValuePtr filename;
    ValuePtr appname;
    ValuePtr key;
};

struct USERVARREC {
    ValuePtr vartype;
    ArgsList args;
};

struct DDEVARREC {
    ValuePtr appname;
    ValuePtr topic;
    ValuePtr item;
};

// A variable reference. Kinds 1-4 may name an array range: varHi set makes it the range
// from varLo to varHi; kinds 5-7 have one part.
struct VARREC {
    String defval;  // used on first updates and when reading the variable fails
    VarFlags flags;
    VarType vtype;
    union {
        struct { GUIVARREC *varLo, *varHi; } gui;
        struct { DBVARREC *varLo, *varHi; } db;
        struct { CVARREC *varLo, *varHi; } c;
        struct { PROPVARREC *varLo, *varHi; } prop;
        struct { PROFILEVARREC *var; } profile;
        struct { USERVARREC *var; } user;
        struct { DDEVARREC *var; } dde;
    } u;
};

// ==== Parts of windows, dialogs and menus ================================================

// Colour: each text is a variable reference or null; constants are folded into rgb;
// color, when set, names one variable holding the whole value. Order red, blue, green.
struct COLORREC {
    ValuePtr red;
    ValuePtr blue;
    ValuePtr green;
    ValuePtr color;
    std::int32_t rgb;  // 0x00RRGGBB: the last colour worked out
};

struct FONTREC {
    ValuePtr face;
    FontFaceType faceType;
    FontStyleFlags style;
    FontSizeType size;  // points, or a FontSizeT… symbolic size
};

struct ICONREC {
    ValuePtr name;  // looked up in the host's table of icon and pointer names
    IconType type;
    std::uint32_t spare;
};

struct CURSORREC {
    ValuePtr name;    // a named pointer, or null for the system pointer of type
    CursorType type;
    std::uint32_t spare;
};

// A bitmap: value yields the file name, or is null when name is the file name itself.
struct BITMAPIDREC {
    ValuePtr value;
    String name;
    std::uint32_t slot;  // the bitmap cache's hint; 0 when loaded or copied
};

struct BITMAP3STATEREC {
    BITMAPIDREC normal;
    BITMAPIDREC select;
    BITMAPIDREC disable;
};

struct HELPIDREC {
    String file;  // null: the program's help file
    String name;  // panel name
    HelpType type;
    ULONG sysinfo;  // a word for the help system; 0 when loaded or copied
};

// Entry of a window's object list: the class and the live record.
struct WNDOBJREC {
    SystemClass sysClass;
    void *record;
};

// Identity of an object (also an entry of the object context stack).
struct OBJIDREC {
    HandleType window;
    SystemClass sysClass;
    SubClass subClass;
    HandleType object;  // the window handle for a window
};

// ==== Event handlers and actions =========================================================

// Arguments of an action, one struct per argument form; types of the same form share one.
struct ACTCALLCREC {
    ValuePtr procName;  // registered function name
    RegCFunc procAddr;  // looked up at the first call and kept; null in loaded records
    ArgsList args;
    DataType dType;     // result type, kept with procAddr
    VARREC *var;        // receives the result
};

struct ACTEXECUTEREC {
    ValuePtr name;  // the program
    ArgsList args;
};

struct ACTFREEGUIVARREC {
    String name;     // one GUI variable
    ArgsList names;  // several
};

struct ACTSETVARREC {
    VARREC *var;     // target
    VARREC *srcvar;  // source variable, used when set
    ValuePtr value;
    ValuePtr format;
};

struct ACTSENDMSGREC {
    TARGETOBJECTREC *target;
    ValuePtr userMsg;
    MsgParam params;
    SysMsgType sysMsg;
};

struct ACTFILEREC {
    ValuePtr file;
};

struct ACTFILEPAIRREC {
    ValuePtr file;
    ValuePtr newfile;
};

struct ACTLOADRESGROUPREC {
    ValuePtr databaseName;
    ValuePtr groupName;
};

struct ACTFREERESGROUPREC {
    ValuePtr groupName;
};

struct ACTCREATEWNDREC {
    ValuePtr wndName;
    ValuePtr wndResName;
    ValuePtr wndParentName;
    ValuePtr wndParentHandle;
    ValuePtr mnuResName;
    ValuePtr dlgResName;
    ValuePtr pltResName;
    ValuePtr mdlResName;
    ValuePtr popResName;
    ValuePtr title;
    WndFlags flags;
    ArgsList args;
};

struct ACTDIRREC {
    ValuePtr directory;
};

struct ACTPOPUPREC {
    ValuePtr popResName;
};

struct ACTDBREC {
    ValuePtr database;
};

struct ACTDBPAIRREC {
    ValuePtr database;
    ValuePtr newdatabase;
};

// A time of day or a span; absent parts count 0.
struct TIMEVALUEREC {
    ValuePtr hour;
    ValuePtr minute;
    ValuePtr second;
    ValuePtr millisecond;
};

struct ACTINITIMERREC {
    ValuePtr timer;
    ValuePtr wndName;
    ValuePtr wndHandle;
    TIMEVALUEREC *interval;  // each null = not given
    TIMEVALUEREC *start;
    TIMEVALUEREC *stop;
    TIMEVALUEREC *duration;
};

struct ACTTIMERREC {
    ValuePtr timer;
};

struct ACTMSGBOXREC {
    VARREC *var;  // receives the button pressed
    ValuePtr title;
    ValuePtr text;
    MsgBoxType type;
    MsgBoxSymbol symbol;
    MsgBoxButton defbutton;
};

struct ACTHELPREC {
    HELPIDREC help;  // sysinfo 0 when loaded or copied
};

struct ACTCALCREC {
    EXPRREC *expr;  // assignment expressions
};

struct ACTINSTALLPOPUPREC {
    ValuePtr wndName;
    ValuePtr wndHandle;
    ValuePtr popResName;
    ArgsList args;
};

struct ACTDRIVEREC {
    ValuePtr drive;
};

// An action.
struct ACTREC {
    ACTREC *next;
    EXPRREC *conditional;  // null = always
    ActType type;
    union {
        ACTCALLCREC callC;                             // ActTcallc
        ACTEXECUTEREC execute;                         // ActTexecute
        ACTFREEGUIVARREC freeGuiVar;                   // ActTfreeguivar
        ACTSETVARREC setVar;                           // ActTsetvar
        ACTSENDMSGREC sendMsg;                         // ActTsendmessage
        ACTFILEREC delFile;                            // ActTdeletefile
        ACTFILEPAIRREC renameFile;                     // ActTrenamefile
        ACTFILEPAIRREC copyFile;                       // ActTcopyfile
        ACTLOADRESGROUPREC loadResGroup;               // ActTloadresourcegroup
        ACTFREERESGROUPREC freeResGroup;               // ActTfreeresourcegroup
        struct { ACTCREATEWNDREC *pRec; } createWnd;   // ActTcreatewindow
        ACTDIRREC chDir;                               // ActTchangedirectory
        ACTDIRREC mkDir;                               // ActTmakedirectory
        ACTDIRREC rmDir;                               // ActTremovedirectory
        ACTPOPUPREC invokePopup;                       // ActTinvokepopup
        ACTDBREC delDBase;                             // ActTdeletedatabase
        ACTDBREC closeDBase;                           // ActTclosedatabase
        ACTDBPAIRREC renameDBase;                      // ActTrenamedatabase
        ACTDBPAIRREC copyDBase;                        // ActTcopydatabase
        struct { ACTINITIMERREC *pRec; } initiateTimer;  // ActTinitiatetimer
        ACTTIMERREC terminateTimer;                    // ActTterminatetimer
        struct { ACTMSGBOXREC *pRec; } invokeMessageBox; // ActTinvokemessagebox
        ACTHELPREC invokeHelp;                         // ActTinvokehelp
        ACTCALCREC calc;                               // ActTcalculate
        ACTINSTALLPOPUPREC installPopup;               // ActTinstallpopup
        ACTDRIVEREC chDrive;                           // ActTchangedrive
    } u;
};

// An event handler. A handler with mask 0 and no user messages never runs.
struct ACTONREC {
    ACTONREC *next;
    ActMsgMask actMsgMask;
    String *userMsgMask;   // memory list (type 1) of user message names; null = none
    EXPRREC *conditional;  // null = always
    ACTREC *actions;
};

// ==== Windows ============================================================================

struct WNDREC {
    SystemClass sysClass;  // SysClassTwindow
    String name;           // instance name (null in templates)
    WNDOBJREC *objects;    // memory list (type 9); index = object handle; slot 0 {0, null}
    OBJIDREC parent;
    ValuePtr title;
    ACTONREC *actionOns;
    HELPIDREC *help;  // templates always carry one, possibly empty
    BITMAPIDREC *bitmap;
    ICONREC *icon;
    CURSORREC *cursor;
    String group;     // resource group of the template; copied into instances
    String resName;
    void *callbacks;  // the window's callback set; not owned, never set by the store
    ValuePtr mnuResName;
    ValuePtr dlgResName;
    ValuePtr mdlResName;
    ValuePtr pltResName;
    ValuePtr popResName;
    std::uint32_t system;  // presentation handle of the client window
    COLORREC *color;
    WndFlags flags;
    ArgsList args;    // arguments given at creation ("Arg$(i)")
    String reserved;  // carried from storage to live windows and back
    String comment;
    HandleType handle;
    std::int16_t cx, cy, x, y;
};

// ==== Dialogs ============================================================================

struct DLGREC {
    SystemClass sysClass;  // SysClassTdialog
    ValuePtr title;
    DLGITMREC *firstItem;
    DLGITMREC *lastItem;  // not owned; null in templates
    DlgFlags flags;
    HELPIDREC *help;
    ACTONREC *actionOns;
    std::uint32_t system;  // presentation handle of the dialog's client window
    String group;
    String resName;
    WNDREC *owner;  // live records only
    String comment;
    HandleType handle;
    std::int16_t cx, cy;
};

// The source of a list column's lines, by colType.
union DLGLSTCOLSRC {
    struct { VARREC *var; } value;                             // 1
    struct { DBVARREC *dbLo, *dbHi; } db;                      // 2, 3, 4
    struct { ValuePtr low, high, step; } count;                // 5
    struct { ValuePtr name; } className;                       // 50-52, 60-62
    struct { ValuePtr wndName, wndHandle; } object;            // 70-73
    struct { ValuePtr database, group; SystemClass sysClass; } resource;  // 100, 101
    struct { ValuePtr fileSpec; } file;                        // 110-112
};

// Children of a container item: firstChild owned, lastChild only refers (null in templates).
struct DLGITMCHILDREN {
    DLGITMREC *firstChild;
    DLGITMREC *lastChild;
};

struct DLGITMREC {
    SystemClass sysClass;  // SysClassTdialogitem
    DLGITMREC *next;       // owned; next comes first, unlike menu items
    DLGITMREC *prev;
    DLGITMREC *parent;     // list box, group or combo box; null at top level
    WNDREC *owner;         // live records
    DLGREC *dialog;        // live records
    HELPIDREC *help;
    CURSORREC *cursor;
    DlgItmFlags flags;
    ACTONREC *actionOns;
    String resName;
    std::uint32_t system;  // presentation handle of the control
    COLORREC *fgColor;
    COLORREC *bgColor;
    COLORREC *borderColor;
    ValuePtr privilege;    // privilege level needed to use the item
    FONTREC *font;
    String comment;
    HandleType handle;
    DlgItmClassType itemClass;
    std::int16_t cx, cy, x, y;
    union {
        DLGITMCHILDREN listBox;  // its list columns
        DLGITMCHILDREN group;    // any items
        struct {
            ValuePtr label;
            BITMAP3STATEREC *bitmaps;
        } pushButton;
        struct {
            VARREC *var;
            ValuePtr format;
            ValuePtr columns;  // text limit; 20 when empty
            std::int16_t modified;
        } entryField;
        struct {
            ValuePtr label;
            BITMAP3STATEREC *bitmaps;
            VARREC *var;
            ValuePtr onValue;
            ValuePtr offValue;
        } checkBox;
        struct {
            ValuePtr label;
            BITMAP3STATEREC *bitmaps;
            VARREC *var;
            ValuePtr value;
        } radioButton;
        struct {
            VARREC *var;
            ValuePtr low;
            ValuePtr high;
            ValuePtr line;
            ValuePtr page;
        } scrollBar;
        struct {
            ValuePtr format;
            ValuePtr width;
            ValuePtr heading;
            DlgLstColType colType;
            DLGLSTCOLSRC src;
        } listColumn;
        struct {
            ValuePtr label;
            BITMAPIDREC bitmap;
        } staticText;
        struct {
            VARREC *var;
            ValuePtr format;
            ValuePtr columns;
            std::int16_t modified;
            DLGITMCHILDREN children;  // its list columns
        } comboBox;
    } u;
};

// The children of a list box, group or combo box; null for any other class.
inline DLGITMCHILDREN *DlgItmChildren(DLGITMREC *item)
{
    if (!item)
        return nullptr;
    switch (item->itemClass) {
    case DlgItmClassTlistbox: return &item->u.listBox;
    case DlgItmClassTgroup: return &item->u.group;
    case DlgItmClassTcombobox: return &item->u.comboBox.children;
    default: return nullptr;
    }
}

// ==== Menus ==============================================================================

// A menu bar (SysClassTmenu) or a pop-up menu (SysClassTpopup; templates carry menu).
struct MNUREC {
    SystemClass sysClass;
    MNUITMREC *firstItem;
    MNUITMREC *lastItem;  // not owned
    MnuFlags flags;
    ACTONREC *actionOns;
    std::uint32_t system;  // presentation handle of the menu
    String group;
    String resName;
    COLORREC *fgColor;
    COLORREC *bgColor;
    COLORREC *borderColor;
    String comment;
    WNDREC *owner;  // live records
    HandleType handle;
};

// Kinds of key in a menu item's accelFlags, beside the KeyF… modifiers.
inline constexpr KeyFlags KeyFchar = 0x1;     // accelKey is the character
inline constexpr KeyFlags KeyFvirtual = 0x2;  // accelKey is a VKeyT… code

struct MNUITMCHILDREN {
    MNUITMREC *firstChild;
    MNUITMREC *lastChild;  // not owned
};

struct MNUITMREC {
    SystemClass sysClass;  // SysClassTmenuitem
    MNUITMREC *prev;       // prev comes first, unlike dialog items
    MNUITMREC *next;       // owned
    MNUITMREC *parent;     // submenu or group; null at top level
    WNDREC *owner;         // live records
    MNUREC *menu;          // live records
    MnuItmFlags flags;
    ACTONREC *actionOns;
    String resName;
    std::uint32_t system;  // 0 when loaded; set by the presentation layer
    ValuePtr label;
    BITMAPIDREC bitmap;    // shown instead of the text
    ValuePtr privilege;
    FONTREC *font;
    KeyFlags accelFlags;
    String accelText;      // built by the presentation layer; null in templates
    String comment;
    std::int16_t accelKey; // the character, or a VKeyT… code
    std::int16_t cx, cy;
    HandleType handle;     // also the item's command identifier
    MnuItemClassType itemClass;
    union {
        MNUITMCHILDREN subMenu;
        MNUITMCHILDREN group;
        struct {
            VARREC *var;
            ValuePtr onValue;
            ValuePtr offValue;
        } check;
        struct {
            VARREC *var;
            ValuePtr value;
        } radio;
    } u;
};

// The children of a submenu or group; null for any other class.
inline MNUITMCHILDREN *MnuItmChildren(MNUITMREC *item)
{
    if (!item)
        return nullptr;
    switch (item->itemClass) {
    case MnuItmClassTsubmenu: return &item->u.subMenu;
    case MnuItmClassTgroup: return &item->u.group;
    default: return nullptr;
    }
}

// The records' names in the framework's older spelling.
using ExprRec = EXPRREC;
using ActRec = ACTREC;
using ActOnRec = ACTONREC;

// Object records begin with their class, so any of them can be read as a SystemClass.
static_assert(offsetof(WNDREC, sysClass) == 0);
static_assert(offsetof(DLGREC, sysClass) == 0);
static_assert(offsetof(DLGITMREC, sysClass) == 0);
static_assert(offsetof(MNUREC, sysClass) == 0);
static_assert(offsetof(MNUITMREC, sysClass) == 0);
