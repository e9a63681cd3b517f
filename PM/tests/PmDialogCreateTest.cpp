// PmDialogCreateTest.cpp: the controls that a dialog's items get: class and styles from
// the item class and flags, placement in dialog units from the lower-left corner, the
// changes made to live items, defaults, the initial focus and the default push button.
#include <QtWidgets/QAbstractItemView>

#include <functional>
#include <tuple>

#include "PmDialogFixture.h"

namespace {

using CreateTest = DialogFixture;

// Each row of the table becomes one item in a single dialog, and a dynamic_cast then tells which
// control class it got. The two links checked are the item's handle, which must resolve to the
// widget, and the control's dialogItem(), which must lead back to the same item.
TEST_F(CreateTest, EachItemClassGetsItsControlAndBothLinks)
{
    WNDREC *w = dialogWindow(1);
    struct Row {
        DlgItmClassType itemClass;
        DlgItmFlags flags;
        std::function<bool(QWidget *)> isExpected;
    };
    // The flags matter as much as the class. An entry field turns into PmMultiLineEntry with the
    // multi-line flag, a check box with a 3D border into the same PmUserButton that user-drawn
    // buttons get, and a combo box without the drop-down flag into PmSimpleCombo.
    const Row rows[] = {
        {DlgItmClassTlistbox, 0, [](QWidget *c) { return dynamic_cast<PmListBox *>(c) != nullptr; }},
        {DlgItmClassTpushbutton, 0, [](QWidget *c) { return dynamic_cast<PmPushButton *>(c) != nullptr; }},
        {DlgItmClassTpushbutton, DlgBtnFuserdrawn, [](QWidget *c) { return dynamic_cast<PmUserButton *>(c) != nullptr; }},
        {DlgItmClassTentryfield, 0, [](QWidget *c) { return dynamic_cast<PmEntryField *>(c) != nullptr; }},
        {DlgItmClassTentryfield, DlgEntFmultiline, [](QWidget *c) { return dynamic_cast<PmMultiLineEntry *>(c) != nullptr; }},
        {DlgItmClassTcheckbox, 0, [](QWidget *c) { return dynamic_cast<PmCheckBox *>(c) != nullptr; }},
        {DlgItmClassTcheckbox, DlgChkF3dborder, [](QWidget *c) { return dynamic_cast<PmUserButton *>(c) != nullptr; }},
        {DlgItmClassTradiobutton, 0, [](QWidget *c) { return dynamic_cast<PmRadioButton *>(c) != nullptr; }},
        {DlgItmClassTradiobutton, DlgRadFuserdrawn, [](QWidget *c) { return dynamic_cast<PmUserButton *>(c) != nullptr; }},
        {DlgItmClassTscrollbar, 0, [](QWidget *c) { return dynamic_cast<PmScrollBar *>(c) != nullptr; }},
        {DlgItmClassTstatic, 0, [](QWidget *c) { return dynamic_cast<PmStatic *>(c) != nullptr; }},
        {DlgItmClassTcombobox, DlgCBoxFdropdown, [](QWidget *c) { return dynamic_cast<PmComboBox *>(c) != nullptr; }},
        {DlgItmClassTcombobox, 0, [](QWidget *c) { return dynamic_cast<PmSimpleCombo *>(c) != nullptr; }},
    };
    // Runs parallel to rows: made[i] is the item of rows[i], which the checking loop relies on.
    std::vector<DLGITMREC *> made;
    for (const Row &row : rows)
        made.push_back(item(w, row.itemClass, row.flags));
    DLGITMREC *group = item(w, DlgItmClassTgroup, 0);
    DLGITMREC *list = item(w, DlgItmClassTlistbox, 0);
    // The last argument makes the list box the parent of the column. Neither this column nor the
    // group above has a control of its own, so their handles must still be 0 after the build.
    DLGITMREC *column = item(w, DlgItmClassTlistcolumn, 0, {0, 0, 0, 0}, list);
    ASSERT_TRUE(build(w));

    EXPECT_EQ(dialog(w)->system, w->system);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        DLGITMREC *it = made[i];
        // These two checks are fatal because the lines after them use the handle and dereference
        // the control.
        ASSERT_NE(it->system, 0u);
        QWidget *control = PMHandleLookup<QWidget>(it->system);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(rows[i].isExpected(control));
        EXPECT_EQ(PMControlOfWidget(control)->dialogItem(), it);
        EXPECT_EQ(control->parentWidget(), client(w));
        // isVisibleTo asks whether the control would show once the client does, so it holds
        // although this dialog has never been shown.
        EXPECT_TRUE(control->isVisibleTo(client(w)));
    }
    EXPECT_EQ(group->system, 0u);
    EXPECT_EQ(column->system, 0u);
}

// One item per combination of flags, read back through the Qt base classes of the controls. Most
// flags have a counterpart without the flag, so that a style which is merely always on would fail.
TEST_F(CreateTest, StylesFollowTheFlags)
{
    WNDREC *w = dialogWindow(1);
    DLGITMREC *multiSel = item(w, DlgItmClassTlistbox, DlgLBoxFmultipleselect | DlgLBoxFhorizontalscrollbar);
    DLGITMREC *single = item(w, DlgItmClassTlistbox, 0);
    DLGITMREC *readOnly = item(w, DlgItmClassTentryfield, DlgEntFreadonly | DlgEntFrightalign | DlgEntFborder);
    DLGITMREC *hidden = item(w, DlgItmClassTentryfield, DlgEntFhidden | DlgEntFcenter);
    DLGITMREC *mle = item(w, DlgItmClassTentryfield, DlgEntFmultiline | DlgEntFwordwrap | DlgEntFverticalscrollbar);
    DLGITMREC *mleH = item(w, DlgItmClassTentryfield, DlgEntFmultiline | DlgEntFhorizontalscrollbar | DlgEntFreadonly);
    DLGITMREC *dropList = item(w, DlgItmClassTcombobox, DlgCBoxFdropdown | DlgCBoxFreadonly);
    DLGITMREC *dropDown = item(w, DlgItmClassTcombobox, DlgCBoxFdropdown);
    DLGITMREC *radio = item(w, DlgItmClassTradiobutton, 0);
    DLGITMREC *label = item(w, DlgItmClassTstatic, DlgItmFtabstop);
    ASSERT_TRUE(build(w));

    EXPECT_EQ(widget<QListWidget>(multiSel)->selectionMode(), QAbstractItemView::MultiSelection);
    EXPECT_EQ(widget<QListWidget>(multiSel)->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(widget<QListWidget>(single)->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(widget<QListWidget>(single)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    auto *ro = widget<QLineEdit>(readOnly);
    EXPECT_TRUE(ro->isReadOnly());
    // alignment() also carries the vertical bits, so the horizontal one is tested with a mask
    // instead of being compared for equality.
    EXPECT_TRUE(ro->alignment() & Qt::AlignRight);
    EXPECT_TRUE(ro->hasFrame());
    auto *pw = widget<QLineEdit>(hidden);
    EXPECT_EQ(pw->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(pw->alignment() & Qt::AlignHCenter);
    EXPECT_FALSE(pw->hasFrame());
    EXPECT_EQ(pw->maxLength(), 20);  // no text-limit value

    auto *wrap = widget<QPlainTextEdit>(mle);
    EXPECT_EQ(wrap->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(wrap->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(wrap->isReadOnly());
    auto *noWrap = widget<QPlainTextEdit>(mleH);
    EXPECT_EQ(noWrap->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(noWrap->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(noWrap->isReadOnly());

    // Both drop-down combo boxes are editable in Qt's sense, since lineEdit() would otherwise
    // return null. The read-only kind differs by a read-only line edit.
    EXPECT_TRUE(widget<QComboBox>(dropList)->lineEdit()->isReadOnly());
    EXPECT_FALSE(widget<QComboBox>(dropDown)->lineEdit()->isReadOnly());
    // With Qt's default policy, Enter in the field would add the typed text to the list as a new
    // line.
    EXPECT_EQ(widget<QComboBox>(dropDown)->insertPolicy(), QComboBox::NoInsert);
    // Qt would otherwise uncheck sibling radio buttons by itself. Here the clearing of the others
    // is left to the framework, as the radio button test in PmDialogEventTest.cpp shows.
    EXPECT_FALSE(widget<QRadioButton>(radio)->autoExclusive());
    EXPECT_EQ(widget(label)->focusPolicy(), Qt::NoFocus);  // statics are never tab stops
}

// Item coordinates count upwards from the lower edge and Qt's count downwards from the top, so the
// conversion needs the client's height as well as the pixels per unit.
TEST_F(CreateTest, ControlsArePlacedInDialogUnitsFromTheLowerLeftCorner)
{
    WNDREC *w = dialogWindow(1);
    DLGITMREC *button = item(w, DlgItmClassTpushbutton, 0, {10, 20, 30, 12});
    ASSERT_TRUE(build(w));
    // 2 x 2 pixels per unit in a client 100 pixels high: the lower edge 40 pixels up.
    EXPECT_EQ(widget(button)->geometry(), QRect(20, 100 - 40 - 24, 60, 24));
    // The queries answer in dialog units, not in pixels, and must give back exactly the rectangle
    // that the item was declared with.
    LONG x = 0, y = 0, cx = 0, cy = 0;
    EXPECT_EQ(GuiQueryDialogItemPosition(button, &x, &y), RtnOk);
    EXPECT_EQ(GuiQueryDialogItemSize(button, &cx, &cy), RtnOk);
    EXPECT_EQ(QRect(x, y, cx, cy), QRect(10, 20, 30, 12));
}

// The border takes 2 units on each of the four sides and is subtracted from the item record
// itself: x 10 + 2 = 12, y 20 + 2 = 22, cx 100 - 4 = 96, cy 12 - 4 = 8. Later size queries
// therefore report the inner size.
TEST_F(CreateTest, BorderedEntryFieldShrinksItsLiveItem)
{
    WNDREC *w = dialogWindow(1);
    DLGITMREC *field = item(w, DlgItmClassTentryfield, DlgEntFborder, {10, 20, 100, 12});
    DLGITMREC *tiny = item(w, DlgItmClassTentryfield, DlgEntFborder, {0, 0, 3, 2});
    ASSERT_TRUE(build(w));
    EXPECT_EQ(QRect(field->x, field->y, field->cx, field->cy), QRect(12, 22, 96, 8));
    LONG cx = 0, cy = 0;
    GuiQueryDialogItemSize(field, &cx, &cy);
    EXPECT_EQ(QSize(cx, cy), QSize(96, 8));
    // An item smaller than its border keeps a size of 0, never a negative one.
    EXPECT_EQ(QSize(tiny->cx, tiny->cy), QSize(0, 0));
}

// The limit is the value of the item's columns text, whether that is a variable or a literal. A
// value of 0 or no text at all falls back to 20 characters.
TEST_F(CreateTest, TextLimitComesFromTheItemsValue)
{
    FakeSetValue("Limit%", "5");
    FakeSetValue("Zero%", "0");
    WNDREC *w = dialogWindow(1);
    DLGITMREC *five = item(w, DlgItmClassTentryfield, 0);
    five->u.entryField.columns = text("Limit%");
    DLGITMREC *zero = item(w, DlgItmClassTentryfield, 0);
    zero->u.entryField.columns = text("Zero%");
    DLGITMREC *literalLimit = item(w, DlgItmClassTcombobox, DlgCBoxFdropdown);
    // A combo box has its limit in its own part of the item record, u.comboBox, not in
    // u.entryField.
    literalLimit->u.comboBox.columns = literal("7");
    DLGITMREC *mle = item(w, DlgItmClassTentryfield, DlgEntFmultiline);
    ASSERT_TRUE(build(w));
    EXPECT_EQ(widget<QLineEdit>(five)->maxLength(), 5);
    EXPECT_EQ(widget<QLineEdit>(zero)->maxLength(), 20);  // no room at all makes no field
    EXPECT_EQ(widget<QComboBox>(literalLimit)->lineEdit()->maxLength(), 7);
    // QPlainTextEdit has no maximum length property, so the control keeps the limit itself and is
    // asked for it directly.
    EXPECT_EQ(dynamic_cast<PmMultiLineEntry *>(PMControlOf(mle))->textLimit(), 20);
}

TEST_F(CreateTest, LabelsAreGivenOnlyWhenLiteral)
{
    FakeSetValue("Label$", "From a variable");
    WNDREC *w = dialogWindow(1);
    DLGITMREC *ok = item(w, DlgItmClassTpushbutton, 0);
    // Two translations meet in this label: the tilde that marks the mnemonic becomes Qt's
    // ampersand, and the real ampersand is doubled so that Qt shows it instead of taking it for a
    // second mnemonic.
    ok->u.pushButton.label = literal("~OK & go");
    DLGITMREC *named = item(w, DlgItmClassTcheckbox, 0);
    // The variable has a value, yet the control starts with an empty text: creation does not
    // evaluate a label that is not a literal.
    named->u.checkBox.label = text("Label$");
    DLGITMREC *title = item(w, DlgItmClassTstatic, 0);
    title->u.staticText.label = literal("Title");
    ASSERT_TRUE(build(w));
    EXPECT_EQ(widget<QAbstractButton>(ok)->text(), QStringLiteral("&OK && go"));
    EXPECT_EQ(widget<QAbstractButton>(named)->text(), QString());
    EXPECT_EQ(widget<PmStatic>(title)->label(), QStringLiteral("Title"));
}

TEST_F(CreateTest, ScrollBarDefaultsAndTheInvertedVerticalBar)
{
    FakeSetValue("Low!", "-5");
    FakeSetValue("High!", "5");
    WNDREC *w = dialogWindow(1);
    DLGITMREC *horizontal = item(w, DlgItmClassTscrollbar, 0);
    DLGITMREC *vertical = item(w, DlgItmClassTscrollbar, DlgSBarFvertical);
    DLGITMREC *verticalInverted = item(w, DlgItmClassTscrollbar, DlgSBarFvertical | DlgSBarFinvert);
    // With both orientation flags set the horizontal one wins, and the bar is then not inverted
    // either.
    DLGITMREC *both = item(w, DlgItmClassTscrollbar, DlgSBarFvertical | DlgSBarFhorizontal);
    DLGITMREC *ranged = item(w, DlgItmClassTscrollbar, 0);
    ranged->u.scrollBar.low = text("Low!");
    ranged->u.scrollBar.high = text("High!");
    // No value was set under this name, so the line step must fall back to its default of 1 while
    // the two ends take their given values.
    ranged->u.scrollBar.line = text("Missing!");
    ASSERT_TRUE(build(w));

    auto *h = widget<PmScrollBar>(horizontal);
    EXPECT_EQ(h->orientation(), Qt::Horizontal);
    EXPECT_EQ(std::tuple(h->lineDelta, h->pageDelta, h->low, h->high, h->current), std::tuple(1.f, 10.f, 0.f, 100.f, 0.f));
    // The Qt range is 0 to 30000 whatever the item's own ends are. The values from low to high are
    // scaled onto it, so a fractional range such as -1.5 to 1.5 still has fine steps.
    EXPECT_EQ(std::pair(h->minimum(), h->maximum()), std::pair(0, 30000));
    EXPECT_EQ(h->sliderPosition(), 0);

    // A vertical bar is inverted unless its item asked for it, which then it is not.
    EXPECT_EQ(widget<QScrollBar>(vertical)->orientation(), Qt::Vertical);
    EXPECT_TRUE(vertical->flags & DlgSBarFinvert);
    // The current value is 0 here too, but on an inverted bar the low end lies at the slider's
    // maximum, which Qt draws at the bottom.
    EXPECT_EQ(widget<QScrollBar>(vertical)->sliderPosition(), 30000);
    EXPECT_FALSE(verticalInverted->flags & DlgSBarFinvert);
    EXPECT_EQ(widget<QScrollBar>(both)->orientation(), Qt::Horizontal);
    EXPECT_FALSE(both->flags & DlgSBarFinvert);

    auto *r = widget<PmScrollBar>(ranged);
    EXPECT_EQ(std::tuple(r->low, r->high, r->lineDelta), std::tuple(-5.f, 5.f, 1.f));
}

// Three dialogs cover the three outcomes: two flagged items, where the later one wins, no flagged
// item, and no item that could take the focus. The slot's lastFocus holds the handle of the chosen
// control, or 0 for none.
TEST_F(CreateTest, InitialFocusIsTheLastFlaggedItemElseTheFirstFocusable)
{
    WNDREC *w = dialogWindow(1);
    item(w, DlgItmClassTstatic, 0);
    DLGITMREC *first = item(w, DlgItmClassTentryfield);
    DLGITMREC *flagged = item(w, DlgItmClassTpushbutton, DlgItmFtabstop | DlgItmFinitialfocus);
    DLGITMREC *later = item(w, DlgItmClassTcheckbox, DlgItmFtabstop | DlgItmFinitialfocus);
    ASSERT_TRUE(build(w));
    EXPECT_EQ(slot(w).lastFocus, later->system);
    EXPECT_NE(flagged->system, later->system);

    WNDREC *plain = dialogWindow(2);
    item(plain, DlgItmClassTstatic, 0);
    DLGITMREC *focusable = item(plain, DlgItmClassTlistbox);
    ASSERT_TRUE(build(plain));
    EXPECT_EQ(slot(plain).lastFocus, focusable->system);
    EXPECT_NE(first->system, 0u);

    // Nothing to focus: only statics and disabled items.
    WNDREC *none = dialogWindow(3);
    item(none, DlgItmClassTstatic, 0);
    // Being a tab stop is not enough: a disabled item is passed over when the focus is chosen.
    DLGITMREC *off = item(none, DlgItmClassTentryfield, DlgItmFtabstop | DlgItmFdisabled);
    ASSERT_TRUE(build(none));
    EXPECT_EQ(slot(none).lastFocus, 0u);
    EXPECT_FALSE(widget(off)->isEnabled());
    EXPECT_TRUE(off->flags & DlgItmFdisabled);
}

TEST_F(CreateTest, TheLastDefaultPushButtonIsTheDefault)
{
    WNDREC *w = dialogWindow(1);
    DLGITMREC *one = item(w, DlgItmClassTpushbutton, DlgBtnFdefault);
    DLGITMREC *two = item(w, DlgItmClassTpushbutton, DlgBtnFdefault);
    ASSERT_TRUE(build(w));
    // The slot keeps two records, the default that the items declare and the one now in force.
    // They agree right after the build; moving the focus between push buttons changes the second.
    EXPECT_EQ(slot(w).declaredDefault, two);
    EXPECT_EQ(slot(w).currentDefault, two);
    EXPECT_FALSE(widget<QPushButton>(one)->isDefault());
    EXPECT_TRUE(widget<QPushButton>(two)->isDefault());
    // With autoDefault on, Qt could pass the emphasis to a focused button in a dialog by itself,
    // beside the slot's own record.
    EXPECT_FALSE(widget<QPushButton>(two)->autoDefault());
}

TEST_F(CreateTest, ItemFontBecomesTheControlsFont)
{
    WNDREC *w = dialogWindow(1);
    DLGITMREC *button = item(w, DlgItmClassTpushbutton, 0);
    FONTREC font{};
    font.faceType = FontFaceThelvetica;
    font.size = FontSizeThuge;
    button->font = &font;
    DLGITMREC *plain = item(w, DlgItmClassTpushbutton, 0);
    ASSERT_TRUE(build(w));
    EXPECT_EQ(widget(button)->font().pointSize(), 24);
    // Guards the check above: if 24 points were the usual size, the first button would pass
    // without its font ever being applied.
    EXPECT_NE(widget(plain)->font().pointSize(), 24);
    // The font record is a local of this test while the item belongs to the fixture and lives
    // longer, so the pointer is cleared before the record goes.
    button->font = nullptr;
}

TEST_F(CreateTest, MissingRecordsAndWindowsFailQuietly)
{
    EXPECT_EQ(PMCreateDialog(nullptr, nullptr), RtnError);
    // The creation functions share one signature, so a single loop can give each of them a null
    // item.
    for (RtnStatus (*create)(DLGITMREC *) : {PMCreateListBox, PMCreatePushButton, PMCreateEntryField, PMCreateCheckBox,
                                             PMCreateRadioButton, PMCreateScrollBar, PMCreateStatic, PMCreateComboBox})
        EXPECT_EQ(create(nullptr), RtnError);
    // An item whose window has no presentation side gets no control.
    WNDREC *w = dialogWindow(1);
    // build() is deliberately not called, so the window has records but no dialog behind it.
    DLGITMREC *orphan = item(w, DlgItmClassTpushbutton, 0);
    EXPECT_EQ(PMCreatePushButton(orphan), RtnError);
    EXPECT_EQ(orphan->system, 0u);
    // Without a control, setting a state is an error, whereas showing the item is still answered
    // with RtnOk.
    EXPECT_EQ(GuiSetCheckBoxState(orphan), RtnError);
    EXPECT_EQ(GuiShowDialogItem(orphan), RtnOk);
}

}  // namespace
