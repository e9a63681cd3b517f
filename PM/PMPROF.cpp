// PMPROF.cpp: profile strings, through the framework's profile store (SYSPRO.h): a named
// profile file, or the system profile when no file is named.
#include <algorithm>
#include <string>

#include "GUIPRO.h"
#include "SYSPRO.h"

namespace {

// Reads need room for one byte of text and its end beyond what the platform reserves.
constexpr LONG kSmallestBuffer = 3;

bool named(const char *text) { return text && *text; }

// The longest head of the text that fits in size - 1 bytes without cutting a UTF-8
// character.
std::size_t fitting(const std::string &text, std::size_t size)
{
    std::size_t n = std::min(text.size(), size - 1);
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

}  // namespace

RtnStatus GuiWriteProfileString(const char *file, const char *application, const char *key, const char *text)
{
    if (!named(application))
        return RtnError;
    return SysWriteProfileString(named(file) ? file : nullptr, application, key, text) == RtnOk ? RtnOk
                                                                                                 : RtnError;
}

RtnStatus GuiReadProfileString(const char *file, const char *application, const char *key, LONG size,
                               char *buffer)
{
    if (buffer && size > 0)
        buffer[0] = '\0';
    if (!named(application) || !named(key) || !buffer || size < kSmallestBuffer)
        return RtnError;
    std::string value;
    if (SysReadProfileString(named(file) ? file : nullptr, application, key, &value) != RtnOk)
        return RtnError;
    const std::size_t n = fitting(value, static_cast<std::size_t>(size));
    value.copy(buffer, n);
    buffer[n] = '\0';
    return RtnOk;
}
