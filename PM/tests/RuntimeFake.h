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

// Every call of the object routers of dialogs, dialog items and menu items
// (DlgDialogActMsgRouter, DlgItemActMsgRouter, MnuItemActMsgRouter) since the last reset,
// with the object's class and handle.
struct FakeObjectRoute {
    SystemClass sysClass;
    HandleType object;
    ActMsgType msg;
    bool operator==(const FakeObjectRoute &) const = default;
};
const std::vector<FakeObjectRoute> &FakeObjectRoutes();
// Runs inside every object route, after it is recorded (record: the routed record).
void FakeOnObjectRoute(std::function<void(void *record, ActMsgType msg)> hook);
// Every MnuSetClearRadios call (item handles). The fake selects as the menu module does:
// nothing for a checked item, else the first checked radio sibling is cleared and the item
// set through the presentation layer.
const std::vector<HandleType> &FakeRadioSelections();

// Values that VarRetrieveValue gives for value strings that are not literals (a leading
// double quote); any other value string does not resolve.
void FakeSetValue(const std::string &valueString, const std::string &text);

// Clears the records, the hooks and the windows.
void FakeReset();
// Clears the routes and ticks recorded so far only.
void FakeClearRecords();

// The channel to other programs: a descriptor that the fake reports as the channel's
// (-1: none), and the number of times the layer served it.
void FakeSetChannelDescriptor(int fd);
int FakeChannelServes();
