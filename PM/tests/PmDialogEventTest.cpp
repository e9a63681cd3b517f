// PmDialogEventTest.cpp: what the user's actions on controls become: the action messages
// that reach the item routers (per control class, with the list columns first where they
// see a message), focus changes, the focus keys and the default push button, the mouse
// pointer and pop-up requests, the re-layout on resize, and windows that their handlers
// remove in the middle of a notification.
#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <ostream>
#include <tuple>

#include "PmDialogFixture.h"

namespace {

using Routes = std::vector<std::pair<HandleType, ActMsgType>>;

// Adds two things to the dialog fixture: a window that is built and shown in one call, and a hook
// that removes that window while one of its own messages is being delivered.
class EventTest : public DialogFixture {
protected:
    // A shown window (handle 1) with the items that setUp adds.
    WNDREC *shownWith(const std::function<void(WNDREC *)> &setUp, WndFlags flags = WndFtitlebar | WndFresizable)
    {
        // The order matters: the items must be in the window before build() makes the controls,
        // and the controls must exist before the window is shown.
        WNDREC *w = dialogWindow(1, flags);
        setUp(w);
        // A fatal assertion cannot be used in a function that returns a value, so failure is
        // reported as null and the callers assert on it.
        if (!build(w))
            return nullptr;
        show(w);
        return w;
    }

    // Makes the window go as a handler's action would (the window table forgets it, and
    // its records are no longer to be read: they are scribbled over).
    void removeOnRoute(WNDREC *w, ActMsgType when)
    {
        // The window and the message are captured by value because the hook runs long after this
        // function has returned.
        FakeOnObjectRoute([this, w, when](void *, ActMsgType msg) {
            if (msg != when || !PMWindowSlot(w))
                return;
            // Once the window is removed PMWindowSlot(w) is null, so the condition above lets the
            // removal happen once, even if the same message were routed again.
            GuiRemoveWindow(w);
            FakeLeaveWindow(w);
            for (DLGITMREC &i : items_)
                if (i.owner == w) {
                    // Setting every flag bit makes a late read visible. Code that still consulted
                    // the item would, for instance, find the modified-message flag set and send
                    // another message, which the tests would see.
                    i.flags = ~DlgItmFlags{0};
                    i.system = 0xDEADu;
                }
        });
    }
};

// ---- One table: user actions to action messages, per control class --------------------------

struct ActionRow {
    // Becomes part of the test's name, so it must be unique in the table and hold no character
    // that GoogleTest refuses, such as a space.
    const char *name;
    DlgItmClassType itemClass;
    // The test adds the tab stop flag to these, so that each target can be given the focus.
    DlgItmFlags flags;
    // Fills the control (lines, state) before the user acts; may add siblings.
    std::function<void(EventTest *, WNDREC *, DLGITMREC *)> prepare;
    // Performs the user's action. Its routes are the ones compared, as the records are cleared
    // just before it.
    std::function<void(DLGITMREC *)> act;
    // The routes as (0 for the item, 1 for its first child) and the message.
    std::vector<std::pair<int, ActMsgType>> expected;
};

// List boxes and combo boxes are filled through different functions, so combo has to match the
// class of the item.
void addLines(DLGITMREC *item, bool combo)
{
    for (const char *line : {"alpha", "beta", "gamma"})
        combo ? GuiInsertComboBoxLine(item, 0, line) : GuiInsertListBoxLine(item, 0, line);
}

// visualItemRect answers in the coordinates of the list's viewport, so the click has to be sent to
// the viewport and not to the list itself.
QPoint rowCenter(QListWidget *list, int row) { return list->visualItemRect(list->item(row)).center(); }

// GoogleTest finds this by the type of its argument and prints the row's name in a failure, in
// place of the raw bytes of the record.
void PrintTo(const ActionRow &row, std::ostream *os) { *os << row.name; }

class ActionTable : public EventTest, public testing::WithParamInterface<ActionRow> {};

// Each row gets a fresh window holding one target item. The row prepares it, the target takes the
// focus, the records are cleared, the action runs, and the whole sequence of item routes is
// compared, so an extra or misplaced message fails as surely as a missing one.
TEST_P(ActionTable, GivesItsActionMessages)
{
    const ActionRow &row = GetParam();
    DLGITMREC *target = nullptr;
    DLGITMREC *child = nullptr;
    WNDREC *w = shownWith([&](WNDREC *win) {
        target = item(win, row.itemClass, row.flags | DlgItmFtabstop, {10, 5, 60, 40});
        // List and combo boxes get one column, since the column hears the message before its
        // parent. The expected lists name it with 1.
        if (row.itemClass == DlgItmClassTlistbox || row.itemClass == DlgItmClassTcombobox)
            child = item(win, DlgItmClassTlistcolumn, 0, {}, target);
        // A second radio button follows the target, so that a row can check it through i->next and
        // then click a target that is not checked.
        if (row.itemClass == DlgItmClassTradiobutton)
            item(win, DlgItmClassTradiobutton, DlgItmFtabstop, {10, 40, 40, 8});
    });
    ASSERT_TRUE(w);
    if (row.prepare)
        row.prepare(this, w, target);
    // Taking the focus sends messages of its own. It comes before the clearing so that they, and
    // those of the preparation, stay out of the comparison.
    focus(target);
    FakeClearRecords();

    row.act(target);
    settle();

    Routes expected;
    // The table is built before any item exists, so it can only say who should hear a message. The
    // numbers are turned into real handles here.
    for (const auto &[who, msg] : row.expected)
        expected.emplace_back(who == 0 ? target->handle : child->handle, msg);
    EXPECT_EQ(itemRoutes(), expected);
}

// Several rows come in pairs that differ in one flag or one state. Clicking a radio button that is
// already checked tells nothing, for example, and typing in an entry field is told per key only
// with the modified-message flag. On a vertical bar the up arrow is an increment, because the bar
// is inverted.
const ActionRow kActionRows[] = {
    {"PushButtonClick", DlgItmClassTpushbutton, 0, nullptr,
     [](DLGITMREC *i) { QTest::mouseClick(itemWidget(i), Qt::LeftButton); },
     {{0, ActMsgTenter}}},
    {"PushButtonSpace", DlgItmClassTpushbutton, 0, nullptr,
     [](DLGITMREC *i) { QTest::keyClick(itemWidget(i), Qt::Key_Space); },
     {{0, ActMsgTenter}}},
    {"HelpPushButtonClick", DlgItmClassTpushbutton, DlgBtnFhelp, nullptr,
     [](DLGITMREC *i) { QTest::mouseClick(itemWidget(i), Qt::LeftButton); },
     {{0, ActMsgThelp}}},
    {"UserDrawnPushButtonClick", DlgItmClassTpushbutton, DlgBtnFuserdrawn, nullptr,
     [](DLGITMREC *i) { QTest::mouseClick(itemWidget(i), Qt::LeftButton); },
     {{0, ActMsgTenter}}},
    {"CheckBoxClick", DlgItmClassTcheckbox, 0, nullptr,
     [](DLGITMREC *i) { QTest::mouseClick(itemWidget(i), Qt::LeftButton); },
     {{0, ActMsgTselect}}},
    {"UserDrawnCheckBoxClick", DlgItmClassTcheckbox, DlgChkFuserdrawn, nullptr,
     [](DLGITMREC *i) { QTest::mouseClick(itemWidget(i), Qt::LeftButton); },
     {{0, ActMsgTselect}}},
    {"CheckBoxDoubleClickTogglesTwice", DlgItmClassTcheckbox, 0, nullptr,
     [](DLGITMREC *i) {
         QWidget *w = itemWidget(i);
         // The platform's double click: press, release, double click, release.
         QTest::mouseClick(w, Qt::LeftButton);
         QTest::mouseDClick(w, Qt::LeftButton);
         // The button completes a click on release. Without this one it would stay down after the
         // double click and the second select message would be missing.
         QTest::mouseRelease(w, Qt::LeftButton);
     },
     {{0, ActMsgTselect}, {0, ActMsgTselect}}},
    {"RadioButtonClick", DlgItmClassTradiobutton, 0,
     [](EventTest *, WNDREC *, DLGITMREC *i) { GuiSetRadioButtonState(i->next); },
     [](DLGITMREC *i) { QTest::mouseClick(itemWidget(i), Qt::LeftButton); },
     {{0, ActMsgTselect}}},
    {"CheckedRadioButtonClick", DlgItmClassTradiobutton, 0,
     [](EventTest *, WNDREC *, DLGITMREC *i) { GuiSetRadioButtonState(i); },
     [](DLGITMREC *i) { QTest::mouseClick(itemWidget(i), Qt::LeftButton); },
     {}},
    {"ListBoxClickOnALine", DlgItmClassTlistbox, 0, [](EventTest *, WNDREC *, DLGITMREC *i) { addLines(i, false); },
     [](DLGITMREC *i) {
         auto *list = itemWidget<QListWidget>(i);
         QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rowCenter(list, 1));
     },
     {{1, ActMsgTselect}, {0, ActMsgTselect}}},
    {"ListBoxArrowDown", DlgItmClassTlistbox, 0,
     [](EventTest *, WNDREC *, DLGITMREC *i) {
         // The lines and the selection are set through the framework before the records are
         // cleared, so the one pair of select messages expected comes from the arrow key.
         addLines(i, false);
         GuiSelectListBoxLine(i, 0, 0);
     },
     [](DLGITMREC *i) { QTest::keyClick(itemWidget(i), Qt::Key_Down); },
     {{1, ActMsgTselect}, {0, ActMsgTselect}}},
    {"ListBoxEnter", DlgItmClassTlistbox, 0,
     [](EventTest *, WNDREC *, DLGITMREC *i) {
         addLines(i, false);
         GuiSelectListBoxLine(i, 2, 0);
     },
     [](DLGITMREC *i) { QTest::keyClick(itemWidget(i), Qt::Key_Return); },
     {{1, ActMsgTenter}, {0, ActMsgTenter}}},
    {"EntryFieldTypingWithModifiedMessage", DlgItmClassTentryfield, DlgEntFmodifiedmessage, nullptr,
     [](DLGITMREC *i) { QTest::keyClicks(itemWidget(i), "ab"); },
     {{0, ActMsgTmodified}, {0, ActMsgTmodified}}},
    {"EntryFieldTypingWithoutIt", DlgItmClassTentryfield, 0, nullptr,
     [](DLGITMREC *i) { QTest::keyClicks(itemWidget(i), "ab"); }, {}},
    {"MultiLineTypingWithModifiedMessage", DlgItmClassTentryfield, DlgEntFmultiline | DlgEntFmodifiedmessage, nullptr,
     [](DLGITMREC *i) { QTest::keyClicks(itemWidget(i), "x"); },
     {{0, ActMsgTmodified}}},
    {"ComboBoxLineChosen", DlgItmClassTcombobox, DlgCBoxFdropdown | DlgCBoxFmodifiedmessage,
     [](EventTest *, WNDREC *, DLGITMREC *i) { addLines(i, true); },
     [](DLGITMREC *i) { QTest::keyClick(itemWidget(i), Qt::Key_Down); },
     {{1, ActMsgTselect}, {0, ActMsgTselect}, {0, ActMsgTmodified}}},
    {"ComboBoxLineChosenWithoutModifiedMessage", DlgItmClassTcombobox, DlgCBoxFdropdown,
     [](EventTest *, WNDREC *, DLGITMREC *i) { addLines(i, true); },
     [](DLGITMREC *i) { QTest::keyClick(itemWidget(i), Qt::Key_Down); },
     {{1, ActMsgTselect}, {0, ActMsgTselect}}},
    {"ComboBoxTyping", DlgItmClassTcombobox, DlgCBoxFdropdown | DlgCBoxFmodifiedmessage,
     [](EventTest *, WNDREC *, DLGITMREC *i) { addLines(i, true); },
     [](DLGITMREC *i) { QTest::keyClicks(itemWidget(i), "z"); },
     {{0, ActMsgTmodified}}},
    {"ComboBoxTypingALinesTextSelectsNothing", DlgItmClassTcombobox, DlgCBoxFdropdown,
     [](EventTest *, WNDREC *, DLGITMREC *i) { addLines(i, true); },
     [](DLGITMREC *i) {
         // The typed text equals a line of the list, yet no select message may come from it.
         // Without the modified-message flag the change is kept until the field is left, and is
         // then told just before the loss of focus.
         QTest::keyClicks(itemWidget(i), "beta");
         itemWidget(i)->clearFocus();
     },
     {{0, ActMsgTmodified}, {0, ActMsgTlosefocus}}},
    {"ComboBoxEnter", DlgItmClassTcombobox, DlgCBoxFdropdown, nullptr,
     [](DLGITMREC *i) { QTest::keyClick(itemWidget(i), Qt::Key_Return); },
     {{0, ActMsgTenter}}},
    {"SimpleComboBoxListClick", DlgItmClassTcombobox, DlgCBoxFmodifiedmessage,
     [](EventTest *, WNDREC *, DLGITMREC *i) { addLines(i, true); },
     [](DLGITMREC *i) {
         // A simple combo box is made of an entry field and a list that stays open, so the click
         // goes to the inner list's viewport.
         QListWidget *list = itemWidget<PmSimpleCombo>(i)->list();
         QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rowCenter(list, 2));
     },
     {{1, ActMsgTselect}, {0, ActMsgTselect}, {0, ActMsgTmodified}}},
    {"SimpleComboBoxArrowKey", DlgItmClassTcombobox, 0, [](EventTest *, WNDREC *, DLGITMREC *i) { addLines(i, true); },
     [](DLGITMREC *i) { QTest::keyClick(itemWidget<PmSimpleCombo>(i)->entry(), Qt::Key_Down); },
     {{1, ActMsgTselect}, {0, ActMsgTselect}}},
    {"ScrollBarLineRight", DlgItmClassTscrollbar, 0, nullptr,
     [](DLGITMREC *i) { itemWidget<QScrollBar>(i)->triggerAction(QAbstractSlider::SliderSingleStepAdd); },
     {{0, ActMsgTlineincrement}}},
    {"ScrollBarLineLeft", DlgItmClassTscrollbar, 0, nullptr,
     [](DLGITMREC *i) { itemWidget<QScrollBar>(i)->triggerAction(QAbstractSlider::SliderSingleStepSub); },
     {{0, ActMsgTlinedecrement}}},
    {"ScrollBarPageRight", DlgItmClassTscrollbar, 0, nullptr,
     [](DLGITMREC *i) { itemWidget<QScrollBar>(i)->triggerAction(QAbstractSlider::SliderPageStepAdd); },
     {{0, ActMsgTpageincrement}}},
    {"VerticalScrollBarUpArrow", DlgItmClassTscrollbar, DlgSBarFvertical, nullptr,
     [](DLGITMREC *i) { QTest::keyClick(itemWidget(i), Qt::Key_Up); },
     {{0, ActMsgTlineincrement}}},
    {"VerticalScrollBarPageUp", DlgItmClassTscrollbar, DlgSBarFvertical, nullptr,
     [](DLGITMREC *i) { QTest::keyClick(itemWidget(i), Qt::Key_PageUp); },
     {{0, ActMsgTpageincrement}}},
    {"ScrollBarSliderReleased", DlgItmClassTscrollbar, 0, nullptr,
     [](DLGITMREC *i) {
         // These three calls imitate a drag. The move while the slider is down sends nothing, and
         // the release sends the single position message.
         auto *bar = itemWidget<QScrollBar>(i);
         bar->setSliderDown(true);
         bar->setSliderPosition(15000);
         bar->setSliderDown(false);
     },
     {{0, ActMsgTposition}}},
    {"ReadOnlyScrollBar", DlgItmClassTscrollbar, DlgSBarFreadonly, nullptr,
     [](DLGITMREC *i) { itemWidget<QScrollBar>(i)->triggerAction(QAbstractSlider::SliderSingleStepAdd); },
     {}},
    {"ScrollBarEnd", DlgItmClassTscrollbar, 0, nullptr,
     [](DLGITMREC *i) { QTest::keyClick(itemWidget(i), Qt::Key_End); }, {}},
    {"StaticClick", DlgItmClassTstatic, 0, nullptr,
     [](DLGITMREC *i) { QTest::mouseClick(itemWidget(i), Qt::LeftButton); }, {}},
};

INSTANTIATE_TEST_SUITE_P(EveryClass, ActionTable, testing::ValuesIn(kActionRows),
                         [](const testing::TestParamInfo<ActionRow> &info) { return std::string(info.param.name); });

// ---- States and values after the user's actions ----------------------------------------------

TEST_F(EventTest, ClicksChangeCheckAndRadioStatesThroughTheFramework)
{
    DLGITMREC *check = nullptr, *radioA = nullptr, *radioB = nullptr;
    ASSERT_TRUE(shownWith([&](WNDREC *w) {
        check = item(w, DlgItmClassTcheckbox, DlgItmFtabstop, {0, 0, 40, 8});
        radioA = item(w, DlgItmClassTradiobutton, DlgItmFtabstop, {0, 10, 40, 8});
        radioB = item(w, DlgItmClassTradiobutton, DlgItmFtabstop, {0, 20, 40, 8});
    }));
    auto *box = widget<QAbstractButton>(check);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(box->isChecked());

    QTest::mouseClick(widget(radioA), Qt::LeftButton);
    // Clicking the second button must clear the first although Qt's own exclusion is off. The
    // first one's last message is then the loss of focus, with no second select for being cleared.
    QTest::mouseClick(widget(radioB), Qt::LeftButton);
    EXPECT_FALSE(widget<QAbstractButton>(radioA)->isChecked());
    EXPECT_TRUE(widget<QAbstractButton>(radioB)->isChecked());
    // The cleared button hears nothing.
    EXPECT_EQ(routesOf(radioA), (std::vector<ActMsgType>{ActMsgTgainfocus, ActMsgTselect, ActMsgTlosefocus}));
}

// Both bars have the default range of 0 to 100 with steps of 1 and 10, so one unit of value is
// 30000 / 100 = 300 slider positions.
TEST_F(EventTest, ScrollBarArithmetic)
{
    DLGITMREC *horizontal = nullptr, *vertical = nullptr;
    ASSERT_TRUE(shownWith([&](WNDREC *w) {
        horizontal = item(w, DlgItmClassTscrollbar, 0, {0, 0, 60, 6});
        vertical = item(w, DlgItmClassTscrollbar, DlgSBarFvertical, {80, 0, 6, 40});
    }));
    auto *h = widget<PmScrollBar>(horizontal);
    auto *v = widget<PmScrollBar>(vertical);
    // A page forward gives 10 and a line back gives 9, which puts the slider at 9 * 300 = 2700.
    h->triggerAction(QAbstractSlider::SliderPageStepAdd);
    h->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_FLOAT_EQ(h->current, 9);
    EXPECT_EQ(h->sliderPosition(), 2700);
    // The up arrow of a vertical bar raises its value: its top end is the maximum.
    v->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_FLOAT_EQ(v->current, 1);
    EXPECT_EQ(v->sliderPosition(), 30000 - 300);
    // The values stay between the ends.
    for (int k = 0; k < 12; ++k)
        h->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // Starting from 9, twelve pages would lead to 129. The value stops at the high end, and the
    // slider at its maximum.
    EXPECT_FLOAT_EQ(h->current, 100);
    EXPECT_EQ(h->sliderPosition(), 30000);

    // A dragged slider tells its value when released, counted from the bar's far end when
    // it is inverted.
    for (auto [bar, at, value] : {std::tuple(h, 15000, 50.f), std::tuple(v, 15000, 50.f), std::tuple(h, 0, 0.f),
                                  std::tuple(v, 0, 100.f)}) {
        // The horizontal bar turns 15000 into 15000 / 300 = 50. The inverted bar counts from the
        // other end, so position 0 stands for (30000 - 0) / 300 = 100.
        bar->setSliderDown(true);
        bar->setSliderPosition(at);
        bar->setSliderDown(false);
        EXPECT_FLOAT_EQ(bar->current, value);
    }
    // A read-only bar never moves by itself.
    FakeClearRecords();
    // The flag is set on the live item long after its control was made, so the bar has to look at
    // the item when the user acts and cannot rely on what it read at creation.
    horizontal->flags |= DlgSBarFreadonly;
    // The drags above left this bar at position 0, so either a key step to 300 or a drag to 1234
    // would show.
    const int before = h->sliderPosition();
    QTest::keyClick(h, Qt::Key_Right);
    h->setSliderDown(true);
    h->setSliderPosition(1234);
    h->setSliderDown(false);
    EXPECT_EQ(h->sliderPosition(), before);
    EXPECT_TRUE(itemRoutes().empty());
}

// ---- Focus -----------------------------------------------------------------------------------

TEST_F(EventTest, FocusChangesAndTheChangedFlag)
{
    DLGITMREC *field = nullptr, *other = nullptr, *mle = nullptr, *combo = nullptr, *button = nullptr;
    WNDREC *w = shownWith([&](WNDREC *win) {
        field = item(win, DlgItmClassTentryfield, DlgItmFtabstop, {0, 0, 40, 8});
        other = item(win, DlgItmClassTentryfield, DlgItmFtabstop, {0, 10, 40, 8});
        mle = item(win, DlgItmClassTentryfield, DlgItmFtabstop | DlgEntFmultiline, {0, 20, 40, 16});
        combo = item(win, DlgItmClassTcombobox, DlgItmFtabstop | DlgCBoxFdropdown, {50, 0, 40, 30});
        button = item(win, DlgItmClassTpushbutton, DlgItmFtabstop, {50, 40, 40, 8});
    });
    ASSERT_TRUE(w);
    struct Row {
        DLGITMREC *item;
        const char *typed;
        std::vector<ActMsgType> expected;
    };
    const Row rows[] = {
        {field, "", {ActMsgTgainfocus, ActMsgTlosefocus}},
        {field, "x", {ActMsgTgainfocus, ActMsgTmodified, ActMsgTlosefocus}},
        {mle, "", {ActMsgTgainfocus, ActMsgTlosefocus}},
        {mle, "y", {ActMsgTgainfocus, ActMsgTmodified, ActMsgTlosefocus}},
        {combo, "", {ActMsgTgainfocus, ActMsgTlosefocus}},
        {combo, "z", {ActMsgTgainfocus, ActMsgTmodified, ActMsgTlosefocus}},
        {button, "", {ActMsgTgainfocus, ActMsgTlosefocus}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.item->handle);
        // Each row starts with the focus elsewhere, so that the target really gains it. The
        // clearing that follows drops the messages of this move.
        focus(other);
        FakeClearRecords();
        focus(row.item);
        if (*row.typed)
            QTest::keyClicks(widget(row.item), row.typed);
        EXPECT_EQ(slot(w).lastFocus, row.item->system);
        // Leaving the item is what brings out the held-back modified message. The comparison takes
        // the target's routes alone, because the other field gains the focus in the same step.
        focus(other);
        EXPECT_EQ(routesOf(row.item), row.expected);
    }
    // A text that the framework sets is no change of the user's.
    focus(field);
    // The field was typed in by an earlier row, so this also shows that leaving it reset the
    // changed flag: neither that old typing nor the text set here may bring a modified message.
    GuiSetEntryFieldText(field, "set");
    FakeClearRecords();
    focus(other);
    EXPECT_EQ(routesOf(field), std::vector<ActMsgType>{ActMsgTlosefocus});
}

// The dialog's order is the one in which the items are added here: field, static, check box, OK,
// cancel. The static has the tab stop flag and is passed over all the same, by Tab and arrows
// alike.
TEST_F(EventTest, TabAndArrowsMoveTheFocusInTheDialogsOrder)
{
    DLGITMREC *field = nullptr, *okButton = nullptr, *cancel = nullptr, *check = nullptr;
    WNDREC *w = shownWith([&](WNDREC *win) {
        field = item(win, DlgItmClassTentryfield, DlgItmFtabstop, {0, 40, 40, 8});
        item(win, DlgItmClassTstatic, DlgItmFtabstop, {0, 30, 40, 8});
        check = item(win, DlgItmClassTcheckbox, 0, {0, 20, 40, 8});
        okButton = item(win, DlgItmClassTpushbutton, DlgItmFtabstop | DlgBtnFdefault, {50, 0, 20, 8});
        cancel = item(win, DlgItmClassTpushbutton, DlgItmFtabstop, {75, 0, 20, 8});
    });
    ASSERT_TRUE(w);
    focus(field);
    // Each key is sent to whichever control has the focus at that moment, so the steps below
    // depend on one another and must stay in this order.
    auto key = [](int k) { QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k)); };

    key(Qt::Key_Tab);  // the check box is no tab stop
    EXPECT_EQ(QApplication::focusWidget(), widget(okButton));
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), widget(cancel));
    // A push button that takes the focus is the default one.
    EXPECT_EQ(slot(w).currentDefault, cancel);
    EXPECT_TRUE(widget<QPushButton>(cancel)->isDefault());
    EXPECT_FALSE(widget<QPushButton>(okButton)->isDefault());
    key(Qt::Key_Tab);  // from the last tab stop to the first
    EXPECT_EQ(QApplication::focusWidget(), widget(field));
    // Leaving the push buttons gives the emphasis back to the declared default.
    EXPECT_EQ(slot(w).currentDefault, okButton);
    EXPECT_TRUE(widget<QPushButton>(okButton)->isDefault());
    // Going backwards wraps as well: from the first tab stop to the last.
    key(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), widget(cancel));
    // Arrows take every focusable item, tab stop or not.
    key(Qt::Key_Up);
    // Up and left step back in the order, down steps forward. Left from OK reaches the check box,
    // which Tab had skipped.
    EXPECT_EQ(QApplication::focusWidget(), widget(okButton));
    key(Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), widget(check));
    key(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), widget(okButton));
}

// The window's key callback is a plain function pointer and cannot capture anything, so the count
// lives outside the tests. Each test that uses it sets it back to 0 first.
LONG keyCallbackCalls = 0;
LONG onKey(HandleType, ULONG, LONG, LONG, LONG)
{
    ++keyCallbackCalls;
    return 0;
}

TEST_F(EventTest, EnterPressesTheDefaultPushButtonElseReachesTheWindow)
{
    DLGITMREC *field = nullptr, *okButton = nullptr;
    WNDREC *w = shownWith([&](WNDREC *win) {
        field = item(win, DlgItmClassTentryfield, DlgItmFtabstop, {0, 40, 40, 8});
        okButton = item(win, DlgItmClassTpushbutton, DlgItmFtabstop | DlgBtnFdefault, {50, 0, 20, 8});
    });
    ASSERT_TRUE(w);
    // The braces leave the other callbacks null, so the window has a key procedure and nothing
    // else.
    auto *user = new PMUSERREC{};
    user->key = onKey;
    slot(w).user = user;
    keyCallbackCalls = 0;
    focus(field);
    FakeClearRecords();
    QTest::keyClick(widget(field), Qt::Key_Return);
    // The route carries the button's handle although the key was typed in the entry field, and the
    // window's procedure must not see a key that the default button has used up.
    EXPECT_EQ(itemRoutes(), (Routes{{okButton->handle, ActMsgTenter}}));
    EXPECT_EQ(keyCallbackCalls, 0);

    // Without a default push button the key goes on to the window's procedure.
    slot(w).currentDefault = nullptr;
    FakeClearRecords();
    QTest::keyClick(widget(field), Qt::Key_Return);
    EXPECT_TRUE(itemRoutes().empty());
    EXPECT_EQ(keyCallbackCalls, 1);
}

TEST_F(EventTest, ArrowsOnAButtonGoToTheDialogAndTabWithoutItemsToTheWindow)
{
    DLGITMREC *a = nullptr, *b = nullptr;
    WNDREC *w = shownWith([&](WNDREC *win) {
        a = item(win, DlgItmClassTradiobutton, DlgItmFtabstop, {0, 0, 40, 8});
        // This button is no tab stop, so reaching it proves that the arrow was handled by the
        // dialog's own movement.
        b = item(win, DlgItmClassTradiobutton, 0, {0, 10, 40, 8});
    });
    ASSERT_TRUE(w);
    focus(a);
    QTest::keyClick(widget(a), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), widget(b));
    // Focus movement does not check a radio button.
    EXPECT_FALSE(widget<QAbstractButton>(b)->isChecked());

    // A client without a focused control: Tab is a key of the window.
    auto *user = new PMUSERREC{};
    user->key = onKey;
    slot(w).user = user;
    keyCallbackCalls = 0;
    // The focus is moved from the radio button to the client itself, and settle() lets the change
    // finish before Tab is sent there.
    client(w)->setFocus();
    settle();
    QTest::keyClick(client(w), Qt::Key_Tab);
    EXPECT_EQ(keyCallbackCalls, 1);
}

// ---- Characters ------------------------------------------------------------------------------

TEST_F(EventTest, EntryFieldsFilterWhatIsTyped)
{
    struct Row {
        DlgItmFlags flags;
        const char *typed;
        const char *shown;
    } const rows[] = {
        {DlgEntFnumerical, "a1-2.5e+3x", "1-2.5e+3"},
        {DlgEntFuppercase, "abc Def", "ABC DEF"},
        {DlgEntFlowercase, "ABC dEf", "abc def"},
        {DlgEntFuppercase | DlgEntFlowercase, "aB", "AB"},
        {DlgEntFnumerical | DlgEntFuppercase, "e1a", "e1"},
        {0, "aB1", "aB1"},
        {DlgEntFmultiline | DlgEntFuppercase, "xy", "XY"},
        {DlgEntFmultiline | DlgEntFnumerical, "9z", "9"},
    };
    // Filled in the order of rows, so fields[i] was made with the flags of rows[i].
    std::vector<DLGITMREC *> fields;
    ASSERT_TRUE(shownWith([&](WNDREC *w) {
        for (const Row &row : rows)
            fields.push_back(item(w, DlgItmClassTentryfield, DlgItmFtabstop | row.flags));
    }));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(rows[i].typed);
        focus(fields[i]);
        QTest::keyClicks(widget(fields[i]), rows[i].typed);
        OwnedText text;
        ASSERT_EQ(GuiQueryEntryFieldText(fields[i], &text.text), RtnOk);
        EXPECT_EQ(text.str(), rows[i].shown);
    }
    // Backspace and the cursor keys still work in a numerical field.
    focus(fields[0]);
    // In Qt a Backspace key event carries a control character as its text. A filter that judged
    // every text by the numerical set would swallow the key, and the 3 at the end would stay.
    QTest::keyClick(widget(fields[0]), Qt::Key_Backspace);
    OwnedText text;
    GuiQueryEntryFieldText(fields[0], &text.text);
    EXPECT_EQ(text.str(), "1-2.5e+");
}

// The limit is applied while typing: of six characters the first three are kept and the rest are
// dropped. The control has to do this itself, as QPlainTextEdit offers no such limit.
TEST_F(EventTest, MultiLineFieldTakesNoMoreThanItsLimit)
{
    FakeSetValue("Limit%", "3");
    DLGITMREC *mle = nullptr;
    ASSERT_TRUE(shownWith([&](WNDREC *w) {
        mle = item(w, DlgItmClassTentryfield, DlgItmFtabstop | DlgEntFmultiline);
        mle->u.entryField.columns = text("Limit%");
    }));
    focus(mle);
    QTest::keyClicks(widget(mle), "abcdef");
    EXPECT_EQ(widget<QPlainTextEdit>(mle)->toPlainText(), QStringLiteral("abc"));
}

// ---- Statics and the mouse -------------------------------------------------------------------

// Statics take no clicks, as on the platform: a click on one reaches what lies under it,
// a control (a group frame drawn over buttons) or the client's button callback.
std::vector<LONG> staticClickEvents;
// Notes the event code of each call in order, so that a test can tell a complete click from a lone
// press.
LONG onStaticClick(HandleType, ULONG, LONG event, LONG, LONG)
{
    staticClickEvents.push_back(event);
    return 0;
}

TEST_F(EventTest, ClicksOnStaticsReachWhatLiesUnderThem)
{
    DLGITMREC *button = nullptr, *frameOver = nullptr, *label = nullptr, *pointer = nullptr;
    WNDREC *w = shownWith([&](WNDREC *win) {
        // The order of creation decides what lies on top. The button comes first, and the bordered
        // static made after it covers it completely.
        button = item(win, DlgItmClassTpushbutton, DlgItmFtabstop, {0, 0, 30, 12});
        frameOver = item(win, DlgItmClassTstatic, DlgStatFborder, {0, 0, 40, 20});  // made later: on top
        label = item(win, DlgItmClassTstatic, 0, {50, 0, 20, 10});
        pointer = item(win, DlgItmClassTstatic, 0, {50, 20, 20, 10});
        // The item stores a pointer to this record, which is why it has to outlive the lambda that
        // fills in the items.
        static CURSORREC arrow{};
        arrow.type = CursorTarrow;
        pointer->cursor = &arrow;
    });
    ASSERT_TRUE(w);
    auto *user = new PMUSERREC{};
    user->button = onStaticClick;
    slot(w).user = user;
    // The clicks go to the native window and not to a widget, so that Qt itself looks up what lies
    // under the point. Sent straight to a control, they would bypass the very behaviour being
    // tested.
    QWindow *window = frame(w)->windowHandle();
    ASSERT_TRUE(window);
    auto clickOn = [&](DLGITMREC *target) {
        QWidget *c = widget(target);
        // The centre of the target goes through screen coordinates into those of the window, which
        // is what a click on a QWindow expects.
        const QPoint at = window->mapFromGlobal(c->mapToGlobal(c->rect().center()));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
        settle();
    };
    // The frame lies over the button: the button is pressed.
    FakeClearRecords();
    clickOn(button);
    // Must be fatal, since back() on an empty vector is undefined. The next check takes the last
    // message because a change of focus may come before it.
    ASSERT_FALSE(routesOf(button).empty());
    EXPECT_EQ(routesOf(button).back(), ActMsgTenter);
    EXPECT_TRUE(staticClickEvents.empty());
    // A plain static and one with its own pointer: the client's callback gets the click
    // (button 1 down, up).
    for (DLGITMREC *s : {label, pointer}) {
        // Cleared for each static, so that the second one is not judged by the events of the
        // first.
        staticClickEvents.clear();
        clickOn(s);
        EXPECT_EQ(staticClickEvents, (std::vector<LONG>{1, 4})) << s->resName;
        EXPECT_TRUE(routesOf(s).empty());
    }
}

// ---- Pointer and pop-up ----------------------------------------------------------------------

TEST_F(EventTest, AnItemsPointerShowsOverItsControl)
{
    CURSORREC wait{nullptr, CursorTwait, 0};
    CURSORREC byName{nullptr, CursorTwait, 0};
    // This record has a type as well as a name. The name takes precedence: since it leads to no
    // pointer, the result is a blank one and not the waiting pointer of the type.
    byName.name = text("Pointer$");
    FakeSetValue("Pointer$", "NoSuchPointer");
    DLGITMREC *field = nullptr, *list = nullptr, *named = nullptr;
    ASSERT_TRUE(shownWith([&](WNDREC *w) {
        field = item(w, DlgItmClassTentryfield, DlgItmFtabstop, {0, 0, 40, 8});
        field->cursor = &wait;
        list = item(w, DlgItmClassTlistbox, DlgItmFtabstop, {0, 10, 40, 20});
        list->cursor = &wait;
        named = item(w, DlgItmClassTpushbutton, DlgItmFtabstop, {50, 10, 40, 8});
        named->cursor = &byName;
    }));
    QTest::mouseMove(widget(field), QPoint(3, 3));
    EXPECT_EQ(widget(field)->cursor().shape(), Qt::WaitCursor);
    // The mouse is over the list's viewport, a widget of its own, so that is where the pointer has
    // to appear.
    auto *view = widget<QListWidget>(list)->viewport();
    QTest::mouseMove(view, QPoint(3, 3));
    EXPECT_EQ(view->cursor().shape(), Qt::WaitCursor);
    // A name that yields text but no pointer shows none.
    QTest::mouseMove(widget(named), QPoint(2, 2));
    EXPECT_EQ(widget(named)->cursor().shape(), Qt::BlankCursor);
    // The pointer records are locals of this test, and the fixture's items would keep their
    // addresses after they are gone.
    field->cursor = list->cursor = named->cursor = nullptr;
}

TEST_F(EventTest, DoubleClickOfThePopupButtonAsksForAPopup)
{
    DLGITMREC *trapping = nullptr, *plain = nullptr, *combo = nullptr;
    WNDREC *w = shownWith([&](WNDREC *win) {
        // An item with the trap flag gets the request itself. One without it, like the static
        // below, leaves it to the window, whose handle is 1.
        trapping = item(win, DlgItmClassTpushbutton, DlgItmFtabstop | DlgItmFtrappopup, {0, 0, 40, 8});
        plain = item(win, DlgItmClassTstatic, 0, {0, 10, 40, 8});
        combo = item(win, DlgItmClassTcombobox, DlgItmFtabstop | DlgItmFtrappopup | DlgCBoxFdropdown, {50, 0, 40, 30});
        item(win, DlgItmClassTlistcolumn, 0, {}, combo);
    });
    ASSERT_TRUE(w);
    focus(trapping);
    FakeClearRecords();
    QTest::mouseDClick(widget(trapping), Qt::RightButton);
    EXPECT_EQ(routesOf(trapping), std::vector<ActMsgType>{ActMsgTpopup});
    // The client does not ask again for the click on its control.
    EXPECT_TRUE(FakeRoutesOf(1).empty());
    QTest::mouseDClick(widget(plain), Qt::RightButton);
    EXPECT_EQ(FakeRoutesOf(1), std::vector<ActMsgType>{ActMsgTpopup});
    // The entry field of an editable combo box: its columns first.
    focus(combo);
    FakeClearRecords();
    // In an editable combo box the line edit is a child that gets the mouse first, so the request
    // has to be caught there and passed on for the whole combo box.
    QTest::mouseDClick(widget<QComboBox>(combo)->lineEdit(), Qt::RightButton);
    // The column was added right after the combo box and so has the next handle.
    EXPECT_EQ(itemRoutes(), (Routes{{combo->handle + 1, ActMsgTpopup}, {combo->handle, ActMsgTpopup}}));
    // The left button asks for nothing.
    FakeClearRecords();
    QTest::mouseDClick(widget(plain), Qt::LeftButton);
    EXPECT_TRUE(FakeRoutesOf(1).empty());
}

// ---- Re-layout -------------------------------------------------------------------------------

TEST_F(EventTest, ControlsFollowTheClientsSizeInProportion)
{
    DLGITMREC *button = nullptr;
    WNDREC *w = shownWith([&](WNDREC *win) { button = item(win, DlgItmClassTpushbutton, 0, {10, 20, 30, 10}); });
    ASSERT_TRUE(w);
    // The expected rectangles start from this size, at 2 pixels per unit. If it were different,
    // the numbers below would mean nothing.
    ASSERT_EQ(client(w)->size(), QSize(200, 100));
    frame(w)->resize(400, 200);
    settle();
    // Twice the units: twice the design rectangle (the lower edge 80 pixels up).
    EXPECT_EQ(widget(button)->geometry(), QRect(40, 200 - 80 - 40, 120, 40));
    // The design values stay; the size in units is that of the new client.
    EXPECT_EQ(QRect(button->x, button->y, button->cx, button->cy), QRect(10, 20, 30, 10));
}

// With this flag the scale stays at 2 pixels per unit however the window grows. The button keeps
// its size and its distance of 40 pixels from the lower edge, so just its top moves, to 200 - 40 -
// 20 = 140.
TEST_F(EventTest, ClipClientKeepsControlsAtTheirLowerLeftOffsets)
{
    DLGITMREC *button = nullptr;
    WNDREC *w = shownWith([&](WNDREC *win) { button = item(win, DlgItmClassTpushbutton, 0, {10, 20, 30, 10}); },
                          WndFtitlebar | WndFresizable | WndFclipclient);
    ASSERT_TRUE(w);
    frame(w)->resize(400, 200);
    settle();
    EXPECT_EQ(widget(button)->geometry(), QRect(20, 200 - 40 - 20, 60, 20));
    LONG x = 0, y = 0;
    GuiQueryDialogItemPosition(button, &x, &y);
    EXPECT_EQ(QPoint(x, y), QPoint(10, 20));
}

// ---- Windows that go in the middle of a notification -----------------------------------------

struct VanishRow {
    // Names the test case, under the same limits as the names of the action table.
    const char *name;
    DlgItmClassType itemClass;
    DlgItmFlags flags;
    // The message during which the window goes. The action must bring it about, since both tests
    // fail when it never comes.
    ActMsgType removeOn;
    // Gets both items because some messages arise only when the focus moves from the target to the
    // other field.
    std::function<void(DLGITMREC *target, DLGITMREC *other)> act;
};

void PrintTo(const VanishRow &row, std::ostream *os) { *os << row.name; }

// Each row runs through two tests: one removes the window directly in the handler, the other from
// an event loop nested in it.
class VanishTable : public EventTest, public testing::WithParamInterface<VanishRow> {};

TEST_P(VanishTable, StopsAtOnce)
{
    const VanishRow &row = GetParam();
    DLGITMREC *target = nullptr, *other = nullptr;
    WNDREC *w = shownWith([&](WNDREC *win) {
        target = item(win, row.itemClass, DlgItmFtabstop | row.flags, {0, 0, 60, 30});
        if (row.itemClass == DlgItmClassTlistbox || row.itemClass == DlgItmClassTcombobox)
            item(win, DlgItmClassTlistcolumn, 0, {}, target);
        other = item(win, DlgItmClassTentryfield, DlgItmFtabstop, {0, 40, 40, 8});
    });
    ASSERT_TRUE(w);
    if (row.itemClass == DlgItmClassTlistbox || row.itemClass == DlgItmClassTcombobox)
        addLines(target, row.itemClass == DlgItmClassTcombobox);
    focus(target);
    FakeClearRecords();
    // Installed after the target has the focus and the records are cleared, so that nothing in the
    // preparation can set it off.
    removeOnRoute(w, row.removeOn);

    // The action's key or click is still being handled when the window goes, so the control's code
    // has to return without touching the item again. The scribbled records would expose it if it
    // did.
    row.act(target, other);
    settle();

    // The message that removed the window was the last one.
    ASSERT_FALSE(FakeObjectRoutes().empty());
    EXPECT_EQ(FakeObjectRoutes().back().msg, row.removeOn);
    EXPECT_FALSE(PMWindowSlot(w));
    // Exactly one is the point for classes with columns: the column hears the select message, the
    // window goes, and the list or combo box must not hear it as well.
    EXPECT_EQ(std::count_if(FakeObjectRoutes().begin(), FakeObjectRoutes().end(),
                            [&](const FakeObjectRoute &r) { return r.msg == row.removeOn; }),
              1);
    FakeOnObjectRoute(nullptr);
    // The window's handle must lead nowhere, so that late callers get null and not a widget on its
    // way out.
    EXPECT_EQ(PMHandleLookup<QObject>(w->system), nullptr);
}

const VanishRow kVanishRows[] = {
    {"EntryFieldModifiedOnLeaving", DlgItmClassTentryfield, 0, ActMsgTmodified,
     [](DLGITMREC *t, DLGITMREC *o) {
         // Without the modified-message flag typing sends nothing yet. The message comes when the
         // focus leaves, and the loss of focus that would normally follow must not be sent once
         // the window is gone.
         QTest::keyClicks(itemWidget(t), "x");
         itemWidget(o)->setFocus();
     }},
    {"MultiLineModifiedOnLeaving", DlgItmClassTentryfield, DlgEntFmultiline, ActMsgTmodified,
     [](DLGITMREC *t, DLGITMREC *o) {
         QTest::keyClicks(itemWidget(t), "x");
         itemWidget(o)->setFocus();
     }},
    {"ComboBoxSelectBeforeModified", DlgItmClassTcombobox, DlgCBoxFdropdown | DlgCBoxFmodifiedmessage, ActMsgTselect,
     [](DLGITMREC *t, DLGITMREC *) { QTest::keyClick(itemWidget(t), Qt::Key_Down); }},
    {"ListBoxColumnSelect", DlgItmClassTlistbox, 0, ActMsgTselect,
     [](DLGITMREC *t, DLGITMREC *) { QTest::keyClick(itemWidget(t), Qt::Key_Down); }},
    {"CheckBoxSelect", DlgItmClassTcheckbox, 0, ActMsgTselect,
     [](DLGITMREC *t, DLGITMREC *) { QTest::mouseClick(itemWidget(t), Qt::LeftButton); }},
    {"PushButtonEnter", DlgItmClassTpushbutton, 0, ActMsgTenter,
     [](DLGITMREC *t, DLGITMREC *) { QTest::mouseClick(itemWidget(t), Qt::LeftButton); }},
    {"ScrollBarLine", DlgItmClassTscrollbar, 0, ActMsgTlineincrement,
     [](DLGITMREC *t, DLGITMREC *) { QTest::keyClick(itemWidget(t), Qt::Key_Right); }},
    {"ButtonLosingFocus", DlgItmClassTpushbutton, 0, ActMsgTlosefocus,
     [](DLGITMREC *, DLGITMREC *o) { itemWidget(o)->setFocus(); }},
    {"DefaultButtonByEnter", DlgItmClassTpushbutton, DlgBtnFdefault, ActMsgTenter,
     [](DLGITMREC *, DLGITMREC *o) {
         // The key is typed in the other field, so the removal happens while that field's key
         // event is being handled, not one of the button's own.
         itemWidget(o)->setFocus();
         QTest::keyClick(itemWidget(o), Qt::Key_Return);
     }},
};

INSTANTIATE_TEST_SUITE_P(EveryNotification, VanishTable, testing::ValuesIn(kVanishRows),
                         [](const testing::TestParamInfo<VanishRow> &info) { return std::string(info.param.name); });

// A handler opens a nested loop (a message box, say) and something else removes the window
// meanwhile: its widgets outlive the nested loop, since the control's own handler is still
// on the stack under it, and go once control is back out.
TEST_P(VanishTable, RemovedInANestedLoopWaitsForTheHandlerToReturn)
{
    const VanishRow &row = GetParam();
    DLGITMREC *target = nullptr, *other = nullptr;
    WNDREC *w = shownWith([&](WNDREC *win) {
        target = item(win, row.itemClass, DlgItmFtabstop | row.flags, {0, 0, 60, 30});
        if (row.itemClass == DlgItmClassTlistbox || row.itemClass == DlgItmClassTcombobox)
            item(win, DlgItmClassTlistcolumn, 0, {}, target);
        other = item(win, DlgItmClassTentryfield, DlgItmFtabstop, {0, 40, 40, 8});
    });
    ASSERT_TRUE(w);
    if (row.itemClass == DlgItmClassTlistbox || row.itemClass == DlgItmClassTcombobox)
        addLines(target, row.itemClass == DlgItmClassTcombobox);
    focus(target);
    FakeClearRecords();

    // A QPointer becomes null when its widget is deleted, so these two tell when the widgets
    // really go without touching freed memory.
    QPointer<QWidget> control = widget(target);
    QPointer<QWidget> window = frame(w);
    bool removed = false, aliveAfterNestedLoop = false;
    FakeOnObjectRoute([&](void *, ActMsgType msg) {
        if (msg != row.removeOn || removed)
            return;
        // Set before the nested loop starts, because a message routed from inside that loop would
        // otherwise open another one.
        removed = true;
        QEventLoop nested;
        // A timer of 0 fires from within the nested loop, so the removal does not come from the
        // handler's own code but from an event that the loop dispatches.
        QTimer::singleShot(0, &nested, [&] {
            GuiRemoveWindow(w);
            FakeLeaveWindow(w);
            // The loop runs on for a moment after the removal. Qt carries out a deleteLater()
            // requested inside a nested loop while that loop is still running, so widgets deleted
            // too early would be gone by the time it ends.
            QTimer::singleShot(10, &nested, [&] { nested.quit(); });
        });
        nested.exec();
        // Still inside the handler, with the control's event code below it on the stack: both the
        // control and its window have to exist here.
        aliveAfterNestedLoop = control && window;
    });

    row.act(target, other);
    // The hook refers to locals of this test by reference, so it is taken out as soon as the
    // action is over.
    FakeOnObjectRoute(nullptr);
    ASSERT_TRUE(removed);
    EXPECT_TRUE(aliveAfterNestedLoop);
    EXPECT_FALSE(PMWindowSlot(w));
    settle();
    // The widgets must go in the end too. This returns as soon as both pointers are null and gives
    // up after two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !control && !window; }, 2000));
}

}  // namespace
