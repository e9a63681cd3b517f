// PMINIT.cpp: the presentation layer's start, its message loop and its stop; the
// process-wide presentation state.
//
// State: PMAttr and PMWnd (see PMINT.h); the QApplication, made here unless the program
// has one already (test programs make their own and keep it across many starts), and
// deleted by GuiTerminate only when made here; the quit request of the base window and
// the loop that runs. All of it lives on the one thread that called GuiInitialize.
#include <QtCore/QEventLoop>
#include <QtCore/QLibraryInfo>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QThread>
#include <QtGui/QFontMetrics>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

#include <dirent.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string_view>
#include <vector>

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

// ---- The screen probe -------------------------------------------------------------------
// Qt ends the process (abort) when the platform plug-in it is told to use is missing or
// cannot reach its display. So before the application object is made, each platform that
// Qt would try is checked: its plug-in must be installed, and for the window systems their
// server must accept a connection. Nothing is drawn or sent; a connection is only opened
// and closed again.

constexpr int kProbeTimeoutMs = 2000;
constexpr int kX11TcpPortBase = 6000;

// Connects to a Unix socket (a name beginning with NUL is an abstract one).
bool unixSocketAnswers(const std::string &path)
{
    sockaddr_un address{};
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (path[0] ? 1 : 0));
    const bool connected = connect(fd, reinterpret_cast<const sockaddr *>(&address), length) == 0;
    close(fd);
    return connected;
}

// Connects to a TCP port of a numeric address, waiting at most the probe's time.
bool tcpAnswers(const std::string &host, int port)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo *found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
        return false;
    bool connected = false;
    for (addrinfo *a = found; a && !connected; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0)
            continue;
        if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
            connected = true;
        } else if (errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            int error = 0;
            socklen_t size = sizeof error;
            connected = poll(&p, 1, kProbeTimeoutMs) == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 &&
                        error == 0;
        }
        close(fd);
    }
    freeaddrinfo(found);
    return connected;
}

// An X display ("[host]:number[.screen]", or a socket path) that accepts a connection. A
// host given by name is not looked up (that could block): it counts as reachable.
bool x11Answers(const std::string &display)
{
    if (!display.empty() && display[0] == '/')
        return unixSocketAnswers(display);
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos)
        return false;
    std::string host = display.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);  // an IPv6 address in brackets
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos || number.size() > 5)
        return false;
    if (host.empty() || host == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + number;
        return unixSocketAnswers(path) || unixSocketAnswers(std::string(1, '\0') + path);
    }
    const bool numeric = host.find_first_not_of("0123456789.:[]abcdefABCDEF") == std::string::npos;
    if (!numeric)
        return host != "localhost" || tcpAnswers("127.0.0.1", kX11TcpPortBase + std::stoi(number));
    return tcpAnswers(host, kX11TcpPortBase + std::stoi(number));
}

bool waylandAnswers()
{
    const char *name = std::getenv("WAYLAND_DISPLAY");
    std::string path = name && *name ? name : "wayland-0";
    if (path[0] != '/') {
        const char *runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!runtime || !*runtime)
            return false;
        path = std::string(runtime) + "/" + path;
    }
    return unixSocketAnswers(path);
}

// The directories where Qt looks for platform plug-ins.
std::vector<std::string> pluginDirectories()
{
    std::vector<std::string> dirs;
    auto addList = [&](const char *variable, const char *suffix) {
        const char *value = std::getenv(variable);
        std::string_view rest = value ? value : "";
        while (!rest.empty()) {
            const std::size_t end = rest.find(':');
            if (const std::string_view entry = rest.substr(0, end); !entry.empty())
                dirs.push_back(std::string(entry) + suffix);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
    };
    addList("QT_QPA_PLATFORM_PLUGIN_PATH", "");
    addList("QT_PLUGIN_PATH", "/platforms");
    dirs.push_back(PMFromQString(QLibraryInfo::path(QLibraryInfo::PluginsPath)) + "/platforms");
    const std::string program = programPath();
    if (const std::size_t slash = program.rfind('/'); slash != std::string::npos)
        dirs.push_back(program.substr(0, slash) + "/platforms");
    return dirs;
}

// Whether a plug-in of that platform is installed ("libq<name>*.so", as "wayland" is
// "libqwayland-generic.so").
bool pluginInstalled(const std::string &name)
{
    const std::string prefix = "libq" + name;
    for (const std::string &dir : pluginDirectories()) {
        DIR *d = opendir(dir.c_str());
        if (!d)
            continue;
        bool found = false;
        while (const dirent *e = readdir(d)) {
            const std::string_view file = e->d_name;
            found = found || (file.substr(0, prefix.size()) == prefix && file.size() > 3 &&
                              file.substr(file.size() - 3) == ".so");
        }
        closedir(d);
        if (found)
            return true;
    }
    return false;
}

// Whether Qt can start on that platform; why not, when it cannot.
bool platformUsable(const std::string &name, std::string *why)
{
    if (!pluginInstalled(name)) {
        *why = "the platform plug-in \"" + name + "\" is not installed";
        return false;
    }
    if (name == "xcb") {
        const char *display = std::getenv("DISPLAY");
        if (!display || !*display) {
            *why = "DISPLAY is not set";
            return false;
        }
        if (!x11Answers(display)) {
            *why = std::string("no X server answers on DISPLAY \"") + display + "\"";
            return false;
        }
    } else if (name.rfind("wayland", 0) == 0 && !waylandAnswers()) {
        *why = "no Wayland compositor answers on WAYLAND_DISPLAY";
        return false;
    }
    return true;
}

// Checks the platforms Qt would try (QT_QPA_PLATFORM, a ";" list whose entries may carry
// ":options"; without it the window systems); true when one of them can start. Otherwise
// reports on standard error why, as the layer cannot show a message box yet.
bool screenReachable()
{
    std::vector<std::string> candidates;
    const char *chosen = std::getenv("QT_QPA_PLATFORM");
    std::string_view rest = chosen ? chosen : "";
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        std::string_view entry = rest.substr(0, end);
        entry = entry.substr(0, entry.find(':'));
        if (!entry.empty())
            candidates.emplace_back(entry);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    if (candidates.empty())
        candidates = {"xcb", "wayland"};
    std::string reasons;
    for (const std::string &name : candidates) {
        std::string why;
        if (platformUsable(name, &why))
            return true;
        reasons += (reasons.empty() ? "" : "; ") + why;
    }
    std::fprintf(stderr, "%s: no screen to show windows on: %s\n", PMProgramName(programPath()).c_str(),
                 reasons.c_str());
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
