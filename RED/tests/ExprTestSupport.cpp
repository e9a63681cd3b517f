// The expression tests' environment: the variable module is started around every test
// program, and two runtime functions it reads get stand-ins while the action and window
// modules do not define them. The stand-ins are weak, so the real ones replace them
// once those modules link.
#include <gtest/gtest.h>

#include "ACTPRO.h"
#include "VARPRO.h"
#include "WNDPRO.h"

// No action has failed.
__attribute__((weak)) RtnStatus ActQueryError(SHORT *code)
{
    if (code)
        *code = 0;
    return RtnOk;
}

// There are no windows.
__attribute__((weak)) WNDREC *WndGetWindowRecord(HandleType, const char *)
{
    return nullptr;
}

namespace {

class VariablesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_EQ(VarInitialize(), RtnOk); }
    void TearDown() override { VarTerminate(); }
};

[[maybe_unused]] const ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new VariablesEnvironment);

}  // namespace
