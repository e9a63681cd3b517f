// Allocation: the emergency reserve, its warning, the exits, and the shared empty text.
#include <cstring>

#include <gtest/gtest.h>

#include "MEMPRO.h"
#include "MemAllocHook.h"
#include "TestSupport.h"

namespace {

constexpr const char *Warning = "Emergency!  Out of memory!  Get out quick!";
// Only the low eight bits of an exit status reach the parent, so -1 arrives as 0xFF, which is 255.
constexpr int ExitMinusOne = 255;  // exit(-1) as the parent sees it

class MemAllocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MemFailNextAllocations(0);
        // Any reserve left from before is given up first, so each test starts with a full one. The
        // failure count is cleared earlier still, because allocating the reserve is itself a
        // request that could be made to fail.
        MemAllocTerminate();
        ASSERT_EQ(MemAllocInitialize(), RtnOk);
        TestClearErrors();
    }
    void TearDown() override
    {
        MemFailNextAllocations(0);
        TestEchoErrors(false);
        MemAllocTerminate();
    }
};

// Each request asks for 1000 bytes; realloc works on the 4-byte block "abc".
struct Request {
    const char *name;
    void *(*run)(void *block);
    bool zeroed;
    // When set, the result takes the place of the block passed in, so the test must not free that
    // block as well.
    bool resizes;
};

const Request requests[] = {
    {"MemMalloc", [](void *) { return MemMalloc(1000); }, false, false},
    {"MemCalloc", [](void *) { return MemCalloc(10, 100); }, true, false},
    {"MemRealloc", [](void *block) { return MemRealloc(block, 1000); }, false, true},
};

TEST_F(MemAllocTest, FirstFailureSpendsTheReserveWarnsOnceAndSucceeds)
{
    for (const Request &r : requests) {
        SCOPED_TRACE(r.name);
        // The previous request spent the reserve, so each round needs a new one to see the
        // first-failure behaviour again.
        MemAllocTerminate();
        MemAllocInitialize();
        TestClearErrors();
        char *block = static_cast<char *>(MemMalloc(4));
        std::memcpy(block, "abc", 4);

        MemFailNextAllocations(1);
        char *result = static_cast<char *>(r.run(block));
        // The single armed failure hits the request itself. The retry, made once the reserve is
        // released, finds the count at 0 and succeeds.
        ASSERT_NE(result, nullptr);
        ASSERT_EQ(TestErrors().size(), 1u);
        EXPECT_EQ(TestErrors()[0].text, Warning);
        EXPECT_EQ(TestErrors()[0].severity, 1);
        if (r.zeroed) {
            EXPECT_EQ(result[999], 0);
        }
        if (r.resizes) {
            EXPECT_STREQ(result, "abc");
        } else {
            MemFree(block);
        }
        MemFree(result);
    }
}

TEST_F(MemAllocTest, SecondFailureEndsTheProcessWithoutAWord)
{
    // The statement runs in a child process, so the spent reserve and the armed failures never
    // reach the parent. Echoing starts only after the first warning, so the pattern for empty
    // stderr judges the second failure alone.
    EXPECT_EXIT(
        {
            MemFailNextAllocations(1);
            MemFree(MemMalloc(10));
            TestEchoErrors(true);  // a second warning would show on stderr
            MemFailNextAllocations(1);
            MemMalloc(10);
        },
        ::testing::ExitedWithCode(ExitMinusOne), "^$");
}

TEST_F(MemAllocTest, FailureTheReserveCannotCureEndsTheProcess)
{
    // The first failure hits the request and the second hits the retry. The warning therefore
    // appears before the process ends.
    EXPECT_EXIT(
        {
            TestEchoErrors(true);
            MemFailNextAllocations(2);
            MemCalloc(1, 10);
        },
        ::testing::ExitedWithCode(ExitMinusOne), "Get out quick!");
}

TEST_F(MemAllocTest, WithoutAReserveStartUpSucceedsAndTheFirstFailureEndsSilently)
{
    MemAllocTerminate();
    // This failure is used up by the reserve's own allocation inside MemInitialize, which still
    // reports RtnOk.
    MemFailNextAllocations(1);
    EXPECT_EQ(MemInitialize(), RtnOk);
    EXPECT_EXIT(
        {
            TestEchoErrors(true);
            MemFailNextAllocations(1);
            MemRealloc(nullptr, 10);
        },
        ::testing::ExitedWithCode(ExitMinusOne), "^$");
    EXPECT_EQ(MemTerminate(), RtnOk);
}

TEST_F(MemAllocTest, AfterTerminateAFailureEndsSilently)
{
    EXPECT_EQ(MemTerminate(), RtnOk);
    EXPECT_EXIT(
        {
            TestEchoErrors(true);
            MemFailNextAllocations(1);
            MemMalloc(10);
        },
        ::testing::ExitedWithCode(ExitMinusOne), "^$");
}

TEST_F(MemAllocTest, ZeroByteRequestsGiveBlocks)
{
    void *a = MemMalloc(0);
    void *b = MemCalloc(0, 8);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // glibc's realloc(p, 0) frees p and returns null; ours keeps a block.
    a = MemRealloc(a, 0);
    ASSERT_NE(a, nullptr);
    MemFree(a);
    MemFree(b);
    EXPECT_TRUE(TestErrors().empty());
}

TEST_F(MemAllocTest, SharedEmptyTextSurvivesFreeAndRealloc)
{
    EXPECT_STREQ(NULL_CHARARRAY, "");
    MemFree(nullptr);
    MemFree(NULL_CHARARRAY);
    char *grown = static_cast<char *>(MemRealloc(NULL_CHARARRAY, 16));
    ASSERT_NE(grown, NULL_CHARARRAY);
    EXPECT_STREQ(grown, "");
    // Fifteen characters and the terminator fill the 16 bytes exactly. Writing to them shows that
    // the new block does not share storage with the common empty text.
    std::strcpy(grown, "fifteen letters");
    EXPECT_STREQ(NULL_CHARARRAY, "");
    MemFree(grown);
}

TEST_F(MemAllocTest, StrDupCopiesAndKeepsNull)
{
    String copy = MemStrDup("text");
    EXPECT_STREQ(copy, "text");
    MemFree(copy);
    EXPECT_EQ(MemStrDup(nullptr), nullptr);
}

}  // namespace
