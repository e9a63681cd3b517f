// DLGPROP.cpp: the properties of dialogs and dialog items, as property variables read them.
//
// The members shared by every item class answer from the item record and its control
// (DlgItemDefaultPropHandler); each class member first looks in its own rows. A row gets
// the item and the destination (DlgPropOut) and answers through it. No state.
#include <cstring>
#include <span>

#include "ACTPRO.h"
#include "DLGPRO.h"
#include "DLG_LOC.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

// Pairs one property code with the function that answers it. The row lambdas capture nothing, so
// they convert to plain function pointers and the tables can be constexpr.
struct PropRow {
    PropType code;
    RtnStatus (*answer)(DLGITMREC *item, const DlgPropOut &out);
};

// Searches the rows in order, and the first match decides, even when it answers with an error. A
// code without a row falls through to the shared handler, so a class table holds just what differs
// from it.
RtnStatus answerRows(std::span<const PropRow> rows, DLGITMREC *item, PropType code, const DlgPropOut &out)
{
    // Rejecting a null item here, before a row runs, is what lets the row functions dereference
    // their item without a test of their own.
    if (!item)
        return RtnError;
    for (const PropRow &row : rows)
        if (row.code == code)
            return row.answer(item, out);
    return DlgItemDefaultPropHandler(item, code, out.low, out.high, out.format, out.dstType, out.destination,
                                     out.list, out.length);
}

// The window's answer, for the properties objects take from their window.
RtnStatus windowProperty(WNDREC *owner, PropType code, const DlgPropOut &out)
{
    // An item or dialog without an owner window has nobody to ask, so the read ends as an error
    // and the destination is not touched here.
    if (!owner)
        return RtnError;
    return WndWindowPropHandler(owner, code, out.low, out.high, out.format, out.dstType, out.destination, out.list,
                                out.length);
}

// A value string resolved to text; without a value, the resolution's status.
RtnStatus valueProperty(const char *value, const DlgPropOut &out)
{
    DlgText text;
    // When the string does not resolve, the destination gets the "no value" answer first and the
    // caller still sees RtnError; the status of none() is dropped.
    if (!dlgResolveText(value, &text)) {
        out.none();
        return RtnError;
    }
    return out.putText(text.get());
}

// A row with this answer blocks a property. Without the row, the search would fall through to the
// shared handler, which would for example answer a border colour from the control's colour query.
RtnStatus failure(DLGITMREC *, const DlgPropOut &) { return ActDefaultPropHandler(); }
// Also stops the fall-through, but answers "no value" with the status of none() instead of going
// to ActDefaultPropHandler.
RtnStatus noValue(DLGITMREC *, const DlgPropOut &out) { return out.none(); }

// ---- Lines of list boxes and combo boxes -----------------------------------------------------

struct ListOps {
    // The control queries that list boxes and combo boxes have in common, so that the property
    // functions below are written once. The index query reports a negative line when nothing is
    // selected.
    RtnStatus (*count)(DLGITMREC *, SHORT *);
    RtnStatus (*index)(DLGITMREC *, SHORT *);
    RtnStatus (*length)(DLGITMREC *, SHORT, SHORT *);
    RtnStatus (*line)(DLGITMREC *, SHORT, String *);
    bool multiple;  // has GuiQueryListBoxIndices
};

constexpr ListOps listBoxOps = {GuiQueryListBoxCount, GuiQueryListBoxIndex, GuiQueryListBoxLength,
                                GuiQueryListBoxLine, true};
// With multiple false, selectedLines builds its list from the index query instead of asking for
// list box indices.
constexpr ListOps comboBoxOps = {GuiQueryComboBoxCount, GuiQueryComboBoxIndex, GuiQueryComboBoxLength,
                                 GuiQueryComboBoxLine, false};

// Doubles as the test for "is this a list": null comes back for other classes and for a null item,
// so a column without a parent can be passed straight through.
const ListOps *listOpsOf(const DLGITMREC *item)
{
    if (!item)
        return nullptr;
    if (item->itemClass == DlgItmClassTlistbox)
        return &listBoxOps;
    if (item->itemClass == DlgItmClassTcombobox)
        return &comboBoxOps;
    return nullptr;
}

// The selected lines in ascending order, as a new list of shorts: every one of a list box,
// the one of a combo box; an empty list when none is selected.
SHORT *selectedLines(DLGITMREC *item, const ListOps &ops)
{
    // The caller owns the list returned: it either hands it to putList or frees it with
    // MemListFree.
    SHORT *lines = nullptr;
    if (ops.multiple)
        GuiQueryListBoxIndices(item, &lines);
    // A list box whose query leaves the pointer null goes on to the empty list below, and its
    // single index is not consulted.
    if (lines)
        return lines;
    lines = static_cast<SHORT *>(MemListMalloc(DataTshort, 1, 0));
    SHORT line = -1;
    if (!ops.multiple && ops.index(item, &line) == RtnOk && line >= 0)
        MemListInsert(&lines, MemListMaxEntries, &line);
    return lines;
}

// Folds a failed query and a missing selection into -1, so callers need a single test for a
// negative line.
SHORT firstSelected(DLGITMREC *item, const ListOps &ops)
{
    SHORT line = -1;
    // Set again because a failing query may already have written to the variable.
    if (ops.index(item, &line) != RtnOk)
        line = -1;
    return line;
}

RtnStatus countProperty(DLGITMREC *item, const ListOps &ops, const DlgPropOut &out)
{
    SHORT count = 0;
    if (ops.count(item, &count) != RtnOk)
        return RtnError;
    return out.putShort(count);
}

// The destination decides the form: a list gets the selected lines, a scalar gets one line number.
// Without a selection that means an empty list or -1, not an error.
RtnStatus indexProperty(DLGITMREC *item, const ListOps &ops, const DlgPropOut &out)
{
    if (out.list)
        return out.putList(selectedLines(item, ops));
    return out.putShort(firstSelected(item, ops));
}

RtnStatus sizeProperty(DLGITMREC *item, const ListOps &ops, const DlgPropOut &out)
{
    SHORT length = 0;
    SHORT line = firstSelected(item, ops);
    // The test for a negative line comes first, so that -1 does not reach the length query. No
    // selection and a failed query both read as length 0.
    if (line < 0 || ops.length(item, line, &length) != RtnOk)
        length = 0;
    return out.putShort(length);
}

// The texts of the lines (a list of strings), or for a scalar read the first one's text;
// an empty value without a selection. cut turns a line into the part wanted (null: none).
template <class Cut>
RtnStatus linesProperty(DLGITMREC *item, const ListOps &ops, bool asList, const DlgPropOut &out, Cut cut)
{
    // The form is a separate argument because a list column may be read into a list and still want
    // the scalar answer, when its parent allows one selection.
    if (asList) {
        SHORT *lines = selectedLines(item, ops);
        // One more than the number of lines, so the size asked for is not zero when nothing is
        // selected.
        auto texts = static_cast<String *>(MemListMalloc(DataTstring, MemListCount(lines) + 1, 0));
        for (MemIndex i = 0; i < MemListCount(lines); ++i) {
            DlgText text;
            if (ops.line(item, lines[i], text.out()) != RtnOk)
                continue;
            String part = cut(text.get());
            if (part)
                MemListInsert(&texts, MemListMaxEntries, &part);
        }
        // The line numbers were needed just for the loop; the texts go on to the destination.
        MemListFree(lines);
        return out.putList(texts);
    }
    SHORT line = firstSelected(item, ops);
    DlgText text;
    if (line < 0 || ops.line(item, line, text.out()) != RtnOk)
        return out.none();
    DlgText part;
    *part.out() = cut(text.get());
    // Null and empty text differ here. For a list column, an empty line is cut to null and answers
    // "no value", while a line of 3 characters read by a column at offset 10 is cut to "" and
    // answers as empty text.
    return part.get() ? out.putText(part.get()) : out.none();
}

// Turns null into an empty string, so that linesProperty keeps empty lines in the list form
// instead of dropping them.
String wholeLine(const char *line) { return MemStrDup(line ? line : ""); }

// ---- Rows of the classes ---------------------------------------------------------------------

constexpr PropRow listBoxRows[] = {
    {ObjPropTcount, [](DLGITMREC *i, const DlgPropOut &o) { return countProperty(i, listBoxOps, o); }},
    {ObjPropTsize, [](DLGITMREC *i, const DlgPropOut &o) { return sizeProperty(i, listBoxOps, o); }},
    {ObjPropTindex, [](DLGITMREC *i, const DlgPropOut &o) { return indexProperty(i, listBoxOps, o); }},
    {ObjPropTvalue,
     [](DLGITMREC *i, const DlgPropOut &o) { return linesProperty(i, listBoxOps, o.list != nullptr, o, wholeLine); }},
};

constexpr PropRow comboBoxRows[] = {
    {ObjPropTcount, [](DLGITMREC *i, const DlgPropOut &o) { return countProperty(i, comboBoxOps, o); }},
    {ObjPropTsize, [](DLGITMREC *i, const DlgPropOut &o) { return sizeProperty(i, comboBoxOps, o); }},
    {ObjPropTindex, [](DLGITMREC *i, const DlgPropOut &o) { return indexProperty(i, comboBoxOps, o); }},
    {ObjPropTvalue,
     [](DLGITMREC *i, const DlgPropOut &o) {
         // The value is the text the combo box itself holds, not its selected line, so it does not
         // depend on a selection as a list box's value does.
         DlgText text;
         if (GuiQueryComboBoxText(i, text.out()) != RtnOk)
             return RtnError;
         return o.putText(text.get());
     }},
};

constexpr PropRow checkBoxRows[] = {
    {ObjPropTvalue,
     [](DLGITMREC *i, const DlgPropOut &o) {
         SHORT checked = 0;
         if (GuiQueryCheckBoxState(i, &checked) != RtnOk)
             return RtnError;
         // The state picks one of two value strings, which is resolved at the time of the read; a
         // string that does not resolve makes the read an error.
         return valueProperty(checked ? i->u.checkBox.onValue : i->u.checkBox.offValue, o);
     }},
    {ObjPropTlabel, [](DLGITMREC *i, const DlgPropOut &o) { return valueProperty(i->u.checkBox.label, o); }},
    {ObjPropTbordercolor, noValue},
};

constexpr PropRow radioButtonRows[] = {
    {ObjPropTvalue,
     [](DLGITMREC *i, const DlgPropOut &o) {
         SHORT checked = 0;
         if (GuiQueryRadioButtonState(i, &checked) != RtnOk)
             return RtnError;
         // An unset button reads as the text "0" without its value being resolved. A button whose
         // value resolves to 3 reads 3 when set and 0 when not, so a value of 0 would make the two
         // states look alike.
         return checked ? valueProperty(i->u.radioButton.value, o) : o.putText("0");
     }},
    {ObjPropTlabel, [](DLGITMREC *i, const DlgPropOut &o) { return valueProperty(i->u.radioButton.label, o); }},
    {ObjPropTbordercolor, failure},
};

// There is no value row: that code passes through the shared handler, which has no case for it, to
// ActDefaultPropHandler.
constexpr PropRow pushButtonRows[] = {
    {ObjPropTlabel, [](DLGITMREC *i, const DlgPropOut &o) { return valueProperty(i->u.pushButton.label, o); }},
    {ObjPropTbordercolor, failure},
};

constexpr PropRow staticRows[] = {
    {ObjPropTlabel, [](DLGITMREC *i, const DlgPropOut &o) { return valueProperty(i->u.staticText.label, o); }},
};

// Blocks the three colours, while size, position, name and handles still come from the shared
// handler.
constexpr PropRow groupRows[] = {
    {ObjPropTforegroundcolor, failure},
    {ObjPropTbackgroundcolor, failure},
    {ObjPropTbordercolor, failure},
};

constexpr PropRow scrollBarRows[] = {
    {ObjPropTvalue,
     [](DLGITMREC *i, const DlgPropOut &o) {
         float position = 0;
         if (GuiQueryScrollBarPos(i, &position) != RtnOk)
             return RtnError;
         return o.putFloat(position);
     }},
};

constexpr PropRow entryFieldRows[] = {
    {ObjPropTvalue,
     [](DLGITMREC *i, const DlgPropOut &o) {
         // Both conditions are needed: a single-line field read into a list takes the text path
         // below, and so does a multiline field read into a scalar.
         if (o.list && (i->flags & DlgEntFmultiline)) {
             String *lines = nullptr;
             GuiQueryEntryFieldLines(i, &lines);
             return o.putList(lines);
         }
         DlgText text;
         if (GuiQueryEntryFieldText(i, text.out()) != RtnOk)
             return RtnError;
         return o.putText(text.get());
     }},
    {ObjPropTcount,
     [](DLGITMREC *i, const DlgPropOut &o) {
         // Counting the lines of a single-line field is answered with "no value" rather than
         // treated as a failure.
         if (!(i->flags & DlgEntFmultiline))
             return o.none();
         SHORT count = 0;
         if (GuiQueryEntryFieldCount(i, &count) != RtnOk)
             return RtnError;
         return o.putShort(count);
     }},
};

// ---- List columns ----------------------------------------------------------------------------

// The column's place in its parent's lines; false for a column of no list.
bool columnSlot(DLGITMREC *column, DlgColumnSlot *slot)
{
    // The slot is written just when true is returned. The layout is worked out anew at each call,
    // so it follows the columns' present widths and order.
    DLGITMREC *parent = column->parent;
    if (!listOpsOf(parent))
        return false;
    // A column's offset is the sum of the widths before it, so the whole parent must be laid out:
    // widths 10, 5 and 8 put the third column at 15, within the line limit. The slot is copied
    // because the layout ends with the loop.
    for (const DlgColumnSlot &s : dlgColumnLayout(parent))
        if (s.column == column) {
            *slot = s;
            return true;
        }
    return false;
}

// Looks at the flag of the particular list box, unlike ListOps::multiple, which says whether the
// class has the query for several indices. A combo box parent gives false.
bool multipleParent(const DLGITMREC *column)
{
    const DLGITMREC *parent = column->parent;
    return parent && parent->itemClass == DlgItmClassTlistbox && (parent->flags & DlgLBoxFmultipleselect);
}

// Count, index and value are asked of the parent, which holds the lines; the size is the column's
// own width. A column whose parent is not a list box or combo box gets RtnError for those three.
constexpr PropRow listColumnRows[] = {
    {ObjPropTcount,
     [](DLGITMREC *i, const DlgPropOut &o) {
         const ListOps *ops = listOpsOf(i->parent);
         return ops ? countProperty(i->parent, *ops, o) : RtnError;
     }},
    {ObjPropTindex,
     [](DLGITMREC *i, const DlgPropOut &o) {
         const ListOps *ops = listOpsOf(i->parent);
         if (!ops)
             return RtnError;
         // A list destination alone is not enough here, unlike in indexProperty: under a
         // single-selection list box or a combo box the column answers with one short.
         if (o.list && multipleParent(i))
             return o.putList(selectedLines(i->parent, *ops));
         return o.putShort(firstSelected(i->parent, *ops));
     }},
    {ObjPropTsize, [](DLGITMREC *i, const DlgPropOut &o) { return o.putShort(static_cast<SHORT>(dlgColumnWidth(i))); }},
    {ObjPropTvalue,
     [](DLGITMREC *i, const DlgPropOut &o) {
         const ListOps *ops = listOpsOf(i->parent);
         DlgColumnSlot slot{};
         if (!ops || !columnSlot(i, &slot))
             return RtnError;
         // The list form leaves out the lines that end before the column.
         const bool asList = o.list && multipleParent(i);
         // The lambda may hold the slot by reference because linesProperty calls it before
         // returning and does not keep it.
         return linesProperty(i->parent, *ops, asList, o, [&slot, asList](const char *line) -> String {
             // DlgUpdateList strips trailing blanks, so a line can stop short of a column that had
             // no value. At offset 10, a line of 10 characters is left out and one of 11 counts.
             // If a later column has text, the line is long enough and the blank part stays in the
             // list as an empty string.
             if (asList && (!line || static_cast<int>(std::strlen(line)) <= slot.offset))
                 return nullptr;
             return dlgColumnPart(line, slot);
         });
     }},
    {ObjPropTforegroundcolor, noValue},
    {ObjPropTbackgroundcolor, noValue},
    {ObjPropTbordercolor, noValue},
};

}  // namespace

// ---- The dialog and the shared members -------------------------------------------------------

RtnStatus DlgDialogPropHandler(DLGREC *dialog, PropType code, SHORT low, SHORT high, const char *format,
                               std::int16_t dstType, void *destination, void **list, std::int16_t length)
{
    if (!dialog)
        return RtnError;
    const DlgPropOut out{low, high, format, dstType, destination, list, length};
    switch (code) {
    // The dialog takes these from its owner window. The foreground and border colours are not
    // among them and end in ActDefaultPropHandler.
    case ObjPropTargument:
    case ObjPropTwindowhandle:
    case ObjPropTparentwindowhandle:
    case ObjPropTwidth:
    case ObjPropTheight:
    case ObjPropTxposition:
    case ObjPropTyposition:
    case ObjPropTbackgroundcolor: return windowProperty(dialog->owner, code, out);
    case ObjPropTname:
    case ObjPropTresourceid: return out.putText(dialog->resName);
    case ObjPropTsubclass: return out.putShort(SubClassTnone);
    case ObjPropTsystemclass: return out.putShort(SysClassTdialog);
    case ObjPropThandle: return out.putShort(dialog->handle);
    case ObjPropTsystem: return out.putLong(static_cast<LONG>(dialog->system));
    default: return ActDefaultPropHandler();
    }
}

// Serves as the fallback of answerRows as well as a handler of its own. It must not call back into
// the class handlers, because a code without a row would then go round for ever.
RtnStatus DlgItemDefaultPropHandler(DLGITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                    std::int16_t dstType, void *destination, void **list, std::int16_t length)
{
    if (!item)
        return RtnError;
    const DlgPropOut out{low, high, format, dstType, destination, list, length};
    LONG a = 0, b = 0, c = 0;
    switch (code) {
    case ObjPropTargument:
    case ObjPropTwindowhandle:
    case ObjPropTparentwindowhandle: return windowProperty(item->owner, code, out);
    case ObjPropTname:
    case ObjPropTresourceid: return out.putText(item->resName);
    case ObjPropTsubclass: return out.putShort(item->itemClass);
    case ObjPropTsystemclass: return out.putShort(SysClassTdialogitem);
    case ObjPropThandle: return out.putShort(item->handle);
    case ObjPropTwidth:
    case ObjPropTheight:
        // One query yields both measures, width in a and height in b, and the code picks the one
        // to answer; position works the same way with x and y.
        if (GuiQueryDialogItemSize(item, &a, &b) != RtnOk)
            return RtnError;
        return out.putLong(code == ObjPropTwidth ? a : b);
    case ObjPropTxposition:
    case ObjPropTyposition:
        if (GuiQueryDialogItemPosition(item, &a, &b) != RtnOk)
            return RtnError;
        return out.putLong(code == ObjPropTxposition ? a : b);
    case ObjPropTforegroundcolor:
    case ObjPropTbackgroundcolor:
    case ObjPropTbordercolor:
        // A colour the control does not have reads 0.
        if (GuiQueryDialogItemColor(item, &a, &b, &c) != RtnOk)
            return RtnError;
        // The query fills a, b and c in the order foreground, background, border. A class that
        // must not report one of them blocks it with a row, before control gets here.
        return out.putLong(code == ObjPropTforegroundcolor ? a : code == ObjPropTbackgroundcolor ? b : c);
    case ObjPropTsystem: return out.putLong(static_cast<LONG>(item->system));
    // Value, label, index, count and size have no case above, so a class without a row for one of
    // them ends here.
    default: return ActDefaultPropHandler();
    }
}

// ---- The item classes ------------------------------------------------------------------------

#define DLG_PROP_ARGS                                                                                          \
    DLGITMREC *item, PropType code, SHORT low, SHORT high, const char *format, std::int16_t dstType, void *dst, \
        void **list, std::int16_t length
// Picks up the parameters by the names given in DLG_PROP_ARGS, so the two macros must change
// together. The temporary lives until the full call ends, which is long enough for answerRows to
// take it by reference.
#define DLG_PROP_OUT DlgPropOut{low, high, format, dstType, dst, list, length}

// These handlers differ in their table alone; a new property for a class needs a row there and no
// change here. Their parameters match those of DlgItemDefaultPropHandler, to which unanswered
// codes go.
RtnStatus DlgItemListBoxPropHandler(DLG_PROP_ARGS) { return answerRows(listBoxRows, item, code, DLG_PROP_OUT); }
RtnStatus DlgItemGroupPropHandler(DLG_PROP_ARGS) { return answerRows(groupRows, item, code, DLG_PROP_OUT); }
RtnStatus DlgItemPushButtonPropHandler(DLG_PROP_ARGS) { return answerRows(pushButtonRows, item, code, DLG_PROP_OUT); }
RtnStatus DlgItemEntryFieldPropHandler(DLG_PROP_ARGS) { return answerRows(entryFieldRows, item, code, DLG_PROP_OUT); }
RtnStatus DlgItemCheckBoxPropHandler(DLG_PROP_ARGS) { return answerRows(checkBoxRows, item, code, DLG_PROP_OUT); }
RtnStatus DlgItemRadioButtonPropHandler(DLG_PROP_ARGS) { return answerRows(radioButtonRows, item, code, DLG_PROP_OUT); }
RtnStatus DlgItemScrollBarPropHandler(DLG_PROP_ARGS) { return answerRows(scrollBarRows, item, code, DLG_PROP_OUT); }
RtnStatus DlgItemListColumnPropHandler(DLG_PROP_ARGS) { return answerRows(listColumnRows, item, code, DLG_PROP_OUT); }
RtnStatus DlgItemStaticPropHandler(DLG_PROP_ARGS) { return answerRows(staticRows, item, code, DLG_PROP_OUT); }
RtnStatus DlgItemComboBoxPropHandler(DLG_PROP_ARGS) { return answerRows(comboBoxRows, item, code, DLG_PROP_OUT); }

#undef DLG_PROP_OUT
#undef DLG_PROP_ARGS
