// REDCANVASWM.cpp: the canvas window manager: the callbacks that paint the edited dialog,
// follow the mouse and take its buttons, one handler per mode, and the info area of the
// dialog-tools window.
//
// Everything that follows the pointer is drawn in exclusive-or mode over what the paint
// left, and removed by drawing it again at the same place before it moves; a paint while
// a drag runs leaves out the records marked dragging, so the outlines never smear.
#include <algorithm>
#include <cstdint>
#include <climits>
#include <cstdio>
#include <string>

#include "ACTPRO.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "REDCANVAS.h"
#include "RED_LOC.h"
#include "RES_PRO.h"
#include "WNDPRO.h"

// The handle code of the last hit. moveSelect stores it while the pointer hovers, and buttonSelect
// stores it again when a resize or a dialog sizing starts; moveResize and moveSizingDialog then
// read it for the whole drag, so nothing may overwrite it between button down and button up.
SHORT REdDlgCurHitPoint = 0;
// Nonzero while the canvas holds the mouse capture. REdMoveDlgCallBack sets it on the first move
// and clears it just before the last call of the mode's handler, which tells that handler to
// remove its outline without drawing a new one.
SHORT REdDlgMouseCapture = 0;
// Nonzero from startDrag until the button comes up. While it is set, REdMoveDlgCallBack keeps the
// mouse capture even when the pointer leaves the viewport, so a drag does not end at the window's
// edge.
SHORT REdDlgButtonCapture = 0;
// The viewport as setViewport last set it, with inclusive edges; inViewport tests against it. It
// keeps its former value when GuiSetViewport fails.
REDRECT REdDlgViewport = {0, 0, 0, 0};

namespace {

constexpr LONG White = ColorTwhite;
constexpr LONG Keep = -1;
constexpr LONG LightGrey = 0xCCCCCC;
constexpr ULONG ShiftFlag = KeyFshift;
// Taken from the y of a double-click and held at 0 or above: a double-click at y 200 places the
// toolbox at 125, one at y 40 places it at 0.
constexpr LONG ToolboxDrop = 75;
// The dialog a canvas starts with when the dialog editor has opened none.
constexpr const char *NewDialogName = "dialog1";
constexpr SHORT NewDialogWidth = 200, NewDialogHeight = 150;  // the toolbox opens this far below a double-click

// The event numbers the button handlers tell apart. Select mode acts on the down and double
// events, the other modes on Button1Up.
enum Event : LONG { Button1Down = 1, Button1Up = 4, Button1Double = 7, Button2Double = 9 };

bool captured() { return REdDlgMouseCapture != 0; }
MemIndex members() { return MemListCount(REdDlgGroupList); }

// Goes from a position in the group to a control index and from there to the record, and checks
// both steps, so a bad position or a stale index gives null. The pointer leads into the storage of
// REdDlgCtrlList, which an append may move: fetch it again after adding records.
DLGCTRLREC *memberRecord(MemIndex pos)
{
    if (pos < 0 || pos >= members())
        return nullptr;
    const SHORT n = REdDlgGroupList[pos];
    return n >= 0 && n < MemListCount(REdDlgCtrlList) ? &REdDlgCtrlList[n] : nullptr;
}

// The dialog's rectangle with inclusive edges, hence the minus one: a dialog of 200 by 150 gives
// 0,0 to 199,149. Without a current dialog all four edges are 0.
REDRECT dialogRect()
{
    const DLGREC *d = REdGetCurDlg();
    return d ? REDRECT{0, 0, d->cx - 1, d->cy - 1} : REDRECT{0, 0, 0, 0};
}

bool inViewport(const REDPOINT &p) { return REdPointInRegion(&p, &REdDlgViewport) != 0; }

// Opposite handles share a cursor because they move along the same line. A code that names no
// handle, such as the -1 the hit tests start from, gives the default cursor.
LONG shapeOf(SHORT code)
{
    switch (code) {
    case REdHitInside: return CursorTcrosshair;
    case REdHitBottomLeft:
    case REdHitTopRight: return CursorTarrownesw;
    case REdHitTopLeft:
    case REdHitBottomRight: return CursorTarrownwse;
    case REdHitLeft:
    case REdHitRight: return CursorTarrowew;
    case REdHitBottom:
    case REdHitTop: return CursorTarrowns;
    default: return CursorTdefault;
    }
}

void toolbox(SysMsgType msg, ArgsList args = nullptr)
{
    ActSendMessage(nullptr, HandleTself, REdToolboxWindow, HandleTnone, SysClassTwindow, 0, nullptr, nullptr,
                   HandleTnone, msg, nullptr, args);
}

void setViewport(HandleType window)
{
    LONG cx = 0, cy = 0;
    if (WNDREC *w = WndGetWindowRecord(window, nullptr))
        GuiQueryWindowSize(w, &cx, &cy);
    // Edges are inclusive, so a width of 640 ends at 639. The lower limit of 1 keeps the rectangle
    // from collapsing when the window has no record or reports a size of 0.
    const GUIRECTREC v = {0, 0, std::max<LONG>(cx - 1, 1), std::max<LONG>(cy - 1, 1)};
    if (GuiSetViewport(window, &v) == RtnOk)
        REdDlgViewport = {v.left, v.bottom, v.right, v.top};
}

void xorOutline(HandleType window)
{
    GuiSetMixMode(window, MixModeTxor);
    GuiSetColors(window, White, Keep);
    GuiSetLineContext(window, LineStyleTsolid, LineWidthTthin);
    // Without a fill just the edges are inverted; a filled rectangle in this mode would invert
    // everything inside it as well.
    GuiSetFillContext(window, FillStyleTnone);
}

// Draws the band or removes it, depending on whether it is already there. The two points may be
// any opposite corners: from 50,40 to 10,90 the swap gives left 10, bottom 40, right 50, top 90.
void drawBand(HandleType window, const REDPOINT &a, const REDPOINT &b)
{
    xorOutline(window);
    REDRECT r = {a.x, a.y, b.x, b.y};
    REdSwapRectCoord(&r);
    const GUIRECTREC g = {r.xLeft, r.yBottom, r.xRight, r.yTop};
    GuiDrawRectangles(window, 1, &g);
}

// The dialog frame in exclusive-or mode (the sizing outline).
void xorFrame(HandleType window)
{
    GuiSetMixMode(window, MixModeTxor);
    REdDrawDlgFrame(window);
}

void moveAll(DLGCTRLREC *list, LONG dx, LONG dy)
{
    for (MemIndex i = 0; i < MemListCount(list); ++i)
        REdMoveDlgCtrl(&list[i], dx, dy);
}

void moveGroup(LONG dx, LONG dy)
{
    for (MemIndex pos = 0; pos < members(); ++pos)
        REdMoveDlgCtrl(memberRecord(pos), dx, dy);
}

// REdPaintDlgCallBack skips records with this mark, so a repaint during the drag leaves them to
// the outlines. writeBackGroup takes the mark off again.
void markDragging(SHORT value)
{
    for (MemIndex pos = 0; pos < members(); ++pos)
        if (DLGCTRLREC *c = memberRecord(pos))
            c->dragging = value;
}

// Ends a move or a resize. During the drag the dialog items keep their old place; here the final
// rectangle of each member goes to its item. A record without an item just loses its dragging
// mark.
void writeBackGroup()
{
    for (MemIndex pos = 0; pos < members(); ++pos)
        if (DLGCTRLREC *c = memberRecord(pos)) {
            c->dragging = 0;
            if (c->item)
                REdUpdateDlgItmSizePos(c, c->item);
        }
}

LONG focusOf(HandleType window)
{
    // Starts at 0, which buttonSelect reads as a canvas that does not have the focus yet.
    LONG focus = 0;
    redGetLong(REdVarName(REdDlgEdFocusBase, '%', window), &focus);
    return focus;
}

void showCurrent(HandleType window, SHORT index)
{
    REdSetDlgCtrlParams(window, index);
    REdUpdateInfoStatus();
    REdUpdateChildPropMenuItems();
}

// ---- Moves, one handler per mode ------------------------------------------------------------------

LONG moveSelect(const REDPOINT &p)
{
    // With a selection, the group's handles decide the cursor. Without one, the group rectangle is
    // the dialog's frame, and just its top-right corner, right edge and top edge offer sizing,
    // because the dialog's lower-left corner stays at 0,0. buttonSelect accepts the same three.
    SHORT code = -1;
    if (members() > 0) {
        if (REdPointOnGroupPoints(&p, &code)) {
            REdDlgCurHitPoint = code;
            return shapeOf(code);
        }
        return CursorTdefault;
    }
    if (REdDlgGroupRectPtr && REdPointOnHitPoints(&p, REdDlgGroupRectPtr, &code)) {
        REdDlgCurHitPoint = code;
        if (code == REdHitTopRight || code == REdHitRight || code == REdHitTop)
            return shapeOf(code);
    }
    return CursorTdefault;
}

LONG moveNewCtrl(HandleType window, const REDPOINT &p)
{
    DLGCTRLREC *c = REdDlgCtrlPtr;
    if (!c)
        return CursorTdefault;
    // The x of REdDlgPrevCursorCoord doubles as a state in the drag handlers: -2 means the next
    // move is ignored, -1 means no earlier pointer position is known, and other values belong to
    // the point where the outline was last drawn.
    if (REdDlgPrevCursorCoord.x == -2) {
        REdDlgPrevCursorCoord = {-1, -1};
        return CursorTcrosshair;
    }
    if (REdDlgPrevCursorCoord.x != -1) {
        GuiSetMixMode(window, MixModeTxor);
        REdDrawDlgCtrl(window, c);
    } else if (REdDlgGroupRectPtr) {
        REdFindHitPointCoord(REdDlgGroupRectPtr, REdHitInside, &REdDlgPrevCursorCoord);
    }
    // This test stands after the outline has been removed. When REdMoveDlgCallBack gives up the
    // capture it calls the handler once more, and that call must erase and then stop here; testing
    // earlier would leave the outline on the canvas.
    if (!captured())
        return CursorTdefault;
    // Moves by the step since the last point, not to an absolute place: from 20,10 to 23,14 the
    // control shifts by 3,4 and keeps its offset from the pointer.
    REdMoveDlgCtrl(c, p.x - REdDlgPrevCursorCoord.x, p.y - REdDlgPrevCursorCoord.y);
    GuiSetMixMode(window, MixModeTxor);
    REdDrawDlgCtrl(window, c);
    REdDlgPrevCursorCoord = p;
    REdInvalidateDlgInfoXY();
    return CursorTcrosshair;
}

LONG movePaste(HandleType window, const REDPOINT &p)
{
    const MemIndex n = MemListCount(REdDlgCtrlBufferList);
    if (n == 0)
        return CursorTdefault;
    if (REdDlgPrevCursorCoord.x == -2) {
        REdDlgPrevCursorCoord = {-1, -1};
        return CursorTcrosshair;
    }
    if (REdDlgPrevCursorCoord.x != -1) {
        REdDrawDlgCtrlList(window, REdDlgCtrlBufferList, MixModeTxor);
    } else {
        // The buffer's anchor is the reference: its inside point is taken as the previous pointer
        // position, so the first step brings that point to the pointer and the other records keep
        // their distance from it. An index outside the buffer falls back to record 0.
        const SHORT a = REdDlgCtrlBufferIndex >= 0 && REdDlgCtrlBufferIndex < n ? REdDlgCtrlBufferIndex : 0;
        REDRECT r;
        REdGetDlgCtrlRect(&REdDlgCtrlBufferList[a], &r);
        REdFindHitPointCoord(&r, REdHitInside, &REdDlgPrevCursorCoord);
    }
    if (!captured())
        return CursorTdefault;
    // The buffered records themselves are moved, so buttonPaste finds them at their final place
    // and needs no pointer position.
    moveAll(REdDlgCtrlBufferList, p.x - REdDlgPrevCursorCoord.x, p.y - REdDlgPrevCursorCoord.y);
    REdDrawDlgCtrlList(window, REdDlgCtrlBufferList, MixModeTxor);
    REdDlgPrevCursorCoord = p;
    REdInvalidateDlgInfoXY();
    return CursorTcrosshair;
}

LONG moveBand(HandleType window, const REDPOINT &p)
{
    // A move outside the viewport is ignored and the band stays at the last point inside, which is
    // also the corner that buttonBand uses to erase it.
    if (!inViewport(p))
        return CursorTdefault;
    if (REdDlgPrevCursorCoord.x == -2) {
        REdDlgPrevCursorCoord.x = -1;
        return CursorTdefault;
    }
    if (REdDlgPrevCursorCoord.x != -1)
        drawBand(window, REdDlgStartCursorCoord, REdDlgPrevCursorCoord);
    drawBand(window, REdDlgStartCursorCoord, p);
    REdDlgPrevCursorCoord = p;
    return CursorTdefault;
}

LONG moveMove(HandleType window, const REDPOINT &p)
{
    // Outside the viewport the group stays where it is. The previous point is kept too, so the
    // next move inside makes up the whole distance.
    if (!inViewport(p))
        return CursorTcrosshair;
    if (REdDlgPrevCursorCoord.x == -2) {
        REdDlgPrevCursorCoord.x = -1;
        return CursorTcrosshair;
    }
    // The drag counts from where the button went down, so the controls end as far from
    // where they were as the pointer went, the ignored first move included.
    if (REdDlgPrevCursorCoord.x == -1)
        REdDlgPrevCursorCoord = REdDlgStartCursorCoord;
    // On the first move handled this removes the outlines repaintForMove drew; later it removes
    // those of the previous step. It has to come before moveGroup, since the records' current
    // positions are what tells where the outlines are.
    REdDrawDlgGroup(window, MixModeTxor);
    if (!captured())
        return CursorTdefault;
    // With the button pressed at 50,50, a move to 53,48 shifts the group by 3,-2 and a further
    // move to 60,48 by 7,0, in sum the 10,-2 the pointer went.
    moveGroup(p.x - REdDlgPrevCursorCoord.x, p.y - REdDlgPrevCursorCoord.y);
    REdDrawDlgGroup(window, MixModeTxor);
    REdDlgPrevCursorCoord = p;
    REdInvalidateDlgInfoXY();
    return CursorTcrosshair;
}

// Whether the point stays on the handle's side of the group rectangle.
bool resizeAllowed(SHORT code, const REDPOINT &p, const REDRECT &g)
{
    // The comparisons are strict, so the new width or height is at least 1 and the rectangle
    // cannot turn over. An edge handle tests its own axis and leaves the other coordinate free; a
    // code that is no handle is refused.
    switch (code) {
    case REdHitBottomLeft: return p.x < g.xRight && p.y < g.yTop;
    case REdHitTopRight: return p.x > g.xLeft && p.y > g.yBottom;
    case REdHitTopLeft: return p.x < g.xRight && p.y > g.yBottom;
    case REdHitBottomRight: return p.x > g.xLeft && p.y < g.yTop;
    case REdHitLeft: return p.x < g.xRight;
    case REdHitRight: return p.x > g.xLeft;
    case REdHitBottom: return p.y < g.yTop;
    case REdHitTop: return p.y > g.yBottom;
    default: return false;
    }
}

void drawResizeCopies(HandleType window) { REdDrawDlgCtrlList(window, REdDlgCtrlResizeList, MixModeTxor); }

LONG moveResize(HandleType window, const REDPOINT &p)
{
    const SHORT code = REdDlgCurHitPoint;
    if (!inViewport(p) || !REdDlgGroupRectPtr)
        return shapeOf(code);
    if (REdDlgPrevCursorCoord.x == -2) {
        REdDlgPrevCursorCoord.x = -1;
        return shapeOf(code);
    }
    // The group rectangle keeps its value from before the drag until buttonResize computes it
    // anew, so each step measures from the same start.
    const REDRECT g = *REdDlgGroupRectPtr;
    if (REdDlgPrevCursorCoord.x == -1) {
        REdFindHitPointCoord(&g, code, &REdDlgPrevCursorCoord);
        // The copies still equal the members here, so drawing them removes the outlines
        // repaintForMove put there.
        drawResizeCopies(window);
    } else {
        if (!resizeAllowed(code, p, g))
            return shapeOf(code);
        drawResizeCopies(window);
    }
    if (!captured())
        return CursorTdefault;
    // W and H are the old extents, w2 and h2 the new ones, and to is the new lower-left corner.
    // For a group from 10,20 to 50,60 with the top-left handle dragged to 30,80, to becomes 30,20,
    // w2 is 50 - 30 = 20 and h2 is 80 - 20 = 60, while W and H stay 40.
    const LONG W = g.xRight - g.xLeft, H = g.yTop - g.yBottom;
    REDPOINT to = {g.xLeft, g.yBottom};
    LONG w2 = W, h2 = H;
    switch (code) {
    case REdHitBottomLeft: to = {p.x, p.y}; w2 = g.xRight - p.x; h2 = g.yTop - p.y; break;
    case REdHitTopRight: w2 = p.x - g.xLeft; h2 = p.y - g.yBottom; break;
    case REdHitTopLeft: to = {p.x, g.yBottom}; w2 = g.xRight - p.x; h2 = p.y - g.yBottom; break;
    case REdHitBottomRight: to = {g.xLeft, p.y}; w2 = p.x - g.xLeft; h2 = g.yTop - p.y; break;
    case REdHitLeft: to = {p.x, g.yBottom}; w2 = g.xRight - p.x; break;
    case REdHitRight: w2 = p.x - g.xLeft; break;
    case REdHitBottom: to = {g.xLeft, p.y}; h2 = g.yTop - p.y; break;
    case REdHitTop: h2 = p.y - g.yBottom; break;
    default: break;
    }
    const REDPOINT from = {g.xLeft, g.yBottom};
    // Each copy is computed from the untouched member at the same position, not from its own last
    // state, so rounding does not add up over a long drag. The copies were appended in group
    // order, which is what makes the positions match.
    for (MemIndex pos = 0; pos < members() && pos < MemListCount(REdDlgCtrlResizeList); ++pos)
        REdResizeDlgCtrl(memberRecord(pos), &REdDlgCtrlResizeList[pos], &from, &to, W, w2, H, h2);
    drawResizeCopies(window);
    REdDlgPrevCursorCoord = p;
    REdInvalidateDlgInfoSize();
    REdInvalidateDlgInfoXY();
    return shapeOf(code);
}

LONG moveSizingDialog(HandleType window, const REDPOINT &p)
{
    const SHORT code = REdDlgCurHitPoint;
    DLGREC *dialog = REdGetCurDlg();
    if (!inViewport(p) || !dialog || !REdDlgGroupRectPtr)
        return shapeOf(code);
    if (REdDlgPrevCursorCoord.x == -2) {
        REdDlgPrevCursorCoord.x = -1;
        return shapeOf(code);
    }
    const REDRECT g = *REdDlgGroupRectPtr;
    // The lower-left corner of the dialog is fixed, so the handles that would move it are turned
    // away.
    if (code != REdHitTopRight && code != REdHitRight && code != REdHitTop)
        return CursorTdefault;
    if (REdDlgPrevCursorCoord.x == -1) {
        REdFindHitPointCoord(&g, code, &REdDlgPrevCursorCoord);
        // Removes the frame that buttonSelect drew in exclusive-or mode when the sizing began.
        xorFrame(window);
    } else {
        // The top handle ignores x and the right handle ignores y; the corner needs both
        // coordinates to lie beyond the lower-left corner.
        const bool right = code == REdHitTop || p.x > g.xLeft;
        const bool above = code == REdHitRight || p.y > g.yBottom;
        if (!right || !above)
            return shapeOf(code);
        xorFrame(window);
    }
    if (!captured())
        return CursorTdefault;
    // An edge handle changes one extent, so the other coordinate comes from the rectangle at the
    // start of the drag.
    const LONG x = code == REdHitTop ? g.xRight : p.x;
    const LONG y = code == REdHitRight ? g.yTop : p.y;
    // The pointer marks the last unit inside the dialog, hence the plus one: x 249 gives a width
    // of 250. The clamp keeps the value in a SHORT, so x 40000 gives 32767. The old frame has to
    // be erased before these two lines, because it is drawn from the dialog's current size.
    dialog->cx = static_cast<SHORT>(std::clamp<LONG>(x + 1, 1, SHRT_MAX));
    dialog->cy = static_cast<SHORT>(std::clamp<LONG>(y + 1, 1, SHRT_MAX));
    xorFrame(window);
    REdDlgPrevCursorCoord = p;
    REdInvalidateDlgInfoSize();
    return shapeOf(code);
}

LONG moveHandler(HandleType window, const REDPOINT &p)
{
    switch (REdDlgCurMode) {
    case REdDlgModeSizingDialog: return moveSizingDialog(window, p);
    case REdDlgModeSelect: return moveSelect(p);
    case REdDlgModeNewGroup: return moveBand(window, p);
    case REdDlgModePaste: return movePaste(window, p);
    case REdDlgModeMove: return moveMove(window, p);
    case REdDlgModeResize: return moveResize(window, p);
    case REdDlgModeNewCtrl: return moveNewCtrl(window, p);
    default: return CursorTdefault;
    }
}

// ---- Buttons ------------------------------------------------------------------------------------------

void startDrag(const REDPOINT &p, SHORT mode)
{
    // The -2 makes the mode's handler ignore the first move after the button went down.
    REdDlgPrevCursorCoord = {-2, -2};
    REdDlgStartCursorCoord = p;
    REdDlgButtonCapture = 1;
    REdDlgCurMode = mode;
}

void repaintForMove(HandleType window)
{
    // The order matters. With the members marked and the flag set, the repaint asked for now
    // leaves out both the controls and the selection marks; the outlines then go on top in
    // exclusive-or mode. Were the outlines drawn first, the repaint would cover them and the next
    // erase would draw them instead. The flag is cleared at once, so it affects just this repaint.
    markDragging(1);
    REdPreMoveModeFlag = 1;
    REdInvalidateRegion(window, REdDlgGroupRectPtr, 1);
    REdPreMoveModeFlag = 0;
    REdDrawDlgGroup(window, MixModeTxor);
}

void buttonSelect(HandleType window, ULONG flags, LONG event, const REDPOINT &p)
{
    // The first button event on a canvas without the focus just records the focus; it selects
    // nothing and starts no drag.
    if (focusOf(window) == 0) {
        redPutLong(REdVarName(REdDlgEdFocusBase, '%', window), 1);
        return;
    }
    const bool shift = (flags & ShiftFlag) != 0;
    if (event == Button1Double) {
        // The position goes out as two strings, x and then y, padded with zeros to ten digits: 200
        // becomes "0000000200". The list holds duplicates of the local buffer, and MemListFreeFree
        // releases them together with the list after the message.
        ArgsList position = static_cast<ArgsList>(MemListMalloc(DataTstring, 2, 0));
        for (LONG value : {p.x, std::max<LONG>(p.y - ToolboxDrop, 0)}) {
            char text[24];
            std::snprintf(text, sizeof text, "%10.10ld", static_cast<long>(value));
            String copy = MemStrDup(text);
            MemListInsert(&position, MemListMaxEntries, &copy);
        }
        toolbox(SysMsgTsetposition, position);
        MemListFreeFree(position);
        toolbox(SysMsgTsetfocus);
        toolbox(SysMsgTshow);
        return;
    }
    if (event == Button2Double) {
        GuiInvokePopup(window, 0, REdDialogPopup, 0, 1);
        return;
    }
    // From here on a press of button 1 is what counts, and the code below reads through the group
    // rectangle, so it has to exist.
    if (event != Button1Down || !REdDlgGroupRectPtr)
        return;
    SHORT code = -1;
    // Resize of the selection by one of its handles.
    if (!shift && members() > 0 && REdPointOnGroupPoints(&p, &code) && code >= REdHitBottomLeft) {
        REdDlgCurHitPoint = code;
        toolbox(SysMsgThide);
        // A second drawing takes the handle frame away. The repaint that follows could not do it
        // alone: the frame lies 2 units outside the rectangle, and the repaint reaches just 1 unit
        // around it.
        REdHighlightRegion(window, REdDlgGroupRectPtr);
        repaintForMove(window);
        startDrag(p, REdDlgModeResize);
        // The outlines of a resize are full copies with their own font and texts, so the members
        // keep their old rectangles until the button comes up. buttonResize frees the copies.
        REdFreeDlgCtrlList(&REdDlgCtrlResizeList);
        for (MemIndex pos = 0; pos < members(); ++pos)
            if (DLGCTRLREC *c = memberRecord(pos))
                REdCopyDlgCtrlToDlg(&REdDlgCtrlResizeList, c);
        // Points the current control at the anchor's copy, so the info area shows the size as it
        // changes. The pointer leads into the copy list and must be set back when that list is
        // freed, which buttonResize does.
        REdDlgCtrlPtr = REdDlgGroupIndex < MemListCount(REdDlgCtrlResizeList) ? &REdDlgCtrlResizeList[REdDlgGroupIndex]
                                                                               : nullptr;
        return;
    }
    // Sizing of the dialog by its top-right corner, right or top edge.
    code = -1;
    if (!shift && members() == 0 && REdPointOnHitPoints(&p, REdDlgGroupRectPtr, &code) &&
        (code == REdHitTopRight || code == REdHitRight || code == REdHitTop)) {
        REdDlgCurHitPoint = code;
        toolbox(SysMsgThide);
        REdHighlightRegion(window, REdDlgGroupRectPtr);
        const REDRECT g = *REdDlgGroupRectPtr;
        // Just the right and top edges are repainted, as two strips with the dialog frame left out
        // through REdPreMoveModeFlag2, because those are the lines that will move. The frame then
        // returns in exclusive-or mode.
        const REDRECT rightEdge = {g.xRight, g.yBottom, g.xRight, g.yTop};
        const REDRECT topEdge = {g.xLeft, g.yTop, g.xRight, g.yTop};
        REdPreMoveModeFlag2 = 1;
        REdInvalidateRegion(window, &rightEdge, 1);
        REdInvalidateRegion(window, &topEdge, 1);
        REdPreMoveModeFlag2 = 0;
        xorFrame(window);
        startDrag(p, REdDlgModeSizingDialog);
        return;
    }
    const SHORT n = REdFindDlgCtrl(REdDlgCtrlList, &p);
    if (n >= 0) {
        toolbox(SysMsgThide);
        // The handle frame goes first, and the calls below therefore pass 0 as their flag: with 1
        // they would draw it again instead of erasing it.
        REdHighlightRegion(window, REdDlgGroupRectPtr);
        // The control's position in the group, or -1 when it is no member. With shift the click
        // adds or removes it; without shift it decides between keeping the group and starting a
        // new one.
        MemIndex pos = -1;
        for (MemIndex i = 0; i < members(); ++i)
            if (REdDlgGroupList[i] == n)
                pos = i;
        if (members() > 0 && shift) {
            if (pos < 0) {
                REdDlgCtrlPtr = &REdDlgCtrlList[n];
                REdAddToDlgGroup(n, 0);
            } else {
                REdDeleteFromDlgGroup(static_cast<SHORT>(pos), 0);
                REdDlgCtrlPtr = members() > 0 ? memberRecord(REdDlgGroupIndex) : nullptr;
            }
            if (members() > 0) {
                REdSetDlgCtrlParams(window, REdDlgGroupList[REdDlgGroupIndex]);
            } else {
                // Removing the last member ends in REdFreeDlgGroup(1), which draws the handle
                // frame that was already erased above. This call takes it off again before the
                // rectangle changes to the dialog's.
                REdHighlightRegion(window, REdDlgGroupRectPtr);
                *REdDlgGroupRectPtr = dialogRect();
                REdDlgCtrlPtr = nullptr;
                REdSetDlgParams(window);
                REdHighlightRegion(window, REdDlgGroupRectPtr);
            }
        } else if (members() > 0) {
            REdDlgCtrlPtr = &REdDlgCtrlList[n];
            if (pos < 0) {
                REdFreeDlgGroup(0);
                REdAddToDlgGroup(n, 0);
            } else {
                // A click on a member keeps the whole group and makes that member the anchor, so
                // several controls can be dragged by any one of them.
                REdModifyGroupIndex(static_cast<SHORT>(pos));
            }
            REdSetDlgCtrlParams(window, n);
        } else {
            REdDlgCtrlPtr = &REdDlgCtrlList[n];
            REdAddToDlgGroup(n, 0);
            REdSetDlgCtrlParams(window, n);
        }
        REdUpdateInfoStatus();
        REdUpdateChildPropMenuItems();
        if (REdDlgCtrlPtr) {
            REdEnableLabelField(REdDlgCtrlPtr->itemClass);
            repaintForMove(window);
            startDrag(p, REdDlgModeMove);
        } else {
            // No control is left, so the dialog is the current object. The static class stands in
            // for it here because it is one of the classes with a label.
            REdEnableLabelField(DlgItmClassTstatic);
            REdEnableCanvasMenuItem("_childPropMgrp", MnuItmClassTgroup, false);
        }
        REdInvalidateDlgInfoXY();
        REdInvalidateDlgInfoSize();
        return;
    }
    // Empty space: a rubber band.
    if (REdDlgGroupList && members() > 0) {
        // The handle frame is still on the screen on this path, so the flag is 1 and it is erased
        // together with the marks.
        REdFreeDlgGroup(1);
        *REdDlgGroupRectPtr = dialogRect();
        REdDlgCtrlPtr = nullptr;
        REdSetDlgParams(window);
        REdUpdateInfoStatus();
        REdEnableLabelField(DlgItmClassTstatic);
        REdUpdateChildPropMenuItems();
        REdInvalidateDlgInfoXY();
        REdInvalidateDlgInfoSize();
    } else {
        // Takes the handles off the dialog's frame while the band is drawn; buttonBand puts them
        // back if nothing gets selected.
        REdHighlightRegion(window, REdDlgGroupRectPtr);
    }
    startDrag(p, REdDlgModeNewGroup);
    toolbox(SysMsgThide);
}

void buttonNewCtrl(HandleType window)
{
    DLGCTRLREC *pending = REdDlgCtrlPtr;
    if (!pending || !REdGetCurDlg())
        return;
    if (REdDlgPrevCursorCoord.x != -1) {
        GuiSetMixMode(window, MixModeTxor);
        REdDrawDlgCtrl(window, pending);
    }
    GuiSetMixMode(window, MixModeTcopy);
    REdDrawDlgCtrl(window, pending);
    // The list takes over the font, bitmap and texts, and the call clears them in the pending
    // record. The next two lines can therefore free what remains of it without touching the new
    // list entry.
    REdAddDlgCtrlToDlg(&REdDlgCtrlList, pending);
    REdFreeDlgCtrl(pending);
    MemFree(pending);
    REdDlgCurMode = REdDlgModeSelect;
    const SHORT n = static_cast<SHORT>(MemListCount(REdDlgCtrlList) - 1);
    // Taken after the append, which may have moved the list, and pointing at the last record, the
    // one just added.
    REdDlgCtrlPtr = &REdDlgCtrlList[n];
    DLGITMREC *item = REdDlgAllocateItem();
    // The name is made from DlgItmID, so the counter goes up after this call, and the item is
    // filled from the record once the name is there.
    REdSetDlgCtrlResid(window, n);
    REdSetDlgCtrlParams(window, n);
    ++DlgItmID;
    if (item) {
        REdCopyDlgCtrlToDlgItem(REdDlgCtrlPtr, item);
        REdDlgCtrlPtr->item = item;
    }
    REdFreeDlgGroup(1);
    REdAddToDlgGroup(n, 1);
    redPutText(REdVarName(REdIdBase, '$', window), REdDlgCtrlPtr->resName ? REdDlgCtrlPtr->resName : "");
    REdUpdateInfoStatus();
    if (REdDlgInfoWndHandle > 0)
        ActSendMessage(nullptr, HandleTself, nullptr, REdDlgInfoWndHandle, SysClassTdialogitem,
                       DlgItmClassTradiobutton, nullptr, "_selectRad", HandleTnone, SysMsgTsetradio, nullptr, nullptr);
    REdEnableCanvasMenuItem("_actionsMbtn", MnuItmClassTbutton, true);
    REdEnableCanvasMenuItem("_propertyMbtn", MnuItmClassTbutton, true);
    REdEnableCanvasMenuItem("_commentPropMbtn", MnuItmClassTbutton, true);
    REdUpdateChildPropMenuItems();
}

void buttonPaste(HandleType window)
{
    DLGREC *dialog = REdGetCurDlg();
    const MemIndex buffered = MemListCount(REdDlgCtrlBufferList);
    if (!dialog || buffered == 0)
        return;
    if (REdDlgPrevCursorCoord.x != -1)
        REdDrawDlgCtrlList(window, REdDlgCtrlBufferList, MixModeTxor);
    MemListFree(REdDlgGroupList);
    REdDlgGroupList = static_cast<SHORT *>(MemListMalloc(DataTshort, 1, 0));
    REdDlgGroupIndex = 0;
    REdUpdateBufferCutMenuItems(1);
    // Finds the end of the dialog's item list so that the pasted items follow the existing ones in
    // buffer order. In an empty dialog last stays null.
    DLGITMREC *last = dialog->firstItem;
    while (last && last->next)
        last = last->next;
    GuiSetMixMode(window, MixModeTcopy);
    for (MemIndex i = 0; i < buffered; ++i) {
        DLGCTRLREC *b = &REdDlgCtrlBufferList[i];
        REdDrawDlgCtrl(window, b);
        REdCopyDlgCtrlToDlg(&REdDlgCtrlList, b);
        const SHORT n = static_cast<SHORT>(MemListCount(REdDlgCtrlList) - 1);
        DLGCTRLREC *c = &REdDlgCtrlList[n];
        // The copied record still names the buffer's item. Clearing this first means that, if the
        // item cannot be copied, the new control has no item rather than one shared with the
        // buffer.
        c->item = nullptr;
        // Each buffered record names its buffered item.
        DLGITMREC *source = b->item;
        DLGITMREC *copy = nullptr;
        if (source && ResCopyItm(source, nullptr, dialog, false, &copy) == RtnOk && copy) {
            copy->next = copy->prev = nullptr;
            // Runs while the copy is still outside the dialog's list, so its names are compared
            // with the items already there, earlier pasted ones included.
            redGenerateUniqueIds(dialog->firstItem, nullptr, copy);
            InsertDlgItm(&dialog->firstItem, last, copy);
            last = copy;
            c->item = copy;
            // The record takes its name from the item after that was made unique, without the
            // leading literal marker, so both carry the same name.
            MemFree(c->resName);
            std::string id = copy->resName ? copy->resName : "";
            if (!id.empty() && id.front() == REdLiteralMarker)
                id.erase(0, 1);
            c->resName = MemStrDup(id.c_str());
            REdUpdateDlgItmSizePos(c, copy);
        }
        ++DlgItmID;
        MemListInsert(&REdDlgGroupList, MemListMaxEntries, &n);
    }
    // The new group has one member per buffered record in the same order, so the buffer's anchor
    // position picks its counterpart here.
    REdDlgGroupIndex = REdDlgCtrlBufferIndex >= 0 && REdDlgCtrlBufferIndex < members() ? REdDlgCtrlBufferIndex : 0;
    REdGetGroupRectPtr();
    REdHighlightGroup(window, 1);
    DLGCTRLREC *anchor = memberRecord(REdDlgGroupIndex);
    redPutText(REdVarName(REdIdBase, '$', window), anchor && anchor->resName ? anchor->resName : "");
    REdDlgCurMode = REdDlgModeSelect;
    REdDlgCtrlPtr = anchor;
    REdSetDlgCtrlParams(window, REdDlgGroupList[REdDlgGroupIndex]);
    REdUpdateInfoStatus();
    if (anchor)
        REdEnableLabelField(anchor->itemClass);
    REdUpdateChildPropMenuItems();
    REdUpdateBufferCutMenuItems(1);
}

void buttonMove(HandleType window)
{
    REdDlgButtonCapture = 0;
    if (REdDlgPrevCursorCoord.x != -1)
        REdDrawDlgGroup(window, MixModeTxor);
    REdDrawDlgGroup(window, MixModeTcopy);
    REdGetGroupRectPtr();
    REdHighlightGroup(window, 1);
    // This has to come before the repaint below, since records still marked dragging would be left
    // out of it.
    writeBackGroup();
    REdDlgCurMode = REdDlgModeSelect;
    REdInvalidateRegion(window, REdDlgGroupRectPtr, 0);
}

void buttonResize(HandleType window)
{
    REdDlgButtonCapture = 0;
    if (REdDlgPrevCursorCoord.x != -1)
        drawResizeCopies(window);
    GuiSetMixMode(window, MixModeTcopy);
    for (MemIndex pos = 0; pos < members() && pos < MemListCount(REdDlgCtrlResizeList); ++pos)
        if (DLGCTRLREC *c = memberRecord(pos)) {
            // Just the four edges are taken over; the font and texts of the copy are its own and
            // go with it when the list is freed.
            const DLGCTRLREC &r = REdDlgCtrlResizeList[pos];
            c->xLeft = r.xLeft;
            c->yBottom = r.yBottom;
            c->xRight = r.xRight;
            c->yTop = r.yTop;
            REdDrawDlgCtrl(window, c);
        }
    REdFreeDlgCtrlList(&REdDlgCtrlResizeList);
    // The pointer led into the copies freed above, so it goes back to the anchor's record in the
    // dialog's list.
    REdDlgCtrlPtr = memberRecord(REdDlgGroupIndex);
    REdGetGroupRectPtr();
    REdHighlightGroup(window, 1);
    writeBackGroup();
    REdDlgCurMode = REdDlgModeSelect;
    REdInvalidateRegion(window, REdDlgGroupRectPtr, 0);
}

void buttonSizingDialog(HandleType window)
{
    // The dialog's size was already changed during the drag, so nothing is written back here; the
    // frame is drawn solid and the group rectangle follows the new size.
    REdDlgButtonCapture = 0;
    if (REdDlgPrevCursorCoord.x != -1)
        xorFrame(window);
    GuiSetMixMode(window, MixModeTcopy);
    REdDrawDlgFrame(window);
    *REdDlgGroupRectPtr = dialogRect();
    REdHighlightRegion(window, REdDlgGroupRectPtr);
    REdDlgCurMode = REdDlgModeSelect;
    REdInvalidateRegion(window, REdDlgGroupRectPtr, 0);
}

void buttonBand(HandleType window, const REDPOINT &p)
{
    REdDlgButtonCapture = 0;
    const REDPOINT s = REdDlgStartCursorCoord;
    // A negative x means no band was drawn. That, or a release at the starting point, is a plain
    // click on empty space and selects nothing.
    if (REdDlgPrevCursorCoord.x < 0 || (p.x == s.x && p.y == s.y)) {
        REdDlgCurMode = REdDlgModeSelect;
    } else {
        drawBand(window, s, REdDlgPrevCursorCoord);
        REDRECT band = {s.x, s.y, p.x, p.y};
        REdSwapRectCoord(&band);
        *REdDlgGroupRectPtr = band;
        // Looks for a first hit before the group list is made, so a band over empty space leaves
        // no list behind. Each test gets its own copy of the band, which keeps the band itself
        // unchanged.
        SHORT first = -1;
        for (MemIndex i = 0; i < MemListCount(REdDlgCtrlList) && first < 0; ++i) {
            REDRECT r, b = band;
            REdGetDlgCtrlRect(&REdDlgCtrlList[i], &r);
            if (REdRectInRegion(&r, &b))
                first = static_cast<SHORT>(i);
        }
        if (first < 0) {
            REdDlgCurMode = REdDlgModeSelect;
        } else {
            MemListFree(REdDlgGroupList);
            REdDlgGroupList = static_cast<SHORT *>(MemListMalloc(DataTshort, 1, 0));
            REdUpdateBufferCutMenuItems(1);
            for (MemIndex i = first; i < MemListCount(REdDlgCtrlList); ++i) {
                REDRECT r, b = band;
                REdGetDlgCtrlRect(&REdDlgCtrlList[i], &r);
                if (REdRectInRegion(&r, &b)) {
                    const SHORT n = static_cast<SHORT>(i);
                    MemListInsert(&REdDlgGroupList, MemListMaxEntries, &n);
                }
            }
            // The members were added in list order, so the anchor is the hit control that comes
            // first in REdDlgCtrlList.
            REdDlgGroupIndex = 0;
            REdGetGroupRectPtr();
            REdHighlightGroup(window, 1);
            REdDlgCurMode = REdDlgModeSelect;
            REdDlgCtrlPtr = memberRecord(0);
            showCurrent(window, REdDlgGroupList[0]);
            REdEnableLabelField(REdDlgCtrlPtr->itemClass);
            REdInvalidateDlgInfoXY();
            REdInvalidateDlgInfoSize();
        }
    }
    if (members() == 0) {
        *REdDlgGroupRectPtr = dialogRect();
        REdHighlightRegion(window, REdDlgGroupRectPtr);
    }
}

void buttonHandler(HandleType window, ULONG flags, LONG event, const REDPOINT &p)
{
    if (REdDlgCurMode == REdDlgModeSelect) {
        buttonSelect(window, flags, event, p);
        return;
    }
    // Outside select mode an action ends when button 1 comes up; the other events are dropped, the
    // press that precedes a placement included.
    if (event != Button1Up)
        return;
    switch (REdDlgCurMode) {
    case REdDlgModeNewCtrl: buttonNewCtrl(window); break;
    case REdDlgModePaste: buttonPaste(window); break;
    case REdDlgModeMove: buttonMove(window); break;
    case REdDlgModeResize: buttonResize(window); break;
    case REdDlgModeSizingDialog: buttonSizingDialog(window); break;
    case REdDlgModeNewGroup: buttonBand(window, p); break;
    default: break;
    }
}

// ---- The info area --------------------------------------------------------------------------------------

void infoLines(HandleType window, const DLGCTRLREC &c, const GUIRECTREC &u, LONG sizeBottom)
{
    char text[48];
    // Each line is drawn just when the update reaches its strip. An update from y 60 to 70 redraws
    // the position line, since 70 is at least 61 and 60 at most 69, but not the size line, which
    // needs a top of 71. Edges are inclusive, so 10 to 49 shows as 40.
    if (u.top >= 71 && u.bottom <= sizeBottom) {
        std::snprintf(text, sizeof text, "%ld x %ld", static_cast<long>(c.xRight - c.xLeft + 1),
                      static_cast<long>(c.yTop - c.yBottom + 1));
        const GUIPOINTREC at = {36, 71};
        GuiDrawCharString(window, text, &at);
    }
    if (u.top >= 61 && u.bottom <= 69) {
        std::snprintf(text, sizeof text, "%ld,%ld", static_cast<long>(c.xLeft), static_cast<long>(c.yBottom));
        const GUIPOINTREC at = {36, 61};
        GuiDrawCharString(window, text, &at);
    }
}

}  // namespace

// ---- Initialisation ----------------------------------------------------------------------------------------

void *REdInitDlgWindow(ArgsList args)
{
    if (!REdArgsAtLeast(args, 1))
        return nullptr;
    const HandleType w = REdArgHandle(args);
    // A new control being placed belongs to no list.
    if (REdDlgCurMode == REdDlgModeNewCtrl && REdDlgCtrlPtr) {
        // In the other modes the current control lies inside a list and is freed with that list,
        // so freeing it here is limited to this mode.
        REdFreeDlgCtrl(REdDlgCtrlPtr);
        MemFree(REdDlgCtrlPtr);
    }
    // Set before the menu update below, which sends its messages to this window handle.
    REdDlgWndHandle = w;
    REdDlgCtrlPtr = nullptr;
    // The list is dropped directly, not through REdFreeDlgGroup, which would draw the marks once
    // more to erase them.
    MemListFree(REdDlgGroupList);
    REdDlgGroupList = nullptr;
    REdDlgGroupIndex = 0;
    REdUpdateBufferCutMenuItems(0);
    MemFree(REdDlgGroupRectPtr);
    REdDlgGroupRectPtr = static_cast<REDRECT *>(MemCalloc(1, sizeof(REDRECT)));
    REdDlgCurMode = REdDlgModeSelect;
    REdDlgPrevCursorCoord = {-1, -1};
    REdDlgMouseCapture = 0;
    REdDlgButtonCapture = 0;
    GuiRegisterCallbacks(w, REdPaintDlgCallBack, REdMoveDlgCallBack, nullptr, REdButtonDlgCallBack, nullptr, nullptr);
    const GUIRECTREC world = {0, 0, REdCanvasWorldExtent, REdCanvasWorldExtent};
    GuiSetWorld(w, &world);
    setViewport(w);
    // Until the dialog editor opens one, the canvas edits a new, empty dialog.
    if (!REdGetCurDlg()) {
        auto *dialog = static_cast<DLGREC *>(MemCalloc(1, sizeof(DLGREC)));
        dialog->sysClass = SysClassTdialog;
        dialog->resName = MemStrDup(NewDialogName);
        dialog->flags = DlgFoverridesize;
        dialog->cx = NewDialogWidth;
        dialog->cy = NewDialogHeight;
        // Must come before the rectangle and the parameters are set, as both read the current
        // dialog.
        REdSetCurDlg(dialog);
        DlgItmID = 1;
        REdFreeDlgCtrlList(&REdDlgCtrlList);
        REdDlgCtrlList =
            static_cast<DLGCTRLREC *>(MemListMalloc(DataTrecord, REdDlgCtrlListCapacity, sizeof(DLGCTRLREC)));
        *REdDlgGroupRectPtr = dialogRect();
        REdSetDlgParams(w);
    }
    return nullptr;
}

void *REdInitDlgToolsWindow(ArgsList args)
{
    if (!REdArgsAtLeast(args, 1))
        return nullptr;
    REdDlgInfoWndHandle = REdArgHandle(args);
    GuiRegisterCallbacks(REdDlgInfoWndHandle, REdPaintDlgToolsCallBack, nullptr, nullptr, nullptr,
                         REdPaintToolButtons, nullptr);
    return nullptr;
}

void *REdInitEditToolboxWnd(ArgsList args)
{
    if (!REdArgsAtLeast(args, 1))
        return nullptr;
    GuiRegisterCallbacks(REdArgHandle(args), nullptr, nullptr, nullptr, nullptr, REdPaintEditToolButtons, nullptr);
    return nullptr;
}

// ---- Callbacks -------------------------------------------------------------------------------------------------

LONG REdPaintDlgCallBack(HandleType window, LONG left, LONG bottom, LONG right, LONG top)
{
    // Done on each paint, so a changed window size reaches the hit tests as well as the drawing.
    setViewport(window);
    GuiSetMixMode(window, MixModeTcopy);
    const DLGREC *dialog = REdGetCurDlg();
    // The frame is drawn when the update reaches the right or top edge: for a dialog of 200 by
    // 150, from x 199 or y 149 on.
    if (!REdPreMoveModeFlag2 && dialog && (right >= dialog->cx - 1 || top >= dialog->cy - 1))
        REdDrawDlgFrame(window);
    if (REdDlgCtrlList) {
        REDRECT update = {left, bottom, right, top};
        REdSwapRectCoord(&update);
        const MemIndex n = MemListCount(REdDlgCtrlList);
        // A control is redrawn whole, which may cover neighbours outside the update. The update
        // therefore grows by each control it touches: 0 to 10 with a control at 5 to 30 becomes 0
        // to 30. The second pass then draws what meets the final rectangle in list order, so
        // overlaps keep their order.
        for (MemIndex i = 0; i < n; ++i) {
            REDRECT r;
            REdGetDlgCtrlRect(&REdDlgCtrlList[i], &r);
            REDRECT u = update;
            if (REdRectInRegion(&r, &u))
                update = {std::min(update.xLeft, r.xLeft), std::min(update.yBottom, r.yBottom),
                          std::max(update.xRight, r.xRight), std::max(update.yTop, r.yTop)};
        }
        for (MemIndex i = 0; i < n; ++i) {
            DLGCTRLREC *c = &REdDlgCtrlList[i];
            REDRECT r, u = update;
            REdGetDlgCtrlRect(c, &r);
            if (!c->dragging && REdRectInRegion(&r, &u)) {
                GuiSetMixMode(window, MixModeTcopy);
                REdDrawDlgCtrl(window, c);
            }
        }
    }
    // The marks are left out while repaintForMove prepares a drag; drawn then, they would stay
    // behind as the members move away.
    if (REdDlgCurMode == REdDlgModeSelect && members() > 0 && !REdPreMoveModeFlag)
        REdHighlightGroup(window, 1);
    if ((REdDlgCurMode == REdDlgModeSelect || REdDlgCurMode == REdDlgModeSizingDialog) && members() == 0 &&
        !REdPreMoveModeFlag2)
        REdHighlightDlgFrame(window);
    return 1;
}

LONG REdMoveDlgCallBack(HandleType window, ULONG, LONG x, LONG y, LONG inWindow)
{
    const REDPOINT p = {x, y};
    if (!captured()) {
        REdDlgMouseCapture = 1;
        GuiSetMouseCapture(window);
        switch (REdDlgCurMode) {
        case REdDlgModeSizingDialog:
        case REdDlgModePaste:
        case REdDlgModeMove:
        case REdDlgModeResize: return moveHandler(window, p);
        case REdDlgModeNewCtrl:
            if (DLGCTRLREC *c = REdDlgCtrlPtr) {
                // Shifts the pending control to the origin and keeps its size: 30 to 72 becomes 0
                // to 42. The right and top edges must be computed before the left and bottom ones
                // are cleared.
                c->xRight -= c->xLeft;
                c->yTop -= c->yBottom;
                c->xLeft = c->yBottom = 0;
            }
            return moveNewCtrl(window, p);
        default: break;
        }
    } else if (!REdDlgButtonCapture && (!inViewport(p) || inWindow == 0)) {
        // The capture flag is cleared before the handler runs, so a handler that tests it erases
        // its outline and stops. Only then is the previous point set to -1, for that handler needs
        // it to know that there is an outline.
        REdDlgMouseCapture = 0;
        GuiReleaseMouseCapture();
        const LONG shape = moveHandler(window, p);
        REdDlgPrevCursorCoord = {-1, -1};
        return REdDlgCurMode == REdDlgModeSizingDialog ? shape : CursorTdefault;
    }
    return moveHandler(window, p);
}

LONG REdButtonDlgCallBack(HandleType window, ULONG flags, LONG event, LONG x, LONG y)
{
    // Records in the canvas's variable that one of these modes received a button event. It has to
    // come before buttonHandler, which may switch the mode back to select.
    switch (REdDlgCurMode) {
    case REdDlgModeNewCtrl:
    case REdDlgModeMove:
    case REdDlgModePaste:
    case REdDlgModeResize:
    case REdDlgModeSizingDialog: redPutLong(REdVarName(REdOpenBase, '%', window), 1); break;
    default: break;
    }
    buttonHandler(window, flags, event, {x, y});
    return 1;
}

LONG REdPaintDlgToolsCallBack(HandleType window, LONG left, LONG bottom, LONG right, LONG top)
{
    GuiSetMixMode(window, MixModeTcopy);
    GuiSetLineContext(window, LineStyleTsolid, LineWidthTthin);
    GuiSetTextContext(window, nullptr, FontFaceTsystem, FontSizeTsmall, 0, 0, 0);
    GuiSetFillContext(window, FillStyleTsolid);
    GuiSetColors(window, LightGrey, LightGrey);
    const GUIRECTREC area = {REdInfoAreaRect.xLeft, REdInfoAreaRect.yBottom, REdInfoAreaRect.xRight,
                             REdInfoAreaRect.yTop};
    GuiDrawRectangles(window, 1, &area);
    GuiSetFillContext(window, FillStyleTnone);
    GuiSetColors(window, REdSystemColor(SysPropTstaticfrg), Keep);
    const GUIRECTREC u = {left, bottom, right, top};
    switch (REdDlgCurMode) {
    case REdDlgModeNewCtrl:
    case REdDlgModeMove:
    case REdDlgModePaste:
    case REdDlgModeResize:
        // During these modes the current control is the one that changes: the pending control, the
        // dragged anchor or, in a resize, the anchor's copy.
        if (REdDlgCtrlPtr)
            infoLines(window, *REdDlgCtrlPtr, u, 78);
        return 1;
    default: break;
    }
    if (REdDlgCurMode == REdDlgModeSelect && members() > 0) {
        if (const DLGCTRLREC *a = memberRecord(REdDlgGroupIndex))
            infoLines(window, *a, u, 79);
        return 1;
    }
    // With no control selected the size line shows the dialog's own size, which moveSizingDialog
    // updates as the pointer moves.
    const DLGREC *dialog = REdGetCurDlg();
    if (dialog && members() == 0 && u.top >= 61 && u.bottom <= 79 &&
        (REdDlgCurMode == REdDlgModeSizingDialog || REdDlgCurMode == REdDlgModeNewGroup ||
         REdDlgCurMode == REdDlgModeSelect)) {
        char text[32];
        std::snprintf(text, sizeof text, "%d x %d", dialog->cx, dialog->cy);
        const GUIPOINTREC at = {36, 71};
        GuiDrawCharString(window, text, &at);
    }
    return 1;
}
