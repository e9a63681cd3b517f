// REDEXPRPARSE.cpp: the parser of the expression language and its tree arena.
//
// Grammar (one statement; anything after its ";" is an error):
//   resource_file -> statement                       node 2 "root" over the statement
//   statement     -> LET string "=" expr ";"          node 135 (target, expression)
//                  | CONDITIONAL expr ";"             node 134 (expression)
//   expr          -> "(" expr ")"                     the inner node itself
//                  | VAL|INT|STR$|NOT "(" expr ")"    nodes 144, 145, 146, 142
//                  | expr binary-operator expr        nodes 136-141, 147-152
//                  | "-" expr                         node 143
//                  | string | number                  leaves 114, 4, 5
// Precedence, loosest first: "=" (right-associative); ">" ">=" "<" "<=" "<>"; OR; AND;
// "+" "-"; "*" "/"; then unary minus, which takes only an operand, never a binary
// expression. So comparisons bind looser than AND and OR: a% = 1 OR b% = 2 reads as
// a% = ((1 OR b%) = 2). Stored conditions mean exactly this; the editor prints every
// expression fully parenthesised.
//
// The parser is precedence climbing: a loop per level for left-associative operators
// and one recursion per nested construct, bounded by REdMaxNesting.
#include <cassert>
#include <iterator>

#include "MEMPRO.h"
#include "RED_LOC.h"

namespace {

// Request sizes are rounded so that every node starts aligned.
constexpr std::size_t ArenaAlignment = alignof(std::max_align_t);

void *arenaAllocate(REDPARSESTATE *ps, std::size_t size)
{
    size = (size + ArenaAlignment - 1) / ArenaAlignment * ArenaAlignment;
    assert(size <= ParseBlockPayload);
    PARSENODEBLK *block = ps->PHeadNodeBlk;
    if (!block || static_cast<std::size_t>(block->used) + size > ParseBlockPayload) {
        // MemMalloc does not return on failure (the process ends).
        block = static_cast<PARSENODEBLK *>(MemMalloc(sizeof(PARSENODEBLK)));
        block->next = ps->PHeadNodeBlk;
        block->used = 0;
        ps->PHeadNodeBlk = block;
    }
    void *result = block->payload + block->used;
    block->used += static_cast<LONG>(size);
    return result;
}

// The parser's view: the state and the token being looked at.
struct Parser {
    REDPARSESTATE *ps;
    LexType token;
};

void advance(Parser &p) { p.token = yylex(p.ps); }

// Takes the current token if it is the expected one.
bool accept(Parser &p, LexType token)
{
    if (p.token != token)
        return false;
    advance(p);
    return true;
}

// Enters one level of nesting, for a construct that has taken at least one byte of the
// statement; false (and the parse fails) beyond REdMaxNesting. Every enter has a leave.
bool enter(Parser &p) { return ++p.ps->depth <= REdMaxNesting; }
void leave(Parser &p) { p.ps->depth--; }

// The node row of a binary operator token, or null.
const REDNODEROW *binaryRow(LexType token)
{
    for (const REDNODEROW *row = REdNodeRows; row->type; row++)
        if (row->form == NodeForm::Binary && row->token == token)
            return row;
    return nullptr;
}

// The node row of a function keyword (VAL, INT, STR$, NOT), or null.
const REDNODEROW *functionRow(LexType token)
{
    for (const REDNODEROW *row = REdNodeRows; row->type; row++)
        if (row->form == NodeForm::Function && row->token == token)
            return row;
    return nullptr;
}

// A leaf of the current token's text; numbers that do not fit their type are rejected.
NodeRecPtr leaf(Parser &p, LexType type)
{
    std::string_view text = p.ps->pLexValue;
    LONG integer = 0;
    float real = 0;
    if ((type == NodeTinteger && !REdReadInteger(text, &integer)) ||
        (type == NodeTfloat && !REdReadFloat(text, &real)))
        return nullptr;
    NodeRecPtr node = makeNode(p.ps, type, text);
    advance(p);
    return node;
}

NodeRecPtr parseExpression(Parser &p, int minLevel);

// An operand: a leaf, a parenthesised expression, a function, or a negated operand.
NodeRecPtr parseOperand(Parser &p)
{
    NodeRecPtr result = nullptr;
    switch (p.token) {
    case TT_STRING:
        return leaf(p, NodeTstring);
    case TT_INTEGER:
        return leaf(p, NodeTinteger);
    case TT_FLOAT:
        return leaf(p, NodeTfloat);
    case TT_LPAR:
        if (enter(p)) {
            advance(p);
            NodeRecPtr inner = parseExpression(p, 1);
            if (inner && accept(p, TT_RPAR))
                result = inner;
        }
        break;
    case TT_DASH:
        if (enter(p)) {
            advance(p);
            const REDNODEROW *row = REdNodeRow(NodeTuminus);
            if (NodeRecPtr operand = parseOperand(p))
                result = make_1_child(p.ps, row->type, row->word, operand);
        }
        break;
    default:
        if (const REDNODEROW *row = functionRow(p.token)) {
            if (enter(p)) {
                advance(p);
                NodeRecPtr operand = accept(p, TT_LPAR) ? parseExpression(p, 1) : nullptr;
                if (operand && accept(p, TT_RPAR))
                    result = make_1_child(p.ps, row->type, row->word, operand);
            }
            break;
        }
        return nullptr;
    }
    leave(p);
    return result;
}

// An expression whose binary operators bind at least as tightly as minLevel.
NodeRecPtr parseExpression(Parser &p, int minLevel)
{
    NodeRecPtr left = parseOperand(p);
    while (left) {
        const REDNODEROW *row = binaryRow(p.token);
        if (!row || row->level < minLevel)
            break;
        NodeRecPtr right = nullptr;
        if (enter(p)) {
            advance(p);
            right = parseExpression(p, row->rightAssoc ? row->level : row->level + 1);
        }
        leave(p);
        left = right ? make_2_children(p.ps, row->type, row->word, left, right) : nullptr;
    }
    return left;
}

// statement -> CONDITIONAL expr ";" | LET string "=" expr ";"
NodeRecPtr parseStatement(Parser &p)
{
    if (accept(p, TT_CONDITIONAL)) {
        NodeRecPtr expression = parseExpression(p, 1);
        if (!expression || !accept(p, TT_SEMICOLON))
            return nullptr;
        const REDNODEROW *row = REdNodeRow(NodeTconditional);
        return make_1_child(p.ps, row->type, row->word, expression);
    }
    if (accept(p, TT_LET)) {
        if (p.token != TT_STRING)
            return nullptr;
        NodeRecPtr target = leaf(p, NodeTstring);
        if (!accept(p, TT_EQUALSIGN))
            return nullptr;
        NodeRecPtr expression = parseExpression(p, 1);
        if (!expression || !accept(p, TT_SEMICOLON))
            return nullptr;
        const REDNODEROW *row = REdNodeRow(NodeTassignment);
        return make_2_children(p.ps, row->type, row->word, target, expression);
    }
    return nullptr;
}

}  // namespace

// ==== Node table ===========================================================================

const REDNODEROW REdNodeRows[] = {
#define X(id, value, word, form, token, level, rightAssoc, opcode, rule, result, message) \
    {id,                                                                                \
     #id,                                                                               \
     word,                                                                              \
     NodeForm::form,                                                                    \
     static_cast<LexType>(token),                                                       \
     level,                                                                             \
     rightAssoc,                                                                        \
     opcode,                                                                            \
     OperandRule::rule,                                                                 \
     ResultRule::result,                                                                \
     message},
    RED_NODE_LIST(X)
#undef X
    {LexTend, nullptr, nullptr, NodeForm::Leaf, LexTend, 0, false, 0, OperandRule::Any, ResultRule::None, nullptr},
};

// Token numbers and node types share the LexType space: no value may appear twice.
consteval bool lexTypesUnique()
{
    constexpr LexType values[] = {
#define X(id, ...) id,
        RED_TOKEN_LIST(X) RED_NODE_LIST(X)
#undef X
    };
    for (std::size_t i = 0; i < std::size(values); i++)
        for (std::size_t j = i + 1; j < std::size(values); j++)
            if (values[i] == values[j])
                return false;
    return true;
}
static_assert(lexTypesUnique());

const REDNODEROW *REdNodeRow(LexType type)
{
    for (const REDNODEROW *row = REdNodeRows; row->type; row++)
        if (row->type == type)
            return row;
    return nullptr;
}

// ==== Tree ===================================================================================

void pTreeInit(REDPARSESTATE *ps)
{
    ps->PHeadNodeBlk = nullptr;
    ps->pRootNode = nullptr;
    ps->depth = 0;
}

RtnStatus pTreeCleanup(REDPARSESTATE *ps, RtnStatus status)
{
    PARSENODEBLK *block = ps->PHeadNodeBlk;
    while (block) {
        PARSENODEBLK *next = block->next;
        MemFree(block);
        block = next;
    }
    ps->PHeadNodeBlk = nullptr;
    ps->pRootNode = nullptr;
    return status;
}

String makeValue(REDPARSESTATE *ps, std::string_view text)
{
    if (text.size() > REdMaxNodeText)
        text = text.substr(0, REdMaxNodeText);
    auto *copy = static_cast<char *>(arenaAllocate(ps, text.size() + 1));
    text.copy(copy, text.size());
    copy[text.size()] = '\0';
    return copy;
}

NodeRecPtr makeNode(REDPARSESTATE *ps, LexType type, std::string_view text)
{
    auto *node = static_cast<NodeRecPtr>(arenaAllocate(ps, sizeof(s_nodeRec)));
    *node = {type, 0, nullptr, nullptr, nullptr, nullptr};
    node->value = makeValue(ps, text);
    return node;
}

void addChild(NodeRecPtr parent, NodeRecPtr child)
{
    if (parent->lastChild)
        parent->lastChild->sibling = child;
    else
        parent->firstChild = child;
    parent->lastChild = child;
}

NodeRecPtr make_1_child(REDPARSESTATE *ps, LexType type, std::string_view text, NodeRecPtr child)
{
    NodeRecPtr node = makeNode(ps, type, text);
    addChild(node, child);
    return node;
}

NodeRecPtr make_2_children(REDPARSESTATE *ps, LexType type, std::string_view text,
                           NodeRecPtr first, NodeRecPtr second)
{
    NodeRecPtr node = makeNode(ps, type, text);
    addChild(node, first);
    addChild(node, second);
    return node;
}

// ==== Parser ===================================================================================

void yyerror(REDPARSESTATE *ps, const char * /*message*/)
{
    ps->pRootNode = nullptr;
}

int yyparse(REDPARSESTATE *ps)
{
    ps->pRootNode = nullptr;
    ps->depth = 0;
    Parser p{ps, LexTend};
    advance(p);
    NodeRecPtr statement = parseStatement(p);
    if (!statement || p.token != LexTend) {
        yyerror(ps, "syntax error");
        return 1;
    }
    ps->pRootNode = make_1_child(ps, NodeTroot, REdNodeRow(NodeTroot)->word, statement);
    return 0;
}
