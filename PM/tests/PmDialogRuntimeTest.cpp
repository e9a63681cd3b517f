// PmDialogRuntimeTest.cpp: dialog controls under the real runtime: a window made from
// templates by the window table, whose dialog's first update fills the controls from
// their variables; the user's actions store the controls' states in the variables and run
// the items' handlers, one of which destroys the window in the middle of a notification.
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <string>

#include <gtest/gtest.h>

#include "ADMPRO.h"
#include "PMCTL.h"
#include "TOLMOPRO.h"

namespace {

// The records built below get their texts from the memory layer, so no template field points at a
// string constant.
char *dup(const char *text) { return MemStrDup(text); }

// Makes a variable reference as a record's field holds it: the name is stored behind a leading
// quote, so Name$ becomes "Name$ with no closing quote. setGuiText and guiText take the same name
// without the quote.
VARREC *guiVariable(const char *name)
{
    auto *var = static_cast<VARREC *>(MemCalloc(1, sizeof(VARREC)));
    var->vtype = VarTgui;
    var->u.gui.varLo = static_cast<GUIVARREC *>(MemCalloc(1, sizeof(GUIVARREC)));
    var->u.gui.varLo->varName = dup((std::string("\"") + name).c_str());
    return var;
}

// Appends a zeroed item to the dialog's chain and returns it, so that the caller can fill the part
// of the union that fits the class. Only the links, class, name, flags and place are set here.
DLGITMREC *addItem(DLGREC *dialog, DlgItmClassType itemClass, const char *resName, DlgItmFlags flags, SHORT x,
                   SHORT y, SHORT cx, SHORT cy)
{
    auto *i = static_cast<DLGITMREC *>(MemCalloc(1, sizeof(DLGITMREC)));
    i->sysClass = SysClassTdialogitem;
    i->itemClass = itemClass;
    i->resName = dup(resName);
    i->flags = flags;
    i->x = x;
    i->y = y;
    i->cx = cx;
    i->cy = cy;
    // end is the address of the link to fill, so an empty dialog needs no case of its own: the
    // first item goes into firstItem, the second into the first one's next. prev ends up as the
    // last item passed, or stays null for the first.
    DLGITMREC **end = &dialog->firstItem;
    while (*end) {
        i->prev = *end;
        end = &(*end)->next;
    }
    *end = i;
    return i;
}

void addTemplates()
{
    auto *w = static_cast<WNDREC *>(MemCalloc(1, sizeof(WNDREC)));
    w->sysClass = SysClassTwindow;
    w->resName = dup("DLGWND");
    w->title = dup("\"Form");
    w->flags = WndFtitlebar | WndFsystemmenu | WndFautosystemclose | WndFresizable;
    w->cx = 120;
    w->cy = 80;
    MemListInsert(&WndTemplateListHead, MemListMaxEntries, &w);

    auto *d = static_cast<DLGREC *>(MemCalloc(1, sizeof(DLGREC)));
    d->sysClass = SysClassTdialog;
    d->resName = dup("FORM");
    DLGITMREC *name = addItem(d, DlgItmClassTentryfield, "Name", DlgItmFtabstop, 10, 60, 60, 12);
    name->u.entryField.var = guiVariable("Name$");
    DLGITMREC *check = addItem(d, DlgItmClassTcheckbox, "Check", DlgItmFtabstop, 10, 40, 60, 10);
    check->u.checkBox.label = dup("\"Check");
    check->u.checkBox.var = guiVariable("Check$");
    // The leading quote marks a literal and is not part of the value: the variable holds yes or
    // no.
    check->u.checkBox.onValue = dup("\"yes");
    check->u.checkBox.offValue = dup("\"no");
    DLGITMREC *bar = addItem(d, DlgItmClassTscrollbar, "Bar", DlgItmFtabstop, 10, 25, 80, 8);
    bar->u.scrollBar.var = guiVariable("Pos!");
    DLGITMREC *close = addItem(d, DlgItmClassTpushbutton, "Close", DlgItmFtabstop, 80, 5, 30, 12);
    close->u.pushButton.label = dup("\"Close");
    auto *handler = static_cast<ACTONREC *>(MemCalloc(1, sizeof(ACTONREC)));
    // The handler answers the enter message alone, which is what the button's click must be routed
    // as for the window to be destroyed.
    handler->actMsgMask = ActMsgBit(ActMsgTenter);
    auto *call = static_cast<ACTREC *>(MemCalloc(1, sizeof(ACTREC)));
    call->type = ActTcallc;
    call->u.callC.procName = dup("\"DestroyForm");
    call->u.callC.dType = DataTnone;
    handler->actions = call;
    close->actionOns = handler;
    MemListInsert(&DlgTemplateListHead, MemListMaxEntries, &d);
}

// Looks the window up by the fixed handle 1, so the test must have got that handle for its window.
// Once the window is gone the lookup gives null and a further call does nothing.
void *destroyForm(ArgsList)
{
    if (WNDREC *w = WndGetWindowRecord(1, nullptr))
        WndDestroyWindow(w);
    return nullptr;
}

// The retrieved text belongs to the caller, so it is copied before it is freed. A null text reads
// as an empty string.
std::string guiText(const char *name)
{
    String text = nullptr;
    VarRetrieveGuiVariable(name, nullptr, DataTstring, &text, 0);
    std::string value = text ? text : "";
    MemFree(text);
    return value;
}

void setGuiText(const char *name, const char *value) { VarModifyGuiVariable(name, nullptr, DataTstring, &value); }

DLGITMREC *itemNamed(WNDREC *w, const char *name)
{
    return static_cast<DLGITMREC *>(WndGetObjectRecord(w, HandleTnone, SysClassTdialogitem, SubClassTall, name));
}

// Null when the item has no control or its widget is of another class, so results are checked
// before use.
template <class T = QWidget>
T *control(WNDREC *w, const char *name)
{
    PmControl *c = PMControlOf(itemNamed(w, name));
    return c ? dynamic_cast<T *>(c->widget()) : nullptr;
}

// Deferred deletions are sent explicitly, because processEvents() alone does not carry out a
// deleteLater() when no event loop is running.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class DialogRuntimeTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(AdmInitialize(), RtnOk); }
    void TearDown() override { EXPECT_EQ(AdmTerminate(), RtnOk); }
};

TEST_F(DialogRuntimeTest, ControlsFollowTheirVariablesAndTheUserStoresIntoThem)
{
    addTemplates();
    ASSERT_EQ(ActRegisterCFunction("DestroyForm", destroyForm, DataTnone), RtnOk);
    // Set before the window is created, so that the dialog's first update already finds them; yes
    // equals Check's onValue and therefore checks the box.
    setGuiText("Name$", "Ann");
    setGuiText("Check$", "yes");
    setGuiText("Pos!", "25");
    const HandleType h =
        WndCreateWindow("Main", "DLGWND", nullptr, 0, nullptr, "FORM", nullptr, nullptr, nullptr, nullptr, nullptr, 0);
    ASSERT_EQ(h, 1);
    WNDREC *w = WndGetWindowRecord(h, nullptr);
    ASSERT_NE(w, nullptr);
    QWidget *frame = PMFrameOf(PMWnd.at(h));
    frame->activateWindow();
    QApplication::setActiveWindow(frame);
    settle();

    // The first update.
    auto *name = control<QLineEdit>(w, "Name");
    auto *check = control<QAbstractButton>(w, "Check");
    auto *bar = control<PmScrollBar>(w, "Bar");
    ASSERT_TRUE(name && check && bar);
    EXPECT_EQ(name->text(), QStringLiteral("Ann"));
    EXPECT_TRUE(check->isChecked());
    EXPECT_FLOAT_EQ(bar->current, 25);
    EXPECT_EQ(check->text(), QStringLiteral("Check"));

    // The user's changes reach the variables.
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(guiText("Check$"), "no");
    name->setFocus(Qt::MouseFocusReason);
    settle();
    // Puts the cursor behind Ann with nothing selected, so the typed ie extends the text instead
    // of replacing it.
    name->end(false);
    QTest::keyClicks(name, "ie");
    check->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(guiText("Name$"), "Annie");
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // One page step of 10 takes the bar from 25 to 35. Only the first two characters are compared,
    // so decimals after them do not matter.
    EXPECT_EQ(guiText("Pos!").substr(0, 2), "35");

    // A refresh brings a changed variable back into its control, without a message loop.
    setGuiText("Check$", "yes");
    ASSERT_EQ(DlgItemActMsgRouter(itemNamed(w, "Check"), ActMsgTrefresh, nullptr), RtnOk);
    EXPECT_TRUE(check->isChecked());

    // Close's handler destroys the window while the button reports its click.
    QTest::mouseClick(control(w, "Close"), Qt::LeftButton);
    // From here on w and the widget pointers may dangle; the window is asked for by its handle
    // only.
    EXPECT_EQ(WndGetWindowRecord(h, nullptr), nullptr);
    EXPECT_FALSE(PMWnd.at(h).flags & PmSlotInUse);
    settle();
}

}  // namespace
