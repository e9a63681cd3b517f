// RuntimeFake.h: a recording stand-in for the runtime functions that the presentation
// layer calls (the window router, the window lookup and the timer tick), so that the
// layer is tested on its own.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "TOLMO.h"

struct FakeRoute {
    HandleType window;
    ActMsgType msg;
};

// Every WndWindowActMsgRouter call since the last reset.
const std::vector<FakeRoute> &FakeRoutes();
// The messages routed to one window, in order.
std::vector<ActMsgType> FakeRoutesOf(HandleType window);
// Runs inside every routed message, after it is recorded.
void FakeOnRoute(std::function<void(WNDREC *window, ActMsgType msg)> hook);

// Names given to ActProcessTimer, in order; a hook runs inside each tick.
const std::vector<std::string> &FakeTimerTicks();
void FakeOnTimer(std::function<void(const char *name)> hook);

// Windows that WndGetWindowRecord finds by handle.
void FakeEnterWindow(WNDREC *window);
void FakeLeaveWindow(const WNDREC *window);

// Clears the records, the hooks and the windows.
void FakeReset();
// Clears the routes and ticks recorded so far only.
void FakeClearRecords();

// The channel to other programs: a descriptor that the fake reports as the channel's
// (-1: none), and the number of times the layer served it.
void FakeSetChannelDescriptor(int fd);
int FakeChannelServes();
