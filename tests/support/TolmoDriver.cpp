// TolmoDriver.cpp: the in-process driver of the demo program (TolmoDriver.h).
//
// Input goes through Qt's window-system entry points (qt_handleMouseEvent,
// qt_handleKeyEvent, exported by QtGui for tests), which deliver synchronously as the
// platform plug-in would; the driver then lets posted events run.
//
// State: none beyond the driver object; the application object is the presentation
// layer's, made by each start and deleted by each stop, as in the program.
#include "TolmoDriver.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtGui/QCloseEvent>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractSlider>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

#include "ADMPRO.h"
#include "DEMOEYES.h"
#include "MEMPRO.h"
#include "PMCTL.h"
#include "PMMENU.h"
#include "RED.h"
#include "SYSPRO.h"
#include "TOLMODEMO.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

namespace fs = std::filesystem;

// The build supplies this directory as a macro. start reads the databases from here and copies
// them, so the running demo works in its own directory.
constexpr const char *ResourceDir = TOLMO_RESOURCE_DIR;
constexpr const char *Databases[] = {"DBRED", "DBDEMO", "dbsnoop"};
// Each database name is joined with each ending, so start copies 3 x 4 = 12 files, and one missing
// file makes the start fail.
constexpr const char *DatabaseFiles[] = {".idx", ".dfn", ".dat", ".inf"};
// Variables each start points into its own directory, and stop puts back.
constexpr const char *EnvironmentSet[] = {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME"};

// Between events of one gesture, and after a release so that the next press is not taken
// for the second half of a double click.
constexpr ulong GestureStep = 16;
// Added to the event clock only; no real time passes.
constexpr ulong AfterRelease = 2000;
// The clock of the simulated mouse events, shared by all drivers of the process and never set
// back, so later events always carry later times. A first click moves it from 1000 to 1016 for the
// press and 1032 for the release, then on to 3032.
ulong timestamp = 1000;

// A release within a gesture (the first half of a double click) is followed by no pause.
enum Kind { Press, Release, Move, ReleaseInGesture };

// The offscreen platform says so for every fixed-size window and every popup.
QtMessageHandler standard = nullptr;
// Drops messages with this one beginning and hands the rest to the handler that was installed
// before, or prints them to standard error if there was none.
void quietQt(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (standard)
        standard(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

// Turns a handle into its slot only while the slot is in use, has a window, and that window is the
// record the framework holds for the same handle; otherwise the result is null. The tests run in
// this order so that PMSlot sees only positive handles and no null slot is read.
PMWNDREC *liveSlot(HandleType window)
{
    PMWNDREC *slot = window > 0 ? PMSlot(window) : nullptr;
    return slot && (slot->flags & PmSlotInUse) && slot->window && WndGetWindowRecord(window, nullptr) == slot->window
               ? slot
               : nullptr;
}

// The conversion needs the height of the very widget the point is relative to, so a point must not
// be converted with another widget's height.
QPoint qtPointIn(const QWidget *widget, QPoint pmPixel) { return PMToQt(pmPixel, widget->height()); }

std::string fromQ(const QString &text) { return text.toStdString(); }

// The framework path of a POSIX directory on drive C: ("/tmp/x" is "C:\tmp\x").
std::string frameworkPath(const std::string &posix)
{
    std::string path = "C:";
    for (char c : posix)
        path += c == '/' ? '\\' : c;
    return path;
}

}  // namespace

// stop returns at once when nothing runs, so an explicit stop before the destructor does no harm.
TolmoDriver::~TolmoDriver() { stop(); }

// ---- Life ------------------------------------------------------------------------------------

bool TolmoDriver::begin(const std::vector<std::string> &files)
{
    // Tested before anything is changed, so a second start leaves the running session as it is.
    if (running_) {
        error_ = "the driver is running already";
        return false;
    }
    error_.clear();

    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/tolmo_driver_XXXXXX";
    if (!mkdtemp(pattern)) {
        error_ = "cannot make a temporary directory";
        return false;
    }
    directory_ = pattern;
    std::error_code ec;
    for (const std::string &file : files) {
        const fs::path from(file);
        // Files land under their bare names, and copy_file without options refuses an existing
        // target, so two files of the same name from different directories make the start fail.
        fs::copy_file(from, fs::path(directory_) / from.filename(), ec);
        if (ec) {
            // The message is built before ec is reused for the removal, which would overwrite the
            // reason. The environment has not been touched yet at this point.
            error_ = "cannot copy " + file + ": " + ec.message();
            fs::remove_all(directory_, ec);
            return false;
        }
    }
    const std::string runtime = directory_ + "/runtime";
    fs::create_directories(runtime, ec);
    // The runtime directory must be accessible to its owner only, or Qt complains about its
    // permissions.
    chmod(runtime.c_str(), 0700);
    savedEnvironment_.clear();
    for (const char *name : EnvironmentSet) {
        const char *value = std::getenv(name);
        // Entry i belongs to EnvironmentSet[i]. The flag tells a variable that was not set from
        // one that was set to an empty text, so that cleanUp can unset the one and restore the
        // other.
        savedEnvironment_.emplace_back(value != nullptr, value ? value : "");
    }
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (directory_ + "/config").c_str(), 1);
    // These two are not among the saved variables, so they stay unset after stop.
    unsetenv("TOLMO_MSGBOX_AUTO");
    unsetenv("TOLMO_DEMO_AUTOCLOSE");

    // The presentation layer makes the application object and ends it with the framework.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Done once per process. A second installation would return quietQt itself as the previous
    // handler, and each message passed on would then call quietQt without end.
    if (static bool quiet = false; !quiet) {
        standard = qInstallMessageHandler(quietQt);
        quiet = true;
    }
    if (AdmInitialize() != RtnOk) {
        // running_ is still false here, so stop would do nothing; the undoing is spelled out
        // instead.
        AdmTerminate();
        cleanUp();
        error_ = "the framework did not start";
        return false;
    }
    // Set before the path change, because stop only works on a running driver. The error text set
    // before a stop survives it, since only begin clears it.
    running_ = true;
    if (SysSetCurrentPath(frameworkPath(directory_).c_str()) != RtnOk) {
        error_ = "cannot change to " + directory_;
        stop();
        return false;
    }
    return true;
}

bool TolmoDriver::startHost(const std::vector<std::string> &files)
{
    if (!begin(files))
        return false;
    // Tells stop that no demo was opened, so that it skips DemoShutdown and only ends the
    // framework.
    host_ = true;
    return true;
}

bool TolmoDriver::start(Millis timeout)
{
    std::vector<std::string> files;
    for (const char *db : Databases)
        for (const char *ext : DatabaseFiles)
            files.push_back((fs::path(ResourceDir) / (std::string(db) + ext)).string());
    if (!begin(files))
        return false;

    // What a previous start in this process left.
    std::fill(std::begin(loadedGroupFlags), std::end(loadedGroupFlags), SHORT{0});
    DemoEyesReset();
    Value = 0.0;

    DemoRegister();
    const HandleType base = DemoOpenBase();
    if (base == HandleTnone) {
        error_ = "the demo's base window did not open";
        stop();
        return false;
    }
    // Loaded once the last step has opened the editor's windows and shown "DemoBase" again.
    const bool loaded = runUntil(
        [&] { return loadedGroupFlags[REdLoadSteps - 1] && window("_copyrightWnd") == HandleTnone && shown(base); },
        timeout);
    if (!loaded) {
        error_ = "the editor did not finish loading";
        stop();
        return false;
    }
    // Gives events still queued when the condition came true a moment to be handled before the
    // caller's first gesture.
    run(Millis(20));
    return true;
}

// Undoes a start in reverse: the demo first, then the framework, and last the directory and the
// environment, which the framework may use until it has ended. A call without a running session
// does nothing.
void TolmoDriver::stop()
{
    if (!running_)
        return;
    // Cleared first, so that a handler run by the events below finds the driver stopped: its
    // window lookups return nothing and another stop returns at once.
    running_ = false;
    // A press that was never released must not show as a held button in the next session.
    held_ = Qt::NoButton;
    QCoreApplication::processEvents();
    if (!host_)
        DemoShutdown();
    host_ = false;
    AdmTerminate();
    cleanUp();
}

// Shared by stop and by a failed framework start. It clears what it has undone, so a second call
// finds no directory and no saved values and changes nothing.
void TolmoDriver::cleanUp()
{
    std::error_code ec;
    if (!directory_.empty())
        fs::remove_all(directory_, ec);
    directory_.clear();
    for (std::size_t i = 0; i < savedEnvironment_.size() && i < std::size(EnvironmentSet); ++i) {
        // The flag decides, not the text: a variable that was set but empty is set again, and one
        // that did not exist is removed.
        if (savedEnvironment_[i].first)
            setenv(EnvironmentSet[i], savedEnvironment_[i].second.c_str(), 1);
        else
            unsetenv(EnvironmentSet[i]);
    }
    savedEnvironment_.clear();
}

// ---- The event loop --------------------------------------------------------------------------

void TolmoDriver::run(Millis time)
{
    // Goes on handling events until the time is up, even when the queue runs empty in between, so
    // timers falling due meanwhile still fire. A time of 0 has expired at once and handles
    // nothing.
    QDeadlineTimer deadline(time.count());
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                        static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
}

bool TolmoDriver::runUntil(const std::function<bool()> &condition, Millis timeout)
{
    // Each round handles events, tests the condition and only then looks at the deadline. The
    // condition is therefore tested at least once, even with a timeout of 0, and success in the
    // last round still counts.
    QDeadlineTimer deadline(timeout.count());
    while (true) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
        // Short slices of 10 ms, so that the condition and the deadline are looked at again soon.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
}

// ---- Windows and items -----------------------------------------------------------------------

bool TolmoDriver::closeFrame(HandleType window)
{
    QWidget *f = frame(window);
    if (!f) {
        error_ = "no such window";
        return false;
    }
    QCloseEvent request;
    // Marks the event as coming from the window system. A handler that asks spontaneous() thus
    // sees what it would see when a user closes the window.
    QSpontaneKeyEvent::setSpontaneous(&request);
    QApplication::sendEvent(f, &request);
    QCoreApplication::processEvents();
    // True means that the request was delivered; the window may have refused to close.
    return true;
}

HandleType TolmoDriver::window(const char *name) const
{
    if (!running_ || !name)
        return HandleTnone;
    return WndGetWindow(name);
}

HandleType TolmoDriver::waitWindow(const char *name, Millis timeout)
{
    // Holds the result of the last round's lookup. The test after the wait thus covers both a name
    // that was never found and a window that exists but is not visible.
    HandleType found = HandleTnone;
    runUntil(
        [&] {
            found = window(name);
            return found != HandleTnone && shown(found);
        },
        timeout);
    if (found == HandleTnone || !shown(found)) {
        error_ = std::string("no window \"") + (name ? name : "") + "\" is shown";
        return HandleTnone;
    }
    return found;
}

bool TolmoDriver::shown(HandleType window) const
{
    const QWidget *f = frame(window);
    return f && f->isVisible();
}

// running_ is tested before liveSlot, which asks the framework, and that is up only between a
// start and the stop. The same order holds in the other lookups.
QWidget *TolmoDriver::frame(HandleType window) const
{
    const PMWNDREC *slot = running_ ? liveSlot(window) : nullptr;
    return slot ? PMFrameOf(*slot) : nullptr;
}

QWidget *TolmoDriver::client(HandleType window) const
{
    const PMWNDREC *slot = running_ ? liveSlot(window) : nullptr;
    return slot ? PMClientOf(*slot) : nullptr;
}

// Goes from the handle to the window record, from there by name to the dialog item, then to its
// control and the widget. A miss at any step gives null, which the mouse functions and most state
// readers accept.
QWidget *TolmoDriver::control(HandleType window, const char *item) const
{
    if (!running_ || !item)
        return nullptr;
    WNDREC *record = liveSlot(window) ? WndGetWindowRecord(window, nullptr) : nullptr;
    if (!record)
        return nullptr;
    // WndGetObjectRecord serves several classes, so the cast is right only because a dialog item
    // is asked for.
    auto *dlgItem = static_cast<DLGITMREC *>(WndGetObjectRecord(record, HandleTnone, SysClassTdialogitem, -1, item));
    PmControl *control = dlgItem ? PMControlOf(dlgItem) : nullptr;
    return control ? control->widget() : nullptr;
}

QAction *TolmoDriver::menuItem(HandleType window, const char *item) const
{
    if (!running_ || !item)
        return nullptr;
    const PMWNDREC *slot = liveSlot(window);
    WNDREC *record = slot ? WndGetWindowRecord(window, nullptr) : nullptr;
    if (!record)
        return nullptr;
    auto *mnuItem = static_cast<MNUITMREC *>(WndGetObjectRecord(record, HandleTnone, SysClassTmenuitem, -1, item));
    PmMenuData *data = mnuItem ? PMMenuData(slot->menuBar) : nullptr;
    if (!data)
        return nullptr;
    // The actions are kept by the handle of the menu item, so the name is first resolved to its
    // record and the record's handle is looked up here.
    const auto found = data->actions.find(mnuItem->handle);
    return found == data->actions.end() ? nullptr : found->second.data();
}

// ---- Mouse -----------------------------------------------------------------------------------

QPoint TolmoDriver::clientPoint(HandleType window, At at) const
{
    const PMWNDREC *slot = running_ ? liveSlot(window) : nullptr;
    const QWidget *c = slot ? PMClientOf(*slot) : nullptr;
    // The point (-1, -1) lies outside any widget's area, so a caller that passes it on is turned
    // down by the bounds checks in mouse and pixel.
    if (!c)
        return {-1, -1};
    // Conversion takes two steps: dialog or world units first become framework pixels, and these
    // then become Qt's coordinates in the client. Pixel units skip the first step.
    QPoint pixel(at.x, at.y);
    if (at.units == Units::Dialog)
        pixel = PMDluToPixels(at.x, at.y);
    else if (at.units == Units::World)
        pixel = PMWorldToPixel(*slot, QPoint(at.x, at.y));
    return qtPointIn(c, pixel);
}

// The one place where mouse events are made; the gestures above it differ only in point, kind and
// button. The point is in Qt's coordinates of the widget. The result tells whether the event was
// sent, not whether anything reacted to it.
bool TolmoDriver::mouse(QWidget *widget, QPoint qtPoint, int kind, Qt::MouseButton button)
{
    if (!running_ || !widget || !widget->isVisible() || !widget->rect().contains(qtPoint)) {
        error_ = "the point is not on a shown widget";
        return false;
    }
    QWidget *top = widget->window();
    // A press activates its window, as a window manager does; popups are not activated.
    if (kind == Press && !(top->windowFlags() & Qt::Popup) && !top->isActiveWindow()) {
        top->activateWindow();
        // Activation runs events, and a handler may delete the widget. The guard is tested before
        // top is used, since the top window may have gone with it. If the window is still not
        // active after 500 ms, the press is sent all the same.
        QPointer<QWidget> guard(widget);
        runUntil([&] { return !guard || top->isActiveWindow(); }, Millis(500));
        if (!guard)
            return false;
    }
    // Events go to the window, not to the widget, and Qt finds the widget under the point itself,
    // so the point is recomputed relative to this window.
    QWindow *handle = top->windowHandle();
    if (!handle) {
        error_ = "the widget has no window";
        return false;
    }
    const QPointF global = widget->mapToGlobal(QPointF(qtPoint));
    const QPointF local = handle->mapFromGlobal(global);
    QEvent::Type type = QEvent::MouseMove;
    Qt::MouseButton changed = Qt::NoButton;
    if (kind == Press) {
        // held_ changes before the event is sent, since Qt reports the buttons as they are after
        // the change: a press includes its own button, and a release no longer does.
        held_ |= button;
        type = QEvent::MouseButtonPress;
        changed = button;
    } else if (kind == Release || kind == ReleaseInGesture) {
        held_ &= ~Qt::MouseButtons(button);
        type = QEvent::MouseButtonRelease;
        changed = button;
    }
    timestamp += GestureStep;
    QPointer<QWindow> target(handle);
    qt_handleMouseEvent(target, local, global, held_, changed, type, QGuiApplication::keyboardModifiers(),
                        static_cast<int>(timestamp));
    if (kind == Release)
        timestamp += AfterRelease;
    QCoreApplication::processEvents();
    // The widget is not touched after delivery, as its handlers may have deleted it.
    return true;
}

bool TolmoDriver::mouseAt(HandleType window, At at, int kind, Qt::MouseButton button)
{
    QWidget *c = client(window);
    if (!c) {
        error_ = "no such window";
        return false;
    }
    const QPoint point = clientPoint(window, at);
    // The widget a user would hit there: the client or a control over it.
    QWidget *target = c->childAt(point);
    // Without a child at the point, the client itself gets the event. Otherwise the point is
    // mapped into the child's own coordinates, which mouse expects.
    if (!target)
        return mouse(c, point, kind, button);
    return mouse(target, target->mapFrom(c, point), kind, button);
}

bool TolmoDriver::press(HandleType window, At at, Qt::MouseButton button) { return mouseAt(window, at, Press, button); }

bool TolmoDriver::release(HandleType window, At at, Qt::MouseButton button)
{
    return mouseAt(window, at, Release, button);
}

// No button changes in a move; one pressed earlier is still reported through held_.
bool TolmoDriver::move(HandleType window, At at) { return mouseAt(window, at, Move, Qt::NoButton); }

// The release is tried only after a successful press. If the press closes the window, the release
// finds no client and the click returns false although the press took effect.
bool TolmoDriver::click(HandleType window, At at, Qt::MouseButton button)
{
    return press(window, at, button) && release(window, at, button);
}

// Starting from a clock of 1000, the events come at 1016, 1032, 1048 and 1064, so the two presses
// are only 32 apart.
bool TolmoDriver::doubleClick(HandleType window, At at, Qt::MouseButton button)
{
    // Both halves within the double-click time: no pause after the first release.
    return mouseAt(window, at, Press, button) && mouseAt(window, at, ReleaseInGesture, button) &&
           mouseAt(window, at, Press, button) && mouseAt(window, at, Release, button);
}

bool TolmoDriver::drag(HandleType window, At from, At to, Qt::MouseButton button, int steps)
{
    if (!press(window, from, button))
        return false;
    // Zero or negative counts become 1, which avoids a division by zero below and still sends one
    // move to the end point.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing keeps the steps even and the last one exact: from x 10 to 30
        // in 4 steps gives 15, 20, 25, 30. The steps take the units of from, so both points must
        // be in the same units.
        const At step{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps, from.units};
        // Moves go to the widget under the first press (Qt's implicit grab).
        if (!move(window, step))
            return false;
    }
    return release(window, to, button);
}

bool TolmoDriver::pressControl(QWidget *control, QPoint at, Qt::MouseButton button)
{
    return control && mouse(control, qtPointIn(control, at), Press, button);
}

bool TolmoDriver::releaseControl(QWidget *control, QPoint at, Qt::MouseButton button)
{
    return control && mouse(control, qtPointIn(control, at), Release, button);
}

bool TolmoDriver::moveControl(QWidget *control, QPoint at)
{
    return control && mouse(control, qtPointIn(control, at), Move, Qt::NoButton);
}

bool TolmoDriver::clickControl(QWidget *control, QPoint at, Qt::MouseButton button)
{
    return pressControl(control, at, button) && releaseControl(control, at, button);
}

bool TolmoDriver::doubleClickControl(QWidget *control, QPoint at, Qt::MouseButton button)
{
    if (!control)
        return false;
    // Converted once, so all four events hit the same point even if the first click changes the
    // control's height.
    const QPoint qt = qtPointIn(control, at);
    return mouse(control, qt, Press, button) && mouse(control, qt, ReleaseInGesture, button) &&
           mouse(control, qt, Press, button) && mouse(control, qt, Release, button);
}

bool TolmoDriver::doubleClickControl(QWidget *control, Qt::MouseButton button)
{
    return control && doubleClickControl(control, QPoint(control->width() / 2, control->height() / 2), button);
}

// Gives the centre of a list line in the framework's pixels relative to the control, ready to hand
// to clickControl or pressControl, which convert it back. The result is (-1, -1) for a control
// without a list, a line out of range or a line that is not in view.
QPoint TolmoDriver::linePoint(QWidget *control, int line)
{
    auto *list = qobject_cast<QListWidget *>(control);
    // This kind of combo box is not a list widget itself but holds one, so the first cast gives
    // null and its inner list is used.
    if (auto *simple = dynamic_cast<PmSimpleCombo *>(control))
        list = simple->list();
    QListWidgetItem *item = list && line >= 0 && line < list->count() ? list->item(line) : nullptr;
    if (!item)
        return {-1, -1};
    const QRect r = list->visualItemRect(item);
    // A line scrolled out of view has no point a user could hit; the caller has to scroll first.
    if (r.isEmpty() || !list->viewport()->rect().contains(r.center()))
        return {-1, -1};
    // The item's rectangle is relative to the list's viewport, and the mapping takes frames and an
    // inner list's offset into account.
    const QPoint qt = list->viewport()->mapTo(control, r.center());
    return PMFromQt(qt, control->height());
}

bool TolmoDriver::clickControl(QWidget *control, Qt::MouseButton button)
{
    if (!control)
        return false;
    return clickControl(control, QPoint(control->width() / 2, control->height() / 2), button);
}

bool TolmoDriver::clickItem(HandleType window, const char *item, Qt::MouseButton button)
{
    QWidget *c = control(window, item);
    if (!c) {
        error_ = std::string("no control \"") + (item ? item : "") + "\"";
        return false;
    }
    return clickControl(c, button);
}

// ---- Keys ------------------------------------------------------------------------------------

bool TolmoDriver::key(int qtKey, Qt::KeyboardModifiers modifiers)
{
    QWindow *focus = running_ ? QGuiApplication::focusWindow() : nullptr;
    if (!focus) {
        error_ = "no window has the focus";
        return false;
    }
    // Sends both the press and the release to the focus window, where Qt passes them on to the
    // widget with the focus.
    QTest::keyClick(focus, static_cast<Qt::Key>(qtKey), modifiers);
    QCoreApplication::processEvents();
    return true;
}

bool TolmoDriver::type(std::string_view text)
{
    for (char c : text) {
        // Looked up again for each character, since a key may close the window or move the focus.
        // On failure, the characters before it have already been typed.
        QWindow *focus = running_ ? QGuiApplication::focusWindow() : nullptr;
        if (!focus) {
            error_ = "no window has the focus";
            return false;
        }
        QTest::keyClick(focus, c);
    }
    QCoreApplication::processEvents();
    return true;
}

// ---- Menus -----------------------------------------------------------------------------------

bool TolmoDriver::chooseMenu(HandleType window, const char *item)
{
    QAction *action = menuItem(window, item);
    const PMWNDREC *slot = liveSlot(window);
    QWidget *barWidget = nullptr;
    // PMMenuData also hands back the widget of the menu bar, which the clicks below need.
    if (!action || !slot || !PMMenuData(slot->menuBar, &barWidget) || !barWidget) {
        error_ = std::string("no menu item \"") + (item ? item : "") + "\"";
        return false;
    }
    auto *bar = qobject_cast<QMenuBar *>(barWidget);
    if (!bar)
        return false;

    // The way from the menu bar to the item: the submenu entries that hold it.
    std::vector<QAction *> path{action};
    // Climbs from the item to the bar: the menu that holds the front entry puts its own entry
    // before it, until no menu holds the front one. An item in a submenu thus gives the path menu,
    // submenu, item.
    while (true) {
        QAction *entry = path.front();
        QMenu *holder = nullptr;
        for (QObject *o : entry->associatedObjects())
            if (auto *m = qobject_cast<QMenu *>(o); m && m->actions().contains(entry))
                holder = m;
        if (!holder)
            break;
        path.insert(path.begin(), holder->menuAction());
    }
    // Rejects items whose topmost entry hangs elsewhere, as the clicks have to start on the bar.
    if (!bar->actions().contains(path.front())) {
        error_ = std::string("menu item \"") + item + "\" is not on the menu bar";
        return false;
    }
    // Qt does not trigger a disabled entry, so the clicks would be sent without any effect; this
    // reports it instead.
    if (!action->isEnabled()) {
        error_ = std::string("menu item \"") + item + "\" is not enabled";
        return false;
    }
    return openSubmenus(bar, path);
}

// Clicks through the path as a user would: each entry is clicked in the widget that shows it, and
// the menu it opens becomes the widget for the next one.
bool TolmoDriver::openSubmenus(QWidget *barWidget, const std::vector<QAction *> &path)
{
    // The caller has already checked the type with qobject_cast, so a static cast is enough.
    auto *bar = static_cast<QMenuBar *>(barWidget);
    QWidget *at = bar;
    for (std::size_t i = 0; i < path.size(); ++i) {
        QAction *entry = path[i];
        const QRect r = at == bar ? bar->actionGeometry(entry) : static_cast<QMenu *>(at)->actionGeometry(entry);
        if (r.isEmpty()) {
            error_ = "a menu entry is not shown";
            return false;
        }
        const QPoint centre = r.center();
        // The press may delete the widget it lands on; the release is then left out and does not
        // count as a failure.
        QPointer<QWidget> guard(at);
        if (!mouse(at, centre, Press, Qt::LeftButton))
            return false;
        if (guard && !mouse(at, centre, Release, Qt::LeftButton))
            return false;
        // Every entry but the last must open a menu, and the next entry has no usable place before
        // that menu is visible. The last entry is the chosen item itself.
        if (i + 1 < path.size()) {
            QMenu *menu = entry->menu();
            if (!menu || !runUntil([&] { return menu->isVisible(); }, Millis(2000))) {
                error_ = "a menu did not open";
                return false;
            }
            at = menu;
        }
    }
    run(Millis(10));
    return true;
}

// ---- State -----------------------------------------------------------------------------------

LONG TolmoDriver::guiLong(const char *name, LONG fallback) const
{
    LONG value = 0;
    // Any status other than RtnOk gives the fallback, so a caller can tell a failure from a real
    // value only by choosing a fallback that cannot occur.
    return VarRetrieveGuiVariable(name, nullptr, DataTlong, &value, 0) == RtnOk ? value : fallback;
}

double TolmoDriver::guiDouble(const char *name, double fallback) const
{
    double value = 0;
    return VarRetrieveGuiVariable(name, nullptr, DataTdouble, &value, 0) == RtnOk ? value : fallback;
}

std::string TolmoDriver::guiText(const char *name, const char *fallback) const
{
    String value = nullptr;
    if (VarRetrieveGuiVariable(name, nullptr, DataTstring, &value, 0) != RtnOk) {
        MemFree(value);
        return fallback;
    }
    // The text is copied before the retrieved string is freed. A successful call that leaves value
    // null gives an empty text, not the fallback.
    std::string text = value ? value : "";
    MemFree(value);
    return text;
}

bool TolmoDriver::guiExists(const char *name) const
{
    String value = nullptr;
    // Existence is judged by a retrieval as text; the value itself is only fetched to be freed
    // again.
    const bool found = VarRetrieveGuiVariable(name, nullptr, DataTstring, &value, 0) == RtnOk;
    MemFree(value);
    return found;
}

// The first matching class decides which text is read. Null and controls of other classes match no
// cast and give an empty text, as does a combo box without an entry field.
std::string TolmoDriver::text(QWidget *control)
{
    if (auto *e = qobject_cast<QLineEdit *>(control))
        return fromQ(e->text());
    if (auto *m = qobject_cast<QPlainTextEdit *>(control))
        return fromQ(m->toPlainText());
    if (auto *b = qobject_cast<QAbstractButton *>(control))
        return fromQ(b->text());
    if (auto *c = qobject_cast<QComboBox *>(control))
        return fromQ(c->currentText());
    if (auto *s = dynamic_cast<PmStatic *>(control))
        return fromQ(s->label());
    if (auto *ops = dynamic_cast<PmComboOps *>(control); ops && ops->entry())
        return fromQ(ops->entry()->text());
    return {};
}

// False for an unchecked button and equally for null or a control that is no button.
bool TolmoDriver::checked(QWidget *control)
{
    auto *b = qobject_cast<QAbstractButton *>(control);
    return b && b->isChecked();
}

std::vector<std::string> TolmoDriver::lines(QWidget *control)
{
    std::vector<std::string> result;
    if (auto *l = qobject_cast<QListWidget *>(control)) {
        for (int i = 0; i < l->count(); ++i)
            result.push_back(fromQ(l->item(i)->text()));
    } else if (auto *ops = dynamic_cast<PmComboOps *>(control)) {
        for (int i = 0; i < ops->count(); ++i)
            result.push_back(fromQ(ops->lineText(i)));
    }
    return result;
}

// A list widget may give several line numbers in rising order. A combo box gives at most one,
// since a negative selected() stands for no selection.
std::vector<int> TolmoDriver::selection(QWidget *control)
{
    std::vector<int> result;
    if (auto *l = qobject_cast<QListWidget *>(control)) {
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->isSelected())
                result.push_back(i);
    } else if (auto *ops = dynamic_cast<PmComboOps *>(control); ops && ops->selected() >= 0) {
        result.push_back(ops->selected());
    }
    return result;
}

int TolmoDriver::scrollPosition(QWidget *control)
{
    // A framework scroll bar keeps its item's value; its slider runs over a fixed range.
    if (auto *bar = dynamic_cast<PmScrollBar *>(control)) {
        // Without a dialog item the bar counts as not inverted.
        const DLGITMREC *item = bar->dialogItem();
        const bool inverted = item && (item->flags & DlgSBarFinvert);
        // lround goes to the nearest whole number, with halves away from zero, so 2.5 becomes 3; a
        // plain cast would cut it to 2.
        return static_cast<int>(std::lround(PMScrollValue(*bar, bar->value(), inverted)));
    }
    auto *s = qobject_cast<QAbstractSlider *>(control);
    // -1 marks null or a control that is no slider.
    return s ? s->value() : -1;
}

bool TolmoDriver::enabled(QWidget *control) { return control && control->isEnabled(); }

bool TolmoDriver::visible(QWidget *control) { return control && control->isVisible(); }

// ---- Pixels ----------------------------------------------------------------------------------

QImage TolmoDriver::image(HandleType window)
{
    const PMWNDREC *slot = running_ ? liveSlot(window) : nullptr;
    PmClient *c = slot ? PMClientOf(*slot) : nullptr;
    if (!c)
        return {};
    // Brings the client's image up to date before it is read. The copy is deep, so later drawing
    // does not change what the caller holds.
    c->render();
    return c->image().copy();
}

QImage TolmoDriver::screen(HandleType window)
{
    QWidget *c = client(window);
    if (!c)
        return {};
    // Grabs the widget together with its child controls, where image returns only the client's own
    // image.
    return c->grab().toImage();
}

QColor TolmoDriver::pixel(HandleType window, At at)
{
    const QImage shot = screen(window);
    const QPoint p = clientPoint(window, at);
    // Catches both a window that was not found and a point outside the client; the colour returned
    // is then invalid, which isValid() shows.
    if (shot.isNull() || !shot.rect().contains(p))
        return {};
    return shot.pixelColor(p);
}
