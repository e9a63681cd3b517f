// ACTTIMER.cpp: named timers.
//
// A named timer belongs to a window and ticks through a presentation-layer timer of the
// same name (GuiInitiateTimer); each tick (ActProcessTimer) sends the timer action message,
// with the timer's name as its one parameter, to the window. A timer whose start time lies
// ahead waits, without a presentation-layer timer, for the agent: a one-minute timer that
// starts every waiting timer whose time has come.
//
// Times of day are milliseconds since midnight; each start and stop is also kept as an
// absolute time (milliseconds since the epoch, from SysNow), and the ticks compare those.
// So a stop that lies past midnight (a duration that runs over it, or a stop time of day
// at or before the start, which means that time on the next day) comes when it should,
// where a comparison of times of day alone would never or at once stop the timer. The clock
// counts whole seconds: a stop is never early and at most a second late.
//
// Handlers of timer messages may start and stop timers, the one that ticks included. The
// list is therefore never walked while a message is out: a tick copies what it needs, and
// the agent collects the serials of the timers that are due and looks each one up again
// before it starts it.
//
// State: the timers in order of creation, each with a serial of its own; whether the agent
// runs. From the first start to ActTerminate.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ACTPRO.h"
#include "ACT_LOC.h"
#include "GUIPRO.h"
#include "SYSPRO.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

constexpr ULONG TimerFpending = 0x1;  // waits for its start
constexpr ULONG TimerFstop = 0x2;     // has a stop time
constexpr std::int64_t DayMs = 24 * 3600000;
constexpr HandleType BaseWindow = 1;

struct ActTimerRec {
    std::string name;
    HandleType window;
    ULONG flags;
    LONG interval;
    LONG start;  // since midnight, while the start is pending
    LONG stop;   // since midnight
    std::int64_t startAt;
    std::int64_t stopAt;
    ULONG serial;
};

std::vector<ActTimerRec> timers;
ULONG lastSerial = 0;
SHORT agentTimerMode = 0;  // 1 while the agent runs

struct Now {
    std::int64_t at;   // since the epoch
    std::int64_t day;  // since midnight (local time)
};

Now now()
{
    Now n{SysNow() * 1000, 0};
    SYSTIMEREC time{};
    if (SysGetDateTime(nullptr, &time) == RtnOk)
        n.day = time.hour * 3600000LL + time.minute * 60000LL + time.second * 1000LL;
    return n;
}

// Milliseconds from the time of day `from` to the next `to`, a whole day when they are
// equal: a stop time names the next such time after the start.
std::int64_t untilNext(std::int64_t to, std::int64_t from)
{
    std::int64_t d = ((to - from) % DayMs + DayMs) % DayMs;
    return d == 0 ? DayMs : d;
}

LONG clampToLong(std::int64_t v)
{
    return static_cast<LONG>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

std::vector<ActTimerRec>::iterator byName(const char *name)
{
    return std::find_if(timers.begin(), timers.end(), [&](const ActTimerRec &t) { return t.name == name; });
}

std::vector<ActTimerRec>::iterator bySerial(ULONG serial)
{
    return std::find_if(timers.begin(), timers.end(), [&](const ActTimerRec &t) { return t.serial == serial; });
}

// Stops the presentation-layer timer of a running timer and forgets the record.
void forget(std::vector<ActTimerRec>::iterator it)
{
    if (!(it->flags & TimerFpending))
        GuiTerminateTimer(it->name.c_str());
    timers.erase(it);
}

// Sends the timer message to the window (ignored when the window no longer exists). The
// name is a copy: the handler may stop or replace the timer.
void sendTick(std::string name, HandleType window)
{
    WNDREC *record = WndGetWindowRecord(window, nullptr);
    if (!record)
        return;
    ActList params;
    params.append(name.c_str());
    WndWindowActMsgRouter(record, ActMsgTtimer, params.get());
}

void agentTick(const Now &n)
{
    std::vector<ULONG> due;
    for (const ActTimerRec &t : timers)
        if ((t.flags & TimerFpending) && t.startAt < n.at)
            due.push_back(t.serial);
    for (ULONG serial : due) {
        auto it = bySerial(serial);
        if (it == timers.end() || !(it->flags & TimerFpending))
            continue;
        if (GuiInitiateTimer(it->name.c_str(), it->interval) != RtnOk) {
            timers.erase(it);  // it can never tick
            continue;
        }
        it->flags &= ~TimerFpending;
        it->start = 0;
        sendTick(it->name, it->window);
    }
}

LONG timeValue(const TIMEVALUEREC *time, bool *ok)
{
    if (!time)
        return 0;
    constexpr std::int64_t scale[] = {3600000, 60000, 1000, 1};
    const ValuePtr parts[] = {time->hour, time->minute, time->second, time->millisecond};
    std::int64_t total = 0;
    for (int i = 0; i < 4; ++i) {
        if (!parts[i])
            continue;
        LONG v = 0;
        if (!actEvaluateNumber(parts[i], DataTlong, &v)) {
            *ok = false;
            continue;
        }
        total += v * scale[i];
    }
    return clampToLong(total);
}

}  // namespace

// Reads a time value for the initiate-timer action: false when a part is given but does
// not evaluate.
bool actTimeValue(const TIMEVALUEREC *time, LONG *ms)
{
    bool ok = true;
    *ms = timeValue(time, &ok);
    return ok;
}

LONG ActTimeValuesToMS(const TIMEVALUEREC *time)
{
    bool ok = true;
    return timeValue(time, &ok);
}

RtnStatus ActInitiateTimer(const char *name, const char *wndName, HandleType wndHandle, LONG interval, LONG start,
                           LONG stop, LONG duration)
{
    if (!name || !*name || interval < 1 || std::strcmp(name, ActAgentTimerName) == 0)
        return RtnError;
    ActTerminateTimer(name);

    Now n = now();
    ActTimerRec t{name, 0, 0, interval, 0, 0, n.at, 0, 0};
    std::int64_t fromDay = n.day;
    if (start > n.day) {
        t.flags |= TimerFpending;
        t.start = start;
        t.startAt = n.at + (start - n.day);
        fromDay = start;
    }
    if (stop != 0) {
        t.flags |= TimerFstop;
        t.stop = stop;
        t.stopAt = t.startAt + untilNext(stop, fromDay);
    } else if (duration != 0) {
        t.flags |= TimerFstop;
        t.stopAt = t.startAt + duration;
        t.stop = static_cast<LONG>(((fromDay + duration) % DayMs + DayMs) % DayMs);
    }

    if (wndName && *wndName) {
        const WNDREC *w = WndGetWindowRecord(HandleTnone, wndName);
        t.window = w ? w->handle : HandleTnone;
    } else {
        t.window = wndHandle;
    }
    if (t.window == HandleTnone)
        t.window = BaseWindow;

    if (!(t.flags & TimerFpending)) {
        if (GuiInitiateTimer(name, interval) != RtnOk)
            return RtnError;
    } else if (!agentTimerMode) {
        if (GuiInitiateTimer(ActAgentTimerName, ActAgentTimerInterval) != RtnOk)
            return RtnError;
        agentTimerMode = 1;
    }
    t.serial = ++lastSerial;
    timers.push_back(std::move(t));
    return RtnOk;
}

RtnStatus ActTerminateTimer(const char *name)
{
    if (!name)
        return RtnError;
    auto it = byName(name);
    if (it == timers.end())
        return RtnError;
    forget(it);
    ActCheckAgentTimerMode();
    return RtnOk;
}

RtnStatus ActRemoveWindowTimers(HandleType window)
{
    for (auto it = timers.begin(); it != timers.end();) {
        if (it->window != window) {
            ++it;
            continue;
        }
        if (!(it->flags & TimerFpending))
            GuiTerminateTimer(it->name.c_str());
        it = timers.erase(it);
    }
    ActCheckAgentTimerMode();
    return RtnOk;
}

RtnStatus ActProcessTimer(const char *name)
{
    if (!name)
        return RtnError;
    SysReapProcesses();
    Now n = now();
    if (std::strcmp(name, ActAgentTimerName) == 0) {
        agentTick(n);
        return RtnOk;
    }
    auto it = byName(name);
    if (it == timers.end() || (it->flags & TimerFpending))
        return RtnOk;
    if ((it->flags & TimerFstop) && it->stopAt < n.at) {
        ActTerminateTimer(name);
        return RtnOk;
    }
    sendTick(it->name, it->window);
    return RtnOk;
}

RtnStatus ActCheckAgentTimerMode()
{
    if (!agentTimerMode)
        return RtnOk;
    bool waiting = std::any_of(timers.begin(), timers.end(), [](const ActTimerRec &t) {
        return (t.flags & TimerFpending) != 0;
    });
    if (!waiting) {
        GuiTerminateTimer(ActAgentTimerName);
        agentTimerMode = 0;
    }
    return RtnOk;
}

// At shut-down the presentation layer has already gone with its timers.
void actFreeTimers()
{
    timers = {};
    agentTimerMode = 0;
}
