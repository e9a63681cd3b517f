// ExprTestUtil.h: helpers of the expression tests: parse without compiling, and render
// trees and compiled lists as short texts that a table can hold.
#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "MEMPRO.h"
#include "RED.h"
#include "RES_PRO.h"
#include "RED_LOC.h"
#include "VARPRO.h"

// A parse that cleans up after itself.
class TestParse {
public:
    explicit TestParse(std::string statement) : statement_(std::move(statement))
    {
        initLex(&ps_, statement_);
        pTreeInit(&ps_);
        accepted_ = yyparse(&ps_) == 0;
    }
    ~TestParse() { pTreeCleanup(&ps_, RtnOk); }
    TestParse(const TestParse &) = delete;
    TestParse &operator=(const TestParse &) = delete;

    bool accepted() const { return accepted_; }
    NodeRecPtr root() const { return ps_.pRootNode; }

private:
    std::string statement_;
    REDPARSESTATE ps_{};
    bool accepted_ = false;
};

// A tree as an S-expression: interior nodes "(word children...)", leaves their text.
inline std::string DumpTree(NodeRecPtr node)
{
    if (!node)
        return "<none>";
    if (!node->firstChild)
        return node->value;
    std::string text = "(";
    text += node->value;
    for (NodeRecPtr child = node->firstChild; child; child = child->sibling)
        text += " " + DumpTree(child);
    return text + ")";
}

// One entry as "[type,flags,value]"; texts are shown as they are stored.
inline std::string DumpEntry(const EXPRREC &e)
{
    std::string value;
    if (ExprOwnsText(e)) {
        value = e.value.sval ? e.value.sval : "<null>";
    } else if (e.type == ExprTfloat) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(e.value.fval));
        value = buffer;
    } else {
        value = std::to_string(e.value.ival);
    }
    return "[" + std::to_string(e.type) + "," + std::to_string(e.flags) + "," + value + "]";
}

inline std::string DumpList(const EXPRREC *list)
{
    if (!list)
        return "<none>";
    std::string text;
    for (MemIndex i = 0; i < MemListCount(list); i++)
        text += (i ? " " : "") + DumpEntry(list[i]);
    return text;
}

// Owns a compiled list.
struct ExprListDeleter {
    void operator()(EXPRREC *list) const { ResDestroyExprList(list); }
};
using ExprListPtr = std::unique_ptr<EXPRREC, ExprListDeleter>;

// Compiles text; the list, or null on failure.
inline ExprListPtr Compile(const std::string &text, SHORT mode)
{
    EXPRREC *list = nullptr;
    if (REdParseExpr(text.c_str(), mode, &list) != RtnOk)
        return nullptr;
    return ExprListPtr(list);
}

// The text of the first section of a list, as the editor shows it.
inline std::string PrintSection(const EXPRREC *list)
{
    std::string text;
    REdDcpExpr(list, static_cast<MemIndex>(list[0].value.ival), 0, &text);
    return text;
}

// What the editor reads back: one outer pair of parentheses taken off.
inline std::string StripOuterParens(std::string text)
{
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')')
        text = text.substr(1, text.size() - 2);
    return text;
}

// The GUI variable the compiler leaves its messages in; "<unset>" when it does not exist.
inline std::string ActError()
{
    char buffer[256];
    if (VarRetrieveGuiVariable("_REdActError$", nullptr, DataTchararray, buffer, sizeof buffer) != RtnOk)
        return "<unset>";
    return buffer;
}
inline void SetActError(const char *text)
{
    VarModifyGuiVariable("_REdActError$", nullptr, DataTstring, &text);
}
