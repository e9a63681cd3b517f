// REDCANVASITEM.cpp: between the canvas's control records and the current dialog's
// items: the current dialog itself, building the control list from its items, writing a
// record back into its item, and the item of a newly dropped control.
//
// State: the current dialog (a template the editor owns; none at start). The records'
// item pointers point into its tree; the canvas never frees an item it did not make.
#include <climits>
#include <cstdio>
#include <vector>

#include "ACTPRO.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "REDCANVAS.h"
#include "REDCHAIN.h"
#include "RED_LOC.h"
#include "RES_PRO.h"
#include "VARPRO.h"

namespace {

DLGREC *currentDialog = nullptr;

// Sizes of a record built from an item: below this an extent counts as this.
constexpr LONG MinLoadedExtent = 2;

// A new copy without one leading literal marker; null for null.
String shownText(const char *text) { return makeNoQuoteString(const_cast<String>(text), 0); }

// The file name a bitmap reference shows: its value string (a literal without its marker),
// else its name; null when it names nothing.
String bitmapName(const BITMAPIDREC &bitmap)
{
    const char *source = bitmap.value ? bitmap.value : bitmap.name;
    String name = shownText(source);
    if (name && !*name) {
        MemFree(name);
        return nullptr;
    }
    return name;
}

// The colour a COLORREC stands for now: its whole-colour value, else its stored RGB with
// the components that resolve put in.
LONG resolvedColor(const COLORREC &color)
{
    LONG value = 0;
    if (color.color)
        return VarRetrieveValue(color.color, nullptr, DataTlong, &value, 0) == RtnOk ? value : color.rgb;
    LONG rgb = color.rgb;
    const struct {
        const char *value;
        int shift;
    } parts[] = {{color.red, 16}, {color.green, 8}, {color.blue, 0}};
    for (const auto &part : parts)
        if (part.value && VarRetrieveValue(part.value, nullptr, DataTlong, &value, 0) == RtnOk)
            rgb = (rgb & ~(0xFF << part.shift)) | ((value & 0xFF) << part.shift);
    return rgb;
}

LONG loadedColor(const COLORREC *color, PropType code) { return color ? resolvedColor(*color) : REdSystemColor(code); }

// The label and the bitmap of an item of one of the labelled classes; false for others.
bool labelAndBitmap(const DLGITMREC &item, const char **label, String *bitmap)
{
    const BITMAP3STATEREC *states = nullptr;
    switch (item.itemClass) {
    case DlgItmClassTpushbutton:
        *label = item.u.pushButton.label;
        states = item.u.pushButton.bitmaps;
        break;
    case DlgItmClassTcheckbox:
        *label = item.u.checkBox.label;
        states = item.u.checkBox.bitmaps;
        break;
    case DlgItmClassTradiobutton:
        *label = item.u.radioButton.label;
        states = item.u.radioButton.bitmaps;
        break;
    case DlgItmClassTstatic:
        *label = item.u.staticText.label;
        *bitmap = bitmapName(item.u.staticText.bitmap);
        return true;
    default: return false;
    }
    *bitmap = states ? bitmapName(states->normal) : nullptr;
    return true;
}

// The record of one item (not a group or a list column), owning its parts.
DLGCTRLREC recordOf(const DLGITMREC &item)
{
    DLGCTRLREC ctrl{};
    const LONG width = item.cx >= MinLoadedExtent ? item.cx : MinLoadedExtent;
    const LONG height = item.cy >= MinLoadedExtent ? item.cy : MinLoadedExtent;
    ctrl.xLeft = item.x;
    ctrl.yBottom = item.y;
    ctrl.xRight = item.x + width - 1;
    ctrl.yTop = item.y + height - 1;
    ctrl.itemClass = item.itemClass;
    ctrl.itemFlags = item.flags;
    ctrl.resName = shownText(item.resName);
    ResCopyFont(item.font, &ctrl.font);
    const char *label = nullptr;
    String bitmap = nullptr;
    if (labelAndBitmap(item, &label, &bitmap)) {
        ctrl.text = shownText(label);
        ctrl.bitmap = bitmap;
    }
    if (const REDCLASSCOLORS *colors = REdClassColors(item.itemClass)) {
        ctrl.fgColor = loadedColor(item.fgColor, colors->foreground);
        ctrl.bgColor = loadedColor(item.bgColor, colors->background);
        if (colors->loadBorder)
            ctrl.borderColor = loadedColor(item.borderColor, colors->border);
    }
    ctrl.item = const_cast<DLGITMREC *>(&item);
    return ctrl;
}

void appendRecordOf(const DLGITMREC &item)
{
    DLGCTRLREC ctrl = recordOf(item);
    REdAddDlgCtrlToDlg(&REdDlgCtrlList, &ctrl);
}

// A new value string from a copy of text (REdPatchString's rules).
String valueString(const char *text) { return REdPatchString(MemStrDup(text)); }

// A COLORREC holding the colour as decimal text.
COLORREC *decimalColor(LONG rgb)
{
    auto *color = static_cast<COLORREC *>(MemCalloc(1, sizeof(COLORREC)));
    char text[16];
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(rgb));
    color->color = MemStrDup(text);
    return color;
}

// The item's colour slot gets a COLORREC when the record's colour is not the system's.
void writeColor(COLORREC **slot, LONG rgb, PropType code)
{
    if (rgb != REdSystemColor(code))
        *slot = decimalColor(rgb);
}

BITMAP3STATEREC *normalStateBitmap(const char *file)
{
    auto *states = static_cast<BITMAP3STATEREC *>(MemCalloc(1, sizeof(BITMAP3STATEREC)));
    states->normal.value = valueString(file);
    return states;
}

SHORT held16(LONG v) { return static_cast<SHORT>(v < SHRT_MIN ? SHRT_MIN : v > SHRT_MAX ? SHRT_MAX : v); }

}  // namespace

// ---- The current dialog ----------------------------------------------------------------------

DLGREC *REdGetCurDlg() { return currentDialog; }

DLGREC *REdSetCurDlg(DLGREC *dialog)
{
    currentDialog = dialog;
    return dialog;
}

void REdClearCurDlg()
{
    if (currentDialog)
        ResDestroyDialog(currentDialog);
}

void REdFreeCurDlg()
{
    MemFree(currentDialog);
    currentDialog = nullptr;
}

DLGITMREC *MemMallocDlgItm(SHORT itemClass, const char *resName)
{
    auto *item = static_cast<DLGITMREC *>(MemCalloc(1, sizeof(DLGITMREC)));
    item->sysClass = SysClassTdialogitem;
    item->itemClass = static_cast<DlgItmClassType>(itemClass);
    item->resName = MemStrDup(resName);
    return item;
}

DLGITMREC *REdSearchDlgItem(DLGITMREC *first, const char *resName)
{
    if (!first || !resName)
        return nullptr;
    return REdFindDlgItem(first, [resName](const DLGITMREC *item) { return REdSameId(item->resName, resName); });
}

// ---- Items to records --------------------------------------------------------------------------

RtnStatus REdLoadDialogList(DLGITMREC *first)
{
    if (!REdDlgCtrlList)
        REdDlgCtrlList =
            static_cast<DLGCTRLREC *>(MemListMalloc(DataTrecord, REdDlgCtrlListCapacity, sizeof(DLGCTRLREC)));
    if (!REdDlgCtrlList)
        return RtnError;
    // Groups are flattened where they stand, depth-first, without recursion.
    std::vector<DLGITMREC *> pending;
    if (first)
        pending.push_back(first);
    while (!pending.empty()) {
        DLGITMREC *item = pending.back();
        pending.pop_back();
        if (item->next)
            pending.push_back(item->next);
        if (item->itemClass == DlgItmClassTgroup) {
            if (item->u.group.firstChild)
                pending.push_back(item->u.group.firstChild);
            continue;
        }
        if (item->itemClass != DlgItmClassTlistcolumn)
            appendRecordOf(*item);
    }
    return RtnOk;
}

DLGCTRLREC *REdAnchorDlgCtrl()
{
    if (!REdDlgCtrlList)
        return nullptr;
    const MemIndex count = MemListCount(REdDlgCtrlList);
    if (REdDlgGroupList && REdDlgGroupIndex >= 0 && REdDlgGroupIndex < MemListCount(REdDlgGroupList)) {
        const SHORT index = REdDlgGroupList[REdDlgGroupIndex];
        if (index >= 0 && index < count)
            return &REdDlgCtrlList[index];
    }
    if (REdDlgCtrlPtr && REdDlgCtrlPtr >= REdDlgCtrlList && REdDlgCtrlPtr < REdDlgCtrlList + count)
        return REdDlgCtrlPtr;
    return nullptr;
}

RtnStatus REdUpdateDlgCtrlList(DLGITMREC *item)
{
    DLGCTRLREC *anchor = REdAnchorDlgCtrl();
    if (!item || !anchor || item->itemClass == DlgItmClassTgroup || item->itemClass == DlgItmClassTlistcolumn)
        return RtnError;
    DLGCTRLREC fresh = recordOf(*item);
    // The rectangle is the canvas's: the item's geometry follows it, not the other way.
    fresh.dragging = anchor->dragging;
    fresh.xLeft = anchor->xLeft;
    fresh.yBottom = anchor->yBottom;
    fresh.xRight = anchor->xRight;
    fresh.yTop = anchor->yTop;
    const REDCLASSCOLORS *colors = REdClassColors(item->itemClass);
    if (colors && !colors->loadBorder)
        fresh.borderColor = anchor->borderColor;
    REdFreeDlgCtrl(anchor);
    *anchor = fresh;
    return RtnOk;
}

void *REdRecreateDlgCtrlList(ArgsList)
{
    REdFreeDlgGroup(1);
    // The current control may be a record of the list about to go.
    const DLGCTRLREC *oldList = REdDlgCtrlList;
    if (REdDlgCtrlPtr && oldList && REdDlgCtrlPtr >= oldList && REdDlgCtrlPtr < oldList + MemListCount(oldList))
        REdDlgCtrlPtr = nullptr;
    REdFreeDlgCtrlList(&REdDlgCtrlList);
    REdDlgCtrlList =
        static_cast<DLGCTRLREC *>(MemListMalloc(DataTrecord, REdDlgCtrlListCapacity, sizeof(DLGCTRLREC)));
    if (currentDialog)
        REdLoadDialogList(currentDialog->firstItem);
    REdInvalidateDlgInfoXY();
    REdInvalidateDlgInfoSize();
    if (REdDlgWndHandle > 0)
        ActSendMessage(nullptr, HandleTself, nullptr, REdDlgWndHandle, SysClassTwindow, 0, nullptr, nullptr,
                       HandleTnone, SysMsgTrefresh, nullptr, nullptr);
    return nullptr;
}

// ---- Records to items --------------------------------------------------------------------------

RtnStatus REdUpdateDlgItmSizePos(const DLGCTRLREC *ctrl, DLGITMREC *item)
{
    REDRECT r;
    if (!item || REdGetDlgCtrlRect(ctrl, &r) != RtnOk)
        return RtnError;
    item->x = held16(r.xLeft);
    item->y = held16(r.yBottom);
    item->cx = held16(REdRectWidth(r));
    item->cy = held16(REdRectHeight(r));
    return RtnOk;
}

RtnStatus REdCopyDlgCtrlToDlgItem(const DLGCTRLREC *ctrl, DLGITMREC *item)
{
    if (!ctrl || !item)
        return RtnError;
    item->itemClass = static_cast<DlgItmClassType>(ctrl->itemClass);
    item->flags = ctrl->itemFlags;
    REdUpdateDlgItmSizePos(ctrl, item);
    switch (item->itemClass) {
    case DlgItmClassTpushbutton:
        if (ctrl->bitmap)
            item->u.pushButton.bitmaps = normalStateBitmap(ctrl->bitmap);
        if (ctrl->text)
            item->u.pushButton.label = valueString(ctrl->text);
        break;
    case DlgItmClassTcheckbox:
        if (ctrl->bitmap)
            item->u.checkBox.bitmaps = normalStateBitmap(ctrl->bitmap);
        if (ctrl->text)
            item->u.checkBox.label = valueString(ctrl->text);
        break;
    case DlgItmClassTradiobutton:
        if (ctrl->bitmap)
            item->u.radioButton.bitmaps = normalStateBitmap(ctrl->bitmap);
        if (ctrl->text)
            item->u.radioButton.label = valueString(ctrl->text);
        break;
    case DlgItmClassTstatic:
        if (ctrl->bitmap)
            item->u.staticText.bitmap.value = valueString(ctrl->bitmap);
        if (ctrl->text)
            item->u.staticText.label = valueString(ctrl->text);
        break;
    default: break;
    }
    ResCopyFont(ctrl->font, &item->font);
    if (const REDCLASSCOLORS *colors = REdClassColors(ctrl->itemClass)) {
        writeColor(&item->fgColor, ctrl->fgColor, colors->foreground);
        writeColor(&item->bgColor, ctrl->bgColor, colors->background);
        if (colors->itemBorder)
            writeColor(&item->borderColor, ctrl->borderColor, colors->border);
    }
    return RtnOk;
}

DLGITMREC *REdDlgAllocateItem()
{
    if (!currentDialog || !REdDlgCtrlPtr)
        return nullptr;
    char id[16];
    for (;;) {
        std::snprintf(id, sizeof id, REdItemIdFormat, DlgItmID);
        if (!REdSearchDlgItem(currentDialog->firstItem, id))
            break;
        if (DlgItmID == SHRT_MAX)
            return nullptr;
        ++DlgItmID;
    }
    DLGITMREC *item = MemMallocDlgItm(REdDlgCtrlPtr->itemClass, id);
    DLGITMREC *last = currentDialog->firstItem;
    while (last && last->next)
        last = last->next;
    if (last) {
        last->next = item;
        item->prev = last;
    } else {
        currentDialog->firstItem = item;
    }
    return item;
}
