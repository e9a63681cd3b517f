// The name-suppression level and the rule every name list follows.
#include <gtest/gtest.h>

#include "DBGPRO.h"

namespace {

// The level outlives a test, so it is put back after each one; otherwise the first test's
// expectation of 2 would depend on the order of running.
class Suppression : public ::testing::Test {
protected:
    void TearDown() override { DbgSetSuppression(DbgSuppressEditor); }
};

TEST_F(Suppression, StartsAtTwoAndRefusesOtherLevels)
{
    // Starts at a value that is no level, so a query that wrote nothing would be noticed.
    SHORT level = -5;
    ASSERT_EQ(DbgQuerySuppression(&level), RtnOk);
    EXPECT_EQ(level, 2);
    EXPECT_EQ(DbgQuerySuppression(nullptr), RtnError);

    EXPECT_EQ(DbgSetSuppression(3), RtnError);
    EXPECT_EQ(DbgSetSuppression(-1), RtnError);
    DbgQuerySuppression(&level);
    EXPECT_EQ(level, 2) << "a refused level changes nothing";
    EXPECT_EQ(DbgSetSuppression(0), RtnOk);
    DbgQuerySuppression(&level);
    EXPECT_EQ(level, 0);
}

TEST_F(Suppression, HidesUnderscoreNamesByLevel)
{
    struct Case {
        SHORT level;
        const char *name;
        bool hidden;
    };
    // Level 0 hides nothing, level 1 names with two leading underscores, level 2 names with one or
    // more.
    const Case cases[] = {
        {0, "_x", false}, {0, "__x", false}, {0, "x", false},
        {1, "_x", false}, {1, "__x", true},  {1, "x", false}, {1, "_", false},
        {2, "_x", true},  {2, "__x", true},  {2, "x", false}, {2, "_", true},
        {2, "", false},   {2, nullptr, false}, {2, "a_", false},
    };
    for (const Case &c : cases) {
        // A null name is replaced here because std::string cannot be built from it.
        SCOPED_TRACE(std::to_string(c.level) + " '" + (c.name ? c.name : "(null)") + "'");
        ASSERT_EQ(DbgSetSuppression(c.level), RtnOk);
        EXPECT_EQ(DbgIsNameSuppressed(c.name), c.hidden);
    }
}

}  // namespace
