// TolmoDriver.h: drives the real demo program in-process, as a user drives it.
//
// The driver starts the demo's framework on Qt's offscreen platform with copies of the
// real resource databases the build made ("DBRED", "DBDEMO", "dbsnoop"), runs the demo's own
// start-up (DemoRegister, DemoOpenBase: the same code as the program's main) and waits
// until the editor has loaded and the front window "DemoBase" is up. Then a test finds live
// windows, dialog items and menu items by name, sends real input to them and reads what
// resulted: GUI variables, the state of controls and the pixels of windows.
//
// Real input: mouse and keys enter Qt through its window-system interface, as the platform
// would deliver them, so they take the way a user's input takes: the widget under the
// pointer gets the click (or a popup grabs it), a press activates its window as a window
// manager does, shortcuts and accelerators see key presses before the focused control, and
// a menu item is chosen by clicking its menu open and then the item. Nothing calls a
// framework callback or router directly.
//
// Points. A point is given in the form the framework uses, with its origin at the lower
// left and y upward:
//   - Pixels: pixels of the target (a window's client or a control), from its lower-left;
//   - Dialog: dialog units of a window's client, from its lower-left (dialog items' units);
//   - World: the window's world coordinates (GuiSetWorld), as its callbacks receive them.
// Points of a control are always in its pixels; without a point, a control is clicked at
// its centre.
//
// Life: one driver at a time in a process. start() may follow stop() again, so the tests
// of one program can share a process (gtest runs them in turn), but under CTest every test
// runs in a process of its own (gtest_discover_tests), which is what CI relies on. Each
// start gets fresh copies of the databases in a new temporary directory (the framework's
// current directory), its own XDG_RUNTIME_DIR and XDG_CONFIG_HOME below it, and message
// boxes answer themselves with their default button (the offscreen platform's rule); to
// answer one with another button, queue it first (GuiQueueMessageBoxAnswer, GUIPRO.h).
// stop() (also run by the destructor) shuts the program down in the demo's order, removes
// the directory and puts the two variables back.
//
// Link with tolmo_driver_test(NAME SOURCES...) (cmake/Tolmo.cmake), which brings the
// framework, the demo's objects, this driver and the recording error hook (TestSupport.h).
#pragma once
#include <QtCore/QPoint>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TOLMO.h"

class QAction;
class QWidget;

class TolmoDriver {
public:
    using Millis = std::chrono::milliseconds;

    // Enough for a sanitizer build to start the demo and load the editor.
    static constexpr Millis DefaultTimeout{30000};

    enum class Units { Pixels, Dialog, World };
    struct At {
        LONG x = 0;
        LONG y = 0;
        Units units = Units::Pixels;
    };

    TolmoDriver() = default;
    ~TolmoDriver();
    TolmoDriver(const TolmoDriver &) = delete;
    TolmoDriver &operator=(const TolmoDriver &) = delete;

    // ---- Life --------------------------------------------------------------------------
    // Starts the demo and waits until its editor has loaded and "DemoBase" is shown; false
    // (with error()) when something failed on the way.
    bool start(Millis timeout = DefaultTimeout);
    // Starts the framework alone, as a host program that carries nothing of the demo or of
    // the editor: in a fresh directory (as start's) holding copies of the files given. The
    // test then loads its resources and opens its windows; stop() ends it.
    bool startHost(const std::vector<std::string> &files);
    // Shuts the demo down; nothing when it is not running.
    void stop();
    bool running() const { return running_; }
    // Why start() or the last lookup failed.
    const std::string &error() const { return error_; }
    // The directory with the databases, the framework's current directory (POSIX form).
    const std::string &directory() const { return directory_; }

    // ---- The event loop ----------------------------------------------------------------
    // Runs the event loop for that long.
    void run(Millis time);
    // Runs the event loop until the condition holds (checked between events) or the time
    // is up; whether it holds.
    bool runUntil(const std::function<bool()> &condition, Millis timeout = DefaultTimeout);

    // ---- Windows and items -------------------------------------------------------------
    // Asks the window to close as the close button of its title bar does (a close request
    // from the window system); false when the window is gone.
    bool closeFrame(HandleType window);
    // The live window of that instance name, 0 when there is none.
    HandleType window(const char *name) const;
    // Runs the loop until that window exists and its frame is shown; its handle, or 0.
    HandleType waitWindow(const char *name, Millis timeout = DefaultTimeout);
    // Whether the window exists and its frame is shown.
    bool shown(HandleType window) const;
    // The window's frame (its top-level widget) and client, null when gone.
    QWidget *frame(HandleType window) const;
    QWidget *client(HandleType window) const;
    // The control of a dialog item of the window, by the item's resource name; null when
    // the window, the item or its control is not there.
    QWidget *control(HandleType window, const char *item) const;
    // The menu entry of a menu item of the window's menu bar, by the item's resource name;
    // null when there is none.
    QAction *menuItem(HandleType window, const char *item) const;

    // ---- Mouse -------------------------------------------------------------------------
    // Each returns false when the target is gone or the point lies outside it. Buttons are
    // Qt's: Qt::LeftButton is the framework's button 1, Qt::RightButton its button 2.
    bool press(HandleType window, At at, Qt::MouseButton button = Qt::LeftButton);
    bool release(HandleType window, At at, Qt::MouseButton button = Qt::LeftButton);
    // A move with the buttons held that press() pressed.
    bool move(HandleType window, At at);
    bool click(HandleType window, At at, Qt::MouseButton button = Qt::LeftButton);
    bool doubleClick(HandleType window, At at, Qt::MouseButton button = Qt::LeftButton);
    // Press at from, moves in steps to to, release there.
    bool drag(HandleType window, At from, At to, Qt::MouseButton button = Qt::LeftButton, int steps = 8);
    // A control, at a point of its own (pixels from its lower-left) or at its centre.
    bool pressControl(QWidget *control, QPoint at, Qt::MouseButton button = Qt::LeftButton);
    bool releaseControl(QWidget *control, QPoint at, Qt::MouseButton button = Qt::LeftButton);
    // A move over the control with the buttons held that a press pressed.
    bool moveControl(QWidget *control, QPoint at);
    bool clickControl(QWidget *control, Qt::MouseButton button = Qt::LeftButton);
    bool clickControl(QWidget *control, QPoint at, Qt::MouseButton button = Qt::LeftButton);
    // A double click at the control's centre, or at a point of its own.
    bool doubleClickControl(QWidget *control, Qt::MouseButton button = Qt::LeftButton);
    bool doubleClickControl(QWidget *control, QPoint at, Qt::MouseButton button = Qt::LeftButton);
    // The middle of a line of a list box (or a simple combo box's list) in the control's
    // pixels, to click it; (-1, -1) when the line is not shown.
    static QPoint linePoint(QWidget *control, int line);
    // The dialog item of the window by name, at its centre.
    bool clickItem(HandleType window, const char *item, Qt::MouseButton button = Qt::LeftButton);

    // ---- Keys --------------------------------------------------------------------------
    // A key press and release into the window that has the focus (its focused control).
    bool key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Each character as a key click with its text.
    bool type(std::string_view text);

    // ---- Menus -------------------------------------------------------------------------
    // Chooses the menu item as a user does: clicks each submenu on the way open (the menu
    // bar's entry first) and then clicks the item. False when the item is not there, not
    // enabled, or a menu did not open.
    bool chooseMenu(HandleType window, const char *item);

    // ---- State -------------------------------------------------------------------------
    // GUI variables ("Name%", "Name$", "Name!"); the fallback when there is none.
    LONG guiLong(const char *name, LONG fallback = -1) const;
    double guiDouble(const char *name, double fallback = -1.0) const;
    std::string guiText(const char *name, const char *fallback = "") const;
    bool guiExists(const char *name) const;
    // Control states: the text of an entry field, multi-line field, button, combo box or
    // static; whether a button is checked; the list's lines and selected lines (indexes);
    // the scroll bar's position as its slider shows it, in the item's range (a framework
    // scroll bar's slider runs over a fixed range); whether it is enabled and shown.
    static std::string text(QWidget *control);
    static bool checked(QWidget *control);
    static std::vector<std::string> lines(QWidget *control);
    static std::vector<int> selection(QWidget *control);
    static int scrollPosition(QWidget *control);
    static bool enabled(QWidget *control);
    static bool visible(QWidget *control);

    // ---- Pixels ------------------------------------------------------------------------
    // The window's backing image: what the framework drew into its client (no controls).
    QImage image(HandleType window);
    // The client as the screen shows it: the backing image with the controls over it.
    QImage screen(HandleType window);
    // One pixel of screen(), at a point of the client; an invalid colour outside.
    QColor pixel(HandleType window, At at);
    // A point of the client in Qt's form (top-left origin, pixels); (-1, -1) when the window
    // is gone.
    QPoint clientPoint(HandleType window, At at) const;

private:
    bool mouse(QWidget *widget, QPoint qtPoint, int kind, Qt::MouseButton button);
    bool mouseAt(HandleType window, At at, int kind, Qt::MouseButton button);
    bool openSubmenus(QWidget *bar, const std::vector<QAction *> &path);
    // The directory with copies of the files, the environment and the framework.
    bool begin(const std::vector<std::string> &files);
    // Removes the directory and puts the environment back.
    void cleanUp();

    bool running_ = false;
    bool host_ = false;  // started by startHost: no demo to shut down
    std::string error_;
    // The environment's XDG_RUNTIME_DIR and XDG_CONFIG_HOME before start (set, value).
    std::vector<std::pair<bool, std::string>> savedEnvironment_;
    std::string directory_;
    Qt::MouseButtons held_ = Qt::NoButton;
};
