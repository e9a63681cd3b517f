// DriveAppTest.cpp: an application built in the resource editor from scratch, as a new
// user builds it, and then run by a host that carries nothing of the editor.
//
// In the demo's editor: a new resource database "MYAPP" with the group "MAIN"; a dialog
// with an entry field bound to "Name$", a push button "Greet" whose handler for enter runs
// the calculate action  Greeting$ = "Hello, " + Name$  typed in the action editor (and then
// refreshes the statics, which show a variable as it is when they are refreshed), and a
// static that shows "Greeting$"; a window that carries the dialog; both saved. Then the
// demo is shut down, a bare host starts on a copy of MYAPP, loads MAIN, opens the window,
// types "Ada" and clicks "Greet": the static shows "Hello, Ada".
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "MEMPRO.h"
#include "RED.h"
#include "REDCANVAS.h"
#include "RES_PRO.h"
#include "TestSupport.h"
#include "TolmoDriver.h"
#include "WNDPRO.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using W = TolmoDriver::At;

W world(LONG x, LONG y) { return {x, y, TolmoDriver::Units::World}; }

class DriveApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestClearErrors();
        ASSERT_TRUE(drv.start()) << drv.error();
        const HandleType base = drv.waitWindow("DemoBase");
        ASSERT_NE(base, HandleTnone) << drv.error();
        ASSERT_TRUE(drv.chooseMenu(base, "EditorMbtn")) << drv.error();
        canvas = drv.waitWindow("_dialogEditorWin", 5s);
        tools = drv.waitWindow("_dlgToolsWin", 5s);
        ASSERT_NE(canvas, HandleTnone);
        ASSERT_NE(tools, HandleTnone);
    }
    void TearDown() override
    {
        drv.stop();
        std::error_code ec;
        if (!saved.empty())
            fs::remove_all(saved, ec);
    }

    // Replaces the text of a field as a user does: click it, select all, type.
    void typeInto(HandleType w, const char *item, const std::string &text)
    {
        QWidget *c = drv.control(w, item);
        ASSERT_NE(c, nullptr) << item;
        ASSERT_TRUE(drv.clickControl(c)) << item;
        ASSERT_TRUE(drv.key(Qt::Key_A, Qt::ControlModifier)) << item;
        ASSERT_TRUE(drv.type(text)) << item;
    }
    bool closed(const char *name) { return drv.runUntil([&] { return drv.window(name) == HandleTnone; }, 5s); }
    // A tool from the palette, dropped at a point of the canvas.
    void place(const char *tool, W at)
    {
        ASSERT_TRUE(drv.clickItem(tools, tool)) << tool << ": " << drv.error();
        ASSERT_TRUE(drv.drag(canvas, {at.x - 5, at.y - 5, at.units}, at)) << drv.error();
        drv.run(20ms);
        ASSERT_EQ(REdDlgCurMode, REdDlgModeSelect) << tool;
    }
    // The selected control's form: identifier, then one field, then OK.
    void properties(const char *id, const char *field, const std::string &text)
    {
        ASSERT_TRUE(drv.chooseMenu(canvas, "_propertyMbtn")) << drv.error();
        const HandleType form = drv.waitWindow("_itmPropWnd", 5s);
        ASSERT_NE(form, HandleTnone) << drv.error();
        typeInto(form, "_idEnt", id);
        typeInto(form, field, text);
        ASSERT_TRUE(drv.clickItem(form, "_okBtn"));
        ASSERT_TRUE(closed("_itmPropWnd"));
    }
    // Chooses a line of a drop-down list: opens it and clicks the line.
    void choose(HandleType w, const char *item, const char *line)
    {
        auto *box = qobject_cast<QComboBox *>(drv.control(w, item));
        ASSERT_NE(box, nullptr) << item;
        const int index = box->findText(QString::fromUtf8(line));
        ASSERT_GE(index, 0) << line;
        ASSERT_TRUE(drv.clickControl(box, QPoint(box->width() - 6, box->height() / 2)));
        QAbstractItemView *view = box->view();
        ASSERT_TRUE(drv.runUntil([&] { return view->isVisible(); }, 2s)) << item;
        view->scrollTo(box->model()->index(index, 0));
        drv.run(10ms);
        const QRect r = view->visualRect(box->model()->index(index, 0));
        QWidget *port = view->viewport();
        ASSERT_TRUE(drv.clickControl(port, QPoint(r.center().x(), port->height() - 1 - r.center().y())));
        ASSERT_TRUE(drv.runUntil([&] { return !view->isVisible(); }, 2s));
        drv.run(10ms);
    }
    // Clicks row i of a list box.
    void clickRow(HandleType window, const char *item, int row)
    {
        auto *list = qobject_cast<QListWidget *>(drv.control(window, item));
        ASSERT_TRUE(list && row < list->count()) << item;
        list->scrollToItem(list->item(row));
        drv.run(10ms);
        const QPoint c = list->viewport()->mapTo(list, list->visualItemRect(list->item(row)).center());
        ASSERT_TRUE(drv.clickControl(list, QPoint(c.x(), list->height() - 1 - c.y())));
        drv.run(10ms);
    }

    // With TOLMO_SHOT_DIR set, the client of the window as the screen shows it, as a
    // picture for the walk-through (NAME.png).
    void shot(HandleType window, const char *name)
    {
        if (const char *dir = std::getenv("TOLMO_SHOT_DIR"))
            drv.screen(window).save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
    }
    static std::string ids()
    {
        std::string all;
        for (const DLGITMREC *i = REdGetCurDlg()->firstItem; i; i = i->next)
            all += std::string(i->resName ? i->resName : "?") + " ";
        return all;
    }

    TolmoDriver drv;
    HandleType canvas = HandleTnone, tools = HandleTnone;
    std::string saved;
};

TEST_F(DriveApp, BuiltInTheEditorRunInAHost)
{
    // ---- A new dialog in a new database.
    ASSERT_TRUE(drv.chooseMenu(canvas, "_newDlgMbtn")) << drv.error();
    const HandleType nw = drv.waitWindow("_newDlgWnd", 5s);
    ASSERT_NE(nw, HandleTnone) << drv.error();
    // The database list offers the databases there are.
    const std::vector<std::string> offered = TolmoDriver::lines(drv.control(nw, "_dbCmb"));
    EXPECT_NE(std::find(offered.begin(), offered.end(), "DBDEMO.idx"), offered.end());
    typeInto(nw, "_dbCmb", "MYAPP");
    typeInto(nw, "_grpEnt", "MAIN");
    ASSERT_TRUE(drv.clickItem(nw, "_okBtn"));
    ASSERT_TRUE(closed("_newDlgWnd"));
    ASSERT_TRUE(fs::exists(fs::path(drv.directory()) / "MYAPP.idx"));
    ASSERT_NE(REdGetCurDlg(), nullptr);
    EXPECT_EQ(REdGetCurDlg()->firstItem, nullptr);

    // ---- The three controls, each given its identifier and its binding in its form.
    place("_entryRad", world(60, 110));
    properties("NameEnt", "_varEnt", "Name$");
    place("_buttonRad", world(60, 80));
    properties("GreetBtn", "_labelEnt", "Greet");
    place("_labelRad", world(60, 50));
    properties("GreetTxt", "_labelEnt", "Greeting$");
    const DLGITMREC *entry = REdSearchDlgItem(REdGetCurDlg()->firstItem, "NameEnt");
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->u.entryField.var, nullptr);
    const DLGITMREC *button = REdSearchDlgItem(REdGetCurDlg()->firstItem, "GreetBtn");
    ASSERT_NE(button, nullptr) << ids();
    EXPECT_STREQ(button->u.pushButton.label, "\"Greet");
    const DLGITMREC *text = REdSearchDlgItem(REdGetCurDlg()->firstItem, "GreetTxt");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->u.staticText.label, "Greeting$") << "a reference, not a literal";

    shot(canvas, "app-canvas");

    // ---- The button's behaviour, typed in the action editor. The button is selected.
    ASSERT_TRUE(drv.click(canvas, world(button->x + 4, button->y + 4)));
    drv.run(20ms);
    ASSERT_TRUE(REdDlgCtrlPtr && REdDlgCtrlPtr->item == button);
    ASSERT_TRUE(drv.chooseMenu(canvas, "_actionsMbtn")) << drv.error();
    const HandleType act = drv.waitWindow("_actionWnd", 5s);
    ASSERT_NE(act, HandleTnone) << drv.error();
    ASSERT_TRUE(drv.clickItem(act, "_actOnBtn"));
    const HandleType events = drv.waitWindow("_actiononWnd", 5s);
    ASSERT_NE(events, HandleTnone);
    const std::vector<std::string> messages = TolmoDriver::lines(drv.control(events, "_actMsgList"));
    ASSERT_FALSE(messages.empty());
    ASSERT_EQ(messages[0], "enter");
    clickRow(events, "_actMsgList", 0);
    ASSERT_TRUE(drv.clickItem(events, "_actOnOkBtn"));
    ASSERT_TRUE(closed("_actiononWnd"));
    ASSERT_TRUE(drv.runUntil([&] { return TolmoDriver::lines(drv.control(act, "_actionLbx")).size() == 1; }, 5s));
    clickRow(act, "_actionLbx", 0);
    const std::vector<std::string> types = TolmoDriver::lines(drv.control(act, "_actTypeLbx"));
    const auto calc = std::find(types.begin(), types.end(), "calculate");
    ASSERT_NE(calc, types.end());
    clickRow(act, "_actTypeLbx", static_cast<int>(calc - types.begin()));
    ASSERT_TRUE(drv.clickItem(act, "_actionBtn"));
    const HandleType calcWnd = drv.waitWindow("_ActTcalculateWnd", 5s);
    ASSERT_NE(calcWnd, HandleTnone) << drv.error();
    typeInto(calcWnd, "_ExprEf", "Greeting$ = \"Hello, \" + Name$");
    ASSERT_TRUE(drv.clickItem(calcWnd, "_insertExprBtn"));
    drv.run(20ms);
    ASSERT_TRUE(drv.clickItem(calcWnd, "_actOkBtn"));
    ASSERT_TRUE(closed("_ActTcalculateWnd"));
    ASSERT_TRUE(drv.runUntil([&] { return TolmoDriver::lines(drv.control(act, "_actionLbx")).size() == 2; }, 5s));
    // A static shows its variable as it is when it is refreshed: a second action asks
    // the static to refresh.
    clickRow(act, "_actionLbx", 1);
    const auto send = std::find(types.begin(), types.end(), "sendmessage");
    ASSERT_NE(send, types.end());
    clickRow(act, "_actTypeLbx", static_cast<int>(send - types.begin()));
    ASSERT_TRUE(drv.clickItem(act, "_actionBtn"));
    const HandleType sendWnd = drv.waitWindow("_ActTsendmessageWnd", 5s);
    ASSERT_NE(sendWnd, HandleTnone) << drv.error();
    choose(sendWnd, "_MessageCmbx", "refresh");
    choose(sendWnd, "_SysclassCmbx", "Dialog Item");
    choose(sendWnd, "_SubclassCmbx", "Static");
    ASSERT_TRUE(drv.clickItem(sendWnd, "_actOkBtn"));
    ASSERT_TRUE(closed("_ActTsendmessageWnd"));
    ASSERT_TRUE(drv.runUntil([&] { return TolmoDriver::lines(drv.control(act, "_actionLbx")).size() == 3; }, 5s));
    EXPECT_EQ(TolmoDriver::lines(drv.control(act, "_actionLbx")).at(2).rfind("     ACTION  ActTsendmessage {SysMsgTrefresh;", 0), 0u)
        << TolmoDriver::lines(drv.control(act, "_actionLbx")).at(2);
    shot(act, "app-actions");
    ASSERT_TRUE(drv.clickItem(act, "_saveBtn"));
    ASSERT_TRUE(drv.runUntil([&] { return button->actionOns != nullptr; }, 5s));
    ASSERT_TRUE(drv.clickItem(act, "_closeBtn"));
    ASSERT_TRUE(closed("_actionWnd"));

    // ---- Saved as "GreetDlg" into MYAPP / MAIN.
    ASSERT_TRUE(drv.chooseMenu(canvas, "_saveDlgMbtn")) << drv.error();
    const HandleType sw = drv.waitWindow("_saveDlgWnd", 5s);
    ASSERT_NE(sw, HandleTnone) << drv.error();
    EXPECT_EQ(TolmoDriver::text(drv.control(sw, "_dbCmb")), "MYAPP");
    EXPECT_EQ(TolmoDriver::text(drv.control(sw, "_grpEnt")), "MAIN");
    typeInto(sw, "_nameEnt", "GreetDlg");
    ASSERT_TRUE(drv.clickItem(sw, "_okBtn"));
    ASSERT_TRUE(closed("_saveDlgWnd")) << "the save succeeded";
    EXPECT_STREQ(REdGetCurDlg()->resName, "GreetDlg");

    // ---- A window that carries the dialog, from the window editor (File menu).
    ASSERT_TRUE(drv.chooseMenu(canvas, "_windowEdMbtn")) << drv.error();
    const HandleType we = drv.waitWindow("_windowEditorWin", 5s);
    ASSERT_NE(we, HandleTnone) << drv.error();
    typeInto(we, "_dbEnt", "MYAPP");
    typeInto(we, "_grpEnt", "MAIN");
    ASSERT_TRUE(drv.chooseMenu(we, "_newMbtn")) << drv.error();
    drv.run(10ms);
    typeInto(we, "_idEnt", "MainWin");
    typeInto(we, "_titleEnt", "Greeter");
    typeInto(we, "_dialogEnt", "GreetDlg");
    ASSERT_TRUE(drv.chooseMenu(we, "_saveMbtn")) << drv.error();
    drv.run(10ms);
    EXPECT_EQ(drv.guiLong(("_REdIdSaved%(" + std::to_string(we) + ")").c_str()), 1);
    EXPECT_TRUE(TestErrors().empty()) << TestErrors().front().text;

    // ---- The demo ends; a host with nothing of the editor runs what was saved.
    char pattern[] = "/tmp/tolmo_myapp_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    saved = pattern;
    std::vector<std::string> files;
    for (const char *ext : {".idx", ".dfn", ".dat", ".inf"}) {
        const fs::path from = fs::path(drv.directory()) / (std::string("MYAPP") + ext);
        ASSERT_TRUE(fs::exists(from)) << from;
        fs::copy_file(from, fs::path(saved) / from.filename());
        files.push_back((fs::path(saved) / from.filename()).string());
    }
    drv.stop();
    ASSERT_TRUE(drv.startHost(files)) << drv.error();
    ASSERT_EQ(ResLoadResource("MYAPP", "MAIN"), RtnOk);
    const HandleType app = WndCreateWindow("MainWin", "MainWin", nullptr, 0, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, 0);
    ASSERT_GT(app, 0);
    ASSERT_NE(drv.waitWindow("MainWin", 5s), HandleTnone);
    drv.run(20ms);
    QWidget *greeting = drv.control(app, "GreetTxt");
    ASSERT_NE(greeting, nullptr);
    EXPECT_NE(TolmoDriver::text(greeting), "Hello, Ada");
    typeInto(app, "NameEnt", "Ada");
    ASSERT_TRUE(drv.clickItem(app, "GreetBtn"));
    EXPECT_TRUE(drv.runUntil([&] { return TolmoDriver::text(greeting) == "Hello, Ada"; }, 5s))
        << TolmoDriver::text(greeting);
    EXPECT_EQ(drv.guiText("Greeting$"), "Hello, Ada");
    shot(app, "app-running");
    EXPECT_TRUE(TestErrors().empty()) << TestErrors().front().text;
}

// The list editors: columns given to a list box, and a group added and the button moved
// into it in the item list; each reaches the dialog only with OK.
TEST_F(DriveApp, ItemListAndListColumnsEditACopyHandedOverByOk)
{
    place("_listRad", world(60, 90));
    place("_buttonRad", world(140, 40));
    properties("GoBtn", "_labelEnt", "Go");
    const DLGITMREC *list = REdGetCurDlg()->firstItem;
    ASSERT_TRUE(list && list->itemClass == DlgItmClassTlistbox);
    ASSERT_TRUE(drv.click(canvas, world(list->x + 4, list->y + 4)));
    drv.run(20ms);
    ASSERT_TRUE(REdDlgCtrlPtr && REdDlgCtrlPtr->item == list);

    ASSERT_TRUE(drv.chooseMenu(canvas, "_columnPropMbtn")) << drv.error();
    const HandleType cols = drv.waitWindow("_listColsWnd", 5s);
    ASSERT_NE(cols, HandleTnone) << drv.error();
    ASSERT_TRUE(drv.clickItem(cols, "_newBtn"));
    drv.run(10ms);
    // Proposed past the identifiers the dialog has (the list box is item1).
    EXPECT_EQ(TolmoDriver::text(drv.control(cols, "_colIdEnt")), "item2");
    typeInto(cols, "_colIdEnt", "NameCol");
    typeInto(cols, "_headingEnt", "Name");
    typeInto(cols, "_colVarEnt", "Names$");
    clickRow(cols, "_colTypeLst", 0);  // Value
    ASSERT_TRUE(drv.clickItem(cols, "_insertBtn"));
    ASSERT_TRUE(drv.runUntil([&] { return TolmoDriver::lines(drv.control(cols, "_listcolsLst")).size() == 1; }, 5s));
    EXPECT_EQ(TolmoDriver::lines(drv.control(cols, "_listcolsLst"))[0].substr(0, 34),
              "NameCol        Value          Name");
    EXPECT_EQ(list->u.listBox.firstChild, nullptr) << "not before OK";
    ASSERT_TRUE(drv.clickItem(cols, "_okBtn"));
    ASSERT_TRUE(closed("_listColsWnd"));
    ASSERT_NE(list->u.listBox.firstChild, nullptr);
    EXPECT_STREQ(list->u.listBox.firstChild->resName, "NameCol");
    EXPECT_STREQ(list->u.listBox.firstChild->u.listColumn.heading, "\"Name");
    ASSERT_NE(list->u.listBox.firstChild->u.listColumn.src.value.var, nullptr);

    ASSERT_TRUE(drv.chooseMenu(canvas, "_itemListMbtn")) << drv.error();
    const HandleType tree = drv.waitWindow("_dlgListWnd", 5s);
    ASSERT_NE(tree, HandleTnone) << drv.error();
    auto rows = [&] { return TolmoDriver::lines(drv.control(tree, "_dlgitmLst")); };
    ASSERT_EQ(rows().size(), 3u);
    clickRow(tree, "_dlgitmLst", 0);
    typeInto(tree, "_idEnt", "Buttons");
    ASSERT_TRUE(drv.clickItem(tree, "_insertBtn"));  // after the list box
    ASSERT_TRUE(drv.runUntil([&] { return rows().size() == 4; }, 5s));
    clickRow(tree, "_dlgitmLst", 3);  // GoBtn, after the group
    ASSERT_TRUE(drv.clickItem(tree, "_rightBtn"));
    ASSERT_TRUE(drv.runUntil([&] { return rows()[3].rfind("    GoBtn", 0) == 0; }, 5s)) << rows()[3];
    ASSERT_TRUE(drv.clickItem(tree, "_okBtn"));
    ASSERT_TRUE(closed("_dlgListWnd"));
    const DLGITMREC *group = REdSearchDlgItem(REdGetCurDlg()->firstItem, "Buttons");
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->u.group.firstChild, nullptr);
    EXPECT_STREQ(group->u.group.firstChild->resName, "GoBtn");
    EXPECT_EQ(MemListCount(REdDlgCtrlList), 2) << "the canvas shows the list box and the button";
    EXPECT_TRUE(TestErrors().empty()) << TestErrors().front().text;
}

// The item form's colour buttons open the colour dialog, which hands the colour back; the
// item then has it, and the canvas draws the control in it.
TEST_F(DriveApp, ItemColoursComeFromTheColourDialog)
{
    place("_buttonRad", world(60, 80));
    ASSERT_TRUE(drv.chooseMenu(canvas, "_propertyMbtn")) << drv.error();
    const HandleType form = drv.waitWindow("_itmPropWnd", 5s);
    ASSERT_NE(form, HandleTnone) << drv.error();
    const std::string w = std::to_string(form);
    EXPECT_EQ(drv.guiLong(("_REdBkgFlag%(" + w + ")").c_str()), 1) << "a new button follows the system";
    ASSERT_TRUE(drv.clickItem(form, "_bkgBtn"));
    const HandleType color = drv.waitWindow("_colorWnd", 5s);
    ASSERT_NE(color, HandleTnone) << drv.error();
    drv.run(20ms);
    // The blue base cell, then OK.
    ASSERT_TRUE(drv.click(color, {269 + 6, 28, TolmoDriver::Units::World}));
    drv.run(10ms);
    const LONG picked = drv.guiLong("_pickedColor%");
    ASSERT_TRUE(drv.clickItem(color, "_okBtn"));
    ASSERT_TRUE(closed("_colorWnd"));
    EXPECT_EQ(drv.guiLong(("_REdBkgFlag%(" + w + ")").c_str()), 0);
    EXPECT_EQ(drv.guiText(("_REdBkgColor$(" + w + ")").c_str()), std::to_string(picked));
    EXPECT_FALSE(TolmoDriver::checked(drv.control(form, "_bkgDefChk")));
    ASSERT_TRUE(drv.clickItem(form, "_okBtn"));
    ASSERT_TRUE(closed("_itmPropWnd"));
    const DLGITMREC *button = REdGetCurDlg()->firstItem;
    ASSERT_TRUE(button && button->bgColor);
    ASSERT_TRUE(REdDlgCtrlPtr && REdDlgCtrlPtr->item == button);
    EXPECT_EQ(REdDlgCtrlPtr->bgColor, picked) << "the canvas draws the new colour";
    EXPECT_TRUE(TestErrors().empty()) << TestErrors().front().text;
}

// The item form offers the fields the selected control's class has.
TEST_F(DriveApp, TheItemFormOffersTheFieldsOfTheClass)
{
    struct Case {
        const char *tool;
        std::vector<const char *> on, off;
    };
    const std::vector<Case> cases = {
        {"_entryRad", {"_varEnt", "_formatEnt", "_columnsEnt"}, {"_labelEnt", "_lowEnt", "_bmpNormEnt"}},
        {"_buttonRad", {"_labelEnt", "_bmpNormEnt", "_bmpSelEnt"}, {"_varEnt", "_formatEnt", "_valOnEnt"}},
        {"_checkRad", {"_labelEnt", "_varEnt", "_valOnEnt", "_valOffEnt"}, {"_formatEnt", "_pageEnt"}},
        {"_scrollRad", {"_varEnt", "_lowEnt", "_highEnt", "_stepEnt", "_pageEnt"}, {"_labelEnt", "_valOnEnt"}},
    };
    LONG y = 120;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tool);
        place(c.tool, world(60, y));
        y -= 28;
        ASSERT_TRUE(drv.chooseMenu(canvas, "_propertyMbtn")) << drv.error();
        const HandleType form = drv.waitWindow("_itmPropWnd", 5s);
        ASSERT_NE(form, HandleTnone) << drv.error();
        drv.run(10ms);
        for (const char *field : c.on)
            EXPECT_TRUE(TolmoDriver::enabled(drv.control(form, field))) << field;
        for (const char *field : c.off)
            EXPECT_FALSE(TolmoDriver::enabled(drv.control(form, field))) << field;
        ASSERT_TRUE(drv.clickItem(form, "_cancelBtn"));
        ASSERT_TRUE(closed("_itmPropWnd"));
    }
    EXPECT_TRUE(TestErrors().empty()) << TestErrors().front().text;
}

// The flag page of the item form: a check box per flag of the class, stored by OK.
TEST_F(DriveApp, TheFlagPageSetsTheItemsFlags)
{
    place("_entryRad", world(60, 100));
    const DLGITMREC *entry = REdGetCurDlg()->firstItem;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->flags & DlgEntFmultiline, 0u);
    ASSERT_TRUE(drv.chooseMenu(canvas, "_propertyMbtn")) << drv.error();
    const HandleType form = drv.waitWindow("_itmPropWnd", 5s);
    ASSERT_NE(form, HandleTnone) << drv.error();
    ASSERT_TRUE(drv.clickItem(form, "_flagsBtn"));
    const HandleType flags = drv.waitWindow("_itmFlagsWnd", 5s);
    ASSERT_NE(flags, HandleTnone) << drv.error();
    drv.run(10ms);
    // The entry field's tab stop shows as set; multiline (position 74) is set here.
    EXPECT_TRUE(TolmoDriver::checked(drv.control(flags, "_flag0Chk")));
    EXPECT_FALSE(TolmoDriver::checked(drv.control(flags, "_flag74Chk")));
    ASSERT_TRUE(drv.clickItem(flags, "_flag74Chk"));
    drv.run(10ms);
    EXPECT_EQ(drv.guiLong(("_REdFlags%(" + std::to_string(form) + ",74)").c_str()), 1);
    ASSERT_TRUE(drv.clickItem(flags, "_okBtn"));
    ASSERT_TRUE(closed("_itmFlagsWnd"));
    ASSERT_TRUE(drv.clickItem(form, "_okBtn"));
    ASSERT_TRUE(closed("_itmPropWnd"));
    EXPECT_EQ(entry->flags & DlgEntFmultiline, DlgEntFmultiline);
    EXPECT_EQ(entry->flags & DlgItmFtabstop, DlgItmFtabstop);
    EXPECT_TRUE(TestErrors().empty()) << TestErrors().front().text;
}

// The dialog tools' label field: leaving it gives the selected control the label typed.
TEST_F(DriveApp, TheToolsLabelFieldRenamesTheSelectedControl)
{
    place("_buttonRad", world(60, 100));
    QWidget *field = drv.control(tools, "_textEnt");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(TolmoDriver::text(field), "Text");
    typeInto(tools, "_textEnt", "Press me");
    ASSERT_TRUE(drv.key(Qt::Key_Tab));
    drv.run(20ms);
    const DLGITMREC *button = REdGetCurDlg()->firstItem;
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ(button->u.pushButton.label, "\"Press me");
    ASSERT_TRUE(REdDlgCtrlPtr && REdDlgCtrlPtr->text);
    EXPECT_STREQ(REdDlgCtrlPtr->text, "Press me");
    EXPECT_TRUE(TestErrors().empty()) << TestErrors().front().text;
}

}  // namespace
