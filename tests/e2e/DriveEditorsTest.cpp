// DriveEditorsTest.cpp: the menu editor, the window editor and the colour dialog, driven as
// a user drives them: a menu bar and a window that uses it are built, the window's colour
// is picked in the colour dialog, both are saved, and a host that loads the group gets
// that menu bar with its accelerator and that colour.
//
// The editors are created hidden by the editor's last loading step; the test shows them as
// the canvas window's "File" entries do.
#include <gtest/gtest.h>

#include <QtGui/QColor>
#include <QtWidgets/QAbstractItemView>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <string>
#include <tuple>

#include "ACTPRO.h"
#include "MEMPRO.h"
#include "RED.h"
#include "REDMNU.h"
#include "REDWND.h"
#include "RES_PRO.h"
#include "TestSupport.h"
#include "TolmoDriver.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

using Units = TolmoDriver::Units;
using namespace std::chrono_literals;

constexpr const char *Database = "DBDEMO";  // the driver's own copy
constexpr const char *Group = "APP";

int openFired = 0;
void *openHandler(ArgsList)
{
    ++openFired;
    return nullptr;
}

LONG rgbOf(const QColor &c) { return c.isValid() ? static_cast<LONG>(c.rgb() & 0xFFFFFF) : -1; }

class DriveEditors : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestClearErrors();
        ASSERT_TRUE(drv.start()) << drv.error();
        ASSERT_NE(drv.waitWindow("DemoBase"), HandleTnone) << drv.error();
    }

    HandleType show(const char *name)
    {
        ActSendMessage(nullptr, HandleTself, name, HandleTnone, SysClassTwindow, 0, nullptr, nullptr, HandleTnone,
                       SysMsgTshow, nullptr, nullptr);
        return drv.waitWindow(name, 5s);
    }

    // Replaces the text of an entry field as a user does: click it, select all, type.
    void typeInto(HandleType w, const char *item, const std::string &text)
    {
        QWidget *c = drv.control(w, item);
        ASSERT_NE(c, nullptr) << item;
        ASSERT_TRUE(drv.clickControl(c)) << item;
        ASSERT_TRUE(drv.key(Qt::Key_A, Qt::ControlModifier)) << item << ": " << drv.error();
        if (text.empty())
            ASSERT_TRUE(drv.key(Qt::Key_Delete));
        else
            ASSERT_TRUE(drv.type(text));
    }

    // Chooses a line of a drop-down list: opens it and clicks the line.
    void choose(HandleType w, const char *item, const char *line)
    {
        auto *box = qobject_cast<QComboBox *>(drv.control(w, item));
        ASSERT_NE(box, nullptr) << item;
        const int index = box->findText(QString::fromUtf8(line));
        ASSERT_GE(index, 0) << line;
        // The arrow at the right opens the list.
        ASSERT_TRUE(drv.clickControl(box, QPoint(box->width() - 6, box->height() / 2)));
        QAbstractItemView *view = box->view();
        ASSERT_TRUE(drv.runUntil([&] { return view->isVisible(); }, 2s)) << item;
        view->scrollTo(box->model()->index(index, 0));
        drv.run(10ms);
        const QRect r = view->visualRect(box->model()->index(index, 0));
        QWidget *port = view->viewport();
        ASSERT_TRUE(drv.clickControl(port, QPoint(r.center().x(), port->height() - 1 - r.center().y())));
        ASSERT_TRUE(drv.runUntil([&] { return !view->isVisible(); }, 2s));
        EXPECT_EQ(box->currentText().toStdString(), line);
    }

    // Clicks line n of the item list.
    void selectRow(HandleType w, int n)
    {
        auto *list = drv.control(w, "_mnuitmLst");
        ASSERT_NE(list, nullptr);
        ASSERT_GT(static_cast<int>(TolmoDriver::lines(list).size()), n);
        auto *view = qobject_cast<QAbstractItemView *>(list);
        QWidget *target = view ? view->viewport() : list;
        QRect r;
        if (view)
            r = view->visualRect(view->model()->index(n, 0));
        ASSERT_TRUE(drv.clickControl(target, QPoint(r.center().x() + 2, target->height() - 1 - r.center().y())));
        drv.run(10ms);
    }

    // A new item of the form, of that kind, inserted after the selected row.
    void addItem(HandleType w, const char *id, const char *kindRadio, const char *label, const char *mod = nullptr,
                 const char *key = nullptr)
    {
        ASSERT_TRUE(drv.clickItem(w, "_newItemBtn"));
        typeInto(w, "_itmIdEnt", id);
        ASSERT_TRUE(drv.clickItem(w, kindRadio));
        typeInto(w, "_labelEnt", label);
        if (mod)
            choose(w, "_accelModCmb", mod);
        if (key)
            choose(w, "_accelKeyCmb", key);
        ASSERT_TRUE(drv.clickItem(w, "_insertBtn"));
        drv.run(10ms);
    }

    std::vector<std::string> rows(HandleType w) { return TolmoDriver::lines(drv.control(w, "_mnuitmLst")); }
    // A line of the item list: the four columns at the widths the resources give them.
    static std::string row(std::string id, std::string label, std::string kind, const std::string &accel = "")
    {
        id.resize(std::max<std::size_t>(id.size(), 11), ' ');
        label.resize(std::max<std::size_t>(label.size(), 22), ' ');
        kind.resize(std::max<std::size_t>(kind.size(), 8), ' ');
        std::string line = id + label + kind + accel;
        line.erase(line.find_last_not_of(' ') + 1);
        return line;
    }

    TolmoDriver drv;
    HandleType color_ = HandleTnone;
};

TEST_F(DriveEditors, BuildAMenuAndAWindowThatAHostRuns)
{
    // ---- The menu editor: File (Open Ctrl+O, Exit, More (Recent)).
    const HandleType me = show("_menueditor");
    ASSERT_NE(me, HandleTnone) << drv.error();
    typeInto(me, "_dbEnt", Database);
    typeInto(me, "_grpEnt", Group);
    ASSERT_TRUE(drv.chooseMenu(me, "_newMbtn")) << drv.error();
    drv.run(10ms);
    EXPECT_EQ(TolmoDriver::text(drv.control(me, "_idEnt")).substr(0, 4), "menu");
    typeInto(me, "_idEnt", "AppMenu");

    addItem(me, "File", "_submenuRad", "~File");
    ASSERT_EQ(rows(me).size(), 1u);
    selectRow(me, 0);
    addItem(me, "Open", "_buttonRad", "~Open", "Ctrl", "O");
    ASSERT_TRUE(drv.clickItem(me, "_rightBtn"));  // into File
    drv.run(10ms);
    addItem(me, "Exit", "_buttonRad", "E~xit");
    addItem(me, "More", "_submenuRad", "~More");
    addItem(me, "Recent", "_buttonRad", "~Recent");
    ASSERT_TRUE(drv.clickItem(me, "_rightBtn"));  // into More
    drv.run(10ms);
    ASSERT_EQ(rows(me).size(), 5u);
    // Identifier, label indented by depth, kind and accelerator, in their columns.
    EXPECT_EQ(rows(me), (std::vector<std::string>{
                            row("File", "~File", "Submenu"),
                            row("Open", "    ~Open", "Button", "Ctrl-O"),
                            row("Exit", "    E~xit", "Button"),
                            row("More", "    ~More", "Submenu"),
                            row("Recent", "        ~Recent", "Button"),
                        }));
    ASSERT_TRUE(drv.chooseMenu(me, "_saveMbtn")) << drv.error();
    drv.run(10ms);
    EXPECT_EQ(drv.guiLong(("_REdIdSaved%(" + std::to_string(me) + ")").c_str()), 1);

    // What was saved, as the editor shows it.
    MNUITMREC *open = REdSearchMnuItem("Open");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->accelFlags, KeyFchar | KeyFctrl);
    EXPECT_EQ(open->accelKey, 'O');
    ASSERT_NE(open->parent, nullptr);
    EXPECT_STREQ(open->parent->resName, "File");
    MNUITMREC *recent = REdSearchMnuItem("Recent");
    ASSERT_TRUE(recent && recent->parent);
    EXPECT_STREQ(recent->parent->resName, "More");

    // ---- The window editor: AppWin with that menu and a colour from the colour dialog.
    const HandleType we = show("_windowEditorWin");
    ASSERT_NE(we, HandleTnone) << drv.error();
    typeInto(we, "_dbEnt", Database);
    typeInto(we, "_grpEnt", Group);
    ASSERT_TRUE(drv.chooseMenu(we, "_newMbtn")) << drv.error();
    drv.run(10ms);
    typeInto(we, "_idEnt", "AppWin");  // Save takes the name shown
    typeInto(we, "_titleEnt", "App");
    typeInto(we, "_menuEnt", "AppMenu");
    ASSERT_TRUE(drv.clickItem(we, "_bkgBtn"));
    const HandleType color = drv.waitWindow("_colorWnd", 5s);
    ASSERT_NE(color, HandleTnone) << drv.error();
    drv.run(20ms);
    // The blue base, then shade 10 (column 1, row 3): hue row 1's full colour.
    ASSERT_TRUE(drv.click(color, {269 + 6, 28, Units::World}));
    drv.run(10ms);
    ASSERT_TRUE(drv.click(color, {219 + 20 + 10, 100 - 33 + 5, Units::World}));
    drv.run(10ms);
    const LONG picked = REdDefColorTable[4 * 35 + 10];
    EXPECT_EQ(drv.guiLong("_rgbRed%"), (picked >> 16) & 0xFF);
    EXPECT_EQ(drv.guiLong("_rgbBlue%"), picked & 0xFF);
    ASSERT_TRUE(drv.clickItem(color, "_okBtn"));
    ASSERT_TRUE(drv.runUntil([&] { return drv.window("_colorWnd") == HandleTnone; }, 5s));
    EXPECT_EQ(drv.guiText(("_REdBkgColor$(" + std::to_string(we) + ")").c_str()), std::to_string(picked));
    EXPECT_EQ(drv.guiLong(("_REdBkgFlag%(" + std::to_string(we) + ")").c_str()), 0);
    ASSERT_TRUE(drv.chooseMenu(we, "_saveMbtn")) << drv.error();
    drv.run(10ms);
    EXPECT_EQ(drv.guiLong(("_REdIdSaved%(" + std::to_string(we) + ")").c_str()), 1);

    // ---- A host loads the group and opens the window.
    ASSERT_EQ(ResLoadResource(Database, Group), RtnOk);
    // The action editor gives "Open" its handler; here the host does.
    ActRegisterCFunction("OpenFired", openHandler, DataTnone);
    MNUREC *menu = nullptr;
    for (MemIndex i = 1; i < MemListCount(MnuTemplateListHead); ++i)
        if (MnuTemplateListHead[i] && std::string(MnuTemplateListHead[i]->resName) == "AppMenu")
            menu = MnuTemplateListHead[i];
    ASSERT_NE(menu, nullptr);
    MNUITMREC *tmplOpen = menu->firstItem ? MnuItmChildren(menu->firstItem)->firstChild : nullptr;
    ASSERT_TRUE(tmplOpen && std::string(tmplOpen->resName) == "Open");
    auto *action = static_cast<ACTREC *>(MemCalloc(1, sizeof(ACTREC)));
    action->type = ActTcallc;
    action->u.callC.procName = MemStrDup("OpenFired");
    action->u.callC.dType = DataTnone;
    auto *handler = static_cast<ACTONREC *>(MemCalloc(1, sizeof(ACTONREC)));
    handler->actMsgMask = ActMsgBit(ActMsgTenter);
    handler->actions = action;
    tmplOpen->actionOns = handler;

    const HandleType app = WndCreateWindow("AppWin", "AppWin", nullptr, 0, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, 0);
    ASSERT_GT(app, 0);
    ASSERT_NE(drv.waitWindow("AppWin", 5s), HandleTnone);
    drv.run(50ms);
    QAction *file = drv.menuItem(app, "File");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->text().toStdString(), "&File");
    QAction *openEntry = drv.menuItem(app, "Open");
    ASSERT_NE(openEntry, nullptr);
    EXPECT_EQ(openEntry->text().toStdString(), "&Open\tCtrl+O");
    EXPECT_NE(drv.menuItem(app, "Recent"), nullptr);
    EXPECT_EQ(rgbOf(drv.pixel(app, {4, 4, Units::Pixels})), picked);

    ASSERT_TRUE(drv.click(app, {10, 10, Units::Pixels}));
    openFired = 0;
    ASSERT_TRUE(drv.key(Qt::Key_O, Qt::ControlModifier));
    ASSERT_TRUE(drv.runUntil([] { return openFired == 1; }, 2s));
    EXPECT_EQ(openFired, 1);
    EXPECT_TRUE(TestErrors().empty()) << TestErrors().front().text;
}

// Choosing the kind of an item enables the form's fields that kind has and clears the
// others, as the user sees them.
TEST_F(DriveEditors, TheItemKindDecidesTheFieldsOfTheForm)
{
    const HandleType me = show("_menueditor");
    ASSERT_NE(me, HandleTnone) << drv.error();
    const std::string w = std::to_string(me);
    // Per control, enabled for Submenu, Button, Static, Check, Radio, Group.
    struct Row {
        const char *control;
        const char *on;  // "1" where enabled
    };
    const std::vector<Row> table = {
        {"_accelModCmb", "010110"}, {"_accelKeyCmb", "010110"}, {"_labelEnt", "111110"},
        {"_privEnt", "111110"},     {"_varEnt", "000110"},      {"_valOnEnt", "000110"},
        {"_valOffEnt", "000100"},   {"_widthEnt", "111110"},    {"_heightEnt", "111110"},
        {"_disabledChk", "111110"}, {"_separatorChk", "001000"}, {"_helpChk", "010000"},
        {"_userdrawnChk", "111110"}, {"_bitEnt", "111110"},
    };
    const char *radios[] = {"_submenuRad", "_buttonRad", "_staticRad", "_checkRad", "_radioRad", "_groupRad"};
    // Every kind after every other: what a kind shows never depends on the one before.
    for (int before = 0; before < 6; ++before)
        for (int kind = 0; kind < 6; ++kind) {
            ASSERT_TRUE(drv.clickItem(me, radios[before]));
            drv.run(5ms);
            ASSERT_TRUE(drv.clickItem(me, radios[kind]));
            drv.run(5ms);
            for (const Row &r : table) {
                QWidget *c = drv.control(me, r.control);
                ASSERT_NE(c, nullptr) << r.control;
                EXPECT_EQ(TolmoDriver::enabled(c), r.on[kind] == '1')
                    << r.control << " after " << radios[before] << " then " << radios[kind];
            }
        }

    // What a kind has not is cleared: a group loses its label, size and flags; a radio item
    // its off value; a static its help flag.
    ASSERT_TRUE(drv.clickItem(me, "_checkRad"));
    typeInto(me, "_labelEnt", "Wrap");
    typeInto(me, "_valOnEnt", "1");
    typeInto(me, "_valOffEnt", "0");
    typeInto(me, "_widthEnt", "30");
    ASSERT_TRUE(drv.clickItem(me, "_disabledChk"));
    EXPECT_EQ(drv.guiLong(("_REdFlags%(" + w + ",0)").c_str()), 1);
    ASSERT_TRUE(drv.clickItem(me, "_radioRad"));
    drv.run(5ms);
    EXPECT_EQ(drv.guiText(("_REdValueoff$(" + w + ")").c_str()), "");
    EXPECT_EQ(TolmoDriver::text(drv.control(me, "_valOffEnt")), "");
    EXPECT_EQ(drv.guiText(("_REdValueon$(" + w + ")").c_str()), "1");
    ASSERT_TRUE(drv.clickItem(me, "_groupRad"));
    drv.run(5ms);
    EXPECT_EQ(TolmoDriver::text(drv.control(me, "_labelEnt")), "");
    EXPECT_EQ(drv.guiText(("_REdLabel$(" + w + ")").c_str()), "");
    EXPECT_EQ(drv.guiLong(("_REdWidth%(" + w + ")").c_str()), 0);
    EXPECT_EQ(drv.guiLong(("_REdFlags%(" + w + ",0)").c_str()), 0);
    EXPECT_FALSE(TolmoDriver::checked(drv.control(me, "_disabledChk")));
    EXPECT_TRUE(TestErrors().empty()) << TestErrors().front().text;
}

// The colour dialog as a form's colour button opens it: the first base's shades show, the
// system colour of the object's kind can be fetched, Cancel hands nothing back and Default
// gives the form the system default.
TEST_F(DriveEditors, TheColourDialogHandsItsChoiceBackToTheForm)
{
    const HandleType we = show("_windowEditorWin");
    ASSERT_NE(we, HandleTnone) << drv.error();
    const std::string w = std::to_string(we);
    auto open = [&] {
        ASSERT_TRUE(drv.clickItem(we, "_bkgBtn"));
        color_ = drv.waitWindow("_colorWnd", 5s);
        ASSERT_NE(color_, HandleTnone) << drv.error();
        drv.run(20ms);
    };
    open();
    for (int q = 0; q < 35; ++q)
        EXPECT_EQ(rgbOf(drv.pixel(color_, {219 + 20 * (q / 7) + 10, 100 - 11 * (q % 7) + 5, Units::World})),
                  REdDefColorTable[q])
            << "shade " << q;
    EXPECT_EQ(drv.guiLong("_typeIdx%"), 1);

    // System: the window background of the system, in the scroll bars.
    ASSERT_TRUE(drv.clickItem(color_, "_systemBtn"));
    drv.run(10ms);
    LONG system = -1;
    ASSERT_EQ(VarRetrievePropertyVariable(nullptr, nullptr, SysPropTwindowbkg, 0, nullptr, DataTlong, &system, 0),
              RtnOk);
    EXPECT_EQ(drv.guiLong("_btnColor%(1)"), system);
    EXPECT_EQ(drv.guiLong("_rgbGreen%"), (system >> 8) & 0xFF);
    EXPECT_EQ(TolmoDriver::scrollPosition(drv.control(color_, "_greenScr")), (system >> 8) & 0xFF);

    // Cancel: the form keeps its colour.
    const std::string before = drv.guiText(("_REdBkgColor$(" + w + ")").c_str());
    ASSERT_TRUE(drv.clickItem(color_, "_cancelBtn"));
    ASSERT_TRUE(drv.runUntil([&] { return drv.window("_colorWnd") == HandleTnone; }, 5s));
    EXPECT_EQ(drv.guiText(("_REdBkgColor$(" + w + ")").c_str()), before);

    // Default: the form's colour is the system default.
    open();
    ASSERT_TRUE(drv.click(color_, {221 + 6, 28, Units::World}));
    ASSERT_TRUE(drv.clickItem(color_, "_defaultBtn"));
    ASSERT_TRUE(drv.runUntil([&] { return drv.window("_colorWnd") == HandleTnone; }, 5s));
    EXPECT_EQ(drv.guiLong(("_REdBkgFlag%(" + w + ")").c_str()), 1);
    EXPECT_TRUE(TolmoDriver::checked(drv.control(we, "_bkgDefChk")));
    EXPECT_TRUE(TestErrors().empty()) << TestErrors().front().text;
}

// The way in for other windows: show the editor and send it "newMenu" or "newWindow".
TEST_F(DriveEditors, OtherWindowsStartANewMenuOrWindow)
{
    for (const auto &[window, message, field, prefix] : {std::tuple{"_menueditor", "newMenu", "_idEnt", "menu"},
                                                         std::tuple{"_windowEditorWin", "newWindow", "_idEnt", "window"}}) {
        const HandleType h = show(window);
        ASSERT_NE(h, HandleTnone) << window;
        typeInto(h, field, "Something");
        ASSERT_TRUE(drv.clickItem(h, "_dbEnt"));
        ASSERT_EQ(ActSendMessage(nullptr, HandleTself, window, HandleTnone, SysClassTwindow, 0, nullptr, nullptr,
                                 HandleTnone, SysMsgTnone, message, nullptr),
                  RtnOk);
        drv.run(10ms);
        EXPECT_EQ(TolmoDriver::text(drv.control(h, field)).rfind(prefix, 0), 0u) << window;
    }
    EXPECT_TRUE(rows(drv.window("_menueditor")).empty());

    // Rename takes a valid name; a name that is refused saves nothing (last: the box that
    // says so leaves no window with the keyboard focus on the offscreen platform).
    const HandleType we = drv.window("_windowEditorWin");
    const std::string saved = "_REdIdSaved%(" + std::to_string(we) + ")";
    typeInto(we, "_idEnt", "Good");
    ASSERT_TRUE(drv.clickItem(we, "_renameBtn"));
    drv.run(10ms);
    EXPECT_STREQ(REdGetCurWnd()->resName, "Good");
    typeInto(we, "_idEnt", "a b");
    ASSERT_TRUE(drv.chooseMenu(we, "_saveMbtn")) << drv.error();
    drv.run(10ms);
    EXPECT_EQ(drv.guiLong(saved.c_str()), 0);
    EXPECT_STREQ(REdGetCurWnd()->resName, "Good");
    EXPECT_TRUE(TestErrors().empty()) << TestErrors().front().text;
}

}  // namespace
