// PmControlOpsTest.cpp: the operations through which the runtime drives controls: what
// they change, what they hand out, the action messages of those that imitate a user's
// change, and the silence of every other change.
#include <QtTest/QTest>

#include <functional>
#include <limits>
#include <tuple>

#include "PmDialogFixture.h"

namespace {

using Routes = std::vector<std::pair<HandleType, ActMsgType>>;

// A test adds its items, calls make() to turn the records into controls, and then drives them
// through the Gui operations. FakeClearRecords() marks the point from which messages count.
class OpsTest : public DialogFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the window is made with what it sets up.
        DialogFixture::SetUp();
        w_ = dialogWindow(1);
    }

    // Adds an item to the window; call make() once all are there.
    DLGITMREC *add(DlgItmClassType itemClass, DlgItmFlags flags = DlgItmFtabstop, QRect design = {10, 10, 40, 30},
                   DLGITMREC *parent = nullptr)
    {
        // This makes the record only; there is no control until make(). Settings such as columns
        // or the scroll range go into the record in between. A list column names its list or combo
        // box as parent.
        return item(w_, itemClass, flags, design, parent);
    }

    void make()
    {
        ASSERT_TRUE(build(w_));
        show(w_);
    }

    static std::vector<std::string> lines(DLGITMREC *item, bool combo = false)
    {
        // Reads the lines back through the same query operations that the runtime uses, picking
        // the list box or combo box family by the flag.
        SHORT count = 0;
        (combo ? GuiQueryComboBoxCount : GuiQueryListBoxCount)(item, &count);
        std::vector<std::string> texts;
        for (SHORT i = 0; i < count; ++i) {
            // The query hands out a text for each line, so the holder is made anew in each round.
            OwnedText t;
            (combo ? GuiQueryComboBoxLine : GuiQueryListBoxLine)(item, i, &t.text);
            texts.push_back(t.str());
        }
        return texts;
    }

    static std::string entryText(DLGITMREC *item)
    {
        // Returns what the field gives back, which can differ from what it was given: blanks cut,
        // case changed, length limited.
        OwnedText t;
        GuiQueryEntryFieldText(item, &t.text);
        return t.str();
    }

    WNDREC *w_ = nullptr;
};

// ---- Lines ---------------------------------------------------------------------------------

TEST_F(OpsTest, ListBoxLinesInOrderOrSorted)
{
    DLGITMREC *sorted = add(DlgItmClassTlistbox, DlgLBoxFalphabetize);
    DLGITMREC *plain = add(DlgItmClassTlistbox);
    make();
    // The two boxes get the same lines with different line numbers, 0 and 3, and neither number
    // has an effect.
    for (const char *line : {"b", "a", "c", "B", "a"}) {
        EXPECT_EQ(GuiInsertListBoxLine(sorted, 0, line), RtnOk);
        EXPECT_EQ(GuiInsertListBoxLine(plain, 3, line), RtnOk);
    }
    // The line number places nothing; sorting folds case, as the file lists do (capitals
    // first among texts that differ only in case).
    EXPECT_EQ(lines(sorted), (std::vector<std::string>{"a", "a", "B", "b", "c"}));
    for (const char *line : {"Zebra", "apple", "banana", "Apple"})
        EXPECT_EQ(GuiInsertListBoxLine(sorted, 0, line), RtnOk);
    // Comparing plain character codes would put Apple, B and Zebra ahead of all the small letters.
    EXPECT_EQ(lines(sorted), (std::vector<std::string>{"a", "a", "Apple", "apple", "B", "b", "banana", "c",
                                                       "Zebra"}));
    // Clearing one box must leave the other's lines alone.
    GuiClearListBox(sorted);
    EXPECT_EQ(lines(plain), (std::vector<std::string>{"b", "a", "c", "B", "a"}));
    EXPECT_EQ(GuiInsertListBoxLine(plain, 0, nullptr), RtnError);

    EXPECT_EQ(GuiModifyListBoxLine(plain, 1, "x  "), RtnOk);
    EXPECT_EQ(GuiDeleteListBoxLine(plain, 0), RtnOk);
    EXPECT_EQ(lines(plain), (std::vector<std::string>{"x", "c", "B", "a"}));  // trailing blanks cut
    // With four lines the valid numbers are 0 to 3, so 4 is the first past the end.
    for (SHORT bad : {SHORT{-1}, SHORT{4}}) {
        EXPECT_EQ(GuiModifyListBoxLine(plain, bad, "y"), RtnError);
        EXPECT_EQ(GuiDeleteListBoxLine(plain, bad), RtnError);
        OwnedText t;
        EXPECT_EQ(GuiQueryListBoxLine(plain, bad, &t.text), RtnError);
        // A failed query leaves no text to free.
        EXPECT_EQ(t.text, nullptr);
    }
    EXPECT_EQ(GuiClearListBox(plain), RtnOk);
    EXPECT_TRUE(lines(plain).empty());
    EXPECT_EQ(GuiSetListBoxColumns(plain, 0, nullptr, nullptr), RtnOk);
}

TEST_F(OpsTest, LineLengthsAndSearches)
{
    DLGITMREC *list = add(DlgItmClassTlistbox);
    make();
    for (const char *line : {"Hello", "", "two  ", "World"})
        GuiInsertListBoxLine(list, 0, line);
    SHORT length = 99;
    EXPECT_EQ(GuiQueryListBoxLength(list, 0, &length), RtnOk);
    EXPECT_EQ(length, 5);
    EXPECT_EQ(GuiQueryListBoxLength(list, 2, &length), RtnOk);
    // The two trailing blanks count: 3 + 2.
    EXPECT_EQ(length, 5);  // the line as the control holds it
    // An empty line and a line that is not there both give 0 and -1.
    for (SHORT line : {SHORT{1}, SHORT{-1}, SHORT{9}}) {
        // Reset to 99 so that the 0 is seen to be written by the failing call itself.
        length = 99;
        EXPECT_EQ(GuiQueryListBoxLength(list, line, &length), RtnError);
        EXPECT_EQ(length, 0);
    }
    struct Row {
        const char *text;
        RtnStatus status;
        SHORT line;
    } const rows[] = {{"ell", RtnOk, 0}, {"ELL", RtnOk, -1}, {"o", RtnOk, 0}, {"orl", RtnOk, 3}, {nullptr, RtnError, -1}};
    for (const Row &row : rows) {
        SHORT line = 77;
        EXPECT_EQ(GuiFindListBoxLine(list, row.text, &line), row.status);
        EXPECT_EQ(line, row.line) << (row.text ? row.text : "null");
    }
}

TEST_F(OpsTest, SelectionsAndTheirNotifications)
{
    DLGITMREC *single = add(DlgItmClassTlistbox);
    // The column has the list box as parent, so a selection in the list must reach the column's
    // record as well.
    DLGITMREC *column = add(DlgItmClassTlistcolumn, 0, {}, single);
    DLGITMREC *multi = add(DlgItmClassTlistbox, DlgLBoxFmultipleselect);
    make();
    for (DLGITMREC *list : {single, multi})
        for (const char *line : {"a", "b", "c", "d"})
            GuiInsertListBoxLine(list, 0, line);
    SHORT line = 5;
    EXPECT_EQ(GuiQueryListBoxIndex(single, &line), RtnOk);
    // No selection is a normal answer, RtnOk with -1.
    EXPECT_EQ(line, -1);
    SHORT *indices = nullptr;
    // Lines without a selection give a list of no entries, which the caller frees; the empty box
    // at the end gives null.
    EXPECT_EQ(GuiQueryListBoxIndices(multi, &indices), RtnOk);
    EXPECT_EQ(MemListCount(indices), 0);
    MemListFree(indices);

    FakeClearRecords();
    // The last argument decides whether the selection is announced: 0 changes it silently, 1 sends
    // select as if the user had done it.
    EXPECT_EQ(GuiSelectListBoxLine(single, 1, 0), RtnOk);
    EXPECT_TRUE(itemRoutes().empty());
    EXPECT_EQ(GuiSelectListBoxLine(single, 2, 1), RtnOk);
    // The columns hear it first.
    EXPECT_EQ(itemRoutes(), (Routes{{column->handle, ActMsgTselect}, {single->handle, ActMsgTselect}}));
    GuiQueryListBoxIndex(single, &line);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(GuiSelectListBoxLine(single, 4, 1), RtnError);
    EXPECT_EQ(GuiDeselectListBoxLine(single, 2), RtnOk);
    GuiQueryListBoxIndex(single, &line);
    EXPECT_EQ(line, -1);

    FakeClearRecords();
    // Selected in the order 3, 0, 2, but handed out in ascending order.
    for (SHORT at : {SHORT{3}, SHORT{0}, SHORT{2}})
        GuiSelectListBoxLine(multi, at, 0);
    EXPECT_EQ(GuiQueryListBoxIndices(multi, &indices), RtnOk);
    ASSERT_EQ(MemListCount(indices), 3);
    EXPECT_EQ(std::vector<SHORT>(indices, indices + 3), (std::vector<SHORT>{0, 2, 3}));
    MemListFree(indices);
    GuiQueryListBoxIndex(multi, &line);
    // For a box with several selections the single index is the lowest.
    EXPECT_EQ(line, 0);
    EXPECT_TRUE(itemRoutes().empty());
    GuiClearListBox(multi);
    // A value that is neither null nor a real list, so the query is seen to set it to null. It
    // must not be read or freed.
    indices = reinterpret_cast<SHORT *>(1);
    EXPECT_EQ(GuiQueryListBoxIndices(multi, &indices), RtnOk);
    EXPECT_EQ(indices, nullptr);  // an empty box has no list
}

TEST_F(OpsTest, TopLine)
{
    DLGITMREC *list = add(DlgItmClassTlistbox, DlgItmFtabstop, {0, 0, 40, 20});
    make();
    SHORT top = 5;
    EXPECT_EQ(GuiQueryListBoxPosition(list, &top), RtnOk);
    // An empty box has no top line and says so with -1.
    EXPECT_EQ(top, -1);
    for (int i = 0; i < 40; ++i)
        GuiInsertListBoxLine(list, 0, ("line " + std::to_string(i)).c_str());
    EXPECT_EQ(GuiSetListBoxPosition(list, 10), RtnOk);
    EXPECT_EQ(GuiQueryListBoxPosition(list, &top), RtnOk);
    EXPECT_EQ(top, 10);
    // 40 is the number of lines; the last one is 39.
    EXPECT_EQ(GuiSetListBoxPosition(list, 40), RtnError);
    EXPECT_EQ(GuiSetListBoxPosition(list, -1), RtnError);
}

TEST_F(OpsTest, ComboBoxLinesLeaveItsEntryFieldAlone)
{
    // Three kinds: a sorted drop-down with a column, one with its list always shown, and a
    // drop-down whose text the user cannot edit.
    DLGITMREC *drop = add(DlgItmClassTcombobox, DlgItmFtabstop | DlgCBoxFdropdown | DlgCBoxFalphabetize);
    DLGITMREC *column = add(DlgItmClassTlistcolumn, 0, {}, drop);
    DLGITMREC *simple = add(DlgItmClassTcombobox);
    DLGITMREC *dropList = add(DlgItmClassTcombobox, DlgItmFtabstop | DlgCBoxFdropdown | DlgCBoxFreadonly);
    make();
    for (DLGITMREC *combo : {drop, simple, dropList}) {
        SCOPED_TRACE(combo->handle);
        // The text is set before the lines exist, so the checks after the loop show that inserting
        // neither selects a line nor replaces the text. This holds for the read-only kind too,
        // although no line says typed.
        EXPECT_EQ(GuiSetComboBoxText(combo, "typed  "), RtnOk);
        for (const char *line : {"pear", "apple", "fig"})
            EXPECT_EQ(GuiInsertComboBoxLine(combo, 0, line), RtnOk);
        SHORT index = 9;
        EXPECT_EQ(GuiQueryComboBoxIndex(combo, &index), RtnOk);
        EXPECT_EQ(index, -1);  // filling selects nothing
        OwnedText text;
        EXPECT_EQ(GuiQueryComboBoxText(combo, &text.text), RtnOk);
        EXPECT_EQ(text.str(), "typed");
        EXPECT_EQ(GuiSetComboBoxColumns(combo, 0, nullptr, nullptr), RtnOk);
    }
    EXPECT_EQ(lines(drop, true), (std::vector<std::string>{"apple", "fig", "pear"}));
    EXPECT_EQ(lines(simple, true), (std::vector<std::string>{"pear", "apple", "fig"}));

    FakeClearRecords();
    // There is no argument to keep this quiet: selecting a combo box line sends the messages, to
    // the column first as for list boxes.
    EXPECT_EQ(GuiSelectComboBoxLine(drop, 2), RtnOk);
    EXPECT_EQ(itemRoutes(), (Routes{{column->handle, ActMsgTselect}, {drop->handle, ActMsgTselect}}));
    OwnedText shown;
    GuiQueryComboBoxText(drop, &shown.text);
    // Selecting does copy the line into the entry field, unlike inserting, changing or deleting
    // lines.
    EXPECT_EQ(shown.str(), "pear");
    EXPECT_EQ(GuiSelectComboBoxLine(drop, 3), RtnError);

    // Changing or deleting lines keeps the entry text; the selected line deleted is no
    // selection.
    GuiSetComboBoxText(drop, "mine");
    EXPECT_EQ(GuiModifyComboBoxLine(drop, 2, "plum"), RtnOk);
    EXPECT_EQ(GuiDeleteComboBoxLine(drop, 0), RtnOk);
    SHORT index = 0;
    GuiQueryComboBoxIndex(drop, &index);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(GuiDeleteComboBoxLine(drop, 1), RtnOk);
    GuiQueryComboBoxIndex(drop, &index);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(GuiClearComboBox(drop), RtnOk);
    OwnedText kept;
    GuiQueryComboBoxText(drop, &kept.text);
    // The text has outlived a changed line, two deletions and the clearing of the whole box.
    EXPECT_EQ(kept.str(), "mine");
    SHORT line = 0;
    // This box is not sorted, so apple is still at 1, where it was inserted.
    EXPECT_EQ(GuiFindComboBoxLine(simple, "pp", &line), RtnOk);
    EXPECT_EQ(line, 1);
    SHORT length = 0;
    EXPECT_EQ(GuiQueryComboBoxLength(simple, 1, &length), RtnOk);
    EXPECT_EQ(length, 5);
    EXPECT_EQ(GuiSelectComboBoxLine(simple, 0), RtnOk);
    GuiQueryComboBoxIndex(simple, &index);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(GuiDeselectComboBoxLine(simple, 0), RtnOk);
    GuiQueryComboBoxIndex(simple, &index);
    EXPECT_EQ(index, -1);
}

// ---- Texts ---------------------------------------------------------------------------------

TEST_F(OpsTest, EntryFieldTextsWithCaseAndLimit)
{
    // Gives the name Five% a value. The field that has this name as its columns takes the value as
    // its text limit.
    FakeSetValue("Five%", "5");
    DLGITMREC *plain = add(DlgItmClassTentryfield);
    // With both case flags set, capitals win.
    DLGITMREC *upper = add(DlgItmClassTentryfield, DlgEntFuppercase | DlgEntFlowercase);
    DLGITMREC *lower = add(DlgItmClassTentryfield, DlgEntFlowercase);
    DLGITMREC *five = add(DlgItmClassTentryfield);
    // Must be set before make(), which builds the control from the record.
    five->u.entryField.columns = text("Five%");
    make();
    EXPECT_EQ(GuiSetEntryFieldText(plain, "ab  "), RtnOk);
    EXPECT_EQ(entryText(plain), "ab");
    // A null text is accepted and leaves the old text in place.
    EXPECT_EQ(GuiSetEntryFieldText(plain, nullptr), RtnOk);
    EXPECT_EQ(entryText(plain), "ab");
    GuiSetEntryFieldText(upper, "MiXed 1");
    EXPECT_EQ(entryText(upper), "MIXED 1");
    GuiSetEntryFieldText(lower, "MiXed 1");
    EXPECT_EQ(entryText(lower), "mixed 1");
    // At most the text limit comes back: 20 without a value.
    GuiSetEntryFieldText(plain, "abcdefghijklmnopqrstuvwxyz");
    // The alphabet has 26 letters, and the first 20, a to t, come back.
    EXPECT_EQ(entryText(plain), "abcdefghijklmnopqrst");
    GuiSetEntryFieldText(five, "123456789");
    EXPECT_EQ(entryText(five), "12345");
    EXPECT_EQ(GuiSetEntryFieldTextPosition(plain, 3), RtnOk);
    // A position far past the end is accepted as well.
    EXPECT_EQ(GuiSetEntryFieldTextPosition(plain, 999), RtnOk);
    // A single-line field has no lines.
    String *none = reinterpret_cast<String *>(1);
    EXPECT_EQ(GuiQueryEntryFieldLines(plain, &none), 0);
    EXPECT_EQ(none, nullptr);
}

TEST_F(OpsTest, MultiLineFieldLinesRoundTrip)
{
    FakeSetValue("Big%", "200");
    DLGITMREC *mle = add(DlgItmClassTentryfield, DlgItmFtabstop | DlgEntFmultiline | DlgEntFuppercase);
    // A limit of 200 keeps the default of 20 from interfering with the texts below.
    mle->u.entryField.columns = text("Big%");
    make();
    SHORT count = 9;
    EXPECT_EQ(GuiQueryEntryFieldCount(mle, &count), RtnOk);
    // An empty field counts 0 lines, not one empty line.
    EXPECT_EQ(count, 0);

    // The entries are separately allocated texts, and inserting can move the list, which is why
    // its address is passed. MemListMaxEntries as position appends.
    String *input = static_cast<String *>(MemListMalloc(DataTstring, 4, 0));
    for (const char *t : {"one\n", "two\r\n", "three"}) {
        String s = MemStrDup(t);
        MemListInsert(&input, MemListMaxEntries, &s);
    }
    String nothing = nullptr;
    // A null entry adds nothing to the text.
    MemListInsert(&input, MemListMaxEntries, &nothing);
    EXPECT_EQ(GuiSetEntryFieldLines(mle, input), RtnOk);
    // Frees the texts as well as the list. The field is read afterwards, so it must hold its own
    // copy.
    MemListFreeFree(input);
    // The carriage return of the second line is gone, and the case flag applies to lines as it
    // does to a whole text.
    EXPECT_EQ(entryText(mle), "ONE\nTWO\nTHREE");

    String *lines = nullptr;
    EXPECT_EQ(GuiQueryEntryFieldLines(mle, &lines), 3);
    ASSERT_EQ(MemListCount(lines), 3);
    // A line keeps its line end, so joining the three gives the text exactly. The last has none,
    // because the text has none there.
    EXPECT_EQ(std::vector<std::string>(lines, lines + 3), (std::vector<std::string>{"ONE\n", "TWO\n", "THREE"}));
    EXPECT_EQ(GuiQueryEntryFieldCount(mle, &count), RtnOk);
    EXPECT_EQ(count, 3);
    // Written back, the lines give the same text again.
    GuiSetEntryFieldText(mle, "");
    EXPECT_EQ(GuiSetEntryFieldLines(mle, lines), RtnOk);
    MemListFreeFree(lines);
    EXPECT_EQ(entryText(mle), "ONE\nTWO\nTHREE");
    EXPECT_EQ(GuiSetEntryFieldTextPosition(mle, 5), RtnOk);

    // A text that ends with a line end has no empty last line.
    GuiSetEntryFieldText(mle, "a\n\n");
    // Two line ends make two lines, the second holding nothing but its line end; no third, empty
    // one follows.
    EXPECT_EQ(GuiQueryEntryFieldLines(mle, &lines), 2);
    EXPECT_EQ(std::vector<std::string>(lines, lines + 2), (std::vector<std::string>{"A\n", "\n"}));
    MemListFreeFree(lines);
    // An empty or missing list changes nothing.
    String *empty = static_cast<String *>(MemListMalloc(DataTstring, 1, 0));
    EXPECT_EQ(GuiSetEntryFieldLines(mle, empty), RtnError);
    EXPECT_EQ(GuiSetEntryFieldLines(mle, nullptr), RtnError);
    // The list has no texts in it, so freeing the list alone is enough.
    MemListFree(empty);
    EXPECT_EQ(entryText(mle), "A\n\n");
}

// A multi-line field shows no more than it gives back: a text set past its limit is cut,
// so storing what it holds loses nothing the user did not see.
TEST_F(OpsTest, MultiLineFieldHoldsWhatItGivesBack)
{
    FakeSetValue("Five%", "5");
    DLGITMREC *mle = add(DlgItmClassTentryfield, DlgItmFtabstop | DlgEntFmultiline);
    mle->u.entryField.columns = text("Five%");
    make();
    // Reads the widget directly, while entryText goes through the query. Comparing the two shows
    // that the user sees exactly what will be stored.
    auto shown = [&] { return widget<QPlainTextEdit>(mle)->toPlainText().toStdString(); };
    EXPECT_EQ(GuiSetEntryFieldText(mle, "ab\ncdefgh"), RtnOk);
    // The line end counts as one character: a, b, line end, c, d make the five.
    EXPECT_EQ(shown(), "ab\ncd");
    EXPECT_EQ(entryText(mle), shown());

    String *input = static_cast<String *>(MemListMalloc(DataTstring, 2, 0));
    for (const char *t : {"one\n", "two"}) {
        String s = MemStrDup(t);
        MemListInsert(&input, MemListMaxEntries, &s);
    }
    EXPECT_EQ(GuiSetEntryFieldLines(mle, input), RtnOk);
    MemListFreeFree(input);
    // The limit applies to the joined lines: one and its line end take four characters, which
    // leaves one for the t.
    EXPECT_EQ(shown(), "one\nt");
    EXPECT_EQ(entryText(mle), shown());
    String *lines = nullptr;
    EXPECT_EQ(GuiQueryEntryFieldLines(mle, &lines), 2);
    // The lines are cut as well, so reading them gives no more than the field shows.
    EXPECT_EQ(std::vector<std::string>(lines, lines + 2), (std::vector<std::string>{"one\n", "t"}));
    MemListFreeFree(lines);
}

// ---- States and values ---------------------------------------------------------------------

TEST_F(OpsTest, CheckAndRadioStatesSendSelectOnlyWhenImitatingTheUser)
{
    DLGITMREC *check = add(DlgItmClassTcheckbox);
    DLGITMREC *radio = add(DlgItmClassTradiobutton);
    // A check box with the user-drawn flag must keep its state and send its message like an
    // ordinary one.
    DLGITMREC *drawn = add(DlgItmClassTcheckbox, DlgItmFtabstop | DlgChkFuserdrawn);
    make();
    SHORT state = 9;
    // One operation, the state it must leave and the messages it must send. The rows build on each
    // other: the second finds the box already checked, the third clears it.
    struct Row {
        RtnStatus (*op)(DLGITMREC *);
        DLGITMREC *item;
        SHORT state;
        std::vector<ActMsgType> routes;
    } const rows[] = {
        {GuiSetCheckBoxState, check, 1, {ActMsgTselect}},
        {GuiSetCheckBoxState, check, 1, {ActMsgTselect}},  // already checked: select again
        {GuiClearCheckBoxState, check, 0, {ActMsgTselect}},
        {GuiSetRadioButtonState, radio, 1, {ActMsgTselect}},
        {GuiClearRadioButtonState, radio, 0, {}},
        {GuiSetCheckBoxState, drawn, 1, {ActMsgTselect}},
    };
    for (const Row &row : rows) {
        FakeClearRecords();
        EXPECT_EQ(row.op(row.item), RtnOk);
        // Looks at the routes of this one item, after the records were cleared for the row.
        EXPECT_EQ(routesOf(row.item), row.routes);
        EXPECT_EQ((row.item->itemClass == DlgItmClassTradiobutton ? GuiQueryRadioButtonState : GuiQueryCheckBoxState)(
                      row.item, &state),
                  RtnOk);
        EXPECT_EQ(state, row.state);
    }
    // The route sees the new state, as the store-variable step reads it.
    SHORT seen = -1;
    FakeOnObjectRoute([&](void *record, ActMsgType) { GuiQueryCheckBoxState(static_cast<DLGITMREC *>(record), &seen); });
    GuiClearCheckBoxState(check);
    // The callback runs while the message is being sent. Reading 0 there means that the state was
    // changed first; in the other order a handler would store the old value.
    EXPECT_EQ(seen, 0);
}

TEST_F(OpsTest, ScrollBarValuesAreClampedAndSendPosition)
{
    DLGITMREC *bar = add(DlgItmClassTscrollbar);
    DLGITMREC *inverted = add(DlgItmClassTscrollbar, DlgSBarFinvert);
    // Low and high are the same here, a range of no width. Turning a value into a slider place
    // divides by the range, so this case has to be handled apart.
    FakeSetValue("Same!", "4");
    DLGITMREC *flat = add(DlgItmClassTscrollbar);
    flat->u.scrollBar.low = flat->u.scrollBar.high = text("Same!");
    make();
    // The value asked for, the value kept and the slider's place. The slider runs from 0 to 30000
    // over the range 0 to 100, so 12.5 gives 3750. The inverted bar counts from the other end:
    // 30000 - 7500 = 22500 for 25. The flat bar keeps its one value, 4, at place 0, and a value
    // that is not a number becomes the low end.
    struct Row {
        DLGITMREC *item;
        float set, stored;
        int slider;
    } const rows[] = {
        {bar, 150, 100, 30000}, {bar, 100, 100, 30000}, {bar, 50, 50, 15000}, {bar, -3, 0, 0},
        {bar, 12.5f, 12.5f, 3750}, {inverted, 25, 25, 22500}, {flat, 9, 4, 0},
        {bar, std::numeric_limits<float>::quiet_NaN(), 0, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.set);
        FakeClearRecords();
        EXPECT_EQ(GuiSetScrollBarPos(row.item, row.set), RtnOk);
        // Every call sends position, the same value as well.
        EXPECT_EQ(routesOf(row.item), std::vector<ActMsgType>{ActMsgTposition});
        // Starts outside the range, so a query that wrote nothing would be noticed.
        float value = -1;
        EXPECT_EQ(GuiQueryScrollBarPos(row.item, &value), RtnOk);
        EXPECT_FLOAT_EQ(value, row.stored);
        EXPECT_EQ(widget<QScrollBar>(row.item)->sliderPosition(), row.slider);
    }
    FakeClearRecords();
    // Sets the value without a message, for changes that do not imitate the user.
    EXPECT_EQ(PMSetScrollBarPos(bar, 10), RtnOk);
    EXPECT_TRUE(itemRoutes().empty());
}

// ---- Programmatic changes are silent -------------------------------------------------------

TEST_F(OpsTest, ProgrammaticChangesSendNothing)
{
    // The entry fields and combo boxes ask for modified messages, so a change wrongly taken for
    // the user's would show up.
    DLGITMREC *list = add(DlgItmClassTlistbox, DlgItmFtabstop | DlgLBoxFmultipleselect);
    add(DlgItmClassTlistcolumn, 0, {}, list);
    DLGITMREC *field = add(DlgItmClassTentryfield, DlgItmFtabstop | DlgEntFmodifiedmessage);
    DLGITMREC *mle = add(DlgItmClassTentryfield, DlgItmFtabstop | DlgEntFmultiline | DlgEntFmodifiedmessage);
    DLGITMREC *combo = add(DlgItmClassTcombobox, DlgItmFtabstop | DlgCBoxFdropdown | DlgCBoxFmodifiedmessage);
    DLGITMREC *simple = add(DlgItmClassTcombobox, DlgItmFtabstop | DlgCBoxFmodifiedmessage);
    DLGITMREC *bar = add(DlgItmClassTscrollbar);
    DLGITMREC *label = add(DlgItmClassTstatic, 0);
    make();
    // Taking the focus sends messages of its own, so the records are cleared after it.
    focus(list);
    FakeClearRecords();

    // A list box refilled while it has the focus, as a refresh does.
    GuiDisableDialogItemUpdate(list);
    GuiClearListBox(list);
    for (const char *line : {"x", "y", "z"})
        GuiInsertListBoxLine(list, 0, line);
    GuiSelectListBoxLine(list, 1, 0);
    GuiModifyListBoxLine(list, 1, "w");
    GuiDeselectListBoxLine(list, 1);
    GuiDeleteListBoxLine(list, 0);
    GuiSetListBoxPosition(list, 0);
    GuiModifyListBox(list, 0x112233, 0x445566, 0x778899);
    GuiEnableDialogItemUpdate(list);
    // Refilling must not lose the focus; the checks further down start from the list having it.
    EXPECT_EQ(QApplication::focusWidget(), widget(list));

    GuiSetEntryFieldText(field, "text");
    GuiSetEntryFieldText(mle, "multi\nline");
    GuiModifyEntryField(field, 0x102030, -1, -1);
    // The same steps run on a drop-down and on a plain combo box, since text and selection must
    // stay quiet in both.
    for (DLGITMREC *c : {combo, simple}) {
        GuiInsertComboBoxLine(c, 0, "one");
        GuiInsertComboBoxLine(c, 0, "two");
        GuiSetComboBoxText(c, "free");
        GuiModifyComboBoxLine(c, 0, "uno");
        GuiDeselectComboBoxLine(c, 0);
        GuiDeleteComboBoxLine(c, 1);
        GuiClearComboBox(c);
    }
    // The quiet variant; GuiSetScrollBarPos would send position and break the check below.
    PMSetScrollBarPos(bar, 40);
    GuiModifyScrollBar(bar, 0x123456, -1, -1);
    GuiModifyStatic(label, "label", -1, -1, -1);
    GuiSetDialogItemSize(label, 20, 10);
    GuiSetDialogItemPosition(label, 1, 1);
    // Lets pending events run first, so a message that comes only after the call has returned is
    // caught too.
    settle();
    EXPECT_TRUE(itemRoutes().empty());
    EXPECT_TRUE(FakeRoutes().empty());

    // Leaving the fields afterwards: the framework's texts were no change of the user's.
    focus(field);
    focus(mle);
    focus(combo);
    focus(list);
    for (DLGITMREC *i : {field, mle, combo})
        EXPECT_EQ(routesOf(i), (std::vector<ActMsgType>{ActMsgTgainfocus, ActMsgTlosefocus}));
}

// ---- Colours and labels --------------------------------------------------------------------

TEST_F(OpsTest, ColoursSetLeaveAndRemove)
{
    DLGITMREC *list = add(DlgItmClassTlistbox);
    DLGITMREC *button = add(DlgItmClassTpushbutton);
    DLGITMREC *bar = add(DlgItmClassTscrollbar);
    DLGITMREC *group = add(DlgItmClassTgroup, 0);
    make();
    // -7 is neither a colour nor one of the special values -1 and -2, so an output left alone can
    // be told from one that was written.
    LONG fg = -7, bg = -7, border = -7;
    EXPECT_EQ(GuiQueryDialogItemColor(list, &fg, &bg, &border), RtnOk);
    EXPECT_EQ(std::tuple(fg, bg, border), std::tuple(-7, -7, -7));  // nothing set: nothing changes

    EXPECT_EQ(GuiModifyListBox(list, 0x112233, 0x445566, 0x778899), RtnOk);
    EXPECT_EQ(GuiQueryDialogItemColor(list, &fg, &bg, &border), RtnOk);
    EXPECT_EQ(std::tuple(fg, bg, border), std::tuple(0x112233, 0x445566, 0x778899));
    // Selected lines show the two colours swapped.
    const QPalette p = widget(list)->palette();
    // Text and background set the first pair; the highlight takes the background's role from the
    // text colour and the other way round.
    EXPECT_EQ(PMRgbOf(p.color(QPalette::Text)), 0x112233);
    EXPECT_EQ(PMRgbOf(p.color(QPalette::Base)), 0x445566);
    EXPECT_EQ(PMRgbOf(p.color(QPalette::Highlight)), 0x112233);
    EXPECT_EQ(PMRgbOf(p.color(QPalette::HighlightedText)), 0x445566);

    // -1 leaves a colour, -2 removes it (and its highlight partner).
    const LONG inherited = PMRgbOf(client(w_)->palette().color(QPalette::Base));
    EXPECT_EQ(GuiModifyListBox(list, -1, -2, -1), RtnOk);
    fg = bg = border = -7;
    GuiQueryDialogItemColor(list, &fg, &bg, &border);
    // The background is no longer set, so the query leaves -7 there, while the two colours given
    // as -1 are unchanged.
    EXPECT_EQ(std::tuple(fg, bg, border), std::tuple(0x112233, -7, 0x778899));
    EXPECT_EQ(PMRgbOf(widget(list)->palette().color(QPalette::Base)), inherited);
    // The highlight depends on the text colour, which is still set, so it stays.
    EXPECT_EQ(PMRgbOf(widget(list)->palette().color(QPalette::Highlight)), 0x112233);

    // Buttons have no border colour; scroll bars no highlight.
    EXPECT_EQ(GuiModifyPushButton(button, "~Go", 0x010203, 0x040506), RtnOk);
    // The tilde that marks the shortcut letter becomes Qt's ampersand.
    EXPECT_EQ(widget<QAbstractButton>(button)->text(), QStringLiteral("&Go"));
    border = -7;
    // A caller that does not want a colour may pass null for it. The border keeps -7, as the
    // button has none.
    GuiQueryDialogItemColor(button, &fg, nullptr, &border);
    EXPECT_EQ(std::pair(fg, border), std::pair(0x010203, -7));
    // A null label keeps the old one, as -1 does for a colour.
    EXPECT_EQ(GuiModifyPushButton(button, nullptr, -1, -1), RtnOk);
    EXPECT_EQ(widget<QAbstractButton>(button)->text(), QStringLiteral("&Go"));
    EXPECT_EQ(GuiModifyScrollBar(bar, 0x0A0B0C, -1, 0x0D0E0F), RtnOk);
    GuiQueryDialogItemColor(bar, &fg, nullptr, &border);
    EXPECT_EQ(std::pair(fg, border), std::pair(0x0A0B0C, 0x0D0E0F));
    EXPECT_NE(PMRgbOf(widget(bar)->palette().color(QPalette::Highlight)), 0x0A0B0C);

    // A group has no control, so there are no colours to ask for.
    EXPECT_EQ(GuiQueryDialogItemColor(group, &fg, &bg, &border), RtnError);
    // An operation for another class finds no control of its kind.
    EXPECT_EQ(GuiModifyEntryField(list, 1, 2, 3), RtnError);
    EXPECT_EQ(GuiModifyStatic(button, "x", 1, 2, 3), RtnError);
}

// ---- Geometry ------------------------------------------------------------------------------

TEST_F(OpsTest, SizesAndPositionsKeepTheirLowerLeftCornerAndDesignValues)
{
    DLGITMREC *button = add(DlgItmClassTpushbutton, DlgItmFtabstop, {10, 20, 30, 10});
    make();
    // Negative sizes are refused as a whole: the valid half of the pair is not applied either.
    EXPECT_EQ(GuiSetDialogItemSize(button, -1, 5), RtnError);
    EXPECT_EQ(GuiSetDialogItemSize(button, 5, -1), RtnError);
    LONG x = 0, y = 0, cx = 0, cy = 0;
    GuiQueryDialogItemSize(button, &cx, &cy);
    EXPECT_EQ(QSize(cx, cy), QSize(30, 10));

    EXPECT_EQ(GuiSetDialogItemSize(button, 40, 20), RtnOk);
    GuiQueryDialogItemSize(button, &cx, &cy);
    GuiQueryDialogItemPosition(button, &x, &y);
    EXPECT_EQ(QRect(x, y, cx, cy), QRect(10, 20, 40, 20));
    // The client area is 200 x 100 pixels, two for each design unit. Width 40 becomes 80 and
    // height 20 becomes 40. Qt measures from the top, so the lower edge at 20 units puts the top
    // at 100 - 40 - 40 = 20.
    EXPECT_EQ(widget(button)->geometry(), QRect(20, 100 - 40 - 40, 80, 40));
    // The record follows the control; the next re-layout starts from these values and would
    // otherwise undo the change.
    EXPECT_EQ(QRect(button->x, button->y, button->cx, button->cy), QRect(10, 20, 40, 20));

    EXPECT_EQ(GuiSetDialogItemPosition(button, 5, 6), RtnOk);
    GuiQueryDialogItemPosition(button, &x, &y);
    EXPECT_EQ(QPoint(x, y), QPoint(5, 6));
    EXPECT_EQ(QPoint(button->x, button->y), QPoint(5, 6));

    // At another client size the design values are those that the re-layout turns into the
    // new geometry.
    frame(w_)->resize(400, 200);
    settle();
    EXPECT_EQ(GuiSetDialogItemSize(button, 20, 10), RtnOk);
    // The client is now twice its design size, so 20 x 10 is stored as 10 x 5. Storing 20 x 10
    // would make the next layout double it again.
    EXPECT_EQ(QSize(button->cx, button->cy), QSize(10, 5));
    frame(w_)->resize(200, 100);
    settle();
    GuiQueryDialogItemSize(button, &cx, &cy);
    // Back at the first size the stored values apply one to one.
    EXPECT_EQ(QSize(cx, cy), QSize(10, 5));
}

TEST_F(OpsTest, FocusEnablingVisibilityAndRepainting)
{
    DLGITMREC *a = add(DlgItmClassTentryfield, DlgItmFtabstop, {0, 0, 40, 8});
    DLGITMREC *b = add(DlgItmClassTpushbutton, DlgItmFtabstop, {0, 20, 40, 8});
    make();
    focus(a);
    // The first focus change has its own messages, which are not part of this check.
    FakeClearRecords();
    EXPECT_EQ(GuiSetItemFocus(b), RtnOk);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), widget(b));
    // The platform's focus change is a focus change of the items.
    EXPECT_EQ(itemRoutes(), (Routes{{a->handle, ActMsgTlosefocus}, {b->handle, ActMsgTgainfocus}}));

    EXPECT_EQ(GuiDisableDialogItem(a), RtnOk);
    EXPECT_FALSE(widget(a)->isEnabled());
    // The state is kept in the record's flags as well as in the widget, and the two must agree
    // after enabling too.
    EXPECT_TRUE(a->flags & DlgItmFdisabled);
    EXPECT_EQ(GuiEnableDialogItem(a), RtnOk);
    EXPECT_TRUE(widget(a)->isEnabled());
    EXPECT_FALSE(a->flags & DlgItmFdisabled);

    EXPECT_EQ(GuiHideDialogItem(a), RtnOk);
    EXPECT_FALSE(widget(a)->isVisible());
    EXPECT_EQ(GuiShowDialogItem(a), RtnOk);
    EXPECT_TRUE(widget(a)->isVisible());

    EXPECT_EQ(GuiDisableDialogItemUpdate(a), RtnOk);
    // Turning updates off stops the painting only; the item stays visible and enabled.
    EXPECT_FALSE(widget(a)->updatesEnabled());
    EXPECT_EQ(GuiEnableDialogItemUpdate(a), RtnOk);
    EXPECT_TRUE(widget(a)->updatesEnabled());
}

// ---- Items without a control ---------------------------------------------------------------

TEST_F(OpsTest, EveryOperationFailsQuietlyWithoutAControl)
{
    DLGITMREC *group = add(DlgItmClassTgroup, 0);
    DLGITMREC *field = add(DlgItmClassTentryfield);
    make();
    SHORT s = 0;
    LONG l = 0;
    float f = 0;
    // The outputs start as null, so the checks after the loop can tell that no failing call has
    // handed out memory.
    String text = nullptr;
    SHORT *shorts = nullptr;
    String *strings = nullptr;
    // Wraps calls of different shapes as functions of the item alone, so that one loop can run
    // them all. The results go into the shared variables above.
    const std::vector<std::function<RtnStatus(DLGITMREC *)>> ops = {
        [&](DLGITMREC *i) { return GuiQueryListBoxCount(i, &s); },
        [&](DLGITMREC *i) { return GuiInsertListBoxLine(i, 0, "x"); },
        [&](DLGITMREC *i) { return GuiSelectListBoxLine(i, 0, 1); },
        [&](DLGITMREC *i) { return GuiQueryListBoxIndices(i, &shorts); },
        [&](DLGITMREC *i) { return GuiQueryListBoxLine(i, 0, &text); },
        [&](DLGITMREC *i) { return GuiSetListBoxColumns(i, 0, nullptr, nullptr); },
        [&](DLGITMREC *i) { return GuiQueryComboBoxText(i, &text); },
        [&](DLGITMREC *i) { return GuiSelectComboBoxLine(i, 0); },
        [&](DLGITMREC *i) { return GuiSetComboBoxText(i, "x"); },
        [&](DLGITMREC *i) { return GuiSetEntryFieldText(i, "x"); },
        [&](DLGITMREC *i) { return GuiQueryEntryFieldText(i, &text); },
        [&](DLGITMREC *i) { return GuiSetEntryFieldLines(i, nullptr); },
        [&](DLGITMREC *i) { return GuiSetCheckBoxState(i); },
        [&](DLGITMREC *i) { return GuiQueryRadioButtonState(i, &s); },
        [&](DLGITMREC *i) { return GuiSetScrollBarPos(i, 1); },
        [&](DLGITMREC *i) { return GuiQueryScrollBarPos(i, &f); },
        [&](DLGITMREC *i) { return GuiModifyListBox(i, 1, 2, 3); },
        [&](DLGITMREC *i) { return GuiModifyCheckBox(i, "x", 1, 2); },
        [&](DLGITMREC *i) { return GuiModifyRadioButton(i, "x", 1, 2); },
        [&](DLGITMREC *i) { return GuiModifyComboBox(i, 1, 2, 3); },
        [&](DLGITMREC *i) { return GuiQueryDialogItemColor(i, &l, &l, &l); },
        [&](DLGITMREC *i) { return GuiQueryDialogItemSize(i, &l, &l); },
        [&](DLGITMREC *i) { return GuiSetDialogItemPosition(i, 1, 1); },
        [&](DLGITMREC *i) { return GuiSetItemFocus(i); },
        [&](DLGITMREC *i) { return GuiDisableDialogItem(i); },
        [&](DLGITMREC *i) { return GuiDisableDialogItemUpdate(i); },
    };
    FakeClearRecords();
    // A null item and a group, which has a record but no control, must be refused in the same way.
    for (DLGITMREC *i : {static_cast<DLGITMREC *>(nullptr), group})
        for (std::size_t k = 0; k < ops.size(); ++k)
            EXPECT_EQ(ops[k](i), RtnError) << k;
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(shorts, nullptr);
    // Hiding and showing differ from the rest: with no control there is nothing to do, and that
    // counts as success.
    EXPECT_EQ(GuiHideDialogItem(nullptr), RtnOk);
    EXPECT_EQ(GuiShowDialogItem(group), RtnOk);
    // This one returns a number of lines and not a status, so a missing control gives 0. The count
    // below reports RtnOk with 0.
    EXPECT_EQ(GuiQueryEntryFieldLines(group, &strings), 0);
    EXPECT_EQ(GuiQueryEntryFieldCount(nullptr, &s), RtnOk);
    EXPECT_EQ(s, 0);
    EXPECT_TRUE(itemRoutes().empty());
    // A field of another class is no list box.
    EXPECT_EQ(GuiInsertListBoxLine(field, 0, "x"), RtnError);
    EXPECT_EQ(GuiSetCheckBoxState(field), RtnError);
    // The failed attempt to disable the group must not have marked its record as disabled.
    EXPECT_FALSE(group->flags & DlgItmFdisabled);
}

}  // namespace
