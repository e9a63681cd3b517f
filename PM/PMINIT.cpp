// PMINIT.cpp: the presentation layer's start, its message loop and its stop; the
// process-wide presentation state.
//
// State: PMAttr and PMWnd (see PMINT.h); the QApplication, made here unless the program
// has one already (test programs make their own and keep it across many starts), and
// deleted by GuiTerminate only when made here; the quit request of the base window and
// the loop that runs. All of it lives on the one thread that called GuiInitialize.
#include <QtCore/QEventLoop>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QThread>
#include <QtGui/QFontMetrics>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "PMDRAW.h"
#include "PMWIN.h"

PMATTRREC PMAttr;
std::deque<PMWNDREC> PMWnd;

namespace {

// The code page of the framework's texts: UTF-8.
constexpr SHORT kCodePageUtf8 = 1208;
// Qt cannot tell how many buttons the mouse has; the framework's windows expect the
// codes of a two-button mouse for the right button.
constexpr SHORT kMouseButtons = 2;

struct Runtime {
    bool started = false;
    std::unique_ptr<QApplication> ownApp;
    int argc = 1;
    std::string arg0;
    char *argv[2] = {nullptr, nullptr};
    bool quitPosted = false;
    QEventLoop *loop = nullptr;
    int startLevel = 0;  // the loop level at GuiInitialize
    int loopLevel = 0;   // the level inside the outermost running GuiEventProcessor loop
};

Runtime &runtime()
{
    static Runtime r;
    return r;
}

// The first string of the process's command line, else the program file.
std::string programPath()
{
    std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
    std::string first;
    if (cmdline && std::getline(cmdline, first, '\0') && !first.empty())
        return first;
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

// Qt ends the process when it cannot reach a screen; without any way to one, fail here.
bool screenReachable()
{
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (const char *value = std::getenv(name); value && *value)
            return true;
    return false;
}

void measureScreen()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        PMAttr.screenWidth = screen->geometry().width();
        PMAttr.screenHeight = screen->geometry().height();
        PMAttr.colorBits = screen->depth();
    }
    const QFontMetrics metrics(QApplication::font());
    PMAttr.charWidth = std::max(1, metrics.averageCharWidth());
    PMAttr.charHeight = std::max(1, metrics.height() + std::max(0, metrics.leading()));
}

}  // namespace

// ---- Slots ---------------------------------------------------------------------------------

PMWNDREC *PMSlot(HandleType handle)
{
    return handle >= 0 && static_cast<std::size_t>(handle) < PMWnd.size() ? &PMWnd[handle] : nullptr;
}

PMWNDREC *PMWindowSlot(const WNDREC *window)
{
    PMWNDREC *slot = window ? PMSlot(window->handle) : nullptr;
    return slot && (slot->flags & PmSlotInUse) && slot->window == window ? slot : nullptr;
}

PMWNDREC *PMLiveSlot(HandleType handle, PmHandle client)
{
    PMWNDREC *slot = PMSlot(handle);
    return slot && (slot->flags & PmSlotInUse) && client != PmNoHandle && slot->client == client ? slot : nullptr;
}

std::string PMProgramName(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

// ---- Message loop --------------------------------------------------------------------------

void PMPostQuit()
{
    Runtime &r = runtime();
    r.quitPosted = true;
    if (!qApp)
        return;
    QMetaObject::invokeMethod(
        qApp,
        [] {
            Runtime &rt = runtime();
            if (rt.quitPosted && rt.loop) {
                rt.quitPosted = false;
                rt.loop->exit(0);
            }
        },
        Qt::QueuedConnection);
}

RtnStatus GuiEventProcessor()
{
    Runtime &r = runtime();
    if (!r.started)
        return RtnError;
    if (r.quitPosted) {
        r.quitPosted = false;
        return RtnOk;
    }
    QEventLoop loop;
    const bool outermost = r.loop == nullptr;
    QScopedValueRollback<int> level(r.loopLevel, outermost ? QThread::currentThread()->loopLevel() + 1 : r.loopLevel);
    QScopedValueRollback<QEventLoop *> running(r.loop, &loop);
    loop.exec();
    return RtnOk;
}

int PMDispatchLoopLevel()
{
    const Runtime &r = runtime();
    return r.loop ? r.loopLevel : r.startLevel;
}

// ---- Start and stop ------------------------------------------------------------------------

RtnStatus GuiInitialize()
{
    Runtime &r = runtime();
    if (r.started)
        return RtnError;
    if (QCoreApplication::instance() && !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return RtnError;  // a program without widgets
    if (!qApp) {
        if (!screenReachable())
            return RtnError;
        r.arg0 = programPath();
        r.argv[0] = r.arg0.data();
        r.argc = 1;
        r.ownApp = std::make_unique<QApplication>(r.argc, r.argv);
    }
    // Windows end when the framework removes them, not when the user closes the last one.
    QApplication::setQuitOnLastWindowClosed(false);
    r.started = true;
    r.quitPosted = false;
    r.startLevel = QThread::currentThread()->loopLevel();

    PMWnd.clear();
    PMWnd.push_back(PMWNDREC{});
    PMWnd[0].user = new PMUSERREC{};

    PMAttr = PMATTRREC{};
    PMAttr.fontOldest = -1;
    PMAttr.fontNewest = -1;
    measureScreen();
    PMAttr.codePage = kCodePageUtf8;
    PMAttr.mouseButtons = kMouseButtons;
    PMTimerInitialize();
    PMbitmapInitialize();

    PMAttr.programName = PMProgramName(r.ownApp ? r.arg0 : programPath());
    if (!PMAttr.programName.empty()) {
        PMAttr.helpFile = PMAttr.programName + ".hlp";
        PMAttr.helpLibrary = PMAttr.helpFile;
        PMCreateHelpInstance();
    }

    PMAppMsgInitialize();
    GuiSetCursorType(CursorTdefault);
    return RtnOk;
}

RtnStatus GuiTerminate()
{
    Runtime &r = runtime();
    if (!r.started)
        return RtnOk;
    PMAppMsgTerminate();
    for (std::size_t h = 1; h < PMWnd.size(); ++h)
        PMDestroySlot(static_cast<HandleType>(h));
    if (!PMWnd.empty())
        delete PMWnd[0].user;
    PMWnd.clear();
    PMAttr.fonts.clear();
    PMTimerTerminate();
    PMDestroyHelpInstance();
    PMbitmapTerminate();
    PMPointerTerminate();

    // Nothing of the framework may outlive the application object: what was removed
    // goes now, and whatever is left with it.
    PMRetireAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PMDeleteFrames();
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    PMAttr = PMATTRREC{};
    r.quitPosted = false;
    r.started = false;
    r.ownApp.reset();
    return RtnOk;
}
