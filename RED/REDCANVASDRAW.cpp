// REDCANVASDRAW.cpp: the likeness of the edited dialog on the canvas: its frame and each
// kind of control as a simple figure in its colours, font, label and bitmap.
//
// Every figure reads the window's mix mode. In overpaint mode it paints the control; in
// exclusive-or mode it draws only white outlines (no text, no bitmap, no fills), so that
// the same call made twice leaves the window as it was: moves, drops and rubber bands are
// drawn that way over what the paint left.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "GUIPRO.h"
#include "MEMPRO.h"
#include "REDCANVAS.h"
#include "RED_LOC.h"

namespace {

constexpr LONG White = ColorTwhite;
constexpr LONG Black = ColorTblack;
constexpr LONG LightGrey = 0xCCCCCC;
constexpr LONG DarkGrey = 0x808080;
// Stands in for the background where a figure sets only its foreground.
constexpr LONG Keep = -1;

using Wide = std::int64_t;

// The sum is made in 64 bits, so two large coordinates cannot overflow LONG. The division cuts
// toward zero: 3 and 6 give 4, while -3 and 0 give -1.
LONG half(LONG a, LONG b) { return static_cast<LONG>((Wide{a} + b) / 2); }
// Both edges belong to the control, hence the + 1: xLeft 10 and xRight 19 make a width of 10.
// Crossed edges give zero or a negative number, which then fails the size tests of the figures.
LONG width(const DLGCTRLREC &c) { return c.xRight - c.xLeft + 1; }
LONG height(const DLGCTRLREC &c) { return c.yTop - c.yBottom + 1; }

bool overpaint(HandleType window)
{
    // Preset so that a query that leaves it unset counts as overpaint; every mode except
    // exclusive-or counts the same way.
    SHORT mode = MixModeTcopy;
    GuiQueryMixMode(window, &mode);
    return mode != MixModeTxor;
}

// The common start of a figure: white outlines, thin, no fill. True in overpaint mode.
bool begin(HandleType window)
{
    // Colours, line and fill belong to the window and outlast each figure, so all three are set
    // anew here. Without this a figure would inherit, for example, the line width of 2 that a
    // raised static text sets.
    GuiSetColors(window, White, Keep);
    GuiSetLineContext(window, LineStyleTsolid, LineWidthTthin);
    GuiSetFillContext(window, FillStyleTnone);
    return overpaint(window);
}

// The edges go left, bottom, right, top, with y growing upward, and both corners are part of the
// rectangle.
void box(HandleType window, LONG l, LONG b, LONG r, LONG t)
{
    const GUIRECTREC rect = {l, b, r, t};
    GuiDrawRectangles(window, 1, &rect);
}
void box(HandleType window, const DLGCTRLREC &c) { box(window, c.xLeft, c.yBottom, c.xRight, c.yTop); }

void line(HandleType window, LONG x0, LONG y0, LONG x1, LONG y1)
{
    const GUIPOINTREC s = {x0, y0}, e = {x1, y1};
    GuiDrawLines(window, 1, &s, &e);
}

void triangle(HandleType window, GUIPOINTREC a, GUIPOINTREC b, GUIPOINTREC c)
{
    const GUIPOINTREC p[] = {a, b, c};
    GuiDrawPolygon(window, 3, p);
}

// Works on a copy, so the record's face keeps its marker. The result is empty for no font, no
// face, or a face that is only the marker; setFont then passes a null face and relies on the face
// type.
std::string faceName(const FONTREC *font)
{
    if (!font || !font->face)
        return {};
    std::string s = font->face;
    if (!s.empty() && s.front() == REdLiteralMarker)
        s.erase(0, 1);
    return s;
}

// The record's font or the default, without style, at angle 0.
void setFont(HandleType window, const DLGCTRLREC &c, ULONG alignment)
{
    if (!c.font) {
        GuiSetTextContext(window, nullptr, FontFaceTsystem, FontSizeTsmall, 0, 0, alignment);
        return;
    }
    const LONG size = c.font->size == FontSizeTtiny ? FontSizeTverysmall : c.font->size;
    const std::string face = faceName(c.font);
    GuiSetTextContext(window, face.empty() ? nullptr : face.c_str(), c.font->faceType, size, 0, 0, alignment);
}

// The label, in overpaint mode only, clipped to the control.
void label(HandleType window, const DLGCTRLREC &c, LONG x, LONG y, ULONG alignment)
{
    if (!c.text || !overpaint(window))
        return;
    // Fill, colours and font stay changed on the window after the label, so whatever is drawn next
    // has to set its own.
    GuiSetFillContext(window, FillStyleTsolid);
    GuiSetColors(window, c.fgColor, c.bgColor);
    setFont(window, c, alignment);
    const GUIRECTREC clip = {c.xLeft, c.yBottom, c.xRight, c.yTop};
    GuiSetClipRegion(window, &clip);
    const GUIPOINTREC at = {x, y};
    GuiDrawCharString(window, c.text, &at);
    // The clip has to go again, or later figures would be cut to this control's rectangle.
    GuiSetClipRegion(window, nullptr);
}

void centredLabel(HandleType window, const DLGCTRLREC &c)
{
    // The baseline lies 2 below the middle to bring the letters roughly to the centre: edges 10
    // and 23 have their middle at 16, which puts the baseline at 14.
    label(window, c, half(c.xLeft, c.xRight), half(c.yBottom, c.yTop) - 2,
          FontPosFcenterhorizontal | FontPosFbaselinealign);
}

// The height of a text in the record's font (or the default); fallback when unknown.
LONG textHeight(HandleType window, const DLGCTRLREC &c, const char *text, LONG fallback)
{
    // The extent is measured in the window's current font, so the font must be set first. This
    // also happens in exclusive-or mode, because the combo box needs the same height for its
    // outline as for its painted figure.
    setFont(window, c, 0);
    LONG w = 0, h = 0;
    if (!text || GuiQueryCharStringExtent(window, text, &w, &h) != RtnOk || h <= 0)
        return fallback;
    return h;
}

// Bitmap and box of the buttons; true when a bitmap was drawn (the figure then stops).
bool buttonFace(HandleType window, DLGCTRLREC &c, bool threeD)
{
    const bool paint = begin(window);
    if (c.bitmap) {
        REdDrawBitmap(window, &c);
        // In exclusive-or mode REdDrawBitmap has already drawn this very rectangle as its outline,
        // and a second one would erase it. When painting, the border comes after the bitmap and
        // without a fill, so that it does not cover it.
        if (paint && threeD) {
            GuiSetLineContext(window, LineStyleTsolid, LineWidthTthin);
            GuiSetFillContext(window, FillStyleTnone);
            GuiSetColors(window, c.borderColor, c.bgColor);
            box(window, c);
        }
        return true;
    }
    if (paint) {
        if (threeD) {
            GuiSetFillContext(window, FillStyleTblank);
            GuiSetColors(window, c.borderColor, c.bgColor);
        } else {
            // With the same colour given twice, the outline merges into the face and no border
            // shows.
            GuiSetFillContext(window, FillStyleTsolid);
            GuiSetColors(window, c.bgColor, c.bgColor);
        }
    }
    box(window, c);
    return false;
}

void markAndLabel(HandleType window, DLGCTRLREC &c, bool threeD, bool radio)
{
    if (buttonFace(window, c, threeD))
        return;
    // The check mark is 7 units square and needs at least that much room. With edges 10 and 16 the
    // height is 7 and ym is 13, so the square runs from 10 to 16 and just fits. Smaller controls
    // and those with the 3-D border get no mark.
    if (!threeD && width(c) > 6 && height(c) > 6) {
        if (overpaint(window))
            GuiSetColors(window, c.fgColor, Keep);
        else
            GuiSetColors(window, White, Keep);
        // buttonFace may have left a solid fill behind, which would turn the mark into a blot.
        GuiSetFillContext(window, FillStyleTnone);
        const LONG ym = c.yBottom + height(c) / 2;
        if (radio) {
            const GUIPOINTREC centre = {c.xLeft + 4, ym};
            const LONG r = 3, start = 0, end = 21600;
            GuiDrawArcs(window, 1, &centre, &r, &r, &start, &end);
        } else {
            box(window, c.xLeft, ym - 3, c.xLeft + 6, ym + 3);
        }
    }
    // With the 3-D border the label is centred as on a push button. Otherwise it starts 10 in from
    // the left, clear of the mark, and keeps that place even when the control is too small for a
    // mark.
    if (threeD)
        centredLabel(window, c);
    else
        label(window, c, c.xLeft + 10, half(c.yBottom, c.yTop) - 2, FontPosFbaselinealign);
}

}  // namespace

// ---- The dialog --------------------------------------------------------------------------------

void REdDrawDlgFrame(HandleType window)
{
    const DLGREC *dialog = REdGetCurDlg();
    if (!dialog)
        return;
    GuiSetFillContext(window, FillStyleTnone);
    GuiSetColors(window, overpaint(window) ? Black : White, Keep);
    GuiSetLineContext(window, LineStyleTsolid, LineWidthTthin);
    // Only the right and top edges are drawn; the other two would lie on the axes at 0. A dialog
    // of 200 by 100 gives the points (199,0), (199,99) and (0,99).
    const GUIPOINTREC p[] = {{dialog->cx - 1, 0}, {dialog->cx - 1, dialog->cy - 1}, {0, dialog->cy - 1}};
    GuiDrawPolyLine(window, 3, p);
}

void REdInvalidateDlgFrame(HandleType window)
{
    const DLGREC *dialog = REdGetCurDlg();
    if (!dialog || window <= 0)
        return;
    const GUIRECTREC r = {0, 0, dialog->cx - 1, dialog->cy - 1};
    GuiInvalidateRegion(window, &r, 1);
}

// ---- Controls ----------------------------------------------------------------------------------

void REdDrawDlgCtrl(HandleType window, DLGCTRLREC *ctrl)
{
    if (!ctrl)
        return;
    // The switch goes by the record's class alone, so a record of any other class draws nothing
    // and is no error.
    switch (ctrl->itemClass) {
    case DlgItmClassTlistbox: REdDrawListBox(window, ctrl); break;
    case DlgItmClassTpushbutton: REdDrawPushBtn(window, ctrl); break;
    case DlgItmClassTentryfield: REdDrawEntryfield(window, ctrl); break;
    case DlgItmClassTcheckbox: REdDrawCheckBox(window, ctrl); break;
    case DlgItmClassTradiobutton: REdDrawRadioBtn(window, ctrl); break;
    case DlgItmClassTscrollbar:
        if (ctrl->itemFlags & DlgSBarFvertical)
            REdDrawVertScroll(window, ctrl);
        else
            REdDrawHorizScroll(window, ctrl);
        break;
    case DlgItmClassTstatic: REdDrawStatic(window, ctrl); break;
    case DlgItmClassTcombobox: REdDrawComboBox(window, ctrl); break;
    default: break;
    }
}

void REdDrawBitmap(HandleType window, DLGCTRLREC *ctrl)
{
    if (!ctrl || !ctrl->bitmap)
        return;
    // Buttons rely on this outline: in exclusive-or mode buttonFace draws no box of its own for a
    // control with a bitmap.
    if (!overpaint(window)) {
        GuiSetColors(window, White, Keep);
        GuiSetFillContext(window, FillStyleTnone);
        box(window, *ctrl);
        return;
    }
    // The three flags are tested independently, so a record with several of them passes several
    // options on.
    ULONG options = 0;
    if (ctrl->itemFlags & DlgItmFbitmapclip)
        options |= GuiBitmapFnatural;
    if (ctrl->itemFlags & DlgItmFbitmapor)
        options |= GuiBitmapFor;
    if (ctrl->itemFlags & DlgItmFbitmapand)
        options |= GuiBitmapFand;
    const GUIRECTREC r = {ctrl->xLeft, ctrl->yBottom, ctrl->xRight, ctrl->yTop};
    GuiDrawBitmap(window, ctrl->bitmap, &r, options, nullptr);
}

void REdDrawPushBtn(HandleType window, DLGCTRLREC *ctrl)
{
    // The test itself draws the face. True means that a bitmap took its place, and the label is
    // then left out.
    if (!ctrl || buttonFace(window, *ctrl, (ctrl->itemFlags & DlgBtnF3dborder) != 0))
        return;
    centredLabel(window, *ctrl);
}

void REdDrawRadioBtn(HandleType window, DLGCTRLREC *ctrl)
{
    if (ctrl)
        markAndLabel(window, *ctrl, (ctrl->itemFlags & DlgRadF3dborder) != 0, true);
}

void REdDrawCheckBox(HandleType window, DLGCTRLREC *ctrl)
{
    if (ctrl)
        markAndLabel(window, *ctrl, (ctrl->itemFlags & DlgChkF3dborder) != 0, false);
}

void REdDrawEntryfield(HandleType window, DLGCTRLREC *ctrl)
{
    if (!ctrl)
        return;
    DLGCTRLREC &c = *ctrl;
    const bool border = (c.itemFlags & DlgEntFborder) != 0;
    if (begin(window)) {
        if (border) {
            GuiSetFillContext(window, FillStyleTblank);
            GuiSetColors(window, c.borderColor, c.bgColor);
        } else {
            GuiSetFillContext(window, FillStyleTsolid);
            GuiSetColors(window, c.bgColor, c.bgColor);
        }
    }
    box(window, c);
    // The text keeps 4 units from the edge with a border and 2 without. Right alignment wins when
    // the centre flag is set too.
    const LONG y = half(c.yBottom, c.yTop) - 2;
    if (c.itemFlags & DlgEntFrightalign)
        label(window, c, c.xRight - (border ? 4 : 2), y, FontPosFrightalign | FontPosFbaselinealign);
    else if (c.itemFlags & DlgEntFcenter)
        label(window, c, half(c.xLeft, c.xRight), y, FontPosFcenterhorizontal | FontPosFbaselinealign);
    else
        label(window, c, c.xLeft + (border ? 4 : 2), y, FontPosFbaselinealign);
}

void REdDrawVertScroll(HandleType window, DLGCTRLREC *ctrl)
{
    if (!ctrl)
        return;
    const REDRECT r = {ctrl->xLeft, ctrl->yBottom, ctrl->xRight, ctrl->yTop};
    REdDrawScroll(window, 0, &r, ctrl->fgColor, ctrl->bgColor, ctrl->borderColor);
}

void REdDrawHorizScroll(HandleType window, DLGCTRLREC *ctrl)
{
    if (!ctrl)
        return;
    const REDRECT r = {ctrl->xLeft, ctrl->yBottom, ctrl->xRight, ctrl->yTop};
    REdDrawScroll(window, 1, &r, ctrl->fgColor, ctrl->bgColor, ctrl->borderColor);
}

// Draws a scroll bar inside the given rectangle, both for scroll bar controls and for the bars of
// list boxes. The parts go on from back to front, trough, thumb, arrow boxes, arrows, and each is
// left out when the bar is too small for it.
void REdDrawScroll(HandleType window, BOOL horizontal, const REDRECT *rect, LONG foreground, LONG background,
                   LONG border)
{
    if (!rect)
        return;
    const LONG l = rect->xLeft, b = rect->yBottom, r = rect->xRight, t = rect->yTop;
    const LONG w = std::abs(r - l + 1), h = std::abs(t - b + 1);
    const bool paint = begin(window);
    if (paint) {
        GuiSetFillContext(window, FillStyleTblank);
        GuiSetColors(window, border, background);
    }
    box(window, l, b, r, t);
    // What follows: thumb, arrow boxes and arrows, each filled only in overpaint mode.
    auto solid = [&](LONG color) {
        if (paint) {
            GuiSetFillContext(window, FillStyleTsolid);
            GuiSetColors(window, color, color);
        } else {
            // The white outline colour from begin still holds here, so the colour argument has no
            // effect.
            GuiSetFillContext(window, FillStyleTnone);
        }
    };
    if (horizontal) {
        // The thumb starts right after the left arrow box and stops before the right one. From 0
        // to 99 it covers 13 to 24; from 0 to 29 the right box begins at 17, so the thumb shrinks
        // to 13 to 16.
        if (paint && w > 24) {
            GuiSetFillContext(window, FillStyleTblank);
            GuiSetColors(window, border, foreground);
            box(window, std::min(l + 13, r - 13), b, std::min(l + 24, r - 13), t);
        }
        if (w > 12 && h > 1) {
            solid(LightGrey);
            box(window, l + 1, b + 1, l + 12, t - 1);
            box(window, r - 12, b + 1, r - 1, t - 1);
        }
        if (w > 10 && h > 2) {
            solid(DarkGrey);
            triangle(window, {l + 2, b + h / 2}, {l + 10, t - 2}, {l + 10, b + 2});
            triangle(window, {r - 2, b + h / 2}, {r - 10, t - 2}, {r - 10, b + 2});
        }
    } else {
        // The thumb hangs below the upper arrow box, since y grows upward, and never reaches into
        // the lower one. From 0 to 29 the boxes take 1 to 9 and 20 to 28 and the thumb 11 to 19;
        // from 0 to 19 it shrinks to a single row at 10.
        if (paint && h > 18) {
            GuiSetFillContext(window, FillStyleTblank);
            GuiSetColors(window, border, foreground);
            box(window, l, std::max(t - 18, b + 10), r, std::max(t - 10, b + 10));
        }
        if (h > 9 && w > 1) {
            solid(LightGrey);
            box(window, l + 1, b + 1, r - 1, b + 9);
            box(window, l + 1, t - 9, r - 1, t - 1);
        }
        if (h >= 8 && w >= 3) {
            solid(DarkGrey);
            triangle(window, {l + w / 2, b + 2}, {r - 2, b + 7}, {l + 2, b + 7});
            triangle(window, {l + w / 2, t - 2}, {r - 2, t - 7}, {l + 2, t - 7});
        }
    }
}

void REdDrawListBox(HandleType window, DLGCTRLREC *ctrl)
{
    if (!ctrl)
        return;
    DLGCTRLREC &c = *ctrl;
    // REdDrawComboBox passes its own record here for the list part, so the class decides which set
    // of scroll bar flags applies.
    const bool combo = c.itemClass == DlgItmClassTcombobox;
    const bool hScroll = (c.itemFlags & (combo ? DlgCBoxFhorizontalscrollbar : DlgLBoxFhorizontalscrollbar)) != 0;
    const bool vScroll = (c.itemFlags & (combo ? DlgCBoxFverticalscrollbar : DlgLBoxFverticalscrollbar)) != 0;
    const LONG w = width(c), h = height(c);
    if (begin(window)) {
        GuiSetFillContext(window, FillStyleTblank);
        GuiSetColors(window, c.borderColor, c.bgColor);
        box(window, c);
    } else if (hScroll && w >= 13 && h >= 10) {
        // The outline ends where the bars begin, as REdDrawScroll draws their outlines itself and
        // an edge drawn twice in exclusive-or mode would vanish. For a list from 0 to 99 it stops
        // at 87, the left edge of a vertical bar, and at the top of the horizontal one.
        const GUIPOINTREC p[] = {{c.xLeft, c.yBottom + 9}, {c.xLeft, c.yTop}, {c.xRight - 12, c.yTop}};
        GuiDrawPolyLine(window, 3, p);
    } else if (!hScroll && w >= 13) {
        const GUIPOINTREC p[] = {
            {c.xRight - 12, c.yBottom}, {c.xLeft, c.yBottom}, {c.xLeft, c.yTop}, {c.xRight - 12, c.yTop}};
        GuiDrawPolyLine(window, 4, p);
    }
    const LONG scrollFg = REdSystemColor(SysPropTscrollbarfrg);
    if (vScroll) {
        // The vertical bar is 13 wide, or takes the whole list when that is narrower.
        const REDRECT r = {w < 13 ? c.xLeft : c.xRight - 12, c.yBottom, c.xRight, c.yTop};
        REdDrawScroll(window, 0, &r, scrollFg, c.bgColor, c.borderColor);
    }
    if (hScroll && w > 12) {
        // The horizontal bar is 10 high and ends at the vertical bar's column, which leaves the
        // corner to the latter. In a list of 0 to 49 by 0 to 29 the vertical bar covers 37 to 49
        // and the horizontal one 0 to 37 by 0 to 9.
        const REDRECT r = {c.xLeft, c.yBottom, c.xRight - 12, h < 10 ? c.yTop : c.yBottom + 9};
        REdDrawScroll(window, 1, &r, scrollFg, c.bgColor, c.borderColor);
    }
}

void REdDrawComboBox(HandleType window, DLGCTRLREC *ctrl)
{
    if (!ctrl)
        return;
    DLGCTRLREC &c = *ctrl;
    const LONG w = width(c), h = height(c);
    // The height of the entry part comes from a fixed sample and not from the label, so it depends
    // on the font alone. When the text cannot be measured it is 8 + 4 = 12.
    const LONG e = textHeight(window, c, "Ty", 8) + 4;
    // The entry part sits at the top: with yTop 99 and e 16 its lower edge is at 83. A control no
    // higher than e is all entry part.
    const LONG yE = e < h ? c.yTop - e : c.yBottom;
    const bool paint = begin(window);
    if (c.itemFlags & DlgCBoxFdropdown) {
        if (paint) {
            GuiSetFillContext(window, FillStyleTblank);
            GuiSetColors(window, c.borderColor, c.bgColor);
            box(window, c.xLeft, yE, c.xRight, c.yTop);
        } else {
            // A painted drop-down shows just its entry part. The outline covers the whole
            // rectangle, with a line at the entry's lower edge, so the space kept for the list is
            // visible while the control is moved.
            box(window, c);
            line(window, c.xLeft, yE, c.xRight, yE);
        }
        if (paint) {
            GuiSetFillContext(window, FillStyleTsolid);
            GuiSetColors(window, LightGrey, LightGrey);
        }
        // The button lies one unit inside the entry's outline: with xRight 99, yTop 99 and e 16 it
        // covers 88 to 98 by 84 to 98. In a control that is too narrow or too low it stops at the
        // control's edge.
        box(window, w <= 11 ? c.xLeft : c.xRight - 11, e - 1 >= h ? c.yBottom : c.yTop - (e - 1), c.xRight - 1,
            c.yTop - 1);
        // The arrow points down from a quarter to three quarters of the entry's height. With e 16
        // and yTop 99 its base is at 95 and its tip at 87, so the control must be higher than 12.
        if (w > 9 && 3 * e / 4 < h) {
            if (paint)
                GuiSetColors(window, DarkGrey, DarkGrey);
            triangle(window, {c.xRight - 9, c.yTop - e / 4}, {c.xRight - 3, c.yTop - e / 4},
                     {c.xRight - 6, c.yTop - 3 * e / 4});
        }
        return;
    }
    if (paint) {
        GuiSetFillContext(window, FillStyleTblank);
        GuiSetColors(window, c.borderColor, c.bgColor);
        box(window, c.xLeft, yE, c.xRight, c.yTop);
    } else {
        // The outline stays open at the bottom, because the list part drawn next has its top edge
        // at yE and a second line there would cancel the first.
        const GUIPOINTREC p[] = {{c.xLeft, yE}, {c.xLeft, c.yTop}, {c.xRight, c.yTop}, {c.xRight, yE}};
        GuiDrawPolyLine(window, 4, p);
    }
    if (e < h) {
        const LONG top = c.yTop;
        // The list part is drawn from the same record with its top lowered for the call. The top
        // must be put back afterwards, or the control would shrink by e at every drawing.
        c.yTop -= e;
        REdDrawListBox(window, &c);
        c.yTop = top;
    } else {
        // Without room for a list part nothing else closes the outline at the bottom, so this line
        // does.
        GuiSetColors(window, paint ? c.borderColor : White, Keep);
        line(window, c.xLeft, c.yBottom, c.xRight, c.yBottom);
    }
}

void REdDrawStatic(HandleType window, DLGCTRLREC *ctrl)
{
    if (!ctrl)
        return;
    DLGCTRLREC &c = *ctrl;
    const ULONG f = c.itemFlags;
    const bool paint = begin(window);
    // The outline alone stands for a static control with a bitmap, and REdDrawBitmap is not called
    // in this mode.
    if (!paint && c.bitmap) {
        box(window, c);
        return;
    }
    const bool raised = (f & (DlgStatFshallow | DlgStatFdeep | DlgStatFlow | DlgStatFhigh)) != 0;
    const bool frame = raised || (f & (DlgStatFborder | DlgStatFwideborder)) != 0;
    const bool top = (f & DlgStatFtopalign) != 0;
    const bool vCentre = (f & DlgStatFcentervertical) != 0;
    const bool filled = (f & DlgStatFfilled) != 0;
    if (paint && ((f & DlgStatFwideborder) || raised))
        GuiSetLineContext(window, LineStyleTsolid, 2);
    if (paint) {
        if (frame) {
            GuiSetColors(window, c.borderColor, c.bgColor);
            if (filled)
                GuiSetFillContext(window, FillStyleTblank);
        } else {
            GuiSetColors(window, c.bgColor, c.bgColor);
            if (filled)
                GuiSetFillContext(window, FillStyleTsolid);
        }
    }
    // Needed by all that follows: frame, label, separating line and bitmap are placed by this
    // height. Without text it counts as 8.
    const LONG t = c.text ? textHeight(window, c, c.text, 8) : 8;
    const bool hasText = c.text && *c.text;
    // A plain frame runs through the middle of its label. With top alignment, yTop 60 and t 10,
    // the frame's upper edge is at 55 while the text takes 50 to 60, and the label drawn later
    // covers the line behind it. Raised frames and outlines keep the full rectangle.
    if (!paint || raised)
        box(window, c);
    else if (hasText && (f & (DlgStatFborder | DlgStatFwideborder)) && top)
        box(window, c.xLeft, c.yBottom, c.xRight, c.yTop - t / 2);
    else if (hasText && (f & (DlgStatFborder | DlgStatFwideborder)) && !vCentre)
        box(window, c.xLeft, c.yBottom + t / 2, c.xRight, c.yTop);
    else
        box(window, c);
    if (!paint)
        return;
    LONG x = c.xLeft + 2;
    ULONG align = 0;
    if (f & DlgStatFrightalign) {
        x = c.xRight - 2;
        align = FontPosFrightalign;
    } else if (f & DlgStatFcenterhorizontal) {
        x = half(c.xLeft, c.xRight);
        align = FontPosFcenterhorizontal;
    }
    LONG y;
    // Unlike the other figures, no baseline flag is passed here, so y is the lower edge of the
    // text. Raised frames push it 2 inward to clear their thicker line.
    if (raised)
        y = top ? c.yTop - (t + 2) : vCentre ? half(c.yBottom, c.yTop) - t / 2 : c.yBottom + 2;
    else
        y = top ? c.yTop - t : vCentre ? half(c.yBottom, c.yTop) - t / 2 : c.yBottom;
    label(window, c, x, y, align);
    // A line parts the label from the rest of a raised frame. With t 10 it lies at 48 for a top
    // label under yTop 60, and at 12 for a bottom label over yBottom 0. It is drawn even without
    // text.
    if (!vCentre && raised) {
        GuiSetLineContext(window, LineStyleTsolid, LineWidthTthin);
        GuiSetColors(window, c.borderColor, Keep);
        const LONG yl = top ? c.yTop - (t + 2) : c.yBottom + t + 2;
        line(window, c.xLeft, yl, c.xRight, yl);
    }
    if (c.bitmap) {
        // REdDrawBitmap takes its rectangle from the record, so the edges are narrowed there for
        // the call and restored after it. With a border, yBottom 0, yTop 60 and a top label of
        // height 10, the bitmap gets 1 to 48.
        const DLGCTRLREC saved = c;
        if (frame) {
            ++c.xLeft;
            ++c.yBottom;
            --c.xRight;
            --c.yTop;
        }
        if (hasText && top)
            c.yTop -= t + 1;
        else if (hasText && !vCentre)
            c.yBottom += t + 1;
        // Frame and label can take more room than the control has. The crossed edges are then
        // brought together, so the bitmap gets a single column or row and not a reversed
        // rectangle.
        if (c.xLeft > c.xRight)
            c.xLeft = c.xRight;
        if (c.yBottom > c.yTop)
            c.yBottom = c.yTop;
        REdDrawBitmap(window, &c);
        c.xLeft = saved.xLeft;
        c.yBottom = saved.yBottom;
        c.xRight = saved.xRight;
        c.yTop = saved.yTop;
    }
}

// ---- Lists -------------------------------------------------------------------------------------

void REdDrawDlgCtrlList(HandleType window, DLGCTRLREC *list, LONG mixMode)
{
    // The mode has to be set before the first figure, since each one reads it back from the
    // window. It stays set after the call.
    GuiSetMixMode(window, mixMode);
    for (MemIndex i = 0; i < MemListCount(list); ++i)
        REdDrawDlgCtrl(window, &list[i]);
}

void REdDrawDlgGroup(HandleType window, LONG mixMode)
{
    GuiSetMixMode(window, mixMode);
    for (MemIndex pos = 0; pos < MemListCount(REdDlgGroupList); ++pos) {
        const SHORT n = REdDlgGroupList[pos];
        // The group holds positions in the control list and not pointers, so a position outside
        // the list is skipped.
        if (n >= 0 && n < MemListCount(REdDlgCtrlList))
            REdDrawDlgCtrl(window, &REdDlgCtrlList[n]);
    }
}
