// PMTIMER.cpp: the system timers behind the named timers of the runtime engine.
//
// State: the timer list of PMAttr and one Qt object (the timer host) whose Qt timers
// tick them, both from PMTimerInitialize to PMTimerTerminate. The host stands in for the
// base window's client, which receives every timer of the program: it exists before the
// base window does and until the layer stops, and a tick goes the way of a timer message
// to a window (the id check and ActProcessTimer).
//
// Ids: each start takes the next id of a counter that goes from 0 to 32766 and then
// starts again at 0; an id that a running timer still holds is passed over, so no two
// running timers ever share one.
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimerEvent>

#include <algorithm>
#include <cstring>

#include "ACTPRO.h"
#include "PMINT.h"

namespace {

class TimerHost : public QObject {
protected:
    void timerEvent(QTimerEvent *event) override
    {
        const auto &timers = PMAttr.timers;
        const auto it = std::find_if(timers.begin(), timers.end(),
                                     [event](const PMTIMERREC &t) { return t.qtTimer == event->timerId(); });
        if (it == timers.end()) {
            QObject::timerEvent(event);
            return;
        }
        PMProcessTimerTick(it->id);
    }
};

QPointer<TimerHost> &host()
{
    static QPointer<TimerHost> h;
    return h;
}

auto findByName(const char *name)
{
    return std::find_if(PMAttr.timers.begin(), PMAttr.timers.end(),
                        [name](const PMTIMERREC &t) { return std::strcmp(t.name.c_str(), name) == 0; });
}

bool idInUse(USHORT id)
{
    return std::any_of(PMAttr.timers.begin(), PMAttr.timers.end(), [id](const PMTIMERREC &t) { return t.id == id; });
}

// The next id no running timer holds; false when all of them are held.
bool takeId(USHORT *id)
{
    for (int tries = 0; tries <= PmTimerIdLast; ++tries) {
        USHORT next = static_cast<USHORT>(PMAttr.nextTimerId + 1);
        if (next > PmTimerIdLast)
            next = 0;
        PMAttr.nextTimerId = next;
        if (!idInUse(next)) {
            *id = next;
            return true;
        }
    }
    return false;
}

}  // namespace

void PMTimerInitialize()
{
    PMAttr.timers.clear();
    host() = new TimerHost;
}

void PMTimerTerminate()
{
    if (TimerHost *h = host())
        for (const PMTIMERREC &t : PMAttr.timers)
            h->killTimer(t.qtTimer);
    PMAttr.timers.clear();
    delete host().data();
}

bool PMProcessTimerTick(LONG id)
{
    if (id < 0 || id > PmTimerIdLast)
        return false;
    auto &timers = PMAttr.timers;
    const auto it = std::find_if(timers.begin(), timers.end(), [id](const PMTIMERREC &t) { return t.id == id; });
    if (it == timers.end())
        return false;
    if (++it->tickCount >= it->ticksPerEvent) {
        it->tickCount = 0;
        // The tick may stop or restart this very timer: hand over a name of our own.
        const std::string name = it->name;
        ActProcessTimer(name.c_str());
    }
    return true;
}

RtnStatus GuiInitiateTimer(const char *name, LONG interval)
{
    TimerHost *h = host();
    if (!name || interval < 1 || !h)
        return RtnError;
    GuiTerminateTimer(name);
    USHORT id = 0;
    if (!takeId(&id))
        return RtnError;
    const int qtTimer = h->startTimer(interval);
    if (qtTimer == 0)
        return RtnError;
    PMAttr.timers.push_back(PMTIMERREC{name, 1, 0, interval, id, qtTimer});
    return RtnOk;
}

RtnStatus GuiTerminateTimer(const char *name)
{
    if (!name)
        return RtnError;
    const auto it = findByName(name);
    if (it == PMAttr.timers.end())
        return RtnError;
    if (TimerHost *h = host())
        h->killTimer(it->qtTimer);
    PMAttr.timers.erase(it);
    return RtnOk;
}
