// PmLoopTest.cpp: the message loop and its end by the base window, and the system timers
// ticking through it.
#include <QtCore/QTimer>

#include <fcntl.h>
#include <unistd.h>

#include "ACTPRO.h"
#include "PmFixture.h"

namespace {

// Ends a loop that failed to end by itself, so that a fault fails the test instead of
// hanging it.
struct Watchdog {
    // The timer is bound to this object, so a Watchdog that goes out of scope cancels a shot still
    // pending and cannot end the loop of a later test.
    QObject context;
    bool fired = false;
    explicit Watchdog(int ms)
    {
        QTimer::singleShot(ms, &context, [this] {
            // Set before the quit is posted, so the test can tell this end from the one the base
            // window causes.
            fired = true;
            PMPostQuit();
        });
    }
};

class LoopTest : public PmFixture {
protected:
    // Runs f after ms milliseconds of the loop, unless the test is over by then.
    template <class F>
    void later(int ms, F f)
    {
        QTimer::singleShot(ms, &context_, f);
    }
    QObject context_;
};

TEST_F(LoopTest, OnlyTheBaseWindowsRemovalEndsTheLoop)
{
    WNDREC *base = create(1);
    WNDREC *other = create(2);
    std::vector<std::string> events;
    later(0, [&] {
        events.push_back("remove 2");
        GuiRemoveWindow(other);
    });
    // The window with handle 1 is the base window. Thirty milliseconds leave the loop time to end
    // wrongly after window 2 goes, and the entry at 60 would show a loop that runs on after the
    // base window.
    later(30, [&] {
        events.push_back("remove 1");
        GuiRemoveWindow(base);
    });
    later(60, [&] { events.push_back("too late"); });
    Watchdog watchdog(5000);
    EXPECT_EQ(GuiEventProcessor(), RtnOk);
    EXPECT_FALSE(watchdog.fired);
    EXPECT_EQ(events, (std::vector<std::string>{"remove 2", "remove 1"}));
}

TEST_F(LoopTest, ABaseWindowRemovedBeforeTheLoopEndsItAtOnceAndOnlyOnce)
{
    WNDREC *base = create(1);
    // The quit arises with no loop running and has to wait for the next one.
    ASSERT_EQ(GuiRemoveWindow(base), RtnOk);
    Watchdog first(5000);
    EXPECT_EQ(GuiEventProcessor(), RtnOk);
    EXPECT_FALSE(first.fired);

    // The quit was used up: the next loop runs until its own base window goes.
    WNDREC *again = create(1);
    bool removed = false;
    later(20, [&] {
        removed = true;
        GuiRemoveWindow(again);
    });
    Watchdog second(5000);
    EXPECT_EQ(GuiEventProcessor(), RtnOk);
    EXPECT_TRUE(removed);
    EXPECT_FALSE(second.fired);
}

TEST_F(LoopTest, TimersTickThroughTheLoopWithTheirNames)
{
    WNDREC *base = create(1);
    ASSERT_EQ(GuiInitiateTimer("Fast", 5), RtnOk);
    ASSERT_EQ(GuiInitiateTimer("Slow", 100000), RtnOk);
    FakeOnTimer([base](const char *name) {
        // The tick being handled is already in the list, so size 3 means the third one; stopping
        // there, from the timer's own handler, must leave no fourth.
        if (std::string(name) == "Fast" && FakeTimerTicks().size() == 3) {
            EXPECT_EQ(GuiTerminateTimer("Fast"), RtnOk);
            GuiRemoveWindow(base);
        }
    });
    Watchdog watchdog(5000);
    EXPECT_EQ(GuiEventProcessor(), RtnOk);
    EXPECT_FALSE(watchdog.fired);
    EXPECT_EQ(FakeTimerTicks(), (std::vector<std::string>{"Fast", "Fast", "Fast"}));
    // Removing the base window ends the loop but does not stop timers.
    ASSERT_EQ(PMAttr.timers.size(), 1u);
    EXPECT_EQ(PMAttr.timers[0].name, "Slow");
}

TEST_F(LoopTest, ATickThatRestartsItsOwnTimerIsSafe)
{
    WNDREC *base = create(1);
    ASSERT_EQ(GuiInitiateTimer("Self", 1), RtnOk);
    int ticks = 0;
    FakeOnTimer([&](const char *name) {
        // Replaces the record whose name this is: the layer handed over its own copy.
        EXPECT_EQ(GuiInitiateTimer(name, 1), RtnOk);
        EXPECT_STREQ(name, "Self");
        // After the first, each tick comes from a timer started by the tick before, so three ticks
        // show that a replacement runs too.
        if (++ticks == 3)
            GuiRemoveWindow(base);
    });
    Watchdog watchdog(5000);
    GuiEventProcessor();
    EXPECT_FALSE(watchdog.fired);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(PMAttr.timers.size(), 1u);
}

TEST_F(LoopTest, StartingUnderARunningNameReplacesTheTimer)
{
    ASSERT_EQ(GuiInitiateTimer("A", 1000), RtnOk);
    // A copy, as the second start replaces the record that a reference would name.
    const PMTIMERREC first = PMAttr.timers.at(0);
    ASSERT_EQ(GuiInitiateTimer("A", 2000), RtnOk);
    ASSERT_EQ(PMAttr.timers.size(), 1u);
    const PMTIMERREC &second = PMAttr.timers[0];
    EXPECT_NE(second.id, first.id);
    EXPECT_EQ(second.interval, 2000);
    EXPECT_EQ(second.ticksPerEvent, 1);
    // Names are compared exactly.
    ASSERT_EQ(GuiInitiateTimer("a", 1000), RtnOk);
    EXPECT_EQ(PMAttr.timers.size(), 2u);

    EXPECT_EQ(GuiTerminateTimer("B"), RtnError);
    EXPECT_EQ(GuiTerminateTimer(nullptr), RtnError);
    EXPECT_EQ(GuiInitiateTimer(nullptr, 10), RtnError);
    EXPECT_EQ(GuiInitiateTimer("Z", 0), RtnError);
    EXPECT_EQ(GuiInitiateTimer("Z", -5), RtnError);
    EXPECT_EQ(GuiTerminateTimer("A"), RtnOk);
    EXPECT_EQ(GuiTerminateTimer("A"), RtnError);
    EXPECT_EQ(PMAttr.timers.size(), 1u);
}

TEST_F(LoopTest, IdsWrapAfter32766AndSkipIdsInUse)
{
    // The field holds the last id given, so the search begins one above it: 32766, then 0 after
    // the wrap, then 1.
    PMAttr.nextTimerId = 32765;
    ASSERT_EQ(GuiInitiateTimer("A", 100000), RtnOk);
    ASSERT_EQ(GuiInitiateTimer("B", 100000), RtnOk);
    ASSERT_EQ(GuiInitiateTimer("C", 100000), RtnOk);
    EXPECT_EQ(PMAttr.timers[0].id, 32766);
    EXPECT_EQ(PMAttr.timers[1].id, 0);
    EXPECT_EQ(PMAttr.timers[2].id, 1);

    // Round again: 32766 and 0 are still running, so the next id is 2.
    PMAttr.nextTimerId = 32765;
    // Frees id 1. D passes over 32766 and 0, held by A and B, and takes 1; E, starting from the
    // same point, also passes over 1 and gets 2.
    ASSERT_EQ(GuiTerminateTimer("C"), RtnOk);
    ASSERT_EQ(GuiInitiateTimer("D", 100000), RtnOk);
    EXPECT_EQ(PMAttr.timers.back().id, 1);
    PMAttr.nextTimerId = 32765;
    ASSERT_EQ(GuiInitiateTimer("E", 100000), RtnOk);
    EXPECT_EQ(PMAttr.timers.back().id, 2);
    for (const PMTIMERREC &t : PMAttr.timers)
        EXPECT_LE(t.id, PmTimerIdLast);
}

}  // namespace

namespace {

TEST_F(LoopTest, TheChannelToOtherProgramsIsServedFromTheLoop)
{
    int pipeFds[2];
    ASSERT_EQ(pipe2(pipeFds, O_NONBLOCK), 0);
    // SetUp has already started the layer; the restart makes it take up the descriptor set in
    // between.
    ASSERT_EQ(GuiTerminate(), RtnOk);
    FakeSetChannelDescriptor(pipeFds[0]);
    ASSERT_EQ(GuiInitialize(), RtnOk);

    WNDREC *base = create(1);
    const int before = FakeChannelServes();
    ASSERT_EQ(write(pipeFds[1], "x", 1), 1);  // another program connects
    QTimer poll;
    // The window is removed only once the count has risen, so a loop that ignores the pipe runs on
    // until the watchdog ends it and fails the test.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (FakeChannelServes() > before)
            GuiRemoveWindow(base);
    });
    poll.start(2);
    Watchdog watchdog(5000);
    GuiEventProcessor();
    EXPECT_FALSE(watchdog.fired);
    EXPECT_EQ(FakeChannelServes(), before + 1);

    APPMSGREC record{};
    record.appHandle = HandleTall;
    EXPECT_EQ(GuiSendMessage(&record), RtnOk);
    EXPECT_EQ(GuiSendMessage(nullptr), RtnError);

    // Stopped before the descriptors close, so that the layer does not watch a closed one, and
    // started again afterwards because TearDown expects GuiTerminate to succeed.
    ASSERT_EQ(GuiTerminate(), RtnOk);
    FakeSetChannelDescriptor(-1);
    close(pipeFds[0]);
    close(pipeFds[1]);
    ASSERT_EQ(GuiInitialize(), RtnOk);
}

}  // namespace
