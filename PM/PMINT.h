// PMINT.h: what the presentation layer's files share: the process-wide state (PMAttr), the
// per-window records (PMWnd), the handle table, the one place where PM coordinates meet
// Qt's, and the text codec.
//
// State: PMAttr and PMWnd live from GuiInitialize to GuiTerminate (PMINIT.cpp). PMWnd is
// indexed by window handle (the window table's handle); slot 0 serves the drawing of
// user-drawn dialog items, slot 1 is the base window. It only grows, and its elements
// never move (a deque), so a slot reference stays valid while windows are created;
// whether the slot still holds the same window must be asked again after anything that
// can route a message (PMLiveSlot).
//
// Handles: records hold 32-bit numbers (PmHandle) from the handle table, never pointers.
// A number is given once (a growing counter) and maps to a QPointer, so a deleted Qt
// object looks up as null and a stale number never finds a newer object.
#pragma once
#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "GUIPRO.h"

// ---- Handle table (PMHANDLE.cpp) -----------------------------------------------------------

using PmHandle = std::uint32_t;  // 0 is none
inline constexpr PmHandle PmNoHandle = 0;

// A new handle for the object; it stays valid until released or the object is deleted.
PmHandle PMRegisterHandle(QObject *object);
// The object of a handle; null for 0, an unknown or released handle, or a deleted object.
QObject *PMHandleObject(PmHandle handle);
template <class T>
T *PMHandleLookup(PmHandle handle)
{
    return dynamic_cast<T *>(PMHandleObject(handle));
}
// Forgets the handle (the object is not touched); nothing for an unknown one.
void PMReleaseHandle(PmHandle handle);
// Handles that still map to an object (for checks at shut-down and in tests).
std::size_t PMHandleCount();

// ---- Records -------------------------------------------------------------------------------

// Flags of PMWNDREC.
inline constexpr USHORT PmSlotInUse = 0x1;
inline constexpr USHORT PmSlotHasDialog = 0x4;

// Background colour codes of a slot.
inline constexpr LONG PmColorSystem = -1;   // the system window colour (also "unchanged")
inline constexpr LONG PmColorDefault = -2;  // presentation colour removed; a cleared slot

// Button state flags and key flags beside KeyFctrl and KeyFshift.
inline constexpr ULONG PmKeyFchar = 0x1;
inline constexpr ULONG PmKeyFvirtual = 0x2;
inline constexpr ULONG PmKeyFbutton1 = 0x100;
inline constexpr ULONG PmKeyFbutton2 = 0x200;
inline constexpr ULONG PmKeyFbutton3 = 0x400;

// A window's callbacks and drawing settings, created by the first callback registration
// (with new; GuiRemoveWindow deletes it). Slot 0 has one for user-drawn items.
struct PMUSERREC {
    GuiPaintCallback paint;
    GuiKeyCallback key;
    GuiMouseMoveCallback mouseMove;
    GuiButtonCallback button;
    GuiDlgItmCallback dlgItem;
    GuiMnuItmCallback mnuItem;  // stored, never called
    LONG worldLeft, worldBottom, worldRight, worldTop;
    LONG viewLeft, viewBottom, viewRight, viewTop;
    LONG clipLeft, clipBottom, clipRight, clipTop;  // all 0: no clipping
    LONG foreground, background;                    // -2 system default, -1 not yet set
    LONG markerWidth, markerHeight;                 // -1 default size
    ULONG markerFlags;
    LONG lineWidth;                                 // -1 not yet set
    ULONG textStyle, textAlign;
    LONG textAngle, textSize;
    SHORT face;
    std::string faceName;
    SHORT markerType, lineStyle, fillStyle, mixMode;
};

// One window's presentation side. A free slot is all zero with background -2.
struct PMWNDREC {
    USHORT flags;
    PmHandle frame;
    PmHandle client;  // the client's word 0 is the window record (PmClient::window)
    LONG background;  // 0xRRGGBB, -1 system colour, -2 cleared
    WndFlags wndFlags;
    LONG decoLeft, decoBottom, decoRight, decoTop;  // pixels around the client
    LONG clientWidth, clientHeight;                 // pixels, as of the last size message
    SHORT normalX, normalY, normalCx, normalCy;     // frame before minimize or maximize
    PmHandle menuBar;
    WNDREC *window;
    PmHandle accelTable;
    CursorType pointer;  // the client's own pointer, a CursorT... code
    PmHandle drawPs;     // drawing context; 0 until callbacks are registered
    PmHandle paintPs;    // set while painting and while a user-drawn item is drawn
    PmHandle device;
    LONG active;
    std::vector<HandleType> disabledBy;  // modal windows that disabled this frame
    LONG viewWidth, viewHeight;          // viewport size in world units
    LONG viewX, viewY;                   // world point of the client's lower-left pixel
    DLGITMREC *declaredDefault;
    DLGITMREC *currentDefault;
    LONG textSizeDirty;
    PMUSERREC *user;
    LONG fontId;
    PmHandle lastFocus;  // last focused control
    bool creating;       // inside GuiCreateWindow: events are not routed yet
};

// One running system timer.
struct PMTIMERREC {
    std::string name;
    LONG ticksPerEvent;  // always 1
    LONG tickCount;
    LONG interval;       // milliseconds
    USHORT id;
    int qtTimer;         // the Qt timer behind it
};

// One font of the font cache (the chain orders entries by last use).
struct PMFONTREC {
    LONG id;
    SHORT face;
    ULONG style;
    HandleType window;
    SHORT newer, older;  // indexes into the cache, -1 none
};

// Timer ids run 0..PmTimerIdLast; a tick of a higher id is not a framework timer.
inline constexpr USHORT PmTimerIdLast = 32766;

struct PMATTRREC {
    LONG screenWidth, screenHeight;
    LONG charWidth, charHeight;  // system font: average width, line height; define dialog units
    LONG colorBits;
    SHORT mouseButtons;          // 2 or 3: decides the event codes of the second button
    SHORT codePage;
    std::vector<PMFONTREC> fonts;
    USHORT nextTimerId;          // the id given last
    std::vector<PMTIMERREC> timers;
    SHORT fontOldest, fontNewest;
    std::string programName;     // file name of the program without directory and extension
    std::string helpFile;        // programName + ".hlp"
    std::string helpLibrary;
    PmHandle helpInstance;
    PmHandle customPointer;
    std::string customPointerName;
};

extern PMATTRREC PMAttr;
extern std::deque<PMWNDREC> PMWnd;

inline constexpr HandleType PmBaseWindow = 1;

// The slot of a handle; null outside the table.
PMWNDREC *PMSlot(HandleType handle);
// The slot of a window record when it is in use for that very record, else null.
PMWNDREC *PMWindowSlot(const WNDREC *window);
// The slot when it is in use and its client is still the given one; null once the
// window was removed (or its handle given to another window) meanwhile.
PMWNDREC *PMLiveSlot(HandleType handle, PmHandle client);

// The program name of a program path: the file name after the last "/" without its
// extension (from its last "."); the whole file name when it has none.
std::string PMProgramName(const std::string &path);

// Ends the message loop as soon as it runs (at once when it runs already); the loop that
// starts afterwards returns at once. PMINIT.cpp.
void PMPostQuit();

// Deletes an object of a window that is going (its frame, menu bar, accelerator table,
// drawing context, a replaced menu) once no handler of the window can be on the stack.
// Qt's deleteLater deletes as soon as control is back in the loop that was running when it
// was called; called inside a nested loop (a message box that a handler opened) that
// would be under the handler's feet. From a nested loop the object waits until control is
// back in the loop that runs the windows' events, and is deleteLater'd there. PMWND.cpp.
void PMRetire(QObject *object);
// Deletes later whatever still waits (shut-down, before the deferred deletions run).
void PMRetireAll();
// The loop level at which the windows' events are handled: the level of the outermost
// running GuiEventProcessor loop, else the level at GuiInitialize (a program that runs
// the events itself). PMINIT.cpp.
int PMDispatchLoopLevel();

// Takes the widgets of a slot in use off the screen and deletes them later, without the
// steps of GuiRemoveWindow (shut-down). PMWND.cpp.
void PMDestroySlot(HandleType handle);
// Deletes every frame still alive (shut-down, after the slots are gone). PMWND.cpp.
void PMDeleteFrames();

// The channel to other framework programs (PMAPPMSG.cpp): opened and watched from the
// loop while the layer runs.
void PMAppMsgInitialize();
void PMAppMsgTerminate();

// The timer service (PMTIMER.cpp): started and stopped with the layer.
void PMTimerInitialize();
void PMTimerTerminate();
// One tick of a framework timer by its id: counts it and calls ActProcessTimer with the
// timer's name once it is due. False for an id that is not a running framework timer.
bool PMProcessTimerTick(LONG id);

// ---- Coordinates (PMGEOM.cpp) --------------------------------------------------------------
// PM's origin is the bottom-left corner with y upward, Qt's the top-left with y downward.
// The conversion happens in PMToQt/PMFromQt only; a point is the 1 x 1 rectangle at it.

// A rectangle (x, y = its lower-left corner) in a parent of that height, to Qt's form.
QRect PMToQt(const QRect &pmRect, int parentHeight);
// A Qt rectangle of a parent of that height, to PM's form.
QRect PMFromQt(const QRect &qtRect, int parentHeight);
QPoint PMToQt(const QPoint &pmPoint, int parentHeight);
QPoint PMFromQt(const QPoint &qtPoint, int parentHeight);

// Dialog units: a quarter of the character width, an eighth of the character height.
// Integer arithmetic truncating toward zero; a zero metric counts as 1.
QPoint PMDluToPixels(LONG x, LONG y);
QPoint PMPixelsToDlu(LONG px, LONG py);

// World units of a window's viewport against pixels of its client (PM pixels, y up). A
// client narrower or lower than 2 pixels maps every pixel to world (0, 0); a viewport
// narrower or lower than 2 units maps every world point to pixel (0, 0). Products are
// 64-bit, results clamped to 32 bits.
QPoint PMPixelToWorld(const PMWNDREC &slot, const QPoint &pixel);
QPoint PMWorldToPixel(const PMWNDREC &slot, const QPoint &world);

// ---- Texts ---------------------------------------------------------------------------------
// Framework texts are UTF-8; null is the empty string.
QString PMToQString(const char *text);
std::string PMFromQString(const QString &text);

// ---- Fonts (PMFONT.cpp) --------------------------------------------------------------------
class QFont;

// Room for the longest presentation-parameter font text and its end.
inline constexpr std::size_t PmPresParamFontBytes = 16;
// The platform's presentation-parameter font text of a font record, points + "." + face
// name ("14.Courier"), into text (at least PmPresParamFontBytes bytes); the record's style
// is not part of it. -1 for a null record or buffer, or a size or face outside the table.
RtnStatus PMBuildPresParamFont(const FONTREC *font, char *text);
// The Qt font of a presentation-parameter font text; false for a text of another form.
bool PMPresParamFont(const char *text, QFont *font);
// Both in one: the Qt font of a control whose item has this font record.
bool PMItemFont(const FONTREC *font, QFont *qfont);
// The Qt font of a face (FontFaceT... 1-4) with the style flags (bold, italic,
// underscore; the system face takes none), at the application font's size; false for
// another face.
bool PMFaceFont(SHORT face, FontStyleFlags style, QFont *font);

// ---- Pointers, help (PMPOINTER.cpp, PMHELP.cpp) -------------------------------------------

// Forgets the pointer last loaded by name (shut-down).
void PMPointerTerminate();
// (Re)creates the help instance for PMAttr.helpLibrary: a help window titled after the
// program, whose pages come from the library's directory. PMAttr.helpInstance is its
// handle, 0 when the library cannot be found. 0, -1 when there is no instance.
RtnStatus PMCreateHelpInstance();
// Destroys the help instance, if any.
void PMDestroyHelpInstance();
