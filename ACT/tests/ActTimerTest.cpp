// Named timers: start at once or later through the agent, ticks, stop times and durations
// (also over midnight), replacement, removal with the window, and handlers that start and
// stop timers while ticks are delivered.
#include "ACTPRO.h"
#include "ActTestSupport.h"
#include "GuiFake.h"
#include "MEMPRO.h"
#include "SYSPRO.h"
#include "WNDPRO.h"

namespace {

// The names of the presentation-layer timers started and stopped, in order.
Strings timerTrace()
{
    Strings trace;
    for (const GuiFakeCall &c : GuiFakeCalls()) {
        if (c.name == "GuiInitiateTimer")
            trace.push_back("start:" + c.texts[0] + ":" + std::to_string(c.numbers[0]));
        else if (c.name == "GuiTerminateTimer")
            trace.push_back("stop:" + c.texts[0]);
    }
    return trace;
}

// Stops the timer named by its first argument, starts the one of its second (pending by
// an hour when a third is given).
void *stopAndStart(ArgsList args)
{
    if (MemListCount(args) > 0 && *args[0])
        ActTerminateTimer(args[0]);
    if (MemListCount(args) > 1) {
        SYSTIMEREC now{};
        SysGetDateTime(nullptr, &now);
        LONG start = MemListCount(args) > 2 ? (now.hour + 1) * 3600000 : 0;
        ActInitiateTimer(args[1], nullptr, 0, 1000, start, 0, 0);
    }
    return nullptr;
}

class ActTimerTest : public ActTest {
protected:
    void SetUp() override
    {
        ActTest::SetUp();
        ASSERT_EQ(NewWindow("Base"), 1);
        ASSERT_EQ(NewWindow("Other", 1), 2);
        for (HandleType w : {1, 2}) {
            ACTONREC *h = AddHandler(Handlers(w), ActMsgBit(ActMsgTtimer));
            Append(h, CallC("Log", {w == 1 ? "\"base" : "\"other", "^Param$(0)"}));
        }
        ActRegisterCFunction("StopAndStart", stopAndStart, DataTnone);
        GuiFakeClearCalls();
    }
    static LONG at(int hour, int minute, int second = 0) { return hour * 3600000 + minute * 60000 + second * 1000; }
};

}  // namespace

TEST_F(ActTimerTest, TimerWithoutStartTicksAtOnceToItsWindow)
{
    ASSERT_EQ(ActInitiateTimer("T", nullptr, 0, 250, 0, 0, 0), RtnOk);
    ASSERT_EQ(ActInitiateTimer("U", "Other", 0, 500, 0, 0, 0), RtnOk);
    ASSERT_EQ(ActInitiateTimer("V", "Nowhere", 0, 500, 0, 0, 0), RtnOk);
    // An earlier start is ignored: the timer runs at once.
    ASSERT_EQ(ActInitiateTimer("W", nullptr, 2, 100, at(9, 0), 0, 0), RtnOk);
    EXPECT_EQ(timerTrace(), (Strings{"start:T:250", "start:U:500", "start:V:500", "start:W:100"}));
    for (const char *name : {"T", "U", "V", "W", "unknown"})
        EXPECT_EQ(ActProcessTimer(name), RtnOk);
    EXPECT_EQ(ActLog(), (Strings{"base,T", "other,U", "base,V", "other,W"}));
}

TEST_F(ActTimerTest, LaterStartWaitsForTheAgent)
{
    ASSERT_EQ(ActInitiateTimer("Later", nullptr, 0, 1000, at(11, 0), 0, 0), RtnOk);
    EXPECT_EQ(timerTrace(), (Strings{"start:ActAgentStart:60000"}));
    // A tick for a waiting timer (none should come) sends nothing.
    ActProcessTimer("Later");
    AdvanceClock(1800);
    ActProcessTimer(ActAgentTimerName);
    EXPECT_TRUE(ActLog().empty());
    SetClock(11, 0, 0);
    ActProcessTimer(ActAgentTimerName);  // not after its start yet
    EXPECT_TRUE(ActLog().empty());
    SetClock(11, 0, 30);
    ActProcessTimer(ActAgentTimerName);
    EXPECT_EQ(ActLog(), (Strings{"base,Later"}));
    ActProcessTimer(ActAgentTimerName);
    ActProcessTimer("Later");
    EXPECT_EQ(ActLog(), (Strings{"base,Later", "base,Later"}));
    // The agent runs on until a timer is stopped and none waits.
    EXPECT_EQ(timerTrace(), (Strings{"start:ActAgentStart:60000", "start:Later:1000"}));
    ASSERT_EQ(ActTerminateTimer("Later"), RtnOk);
    EXPECT_EQ(timerTrace(),
              (Strings{"start:ActAgentStart:60000", "start:Later:1000", "stop:Later", "stop:ActAgentStart"}));
}

TEST_F(ActTimerTest, DurationStopsAtTheFirstTickPastIt)
{
    ASSERT_EQ(ActInitiateTimer("D", nullptr, 0, 1000, 0, 0, 5000), RtnOk);
    AdvanceClock(5);
    ActProcessTimer("D");
    AdvanceClock(1);
    ActProcessTimer("D");
    ActProcessTimer("D");
    EXPECT_EQ(ActLog(), (Strings{"base,D"}));
    EXPECT_EQ(timerTrace(), (Strings{"start:D:1000", "stop:D"}));
    EXPECT_EQ(ActTerminateTimer("D"), RtnError);
}

// Stop times and durations that lie past midnight stop then; the same times of day
// before midnight do not stop the timer early.
TEST_F(ActTimerTest, StopsPastMidnight)
{
    struct Case {
        const char *name;
        int hour, minute, second;  // start of the timer
        LONG start, stop, duration;
        std::int64_t lastTick;    // seconds after the start of a tick that still sends
    } cases[] = {
        {"duration over midnight", 23, 59, 0, 0, 0, 120000, 120},
        {"stop time after midnight", 23, 59, 50, 0, at(0, 0, 30), 0, 40},
        {"stop time before the start", 22, 0, 0, 0, at(2, 0), 0, 4 * 3600},
        {"pending start, stop after midnight", 23, 0, 0, at(23, 30), at(0, 30), 0, 90 * 60},
        {"pending start, duration over midnight", 23, 0, 0, at(23, 30), 0, 3600000, 90 * 60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetClock(c.hour, c.minute, c.second);
        ASSERT_EQ(ActInitiateTimer("M", nullptr, 0, 1000, c.start, c.stop, c.duration), RtnOk);
        if (c.start) {
            AdvanceClock(31 * 60);
            ActProcessTimer(ActAgentTimerName);
        }
        SetClock(c.hour, c.minute, c.second);
        AdvanceClock(c.lastTick);
        ActLog().clear();
        ActProcessTimer("M");
        EXPECT_EQ(ActLog(), (Strings{"base,M"}));
        AdvanceClock(1);
        ActProcessTimer("M");
        EXPECT_EQ(ActLog(), (Strings{"base,M"}));
        EXPECT_EQ(ActTerminateTimer("M"), RtnError) << "still running";
    }
}

TEST_F(ActTimerTest, StartUnderTheSameNameReplaces)
{
    ASSERT_EQ(ActInitiateTimer("R", nullptr, 0, 1000, 0, 0, 0), RtnOk);
    ASSERT_EQ(ActInitiateTimer("R", nullptr, 2, 500, 0, 0, 0), RtnOk);
    EXPECT_EQ(timerTrace(), (Strings{"start:R:1000", "stop:R", "start:R:500"}));
    ActProcessTimer("R");
    EXPECT_EQ(ActLog(), (Strings{"other,R"}));
    EXPECT_EQ(ActTerminateTimer("R"), RtnOk);
    EXPECT_EQ(ActTerminateTimer("R"), RtnError);
}

TEST_F(ActTimerTest, DestroyingAWindowStopsItsTimersAndTheIdleAgent)
{
    ASSERT_EQ(ActInitiateTimer("A", nullptr, 2, 1000, 0, 0, 0), RtnOk);
    ASSERT_EQ(ActInitiateTimer("B", "Other", 0, 1000, at(12, 0), 0, 0), RtnOk);
    ASSERT_EQ(ActInitiateTimer("C", nullptr, 1, 1000, 0, 0, 0), RtnOk);
    GuiFakeClearCalls();
    ASSERT_EQ(WndDestroyWindow(Window(2)), RtnOk);
    EXPECT_EQ(timerTrace(), (Strings{"stop:A", "stop:ActAgentStart"}));
    EXPECT_EQ(ActTerminateTimer("A"), RtnError);
    EXPECT_EQ(ActTerminateTimer("B"), RtnError);
    ActProcessTimer("C");
    EXPECT_EQ(ActLog(), (Strings{"base,C"}));
}

TEST_F(ActTimerTest, HandlersMayStartAndStopTimersDuringTicks)
{
    // Two timers come due at one agent tick; the first one's handler stops the second and
    // starts a third that waits.
    ASSERT_EQ(ActInitiateTimer("First", nullptr, 2, 1000, at(10, 30), 0, 0), RtnOk);
    ASSERT_EQ(ActInitiateTimer("Second", nullptr, 1, 1000, at(10, 30), 0, 0), RtnOk);
    ACTONREC *h = AddHandler(Handlers(2), ActMsgBit(ActMsgTtimer));
    Append(h, CallC("StopAndStart", {"\"Second", "\"Third", "\"later"}));
    SetClock(10, 31, 0);
    ActProcessTimer(ActAgentTimerName);
    EXPECT_EQ(ActLog(), (Strings{"other,First"}));
    EXPECT_EQ(ActTerminateTimer("Second"), RtnError);
    // A handler that stops its own timer and starts it again under the same name.
    ActLog().clear();
    Append(h, CallC("StopAndStart", {"^Param$(0)", "^Param$(0)"}));
    ActProcessTimer("First");
    ActProcessTimer("First");
    // Started again without a window: the base window's now.
    EXPECT_EQ(ActLog(), (Strings{"other,First", "base,First"}));
    EXPECT_EQ(ActTerminateTimer("Third"), RtnOk);
}

TEST_F(ActTimerTest, RefusedStarts)
{
    EXPECT_EQ(ActInitiateTimer(nullptr, nullptr, 0, 1000, 0, 0, 0), RtnError);
    EXPECT_EQ(ActInitiateTimer("", nullptr, 0, 1000, 0, 0, 0), RtnError);
    EXPECT_EQ(ActInitiateTimer("Z", nullptr, 0, 0, 0, 0, 0), RtnError);
    EXPECT_EQ(ActInitiateTimer("Z", nullptr, 0, -5, 0, 0, 0), RtnError);
    EXPECT_EQ(ActInitiateTimer(ActAgentTimerName, nullptr, 0, 1000, 0, 0, 0), RtnError);
    EXPECT_EQ(ActTerminateTimer(nullptr), RtnError);
    EXPECT_EQ(ActProcessTimer(nullptr), RtnError);
    // A timer that the presentation layer cannot start is not kept.
    GuiFakeSetResult("GuiInitiateTimer", RtnError);
    EXPECT_EQ(ActInitiateTimer("Z", nullptr, 0, 1000, 0, 0, 0), RtnError);
    EXPECT_EQ(ActTerminateTimer("Z"), RtnError);
}

TEST_F(ActTimerTest, TimeValuesInMilliseconds)
{
    SetGuiText("Minutes$", "2");
    TIMEVALUEREC t{Text("1"), Text("Minutes$"), Text("3"), Text("4")};
    EXPECT_EQ(ActTimeValuesToMS(&t), 3600000 + 2 * 60000 + 3000 + 4);
    MemFree(t.hour);
    t.hour = nullptr;
    EXPECT_EQ(ActTimeValuesToMS(&t), 2 * 60000 + 3000 + 4);
    MemFree(t.minute);
    t.minute = Text("Unset$");  // does not evaluate: 0
    EXPECT_EQ(ActTimeValuesToMS(&t), 3004);
    EXPECT_EQ(ActTimeValuesToMS(nullptr), 0);
    for (ValuePtr p : {t.hour, t.minute, t.second, t.millisecond})
        MemFree(p);
    TIMEVALUEREC huge{Text("100000"), nullptr, nullptr, nullptr};
    EXPECT_EQ(ActTimeValuesToMS(&huge), INT32_MAX);
    MemFree(huge.hour);
}
