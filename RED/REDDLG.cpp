// REDDLG.cpp: the dialog editor: new, open, rename and save of the current dialog, the
// dialog form and the item form, identifiers, labels, and the action editor on the
// dialog, its items, the menu and the window.
//
// The current dialog and the canvas's records belong to the canvas (REDCANVAS*.cpp);
// replacing the dialog always empties the control list first, because its records point
// into the old tree.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ACTPRO.h"
#include "TOLMODB.h"
#include "DBGPRO.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "REDDLG.h"
#include "REDMNU.h"
#include "REDWND.h"
#include "RED_LOC.h"
#include "RES_PRO.h"
#include "VARPRO.h"

// Number behind the names of new dialogs. REdNewDialog raises it before use, so counting from 0
// gives "dialog1" first; it also passes the address to REdUniqueObjectName, so that search can
// move the number on.
SHORT ObjResID = 0;

namespace {

// Where the current dialog was opened from or last saved to, under which name: saving it
// there again replaces it, saving over another object is refused.
std::string storedName;
// Set together with storedName: by a successful open and a successful save, and both are cleared
// for a new dialog. Renaming leaves the pair alone, which is how REdSaveDlgToDbase notices that
// the current name is no longer the stored one.
std::string storedPlace;

// Database and group as one key; names are the same whatever their case.
std::string placeOf(const char *database, const char *group)
{
    // The newline keeps the two parts apart: without it database "AB" with group "C" and database
    // "A" with group "BC" would give the same key. A null part counts as empty.
    std::string key = std::string(database ? database : "") + '\n' + (group ? group : "");
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 127 can have.
    for (char &c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

// The size counts the closing zero, so REdRetrieveValidId cuts the text at 128 - 1 = 127
// characters.
constexpr std::size_t IdBuffer = 128;  // identifiers: at most 127 characters
constexpr LONG NewDialogWidth = 200;
constexpr LONG NewDialogHeight = 150;

constexpr const char *UniqueTitle = "Cannot save";
constexpr const char *UniqueText = "Resource ID must be unique.";

// ---- Small helpers ------------------------------------------------------------------------

void putText(const char *base, HandleType w, const char *text) { redPutText(REdVarName(base, '$', w), text ? text : ""); }
void putShort(const char *base, HandleType w, LONG value) { redPutLong(REdVarName(base, '%', w), value); }
bool getText(const char *base, HandleType w, std::string *text) { return redGetText(REdVarName(base, '$', w), text); }

// Reads a text field of the form for storing in a record. The caller owns the result: it goes into
// a dialog or item, or is released with MemFree as REdSaveDlgGuiVars does after a refused save.
String saved(const char *base, HandleType w) { return REdPatchString(REdSaveString(base, w, -1)); }

void titledBox(HandleType w, const char *title, const char *text)
{
    GuiCreateMessageBox(MsgBoxTok, title, text, MsgBoxSymTwarning, MsgBoxBtnTok, w);
}

void send(HandleType window, SystemClass sysClass, SubClass subClass, const char *name, SysMsgType msg)
{
    // A handle of 0 or less means there is no window to tell, and the message is dropped silently,
    // so callers need not test the handle themselves.
    if (window > 0)
        ActSendMessage(nullptr, HandleTself, nullptr, window, sysClass, subClass, nullptr, name, HandleTnone, msg,
                       nullptr, nullptr);
}

// Every item of a tree, depth first, each before its children.
template <class Visit>
void walkItems(DLGITMREC *first, Visit &&visit)
{
    // The next item is pushed before the first child, so the child is popped first. With A holding
    // B and C, followed by D, the order is A, B, C, D. The links are read after the visit, so
    // visit must not free the item. The explicit stack keeps deep trees from exhausting the call
    // stack.
    std::vector<DLGITMREC *> pending;
    if (first)
        pending.push_back(first);
    while (!pending.empty()) {
        DLGITMREC *item = pending.back();
        pending.pop_back();
        visit(item);
        if (item->next)
            pending.push_back(item->next);
        if (DLGITMCHILDREN *c = DlgItmChildren(item); c && c->firstChild)
            pending.push_back(c->firstChild);
    }
}

// Releases a help record with the two texts it owns. Null is accepted, because a form or dialog
// may have no help at all.
void freeHelp(HELPIDREC *h)
{
    if (!h)
        return;
    MemFree(h->name);
    MemFree(h->file);
    MemFree(h);
}

// The canvas forgets the old dialog's records and selection and starts an empty list.
void emptyCanvas()
{
    REdFreeDlgGroup(1);
    // While a new control is being placed, REdDlgCtrlPtr is a record of its own, so its contents
    // and then the record are released here. In the other modes the record is not freed through
    // this pointer; the pointer is just cleared before the list goes.
    if (REdDlgCurMode == REdDlgModeNewCtrl && REdDlgCtrlPtr) {
        REdFreeDlgCtrl(REdDlgCtrlPtr);
        MemFree(REdDlgCtrlPtr);
    }
    REdDlgCtrlPtr = nullptr;
    REdFreeDlgCtrlList(&REdDlgCtrlList);
    MemListFree(REdDlgGroupList);
    REdDlgGroupList = nullptr;
    REdDlgGroupIndex = 0;
    // The canvas needs a list to add to even when the dialog has no items, so an empty one with
    // the usual capacity replaces the freed one, and the mode returns to selecting.
    REdDlgCtrlList =
        static_cast<DLGCTRLREC *>(MemListMalloc(DataTrecord, REdDlgCtrlListCapacity, sizeof(DLGCTRLREC)));
    REdDlgCurMode = REdDlgModeSelect;
}

// The canvas shows the (new) current dialog as the selected object.
void resetCanvasView(HandleType w)
{
    const DLGREC *dialog = REdGetCurDlg();
    if (!REdDlgGroupRectPtr)
        REdDlgGroupRectPtr = static_cast<REDRECT *>(MemCalloc(1, sizeof(REDRECT)));
    // The rectangle holds the last pixel inside, not the size: a new dialog of 200 by 150 gives 0,
    // 0, 199, 149. Without a current dialog the rectangle keeps what it had.
    if (dialog)
        *REdDlgGroupRectPtr = {0, 0, dialog->cx - 1, dialog->cy - 1};
    // No selected control means that the dialog itself is selected. This must be cleared before
    // the parameters and the info line are refreshed, since they are to describe the dialog.
    REdDlgCtrlPtr = nullptr;
    REdSetDlgParams(w);
    if (REdDlgWndHandle > 0 && REdDlgWndHandle != w)
        REdSetDlgParams(REdDlgWndHandle);
    REdInvalidateDlgInfoXY();
    REdInvalidateDlgInfoSize();
    REdUpdateInfoStatus();
    send(REdDlgInfoWndHandle, SysClassTdialogitem, DlgItmClassTentryfield, "_textEnt", SysMsgTenable);
    REdUpdateChildPropMenuItems();
    REdRefreshCanvas();
}

void setIdSaved(HandleType w, const char *id)
{
    // The store turns the text into a number: an identifier without leading digits is 0.
    VarModifyGuiVariable(REdVarName("_REdId", '%', w).c_str(), nullptr, DataTchararray, id);
    // Raised only after the identifier was accepted and stored: both callers return earlier when
    // it is refused, so the form can tell the two outcomes apart.
    putShort("_REdIdSaved", w, 1);
}

// ---- Bitmaps of the labelled buttons --------------------------------------------------------

void loadBitmaps(HandleType w, const BITMAP3STATEREC *b)
{
    REdLoadBitmap("_REdNormalBitmap", w, b ? &b->normal : nullptr);
    REdLoadBitmap("_REdSelectBitmap", w, b ? &b->select : nullptr);
    REdLoadBitmap("_REdDisableBitmap", w, b ? &b->disable : nullptr);
}

// Moves a saved bitmap reference into an inline one (the saver's record is freed).
bool takeBitmap(BITMAPIDREC *into, BITMAPIDREC *from)
{
    // Only the outer record is freed. Its contents were copied member by member, so whatever they
    // point to now belongs to the inline record and must not be released here. Null leaves the
    // target as it was and reports false.
    if (!from)
        return false;
    *into = *from;
    MemFree(from);
    return true;
}

// Collects the three button bitmaps into one record owned by the caller, or returns null when the
// form names none, so that a button without bitmaps carries no empty record.
BITMAP3STATEREC *saveBitmaps(HandleType w)
{
    auto *b = static_cast<BITMAP3STATEREC *>(MemCalloc(1, sizeof(BITMAP3STATEREC)));
    bool any = takeBitmap(&b->normal, REdSaveBitmap("_REdNormalBitmap", w));
    // The call stands left of the "or" on purpose: with any first, a normal bitmap would
    // short-circuit the expression and the select and disable bitmaps would never be read.
    any = takeBitmap(&b->select, REdSaveBitmap("_REdSelectBitmap", w)) || any;
    any = takeBitmap(&b->disable, REdSaveBitmap("_REdDisableBitmap", w)) || any;
    if (!any) {
        MemFree(b);
        return nullptr;
    }
    return b;
}

// ---- List columns ---------------------------------------------------------------------------

struct ColTypeRow {
    SHORT index;
    SHORT colType;
};
// Directory name, file name, file date and file size.
constexpr SHORT ColDirName = 113, ColFileName = 110, ColFileDate = 111, ColFileSize = 112;
// Pairs the position in the form's list of column types with the stored type. The two orders
// differ: position 2 is type 113 and position 3 is type 110, so neither can be computed from the
// other. REdListColTypeIndex and REdListColTypeOf search this table in the two directions.
constexpr ColTypeRow colTypes[] = {
    {0, DlgLstColTvalue},   {1, DlgLstColTcount},   {2, ColDirName},           {3, ColFileName},
    {4, ColFileDate},       {5, ColFileSize},       {6, DlgLstColTrecordtype}, {7, DlgLstColTrecordname},
    {8, DlgLstColTfieldname},
};
// Position shown for a stored type that has no row above. It has no way back: type 50 loads as 9,
// REdListColTypeOf(9) gives -1, and saveColumn then keeps type 50.
constexpr SHORT SystemReservedIndex = 9;

constexpr SHORT DbVarType = 2;  // "TOLMO Database" of REdVarTypeTable

bool inRange(SHORT t, SHORT low, SHORT high) { return t >= low && t <= high; }

// Fills the form from the two database parts of a column. The low part carries the database name,
// the record type and the lower bound; from the high part just the upper bound is read. Either
// part may be null, and its texts are then loaded as null.
void loadDbColumn(HandleType w, const DLGITMREC &c)
{
    const DBVARREC *lo = c.u.listColumn.src.db.dbLo;
    const DBVARREC *hi = c.u.listColumn.src.db.dbHi;
    // The general variable load comes first, so the type and the database texts written below
    // replace whatever it put into those fields.
    REdLoadVariable(w, 0, nullptr);
    REdLoadTypeTableEntry("_REdVarType", w, 0, DbVarType, REdVarTypeTable);
    REdLoadTypeTableName("_REdVarType", w, 0, DbVarType, REdVarTypeTable);
    REdLoadString("_REdVariable", w, 0, "DB");
    REdLoadString("_REdVDbName", w, 0, lo ? lo->dbname : nullptr);
    REdLoadString("_REdVRecType", w, 0, lo ? lo->rectype : nullptr);
    // The bounds lie at the level that the column lists: record types, record names or, in the
    // default case, field names. The fields of the other levels are not loaded from the record.
    switch (c.u.listColumn.colType) {
    case DlgLstColTrecordtype: REdLoadString("_REdVRecTypeHi", w, 0, hi ? hi->rectype : nullptr); break;
    case DlgLstColTrecordname:
        REdLoadString("_REdVRecName", w, 0, lo ? lo->recname : nullptr);
        REdLoadString("_REdVRecNameHi", w, 0, hi ? hi->recname : nullptr);
        break;
    default:
        REdLoadString("_REdVFieldName", w, 0, lo ? lo->field : nullptr);
        REdLoadString("_REdVFieldNameHi", w, 0, hi ? hi->field : nullptr);
        break;
    }
}

void loadColumn(HandleType w, const DLGITMREC &c)
{
    const auto &col = c.u.listColumn;
    REdLoadString("_REdFormat", w, -1, col.format);
    REdLoadString("_REdWidth", w, -1, col.width);
    REdLoadString("_REdLabel", w, -1, col.heading);
    putShort("_REdColType", w, REdListColTypeIndex(col.colType));
    putText("_REdColType", w, REdListColTypeArray[REdListColTypeIndex(col.colType)]);
    // The column type decides which member of the src union is valid; reading another member would
    // take foreign bytes for pointers. The branches must therefore agree with those of saveColumn,
    // and a new type needs its place in both.
    const SHORT t = col.colType;
    if (t == DlgLstColTvalue) {
        REdLoadVariable(w, 0, col.src.value.var);
    } else if (t >= DlgLstColTrecordtype && t <= DlgLstColTfieldname) {
        loadDbColumn(w, c);
    } else if (t == DlgLstColTcount) {
        REdLoadString("_REdIndexLow", w, -1, col.src.count.low);
        REdLoadString("_REdIndexHigh", w, -1, col.src.count.high);
        REdLoadString("_REdIndexStep", w, -1, col.src.count.step);
    } else if (inRange(t, 110, 112)) {
        REdLoadString("_REdFileSpec", w, -1, col.src.file.fileSpec);
    } else if (t == 113) {
        REdLoadString("_REdFileSpec", w, -1, nullptr);
    } else if (inRange(t, 50, 52) || inRange(t, 60, 62)) {
        REdLoadString("_REdDbName", w, -1, col.src.className.name);
        putText("_REdVariable", w, "");
    } else if (inRange(t, 70, 73)) {
        REdLoadString("_REdWndName", w, -1, col.src.object.wndName);
        REdLoadString("_REdWndHandle", w, -1, col.src.object.wndHandle);
        putText("_REdVariable", w, "");
    } else if (t == 100 || t == 101) {
        REdLoadString("_REdDbName", w, -1, col.src.resource.database);
        REdLoadString("_REdGrpName", w, -1, col.src.resource.group);
        REdLoadTypeTableEntry("_REdResSysClass", w, -1, col.src.resource.sysClass, sysClassTable);
        putText("_REdVariable", w, "");
    } else if (inRange(t, 10, 16) || inRange(t, 20, 22) || inRange(t, 30, 34) || inRange(t, 40, 42) ||
               inRange(t, 130, 135)) {
        putText("_REdVariable", w, "");
    }
}

DBVARREC *newDbPart() { return static_cast<DBVARREC *>(MemCalloc(1, sizeof(DBVARREC))); }
String savedAt0(const char *base, HandleType w) { return REdPatchString(REdSaveString(base, w, 0)); }

// Reads the column part of the form into c. The old pointers are overwritten without being freed,
// so c has to be a fresh item, as the scratch item of REdSaveDlgItemGuiVars is. oldType serves
// when the form's choice has no type of its own.
void saveColumn(HandleType w, DLGITMREC *c, SHORT oldType)
{
    auto &col = c->u.listColumn;
    col.format = saved("_REdFormat", w);
    col.width = saved("_REdWidth", w);
    col.heading = saved("_REdLabel", w);
    // Position 0 gives the value type, while position 9 or any position without a row gives -1 and
    // so falls back to oldType. The type is settled before the branches, because it selects the
    // union member that is written.
    const SHORT chosen = REdListColTypeOf(REdSaveShort("_REdColType", w, -1));
    const SHORT t = chosen >= 0 ? chosen : oldType;
    col.colType = static_cast<DlgLstColType>(t);
    if (t == DlgLstColTvalue) {
        col.src.value.var = REdSaveVariable(w, 0);
    } else if (t >= DlgLstColTrecordtype && t <= DlgLstColTfieldname) {
        // Both parts are allocated zeroed, so the texts that this column type does not use stay
        // null. The column owns the two records from the assignments at the end of the branch.
        DBVARREC *lo = newDbPart();
        DBVARREC *hi = newDbPart();
        lo->dbname = savedAt0("_REdVDbName", w);
        lo->rectype = savedAt0("_REdVRecType", w);
        if (t == DlgLstColTrecordtype) {
            hi->rectype = savedAt0("_REdVRecTypeHi", w);
        } else if (t == DlgLstColTrecordname) {
            lo->recname = savedAt0("_REdVRecName", w);
            hi->recname = savedAt0("_REdVRecNameHi", w);
        } else {
            lo->field = savedAt0("_REdVFieldName", w);
            hi->field = savedAt0("_REdVFieldNameHi", w);
        }
        col.src.db.dbLo = lo;
        col.src.db.dbHi = hi;
    } else if (t == DlgLstColTcount) {
        col.src.count.low = saved("_REdIndexLow", w);
        col.src.count.high = saved("_REdIndexHigh", w);
        col.src.count.step = saved("_REdIndexStep", w);
    } else if (inRange(t, 110, 112)) {
        col.src.file.fileSpec = saved("_REdFileSpec", w);
    } else if (inRange(t, 50, 52) || inRange(t, 60, 62)) {
        col.src.className.name = saved("_REdDbName", w);
    } else if (inRange(t, 70, 73)) {
        col.src.object.wndName = saved("_REdWndName", w);
        col.src.object.wndHandle = saved("_REdWndHandle", w);
    } else if (t == 100 || t == 101) {
        col.src.resource.database = saved("_REdDbName", w);
        col.src.resource.group = saved("_REdGrpName", w);
        // Starts at 0 so that the column gets a defined class even when the table lookup leaves
        // the variable untouched.
        SHORT sysClass = 0;
        REdSaveTableEntry("_REdResSysClass", w, -1, &sysClass, sysClassTable);
        col.src.resource.sysClass = static_cast<SystemClass>(sysClass);
    }
}

// ---- The item form ------------------------------------------------------------------------

// The item's fields other than those the form shows, kept over a save of the form.
struct KeptItemFields {
    String resName;
    DLGITMREC *next, *prev, *parent;
    WNDREC *owner;
    DLGREC *dialog;
    ACTONREC *actionOns;
    std::uint32_t system;
    HandleType handle;
    std::int16_t cx, cy, x, y;
    DLGITMCHILDREN children;
};

// Takes the kept fields out of the item and clears the links, the name, the actions and the child
// pointers in it. Without that, ResDestroyDialogItem would meet the siblings, children and actions
// that have to outlive the save. putKept is the counterpart and must follow.
KeptItemFields detachKept(DLGITMREC *item)
{
    // The initializer goes by position, so its order must match the declaration of KeptItemFields;
    // a field inserted in one place only would shift the ones behind it.
    KeptItemFields k{item->resName, item->next, item->prev, item->parent, item->owner, item->dialog,
                     item->actionOns, item->system, item->handle, item->cx, item->cy, item->x, item->y, {}};
    item->resName = nullptr;
    item->next = item->prev = item->parent = nullptr;
    item->actionOns = nullptr;
    if (DLGITMCHILDREN *c = DlgItmChildren(item)) {
        k.children = *c;
        *c = {};
    }
    return k;
}

// Puts back what detachKept took, after the new contents were copied in. The child pointers return
// only if the new class has room for them; nothing is lost otherwise, because formClass does not
// let an item with children change its class.
void putKept(DLGITMREC *item, const KeptItemFields &k)
{
    item->sysClass = SysClassTdialogitem;
    item->resName = k.resName;
    item->next = k.next;
    item->prev = k.prev;
    item->parent = k.parent;
    item->owner = k.owner;
    item->dialog = k.dialog;
    item->actionOns = k.actionOns;
    item->system = k.system;
    item->handle = k.handle;
    item->cx = k.cx;
    item->cy = k.cy;
    item->x = k.x;
    item->y = k.y;
    if (DLGITMCHILDREN *c = DlgItmChildren(item))
        *c = k.children;
}

// The class the form asks for, when the item may take it: a container that holds items
// keeps its class (its children would be lost), and only classes the canvas draws can be
// chosen for an item of the canvas.
SHORT formClass(HandleType w, const DLGITMREC *item)
{
    SHORT chosen = 0;
    if (REdSaveTableEntry("_REdSubClass", w, -1, &chosen, dlgItmClassTypeTable) != RtnOk)
        return item->itemClass;
    if (chosen == item->itemClass)
        return chosen;
    const DLGITMCHILDREN *c = DlgItmChildren(const_cast<DLGITMREC *>(item));
    if (c && c->firstChild)
        return item->itemClass;
    // Groups and list columns form one kind, the remaining classes the other, and a change is
    // allowed only within a kind. A push button may become a check box, since both are drawn; a
    // static asked to become a list column stays a static.
    const bool drawnOld = item->itemClass != DlgItmClassTgroup && item->itemClass != DlgItmClassTlistcolumn;
    const bool drawnNew = chosen != DlgItmClassTgroup && chosen != DlgItmClassTlistcolumn;
    return drawnOld == drawnNew ? chosen : static_cast<SHORT>(item->itemClass);
}

}  // namespace

// ---- Routines ---------------------------------------------------------------------------------

DLGREC *MemMallocDlg(SHORT number)
{
    // The record starts zeroed, so a fresh dialog has no items, title, help or actions. Its name
    // is built from the number, 7 giving "dialog7", and is a separate allocation that REdNewDialog
    // frees before putting its own name in.
    auto *d = static_cast<DLGREC *>(MemCalloc(1, sizeof(DLGREC)));
    d->sysClass = SysClassTdialog;
    char name[32];
    std::snprintf(name, sizeof name, "dialog%d", number);
    d->resName = MemStrDup(name);
    return d;
}

// Rebuilds parent, prev and lastChild from the next and firstChild links alone, which must already
// be right and free of cycles. parent is either null for the top level or an item whose class can
// hold children. An empty chain changes nothing.
void REdFillDlgItmParent(DLGITMREC *first, DLGITMREC *parent)
{
    // Without recursion: a tree read from a file may nest deeply.
    std::vector<std::pair<DLGITMREC *, DLGITMREC *>> pending;
    if (first)
        pending.emplace_back(first, parent);
    while (!pending.empty()) {
        auto [chain, owner] = pending.back();
        pending.pop_back();
        DLGITMREC *last = nullptr;
        for (DLGITMREC *i = chain; i; i = i->next) {
            i->parent = owner;
            i->prev = last;
            last = i;
            if (DLGITMCHILDREN *c = DlgItmChildren(i); c && c->firstChild)
                pending.emplace_back(c->firstChild, i);
        }
        // At the top level there is no owner to hold the last item, which is why REdOpenDialog
        // finds the dialog's lastItem itself. The children record needs no test for the owners
        // pushed above, because they were pushed through it.
        if (owner)
            DlgItmChildren(owner)->lastChild = last;
    }
}

String REdDlgCtrlListString(const char *text) { return makeNoQuoteString(const_cast<String>(text), 0); }

// Null covers both the selected dialog itself and a canvas without a control, so the item routines
// use it as their sign to do nothing.
DLGITMREC *REdSelectedDlgItem() { return REdDlgCtrlPtr ? REdDlgCtrlPtr->item : nullptr; }

void REdDropCurDlg()
{
    if (DLGREC *d = REdGetCurDlg()) {
        // The action editor may still hold addresses inside the dialog or its items, handed over
        // by REdDialogAction. It is told of each record while the tree can still be walked; after
        // the release below the links would be gone.
        REdActObjectFreed(d, sizeof(DLGREC));
        walkItems(d->firstItem, [](DLGITMREC *i) { REdActObjectFreed(i, sizeof(DLGITMREC)); });
    }
    REdClearCurDlg();
    REdFreeCurDlg();
}

// On success returns 1 and a copy in id that the caller owns. Otherwise it returns 0 with id null,
// after a warning box, except that an unreadable form field is passed over silently.
SHORT REdRetrieveValidId(HandleType w, String *id)
{
    if (!id)
        return 0;
    *id = nullptr;
    std::string text;
    if (!getText("_REdId", w, &text))
        return 0;
    // A longer text is cut rather than refused: 200 characters become the first 127, and the
    // checks below see just those.
    if (text.size() > IdBuffer - 1)
        text.resize(IdBuffer - 1);
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    const char *warning = nullptr;
    SHORT level = 0;
    DbgQuerySuppression(&level);
    // Blanks around count for nothing: a text of blanks is a blank identifier.
    const bool valid = REdCheckValidId(buffer.data()) != 0;
    // The first matching test supplies the message, so the particular reasons come before the
    // general one. The leading underscore is barred only at suppression level 2; at other levels
    // the general check alone decides.
    if (!buffer[0])
        warning = "Cannot have blank Id!";
    else if (buffer[0] == '_' && level == 2)
        warning = "Cannot have Id begin with underscore!";
    else if (!valid)
        warning = "Invalid Id!";
    if (warning) {
        titledBox(w, "Warning!", warning);
        return 0;
    }
    *id = MemStrDup(buffer.data());
    return 1;
}

RtnStatus REdLoadDlgItemFlags(HandleType w, ULONG flags, const ItemFlagTableEntry *table, SHORT itemClass)
{
    RtnStatus status = RtnOk;
    // The table ends at the row with an empty name. REdDlgItmFlagTableIndex says which row a form
    // position shows: if position 3 holds row 7, the bit of row 7 goes to flag field 3. Rows of
    // another class, or without a position, are skipped.
    for (SHORT r = 0; table && *table[r].name; ++r) {
        if (table[r].itemClass != itemClass && table[r].itemClass != TblEveryClass)
            continue;
        for (SHORT p = 0; p < REdDlgItmFlagPositions - 1; ++p) {
            if (REdDlgItmFlagTableIndex[p] != r)
                continue;
            // A failed field does not stop the loop; the remaining flags are still loaded and the
            // error is reported at the end.
            if (redPutLong(REdVarName("_REdFlags", '%', w, p), (flags & table[r].flag) ? 1 : 0) != RtnOk)
                status = RtnError;
            break;
        }
    }
    return status;
}

ULONG REdSaveDlgItmFlags(HandleType w, const ItemFlagTableEntry *table, SHORT itemClass)
{
    ULONG flags = 0;
    // The position table can hold numbers beyond the end of this flag table, so the row count is
    // checked before a row is read.
    const MemIndex rows = DbgTableRows(table);
    for (SHORT p = 0; table && p < REdDlgItmFlagPositions - 1; ++p) {
        const SHORT r = REdDlgItmFlagTableIndex[p];
        // A position another class left on must not become a flag of this one.
        if (r >= rows || (table[r].itemClass != itemClass && table[r].itemClass != TblEveryClass))
            continue;
        LONG on = 0;
        // A flag is set only when the field can be read and holds exactly 1; an unreadable field
        // or another number counts as off.
        if (redGetLong(REdVarName("_REdFlags", '%', w, p), &on) && on == 1)
            flags |= table[r].flag;
    }
    return flags;
}

SHORT REdListColTypeIndex(SHORT colType)
{
    for (const ColTypeRow &r : colTypes)
        if (r.colType == colType)
            return r.index;
    return SystemReservedIndex;
}

// Returns -1 for a position without a type, which cannot be mistaken for a type because the table
// holds none below zero by this test in saveColumn, where -1 means keeping the old type.
SHORT REdListColTypeOf(SHORT index)
{
    for (const ColTypeRow &r : colTypes)
        if (r.index == index)
            return r.colType;
    return -1;
}

RtnStatus REdLoadDlgItem(const DLGITMREC *item, HandleType w)
{
    if (!item)
        return RtnError;
    REdLoadString("_REdId", w, -1, item->resName);
    REdLoadTypeTableEntry("_REdSubClass", w, -1, item->itemClass, dlgItmClassTypeTable);
    REdLoadDlgItemFlags(w, item->flags, dlgItmFlagTable, item->itemClass);
    REdLoadColor("_REdFrg", w, item->fgColor);
    REdLoadColor("_REdBkg", w, item->bgColor);
    REdLoadColor("_REdBrdr", w, item->borderColor);
    REdLoadCursor(w, item->cursor);
    REdLoadHelp(w, item->help);
    REdLoadString("_REdPrivilege", w, -1, item->privilege);
    REdLoadString("_REdComment", w, -1, item->comment);
    REdLoadFont(w, item->font);
    // The class selects the valid member of the union, as the column type does inside a list
    // column. Several classes share form fields, "_REdLabel" for instance, so what a field means
    // depends on the class loaded.
    const auto &u = item->u;
    switch (item->itemClass) {
    case DlgItmClassTpushbutton:
        REdLoadString("_REdLabel", w, -1, u.pushButton.label);
        loadBitmaps(w, u.pushButton.bitmaps);
        break;
    case DlgItmClassTentryfield:
        REdLoadVariable(w, 0, u.entryField.var);
        REdLoadString("_REdFormat", w, -1, u.entryField.format);
        // An entry field without a stored column count is shown with 20, so the form does not
        // start with an empty width.
        REdLoadString("_REdColumns", w, -1, u.entryField.columns ? u.entryField.columns : "20");
        break;
    case DlgItmClassTcheckbox:
        REdLoadString("_REdLabel", w, -1, u.checkBox.label);
        loadBitmaps(w, u.checkBox.bitmaps);
        REdLoadVariable(w, 0, u.checkBox.var);
        REdLoadString("_REdValueOn", w, -1, u.checkBox.onValue);
        REdLoadString("_REdValueOff", w, -1, u.checkBox.offValue);
        break;
    case DlgItmClassTradiobutton:
        REdLoadString("_REdLabel", w, -1, u.radioButton.label);
        loadBitmaps(w, u.radioButton.bitmaps);
        REdLoadVariable(w, 0, u.radioButton.var);
        REdLoadString("_REdValueOn", w, -1, u.radioButton.value);
        break;
    case DlgItmClassTscrollbar:
        REdLoadVariable(w, 0, u.scrollBar.var);
        REdLoadString("_REdValueLow", w, -1, u.scrollBar.low);
        REdLoadString("_REdValueHigh", w, -1, u.scrollBar.high);
        REdLoadString("_REdStepValue", w, -1, u.scrollBar.line);
        REdLoadString("_REdPageValue", w, -1, u.scrollBar.page);
        break;
    case DlgItmClassTstatic:
        REdLoadString("_REdLabel", w, -1, u.staticText.label);
        REdLoadBitmap("_REdNormalBitmap", w, &u.staticText.bitmap);
        break;
    case DlgItmClassTcombobox:
        REdLoadVariable(w, 0, u.comboBox.var);
        REdLoadString("_REdFormat", w, -1, u.comboBox.format);
        REdLoadString("_REdWidth", w, -1, u.comboBox.columns);
        break;
    case DlgItmClassTlistcolumn: loadColumn(w, *item); break;
    default: break;
    }
    return RtnOk;
}

RtnStatus REdSaveDlgItem(HandleType w, DLGITMREC *item)
{
    if (!item)
        return RtnError;
    // The class must be set beforehand, as it picks the flags and the union member. The pointers
    // are assigned without freeing old ones, so the item must be fresh. The identifier, the links
    // and the position are not read here; REdSaveDlgItemGuiVars carries them over from the old
    // item.
    item->flags = REdSaveDlgItmFlags(w, dlgItmFlagTable, item->itemClass);
    item->fgColor = REdSaveColor("_REdFrg", w);
    item->bgColor = REdSaveColor("_REdBkg", w);
    item->borderColor = REdSaveColor("_REdBrdr", w);
    item->cursor = REdSaveCursor(w);
    item->help = REdSaveHelp(w);
    item->privilege = saved("_REdPrivilege", w);
    item->comment = saved("_REdComment", w);
    item->font = REdSaveFont(w);
    auto &u = item->u;
    switch (item->itemClass) {
    case DlgItmClassTpushbutton:
        u.pushButton.label = saved("_REdLabel", w);
        u.pushButton.bitmaps = saveBitmaps(w);
        break;
    case DlgItmClassTentryfield:
        u.entryField.var = REdSaveVariable(w, 0);
        u.entryField.format = saved("_REdFormat", w);
        u.entryField.columns = saved("_REdColumns", w);
        break;
    case DlgItmClassTcheckbox:
        u.checkBox.label = saved("_REdLabel", w);
        u.checkBox.bitmaps = saveBitmaps(w);
        u.checkBox.var = REdSaveVariable(w, 0);
        u.checkBox.onValue = saved("_REdValueOn", w);
        u.checkBox.offValue = saved("_REdValueOff", w);
        break;
    case DlgItmClassTradiobutton:
        u.radioButton.label = saved("_REdLabel", w);
        u.radioButton.bitmaps = saveBitmaps(w);
        u.radioButton.var = REdSaveVariable(w, 0);
        u.radioButton.value = saved("_REdValueOn", w);
        break;
    case DlgItmClassTscrollbar:
        u.scrollBar.var = REdSaveVariable(w, 0);
        u.scrollBar.low = saved("_REdValueLow", w);
        u.scrollBar.high = saved("_REdValueHigh", w);
        u.scrollBar.line = saved("_REdStepValue", w);
        u.scrollBar.page = saved("_REdPageValue", w);
        break;
    case DlgItmClassTstatic:
        u.staticText.label = saved("_REdLabel", w);
        // A static holds its bitmap inline instead of through a record of three. With no bitmap on
        // the form nothing is copied, and the zeroed member of the scratch item stays.
        takeBitmap(&u.staticText.bitmap, REdSaveBitmap("_REdNormalBitmap", w));
        break;
    case DlgItmClassTcombobox:
        u.comboBox.var = REdSaveVariable(w, 0);
        u.comboBox.format = saved("_REdFormat", w);
        u.comboBox.columns = saved("_REdWidth", w);
        break;
    case DlgItmClassTlistcolumn: saveColumn(w, item, item->u.listColumn.colType); break;
    default: break;
    }
    return RtnOk;
}

// ---- C functions ------------------------------------------------------------------------------

void *REdNewDialog(ArgsList args)
{
    if (!REdArgsExactly(args, 3))
        return nullptr;
    const HandleType w = REdArgHandle(args);
    REdStripDbExtension(args[1]);
    emptyCanvas();
    ++ObjResID;
    std::string name = "dialog" + std::to_string(ObjResID);
    // Only a named database and group can be searched for names already in use. Without both, the
    // plain counter name is kept, and a clash is caught later when the dialog is saved.
    if (*args[1] && *args[2])
        name = REdUniqueObjectName("dialog", args[1], args[2], &ObjResID);
    DlgItmID = 1;
    REdDropCurDlg();
    DLGREC *d = MemMallocDlg(ObjResID);
    MemFree(d->resName);
    d->resName = MemStrDup(name.c_str());
    d->flags = DlgFoverridesize;
    d->cx = NewDialogWidth;
    d->cy = NewDialogHeight;
    REdSetCurDlg(d);
    // A new dialog has not been stored anywhere, so its first save must not replace an existing
    // object of the same name.
    storedName.clear();
    storedPlace.clear();
    resetCanvasView(w);
    return nullptr;
}

void *REdOpenDialog(ArgsList args)
{
    if (!REdArgsExactly(args, 4))
        return nullptr;
    const HandleType w = REdArgHandle(args);
    REdStripDbExtension(args[1]);
    emptyCanvas();
    void *record = nullptr;
    bool loaded = false;
    {
        // The inner block ends the life of db before the warning box opens, so the database is not
        // held while the box waits. The load counts as successful only if it also delivered a
        // record.
        REdHeldDb db(args[1]);
        loaded = db && ResLoadResourceObject(args[1], args[2], args[3], SysClassTdialog, &record) == RtnOk && record;
    }
    if (!loaded) {
        REdWarningBox(w, "No such dialog!!");
        // The old dialog stays current: the canvas shows it again.
        if (const DLGREC *d = REdGetCurDlg())
            REdLoadDialogList(d->firstItem);
        resetCanvasView(w);
        return nullptr;
    }
    // The old dialog is released only now that the new one is in memory; dropping it earlier would
    // leave nothing to return to after a failed load.
    REdDropCurDlg();
    auto *d = static_cast<DLGREC *>(record);
    REdFillDlgItmParent(d->firstItem, nullptr);
    // Loading leaves the top-level tail to be found by walking the chain. An empty dialog gets
    // null for both ends.
    d->lastItem = d->firstItem;
    while (d->lastItem && d->lastItem->next)
        d->lastItem = d->lastItem->next;
    REdSetCurDlg(d);
    storedName = d->resName ? d->resName : "";
    storedPlace = placeOf(args[1], args[2]);
    if (d->firstItem)
        REdLoadDialogList(d->firstItem);
    DlgItmID = 1;
    resetCanvasView(w);
    return nullptr;
}

void *REdLoadDlgGuiVars(ArgsList args)
{
    const DLGREC *d = REdGetCurDlg();
    if (!REdArgsExactly(args, 1) || !d)
        return nullptr;
    const HandleType w = REdArgHandle(args);
    REdLoadString("_REdId", w, -1, d->resName);
    REdLoadString("_REdComment", w, -1, d->comment);
    REdLoadString("_REdLabel", w, -1, d->title);
    REdLoadFlags("_REdFlags", w, d->flags, dlgFlagTable);
    REdLoadHelp(w, d->help);
    return nullptr;
}

void *REdSaveDlgGuiVars(ArgsList args)
{
    DLGREC *d = REdGetCurDlg();
    if (!REdArgsExactly(args, 1) || !d)
        return nullptr;
    const HandleType w = REdArgHandle(args);
    // The fields are read into locals between begin and end, and the dialog is touched only after
    // REdSaveEnd accepts them. A refused field therefore leaves the dialog unchanged, and just the
    // values read are released.
    REdSaveBegin();
    String title = saved("_REdLabel", w);
    const ULONG flags = REdSaveFlags("_REdFlags", w, dlgFlagTable);
    HELPIDREC *help = REdSaveHelp(w);
    String comment = saved("_REdComment", w);
    if (REdSaveEnd(w) != RtnOk) {
        MemFree(title);
        MemFree(comment);
        freeHelp(help);
        return nullptr;
    }
    // The swap puts the new values into the dialog and the old ones into the locals, so the
    // releases below free the old title, comment and help.
    std::swap(d->title, title);
    std::swap(d->help, help);
    std::swap(d->comment, comment);
    d->flags = flags;
    MemFree(title);
    MemFree(comment);
    freeHelp(help);
    if (REdDlgWndHandle > 0)
        REdSetDlgParams(REdDlgWndHandle);
    return nullptr;
}

void *REdLoadDlgItemGuiVars(ArgsList args)
{
    DLGITMREC *item = REdSelectedDlgItem();
    if (!REdArgsExactly(args, 2) || !item)
        return nullptr;
    REdLoadDlgItem(item, REdArgHandle(args));
    return nullptr;
}

void *REdSaveDlgItemGuiVars(ArgsList args)
{
    DLGITMREC *item = REdSelectedDlgItem();
    if (!REdArgsExactly(args, 2) || !item)
        return nullptr;
    const HandleType w = REdArgHandle(args);
    // The form is read into a scratch item first: a refused field keeps the item as it is.
    DLGITMREC scratch{};
    scratch.sysClass = SysClassTdialogitem;
    scratch.itemClass = static_cast<DlgItmClassType>(formClass(w, item));
    if (scratch.itemClass == DlgItmClassTlistcolumn)
        scratch.u.listColumn.colType = item->u.listColumn.colType;
    REdSaveBegin();
    REdSaveDlgItem(w, &scratch);
    if (REdSaveEnd(w) != RtnOk) {
        // This releases what the item holds, not the item itself: scratch lives on the stack, and
        // the same call is used below on an item that is filled again afterwards.
        ResDestroyDialogItem(&scratch);
        return nullptr;
    }
    // The order matters: detach the kept fields, destroy the rest, copy the scratch item in, put
    // the kept fields back. The item stays at its address, so canvas records and links to it
    // remain valid. The scratch item is not destroyed on this path, because its pointers now
    // belong to the item.
    const KeptItemFields kept = detachKept(item);
    ResDestroyDialogItem(item);
    *item = scratch;
    putKept(item, kept);
    // Groups and list columns have no control of their own on the canvas, so there is no record to
    // update for them.
    if (item->itemClass != DlgItmClassTgroup && item->itemClass != DlgItmClassTlistcolumn)
        REdUpdateDlgCtrlList(item);
    if (DLGCTRLREC *anchor = REdAnchorDlgCtrl(); anchor && anchor->item == item) {
        REdUpdateDlgItmSizePos(anchor, item);
        if (REdDlgGroupList && MemListCount(REdDlgGroupList) > 0) {
            REDRECT r;
            REdGetDlgCtrlRect(anchor, &r);
            REdInvalidateRegion(REdDlgWndHandle, &r, 0);
        }
    }
    return nullptr;
}

void *REdSaveDlgId(ArgsList args)
{
    DLGREC *d = REdGetCurDlg();
    if (!REdArgsExactly(args, 1) || !d)
        return nullptr;
    const HandleType w = REdArgHandle(args);
    String id = nullptr;
    if (!REdRetrieveValidId(w, &id))
        return nullptr;
    std::string database;
    getText("_REdDatabase", w, &database);
    // The length test keeps a bare ".idx" from becoming an empty name; "PARTS.IDX" becomes
    // "PARTS".
    if (database.size() > 4 && (database.ends_with(".idx") || database.ends_with(".IDX")))
        database.resize(database.size() - 4);
    // The version matters only for a database that is named and can be opened; in the other cases
    // the identifier is taken without this check. The answer is kept in accepted so that the
    // database is closed before the box appears.
    if (!database.empty() && btOpenDb(database.c_str())) {
        const bool accepted = ResCheckDbVersion() == 1;
        btCloseDb();
        if (!accepted) {
            REdWarningBox(w, "Database version error!");
            MemFree(id);
            return nullptr;
        }
    }
    // The dialog takes over id without a copy, so id is not freed on this path. The stored name
    // stays as it was, and the next save treats the new name as that of a different object.
    MemFree(d->resName);
    d->resName = id;
    setIdSaved(w, id);
    if (REdDlgWndHandle > 0 && REdDlgWndHandle != w && !REdSelectedDlgItem())
        REdSetDlgParams(REdDlgWndHandle);
    return nullptr;
}

void *REdSaveDlgItemId(ArgsList args)
{
    DLGREC *d = REdGetCurDlg();
    DLGITMREC *item = REdSelectedDlgItem();
    if (!REdArgsExactly(args, 1) || !d || !item)
        return nullptr;
    const HandleType w = REdArgHandle(args);
    String id = nullptr;
    if (!REdRetrieveValidId(w, &id))
        return nullptr;
    // Identifiers must be unique within the dialog's item tree. Finding the item itself is no
    // clash, so saving an unchanged identifier succeeds.
    DLGITMREC *holder = REdSearchDlgItem(d->firstItem, id);
    if (holder && holder != item) {
        titledBox(w, UniqueTitle, UniqueText);
        MemFree(id);
        return nullptr;
    }
    MemFree(item->resName);
    item->resName = id;
    if (REdDlgCtrlPtr) {
        // The canvas record has its own copy of the name. Sharing one string with the item would
        // leave a dangling pointer as soon as either was renamed.
        MemFree(REdDlgCtrlPtr->resName);
        REdDlgCtrlPtr->resName = MemStrDup(id);
    }
    setIdSaved(w, id);
    return nullptr;
}

void *REdSaveDlgREdLabel(ArgsList args)
{
    DLGREC *d = REdGetCurDlg();
    if (!REdArgsExactly(args, 1) || !d)
        return nullptr;
    const HandleType w = REdArgHandle(args);
    std::string type;
    // The word kept for the canvas window, not the form, tells whether the label belongs to the
    // dialog or to an item.
    getText(REdItemTypeBase, REdDlgWndHandle, &type);
    if (type == "dialog") {
        String title = saved("_REdLabel", w);
        std::swap(d->title, title);
        MemFree(title);
        return nullptr;
    }
    DLGITMREC *item = REdSelectedDlgItem();
    std::string raw;
    if (!item || !getText("_REdLabel", w, &raw))
        return nullptr;
    // Points at the label inside the union member of the item's class, so one swap below serves
    // the four classes. Classes without a label leave before the form text is saved, and nothing
    // has to be released.
    ValuePtr *label = nullptr;
    switch (item->itemClass) {
    case DlgItmClassTstatic: label = &item->u.staticText.label; break;
    case DlgItmClassTpushbutton: label = &item->u.pushButton.label; break;
    case DlgItmClassTcheckbox: label = &item->u.checkBox.label; break;
    case DlgItmClassTradiobutton: label = &item->u.radioButton.label; break;
    default: return nullptr;
    }
    String text = saved("_REdLabel", w);
    std::swap(*label, text);
    MemFree(text);
    if (REdDlgCtrlPtr) {
        MemFree(REdDlgCtrlPtr->text);
        // The canvas shows the text as typed, while the item gets the saved form of it. An empty
        // text is kept as null.
        REdDlgCtrlPtr->text = raw.empty() ? nullptr : MemStrDup(raw.c_str());
        REDRECT r;
        if (REdGetDlgCtrlRect(REdDlgCtrlPtr, &r) == RtnOk)
            REdInvalidateRegion(REdDlgWndHandle, &r, 0);
    }
    return nullptr;
}

void *REdSaveDlgToDbase(ArgsList args)
{
    const DLGREC *d = REdGetCurDlg();
    if (!REdArgsExactly(args, 2))
        return nullptr;
    // Must come before placeOf, so that the key is built from the same shape of name that
    // REdOpenDialog used.
    REdStripDbExtension(args[0]);
    bool ok = false;
    // Saving replaces every object of the name: a dialog renamed to the name of another
    // object of the group would destroy that object.
    const std::string place = placeOf(args[0], args[1]);
    // A dialog opened as A and renamed to B no longer matches storedName, so the group is searched
    // for B and the save refused if B exists. If it does not, the save goes through and B becomes
    // the stored name. Still named A, but saved to another group, it is searched for there too.
    const bool ownName = d && d->resName && storedName == d->resName && storedPlace == place;
    if (d && d->resName && !ownName && REdGroupHoldsObject(args[0], args[1], d->resName)) {
        REdWarningBox(REdDlgWndHandle, "Another object of the group has this name!");
    } else if (d) {
        REdHeldDb db(args[0]);
        ok = db && ResSaveDialog(args[0], args[1], d) == RtnOk;
    }
    if (ok) {
        // Updated only after a successful save; after a failure the earlier place still counts as
        // the dialog's own.
        storedName = d->resName;
        storedPlace = place;
    }
    // The window whose action runs: the form that asked for the save.
    redPutLong("_REdIdSaved%(^WndHandle%)", ok ? 1 : 0);
    return nullptr;
}

void *REdDialogAction(ArgsList)
{
    DLGREC *d = REdGetCurDlg();
    if (!d)
        return nullptr;
    std::string type;
    getText(REdItemTypeBase, REdDlgWndHandle, &type);
    if (type == "dialog") {
        // The address of the list head is handed over, not the list, so the editor can also start
        // the list of a dialog without actions. It points into the dialog and is valid only as
        // long as the dialog, hence the notice in REdDropCurDlg.
        REdSetActionTreeInfo(SysClassTdialog, 0, d->resName, &d->actionOns);
        return nullptr;
    }
    static const struct {
        const char *word;
        SubClass subClass;
    } kinds[] = {
        {"checkbox", DlgItmClassTcheckbox},  {"radiobutton", DlgItmClassTradiobutton},
        {"combobox", DlgItmClassTcombobox},  {"entryfield", DlgItmClassTentryfield},
        {"listbox", DlgItmClassTlistbox},    {"pushbutton", DlgItmClassTpushbutton},
        {"scrollbar", DlgItmClassTscrollbar}, {"static", DlgItmClassTstatic},
    };
    DLGITMREC *item = REdSelectedDlgItem();
    if (!item)
        return nullptr;
    // The class passed on comes from the matching word, not from the item. A word outside the
    // table, such as that of a group, opens nothing.
    for (const auto &k : kinds)
        if (type == k.word) {
            REdSetActionTreeInfo(SysClassTdialogitem, k.subClass, item->resName, &item->actionOns);
            return nullptr;
        }
    return nullptr;
}

void *REdSetMenuAction(ArgsList args)
{
    MNUREC *m = REdGetCurMnu();
    if (!REdArgsExactly(args, 3) || !m)
        return nullptr;
    // The second argument chooses between the menu itself and one of its items; the third, the
    // item's position, is read only for an item. A position without an item does nothing.
    if (std::strcmp(args[1], "menu") == 0) {
        REdSetActionTreeInfo(SysClassTmenu, 0, m->resName, &m->actionOns);
        return nullptr;
    }
    if (MNUITMREC *item = REdMnuItemAt(REdArgShort(args, 2)))
        REdSetActionTreeInfo(SysClassTmenuitem, item->itemClass, item->resName, &item->actionOns);
    return nullptr;
}

void *REdWindowAction(ArgsList)
{
    // Without a current window the request is ignored. As with dialogs and menus, the editor
    // receives the address of the list head inside the record.
    if (WNDREC *window = REdGetCurWnd())
        REdSetActionTreeInfo(SysClassTwindow, 0, window->resName, &window->actionOns);
    return nullptr;
}
