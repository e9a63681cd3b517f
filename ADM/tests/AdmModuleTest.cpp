// Start-up and shut-down order through a recording module table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ADMPRO.h"

namespace {

std::vector<std::string> calls;
// -1 equals no template index, so by default no recorded call fails.
int failInitialize = -1;  // index of the module whose start fails
int failTerminate = -1;   // index of the module whose stop fails
const char *const moduleNames[] = {"A", "B", "C", "D"};

// The index is a template argument because the table's functions take no parameters; each instance
// thus knows its own module.
template <int N>
RtnStatus recordInitialize()
{
    // Logged before the result is chosen, so a failing call leaves its mark too.
    calls.push_back(std::string("+") + moduleNames[N]);
    return N == failInitialize ? RtnError : RtnOk;
}

template <int N>
RtnStatus recordTerminate()
{
    calls.push_back(std::string("-") + moduleNames[N]);
    return N == failTerminate ? RtnError : RtnOk;
}

constexpr ADMMODULE recordingModules[] = {
    {"A", recordInitialize<0>, recordTerminate<0>},
    {"B", recordInitialize<1>, recordTerminate<1>},
    {"C", recordInitialize<2>, recordTerminate<2>},
    {"D", recordInitialize<3>, recordTerminate<3>},
};

using Calls = std::vector<std::string>;

class AdmModules : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The log is global and would otherwise carry over from the previous test.
        calls.clear();
        failInitialize = failTerminate = -1;
    }
    void TearDown() override
    {
        // Reset first, so that stopping modules left running by an aborted test meets no planned
        // failure.
        failInitialize = failTerminate = -1;
        AdmTerminate();
    }
};

TEST_F(AdmModules, StartInOrderAndStopInReverse)
{
    ASSERT_EQ(AdmStartModules(recordingModules), RtnOk);
    EXPECT_EQ(calls, (Calls{"+A", "+B", "+C", "+D"}));
    EXPECT_EQ(AdmObjectDepth(), 1);
    EXPECT_EQ(AdmMessageDepth(), 1);
    EXPECT_EQ(AdmActionDepth(), 1);

    calls.clear();
    EXPECT_EQ(AdmTerminate(), RtnOk);
    EXPECT_EQ(calls, (Calls{"-D", "-C", "-B", "-A"}));
    EXPECT_EQ(AdmObjectDepth(), 0) << "the stacks are gone";

    calls.clear();
    EXPECT_EQ(AdmTerminate(), RtnOk) << "a second shut-down has nothing to stop";
    EXPECT_TRUE(calls.empty());
}

TEST_F(AdmModules, FailingStartStopsStartUpWithoutStacks)
{
    // Index 1 is B: its start is logged and then fails, so C and D are never reached.
    failInitialize = 1;
    EXPECT_EQ(AdmStartModules(recordingModules), RtnError);
    EXPECT_EQ(calls, (Calls{"+A", "+B"})) << "later modules are not started";
    EXPECT_EQ(AdmObjectDepth(), 0);
    LONG color = 0;
    EXPECT_EQ(AdmQueryTolmoColor(TolmoPropTwindowbkg, &color), RtnError) << "no colour table";

    calls.clear();
    EXPECT_EQ(AdmTerminate(), RtnOk);
    // B is left out because its own start failed.
    EXPECT_EQ(calls, (Calls{"-A"})) << "only the modules that started are stopped";
}

TEST_F(AdmModules, ShutDownGoesOnPastAFailingStop)
{
    ASSERT_EQ(AdmStartModules(recordingModules), RtnOk);
    // Index 2 is C. Its stop fails, yet B and A must still follow, and the failure shows only in
    // the final result.
    failTerminate = 2;
    calls.clear();
    EXPECT_EQ(AdmTerminate(), RtnError);
    EXPECT_EQ(calls, (Calls{"-D", "-C", "-B", "-A"}));
}

TEST_F(AdmModules, AnEmptyTableStillCreatesTheContexts)
{
    // With no modules to fail, start-up gets as far as the stacks and colour table, which the
    // failed start above never creates.
    ASSERT_EQ(AdmStartModules({}), RtnOk);
    EXPECT_EQ(AdmObjectDepth(), 1);
    LONG color = 0;
    EXPECT_EQ(AdmQueryTolmoColor(TolmoPropTwindowbkg, &color), RtnOk);
    EXPECT_EQ(AdmTerminate(), RtnOk);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
