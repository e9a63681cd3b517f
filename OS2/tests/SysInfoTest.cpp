// The current date and time in the framework's forms, from an injected clock.
#include <sys/utsname.h>


#include "TempDrive.h"

namespace {

// FixedClock takes no arguments, so the time it reports has to lie outside it. Tests set it, in
// seconds since 1970 UTC, before they call a getter.
std::int64_t fixedNow = 0;
std::int64_t FixedClock() { return fixedNow; }

// timegm reads the fields as UTC whatever TZ says; mktime would apply the local zone and hide the
// shift that LocalTimeFollowsTheTimeZone checks. struct tm counts years from 1900 and months from
// 0, hence the two subtractions.
std::int64_t Utc(int year, int month, int day, int hour, int minute, int second)
{
    struct tm tm {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return timegm(&tm);
}

class SysClock : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        SysSetClock(FixedClock);
    }
    // Clock and time zone are shared by the whole process, so both are put back here even after a
    // failed test; otherwise the EST5 of one test would shift the times in others.
    void TearDown() override
    {
        SysSetClock(nullptr);
        setenv("TZ", "UTC", 1);
        tzset();
    }
    static std::string Text(RtnStatus (*get)(String *))
    {
        Owned text;
        EXPECT_EQ(get(&text), RtnOk);
        return text.str();
    }
};

TEST_F(SysClock, DateAndTimeTexts)
{
    fixedNow = Utc(1996, 1, 3, 14, 5, 9);
    EXPECT_EQ(Text(SysGetCurrentDate), "01-03-96");
    EXPECT_EQ(Text(SysGetCurrentTime), "14:05:09");
    EXPECT_EQ(Text(SysGetCurrentDay), "WEDNESDAY");
    EXPECT_EQ(Text(SysGetCurrentMonth), "JANUARY");
    SHORT year = 0;
    EXPECT_EQ(SysGetCurrentYear(&year), RtnOk);
    EXPECT_EQ(year, 1996);

    SYSDATEREC date{};
    // Starting at -1 shows that each field is really written, the fraction of 0 included.
    SYSTIMEREC time{-1, -1, -1, -1};
    ASSERT_EQ(SysGetDateTime(&date, &time), RtnOk);
    EXPECT_EQ(date.year, 1996);  // the full year here
    EXPECT_EQ(date.month, 1);
    EXPECT_EQ(date.day, 3);
    EXPECT_EQ(time.hour, 14);
    EXPECT_EQ(time.minute, 5);
    EXPECT_EQ(time.second, 9);  // every second, not two-second steps
    EXPECT_EQ(time.fraction, 0);
    // The date may be left out, but a null time is an error, as FailuresLeaveOutputsAlone shows.
    EXPECT_EQ(SysGetDateTime(nullptr, &time), RtnOk);

    fixedNow = Utc(2009, 12, 31, 0, 0, 0);
    EXPECT_EQ(Text(SysGetCurrentDate), "12-31-09");
    EXPECT_EQ(Text(SysGetCurrentTime), "00:00:00");
    EXPECT_EQ(Text(SysGetCurrentMonth), "DECEMBER");
}

TEST_F(SysClock, EveryDayAndMonthHasItsName)
{
    const char *days[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
    for (int i = 0; i < 7; ++i) {
        // i runs from 0 to 6, so the dates are 7 to 13 January, Sunday to Saturday.
        fixedNow = Utc(1996, 1, 7 + i, 12, 0, 0);  // 7 January 1996 was a Sunday
        EXPECT_EQ(Text(SysGetCurrentDay), days[i]);
    }
    const char *months[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                            "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    for (int i = 0; i < 12; ++i) {
        fixedNow = Utc(2001, i + 1, 15, 12, 0, 0);
        EXPECT_EQ(Text(SysGetCurrentMonth), months[i]);
    }
}

TEST_F(SysClock, LocalTimeFollowsTheTimeZone)
{
    fixedNow = Utc(1996, 1, 3, 2, 5, 9);
    // In TZ notation EST5 lies five hours behind UTC, so 02:05:09 on 3 January becomes 21:05:09 on
    // the 2nd. Date and weekday have to move along with the hour.
    setenv("TZ", "EST5", 1);
    tzset();
    EXPECT_EQ(Text(SysGetCurrentDate), "01-02-96");
    EXPECT_EQ(Text(SysGetCurrentTime), "21:05:09");
    EXPECT_EQ(Text(SysGetCurrentDay), "TUESDAY");
}

TEST_F(SysClock, FailuresLeaveOutputsAlone)
{
    fixedNow = Utc(1996, 1, 3, 14, 5, 9);
    SYSDATEREC date{1, 2, 3};
    // The missing time has to be noticed before the date is filled in, or the caller would be left
    // with half a result.
    EXPECT_EQ(SysGetDateTime(&date, nullptr), RtnError);
    EXPECT_EQ(date.year, 1);
    EXPECT_EQ(date.month, 2);
    EXPECT_EQ(date.day, 3);
    for (auto get : {SysGetCurrentDate, SysGetCurrentTime, SysGetCurrentDay, SysGetCurrentMonth, SysGetOperatingSystem})
        EXPECT_EQ(get(nullptr), RtnError);
    EXPECT_EQ(SysGetCurrentYear(nullptr), RtnError);

    // A time that local time cannot hold.
    fixedNow = INT64_MAX;
    // So many seconds lead to a year that the int in struct tm cannot hold, so the conversion
    // fails and each getter has to report it.
    for (auto get : {SysGetCurrentDate, SysGetCurrentTime, SysGetCurrentDay, SysGetCurrentMonth}) {
        Owned text;
        EXPECT_EQ(get(&text), RtnError);
        EXPECT_EQ(text.text, nullptr);
    }
    SHORT year = 7;
    EXPECT_EQ(SysGetCurrentYear(&year), RtnError);
    EXPECT_EQ(year, 7);
    SYSTIMEREC time{1, 2, 3, 4};
    EXPECT_EQ(SysGetDateTime(&date, &time), RtnError);
    EXPECT_EQ(time.hour, 1);
}

TEST_F(SysClock, SystemClockComesBack)
{
    SysSetClock(nullptr);
    std::int64_t before = std::time(nullptr);
    std::int64_t now = SysNow();
    EXPECT_GE(now, before);
    // Five seconds of slack for a slow machine.
    EXPECT_LE(now, before + 5);
}

TEST(SysInfo, OperatingSystemNamesTheKernelAndItsVersion)
{
    Owned text;
    ASSERT_EQ(SysGetOperatingSystem(&text), RtnOk);
    struct utsname name;
    ASSERT_EQ(uname(&name), 0);
    int major = -1, minor = -1;
    // Only the first two numbers of the release count: "6.1.0-13" gives 6 and 1, and the rest is
    // ignored.
    ASSERT_EQ(std::sscanf(name.release, "%d.%d", &major, &minor), 2) << name.release;
    EXPECT_EQ(text.str(), std::string(name.sysname) + " " + std::to_string(major) + "." + std::to_string(minor));
    EXPECT_LT(text.str().size(), 20u);
}

TEST(SysInfo, StartAndStopDoNothing)
{
    EXPECT_EQ(SysInitialize(), RtnOk);
    EXPECT_EQ(SysTerminate(), RtnOk);
}

}  // namespace
