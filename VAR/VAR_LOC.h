// VAR_LOC.h: what the variable module's files share: typed-value and list helpers, the
// evaluation of the parts of variable references, the special names, the GUI variable
// lookups of the evaluator, the records of the C-variable and user-kind registries, and
// the registry of property handlers.
#pragma once
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "MEMPRO.h"
#include "VARPRO.h"

// ---- Typed values ---------------------------------------------------------------------------

// The empty value of a type at a destination; nothing for a null destination.
inline void varNullify(std::int16_t type, void *destination)
{
    if (destination)
        VarNullifyMemoryVariable(type, destination);
}

// Frees a text unless it is absent or the shared empty one (MemFree checks both).
inline void varFreeText(String &text)
{
    MemFree(text);
    text = nullptr;
}

// Turns a new empty text into the shared one, as the stores keep it.
inline String varSharedIfEmpty(String text)
{
    if (text && text != NULL_CHARARRAY && text[0] == '\0') {
        MemFree(text);
        return NULL_CHARARRAY;
    }
    return text;
}

// Entries a memory list of a type can take before it passes its limits (pointer elements
// count their nominal 4 bytes, as the list module does); a walk that fills a list stops there.
MemIndex varListRoom(std::int16_t type, MemSize elemLen);

// Appends one element that convert(holder, length) writes into a holder of the list's
// type (a String holder passes its text to the list); a failed conversion appends the
// type's empty value (an empty string is NULL_CHARARRAY). False when the list is full.
template <class F>
bool varAppend(void **list, std::int16_t listType, MemSize elemLen, F &&convert)
{
    if (!list || !*list || MemListCount(*list) >= varListRoom(listType, elemLen))
        return false;
    if (listType == DataTchararray) {
        std::string holder(elemLen, '\0');
        constexpr MemSize longest = std::numeric_limits<std::int16_t>::max();
        convert(holder.data(), static_cast<std::int16_t>(elemLen < longest ? elemLen : longest));
        MemListInsert(list, MemListMaxEntries, holder.data());
        return true;
    }
    alignas(double) unsigned char holder[sizeof(double)] = {};
    if (convert(static_cast<void *>(holder), std::int16_t{0}) != RtnOk && listType == DataTstring) {
        String empty = NULL_CHARARRAY;
        std::memcpy(holder, &empty, sizeof empty);
    }
    MemListInsert(list, MemListMaxEntries, holder);
    return true;
}

// Appends one typed value converted to the list's type, as varAppend.
bool varAppendConverted(void **list, std::int16_t listType, MemSize elemLen, std::int16_t srcType,
                        const void *source, const char *format);

// Appends an address as a text, printed whole by an integer format (VarFormatAddress).
bool varAppendAddress(void **list, const void *address, const char *format);

// The address of element j of a memory list and its type, as a typed value.
inline const void *varListElement(const void *list, MemIndex j)
{
    return static_cast<const char *>(list) + static_cast<std::size_t>(j) * MemListHeader(list)->elemSize;
}
inline std::int16_t varListType(const void *list) { return MemListHeader(list)->type; }

// ---- Parts of variable references -----------------------------------------------------------

inline constexpr char VarLiteralMarker = '"';
inline constexpr char VarSpecialMarker = '^';
inline constexpr char VarDash = '-';

inline bool varIsLiteral(const char *value) { return value && value[0] == VarLiteralMarker; }
// The text of a value string after its literal marker, if it has one.
inline const char *varTextOf(const char *value) { return varIsLiteral(value) ? value + 1 : value; }
// A bound given as the dash, literal or not.
inline bool varIsDash(const char *value)
{
    const char *text = varTextOf(value);
    return text && text[0] == VarDash && text[1] == '\0';
}

// A name part of a reference: a literal as written, anything else evaluated to a text.
class VarNamePart {
public:
    explicit VarNamePart(const char *value);
    ~VarNamePart() { varFreeText(owned_); }
    VarNamePart(const VarNamePart &) = delete;
    VarNamePart &operator=(const VarNamePart &) = delete;

    bool present() const { return present_; }
    // The name, or null when the part is absent or does not evaluate.
    const char *text() const { return text_; }
    // Present, evaluated and not empty.
    bool usable() const { return text_ && text_[0] != '\0'; }

private:
    bool present_ = false;
    const char *text_ = nullptr;
    String owned_ = nullptr;
};

// An index part evaluated to a short: none for an absent part, 0 when it does not evaluate.
SHORT varEvalIndex(const char *value, SHORT none);

// Evaluates a value string naming a GUI variable and appends an index of 0 or more
// (VarPackGuiVarName) into `name`. False when the name is empty or does not evaluate.
bool varPackGuiName(const char *nameValue, SHORT index, std::string &name);

// ---- Special values -------------------------------------------------------------------------

// The value of a special name (the text after the circumflex). -1 for an unknown name.
RtnStatus varRetrieveSpecial(const char *name, const char *format, std::int16_t dstType,
                             void *destination, std::int16_t length);

// ---- GUI variables --------------------------------------------------------------------------

// Classification of a value string as a GUI variable reference.
inline bool varIsGuiReference(const char *value, std::size_t length)
{
    if (length < 2)
        return false;
    char last = value[length - 1];
    return last == ')' || last == '%' || last == '$' || last == '!';
}

// Where a GUI variable's value lives: its kind (DataTlong, DataTstring, DataTdouble) and
// the address of its value (a LONG, a String or a double), or kind DataTnone and null.
struct VarGuiSlot {
    std::int16_t kind = DataTnone;
    void *value = nullptr;
};
// Looks a variable up by name (building its key, evaluating indexes). A name without a
// valid suffix gives kind DataTnone; a missing variable its kind and a null value.
VarGuiSlot varFindGuiVariable(const char *name);

// For the evaluator: the slot of a value string that is a GUI variable reference (a
// missing variable has a null value), or kind VarGuiNoReference for any other value
// string. A name without index is looked up in one pass over its text.
inline constexpr std::int16_t VarGuiNoReference = -1;
VarGuiSlot varLookUpGuiReference(const char *value);

// Moves on whenever a GUI variable is created or deleted; while it stands still, the
// value address of every existing variable stays valid and no missing one appears.
extern std::uint64_t varGuiStoreGeneration;

// Frees every GUI variable.
void varFreeGuiStores();

// ---- C variables and user kinds -------------------------------------------------------------

struct VarCRec {
    String name;
    void *address;
    std::int16_t type;
    SHORT length;
    SHORT structLength;
    SHORT offset;
    SHORT count;
    VarCFlags flags;
};

void varReserveCVariables();
void varFreeCVariables();

struct VarUserRec {
    String name;
    VarUserRetrieveFn retrieve;
    VarUserModifyFn modify;
    VarUserRetrieveListFn retrieveList;
    VarUserModifyListFn modifyList;
};

void varReserveUserKinds();
void varFreeUserKinds();

// The parts of a user variable: the kind name (a literal as written, anything else
// evaluated) and every argument evaluated to a string (one that does not evaluate is the
// empty text), in a new list that lives as long as the parts.
class VarUserParts {
public:
    explicit VarUserParts(const USERVARREC &part);
    ~VarUserParts() { MemListFreeFree(args_); }
    VarUserParts(const VarUserParts &) = delete;
    VarUserParts &operator=(const VarUserParts &) = delete;

    // The kind's name, or null when it is empty or does not evaluate.
    const char *kind() const { return kind_.usable() ? kind_.text() : nullptr; }
    ArgsList args() const { return args_; }

private:
    VarNamePart kind_;
    ArgsList args_ = nullptr;
};

// ---- Property handlers ----------------------------------------------------------------------

// Removes every registered property handler.
void varClearPropHandlers();
