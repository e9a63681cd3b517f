// PMCTLPNT.cpp: the painting that the framework does for controls: statics (3D rings,
// bitmap, fill, user drawing, label with alignment and word wrap, group frame, etched
// line), buttons that it draws itself, and user-drawn items through the window's callback;
// the colour shades and nested 3D rings they are made of.
//
// Everything is drawn with a QPainter on the control in Qt's coordinates (origin top-left):
// the "upper" edge of a ring is its top row. System colours come from the palette, as the
// system properties read them (PMSYSTEM.cpp): static text WindowText, window Base, window
// frame Dark, button middle Button, button dark Mid, button light Light, default frame
// Shadow.
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <array>
#include <cmath>

#include "MEMPRO.h"
#include "PMCTL.h"
#include "PMDRAW.h"
#include "VARPRO.h"

namespace {

// Labels of statics are cut to this many UTF-16 units before measuring, which bounds the work of
// the wrapping loop.
constexpr int kMaxLabel = 1024;
// Deep and high 3D edges are three pixels thick on screens wider than this and two otherwise; a
// width of exactly 1024 still gets two.
constexpr int kWideScreen = 1024;

// All three values are packed with red in bits 16 to 23, green in bits 8 to 15 and blue in the low
// byte.
struct Shade {
    LONG color, dark, light;
};

// The sixteen standard colours and their fixed shades.
constexpr std::array<Shade, 16> kShades = {{
    {0x000000, 0x000000, 0x808080},
    {0x000080, 0x000000, 0x0000FF},
    {0x0000FF, 0x000080, 0xFFFFFF},
    {0x008000, 0x000000, 0x00FF00},
    {0x008080, 0x000000, 0x00FFFF},
    {0x00FF00, 0x008000, 0xFFFFFF},
    {0x00FFFF, 0x008080, 0xFFFFFF},
    {0x800000, 0x000000, 0xFF0000},
    {0x800080, 0x000000, 0xFF00FF},
    {0x808000, 0x000000, 0xFFFF00},
    {0x808080, 0x000000, 0xCCCCCC},
    {0xCCCCCC, 0x808080, 0xFFFFFF},
    {0xFF0000, 0x800000, 0xFFFFFF},
    {0xFF00FF, 0x800080, 0xFFFFFF},
    {0xFFFF00, 0x808000, 0xFFFFFF},
    {0xFFFFFF, 0xCCCCCC, 0xFFFFFF},
}};

LONG role(QPalette::ColorRole r) { return PMRgbOf(QApplication::palette().color(r)); }

// A negative parameter means that no colour was set. Zero is a real colour, black, so the test
// must not be for nonzero.
LONG chosen(LONG parameter, LONG fallback) { return parameter >= 0 ? parameter : fallback; }

// One one-pixel ring just inside the rectangle: the upper and left edges in one colour,
// the lower and right edges in the other.
void ring(QPainter &painter, const QRect &r, LONG upperLeft, LONG lowerRight)
{
    // Nested rings on a small control shrink the rectangle past nothing, so an empty or negative
    // size has to be harmless here.
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const QColor ul = PMColorOf(upperLeft), lr = PMColorOf(lowerRight);
    // The order settles the corners: the lower edge overwrites the left edge at the bottom left,
    // while the right edge starts one row down and leaves the top right corner in the upper
    // colour.
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), ul);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), ul);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), lr);
    painter.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 1), lr);
}

// Each step takes two pixels off both width and height, so the result can be empty or inverted;
// ring() accepts that.
QRect shrunk(const QRect &r, int by) { return r.adjusted(by, by, -by, -by); }

// The label of a button resolved from its value (the text for a literal).
QString resolvedLabel(const char *value)
{
    if (!value)
        return QString();
    String text = nullptr;
    QString label;
    // Both the status and the pointer must be good; otherwise the label stays empty and the button
    // is painted without text.
    if (VarRetrieveValue(value, nullptr, DataTstring, &text, 0) == RtnOk && text)
        label = PMToQString(text);
    // The retrieved text is released here whether or not the retrieval succeeded, so it must not
    // be used after this point.
    MemFree(text);
    return label;
}

const char *buttonLabel(const DLGITMREC *item)
{
    // The item class says which member of the union is valid, so it must be tested before any
    // label is read. Other classes give null, which resolvedLabel() turns into an empty string.
    switch (item->itemClass) {
    case DlgItmClassTpushbutton: return item->u.pushButton.label;
    case DlgItmClassTcheckbox: return item->u.checkBox.label;
    case DlgItmClassTradiobutton: return item->u.radioButton.label;
    default: return nullptr;
    }
}

BITMAP3STATEREC *buttonBitmaps(DLGITMREC *item)
{
    // The class selects the union member here too. Null sends PMUserButtonProc() on to its plain
    // text face.
    switch (item->itemClass) {
    case DlgItmClassTpushbutton: return item->u.pushButton.bitmaps;
    case DlgItmClassTcheckbox: return item->u.checkBox.bitmaps;
    case DlgItmClassTradiobutton: return item->u.radioButton.bitmaps;
    default: return nullptr;
    }
}

bool hasBitmap(const BITMAPIDREC &bitmap) { return bitmap.name != nullptr; }

// The text drawn with the pen of a colour, halftoned for a disabled control.
void setTextPen(QPainter &painter, LONG color, bool halftone)
{
    if (halftone)
        painter.setPen(QPen(QBrush(PMColorOf(color), Qt::Dense4Pattern), 1));
    else
        painter.setPen(PMColorOf(color));
}

// A rectangle of the given size placed in the area by the static's alignment flags.
QRect aligned(const QRect &area, QSize size, DlgItmFlags flags)
{
    // Left and bottom are the defaults; right wins over horizontal centring, and top over vertical
    // centring. In an area starting at x 10 and 100 wide, a 30 wide label goes to x 80 when right
    // aligned and to x 45 when centred.
    int x = area.left();
    if (flags & DlgStatFrightalign)
        x = area.right() + 1 - size.width();
    else if (flags & DlgStatFcenterhorizontal)
        x = area.left() + (area.width() - size.width()) / 2;
    int y = area.bottom() + 1 - size.height();
    if (flags & DlgStatFtopalign)
        y = area.top();
    else if (flags & DlgStatFcentervertical)
        y = area.top() + (area.height() - size.height()) / 2;
    // The intersection cuts a label that is larger than its area. Callers draw from the left of
    // the result, so a text that is too wide shows its beginning and loses its end.
    return QRect(QPoint(x, y), size) & area;
}

}  // namespace

// ---- Colours and rings ---------------------------------------------------------------------

void PMGetColorShades(LONG rgb, LONG *dark, LONG *light)
{
    // Bits above the colour would defeat the table comparison. A negative value is not treated as
    // unset here, so callers resolve defaults first.
    rgb &= 0xFFFFFF;
    for (const Shade &s : kShades)
        if (s.color == rgb) {
            // Either result pointer may be null when the caller wants only one shade.
            if (dark)
                *dark = s.dark;
            if (light)
                *light = s.light;
            return;
        }
    // Colours outside the table are shifted by a fixed step per channel, larger on displays with
    // fewer colour bits. With step 80, 0x204060 gives dark 0x000010 and light 0x7090B0; the
    // clamping keeps a channel from spilling into its neighbour.
    const int step = PMAttr.colorBits > 8 ? 80 : PMAttr.colorBits > 4 ? 92 : 98;
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    auto pack = [](int red, int green, int blue) { return static_cast<LONG>((red << 16) | (green << 8) | blue); };
    if (dark)
        *dark = pack(std::max(0, r - step), std::max(0, g - step), std::max(0, b - step));
    if (light)
        *light = pack(std::min(255, r + step), std::min(255, g + step), std::min(255, b + step));
}

void PMDraw3DBorder(QPainter &painter, QRect &rect, LONG colorA, LONG colorB, LONG colorC, int outer, int middle,
                    int inner)
{
    // The rectangle is changed in place and ends as the area left inside the rings. Two outer, two
    // middle and two inner rings turn a width of 100 into 88. Rings that no longer fit draw
    // nothing, but the rectangle still shrinks.
    for (int i = 0; i < outer; ++i, rect = shrunk(rect, 1))
        ring(painter, rect, colorA, colorC);
    for (int i = 0; i < middle; ++i, rect = shrunk(rect, 1))
        ring(painter, rect, colorB, colorB);
    // The colours are swapped against the outer rings, so the inner edge slopes the opposite way
    // and the middle band looks like a ridge or a groove.
    for (int i = 0; i < inner; ++i, rect = shrunk(rect, 1))
        ring(painter, rect, colorC, colorA);
}

QString PMButtonText(const QString &label)
{
    // The tilde marks the mnemonic in the label, while Qt uses the ampersand, so real ampersands
    // must be doubled. "R~un & go" becomes "R&un && go". A single pass keeps the inserted
    // ampersands from being escaped again.
    QString text;
    text.reserve(label.size());
    for (const QChar ch : label) {
        if (ch == u'&')
            text += QStringLiteral("&&");
        else if (ch == u'~')
            text += u'&';
        else
            text += ch;
    }
    return text;
}

// ---- User-drawn items ----------------------------------------------------------------------

LONG PMProcessUserDrawnDlgItem(DLGITMREC *item, QPainter *painter, const QRect &control, const QRect &face,
                               LONG foreground, LONG background, const FONTREC *font, ULONG state)
{
    PmControl *c = PMControlOf(item);
    // A result of -1 means that nothing was drawn, and PMUserButtonProc() then paints its standard
    // face. A callback that itself returns -1 has the same effect.
    if (!c || !painter || control.width() <= 0 || control.height() <= 0 || face.isEmpty())
        return -1;
    const PMWNDREC *slot = c->slot();
    if (!slot || !slot->user || !slot->user->dlgItem)
        return -1;
    const GuiDlgItmCallback callback = slot->user->dlgItem;
    // The drawing context takes the face in PM pixels of the painter's device.
    const int deviceHeight = painter->device() ? painter->device()->height() : control.height();
    // Only a successful start is paired with PMTerminateUserDrawn(), so this failure returns
    // without calling it.
    if (!PMInitializeUserDrawn(painter, PMFromQt(face, deviceHeight), foreground, background, font))
        return -1;
    const LONG result = callback(c->window(), item->handle, item->resName, state);
    // The callback may have destroyed the window, so from here on only the saved result is used,
    // not the item, control or slot.
    PMTerminateUserDrawn();
    return result;
}

// ---- Buttons drawn by the framework --------------------------------------------------------

RtnStatus PMUserButtonProc(DLGITMREC *item, PmUserButton *button, QPainter &painter)
{
    if (!item || !button)
        return RtnError;
    const PmButtonKind kind = button->kind();
    const bool push = kind == PmButtonKind::Push;
    // A check box or radio button shows its check as pressed and is never drawn disabled
    // or default.
    const bool pressed = push ? button->isDown() : button->isChecked();
    const bool disabled = push && !button->isEnabled();
    const bool isDefault = push && button->isDefault();
    const DlgItmFlags threeDFlag = push ? DlgBtnF3dborder : kind == PmButtonKind::Check ? DlgChkF3dborder : DlgRadF3dborder;
    const DlgItmFlags drawnFlag = push ? DlgBtnFuserdrawn : kind == PmButtonKind::Check ? DlgChkFuserdrawn : DlgRadFuserdrawn;
    const PmPresColors &colors = button->colors();
    // Without a colour of its own, button text is black and does not follow the palette, unlike
    // the face colour.
    const LONG foreground = chosen(colors.foreground, 0);
    const LONG face = chosen(colors.background, role(QPalette::Button));
    const PMWNDREC *slot = button->slot();
    const LONG surroundings = slot && slot->background >= 0 ? slot->background : role(QPalette::Base);
    // A button that is not the default gets its outer ring in the colour of the window around it.
    // The ring seems absent, yet the face keeps the same place when the default state changes.
    const LONG defaultFrame = isDefault ? role(QPalette::Shadow) : surroundings;

    QRect r = button->rect();
    const QRect whole = r;
    if (item->flags & threeDFlag) {
        ring(painter, r, defaultFrame, defaultFrame);
        r = shrunk(r, 1);
        ring(painter, r, role(QPalette::Dark), role(QPalette::Dark));
        r = shrunk(r, 1);
        if (pressed) {
            ring(painter, r, role(QPalette::Mid), face);
            // The face moves down and to the right.
            r = r.adjusted(2, 2, -1, -1);
        } else {
            // Two rings, light above and dark below, make the raised edge; the middle colour is
            // unused because its count is zero. With the two frame rings before it, a 100 by 40
            // button is left with a 92 by 32 face at (4, 4).
            PMDraw3DBorder(painter, r, role(QPalette::Light), 0, role(QPalette::Mid), 2, 0, 0);
        }
    }

    // Stays false when the callback or the bitmap fails, which leads to the text face below. A
    // user-drawn item does not try its bitmaps first.
    bool drawn = false;
    if (item->flags & drawnFlag) {
        // Pressed takes precedence over disabled in the state given to the callback.
        const ULONG state = pressed ? 1 : disabled ? 2 : 0;
        drawn = PMProcessUserDrawnDlgItem(item, &painter, whole, r, foreground, face, item->font, state) != -1;
        // The callback may have removed the window, and its items with it.
        if (button->dialogItem() != item)
            return RtnOk;
    } else if (BITMAP3STATEREC *bitmaps = buttonBitmaps(item)) {
        // The normal bitmap stands in when the pressed or disabled state has none of its own.
        BITMAPIDREC *bitmap = &bitmaps->normal;
        if (pressed && hasBitmap(bitmaps->select))
            bitmap = &bitmaps->select;
        else if (disabled && hasBitmap(bitmaps->disable))
            bitmap = &bitmaps->disable;
        drawn = hasBitmap(*bitmap) && PMDrawItemBitmap(painter, r, bitmap, item->flags);
    }
    if (!drawn) {
        painter.fillRect(r, PMColorOf(face));
        painter.setPen(PMColorOf(foreground));
        painter.setFont(button->font());
        painter.drawText(r, Qt::AlignCenter | Qt::TextShowMnemonic, PMButtonText(resolvedLabel(buttonLabel(item))));
    }
    // The pattern in the face colour thins out whatever was painted, be it text, bitmap or user
    // drawing, so it has to come last.
    if (disabled)
        painter.fillRect(r, QBrush(PMColorOf(face), Qt::Dense4Pattern));
    return RtnOk;
}

// ---- Statics -------------------------------------------------------------------------------

int PMWrapCount(const QString &rest, int innerWidth, int measuredWidth)
{
    const int length = static_cast<int>(rest.size());
    // Text that fits is returned whole, and a measured width of zero or less never reaches the
    // division.
    if (measuredWidth <= 0 || measuredWidth <= innerWidth)
        return length;
    // The break is estimated from the average character width, with the product in 64 bits so it
    // cannot overflow. For "hello world again xx", 20 characters measuring 250 in a width of 100,
    // the estimate is 8, and the search back finds the space at 5, so the line is "hello".
    const int fit = static_cast<int>(std::int64_t{length} * std::max(0, innerWidth) / measuredWidth);
    // Also stops an empty text here, before the loop would read a character from it.
    if (fit >= length)
        return length;
    for (int at = fit; at >= 0; --at)
        if (rest[at] == u' ')
            return at;
    // Without a space at or before the estimate, the whole rest becomes one line, which the caller
    // clips.
    return length;
}

void PMPaintStatic(DLGITMREC *item, PmStatic *control, QPainter &painter)
{
    if (!item || !control)
        return;
    const DlgItmFlags flags = item->flags;
    const PmPresColors &colors = control->colors();
    const LONG foreground = chosen(colors.foreground, role(QPalette::WindowText));
    const LONG background = chosen(colors.background, role(QPalette::Base));
    const LONG border = chosen(colors.border, role(QPalette::Dark));
    const bool disabled = !control->isEnabled();
    const bool threeD = flags & (DlgStatFshallow | DlgStatFdeep | DlgStatFlow | DlgStatFhigh);
    const bool bordered = flags & (DlgStatFborder | DlgStatFwideborder);
    const QRect whole = control->rect();
    QRect r = whole;

    LONG bgDark = 0, bgLight = 0;
    PMGetColorShades(background, &bgDark, &bgLight);
    if (threeD) {
        LONG borderDark = 0, borderLight = 0;
        PMGetColorShades(border, &borderDark, &borderLight);
        // Low and shallow edges are one pixel thick, high and deep ones two or three. A deep
        // static with a wide border on a 1280 wide screen has 3 outer, 2 middle and 3 inner rings,
        // 8 pixels on each side.
        const int outer = (flags & (DlgStatFdeep | DlgStatFhigh)) ? (PMAttr.screenWidth > kWideScreen ? 3 : 2) : 1;
        const int middle = (flags & DlgStatFwideborder) ? 2 : 0;
        // Without a border flag there is no inner edge, only a single bevel.
        const int inner = bordered ? outer : 0;
        const bool raised = flags & (DlgStatFlow | DlgStatFhigh);
        // Raised rings around a border take their shades from the border colour; the other cases
        // take them from the background.
        const LONG dark = raised && bordered ? borderDark : bgDark;
        const LONG light = raised && bordered ? borderLight : bgLight;
        PMDraw3DBorder(painter, r, raised ? light : dark, border, raised ? dark : light, outer, middle, inner);
    }

    BITMAPIDREC &bitmap = item->u.staticText.bitmap;
    // A bitmap that was drawn ends the painting: no label, group frame or etched line follows. The
    // 3D rings come earlier because they reduce the area given to the bitmap.
    if (hasBitmap(bitmap) && PMDrawItemBitmap(painter, r, &bitmap, flags))
        return;
    // When a named bitmap could not be drawn, its area is filled even without the fill flag.
    if ((flags & DlgStatFfilled) || hasBitmap(bitmap))
        painter.fillRect(r, PMColorOf(background));
    if (flags & DlgStatFuserdrawn) {
        // The result is not needed, since the label is painted over the user drawing in either
        // case.
        PMProcessUserDrawnDlgItem(item, &painter, whole, r, foreground, background, item->font, disabled ? 2 : 0);
        // The callback may have removed the window, and its items with it.
        if (control->dialogItem() != item)
            return;
    }

    const QString label = control->label().left(kMaxLabel);
    const QFontMetrics metrics(control->font());
    QRect text = r;
    if (threeD || bordered) {
        // The text keeps one average character away from the edges. The limits hold left at or
        // before right on a narrow control: with columns 0 to 4 and an inset of 7, both become 4.
        const int cw = std::max(1, metrics.averageCharWidth());
        const int left = std::min(text.left() + cw, text.right());
        const int right = std::max(text.right() - cw, left);
        text.setLeft(left);
        text.setRight(right);
    }
    // Stays empty when there is no label; the frame and the etched line below depend on that.
    QRect drawnLabel;
    if (!label.isEmpty()) {
        painter.setFont(control->font());
        setTextPen(painter, foreground, disabled);
        // Keeps an oversized label from running over the 3D rings.
        painter.setClipRect(r);
        const int lineHeight = metrics.height();
        if (flags & DlgStatFwordwrap) {
            QString rest = label;
            int top = text.top();
            bool first = true;
            // The first line is drawn even if the control is too low for it; later ones must fit
            // completely. With a line height of 16 and a control 40 high from top 0, lines start
            // at 0 and 15, and the third, which would end at 46, is dropped.
            while (!rest.isEmpty() && (first || top + lineHeight <= whole.bottom() + 1)) {
                const int n = PMWrapCount(rest, r.width(), metrics.horizontalAdvance(rest));
                const QString line = rest.left(n);
                const QRect area(text.left(), top, text.width(), lineHeight);
                // Each line has an area of exactly its own height, so vertical alignment is forced
                // to the top; only the horizontal flags matter in wrapped text.
                const QRect at = aligned(area, QSize(metrics.horizontalAdvance(line), lineHeight),
                                         (flags & ~(DlgStatFcentervertical)) | DlgStatFtopalign);
                if (flags & DlgStatFfilled)
                    painter.fillRect(at, PMColorOf(background));
                painter.drawText(at, Qt::AlignLeft | Qt::AlignTop, line);
                // Collects the bounds of all lines, so that the frame or etched line is placed
                // against the whole block.
                drawnLabel = drawnLabel.united(at);
                rest = rest.mid(n);
                // The space at the break belongs to neither line. Removing it also keeps the loop
                // moving when PMWrapCount() returns 0 for a leading space.
                if (!rest.isEmpty() && rest.front() == u' ')
                    rest.remove(0, 1);
                top += lineHeight - 1;
                first = false;
            }
        } else {
            const QRect at = aligned(text, QSize(metrics.horizontalAdvance(label), lineHeight), flags);
            if (flags & DlgStatFfilled)
                painter.fillRect(at, PMColorOf(background));
            painter.drawText(at, Qt::AlignLeft | Qt::AlignTop, label);
            drawnLabel = at;
        }
        painter.setClipping(false);
    }

    if ((flags & DlgStatFborder) && !threeD) {
        // A group frame: with a label the upper edge runs through its middle, around it.
        QRect frame = whole;
        // With a font height of 16 the upper edge moves down 8 rows; the limit keeps it inside a
        // very low control.
        if (!drawnLabel.isEmpty())
            frame.setTop(std::min(whole.bottom(), whole.top() + metrics.height() / 2));
        const QColor c = PMColorOf(border);
        painter.fillRect(QRect(frame.left(), frame.bottom(), frame.width(), 1), c);
        painter.fillRect(QRect(frame.left(), frame.top(), 1, frame.height()), c);
        painter.fillRect(QRect(frame.right(), frame.top(), 1, frame.height()), c);
        // The upper edge is interrupted only where the label really crosses its row; a label
        // placed lower leaves it unbroken.
        if (drawnLabel.isEmpty() || drawnLabel.bottom() < frame.top() || drawnLabel.top() > frame.top()) {
            painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), 1), c);
        } else {
            // One free column stays on each side of the label. For a frame from 0 to 99 and a
            // label from 8 to 57, the pieces cover 0 to 6 and 59 to 99. A label close to an edge
            // makes its piece empty instead of negative.
            painter.fillRect(QRect(frame.left(), frame.top(), std::max(0, drawnLabel.left() - 1 - frame.left()), 1), c);
            painter.fillRect(QRect(drawnLabel.right() + 2, frame.top(), std::max(0, frame.right() - drawnLabel.right() - 1), 1),
                             c);
        }
    } else if (threeD && !drawnLabel.isEmpty() &&
               ((flags & DlgStatFtopalign) || !(flags & DlgStatFcenterhorizontal))) {
        // The etched line below a label at the top, or above a label that is not centred.
        const int y = (flags & DlgStatFtopalign) ? drawnLabel.bottom() + 1 : drawnLabel.top() - 2;
        // Two rows high, so a single ring fills it with a dark row above a light one, which looks
        // engraved.
        QRect line(r.left() + 1, y, std::max(0, r.width() - 2), 2);
        // The line is drawn only if it lies wholly inside the rings; otherwise it is left out
        // rather than cut.
        if ((line & r) == line)
            PMDraw3DBorder(painter, line, bgDark, 0, bgLight, 1, 0, 0);
    }
}
