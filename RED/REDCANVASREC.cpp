// REDCANVASREC.cpp: the canvas's control records: copies, hand-overs, list order, the
// defaults of a new control and the system colours of each class.
//
// Ownership: a record owns its font (with the face text), bitmap, text and resName; a copy
// duplicates all four, a hand-over (REdAddDlgCtrlToDlg) clears them in the source, so no
// two records ever share one. The storage of a record in a list is the list's.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "GUIPRO.h"
#include "MEMPRO.h"
#include "REDCANVAS.h"
#include "RES_PRO.h"

namespace {

// ---- System colours by class ----------------------------------------------------------------

constexpr REDCLASSCOLORS classColors[] = {
    {DlgItmClassTlistbox, SysPropTlistboxfrg, SysPropTlistboxbkg, SysPropTlistboxbrdr, true, true},
    {DlgItmClassTpushbutton, SysPropTpushbuttonfrg, SysPropTpushbuttonbkg, SysPropTstaticbrdr, true, false},
    {DlgItmClassTentryfield, SysPropTentryfieldfrg, SysPropTentryfieldbkg, SysPropTentryfieldbrdr, true, true},
    {DlgItmClassTcheckbox, SysPropTcheckboxfrg, SysPropTcheckboxbkg, SysPropTstaticbrdr, false, false},
    {DlgItmClassTradiobutton, SysPropTradiobuttonfrg, SysPropTradiobuttonbkg, SysPropTstaticbrdr, false, false},
    {DlgItmClassTscrollbar, SysPropTscrollbarfrg, SysPropTscrollbarbkg, SysPropTscrollbarbrdr, true, true},
    {DlgItmClassTstatic, SysPropTstaticfrg, SysPropTstaticbkg, SysPropTstaticbrdr, true, true},
    {DlgItmClassTcombobox, SysPropTcomboboxfrg, SysPropTcomboboxbkg, SysPropTcomboboxbrdr, true, true},
};

// ---- New controls ---------------------------------------------------------------------------

// Control kinds: the numbers of REdDlgCtrlNames (kind - 1 is the row), which are the item
// classes for 1-10; kind 11 is a label, stored as a static.
constexpr SHORT KindLabel = 11;

// What a new control of one kind starts as; its colours are the stored class's.
struct NewCtrlRow {
    SHORT kind;
    SHORT itemClass;
    LONG xRight, yTop;  // from the origin, inclusive
    ULONG flags;
    bool labelled;  // starts with the label "Text"
};
constexpr NewCtrlRow newCtrlRows[] = {
    {DlgItmClassTlistbox, DlgItmClassTlistbox, 63, 31, DlgItmFtabstop | DlgLBoxFverticalscrollbar, false},
    {DlgItmClassTpushbutton, DlgItmClassTpushbutton, 39, 12, DlgItmFtabstop | DlgBtnF3dborder, true},
    {DlgItmClassTentryfield, DlgItmClassTentryfield, 42, 12,
     DlgItmFtabstop | DlgEntFborder | DlgEntFautohorizontalscroll | DlgEntFmodifiedmessage, false},
    {DlgItmClassTcheckbox, DlgItmClassTcheckbox, 42, 9, DlgItmFtabstop, true},
    {DlgItmClassTradiobutton, DlgItmClassTradiobutton, 42, 9, DlgItmFtabstop, true},
    {DlgItmClassTscrollbar, DlgItmClassTscrollbar, 41, 8, DlgItmFtabstop | DlgSBarFhorizontal, false},
    {DlgItmClassTstatic, DlgItmClassTstatic, 63, 31, DlgStatFtopalign | DlgStatFborder, true},
    {DlgItmClassTcombobox, DlgItmClassTcombobox, 63, 31,
     DlgItmFtabstop | DlgCBoxFverticalscrollbar | DlgCBoxFmodifiedmessage, false},
    {KindLabel, DlgItmClassTstatic, 42, 7, DlgStatFfilled, true},
};
static_assert(DlgItmFtabstop + DlgLBoxFverticalscrollbar == 0x201);
static_assert((DlgItmFtabstop | DlgEntFborder | DlgEntFautohorizontalscroll | DlgEntFmodifiedmessage) == 0x504001);
static_assert((DlgItmFtabstop | DlgCBoxFverticalscrollbar | DlgCBoxFmodifiedmessage) == 0x4801);
static_assert((DlgStatFtopalign | DlgStatFborder) == 0x2200);

constexpr const char *NewCtrlLabel = "Text";

// The parts a record owns, copied.
void copyOwnedParts(const DLGCTRLREC &from, DLGCTRLREC *to)
{
    to->font = nullptr;
    ResCopyFont(from.font, &to->font);
    to->bitmap = MemStrDup(from.bitmap);
    to->text = MemStrDup(from.text);
    to->resName = MemStrDup(from.resName);
}

bool inList(const DLGCTRLREC *list, SHORT index) { return list && index >= 0 && index < MemListCount(list); }

RtnStatus append(DLGCTRLREC **list, const DLGCTRLREC &ctrl)
{
    if (!*list)
        *list = static_cast<DLGCTRLREC *>(MemListMalloc(DataTrecord, REdDlgAddListCapacity, sizeof(DLGCTRLREC)));
    if (!*list)
        return RtnError;
    MemListInsert(list, MemListMaxEntries, &ctrl);
    return RtnOk;
}

}  // namespace

// ---- System colours ----------------------------------------------------------------------------

const REDCLASSCOLORS *REdClassColors(SHORT itemClass)
{
    for (const REDCLASSCOLORS &row : classColors)
        if (row.itemClass == itemClass)
            return &row;
    return nullptr;
}

LONG REdSystemColor(PropType code)
{
    LONG rgb = 0;
    if (GuiQuerySystemColor(code, &rgb) != RtnOk)
        return 0;
    return rgb;
}

// ---- Copies and hand-overs ----------------------------------------------------------------------

RtnStatus REdCopyDlgCtrl(const DLGCTRLREC *ctrl, DLGCTRLREC **slot)
{
    if (!ctrl || !slot)
        return RtnError;
    if (*slot == ctrl)
        return RtnOk;
    if (*slot)
        REdFreeDlgCtrl(*slot);
    else
        *slot = static_cast<DLGCTRLREC *>(MemCalloc(1, sizeof(DLGCTRLREC)));
    **slot = *ctrl;
    copyOwnedParts(*ctrl, *slot);
    return RtnOk;
}

RtnStatus REdAddDlgCtrlToDlg(DLGCTRLREC **list, DLGCTRLREC *ctrl)
{
    if (!list || !ctrl)
        return RtnError;
    if (append(list, *ctrl) != RtnOk)
        return RtnError;
    ctrl->font = nullptr;
    ctrl->bitmap = ctrl->text = ctrl->resName = nullptr;
    return RtnOk;
}

RtnStatus REdCopyDlgCtrlToDlg(DLGCTRLREC **list, const DLGCTRLREC *ctrl)
{
    if (!list || !ctrl)
        return RtnError;
    DLGCTRLREC copy = *ctrl;
    copyOwnedParts(*ctrl, &copy);
    if (append(list, copy) != RtnOk) {
        REdFreeDlgCtrl(&copy);
        return RtnError;
    }
    return RtnOk;
}

// ---- Order and removal ----------------------------------------------------------------------------

void REdDeleteDlgCtrl(DLGCTRLREC *list, SHORT index)
{
    if (!inList(list, index))
        return;
    REdFreeDlgCtrl(&list[index]);
    MemListDelete(list, index);
}

void REdPopFrontDlgCtrl(DLGCTRLREC *list, SHORT index)
{
    if (!inList(list, index))
        return;
    DLGCTRLREC *end = list + MemListCount(list);
    std::rotate(list + index, list + index + 1, end);
}

void REdPushBackDlgCtrl(DLGCTRLREC *list, SHORT index)
{
    if (!inList(list, index))
        return;
    std::rotate(list, list + index, list + index + 1);
}

// ---- New controls -------------------------------------------------------------------------------

RtnStatus REdInitNewDlgCtrl(DLGCTRLREC *ctrl, SHORT kind)
{
    if (!ctrl)
        return RtnError;
    const NewCtrlRow *row = std::find_if(std::begin(newCtrlRows), std::end(newCtrlRows),
                                         [kind](const NewCtrlRow &r) { return r.kind == kind; });
    if (row == std::end(newCtrlRows))
        return RtnError;
    const REDCLASSCOLORS *colors = REdClassColors(row->itemClass);
    ctrl->itemClass = row->itemClass;
    ctrl->xLeft = ctrl->yBottom = 0;
    ctrl->xRight = row->xRight;
    ctrl->yTop = row->yTop;
    ctrl->itemFlags = row->flags;
    ctrl->fgColor = REdSystemColor(colors->foreground);
    ctrl->bgColor = REdSystemColor(colors->background);
    ctrl->borderColor = REdSystemColor(colors->border);
    if (row->labelled) {
        MemFree(ctrl->text);
        ctrl->text = MemStrDup(NewCtrlLabel);
    }
    return RtnOk;
}

RtnStatus REdSetDlgCtrlResid(HandleType, SHORT index)
{
    if (!inList(REdDlgCtrlList, index))
        return RtnError;
    char id[16];
    std::snprintf(id, sizeof id, REdItemIdFormat, DlgItmID);
    DLGCTRLREC &ctrl = REdDlgCtrlList[index];
    MemFree(ctrl.resName);
    ctrl.resName = MemStrDup(id);
    return RtnOk;
}
