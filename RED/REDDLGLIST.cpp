// REDDLGLIST.cpp: the dialog editor's two list editors, each on a working copy that is
// handed back only on save: the list-column editor (the columns of the selected list box
// or combo box) and the item-tree editor (every item of the current dialog as an indented
// list: groups inserted, replaced and deleted, items moved between groups).
//
// The rows the list boxes show are C variables over memory lists of Strings; the lists are
// rebuilt after every change, so each variable is removed before its list is freed and
// registered again over the new one.
#include <cstring>
#include <string>
#include <vector>

#include "ACTPRO.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "REDCHAIN.h"
#include "REDDLG.h"
#include "RED_LOC.h"
#include "RES_PRO.h"
#include "VARPRO.h"

// Both editors run the same cycle: a load function builds the working copy, edit functions change
// it, save hands it to the current dialog, and unload frees what is left. The forms name an item
// by its row number, which columnAt and treeItemAt turn into a pointer by walking the working copy
// again, so a number holds good until the next change of the chain. An edit reads form variables,
// checks the identifier, relinks the chain, then rebuilds the row lists and sets the form's
// variables or highlight. The state between calls lives in these globals and in the row lists
// below, so load has to run before the edits.
DLGITMREC *REdListColWorkItem = nullptr;
DLGITMREC *REdListColWorkCol = nullptr;
String *REdListColRows = nullptr;
DLGREC *REdDlgListWorkDlg = nullptr;
DLGITMREC *REdDlgListWorkGroup = nullptr;

namespace {

// A starting size: the inserts pass the address of the list pointer and ask for MemListMaxEntries,
// so longer lists are expected.
constexpr MemIndex RowCapacity = 20;
// Counts the terminating zero, so an identifier argument or the indent of a row holds at most 127
// characters.
constexpr std::size_t IdBuffer = 128;
constexpr std::size_t ColField = 15;  // a column row: four fields of 15, 14 characters shown
constexpr const char *ColsVariable = "REdListColsArray";
constexpr const char *IdsVariable = "REdDlgListIdArray";
constexpr const char *TypesVariable = "REdDlgListTypeArray";
constexpr const char *LabelsVariable = "REdDlgListLabelArray";

// The three tree lists run in parallel: index k in each belongs to the item at position k of
// listOrder. An insert or removal has to touch them together.
String *treeIds = nullptr;
String *treeTypes = nullptr;
String *treeLabels = nullptr;

// ---- Small helpers ------------------------------------------------------------------------

void putShort(const char *base, HandleType w, LONG value) { redPutLong(REdVarName(base, '%', w), value); }
// The value starts as the fallback, which is what the caller gets when redGetLong writes nothing.
// Index readers pass -1 for "no selection".
LONG getShort(const char *base, HandleType w, LONG fallback)
{
    LONG v = fallback;
    redGetLong(REdVarName(base, '%', w), &v);
    return v;
}
void putText(const char *base, HandleType w, const std::string &text) { redPutText(REdVarName(base, '$', w), text); }

void titledBox(HandleType w, const char *title, const char *text)
{
    GuiCreateMessageBox(MsgBoxTok, title, text, MsgBoxSymTwarning, MsgBoxBtnTok, w);
}

void sendItem(HandleType w, SubClass subClass, const char *name, SysMsgType msg, const char *userMsg = nullptr,
              ArgsList params = nullptr)
{
    ActSendMessage(nullptr, HandleTself, nullptr, w, SysClassTdialogitem, subClass, nullptr, name, HandleTnone, msg,
                   userMsg, params);
}
void enableButton(HandleType w, const char *name, bool on)
{
    sendItem(w, DlgItmClassTpushbutton, name, on ? SysMsgTenable : SysMsgTdisable);
}
void refreshList(HandleType w, const char *name) { sendItem(w, DlgItmClassTlistbox, name, SysMsgTrefresh); }
// The highlight message goes out first without a row, then the list is refreshed, and only then is
// the row sent, as text in a one-entry list. The refresh has to come first because the callers
// have just rebuilt the rows under the list box. The text belongs to the list, so MemListFreeFree
// releases both.
void hiliteRow(HandleType w, const char *name, SHORT row)
{
    sendItem(w, DlgItmClassTlistbox, name, SysMsgTsetlisthilite);
    sendItem(w, DlgItmClassTlistbox, name, SysMsgTrefresh);
    auto params = static_cast<ArgsList>(MemListMalloc(DataTstring, 1, 0));
    String text = MemStrDup(std::to_string(row).c_str());
    MemListInsert(&params, MemListMaxEntries, &text);
    sendItem(w, DlgItmClassTlistbox, name, SysMsgTsetlisthilite, nullptr, params);
    MemListFreeFree(params);
}
// Sends a user message by name instead of a system message. It carries no row; both callers store
// "_REdListColsIndex" before sending it.
void setHilite(HandleType w) { sendItem(w, DlgItmClassTlistbox, "_listcolsLst", SysMsgTnone, "SetHilite"); }

// Gives the text as the user should read it: null becomes empty and one leading marker is dropped.
// Just the first character is looked at, so a second marker stays visible.
std::string shown(const char *text)
{
    if (!text)
        return "";
    return *text == REdLiteralMarker ? text + 1 : text;
}

// The gate before an item's children are treated as columns. Groups have children too, but those
// are ordinary items, and columnRow would read the wrong member of their union.
bool hasColumns(const DLGITMREC *item)
{
    return item && (item->itemClass == DlgItmClassTlistbox || item->itemClass == DlgItmClassTcombobox);
}

// Frees an item with everything below it, after telling the action editor.
void freeItem(DLGITMREC *item)
{
    if (!item)
        return;
    // The items are reported while their memory still exists, since the walk reads their links. It
    // runs on an explicit stack, so deep nesting does not use the call stack.
    std::vector<DLGITMREC *> pending{item};
    while (!pending.empty()) {
        DLGITMREC *i = pending.back();
        pending.pop_back();
        REdActObjectFreed(i, sizeof(DLGITMREC));
        // The root's own next is not followed: its siblings stay alive and must not be reported as
        // freed. Below the root, siblings belong to the tree being freed and are followed.
        if (i != item && i->next)
            pending.push_back(i->next);
        if (DLGITMCHILDREN *c = DlgItmChildren(i); c && c->firstChild)
            pending.push_back(c->firstChild);
    }
    // The parts go first, then the record itself. Nothing here unlinks the item, so a caller takes
    // it out of its chain beforehand or the neighbours keep pointing at freed memory.
    ResDestroyDialogItem(item);
    MemFree(item);
}

// A deep copy without event handlers (the handlers stay with the original).
DLGITMREC *copyWithoutHandlers(const DLGITMREC *item)
{
    DLGITMREC *copy = nullptr;
    if (ResCopyItm(item, nullptr, nullptr, false, &copy) != RtnOk || !copy)
        return nullptr;
    // Drops the list of the copied item itself; lists of items below it are not touched here.
    // Clearing the pointer afterwards keeps a later freeItem from destroying the same list twice.
    ResDestroyActionOnList(copy->actionOns);
    copy->actionOns = nullptr;
    // The copy must stand alone: links taken over from the original would lead into a chain it
    // does not belong to.
    copy->next = copy->prev = copy->parent = nullptr;
    return copy;
}

// ---- Chains -------------------------------------------------------------------------------

void takeOut(DLGREC *dialog, DLGITMREC *item) { REdChainUnlink(dialog, item); }
void linkAfter(DLGREC *dialog, DLGITMREC *after, DLGITMREC *item) { REdChainLinkAfter(dialog, after, item); }
void linkLast(DLGREC *dialog, DLGITMREC *parent, DLGITMREC *item) { REdChainLinkLast(dialog, parent, item); }

// The columns of an item as a vector, in chain order.
std::vector<DLGITMREC *> columnsOf(DLGITMREC *item)
{
    std::vector<DLGITMREC *> out;
    if (DLGITMCHILDREN *c = DlgItmChildren(item))
        for (DLGITMREC *i = c->firstChild; i; i = i->next)
            out.push_back(i);
    return out;
}

// Rebuilds a column chain from a vector: links, ends and parents.
void relinkColumns(DLGITMREC *owner, const std::vector<DLGITMREC *> &cols)
{
    DLGITMCHILDREN *c = DlgItmChildren(owner);
    c->firstChild = cols.empty() ? nullptr : cols.front();
    c->lastChild = cols.empty() ? nullptr : cols.back();
    for (std::size_t k = 0; k < cols.size(); ++k) {
        cols[k]->parent = owner;
        cols[k]->prev = k ? cols[k - 1] : nullptr;
        cols[k]->next = k + 1 < cols.size() ? cols[k + 1] : nullptr;
    }
}

// ---- List columns -------------------------------------------------------------------------

std::string field(const std::string &text)
{
    std::string f = text.substr(0, ColField - 1);
    f.resize(ColField, ' ');
    return f;
}

// Reads the list-column member of the union, so the item must be a list column. The order is
// identifier, type, heading, width.
std::string columnRow(const DLGITMREC *col)
{
    std::string row = field(col->resName ? col->resName : "");
    row += field(REdListColTypeArray[REdListColTypeIndex(col->u.listColumn.colType)]);
    row += field(shown(col->u.listColumn.heading));
    row += field(shown(col->u.listColumn.width));
    return row;  // 60 characters
}

void freeColumnRows()
{
    VarRemoveCVariable(ColsVariable);
    MemListFreeFree(REdListColRows);
    REdListColRows = nullptr;
}

void registerColumnRows()
{
    // With no list, the variable is registered over this one null String with a count of 0, so it
    // has a valid address to refer to. It is static because the registration outlives the call.
    static String none = nullptr;
    String *rows = REdListColRows ? REdListColRows : &none;
    VarRegisterCVariable(ColsVariable, DataTstring, rows, 0, 0, 0, static_cast<SHORT>(MemListCount(REdListColRows)),
                         VarCFreadonly);
}

// Registration comes after the last insert, because an insert may replace the list pointer and the
// variable would then refer to the old block. The row count for the form is renewed here as well,
// so callers set the index but not the count.
void rebuildColumnRows(HandleType w)
{
    freeColumnRows();
    REdListColRows = static_cast<String *>(MemListMalloc(DataTstring, RowCapacity, 0));
    for (DLGITMREC *col : columnsOf(REdListColWorkItem)) {
        // The list takes over the duplicated string, so it is not freed here; freeColumnRows
        // releases it with the list.
        String row = MemStrDup(columnRow(col).c_str());
        MemListInsert(&REdListColRows, MemListMaxEntries, &row);
    }
    registerColumnRows();
    putShort("_REdListColsCount", w, MemListCount(REdListColRows));
}

SHORT columnCount() { return static_cast<SHORT>(columnsOf(REdListColWorkItem).size()); }

// Gives null for a negative or too large position. Callers use that as their range check for
// numbers that come from a form.
DLGITMREC *columnAt(SHORT n)
{
    const std::vector<DLGITMREC *> cols = columnsOf(REdListColWorkItem);
    return n >= 0 && n < static_cast<SHORT>(cols.size()) ? cols[n] : nullptr;
}

// Up needs a predecessor and down a successor, so a single column gets both buttons disabled. With
// no column the buttons stay as they are.
void columnArrows(HandleType w, const DLGITMREC *col)
{
    if (!col)
        return;
    enableButton(w, "_upBtn", col->prev != nullptr);
    enableButton(w, "_downBtn", col->next != nullptr);
}

// An identifier a column of the working copy other than `except` has.
bool columnIdUsed(const char *id, const DLGITMREC *except)
{
    for (DLGITMREC *col : columnsOf(REdListColWorkItem))
        if (col != except && REdSameId(col->resName, id))
            return true;
    return false;
}

// ---- The item tree ------------------------------------------------------------------------

struct Listed {
    DLGITMREC *item;
    int depth;
};

// Lists the tree parents first, and the place in this vector is the row number the forms use. The
// next sibling is pushed before the first child, so the child is popped first and a group's
// contents come out before what follows the group. For a group G holding a and b, followed by a
// button P, the result is G at depth 0, a and b at depth 1, P at depth 0; row 2 is b.
std::vector<Listed> listOrder(DLGREC *dialog)
{
    std::vector<Listed> out;
    if (!dialog)
        return out;
    std::vector<Listed> pending;
    if (dialog->firstItem)
        pending.push_back({dialog->firstItem, 0});
    while (!pending.empty()) {
        Listed l = pending.back();
        pending.pop_back();
        out.push_back(l);
        if (l.item->next)
            pending.push_back({l.item->next, l.depth});
        if (DLGITMCHILDREN *c = DlgItmChildren(l.item); c && c->firstChild)
            pending.push_back({c->firstChild, l.depth + 1});
    }
    return out;
}

DLGITMREC *treeItemAt(SHORT n)
{
    if (n < 0)
        return nullptr;
    const std::vector<Listed> list = listOrder(REdDlgListWorkDlg);
    return n < static_cast<SHORT>(list.size()) ? list[n].item : nullptr;
}

// Finds the row of an item after a change has shifted the positions; -1 when no item has the
// identifier.
SHORT treePositionOf(const char *id)
{
    const std::vector<Listed> list = listOrder(REdDlgListWorkDlg);
    for (std::size_t k = 0; k < list.size(); ++k)
        if (REdSameId(list[k].item->resName, id))
            return static_cast<SHORT>(k);
    return -1;
}

// The class decides which union member is valid, so a class without a case here gives an empty
// label instead of reading a foreign member.
std::string itemLabel(const DLGITMREC *i)
{
    switch (i->itemClass) {
    case DlgItmClassTpushbutton: return shown(i->u.pushButton.label);
    case DlgItmClassTcheckbox: return shown(i->u.checkBox.label);
    case DlgItmClassTradiobutton: return shown(i->u.radioButton.label);
    case DlgItmClassTstatic: return shown(i->u.staticText.label);
    case DlgItmClassTlistcolumn: return shown(i->u.listColumn.heading);
    default: return "";
    }
}

void freeTreeRows()
{
    for (const char *v : {IdsVariable, TypesVariable, LabelsVariable})
        VarRemoveCVariable(v);
    for (String **rows : {&treeIds, &treeTypes, &treeLabels}) {
        MemListFreeFree(*rows);
        *rows = nullptr;
    }
}

void rebuildTreeRows()
{
    freeTreeRows();
    for (String **rows : {&treeIds, &treeTypes, &treeLabels})
        *rows = static_cast<String *>(MemListMalloc(DataTstring, RowCapacity, 0));
    for (const Listed &l : listOrder(REdDlgListWorkDlg)) {
        // Four blanks for each level, so an item at depth 2 is indented by 8. The cap of 127
        // bounds the blanks alone; the identifier is appended in full.
        std::string id(std::min<std::size_t>(4 * static_cast<std::size_t>(l.depth), IdBuffer - 1), ' ');
        id += l.item->resName ? l.item->resName : "";
        const char *type = DbgTypeName(dlgItmClassTypeTable, l.item->itemClass, 12);
        // One string for each of the three lists, empty ones included, so that the lists keep the
        // same length. The lists own the strings from here on.
        String texts[] = {MemStrDup(id.c_str()), MemStrDup(type ? type : ""), MemStrDup(itemLabel(l.item).c_str())};
        MemListInsert(&treeIds, MemListMaxEntries, &texts[0]);
        MemListInsert(&treeTypes, MemListMaxEntries, &texts[1]);
        MemListInsert(&treeLabels, MemListMaxEntries, &texts[2]);
    }
    static String none = nullptr;
    // The count of the identifier list serves all three registrations, which is right as long as
    // the loop above fills them in step.
    const SHORT count = static_cast<SHORT>(MemListCount(treeIds));
    VarRegisterCVariable(IdsVariable, DataTstring, treeIds ? treeIds : &none, 0, 0, 0, count, VarCFreadonly);
    VarRegisterCVariable(TypesVariable, DataTstring, treeTypes ? treeTypes : &none, 0, 0, 0, count, VarCFreadonly);
    VarRegisterCVariable(LabelsVariable, DataTstring, treeLabels ? treeLabels : &none, 0, 0, 0, count,
                         VarCFreadonly);
}

// The conditions mirror the tests in shiftTreeItem, so a button is enabled just when its move
// would be carried out. A list column cannot go left, as it has to stay inside its box; right
// needs a group directly before the item, which becomes its new parent.
void treeArrows(HandleType w, const DLGITMREC *item)
{
    if (!item)
        return;
    enableButton(w, "_upBtn", item->prev != nullptr);
    enableButton(w, "_downBtn", item->next != nullptr);
    enableButton(w, "_leftBtn", item->parent != nullptr && item->itemClass != DlgItmClassTlistcolumn);
    enableButton(w, "_rightBtn", item->prev != nullptr && item->prev->itemClass == DlgItmClassTgroup);
}

// After a change: rows rebuilt, the moved or new item selected and highlighted.
void showTreeItem(HandleType w, const char *id)
{
    rebuildTreeRows();
    const SHORT n = treePositionOf(id);
    putShort("_REdItmListIndex", w, n);
    putShort("_REdDlgListCount", w, MemListCount(treeIds));
    hiliteRow(w, "_dlgitmLst", n);
    treeArrows(w, treeItemAt(n));
}

// Keeps an existing template, which may come from a group shown earlier. The name given to a new
// one is provisional: insert and replace overwrite it once they accept an identifier.
void makeWorkGroup(HandleType w)
{
    if (REdDlgListWorkGroup)
        return;
    std::string id;
    redGetText(REdVarName("_REdId", '$', w), &id);
    REdDlgListWorkGroup = MemMallocDlgItm(DlgItmClassTgroup, id.empty() ? "new_group" : id.c_str());
}

// A copy of the work group without children or links, under the identifier.
DLGITMREC *groupFromWork(const char *id)
{
    DLGITMREC *copy = copyWithoutHandlers(REdDlgListWorkGroup);
    if (!copy)
        return nullptr;
    DLGITMCHILDREN *c = DlgItmChildren(copy);
    for (DLGITMREC *child = c->firstChild; child;) {
        // The successor is read before the child is freed, since the link lies in the freed
        // record.
        DLGITMREC *next = child->next;
        freeItem(child);
        child = next;
    }
    *c = {};
    MemFree(copy->resName);
    copy->resName = MemStrDup(id ? id : "");
    return copy;
}

void freeWorkDialog()
{
    DLGREC *d = REdDlgListWorkDlg;
    if (!d)
        return;
    // The dialog and its items are reported to the action editor before anything is destroyed,
    // because listOrder still has to read the tree.
    REdActObjectFreed(d, sizeof(DLGREC));
    for (const Listed &l : listOrder(d))
        REdActObjectFreed(l.item, sizeof(DLGITMREC));
    ResDestroyDialog(d);
    MemFree(d);
    REdDlgListWorkDlg = nullptr;
}

// A missing or null argument becomes an empty string, and longer text is cut to 127 characters.
// The result is a copy, independent of the argument list.
std::string argText(ArgsList args, MemIndex i)
{
    std::string s = args && i < MemListCount(args) && args[i] ? args[i] : "";
    if (s.size() > IdBuffer - 1)
        s.resize(IdBuffer - 1);
    return s;
}

}  // namespace

// ---- List-column C functions ----------------------------------------------------------------

void *REdLoadListCols(ArgsList args)
{
    if (!REdArgsExactly(args, 1))
        return nullptr;
    const HandleType w = REdArgHandle(args);
    // Everything is reset before the selection is looked at, so the early returns below leave an
    // empty but registered row list, index -1 and count 0.
    freeColumnRows();
    REdListColRows = static_cast<String *>(MemListMalloc(DataTstring, RowCapacity, 0));
    registerColumnRows();
    freeItem(REdListColWorkCol);
    freeItem(REdListColWorkItem);
    REdListColWorkItem = nullptr;
    // A blank column stands in until REdLoadListColGuiVars shows a real one.
    REdListColWorkCol = MemMallocDlgItm(DlgItmClassTlistcolumn, "");
    REdLoadTypeTableEntry("_REdSubClass", w, -1, DlgItmClassTlistcolumn, dlgItmClassTypeTable);
    putShort("_REdListColsIndex", w, -1);
    putShort("_REdListColsCount", w, 0);
    DLGITMREC *selected = REdSelectedDlgItem();
    if (!hasColumns(selected))
        return nullptr;
    if (ResCopyItm(selected, nullptr, nullptr, false, &REdListColWorkItem) != RtnOk)
        return nullptr;
    // The copy is taken out of the dialog's context, and its columns get the copy as their parent,
    // so no link of the working chain leads back to the original box.
    REdListColWorkItem->next = REdListColWorkItem->prev = REdListColWorkItem->parent = nullptr;
    REdFillDlgItmParent(DlgItmChildren(REdListColWorkItem)->firstChild, REdListColWorkItem);
    // A box without columns keeps its working copy, so columns can be inserted, while the form
    // stays at index -1.
    if (!columnCount())
        return nullptr;
    rebuildColumnRows(w);
    putShort("_REdListColsIndex", w, 0);
    columnArrows(w, columnAt(0));
    return nullptr;
}

void *REdLoadListColGuiVars(ArgsList args)
{
    if (!REdArgsExactly(args, 2))
        return nullptr;
    const HandleType w = REdArgHandle(args);
    DLGITMREC *col = columnAt(REdArgShort(args, 1));
    if (!col)
        return nullptr;
    freeItem(REdListColWorkCol);
    // Two uses of the same column: a separate copy is kept as the last one shown, and the form is
    // filled from the column itself. Later edits of the column do not reach the kept copy.
    REdListColWorkCol = copyWithoutHandlers(col);
    REdLoadDlgItem(col, w);
    return nullptr;
}

void *REdNewListCol(ArgsList args)
{
    if (!REdArgsExactly(args, 1))
        return nullptr;
    const HandleType w = REdArgHandle(args);
    DLGITMREC *temp = MemMallocDlgItm(DlgItmClassTpushbutton, "item1");
    const DLGREC *d = REdGetCurDlg();
    DLGITMCHILDREN *cols = DlgItmChildren(REdListColWorkItem);
    // The new identifier is generated against two chains, the items of the current dialog and the
    // columns of the working copy, since columns inserted since the load exist only in the copy.
    redGenerateUniqueIds(d ? d->firstItem : nullptr, cols ? cols->firstChild : nullptr, temp);
    // The item was made as a push button and becomes a column after the identifier is generated.
    // The class must be set before the loader runs, because the loader fills the form by class.
    temp->itemClass = DlgItmClassTlistcolumn;
    temp->u.listColumn.colType = DlgLstColTvalue;
    putText("_REdId", w, temp->resName ? temp->resName : "");
    REdLoadDlgItem(temp, w);
    // The item served only to fill the form; the column itself comes into being in
    // REdInsertListCol.
    freeItem(temp);
    return nullptr;
}

void *REdInsertListCol(ArgsList args)
{
    if (!REdArgsExactly(args, 1))
        return nullptr;
    const HandleType w = REdArgHandle(args);
    // Type indexes run from 0 to 8; a higher one ends the call without a message.
    if (getShort("_REdColType", w, 0) >= 9)
        return nullptr;
    const SHORT rows = columnCount();
    const SHORT p = static_cast<SHORT>(getShort("_REdListColsIndex", w, -1));
    // The column goes behind the selected one, or to the end when the index names no column. With
    // 4 columns, index 1 gives position 2, while index -1 or 7 gives position 4.
    const SHORT at = p < 0 || p >= rows ? rows : static_cast<SHORT>(p + 1);
    if (!hasColumns(REdListColWorkItem))
        return nullptr;
    String id = nullptr;
    if (!REdRetrieveValidId(w, &id))
        return nullptr;
    const DLGREC *d = REdGetCurDlg();
    // The identifier must be free in the working copy and in the current dialog. The dialog still
    // holds the box's original columns until save, so their identifiers count as used too.
    if (columnIdUsed(id, nullptr) || (d && REdSearchDlgItem(d->firstItem, id))) {
        titledBox(w, "Cannot save", "Resource ID must be unique.");
        MemFree(id);
        return nullptr;
    }
    DLGITMREC *col = MemMallocDlgItm(DlgItmClassTlistcolumn, id);
    MemFree(id);
    REdSaveBegin();
    REdSaveDlgItem(w, col);
    // When a field was refused, the new column is thrown away before it is linked, so the working
    // copy stays as it was.
    if (REdSaveEnd(w) != RtnOk) {
        freeItem(col);
        return nullptr;
    }
    if (REdListColWorkCol && REdListColWorkCol->actionOns)
        ResCopyActionOnList(REdListColWorkCol->actionOns, &col->actionOns);
    std::vector<DLGITMREC *> cols = columnsOf(REdListColWorkItem);
    cols.insert(cols.begin() + at, col);
    relinkColumns(REdListColWorkItem, cols);
    rebuildColumnRows(w);
    refreshList(w, "_listcolsLst");
    putShort("_REdListColsIndex", w, at);
    setHilite(w);
    return nullptr;
}

void *REdReplaceListCol(ArgsList args)
{
    if (!REdArgsExactly(args, 2))
        return nullptr;
    const HandleType f = REdArgHandle(args);
    // The form's fields and the column list may sit in two windows: f supplies the fields and gets
    // the messages, l holds the list and its index.
    const HandleType l = REdArgShort(args, 1);
    if (getShort("_REdColType", f, 0) >= 9)
        return nullptr;
    const SHORT p = static_cast<SHORT>(getShort("_REdListColsIndex", l, -1));
    if (p < 0 || columnCount() == 0)
        return nullptr;
    String id = nullptr;
    if (!REdRetrieveValidId(f, &id))
        return nullptr;
    DLGITMREC *old = columnAt(p);
    if (!old) {
        MemFree(id);
        return nullptr;
    }
    const DLGREC *d = REdGetCurDlg();
    DLGITMREC *holder = d ? REdSearchDlgItem(d->firstItem, id) : nullptr;
    // A match in the current dialog is accepted if its parent is the selected box, because those
    // columns are the originals that save will replace. A match elsewhere is a real duplicate.
    if (columnIdUsed(id, old) || (holder && holder->parent != REdSelectedDlgItem())) {
        titledBox(f, "Cannot save", "Resource ID must be unique.");
        MemFree(id);
        return nullptr;
    }
    DLGITMREC *col = MemMallocDlgItm(DlgItmClassTlistcolumn, id);
    MemFree(id);
    // The old type is put in first, as a type index that names no type leaves the field as it
    // stands.
    col->u.listColumn.colType = old->u.listColumn.colType;
    REdSaveBegin();
    REdSaveDlgItem(f, col);
    if (REdSaveEnd(f) != RtnOk) {
        freeItem(col);
        return nullptr;
    }
    // The event handlers are moved, not copied. Clearing the old pointer keeps freeItem from
    // destroying the list that the new column now owns.
    col->actionOns = old->actionOns;
    old->actionOns = nullptr;
    std::vector<DLGITMREC *> cols = columnsOf(REdListColWorkItem);
    cols[p] = col;
    relinkColumns(REdListColWorkItem, cols);
    // The chain has already been relinked without the old column, so its own links are cleared
    // before it is freed.
    old->next = old->prev = old->parent = nullptr;
    freeItem(old);
    rebuildColumnRows(l);
    refreshList(l, "_listcolsLst");
    // Set on success only; the early returns leave the variable alone.
    putShort("_REdReplaced", f, 1);
    return nullptr;
}

void *REdDeleteListCol(ArgsList args)
{
    if (!REdArgsExactly(args, 1))
        return nullptr;
    const HandleType w = REdArgHandle(args);
    SHORT p = static_cast<SHORT>(getShort("_REdListColsIndex", w, -1));
    DLGITMREC *col = columnAt(p);
    if (p < 0 || !col)
        return nullptr;
    std::vector<DLGITMREC *> cols = columnsOf(REdListColWorkItem);
    cols.erase(cols.begin() + p);
    relinkColumns(REdListColWorkItem, cols);
    col->next = col->prev = col->parent = nullptr;
    freeItem(col);
    rebuildColumnRows(w);
    const SHORT rows = columnCount();
    // The selection stays at the same row, which now shows the next column, or moves to the new
    // last one. Deleting row 2 of 3 gives 1; deleting the sole column gives -1.
    if (p >= rows)
        p = static_cast<SHORT>(rows - 1);
    putShort("_REdListColsIndex", w, p);
    hiliteRow(w, "_listcolsLst", p);
    return nullptr;
}

namespace {
// Swaps a column with its neighbour, by being -1 for up and 1 for down. Row 0 up gives -1 and the
// last row down gives the row count; both are refused before the vector is indexed.
void *shiftColumn(ArgsList args, int by)
{
    if (!REdArgsExactly(args, 1))
        return nullptr;
    const HandleType w = REdArgHandle(args);
    const SHORT p = static_cast<SHORT>(getShort("_REdListColsIndex", w, -1));
    const SHORT rows = columnCount();
    const int to = p + by;
    if (p < 0 || rows < 2 || p >= rows || to < 0 || to >= rows)
        return nullptr;
    std::vector<DLGITMREC *> cols = columnsOf(REdListColWorkItem);
    std::swap(cols[p], cols[to]);
    relinkColumns(REdListColWorkItem, cols);
    rebuildColumnRows(w);
    refreshList(w, "_listcolsLst");
    putShort("_REdListColsIndex", w, to);
    setHilite(w);
    // The moved column now stands at the new position, and relinkColumns has renewed its links, so
    // the buttons can be set from it.
    columnArrows(w, cols[to]);
    return nullptr;
}
}  // namespace

void *REdShiftUpListCol(ArgsList args) { return shiftColumn(args, -1); }
void *REdShiftDownListCol(ArgsList args) { return shiftColumn(args, 1); }

void *REdSelectLstList(ArgsList args)
{
    if (!REdArgsExactly(args, 2))
        return nullptr;
    const SHORT n = REdArgShort(args, 1);
    if (n < 0 || n > columnCount() - 1)
        return nullptr;
    columnArrows(REdArgHandle(args), columnAt(n));
    return nullptr;
}

void *REdSaveListCols(ArgsList)
{
    DLGITMREC *selected = REdSelectedDlgItem();
    // The selection may have changed since the load, so it is tested again: both items must have
    // columns and be of the same class.
    if (!hasColumns(selected) || !hasColumns(REdListColWorkItem) ||
        selected->itemClass != REdListColWorkItem->itemClass)
        return nullptr;
    DLGITMCHILDREN *mine = DlgItmChildren(selected);
    DLGITMCHILDREN *work = DlgItmChildren(REdListColWorkItem);
    // The chains change places instead of being copied. The dialog gets the edited columns, and
    // the former ones hang on the working item, where REdUnLoadListCols frees them. Both chains
    // need new parent links, as each has a new owner.
    std::swap(*mine, *work);
    REdFillDlgItmParent(mine->firstChild, selected);
    REdFillDlgItmParent(work->firstChild, REdListColWorkItem);
    return nullptr;
}

void *REdUnLoadListCols(ArgsList)
{
    freeColumnRows();
    freeItem(REdListColWorkCol);
    freeItem(REdListColWorkItem);
    // Cleared because REdFreeDlgLists runs this again at shut-down, when the form may already have
    // unloaded.
    REdListColWorkCol = nullptr;
    REdListColWorkItem = nullptr;
    return nullptr;
}

void *REdListColAction(ArgsList args)
{
    const SHORT n = REdArgShort(args, 0);
    if (n < 0 || !REdListColWorkItem)
        return nullptr;
    if (DLGITMREC *col = columnAt(n))
        REdSetActionTreeInfo(SysClassTdialogitem, DlgItmClassTlistcolumn, col->resName, &col->actionOns);
    return nullptr;
}

// ---- Item-tree C functions ----------------------------------------------------------------

void *REdLoadDlgList(ArgsList args)
{
    if (!REdArgsExactly(args, 1))
        return nullptr;
    const HandleType w = REdArgHandle(args);
    freeTreeRows();
    freeItem(REdDlgListWorkGroup);
    REdDlgListWorkGroup = nullptr;
    freeWorkDialog();
    const DLGREC *d = REdGetCurDlg();
    // Zeroed memory makes an empty dialog, so with no current dialog the editor shows an empty
    // tree instead of failing.
    REdDlgListWorkDlg = static_cast<DLGREC *>(MemCalloc(1, sizeof(DLGREC)));
    if (d)
        ResCopyDlg(d, false, REdDlgListWorkDlg);
    REdFillDlgItmParent(REdDlgListWorkDlg->firstItem, nullptr);
    // The last top-level item is found by walking the copied chain, because the end pointer must
    // name an item of the copy, not of the original.
    DLGITMREC *last = REdDlgListWorkDlg->firstItem;
    while (last && last->next)
        last = last->next;
    REdDlgListWorkDlg->lastItem = last;
    rebuildTreeRows();
    putShort("_REdItmListIndex", w, 0);
    putShort("_REdDlgListCount", w, MemListCount(treeIds));
    hiliteRow(w, "_dlgitmLst", 0);
    treeArrows(w, REdDlgListWorkDlg->firstItem);
    return nullptr;
}

void *REdSaveDlgList(ArgsList)
{
    if (!REdDlgListWorkDlg)
        return nullptr;
    // The order matters: the canvas's group and control records point into the current dialog, so
    // they go before the dialog is dropped. An empty control list is then put in place before the
    // new dialog's items are loaded.
    REdFreeDlgGroup(1);
    REdDlgCtrlPtr = nullptr;
    REdFreeDlgCtrlList(&REdDlgCtrlList);
    MemListFree(REdDlgGroupList);
    REdDlgGroupList = nullptr;
    REdDlgCtrlList =
        static_cast<DLGCTRLREC *>(MemListMalloc(DataTrecord, REdDlgCtrlListCapacity, sizeof(DLGCTRLREC)));
    REdDropCurDlg();
    DLGREC *d = REdDlgListWorkDlg;
    // Ownership passes to the canvas here. With the pointer still set, the following
    // REdUnLoadDlgList would free the dialog that has just become current.
    REdDlgListWorkDlg = nullptr;
    REdFillDlgItmParent(d->firstItem, nullptr);
    REdSetCurDlg(d);
    REdLoadDialogList(d->firstItem);
    if (REdDlgGroupRectPtr)
        *REdDlgGroupRectPtr = {0, 0, d->cx - 1, d->cy - 1};
    REdSetDlgParams(REdDlgWndHandle);
    REdUpdateInfoStatus();
    if (REdDlgInfoWndHandle > 0)
        ActSendMessage(nullptr, HandleTself, nullptr, REdDlgInfoWndHandle, SysClassTdialogitem,
                       DlgItmClassTentryfield, nullptr, "_textEnt", HandleTnone, SysMsgTenable, nullptr, nullptr);
    REdUpdateChildPropMenuItems();
    REdRefreshCanvas();
    return nullptr;
}

void *REdUnLoadDlgList(ArgsList)
{
    freeTreeRows();
    freeItem(REdDlgListWorkGroup);
    REdDlgListWorkGroup = nullptr;
    freeWorkDialog();
    return nullptr;
}

void *REdLoadDlgListGuiVars(ArgsList args)
{
    if (!REdArgsAtLeast(args, 2))
        return nullptr;
    const HandleType w = REdArgHandle(args);
    DLGITMREC *item = treeItemAt(REdArgShort(args, 1));
    if (!item)
        return nullptr;
    // Other items can be moved or deleted in this editor, but their fields are not edited here, so
    // the template stays as it was.
    if (item->itemClass != DlgItmClassTgroup) {
        titledBox(w, "Info", "You can only edit groups.");
        return nullptr;
    }
    freeItem(REdDlgListWorkGroup);
    REdDlgListWorkGroup = copyWithoutHandlers(item);
    putText("_REdId", w, item->resName ? item->resName : "");
    REdLoadTypeTableEntry("_REdSubClass", w, -1, DlgItmClassTgroup, dlgItmClassTypeTable);
    return nullptr;
}

void *REdSelectDlgList(ArgsList args)
{
    if (!REdArgsExactly(args, 2))
        return nullptr;
    const HandleType w = REdArgHandle(args);
    DLGITMREC *item = treeItemAt(REdArgShort(args, 1));
    if (!item)
        return nullptr;
    sendItem(w, DlgItmClassTgroup, "_groupbuttonGrp",
             item->itemClass == DlgItmClassTgroup ? SysMsgTenable : SysMsgTdisable);
    treeArrows(w, item);
    return nullptr;
}

void *REdNewDlgList(ArgsList args)
{
    if (!REdArgsExactly(args, 1) || !REdDlgListWorkDlg)
        return nullptr;
    DLGITMREC *temp = MemMallocDlgItm(DlgItmClassTgroup, "item1");
    // Identifiers are generated against the working dialog, which holds groups inserted since the
    // load. The item is then dropped; only its name goes to the form.
    redGenerateUniqueIds(REdDlgListWorkDlg->firstItem, nullptr, temp);
    putText("_REdId", REdArgHandle(args), temp->resName ? temp->resName : "");
    freeItem(temp);
    return nullptr;
}

void *REdInsertDlgList(ArgsList args)
{
    if (!REdArgsExactly(args, 3) || !REdDlgListWorkDlg)
        return nullptr;
    const HandleType w = REdArgHandle(args);
    const SHORT n = REdArgShort(args, 1);
    DLGITMREC *after = nullptr;
    // A negative row means no selection, and the group is appended at the top level. Otherwise it
    // becomes the next sibling of the item, which is refused when the item's parent is not a
    // group, as with a column inside a list box.
    if (n >= 0) {
        after = treeItemAt(n);
        if (!after)
            return nullptr;
        if (after->parent && after->parent->itemClass != DlgItmClassTgroup) {
            titledBox(w, "Cannot insert", "Must be at top level or inside group.");
            return nullptr;
        }
    }
    makeWorkGroup(w);
    std::string text = argText(args, 2);
    if (text.empty()) {
        titledBox(w, "Cannot insert", "Enter an item ID.");
        return nullptr;
    }
    // The check gets a writable buffer, and the identifier is taken from that buffer afterwards,
    // written back to the form and tested for empty a second time.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    if (!REdCheckValidId(buffer.data())) {
        titledBox(w, "Info", "Item ID is not valid.");
        return nullptr;
    }
    const char *id = buffer.data();
    putText("_REdId", w, id);
    if (!*id) {
        titledBox(w, "Cannot insert", "Enter an item ID.");
        return nullptr;
    }
    // Uniqueness is tested in the working dialog, since that is the one that will become current.
    if (REdSearchDlgItem(REdDlgListWorkDlg->firstItem, id)) {
        titledBox(w, "Cannot insert", "Item ID is not unique.");
        return nullptr;
    }
    MemFree(REdDlgListWorkGroup->resName);
    REdDlgListWorkGroup->resName = MemStrDup(id);
    // The tree gets its own group, and the template stays behind for the next insert.
    DLGITMREC *group = groupFromWork(id);
    if (!group)
        return nullptr;
    if (after)
        linkAfter(REdDlgListWorkDlg, after, group);
    else
        linkLast(REdDlgListWorkDlg, nullptr, group);
    showTreeItem(w, id);
    return nullptr;
}

void *REdReplaceDlgList(ArgsList args)
{
    if (!REdArgsExactly(args, 4) || !REdDlgListWorkDlg)
        return nullptr;
    const HandleType f = REdArgHandle(args);
    const HandleType l = REdArgShort(args, 1);
    const SHORT n = REdArgShort(args, 2);
    if (n < 0) {
        titledBox(f, "Info", "Select item first.");
        return nullptr;
    }
    DLGITMREC *old = treeItemAt(n);
    if (!old)
        return nullptr;
    if (old->itemClass != DlgItmClassTgroup) {
        titledBox(f, "Info", "Can only replace groups.");
        return nullptr;
    }
    makeWorkGroup(f);
    const std::string id = argText(args, 3);
    // Keeping the old group's own identifier is allowed; only another holder is a duplicate.
    DLGITMREC *holder = id.empty() ? nullptr : REdSearchDlgItem(REdDlgListWorkDlg->firstItem, id.c_str());
    if (holder && holder != old) {
        titledBox(f, "Cannot replace", "Dialog item resource ID is not unique.");
        return nullptr;
    }
    MemFree(REdDlgListWorkGroup->resName);
    REdDlgListWorkGroup->resName = MemStrDup(id.c_str());
    DLGITMREC *group = groupFromWork(id.c_str());
    if (!group)
        return nullptr;
    // The new group is linked behind the old one before the old one is taken out, so it lands in
    // the same place without a case for a first or last item.
    linkAfter(REdDlgListWorkDlg, old, group);
    takeOut(REdDlgListWorkDlg, old);
    // Handlers and children move to the new group, and the old one is emptied of both, so that
    // freeing it does not destroy what the new group now owns.
    group->actionOns = old->actionOns;
    old->actionOns = nullptr;
    *DlgItmChildren(group) = *DlgItmChildren(old);
    *DlgItmChildren(old) = {};
    REdFillDlgItmParent(DlgItmChildren(group)->firstChild, group);
    freeItem(old);
    rebuildTreeRows();
    // The new group has the same place and the same children, so row n still names it.
    hiliteRow(l, "_dlgitmLst", n);
    putShort("_REdReplaced", f, 1);
    return nullptr;
}

void *REdDeleteDlgList(ArgsList args)
{
    if (!REdArgsExactly(args, 2) || !REdDlgListWorkDlg)
        return nullptr;
    const HandleType w = REdArgHandle(args);
    SHORT n = REdArgShort(args, 1);
    DLGITMREC *item = treeItemAt(n);
    if (!item)
        return nullptr;
    // Only an item without children can be deleted, so a single call cannot remove a whole
    // subtree. A group or box must be emptied first.
    if (DLGITMCHILDREN *c = DlgItmChildren(item); c && c->firstChild) {
        titledBox(w, "Info", "Listbox/combobox/group contains sub-items.  Can't delete.");
        return nullptr;
    }
    takeOut(REdDlgListWorkDlg, item);
    freeItem(item);
    rebuildTreeRows();
    const SHORT rows = static_cast<SHORT>(MemListCount(treeIds));
    putShort("_REdDlgListCount", w, rows);
    // The selection stays at the row, or moves to the new last row when the last one was deleted;
    // -1 when the tree is empty.
    if (n >= rows)
        n = static_cast<SHORT>(rows - 1);
    putShort("_REdItmListIndex", w, n);
    hiliteRow(w, "_dlgitmLst", n);
    return nullptr;
}

namespace {
enum class Move { Up, Down, Left, Right };
// Does the four moves by relinking inside the working dialog. A move that is not possible returns
// before anything is unlinked, so the tree and the form stay unchanged.
void *shiftTreeItem(ArgsList args, Move move)
{
    if (!REdArgsExactly(args, 2) || !REdDlgListWorkDlg)
        return nullptr;
    const HandleType w = REdArgHandle(args);
    DLGITMREC *item = treeItemAt(REdArgShort(args, 1));
    if (!item)
        return nullptr;
    DLGREC *d = REdDlgListWorkDlg;
    switch (move) {
    case Move::Up: {
        DLGITMREC *p = item->prev;
        if (!p)
            return nullptr;
        // Moving up is done by putting the predecessor behind the item: with A, B, C and B
        // selected, A is taken out and linked after B, which gives B, A, C. This needs no "link
        // before" operation.
        takeOut(d, p);
        linkAfter(d, item, p);
        break;
    }
    case Move::Down: {
        DLGITMREC *s = item->next;
        if (!s)
            return nullptr;
        takeOut(d, item);
        linkAfter(d, s, item);
        break;
    }
    case Move::Left: {
        DLGITMREC *parent = item->parent;
        if (!parent || item->itemClass == DlgItmClassTlistcolumn)
            return nullptr;
        // The item leaves its parent and becomes the parent's next sibling. From a group G with a
        // and b, moving a left gives G with b, followed by a.
        takeOut(d, item);
        linkAfter(d, parent, item);
        break;
    }
    case Move::Right: {
        DLGITMREC *g = item->prev;
        if (!g || g->itemClass != DlgItmClassTgroup)
            return nullptr;
        // The item becomes the last child of the group just before it. The predecessor is read
        // before the item is taken out, as its links change with that.
        takeOut(d, item);
        linkLast(d, g, item);
        break;
    }
    }
    const std::string id = item->resName ? item->resName : "";
    showTreeItem(w, id.c_str());
    return nullptr;
}
}  // namespace

void *REdShiftUpDlgList(ArgsList args) { return shiftTreeItem(args, Move::Up); }
void *REdShiftDownDlgList(ArgsList args) { return shiftTreeItem(args, Move::Down); }
void *REdShiftLeftDlgList(ArgsList args) { return shiftTreeItem(args, Move::Left); }
void *REdShiftRightDlgList(ArgsList args) { return shiftTreeItem(args, Move::Right); }

void *REdDlgListAction(ArgsList args)
{
    if (!REdArgsAtLeast(args, 2))
        return nullptr;
    if (DLGITMREC *item = treeItemAt(REdArgShort(args, 1)))
        REdSetActionTreeInfo(SysClassTdialogitem, item->itemClass, item->resName, &item->actionOns);
    return nullptr;
}

void REdFreeDlgLists()
{
    // Both functions ignore their argument list, so null is enough.
    REdUnLoadListCols(nullptr);
    REdUnLoadDlgList(nullptr);
}
