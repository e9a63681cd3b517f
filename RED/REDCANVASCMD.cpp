// REDCANVASCMD.cpp: the canvas commands of the editor's menus and tool windows (cut, copy,
// paste, discard, front and back, new control, alignment, equal sizes, even spacing and
// centring), and the dialog editor's item chain routines that they share.
//
// Commands work on the records and write the geometry into the items afterwards, so that
// records and items stay in step. Whenever a record leaves REdDlgCtrlList the group entries
// above it are lowered, so that each still names the control it named before.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "ACTPRO.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "REDCANVAS.h"
#include "REDCHAIN.h"
#include "RED_LOC.h"
#include "RES_PRO.h"

SHORT REdDlgEvenSpaceX = 0;
SHORT REdDlgEvenSpaceY = 0;

namespace {

constexpr SHORT MaxSpacing = 99;
// A drop-down combo box counts in vertical spacing as its top 13 units.
constexpr LONG DropDownHeight = 13;
constexpr std::size_t IdBytes = 128;

using Wide = std::int64_t;

LONG half(LONG a, LONG b) { return static_cast<LONG>((Wide{a} + b) / 2); }

bool selectMode() { return REdDlgCurMode == REdDlgModeSelect; }
MemIndex members() { return MemListCount(REdDlgGroupList); }

DLGCTRLREC *memberRecord(MemIndex pos)
{
    if (pos < 0 || pos >= members())
        return nullptr;
    const SHORT n = REdDlgGroupList[pos];
    return n >= 0 && n < MemListCount(REdDlgCtrlList) ? &REdDlgCtrlList[n] : nullptr;
}

void writeBack(DLGCTRLREC *c)
{
    if (c && c->item)
        REdUpdateDlgItmSizePos(c, c->item);
}

void send(const char *wndName, HandleType wnd, SystemClass sysClass, SubClass subClass, const char *object,
          SysMsgType sysMsg, const char *userMsg = nullptr)
{
    ActSendMessage(nullptr, HandleTself, wndName, wnd, sysClass, subClass, nullptr, object, HandleTnone, sysMsg,
                   userMsg, nullptr);
}

void toolboxButton(const char *name, bool enable)
{
    send(REdToolboxWindow, HandleTnone, SysClassTdialogitem, DlgItmClassTpushbutton, name,
         enable ? SysMsgTenable : SysMsgTdisable);
}

// Frees the group list without drawing (its marks were erased before the records moved)
// and disables the commands that need a selection.
void dropGroup()
{
    if (!REdDlgGroupList)
        return;
    const bool had = members() > 0;
    MemListFree(REdDlgGroupList);
    REdDlgGroupList = nullptr;
    REdDlgGroupIndex = 0;
    if (had)
        REdUpdateBufferCutMenuItems(0);
}

// Removes record n and lowers the group entries after position pos that lie above n.
void deleteRecord(MemIndex pos, SHORT n)
{
    REdDeleteDlgCtrl(REdDlgCtrlList, n);
    for (MemIndex j = pos + 1; j < members(); ++j)
        if (REdDlgGroupList[j] > n)
            --REdDlgGroupList[j];
}

// Takes the item out of the current dialog and clears its links.
void detachItem(DLGITMREC *item)
{
    REdCutDlgItm(REdGetCurDlg(), item);
    // Out of the dialog it has no siblings and no parent (its group may go before it).
    item->next = item->prev = nullptr;
    item->parent = nullptr;
}

// Tells the action editor that the item and everything below it go.
void forgetItems(DLGITMREC *item, bool siblings)
{
    for (; item; item = siblings ? item->next : nullptr) {
        REdActObjectFreed(item, sizeof(DLGITMREC));
        if (DLGITMCHILDREN *c = DlgItmChildren(item))
            forgetItems(c->firstChild, true);
    }
}

void destroyItem(DLGITMREC *item)
{
    forgetItems(item, false);
    ResDestroyDialogItem(item);
    MemFree(item);
}

void enablePaste()
{
    REdEnableCanvasMenuItem("_pasteMbtn", MnuItmClassTbutton, true);
    REdEnableCanvasMenuItem("_pastePbtn", MnuItmClassTbutton, true);
    toolboxButton("_pasteBtn", true);
}

// Appends a deep copy of the record to the paste buffer.
void bufferRecord(const DLGCTRLREC *c)
{
    REdCopyDlgCtrl(c, &REdDlgCtrlBufferPtr);
    REdAddDlgCtrlToDlg(&REdDlgCtrlBufferList, REdDlgCtrlBufferPtr);
}

// The pending new control (in no list), or the buffered records being placed, outlines
// erased if they are on the canvas; the current control becomes none.
void dropPending()
{
    const bool drawn = REdDlgPrevCursorCoord.x != -1;
    if (REdDlgCurMode == REdDlgModeNewCtrl && REdDlgCtrlPtr) {
        if (drawn && REdDlgWndHandle > 0) {
            GuiSetMixMode(REdDlgWndHandle, MixModeTxor);
            REdDrawDlgCtrl(REdDlgWndHandle, REdDlgCtrlPtr);
        }
        REdFreeDlgCtrl(REdDlgCtrlPtr);
        MemFree(REdDlgCtrlPtr);
        REdDlgCtrlPtr = nullptr;
    } else if (REdDlgCurMode == REdDlgModePaste) {
        // The buffered records stay in the buffer; only their outlines go.
        if (drawn && REdDlgWndHandle > 0)
            REdDrawDlgCtrlList(REdDlgWndHandle, REdDlgCtrlBufferList, MixModeTxor);
        REdDlgCtrlPtr = nullptr;
    }
}

// ---- Arrangement -----------------------------------------------------------------------------

// Runs fn(member, anchor) on every member but the anchor, with the marks erased, then
// writes back, recomputes the group rectangle and refreshes the canvas.
template <class Fn>
void arrange(Fn fn)
{
    if (!selectMode() || members() < 2)
        return;
    DLGCTRLREC *anchor = memberRecord(REdDlgGroupIndex);
    if (!anchor)
        return;
    REdHighlightGroup(REdDlgWndHandle, 1);
    for (MemIndex pos = 0; pos < members(); ++pos) {
        DLGCTRLREC *c = memberRecord(pos);
        if (!c || pos == REdDlgGroupIndex)
            continue;
        fn(*c, *anchor);
        writeBack(c);
    }
    REdGetGroupRectPtr();
    REdRefreshCanvas();
}

bool isDropDown(const DLGCTRLREC &c)
{
    return c.itemClass == DlgItmClassTcombobox && (c.itemFlags & DlgCBoxFdropdown) != 0;
}

// The centre and the bottom that vertical spacing uses.
LONG yCentre(const DLGCTRLREC &c) { return isDropDown(c) ? c.yTop - 6 : half(c.yBottom, c.yTop); }
LONG xCentre(const DLGCTRLREC &c) { return half(c.xLeft, c.xRight); }

// The working entries without the anchor: group positions.
std::vector<MemIndex> othersThanAnchor()
{
    std::vector<MemIndex> work;
    for (MemIndex pos = 0; pos < members(); ++pos)
        if (pos != REdDlgGroupIndex && memberRecord(pos))
            work.push_back(pos);
    return work;
}

// Picks the entry whose centre is at most c and largest (below), or above c and smallest;
// ties keep the first. work.end() when none.
template <class Centre>
std::vector<MemIndex>::iterator pick(std::vector<MemIndex> &work, LONG c, bool below, Centre centre)
{
    auto best = work.end();
    Wide bestCentre = below ? -10000 : 10000;
    for (auto it = work.begin(); it != work.end(); ++it) {
        const LONG m = centre(*memberRecord(*it));
        if (below ? (m <= c && m > bestCentre) : (m > c && m < bestCentre)) {
            best = it;
            bestCentre = m;
        }
    }
    return best;
}

void evenSpace(bool horizontal)
{
    if (!selectMode() || members() < 2)
        return;
    DLGCTRLREC *anchor = memberRecord(REdDlgGroupIndex);
    if (!anchor)
        return;
    REdHighlightGroup(REdDlgWndHandle, 1);
    std::vector<MemIndex> work = othersThanAnchor();
    if (horizontal) {
        const LONG c = xCentre(*anchor);
        LONG left = anchor->xLeft;
        for (auto it = pick(work, c, true, xCentre); it != work.end(); it = pick(work, c, true, xCentre)) {
            DLGCTRLREC *m = memberRecord(*it);
            const LONG width = m->xRight - m->xLeft + 1;
            const LONG target = left - width - REdDlgEvenSpaceX;
            REdMoveDlgCtrl(m, target - m->xLeft, 0);
            writeBack(m);
            left = m->xLeft;
            work.erase(it);
        }
        LONG right = anchor->xRight;
        for (auto it = pick(work, c, false, xCentre); it != work.end(); it = pick(work, c, false, xCentre)) {
            DLGCTRLREC *m = memberRecord(*it);
            const LONG width = m->xRight - m->xLeft + 1;
            const LONG target = right + REdDlgEvenSpaceX + width;
            REdMoveDlgCtrl(m, target - m->xRight, 0);
            writeBack(m);
            right = m->xRight;
            work.erase(it);
        }
    } else {
        const LONG c = yCentre(*anchor);
        LONG bottom = isDropDown(*anchor) ? anchor->yTop - (DropDownHeight - 1) : anchor->yBottom;
        for (auto it = pick(work, c, true, yCentre); it != work.end(); it = pick(work, c, true, yCentre)) {
            DLGCTRLREC *m = memberRecord(*it);
            if (isDropDown(*m)) {
                bottom -= REdDlgEvenSpaceY + DropDownHeight;
                REdMoveDlgCtrl(m, 0, bottom + DropDownHeight - 1 - m->yTop);
            } else {
                bottom -= (m->yTop - m->yBottom + 1) + REdDlgEvenSpaceY;
                REdMoveDlgCtrl(m, 0, bottom - m->yBottom);
            }
            writeBack(m);
            work.erase(it);
        }
        LONG top = anchor->yTop;
        for (auto it = pick(work, c, false, yCentre); it != work.end(); it = pick(work, c, false, yCentre)) {
            DLGCTRLREC *m = memberRecord(*it);
            const LONG height = isDropDown(*m) ? DropDownHeight : m->yTop - m->yBottom + 1;
            const LONG target = top + REdDlgEvenSpaceY + height;
            REdMoveDlgCtrl(m, 0, target - m->yTop);
            writeBack(m);
            top = m->yTop;
            work.erase(it);
        }
    }
    REdGetGroupRectPtr();
    REdRefreshCanvas();
}

void centre(bool horizontal)
{
    const DLGREC *dialog = REdGetCurDlg();
    if (!selectMode() || members() < 1 || !dialog || !REdDlgGroupRectPtr)
        return;
    REdHighlightGroup(REdDlgWndHandle, 1);
    const REDRECT g = *REdDlgGroupRectPtr;
    const LONG dx = horizontal ? dialog->cx / 2 - half(g.xLeft, g.xRight) : 0;
    const LONG dy = horizontal ? 0 : dialog->cy / 2 - half(g.yBottom, g.yTop);
    for (MemIndex pos = 0; pos < members(); ++pos)
        if (DLGCTRLREC *c = memberRecord(pos)) {
            REdMoveDlgCtrl(c, dx, dy);
            writeBack(c);
        }
    REdGetGroupRectPtr();
    REdRefreshCanvas();
    REdInvalidateDlgInfoXY();
}

void setSpacing(ArgsList args, SHORT *spacing)
{
    if (!REdArgsExactly(args, 1))
        return;
    const SHORT v = REdArgShort(args, 0);
    if (v >= 0 && v <= MaxSpacing)
        *spacing = v;
}

// ---- Identifiers -------------------------------------------------------------------------------

std::string_view bareId(const char *id)
{
    std::string_view s = id ? id : "";
    if (!s.empty() && s.front() == REdLiteralMarker)
        s.remove_prefix(1);
    return s;
}

// Whether an item of the tree from first, other than except, has the identifier.
bool idTaken(DLGITMREC *first, const DLGITMREC *except, std::string_view id)
{
    return REdFindDlgItem(first, [except, id](const DLGITMREC *item) {
               return item != except && item->resName && bareId(item->resName) == id;
           }) != nullptr;
}

// The next candidate: a trailing number counted up, else "1" appended; held within the
// buffer by dropping characters before the number.
std::string nextId(const std::string &id)
{
    std::size_t digits = id.size();
    while (digits > 0 && id[digits - 1] >= '0' && id[digits - 1] <= '9')
        --digits;
    std::string stem = id.substr(0, digits);
    std::string number = digits == id.size() ? "0" : id.substr(digits);
    // Decimal increment of the digit string.
    std::size_t i = number.size();
    while (i > 0 && number[i - 1] == '9')
        number[--i] = '0';
    if (i == 0)
        number.insert(number.begin(), '1');
    else
        ++number[i - 1];
    if (stem.size() + number.size() > IdBytes - 1)
        stem.resize(IdBytes - 1 > number.size() ? IdBytes - 1 - number.size() : 0);
    return stem + number;
}

void uniqueId(DLGITMREC *a, DLGITMREC *b, DLGITMREC *item)
{
    const bool literal = item->resName && item->resName[0] == REdLiteralMarker;
    std::string candidate(bareId(item->resName));
    if (candidate.size() > IdBytes - 1)
        candidate.resize(IdBytes - 1);
    const std::string original = candidate;
    while (idTaken(a, nullptr, candidate) || idTaken(b, item, candidate))
        candidate = nextId(candidate);
    if (candidate == original && item->resName && bareId(item->resName) == original)
        return;
    MemFree(item->resName);
    item->resName = MemStrDup(((literal ? std::string(1, REdLiteralMarker) : std::string()) + candidate).c_str());
}

}  // namespace

// ---- Shared steps ----------------------------------------------------------------------------------

void REdRefreshCanvas()
{
    if (REdDlgWndHandle > 0)
        send(nullptr, REdDlgWndHandle, SysClassTwindow, 0, nullptr, SysMsgTrefresh);
}

void REdUpdateInfoStatus()
{
    if (REdDlgInfoWndHandle > 0)
        send(nullptr, REdDlgInfoWndHandle, SysClassTwindow, 0, nullptr, SysMsgTnone, "UpdateStatus");
}

void REdEnableCanvasMenuItem(const char *name, SubClass subClass, bool enable)
{
    if (REdDlgWndHandle > 0)
        send(nullptr, REdDlgWndHandle, SysClassTmenuitem, subClass, name, enable ? SysMsgTenable : SysMsgTdisable);
}

void REdEnableLabelField(SHORT itemClass)
{
    const bool labelled = itemClass == DlgItmClassTpushbutton || itemClass == DlgItmClassTcheckbox ||
                          itemClass == DlgItmClassTradiobutton || itemClass == DlgItmClassTstatic;
    if (REdDlgInfoWndHandle > 0)
        send(nullptr, REdDlgInfoWndHandle, SysClassTdialogitem, DlgItmClassTentryfield, "_textEnt",
             labelled ? SysMsgTenable : SysMsgTdisable);
}

void REdSelectDialog()
{
    const DLGREC *dialog = REdGetCurDlg();
    if (REdDlgGroupRectPtr && dialog) {
        *REdDlgGroupRectPtr = {0, 0, dialog->cx - 1, dialog->cy - 1};
        REdHighlightRegion(REdDlgWndHandle, REdDlgGroupRectPtr);
    }
    REdSetDlgParams(REdDlgWndHandle);
    REdDlgCtrlPtr = nullptr;
    REdUpdateInfoStatus();
    if (REdDlgInfoWndHandle > 0)
        send(nullptr, REdDlgInfoWndHandle, SysClassTdialogitem, DlgItmClassTentryfield, "_textEnt", SysMsgTenable);
    REdUpdateChildPropMenuItems();
}

void REdEmptyPasteBuffer()
{
    if (REdDlgCtrlPtr && REdDlgCtrlBufferList && REdDlgCtrlPtr >= REdDlgCtrlBufferList &&
        REdDlgCtrlPtr < REdDlgCtrlBufferList + MemListCount(REdDlgCtrlBufferList))
        REdDlgCtrlPtr = nullptr;
    REdFreeDlgCtrlList(&REdDlgCtrlBufferList);
    for (DLGITMREC *item = REdDlgItemBufferHead; item;) {
        DLGITMREC *next = item->next;
        destroyItem(item);
        item = next;
    }
    REdDlgItemBufferHead = nullptr;
}

void REdFreeCanvasState()
{
    // A new control being placed belongs to no list.
    if (REdDlgCurMode == REdDlgModeNewCtrl && REdDlgCtrlPtr) {
        REdFreeDlgCtrl(REdDlgCtrlPtr);
        MemFree(REdDlgCtrlPtr);
    }
    REdDlgCtrlPtr = nullptr;
    REdFreeDlgCtrlList(&REdDlgCtrlList);
    MemListFree(REdDlgGroupList);
    REdDlgGroupList = nullptr;
    MemFree(REdDlgGroupRectPtr);
    REdDlgGroupRectPtr = nullptr;
    REdEmptyPasteBuffer();
    REdFreeDlgCtrlList(&REdDlgCtrlResizeList);
    if (REdDlgCtrlBufferPtr) {
        REdFreeDlgCtrl(REdDlgCtrlBufferPtr);
        MemFree(REdDlgCtrlBufferPtr);
        REdDlgCtrlBufferPtr = nullptr;
    }
    REdDlgCurMode = REdDlgModeNone;
}

// ---- Item chains ---------------------------------------------------------------------------------

bool REdSameId(const char *a, const char *b) { return a && b && bareId(a) == bareId(b); }

RtnStatus REdCutDlgItm(DLGREC *dialog, DLGITMREC *item)
{
    if (!dialog || !item)
        return RtnError;
    if (dialog->firstItem == item)
        dialog->firstItem = item->next;
    if (dialog->lastItem == item)
        dialog->lastItem = item->prev;
    DLGITMCHILDREN *siblings = DlgItmChildren(item->parent);
    if (item->prev)
        item->prev->next = item->next;
    else if (siblings && siblings->firstChild == item)
        siblings->firstChild = item->next;
    if (item->next)
        item->next->prev = item->prev;
    // A last-child link left on the item would dangle once the item is freed.
    if (siblings && siblings->lastChild == item)
        siblings->lastChild = item->prev;
    return RtnOk;
}

RtnStatus InsertDlgItm(DLGITMREC **head, DLGITMREC *prev, DLGITMREC *item)
{
    if (!head || !item)
        return RtnError;
    if (!*head) {
        *head = item;
    } else if (prev) {
        item->next = prev->next;
        if (prev->next)
            prev->next->prev = item;
        prev->next = item;
        item->prev = prev;
    } else {
        item->next = *head;
        item->prev = nullptr;
        (*head)->prev = item;
        *head = item;
    }
    return RtnOk;
}

void redGenerateUniqueIds(DLGITMREC *a, DLGITMREC *b, DLGITMREC *first)
{
    std::vector<DLGITMREC *> pending;
    if (first)
        pending.push_back(first);
    while (!pending.empty()) {
        DLGITMREC *item = pending.back();
        pending.pop_back();
        uniqueId(a, b, item);
        if (item->next)
            pending.push_back(item->next);
        if (DLGITMCHILDREN *children = DlgItmChildren(item); children && children->firstChild)
            pending.push_back(children->firstChild);
    }
}

// ---- Buffer commands ---------------------------------------------------------------------------------

void *REdRegCutDlgCtrl(ArgsList)
{
    if (!selectMode() || members() < 1)
        return nullptr;
    REdEmptyPasteBuffer();
    REdHighlightGroup(REdDlgWndHandle, 1);
    DLGITMREC *tail = nullptr;
    for (MemIndex pos = 0; pos < members(); ++pos) {
        const SHORT n = REdDlgGroupList[pos];
        if (n < 0 || n >= MemListCount(REdDlgCtrlList))
            continue;
        DLGCTRLREC *c = &REdDlgCtrlList[n];
        if (DLGITMREC *item = c->item) {
            detachItem(item);
            InsertDlgItm(&REdDlgItemBufferHead, tail, item);
            tail = item;
        }
        bufferRecord(c);
        deleteRecord(pos, n);
    }
    REdDlgCtrlBufferIndex = REdDlgGroupIndex;
    dropGroup();
    REdSelectDialog();
    REdRefreshCanvas();
    enablePaste();
    return nullptr;
}

void *REdRegCopyDlgCtrl(ArgsList)
{
    if (!selectMode() || members() < 1)
        return nullptr;
    REdEmptyPasteBuffer();
    DLGITMREC *tail = nullptr;
    for (MemIndex pos = 0; pos < members(); ++pos) {
        DLGCTRLREC *c = memberRecord(pos);
        if (!c)
            continue;
        bufferRecord(c);
        DLGITMREC *copy = nullptr;
        if (c->item && ResCopyItm(c->item, nullptr, REdGetCurDlg(), false, &copy) == RtnOk && copy) {
            copy->next = copy->prev = nullptr;
            InsertDlgItm(&REdDlgItemBufferHead, tail, copy);
            tail = copy;
        }
        // Records and items pair up by position: a record without an item gets none.
        REdDlgCtrlBufferList[MemListCount(REdDlgCtrlBufferList) - 1].item = copy;
    }
    REdDlgCtrlBufferIndex = REdDlgGroupIndex;
    enablePaste();
    return nullptr;
}

void *REdRegPasteDlgCtrl(ArgsList)
{
    const MemIndex buffered = MemListCount(REdDlgCtrlBufferList);
    if (!selectMode() || buffered < 1)
        return nullptr;
    if (members() < 1) {
        if (REdDlgGroupRectPtr)
            REdHighlightRegion(REdDlgWndHandle, REdDlgGroupRectPtr);
        REdDlgCurMode = REdDlgModePaste;
        REdInvalidateDlgFrame(REdDlgWndHandle);
    }
    REdFreeDlgGroup(1);
    const SHORT anchor = REdDlgCtrlBufferIndex >= 0 && REdDlgCtrlBufferIndex < buffered ? REdDlgCtrlBufferIndex : 0;
    REdDlgCtrlPtr = &REdDlgCtrlBufferList[anchor];
    REdDlgCurMode = REdDlgModePaste;
    if (REdDlgGroupRectPtr) {
        REDRECT box;
        REdGetDlgCtrlRect(&REdDlgCtrlBufferList[0], &box);
        for (MemIndex i = 1; i < buffered; ++i) {
            REDRECT r;
            REdGetDlgCtrlRect(&REdDlgCtrlBufferList[i], &r);
            box = {std::min(box.xLeft, r.xLeft), std::min(box.yBottom, r.yBottom), std::max(box.xRight, r.xRight),
                   std::max(box.yTop, r.yTop)};
        }
        *REdDlgGroupRectPtr = box;
    }
    REdDlgPrevCursorCoord = {-2, -2};
    REdDlgCurHitPoint = REdHitInside;
    return nullptr;
}

void *REdRegDeleteDlgCtrl(ArgsList)
{
    if (!selectMode() || members() < 1)
        return nullptr;
    REdHighlightGroup(REdDlgWndHandle, 1);
    for (MemIndex pos = 0; pos < members(); ++pos) {
        const SHORT n = REdDlgGroupList[pos];
        if (n < 0 || n >= MemListCount(REdDlgCtrlList))
            continue;
        if (DLGITMREC *item = REdDlgCtrlList[n].item) {
            detachItem(item);
            destroyItem(item);
        }
        deleteRecord(pos, n);
    }
    dropGroup();
    REdSelectDialog();
    REdRefreshCanvas();
    return nullptr;
}

// ---- Z-order -------------------------------------------------------------------------------------------

namespace {

// After the records moved, the current control (the anchor's record) is wherever the
// anchor went.
void followAnchor(bool wasInList)
{
    if (wasInList)
        REdDlgCtrlPtr = memberRecord(REdDlgGroupIndex);
}

bool currentInList()
{
    return REdDlgCtrlPtr && REdDlgCtrlList && REdDlgCtrlPtr >= REdDlgCtrlList &&
           REdDlgCtrlPtr < REdDlgCtrlList + MemListCount(REdDlgCtrlList);
}

}  // namespace

void *REdRegPopFrontDlgCtrl(ArgsList)
{
    if (!selectMode() || members() < 1)
        return nullptr;
    const bool current = currentInList();
    const SHORT last = static_cast<SHORT>(MemListCount(REdDlgCtrlList) - 1);
    for (MemIndex pos = 0; pos < members(); ++pos) {
        const SHORT n = REdDlgGroupList[pos];
        if (n < 0 || n > last)
            continue;
        REdPopFrontDlgCtrl(REdDlgCtrlList, n);
        for (MemIndex j = 0; j < members(); ++j)
            if (j != pos && REdDlgGroupList[j] > n)
                --REdDlgGroupList[j];
        REdDlgGroupList[pos] = last;
    }
    followAnchor(current);
    REdRefreshCanvas();
    return nullptr;
}

void *REdRegPushBackDlgCtrl(ArgsList)
{
    if (!selectMode() || members() < 1)
        return nullptr;
    const bool current = currentInList();
    const SHORT count = static_cast<SHORT>(MemListCount(REdDlgCtrlList));
    for (MemIndex pos = members() - 1; pos >= 0; --pos) {
        const SHORT n = REdDlgGroupList[pos];
        if (n < 0 || n >= count)
            continue;
        REdPushBackDlgCtrl(REdDlgCtrlList, n);
        for (MemIndex j = 0; j < members(); ++j)
            if (j != pos && REdDlgGroupList[j] < n)
                ++REdDlgGroupList[j];
        REdDlgGroupList[pos] = 0;
    }
    followAnchor(current);
    REdRefreshCanvas();
    return nullptr;
}

// ---- New control -------------------------------------------------------------------------------------

void *REdNewDlgCtrl(ArgsList args)
{
    if (!REdArgsAtLeast(args, 1))
        return nullptr;
    DLGCTRLREC fresh{};
    if (REdInitNewDlgCtrl(&fresh, REdArgShort(args, 0)) != RtnOk)
        return nullptr;
    if (REdDlgCurMode == REdDlgModeNewCtrl || REdDlgCurMode == REdDlgModePaste) {
        dropPending();
    } else if (members() < 1) {
        if (REdDlgGroupRectPtr)
            REdHighlightRegion(REdDlgWndHandle, REdDlgGroupRectPtr);
        REdDlgCurMode = REdDlgModeNewCtrl;
        REdInvalidateDlgFrame(REdDlgWndHandle);
    }
    REdFreeDlgGroup(1);
    auto *pending = static_cast<DLGCTRLREC *>(MemCalloc(1, sizeof(DLGCTRLREC)));
    *pending = fresh;
    REdDlgCtrlPtr = pending;
    REdDlgCurMode = REdDlgModeNewCtrl;
    REdDlgPrevCursorCoord = {-1, -1};
    if (REdDlgGroupRectPtr)
        REdGetDlgCtrlRect(pending, REdDlgGroupRectPtr);
    REdDlgCurHitPoint = REdHitInside;

    const HandleType w = REdDlgWndHandle;
    char id[16];
    std::snprintf(id, sizeof id, REdItemIdFormat, DlgItmID);
    redPutText(REdVarName(REdIdBase, '$', w), id);
    redPutText(REdVarName(REdLabelBase, '$', w), "");
    const SHORT cls = pending->itemClass;
    redPutText(REdVarName(REdItemTypeBase, '$', w),
               cls >= 1 && cls <= REdDlgCtrlKinds ? REdDlgCtrlNames[cls - 1] : "");
    REdUpdateInfoStatus();
    REdInvalidateDlgInfoXY();
    REdInvalidateDlgInfoSize();
    REdEnableCanvasMenuItem("_actionsMbtn", MnuItmClassTbutton, false);
    REdEnableCanvasMenuItem("_propertyMbtn", MnuItmClassTbutton, false);
    REdEnableCanvasMenuItem("_commentPropMbtn", MnuItmClassTbutton, false);
    REdEnableCanvasMenuItem("_childPropMgrp", MnuItmClassTgroup, false);
    return nullptr;
}

void *REdSelectDlgCtrl(ArgsList)
{
    if (REdDlgCurMode == REdDlgModeNewCtrl || REdDlgCurMode == REdDlgModePaste) {
        dropPending();
        REdSelectDialog();
        REdEnableCanvasMenuItem("_actionsMbtn", MnuItmClassTbutton, true);
        REdEnableCanvasMenuItem("_propertyMbtn", MnuItmClassTbutton, true);
        REdEnableCanvasMenuItem("_childPropMgrp", MnuItmClassTgroup, false);
    }
    if (REdDlgCurMode != REdDlgModeNone)
        REdDlgCurMode = REdDlgModeSelect;
    return nullptr;
}

// ---- Alignment, sizes, spacing, centring --------------------------------------------------------------

void *REdRegAlignTop(ArgsList)
{
    arrange([](DLGCTRLREC &c, const DLGCTRLREC &a) { REdMoveDlgCtrl(&c, 0, a.yTop - c.yTop); });
    return nullptr;
}
void *REdRegAlignBottom(ArgsList)
{
    arrange([](DLGCTRLREC &c, const DLGCTRLREC &a) { REdMoveDlgCtrl(&c, 0, a.yBottom - c.yBottom); });
    return nullptr;
}
void *REdRegAlignLeft(ArgsList)
{
    arrange([](DLGCTRLREC &c, const DLGCTRLREC &a) { REdMoveDlgCtrl(&c, a.xLeft - c.xLeft, 0); });
    return nullptr;
}
void *REdRegAlignRight(ArgsList)
{
    arrange([](DLGCTRLREC &c, const DLGCTRLREC &a) { REdMoveDlgCtrl(&c, a.xRight - c.xRight, 0); });
    return nullptr;
}
void *REdRegAlignCenterHorz(ArgsList)
{
    arrange([](DLGCTRLREC &c, const DLGCTRLREC &a) {
        REdMoveDlgCtrl(&c, 0, half(a.yBottom, a.yTop) - half(c.yBottom, c.yTop));
    });
    return nullptr;
}
void *REdRegAlignCenterVert(ArgsList)
{
    arrange([](DLGCTRLREC &c, const DLGCTRLREC &a) {
        REdMoveDlgCtrl(&c, half(a.xLeft, a.xRight) - half(c.xLeft, c.xRight), 0);
    });
    return nullptr;
}
void *REdRegSameWidth(ArgsList)
{
    arrange([](DLGCTRLREC &c, const DLGCTRLREC &a) { c.xRight = a.xRight - a.xLeft + c.xLeft; });
    return nullptr;
}
void *REdRegSameHeight(ArgsList)
{
    arrange([](DLGCTRLREC &c, const DLGCTRLREC &a) { c.yTop = a.yTop - a.yBottom + c.yBottom; });
    return nullptr;
}
void *REdRegEvenSpaceHorz(ArgsList)
{
    evenSpace(true);
    return nullptr;
}
void *REdRegEvenSpaceVert(ArgsList)
{
    evenSpace(false);
    return nullptr;
}
void *REdRegSetXSpacing(ArgsList args)
{
    setSpacing(args, &REdDlgEvenSpaceX);
    return nullptr;
}
void *REdRegSetYSpacing(ArgsList args)
{
    setSpacing(args, &REdDlgEvenSpaceY);
    return nullptr;
}
void *REdRegCenterHorz(ArgsList)
{
    centre(true);
    return nullptr;
}
void *REdRegCenterVert(ArgsList)
{
    centre(false);
    return nullptr;
}
