// REDEXPRPRT.cpp: the expression printer: postfix EXPRREC entries back to text.
//
// Every operator is printed with its operands in full parentheses and a blank between
// all tokens: "( a% > 1 )", "( b! = ( - a! * 2.500000 ) )", "INT( a! )". The text reads
// back (after the editor strips one outer pair of parentheses from an assignment) to
// the same entries: literals are escaped, floats get as many decimals as they need, at
// least six, and numbers are written in the C locale.
//
// A list may come from a resource file, so nothing here trusts it: an index past the
// list is clamped, operands missing below stop print as nothing, and the work is done
// with explicit stacks so that no list can exhaust the call stack.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

#include "MEMPRO.h"
#include "RED.h"
#include "RED_LOC.h"

namespace {

constexpr char LiteralMarker = '"';
// Enough decimals for the smallest float; a value needs at most about 50.
constexpr int MaxFloatDecimals = 160;
constexpr int MinFloatDecimals = 6;

// The printed name of an operator: the first row of the operator table with the code.
const char *operatorName(LONG code)
{
    struct Row {
        LONG code;
        const char *text;
    };
    static constexpr Row rows[] = {
#define X(id, value, text) {value, text},
        OPERATOR_TABLE(X)
#undef X
    };
    for (const Row &row : rows)
        if (row.code == code)
            return row.text;
    return "";
}

// Operands of an operator entry: two for the binary operators and the assignment, one
// for everything else (the functions, negation, the conditional and unknown codes).
int operandCount(const EXPRREC &entry)
{
    if (entry.type != ExprToperator)
        return 0;
    switch (entry.value.ival) {
    case ExprOpTadd:
    case ExprOpTsubtract:
    case ExprOpTmultiply:
    case ExprOpTdivide:
    case ExprOpTor:
    case ExprOpTand:
    case ExprOpTequal:
    case ExprOpTgreater:
    case ExprOpTgreaterequal:
    case ExprOpTless:
    case ExprOpTlessequal:
    case ExprOpTnotequal:
    case ExprOpTassign:
        return 2;
    default:
        return 1;
    }
}

bool isFunction(LONG code)
{
    return code == ExprOpTnot || code == ExprOpTval || code == ExprOpTint || code == ExprOpTstr;
}

void appendLiteral(std::string *text, const char *value)
{
    const char *body = value ? value : "";
    if (*body == LiteralMarker)
        body++;
    text->push_back('"');
    for (const char *p = body; *p; p++) {
        switch (*p) {
        case '"':
            text->append("\\\"");
            break;
        case '\\':
            text->append("\\\\");
            break;
        case '\n':
            text->append("\\n");
            break;
        case '\t':
            text->append("\\t");
            break;
        default:
            text->push_back(*p);
            break;
        }
    }
    text->push_back('"');
}

// Fixed notation with six decimals, or more where six would read back as another value.
void appendFloat(std::string *text, float value)
{
    char buffer[MaxFloatDecimals + 64];
    std::to_chars_result r{};
    for (int decimals = MinFloatDecimals; decimals <= MaxFloatDecimals; decimals++) {
        r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
        float back = 0;
        if (r.ec == std::errc() && REdReadFloat(std::string_view(buffer, r.ptr - buffer), &back) &&
            std::memcmp(&back, &value, sizeof value) == 0)
            break;
    }
    if (r.ec == std::errc())
        text->append(buffer, r.ptr);
}

void appendOperand(std::string *text, const EXPRREC &entry)
{
    if (entry.flags & ExprFvariable) {
        if (entry.value.sval)
            text->append(entry.value.sval);
    } else if (entry.type == ExprTstring) {
        appendLiteral(text, entry.value.sval);
    } else if (entry.type == ExprTlong) {
        text->append(std::to_string(entry.value.ival));
    } else if (entry.type == ExprTfloat) {
        appendFloat(text, entry.value.fval);
    }
}

}  // namespace

MemIndex REdDcpExpr(const EXPRREC *list, MemIndex last, MemIndex stop, std::string *text)
{
    if (!list || !text || stop >= last)
        return last;
    MemIndex count = MemListCount(list);
    if (count <= 0)
        return last;
    last = std::min<MemIndex>(last, static_cast<MemIndex>(count - 1));
    int low = std::max<int>(stop, -1);
    if (low >= last)
        return last;

    // Pass 1, upwards: below[i - low - 1] is the index just under the expression that
    // ends at entry i, which is where the operand to its left ends.
    std::vector<int> below(static_cast<std::size_t>(last - low));
    auto end = [&](int i) { return i <= low ? i : below[static_cast<std::size_t>(i - low - 1)]; };
    for (int i = low + 1; i <= last; i++) {
        int operands = operandCount(list[i]);
        int j = i - 1;
        for (int k = 0; k < operands; k++)
            j = end(j);
        below[static_cast<std::size_t>(i - low - 1)] = j;
    }

    // Pass 2: the text from left to right. A task prints the expression ending at an
    // entry, or appends a fixed piece.
    struct Task {
        const char *piece;  // text to append, or null to print the expression at entry
        int entry;
    };
    auto expression = [](int i) { return Task{nullptr, i}; };
    auto piece = [](const char *text) { return Task{text, 0}; };
    std::vector<Task> tasks{expression(last)};
    while (!tasks.empty()) {
        Task task = tasks.back();
        tasks.pop_back();
        if (task.piece) {
            text->append(task.piece);
            continue;
        }
        int i = task.entry;
        if (i <= low)
            continue;
        const EXPRREC &entry = list[i];
        if (entry.type != ExprToperator) {
            appendOperand(text, entry);
            continue;
        }
        LONG code = entry.value.ival;
        int right = i - 1;
        // Pushed in reverse order of printing.
        if (operandCount(entry) == 2) {
            tasks.insert(tasks.end(), {piece(" )"), expression(right), piece(" "), piece(operatorName(code)),
                                       piece(" "), expression(end(right)), piece("( ")});
        } else if (code == ExprOpTnegate) {
            tasks.insert(tasks.end(), {expression(right), piece("- ")});
        } else if (isFunction(code)) {
            tasks.insert(tasks.end(), {piece(" )"), expression(right), piece("( "), piece(operatorName(code))});
        } else {
            tasks.push_back(expression(right));
        }
    }
    return static_cast<MemIndex>(end(last));
}
