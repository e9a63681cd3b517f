// RuntimeFake.cpp: the recording runtime of the presentation layer's tests.
#include "RuntimeFake.h"

#include <algorithm>
#include <map>
#include <unistd.h>

#include "ACTPRO.h"
#include "WNDPRO.h"

namespace {

struct State {
    std::vector<FakeRoute> routes;
    std::function<void(WNDREC *, ActMsgType)> onRoute;
    std::vector<std::string> ticks;
    std::function<void(const char *)> onTimer;
    std::map<HandleType, WNDREC *> windows;
};

// Outlives FakeReset: the layer keeps watching what it was given at its start.
struct Channel {
    int fd = -1;
    bool open = false;
    int serves = 0;
};

Channel &channel()
{
    static Channel c;
    return c;
}

State &state()
{
    static State s;
    return s;
}

}  // namespace

const std::vector<FakeRoute> &FakeRoutes() { return state().routes; }

std::vector<ActMsgType> FakeRoutesOf(HandleType window)
{
    std::vector<ActMsgType> msgs;
    for (const FakeRoute &r : state().routes)
        if (r.window == window)
            msgs.push_back(r.msg);
    return msgs;
}

void FakeOnRoute(std::function<void(WNDREC *, ActMsgType)> hook) { state().onRoute = std::move(hook); }
const std::vector<std::string> &FakeTimerTicks() { return state().ticks; }
void FakeOnTimer(std::function<void(const char *)> hook) { state().onTimer = std::move(hook); }
void FakeEnterWindow(WNDREC *window) { state().windows[window->handle] = window; }

void FakeLeaveWindow(const WNDREC *window)
{
    auto &windows = state().windows;
    auto it = windows.find(window->handle);
    if (it != windows.end() && it->second == window)
        windows.erase(it);
}

void FakeReset() { state() = State{}; }

void FakeClearRecords()
{
    state().routes.clear();
    state().ticks.clear();
}

RtnStatus WndWindowActMsgRouter(WNDREC *window, ActMsgType actMsg, ArgsList)
{
    if (!window)
        return RtnOk;
    state().routes.push_back({window->handle, actMsg});
    // A copy: the hook may replace itself.
    if (auto hook = state().onRoute)
        hook(window, actMsg);
    return RtnOk;
}

WNDREC *WndGetWindowRecord(HandleType handle, const char *)
{
    auto &windows = state().windows;
    auto it = windows.find(handle);
    return it == windows.end() ? nullptr : it->second;
}

RtnStatus ActProcessTimer(const char *name)
{
    if (!name)
        return RtnError;
    state().ticks.emplace_back(name);
    if (auto hook = state().onTimer)
        hook(name);
    return RtnOk;
}

void FakeSetChannelDescriptor(int fd) { channel().fd = fd; }
int FakeChannelServes() { return channel().serves; }

RtnStatus ActOpenTolmoChannel(const char *)
{
    channel().open = true;
    return RtnOk;
}

RtnStatus ActCloseTolmoChannel()
{
    channel().open = false;
    return RtnOk;
}

int ActTolmoChannelDescriptor() { return channel().open ? channel().fd : -1; }

RtnStatus ActServeTolmoChannel()
{
    if (!channel().open)
        return RtnError;
    ++channel().serves;
    char byte;
    // Takes what was written, as serving accepts the waiting connections.
    while (read(channel().fd, &byte, 1) == 1) {
    }
    return RtnOk;
}

RtnStatus ActPostTolmoMessage(const APPMSGREC *record) { return record ? RtnOk : RtnError; }
