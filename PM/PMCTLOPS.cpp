// PMCTLOPS.cpp: the operations through which the runtime drives dialog controls: lines of
// list boxes and combo boxes, texts of entry fields, check and radio states, scroll bar
// values, colours and labels, sizes and positions, focus, enabling, visibility and
// repainting.
//
// Every change runs under QSignalBlocker, so a control reports nothing for it. The
// operations that imitate a user's change send the item its action message explicitly:
// setting or clearing a check box and setting a radio button send select (2), setting a
// scroll bar's value position (6), both through DlgItemActMsgRouter; selecting a list box
// line with notification and selecting a combo box line send select through
// DlgItemMessageRouter, so that the item's list columns see it first.
//
// Texts and lists handed out are new (MEM) and the caller's. Line numbers are 16-bit, so a
// list holds at most 32767 lines. No state.
#include <QtCore/QSignalBlocker>
#include <QtGui/QTextBlock>
#include <QtWidgets/QAbstractItemView>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "DLGPRO.h"
#include "MEMPRO.h"
#include "PMCTL.h"

namespace {

// insertLine refuses a line once a list holds this many, so in a list it filled the highest line
// number is 32766 and the casts of counts and line numbers to SHORT lose nothing.
constexpr int kMaxLines = std::numeric_limits<SHORT>::max();
// The most strings a memory list holds.
constexpr int kMaxListStrings = 15998;

// ---- Helpers -------------------------------------------------------------------------------

// Blocks the signals of a control and of the widgets it is made of.
class Silence {
public:
    // The widget must not be null. findChildren goes down through all levels, so the entry field
    // or list inside a compound control is blocked as well. Only widgets are blocked: the models
    // behind Qt's item views are not widgets, so they still signal and the view follows the
    // change.
    explicit Silence(QWidget *widget)
    {
        block(widget);
        for (QWidget *child : widget->findChildren<QWidget *>())
            block(child);
    }

private:
    // Each blocker puts back the blocked state it found when it is destroyed, so a Silence inside
    // another one does not switch the signals on too early.
    void block(QObject *object) { blockers_.push_back(std::make_unique<QSignalBlocker>(object)); }
    std::vector<std::unique_ptr<QSignalBlocker>> blockers_;
};

// Sends an action message for an operation that imitates a user's change.
void route(DLGITMREC *item, ActMsgType msg, bool children)
{
    // While the item's window is being created nothing is sent, so states and selections set at
    // that time reach no handler. An owner without a slot does not stop the message. The callers
    // come here only after they have found the item's control, so the item is not null.
    const PMWNDREC *slot = PMWindowSlot(item->owner);
    if (slot && slot->creating)
        return;
    if (children)
        DlgItemMessageRouter(item, SysMsgTnone, nullptr, msg, nullptr);
    else
        DlgItemActMsgRouter(item, msg, nullptr);
}

String newString(const QString &text) { return MemStrDup(PMFromQString(text).c_str()); }

// Only the space character counts as a blank: "ab  " becomes "ab" and a text of spaces alone
// becomes empty, but a tab or line end at the end stays, and so do the blanks before it.
QString withoutTrailingBlanks(QString text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    text.truncate(n);
    return text;
}

// ASCII case conversion of entry field texts: capitals win over small letters.
QString casedText(const DLGITMREC *item, const char *text)
{
    // The text is converted before its case is changed, so the loop works on whole UTF-16 units
    // and not on bytes of the program's encoding. Letters outside A to Z, such as accented ones,
    // stay as they are, and the length never changes.
    QString s = PMToQString(text);
    const bool upper = item->flags & DlgEntFuppercase;
    const bool lower = !upper && (item->flags & DlgEntFlowercase);
    if (!upper && !lower)
        return s;
    for (QChar &ch : s) {
        const char16_t c = ch.unicode();
        if (upper && c >= u'a' && c <= u'z')
            ch = QChar(c - u'a' + u'A');
        else if (lower && c >= u'A' && c <= u'Z')
            ch = QChar(c - u'A' + u'a');
    }
    return s;
}

QString plainText(QString s)
{
    // The pairs must go first: replacing each "\r" first would turn "\r\n" into two line ends.
    // "a\r\nb\rc" becomes "a\nb\nc".
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    return s;
}

bool validLine(int line, int count) { return line >= 0 && line < count; }

// ---- Lines of list boxes and combo boxes ---------------------------------------------------

class Lines {
public:
    virtual ~Lines() = default;
    // The widget that insertLine, modifyLine, deleteLine and clearLines silence while they change
    // the list.
    virtual QWidget *widget() = 0;
    virtual int count() const = 0;
    virtual QString text(int line) const = 0;
    // Implementations check no line numbers. The shared functions below test them against count()
    // first; for an insertion, at may equal count(), which appends.
    virtual void insert(int at, const QString &text) = 0;
    virtual void setText(int line, const QString &text) = 0;
    virtual void remove(int line) = 0;
    virtual void clear() = 0;
};

class ListBoxLines final : public Lines {
public:
    explicit ListBoxLines(PmListBox *list) : list_(list) {}
    QWidget *widget() override { return list_; }
    int count() const override { return list_->count(); }
    // item() gives null for a line outside the list, so a number that has not passed validLine
    // would crash here and in setText.
    QString text(int line) const override { return list_->item(line)->text(); }
    void insert(int at, const QString &text) override { list_->insertItem(at, text); }
    void setText(int line, const QString &text) override { list_->item(line)->setText(text); }
    // takeItem hands the list's item over to the caller, so it must be deleted here or it would
    // leak.
    void remove(int line) override { delete list_->takeItem(line); }
    void clear() override { list_->clear(); }

private:
    PmListBox *list_;
};

// The entry field keeps its text whatever happens to the list, as on the platform (Qt's
// combo box would select its first line when filled and follow its current line).
class ComboLines final : public Lines {
public:
    // Both pointers lead to the same control: one gives its widget, the other its list operations.
    // comboLines gets the second from the first by a cast. Neither is owned.
    ComboLines(PmControl *control, PmComboOps *combo) : control_(control), combo_(combo) {}
    QWidget *widget() override { return control_->widget(); }
    int count() const override { return combo_->count(); }
    QString text(int line) const override { return combo_->lineText(line); }
    void insert(int at, const QString &text) override
    {
        // The guard needs a name: as an unnamed temporary it would be destroyed, and would restore
        // everything, before the line is inserted.
        const Keep keep(combo_);
        combo_->insertLine(at, text);
    }
    void setText(int line, const QString &text) override
    {
        const Keep keep(combo_);
        combo_->setLineText(line, text);
    }
    void remove(int line) override
    {
        const Keep keep(combo_, line);
        combo_->removeLine(line);
    }
    void clear() override { combo_->clearLines(); }

private:
    // Restores the selection (one that is removed becomes none) and the entry text.
    class Keep {
    public:
        // The state is taken in the constructor, so a guard must be created before the list is
        // touched. A removed line of -1 means that no line goes away and the selected number is
        // put back unchanged.
        explicit Keep(PmComboOps *combo, int removed = -1)
            : combo_(combo), text_(combo->entry()->text()), selected_(combo->selected()), removed_(removed)
        {
        }
        ~Keep()
        {
            int selected = selected_;
            if (removed_ >= 0 && selected == removed_)
                selected = -1;
            else if (removed_ >= 0 && selected > removed_)
                --selected;
            // The combo box is touched only if its selection differs from the wanted one. If none
            // is wanted, whatever line it has selected by now is deselected.
            if (combo_->selected() != selected) {
                if (selected >= 0)
                    combo_->select(selected);
                else
                    combo_->deselect(combo_->selected());
            }
            // The text comes last, because selecting or deselecting a line just above may itself
            // have changed the entry field.
            if (combo_->entry()->text() != text_)
                combo_->entry()->setText(text_);
        }
        // A copy would restore the same state a second time when it is destroyed, so copying is
        // ruled out.
        Keep(const Keep &) = delete;
        Keep &operator=(const Keep &) = delete;

    private:
        PmComboOps *combo_;
        QString text_;
        int selected_;
        int removed_;
    };

    PmControl *control_;
    PmComboOps *combo_;
};

// Returns null for an item that has no list box, and the shared functions below turn that into
// RtnError. Callers pass the result as listLines(item).get(): the temporary lives until the end of
// the whole expression, so the pointer is valid during the call but must not be kept.
std::unique_ptr<Lines> listLines(const DLGITMREC *item)
{
    if (auto *list = PMControlAs<PmListBox>(item))
        return std::make_unique<ListBoxLines>(list);
    return nullptr;
}

std::unique_ptr<Lines> comboLines(const DLGITMREC *item)
{
    PmControl *control = PMControlOf(item);
    // Casting a null pointer gives null, so an item without a control ends in the same null result
    // as one whose control is no combo box.
    if (auto *combo = dynamic_cast<PmComboOps *>(control))
        return std::make_unique<ComboLines>(control, combo);
    return nullptr;
}

RtnStatus queryCount(Lines *lines, SHORT *count)
{
    if (!lines)
        return RtnError;
    if (count)
        *count = static_cast<SHORT>(lines->count());
    return RtnOk;
}

// The length counts the bytes of the converted text, not its characters, and includes trailing
// blanks: for "ab  " it is 4, although queryLine hands out "ab". It is capped at 32767. An empty
// line gives RtnError with a length of 0, just as a line number outside the list does.
RtnStatus queryLength(Lines *lines, SHORT line, SHORT *length)
{
    if (length)
        *length = 0;
    if (!lines || !validLine(line, lines->count()))
        return RtnError;
    const std::size_t bytes = PMFromQString(lines->text(line)).size();
    if (length)
        *length = static_cast<SHORT>(std::min<std::size_t>(bytes, std::numeric_limits<SHORT>::max()));
    return bytes == 0 ? RtnError : RtnOk;
}

// The result pointer is cleared before any check, so after a failure the caller finds null there
// and not an old text.
RtnStatus queryLine(Lines *lines, SHORT line, String *text)
{
    if (text)
        *text = nullptr;
    if (!lines || !text || !validLine(line, lines->count()))
        return RtnError;
    *text = newString(withoutTrailingBlanks(lines->text(line)));
    return RtnOk;
}

// The order of sorted lists: case folded, as the file lists sort, so "apple" and "Apple"
// sit together before "banana"; texts that differ only in case in character order
// (capitals first), so the order is the same whatever order the lines came in.
int lineOrder(const QString &a, const QString &b)
{
    // Characters are compared by their codes, not by the rules of a language, so an accented
    // letter sorts behind "z".
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded : QString::compare(a, b, Qt::CaseSensitive);
}

// Appends the line, or puts it after the lines that sort at or before it.
RtnStatus insertLine(Lines *lines, const char *text, bool sorted)
{
    // The limit is tested before anything changes, so a full list stays as it was and the caller
    // gets RtnError.
    if (!lines || !text || lines->count() >= kMaxLines)
        return RtnError;
    const QString line = PMToQString(text);
    int at = lines->count();
    // The binary search relies on the lines being in lineOrder already. Below low all lines sort
    // at or before the new one, from high on all sort after it. Inserting "banana" into "Apple",
    // "banana", "cherry": mid 1 is equal, so low becomes 2; mid 2 sorts after, so high becomes 2;
    // the new line goes to 2, behind its equal.
    if (sorted) {
        int low = 0, high = lines->count();
        while (low < high) {
            const int mid = low + (high - low) / 2;
            if (lineOrder(lines->text(mid), line) <= 0)
                low = mid + 1;
            else
                high = mid;
        }
        at = low;
    }
    const Silence quiet(lines->widget());
    lines->insert(at, line);
    return RtnOk;
}

// The line keeps its number whatever its new text is; nothing is sorted again here, even in a list
// whose insertions are sorted.
RtnStatus modifyLine(Lines *lines, SHORT line, const char *text)
{
    if (!lines || !validLine(line, lines->count()))
        return RtnError;
    const Silence quiet(lines->widget());
    lines->setText(line, PMToQString(text));
    return RtnOk;
}

// The lines behind the deleted one move up, so a caller that deletes several by number should
// start with the highest.
RtnStatus deleteLine(Lines *lines, SHORT line)
{
    if (!lines || !validLine(line, lines->count()))
        return RtnError;
    const Silence quiet(lines->widget());
    lines->remove(line);
    return RtnOk;
}

RtnStatus clearLines(Lines *lines)
{
    if (!lines)
        return RtnError;
    const Silence quiet(lines->widget());
    lines->clear();
    return RtnOk;
}

RtnStatus findLine(Lines *lines, const char *text, SHORT *line)
{
    if (line)
        *line = -1;
    if (!lines || !text)
        return RtnError;
    const QString wanted = PMToQString(text);
    for (int i = 0; i < lines->count(); ++i)
        if (lines->text(i).contains(wanted, Qt::CaseSensitive)) {
            if (line)
                *line = static_cast<SHORT>(i);
            break;
        }
    return RtnOk;
}

// ---- Entry fields --------------------------------------------------------------------------

// A multi-line field's lines: its text blocks, each with its line end; a last empty block
// (after a final line end, or of an empty text) is no line.
QStringList fieldLines(const PmMultiLineEntry *field)
{
    QStringList lines;
    const QTextDocument *document = field->document();
    // A block's text comes without its line end, so the "\n" is added to each block but the last.
    // "a\n\nb" gives "a\n", "\n" and "b"; "a\n" gives just "a\n"; an empty field gives an empty
    // list.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const bool last = !block.next().isValid();
        if (last && block.text().isEmpty())
            break;
        lines.push_back(last ? block.text() : block.text() + u'\n');
    }
    return lines;
}

// The limit counts UTF-16 units of the Qt text, not the bytes of the converted one.
QString truncatedToLimit(const DLGITMREC *item, QString text)
{
    const int limit = PMTextLimit(item);
    if (text.size() > limit)
        text.truncate(limit);
    return text;
}

// A field holds no more than its text limit, whoever sets its text: what it shows is what
// reading it gives back (the single-line field's own maximum does the same).
void setFieldText(PmControl *control, const DLGITMREC *item, const QString &text)
{
    // The caller must have found the control already, as it is used here without a test. The
    // modified mark is cleared after each set, so a text the program sets does not look like an
    // edit by the user.
    const Silence quiet(control->widget());
    const QString held = truncatedToLimit(item, text);
    if (auto *single = dynamic_cast<PmEntryField *>(control)) {
        single->setText(held);
        single->setModified(false);
    } else if (auto *multi = dynamic_cast<PmMultiLineEntry *>(control)) {
        multi->setPlainText(held);
        multi->document()->setModified(false);
    }
}

// ---- Buttons -------------------------------------------------------------------------------

QAbstractButton *buttonOf(const DLGITMREC *item)
{
    PmControl *control = PMControlOf(item);
    auto *button = control ? dynamic_cast<QAbstractButton *>(control->widget()) : nullptr;
    // Demanding a checkable button keeps plain push buttons out, so setting or querying a state on
    // one gives RtnError. modifyButton does its own cast because it has to accept them.
    return button && button->isCheckable() ? button : nullptr;
}

RtnStatus setChecked(DLGITMREC *item, bool checked, bool notify)
{
    QAbstractButton *button = buttonOf(item);
    if (!button)
        return RtnError;
    {
        // The inner block ends the blocking before the message goes out, so whatever the handler
        // does to this button signals normally again.
        const QSignalBlocker quiet(button);
        button->setChecked(checked);
    }
    // The message depends on the notify argument alone, not on whether the state changed: setting
    // a box that is already checked sends select again.
    if (notify)
        route(item, ActMsgTselect, false);
    return RtnOk;
}

RtnStatus queryChecked(DLGITMREC *item, SHORT *state)
{
    QAbstractButton *button = buttonOf(item);
    if (!button)
        return RtnError;
    if (state)
        *state = button->isChecked() ? 1 : 0;
    return RtnOk;
}

// ---- Colours -------------------------------------------------------------------------------

// One colour argument: -1 leaves the parameters alone, -2 removes them, any other value is
// set unless it is set already.
bool applyColor(LONG value, LONG *parameter, LONG *pair)
{
    // The result says whether anything changed, which modifyColors uses to avoid needless
    // repainting. The pair, if given, gets the same value as the parameter, and a difference in
    // either of the two counts as a change.
    if (value == PmColorSystem)
        return false;
    if (value == PmColorDefault) {
        const bool had = *parameter != PmColorUnset || (pair && *pair != PmColorUnset);
        *parameter = PmColorUnset;
        if (pair)
            *pair = PmColorUnset;
        return had;
    }
    // Only the low 24 bits are kept, so 0x01FF0000 is stored as 0xFF0000. The comparison must use
    // the masked value, or setting the same colour again would look like a change.
    const LONG rgb = value & 0xFFFFFF;
    if (*parameter == rgb && (!pair || *pair == rgb))
        return false;
    *parameter = rgb;
    if (pair)
        *pair = rgb;
    return true;
}

// Says which colours beyond the foreground and background a kind of control takes.
struct ColorRule {
    bool highlight;  // the foreground and background also set the highlight pair
    bool border;
};

RtnStatus modifyColors(PmControl *control, const ColorRule &rule, LONG foreground, LONG background, LONG border)
{
    // Callers may pass the result of a failed cast straight in: a null control is answered here
    // with RtnError.
    if (!control)
        return RtnError;
    PmPresColors &c = control->colors();
    // The pair is crossed on purpose of the display: the foreground also becomes the highlight's
    // background and the background its foreground, so a selected line shows in reversed colours.
    bool changed = applyColor(foreground, &c.foreground, rule.highlight ? &c.hiliteBackground : nullptr);
    // The calls are joined with |= and not with ||, because || would skip this call, and leave the
    // background unset, whenever the foreground had changed.
    changed |= applyColor(background, &c.background, rule.highlight ? &c.hiliteForeground : nullptr);
    if (rule.border)
        changed |= applyColor(border, &c.border, nullptr);
    if (changed) {
        control->applyColors();
        control->widget()->update();
    }
    return RtnOk;
}

constexpr ColorRule kListColors{true, true};
constexpr ColorRule kScrollColors{false, true};
constexpr ColorRule kButtonColors{true, false};
constexpr ColorRule kStaticColors{false, true};

RtnStatus modifyButton(DLGITMREC *item, const char *label, LONG foreground, LONG background,
                       const BITMAP3STATEREC *bitmaps)
{
    PmControl *control = PMControlOf(item);
    auto *button = control ? dynamic_cast<QAbstractButton *>(control->widget()) : nullptr;
    if (!button)
        return RtnError;
    // The status can be ignored, since the control is known to exist. Buttons take no border
    // colour, so the argument that changes nothing is passed for it.
    modifyColors(control, kButtonColors, foreground, background, PmColorSystem);
    if (label)
        button->setText(PMButtonText(PMToQString(label)));
    // A button with at least one named bitmap is repainted even if neither its colours nor its
    // label changed.
    if (bitmaps && (bitmaps->normal.name || bitmaps->select.name || bitmaps->disable.name))
        button->update();
    return RtnOk;
}

// ---- Geometry ------------------------------------------------------------------------------

// The design client size of the item's window in pixels (for a size, without the
// decorations of a window whose design size is its frame's).
QPoint designClient(const PMWNDREC &slot, bool forSize)
{
    // The window must not be null; both callers test it first.
    const WNDREC *window = slot.window;
    QPoint pixels = PMDluToPixels(window->cx, window->cy);
    // If the design size is 300 pixels wide and the frame takes 4 on each side, the width for
    // scaling a control's size is 292. For a position the full 300 is used.
    if (forSize && (slot.wndFlags & WndFframesize))
        pixels -= QPoint(slot.decoLeft + slot.decoRight, slot.decoBottom + slot.decoTop);
    return pixels;
}

// The design value that keeps a value at the client's current size under re-layout;
// unchanged while the client has no size.
void keepDesign(SHORT *design, LONG value, LONG designPixels, LONG currentPixels)
{
    // If the design width is 400 pixels and the client is now 800 wide, a requested 100 units is
    // stored as 50, which the doubling at the next layout turns into 100 again. The product is
    // formed in 64 bits so that it cannot overflow before the division, which drops any fraction.
    if (currentPixels > 0)
        *design = PMToShort(std::int64_t{value} * designPixels / currentPixels);
}

}  // namespace

// ---- List boxes ----------------------------------------------------------------------------

RtnStatus GuiQueryListBoxCount(DLGITMREC *item, SHORT *count) { return queryCount(listLines(item).get(), count); }

// Looks at the selected state and not at the current row, because a row can be current without
// being selected. With several lines selected the lowest number is given; with none the line is -1
// and the status still RtnOk.
RtnStatus GuiQueryListBoxIndex(DLGITMREC *item, SHORT *line)
{
    if (line)
        *line = -1;
    auto *list = PMControlAs<PmListBox>(item);
    if (!list)
        return RtnError;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected()) {
            if (line)
                *line = static_cast<SHORT>(i);
            break;
        }
    return RtnOk;
}

RtnStatus GuiQueryListBoxIndices(DLGITMREC *item, SHORT **lines)
{
    if (lines)
        *lines = nullptr;
    auto *list = PMControlAs<PmListBox>(item);
    if (!list || !lines)
        return RtnError;
    // An empty list box gives RtnOk with a null result, while one that has lines but no selection
    // goes on and hands out the list made below.
    if (list->count() == 0)
        return RtnOk;
    auto *selected = static_cast<SHORT *>(MemListMalloc(DataTshort, 4, 0));
    // Selected lines beyond MemListMaxEntries are left out without an error. MemListInsert takes
    // the address of the pointer, so the result is handed out only after the last insertion.
    for (int i = 0; i < list->count() && MemListCount(selected) < MemListMaxEntries; ++i)
        if (list->item(i)->isSelected()) {
            const SHORT n = static_cast<SHORT>(i);
            MemListInsert(&selected, MemListMaxEntries, &n);
        }
    *lines = selected;
    return RtnOk;
}

RtnStatus GuiQueryListBoxLength(DLGITMREC *item, SHORT line, SHORT *length)
{
    return queryLength(listLines(item).get(), line, length);
}

RtnStatus GuiQueryListBoxLine(DLGITMREC *item, SHORT line, String *text)
{
    return queryLine(listLines(item).get(), line, text);
}

RtnStatus GuiInsertListBoxLine(DLGITMREC *item, SHORT, const char *text)
{
    // The position argument is ignored: the line is appended or sorted in by the item's flag
    // alone. The item is tested here because its flags are read before insertLine can refuse a
    // missing list.
    return insertLine(listLines(item).get(), text, item && (item->flags & DlgLBoxFalphabetize));
}

RtnStatus GuiModifyListBoxLine(DLGITMREC *item, SHORT line, const char *text)
{
    return modifyLine(listLines(item).get(), line, text);
}

RtnStatus GuiDeleteListBoxLine(DLGITMREC *item, SHORT line) { return deleteLine(listLines(item).get(), line); }
RtnStatus GuiClearListBox(DLGITMREC *item) { return clearLines(listLines(item).get()); }

RtnStatus GuiSelectListBoxLine(DLGITMREC *item, SHORT line, BOOL notify)
{
    auto *list = PMControlAs<PmListBox>(item);
    if (!list || !validLine(line, list->count()))
        return RtnError;
    {
        const Silence quiet(list);
        // In a multiple selection list the line joins those already selected; in the other modes
        // it replaces them. The lines' signals are blocked only inside this block, so the handler
        // of the message below meets a list that signals again.
        if (list->selectionMode() == QAbstractItemView::MultiSelection)
            list->setCurrentRow(line, QItemSelectionModel::Select);
        else
            list->setCurrentRow(line, QItemSelectionModel::ClearAndSelect);
    }
    if (notify)
        route(item, ActMsgTselect, true);
    return RtnOk;
}

RtnStatus GuiDeselectListBoxLine(DLGITMREC *item, SHORT line)
{
    auto *list = PMControlAs<PmListBox>(item);
    if (!list || !validLine(line, list->count()))
        return RtnError;
    const Silence quiet(list);
    // Clears only this line's selection; other selected lines stay selected, and a line that was
    // not selected stays so.
    list->item(line)->setSelected(false);
    return RtnOk;
}

RtnStatus GuiFindListBoxLine(DLGITMREC *item, const char *text, SHORT *line)
{
    return findLine(listLines(item).get(), text, line);
}

RtnStatus GuiSetListBoxPosition(DLGITMREC *item, SHORT line)
{
    auto *list = PMControlAs<PmListBox>(item);
    if (!list || !validLine(line, list->count()))
        return RtnError;
    const Silence quiet(list);
    list->setTopLine(line);
    return RtnOk;
}

RtnStatus GuiQueryListBoxPosition(DLGITMREC *item, SHORT *line)
{
    if (line)
        *line = -1;
    auto *list = PMControlAs<PmListBox>(item);
    if (!list)
        return RtnError;
    if (line)
        *line = static_cast<SHORT>(list->topLine());
    return RtnOk;
}

RtnStatus GuiSetListBoxColumns(DLGITMREC *item, SHORT, const SHORT *, const String *)
{
    return PMControlAs<PmListBox>(item) ? RtnOk : RtnError;
}

// ---- Combo boxes ---------------------------------------------------------------------------

RtnStatus GuiQueryComboBoxCount(DLGITMREC *item, SHORT *count) { return queryCount(comboLines(item).get(), count); }

RtnStatus GuiQueryComboBoxIndex(DLGITMREC *item, SHORT *line)
{
    if (line)
        *line = -1;
    auto *combo = PMControlAs<PmComboOps>(item);
    if (!combo)
        return RtnError;
    if (line)
        *line = static_cast<SHORT>(combo->selected());
    return RtnOk;
}

RtnStatus GuiQueryComboBoxLength(DLGITMREC *item, SHORT line, SHORT *length)
{
    return queryLength(comboLines(item).get(), line, length);
}

RtnStatus GuiQueryComboBoxLine(DLGITMREC *item, SHORT line, String *text)
{
    return queryLine(comboLines(item).get(), line, text);
}

RtnStatus GuiInsertComboBoxLine(DLGITMREC *item, SHORT, const char *text)
{
    return insertLine(comboLines(item).get(), text, item && (item->flags & DlgCBoxFalphabetize));
}

RtnStatus GuiModifyComboBoxLine(DLGITMREC *item, SHORT line, const char *text)
{
    return modifyLine(comboLines(item).get(), line, text);
}

RtnStatus GuiDeleteComboBoxLine(DLGITMREC *item, SHORT line) { return deleteLine(comboLines(item).get(), line); }
RtnStatus GuiClearComboBox(DLGITMREC *item) { return clearLines(comboLines(item).get()); }

RtnStatus GuiSelectComboBoxLine(DLGITMREC *item, SHORT line)
{
    PmControl *control = PMControlOf(item);
    auto *combo = dynamic_cast<PmComboOps *>(control);
    if (!combo || !validLine(line, combo->count()))
        return RtnError;
    {
        const Silence quiet(control->widget());
        combo->select(line);
        // Text that came into the entry field from the list is not an edit by the user, so the
        // modified mark is taken off before the item hears of the selection.
        combo->entry()->setModified(false);
    }
    route(item, ActMsgTselect, true);
    return RtnOk;
}

RtnStatus GuiDeselectComboBoxLine(DLGITMREC *item, SHORT line)
{
    PmControl *control = PMControlOf(item);
    auto *combo = dynamic_cast<PmComboOps *>(control);
    if (!combo || !validLine(line, combo->count()))
        return RtnError;
    const Silence quiet(control->widget());
    combo->deselect(line);
    return RtnOk;
}

RtnStatus GuiFindComboBoxLine(DLGITMREC *item, const char *text, SHORT *line)
{
    return findLine(comboLines(item).get(), text, line);
}

RtnStatus GuiSetComboBoxColumns(DLGITMREC *item, SHORT, const SHORT *, const String *)
{
    return PMControlAs<PmComboOps>(item) ? RtnOk : RtnError;
}

RtnStatus GuiSetComboBoxText(DLGITMREC *item, const char *text)
{
    PmControl *control = PMControlOf(item);
    auto *combo = dynamic_cast<PmComboOps *>(control);
    if (!combo)
        return RtnError;
    // A null text is accepted and changes nothing; an empty text clears the field.
    if (!text)
        return RtnOk;
    const Silence quiet(control->widget());
    combo->entry()->setText(PMToQString(text));
    combo->entry()->setModified(false);
    return RtnOk;
}

// The text is cut to the limit first and stripped of blanks afterwards, so blanks that the cut
// brings to the end go too: with a limit of 5, "abcd ef" becomes "abcd " and then "abcd".
// GuiQueryEntryFieldText works in the same order.
RtnStatus GuiQueryComboBoxText(DLGITMREC *item, String *text)
{
    if (text)
        *text = nullptr;
    auto *combo = PMControlAs<PmComboOps>(item);
    if (!combo || !text)
        return RtnError;
    *text = newString(withoutTrailingBlanks(truncatedToLimit(item, combo->entry()->text())));
    return RtnOk;
}

// ---- Entry fields --------------------------------------------------------------------------

RtnStatus GuiSetEntryFieldText(DLGITMREC *item, const char *text)
{
    PmControl *control = PMControlOf(item);
    if (!dynamic_cast<PmEntryField *>(control) && !dynamic_cast<PmMultiLineEntry *>(control))
        return RtnError;
    if (!text)
        return RtnOk;
    // Line ends are unified before setFieldText applies the limit, so a "\r\n" counts as one
    // character against it.
    setFieldText(control, item, plainText(casedText(item, text)));
    return RtnOk;
}

RtnStatus GuiQueryEntryFieldText(DLGITMREC *item, String *text)
{
    if (text)
        *text = nullptr;
    PmControl *control = PMControlOf(item);
    // An optional is used because an empty field is a valid answer and must differ from an item
    // that has no entry field at all, which is an error.
    std::optional<QString> whole;
    if (auto *single = dynamic_cast<PmEntryField *>(control))
        whole = single->text();
    else if (auto *multi = dynamic_cast<PmMultiLineEntry *>(control))
        whole = multi->toPlainText();
    if (!whole || !text)
        return RtnError;
    *text = newString(withoutTrailingBlanks(truncatedToLimit(item, *whole)));
    return RtnOk;
}

RtnStatus GuiSetEntryFieldTextPosition(DLGITMREC *item, SHORT offset)
{
    PmControl *control = PMControlOf(item);
    if (!control)
        return RtnError;
    const Silence quiet(control->widget());
    if (auto *single = dynamic_cast<PmEntryField *>(control)) {
        // Offsets outside the text are moved to its nearest end: in "hello" an offset of 9 becomes
        // 5 and -3 becomes 0.
        const int at = std::clamp<int>(offset, 0, static_cast<int>(single->text().size()));
        // From the end back to the offset, the field scrolls it to its first column.
        single->setCursorPosition(static_cast<int>(single->text().size()));
        single->setCursorPosition(at);
        return RtnOk;
    }
    if (auto *multi = dynamic_cast<PmMultiLineEntry *>(control)) {
        QTextCursor cursor = multi->textCursor();
        // Qt counts the closing paragraph separator as a character, so even an empty document has
        // one. The last valid cursor position is therefore the count less one.
        const int at = std::clamp<int>(offset, 0, std::max(0, multi->document()->characterCount() - 1));
        cursor.setPosition(at);
        multi->setTextCursor(cursor);
        // The scroll bar is set after the cursor, since setting the cursor may scroll the view on
        // its own.
        multi->verticalScrollBar()->setValue(cursor.block().blockNumber());
        return RtnOk;
    }
    return RtnError;
}

RtnStatus GuiSetEntryFieldLines(DLGITMREC *item, const String *lines)
{
    auto *field = PMControlAs<PmMultiLineEntry>(item);
    if (!field || MemListCount(lines) == 0)
        return RtnError;
    // The strings are joined as they are, with no line end added between them: each must bring its
    // own, as those from GuiQueryEntryFieldLines do. Null entries are skipped. Line ends are
    // unified after the joining, so a "\r" ending one string and a "\n" starting the next make one
    // line end.
    QString whole;
    for (MemIndex i = 0; i < MemListCount(lines); ++i)
        if (lines[i])
            whole += casedText(item, lines[i]);
    setFieldText(field, item, plainText(whole));
    return RtnOk;
}

// The status doubles as the number of lines. A caller that passes no result pointer just gets the
// count, capped like the list at kMaxListStrings. An item without a multi-line field gives RtnOk
// and not RtnError.
RtnStatus GuiQueryEntryFieldLines(DLGITMREC *item, String **lines)
{
    if (lines)
        *lines = nullptr;
    auto *field = PMControlAs<PmMultiLineEntry>(item);
    if (!field)
        return RtnOk;
    const QStringList texts = fieldLines(field);
    const int n = std::min<int>(static_cast<int>(texts.size()), kMaxListStrings);
    if (n <= 0 || !lines)
        return static_cast<RtnStatus>(std::max(0, n));
    auto *list = static_cast<String *>(MemListMalloc(DataTstring, static_cast<MemIndex>(n), 0));
    for (int i = 0; i < n; ++i) {
        String line = newString(texts[i]);
        MemListInsert(&list, MemListMaxEntries, &line);
    }
    *lines = list;
    return static_cast<RtnStatus>(n);
}

// An item that is no multi-line field reports 0 lines with RtnOk, so the status does not tell the
// two cases apart.
RtnStatus GuiQueryEntryFieldCount(DLGITMREC *item, SHORT *count)
{
    if (count)
        *count = 0;
    if (auto *field = PMControlAs<PmMultiLineEntry>(item); field && count)
        *count = static_cast<SHORT>(std::min<qsizetype>(fieldLines(field).size(), kMaxLines));
    return RtnOk;
}

// ---- Check boxes and radio buttons ---------------------------------------------------------

RtnStatus GuiSetCheckBoxState(DLGITMREC *item) { return setChecked(item, true, true); }
RtnStatus GuiClearCheckBoxState(DLGITMREC *item) { return setChecked(item, false, true); }
RtnStatus GuiQueryCheckBoxState(DLGITMREC *item, SHORT *state) { return queryChecked(item, state); }
RtnStatus GuiSetRadioButtonState(DLGITMREC *item) { return setChecked(item, true, true); }
RtnStatus GuiClearRadioButtonState(DLGITMREC *item) { return setChecked(item, false, false); }
RtnStatus GuiQueryRadioButtonState(DLGITMREC *item, SHORT *state) { return queryChecked(item, state); }

// ---- Scroll bars ---------------------------------------------------------------------------

int PMScrollSlider(const PmScrollBar &bar, float value, bool inverted)
{
    // The ends may be given in either order: with low 100 and high 0 the span is -100, and the
    // value 75 gives -25 / -100, a quarter of the slider range, as 25 does from 0 to 100.
    const double span = double{bar.high} - bar.low;
    int slider = 0;
    // A span of zero would divide by zero, and infinite or NaN values have no place on the bar;
    // the slider then stays at 0, which the inversion below turns into the far end. Clamping
    // before the cast keeps the double within the range of int.
    if (span != 0 && std::isfinite(span) && std::isfinite(value)) {
        const double s = std::trunc((double{value} - bar.low) * PmScrollBar::kSliderRange / span);
        slider = static_cast<int>(std::clamp(s, 0.0, double{PmScrollBar::kSliderRange}));
    }
    return inverted ? PmScrollBar::kSliderRange - slider : slider;
}

float PMScrollValue(const PmScrollBar &bar, int slider, bool inverted)
{
    // The reverse of PMScrollSlider: from low 10 to high 20, a quarter of the slider range gives
    // 12.5, or 17.5 if inverted. PMScrollSlider drops fractions, so a value sent through both can
    // come back slightly changed.
    int s = std::clamp(slider, 0, PmScrollBar::kSliderRange);
    if (inverted)
        s = PmScrollBar::kSliderRange - s;
    return static_cast<float>(bar.low + static_cast<double>(s) * (double{bar.high} - bar.low) / PmScrollBar::kSliderRange);
}

RtnStatus PMSetScrollBarPos(DLGITMREC *item, float value)
{
    auto *bar = PMControlAs<PmScrollBar>(item);
    if (!bar)
        return RtnError;
    // std::clamp needs its bounds in order, and the bar's ends may be reversed. NaN must be
    // replaced first, because it compares false with both bounds and would pass through the clamp.
    const float low = std::min(bar->low, bar->high), high = std::max(bar->low, bar->high);
    if (std::isnan(value))
        value = bar->low;
    // The value itself is kept beside the slider's whole-number position, so GuiQueryScrollBarPos
    // returns it without the slider's rounding.
    bar->current = std::clamp(value, low, high);
    const QSignalBlocker quiet(bar);
    bar->setValue(PMScrollSlider(*bar, bar->current, item->flags & DlgSBarFinvert));
    return RtnOk;
}

// Sends the message only after the new value is stored, so a handler that queries the position
// gets it. PMSetScrollBarPos does the same change without a message.
RtnStatus GuiSetScrollBarPos(DLGITMREC *item, float value)
{
    if (PMSetScrollBarPos(item, value) != RtnOk)
        return RtnError;
    route(item, ActMsgTposition, false);
    return RtnOk;
}

RtnStatus GuiQueryScrollBarPos(DLGITMREC *item, float *value)
{
    auto *bar = PMControlAs<PmScrollBar>(item);
    if (!bar)
        return RtnError;
    if (value)
        *value = bar->current;
    return RtnOk;
}

// ---- Colours and labels --------------------------------------------------------------------

RtnStatus GuiModifyListBox(DLGITMREC *item, LONG foreground, LONG background, LONG border)
{
    return modifyColors(PMControlAs<PmListBox>(item), kListColors, foreground, background, border);
}

RtnStatus GuiModifyEntryField(DLGITMREC *item, LONG foreground, LONG background, LONG border)
{
    PmControl *control = PMControlOf(item);
    if (!dynamic_cast<PmEntryField *>(control) && !dynamic_cast<PmMultiLineEntry *>(control))
        return RtnError;
    return modifyColors(control, kListColors, foreground, background, border);
}

RtnStatus GuiModifyComboBox(DLGITMREC *item, LONG foreground, LONG background, LONG border)
{
    PmControl *control = PMControlOf(item);
    return modifyColors(dynamic_cast<PmComboOps *>(control) ? control : nullptr, kListColors, foreground, background,
                        border);
}

RtnStatus GuiModifyScrollBar(DLGITMREC *item, LONG foreground, LONG background, LONG border)
{
    return modifyColors(PMControlAs<PmScrollBar>(item), kScrollColors, foreground, background, border);
}

RtnStatus GuiModifyPushButton(DLGITMREC *item, const char *label, LONG foreground, LONG background)
{
    // The bitmaps are read from the push button's part of the union before the control is looked
    // up, so the item must really be a push button. The same holds for the check box and radio
    // button calls with their own parts.
    return modifyButton(item, label, foreground, background, item ? item->u.pushButton.bitmaps : nullptr);
}

RtnStatus GuiModifyCheckBox(DLGITMREC *item, const char *label, LONG foreground, LONG background)
{
    return modifyButton(item, label, foreground, background, item ? item->u.checkBox.bitmaps : nullptr);
}

RtnStatus GuiModifyRadioButton(DLGITMREC *item, const char *label, LONG foreground, LONG background)
{
    return modifyButton(item, label, foreground, background, item ? item->u.radioButton.bitmaps : nullptr);
}

RtnStatus GuiModifyStatic(DLGITMREC *item, const char *label, LONG foreground, LONG background, LONG border)
{
    auto *text = PMControlAs<PmStatic>(item);
    if (!text)
        return RtnError;
    modifyColors(text, kStaticColors, foreground, background, border);
    if (label)
        text->setLabel(PMToQString(label));
    // A static item with a named bitmap is repainted even if its colours and label stay the same.
    if (item->u.staticText.bitmap.name)
        text->update();
    return RtnOk;
}

// A colour that was never set leaves the caller's variable untouched, so the caller should fill in
// its defaults before the call.
RtnStatus GuiQueryDialogItemColor(DLGITMREC *item, LONG *foreground, LONG *background, LONG *border)
{
    if (!item || item->itemClass == DlgItmClassTgroup || item->itemClass == DlgItmClassTlistcolumn)
        return RtnError;
    const PmControl *control = PMControlOf(item);
    if (!control)
        return RtnError;
    const PmPresColors &c = control->colors();
    if (foreground && c.foreground != PmColorUnset)
        *foreground = c.foreground;
    if (background && c.background != PmColorUnset)
        *background = c.background;
    if (border && c.border != PmColorUnset)
        *border = c.border;
    return RtnOk;
}

// ---- Size and position ---------------------------------------------------------------------

RtnStatus GuiQueryDialogItemSize(DLGITMREC *item, LONG *cx, LONG *cy)
{
    PmControl *control = PMControlOf(item);
    if (!control)
        return RtnError;
    const QRect pm = PMControlRect(control);
    const QPoint units = PMPixelsToDlu(pm.width(), pm.height());
    if (cx)
        *cx = units.x();
    if (cy)
        *cy = units.y();
    return RtnOk;
}

RtnStatus GuiQueryDialogItemPosition(DLGITMREC *item, LONG *x, LONG *y)
{
    PmControl *control = PMControlOf(item);
    if (!control)
        return RtnError;
    const QRect pm = PMControlRect(control);
    const QPoint units = PMPixelsToDlu(pm.x(), pm.y());
    if (x)
        *x = units.x();
    if (y)
        *y = units.y();
    return RtnOk;
}

RtnStatus GuiSetDialogItemSize(DLGITMREC *item, LONG cx, LONG cy)
{
    PmControl *control = PMControlOf(item);
    PMWNDREC *slot = control ? control->slot() : nullptr;
    if (!slot || !slot->window || cx < 0 || cy < 0)
        return RtnError;
    // The new size is stored in design units for the next layout, and the control is also resized
    // at once from the values given, which need no scaling.
    const QPoint design = designClient(*slot, true);
    keepDesign(&item->cx, cx, design.x(), slot->clientWidth);
    keepDesign(&item->cy, cy, design.y(), slot->clientHeight);
    // The lower-left corner stays.
    QRect pm = PMControlRect(control);
    // The rectangle's y counts from the bottom, so setSize, which keeps the rectangle's x and y,
    // lets the control grow upwards and to the right.
    const QPoint size = PMDluToPixels(cx, cy);
    pm.setSize(QSize(size.x(), size.y()));
    PMPlaceControl(control, pm);
    return RtnOk;
}

RtnStatus GuiSetDialogItemPosition(DLGITMREC *item, LONG x, LONG y)
{
    PmControl *control = PMControlOf(item);
    PMWNDREC *slot = control ? control->slot() : nullptr;
    // Unlike a size, a position may be negative, so x and y are not tested.
    if (!slot || !slot->window)
        return RtnError;
    const QPoint design = designClient(*slot, false);
    keepDesign(&item->x, x, design.x(), slot->clientWidth);
    keepDesign(&item->y, y, design.y(), slot->clientHeight);
    QRect pm = PMControlRect(control);
    pm.moveTo(PMDluToPixels(x, y));
    PMPlaceControl(control, pm);
    return RtnOk;
}

// ---- Focus, enabling, visibility and repainting --------------------------------------------

RtnStatus GuiSetItemFocus(DLGITMREC *item)
{
    PmControl *control = PMControlOf(item);
    if (!control)
        return RtnError;
    // Qt ignores this for a disabled widget, and the status is RtnOk all the same.
    control->widget()->setFocus(Qt::OtherFocusReason);
    return RtnOk;
}

RtnStatus GuiDisableDialogItem(DLGITMREC *item)
{
    PmControl *control = PMControlOf(item);
    if (!control)
        return RtnError;
    // If the widget has the focus, Qt takes it away on disabling. The item's flag is changed
    // together with the widget, here and in GuiEnableDialogItem, so that the two agree.
    control->widget()->setEnabled(false);
    item->flags |= DlgItmFdisabled;
    return RtnOk;
}

RtnStatus GuiEnableDialogItem(DLGITMREC *item)
{
    PmControl *control = PMControlOf(item);
    if (!control)
        return RtnError;
    control->widget()->setEnabled(true);
    item->flags &= ~DlgItmFdisabled;
    return RtnOk;
}

// An item without a control gives RtnOk here and in GuiShowDialogItem, while enabling or disabling
// one is an error.
RtnStatus GuiHideDialogItem(DLGITMREC *item)
{
    if (PmControl *control = PMControlOf(item))
        control->widget()->hide();
    return RtnOk;
}

RtnStatus GuiShowDialogItem(DLGITMREC *item)
{
    if (PmControl *control = PMControlOf(item))
        control->widget()->show();
    return RtnOk;
}

// The control stays where it is and keeps the focus: only its repainting stops. (Hiding it
// would move a Qt focus away, and with it send lose and gain focus at every refresh.)
RtnStatus GuiDisableDialogItemUpdate(DLGITMREC *item)
{
    PmControl *control = PMControlOf(item);
    if (!control)
        return RtnError;
    // This is a switch and not a counter: after several calls a single GuiEnableDialogItemUpdate
    // turns repainting on again.
    control->widget()->setUpdatesEnabled(false);
    return RtnOk;
}

RtnStatus GuiEnableDialogItemUpdate(DLGITMREC *item)
{
    PmControl *control = PMControlOf(item);
    if (!control)
        return RtnError;
    control->widget()->setUpdatesEnabled(true);
    // Asks for one repaint of the whole control, which shows everything that changed while
    // repainting was off.
    control->widget()->update();
    return RtnOk;
}
