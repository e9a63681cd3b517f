// DLGUPD.cpp: updates of dialog items from their variables: the first update of a new
// dialog and every refresh afterwards.
//
// Updates that change a check box, a radio button, a scroll bar or the selection of a
// list send select or position, and the handlers of those messages may destroy the window
// with the dialog and its items. Each update therefore keeps the window's liveness token
// and stops as soon as the window is gone, touching the item no more.
//
// State: the items whose update is running (`running`), keyed by their window's serial
// and their handle, so that an update started again by its own item's handlers (a select
// handler that refreshes its list) returns at once instead of looping. An entry lives for
// one update call.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ADMPRO.h"
#include "DLGPRO.h"
#include "DLG_LOC.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

struct RunningUpdate {
    ULONG serial;
    HandleType item;
};
std::vector<RunningUpdate> running;

// One update of one item: refused while the item's update is already running.
class UpdateScope {
public:
    explicit UpdateScope(DLGITMREC *item) : live_(WndQueryLive(item->owner)), key_{live_.serial, item->handle}
    {
        for (const RunningUpdate &r : running)
            if (r.serial == key_.serial && r.item == key_.item)
                return;
        running.push_back(key_);
        entered_ = true;
    }
    ~UpdateScope()
    {
        if (!entered_)
            return;
        auto it = std::find_if(running.rbegin(), running.rend(), [this](const RunningUpdate &r) {
            return r.serial == key_.serial && r.item == key_.item;
        });
        if (it != running.rend())
            running.erase(std::next(it).base());
    }
    UpdateScope(const UpdateScope &) = delete;
    UpdateScope &operator=(const UpdateScope &) = delete;

    bool entered() const { return entered_; }
    // The item's window still exists (an item without a window counts as existing).
    bool live() const { return live_.handle == HandleTnone || WndIsLive(live_); }
    WNDLIVEREC token() const { return live_; }

private:
    WNDLIVEREC live_;
    RunningUpdate key_;
    bool entered_ = false;
};

// ---- Shared steps ----------------------------------------------------------------------------

// First update only: a privilege above the current level disables the control.
void applyPrivilege(SHORT firstUpdate, DLGITMREC *item)
{
    if (!firstUpdate || !item->privilege)
        return;
    SHORT needed = 0, current = 0;
    if (dlgResolveShort(item->privilege, &needed) && AdmQueryPrivilege(&current) == RtnOk && current < needed)
        GuiDisableDialogItem(item);
}

// A bitmap reference with a value takes the value's text as its name.
void resolveBitmap(BITMAPIDREC &bitmap)
{
    if (!bitmap.value)
        return;
    DlgText name;
    if (!dlgResolveText(bitmap.value, &name) || !name.get())
        return;
    if (bitmap.name && std::strcmp(bitmap.name, name.get()) == 0)
        return;
    MemFree(bitmap.name);
    bitmap.name = MemStrDup(name.get());
}

void resolveBitmaps(BITMAP3STATEREC *bitmaps)
{
    if (!bitmaps)
        return;
    resolveBitmap(bitmaps->normal);
    resolveBitmap(bitmaps->select);
    resolveBitmap(bitmaps->disable);
}

// A label the control did not get at creation (a literal it did): resolved into text,
// else none.
void resolveLabel(const char *label, DlgText *text)
{
    if (label && label[0] != DlgLiteralMarker)
        dlgResolveText(label, text);
}

struct Colors {
    LONG fg = -1, bg = -1, border = -1;
};

Colors colorsOf(SHORT firstUpdate, DLGITMREC *item)
{
    Colors c;
    DlgGetDialogItemColor(firstUpdate, item, &c.fg, &c.bg, &c.border);
    return c;
}

// ---- Colours ---------------------------------------------------------------------------------

struct ClassColors {
    DlgItmClassType itemClass;
    SHORT fg, bg, border;  // framework colour codes, 0 for none
};

constexpr ClassColors classColors[] = {
    {DlgItmClassTlistbox, TolmoPropTlistboxfrg, TolmoPropTlistboxbkg, TolmoPropTlistboxbrdr},
    {DlgItmClassTpushbutton, TolmoPropTpushbuttonfrg, TolmoPropTpushbuttonbkg, 0},
    {DlgItmClassTentryfield, TolmoPropTentryfieldfrg, TolmoPropTentryfieldbkg, TolmoPropTentryfieldbrdr},
    {DlgItmClassTcheckbox, TolmoPropTcheckboxfrg, TolmoPropTcheckboxbkg, 0},
    {DlgItmClassTradiobutton, TolmoPropTradiobuttonfrg, TolmoPropTradiobuttonbkg, 0},
    {DlgItmClassTscrollbar, TolmoPropTscrollbarfrg, TolmoPropTscrollbarbkg, TolmoPropTscrollbarbrdr},
    {DlgItmClassTstatic, TolmoPropTstaticfrg, TolmoPropTstaticbkg, TolmoPropTstaticbrdr},
    {DlgItmClassTcombobox, TolmoPropTcomboboxfrg, TolmoPropTcomboboxbkg, TolmoPropTcomboboxbrdr},
};
constexpr ClassColors readOnlyEntryColors = {DlgItmClassTentryfield, TolmoPropTentryfieldrofrg,
                                             TolmoPropTentryfieldrobkg, TolmoPropTentryfieldrobrdr};

const ClassColors *classColorsOf(const DLGITMREC *item)
{
    if (item->itemClass == DlgItmClassTentryfield && (item->flags & DlgEntFautocolor) &&
        (item->flags & DlgEntFreadonly))
        return &readOnlyEntryColors;
    for (const ClassColors &c : classColors)
        if (c.itemClass == item->itemClass)
            return &c;
    return nullptr;
}

LONG frameworkColor(SHORT code)
{
    LONG color = -1;
    if (code == 0 || AdmQueryTolmoColor(code, &color) != RtnOk)
        return -1;
    return color;
}

// One byte of an RGB value: its own value string's low byte, else the stored one's.
LONG component(const char *value, LONG stored, int shift)
{
    LONG v = 0;
    if (value && dlgResolveLong(value, &v))
        return v & 0xFF;
    return (stored >> shift) & 0xFF;
}

LONG colorOf(SHORT firstUpdate, const COLORREC *rec, SHORT frameworkCode)
{
    if (!rec)
        return firstUpdate ? frameworkColor(frameworkCode) : -1;
    LONG whole = 0;
    if (rec->color)
        return dlgResolveLong(rec->color, &whole) ? whole : -1;
    return component(rec->red, rec->rgb, 16) << 16 | component(rec->green, rec->rgb, 8) << 8 |
           component(rec->blue, rec->rgb, 0);
}

// ---- List boxes and combo boxes --------------------------------------------------------------

// Text of a line, or an empty string for none (missing texts compare equal).
std::string lineText(DLGITMREC *item, SHORT line, bool combo)
{
    DlgText text;
    if ((combo ? GuiQueryComboBoxLine(item, line, text.out()) : GuiQueryListBoxLine(item, line, text.out())) !=
            RtnOk ||
        !text.get())
        return {};
    return text.get();
}

struct Remembered {
    SHORT top = -1;
    std::vector<SHORT> lines;
    std::vector<std::string> texts;
};

Remembered rememberListBox(DLGITMREC *item)
{
    Remembered r;
    if (GuiQueryListBoxPosition(item, &r.top) != RtnOk)
        r.top = -1;
    if (item->flags & DlgLBoxFmultipleselect) {
        SHORT *lines = nullptr;
        GuiQueryListBoxIndices(item, &lines);
        for (MemIndex i = 0; i < MemListCount(lines); ++i)
            r.lines.push_back(lines[i]);
        MemListFree(lines);
    } else {
        SHORT line = -1;
        if (GuiQueryListBoxIndex(item, &line) == RtnOk && line >= 0)
            r.lines.push_back(line);
    }
    for (SHORT line : r.lines)
        r.texts.push_back(lineText(item, line, false));
    return r;
}

// Selects again what was selected, sending select only for a line whose text changed.
// False once the window is gone.
bool restoreListBox(DLGITMREC *item, const Remembered &r, const UpdateScope &scope)
{
    SHORT count = 0;
    if (GuiQueryListBoxCount(item, &count) != RtnOk || count <= 0)
        return true;
    const bool multiple = (item->flags & DlgLBoxFmultipleselect) != 0;
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
        SHORT line = r.lines[i];
        if (multiple && line >= count)
            continue;
        line = std::min<SHORT>(line, static_cast<SHORT>(count - 1));
        std::string now = lineText(item, line, false);
        bool changed = multiple ? !now.empty() && now != r.texts[i] : now != r.texts[i];
        GuiSelectListBoxLine(item, line, changed ? 1 : 0);
        if (!scope.live())
            return false;
    }
    if (r.top >= 0)
        GuiSetListBoxPosition(item, std::min<SHORT>(r.top, static_cast<SHORT>(count - 1)));
    return true;
}

// The pointer shows wait and the control does not repaint while it is refilled; both come
// back on every way out, the control only while its window exists.
class Frozen {
public:
    Frozen(DLGITMREC *item, const UpdateScope &scope) : item_(item), scope_(scope)
    {
        GuiSetCursorType(CursorTwait);
        GuiDisableDialogItemUpdate(item);
    }
    ~Frozen()
    {
        if (scope_.live())
            GuiEnableDialogItemUpdate(item_);
        GuiSetCursorType(CursorTdefault);
    }
    Frozen(const Frozen &) = delete;
    Frozen &operator=(const Frozen &) = delete;

private:
    DLGITMREC *item_;
    const UpdateScope &scope_;
};

// ---- First update ----------------------------------------------------------------------------

}  // namespace

bool dlgFirstUpdateChain(DLGITMREC *first, WNDLIVEREC live)
{
    for (DLGITMREC *item = first; item; item = item->next) {
        if (const DLGITEMCLASS *cls = dlgItemClass(item->itemClass); cls && cls->update)
            cls->update(1, item);
        if (!WndIsLive(live))
            return false;
        if (item->itemClass == DlgItmClassTgroup && !dlgFirstUpdateChain(item->u.group.firstChild, live))
            return false;
    }
    return true;
}

RtnStatus DlgCreateDialog(DLGREC *dialog)
{
    if (!dialog)
        return RtnError;
    DlgUpdateDialog(1, dialog);
    dlgFirstUpdateChain(dialog->firstItem, WndQueryLive(dialog->owner));
    return RtnOk;
}

RtnStatus DlgUpdateDialog(SHORT, DLGREC *dialog) { return dialog ? RtnOk : RtnError; }

// ---- Colours ---------------------------------------------------------------------------------

RtnStatus DlgGetDialogItemColor(SHORT firstUpdate, DLGITMREC *item, LONG *foreground, LONG *background,
                                LONG *border)
{
    LONG *outs[3] = {foreground, background, border};
    for (LONG *out : outs)
        if (out)
            *out = -1;
    if (!item || item->itemClass == DlgItmClassTgroup || item->itemClass == DlgItmClassTlistcolumn)
        return RtnError;
    const ClassColors *fw = classColorsOf(item);
    const COLORREC *recs[3] = {item->fgColor, item->bgColor, item->borderColor};
    const SHORT codes[3] = {fw ? fw->fg : SHORT{0}, fw ? fw->bg : SHORT{0}, fw ? fw->border : SHORT{0}};
    for (int i = 0; i < 3; ++i)
        if (outs[i])
            *outs[i] = colorOf(firstUpdate, recs[i], codes[i]);
    return RtnOk;
}

// ---- Updates by class ------------------------------------------------------------------------

RtnStatus DlgUpdateCheckBox(SHORT firstUpdate, DLGITMREC *item)
{
    if (!item)
        return RtnError;
    UpdateScope scope(item);
    if (!scope.entered())
        return RtnOk;
    applyPrivilege(firstUpdate, item);
    auto &box = item->u.checkBox;
    DlgText value, on;
    if (VarRetrieveVariable(firstUpdate, box.var, nullptr, DataTstring, value.out(), 0) == RtnOk &&
        dlgResolveText(box.onValue, &on)) {
        const bool wanted = value.get() && on.get() && std::strcmp(value.get(), on.get()) == 0;
        SHORT checked = 0;
        if (GuiQueryCheckBoxState(item, &checked) == RtnOk && (checked != 0) != wanted) {
            if (wanted)
                GuiSetCheckBoxState(item);
            else
                GuiClearCheckBoxState(item);
            if (!scope.live())
                return RtnOk;
        }
    }
    resolveBitmaps(box.bitmaps);
    DlgText label;
    resolveLabel(box.label, &label);
    const Colors c = colorsOf(firstUpdate, item);
    GuiModifyCheckBox(item, label.get(), c.fg, c.bg);
    return RtnOk;
}

RtnStatus DlgUpdateRadioButton(SHORT firstUpdate, DLGITMREC *item)
{
    if (!item)
        return RtnError;
    UpdateScope scope(item);
    if (!scope.entered())
        return RtnOk;
    applyPrivilege(firstUpdate, item);
    auto &radio = item->u.radioButton;
    DlgText value, own;
    if (VarRetrieveVariable(firstUpdate, radio.var, nullptr, DataTstring, value.out(), 0) == RtnOk &&
        dlgResolveText(radio.value, &own) && value.get() && own.get() && std::strcmp(value.get(), own.get()) == 0) {
        DlgSetClearRadios(item);
        if (!scope.live())
            return RtnOk;
    }
    resolveBitmaps(radio.bitmaps);
    DlgText label;
    resolveLabel(radio.label, &label);
    const Colors c = colorsOf(firstUpdate, item);
    GuiModifyRadioButton(item, label.get(), c.fg, c.bg);
    return RtnOk;
}

RtnStatus DlgUpdatePushButton(SHORT firstUpdate, DLGITMREC *item)
{
    if (!item)
        return RtnError;
    applyPrivilege(firstUpdate, item);
    resolveBitmaps(item->u.pushButton.bitmaps);
    DlgText label;
    resolveLabel(item->u.pushButton.label, &label);
    const Colors c = colorsOf(firstUpdate, item);
    GuiModifyPushButton(item, label.get(), c.fg, c.bg);
    return RtnOk;
}

RtnStatus DlgUpdateStatic(SHORT firstUpdate, DLGITMREC *item)
{
    if (!item)
        return RtnError;
    applyPrivilege(firstUpdate, item);
    resolveBitmap(item->u.staticText.bitmap);
    // Statics repaint their label themselves: it is resolved every time, literals too.
    DlgText label;
    dlgResolveText(item->u.staticText.label, &label);
    const Colors c = colorsOf(firstUpdate, item);
    GuiModifyStatic(item, label.get(), c.fg, c.bg, c.border);
    return RtnOk;
}

RtnStatus DlgUpdateEntryField(SHORT firstUpdate, DLGITMREC *item)
{
    if (!item)
        return RtnError;
    applyPrivilege(firstUpdate, item);
    const Colors c = colorsOf(firstUpdate, item);
    GuiModifyEntryField(item, c.fg, c.bg, c.border);
    auto &field = item->u.entryField;
    DlgText format;
    dlgResolveText(field.format, &format);
    if ((item->flags & DlgEntFmultiline) && VarIsArrayVariable(field.var)) {
        String *lines = nullptr;
        VarRetrieveVariables(field.var, format.get(), DataTstring, reinterpret_cast<void **>(&lines), 0);
        GuiSetEntryFieldLines(item, lines);
        MemListFreeFree(lines);
        return RtnOk;
    }
    DlgText value;
    if (VarRetrieveVariable(firstUpdate, field.var, format.get(), DataTstring, value.out(), 0) != RtnOk ||
        !value.get())
        return RtnOk;
    DlgText current;
    if (GuiQueryEntryFieldText(item, current.out()) != RtnOk || !current.get() ||
        std::strcmp(current.get(), value.get()) != 0)
        GuiSetEntryFieldText(item, value.get());
    return RtnOk;
}

RtnStatus DlgUpdateScrollBar(SHORT firstUpdate, DLGITMREC *item)
{
    if (!item)
        return RtnError;
    UpdateScope scope(item);
    if (!scope.entered())
        return RtnOk;
    applyPrivilege(firstUpdate, item);
    const Colors c = colorsOf(firstUpdate, item);
    GuiModifyScrollBar(item, c.fg, c.bg, c.border);
    float value = 0, current = 0;
    if (VarRetrieveVariable(firstUpdate, item->u.scrollBar.var, nullptr, DataTfloat, &value, 0) == RtnOk &&
        (GuiQueryScrollBarPos(item, &current) != RtnOk || current != value))
        GuiSetScrollBarPos(item, value);
    return RtnOk;
}

RtnStatus DlgUpdateListBox(SHORT firstUpdate, DLGITMREC *item)
{
    if (!item)
        return RtnError;
    UpdateScope scope(item);
    if (!scope.entered())
        return RtnOk;
    applyPrivilege(firstUpdate, item);
    Frozen frozen(item, scope);
    Remembered r;
    if (!firstUpdate)
        r = rememberListBox(item);
    GuiClearListBox(item);
    const Colors c = colorsOf(firstUpdate, item);
    GuiModifyListBox(item, c.fg, c.bg, c.border);
    RtnStatus rc = DlgUpdateList(item);
    if (!firstUpdate)
        restoreListBox(item, r, scope);
    return rc;
}

RtnStatus DlgUpdateComboBox(SHORT firstUpdate, DLGITMREC *item)
{
    if (!item)
        return RtnError;
    UpdateScope scope(item);
    if (!scope.entered())
        return RtnOk;
    applyPrivilege(firstUpdate, item);
    SHORT selected = -1;
    if (!firstUpdate && GuiQueryComboBoxIndex(item, &selected) != RtnOk)
        selected = -1;
    GuiClearComboBox(item);
    const Colors c = colorsOf(firstUpdate, item);
    GuiModifyComboBox(item, c.fg, c.bg, c.border);
    auto &box = item->u.comboBox;
    DlgText format;
    dlgResolveText(box.format, &format);
    if (!(item->flags & DlgCBoxFreadonly)) {
        DlgText value;
        if (VarRetrieveVariable(firstUpdate, box.var, format.get(), DataTstring, value.out(), 0) == RtnOk) {
            // The variable decides the entry text: the old selection is not restored.
            selected = -1;
            DlgText current;
            const char *wanted = value.get() ? value.get() : "";
            if (GuiQueryComboBoxText(item, current.out()) != RtnOk || !current.get() ||
                std::strcmp(current.get(), wanted) != 0)
                GuiSetComboBoxText(item, wanted);
        }
    }
    RtnStatus rc;
    {
        Frozen frozen(item, scope);
        rc = DlgUpdateList(item);
        SHORT count = 0;
        if (selected >= 0 && GuiQueryComboBoxCount(item, &count) == RtnOk && count > 0)
            GuiSelectComboBoxLine(item, std::min<SHORT>(selected, static_cast<SHORT>(count - 1)));
    }
    return rc;
}
