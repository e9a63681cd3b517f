// VARPROF.cpp: profile variables: a key of a profile file, read and written as a text.
//
// The profile store is the system layer's (SYSPRO.h): a file name is a framework path, and
// without one the system profile is used. A read takes at most VarProfileReadBytes - 1
// bytes of the stored text, the room the profile read of the presentation layer gives it;
// the text is cut before a character that would not fit whole, so that a read never hands
// out half a UTF-8 sequence. A write refuses a reference without a key instead of passing
// it on: to the store, a missing key deletes the whole application.
//
// State: none.
#include "SYSPRO.h"
#include "ScopeExit.h"
#include "VAR_LOC.h"

namespace {

bool hasText(const char *text) { return text && text[0] != '\0'; }

// Cuts a UTF-8 text to at most `room` bytes without splitting a character.
void cutText(std::string &text, std::size_t room)
{
    if (text.size() <= room)
        return;
    std::size_t end = room;
    // Back over continuation bytes (10xxxxxx) to the start of the character cut in two.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
}

}  // namespace

RtnStatus VarRetrieveProfileVariable(const char *file, const char *application, const char *key,
                                     const char *format, std::int16_t dstType, void *destination,
                                     std::int16_t length)
{
    varNullify(dstType, destination);
    if (!destination || !hasText(application) || !hasText(key))
        return RtnError;
    std::string text;
    if (SysReadProfileString(file, application, key, &text) != RtnOk)
        return RtnError;
    cutText(text, VarProfileReadBytes - 1);
    const char *value = text.c_str();
    return VarCopyMemoryVariable(DataTstring, &value, format, dstType, destination, length);
}

RtnStatus VarModifyProfileVariable(const char *file, const char *application, const char *key, const char *,
                                   std::int16_t srcType, const void *source)
{
    if (!source || !hasText(application) || !hasText(key))
        return RtnError;
    String text = nullptr;
    if (VarFormatString(srcType, source, nullptr, &text) != RtnOk || !text)
        return RtnError;
    ScopeExit freeText([&] { varFreeText(text); });
    return SysWriteProfileString(file, application, key, text) == RtnOk ? RtnOk : RtnError;
}
