// SYSINFO.cpp: the current date and time (local time), the operating system's name and
// version, and the module's start and stop entries.
//
// File-scope state: the clock, the system clock unless a test installs another
// (SysSetClock). Names of days and months are fixed English capitals, whatever the
// locale; numbers are printed by hand-picked formats, never by the locale's date forms.
#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <ctime>

#include "MEMPRO.h"
#include "SYSINT.h"

namespace {

constexpr std::size_t NameTextSize = 10;  // "WEDNESDAY" and "SEPTEMBER" with their zero
constexpr std::size_t DateTextSize = 10;  // "MM-DD-YY", "HH:MM:SS"
constexpr std::size_t SystemTextSize = 20;

constexpr const char *DayNames[7] = {"SUNDAY",   "MONDAY", "TUESDAY",  "WEDNESDAY",
                                     "THURSDAY", "FRIDAY", "SATURDAY"};
constexpr const char *MonthNames[12] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                        "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

std::int64_t systemClock() { return static_cast<std::int64_t>(std::time(nullptr)); }

// The clock of every date and time function; tests replace it.
SysClockFn clockFn = systemClock;

// The current time broken into local time. false when it cannot be formed.
bool localNow(struct tm *tm)
{
    std::int64_t now = SysNow();
    auto t = static_cast<time_t>(now);
    return static_cast<std::int64_t>(t) == now && localtime_r(&t, tm) != nullptr;
}

// A new text of the given allocation size holding the printed form (cut to fit).
template <class... Args>
String printed(std::size_t size, const char *format, Args... args)
{
    char work[160];
    int length = std::snprintf(work, sizeof work, format, args...);
    std::size_t kept = length < 0 ? 0 : std::min(static_cast<std::size_t>(length), size - 1);
    auto *text = static_cast<char *>(MemMalloc(size));
    std::memcpy(text, work, kept);
    text[kept] = '\0';
    return text;
}

}  // namespace

void SysSetClock(SysClockFn clock) { clockFn = clock ? clock : systemClock; }

std::int64_t SysNow() { return clockFn(); }

RtnStatus SysGetCurrentDate(String *text)
{
    struct tm tm;
    if (!text)
        return RtnError;
    *text = nullptr;
    if (!localNow(&tm))
        return RtnError;
    *text = printed(DateTextSize, "%02d-%02d-%02d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year % 100);
    return RtnOk;
}

RtnStatus SysGetCurrentTime(String *text)
{
    struct tm tm;
    if (!text)
        return RtnError;
    *text = nullptr;
    if (!localNow(&tm))
        return RtnError;
    *text = printed(DateTextSize, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    return RtnOk;
}

RtnStatus SysGetCurrentDay(String *text)
{
    struct tm tm;
    if (!text)
        return RtnError;
    *text = nullptr;
    if (!localNow(&tm) || tm.tm_wday < 0 || tm.tm_wday > 6)
        return RtnError;
    *text = printed(NameTextSize, "%s", DayNames[tm.tm_wday]);
    return RtnOk;
}

RtnStatus SysGetCurrentMonth(String *text)
{
    struct tm tm;
    if (!text)
        return RtnError;
    *text = nullptr;
    if (!localNow(&tm) || tm.tm_mon < 0 || tm.tm_mon > 11)
        return RtnError;
    *text = printed(NameTextSize, "%s", MonthNames[tm.tm_mon]);
    return RtnOk;
}

RtnStatus SysGetCurrentYear(SHORT *year)
{
    struct tm tm;
    if (!year || !localNow(&tm))
        return RtnError;
    *year = static_cast<SHORT>(tm.tm_year + 1900);
    return RtnOk;
}

RtnStatus SysGetDateTime(SYSDATEREC *date, SYSTIMEREC *time)
{
    struct tm tm;
    if (!time || !localNow(&tm))
        return RtnError;
    if (date)
        *date = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
    *time = {tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
    return RtnOk;
}

RtnStatus SysGetOperatingSystem(String *text)
{
    if (!text)
        return RtnError;
    *text = nullptr;
    struct utsname name;
    if (uname(&name) != 0)
        return RtnError;
    // The kernel's release begins with its major and minor version ("6.1.0-18-amd64").
    char *end = nullptr;
    long major = std::strtol(name.release, &end, 10);
    long minor = (end && *end == '.') ? std::strtol(end + 1, nullptr, 10) : 0;
    *text = printed(SystemTextSize, "%s %d.%d", name.sysname, static_cast<int>(major), static_cast<int>(minor));
    return RtnOk;
}

// Nothing to start or stop: the drive table loads on first use.
RtnStatus SysInitialize() { return RtnOk; }

RtnStatus SysTerminate() { return RtnOk; }
