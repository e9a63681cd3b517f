// REDMNU.cpp: the menu editor: the current menu, its item rows and their C variables, the
// item form with its accelerator, the tree edits (insert, replace, cut, copy, paste,
// delete, shifts), saving, and the item form's enable table.
//
// State (process-wide, see REDMNU.h): the current menu, the clipboard, work and undo items,
// the rows. Every item the editor holds is its own: the current menu's items are linked
// through prev/next/parent and owned by the menu; the clipboard, work and undo items are
// unlinked trees. Each edit keeps the tree's links whole (a container's first and last
// child, the menu's first and last item) and rebuilds the rows, then registers the row
// variables again because the rebuild moves the list.
#include "REDCHAIN.h"
#include "REDMNU.h"
#include "REDWND.h"

#include <cstring>
#include <string>
#include <vector>

#include "ACTPRO.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "RED_LOC.h"
#include "RES_PRO.h"
#include "SYSPRO.h"
#include "VARPRO.h"

// ---- Tables -------------------------------------------------------------------------------

const TypeTableEntry REdMnuItmTypeTable[] = {
    {"Submenu", MnuItmClassTsubmenu}, {"Button", MnuItmClassTbutton}, {"Static", MnuItmClassTstatic},
    {"Check", MnuItmClassTcheck},     {"Radio", MnuItmClassTradio},   {"Group", MnuItmClassTgroup},
    {"", TblEndType},
};

// Row 0 carries no flag bit, so a bit test can't match it; accelRows falls back to it when no
// modifier is set. The row number is what the form's modifier index holds.
const FlagTableEntry REdAccelModTable[] = {
    {"[None]", 0}, {"Ctrl", KeyFctrl}, {"Shift", KeyFshift}, {"", TblEndFlag},
};

// Named keys carry their virtual key code. Letters and digits all carry the marker REdAccelCharKey
// instead, and their character is the first one of the name. Row order matters, because accelRows
// returns row numbers: A is row 29, after "[None]", twelve function keys and sixteen other named
// keys.
const TypeTableEntry REdAccelKeyTable[] = {
    {"[None]", 0},
    {"F1", VKeyTf1},
    {"F2", VKeyTf2},
    {"F3", VKeyTf3},
    {"F4", VKeyTf4},
    {"F5", VKeyTf5},
    {"F6", VKeyTf6},
    {"F7", VKeyTf7},
    {"F8", VKeyTf8},
    {"F9", VKeyTf9},
    {"F10", VKeyTf10},
    {"F11", VKeyTf11},
    {"F12", VKeyTf12},
    {"Insert", VKeyTinsert},
    {"Delete", VKeyTdelete},
    {"Tab", VKeyTtab},
    {"Enter", VKeyTenter},
    {"Backspace", VKeyTbackspace},
    {"Space", VKeyTspace},
    {"Pageup", VKeyTpageup},
    {"Pagedown", VKeyTpagedown},
    {"Home", VKeyThome},
    {"End", VKeyTend},
    {"Backtab", VKeyTbacktab},
    {"Left", VKeyTleft},
    {"Right", VKeyTright},
    {"Up", VKeyTup},
    {"Down", VKeyTdown},
    {"Escape", VKeyTescape},
#define C(x) {x, REdAccelCharKey}
    C("A"), C("B"), C("C"), C("D"), C("E"), C("F"), C("G"), C("H"), C("I"), C("J"), C("K"), C("L"), C("M"),
    C("N"), C("O"), C("P"), C("Q"), C("R"), C("S"), C("T"), C("U"), C("V"), C("W"), C("X"), C("Y"), C("Z"),
    C("0"), C("1"), C("2"), C("3"), C("4"), C("5"), C("6"), C("7"), C("8"), C("9"),
#undef C
    {"", TblEndType},
};
// The header's row counts leave out the end marker. They bound the loops over both tables and the
// arrays registered in REdInitMnuState, so a row added here without raising the count must stop
// the build.
static_assert(std::size(REdAccelKeyTable) == REdAccelKeyRows + 1);
static_assert(std::size(REdAccelModTable) == REdAccelModRows + 1);

// ---- State --------------------------------------------------------------------------------

MNUITMREC *REdMnuClipItem = nullptr;
// A childless copy of the item being edited or last inserted or replaced. itemFromForm compares
// the form's accelerator with this one, so it has to match what loadItemForm last showed.
MNUITMREC *REdMnuWorkItem = nullptr;
// Takes the item removed by a delete, with its children. The next delete frees what was here.
MNUITMREC *REdMnuUndoItem = nullptr;
// The list owns the four strings of each row. GUI variables are registered on its address, so code
// that frees or rebuilds it has to call registerRows afterwards.
REDMNUROW *REdMnuRows = nullptr;
// Set to 1 by opening a menu or inserting an item, and to 0 at start. While it is 0, selecting or
// copying an item does not enable the edit and paste buttons.
SHORT REdMnuEditEnabled = 0;
// Running number for the names of new menus; REdUniqueObjectName gets its address as well as the
// name's stem.
SHORT MnuObjResID = 0;

namespace {

// Null when no menu is open, so functions that reach through it test it first. REdClearCurMnu
// empties the record and REdFreeCurMnu releases it.
MNUREC *curMnu = nullptr;
// Empty for a new menu until a save succeeds. REdSaveMnuToDbase compares the wanted name with it
// to tell saving over itself from overwriting another object.
std::string curMnuStoredName;  // the name the current menu has in its database

constexpr MemIndex RowCapacity = 20;
constexpr std::size_t IdBuffer = 128;  // identifiers and labels: at most 127 characters

constexpr const char *NotFoundTitle = "Warning";
constexpr const char *NotFoundText = "Can't find menu item.";

// ---- Small helpers ------------------------------------------------------------------------

void titledBox(HandleType w, const char *title, const char *text)
{
    GuiCreateMessageBox(MsgBoxTok, title, text, MsgBoxSymTwarning, MsgBoxBtnTok, w);
}

// Returns true when the item is missing, after showing the box, so a caller can test and return in
// one line.
bool notFound(HandleType w, const MNUITMREC *item)
{
    if (item)
        return false;
    titledBox(w, NotFoundTitle, NotFoundText);
    return true;
}

std::string cut127(const char *text)
{
    // Null counts as empty text. A text of 128 bytes or more is cut to 127, which leaves room for
    // the terminator in a 128-byte buffer.
    std::string s = text ? text : "";
    if (s.size() > IdBuffer - 1)
        s.resize(IdBuffer - 1);
    return s;
}

// The character passed to REdVarName is the variable's kind: '$' for text, '%' for an integer.
// Using the wrong one addresses a different variable.
void putText(const char *base, HandleType w, const std::string &text) { redPutText(REdVarName(base, '$', w), text); }
void putShort(const char *base, HandleType w, LONG value) { redPutLong(REdVarName(base, '%', w), value); }
std::string getText(const char *base, HandleType w)
{
    // If nothing is read, the caller gets the empty string.
    std::string s;
    redGetText(REdVarName(base, '$', w), &s);
    return s;
}

// A control of window w by name: push buttons, dialog items of other kinds, menu buttons.
void sendItem(HandleType w, SubClass subClass, const char *name, SysMsgType msg, ArgsList params = nullptr)
{
    ActSendMessage(nullptr, HandleTself, nullptr, w, SysClassTdialogitem, subClass, nullptr, name, HandleTnone, msg,
                   nullptr, params);
}
void sendButton(HandleType w, const char *name, bool enable)
{
    sendItem(w, DlgItmClassTpushbutton, name, enable ? SysMsgTenable : SysMsgTdisable);
}
// Menu buttons belong to another system class than dialog push buttons, so a command present in
// both places, such as "_cutBtn" and "_cutMbtn", needs one call of each kind.
void sendMenuButton(HandleType w, const char *name, bool enable)
{
    ActSendMessage(nullptr, HandleTself, nullptr, w, SysClassTmenuitem, MnuItmClassTbutton, nullptr, name,
                   HandleTnone, enable ? SysMsgTenable : SysMsgTdisable, nullptr, nullptr);
}

// A one-element parameter list, freed with its text.
class OneParam {
public:
    explicit OneParam(const std::string &text) : list_(static_cast<ArgsList>(MemListMalloc(DataTstring, 1, 0)))
    {
        // The list holds the pointer to this duplicate, not the characters, and the destructor
        // frees both. The list's address is passed because an insert may move it.
        String s = MemStrDup(text.c_str());
        MemListInsert(&list_, MemListMaxEntries, &s);
    }
    ~OneParam() { MemListFreeFree(list_); }
    // A copy would share the list, and the two destructors would free it twice.
    OneParam(const OneParam &) = delete;
    OneParam &operator=(const OneParam &) = delete;
    ArgsList get() const { return list_; }

private:
    ArgsList list_;
};

void hiliteList(HandleType w, const char *name, SHORT row)
{
    // Three messages in a fixed order: a highlight without a row, a refresh, then the highlight
    // with the row. The row travels as decimal text, so row 3 is sent as "3".
    sendItem(w, DlgItmClassTlistbox, name, SysMsgTsetlisthilite);
    sendItem(w, DlgItmClassTlistbox, name, SysMsgTrefresh);
    OneParam n(std::to_string(row));
    sendItem(w, DlgItmClassTlistbox, name, SysMsgTsetlisthilite, n.get());
}
void hiliteRow(HandleType w, SHORT row) { hiliteList(w, "_mnuitmLst", row); }

// ---- The tree -----------------------------------------------------------------------------

bool isContainer(SHORT itemClass) { return itemClass == MnuItmClassTsubmenu || itemClass == MnuItmClassTgroup; }

// Takes the item out of the chain without freeing it. Callers still hold the pointer and either
// relink it, keep it in a slot or free it.
void unlinkItem(MNUREC *menu, MNUITMREC *item) { REdChainUnlink(menu, item); }
void linkAfter(MNUREC *menu, MNUITMREC *after, MNUITMREC *item) { REdChainLinkAfter(menu, after, item); }
// A null parent means the top level of the menu.
void linkLast(MNUREC *menu, MNUITMREC *parent, MNUITMREC *item) { REdChainLinkLast(menu, parent, item); }

// Depth-first walk in row order; the visitor returns false to stop.
template <class Visit>
bool walk(MNUITMREC *first, int depth, Visit &&visit)
{
    // An item comes before its children, and they come before its next sibling; this order defines
    // the row numbers. With A, a group B holding C and D, then E, the rows are A 0, B 1, C 2, D 3,
    // E 4. The next link is read after the visit, so a visitor must not unlink or free the item it
    // is given.
    for (MNUITMREC *i = first; i; i = i->next) {
        if (!visit(i, depth))
            return false;
        // A stop inside a child level returns false through every level above, so the whole walk
        // ends and not just that branch.
        if (isContainer(i->itemClass) && !walk(MnuItmChildren(i)->firstChild, depth + 1, visit))
            return false;
    }
    return true;
}

// The container links of every item (children get their container, the top none).
void setParents(MNUITMREC *first, MNUITMREC *parent)
{
    // Gives one level the same container and goes down with each container as the new parent.
    // Sibling links are not touched. Moving an item left relies on the parent set here.
    for (MNUITMREC *i = first; i; i = i->next) {
        i->parent = parent;
        if (isContainer(i->itemClass))
            setParents(MnuItmChildren(i)->firstChild, i);
    }
}

void freeColor(COLORREC *c)
{
    // Null is accepted, because a menu or a form may have no colour. The text fields belong to the
    // record and go before it.
    if (!c)
        return;
    MemFree(c->red);
    MemFree(c->green);
    MemFree(c->blue);
    MemFree(c->color);
    MemFree(c);
}

// Tells the action editor that the item and everything below it go (its session on one of
// them must not save into freed memory).
void forgetItems(MNUITMREC *item, bool siblings)
{
    // With siblings false, the loop ends after the item itself, so neighbours that stay in the
    // menu are not reported. Child levels are walked in full.
    for (; item; item = siblings ? item->next : nullptr) {
        REdActObjectFreed(item, sizeof(MNUITMREC));
        // MnuItmChildren gives null for an item that can't hold children.
        if (MNUITMCHILDREN *c = MnuItmChildren(item))
            forgetItems(c->firstChild, true);
    }
}

void freeItem(MNUITMREC *&item)
{
    // The item must already be unlinked, since its neighbours' links are not repaired here. The
    // reference is set to null at the end, so a slot such as REdMnuClipItem can be refilled or
    // freed again.
    if (!item)
        return;
    // Runs first, while the tree can still be read; after the destroy call the children are gone.
    forgetItems(item, false);
    ResDestroyMenuItem(item);
    MemFree(item);
    item = nullptr;
}

// A deep copy (children and handlers), links cleared; with shallow set, without either.
MNUITMREC *copyItem(MNUITMREC *item, bool shallow)
{
    if (!item)
        return nullptr;
    MNUITMREC *copy = nullptr;
    if (shallow) {
        // The copy must not see the children or the handlers: detach them for the call.
        ACTONREC *handlers = item->actionOns;
        // An empty child record is swapped in for the call and swapped out afterwards, so the
        // original looks childless just while it is being copied.
        MNUITMCHILDREN kids{};
        item->actionOns = nullptr;
        if (isContainer(item->itemClass))
            std::swap(kids, *MnuItmChildren(item));
        ResCopyMnuItm(item, nullptr, nullptr, false, &copy);
        // Put back whether or not a copy was made; otherwise the menu's own item would lose its
        // handlers and children.
        item->actionOns = handlers;
        if (isContainer(item->itemClass))
            std::swap(kids, *MnuItmChildren(item));
    } else {
        ResCopyMnuItm(item, nullptr, nullptr, false, &copy);
    }
    if (copy) {
        // The copy becomes the root of its own tree. Left-over links would point into the menu it
        // was copied from.
        copy->prev = copy->next = copy->parent = nullptr;
        copy->menu = nullptr;
        copy->owner = nullptr;
        // The children must name the copy as their container, not the item they were copied from.
        if (isContainer(copy->itemClass))
            setParents(MnuItmChildren(copy)->firstChild, copy);
    }
    return copy;
}

// The row position of the item, -1 when it is not in the menu.
SHORT rowOf(const MNUITMREC *item)
{
    // Counts in the same walk order as rebuildRows, so the result is a row number. It reads the
    // tree and not the row list, so it is right even after an edit and before the rows are
    // rebuilt.
    SHORT n = 0, found = -1;
    if (curMnu)
        walk(curMnu->firstItem, 0, [&](MNUITMREC *i, int) {
            if (i == item) {
                found = n;
                return false;
            }
            ++n;
            return true;
        });
    return found;
}

bool idUsedIn(MNUITMREC *first, const std::string &id, const MNUITMREC *except)
{
    // Case counts in the comparison. The excepted item is recognised by address, so an item does
    // not clash with its own name. A null first item gives false.
    bool used = false;
    walk(first, 0, [&](MNUITMREC *i, int) {
        if (i != except && i->resName && id == i->resName)
            used = true;
        return !used;
    });
    return used;
}

// The next identifier: a trailing number counts up (item9 -> item10), else "1" is added.
std::string nextId(std::string id)
{
    // Finds where the trailing digits start. For "item19" that is position 4; for a name without
    // trailing digits it is the length of the name, and the name gets a "1": "menu" becomes
    // "menu1".
    std::size_t digits = id.size();
    while (digits > 0 && id[digits - 1] >= '0' && id[digits - 1] <= '9')
        --digits;
    if (digits == id.size())
        return cut127((id + "1").c_str());
    std::size_t i = id.size();
    // Adds one from the right with carry: in "item19" the 9 becomes 0 and the 1 becomes 2, giving
    // "item20". Leading zeros keep their width, so "a09" becomes "a10".
    while (i > digits) {
        --i;
        if (id[i] != '9') {
            ++id[i];
            return id;
        }
        id[i] = '0';
    }
    // Reached when every trailing digit was a 9. They are all 0 by now, so "item99" is "item00"
    // here and becomes "item100".
    id.insert(digits, "1");
    return cut127(id.c_str());
}

// Gives item (and, with children, every item below it) an identifier used neither in the
// current menu nor elsewhere in the tree of root. Bounded: each pass takes a new number.
void makeUnique(MNUITMREC *item, MNUITMREC *root, bool children)
{
    auto fix = [&](MNUITMREC *i) {
        std::string id = cut127(i->resName ? i->resName : "item1");
        for (int pass = 0; pass < 32000; ++pass) {
            // The menu is searched without an exception, so the item must not be linked into it
            // yet, or it would clash with itself. In its own tree the item is left out of the
            // search. A null root skips that part.
            const bool used = (curMnu && idUsedIn(curMnu->firstItem, id, nullptr)) || idUsedIn(root, id, i);
            if (!used)
                break;
            id = nextId(id);
        }
        // The new name was built in a separate string, so the old one can go now.
        MemFree(i->resName);
        i->resName = MemStrDup(id.c_str());
    };
    // The item comes first, so its descendants see its new name. Pasting item1 with child item2
    // into a menu that holds just those two names gives item3 for the item, and the child then
    // skips item3 and becomes item4.
    fix(item);
    if (children && isContainer(item->itemClass))
        walk(MnuItmChildren(item)->firstChild, 1, [&](MNUITMREC *i, int) {
            fix(i);
            return true;
        });
}

// ---- Rows ---------------------------------------------------------------------------------

void registerRows()
{
    // Count and address are handed over as they are now and do not follow the list. Each change of
    // REdMnuRows therefore needs a new call.
    const SHORT count = static_cast<SHORT>(MemListCount(REdMnuRows));
    const SHORT stride = static_cast<SHORT>(sizeof(REDMNUROW));
    // An empty list still has an address; without a list the count is 0 and nothing is read.
    REDMNUROW *rows = REdMnuRows;
    // Static, because the registered address has to stay valid after this function returns.
    static REDMNUROW none{};
    if (!rows)
        rows = &none;
    // Each variable is one column of the rows: it starts at the field in the first row, and the
    // stride, the size of a whole row, leads to the same field in the next.
    VarRegisterCVariable("_Mnuresid", DataTstring, &rows->resid, 0, stride, 0, count, VarCFreadonly);
    VarRegisterCVariable("_Mnulabel", DataTstring, &rows->label, 0, stride, 0, count, VarCFreadonly);
    VarRegisterCVariable("_Mnutype", DataTstring, &rows->type, 0, stride, 0, count, VarCFreadonly);
    VarRegisterCVariable("_Mnuaccel", DataTstring, &rows->accel, 0, stride, 0, count, VarCFreadonly);
}

void freeRows()
{
    // The list frees just its own block, so the strings go first. The registered variables still
    // refer to the old block when this returns, and each caller follows with registerRows.
    for (MemIndex i = 0; i < MemListCount(REdMnuRows); ++i) {
        MemFree(REdMnuRows[i].resid);
        MemFree(REdMnuRows[i].label);
        MemFree(REdMnuRows[i].type);
        MemFree(REdMnuRows[i].accel);
    }
    MemListFree(REdMnuRows);
    REdMnuRows = nullptr;
}

std::string rowLabel(const MNUITMREC *i, int depth)
{
    // Four blanks for each level: an item "Open" at depth 2 gets eight blanks before its text.
    std::string label(4 * depth, ' ');
    const char *text = i->label;
    if (text && *text == REdLiteralMarker)
        ++text;
    // The first description that exists wins: label, separator line, group mark, bitmap value,
    // bitmap name. If there is none, the row shows just its indent. The cut to 127 includes the
    // indent.
    if (text && *text)
        label += text;
    else if (i->flags & MnuStatFseparator)
        label += "----------";
    else if (i->itemClass == MnuItmClassTgroup)
        label += "(group)";
    else if (i->bitmap.value && *i->bitmap.value)
        label += i->bitmap.value;
    else if (i->bitmap.name && *i->bitmap.name)
        label += i->bitmap.name;
    return cut127(label.c_str());
}

void rebuildRows()
{
    freeRows();
    // The list is made even without a menu, so the row variables then describe an empty list.
    REdMnuRows = static_cast<REDMNUROW *>(MemListMalloc(DataTrecord, RowCapacity, sizeof(REDMNUROW)));
    if (curMnu)
        walk(curMnu->firstItem, 0, [](MNUITMREC *i, int depth) {
            // Shown for a class that the type table does not hold.
            const char *type = "Submenu";
            for (const TypeTableEntry *r = REdMnuItmTypeTable; *r->name; ++r)
                if (r->type == i->itemClass)
                    type = r->name;
            // These three classes show an empty accelerator column, whatever their accelerator
            // fields contain.
            const bool noAccel = i->itemClass == MnuItmClassTsubmenu || i->itemClass == MnuItmClassTstatic ||
                                 i->itemClass == MnuItmClassTgroup;
            REDMNUROW row{MemStrDup(i->resName ? i->resName : ""), MemStrDup(rowLabel(i, depth).c_str()),
                          MemStrDup(type),
                          MemStrDup(noAccel ? "" : REdAccelText(i->accelFlags, i->accelKey).c_str())};
            // The list takes over the record with its four string pointers, so they are not freed
            // here; freeRows does that.
            MemListInsert(&REdMnuRows, MemListMaxEntries, &row);
            return true;
        });
    registerRows();
}

// Reads the row list and not the tree, so after an edit the number is right once rebuildRows has
// run.
SHORT rowCount() { return static_cast<SHORT>(MemListCount(REdMnuRows)); }

// ---- The forms ----------------------------------------------------------------------------

// mnuItemFlagTable as a plain flag table: all seven rows, whatever the class.
const FlagTableEntry *itemFlagRows()
{
    // Built on the first call and not changed afterwards, so the returned pointer stays valid.
    // Keeping every row gives a flag the same row number in the form for each class; the enable
    // table's flag rows depend on that.
    static std::vector<FlagTableEntry> rows = [] {
        std::vector<FlagTableEntry> r;
        for (const ItemFlagTableEntry *e = mnuItemFlagTable; *e->name; ++e)
            r.push_back({e->name, e->flag});
        r.push_back({"", TblEndFlag});
        return r;
    }();
    return rows.data();
}

// The rows the form shows for an accelerator.
struct AccelRows {
    SHORT mod;
    SHORT key;
};
AccelRows accelRows(ULONG flags, SHORT key)
{
    // Row 0, "[None]", stands for whatever is not found. Example: a character accelerator 's' with
    // Ctrl gives modifier row 1 and, after the change to 'S', key row 47.
    AccelRows rows{0, 0};
    // The first matching row wins, so an accelerator with both Ctrl and Shift shows as Ctrl.
    // itemFromForm allows for this.
    for (SHORT r = 0; r < REdAccelModRows; ++r)
        if (REdAccelModTable[r].flag & flags) {
            rows.mod = r;
            break;
        }
    for (SHORT r = 0; r < REdAccelKeyRows; ++r) {
        const TypeTableEntry &e = REdAccelKeyTable[r];
        // The character flag is tested first. With neither flag set, the key stays at row 0
        // whatever its value.
        if (flags & KeyFchar) {
            // A lower-case letter shows its key's row: the form never hides an accelerator.
            const char c = static_cast<char>(key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key);
            if (e.type == REdAccelCharKey && e.name[0] == c && e.name[1] == '\0') {
                rows.key = r;
                break;
            }
        } else if (flags & KeyFvirtual) {
            if (e.type == key && e.type != REdAccelCharKey) {
                rows.key = r;
                break;
            }
        }
    }
    return rows;
}

void loadMenuForm(HandleType w, const MNUREC *m)
{
    // REdSaveMnuToDbase reads these same variable names back, so a name changed here has to change
    // there too.
    REdLoadFlags("_REdFlags", w, m->flags, mnuFlagTable);
    REdLoadColor("_REdBkg", w, m->bgColor);
    REdLoadColor("_REdFrg", w, m->fgColor);
    REdLoadColor("_REdBrdr", w, m->borderColor);
    REdLoadString("_REdMnuComment", w, -1, m->comment);
}

void loadItemForm(HandleType w, const MNUITMREC *i)
{
    // The value fields are emptied first because just check and radio items fill them below.
    // Otherwise the values of the item shown before would stay in the form.
    putText("_REdValueon", w, "");
    putText("_REdValueoff", w, "");
    putText("_REdItmId", w, i->resName ? i->resName : "");
    // A class missing from the table is shown as row 0, "Submenu".
    SHORT row = 0;
    for (SHORT r = 0; *REdMnuItmTypeTable[r].name; ++r)
        if (REdMnuItmTypeTable[r].type == i->itemClass)
            row = r;
    // The list index and the shown text are separate variables and are set together. itemFromForm
    // takes the class from the index.
    putShort("_REdSubclassIdx", w, row);
    putText("_REdSubclass", w, REdMnuItmTypeTable[row].name);
    REdLoadFlags("_REdFlags", w, i->flags, itemFlagRows());
    REdLoadString("_REdLabel", w, -1, i->label);
    REdLoadString("_REdComment", w, -1, i->comment);
    REdLoadShort("_REdWidth", w, -1, i->cx);
    REdLoadShort("_REdHeight", w, -1, i->cy);
    REdLoadBitmap("_REdNormalBitmap", w, &i->bitmap);
    REdLoadString("_REdPrivilege", w, -1, i->privilege);
    REdLoadFont(w, nullptr);
    // itemFromForm calls the same function on the work item to see whether the accelerator was
    // changed, so the form has to show exactly these rows.
    const AccelRows a = accelRows(i->accelFlags, i->accelKey);
    putShort("_REdAccelModIdx", w, a.mod);
    putText("_REdAccelMod", w, REdAccelModTable[a.mod].name);
    putShort("_REdAccelKeyIdx", w, a.key);
    putText("_REdAccelKey", w, REdAccelKeyTable[a.key].name);
    // The variable editor always shows a kind, so that a variable typed after a change of
    // kind is saved.
    switch (i->itemClass) {
    case MnuItmClassTsubmenu:
        putText("_REdSubMenu", w, i->resName ? i->resName : "");
        REdLoadVariable(w, 0, nullptr);
        break;
    case MnuItmClassTcheck:
        REdLoadVariable(w, 0, i->u.check.var);
        REdLoadString("_REdValueon", w, -1, i->u.check.onValue);
        REdLoadString("_REdValueoff", w, -1, i->u.check.offValue);
        break;
    case MnuItmClassTradio:
        REdLoadVariable(w, 0, i->u.radio.var);
        // A radio item has a single value, which uses the on-value field; the off-value stays
        // empty.
        REdLoadString("_REdValueon", w, -1, i->u.radio.value);
        break;
    default:
        REdLoadVariable(w, 0, nullptr);
        break;
    }
}

// A new item built from the form; null (with the savers' warning shown) when the form
// holds something that cannot be stored. The accelerator the work item came with stays
// exactly as it was while the form shows it unchanged: the form's two lists cannot name
// every stored accelerator (Ctrl with Shift), so an edit of other fields must not lose it.
MNUITMREC *itemFromForm(HandleType w)
{
    // Zeroed memory gives null or 0 to each field the form does not fill, including links,
    // children and handlers.
    auto *i = static_cast<MNUITMREC *>(MemCalloc(1, sizeof(MNUITMREC)));
    i->sysClass = SysClassTmenuitem;
    // Opens a group of savers that REdSaveEnd closes below. A field that is refused in between
    // shows up there as a status, so the single calls are not checked.
    REdSaveBegin();
    i->resName = REdSaveString("_REdItmId", w, -1);
    SHORT cls = 0;
    // A class that can't be read or is not positive becomes a button. REdReplaceMenuItem applies
    // the same rule before it decides whether children can be kept.
    if (REdSaveTableEntry("_REdSubclassIdx", w, -1, &cls, REdMnuItmTypeTable) != RtnOk || cls <= 0)
        cls = MnuItmClassTbutton;
    i->itemClass = static_cast<MnuItemClassType>(cls);
    i->flags = REdSaveFlags("_REdFlags", w, itemFlagRows());
    i->label = REdPatchString(REdSaveString("_REdLabel", w, -1));
    i->comment = REdPatchString(REdSaveString("_REdComment", w, -1));
    i->cx = REdSaveShort("_REdWidth", w, -1);
    i->cy = REdSaveShort("_REdHeight", w, -1);
    if (BITMAPIDREC *b = REdSaveBitmap("_REdNormalBitmap", w)) {
        // The record is copied by value and just its shell is freed. The strings it points to now
        // belong to the item.
        i->bitmap = *b;
        MemFree(b);
    }
    i->privilege = REdPatchString(REdSaveString("_REdPrivilege", w, -1));

    const std::string keyName = getText("_REdAccelKey", w);
    const std::string modName = getText("_REdAccelMod", w);
    const MNUITMREC *work = REdMnuWorkItem;
    const AccelRows shown = work ? accelRows(work->accelFlags, work->accelKey) : AccelRows{0, 0};
    // Example: a stored Ctrl+Shift+F5 shows as "Ctrl" and "F5". If both texts are still there, the
    // full flags are kept. If the user picks F6, the accelerator is built anew from the form and
    // becomes Ctrl+F6.
    if (work && (work->accelFlags & (KeyFchar | KeyFvirtual)) && keyName == REdAccelKeyTable[shown.key].name &&
        modName == REdAccelModTable[shown.mod].name) {
        i->accelFlags = work->accelFlags;
        i->accelKey = work->accelKey;
    } else if (!keyName.empty() && keyName != "[None]") {
        // An unknown key name leaves row 0, whose type is 0, so the item gets no accelerator.
        SHORT keyRow = 0;
        for (SHORT r = 0; r < REdAccelKeyRows; ++r)
            if (keyName == REdAccelKeyTable[r].name)
                keyRow = r;
        const SHORT value = REdAccelKeyTable[keyRow].type;
        if (value == REdAccelCharKey) {
            i->accelFlags = KeyFchar;
            // The character is stored as the table spells it, so a letter is stored in upper case.
            // The name's first character is the key.
            i->accelKey = static_cast<unsigned char>(keyName[0]);
        } else if (value != 0) {
            i->accelFlags = KeyFvirtual;
            i->accelKey = value;
        }
        // A modifier counts only together with a key; "Ctrl" with key "[None]" stores nothing.
        if (i->accelFlags)
            for (SHORT r = 0; r < REdAccelModRows; ++r)
                if (modName == REdAccelModTable[r].name)
                    i->accelFlags |= REdAccelModTable[r].flag;
    }

    if (i->itemClass == MnuItmClassTcheck) {
        i->u.check.var = REdSaveVariable(w, 0);
        i->u.check.onValue = REdPatchString(REdSaveString("_REdValueon", w, -1));
        i->u.check.offValue = REdPatchString(REdSaveString("_REdValueoff", w, -1));
    } else if (i->itemClass == MnuItmClassTradio) {
        i->u.radio.var = REdSaveVariable(w, 0);
        i->u.radio.value = REdPatchString(REdSaveString("_REdValueon", w, -1));
    }
    // By now the item may hold strings from the fields that were accepted, so the whole item is
    // freed and not just the record.
    if (REdSaveEnd(w) != RtnOk) {
        freeItem(i);
        return nullptr;
    }
    return i;
}

// The identifier argument checked as insert and replace check it, blanks trimmed; false
// (with the box shown) when refused. A blank identifier is refused as none.
bool checkedId(HandleType w, const char *arg, const char *blankTitle, std::string *id)
{
    std::string text = cut127(arg);
    // REdCheckValidId trims in place, so it needs a writable, terminated copy and not the caller's
    // argument.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    if (!REdCheckValidId(buffer.data())) {
        titledBox(w, "Info", "Item ID not valid.");
        return false;
    }
    *id = buffer.data();
    // Tested after trimming, so an identifier of blanks alone ends here.
    if (id->empty()) {
        titledBox(w, blankTitle, "Enter a menu item ID.");
        return false;
    }
    // The trimmed text goes back into the form, so the user sees the name that will be stored.
    putText("_REdItmId", w, *id);
    return true;
}

void enableEditButtons(HandleType w)
{
    for (const char *b : {"_cutBtn", "_copyBtn", "_insertBtn", "_replaceBtn", "_deleteBtn"})
        sendButton(w, b, true);
    for (const char *b : {"_cutMbtn", "_copyMbtn", "_insertMbtn", "_deleteMbtn"})
        sendMenuButton(w, b, true);
    // Paste needs something on the clipboard; the other commands need just the selected item.
    if (REdMnuClipItem) {
        sendButton(w, "_pasteBtn", true);
        sendMenuButton(w, "_pasteMbtn", true);
    }
}

void enablePaste(HandleType w)
{
    // The caller has just filled the clipboard, so what is left to ask is whether editing is
    // switched on.
    if (REdMnuEditEnabled == 1) {
        sendButton(w, "_pasteBtn", true);
        sendMenuButton(w, "_pasteMbtn", true);
    }
}

// Cut and delete: item n leaves the menu and goes to *slot.
void takeOut(ArgsList args, MNUITMREC **slot, bool toUndo)
{
    if (!REdArgsExactly(args, 2) || !curMnu)
        return;
    const HandleType w = REdArgHandle(args);
    SHORT n = REdArgShort(args, 1);
    MNUITMREC *item = REdMnuItemAt(n);
    if (notFound(w, item))
        return;
    // The slot's old tree is separate from the menu, so freeing it can't touch the item being
    // taken out.
    freeItem(*slot);
    // The item leaves with all its children, so several rows may go at once. It is not freed: the
    // slot owns it from here on.
    unlinkItem(curMnu, item);
    *slot = item;
    rebuildRows();
    // Keeps the selection inside the list. If row 4 of five is removed, four rows are left and row
    // 3 is selected. If the last remaining item goes, the result is -1, no selection.
    if (n > rowCount() - 1) {
        n = static_cast<SHORT>(rowCount() - 1);
        putShort("_REdSelectedIdx", w, n);
    }
    putShort("_REdMnuItmCount", w, rowCount());
    if (toUndo)
        sendMenuButton(w, "_undoMbtn", true);
    else
        enablePaste(w);
    hiliteRow(w, n);
}

}  // namespace

// ---- Current menu -------------------------------------------------------------------------

MNUREC *REdGetCurMnu() { return curMnu; }
// Replaces just the pointer: the previous menu is not freed and the stored name is not changed.
// Both are left to the caller.
void REdSetCurMnu(MNUREC *menu) { curMnu = menu; }
void REdClearCurMnu()
{
    if (!curMnu)
        return;
    // The action editor is told about the menu and its items before their memory goes.
    REdActObjectFreed(curMnu, sizeof(MNUREC));
    forgetItems(curMnu->firstItem, true);
    // Destroys the contents, while curMnu still points to the record. REdFreeCurMnu has to follow
    // before the pointer is used as a menu again.
    ResDestroyMenu(curMnu);
}
void REdFreeCurMnu()
{
    // Second half of the release. It frees the record alone, so without REdClearCurMnu before it
    // the items would be lost unfreed.
    MemFree(curMnu);
    curMnu = nullptr;
    curMnuStoredName.clear();
}

MNUITMREC *REdSearchMnuItem(const char *resName)
{
    // Case counts, and the first match in row order is returned. No open menu or a null name gives
    // null.
    MNUITMREC *found = nullptr;
    if (curMnu && resName)
        walk(curMnu->firstItem, 0, [&](MNUITMREC *i, int) {
            if (i->resName && std::strcmp(i->resName, resName) == 0)
                found = i;
            return !found;
        });
    return found;
}

MNUITMREC *REdMnuItemAt(SHORT n)
{
    MNUITMREC *found = nullptr;
    SHORT k = 0;
    // Counts in the walk order used by rebuildRows, so n is a row number. A negative or too large
    // number gives null, which callers pass on to notFound.
    if (curMnu && n >= 0)
        walk(curMnu->firstItem, 0, [&](MNUITMREC *i, int) {
            if (k++ == n)
                found = i;
            return !found;
        });
    return found;
}

std::string REdAccelText(ULONG flags, SHORT key)
{
    std::string text;
    // Unlike the form's list, the text names every modifier set: Ctrl, Shift and F5 give
    // "Ctrl-Shift-F5".
    for (SHORT r = 0; r < REdAccelModRows; ++r)
        if (REdAccelModTable[r].flag && (REdAccelModTable[r].flag & flags))
            text += std::string(REdAccelModTable[r].name) + "-";
    if (flags & KeyFchar) {
        // Character codes outside 1 to 127 add nothing to the text.
        if (key > 0 && key < 0x80)
            text += static_cast<char>(key);
    } else if (key != 0) {
        for (SHORT r = 0; r < REdAccelKeyRows; ++r)
            if (REdAccelKeyTable[r].type == key) {
                text += REdAccelKeyTable[r].name;
                break;
            }
    }
    return text;
}

// ---- The C functions ----------------------------------------------------------------------

void *REdInitMenuEd(ArgsList) { return nullptr; }

void *REdNewMenu(ArgsList args)
{
    if (!REdArgsExactly(args, 3))
        return nullptr;
    const HandleType w = REdArgHandle(args);
    // Contents first, then the record. This also clears the stored name, so the first save of the
    // new menu checks its name against the group.
    REdClearCurMnu();
    REdFreeCurMnu();
    // Frees the label and identifier variables of this window for all rows; for window 5 the name
    // is "_Mnulabel$(5, *)".
    VarFreeGuiVariable(("_Mnulabel$(" + std::to_string(w) + ", *)").c_str());
    VarFreeGuiVariable(("_Mnuresid$(" + std::to_string(w) + ", *)").c_str());
    // Raised before the name is made, so the search starts at a number not yet used for the last
    // new menu.
    ++MnuObjResID;
    const std::string name = REdUniqueObjectName("menu", args[1], args[2], &MnuObjResID);
    auto *m = static_cast<MNUREC *>(MemCalloc(1, sizeof(MNUREC)));
    m->sysClass = SysClassTmenu;
    m->resName = MemStrDup(name.c_str());
    putText("_REdId", w, name);
    curMnu = m;
    loadMenuForm(w, m);
    rebuildRows();
    return nullptr;
}

void *REdOpenMenu(ArgsList args)
{
    if (!REdArgsExactly(args, 4))
        return nullptr;
    const HandleType w = REdArgHandle(args);
    void *record = nullptr;
    bool loaded = false;
    {
        // The database is held just for this block, so it is released before any message box waits
        // for the user.
        REdHeldDb db(args[1]);
        loaded = db && ResLoadResourceObject(args[1], args[2], args[3], SysClassTmenu, &record) == RtnOk && record;
    }
    if (!loaded) {
        titledBox(w, "Error!", "No such menu.");
        return nullptr;
    }
    // The old menu goes only after the new one has loaded, so a failed open leaves the current
    // menu as it was.
    REdClearCurMnu();
    REdFreeCurMnu();
    curMnu = static_cast<MNUREC *>(record);
    curMnuStoredName = curMnu->resName ? curMnu->resName : "";
    // Set before any edit can run: moving an item left is refused unless its parent link is there.
    setParents(curMnu->firstItem, nullptr);
    loadMenuForm(w, curMnu);
    rebuildRows();
    // All item commands start disabled. REdSelectMenuItem enables those that fit the chosen item.
    for (const char *b : {"_copyBtn", "_cutBtn", "_pasteBtn", "_deleteBtn", "_downBtn", "_insertBtn", "_leftBtn",
                          "_replaceBtn", "_rightBtn", "_upBtn"})
        sendButton(w, b, false);
    for (const char *b : {"_copyMbtn", "_cutMbtn", "_pasteMbtn", "_undoMbtn", "_deleteMbtn"})
        sendMenuButton(w, b, false);
    REdMnuEditEnabled = 1;
    putShort("_REdSelectedIdx", w, 0);
    hiliteRow(w, 0);
    return nullptr;
}

void *REdUnLoadMenuItems(ArgsList)
{
    // Empties the row list but keeps the menu. REdLoadMenuItemList builds the rows again from the
    // tree.
    freeRows();
    REdMnuRows = static_cast<REDMNUROW *>(MemListMalloc(DataTrecord, RowCapacity, sizeof(REDMNUROW)));
    registerRows();
    return nullptr;
}

void *REdLoadMenuItemList(ArgsList args)
{
    if (REdArgsExactly(args, 1))
        rebuildRows();
    return nullptr;
}

void *REdSelectMenuItem(ArgsList args)
{
    if (!REdArgsExactly(args, 2) || !curMnu)
        return nullptr;
    const HandleType w = REdArgHandle(args);
    MNUITMREC *item = REdMnuItemAt(REdArgShort(args, 1));
    if (notFound(w, item))
        return nullptr;
    // The four tests match the conditions in REdShiftMenuItem, so a direction is offered just when
    // the move is possible.
    sendButton(w, "_upBtn", item->prev != nullptr);
    sendButton(w, "_downBtn", item->next != nullptr);
    sendButton(w, "_leftBtn", item->parent != nullptr);
    sendButton(w, "_rightBtn", item->prev && isContainer(item->prev->itemClass));
    if (REdMnuEditEnabled == 1)
        enableEditButtons(w);
    return nullptr;
}

void *REdEditMenuItem(ArgsList args)
{
    if (!REdArgsExactly(args, 2))
        return nullptr;
    const HandleType w = REdArgHandle(args);
    MNUITMREC *item = REdMnuItemAt(REdArgShort(args, 1));
    if (notFound(w, item))
        return nullptr;
    // Children and handlers are left out, because the form does not show them; REdReplaceMenuItem
    // takes them over from the item in the menu.
    MNUITMREC *copy = copyItem(item, true);
    freeItem(REdMnuWorkItem);
    REdMnuWorkItem = copy;
    loadItemForm(w, REdMnuWorkItem);
    return nullptr;
}

void *REdCopyMenuItem(ArgsList args)
{
    if (!REdArgsExactly(args, 2))
        return nullptr;
    const HandleType w = REdArgHandle(args);
    MNUITMREC *item = REdMnuItemAt(REdArgShort(args, 1));
    if (notFound(w, item))
        return nullptr;
    // A full copy with children and handlers. Later edits in the menu do not change the clipboard.
    MNUITMREC *copy = copyItem(item, false);
    freeItem(REdMnuClipItem);
    REdMnuClipItem = copy;
    enablePaste(w);
    return nullptr;
}

void *REdCutMenuItem(ArgsList args)
{
    takeOut(args, &REdMnuClipItem, false);
    return nullptr;
}

void *REdDeleteMenuItem(ArgsList args)
{
    // Goes to the undo slot, so a delete leaves the clipboard as it was.
    takeOut(args, &REdMnuUndoItem, true);
    return nullptr;
}

void *REdNewMenuItem(ArgsList args)
{
    if (!REdArgsExactly(args, 1))
        return nullptr;
    const HandleType w = REdArgHandle(args);
    auto *item = static_cast<MNUITMREC *>(MemCalloc(1, sizeof(MNUITMREC)));
    item->sysClass = SysClassTmenuitem;
    item->itemClass = MnuItmClassTbutton;
    item->resName = MemStrDup("item1");
    // No tree of its own to search, so just the current menu counts: if it holds item1 and item2,
    // the new item becomes item3.
    makeUnique(item, nullptr, false);
    putText("_REdItmId", w, item->resName);
    item->itemClass = MnuItmClassTsubmenu;
    freeItem(REdMnuWorkItem);
    // The item is held as the work item and is not in the menu yet. REdInsertMenuItem builds the
    // item that goes in from the form.
    REdMnuWorkItem = item;
    loadItemForm(w, item);
    return nullptr;
}

void *REdInsertMenuItem(ArgsList args)
{
    if (!REdArgsExactly(args, 3) || !curMnu)
        return nullptr;
    const HandleType w = REdArgHandle(args);
    // A negative row means that nothing is selected, and the item then goes to the end of the top
    // level.
    const SHORT n = REdArgShort(args, 1);
    MNUITMREC *after = n >= 0 ? REdMnuItemAt(n) : nullptr;
    if (n >= 0 && notFound(w, after))
        return nullptr;
    if (!args[2] || !*args[2]) {
        titledBox(w, "Can't insert", "Enter a menu item ID.");
        return nullptr;
    }
    std::string id;
    if (!checkedId(w, args[2], "Can't insert", &id))
        return nullptr;
    // Checked before the item is built, so a duplicate costs nothing to undo.
    if (REdSearchMnuItem(id.c_str())) {
        titledBox(w, "Cannot insert", "Menu item resource ID is not unique.");
        return nullptr;
    }
    MNUITMREC *item = itemFromForm(w);
    if (!item)
        return nullptr;
    // The form's identifier gives way to the checked and trimmed one.
    MemFree(item->resName);
    item->resName = MemStrDup(id.c_str());
    if (after)
        linkAfter(curMnu, after, item);
    else
        // No item chosen: the new item goes at the end, never in place of the others.
        linkLast(curMnu, nullptr, item);
    // The form's item is now the work item, so a second insert starts from it.
    MNUITMREC *work = copyItem(item, true);
    freeItem(REdMnuWorkItem);
    REdMnuWorkItem = work;
    rebuildRows();
    // The row is searched for because it need not be n + 1: after a group at row 0 with two
    // children, the new item is at row 3.
    const SHORT row = rowOf(item);
    putShort("_REdSelectedIdx", w, row);
    hiliteRow(w, row);
    putShort("_REdMnuItmCount", w, rowCount());
    // A menu made by REdNewMenu gets its edit commands from here on, once it has an item.
    REdMnuEditEnabled = 1;
    return nullptr;
}

void *REdReplaceMenuItem(ArgsList args)
{
    if (!REdArgsExactly(args, 3) || !curMnu)
        return nullptr;
    const HandleType w = REdArgHandle(args);
    const SHORT n = REdArgShort(args, 1);
    if (n < 0)
        return nullptr;
    MNUITMREC *old = REdMnuItemAt(n);
    if (notFound(w, old))
        return nullptr;
    // The new class is needed before the item is built, because an item with children may turn
    // just into another container.
    SHORT newClass = 0;
    if (REdSaveTableEntry("_REdSubclassIdx", w, -1, &newClass, REdMnuItmTypeTable) != RtnOk || newClass <= 0)
        newClass = MnuItmClassTbutton;
    const bool oldKids = isContainer(old->itemClass) && MnuItmChildren(old)->firstChild;
    if (oldKids && !isContainer(newClass)) {
        titledBox(w, "Can't replace", "Cannot convert submenu that contains sub-items.");
        return nullptr;
    }
    std::string id;
    if (!checkedId(w, args[2], "Can't replace", &id))
        return nullptr;
    // The item being replaced is left out, so it can keep its own identifier.
    if (idUsedIn(curMnu->firstItem, id, old)) {
        titledBox(w, "Cannot replace", "Item resource ID is not unique.");
        return nullptr;
    }
    MNUITMREC *item = itemFromForm(w);
    if (!item)
        return nullptr;
    MemFree(item->resName);
    item->resName = MemStrDup(id.c_str());
    if (isContainer(old->itemClass) && isContainer(item->itemClass)) {
        *MnuItmChildren(item) = *MnuItmChildren(old);
        *MnuItmChildren(old) = {};
        // The children were moved, not copied, and the old item was left empty so that freeing it
        // does not destroy them. Their parent links still name the old item and are corrected
        // here.
        setParents(MnuItmChildren(item)->firstChild, item);
    }
    // The handlers move in the same way: the form does not hold them, and the old item must not
    // free them.
    item->actionOns = old->actionOns;
    old->actionOns = nullptr;
    // The new item is linked while the old one is still in place. This keeps the position without
    // separate cases for a first, last or nested item.
    linkAfter(curMnu, old, item);
    unlinkItem(curMnu, old);
    freeItem(old);
    MNUITMREC *work = copyItem(item, true);
    freeItem(REdMnuWorkItem);
    REdMnuWorkItem = work;
    rebuildRows();
    putShort("_REdReplaced", w, 1);
    return nullptr;
}

void *REdPasteMenuItem(ArgsList args)
{
    if (!REdArgsExactly(args, 2) || !curMnu || !REdMnuClipItem)
        return nullptr;
    const HandleType w = REdArgHandle(args);
    const SHORT n = REdArgShort(args, 1);
    // A menu with items needs a selected row; an empty one takes the paste at its top level.
    if (curMnu->firstItem && n < 0)
        return nullptr;
    MNUITMREC *after = nullptr;
    if (n >= 0) {
        after = REdMnuItemAt(n);
        if (notFound(w, after))
            return nullptr;
    }
    // The clipboard keeps its own tree, so the same item can be pasted again.
    MNUITMREC *item = copyItem(REdMnuClipItem, false);
    if (!item)
        return nullptr;
    // Has to come before linking, since makeUnique searches the whole current menu for each name.
    makeUnique(item, item, true);
    if (after)
        linkAfter(curMnu, after, item);
    else
        linkLast(curMnu, nullptr, item);
    rebuildRows();
    hiliteRow(w, static_cast<SHORT>(n + 1));
    return nullptr;
}

void *REdShiftMenuItem(ArgsList args)
{
    if (!REdArgsExactly(args, 3) || !curMnu)
        return nullptr;
    const HandleType w = REdArgHandle(args);
    const SHORT n = REdArgShort(args, 1);
    MNUITMREC *item = REdMnuItemAt(n);
    if (notFound(w, item))
        return nullptr;
    const std::string dir = args[2] ? args[2] : "";
    // Each move checks first that it is possible; an impossible one leaves the tree as it is.
    bool moved = false;
    if (dir == "left" && item->parent) {
        // The container is remembered before the unlink. The item then follows it directly, one
        // level higher, and takes its own children along.
        MNUITMREC *parent = item->parent;
        unlinkItem(curMnu, item);
        linkAfter(curMnu, parent, item);
        moved = true;
    } else if (dir == "right" && item->prev && isContainer(item->prev->itemClass)) {
        MNUITMREC *target = item->prev;
        unlinkItem(curMnu, item);
        linkLast(curMnu, target, item);
        moved = true;
    } else if (dir == "up" && item->prev) {
        // Moving the previous sibling behind the item swaps the two, so up needs no insert-before
        // operation.
        MNUITMREC *prev = item->prev;
        unlinkItem(curMnu, prev);
        linkAfter(curMnu, item, prev);
        moved = true;
    } else if (dir == "down" && item->next) {
        MNUITMREC *next = item->next;
        unlinkItem(curMnu, item);
        linkAfter(curMnu, next, item);
        moved = true;
    }
    if (!moved)
        return nullptr;
    SHORT selected = n;
    // Moving right keeps the row number: the item already followed the whole subtree of its
    // previous sibling and now ends it. The other moves can jump over several rows, so the row is
    // looked up. With a group at 0 and children a and b, moving a left puts it at row 2.
    if (dir != "right") {
        selected = rowOf(item);
        putShort("_REdSelectedIdx", w, selected);
    }
    rebuildRows();
    hiliteRow(w, selected);
    return nullptr;
}

void *REdSaveMnuToDbase(ArgsList args)
{
    if (!REdArgsExactly(args, 4) || !curMnu)
        return nullptr;
    const HandleType w = REdArgHandle(args);
    // The name as the window editor checks one: a menu under a name no identifier can be
    // would never be found again.
    std::string text = cut127(args[3]);
    // The check trims this copy in place, and name points into it, so the buffer has to live until
    // the end of the function.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    const char *name = buffer.data();
    const bool valid = REdCheckValidId(buffer.data()) != 0;  // trims the blanks
    if (!*name || !valid) {
        titledBox(w, "Warning!", *name ? "Invalid Id!" : "Cannot have blank Id!");
        // The calling form reads this variable as the result: 0 on every refusal or failure, 1
        // after a successful save.
        redPutLong("_REdIdSaved%(" + std::to_string(w) + ")", 0);
        return nullptr;
    }
    // Saving replaces every object of the name: a menu saved under the name of another
    // object of the group would destroy it.
    if (curMnuStoredName != name && REdGroupHoldsObject(args[1], args[2], name)) {
        titledBox(w, "Warning", "Another object of the group has this name!");
        redPutLong("_REdIdSaved%(" + std::to_string(w) + ")", 0);
        return nullptr;
    }
    // The form is read in full before anything changes, so a refused field keeps the menu.
    REdSaveBegin();
    const ULONG flags = REdSaveFlags("_REdFlags", w, mnuFlagTable);
    COLORREC *bg = REdSaveColor("_REdBkg", w);
    COLORREC *fg = REdSaveColor("_REdFrg", w);
    COLORREC *brdr = REdSaveColor("_REdBrdr", w);
    String comment = REdPatchString(REdSaveString("_REdMnuComment", w, -1));
    if (REdSaveEnd(w) != RtnOk) {
        // The values read so far belong to nobody else yet, so they are freed here; the menu has
        // not been touched.
        for (COLORREC *c : {bg, fg, brdr})
            freeColor(c);
        MemFree(comment);
        redPutLong("_REdIdSaved%(" + std::to_string(w) + ")", 0);
        return nullptr;
    }
    MemFree(curMnu->resName);
    curMnu->resName = MemStrDup(name);
    curMnu->flags = flags;
    // The swaps hand the new values to the menu and leave the old ones in the locals, which are
    // freed just below. A failed write does not undo them.
    std::swap(curMnu->bgColor, bg);
    std::swap(curMnu->fgColor, fg);
    std::swap(curMnu->borderColor, brdr);
    std::swap(curMnu->comment, comment);
    for (COLORREC *c : {bg, fg, brdr})
        freeColor(c);
    MemFree(comment);
    bool saved = false;
    {
        REdHeldDb db(args[1]);
        saved = db && ResSaveMenu(args[1], args[2], curMnu) == RtnOk;
    }
    // Updated on success alone. If it took a name that was not written, the next save would skip
    // the check for another object of that name.
    if (saved)
        curMnuStoredName = name;
    else
        titledBox(w, "Warning", "Can't save menu.");
    redPutLong("_REdIdSaved%(" + std::to_string(w) + ")", saved ? 1 : 0);
    return nullptr;
}

void *REdNeedNewMenuName(ArgsList args)
{
    if (!REdArgsExactly(args, 1))
        return nullptr;
    const HandleType w = REdArgHandle(args);
    // Just the first six characters count, so "NONAME3" matches too. Without a menu the answer is
    // "NO".
    const bool noName = curMnu && curMnu->resName && std::strncmp(curMnu->resName, "NONAME", 6) == 0;
    putText("_REdReply", w, noName ? "YES" : "NO");
    return nullptr;
}

void *REdBuildFilePath(ArgsList args)
{
    if (!REdArgsExactly(args, 3) || !args[2] || !*args[2])
        return nullptr;
    String path = nullptr;
    if (SysBuildFilePath(args[0], args[1], &path) == RtnOk && path) {
        const std::string name = args[2];
        // Only a string GUI variable takes the path.
        if (!name.empty() && name.find('$') != std::string::npos)
            VarModifyGuiVariable(name.c_str(), nullptr, DataTchararray, path);
    }
    // Freed here on success and on failure alike.
    MemFree(path);
    return nullptr;
}

// ---- The enable table ---------------------------------------------------------------------

namespace {
using Op = REdMnuObjOp;
// One letter for each operation, so that the six classes of a row fit side by side.
// REdEnableMenuObjs picks the column by class value minus one.
constexpr Op E = Op::Enable, D = Op::Disable, R = Op::Refresh, H = Op::Hilite0Disable, V = Op::EnableOnDisableOff;
}  // namespace

// In the order the controls are visited. Clears are text variables ("$") or integers ("%").
const REDMNUOBJROW REdMnuObjTable[] = {
    {"_accelGrp", DlgItmClassTgroup, {H, E, H, E, E, H}, {}, {}, -1},
    {"_accelModCmb", DlgItmClassTcombobox, {R, R, R, R, R, R}, {}, {}, -1},
    {"_accelKeyCmb", DlgItmClassTcombobox, {R, R, R, R, R, R}, {}, {}, -1},
    {"_labelLbl", DlgItmClassTstatic, {E, E, E, E, E, D}, {}, {}, -1},
    {"_labelEnt", DlgItmClassTentryfield, {E, E, E, E, E, D}, {"_REdLabel$"}, {"_labelEnt"}, -1},
    {"_privLbl", DlgItmClassTstatic, {E, E, E, E, E, D}, {}, {}, -1},
    {"_privEnt", DlgItmClassTentryfield, {E, E, E, E, E, D}, {"_REdPrivilege$"}, {"_privEnt"}, -1},
    // The entry shows the variable's name; the summary line goes with it.
    {"_varGrp", DlgItmClassTgroup, {D, D, D, E, E, D}, {"_REdVName$(w,0)", "_REdVariable$(w,0)"}, {"_varEnt"}, -1},
    {"_valueGrp", DlgItmClassTgroup, {D, D, D, E, V, D}, {"_REdValueon$", "_REdValueoff$"},
     {"_valOnEnt", "_valOffEnt"}, -1},
    {"_widthGrp", DlgItmClassTgroup, {E, E, E, E, E, D}, {"_REdWidth%", "_REdHeight%"}, {"_widthEnt", "_heightEnt"},
     -1},
    {"_disabledChk", DlgItmClassTcheckbox, {E, E, E, E, E, D}, {}, {"_disabledChk"}, 0},
    {"_separatorChk", DlgItmClassTcheckbox, {D, D, E, D, D, D}, {}, {"_separatorChk"}, 6},
    {"_helpChk", DlgItmClassTcheckbox, {D, E, D, D, D, D}, {}, {"_helpChk"}, 5},
    {"_userdrawnChk", DlgItmClassTcheckbox, {E, E, E, E, E, D}, {}, {"_userdrawnChk"}, 1},
    {"_bitGrp", DlgItmClassTgroup, {E, E, E, E, E, D}, {"_REdNormalBitmap$"}, {"_pictureGrph"}, -1},
};
const int REdMnuObjRows = static_cast<int>(std::size(REdMnuObjTable));

namespace {

SubClass subClassOf(const char *control)
{
    // The controls to refresh are given by name alone, so their kind is looked up in the table
    // first. A new one that is neither in the table nor an entry field needs a case below.
    for (const REDMNUOBJROW &r : REdMnuObjTable)
        if (std::strcmp(r.control, control) == 0)
            return r.subClass;
    if (std::strcmp(control, "_pictureGrph") == 0 || std::strcmp(control, "_valOnOffLbl") == 0)
        return DlgItmClassTstatic;
    return DlgItmClassTentryfield;  // "_varEnt", "_valOnEnt", "_valOffEnt", "_widthEnt", "_heightEnt"
}

// Sets a variable of the form to the empty text or 0. "(w,0)" in the name stands for the
// window and row 0.
void clearVariable(HandleType w, const char *name)
{
    // "_REdVName$(w,0)" loses its tail, giving kind '$', base "_REdVName" and row 0. "_REdWidth%"
    // gives kind '%', base "_REdWidth" and row -1. A name must therefore end in its kind once the
    // tail is off.
    std::string base = name;
    SHORT row = -1;
    if (const std::size_t p = base.find("(w,0)"); p != std::string::npos) {
        base.erase(p);
        row = 0;
    }
    const char kind = base.back();
    base.pop_back();
    const std::string full = REdVarName(base.c_str(), kind, w, row);
    if (kind == '$')
        redPutText(full, "");
    else
        redPutLong(full, 0);
}

void clearAndRefresh(HandleType w, const char *variable, const char *control)
{
    // The variable is cleared before the refresh, so the control redraws with the empty value.
    // Either part may be null and is then skipped.
    if (variable)
        clearVariable(w, variable);
    if (control)
        sendItem(w, subClassOf(control), control, SysMsgTrefresh);
}

}  // namespace

void *REdEnableMenuObjs(ArgsList args)
{
    if (!REdArgsExactly(args, 2))
        return nullptr;
    const HandleType w = REdArgHandle(args);
    const SHORT r = REdArgShort(args, 1);
    // The end marker is not a valid choice, so the rows run from 0 to 5.
    if (r < 0 || r >= static_cast<SHORT>(std::size(REdMnuItmTypeTable)) - 1)
        return nullptr;
    const int cls = REdMnuItmTypeTable[r].type;
    // The class is used as a column number below, and the table has six columns.
    if (cls < 1 || cls > 6)
        return nullptr;
    for (const REDMNUOBJROW &row : REdMnuObjTable) {
        switch (row.op[cls - 1]) {
        case Op::Enable:
            sendItem(w, row.subClass, row.control, SysMsgTenable);
            break;
        case Op::Refresh:
            sendItem(w, row.subClass, row.control, SysMsgTrefresh);
            break;
        case Op::Hilite0Disable: {
            // The highlight goes to the first row before the control is disabled, so a disabled
            // list does not keep an old choice. The braces end the parameter's life within this
            // case.
            OneParam zero("0");
            sendItem(w, row.subClass, row.control, SysMsgTsetlisthilite, zero.get());
            sendItem(w, row.subClass, row.control, SysMsgTdisable);
            break;
        }
        case Op::EnableOnDisableOff:
            // The group holds the three: while it stays disabled, so would its on-value.
            sendItem(w, row.subClass, row.control, SysMsgTenable);
            sendItem(w, DlgItmClassTstatic, "_valOnOffLbl", SysMsgTenable);
            sendItem(w, DlgItmClassTentryfield, "_valOnEnt", SysMsgTenable);
            sendItem(w, DlgItmClassTentryfield, "_valOffEnt", SysMsgTdisable);
            clearAndRefresh(w, "_REdValueoff$", "_valOffEnt");
            break;
        case Op::Disable:
            sendItem(w, row.subClass, row.control, SysMsgTdisable);
            for (int k = 0; k < 2; ++k)
                if (row.clearVar[k] || row.clearControl[k])
                    clearAndRefresh(w, row.clearVar[k], row.flagRow >= 0 ? nullptr : row.clearControl[k]);
            if (row.flagRow >= 0) {
                // Check boxes show a flag row instead of a variable of their own. For
                // "_separatorChk" this sets row 6 of the flags to 0, so a flag that does not fit
                // the class is not saved.
                redPutLong(REdVarName("_REdFlags", '%', w, row.flagRow), 0);
                sendItem(w, row.subClass, row.control, SysMsgTrefresh);
            }
            break;
        }
    }
    return nullptr;
}

// ---- Start and stop -----------------------------------------------------------------------

void REdInitMnuState()
{
    // State from an earlier start is released first; empty slots are accepted.
    freeItem(REdMnuClipItem);
    freeItem(REdMnuUndoItem);
    freeItem(REdMnuWorkItem);
    // A blank work item without an accelerator, so code that reads the work item finds one before
    // anything is edited.
    REdMnuWorkItem = static_cast<MNUITMREC *>(MemCalloc(1, sizeof(MNUITMREC)));
    REdMnuWorkItem->sysClass = SysClassTmenuitem;
    REdMnuWorkItem->resName = MemStrDup("item1");
    REdClearCurMnu();
    REdFreeCurMnu();
    MnuObjResID = 0;
    REdMnuEditEnabled = 0;
    // Registers the name column of the table: the stride skips the flag field, and the count
    // leaves out the end marker.
    VarRegisterCVariable("_REdAccelModArray", DataTstring, const_cast<const char **>(&REdAccelModTable[0].name), 0,
                         sizeof(FlagTableEntry), 0, REdAccelModRows, VarCFreadonly);
    VarRegisterCVariable("_REdAccelKeyArray", DataTstring, const_cast<const char **>(&REdAccelKeyTable[0].name), 0,
                         sizeof(TypeTableEntry), 0, REdAccelKeyRows, VarCFreadonly);
    freeRows();
    REdMnuRows = static_cast<REDMNUROW *>(MemListMalloc(DataTrecord, RowCapacity, sizeof(REDMNUROW)));
    registerRows();
}

RtnStatus REdTerminateMnu()
{
    freeItem(REdMnuClipItem);
    freeItem(REdMnuWorkItem);
    freeItem(REdMnuUndoItem);
    REdClearCurMnu();
    REdFreeCurMnu();
    freeRows();
    // With the list gone, this points the row variables at the static empty row with count 0, so
    // they no longer refer to freed memory.
    registerRows();
    return RtnOk;
}
