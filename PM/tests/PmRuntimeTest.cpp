// PmRuntimeTest.cpp: the layer under the real runtime: a window made from a template by
// the window table, its timer through the action module, and its close through the
// window's router, which ends the message loop.
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "ADMPRO.h"
#include "MNUPRO.h"
#include "PMWIN.h"
#include "TOLMOPRO.h"

namespace {

// A window template as the resource store keeps one: titled, coloured, with an icon and
// a timer handler that stops its own timer.
WNDREC *addTemplate(const char *resName)
{
    auto *t = static_cast<WNDREC *>(MemCalloc(1, sizeof(WNDREC)));
    t->sysClass = SysClassTwindow;
    t->resName = MemStrDup(resName);
    t->title = MemStrDup("\"Hello");
    t->flags = WndFtitlebar | WndFsystemmenu | WndFautosystemclose | WndFresizable;
    t->cx = 120;
    t->cy = 60;
    t->color = static_cast<COLORREC *>(MemCalloc(1, sizeof(COLORREC)));
    t->color->rgb = 0x204060;
    t->icon = static_cast<ICONREC *>(MemCalloc(1, sizeof(ICONREC)));
    t->icon->name = MemStrDup("\"DemoIcon");
    auto *handler = static_cast<ACTONREC *>(MemCalloc(1, sizeof(ACTONREC)));
    handler->actMsgMask = ActMsgBit(ActMsgTtimer);
    auto *stop = static_cast<ACTREC *>(MemCalloc(1, sizeof(ACTREC)));
    stop->type = ActTterminatetimer;
    stop->u.terminateTimer.timer = MemStrDup("\"Tick");
    handler->actions = stop;
    t->actionOns = handler;
    MemListInsert(&WndTemplateListHead, MemListMaxEntries, &t);
    return t;
}

class RuntimeTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(AdmInitialize(), RtnOk); }
    void TearDown() override { EXPECT_EQ(AdmTerminate(), RtnOk); }
};

TEST_F(RuntimeTest, ATemplateWindowTicksAndClosesThroughTheRouters)
{
    addTemplate("PMTEST");
    const HandleType h = WndCreateWindow("Main", "PMTEST", nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, 0);
    ASSERT_EQ(h, 1);
    WNDREC *w = WndGetWindowRecord(h, nullptr);
    ASSERT_NE(w, nullptr);
    PmFrame *frame = PMFrameOf(PMWnd.at(h));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Hello"));
    LONG color = 0, cx = 0, cy = 0;
    EXPECT_EQ(GuiQueryWindowColor(w, &color), RtnOk);
    EXPECT_EQ(color, 0x204060);
    EXPECT_EQ(GuiQueryWindowSize(w, &cx, &cy), RtnOk);
    EXPECT_EQ(QPoint(cx, cy), QPoint(120, 60));

    // The named timer ticks through a system timer; its handler stops it.
    ASSERT_EQ(ActInitiateTimer("Tick", nullptr, h, 5, 0, 0, 0), RtnOk);
    ASSERT_EQ(PMAttr.timers.size(), 1u);
    QObject context;
    bool closed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &context, [&] {
        if (PMAttr.timers.empty() && !closed) {
            closed = true;
            // The user closes the window: close, then the window's own close destroys it.
            PMFrameOf(PMWnd.at(h))->close();
        }
    });
    poll.start(2);
    bool hung = false;
    QTimer::singleShot(5000, &context, [&] {
        hung = true;
        PMPostQuit();
    });
    EXPECT_EQ(GuiEventProcessor(), RtnOk);
    EXPECT_FALSE(hung);
    EXPECT_TRUE(closed);
    EXPECT_EQ(WndGetWindowRecord(h, nullptr), nullptr);
    EXPECT_EQ(PMWnd.at(h).flags, 0);
}

MNUITMREC *addItem(MNUITMREC **chain, MNUITMREC *parent, MnuItemClassType itemClass, const char *resName,
                   const char *label)
{
    auto *i = static_cast<MNUITMREC *>(MemCalloc(1, sizeof(MNUITMREC)));
    i->sysClass = SysClassTmenuitem;
    i->itemClass = itemClass;
    i->resName = MemStrDup(resName);
    i->label = MemStrDup(label);
    i->parent = parent;
    MNUITMREC **end = chain;
    while (*end) {
        i->prev = *end;
        end = &(*end)->next;
    }
    *end = i;
    return i;
}

// A menu bar template: "File" with a check item bound to "Wrap$" whose label is the
// variable "Caption$", and a button with Ctrl+S.
void addMenuTemplate(const char *resName)
{
    auto *m = static_cast<MNUREC *>(MemCalloc(1, sizeof(MNUREC)));
    m->sysClass = SysClassTmenu;
    m->resName = MemStrDup(resName);
    MNUITMREC *file = addItem(&m->firstItem, nullptr, MnuItmClassTsubmenu, "File", "\"~File");
    MNUITMREC *wrap = addItem(&file->u.subMenu.firstChild, file, MnuItmClassTcheck, "Wrap", "Caption$");
    auto *var = static_cast<VARREC *>(MemCalloc(1, sizeof(VARREC)));
    var->vtype = VarTgui;
    var->u.gui.varLo = static_cast<GUIVARREC *>(MemCalloc(1, sizeof(GUIVARREC)));
    var->u.gui.varLo->varName = MemStrDup("\"Wrap$");
    wrap->u.check.var = var;
    wrap->u.check.onValue = MemStrDup("\"on");
    wrap->u.check.offValue = MemStrDup("\"off");
    MNUITMREC *save = addItem(&file->u.subMenu.firstChild, file, MnuItmClassTbutton, "Save", "\"Save");
    save->accelFlags = KeyFctrl | 0x1;
    save->accelKey = 's';
    MemListInsert(&MnuTemplateListHead, MemListMaxEntries, &m);
}

std::string guiText(const char *name)
{
    String text = nullptr;
    VarRetrieveGuiVariable(name, nullptr, DataTstring, &text, 0);
    std::string value = text ? text : "";
    MemFree(text);
    return value;
}

void setGuiText(const char *name, const char *value) { VarModifyGuiVariable(name, nullptr, DataTstring, &value); }

TEST_F(RuntimeTest, AMenuBarFollowsItsVariablesAndStoresItsChoices)
{
    addTemplate("PMTEST");
    addMenuTemplate("MENU");
    setGuiText("Caption$", "Wrapping");
    const HandleType h = WndCreateWindow("Main", "PMTEST", nullptr, 0, "MENU", nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, 0);
    ASSERT_EQ(h, 1);
    WNDREC *w = WndGetWindowRecord(h, nullptr);
    auto *wrap = static_cast<MNUITMREC *>(WndGetObjectRecord(w, HandleTnone, SysClassTmenuitem, SubClassTall, "Wrap"));
    auto *save = static_cast<MNUITMREC *>(WndGetObjectRecord(w, HandleTnone, SysClassTmenuitem, SubClassTall, "Save"));
    ASSERT_NE(wrap, nullptr);
    ASSERT_NE(save, nullptr);
    auto *wrapAction = PMHandleLookup<QAction>(wrap->system);
    ASSERT_NE(wrapAction, nullptr);
    EXPECT_EQ(wrapAction->text(), QStringLiteral("Wrapping"));
    EXPECT_FALSE(wrapAction->isChecked());
    EXPECT_STREQ(save->accelText, "\tCtrl+S");
    EXPECT_EQ(PMHandleLookup<QAction>(save->system)->text(), QStringLiteral("Save\tCtrl+S"));

    // Chosen: the mark, and the on value in the variable.
    wrapAction->trigger();
    EXPECT_TRUE(wrapAction->isChecked());
    EXPECT_EQ(guiText("Wrap$"), "on");

    // A refresh follows the variables: the mark and the label.
    setGuiText("Wrap$", "off");
    setGuiText("Caption$", "Wrap lines");
    ASSERT_EQ(MnuItemActMsgRouter(wrap, ActMsgTrefresh, nullptr), RtnOk);
    EXPECT_FALSE(wrapAction->isChecked());
    EXPECT_EQ(guiText("Wrap$"), "off");
    EXPECT_EQ(wrapAction->text(), QStringLiteral("Wrap lines"));
}

}  // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
