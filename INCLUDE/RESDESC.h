// RESDESC.h: every resource record described once: for each field its name, its kind, its
// member in the in-memory record and its place in the stored record. The resource store's
// stored form, deep copy and freeing walk these tables, and so do the tests' record
// fixture (release and comparison) and tolmorc's source text (which takes a field's key
// from its member's name in lower case, or from the key given with RES_KEY), so a field
// added or moved is changed here alone.
//
// Field order is the order in which the writer places a record's parts in the blocks; it
// is part of the stored format (the same record always gives the same bytes), so rows are
// never reordered.
//
// Unions chosen by a type field (action arguments, item class parts, list column sources,
// variable parts) are one table per choice, picked by a lookup beside them. Three
// shapes stay explicit codecs beside the tables, because a table could only describe them
// with special cases: chains (next links, parents and nesting), targets (a handle id stores
// no string, and the object ids are a list stored apart from the record) and expression
// lists (each entry's value is a text, a float or an integer by its type and flags).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <type_traits>

#include "RES_PRO.h"
#include "TOLMO.h"

namespace resdesc {

enum class Kind : std::uint8_t {
    Text,       // String or ValuePtr; a text handle
    I16,        // a 16-bit member; int16
    I32,        // a 32-bit member; int32 or uint32
    Rec,        // owned pointer to a record of sub; the handle of its own record item
    Inline,     // a struct of sub inside the record; stored inside the stored record
    InlinePtr,  // owned pointer to a struct of sub stored inside the record; always read
    InlineOpt,  // the same, read back only when one of its stored bytes is set
    TextList,   // memory list of texts; the handle of a text list
    ExprList,   // expression list (explicit codec)
    Var,        // VARREC *; the handle of a variable record (parts chosen by vtype)
    Target,     // TARGETOBJECTREC * (explicit codec)
    Handlers,   // first event handler of a chain (explicit codec)
};

struct Desc;

struct Field {
    const char *name;  // the member's name ("u.callC.procName")
    Kind kind;
    std::uint16_t member;  // offset in the in-memory record
    std::uint16_t stored;  // offset in the stored record
    const Desc *sub = nullptr;
    bool isSigned = false;      // of an I16 or I32 member
    const char *key = nullptr;  // its key in tolmorc's source text when not its name in lower case
};

struct Desc {
    std::uint16_t size;        // of the in-memory record
    std::uint16_t storedSize;  // of its stored form
    std::span<const Field> fields;
};

// A member of a record by its offset. Copied bytewise: the members are pointers, enumerations
// and integers of the width the table gives, never reached through a type they do not have.
template <class T>
T Get(const void *rec, std::size_t off)
{
    T value;
    std::memcpy(&value, static_cast<const char *>(rec) + off, sizeof value);
    return value;
}
template <class T>
void Set(void *rec, std::size_t off, T value)
{
    std::memcpy(static_cast<char *>(rec) + off, &value, sizeof value);
}
inline void *At(void *rec, std::size_t off) { return static_cast<char *>(rec) + off; }
inline const void *At(const void *rec, std::size_t off) { return static_cast<const char *>(rec) + off; }

// The integer type of a member (an enumeration's underlying type).
template <class M, bool = std::is_enum_v<M>>
struct IntOf {
    using type = M;
};
template <class M>
struct IntOf<M, true> {
    using type = std::underlying_type_t<M>;
};
// A 16- or 32-bit member of type M.
template <class M>
consteval Field intField(const char *name, Kind kind, std::size_t member, std::size_t stored)
{
    if (sizeof(M) != (kind == Kind::I16 ? 2 : 4))
        throw "the member does not have the width of its field";
    return {name, kind, static_cast<std::uint16_t>(member), static_cast<std::uint16_t>(stored), nullptr,
            std::is_signed_v<typename IntOf<M>::type>};
}
// Any other field: a pointer member, or for Inline a struct of the sub-record's size.
template <std::size_t N>
consteval Field field(const char *name, Kind kind, std::size_t member, std::size_t stored, const Desc *sub = nullptr)
{
    if (kind == Kind::Inline ? N != sub->size : N != sizeof(void *))
        throw "the member does not have the size of its field's kind";
    return {name, kind, static_cast<std::uint16_t>(member), static_cast<std::uint16_t>(stored), sub};
}

// The field f, with key as its key in the source text.
consteval Field keyed(Field f, const char *key)
{
    f.key = key;
    return f;
}

}  // namespace resdesc

// A field of record T: member m at stored offset AT.
#define RES_TEXT(T, m, AT) RES_FIELD(Text, T, m, AT, nullptr)
#define RES_I16(T, m, AT) ::resdesc::intField<decltype(static_cast<T *>(nullptr)->m)>(#m, ::resdesc::Kind::I16, offsetof(T, m), AT)
#define RES_I32(T, m, AT) ::resdesc::intField<decltype(static_cast<T *>(nullptr)->m)>(#m, ::resdesc::Kind::I32, offsetof(T, m), AT)
#define RES_KEY(FIELD, KEY) ::resdesc::keyed(FIELD, KEY)
#define RES_FIELD(KIND, T, m, AT, SUB) \
    ::resdesc::field<sizeof(static_cast<T *>(nullptr)->m)>(#m, ::resdesc::Kind::KIND, offsetof(T, m), AT, SUB)

namespace resdesc {

// ---- Parts ---------------------------------------------------------------------------------
inline constexpr Field kHelpFields[] = {
    RES_TEXT(HELPIDREC, file, 0), RES_TEXT(HELPIDREC, name, 4), RES_I16(HELPIDREC, type, 8)};
inline constexpr Desc kHelp{sizeof(HELPIDREC), 10, kHelpFields};

inline constexpr Field kBitmapFields[] = {RES_TEXT(BITMAPIDREC, value, 0), RES_TEXT(BITMAPIDREC, name, 4)};
inline constexpr Desc kBitmap{sizeof(BITMAPIDREC), 8, kBitmapFields};

inline constexpr Field kIconFields[] = {RES_TEXT(ICONREC, name, 0), RES_I16(ICONREC, type, 4)};
inline constexpr Desc kIcon{sizeof(ICONREC), 6, kIconFields};

inline constexpr Field kCursorFields[] = {RES_TEXT(CURSORREC, name, 0), RES_I32(CURSORREC, type, 4)};
inline constexpr Desc kCursor{sizeof(CURSORREC), 8, kCursorFields};

inline constexpr Field kColorFields[] = {RES_TEXT(COLORREC, red, 0), RES_TEXT(COLORREC, blue, 4),
                                         RES_TEXT(COLORREC, green, 8), RES_TEXT(COLORREC, color, 12),
                                         RES_I32(COLORREC, rgb, 16)};
inline constexpr Desc kColor{sizeof(COLORREC), 20, kColorFields};

inline constexpr Field kFontFields[] = {RES_TEXT(FONTREC, face, 0), RES_I16(FONTREC, faceType, 4),
                                        RES_I32(FONTREC, style, 6), RES_I32(FONTREC, size, 10)};
inline constexpr Desc kFont{sizeof(FONTREC), 14, kFontFields};

inline constexpr Field kBitmap3Fields[] = {RES_FIELD(Inline, BITMAP3STATEREC, normal, 0, &kBitmap),
                                           RES_FIELD(Inline, BITMAP3STATEREC, select, 8, &kBitmap),
                                           RES_FIELD(Inline, BITMAP3STATEREC, disable, 16, &kBitmap)};
inline constexpr Desc kBitmap3{sizeof(BITMAP3STATEREC), 24, kBitmap3Fields};

inline constexpr Field kTimeFields[] = {RES_TEXT(TIMEVALUEREC, hour, 0), RES_TEXT(TIMEVALUEREC, minute, 4),
                                        RES_TEXT(TIMEVALUEREC, second, 8), RES_TEXT(TIMEVALUEREC, millisecond, 12)};
inline constexpr Desc kTimeValue{sizeof(TIMEVALUEREC), 16, kTimeFields};

// ---- Variable parts ------------------------------------------------------------------------
inline constexpr Field kGuiPartFields[] = {RES_KEY(RES_TEXT(GUIVARREC, varName, 0), "name"), RES_TEXT(GUIVARREC, index, 4)};
inline constexpr Desc kGuiPart{sizeof(GUIVARREC), 8, kGuiPartFields};
inline constexpr Field kCPartFields[] = {RES_KEY(RES_TEXT(CVARREC, varName, 0), "name"), RES_TEXT(CVARREC, index, 4)};
inline constexpr Desc kCPart{sizeof(CVARREC), 8, kCPartFields};
inline constexpr Field kDbPartFields[] = {RES_TEXT(DBVARREC, dbname, 0), RES_TEXT(DBVARREC, rectype, 4),
                                          RES_TEXT(DBVARREC, recname, 8), RES_TEXT(DBVARREC, field, 12),
                                          RES_TEXT(DBVARREC, index, 16)};
inline constexpr Desc kDbPart{sizeof(DBVARREC), 20, kDbPartFields};
inline constexpr Field kPropPartFields[] = {RES_KEY(RES_FIELD(Target, PROPVARREC, object, 0, nullptr), "target"),
                                            RES_KEY(RES_TEXT(PROPVARREC, propname, 4), "name"), RES_TEXT(PROPVARREC, index, 8),
                                            RES_KEY(RES_I16(PROPVARREC, proptype, 12), "type")};
inline constexpr Desc kPropPart{sizeof(PROPVARREC), 14, kPropPartFields};
inline constexpr Field kProfilePartFields[] = {RES_KEY(RES_TEXT(PROFILEVARREC, filename, 0), "file"),
                                               RES_KEY(RES_TEXT(PROFILEVARREC, appname, 4), "app"), RES_TEXT(PROFILEVARREC, key, 8)};
inline constexpr Desc kProfilePart{sizeof(PROFILEVARREC), 12, kProfilePartFields};
inline constexpr Field kUserPartFields[] = {RES_KEY(RES_TEXT(USERVARREC, vartype, 0), "type"),
                                            RES_FIELD(TextList, USERVARREC, args, 4, nullptr)};
inline constexpr Desc kUserPart{sizeof(USERVARREC), 8, kUserPartFields};
inline constexpr Field kDdePartFields[] = {RES_KEY(RES_TEXT(DDEVARREC, appname, 0), "app"), RES_TEXT(DDEVARREC, topic, 4),
                                           RES_TEXT(DDEVARREC, item, 8)};
inline constexpr Desc kDdePart{sizeof(DDEVARREC), 12, kDdePartFields};

// The variable record: 0 defval, 4 flags, 8 vtype, then the parts of its kind.
inline constexpr Field kVarFields[] = {RES_KEY(RES_TEXT(VARREC, defval, 0), "default"), RES_I32(VARREC, flags, 4),
                                       RES_I16(VARREC, vtype, 8)};
inline constexpr Desc kVar{sizeof(VARREC), 18, kVarFields};

#define RES_VAR_RANGE(NAME, M, PART)                                                                 \
    inline constexpr Field NAME##Fields[] = {RES_FIELD(Rec, VARREC, u.M.varLo, 10, &PART),           \
                                             RES_FIELD(Rec, VARREC, u.M.varHi, 14, &PART)};          \
    inline constexpr Desc NAME{sizeof(VARREC), 18, NAME##Fields};
#define RES_VAR_ONE(NAME, M, PART)                                                                   \
    inline constexpr Field NAME##Fields[] = {RES_FIELD(Rec, VARREC, u.M.var, 10, &PART)};           \
    inline constexpr Desc NAME{sizeof(VARREC), 18, NAME##Fields};
RES_VAR_RANGE(kVarGui, gui, kGuiPart)
RES_VAR_RANGE(kVarDb, db, kDbPart)
RES_VAR_RANGE(kVarC, c, kCPart)
RES_VAR_RANGE(kVarProp, prop, kPropPart)
RES_VAR_ONE(kVarProfile, profile, kProfilePart)
RES_VAR_ONE(kVarUser, user, kUserPart)
RES_VAR_ONE(kVarDde, dde, kDdePart)
#undef RES_VAR_RANGE
#undef RES_VAR_ONE

// The parts of a variable of the kind; null for an unknown kind.
constexpr const Desc *VarParts(std::int16_t vtype)
{
    switch (vtype) {
    case VarTgui: return &kVarGui;
    case VarTdb: return &kVarDb;
    case VarTc: return &kVarC;
    case VarTproperty: return &kVarProp;
    case VarTprofile: return &kVarProfile;
    case VarTuser: return &kVarUser;
    case VarTdde: return &kVarDde;
    default: return nullptr;
    }
}

// ---- Actions -------------------------------------------------------------------------------
// The action record: 0 next, 4 condition, 8 type, arguments from 10 by form. The types of
// one form have members of the same shape, so one row serves them all.
inline constexpr Field kActionFields[] = {RES_KEY(RES_FIELD(ExprList, ACTREC, conditional, 4, nullptr), "if"),
                                          RES_I16(ACTREC, type, 8)};
inline constexpr Desc kAction{sizeof(ACTREC), 58, kActionFields};

inline constexpr Field kCallCFields[] = {
    RES_KEY(RES_TEXT(ACTREC, u.callC.procName, 10), "proc"), RES_FIELD(TextList, ACTREC, u.callC.args, 18, nullptr),
    RES_I16(ACTREC, u.callC.dType, 22), RES_FIELD(Var, ACTREC, u.callC.var, 24, nullptr)};
inline constexpr Field kNameArgsFields[] = {RES_TEXT(ACTREC, u.execute.name, 10),
                                            RES_FIELD(TextList, ACTREC, u.execute.args, 14, nullptr)};
inline constexpr Field kSetVarFields[] = {
    RES_FIELD(Var, ACTREC, u.setVar.var, 10, nullptr), RES_FIELD(Var, ACTREC, u.setVar.srcvar, 14, nullptr),
    RES_TEXT(ACTREC, u.setVar.value, 18), RES_TEXT(ACTREC, u.setVar.format, 22)};
inline constexpr Field kSendMsgFields[] = {
    RES_FIELD(Target, ACTREC, u.sendMsg.target, 10, nullptr), RES_TEXT(ACTREC, u.sendMsg.userMsg, 14),
    RES_I16(ACTREC, u.sendMsg.sysMsg, 18), RES_FIELD(TextList, ACTREC, u.sendMsg.params, 20, nullptr)};
inline constexpr Field kOneTextFields[] = {RES_TEXT(ACTREC, u.delFile.file, 10)};
inline constexpr Field kTwoTextFields[] = {RES_TEXT(ACTREC, u.renameFile.file, 10),
                                           RES_TEXT(ACTREC, u.renameFile.newfile, 14)};

inline constexpr Field kCreateWndFields[] = {
    RES_TEXT(ACTCREATEWNDREC, wndName, 0),         RES_TEXT(ACTCREATEWNDREC, wndResName, 4),
    RES_KEY(RES_TEXT(ACTCREATEWNDREC, wndParentName, 8), "parentname"),   RES_KEY(RES_TEXT(ACTCREATEWNDREC, wndParentHandle, 12), "parenthandle"),
    RES_KEY(RES_TEXT(ACTCREATEWNDREC, mdlResName, 16), "model"),     RES_KEY(RES_TEXT(ACTCREATEWNDREC, pltResName, 20), "plot"),
    RES_KEY(RES_TEXT(ACTCREATEWNDREC, dlgResName, 24), "dialog"),     RES_KEY(RES_TEXT(ACTCREATEWNDREC, mnuResName, 28), "menu"),
    RES_KEY(RES_TEXT(ACTCREATEWNDREC, popResName, 32), "popup"),     RES_TEXT(ACTCREATEWNDREC, title, 36),
    RES_FIELD(TextList, ACTCREATEWNDREC, args, 40, nullptr), RES_I32(ACTCREATEWNDREC, flags, 44)};
inline constexpr Desc kCreateWnd{sizeof(ACTCREATEWNDREC), 48, kCreateWndFields};
inline constexpr Field kTimerFields[] = {
    RES_TEXT(ACTINITIMERREC, timer, 0),     RES_TEXT(ACTINITIMERREC, wndName, 4),
    RES_TEXT(ACTINITIMERREC, wndHandle, 8), RES_FIELD(Rec, ACTINITIMERREC, interval, 12, &kTimeValue),
    RES_FIELD(Rec, ACTINITIMERREC, start, 16, &kTimeValue), RES_FIELD(Rec, ACTINITIMERREC, stop, 20, &kTimeValue),
    RES_FIELD(Rec, ACTINITIMERREC, duration, 24, &kTimeValue)};
inline constexpr Desc kTimer{sizeof(ACTINITIMERREC), 28, kTimerFields};
inline constexpr Field kMsgBoxFields[] = {
    RES_FIELD(Var, ACTMSGBOXREC, var, 0, nullptr), RES_TEXT(ACTMSGBOXREC, title, 4), RES_TEXT(ACTMSGBOXREC, text, 8),
    RES_I16(ACTMSGBOXREC, type, 12), RES_I16(ACTMSGBOXREC, symbol, 14), RES_KEY(RES_I16(ACTMSGBOXREC, defbutton, 16), "button")};
inline constexpr Desc kMsgBox{sizeof(ACTMSGBOXREC), 18, kMsgBoxFields};

inline constexpr Field kCreateWndArgFields[] = {RES_FIELD(InlinePtr, ACTREC, u.createWnd.pRec, 10, &kCreateWnd)};
inline constexpr Field kTimerArgFields[] = {RES_FIELD(InlinePtr, ACTREC, u.initiateTimer.pRec, 10, &kTimer)};
inline constexpr Field kMsgBoxArgFields[] = {RES_FIELD(InlinePtr, ACTREC, u.invokeMessageBox.pRec, 10, &kMsgBox)};
inline constexpr Field kHelpArgFields[] = {RES_FIELD(Inline, ACTREC, u.invokeHelp.help, 10, &kHelp)};
inline constexpr Field kCalcFields[] = {RES_FIELD(ExprList, ACTREC, u.calc.expr, 10, nullptr)};
inline constexpr Field kInstallPopupFields[] = {
    RES_TEXT(ACTREC, u.installPopup.wndName, 10), RES_TEXT(ACTREC, u.installPopup.wndHandle, 14),
    RES_KEY(RES_TEXT(ACTREC, u.installPopup.popResName, 18), "popup"), RES_FIELD(TextList, ACTREC, u.installPopup.args, 22, nullptr)};

// The arguments of an action of the type (no fields for an unknown type).
constexpr std::span<const Field> ActionArgs(std::int16_t type)
{
    switch (ResActionForm(type)) {
    case ResActForm::CallC: return kCallCFields;
    case ResActForm::NameArgs: return kNameArgsFields;
    case ResActForm::SetVar: return kSetVarFields;
    case ResActForm::SendMsg: return kSendMsgFields;
    case ResActForm::OneText: return kOneTextFields;
    case ResActForm::TwoText: return kTwoTextFields;
    case ResActForm::CreateWnd: return kCreateWndArgFields;
    case ResActForm::Timer: return kTimerArgFields;
    case ResActForm::MsgBox: return kMsgBoxArgFields;
    case ResActForm::Help: return kHelpArgFields;
    case ResActForm::Calc: return kCalcFields;
    case ResActForm::InstallPopup: return kInstallPopupFields;
    case ResActForm::None: break;
    }
    return {};
}

// Event handler: 0 next, 4 mask, 8 user messages, 12 condition, 16 first action (the chain
// of actions is written by its own codec).
inline constexpr Field kHandlerFields[] = {RES_I32(ACTONREC, actMsgMask, 4),
                                          RES_KEY(RES_FIELD(TextList, ACTONREC, userMsgMask, 8, nullptr), "user"),
                                          RES_KEY(RES_FIELD(ExprList, ACTONREC, conditional, 12, nullptr), "if")};
inline constexpr Desc kHandler{sizeof(ACTONREC), 20, kHandlerFields};
inline constexpr std::size_t kHandlerActions = 16;

// ---- Top records: bodies of windows, dialogs and menus (offsets in the 104-byte body) ------
inline constexpr Field kWindowFields[] = {
    RES_TEXT(WNDREC, title, 14),
    RES_I32(WNDREC, flags, 18),
    RES_FIELD(Handlers, WNDREC, actionOns, 22, nullptr),
    RES_FIELD(InlinePtr, WNDREC, help, 26, &kHelp),  // templates always carry one
    RES_FIELD(InlineOpt, WNDREC, bitmap, 36, &kBitmap),
    RES_FIELD(InlineOpt, WNDREC, icon, 44, &kIcon),
    RES_FIELD(InlineOpt, WNDREC, cursor, 50, &kCursor),
    RES_TEXT(WNDREC, resName, 58),
    RES_KEY(RES_TEXT(WNDREC, mdlResName, 62), "model"),
    RES_KEY(RES_TEXT(WNDREC, pltResName, 66), "plot"),
    RES_KEY(RES_TEXT(WNDREC, dlgResName, 70), "dialog"),
    RES_KEY(RES_TEXT(WNDREC, mnuResName, 74), "menu"),
    RES_KEY(RES_TEXT(WNDREC, popResName, 78), "popup"),
    RES_FIELD(Rec, WNDREC, color, 82, &kColor),
    RES_TEXT(WNDREC, reserved, 86),
    RES_TEXT(WNDREC, comment, 90),
    RES_I16(WNDREC, cx, 96),
    RES_I16(WNDREC, cy, 98),
    RES_I16(WNDREC, x, 100),
    RES_I16(WNDREC, y, 102),
};
inline constexpr Desc kWindow{sizeof(WNDREC), 104, kWindowFields};
// The parent window, class and object: written 0, read into the template's parent.
inline constexpr std::size_t kWndParentWindow = 8, kWndParentClass = 10, kWndParentObject = 12;

inline constexpr std::size_t kDlgFirstItem = 0;  // the item chain comes first
inline constexpr Field kDialogFields[] = {
    RES_TEXT(DLGREC, title, 8),
    RES_I32(DLGREC, flags, 12),
    RES_FIELD(InlinePtr, DLGREC, help, 16, &kHelp),
    RES_FIELD(Handlers, DLGREC, actionOns, 26, nullptr),
    RES_TEXT(DLGREC, resName, 30),
    RES_TEXT(DLGREC, comment, 38),
    RES_I16(DLGREC, cx, 44),
    RES_I16(DLGREC, cy, 46),
};
inline constexpr Desc kDialog{sizeof(DLGREC), 104, kDialogFields};

inline constexpr std::size_t kMnuFirstItem = 0;
inline constexpr Field kMenuFields[] = {
    RES_I32(MNUREC, flags, 8),
    RES_FIELD(Handlers, MNUREC, actionOns, 12, nullptr),
    RES_TEXT(MNUREC, resName, 16),
    RES_FIELD(Rec, MNUREC, fgColor, 20, &kColor),
    RES_FIELD(Rec, MNUREC, bgColor, 24, &kColor),
    RES_FIELD(Rec, MNUREC, borderColor, 28, &kColor),
    RES_TEXT(MNUREC, comment, 40),
};
inline constexpr Desc kMenu{sizeof(MNUREC), 104, kMenuFields};

// ---- Dialog items (116 bytes): 0 next, the common fields, the class part from 86 ---------
inline constexpr Field kItemFields[] = {
    RES_FIELD(InlinePtr, DLGITMREC, help, 20, &kHelp),
    RES_FIELD(InlineOpt, DLGITMREC, cursor, 30, &kCursor),
    RES_I32(DLGITMREC, flags, 38),
    RES_FIELD(Handlers, DLGITMREC, actionOns, 42, nullptr),
    RES_TEXT(DLGITMREC, resName, 46),
    RES_FIELD(Rec, DLGITMREC, fgColor, 50, &kColor),
    RES_FIELD(Rec, DLGITMREC, bgColor, 54, &kColor),
    RES_FIELD(Rec, DLGITMREC, borderColor, 58, &kColor),
    RES_TEXT(DLGITMREC, privilege, 62),
    RES_FIELD(Rec, DLGITMREC, font, 66, &kFont),
    RES_TEXT(DLGITMREC, comment, 70),
    // 74: the item's object handle when saved; written by the item codec, never read
    RES_I16(DLGITMREC, itemClass, 76),
    RES_I16(DLGITMREC, cx, 78),
    RES_I16(DLGITMREC, cy, 80),
    RES_I16(DLGITMREC, x, 82),
    RES_I16(DLGITMREC, y, 84),
};
inline constexpr Desc kItem{sizeof(DLGITMREC), 116, kItemFields};
inline constexpr std::size_t kItemHandle = 74;  // next at 0, as in every chain

inline constexpr Field kPushButtonFields[] = {RES_TEXT(DLGITMREC, u.pushButton.label, 86),
                                              RES_FIELD(Rec, DLGITMREC, u.pushButton.bitmaps, 90, &kBitmap3)};
inline constexpr Field kEntryFieldFields[] = {
    RES_FIELD(Var, DLGITMREC, u.entryField.var, 86, nullptr), RES_TEXT(DLGITMREC, u.entryField.format, 90),
    RES_TEXT(DLGITMREC, u.entryField.columns, 94), RES_I16(DLGITMREC, u.entryField.modified, 98)};
inline constexpr Field kCheckBoxFields[] = {
    RES_TEXT(DLGITMREC, u.checkBox.label, 86), RES_FIELD(Rec, DLGITMREC, u.checkBox.bitmaps, 90, &kBitmap3),
    RES_FIELD(Var, DLGITMREC, u.checkBox.var, 94, nullptr), RES_TEXT(DLGITMREC, u.checkBox.onValue, 98),
    RES_TEXT(DLGITMREC, u.checkBox.offValue, 102)};
inline constexpr Field kRadioButtonFields[] = {
    RES_TEXT(DLGITMREC, u.radioButton.label, 86), RES_FIELD(Rec, DLGITMREC, u.radioButton.bitmaps, 90, &kBitmap3),
    RES_FIELD(Var, DLGITMREC, u.radioButton.var, 94, nullptr), RES_TEXT(DLGITMREC, u.radioButton.value, 98)};
inline constexpr Field kScrollBarFields[] = {
    RES_FIELD(Var, DLGITMREC, u.scrollBar.var, 86, nullptr), RES_TEXT(DLGITMREC, u.scrollBar.low, 90),
    RES_TEXT(DLGITMREC, u.scrollBar.high, 94), RES_TEXT(DLGITMREC, u.scrollBar.line, 98),
    RES_TEXT(DLGITMREC, u.scrollBar.page, 102)};
inline constexpr Field kListColumnFields[] = {
    RES_TEXT(DLGITMREC, u.listColumn.format, 86), RES_TEXT(DLGITMREC, u.listColumn.width, 90),
    RES_TEXT(DLGITMREC, u.listColumn.heading, 94), RES_I16(DLGITMREC, u.listColumn.colType, 98)};
inline constexpr Field kStaticFields[] = {RES_TEXT(DLGITMREC, u.staticText.label, 86),
                                          RES_FIELD(Inline, DLGITMREC, u.staticText.bitmap, 90, &kBitmap)};
// The combo box's children (at 108) are written after its own fields.
inline constexpr Field kComboBoxFields[] = {
    RES_FIELD(Var, DLGITMREC, u.comboBox.var, 86, nullptr), RES_TEXT(DLGITMREC, u.comboBox.format, 90),
    RES_TEXT(DLGITMREC, u.comboBox.columns, 94), RES_I16(DLGITMREC, u.comboBox.modified, 98)};

// List column sources by colType: from 100.
inline constexpr Field kColVarFields[] = {RES_FIELD(Var, DLGITMREC, u.listColumn.src.value.var, 100, nullptr)};
inline constexpr Field kColDbFields[] = {RES_FIELD(Rec, DLGITMREC, u.listColumn.src.db.dbLo, 100, &kDbPart),
                                         RES_FIELD(Rec, DLGITMREC, u.listColumn.src.db.dbHi, 104, &kDbPart)};
inline constexpr Field kColCountFields[] = {RES_TEXT(DLGITMREC, u.listColumn.src.count.low, 100),
                                            RES_TEXT(DLGITMREC, u.listColumn.src.count.high, 104),
                                            RES_TEXT(DLGITMREC, u.listColumn.src.count.step, 108)};
inline constexpr Field kColClassFields[] = {RES_TEXT(DLGITMREC, u.listColumn.src.className.name, 100)};
inline constexpr Field kColFileFields[] = {RES_TEXT(DLGITMREC, u.listColumn.src.file.fileSpec, 100)};
inline constexpr Field kColObjectFields[] = {RES_TEXT(DLGITMREC, u.listColumn.src.object.wndName, 100),
                                             RES_TEXT(DLGITMREC, u.listColumn.src.object.wndHandle, 104)};
inline constexpr Field kColResourceFields[] = {RES_TEXT(DLGITMREC, u.listColumn.src.resource.database, 100),
                                               RES_TEXT(DLGITMREC, u.listColumn.src.resource.group, 104),
                                               RES_I16(DLGITMREC, u.listColumn.src.resource.sysClass, 108)};
constexpr std::span<const Field> ColumnSource(std::int16_t colType)
{
    switch (ResColumnSource(colType)) {
    case ResColSource::Var: return kColVarFields;
    case ResColSource::Db: return kColDbFields;
    case ResColSource::Count: return kColCountFields;
    case ResColSource::ClassName: return kColClassFields;
    case ResColSource::File: return kColFileFields;
    case ResColSource::Object: return kColObjectFields;
    case ResColSource::Resource: return kColResourceFields;
    case ResColSource::None: break;
    }
    return {};
}

// The class part of an item: its fields, a list column's source fields, and where the
// handle of its first child is stored (0: the class has no children; children are written
// after the fields). known is false for a class that has no part because it is unknown.
struct ItemPart {
    std::span<const Field> fields;
    std::span<const Field> source;
    std::size_t children = 0;
    bool known = false;
};
inline ItemPart ClassPart(const DLGITMREC &i)
{
    switch (i.itemClass) {
    case DlgItmClassTlistbox:
    case DlgItmClassTgroup: return {{}, {}, 86, true};
    case DlgItmClassTpushbutton: return {kPushButtonFields, {}, 0, true};
    case DlgItmClassTentryfield: return {kEntryFieldFields, {}, 0, true};
    case DlgItmClassTcheckbox: return {kCheckBoxFields, {}, 0, true};
    case DlgItmClassTradiobutton: return {kRadioButtonFields, {}, 0, true};
    case DlgItmClassTscrollbar: return {kScrollBarFields, {}, 0, true};
    case DlgItmClassTlistcolumn: return {kListColumnFields, ColumnSource(i.u.listColumn.colType), 0, true};
    case DlgItmClassTstatic: return {kStaticFields, {}, 0, true};
    case DlgItmClassTcombobox: return {kComboBoxFields, {}, 108, true};
    default: return {};
    }
}

// ---- Menu items (72 bytes): 0 next, the common fields, the class part from 60 ------------
inline constexpr Field kMenuItemFields[] = {
    RES_I32(MNUITMREC, flags, 12),
    RES_FIELD(Handlers, MNUITMREC, actionOns, 16, nullptr),
    RES_TEXT(MNUITMREC, resName, 20),
    RES_TEXT(MNUITMREC, label, 24),
    RES_FIELD(Inline, MNUITMREC, bitmap, 28, &kBitmap),
    RES_TEXT(MNUITMREC, privilege, 36),
    RES_FIELD(Rec, MNUITMREC, font, 40, &kFont),
    RES_I32(MNUITMREC, accelFlags, 44),
    RES_TEXT(MNUITMREC, comment, 48),
    RES_I16(MNUITMREC, itemClass, 52),
    RES_I16(MNUITMREC, cx, 54),
    RES_I16(MNUITMREC, cy, 56),
    RES_I16(MNUITMREC, accelKey, 58),
};
inline constexpr Desc kMenuItem{sizeof(MNUITMREC), 72, kMenuItemFields};

inline constexpr Field kMenuCheckFields[] = {RES_FIELD(Var, MNUITMREC, u.check.var, 60, nullptr),
                                             RES_TEXT(MNUITMREC, u.check.onValue, 64),
                                             RES_TEXT(MNUITMREC, u.check.offValue, 68)};
inline constexpr Field kMenuRadioFields[] = {RES_FIELD(Var, MNUITMREC, u.radio.var, 60, nullptr),
                                             RES_TEXT(MNUITMREC, u.radio.value, 64)};
inline ItemPart ClassPart(const MNUITMREC &i)
{
    switch (i.itemClass) {
    case MnuItmClassTsubmenu:
    case MnuItmClassTgroup: return {{}, {}, 60, true};
    case MnuItmClassTcheck: return {kMenuCheckFields, {}, 0, true};
    case MnuItmClassTradio: return {kMenuRadioFields, {}, 0, true};
    case MnuItmClassTbutton:
    case MnuItmClassTstatic: return {{}, {}, 0, true};
    default: return {};
    }
}

// The common fields of each kind of item.
inline const Desc &CommonFields(const DLGITMREC &) { return kItem; }
inline const Desc &CommonFields(const MNUITMREC &) { return kMenuItem; }

// The types of one argument form share their members' places.
static_assert(offsetof(ACTREC, u.delFile.file) == offsetof(ACTREC, u.chDir.directory) &&
              offsetof(ACTREC, u.delFile.file) == offsetof(ACTREC, u.freeResGroup.groupName) &&
              offsetof(ACTREC, u.delFile.file) == offsetof(ACTREC, u.invokePopup.popResName) &&
              offsetof(ACTREC, u.delFile.file) == offsetof(ACTREC, u.delDBase.database) &&
              offsetof(ACTREC, u.delFile.file) == offsetof(ACTREC, u.terminateTimer.timer) &&
              offsetof(ACTREC, u.delFile.file) == offsetof(ACTREC, u.chDrive.drive));
static_assert(offsetof(ACTREC, u.renameFile.newfile) == offsetof(ACTREC, u.renameDBase.newdatabase) &&
              offsetof(ACTREC, u.renameFile.newfile) == offsetof(ACTREC, u.loadResGroup.groupName) &&
              offsetof(ACTREC, u.renameFile.file) == offsetof(ACTREC, u.loadResGroup.databaseName));
static_assert(offsetof(ACTREC, u.execute.args) == offsetof(ACTREC, u.freeGuiVar.names));

// ---- Checks while compiling -----------------------------------------------------------------
// In every record, with each choice of its union, the stored places of the fields (and of
// the links that the explicit codecs store) lie inside the record and never overlap.
namespace check {
struct Place {
    std::size_t at, width;
};
consteval std::size_t storedWidth(const Field &f)
{
    switch (f.kind) {
    case Kind::I16: return 2;
    case Kind::Inline:
    case Kind::InlinePtr:
    case Kind::InlineOpt: return f.sub->storedSize;
    default: return 4;
    }
}
consteval bool Fits(std::size_t size, std::initializer_list<std::span<const Field>> tables,
                    std::initializer_list<Place> links = {})
{
    bool used[128] = {};
    auto take = [&](std::size_t at, std::size_t width) {
        if (at + width > size || size > sizeof used)
            return false;
        for (std::size_t b = at; b < at + width; ++b) {
            if (used[b])
                return false;
            used[b] = true;
        }
        return true;
    };
    for (std::span<const Field> t : tables)
        for (const Field &f : t)
            if (!take(f.stored, storedWidth(f)) || (f.kind == Kind::Rec && f.sub->storedSize == 0))
                return false;  // a missing sub-record does not compile: reading it is not constant
    for (Place l : links)
        if (!take(l.at, l.width))
            return false;
    return true;
}
consteval bool Fits(const Desc &d) { return Fits(d.storedSize, {d.fields}); }

static_assert(Fits(kHelp) && Fits(kBitmap) && Fits(kIcon) && Fits(kCursor) && Fits(kColor) && Fits(kFont) &&
              Fits(kBitmap3) && Fits(kTimeValue) && Fits(kGuiPart) && Fits(kCPart) && Fits(kDbPart) &&
              Fits(kPropPart) && Fits(kProfilePart) && Fits(kUserPart) && Fits(kDdePart) && Fits(kCreateWnd) &&
              Fits(kTimer) && Fits(kMsgBox));
static_assert(Fits(kHandler.storedSize, {kHandler.fields}, {{0, 4}, {kHandlerActions, 4}}));
static_assert(Fits(kWindow.storedSize, {kWindow.fields},
                   {{kWndParentWindow, 2}, {kWndParentClass, 2}, {kWndParentObject, 2}}));
static_assert(Fits(kDialog.storedSize, {kDialog.fields}, {{kDlgFirstItem, 4}}));
static_assert(Fits(kMenu.storedSize, {kMenu.fields}, {{kMnuFirstItem, 4}}));
static_assert(Fits(18, {kVarFields, kVarGuiFields}) && Fits(18, {kVarFields, kVarDbFields}) &&
              Fits(18, {kVarFields, kVarCFields}) && Fits(18, {kVarFields, kVarPropFields}) &&
              Fits(18, {kVarFields, kVarProfileFields}) && Fits(18, {kVarFields, kVarUserFields}) &&
              Fits(18, {kVarFields, kVarDdeFields}));
constexpr Place kActNext{0, 4};
consteval bool ActionFits(std::span<const Field> args) { return Fits(58, {kActionFields, args}, {kActNext}); }
static_assert(ActionFits(kCallCFields) && ActionFits(kNameArgsFields) && ActionFits(kSetVarFields) &&
              ActionFits(kSendMsgFields) && ActionFits(kOneTextFields) && ActionFits(kTwoTextFields) &&
              ActionFits(kCreateWndArgFields) && ActionFits(kTimerArgFields) && ActionFits(kMsgBoxArgFields) &&
              ActionFits(kHelpArgFields) && ActionFits(kCalcFields) && ActionFits(kInstallPopupFields));
constexpr Place kItmNext{0, 4}, kItmHandle{kItemHandle, 2};
static_assert(Fits(116, {kItemFields}, {kItmNext, kItmHandle, {86, 4}}) &&
              Fits(116, {kItemFields, kPushButtonFields}, {kItmNext, kItmHandle}) &&
              Fits(116, {kItemFields, kEntryFieldFields}, {kItmNext, kItmHandle}) &&
              Fits(116, {kItemFields, kCheckBoxFields}, {kItmNext, kItmHandle}) &&
              Fits(116, {kItemFields, kRadioButtonFields}, {kItmNext, kItmHandle}) &&
              Fits(116, {kItemFields, kScrollBarFields}, {kItmNext, kItmHandle}) &&
              Fits(116, {kItemFields, kStaticFields}, {kItmNext, kItmHandle}) &&
              Fits(116, {kItemFields, kComboBoxFields}, {kItmNext, kItmHandle, {108, 4}}));
static_assert(Fits(116, {kItemFields, kListColumnFields, kColVarFields}, {kItmNext, kItmHandle}) &&
              Fits(116, {kItemFields, kListColumnFields, kColDbFields}, {kItmNext, kItmHandle}) &&
              Fits(116, {kItemFields, kListColumnFields, kColCountFields}, {kItmNext, kItmHandle}) &&
              Fits(116, {kItemFields, kListColumnFields, kColClassFields}, {kItmNext, kItmHandle}) &&
              Fits(116, {kItemFields, kListColumnFields, kColFileFields}, {kItmNext, kItmHandle}) &&
              Fits(116, {kItemFields, kListColumnFields, kColObjectFields}, {kItmNext, kItmHandle}) &&
              Fits(116, {kItemFields, kListColumnFields, kColResourceFields}, {kItmNext, kItmHandle}));
static_assert(Fits(72, {kMenuItemFields}, {{0, 4}, {60, 4}}) && Fits(72, {kMenuItemFields, kMenuCheckFields}, {{0, 4}}) &&
              Fits(72, {kMenuItemFields, kMenuRadioFields}, {{0, 4}}));
}  // namespace check

}  // namespace resdesc
