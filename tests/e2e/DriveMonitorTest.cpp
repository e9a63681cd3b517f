// DriveMonitorTest.cpp: the debug monitor, opened from the demo's menu, tracing what the
// user does in the demo's window.
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "TolmoDriver.h"

namespace {

using namespace std::chrono_literals;

bool anyLineHas(const std::vector<std::string> &lines, const std::string &text, const std::string &also = {})
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string &l) {
        return l.find(text) != std::string::npos && l.find(also) != std::string::npos;
    });
}

class DriveMonitor : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestClearErrors();
        ASSERT_TRUE(drv.start()) << drv.error();
        base = drv.waitWindow("DemoBase");
        ASSERT_TRUE(drv.chooseMenu(base, "MonitorMbtn")) << drv.error();
        monitor = drv.waitWindow("SnoopMonitor", 5s);
        ASSERT_NE(monitor, HandleTnone) << drv.error();
        for (const char *name : {"snpSysMsgLbx", "snpActMsgLbx", "snpUserMsgLbx", "snpActionLbx"}) {
            QWidget *list = drv.control(monitor, name);
            ASSERT_TRUE(list) << name;
            lists.push_back(list);
        }
    }
    // Types a number into the front window and clicks "Invert".
    void invert(const char *number)
    {
        ASSERT_TRUE(drv.clickItem(base, "InvertEnt")) << drv.error();
        ASSERT_TRUE(drv.key(Qt::Key_A, Qt::ControlModifier));  // the whole text, replaced
        ASSERT_TRUE(drv.type(number));
        ASSERT_TRUE(drv.clickItem(base, "InvertBtn")) << drv.error();
        drv.run(20ms);
    }
    std::vector<std::string> sysMsgs() const { return TolmoDriver::lines(lists[0]); }
    std::vector<std::string> actMsgs() const { return TolmoDriver::lines(lists[1]); }
    std::vector<std::string> actions() const { return TolmoDriver::lines(lists[3]); }

    TolmoDriver drv;
    HandleType base = HandleTnone, monitor = HandleTnone;
    std::vector<QWidget *> lists;
};

TEST_F(DriveMonitor, InvertShowsItsMessagesAndActionsInTheLists)
{
    // The monitor's own start is traced too, and the front window losing the focus to it.
    EXPECT_TRUE(anyLineHas(actMsgs(), "ActMsgTpostcreate", "SnoopMonitor"));
    EXPECT_TRUE(anyLineHas(actMsgs(), "ActMsgTlosefocus", "DemoBase"));
    EXPECT_FALSE(anyLineHas(actMsgs(), "ActMsgTenter"));
    invert("4");

    // The button's enter, its two actions, and the refresh that the second one sends.
    const std::vector<std::string> act = actMsgs();
    EXPECT_TRUE(anyLineHas(act, "ActMsgTenter")) << ::testing::PrintToString(act);
    const std::vector<std::string> enter = [&] {
        std::vector<std::string> found;
        for (const std::string &l : act)
            if (l.rfind("ActMsgTenter", 0) == 0 && l.find("InvertBtn") != std::string::npos)
                found.push_back(l);
        return found;
    }();
    ASSERT_EQ(enter.size(), 1u) << ::testing::PrintToString(act);
    // Seven columns: message, class, window, its handle, item class, item, its handle.
    EXPECT_EQ(enter[0].substr(0, 19), "ActMsgTenter       ");
    EXPECT_NE(enter[0].find("dialogitem DemoBase"), std::string::npos) << enter[0];
    EXPECT_NE(enter[0].find("pushbutton InvertBtn"), std::string::npos) << enter[0];

    const std::vector<std::string> acts = actions();
    EXPECT_TRUE(anyLineHas(acts, "ActTcallc")) << ::testing::PrintToString(acts);
    EXPECT_TRUE(anyLineHas(acts, "ActTsendmessage")) << ::testing::PrintToString(acts);
    EXPECT_TRUE(anyLineHas(sysMsgs(), "SysMsgTrefresh")) << ::testing::PrintToString(sysMsgs());

    // The editor's own windows (names beginning with "_") are hidden at the default level.
    for (QWidget *list : lists)
        for (const std::string &line : TolmoDriver::lines(list))
            EXPECT_EQ(line.find(" _"), std::string::npos) << line;
    EXPECT_TRUE(TestErrors().empty()) << TestErrors().front().text;
}

TEST_F(DriveMonitor, ClosingTheMonitorSwitchesTracingOff)
{
    invert("2");
    ASSERT_FALSE(actMsgs().empty());
    ASSERT_TRUE(drv.closeFrame(monitor));
    ASSERT_TRUE(drv.runUntil([&] { return drv.window("SnoopMonitor") == HandleTnone; }, 5s));
    // Routing goes on without the monitor's window, and a new monitor starts empty.
    invert("5");
    EXPECT_DOUBLE_EQ(drv.guiDouble("InvertResult!"), 0.2);
    ASSERT_TRUE(drv.chooseMenu(base, "MonitorMbtn")) << drv.error();
    monitor = drv.waitWindow("SnoopMonitor", 5s);
    ASSERT_NE(monitor, HandleTnone);
    QWidget *act = drv.control(monitor, "snpActMsgLbx");
    ASSERT_TRUE(act);
    EXPECT_FALSE(anyLineHas(TolmoDriver::lines(act), "ActMsgTenter", "InvertBtn"));
    invert("8");
    EXPECT_TRUE(anyLineHas(TolmoDriver::lines(act), "ActMsgTenter", "InvertBtn"));
    EXPECT_TRUE(TestErrors().empty()) << TestErrors().front().text;
}

// The monitor traces itself too: a double click on a line of one of its lists is that list
// box's enter, a click its select.
TEST_F(DriveMonitor, ClicksOnItsOwnLinesAreTraced)
{
    invert("4");
    ASSERT_FALSE(anyLineHas(actMsgs(), "ActMsgTenter", "snpSysMsgL"));
    const QPoint first = TolmoDriver::linePoint(lists[0], 0);
    ASSERT_GE(first.x(), 0);
    ASSERT_TRUE(drv.doubleClickControl(lists[0], first)) << drv.error();
    drv.run(20ms);
    EXPECT_TRUE(anyLineHas(actMsgs(), "ActMsgTenter", "snpSysMsgL")) << ::testing::PrintToString(actMsgs());

    ASSERT_FALSE(anyLineHas(actMsgs(), "ActMsgTselect", "snpActionL"));
    ASSERT_TRUE(drv.clickControl(lists[3], TolmoDriver::linePoint(lists[3], 1)));
    drv.run(20ms);
    EXPECT_EQ(TolmoDriver::selection(lists[3]), std::vector<int>{1});
    EXPECT_TRUE(anyLineHas(actMsgs(), "ActMsgTselect", "snpActionL"));
    EXPECT_FALSE(anyLineHas(actMsgs(), "ActMsgTenter", "snpActionL"));
}

}  // namespace
