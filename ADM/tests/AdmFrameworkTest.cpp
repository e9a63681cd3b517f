// The framework's own modules: their order, and one start-up and shut-down with them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ADMPRO.h"

namespace {

TEST(AdmFramework, ModulesStartInTheFrameworkOrder)
{
    std::vector<std::string> names;
    for (const ADMMODULE &m : AdmFrameworkModules()) {
        names.push_back(m.name);
        EXPECT_NE(m.initialize, nullptr) << m.name;
        EXPECT_NE(m.terminate, nullptr) << m.name;
    }
    // Comparing the whole list makes a missing, extra or swapped module fail, not just an unknown
    // name.
    EXPECT_EQ(names, (std::vector<std::string>{"Mem", "Var", "Act", "Gui", "Sys", "Db", "Wnd", "Res", "Dlg",
                                               "Mnu", "Mdl", "Plt", "Dbg"}));
}

TEST(AdmFramework, StartsAndStopsEveryModule)
{
    // Uses ASSERT because the depth checks mean nothing after a failed start. Depth 1 shows the
    // object stack exists, and 0 that it went with the shut-down.
    ASSERT_EQ(AdmInitialize(), RtnOk);
    EXPECT_EQ(AdmObjectDepth(), 1);
    EXPECT_EQ(AdmTerminate(), RtnOk);
    EXPECT_EQ(AdmObjectDepth(), 0);
}

}  // namespace
