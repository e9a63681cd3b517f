// Shared pieces of the variable tests: a fixture that starts the contexts and the variable
// module, readers that hand back plain values, and builders of references and expressions.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "ADMPRO.h"
#include "ACTPRO.h"
#include "DBGPRO.h"
#include "MEMPRO.h"
#include "VARPRO.h"

// Takes a String handed out by the framework: its text, and the String freed.
inline std::string Take(String text)
{
    std::string copy = text ? text : "<null>";
    MemFree(text);
    return copy;
}

// Takes a list of strings: its texts, and the list freed.
inline std::vector<std::string> TakeList(String *list)
{
    std::vector<std::string> texts;
    for (MemIndex i = 0; i < MemListCount(list); ++i)
        texts.emplace_back(list[i] ? list[i] : "<null>");
    MemListFreeFree(list);
    return texts;
}

using Strings = std::vector<std::string>;

class VarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(AdmStartModules({}), RtnOk);
        ASSERT_EQ(VarInitialize(), RtnOk);
        DbgSetSuppression(DbgSuppressNone);
        ActSetError(0);
    }
    void TearDown() override
    {
        VarTerminate();
        AdmTerminate();
        ActSetError(0);
        DbgSetSuppression(DbgSuppressEditor);
    }

    // A text that stays alive for the test (records hold plain char pointers).
    char *Text(const std::string &text) { return texts_.emplace_back(text).data(); }

    static void SetLong(const char *name, LONG value)
    {
        ASSERT_EQ(VarModifyGuiVariable(name, nullptr, DataTlong, &value), RtnOk) << name;
    }
    static void SetText(const char *name, const char *value)
    {
        ASSERT_EQ(VarModifyGuiVariable(name, nullptr, DataTstring, &value), RtnOk) << name;
    }
    static void SetDouble(const char *name, double value)
    {
        ASSERT_EQ(VarModifyGuiVariable(name, nullptr, DataTdouble, &value), RtnOk) << name;
    }
    // A value string read as a long; status through the pointer.
    static LONG ValueLong(const char *value, RtnStatus *status = nullptr)
    {
        LONG result = -12345;
        RtnStatus s = VarRetrieveValue(value, nullptr, DataTlong, &result, 0);
        if (status)
            *status = s;
        return result;
    }
    static std::string ValueText(const char *value, RtnStatus *status = nullptr, const char *format = nullptr)
    {
        String result = nullptr;
        RtnStatus s = VarRetrieveValue(value, format, DataTstring, &result, 0);
        if (status)
            *status = s;
        return s == RtnOk ? Take(result) : (MemFree(result), std::string("<failed>"));
    }
    static std::string GuiText(const char *name)
    {
        String result = nullptr;
        if (VarRetrieveGuiVariable(name, nullptr, DataTstring, &result, 0) != RtnOk)
            return "<missing>";
        return Take(result);
    }
    static bool GuiExists(const char *name)
    {
        LONG value = 0;
        return VarRetrieveGuiVariable(name, nullptr, DataTlong, &value, 0) == RtnOk;
    }
    static std::string Key(const char *name)
    {
        char key[VarGuiKeySize];
        std::int16_t kind = 0;
        if (VarParseGuiVarName(name, key, &kind) != RtnOk)
            return "<no kind>";
        return key;
    }

private:
    std::deque<std::string> texts_;
};

// A variable reference with the parts of its kind, built from plain texts.
struct GuiRef {
    GUIVARREC lo{};
    GUIVARREC hi{};
    VARREC var{};
    GuiRef(char *name, char *index, char *hiIndex = nullptr, bool range = false)
    {
        lo.varName = name;
        lo.index = index;
        hi.varName = name;
        hi.index = hiIndex;
        var.vtype = VarTgui;
        var.u.gui.varLo = &lo;
        var.u.gui.varHi = range ? &hi : nullptr;
    }
};

struct CRef {
    CVARREC lo{};
    CVARREC hi{};
    VARREC var{};
    CRef(char *name, char *index, char *hiIndex = nullptr, bool range = false)
    {
        lo.varName = name;
        lo.index = index;
        hi.varName = name;
        hi.index = hiIndex;
        var.vtype = VarTc;
        var.u.c.varLo = &lo;
        var.u.c.varHi = range ? &hi : nullptr;
    }
};

// ---- Compiled expressions -------------------------------------------------------------------

// Entries of one expression, as the editor's compiler writes them.
inline EXPRREC ELong(std::int32_t value)
{
    EXPRREC e{};
    e.type = ExprTlong;
    e.flags = ExprFconstant;
    e.value.ival = value;
    return e;
}
inline EXPRREC EFloat(float value)
{
    EXPRREC e{};
    e.type = ExprTfloat;
    e.flags = ExprFconstant;
    e.value.fval = value;
    return e;
}
// A string literal: stored with its literal marker.
inline EXPRREC EText(const char *text)
{
    EXPRREC e{};
    e.type = ExprTstring;
    e.value.sval = const_cast<char *>(text);
    return e;
}
inline EXPRREC EVar(std::uint8_t type, const char *name)
{
    EXPRREC e{};
    e.type = type;
    e.flags = ExprFvariable;
    e.value.sval = const_cast<char *>(name);
    return e;
}
inline EXPRREC ETarget(std::uint8_t type, const char *name)
{
    EXPRREC e = EVar(type, name);
    e.flags = ExprFvariable | ExprFtarget;
    return e;
}
inline EXPRREC EOp(std::int32_t code)
{
    EXPRREC e{};
    e.type = ExprToperator;
    e.value.ival = code;
    return e;
}

// A memory list of expressions, each with its header, and the end header; the texts are
// copied into the list, which owns them.
class ExprList {
public:
    ExprList(std::initializer_list<std::vector<EXPRREC>> expressions, bool endHeader = true)
        : ExprList(std::vector<std::vector<EXPRREC>>(expressions), endHeader)
    {
    }
    ExprList(const std::vector<std::vector<EXPRREC>> &expressions, bool endHeader)
    {
        list_ = static_cast<EXPRREC *>(MemListMalloc(DataTrecord, 16, sizeof(EXPRREC)));
        for (const auto &expression : expressions) {
            Add(Header(static_cast<std::int32_t>(expression.size())));
            for (EXPRREC entry : expression) {
                if (ExprOwnsText(entry) && entry.value.sval)
                    entry.value.sval = MemStrDup(entry.value.sval);
                Add(entry);
            }
        }
        if (endHeader)
            Add(Header(0));
    }
    // Raw entries, without headers added.
    explicit ExprList(const std::vector<EXPRREC> &entries)
    {
        list_ = static_cast<EXPRREC *>(MemListMalloc(DataTrecord, 16, sizeof(EXPRREC)));
        for (EXPRREC entry : entries) {
            if (ExprOwnsText(entry) && entry.value.sval)
                entry.value.sval = MemStrDup(entry.value.sval);
            Add(entry);
        }
    }
    ~ExprList()
    {
        for (MemIndex i = 0; i < MemListCount(list_); ++i)
            if (ExprOwnsText(list_[i]))
                MemFree(list_[i].value.sval);
        MemListFree(list_);
    }
    ExprList(const ExprList &) = delete;
    ExprList &operator=(const ExprList &) = delete;

    static EXPRREC Header(std::int32_t count)
    {
        EXPRREC e{};
        e.type = ExprTheader;
        e.value.ival = count;
        return e;
    }
    const EXPRREC *get() const { return list_; }

private:
    void Add(const EXPRREC &entry) { MemListInsert(&list_, MemListMaxEntries, &entry); }
    EXPRREC *list_ = nullptr;
};
