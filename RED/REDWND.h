// REDWND.h: the window editor (REDWND.cpp), the colour dialog (REDCOLOR.cpp) and the
// search for a free object name that the editors share.
//
// The window editor edits one window template at a time, the current window (its own,
// never a registry's template), in a form of GUI variables of the editor window w (the
// rows of REdWndFormTable). The colour dialog works on GUI variables without a window
// index ("_defColor%(q)", "_rgbRed%", ...), so one colour dialog is open at a time.
#pragma once
#include <string>

#include "RED.h"

// "<prefix><n>" for the first n from *counter on that names no object of the group (a
// group that cannot be listed counts as empty); *counter ends at that n.
std::string REdUniqueObjectName(const char *prefix, const char *database, const char *group, SHORT *counter);

// True when the group holds an object of that name, of any class (also one whose name the
// debug monitor hides).
bool REdGroupHoldsObject(const char *database, const char *group, const char *name);

// A resource database held open for one command: open and of an accepted version from the
// constructor on, saved and closed by the destructor (closing writes it to disk). The
// resource store's loads and saves leave the database open; a command that holds one
// around them leaves the database set as it found it.
class REdHeldDb {
public:
    explicit REdHeldDb(const char *database);
    ~REdHeldDb();
    REdHeldDb(const REdHeldDb &) = delete;
    REdHeldDb &operator=(const REdHeldDb &) = delete;
    explicit operator bool() const { return open_; }

private:
    bool open_ = false;
};

// ---- Window editor --------------------------------------------------------------------------

extern SHORT WndObjResID;  // the number of the last proposed "window%d"

WNDREC *REdGetCurWnd();
void REdSetCurWnd(WNDREC *window);
void REdClearCurWnd();  // frees what the current window owns
void REdFreeCurWnd();   // frees the record; none is current

// The flags of a new window: moveable, resizable, minimizable, maximizable, system menu,
// title bar, clip client, auto system close.
inline constexpr ULONG REdNewWndFlags = 0x2AE6;

// The form from a window, and the form into a window (every field replaced); nothing for
// none. Saving returns -1, shows the first problem and leaves the window as it was when
// the form holds something that cannot be stored.
RtnStatus REdLoadWndGuiVars(const WNDREC *window, HandleType w);
RtnStatus REdSaveWndGuiVars(WNDREC *window, HandleType w);

void *REdInitWindowEditor(ArgsList args);
void *REdNewWindow(ArgsList args);
void *REdOpenWindow(ArgsList args);
void *REdSaveWndToDbase(ArgsList args);
void *REdSaveWndId(ArgsList args);

// Frees the current window (the editor's shut-down).
void REdTerminateWnd();

// ---- Colour dialog --------------------------------------------------------------------------

inline constexpr int REdColorBases = 8;
inline constexpr int REdColorShades = 35;
inline constexpr int REdColorCells = REdColorBases + REdColorShades;

// Entry k x 35 + r x 7 + s: base k, hue row r, column s (tints, the full colour, shades).
extern const LONG REdDefColorTable[REdColorBases * REdColorShades];
extern const LONG REdBaseColorTable[REdColorBases];

// One cell of the drawing window in its 325 x 139 world; edges inclusive.
struct REDCOLORCELL {
    const char *name;
    LONG xLeft, yBottom, xRight, yTop;
};
extern const REDCOLORCELL REdColorCellTable[REdColorCells];

// The first cell that holds the point, -1 for none.
int REdColorCellAt(LONG x, LONG y);

// "_defColor%(q)" = the shades of base k (0 for one outside 0-7), and the base colour's
// components into "_rgbRed%", "_rgbGreen%", "_rgbBlue%".
void setDefColors(LONG k);
// The long GUI variables rv, gv, bv = the components of colour c.
void makeRGBFromColor(const char *rv, const char *gv, const char *bv, LONG c);

// The drawing window's button callback: button 1 up on a cell picks it.
LONG REdColorWinButtonCallBack(HandleType window, ULONG flags, LONG event, LONG x, LONG y);

void *REdInitColorWin(ArgsList args);
void *REdSetDefColors(ArgsList args);
void *REdMakeRGBFromColor(ArgsList args);
void *REdMakeColorFromRGB(ArgsList args);
void *REdGetSysColors(ArgsList args);
