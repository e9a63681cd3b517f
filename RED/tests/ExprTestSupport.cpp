// The expression tests' environment: the variable module is started around every test
// program.
#include <gtest/gtest.h>

#include "VARPRO.h"

namespace {

class VariablesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_EQ(VarInitialize(), RtnOk); }
    void TearDown() override { VarTerminate(); }
};

[[maybe_unused]] const ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new VariablesEnvironment);

}  // namespace
