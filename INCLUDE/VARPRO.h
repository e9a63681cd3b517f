// VARPRO.h: variables: value strings, variable references of every kind, GUI variables,
// C variables and the expression evaluator.
//
// Ownership: every String and memory list handed out through an out-parameter belongs to
// the caller (free lists of strings with MemListFreeFree); a string result may be the
// shared NULL_CHARARRAY, which MemFree leaves alone. Reads that fail leave their
// destination at its type's empty value (VarNullifyMemoryVariable). Nothing here reports
// to the user: every failure is a -1 result.
//
// Types are DataType codes (TOLMO.h); a destination of DataTchararray is a caller buffer
// of `length` bytes, a destination of DataTstring receives a new String.
#pragma once
#include "TOLMO.h"

// ---- Start and stop -------------------------------------------------------------------------

// Creates the GUI variable stores and the C-variable and user-kind registries; 0.
RtnStatus VarInitialize();
// Frees every GUI variable, registered name and user kind; 0.
RtnStatus VarTerminate();

// ---- Value strings --------------------------------------------------------------------------
// A value string is, tested in this order: "^" and a special name; a double quote and
// literal text; a GUI variable name (longer than one character, ending in ")", "%", "$"
// or "!"); anything else is constant text.

// Special names after the circumflex.
inline constexpr const char *VarSpecialWndHandle = "WndHandle%";
inline constexpr const char *VarSpecialHandle = "Handle%";
inline constexpr const char *VarSpecialParentWndHandle = "ParentWndHandle%";
inline constexpr const char *VarSpecialBaseWndHandle = "BaseWndHandle%";
inline constexpr const char *VarSpecialArg = "Arg$";      // with an index: "Arg$(i)"
inline constexpr const char *VarSpecialParam = "Param$";  // with an index: "Param$(i)"
inline constexpr const char *VarSpecialError = "Error$";

// Evaluates a value string into the destination. -1 for a null value string, an unknown
// special name or a failed variable read.
RtnStatus VarRetrieveValue(const char *value, const char *format, std::int16_t dstType,
                           void *destination, std::int16_t length);
// Converts constant text (a leading literal marker is skipped) to the destination type;
// an empty text as a string is NULL_CHARARRAY. -1 for another destination type.
RtnStatus VarRetrieveConstant(const char *text, const char *format, std::int16_t dstType,
                              void *destination, std::int16_t length);

// ---- Variable references of every kind ------------------------------------------------------
// Every name part of a reference is a value string: a literal is the name as written,
// anything else is evaluated and its value is the name.

// Reads one value. With useDefault and a default, the default is evaluated, stored into
// the variable and returned without reading it; otherwise a failed read falls back to the
// default (not stored). -1 for a null reference or destination, or when nothing gave a value.
RtnStatus VarRetrieveVariable(BOOL useDefault, const VARREC *var, const char *format,
                              std::int16_t dstType, void *destination, std::int16_t length);
// Writes one value; an array reference gets it in every element of its range.
RtnStatus VarModifyVariable(const VARREC *var, const char *format, std::int16_t srcType,
                            const void *source);
// The values of an array reference as a new memory list of dstType (element size elemLen
// for character arrays), for the GUI, database, C, property and user kinds; the number of
// entries. Other kinds, or a null reference, give no list and 0.
MemIndex VarRetrieveVariables(const VARREC *var, const char *format, std::int16_t dstType,
                              void **list, MemSize elemLen);
// Assigns the elements of a memory list to an array reference, element by element.
RtnStatus VarModifyVariables(const VARREC *var, const char *format, const void *list);
// Sets every element of an array reference to one value (a user variable: a plain write).
RtnStatus VarInitializeVariables(const VARREC *var, const char *format, std::int16_t srcType,
                                 const void *source);
// Copies through text: array to array (or to a user variable) as a list, a single value to
// a single value or to every element of an array. An array into a single value fails and
// writes nothing. A source that cannot be read copies the empty text and gives -1.
RtnStatus VarCopyVariable(const VARREC *source, const char *format, const VARREC *destination);
// 1 for a GUI, database, C or property reference with a high part, else 0.
SHORT VarIsArrayVariable(const VARREC *var);

// Turns the target of a property variable into a new OBJIDREC (the caller's), relative to
// the current object. A null target gives a null object and 0 (the current object).
// Handles found by name are cached in the target: the target keeps its string and status
// bits and gains TargetFhandle and the handle; a cached handle is checked against the
// window's name (or the object's resource name) before it is used again.
RtnStatus VarResolveObject(TARGETOBJECTREC *target, OBJIDREC **object);

// 1 (true) for a null expression, else VarEvaluateExpression.
SHORT VarEvaluateConditional(const EXPRREC *expression);

// Numbers from start by step while not past stop (step <= 0 counts down by |step|), each
// through the format as a float, into a new list of strings; at most VarCountListMax
// values. Returns the count; 0 and no list without an out-parameter.
inline constexpr MemIndex VarCountListMax = 1000;
MemIndex VarRetrieveCountList(float start, float stop, float step, const char *format, String **list);

// ---- GUI variables --------------------------------------------------------------------------
// Named by a suffix: "%" integer (DataTlong), "$" string, "!" float (kept as a double).
// Key: the name without its suffix, cut to VarGuiNameChars; with indexes, padded to
// VarGuiNameChars and followed by each index right-aligned in 4 characters ("%4i"), so
// that the keys of an array sort in index order for 0..9999. An index outside -999..9999
// does not fit 4 characters: it is written as "~" and the index in 6 characters, which
// sorts after every 4-character index and never runs into its neighbour.

inline constexpr std::size_t VarGuiNameChars = 20;
inline constexpr std::size_t VarGuiMaxName = 128;
// Enough for the key of any name of VarGuiMaxName characters, with its terminating zero.
inline constexpr std::size_t VarGuiKeySize = 512;
// The dash as a range bound: the first index (0) or the last (9999).
inline constexpr SHORT VarGuiFirstIndex = 0;
inline constexpr SHORT VarGuiLastIndex = 9999;

// Creates or overwrites one variable; a string variable gets the source formatted through
// the format (an empty result is NULL_CHARARRAY). -1 for a null name or one without a
// valid suffix, or a value that cannot be converted (the variable is then unchanged).
RtnStatus VarModifyGuiVariable(const char *name, const char *format, std::int16_t srcType,
                               const void *source);
// Copies the variable's value converted to the destination type. -1 for a null name, a
// name without a valid suffix or one that names no variable.
RtnStatus VarRetrieveGuiVariable(const char *name, const char *format, std::int16_t dstType,
                                 void *destination, std::int16_t length);
// Deletes the variable, or with "*" every variable the name matches: "*" in the name part
// matches any characters, an index holding "*" matches every index ("Tab$(3,*)"). -1 for a
// null or empty name or one longer than VarGuiMaxName, else 0 (also when nothing matched).
RtnStatus VarFreeGuiVariable(const char *name);
// Range of an array, from the low part's index to the high part's (a dash: 0 and 9999),
// both names from the low part: every existing variable whose key lies between the two
// keys, in key order, converted, in a new list (made even when the arguments are wrong).
MemIndex VarRetrieveGuiVariables(const GUIVARREC *low, const GUIVARREC *high, const char *format,
                                 std::int16_t dstType, void **list, MemSize elemLen);
// Element j of the list to index first + j while not past the last index (a last index
// beginning with a dash: first + count - 1). -1 when a part, its name or index, or the
// list is missing, or an element cannot be stored.
RtnStatus VarModifyGuiVariables(const GUIVARREC *low, const GUIVARREC *high, const char *format,
                                const void *list);
// One value into every index from the first to the last.
RtnStatus VarInitializeGuiVariables(const GUIVARREC *low, const GUIVARREC *high, const char *format,
                                    std::int16_t srcType, const void *source);
// Names (rebuilt from the keys, through the format) or values (as text through the
// format) of one kind, in key order, leaving out names hidden by the suppression level;
// the number of entries of a new list of strings.
MemIndex VarRetrieveGuiIntegerNames(const char *format, String **list);
MemIndex VarRetrieveGuiStringNames(const char *format, String **list);
MemIndex VarRetrieveGuiFloatNames(const char *format, String **list);
MemIndex VarRetrieveGuiIntegerValues(const char *format, String **list);
MemIndex VarRetrieveGuiStringValues(const char *format, String **list);
MemIndex VarRetrieveGuiFloatValues(const char *format, String **list);
// Evaluates the value string to a name (cut to VarGuiMaxName) and, for an index of 0 or
// more, appends it: "n(i)", or "n(j,i)" for a name that already ends in ")". A new String;
// -1 and no result for a null out-parameter, an empty name or one that does not evaluate.
RtnStatus VarPackGuiVarName(const char *name, SHORT index, String *result);
// Builds the key of a name into a buffer of VarGuiKeySize bytes and gives its kind
// (DataTlong, DataTstring, DataTdouble, or DataTnone for no valid suffix); -1 for no kind.
RtnStatus VarParseGuiVarName(const char *name, char *key, std::int16_t *kind);
// Stores a value under a ready key of a kind (as VarParseGuiVarName gives them).
RtnStatus VarStoreGuiVariable(std::int16_t kind, const char *key, const char *format,
                              std::int16_t srcType, const void *source);

// ---- C variables ----------------------------------------------------------------------------
// Host memory registered by name: element i of `count` lies at address + offset +
// i * structLength. The framework copies nothing: the host sees every write at once.
// A string variable's elements are Strings from the framework's allocator (a write frees
// the old one), unless registered with VarCFreadonly, which refuses every write: the flag
// for tables of constant texts.

using VarCFlags = ULONG;
inline constexpr VarCFlags VarCFreadonly = 0x1;

// Registers a name, or updates it in place. The length comes from the type (given only for
// character arrays), structLength becomes at least the length, offset is kept inside the
// stride and a negative count becomes 0. 0; a null name does nothing.
RtnStatus VarRegisterCVariable(const char *name, std::int16_t type, void *address, SHORT length,
                               SHORT structLength, SHORT offset, SHORT count, VarCFlags flags = 0);
// -1 when the name is not registered; 0 for a null name.
RtnStatus VarRemoveCVariable(const char *name);
// Fills the non-null out-parameters, or sets them all to 0 and returns -1.
RtnStatus VarLookUpCVariable(const char *name, void **address, std::int16_t *type, SHORT *length,
                             SHORT *structLength, SHORT *offset, SHORT *count);
// Element index, converted. -1 for an unknown name or an index outside 0..count-1.
RtnStatus VarRetrieveRegCVariable(const char *name, SHORT index, const char *format,
                                  std::int16_t dstType, void *destination, std::int16_t length);
// Converts the source into element index. -1 for an unknown name, an index outside the
// elements, a read-only variable or a value that cannot be converted.
RtnStatus VarModifyRegCVariable(const char *name, SHORT index, const char *format,
                                std::int16_t srcType, const void *source);
// Elements from the low part's index to the high part's (a dash: the last element) in a
// new list (room 20); empty when the first is negative, the last below the first or the
// last not below the count.
MemIndex VarRetrieveRegCVariables(const CVARREC *low, const CVARREC *high, const char *format,
                                  std::int16_t dstType, void **list, MemSize elemLen);
// Element j of the list to index first + j, within first..last (a dash and anything past
// the end: the last element; a negative first: 0).
RtnStatus VarModifyRegCVariables(const CVARREC *low, const CVARREC *high, const char *format,
                                 const void *list);
RtnStatus VarInitializeRegCVariables(const CVARREC *low, const CVARREC *high, const char *format,
                                     std::int16_t srcType, const void *source);
// One entry per registered variable in name order, leaving out hidden names; the number
// of entries of a new list of strings. Addresses are printed in full, in decimal.
MemIndex VarRetrieveRegCVarNames(const char *format, String **list);
MemIndex VarRetrieveRegCVarTypes(const char *format, String **list);
MemIndex VarRetrieveRegCVarLengths(const char *format, String **list);
MemIndex VarRetrieveRegCVarStructLengths(const char *format, String **list);
MemIndex VarRetrieveRegCVarOffsets(const char *format, String **list);
MemIndex VarRetrieveRegCVarAddresses(const char *format, String **list);
MemIndex VarRetrieveRegCVarIndeces(const char *format, String **list);
MemIndex VarRetrieveRegCVarValues(const char *format, String **list);

// ---- Kinds served outside the framework's stores -------------------------------------------
// Reached through the variable references above with their parts evaluated to plain texts.
// Every failure is -1 with the destination at its type's empty value (the reference's
// default then applies); nothing is reported to the user.

// ---- Database variables
// One element of a field of a named record of a user database. The database is a
// framework path (up to its first dot, as DbOpen takes it) and must exist: database
// variables open databases (which then stay open) but never create them. Every name must
// be non-empty and the index 0 or more. A read converts the element through the format
// into the destination; a write with a format stores the formatted text, and creates the
// record (with its defaults) when there is none.
RtnStatus VarRetrieveDbVariable(const char *database, const char *recordType, const char *recordName,
                                const char *field, SHORT index, const char *format,
                                std::int16_t dstType, void *destination, std::int16_t length);
RtnStatus VarModifyDbVariable(const char *database, const char *recordType, const char *recordName,
                              const char *field, SHORT index, const char *format,
                              std::int16_t srcType, const void *source);
MemIndex VarRetrieveDbVariables(const DBVARREC *low, const DBVARREC *high, const char *format,
                                std::int16_t dstType, void **list, MemSize elemLen);
RtnStatus VarModifyDbVariables(const DBVARREC *low, const DBVARREC *high, const char *format,
                               const void *list);
RtnStatus VarInitializeDbVariables(const DBVARREC *low, const DBVARREC *high, const char *format,
                                   std::int16_t srcType, const void *source);
// The ranges above run over record names when the high part has a record name (from the low
// part's name to the high part's, in the database's name order, each record's element
// `index` of the field; a dash leaves an end open), else over the elements of the field in
// one record, from the low part's index to the high part's (a dash: the first or the last
// element). A record-name range reads an element that cannot be read as an empty entry and
// writes list element i into the i-th record. An index range reads nothing unless
// 0 <= first <= last < the number of elements; a write replaces the elements from first to
// last (limited to the field's size and to the list) and keeps every other element.

// Names for list columns, between the low and the high part's bounds (absent or a dash:
// open; compared in byte order): the record types of the database, the record names of a
// record type, or the field names of a record type (inherited ones included, sorted, each
// once). Each a new list of strings (the caller's), every name through the format; the
// number of entries.
MemIndex VarRetrieveDbRecordTypes(const DBVARREC *low, const DBVARREC *high, const char *format, String **list);
MemIndex VarRetrieveDbRecordNames(const DBVARREC *low, const DBVARREC *high, const char *format, String **list);
MemIndex VarRetrieveDbFieldNames(const DBVARREC *low, const DBVARREC *high, const char *format, String **list);

// ---- Property variables
// Facts about objects (codes 1-99), the message being handled (101-199), the system
// (201-299) and the framework (301-399), by PropType code. A property by name (code 0 with a
// name) goes to the object's handler, which knows no names: it always fails. Only the
// privilege level (301) and the framework colours (311-317, 320-347) can be written.

// One property into the destination, converted to dstType through the format.
RtnStatus VarRetrievePropertyVariable(const OBJIDREC *object, const char *propname, PropType code,
                                      SHORT index, const char *format, std::int16_t dstType,
                                      void *destination, std::int16_t length);
RtnStatus VarModifyPropertyVariable(const OBJIDREC *object, const char *propname, PropType code,
                                    SHORT index, const char *format, std::int16_t srcType,
                                    const void *source);
// The range form for list columns: both parts need an index; the first is read as a number
// (a negative one is 0), the last as a number or the dash (9999). Properties that have
// ranges (the arguments of an object, the parameters of the message) give their entries
// from the first to the last; the others an empty list. A new list (the caller's) and the
// number of its entries.
MemIndex VarRetrievePropertyVariables(const PROPVARREC *low, const PROPVARREC *high, const char *format,
                                      std::int16_t dstType, void **list, MemSize elemLen);
// Ranges of properties cannot be written: -1.
RtnStatus VarModifyPropertyVariables(const PROPVARREC *low, const PROPVARREC *high, const char *format,
                                     const void *list);
RtnStatus VarInitializePropertyVariables(const PROPVARREC *low, const PROPVARREC *high,
                                         const char *format, std::int16_t srcType, const void *source);

// The families of properties, each (code, low index, high index, format, destination type,
// destination, list destination, destination length). The destination is set to its
// type's empty value first. With a list destination, a property that has ranges makes a
// new list of dstType (element size `length` for character arrays; the caller's) of its
// entries from low to high; the others leave the list alone.
//
// Object properties, of the object (a resolved target; null: the current object). Without
// an object the sub-class, class, handle and window handle (8-11) of the current object and
// its window's parent window handle (12) are answered at once; every other code, and every
// code of an object, is answered by the property handler of the object's class: its window
// (object 0), a dialog, a menu or pop-up menu, or a dialog or menu item by its item class.
RtnStatus VarRetrieveObjectProperty(const OBJIDREC *object, const char *propname, PropType code, SHORT low,
                                    SHORT high, const char *format, std::int16_t dstType, void *destination,
                                    void **list, std::int16_t length);
// Date "MM-DD-YY", weekday, month, time "HH:MM:SS", year (a short), current drive "D:",
// current directory (ending in "\"), the program's and the system directory, operating
// system, window manager, the system colours (221-227, 230-248) and the screen (250-252).
RtnStatus VarRetrieveSystemProperty(PropType code, SHORT low, SHORT high, const char *format, std::int16_t dstType,
                                    void *destination, void **list, std::int16_t length);
// The action message being handled (0 for a user message), the action type being run,
// parameter `low` of the message (a list: the parameters low..high; an index outside the
// parameters fails), the user message's name (empty for other messages).
RtnStatus VarRetrieveActionProperty(PropType code, SHORT low, SHORT high, const char *format, std::int16_t dstType,
                                    void *destination, void **list, std::int16_t length);
// The privilege level (a short) and the framework colours; a colour that is still the
// default (-2) is answered with the system colour of its kind.
RtnStatus VarRetrieveTolmoProperty(PropType code, SHORT low, SHORT high, const char *format, std::int16_t dstType,
                                   void *destination, void **list, std::int16_t length);

// The property handler of a class of objects: (record, code, low index, high index, format,
// destination type, destination, list destination, destination length), as above.
using VarPropHandler = RtnStatus (*)(void *record, PropType code, SHORT low, SHORT high, const char *format,
                                     std::int16_t dstType, void *destination, void **list, std::int16_t length);
// The dialog and menu modules register their classes' handlers when they start and remove
// them (null) when they stop: SysClassTdialog, SysClassTmenu and SysClassTpopup with item
// class 0, SysClassTdialogitem with a DlgItmClassT… and SysClassTmenuitem with a
// MnuItmClassT… item class. Windows are answered by WndWindowPropHandler. -1 for any other
// pair. VarTerminate removes them all.
RtnStatus VarRegisterPropHandler(SystemClass sysClass, SHORT itemClass, VarPropHandler handler);

// ---- Profile variables
// A key of a profile (SYSPRO.h; no file: the system profile). The application and the key
// are required. A read takes at most VarProfileReadBytes - 1 bytes of the text (cut at a
// character boundary) and converts them through the format; a write stores the source as
// text (the format is not used).
inline constexpr std::size_t VarProfileReadBytes = 128;

RtnStatus VarRetrieveProfileVariable(const char *file, const char *application, const char *key,
                                     const char *format, std::int16_t dstType, void *destination,
                                     std::int16_t length);
RtnStatus VarModifyProfileVariable(const char *file, const char *application, const char *key,
                                   const char *format, std::int16_t srcType, const void *source);

// ---- User variables
// A kind of variable that the host serves with callbacks, registered by name (sorted,
// case-sensitive). Every callback gets the reference's arguments evaluated to texts (a
// list of strings it must not keep) and returns 0 or -1. retrieveList makes a new list of
// dstType in *list, which goes to the reader; on failure it leaves *list null (a list left
// there is freed).
using VarUserRetrieveFn = RtnStatus (*)(ArgsList args, const char *format, std::int16_t dstType,
                                        void *destination, std::int16_t length);
using VarUserModifyFn = RtnStatus (*)(ArgsList args, const char *format, std::int16_t srcType,
                                      const void *source);
using VarUserRetrieveListFn = RtnStatus (*)(ArgsList args, const char *format, std::int16_t dstType,
                                            void **list, MemSize elemLen);
using VarUserModifyListFn = RtnStatus (*)(ArgsList args, const char *format, const void *list);

// Registers a kind under its own copy of the name, or replaces the callbacks of a kind of
// that name (any may be null). 0; a null name does nothing.
RtnStatus VarRegisterUserVariable(const char *name, VarUserRetrieveFn retrieve, VarUserModifyFn modify,
                                  VarUserRetrieveListFn retrieveList, VarUserModifyListFn modifyList);
// -1 when no kind has the name.
RtnStatus VarRemoveUserVariable(const char *name);
// Fills the non-null out-parameters with the kind's callbacks, or with nulls and -1.
RtnStatus VarLookUpUserVariable(const char *name, VarUserRetrieveFn *retrieve, VarUserModifyFn *modify,
                                VarUserRetrieveListFn *retrieveList, VarUserModifyListFn *modifyList);
// The kind's retrieve and modify; -1 for an unknown kind or a missing callback.
RtnStatus VarRetrieveUserVariable(const char *kind, ArgsList args, const char *format,
                                  std::int16_t dstType, void *destination, std::int16_t length);
RtnStatus VarModifyUserVariable(const char *kind, ArgsList args, const char *format,
                                std::int16_t srcType, const void *source);
MemIndex VarRetrieveUserVariables(const USERVARREC *part, const char *format, std::int16_t dstType,
                                  void **list, MemSize elemLen);
RtnStatus VarModifyUserVariables(const USERVARREC *part, const char *format, const void *list);
// Per registered kind in name order, leaving out names hidden by the suppression level:
// the names through the format, or the addresses of its retrieve, modify, retrieveList and
// modifyList callbacks (IVars: modifyList again, a kind has no initialise callback) printed
// in full in decimal, the format applied to that text. A new list of strings (the
// caller's); the number of entries.
MemIndex VarRetrieveUserVarNames(const char *format, String **list);
MemIndex VarRetrieveUserVarRVarAddr(const char *format, String **list);
MemIndex VarRetrieveUserVarMVarAddr(const char *format, String **list);
MemIndex VarRetrieveUserVarRVarsAddr(const char *format, String **list);
MemIndex VarRetrieveUserVarMVarsAddr(const char *format, String **list);
MemIndex VarRetrieveUserVarIVarsAddr(const char *format, String **list);

// ---- DDE variables

// Accepted in resources and never answered: -1.
RtnStatus VarRetrieveDDEVariable(const char *application, const char *topic, const char *item,
                                 const char *format, std::int16_t dstType, void *destination,
                                 std::int16_t length);
RtnStatus VarModifyDDEVariable(const char *application, const char *topic, const char *item,
                               const char *format, std::int16_t srcType, const void *source);

// ---- Expressions ----------------------------------------------------------------------------
// A compiled expression list (memory list of EXPRREC, postfix, TOLMOREC.h) runs on a stack
// of VarExprStackSlots slots with a string pool of VarExprPoolBytes bytes, both local to
// one evaluation. Floating-point values are single precision throughout.

inline constexpr int VarExprStackSlots = 63;
inline constexpr std::size_t VarExprPoolBytes = 1024;

// 1 (true) or 0 (false); a null list is true. A failing expression (a type error, a
// division by zero, a number out of range, a full stack or pool) is cut and skipped;
// the result is false when any value left on the stack is zero or the last expression
// failed. Assignments write GUI variables.
SHORT VarEvaluateExpression(const EXPRREC *expression);
// Half away from zero; -1 for a value that is not a number or does not fit 32 bits.
RtnStatus VarRoundToLong(float value, LONG *result);
// Toward minus infinity; -1 as above.
RtnStatus VarFloorToLong(float value, LONG *result);
