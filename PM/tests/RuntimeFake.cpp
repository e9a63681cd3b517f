// RuntimeFake.cpp: the recording runtime of the presentation layer's tests.
#include "RuntimeFake.h"

#include <algorithm>
#include <map>
#include <unistd.h>

#include "ACTPRO.h"
#include "DLGPRO.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "MNUPRO.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

// One process-wide State holds both what the router, timer and lookup fakes record and what a test
// feeds them: hooks, windows and values. The layer's calls append to the lists and then run the
// matching hook, while lookups answer from the maps. FakeReset replaces the whole object, so a
// field added here is reset without further code.
struct State {
    std::vector<FakeRoute> routes;
    std::function<void(WNDREC *, ActMsgType)> onRoute;
    std::vector<std::string> ticks;
    std::function<void(const char *)> onTimer;
    std::map<HandleType, WNDREC *> windows;
    std::vector<FakeObjectRoute> objectRoutes;
    std::function<void(void *, ActMsgType)> onObjectRoute;
    std::vector<HandleType> radioSelections;
    std::map<std::string, std::string> values;
};

// Outlives FakeReset: the layer keeps watching what it was given at its start.
struct Channel {
    int fd = -1;
    bool open = false;
    int serves = 0;
};

Channel &channel()
{
    // Built on first use, so a call made during another file's static initialization still finds
    // it ready.
    static Channel c;
    return c;
}

State &state()
{
    static State s;
    return s;
}

}  // namespace

// Refers to the live list: later routes show up in it, and may invalidate iterators a test still
// holds.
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
// The map keeps the bare pointer, so the record must outlive its entry. A second window with the
// same handle replaces the first.
void FakeEnterWindow(WNDREC *window) { state().windows[window->handle] = window; }

void FakeLeaveWindow(const WNDREC *window)
{
    auto &windows = state().windows;
    auto it = windows.find(window->handle);
    // The handle alone is not enough: if another record has since been entered under it, that
    // newer entry stays.
    if (it != windows.end() && it->second == window)
        windows.erase(it);
}

const std::vector<FakeObjectRoute> &FakeObjectRoutes() { return state().objectRoutes; }
void FakeOnObjectRoute(std::function<void(void *, ActMsgType)> hook) { state().onObjectRoute = std::move(hook); }
const std::vector<HandleType> &FakeRadioSelections() { return state().radioSelections; }
void FakeSetValue(const std::string &valueString, const std::string &text) { state().values[valueString] = text; }

void FakeReset() { state() = State{}; }

// Object routes and radio selections go too, while hooks, windows and values stay, so a test can
// set up first and then record from an empty list.
void FakeClearRecords()
{
    state().routes.clear();
    state().ticks.clear();
    state().objectRoutes.clear();
    state().radioSelections.clear();
}

RtnStatus WndWindowActMsgRouter(WNDREC *window, ActMsgType actMsg, ArgsList)
{
    if (!window)
        return RtnOk;
    // Recording comes before the hook, so routes made inside the hook follow the one that caused
    // them. A null window leaves no record.
    state().routes.push_back({window->handle, actMsg});
    // A copy: the hook may replace itself.
    if (auto hook = state().onRoute)
        hook(window, actMsg);
    return RtnOk;
}

namespace {

// The hook gets an untyped record; the entry just appended to the object routes tells its class.
RtnStatus objectRoute(void *record, SystemClass sysClass, HandleType object, ActMsgType msg)
{
    if (!record)
        return RtnOk;
    state().objectRoutes.push_back({sysClass, object, msg});
    if (auto hook = state().onObjectRoute)
        hook(record, msg);
    return RtnOk;
}

}  // namespace

RtnStatus DlgDialogActMsgRouter(DLGREC *dialog, ActMsgType msg, ArgsList)
{
    // The handle is read before objectRoute can test for null, hence the check here; the
    // substitute handle is never recorded.
    return objectRoute(dialog, SysClassTdialog, dialog ? dialog->handle : HandleTnone, msg);
}

RtnStatus DlgItemActMsgRouter(DLGITMREC *item, ActMsgType msg, ArgsList)
{
    return objectRoute(item, SysClassTdialogitem, item ? item->handle : HandleTnone, msg);
}

RtnStatus MnuItemActMsgRouter(MNUITMREC *item, ActMsgType msg, ArgsList)
{
    return objectRoute(item, SysClassTmenuitem, item ? item->handle : HandleTnone, msg);
}

RtnStatus MnuSetClearRadios(MNUITMREC *item)
{
    if (!item)
        return RtnError;
    // Recorded before the state query, so selecting an item that is already checked counts as
    // well.
    state().radioSelections.push_back(item->handle);
    SHORT checked = 0;
    if (GuiQueryMenuRadioItemState(item, &checked) == RtnOk && checked)
        return RtnOk;
    MNUITMCHILDREN *siblings = MnuItmChildren(item->parent);
    // Without a child list from the parent, the search runs over the menu's own first-level items.
    MNUITMREC *sibling = siblings ? siblings->firstChild : item->menu ? item->menu->firstItem : nullptr;
    for (; sibling; sibling = sibling->next) {
        if (sibling == item || sibling->itemClass != MnuItmClassTradio)
            continue;
        if (GuiQueryMenuRadioItemState(sibling, &checked) == RtnOk && checked) {
            GuiClearMenuRadioItemState(sibling);
            // Stops at the first checked sibling, relying on at most one radio being checked in a
            // group.
            break;
        }
    }
    return GuiSetMenuRadioItemState(item);
}

// The window module's lookups over the window's object list.
void *WndGetObjectRecord(WNDREC *window, HandleType object, SystemClass sysClass, SubClass, const char *name)
{
    if (!window)
        return nullptr;
    const MemIndex count = MemListCount(window->objects);
    // A handle is a direct index into the object list. Once it is in range it decides alone: a
    // class mismatch gives null and the name is not tried.
    if (object > 0 && object < count) {
        const WNDOBJREC &entry = window->objects[object];
        return sysClass < 1 || entry.sysClass == sysClass ? entry.record : nullptr;
    }
    // Only a handle outside 1 to count - 1 gets here. Entry 0 is skipped, a null name ends the
    // search at once, and the first match in list order wins.
    for (MemIndex i = 1; name && i < count; ++i) {
        const WNDOBJREC &entry = window->objects[i];
        const char *resName = nullptr;
        if (entry.sysClass == SysClassTmenu || entry.sysClass == SysClassTpopup)
            resName = static_cast<MNUREC *>(entry.record)->resName;
        else if (entry.sysClass == SysClassTdialogitem)
            resName = static_cast<DLGITMREC *>(entry.record)->resName;
        else if (entry.sysClass == SysClassTmenuitem)
            resName = static_cast<MNUITMREC *>(entry.record)->resName;
        if (entry.record && (sysClass == SysClassTall || entry.sysClass == sysClass) && resName &&
            std::string(resName) == name)
            return entry.record;
    }
    return nullptr;
}

RtnStatus VarRetrieveValue(const char *value, const char *, std::int16_t dstType, void *destination,
                           std::int16_t length)
{
    if (!value || !destination)
        return RtnError;
    std::string text;
    if (*value == '"') {
        // Only the opening quote is dropped; a closing one would remain part of the text.
        text = value + 1;
    } else {
        auto it = state().values.find(value);
        if (it == state().values.end())
            return RtnError;
        text = it->second;
    }
    // The destination gets its own copy, because text ends with this call.
    if (dstType == DataTstring) {
        *static_cast<String *>(destination) = MemStrDup(text.c_str());
        return RtnOk;
    }
    if (dstType == DataTchararray && length > 0) {
        // The length includes the terminator: with length 4, "abcdef" gives min(6, 3) = 3, so
        // "abc" is copied and the zero goes to index 3.
        const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(length) - 1);
        std::copy_n(text.data(), n, static_cast<char *>(destination));
        static_cast<char *>(destination)[n] = '\0';
        return RtnOk;
    }
    // Numbers as the value module converts them.
    const char *source = text.c_str();
    // A string value is passed as the address of its pointer, hence &source; text must stay alive
    // until the conversion returns.
    return VarCopyMemoryVariable(DataTstring, &source, nullptr, dstType, destination, length);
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
    // Stores a copy of the name, so the record does not depend on the caller's buffer.
    state().ticks.emplace_back(name);
    if (auto hook = state().onTimer)
        hook(name);
    return RtnOk;
}

// May be set before or after opening: the descriptor is kept while the channel is closed and
// reported only while it is open.
void FakeSetChannelDescriptor(int fd) { channel().fd = fd; }
// Neither FakeReset nor reopening sets this back to zero, so compare it with a count taken
// earlier.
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
    // Reads until end of file, an error or no data. With a blocking descriptor whose writer is
    // still open, the loop would wait for more.
    char byte;
    // Takes what was written, as serving accepts the waiting connections.
    while (read(channel().fd, &byte, 1) == 1) {
    }
    return RtnOk;
}

// The message is neither kept nor delivered; only a null record changes the result.
RtnStatus ActPostTolmoMessage(const APPMSGREC *record) { return record ? RtnOk : RtnError; }
