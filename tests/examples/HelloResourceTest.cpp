// HelloResourceTest.cpp: the first application's window as its user meets it: the
// resources of examples/hello, loaded from the database built beside this program, on
// Qt's offscreen platform; a name typed into the field and a click on the button reach
// the program's C function through the button's handler.
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ADMPRO.h"
#include "PMCTL.h"
#include "TOLMOPRO.h"

namespace {

// The example's "Greet", and what it was called with.
std::string greeting;
const char *greetingText = nullptr;
std::vector<std::string> calls;

void *greet(ArgsList args)
{
    const char *name = args && MemListCount(args) == 1 && args[0] && *args[0] ? args[0] : "world";
    calls.emplace_back(name);
    greeting = std::string("Hello, ") + name + "!";
    greetingText = greeting.c_str();
    return &greetingText;
}

std::string guiText(const char *name)
{
    String text = nullptr;
    VarRetrieveGuiVariable(name, nullptr, DataTstring, &text, 0);
    std::string value = text ? text : "";
    MemFree(text);
    return value;
}

template <class T = QWidget>
T *control(WNDREC *w, const char *name)
{
    auto *item = static_cast<DLGITMREC *>(WndGetObjectRecord(w, HandleTnone, SysClassTdialogitem, SubClassTall, name));
    PmControl *c = PMControlOf(item);
    return c ? dynamic_cast<T *>(c->widget()) : nullptr;
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class HelloResourceTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(AdmInitialize(), RtnOk); }
    void TearDown() override { EXPECT_EQ(AdmTerminate(), RtnOk); }
};

TEST_F(HelloResourceTest, TypingANameAndClickingGreetCallsTheProgram)
{
    ASSERT_EQ(ActRegisterCFunction("Greet", greet, DataTstring), RtnOk);
    ASSERT_EQ(ResLoadResource("HELLO", "HELLO"), RtnOk);
    const HandleType h = WndCreateWindow("HelloWnd", "HelloWnd", nullptr, HandleTnone, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr, 0);
    ASSERT_EQ(h, 1);
    WNDREC *w = WndGetWindowRecord(h, nullptr);
    ASSERT_NE(w, nullptr);
    QWidget *frame = PMFrameOf(PMWnd.at(h));
    frame->activateWindow();
    QApplication::setActiveWindow(frame);
    settle();

    auto *name = control<QLineEdit>(w, "NameEnt");
    auto *button = control<QAbstractButton>(w, "GreetBtn");
    ASSERT_TRUE(name && button);
    EXPECT_EQ(name->text(), QStringLiteral("world")) << "the window's create handler names the field's start";
    EXPECT_EQ(button->text(), QStringLiteral("Greet"));

    // A click as the window opened greets the world.
    calls.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    EXPECT_EQ(calls, std::vector<std::string>{"world"});
    EXPECT_EQ(guiText("Greeting$"), "Hello, world!");

    // A name typed, then the click. The message box had the focus meanwhile.
    QApplication::setActiveWindow(frame);
    settle();
    name->setFocus(Qt::MouseFocusReason);
    settle();
    name->selectAll();
    QTest::keyClicks(name, "Ada");
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    EXPECT_EQ(calls, (std::vector<std::string>{"world", "Ada"}));
    EXPECT_EQ(guiText("Greeting$"), "Hello, Ada!");

    // Closing the window ends the run, as the message loop sees it.
    ASSERT_EQ(ActSendMessage(nullptr, HandleTself, "HelloWnd", HandleTnone, SysClassTwindow, 0, nullptr, nullptr,
                             HandleTnone, SysMsgTclose, nullptr, nullptr),
              RtnOk);
    settle();
    EXPECT_EQ(WndGetWindowRecord(h, nullptr), nullptr);
}

}  // namespace
