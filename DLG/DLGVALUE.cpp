// DLGVALUE.cpp: value strings, message parameters and property answers as the dialog
// module's files use them. No state.
#include <charconv>
#include <string_view>
#include <system_error>

#include "DLG_LOC.h"
#include "MEMPRO.h"
#include "VARPRO.h"

// ---- Value strings ---------------------------------------------------------------------------

bool dlgResolveText(const char *value, DlgText *text)
{
    if (!value)
        return false;
    if (VarRetrieveValue(value, nullptr, DataTstring, text->out(), 0) == RtnOk)
        return true;
    text->reset();
    return false;
}

bool dlgResolveShort(const char *value, SHORT *result)
{
    return value && VarRetrieveValue(value, nullptr, DataTshort, result, 0) == RtnOk;
}

bool dlgResolveLong(const char *value, LONG *result)
{
    return value && VarRetrieveValue(value, nullptr, DataTlong, result, 0) == RtnOk;
}

bool dlgResolveFloat(const char *value, float *result)
{
    return value && VarRetrieveValue(value, nullptr, DataTfloat, result, 0) == RtnOk;
}

// ---- Message parameters ----------------------------------------------------------------------

const char *dlgParamText(ArgsList params, MemIndex index)
{
    return index >= 0 && index < MemListCount(params) ? params[index] : nullptr;
}

// A parameter as a number: the whole text (blanks around it aside) must be one, so that a
// word does not become 0.
template <class T>
static bool paramNumber(ArgsList params, MemIndex index, T *result)
{
    const char *text = dlgParamText(params, index);
    if (!text)
        return false;
    std::string_view t = text;
    const auto first = t.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return false;
    t = t.substr(first, t.find_last_not_of(' ') - first + 1);
    if (!t.empty() && t.front() == '+')
        t.remove_prefix(1);
    T value{};
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || end != t.data() + t.size())
        return false;
    *result = value;
    return true;
}

bool dlgParamShort(ArgsList params, MemIndex index, SHORT *result) { return paramNumber(params, index, result); }
bool dlgParamLong(ArgsList params, MemIndex index, LONG *result) { return paramNumber(params, index, result); }
bool dlgParamFloat(ArgsList params, MemIndex index, float *result) { return paramNumber(params, index, result); }

bool dlgHasHelp(const HELPIDREC *help)
{
    return help && (help->type == HelpThelp || help->type == HelpTindex || (help->name && *help->name) ||
                    (help->file && *help->file));
}

// ---- Property answers ------------------------------------------------------------------------

RtnStatus DlgPropOut::put(std::int16_t srcType, const void *value) const
{
    if (destination)
        return VarCopyMemoryVariable(srcType, value, format, dstType, destination, length);
    if (!list)
        return RtnError;
    void *one = MemListMalloc(srcType, 1, 0);
    MemListInsert(&one, MemListMaxEntries, value);
    if (srcType == DataTstring) {
        // The list owns its texts: take a copy of the caller's.
        auto texts = static_cast<String *>(one);
        texts[0] = MemStrDup(texts[0]);
    }
    return putList(one);
}

RtnStatus DlgPropOut::putText(const char *text) const
{
    const char *value = text ? text : "";
    return put(DataTstring, &value);
}

RtnStatus DlgPropOut::none() const
{
    if (destination)
        VarNullifyMemoryVariable(dstType, destination);
    else if (list)
        return putList(nullptr);
    return RtnOk;
}

RtnStatus DlgPropOut::putList(void *values) const
{
    if (!list) {
        MemListFreeFree(values);
        return RtnError;
    }
    RtnStatus rc;
    if (MemListCount(values) == 0) {
        *list = MemListMalloc(dstType, 1, static_cast<MemSize>(length));
        rc = *list ? RtnOk : RtnError;
    } else {
        rc = VarCopyMemList(values, low < 0 ? 0 : low, high, format, dstType, list, static_cast<MemSize>(length));
    }
    if (values && MemListHeader(values)->type == DataTstring)
        MemListFreeFree(values);
    else
        MemListFree(values);
    return rc;
}
