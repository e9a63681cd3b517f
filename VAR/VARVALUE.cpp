// VARVALUE.cpp: value strings: how a text held in a resource becomes a typed value, the
// special names, the parts of variable references, and the module's start and stop.
//
// A value string is, tested in this order:
// 1. "^" and a special name (the current object's handles, the base window, the
//    arguments of the current window, the parameters of the current message, the error
//    code of the last action);
// 2. the literal marker (a double quote) and literal text;
// 3. a GUI variable name: longer than one character, ending in ")", "%", "$" or "!";
// 4. constant text (a number, a word).
// Numbers are read and printed by the typed-value functions, in the C locale.
#include <algorithm>

#include "ACTPRO.h"
#include "ADMPRO.h"
#include "VAR_LOC.h"
#include "WNDPRO.h"

namespace {

constexpr LONG BaseWindowHandle = 1;
constexpr const char *ErrorTrue = "TRUE";
constexpr const char *ErrorFalse = "FALSE";

bool isConstant(const char *value, std::size_t length)
{
    return value[0] != VarSpecialMarker && value[0] != VarLiteralMarker && !varIsGuiReference(value, length);
}

// The index of "Arg$(i)" or "Param$(i)" after the special's name: 0 without one. False
// for anything else after the name.
bool specialIndex(const char *rest, SHORT *index)
{
    *index = 0;
    if (rest[0] == '\0')
        return true;
    std::size_t length = std::strlen(rest);
    if (rest[0] != '(' || rest[length - 1] != ')')
        return false;
    std::string text(rest + 1, length - 2);
    VarRetrieveValue(text.c_str(), nullptr, DataTshort, index, 0);
    return true;
}

// The rest of `name` after `prefix`, or null when it does not begin with it.
const char *after(const char *name, const char *prefix)
{
    std::size_t length = std::strlen(prefix);
    return std::strncmp(name, prefix, length) == 0 ? name + length : nullptr;
}

RtnStatus copyLong(LONG value, const char *format, std::int16_t dstType, void *destination, std::int16_t length)
{
    return VarCopyMemoryVariable(DataTlong, &value, format, dstType, destination, length);
}

RtnStatus copyText(const char *text, const char *format, std::int16_t dstType, void *destination,
                   std::int16_t length)
{
    return VarCopyMemoryVariable(DataTstring, &text, format, dstType, destination, length);
}

// Argument i of the current window (an index outside the arguments is the empty text).
RtnStatus retrieveArgument(SHORT index, const char *format, std::int16_t dstType, void *destination,
                           std::int16_t length)
{
    HandleType window = HandleTnone;
    AdmQueryObject(&window, nullptr, nullptr, nullptr);
    const WNDREC *record = WndGetWindowRecord(window, nullptr);
    if (!record)
        return RtnError;
    const char *text = NULL_CHARARRAY;
    if (index >= 0 && index < MemListCount(record->args) && record->args[index])
        text = record->args[index];
    return copyText(text, format, dstType, destination, length);
}

// Parameter i of the current message; -1 without one.
RtnStatus retrieveParameter(SHORT index, const char *format, std::int16_t dstType, void *destination,
                            std::int16_t length)
{
    ArgsList params = nullptr;
    AdmQueryMessage(nullptr, nullptr, &params);
    if (index < 0 || index >= MemListCount(params))
        return RtnError;
    return copyText(params[index] ? params[index] : NULL_CHARARRAY, format, dstType, destination, length);
}

}  // namespace

// ---- Special values -------------------------------------------------------------------------

RtnStatus varRetrieveSpecial(const char *name, const char *format, std::int16_t dstType, void *destination,
                             std::int16_t length)
{
    HandleType window = HandleTnone, object = HandleTnone;
    AdmQueryObject(&window, nullptr, nullptr, &object);
    if (std::strcmp(name, VarSpecialWndHandle) == 0)
        return copyLong(window, format, dstType, destination, length);
    if (std::strcmp(name, VarSpecialHandle) == 0)
        return copyLong(object, format, dstType, destination, length);
    if (std::strcmp(name, VarSpecialParentWndHandle) == 0) {
        const WNDREC *record = WndGetWindowRecord(window, nullptr);
        return copyLong(record ? record->parent.window : HandleTnone, format, dstType, destination, length);
    }
    if (std::strcmp(name, VarSpecialBaseWndHandle) == 0)
        return copyLong(BaseWindowHandle, format, dstType, destination, length);
    if (std::strcmp(name, VarSpecialError) == 0) {
        SHORT code = 0;
        ActQueryError(&code);
        return copyText(code ? ErrorTrue : ErrorFalse, format, dstType, destination, length);
    }
    SHORT index = 0;
    if (const char *rest = after(name, VarSpecialArg); rest && specialIndex(rest, &index))
        return retrieveArgument(index, format, dstType, destination, length);
    if (const char *rest = after(name, VarSpecialParam); rest && specialIndex(rest, &index))
        return retrieveParameter(index, format, dstType, destination, length);
    return RtnError;
}

// ---- Value strings --------------------------------------------------------------------------

RtnStatus VarRetrieveValue(const char *value, const char *format, std::int16_t dstType, void *destination,
                           std::int16_t length)
{
    varNullify(dstType, destination);
    if (!value)
        return RtnError;
    if (value[0] == VarSpecialMarker)
        return varRetrieveSpecial(value + 1, format, dstType, destination, length);
    if (value[0] != VarLiteralMarker && varIsGuiReference(value, std::strlen(value)))
        return VarRetrieveGuiVariable(value, format, dstType, destination, length);
    return VarRetrieveConstant(value, format, dstType, destination, length);
}

RtnStatus VarRetrieveConstant(const char *text, const char *format, std::int16_t dstType, void *destination,
                              std::int16_t length)
{
    varNullify(dstType, destination);
    if (!text || !destination)
        return RtnError;
    text = varTextOf(text);
    switch (dstType) {
    case DataTstring: {
        auto *result = static_cast<String *>(destination);
        if (text[0] == '\0') {
            *result = NULL_CHARARRAY;
            return RtnOk;
        }
        if (format && format[0])
            return VarFormatString(DataTstring, &text, format, result);
        *result = MemStrDup(text);
        return RtnOk;
    }
    case DataTshort:
    case DataTlong:
    case DataTfloat:
    case DataTdouble:
    case DataTchar:
        return VarCopyMemoryVariable(DataTstring, &text, nullptr, dstType, destination, 0);
    case DataTchararray:
        if (length <= 0)
            return RtnError;
        return VarCopyMemoryVariable(DataTstring, &text, format, DataTchararray, destination, length);
    default:
        return RtnError;
    }
}

// ---- Parts of variable references -----------------------------------------------------------

VarNamePart::VarNamePart(const char *value)
{
    if (!value)
        return;
    present_ = true;
    if (varIsLiteral(value) || isConstant(value, std::strlen(value))) {
        text_ = varTextOf(value);
        return;
    }
    if (VarRetrieveValue(value, nullptr, DataTstring, &owned_, 0) == RtnOk)
        text_ = owned_;
}

SHORT varEvalIndex(const char *value, SHORT none)
{
    if (!value)
        return none;
    SHORT index = 0;
    VarRetrieveValue(value, nullptr, DataTshort, &index, 0);
    return index;
}

bool varPackGuiName(const char *nameValue, SHORT index, std::string &name)
{
    VarNamePart part(nameValue);
    if (!part.usable())
        return false;
    name.assign(part.text(), std::min(std::strlen(part.text()), VarGuiMaxName));
    if (index < 0)
        return true;
    if (name.back() == ')') {
        name.back() = ',';
    } else {
        name += '(';
    }
    name += std::to_string(index);
    name += ')';
    return true;
}

// ---- Lists ----------------------------------------------------------------------------------

MemIndex varListRoom(std::int16_t type, MemSize elemLen)
{
    // The sizes the list module counts against its byte limit.
    constexpr long NominalPointer = 4;
    long size = 0;
    switch (type) {
    case DataTstring:
    case DataTpointer: size = NominalPointer; break;
    case DataTshort: size = sizeof(SHORT); break;
    case DataTlong: size = sizeof(LONG); break;
    case DataTfloat: size = sizeof(float); break;
    case DataTdouble: size = sizeof(double); break;
    case DataTchar: size = 1; break;
    case DataTrecord:
    case DataTchararray: size = elemLen; break;
    default: return 0;
    }
    if (size <= 0)
        return 0;
    constexpr long HeaderBytes = sizeof(MEMLISTHDR);
    return static_cast<MemIndex>(std::min<long>(MemListMaxEntries, (MemListMaxBytes - HeaderBytes) / size));
}

bool varAppendConverted(void **list, std::int16_t listType, MemSize elemLen, std::int16_t srcType,
                        const void *source, const char *format)
{
    return varAppend(list, listType, elemLen, [&](void *holder, std::int16_t length) {
        return VarCopyMemoryVariable(srcType, source, format, listType, holder, length);
    });
}

bool varAppendAddress(void **list, const void *address, const char *format)
{
    return varAppend(list, DataTstring, 0, [&](void *holder, std::int16_t) {
        return VarFormatAddress(address, format, static_cast<String *>(holder));
    });
}

// ---- Start and stop -------------------------------------------------------------------------

RtnStatus VarInitialize()
{
    varReserveCVariables();
    varReserveUserKinds();
    return RtnOk;
}

RtnStatus VarTerminate()
{
    varClearPropHandlers();
    varFreeUserKinds();
    varFreeCVariables();
    varFreeGuiStores();
    return RtnOk;
}
