// EditorTestUtil.h: calling the editor's C functions and reading and writing the GUI
// variables of their forms, for the editors' tests.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MEMPRO.h"
#include "VARPRO.h"

// An argument list of the texts, as the call-C action builds it; the caller frees it.
inline ArgsList MakeArgs(const std::vector<std::string> &texts)
{
    auto list = static_cast<ArgsList>(MemListMalloc(DataTstring, 6, 0));
    for (const std::string &t : texts) {
        String s = MemStrDup(t.c_str());
        MemListInsert(&list, MemListMaxEntries, &s);
    }
    return list;
}

// Calls an editor function of data type none (which returns null) with the texts.
inline void Call(void *(*f)(ArgsList), const std::vector<std::string> &texts)
{
    ArgsList args = MakeArgs(texts);
    EXPECT_EQ(f(args), nullptr);
    MemListFreeFree(args);
}

inline void PutText(const std::string &name, const std::string &text)
{
    ASSERT_EQ(VarModifyGuiVariable(name.c_str(), nullptr, DataTchararray, text.c_str()), RtnOk) << name;
}
inline void PutLong(const std::string &name, LONG value)
{
    ASSERT_EQ(VarModifyGuiVariable(name.c_str(), nullptr, DataTlong, &value), RtnOk) << name;
}
// The variable's text, "<unset>" when there is none.
inline std::string Text(const std::string &name)
{
    char buffer[512] = {};
    if (VarRetrieveGuiVariable(name.c_str(), nullptr, DataTchararray, buffer, sizeof buffer) != RtnOk)
        return "<unset>";
    return buffer;
}
// The variable's number, -999 when there is none.
inline LONG Long(const std::string &name)
{
    LONG value = -999;
    VarRetrieveGuiVariable(name.c_str(), nullptr, DataTlong, &value, 0);
    return value;
}
