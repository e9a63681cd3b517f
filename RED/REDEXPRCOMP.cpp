// REDEXPRCOMP.cpp: the expression compiler: parse tree to postfix EXPRREC list.
//
// A compiled list is a memory list (type 9) of EXPRREC: per statement a header
// {101, 0, count of the entries that follow}, the entries in postfix order, and after
// the last statement an end entry {101, 0, 0}. Entries:
//   string literal      {1, 0, sval = '"' + text}         (no closing quote)
//   variable reference  {1|4|5, 2, sval = reference}      type by its first of "$%!";
//                                                          flags 6 for an assignment target
//   integer, float      {4|5, 1, ival|fval}
//   operator            {102, 0, ExprOperator}
// A condition is its expression followed by ExprOpTconditional; an assignment is the
// target, the expression and ExprOpTassign. Example: a% > 1 compiles to
//   [101,0,4] [4,2,"a%"] [4,1,1] [102,0,10] [102,0,16] [101,0,0].
//
// Type rules: after each operand but the first, a number after a number or a string
// after a string ("Type mismatch" otherwise); then each operator's own rule on its
// (last) operand, with the messages of RED_NODE_LIST. Every violation is reported and
// compilation goes on, so the last message is the one left in "_REdActError$".
//
// Entry limit: entries are counted as if staged in a work area of 6-byte entries after an
// 8-byte head, which starts at 128 bytes and grows by 128 bytes whenever 6n + 8 reaches
// its size (n entries placed or reserved so far); every growth from 768 bytes on reports
// "Too many expressions" ("Too many expressions." when the end entry caused it). The
// count does not depend on sizeof(EXPRREC): 126 entries compile, 127 fail with the
// period, 128 without.
#include <cassert>
#include <vector>

#include "MEMPRO.h"
#include "RED_LOC.h"
#include "RED.h"
#include "ScopeExit.h"
#include "VARPRO.h"

namespace {

constexpr const char *ConditionPrefix = "CONDITIONAL ";
constexpr const char *AssignmentPrefix = "LET ";
constexpr const char *StatementEnd = ";";
constexpr char LiteralMarker = '"';

// The GUI variable the editor's condition and calculate dialogs show.
constexpr const char *ActErrorVariable = "_REdActError$";
constexpr const char *TypeMismatchMessage = "Type mismatch";
constexpr const char *TooManyMessage = "Too many expressions";
constexpr const char *TooManyAtEndMessage = "Too many expressions.";

// The counted work area (see the file comment).
constexpr long WorkAreaStart = 128;
constexpr long WorkAreaGrowth = 128;
constexpr long WorkAreaLastSilent = 768;  // growing from this size on is an error
constexpr long WorkEntryBytes = 6;
constexpr long WorkHeadBytes = 8;
// Entries kept: a list of more than this has failed already, so the rest is only counted.
constexpr std::size_t MaxKeptEntries = 127;

// Result types of operands.
using ExprType = std::uint8_t;
bool isNumber(ExprType type) { return type == ExprTlong || type == ExprTfloat; }

// One staged entry; its text is copied into the list only when compilation succeeds.
struct WorkEntry {
    EXPRREC entry;  // value.sval unused: the text is in text
    std::string text;
};

// One compilation: the staged entries, the counted work area and the failure flag.
struct Compiler {
    std::vector<WorkEntry> entries;
    long placed = 0;             // entries placed or reserved
    long areaSize = WorkAreaStart;
    bool failed = false;

    void fail(const char *message)
    {
        REdSetActError(message);
        failed = true;
    }

    // Places an entry and applies the work-area rule; returns its index.
    std::size_t place(const WorkEntry &entry, bool isEnd)
    {
        std::size_t index = static_cast<std::size_t>(placed);
        placed++;
        if (WorkEntryBytes * placed + WorkHeadBytes >= areaSize) {
            if (areaSize >= WorkAreaLastSilent)
                fail(isEnd ? TooManyAtEndMessage : TooManyMessage);
            areaSize += WorkAreaGrowth;
        }
        if (entries.size() < MaxKeptEntries)
            entries.push_back(entry);
        return index;
    }

    WorkEntry *at(std::size_t index) { return index < entries.size() ? &entries[index] : nullptr; }
};

WorkEntry header(long count)
{
    WorkEntry e{};
    e.entry.type = ExprTheader;
    e.entry.value.ival = static_cast<LONG>(count);
    return e;
}

WorkEntry operatorEntry(std::int16_t code)
{
    WorkEntry e{};
    e.entry.type = ExprToperator;
    e.entry.value.ival = code;
    return e;
}

// The variable type chosen by the first suffix character of a reference.
ExprType referenceType(std::string_view text)
{
    std::size_t suffix = text.find_first_of("$%!");
    switch (suffix == std::string_view::npos ? '$' : text[suffix]) {
    case '%':
        return ExprTlong;
    case '!':
        return ExprTfloat;
    default:
        return ExprTstring;
    }
}

// Places the entry of a leaf; returns its type.
ExprType compileLeaf(Compiler &c, NodeRecPtr node)
{
    std::string_view text = node->value;
    WorkEntry e{};
    switch (node->nodeType) {
    case NodeTinteger:
        e.entry.type = ExprTlong;
        e.entry.flags = ExprFconstant;
        (void)REdReadInteger(text, &e.entry.value.ival);  // checked by the parser
        break;
    case NodeTfloat:
        e.entry.type = ExprTfloat;
        e.entry.flags = ExprFconstant;
        (void)REdReadFloat(text, &e.entry.value.fval);
        break;
    default:
        assert(node->nodeType == NodeTstring);
        if (text.starts_with(LiteralMarker)) {
            e.entry.type = ExprTstring;
        } else {
            assert(TolmoGuiVar(text));
            e.entry.type = referenceType(text);
            e.entry.flags = ExprFvariable;
        }
        e.text = text;
        break;
    }
    c.place(e, false);
    return e.entry.type;
}

bool meetsRule(OperandRule rule, ExprType type)
{
    switch (rule) {
    case OperandRule::Any:
        return true;
    case OperandRule::Long:
        return type == ExprTlong;
    case OperandRule::String:
        return type == ExprTstring;
    case OperandRule::Number:
        return isNumber(type);
    case OperandRule::Value:
        return type == ExprTstring || isNumber(type);
    }
    return false;
}

ExprType resultType(ResultRule rule, ExprType first, ExprType last)
{
    switch (rule) {
    case ResultRule::None:
    case ResultRule::Operand:
        return last;
    case ResultRule::Arithmetic:
        if (isNumber(first) && isNumber(last))
            return first == ExprTfloat || last == ExprTfloat ? ExprTfloat : ExprTlong;
        return last;
    case ResultRule::Quotient:
        return isNumber(first) && isNumber(last) ? ExprTfloat : last;
    case ResultRule::Long:
        return ExprTlong;
    case ResultRule::String:
        return ExprTstring;
    }
    return last;
}

// A node being compiled: its children are compiled first, left to right.
struct Frame {
    NodeRecPtr node;
    const REDNODEROW *row;
    NodeRecPtr nextChild;
    int children;  // compiled so far
    ExprType first;
    ExprType last;
};

// Compiles the tree under node in postfix order (without recursion, so that a deep
// tree of a long statement cannot exhaust the stack); returns the node's type.
ExprType compileTree(Compiler &c, NodeRecPtr node)
{
    std::vector<Frame> stack;
    auto push = [&](NodeRecPtr n) {
        stack.push_back({n, REdNodeRow(n->nodeType), n->firstChild, 0, 0, 0});
    };
    ExprType result = 0;
    push(node);
    while (!stack.empty()) {
        Frame &frame = stack.back();
        assert(frame.row);
        ExprType type;
        if (frame.row->form == NodeForm::Leaf) {
            type = compileLeaf(c, frame.node);
        } else if (frame.nextChild) {
            NodeRecPtr child = frame.nextChild;
            frame.nextChild = child->sibling;
            push(child);  // frame is not used after this
            continue;
        } else {
            c.place(operatorEntry(frame.row->opcode), false);
            if (!meetsRule(frame.row->rule, frame.last))
                c.fail(frame.row->message);
            type = resultType(frame.row->result, frame.first, frame.last);
        }
        stack.pop_back();
        if (stack.empty()) {
            result = type;
            break;
        }
        Frame &parent = stack.back();
        if (parent.children > 0) {
            bool mismatch = isNumber(parent.last) ? !isNumber(type)
                            : parent.last == ExprTstring && type != ExprTstring;
            if (mismatch)
                c.fail(TypeMismatchMessage);
        } else {
            parent.first = type;
        }
        parent.last = type;
        parent.children++;
    }
    return result;
}

// Compiles one statement node as a section: header, entries, and for an assignment
// the target flag on the first entry.
void compileSection(Compiler &c, NodeRecPtr statement)
{
    std::size_t headerIndex = c.place(header(0), false);
    compileTree(c, statement);
    if (WorkEntry *head = c.at(headerIndex))
        head->entry.value.ival = static_cast<LONG>(c.placed - static_cast<long>(headerIndex) - 1);
    if (statement->nodeType == NodeTassignment)
        if (WorkEntry *target = c.at(headerIndex + 1))
            target->entry.flags |= ExprFtarget;
}

// The memory list of the staged entries, texts copied.
EXPRREC *buildList(const Compiler &c)
{
    auto *list = static_cast<EXPRREC *>(MemListMalloc(DataTrecord, static_cast<MemIndex>(c.entries.size()),
                                                      sizeof(EXPRREC)));
    for (const WorkEntry &work : c.entries) {
        EXPRREC entry = work.entry;
        if (ExprOwnsText(entry))
            entry.value.sval = copyMemString(work.text.c_str());
        MemListInsert(&list, MemListMaxEntries, &entry);
    }
    return list;
}

// saveConditional and saveAssignment: every statement node of the type in the chain.
RtnStatus saveStatements(LexType type, NodeRecPtr node, EXPRREC **list)
{
    *list = nullptr;
    Compiler c;
    bool any = false;
    for (NodeRecPtr n = findNodeByType(type, node); n; n = findNodeByType(type, n->sibling)) {
        compileSection(c, n);
        any = true;
    }
    if (!any)
        return RtnError;
    c.place(header(0), true);
    if (c.failed)
        return RtnError;
    assert(static_cast<std::size_t>(c.placed) == c.entries.size());
    *list = buildList(c);
    return RtnOk;
}

}  // namespace

// ==== Compiling ==============================================================================

RtnStatus saveConditional(NodeRecPtr node, EXPRREC **list)
{
    return saveStatements(NodeTconditional, node, list);
}

RtnStatus saveAssignment(NodeRecPtr node, EXPRREC **list)
{
    return saveStatements(NodeTassignment, node, list);
}

NodeRecPtr findNodeByType(LexType type, NodeRecPtr node)
{
    while (node && node->nodeType != type)
        node = node->sibling;
    return node;
}

String copyMemString(const char *text)
{
    return text ? MemStrDup(text) : nullptr;
}

RtnStatus REdParseExpr(const char *text, SHORT mode, EXPRREC **list)
{
    if (!list)
        return RtnError;
    *list = nullptr;
    if (!text || !*text)
        return RtnError;
    std::string statement = mode == REdExprCondition ? ConditionPrefix : AssignmentPrefix;
    statement += text;
    statement += StatementEnd;

    REDPARSESTATE ps{};
    initLex(&ps, statement);
    pTreeInit(&ps);
    ScopeExit cleanup([&ps] { pTreeCleanup(&ps, RtnOk); });
    if (yyparse(&ps) != 0 || !ps.pRootNode)
        return RtnError;
    NodeRecPtr statementNode = ps.pRootNode->firstChild;
    return mode == REdExprCondition ? saveConditional(statementNode, list)
                                    : saveAssignment(statementNode, list);
}

// ==== Messages ================================================================================

void REdSetActError(const char *message)
{
    // A failed store leaves the old text: the dialog then shows a stale message, nothing worse.
    (void)VarModifyGuiVariable(ActErrorVariable, nullptr, DataTstring, &message);
}
