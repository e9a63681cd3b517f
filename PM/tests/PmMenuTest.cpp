// PmMenuTest.cpp: menu bars and pop-up menus built from menu records, their accelerators,
// the messages that choosing and highlighting send, and the operations on menus and items.
#include <QtGui/QScreen>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidgetAction>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "PMDRAW.h"
#include "PmMenuFixture.h"

namespace {

using Routes = std::vector<FakeObjectRoute>;

// The entry the fake records when a message is routed to this item. It holds class, handle and
// message but no window, and handles are indices in a window's own list, so items of two windows
// can compare equal.
FakeObjectRoute itemRoute(const MNUITMREC *i, ActMsgType msg) { return {SysClassTmenuitem, i->handle, msg}; }

// Tests that press keys need activeWindow, since Qt matches these shortcuts only in the active
// window; triggering an action or emitting hovered works on a window that was never shown.
class MenuTest : public MenuFixture {
protected:
    // Creates the menu's window with it as its menu bar, shown and active.
    void activeWindow(MNUREC *m)
    {
        WNDREC *w = m->owner;
        ASSERT_EQ(GuiCreateWindow(w, m, nullptr), RtnOk);
        frame(w)->show();
        frame(w)->activateWindow();
        // Activation is granted by the window system some time after the request, so keys sent
        // without this wait could miss the window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame(w)));
    }
};

TEST_F(MenuTest, EntriesFollowTheItemClasses)
{
    WNDREC *w = window(1);
    MNUREC *m = menu(w);
    MNUITMREC *file = item(m, MnuItmClassTsubmenu, "~File");
    MNUITMREC *open = accel(item(m, MnuItmClassTbutton, "~Open", file), KeyFctrl | KeyFchar, 'o');
    // A group has no entry of its own: One and Two appear in the File menu between Open and the
    // separator, in the group's place.
    MNUITMREC *group = item(m, MnuItmClassTgroup, "", file);
    MNUITMREC *one = item(m, MnuItmClassTbutton, "One", group);
    MNUITMREC *two = item(m, MnuItmClassTcheck, "Two", group);
    MNUITMREC *line = item(m, MnuItmClassTstatic, "", file, MnuStatFseparator);
    // Static text becomes a widget action around a QLabel, and the ampersand is expected to come
    // through as a plain character rather than mark a mnemonic.
    MNUITMREC *info = item(m, MnuItmClassTstatic, "Info & more", file);
    MNUITMREC *wrap = item(m, MnuItmClassTcheck, "Wrap", file);
    MNUITMREC *radio = item(m, MnuItmClassTradio, "Radio", file);
    MNUITMREC *gone = item(m, MnuItmClassTbutton, "Gone", file, MnuItmFdisabled);
    MNUITMREC *unnamed = item(m, MnuItmClassTbutton, "", file);
    unnamed->label = text("Unknown$");  // does not resolve: no text
    MNUITMREC *quit = accel(item(m, MnuItmClassTbutton, "Quit"), KeyFctrl | KeyFchar, 'q');
    ASSERT_EQ(GuiCreateWindow(w, m, nullptr), RtnOk);

    auto *bar = dynamic_cast<PmMenuBar *>(frame(w)->menuBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->data.menu, m);
    EXPECT_EQ(menuWindow(m), bar);
    EXPECT_EQ(slot(w).menuBar, m->system);
    EXPECT_NE(slot(w).accelTable, PmNoHandle);
    EXPECT_EQ(bar->actions(), (QList<QAction *>{action(file), action(quit)}));

    // Each item's system field is a handle of its entry; a group has none.
    QMenu *fileMenu = action(file)->menu();
    ASSERT_NE(fileMenu, nullptr);
    EXPECT_EQ(group->system, 0u);
    EXPECT_EQ(fileMenu->actions(), (QList<QAction *>{action(open), action(one), action(two), action(line), action(info),
                                                     action(wrap), action(radio), action(gone), action(unnamed)}));

    EXPECT_EQ(action(file)->text(), QStringLiteral("&File"));
    // Qt shows what follows a tab in an action's text as the shortcut column, which is why the
    // stored accelText begins with one. The tilde of the label turns into Qt's ampersand.
    EXPECT_EQ(action(open)->text(), QStringLiteral("&Open\tCtrl+O"));
    EXPECT_STREQ(open->accelText, "\tCtrl+O");
    // The menu bar's own entries never get an accelerator.
    EXPECT_EQ(action(quit)->text(), QStringLiteral("Quit"));
    EXPECT_EQ(quit->accelText, nullptr);
    EXPECT_EQ(action(unnamed)->text(), QString());
    EXPECT_TRUE(action(line)->isSeparator());
    auto *label = qobject_cast<QLabel *>(qobject_cast<QWidgetAction *>(action(info))->defaultWidget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Info & more"));

    for (const MNUITMREC *i : {wrap, radio, two})
        EXPECT_TRUE(action(i)->isCheckable() && !action(i)->isChecked()) << i->resName;
    EXPECT_FALSE(action(open)->isCheckable());
    EXPECT_FALSE(action(gone)->isEnabled());
    EXPECT_TRUE(action(open)->isEnabled());
}

TEST_F(MenuTest, AGroupsChildrenCountAtItsLevel)
{
    WNDREC *w = window(1);
    MNUREC *m = menu(w);
    item(m, MnuItmClassTbutton, "A");
    MNUITMREC *group = item(m, MnuItmClassTgroup, "");
    item(m, MnuItmClassTbutton, "G1", group);
    MNUITMREC *inner = item(m, MnuItmClassTgroup, "", group);
    item(m, MnuItmClassTradio, "G2", inner);
    MNUITMREC *sub = item(m, MnuItmClassTsubmenu, "Sub");
    item(m, MnuItmClassTbutton, "S1", sub);
    item(m, MnuItmClassTbutton, "S2", sub);

    // The walk is run without a window: the build record points at a data block of the test's own,
    // and the entries go into a bare QMenu.
    PmMenuData data;
    PmMenuBuild build{&data, PmNoHandle, nullptr, {}};
    QMenu target;
    // The result counts the entries added at this level: A, G1, G2 and Sub make 4. Groups, nested
    // ones too, add only their children, and a submenu counts as one whatever it holds.
    EXPECT_EQ(PMWalkMenuItem(m->firstItem, build, &target), 4);
    QStringList texts;
    for (QAction *a : target.actions())
        texts << a->text();
    EXPECT_EQ(texts, (QStringList{"A", "G1", "G2", "Sub"}));
    // The action list goes deeper than the count: S1 and S2 are in it too, 4 + 2 = 6.
    EXPECT_EQ(data.actions.size(), 6u);
}

TEST_F(MenuTest, AcceleratorTextsAndKeys)
{
    // Each row gives an accelerator and what PMGetMenuAccel should make of it. A letter with Ctrl
    // fills two table entries, the one with Shift first, so it works whether or not Shift is held;
    // the digit 1 fills one. Shift+Tab needs Backtab as well, because Qt reports that key press
    // under its own code. No accelerator comes from a key of 0, an unknown virtual key,
    // VKeyTbacktab, or flags with neither KeyFchar nor KeyFvirtual.
    struct Row {
        KeyFlags flags;
        std::int16_t key;
        const char *text;  // null: no accelerator
        std::vector<QKeySequence> keys;
    } rows[] = {
        {KeyFctrl | KeyFchar, 's', "\tCtrl+S",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {KeyFctrl | KeyFchar, 'S', "\tCtrl+S",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {KeyFshift | KeyFchar, 'a', "\tShift+A", {QKeySequence(Qt::SHIFT | Qt::Key_A)}},
        {KeyFctrl | KeyFchar, '1', "\tCtrl+1", {QKeySequence(Qt::CTRL | Qt::Key_1)}},
        // Ctrl wins over Shift.
        {KeyFctrl | KeyFshift | KeyFchar, 'x', "\tCtrl+X",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_X)}},
        {KeyFctrl | KeyFchar, static_cast<std::int16_t>(0xE4), "\tCtrl+\xC3\x84",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Adiaeresis), QKeySequence(Qt::CTRL | Qt::Key_Adiaeresis)}},
        {KeyFshift | KeyFvirtual, VKeyTf5, "\tShift+F5", {QKeySequence(Qt::SHIFT | Qt::Key_F5)}},
        {KeyFctrl | KeyFvirtual, VKeyTf12, "\tCtrl+F12", {QKeySequence(Qt::CTRL | Qt::Key_F12)}},
        {KeyFctrl | KeyFvirtual, VKeyTenter, "\tCtrl+Enter", {QKeySequence(Qt::CTRL | Qt::Key_Enter)}},
        {KeyFvirtual, VKeyTescape, "\tEsc", {QKeySequence(Qt::Key_Escape)}},
        {KeyFctrl | KeyFvirtual, VKeyTbackspace, "\tCtrl+BackSpace", {QKeySequence(Qt::CTRL | Qt::Key_Backspace)}},
        {KeyFshift | KeyFvirtual, VKeyTtab, "\tShift+Tab",
         {QKeySequence(Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::SHIFT | Qt::Key_Backtab)}},
        {KeyFctrl | KeyFvirtual, VKeyTpagedown, "\tCtrl+PageDown", {QKeySequence(Qt::CTRL | Qt::Key_PageDown)}},
        {KeyFctrl | KeyFvirtual, VKeyTbacktab, nullptr, {}},
        {KeyFctrl | KeyFvirtual, 99, nullptr, {}},
        {KeyFctrl, 's', nullptr, {}},
        {KeyFctrl | KeyFchar, 0, nullptr, {}},
    };
    WNDREC *w = window(1);
    MNUREC *m = menu(w);
    MNUITMREC *parent = item(m, MnuItmClassTsubmenu, "P");
    for (const Row &r : rows) {
        MNUITMREC *i = accel(item(m, MnuItmClassTbutton, "X", parent), r.flags, r.key);
        std::vector<PmAccelEntry> table;
        const int length = PMGetMenuAccel(i, &table);
        const std::string label = std::to_string(r.flags) + "/" + std::to_string(r.key);
        if (!r.text) {
            EXPECT_EQ(length, 0) << label;
            EXPECT_EQ(i->accelText, nullptr) << label;
            EXPECT_TRUE(table.empty()) << label;
            continue;
        }
        // The length counts bytes, tab included. For the key 0xE4 the text is a tab, Ctrl+ and a
        // capital letter of two UTF-8 bytes: 1 + 5 + 2 = 8.
        EXPECT_EQ(length, static_cast<int>(std::strlen(r.text))) << label;
        EXPECT_STREQ(i->accelText, r.text) << label;
        std::vector<QKeySequence> keys;
        for (const PmAccelEntry &e : table) {
            keys.push_back(e.keys);
            EXPECT_EQ(e.item, i->handle) << label;
        }
        EXPECT_EQ(keys, r.keys) << label;
    }
    // A top-level item: none, whatever its flags.
    MNUITMREC *top = accel(item(m, MnuItmClassTbutton, "T"), KeyFctrl | KeyFchar, 's');
    std::vector<PmAccelEntry> table;
    EXPECT_EQ(PMGetMenuAccel(top, &table), 0);
    EXPECT_TRUE(table.empty());
}

TEST_F(MenuTest, AcceleratorsChooseTheirItems)
{
    WNDREC *w = window(1);
    MNUREC *m = menu(w);
    MNUITMREC *file = item(m, MnuItmClassTsubmenu, "File");
    MNUITMREC *save = accel(item(m, MnuItmClassTbutton, "Save", file), KeyFctrl | KeyFchar, 's');
    MNUITMREC *find = accel(item(m, MnuItmClassTbutton, "Find", file), KeyFshift | KeyFvirtual, VKeyTf5);
    MNUITMREC *mark = accel(item(m, MnuItmClassTcheck, "Mark", file), KeyFctrl | KeyFchar, 'm');
    accel(item(m, MnuItmClassTbutton, "Gone", file, MnuItmFdisabled), KeyFctrl | KeyFchar, 'g');
    // The first of two entries with the same keys counts.
    accel(item(m, MnuItmClassTbutton, "Again", file), KeyFctrl | KeyFchar, 's');
    // This item stands at the top level, where accelerators are ignored, so Ctrl+Q must choose
    // nothing.
    accel(item(m, MnuItmClassTbutton, "Quit"), KeyFctrl | KeyFchar, 'q');
    activeWindow(m);
    FakeClearRecords();

    QWidget *target = client(w);
    QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
    // The table holds Ctrl with a letter both with and without Shift, so this press chooses Save a
    // second time.
    QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(target, Qt::Key_F5, Qt::ShiftModifier);
    QTest::keyClick(target, Qt::Key_G, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Q, Qt::ControlModifier);
    // A check item sends select where a button sends enter, and the key toggles it as a choice
    // from the menu would.
    QTest::keyClick(target, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(itemRoutes(), (Routes{itemRoute(save, ActMsgTenter), itemRoute(save, ActMsgTenter),
                                    itemRoute(find, ActMsgTenter), itemRoute(mark, ActMsgTselect)}));
    EXPECT_TRUE(action(mark)->isChecked());

    // A disabled menu takes no accelerators.
    FakeClearRecords();
    ASSERT_EQ(GuiDisableMenu(m), RtnOk);
    QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(itemRoutes().empty());
    ASSERT_EQ(GuiEnableMenu(m), RtnOk);
    QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(itemRoutes(), (Routes{itemRoute(save, ActMsgTenter)}));
}

TEST_F(MenuTest, ChoosingAnItemRoutesByItsClass)
{
    WNDREC *w = window(1);
    MNUREC *m = menu(w);
    MNUITMREC *file = item(m, MnuItmClassTsubmenu, "File");
    MNUITMREC *button = item(m, MnuItmClassTbutton, "Button", file);
    MNUITMREC *check = item(m, MnuItmClassTcheck, "Check", file);
    MNUITMREC *radioA = item(m, MnuItmClassTradio, "A", file);
    MNUITMREC *radioB = item(m, MnuItmClassTradio, "B", file);
    ASSERT_EQ(GuiCreateWindow(w, m, nullptr), RtnOk);
    // B is set first so that choosing A has a checked sibling to clear. The call routes a select
    // of its own, hence the clearing of the records after it.
    ASSERT_EQ(GuiSetMenuRadioItemState(radioB), RtnOk);
    FakeClearRecords();

    action(button)->trigger();
    EXPECT_EQ(itemRoutes(), (Routes{itemRoute(button, ActMsgTenter)}));

    // A check item toggles, once per choice, and selects each time.
    FakeClearRecords();
    action(check)->trigger();
    EXPECT_TRUE(action(check)->isChecked());
    action(check)->trigger();
    EXPECT_FALSE(action(check)->isChecked());
    EXPECT_EQ(itemRoutes(), (Routes{itemRoute(check, ActMsgTselect), itemRoute(check, ActMsgTselect)}));

    // A radio item is selected by the menu module, which clears its sibling silently.
    FakeClearRecords();
    action(radioA)->trigger();
    EXPECT_EQ(FakeRadioSelections(), std::vector<HandleType>{radioA->handle});
    EXPECT_TRUE(action(radioA)->isChecked());
    EXPECT_FALSE(action(radioB)->isChecked());
    EXPECT_EQ(itemRoutes(), (Routes{itemRoute(radioA, ActMsgTselect)}));
    // Chosen again, it stays checked and sends nothing.
    FakeClearRecords();
    // A plain checkable QAction would uncheck itself on a second trigger, so the mark has to be
    // kept against that.
    action(radioA)->trigger();
    EXPECT_TRUE(action(radioA)->isChecked());
    EXPECT_TRUE(itemRoutes().empty());
}

TEST_F(MenuTest, HighlightingMovesTheFocusBetweenItems)
{
    WNDREC *w = window(1);
    MNUREC *m = menu(w);
    MNUITMREC *file = item(m, MnuItmClassTsubmenu, "File");
    MNUITMREC *a = item(m, MnuItmClassTbutton, "A", file);
    MNUITMREC *b = item(m, MnuItmClassTbutton, "B", file);
    MNUITMREC *c = item(m, MnuItmClassTbutton, "C", file);
    ASSERT_EQ(GuiCreateWindow(w, m, nullptr), RtnOk);
    auto *bar = dynamic_cast<PmMenuBar *>(frame(w)->menuBar());
    QMenu *menu = action(file)->menu();
    FakeClearRecords();

    // Emitting hovered by hand runs the highlight handling with no menu open and no mouse moved.
    emit bar->hovered(action(file));
    // File loses the focus although this menu belongs to it: one item at a time has the focus,
    // across the bar and its menus, and the old one is told first.
    emit menu->hovered(action(a));
    emit menu->hovered(action(a));  // the same highlight again is no change
    emit menu->hovered(action(b));
    emit menu->hovered(action(c));
    // The choice ends the highlight, so C's lose focus comes before its enter. Nothing is
    // highlighted afterwards, which the last part of the test relies on.
    action(c)->trigger();
    EXPECT_EQ(itemRoutes(),
              (Routes{itemRoute(file, ActMsgTgainfocus), itemRoute(file, ActMsgTlosefocus), itemRoute(a, ActMsgTgainfocus),
                      itemRoute(a, ActMsgTlosefocus), itemRoute(b, ActMsgTgainfocus), itemRoute(b, ActMsgTlosefocus),
                      itemRoute(c, ActMsgTgainfocus), itemRoute(c, ActMsgTlosefocus), itemRoute(c, ActMsgTenter)}));

    // Chosen without a highlight (nothing is selected): the command alone.
    FakeClearRecords();
    action(a)->trigger();
    EXPECT_EQ(itemRoutes(), (Routes{itemRoute(a, ActMsgTenter)}));
}

TEST_F(MenuTest, ProgrammaticChangesSendNothing)
{
    WNDREC *w = window(1);
    MNUREC *m = menu(w);
    MNUITMREC *file = item(m, MnuItmClassTsubmenu, "File");
    MNUITMREC *button = item(m, MnuItmClassTbutton, "Button", file);
    MNUITMREC *check = item(m, MnuItmClassTcheck, "Check", file);
    MNUITMREC *radio = item(m, MnuItmClassTradio, "Radio", file);
    ASSERT_EQ(GuiCreateWindow(w, m, nullptr), RtnOk);
    FakeClearRecords();
    // The spies catch the signals an outside listener would receive. QAction normally emits
    // changed on a new text or enabled state and toggled on a new check state, so counts of 0 at
    // the end show that the operations keep them back.
    QSignalSpy toggled(action(radio), &QAction::toggled), changed(action(button), &QAction::changed),
        triggered(action(check), &QAction::triggered);

    EXPECT_EQ(GuiModifyMenuButtonItem(button, "Other"), RtnOk);
    EXPECT_EQ(GuiDisableMenuItem(button), RtnOk);
    EXPECT_FALSE(action(button)->isEnabled());
    EXPECT_EQ(GuiEnableMenuItem(button), RtnOk);
    EXPECT_TRUE(action(button)->isEnabled());
    EXPECT_EQ(action(button)->text(), QStringLiteral("Other"));
    EXPECT_EQ(GuiModifyMenu(m, 0x112233, 0x445566, 0x778899), RtnOk);
    EXPECT_EQ(GuiDisableMenu(m), RtnOk);
    EXPECT_EQ(GuiEnableMenu(m), RtnOk);
    ASSERT_EQ(GuiSetMenuRadioItemState(radio), RtnOk);
    FakeClearRecords();
    EXPECT_EQ(GuiClearMenuRadioItemState(radio), RtnOk);
    EXPECT_FALSE(action(radio)->isChecked());
    EXPECT_TRUE(FakeRoutes().empty());
    EXPECT_TRUE(itemRoutes().empty());

    // Only the operations that stand for a user's change route select, once each.
    EXPECT_EQ(GuiSetMenuCheckItemState(check), RtnOk);
    SHORT checked = -1;
    EXPECT_EQ(GuiQueryMenuCheckItemState(check, &checked), RtnOk);
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(GuiClearMenuCheckItemState(check), RtnOk);
    EXPECT_EQ(GuiQueryMenuCheckItemState(check, &checked), RtnOk);
    EXPECT_EQ(checked, 0);
    EXPECT_EQ(GuiSetMenuRadioItemState(radio), RtnOk);
    EXPECT_EQ(GuiQueryMenuRadioItemState(radio, &checked), RtnOk);
    EXPECT_EQ(checked, 1);
    // Setting and clearing a check item each send select, while a radio item sends it only when
    // set; clearing the radio item above sent nothing.
    EXPECT_EQ(itemRoutes(), (Routes{itemRoute(check, ActMsgTselect), itemRoute(check, ActMsgTselect),
                                    itemRoute(radio, ActMsgTselect)}));
    EXPECT_EQ(toggled.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(triggered.count(), 0);
}

TEST_F(MenuTest, ChangedTextsKeepTheirLimitsAndTheAccelerator)
{
    WNDREC *w = window(1);
    MNUREC *m = menu(w);
    MNUITMREC *file = item(m, MnuItmClassTsubmenu, "File");
    MNUITMREC *save = accel(item(m, MnuItmClassTbutton, "Save", file), KeyFctrl | KeyFchar, 's');
    MNUITMREC *info = item(m, MnuItmClassTstatic, "Info", file);
    MNUITMREC *picture = item(m, MnuItmClassTbutton, "", file);
    picture->bitmap.name = text("C:\\nowhere\\picture.bmp");
    MNUITMREC *group = item(m, MnuItmClassTgroup, "", file);
    ASSERT_EQ(GuiCreateWindow(w, m, nullptr), RtnOk);

    const std::string longLabel(100, 'x');
    // The 100 characters are cut to 80, and the accelerator text is added after the cut, so Ctrl+S
    // is not lost.
    EXPECT_EQ(GuiModifyMenuButtonItem(save, longLabel.c_str()), RtnOk);
    EXPECT_EQ(action(save)->text(), QString::fromStdString(std::string(80, 'x') + "\tCtrl+S"));
    // Characters, not bytes.
    std::string accented;
    // Each of the 85 letters takes two bytes, 170 in all. Cutting at 80 bytes would leave 40
    // letters, so the expected 80 shows that characters are counted.
    for (int i = 0; i < 85; ++i)
        accented += "\xC3\xA9";
    EXPECT_EQ(GuiModifyMenuCheckItem(save, accented.c_str()), RtnOk);
    EXPECT_EQ(action(save)->text(), QString(80, QChar(0xE9)) + QStringLiteral("\tCtrl+S"));
    // A null text leaves the label as it was and still succeeds: 80 characters and the 7 of the
    // tab and Ctrl+S make 87.
    EXPECT_EQ(GuiModifyMenuButtonItem(save, nullptr), RtnOk);
    EXPECT_EQ(action(save)->text().size(), 87);

    EXPECT_EQ(GuiModifyMenuSubMenuItem(file, "~Edit"), RtnOk);
    EXPECT_EQ(action(file)->text(), QStringLiteral("&Edit"));
    EXPECT_EQ(GuiModifyMenuStaticItem(info, "News"), RtnOk);
    EXPECT_EQ(qobject_cast<QLabel *>(qobject_cast<QWidgetAction *>(action(info))->defaultWidget())->text(),
              QStringLiteral("News"));
    // A bitmap item keeps its bitmap.
    EXPECT_EQ(GuiModifyMenuButtonItem(picture, "Text"), RtnOk);
    EXPECT_EQ(action(picture)->text(), QString());

    MNUITMREC loose{};
    loose.sysClass = SysClassTmenuitem;
    // Three ways of having no entry: a group is given none, the loose item was never built and has
    // a zero system field, and the last is null. Each operation refuses them with RtnError and
    // routes nothing.
    for (MNUITMREC *bad : {group, &loose, static_cast<MNUITMREC *>(nullptr)}) {
        EXPECT_EQ(GuiModifyMenuButtonItem(bad, "x"), RtnError);
        EXPECT_EQ(GuiDisableMenuItem(bad), RtnError);
        EXPECT_EQ(GuiSetMenuCheckItemState(bad), RtnError);
        SHORT checked = 0;
        EXPECT_EQ(GuiQueryMenuCheckItemState(bad, &checked), RtnError);
    }
    EXPECT_TRUE(itemRoutes().empty());
}

TEST_F(MenuTest, BitmapItemsShowTheirBitmapAtTheItemSize)
{
    // An array and not a pointer to the literal, since mkdtemp writes the chosen name over the
    // X's.
    char pattern[] = "/tmp/pmmenuXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir(pattern);
    QImage source(2, 2, QImage::Format_RGB32);
    source.setPixel(0, 0, 0xFFFF0000);
    source.setPixel(1, 0, 0xFF00FF00);
    source.setPixel(0, 1, 0xFF0000FF);
    source.setPixel(1, 1, 0xFFFFFFFF);
    ASSERT_TRUE(source.save(QString::fromStdString((dir / "pic.bmp").string()), "BMP"));
    std::string framework = "C:" + (dir / "pic.bmp").string();
    std::replace(framework.begin(), framework.end(), '/', '\\');

    WNDREC *w = window(1);
    MNUREC *m = menu(w);
    MNUITMREC *file = item(m, MnuItmClassTsubmenu, "File");
    // Shrinking the 2 x 2 picture to 1 x 1 merges its four pixels by the item's flags. AND over
    // red, green, blue and white leaves no colour bit set, black; OR sets them all, white; with no
    // flag the other pixels are dropped and the red at the top left stays.
    struct Row {
        MnuItmFlags flags;
        std::int16_t cx, cy;
        QRgb expected;  // the pixel at the top left
    } rows[] = {
        {MnuItmFbitmapand, 1, 1, 0xFF000000},
        {MnuItmFbitmapor, 1, 1, 0xFFFFFFFF},
        {0, 1, 1, 0xFFFF0000},
        {0, 0, 0, 0xFFFF0000},  // no size: the bitmap's own
    };
    std::vector<MNUITMREC *> pictures;
    for (const Row &r : rows) {
        MNUITMREC *i = item(m, MnuItmClassTbutton, "", file, r.flags);
        i->bitmap.name = text(framework);
        i->cx = r.cx;
        i->cy = r.cy;
        pictures.push_back(i);
    }
    MNUITMREC *clipped = item(m, MnuItmClassTcheck, "", file, MnuItmFbitmapclip);
    clipped->bitmap.name = text(framework);
    clipped->cx = 3;
    clipped->cy = 3;
    ASSERT_EQ(GuiCreateWindow(w, m, nullptr), RtnOk);

    for (std::size_t k = 0; k < pictures.size(); ++k) {
        const QSize size = k == 3 ? QSize(2, 2) : QSize(1, 1);
        const QImage shown = action(pictures[k])->icon().pixmap(size).toImage();
        ASSERT_EQ(shown.size(), size) << k;
        EXPECT_EQ(shown.pixel(0, 0), rows[k].expected) << k;
        EXPECT_EQ(action(pictures[k])->text(), QString()) << k;
    }
    // Clipped: the bitmap's lower-left corner at the item's, the rest in the menu colour.
    LONG menuBackground = 0;
    GuiQuerySystemColor(SysPropTmenubkg, &menuBackground);
    const QImage shown = action(clipped)->icon().pixmap(QSize(3, 3)).toImage();
    // Here y counts from the top. A 2 x 2 picture in the lower left of 3 x 3 fills rows 1 and 2 of
    // columns 0 and 1, so its red corner lands on (0, 1) and its white one on (1, 2); (0, 0) lies
    // above it and (2, 2) to its right.
    EXPECT_EQ(shown.pixel(0, 1), 0xFFFF0000);
    EXPECT_EQ(shown.pixel(1, 2), 0xFFFFFFFF);
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, static_cast<QRgb>(menuBackground));
    EXPECT_EQ(shown.pixel(2, 2) & 0xFFFFFF, static_cast<QRgb>(menuBackground));
    // The menu shows icons as large as its bitmaps.
    EXPECT_GE(action(file)->menu()->style()->pixelMetric(QStyle::PM_SmallIconSize), 3);
    // Read once, into the bitmap cache, as every bitmap is.
    EXPECT_GT(PMfindbitmap(framework.c_str(), nullptr, 0, 0, PmBmpFnatural), 0);

    std::filesystem::remove_all(dir);
}

// Menu bitmaps are read by the framework's bitmap reader, which refuses what it does not
// validate: a picture in another format, a bitmap that declares more than it may hold.
TEST_F(MenuTest, BitmapItemsRefuseWhatTheBitmapReaderRefuses)
{
    char pattern[] = "/tmp/pmmenuXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir(pattern);
    QImage source(2, 2, QImage::Format_RGB32);
    source.fill(0xFFFF0000);
    // A sound picture that Qt itself could load, so a null icon shows that the file was not simply
    // handed to Qt's own image reading.
    ASSERT_TRUE(source.save(QString::fromStdString((dir / "pic.png").string()), "PNG"));
    // A run-length bitmap of a few bytes declaring 4096 x 4096 pixels.
    std::vector<std::uint8_t> huge(14 + 40 + 256 * 4 + 2, 0);
    // Writes the low n bytes of v, lowest first, as the BMP format stores numbers: 4096 over 4
    // bytes becomes 00 10 00 00.
    auto put = [&](std::size_t at, std::uint32_t v, int n) {
        for (int k = 0; k < n; ++k)
            huge[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
    };
    huge[0] = 'B';
    huge[1] = 'M';
    put(2, static_cast<std::uint32_t>(huge.size()), 4);
    put(10, 14 + 40 + 256 * 4, 4);
    put(14, 40, 4);
    // The width and, in the next call, the height. At 8 bits a pixel this claims 16777216 bytes of
    // picture from a file of 1080.
    put(18, 4096, 4);
    put(22, 4096, 4);
    put(26, 1, 2);
    put(28, 8, 2);
    // Compression 1 is 8-bit run-length coding, in which a short file may stand for a large
    // picture, so the file's size alone does not contradict the header.
    put(30, 1, 4);
    huge[huge.size() - 1] = 1;  // end of bitmap
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // window's creation reads it.
    std::ofstream((dir / "huge.bmp").string(), std::ios::binary)
        .write(reinterpret_cast<const char *>(huge.data()), static_cast<std::streamsize>(huge.size()));

    WNDREC *w = window(1);
    MNUREC *m = menu(w);
    MNUITMREC *file = item(m, MnuItmClassTsubmenu, "File");
    std::vector<MNUITMREC *> pictures;
    for (const char *name : {"pic.png", "huge.bmp"}) {
        std::string framework = "C:" + (dir / name).string();
        std::replace(framework.begin(), framework.end(), '/', '\\');
        MNUITMREC *i = item(m, MnuItmClassTbutton, "", file);
        i->bitmap.name = text(framework);
        pictures.push_back(i);
    }
    // A bitmap that is refused does not fail the window; the item is built and only its icon is
    // missing.
    ASSERT_EQ(GuiCreateWindow(w, m, nullptr), RtnOk);
    for (MNUITMREC *i : pictures)
        EXPECT_TRUE(action(i)->icon().isNull()) << i->bitmap.name;
    std::filesystem::remove_all(dir);
}

TEST_F(MenuTest, MenuColours)
{
    WNDREC *w = window(1);
    MNUREC *m = menu(w);
    MNUITMREC *file = item(m, MnuItmClassTsubmenu, "File");
    item(m, MnuItmClassTbutton, "Open", file);
    ASSERT_EQ(GuiCreateWindow(w, m, nullptr), RtnOk);

    LONG fg = 0, bg = 0, border = 0, systemFg = 0, systemBg = 0, systemBorder = 0;
    GuiQuerySystemColor(SysPropTmenufrg, &systemFg);
    GuiQuerySystemColor(SysPropTmenubkg, &systemBg);
    GuiQuerySystemColor(SysPropTmenubrdr, &systemBorder);
    ASSERT_EQ(GuiQueryMenuColor(m, &fg, &bg, &border), RtnOk);
    EXPECT_EQ(std::vector<LONG>({fg, bg, border}), std::vector<LONG>({systemFg, systemBg, systemBorder}));

    ASSERT_EQ(GuiModifyMenu(m, 0xFF0000, 0x00FF00, 0x0000FF), RtnOk);
    // A negative colour means no change: foreground and border keep the values of the call before,
    // and only the background moves to 0x123456.
    ASSERT_EQ(GuiModifyMenu(m, -1, 0x123456, -2), RtnOk);
    ASSERT_EQ(GuiQueryMenuColor(m, &fg, &bg, &border), RtnOk);
    EXPECT_EQ(std::vector<LONG>({fg, bg, border}), std::vector<LONG>({0xFF0000, 0x123456, 0x0000FF}));
    EXPECT_EQ(GuiQueryMenuColor(m, nullptr, nullptr, nullptr), RtnOk);
    // The colours have to reach the submenu as well as the bar. A highlighted entry swaps the two:
    // Highlight takes the foreground and HighlightedText the background.
    for (QWidget *shown : {menuWindow(m), static_cast<QWidget *>(action(file)->menu())}) {
        const QPalette p = shown->palette();
        EXPECT_EQ(p.color(QPalette::WindowText).rgb() & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(p.color(QPalette::Highlight).rgb() & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(p.color(QPalette::Window).rgb() & 0xFFFFFF, 0x123456u);
        EXPECT_EQ(p.color(QPalette::HighlightedText).rgb() & 0xFFFFFF, 0x123456u);
    }

    ASSERT_EQ(GuiDisableMenu(m), RtnOk);
    EXPECT_FALSE(menuWindow(m)->isEnabled());
    ASSERT_EQ(GuiEnableMenu(m), RtnOk);
    EXPECT_TRUE(menuWindow(m)->isEnabled());

    MNUREC unbuilt{};
    for (MNUREC *bad : {&unbuilt, static_cast<MNUREC *>(nullptr)}) {
        EXPECT_EQ(GuiModifyMenu(bad, 1, 2, 3), RtnError);
        EXPECT_EQ(GuiQueryMenuColor(bad, &fg, &bg, &border), RtnError);
        EXPECT_EQ(GuiDisableMenu(bad), RtnError);
        EXPECT_EQ(GuiEnableMenu(bad), RtnError);
    }
    // A pop-up menu is no menu bar.
    MNUREC *popup = menu(w, SysClassTpopup, "Pop");
    EXPECT_EQ(PMCreateMenu(w, popup), RtnError);
    EXPECT_EQ(PMCreateMenu(w, nullptr), RtnError);
}

TEST_F(MenuTest, PopupMenusShowWhereTheyAreAsked)
{
    WNDREC *w = window(1, WndFtitlebar);
    w->y = 150;
    MNUREC *bar = menu(w);
    item(bar, MnuItmClassTbutton, "Top");
    MNUREC *pop = menu(w, SysClassTpopup, "Pop");
    MNUITMREC *cut = accel(item(pop, MnuItmClassTbutton, "Cut"), KeyFctrl | KeyFchar, 'x');
    menu(w, SysClassTpopup, "Later");  // never built
    ASSERT_EQ(GuiCreateWindow(w, bar, nullptr), RtnOk);
    EXPECT_EQ(GuiCreatePopup(w, bar), RtnError);
    EXPECT_EQ(GuiCreatePopup(nullptr, pop), RtnError);
    ASSERT_EQ(GuiCreatePopup(w, pop), RtnOk);
    auto *popup = dynamic_cast<PmPopupMenu *>(menuWindow(pop));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->parentWidget(), client(w));
    // Pop-up menus have no accelerators (nor their texts).
    EXPECT_EQ(cut->accelText, nullptr);
    frame(w)->show();

    PmClient *c = client(w);
    // The centre is taken in PM coordinates, counted from the bottom, and then turned over. For a
    // height of 50 that is 50 - 1 - 25 = 24, one row off Qt's own centre of 25.
    const QPoint clientCentre = c->mapToGlobal(QPoint(c->width() / 2, c->height() - 1 - c->height() / 2));
    // The pop-up may be given by its resource name or, as in the call for the dialog item, by its
    // handle; without a dialog item it opens at the client's centre.
    ASSERT_EQ(GuiInvokePopup(1, HandleTnone, "Pop", HandleTnone, 0), RtnOk);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->pos(), clientCentre);
    popup->hide();

    // At the centre of a dialog item's control.
    auto *control = new QWidget(c);
    control->setGeometry(10, 20, 40, 30);
    DLGITMREC dialogItem{};
    dialogItem.sysClass = SysClassTdialogitem;
    dialogItem.system = PMRegisterHandle(control);
    dialogItem.handle = enter(w, SysClassTdialogitem, &dialogItem);
    ASSERT_EQ(GuiInvokePopup(1, dialogItem.handle, nullptr, pop->handle, 0), RtnOk);
    // Horizontally, 10 + 40 / 2 = 30. Vertically, the row inside the control is 30 - 1 - 15 = 14,
    // and 20 + 14 = 34.
    EXPECT_EQ(popup->pos(), c->mapToGlobal(QPoint(30, 34)));

    // Chosen from the pop-up menu: the item's command.
    FakeClearRecords();
    action(cut)->trigger();
    EXPECT_EQ(itemRoutes(), (Routes{itemRoute(cut, ActMsgTenter)}));
    popup->hide();

    // Refused in turn: a menu bar by name, the same by handle, a name that no menu has, a pop-up
    // that was never created, and a window that does not exist. The pop-up was hidden before, so
    // the last check shows that none of the calls opened it.
    EXPECT_EQ(GuiInvokePopup(1, HandleTnone, "Bar", HandleTnone, 0), RtnError);
    EXPECT_EQ(GuiInvokePopup(1, HandleTnone, nullptr, bar->handle, 0), RtnError);
    EXPECT_EQ(GuiInvokePopup(1, HandleTnone, "Nothing", HandleTnone, 0), RtnError);
    EXPECT_EQ(GuiInvokePopup(1, HandleTnone, "Later", HandleTnone, 0), RtnError);
    EXPECT_EQ(GuiInvokePopup(9, HandleTnone, "Pop", HandleTnone, 0), RtnError);
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(MenuTest, HelpGoesToWhatHasTheFocus)
{
    WNDREC *w = window(1);
    MNUREC *m = menu(w);
    MNUITMREC *file = item(m, MnuItmClassTsubmenu, "File");
    // MnuBtnFhelp changes what choosing does: instead of enter to the item, help goes to whatever
    // has the focus.
    MNUITMREC *help = accel(item(m, MnuItmClassTbutton, "Help", file, MnuBtnFhelp), KeyFvirtual, VKeyTf1);
    activeWindow(m);
    client(w)->setFocus();
    FakeClearRecords();

    // The window itself, as long as it has no dialog.
    action(help)->trigger();
    EXPECT_EQ(FakeRoutesOf(1), std::vector<ActMsgType>{ActMsgThelp});
    EXPECT_TRUE(itemRoutes().empty());

    DLGREC dialog{};
    dialog.sysClass = SysClassTdialog;
    // From here on the object list holds a dialog, and that takes the help message in place of the
    // window.
    dialog.handle = enter(w, SysClassTdialog, &dialog);
    FakeClearRecords();
    QTest::keyClick(client(w), Qt::Key_F1);
    EXPECT_EQ(itemRoutes(), (Routes{{SysClassTdialog, dialog.handle, ActMsgThelp}}));

    // A focused control: its item.
    auto *edit = new QLineEdit(client(w));
    edit->show();
    DLGITMREC control{};
    control.sysClass = SysClassTdialogitem;
    control.system = PMRegisterHandle(edit);
    control.handle = enter(w, SysClassTdialogitem, &control);
    edit->setFocus();
    // Checked first, because without the focus on the control the message would go elsewhere, and
    // the comparison below would fail for a misleading reason.
    ASSERT_EQ(QApplication::focusWidget(), edit);
    FakeClearRecords();
    action(help)->trigger();
    // The control comes before the dialog, which is still in the list.
    EXPECT_EQ(itemRoutes(), (Routes{{SysClassTdialogitem, control.handle, ActMsgThelp}}));
    EXPECT_TRUE(FakeRoutes().empty());
}

TEST_F(MenuTest, ARemovedWindowsItemsAreNeverUsed)
{
    WNDREC *w1 = window(1);
    MNUREC *m1 = menu(w1);
    MNUITMREC *sub1 = item(m1, MnuItmClassTsubmenu, "File");
    MNUITMREC *check = item(m1, MnuItmClassTcheck, "Check", sub1);
    MNUITMREC *save = accel(item(m1, MnuItmClassTbutton, "Save", sub1), KeyFctrl | KeyFchar, 's');
    WNDREC *w2 = window(2);
    MNUREC *m2 = menu(w2);
    MNUITMREC *sub2 = item(m2, MnuItmClassTsubmenu, "Edit");
    MNUITMREC *other = item(m2, MnuItmClassTbutton, "Other", sub2);
    ASSERT_EQ(GuiCreateWindow(w1, m1, nullptr), RtnOk);
    ASSERT_EQ(GuiCreateWindow(w2, m2, nullptr), RtnOk);
    QMenu *menu1 = action(sub1)->menu();
    QMenu *menu2 = action(sub2)->menu();
    FakeClearRecords();

    // The highlighted item's window goes: the next highlight routes no lose focus to it.
    emit menu2->hovered(action(other));
    // Watches the action without owning it: GuiRemoveWindow leaves the deletion to the event loop,
    // so the action can still be reached after its window is gone.
    QPointer<QAction> stale = action(other);
    ASSERT_EQ(GuiRemoveWindow(w2), RtnOk);
    FakeLeaveWindow(w2);
    // The highlight is tracked across windows. Other would be told of losing it if its window were
    // still there; now only the gain of Save is routed.
    emit menu1->hovered(action(save));
    EXPECT_EQ(itemRoutes(), (Routes{itemRoute(other, ActMsgTgainfocus), itemRoute(save, ActMsgTgainfocus)}));
    EXPECT_EQ(GuiModifyMenuButtonItem(other, "x"), RtnError);
    EXPECT_EQ(GuiModifyMenu(m2, 1, 2, 3), RtnError);
    ASSERT_FALSE(stale.isNull());  // deleted later
    FakeClearRecords();
    stale->trigger();
    EXPECT_TRUE(itemRoutes().empty());

    // A select handler that removes the window ends the choice there.
    FakeClearRecords();
    // The window goes in the middle of the choice, while the triggered action is still on the call
    // stack, so whatever the layer does after routing has to cope with a window that is gone.
    FakeOnObjectRoute([&](void *, ActMsgType msg) {
        if (msg == ActMsgTselect)
            GuiRemoveWindow(w1);
    });
    // Save was still highlighted from before, so its lose focus comes first; after the select no
    // further message may follow.
    action(check)->trigger();
    EXPECT_EQ(itemRoutes(), (Routes{itemRoute(save, ActMsgTlosefocus), itemRoute(check, ActMsgTselect)}));
    EXPECT_EQ(GuiQueryMenuCheckItemState(check, nullptr), RtnError);
    // Only now do the deferred deletes run, and with the action destroyed its handle looks up as
    // none.
    settle();
    EXPECT_EQ(PMHandleObject(check->system), nullptr);
}

}  // namespace
