// RED_LOC.h: the resource editor's private declarations.
//
// Expression language. One statement is read at a time: REdParseExpr wraps the user's
// text as "CONDITIONAL text;" or "LET text;", the scanner (REDEXPRLEX.cpp) cuts it into
// tokens, the parser (REDEXPRPARSE.cpp) builds a tree of s_nodeRec in an arena, the
// compiler (REDEXPRCOMP.cpp) checks types and writes the postfix EXPRREC list, and the
// printer (REDEXPRPRT.cpp) turns a list back into text.
//
// All state of one parse lives in a REDPARSESTATE owned by the caller, so a parse cannot
// leak into the next one and tests can parse without the compiler.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "TOLMO.h"

// ==== Tokens and node types ==============================================================

// The tokens, with the scanner's spellings: a keyword (matched in upper case only, and
// only where no longer name matches) and a punctuation mark. ORDER RED_TOKEN_LIST:
// nothing depends on the row order, but the numbers are the parser's token numbers.
//   X(id, number, keyword, punctuation)
#define RED_TOKEN_LIST(X)                        \
    X(TT_BEGIN, 258, "BEGIN", "{")               \
    X(TT_END, 259, "END", "}")                   \
    X(TT_SYMBOL, 260, nullptr, nullptr)          \
    X(TT_OTHER, 261, nullptr, nullptr)           \
    X(TT_FLOAT, 262, nullptr, nullptr)           \
    X(TT_INTEGER, 263, nullptr, nullptr)         \
    X(TT_STRING, 264, nullptr, nullptr)          \
    X(TT_CONDITIONAL, 265, "CONDITIONAL", nullptr) \
    X(TT_LET, 266, "LET", nullptr)               \
    X(TT_LPAR, 267, nullptr, "(")                \
    X(TT_RPAR, 268, nullptr, ")")                \
    X(TT_PLUS, 269, nullptr, "+")                \
    X(TT_DASH, 270, nullptr, "-")                \
    X(TT_AND, 271, "AND", nullptr)               \
    X(TT_OR, 272, "OR", nullptr)                 \
    X(TT_NOT, 273, "NOT", nullptr)               \
    X(TT_STAR, 274, nullptr, "*")                \
    X(TT_SLASH, 275, nullptr, "/")               \
    X(TT_EQUALSIGN, 276, nullptr, "=")           \
    X(TT_VAL, 277, "VAL", nullptr)               \
    X(TT_INT, 278, "INT", nullptr)               \
    X(TT_STR, 279, "STR$", nullptr)              \
    X(TT_GREATER, 280, nullptr, ">")             \
    X(TT_GREATEREQUAL, 281, nullptr, ">=")       \
    X(TT_LESS, 282, nullptr, "<")                \
    X(TT_LESSEQUAL, 283, nullptr, "<=")          \
    X(TT_NOTEQUAL, 284, nullptr, "<>")           \
    X(TT_SEMICOLON, 285, nullptr, ";")           \
    X(TT_UMINUS, 286, nullptr, nullptr)

// How a node is built, which decides its children.
enum class NodeForm : std::uint8_t {
    Leaf,       // a number or string; no children
    Root,       // the statement
    Statement,  // conditional (expression) or assignment (target, expression)
    Binary,     // left and right operand
    Function,   // keyword "(" operand ")"
    Negation,   // unary minus and its operand
};

// What an operator checks on its operand (the last operand of two-operand nodes).
enum class OperandRule : std::uint8_t {
    Any,     // no check
    Long,    // must be an integer
    String,  // must be a string
    Number,  // must be an integer or a float
    Value,   // must be a string, an integer or a float
};

// The result type of an operator node.
enum class ResultRule : std::uint8_t {
    None,       // leaves and the root: not an operator
    Operand,    // the type of its (last) operand
    Arithmetic, // "+", "-", "*": a float when a number operand is a float, else the right's
    Quotient,   // "/": a float for numbers (the evaluator always divides as floats)
    Long,
    String,
};

// The node types: each row gives the node's fixed word, how the parser builds it (with
// the binary operator's token, precedence level from 1 loosest to 6, and whether it is
// right-associative), and how the compiler writes it (operator code, operand rule,
// result type and the message when the rule is violated). Unary minus binds tighter
// than every binary level; comparisons bind looser than AND and OR.
//   X(id, value, word, form, token, level, rightAssoc, opcode, rule, result, message)
#define RED_NODE_LIST(X)                                                                            \
    X(NodeTroot, 2, "root", Root, 0, 0, false, 0, Any, None, nullptr)                                \
    X(NodeTinteger, 4, nullptr, Leaf, TT_INTEGER, 0, false, 0, Any, None, nullptr)                   \
    X(NodeTfloat, 5, nullptr, Leaf, TT_FLOAT, 0, false, 0, Any, None, nullptr)                       \
    X(NodeTstring, 114, nullptr, Leaf, TT_STRING, 0, false, 0, Any, None, nullptr)                   \
    X(NodeTconditional, 134, "conditional", Statement, TT_CONDITIONAL, 0, false, ExprOpTconditional, \
      Any, Operand, nullptr)                                                                         \
    X(NodeTassignment, 135, "assignment", Statement, TT_LET, 0, false, ExprOpTassign, Any, Operand,  \
      nullptr)                                                                                       \
    X(NodeTplus, 136, "plus", Binary, TT_PLUS, 5, false, ExprOpTadd, Any, Arithmetic, nullptr)       \
    X(NodeTsubtract, 137, "subtract", Binary, TT_DASH, 5, false, ExprOpTsubtract, Any, Arithmetic,   \
      nullptr)                                                                                       \
    X(NodeTmult, 138, "mult", Binary, TT_STAR, 6, false, ExprOpTmultiply, Any, Arithmetic, nullptr)  \
    X(NodeTdivide, 139, "divide", Binary, TT_SLASH, 6, false, ExprOpTdivide, Any, Quotient, nullptr) \
    X(NodeTdisjunction, 140, "disjunction", Binary, TT_OR, 3, false, ExprOpTor, Any, Operand,        \
      nullptr)                                                                                       \
    X(NodeTconjunction, 141, "conjunction", Binary, TT_AND, 4, false, ExprOpTand, Any, Operand,      \
      nullptr)                                                                                       \
    X(NodeTnot, 142, "not", Function, TT_NOT, 0, false, ExprOpTnot, Long, Long,                      \
      "Type mismatch in NOT().")                                                                     \
    X(NodeTuminus, 143, "unary minus", Negation, TT_DASH, 0, false, ExprOpTnegate, Any, Operand,     \
      nullptr)                                                                                       \
    X(NodeTval, 144, "transfer val", Function, TT_VAL, 0, false, ExprOpTval, String, Long,           \
      "Type mismatch in VAL().")                                                                     \
    X(NodeTint, 145, "transfer int", Function, TT_INT, 0, false, ExprOpTint, Number, Long,           \
      "Type mismatch in INT().")                                                                     \
    X(NodeTstr, 146, "transfer str", Function, TT_STR, 0, false, ExprOpTstr, Number, String,         \
      "Type mismatch in STR$().")                                                                    \
    X(NodeTequal, 147, "compare =", Binary, TT_EQUALSIGN, 1, true, ExprOpTequal, Value, Long,        \
      "Type mismatch in compare.")                                                                   \
    X(NodeTgreater, 148, "compare >", Binary, TT_GREATER, 2, false, ExprOpTgreater, Value, Long,     \
      "Type mismatch in compare.")                                                                   \
    X(NodeTgreaterequal, 149, "compare >=", Binary, TT_GREATEREQUAL, 2, false, ExprOpTgreaterequal,  \
      Value, Long, "Type mismatch in compare.")                                                      \
    X(NodeTless, 150, "compare <", Binary, TT_LESS, 2, false, ExprOpTless, Value, Long,              \
      "Type mismatch in compare.")                                                                   \
    X(NodeTlessequal, 151, "compare <=", Binary, TT_LESSEQUAL, 2, false, ExprOpTlessequal, Value,    \
      Long, "Type mismatch in compare.")                                                             \
    X(NodeTnotequal, 152, "compare <>", Binary, TT_NOTEQUAL, 2, false, ExprOpTnotequal, Value, Long, \
      "Type mismatch in compare.")

// Token numbers and node types share one number space (tokens from 258).
#define RED_TOKEN_ENUMERATOR(id, number, ...) id = (number),
#define RED_NODE_ENUMERATOR(id, value, ...) id = (value),
enum LexType : std::int16_t {
    LexTend = 0,  // yylex: the end of the statement
    RED_TOKEN_LIST(RED_TOKEN_ENUMERATOR)
    RED_NODE_LIST(RED_NODE_ENUMERATOR)
};
#undef RED_TOKEN_ENUMERATOR
#undef RED_NODE_ENUMERATOR

// One row of RED_TOKEN_LIST.
struct REDTOKENROW {
    LexType token;
    const char *name;         // "TT_PLUS"
    const char *keyword;      // upper-case keyword, or null
    const char *punctuation;  // punctuation mark, or null
};
// One row of RED_NODE_LIST.
struct REDNODEROW {
    LexType type;
    const char *name;  // "NodeTplus"
    const char *word;  // the node's fixed text; null for leaves (they carry the token text)
    NodeForm form;
    LexType token;     // binary operator, function keyword or leaf token; 0 for none
    int level;         // precedence of a binary operator, 1 loosest; 0 otherwise
    bool rightAssoc;
    std::int16_t opcode;  // ExprOperator written for the node; 0 for leaves and the root
    OperandRule rule;
    ResultRule result;
    const char *message;  // for "_REdActError$" when the rule is violated
};

// The rows, in list order, ending with a row of token (or type) 0.
extern const REDTOKENROW REdTokenRows[];
extern const REDNODEROW REdNodeRows[];
// The row of a token or node type; null for none.
const REDTOKENROW *REdTokenRow(LexType token);
const REDNODEROW *REdNodeRow(LexType type);

// ==== Limits ===============================================================================

// Text of one literal (with its leading marker) or variable reference, and of one number:
// longer tokens are a syntax error. Stored texts stay well inside a resource block.
inline constexpr std::size_t REdMaxTokenText = 255;
// Nesting of parentheses, functions, unary minus and right-hand operands: deeper nesting
// is a syntax error, so the parser's recursion is bounded. Each level takes at least one
// byte of the statement, so every statement of up to 2048 bytes nests less deeply.
inline constexpr int REdMaxNesting = 2048;
// A node's text is cut to this many characters.
inline constexpr std::size_t REdMaxNodeText = 1024;

// ==== Parse tree ===========================================================================

// A node of the parse tree. Interior nodes carry their fixed word; leaves the token text
// (a literal with its leading double quote and no closing one, a variable reference, or
// a number with its sign). Nodes and texts live in the parse's arena.
struct s_nodeRec {
    LexType nodeType;
    USHORT lineNo;  // not set by the parser
    String value;
    s_nodeRec *sibling;
    s_nodeRec *firstChild;
    s_nodeRec *lastChild;
};
using NodeRecPtr = s_nodeRec *;

// One block of the tree arena. Requests are served from the newest block, rounded up to
// the alignment of any node, and never freed one by one.
inline constexpr std::size_t ParseBlockPayload = 3900;
struct PARSENODEBLK {
    PARSENODEBLK *next;  // the block allocated before this one
    LONG used;           // payload bytes handed out
    alignas(std::max_align_t) unsigned char payload[ParseBlockPayload];
};

// The state of one parse: the statement being scanned, the arena and the result.
// Lifetime: initLex and pTreeInit start a parse, pTreeCleanup ends it; the tree (and
// pRootNode) is valid only in between. Not shared between parses.
struct REDPARSESTATE {
    // Scanner.
    std::string_view inputBuf;   // the whole statement (the text is not copied)
    std::size_t inputIdx;        // bytes of it already scanned
    std::string textbuf;         // text of the current literal or name
    std::string_view pLexValue;  // text of the token just returned (into inputBuf or textbuf)
    // Parser.
    int depth;                   // current nesting, against REdMaxNesting
    // Tree.
    PARSENODEBLK *PHeadNodeBlk;  // newest arena block; null when the arena is empty
    NodeRecPtr pRootNode;        // root of the accepted statement; null after an error
};

// Scanner (REDEXPRLEX.cpp).
// Starts scanning statement from its first byte; statement must outlive the parse.
void initLex(REDPARSESTATE *ps, std::string_view statement);
// The next token, its text in ps->pLexValue; LexTend at the end. A literal, index or
// comment left open, and a token longer than REdMaxTokenText, give TT_OTHER.
LexType yylex(REDPARSESTATE *ps);
// Whether a scanned name is a variable reference: it holds one of "%$!", ends in one of
// "%$!)", and its parentheses balance.
bool TolmoGuiVar(std::string_view text);
// Whether a scanned name is a bare symbol: it holds none of "%$!(),".
bool TolmoSymbol(std::string_view text);
// Reads the text of an integer leaf (optional sign, digits); false when it does not fit
// 32 bits.
bool REdReadInteger(std::string_view text, LONG *value);
// Reads the text of a float leaf (optional sign, digits, ".", digits) as the nearest
// float, in the C locale; false when it overflows or underflows a float.
bool REdReadFloat(std::string_view text, float *value);

// Tree and parser (REDEXPRPARSE.cpp).
void pTreeInit(REDPARSESTATE *ps);
// Frees every arena block and empties the arena; returns status.
RtnStatus pTreeCleanup(REDPARSESTATE *ps, RtnStatus status);
// Parses the statement given to initLex: 0 and ps->pRootNode set when accepted, 1 and
// pRootNode null on a syntax error.
int yyparse(REDPARSESTATE *ps);
// Marks the parse as failed (pRootNode null); shows nothing.
void yyerror(REDPARSESTATE *ps, const char *message);
NodeRecPtr makeNode(REDPARSESTATE *ps, LexType type, std::string_view text);
// A copy of text in the arena, cut to REdMaxNodeText characters.
String makeValue(REDPARSESTATE *ps, std::string_view text);
void addChild(NodeRecPtr parent, NodeRecPtr child);
NodeRecPtr make_1_child(REDPARSESTATE *ps, LexType type, std::string_view text, NodeRecPtr child);
NodeRecPtr make_2_children(REDPARSESTATE *ps, LexType type, std::string_view text,
                           NodeRecPtr first, NodeRecPtr second);

// ==== Compiler (REDEXPRCOMP.cpp) ===========================================================

// Compile every node of type 134 (resp. 135) in the sibling chain from node into one new
// list, one section each; -1 and *list null when the chain holds none or a rule is
// violated (messages in "_REdActError$").
RtnStatus saveConditional(NodeRecPtr node, EXPRREC **list);
RtnStatus saveAssignment(NodeRecPtr node, EXPRREC **list);
// The first node of the given type in the sibling chain from node; null for none.
NodeRecPtr findNodeByType(LexType type, NodeRecPtr node);
// A new String copy of text (MemMalloc); null for null.
String copyMemString(const char *text);

// Sets the GUI string variable "_REdActError$" (the editor's dialogs show it).
void REdSetActError(const char *message);

// ==== Exchange between records and the editor's variables (REDLOADTEXT.cpp) ===============
// What the loaders (REDLOADVARS.cpp) and the savers (REDSAVEVARS.cpp) share.
#include "TOLMOTBL.h"

// The kinds of a variable reference as the variable editor names them: the rows of
// REdVarTypeTable (whose indexes the dialog stores), then "DDE", which that table lacks. A
// stored DDE reference so keeps its kind through an edit; the dialog does not offer it.
extern const TypeTableEntry *const REdVarKindTable;
inline constexpr const char *REdVarKindDde = "DDE";

// Status of a target part whose string gives a handle as text (a number, or a reference
// that yields one): the editor's mark beside TargetFliteral or TargetFvalue. The runtime
// reads such a part as it reads any string without TargetFname.
inline constexpr TargetFlags REdTargetFhandleText = 0x20;

// GUI variable access by a formed name. The writers return the store's status; the readers
// return false (and leave the output empty or 0) when the variable is not set.
RtnStatus redPutText(const std::string &name, const char *text);
RtnStatus redPutText(const std::string &name, const std::string &text);
RtnStatus redPutLong(const std::string &name, LONG value);
bool redGetText(const std::string &name, std::string *text);
bool redGetLong(const std::string &name, LONG *value);

// Reads a whole text as a decimal integer (blanks around it allowed, an optional sign)
// within [low, high]; false for anything else.
bool redReadDecimal(std::string_view text, LONG low, LONG high, LONG *value);

// Notes a problem of the save under way; the first note is kept until REdSaveBegin.
void redSaveNote(const std::string &message);

// Bases of the record-part variables.
inline constexpr const char *REdHelpIdBase = "_REdHelpId";
inline constexpr const char *REdHelpFileBase = "_REdHelpFile";
inline constexpr const char *REdIconBase = "_REdIcon";
inline constexpr const char *REdCursorBase = "_REdCursor";
inline constexpr const char *REdFontFaceBase = "_REdFontFace";
inline constexpr const char *REdFontStyleBase = "_REdFontStyle";
inline constexpr const char *REdFontSizeBase = "_REdFontSize";

// The variable editor's variables of one row (index list (w) or (w,i)), by their role.
#define RED_VAR_EDITOR_TEXTS(X)                                                           \
    X(Summary, "_REdVariable") X(Kind, "_REdVarType") X(Default, "_REdVDefault")          \
    X(Name, "_REdVName") X(Index, "_REdVIndex") X(IndexHi, "_REdVIndexHi")               \
    X(DbName, "_REdVDbName") X(RecType, "_REdVRecType") X(RecName, "_REdVRecName")       \
    X(FieldName, "_REdVFieldName") X(DbNameHi, "_REdVDbNameHi")                          \
    X(RecTypeHi, "_REdVRecTypeHi") X(RecNameHi, "_REdVRecNameHi")                        \
    X(FieldNameHi, "_REdVFieldNameHi") X(Property, "_REdVProperty")                      \
    X(PropType, "_REdVPropType") X(FileName, "_REdVFileName") X(Appl, "_REdVAppl")       \
    X(Key, "_REdVKey") X(UserType, "_REdVUserType") X(Topic, "_REdVTopic")               \
    X(Item, "_REdVItem") X(PropSysClass, "_REdVPropSysClass")                            \
    X(PropSubClass, "_REdVPropSubClass") X(PropWndId, "_REdVPropWndId")                  \
    X(PropObjId, "_REdVPropObjId")
#define RED_VAR_EDITOR_NUMBERS(X) \
    X(KindRow, "_REdVarType") X(PropWndFlag, "_REdVPropWndFlag") X(PropObjFlag, "_REdVPropObjFlag")
inline constexpr const char *REdVUserArgsBase = "_REdVUserArgs";

namespace redv {
#define X(role, base) inline constexpr const char *role = base;
RED_VAR_EDITOR_TEXTS(X)
RED_VAR_EDITOR_NUMBERS(X)
#undef X
}  // namespace redv
