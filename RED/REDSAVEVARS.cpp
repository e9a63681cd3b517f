// REDSAVEVARS.cpp: saving the editor's variables into resource records.
//
// The savers are the inverses of the loaders of REDLOADVARS.cpp: they read the variables
// named by the scheme of RED.h and return newly allocated record parts, or none where the
// dialog holds only defaults. What the user typed is checked before it becomes a record
// value; a value that cannot be one is left out and noted, and the form that saves keeps
// its old record (REdSaveBegin ... REdSaveEnd).
//
// State: the first note of the save under way (until REdSaveBegin or REdSaveEnd).
#include <cstdint>
#include <string>

#include "MEMPRO.h"
#include "RED.h"
#include "RED_LOC.h"
#include "RES_PRO.h"
#include "VARPRO.h"

namespace {

// The first problem noted since REdSaveBegin.
std::string firstNote;
// Decides by itself whether a problem is held; the text of firstNote is not asked, so even an
// empty message makes the save fail.
bool noted = false;

// List elements are numbered within the index range of GUI variable keys.
constexpr LONG MaxListElements = VarGuiLastIndex + 1;
// Colour limits.
constexpr LONG MaxRgb = 0xFFFFFF;
// REdSaveColor shifts each component into its own 8 bits, so a larger one would spill into its
// neighbour: 256 as green, shifted by 8, is 65536, which is one step of red.
constexpr LONG MaxComponent = 0xFF;

// The savers count on zeroed fields: REdSaveColor adds to rgb without setting it first, and
// REdSaveCursor fills just one of type and name.
template <class T>
T *newRecord()
{
    return static_cast<T *>(MemCalloc(1, sizeof(T)));
}

bool present(const char *text) { return text && *text; }

// Returns a buffer the caller owns. An empty text gives an allocated "" and not null; several
// savers tell the two apart.
String copyOf(std::string_view text)
{
    auto *copy = static_cast<String>(MemMalloc(text.size() + 1));
    text.copy(copy, text.size());
    // string_view::copy writes no terminator, so it is added here, in the extra byte allocated
    // above.
    copy[text.size()] = '\0';
    return copy;
}

// The stored value string of base$(w[,i]); an empty text is none, as the store keeps it.
String storedValue(const char *base, HandleType w, SHORT i)
{
    // REdPatchString takes over the buffer that REdSaveString returns, so only its result may be
    // used or freed.
    String text = REdPatchString(REdSaveString(base, w, i));
    if (text && !*text) {
        MemFree(text);
        return nullptr;
    }
    return text;
}

// The element count of a list; 0 with a note for a count past what a list can number.
LONG listCount(const char *base, HandleType w, SHORT i)
{
    LONG n = 0;
    redGetLong(REdCountName(base, w, i), &n);
    if (n > MaxListElements) {
        redSaveNote("A list holds more than " + std::to_string(MaxListElements) + " elements.");
        return 0;
    }
    // A negative count passes through unchanged; callers treat anything not above 0 as an empty
    // list.
    return n;
}

ArgsList newTextList(LONG n) { return static_cast<ArgsList>(MemListMalloc(DataTstring, static_cast<MemIndex>(n), 0)); }

// The list takes over text, so a caller must not free it afterwards. The list goes by address, so
// only the caller's own variable is sure to hold the current pointer after an insert.
void appendText(ArgsList *list, String text) { MemListInsert(list, MemListMaxEntries, &text); }

// A text the savers take as a literal: with the marker, or plain text that reads as no
// reference. The literal's text without the marker goes to *text.
bool literalText(const char *typed, std::string *text)
{
    // The marker settles the matter before REdCheckIfGuiVar is asked, so a marked text stays
    // literal even if the rest of it looks like a reference. typed must not be null.
    if (*typed == REdLiteralMarker) {
        *text = typed + 1;
        return true;
    }
    *text = typed;
    return !REdCheckIfGuiVar(typed);
}

// One part of a target from its texts (REdPutTargetObjects).
TARGETIDREC namedPart(const char *typed, TargetFlags kind)
{
    std::string text;
    // For a literal, text now lacks its marker; for a reference it is unchanged. The part gets its
    // own copy, so typed stays with the caller.
    TargetFlags form = literalText(typed, &text) ? TargetFliteral : TargetFvalue;
    return {copyOf(text), kind | form, 0};
}

// A name wins over a handle, and with neither the part means self. A handle text found in the
// table becomes its number; one that is not found is kept as text and flagged
// REdTargetFhandleText, without a note.
TARGETIDREC targetPart(const char *name, const char *handle, const TypeTableEntry *table)
{
    if (present(name))
        return namedPart(name, TargetFname);
    if (present(handle)) {
        MemIndex row = DbgTypeRowByName(table, handle);
        if (row >= 0)
            return {nullptr, TargetFhandle, table[row].type};
        return namedPart(handle, REdTargetFhandleText);
    }
    return {nullptr, TargetFhandle, HandleTself};
}

// A class or sub-class named by its row; 0 for none, and a note for a name of no row.
SHORT classByName(const char *text, const TypeTableEntry *table, const char *what)
{
    if (!present(text))
        return 0;
    MemIndex row = DbgTypeRowByName(table, text);
    if (row < 0) {
        redSaveNote(std::string("Unknown ") + what + ": " + text);
        return 0;
    }
    return table[row].type;
}

// Matches only parts that hold a plain number. A part built by namedPart always carries a string
// and so never matches, whatever its handle field says.
bool isHandle(const TARGETIDREC &id, std::initializer_list<HandleType> handles)
{
    if (id.status != TargetFhandle || id.string)
        return false;
    for (HandleType h : handles)
        if (id.handle == h)
            return true;
    return false;
}

// The target of the current object: self everywhere. The loader shows it with the object
// handle [All] and, for a window's objects, the sub-class [None]; neither names anything
// else for a property, whose target must be one object.
bool isDefaultTarget(const TARGETOBJECTREC *t)
{
    // Every condition must hold. A target with several names has objectIds set and so is never the
    // default; one with a single name fails on the string in objectId.
    return t->sysclass == SysClassTself && isHandle(t->subclass, {SubClassTall, SubClassTnone}) &&
           isHandle(t->appId, {HandleTself}) && isHandle(t->windowId, {HandleTself}) && !t->objectIds &&
           isHandle(t->objectId, {HandleTself, HandleTall});
}

// Reads a typed number; a note names the field when it is no number in range.
bool readNumber(const std::string &typed, LONG low, LONG high, const char *what, LONG *value)
{
    if (redReadDecimal(typed, low, high, value))
        return true;
    redSaveNote(std::string("Invalid ") + what + ": " + typed);
    return false;
}

}  // namespace

// ==== Notes of a save ==========================================================================

void redSaveNote(const std::string &message)
{
    // The first note wins, so the user is told of the earliest problem in the order in which the
    // savers run; later ones are dropped until the state is cleared.
    if (noted)
        return;
    firstNote = message;
    noted = true;
}

// Must run before the savers of a form. A note left over from earlier would block the new ones and
// make REdSaveEnd report a problem of another save.
void REdSaveBegin()
{
    firstNote.clear();
    noted = false;
}

// Closes the save: RtnOk if nothing was noted, else the note is shown on w and RtnError tells the
// form not to replace its old record. Either way the next save starts without a note.
RtnStatus REdSaveEnd(HandleType w)
{
    if (!noted)
        return RtnOk;
    // Copied because REdSaveBegin clears firstNote before the box gets its text.
    std::string message = firstNote;
    REdSaveBegin();
    REdWarningBox(w, message.c_str());
    return RtnError;
}

// Looks at the note without ending the save. The pointer leads into firstNote, so it must not be
// kept past the next REdSaveBegin or REdSaveEnd.
const char *REdSaveProblem() { return noted ? firstNote.c_str() : nullptr; }

// ==== Scalars ==================================================================================

String REdSaveString(const char *base, HandleType w, SHORT i)
{
    // Null means the variable could not be read, while an empty variable gives an allocated empty
    // string. The caller owns the result.
    std::string text;
    if (!redGetText(REdVarName(base, '$', w, i), &text))
        return nullptr;
    if (text.empty() || text.front() != REdLiteralMarker)
        return copyOf(text);
    // Drops a closing marker. The length test keeps a text that is just one marker from losing it
    // as if it were the closing one.
    if (text.size() >= 2 && text.back() == REdLiteralMarker)
        text.pop_back();
    // The leading marker is kept only where the text would read as a reference without it. With M
    // for the marker, MabcM is cut to Mabc and returned as abc if abc is no reference, otherwise
    // as Mabc.
    std::string rest = text.substr(1);
    return copyOf(REdCheckIfGuiVar(rest.c_str()) ? text : rest);
}

// Takes over text and returns either the same buffer or a new one with the marker in front, the
// old one then being freed. Callers must go on with the returned pointer only. Null and empty
// texts come back as they are, so callers that want null for an empty text test for it themselves.
String REdPatchString(String text)
{
    if (!text || !*text || REdCheckIfGuiVar(text))
        return text;
    String literal = copyOf(std::string(1, REdLiteralMarker) + text);
    MemFree(text);
    return literal;
}

// Brings a variable name to one form, with a leading marker and no closing one: with M for the
// marker, name, Mname and MnameM all become Mname. An empty text gives the marker alone; null is
// returned only when the variable cannot be read.
String REdSaveGuiVarName(const char *base, HandleType w, SHORT i)
{
    std::string text;
    if (!redGetText(REdVarName(base, '$', w, i), &text))
        return nullptr;
    if (!text.empty() && text.back() == REdLiteralMarker)
        text.pop_back();
    if (text.empty() || text.front() != REdLiteralMarker)
        text.insert(text.begin(), REdLiteralMarker);
    return copyOf(text);
}

SHORT REdSaveShort(const char *base, HandleType w, SHORT i)
{
    LONG value = 0;
    if (!redGetLong(REdVarName(base, '%', w, i), &value))
        return 0;
    // Checked before the cast, which would otherwise turn 40000 into -25536. The result is 0 both
    // here and for an unreadable variable, but only this case leaves a note.
    if (value < INT16_MIN || value > INT16_MAX) {
        redSaveNote("Number out of range: " + std::to_string(value));
        return 0;
    }
    return static_cast<SHORT>(value);
}

// The variable of flag r is indexed by the row number, so the order of the table's rows is part of
// the naming scheme: moving a row ties its variable to another flag.
ULONG REdSaveFlags(const char *base, HandleType w, const FlagTableEntry *table)
{
    ULONG flags = 0;
    MemIndex rows = DbgTableRows(table);
    for (MemIndex r = 0; r < rows; r++) {
        LONG on = 0;
        // Only exactly 1 counts as set; any other value, like an unreadable variable, leaves the
        // flag out.
        if (redGetLong(REdVarName(base, '%', w, r), &on) && on == 1)
            flags |= table[r].flag;
    }
    return flags;
}

namespace {

// The selected row of a table of rows rows: its index, or -1 (noted past the table).
MemIndex selectedRow(const char *base, HandleType w, SHORT i, MemIndex rows)
{
    LONG index = -1;
    // No selection is an ordinary state and leaves no note, unlike an index past the table.
    if (!redGetLong(REdVarName(base, '%', w, i), &index) || index < 0)
        return -1;
    if (index >= rows) {
        redSaveNote("Invalid selection: " + std::to_string(index));
        return -1;
    }
    return static_cast<MemIndex>(index);
}

}  // namespace

// Once value is not null it is set to 0 before the lookup, so it is defined even on RtnError. That
// status also covers a list without a selection, so it does not by itself mean that a problem was
// noted.
RtnStatus REdSaveTableEntry(const char *base, HandleType w, SHORT i, SHORT *value, const TypeTableEntry *table)
{
    if (!value)
        return RtnError;
    *value = 0;
    MemIndex row = selectedRow(base, w, i, DbgTableRows(table));
    if (row < 0)
        return RtnError;
    *value = table[row].type;
    return RtnOk;
}

// Works as REdSaveTableEntry does, for tables whose rows hold a flag value, which goes out as a
// LONG.
RtnStatus REdSaveLTableEntry(const char *base, HandleType w, SHORT i, LONG *value, const FlagTableEntry *table)
{
    if (!value)
        return RtnError;
    *value = 0;
    MemIndex row = selectedRow(base, w, i, DbgTableRows(table));
    if (row < 0)
        return RtnError;
    *value = static_cast<LONG>(table[row].flag);
    return RtnOk;
}

// Finds the row by the text of the string variable instead of by a row index. A text that matches
// no row gives RtnError and 0 but no note, so a caller that wants it reported must do so.
RtnStatus REdSaveTableName(const char *base, HandleType w, SHORT i, SHORT *value, const TypeTableEntry *table)
{
    if (!value)
        return RtnError;
    *value = 0;
    String text = REdSaveString(base, w, i);
    MemIndex row = present(text) ? DbgTypeRowByName(table, text) : -1;
    // Freed before the row is tested, so both ways out leave nothing allocated; row no longer
    // needs the text.
    MemFree(text);
    if (row < 0)
        return RtnError;
    *value = table[row].type;
    return RtnOk;
}

// The counterpart of REdSaveTableName for flag tables, with the same results for missing and
// unknown names.
RtnStatus REdSaveLTableName(const char *base, HandleType w, SHORT i, LONG *value, const FlagTableEntry *table)
{
    if (!value)
        return RtnError;
    *value = 0;
    String text = REdSaveString(base, w, i);
    MemIndex row = present(text) ? DbgFlagRowByName(table, text) : -1;
    MemFree(text);
    if (row < 0)
        return RtnError;
    *value = static_cast<LONG>(table[row].flag);
    return RtnOk;
}

// ==== Lists ====================================================================================

ArgsList REdSaveArgs(const char *base, HandleType w, SHORT i)
{
    LONG n = listCount(base, w, i);
    if (n <= 0)
        return nullptr;
    ArgsList list = newTextList(n);
    for (LONG k = 0; k < n; k++) {
        std::string text;
        // The status is not tested: a variable that cannot be read leaves text empty and is stored
        // as an empty argument, so the later arguments keep their positions.
        redGetText(REdVarName(base, '$', w, i, static_cast<SHORT>(k)), &text);
        String value;
        if (text.empty()) {
            // An empty argument is stored as the marker alone, which keeps it apart from a missing
            // one. With M for the marker, the elements abc, empty and MxM become Mabc, M and Mx,
            // provided abc is no reference.
            value = copyOf(std::string(1, REdLiteralMarker));
        } else if (text.front() == REdLiteralMarker) {
            if (text.size() >= 2 && text.back() == REdLiteralMarker)
                text.pop_back();
            value = copyOf(text);
        } else {
            // Plain text gets the marker unless it reads as a reference; the copy is handed over
            // to REdPatchString.
            value = REdPatchString(copyOf(text));
        }
        appendText(&list, value);
    }
    return list;
}

// Unlike REdSaveArgs this adds no marker to plain text and leaves an empty text empty. The caller
// owns the list and its strings.
String *REdSaveResIds(const char *base, HandleType w, SHORT i)
{
    LONG n = listCount(base, w, i);
    if (n <= 0)
        return nullptr;
    ArgsList list = newTextList(n);
    for (LONG k = 0; k < n; k++) {
        std::string text;
        // Stays null for an element that cannot be read; the null is still appended, so the list
        // has as many entries as the count says.
        String value = nullptr;
        if (redGetText(REdVarName(base, '$', w, i, static_cast<SHORT>(k)), &text)) {
            // A closing marker goes only if there is an opening one too; in an unmarked text the
            // last character belongs to the id.
            if (text.size() >= 2 && text.front() == REdLiteralMarker && text.back() == REdLiteralMarker)
                text.pop_back();
            value = copyOf(text);
        }
        appendText(&list, value);
    }
    return list;
}

String *REdSaveGuiVarNames(const char *base, HandleType w)
{
    // The count is read with index -1, as the list belongs to the whole window; the names then use
    // the one index for their element number.
    LONG n = listCount(base, w, -1);
    if (n <= 0)
        return nullptr;
    ArgsList list = newTextList(n);
    for (LONG k = 0; k < n; k++)
        appendText(&list, REdSaveGuiVarName(base, w, static_cast<SHORT>(k)));
    return list;
}

// ==== Help, icon, pointer ======================================================================

HELPIDREC *REdSaveHelp(HandleType w)
{
    HelpType type = HelpTnone;
    String name = nullptr;
    String id = REdSaveString(REdHelpIdBase, w, -1);
    // The id is either the name of a table row, which sets the type, or a help name of the user's
    // own. Never both: name stays null when a row is found.
    MemIndex row = present(id) ? DbgTypeRowByName(REdHelpTable, id) : -1;
    if (row >= 0) {
        type = static_cast<HelpType>(REdHelpTable[row].type);
        MemFree(id);
    } else {
        name = REdPatchString(id);
        // An empty id comes back from REdPatchString as an empty string and must become null here,
        // or a dialog with nothing filled in would still produce a record.
        if (name && !*name) {
            MemFree(name);
            name = nullptr;
        }
    }
    String file = storedValue(REdHelpFileBase, w, -1);
    if (type == HelpTnone && !name && !file)
        return nullptr;
    auto *help = newRecord<HELPIDREC>();
    *help = {file, name, type, 0};
    return help;
}

ICONREC *REdSaveIcon(HandleType w)
{
    String text = REdSaveString(REdIconBase, w, -1);
    // The table is tried first, so an icon whose name equals a row's text cannot be saved by name.
    MemIndex row = present(text) ? DbgTypeRowByName(REdIconTable, text) : -1;
    IconType type = IconTnone;
    String name = nullptr;
    if (row >= 0) {
        type = static_cast<IconType>(REdIconTable[row].type);
        // Each branch disposes of text once: it is freed here and in the last branch, and taken
        // over by REdPatchString in the middle one.
        MemFree(text);
    } else if (present(text)) {
        name = REdPatchString(text);
    } else {
        MemFree(text);
    }
    // Choosing the row for no icon ends here as well, so it gives no record, just as an empty text
    // does.
    if (type == IconTnone && !name)
        return nullptr;
    auto *icon = newRecord<ICONREC>();
    *icon = {name, type, 0};
    return icon;
}

CURSORREC *REdSaveCursor(HandleType w)
{
    String text = REdSaveString(REdCursorBase, w, -1);
    if (!present(text)) {
        MemFree(text);
        return nullptr;
    }
    auto *cursor = newRecord<CURSORREC>();
    // Pointer types sit in a flag table, hence the other lookup. A row that is found always yields
    // a record; there is no test for a default type as there is for icons.
    MemIndex row = DbgFlagRowByName(REdCursorTable, text);
    if (row >= 0) {
        cursor->type = static_cast<CursorType>(REdCursorTable[row].flag);
        MemFree(text);
    } else {
        cursor->name = REdPatchString(text);
    }
    return cursor;
}

// ==== Colour, bitmap, font =====================================================================

COLORREC *REdSaveColor(const char *base, HandleType w)
{
    // A null base leaves the bare suffixes Flag, Color, Red, Green and Blue as the variable names.
    std::string b = base ? base : "";
    auto part = [&](const char *suffix) { return b + suffix; };
    LONG flag = 0;
    redGetLong(REdVarName(part("Flag").c_str(), '%', w), &flag);
    // With the flag at 1 no record is made, and the colour variables are not even read.
    if (flag == 1)
        return nullptr;
    auto *color = newRecord<COLORREC>();

    // A text for the whole colour takes precedence: if there is one, the three components are
    // ignored.
    String whole = REdSaveString(part("Color").c_str(), w, -1);
    if (present(whole)) {
        std::string text;
        if (!literalText(whole, &text)) {
            // The record takes over the string, so it must not be freed on this path.
            color->color = whole;
            return color;
        }
        MemFree(whole);
        LONG rgb = 0;
        // Colour names are tried before numbers. A number is the combined decimal value, so
        // 16711680 (0xFF0000) is full red.
        MemIndex row = DbgFlagRowByName(itmColorTable, text);
        if (row >= 0)
            color->rgb = static_cast<LONG>(itmColorTable[row].flag);
        else if (readNumber(text, 0, MaxRgb, "color", &rgb))
            color->rgb = rgb;
        // A text that is neither name nor number leaves rgb at 0. The record is returned all the
        // same; the note is what makes REdSaveEnd fail.
        return color;
    }
    MemFree(whole);

    // Ties a variable suffix to the record field for a reference and to the bit position of its
    // value in rgb.
    struct Component {
        const char *suffix;
        ValuePtr *reference;
        int shift;
    };
    const Component components[] = {{"Red", &color->red, 16}, {"Green", &color->green, 8}, {"Blue", &color->blue, 0}};
    for (const Component &c : components) {
        String typed = REdSaveString(part(c.suffix).c_str(), w, -1);
        std::string text;
        LONG value = 0;
        // A component given as a reference is stored as text and adds nothing to rgb; its string
        // now belongs to the record, so the free below is skipped.
        if (present(typed) && !literalText(typed, &text)) {
            *c.reference = typed;
            continue;
        }
        // Literal components add up: 255, 128 and 0 give 16711680 + 32768 + 0 = 16744448, or
        // 0xFF8000. An invalid one is noted and counts as 0.
        if (present(typed) && readNumber(text, 0, MaxComponent, "color component", &value))
            color->rgb += value << c.shift;
        MemFree(typed);
    }
    return color;
}

BITMAPIDREC *REdSaveBitmap(const char *base, HandleType w)
{
    String text = REdSaveString(base, w, -1);
    if (!present(text)) {
        MemFree(text);
        return nullptr;
    }
    auto *bitmap = newRecord<BITMAPIDREC>();
    // REdSaveString leaves the marker only on a text that would otherwise read as a reference, so
    // this branch is for a bitmap whose literal name looks like one. Without it the name would end
    // up in value.
    if (*text == REdLiteralMarker) {
        // The name needs a block of its own, since text + 1 is not the start of an allocation and
        // could not be freed later.
        bitmap->name = MemStrDup(text + 1);
        MemFree(text);
    } else if (REdCheckIfGuiVar(text)) {
        bitmap->value = text;
    } else {
        bitmap->name = text;
    }
    return bitmap;
}

FONTREC *REdSaveFont(HandleType w)
{
    FontFaceType faceType = FontFaceTsystem;
    String face = nullptr;
    LONG index = -1;
    bool set = redGetLong(REdVarName(REdFontFaceBase, '%', w), &index);
    // An index outside the table falls back to the typed face name without a note, whereas the
    // size below reports one past its table.
    if (set && index >= 0 && index < DbgTableRows(fontFaceTable))
        faceType = static_cast<FontFaceType>(fontFaceTable[index].type);
    else
        face = storedValue(REdFontFaceBase, w, -1);

    FontStyleFlags style = REdSaveFlags(REdFontStyleBase, w, fontStyleTable);

    FontSizeType size = 0;
    // set must be assigned anew, as index may still hold the face row if this read fails.
    set = redGetLong(REdVarName(REdFontSizeBase, '%', w), &index);
    if (set && index >= DbgTableRows(fontSizeTable)) {
        redSaveNote("Invalid selection: " + std::to_string(index));
    } else if (set && index >= 0) {
        size = static_cast<FontSizeType>(fontSizeTable[index].flag);
    } else {
        // With no row chosen, the typed point size counts. An empty text is no error and leaves
        // size at 0.
        std::string points;
        LONG value = 0;
        if (redGetText(REdVarName(REdFontSizeBase, '$', w), &points) && !points.empty() &&
            readNumber(points, 0, REdMaxPointSize, "font size", &value))
            size = value;
    }

    // All four parts must be at their defaults for the record to be left out; a change in one of
    // them stores the whole font.
    if (faceType == FontFaceTsystem && !face && style == 0 && size == FontSizeTsmall)
        return nullptr;
    auto *font = newRecord<FONTREC>();
    *font = {face, faceType, style, size};
    return font;
}

// ==== Targets ==================================================================================

RtnStatus REdPutTargetObjects(TARGETOBJECTREC **target, const char *sysClassStr, const char *subClassStr,
                              const char *appHandleStr, const char *appNameStr, const char *wndHandleStr,
                              const char *wndNameStr, const char *objHandleStr, const String *objNameStrs)
{
    // The texts stay with the caller, as the record gets copies. RtnError comes only from a null
    // target: an unknown class is noted and stored as 0, and the call still returns RtnOk.
    if (!target)
        return RtnError;
    auto *t = newRecord<TARGETOBJECTREC>();
    t->appId = targetPart(appNameStr, appHandleStr, REdAppHandleTable);
    t->windowId = targetPart(wndNameStr, wndHandleStr, REdWndHandleTable);

    // Names: one goes into objectId, several into the list (empty names name nothing).
    MemIndex names = 0;
    // Counted beforehand, because the number of non-empty names decides between objectId and the
    // list: "", "ok" and "" make one name and go into objectId.
    for (MemIndex k = 0; k < MemListCount(objNameStrs); k++)
        names += present(objNameStrs[k]) ? 1 : 0;
    if (names == 1) {
        for (MemIndex k = 0; k < MemListCount(objNameStrs); k++)
            if (present(objNameStrs[k]))
                t->objectId = namedPart(objNameStrs[k], TargetFname);
    } else if (names > 1) {
        t->objectIds = static_cast<TARGETIDREC *>(MemListMalloc(DataTrecord, names, sizeof(TARGETIDREC)));
        for (MemIndex k = 0; k < MemListCount(objNameStrs); k++) {
            if (!present(objNameStrs[k]))
                continue;
            TARGETIDREC id = namedPart(objNameStrs[k], TargetFname);
            MemListInsert(&t->objectIds, MemListMaxEntries, &id);
        }
    } else {
        // The object handle is used only if no name was given. The null name makes targetPart look
        // at the handle alone and fall back to self.
        t->objectId = targetPart(nullptr, objHandleStr, REdObjHandleTable);
    }

    t->subclass = {nullptr, TargetFhandle, classByName(subClassStr, REdSubClassTable, "sub-class")};
    t->sysclass = static_cast<SystemClass>(classByName(sysClassStr, REdSysClassTable, "system class"));
    *target = t;
    return RtnOk;
}

TARGETOBJECTREC *REdSavePropertyObject(HandleType w, SHORT i)
{
    auto text = [&](const char *base) { return REdSaveString(base, w, i); };
    auto flag = [&](const char *base) {
        LONG value = 0;
        redGetLong(REdVarName(base, '%', w, i), &value);
        // Any value but 0 is on here, whereas REdSaveFlags takes only 1.
        return value != 0;
    };
    String sysClass = text(redv::PropSysClass), subClass = text(redv::PropSubClass);
    String wndId = text(redv::PropWndId), objId = text(redv::PropObjId);
    bool wndByName = flag(redv::PropWndFlag);
    bool objByName = flag(redv::PropObjFlag);
    ArgsList names = nullptr;
    // The name moves into a list of one, as REdPutTargetObjects expects. Clearing objId keeps the
    // loop below from freeing a string that is freed with the list.
    if (objByName && objId) {
        names = newTextList(1);
        appendText(&names, objId);
        objId = nullptr;
    }
    TARGETOBJECTREC *target = nullptr;
    // Neither application text is passed, so appId is always self. The flags decide whether the
    // window and object texts count as names or as handles.
    REdPutTargetObjects(&target, sysClass, subClass, nullptr, nullptr, wndByName ? nullptr : wndId,
                        wndByName ? wndId : nullptr, objByName ? nullptr : objId, names);
    for (String t : {sysClass, subClass, wndId, objId})
        MemFree(t);
    MemListFreeFree(names);
    // A target that means the current object is stored as none, so null is an ordinary result here
    // and not a failure.
    if (target && isDefaultTarget(target)) {
        ResDestroyTarget(target);
        return nullptr;
    }
    return target;
}

// ==== Variable references ======================================================================

VARREC *REdSaveVariable(HandleType w, SHORT i)
{
    auto stored = [&](const char *base) { return storedValue(base, w, i); };
    // Asks whether the variable can be read at all, whatever its text. storedValue cannot tell
    // that, since it gives null for an empty text too.
    auto isSet = [&](const char *base) {
        std::string ignored;
        return redGetText(REdVarName(base, '$', w, i), &ignored);
    };

    String kindText = REdSaveString(redv::Kind, w, i);
    SHORT kind = -1;
    if (present(kindText)) {
        MemIndex row = DbgTypeRowByName(REdVarKindTable, kindText);
        if (row >= 0)
            kind = REdVarKindTable[row].type;
        else
            redSaveNote(std::string("Unknown variable type: ") + kindText);
    }
    MemFree(kindText);
    // A missing kind and an unknown one both end in null, but only the unknown one has left a
    // note.
    if (kind < 0)
        return nullptr;

    auto *v = newRecord<VARREC>();
    v->vtype = static_cast<VarType>(kind);
    v->defval = stored(redv::Default);
    bool part = true;
    switch (v->vtype) {
    case VarTgui:
    case VarTc: {
        // A GUI name gets its marker form, so even an empty one yields a string. A C name that is
        // empty gives null and takes the branch below.
        String name = v->vtype == VarTgui ? REdSaveGuiVarName(redv::Name, w, i) : stored(redv::Name);
        if (!name) {
            part = false;
            break;
        }
        // Read only once the name is known to exist, so leaving early has no index strings to
        // free.
        String index = stored(redv::Index), hiIndex = stored(redv::IndexHi);
        // The GUI and C parts have the same fields: the name and index, and an upper index.
        auto parts = [&]<class Part>(Part *&lo, Part *&hi) {
            lo = newRecord<Part>();
            *lo = {name, index};
            // The upper part exists only if an upper index was given, and its name stays null.
            if (hiIndex) {
                hi = newRecord<Part>();
                *hi = {nullptr, hiIndex};
            }
        };
        if (v->vtype == VarTgui)
            parts(v->u.gui.varLo, v->u.gui.varHi);
        else
            parts(v->u.c.varLo, v->u.c.varHi);
        break;
    }
    case VarTdb: {
        auto *lo = newRecord<DBVARREC>();
        *lo = {stored(redv::DbName), stored(redv::RecType), stored(redv::RecName), stored(redv::FieldName),
               stored(redv::Index)};
        auto *hi = newRecord<DBVARREC>();
        *hi = {stored(redv::DbNameHi), stored(redv::RecTypeHi), stored(redv::RecNameHi), stored(redv::FieldNameHi),
               stored(redv::IndexHi)};
        // The upper part needs a record type, a record name, a field or an index; an upper
        // database name alone is not enough, and the part is dropped along with that text.
        if (!hi->rectype && !hi->recname && !hi->field && !hi->index) {
            ResDestroyDbVar(hi);
            hi = nullptr;
        }
        v->u.db = {lo, hi};
        break;
    }
    case VarTproperty: {
        auto *lo = newRecord<PROPVARREC>();
        String category = REdSaveString(redv::PropType, w, i);
        std::string_view c = category ? category : "";
        // Any category other than the three names, including none at all, selects the action
        // properties.
        const TypeTableEntry *table = c == "Object" ? REdObjPropTable
                                      : c == "TOLMO" ? REdTolmoPropTable
                                      : c == "System" ? REdSystemPropTable
                                                      : REdActionPropTable;
        String property = REdSaveString(redv::Property, w, i);
        MemIndex row = present(property) ? DbgTypeRowByName(table, property) : -1;
        if (row >= 0) {
            // A property in the table is stored by number; other text is kept as propname, so
            // properties the table does not know can still be saved.
            lo->proptype = static_cast<PropType>(table[row].type);
            MemFree(property);
        } else if (present(property)) {
            lo->propname = REdPatchString(property);
        } else {
            MemFree(property);
            redSaveNote("No property chosen.");
        }
        // Only object properties carry a target, and a null one stands for the current object.
        if (table == REdObjPropTable)
            lo->object = REdSavePropertyObject(w, i);
        MemFree(category);
        lo->index = stored(redv::Index);
        PROPVARREC *hi = nullptr;
        // Tests for the variable and not for its text: an upper index that is present but empty
        // still gives an upper part, with a null index.
        if (isSet(redv::IndexHi)) {
            hi = newRecord<PROPVARREC>();
            hi->index = stored(redv::IndexHi);
        }
        v->u.prop = {lo, hi};
        break;
    }
    case VarTprofile:
        v->u.profile.var = newRecord<PROFILEVARREC>();
        *v->u.profile.var = {stored(redv::FileName), stored(redv::Appl), stored(redv::Key)};
        break;
    case VarTuser:
        v->u.user.var = newRecord<USERVARREC>();
        *v->u.user.var = {stored(redv::UserType), REdSaveArgs(REdVUserArgsBase, w, i)};
        break;
    case VarTdde:
        v->u.dde.var = newRecord<DDEVARREC>();
        *v->u.dde.var = {stored(redv::Appl), stored(redv::Topic), stored(redv::Item)};
        break;
    }
    // A reference without a name and without a default refers to nothing.
    if (!part && !v->defval) {
        // Reached only when the name was missing, so no part was allocated and the record holds
        // just its kind. With a default value it is kept even without a name.
        ResDestroyVariable(v);
        MemFree(v);
        return nullptr;
    }
    return v;
}

// ==== Expressions ==============================================================================

RtnStatus REdSaveExprList(const char *base, HandleType w, SHORT i, SHORT mode, EXPRREC **list)
{
    if (!list)
        return RtnError;
    *list = nullptr;
    LONG n = listCount(base, w, i);
    // The most entries that fit into a list of MemListMaxBytes, the end entry included.
    constexpr MemIndex MaxEntries = static_cast<MemIndex>(MemListMaxBytes / sizeof(EXPRREC));
    EXPRREC *joined = nullptr;
    // Every failure frees what has been joined so far and leaves *list null, so the caller gets
    // the whole list or nothing.
    auto fail = [&](const std::string &message) {
        redSaveNote(message);
        ResDestroyExprList(joined);
        return RtnError;
    };
    for (LONG k = 0; k < n; k++) {
        std::string text;
        // Unset and empty elements are skipped, not reported, so gaps between expressions do no
        // harm.
        if (!redGetText(REdVarName(base, '$', w, i, static_cast<SHORT>(k)), &text) || text.empty())
            continue;
        // Clears the message of an earlier parse, so that text read after a failure belongs to
        // this expression.
        REdSetActError("");
        EXPRREC *section = nullptr;
        if (REdParseExpr(text.c_str(), mode, &section) != RtnOk) {
            std::string why;
            redGetText("_REdActError$", &why);
            return fail((why.empty() ? std::string("Syntax error") : why) + ": " + text);
        }
        // The section without its end entry; its texts move into the joined list.
        MemIndex entries = static_cast<MemIndex>(MemListCount(section) - 1);
        // The extra 1 keeps room for the common end entry. Sections of 4 and 3 entries lose their
        // own ends and give 3 + 2, so with one end the list has 6.
        if (MemListCount(joined) + entries + 1 > MaxEntries) {
            // Nothing of this section has been moved yet, so it is destroyed with its texts; fail
            // then does the same for the joined list.
            ResDestroyExprList(section);
            return fail("Too many expressions.");
        }
        if (!joined)
            joined = static_cast<EXPRREC *>(MemListMalloc(DataTrecord, static_cast<MemIndex>(entries + 1), sizeof(EXPRREC)));
        for (MemIndex e = 0; e < entries; e++)
            MemListInsert(&joined, MemListMaxEntries, &section[e]);
        // Frees only the list itself: its entries were copied into joined, which now owns their
        // texts.
        MemListFree(section);
    }
    // Without a single non-empty expression no list is made, and the result is null with RtnOk.
    if (joined) {
        EXPRREC end{ExprTheader, 0, {.ival = 0}};
        MemListInsert(&joined, MemListMaxEntries, &end);
    }
    *list = joined;
    return RtnOk;
}
