// REDEXPRLEX.cpp: the scanner of the expression language.
//
// At each position the longest match wins, and of two matches of the same length the
// rule listed first:
//   1. "/*" ... "*/" comment, no token;
//   2. punctuation, two-character marks before one-character ones;
//   3. upper-case keywords, only where no longer name matches ("ANDY" and "and" are
//      names; "STR$" beats the name "STR"; "VAL$" is VAL and a lone "$");
//   4. '"' or '\'' opens a string literal;
//   5. "{" and "}";
//   6. a name, then its suffix and index (below);
//   7. a number: optional sign directly followed by digits, optionally "." and digits,
//      so "a%+1" is a variable followed by the integer +1;
//   8. blank, tab and newline are skipped (a carriage return is not);
//   9. any other byte is a token of its own (TT_OTHER).
//
// The scanner is 8-bit clean: every byte of 0x80 or above is only ever copied (inside a
// literal or an index) or a TT_OTHER of its own, so no byte of a multi-byte UTF-8
// character is taken for a quote, backslash or bracket.
#include <charconv>
#include <system_error>

#include "RED_LOC.h"

namespace {

constexpr char LiteralMarker = '"';

bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool startsName(unsigned char c) { return isLetter(c) || c == '_' || c == '^'; }
bool continuesName(unsigned char c) { return isLetter(c) || isDigit(c) || c == '_'; }
bool isBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isSuffix(unsigned char c) { return c == '%' || c == '$' || c == '!'; }

// The byte at position i of the statement, 0 past its end (no token uses a zero byte).
unsigned char at(const REDPARSESTATE *ps, std::size_t i)
{
    return i < ps->inputBuf.size() ? static_cast<unsigned char>(ps->inputBuf[i]) : 0;
}

// Drops a leading "+" (from_chars takes only "-"); false unless one sign at most is
// followed by a digit (from_chars would also take "inf" and "nan").
bool numberBody(std::string_view &text)
{
    std::size_t sign = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
    if (sign == text.size() || !isDigit(static_cast<unsigned char>(text[sign])))
        return false;
    if (text.starts_with('+'))
        text.remove_prefix(1);
    return true;
}

// Ends the statement with a token that no rule takes: the scan cannot go on sensibly.
LexType broken(REDPARSESTATE *ps, std::size_t start)
{
    ps->pLexValue = ps->inputBuf.substr(start);
    ps->inputIdx = ps->inputBuf.size();
    return TT_OTHER;
}

// Token of the matched bytes [start, end).
LexType matched(REDPARSESTATE *ps, LexType token, std::size_t start, std::size_t end)
{
    ps->pLexValue = ps->inputBuf.substr(start, end - start);
    ps->inputIdx = end;
    return token;
}

// Length of the number at position i, and whether it has a fraction; 0 when none.
std::size_t numberLength(const REDPARSESTATE *ps, std::size_t i, bool *isFloat)
{
    std::size_t j = i;
    if (at(ps, j) == '+' || at(ps, j) == '-')
        j++;
    if (!isDigit(at(ps, j)))
        return 0;
    while (isDigit(at(ps, j)))
        j++;
    *isFloat = at(ps, j) == '.' && isDigit(at(ps, j + 1));
    if (*isFloat) {
        j++;
        while (isDigit(at(ps, j)))
            j++;
    }
    return j - i;
}

// The longest punctuation mark at position i, or null.
const REDTOKENROW *punctuationAt(const REDPARSESTATE *ps, std::size_t i)
{
    const REDTOKENROW *best = nullptr;
    std::size_t bestLength = 0;
    std::string_view rest = ps->inputBuf.substr(i);
    for (const REDTOKENROW *row = REdTokenRows; row->token; row++) {
        if (!row->punctuation)
            continue;
        std::string_view mark = row->punctuation;
        if (mark.size() > bestLength && rest.starts_with(mark)) {
            best = row;
            bestLength = mark.size();
        }
    }
    return best;
}

// The keyword at position i if it is at least as long as the name there, else null.
const REDTOKENROW *keywordAt(const REDPARSESTATE *ps, std::size_t i, std::size_t nameLength)
{
    std::string_view rest = ps->inputBuf.substr(i);
    for (const REDTOKENROW *row = REdTokenRows; row->token; row++) {
        if (row->keyword && rest.starts_with(row->keyword) &&
            std::string_view(row->keyword).size() >= nameLength)
            return row;
    }
    return nullptr;
}

// A string literal opened at position start: '"' plus its text in textbuf. It ends at
// the first double quote not taken by a backslash, whichever quote opened it.
LexType scanLiteral(REDPARSESTATE *ps, std::size_t start)
{
    std::string &text = ps->textbuf;
    text.assign(1, LiteralMarker);
    std::size_t i = start + 1;
    for (;;) {
        if (i >= ps->inputBuf.size())
            return broken(ps, start);
        unsigned char c = at(ps, i);
        if (c == '"') {
            i++;
            break;
        }
        if (c == '\\') {
            if (i + 1 >= ps->inputBuf.size())
                return broken(ps, start);
            unsigned char next = at(ps, i + 1);
            text.push_back(next == 'n' ? '\n' : next == 't' ? '\t' : static_cast<char>(next));
            i += 2;
        } else {
            text.push_back(static_cast<char>(c));
            i++;
        }
        if (text.size() > REdMaxTokenText)
            return broken(ps, start);
    }
    ps->pLexValue = text;
    ps->inputIdx = i;
    return TT_STRING;
}

// A name of nameLength bytes at position start, then its suffix and, right after the
// suffix, its parenthesised index up to the balancing ")", without blanks, tabs and
// newlines (inside quotes too).
LexType scanName(REDPARSESTATE *ps, std::size_t start, std::size_t nameLength)
{
    std::string &text = ps->textbuf;
    text.assign(ps->inputBuf.substr(start, nameLength));
    std::size_t i = start + nameLength;
    if (isSuffix(at(ps, i))) {
        text.push_back(static_cast<char>(at(ps, i++)));
        if (at(ps, i) == '(') {
            int open = 0;
            do {
                if (i >= ps->inputBuf.size())
                    return broken(ps, start);
                unsigned char c = at(ps, i++);
                if (isBlank(c))
                    continue;
                open += c == '(' ? 1 : c == ')' ? -1 : 0;
                text.push_back(static_cast<char>(c));
                if (text.size() > REdMaxTokenText)
                    return broken(ps, start);
            } while (open > 0);
        }
    }
    if (text.size() > REdMaxTokenText)
        return broken(ps, start);
    ps->pLexValue = text;
    ps->inputIdx = i;
    if (TolmoGuiVar(text))
        return TT_STRING;
    return TolmoSymbol(text) ? TT_SYMBOL : TT_OTHER;
}

}  // namespace

// ==== Token table ======================================================================

const REDTOKENROW REdTokenRows[] = {
#define X(id, number, keyword, punctuation) {id, #id, keyword, punctuation},
    RED_TOKEN_LIST(X)
#undef X
    {LexTend, nullptr, nullptr, nullptr},
};

const REDTOKENROW *REdTokenRow(LexType token)
{
    for (const REDTOKENROW *row = REdTokenRows; row->token; row++)
        if (row->token == token)
            return row;
    return nullptr;
}

// ==== Classification and numbers ===========================================================

bool TolmoGuiVar(std::string_view text)
{
    if (text.empty() || text.find_first_of("%$!") == std::string_view::npos)
        return false;
    char last = text.back();
    if (!isSuffix(static_cast<unsigned char>(last)) && last != ')')
        return false;
    long balance = 0;
    for (char c : text)
        balance += c == '(' ? 1 : c == ')' ? -1 : 0;
    return balance == 0;
}

bool TolmoSymbol(std::string_view text)
{
    return text.find_first_of("%$!(),") == std::string_view::npos;
}

bool REdReadInteger(std::string_view text, LONG *value)
{
    LONG result = 0;
    if (!numberBody(text))
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    *value = result;
    return true;
}

bool REdReadFloat(std::string_view text, float *value)
{
    float result = 0;
    if (!numberBody(text))
        return false;
    // from_chars reads the C locale's form whatever the process locale is.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result,
                                     std::chars_format::fixed);
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    *value = result;
    return true;
}

// ==== Scanner ===============================================================================

void initLex(REDPARSESTATE *ps, std::string_view statement)
{
    ps->inputBuf = statement;
    ps->inputIdx = 0;
    ps->textbuf.clear();
    ps->textbuf.reserve(REdMaxTokenText + 1);
    ps->pLexValue = {};
}

LexType yylex(REDPARSESTATE *ps)
{
    for (;;) {
        std::size_t i = ps->inputIdx;
        if (i >= ps->inputBuf.size()) {
            ps->pLexValue = {};
            return LexTend;
        }
        unsigned char c = at(ps, i);
        if (isBlank(c)) {
            ps->inputIdx++;
            continue;
        }
        if (c == '/' && at(ps, i + 1) == '*') {
            std::size_t close = ps->inputBuf.find("*/", i + 2);
            if (close == std::string_view::npos)
                return broken(ps, i);
            ps->inputIdx = close + 2;
            continue;
        }
        if (c == '"' || c == '\'')
            return scanLiteral(ps, i);
        bool isFloat = false;
        if (std::size_t length = numberLength(ps, i, &isFloat)) {
            if (length > REdMaxTokenText)
                return broken(ps, i);
            return matched(ps, isFloat ? TT_FLOAT : TT_INTEGER, i, i + length);
        }
        if (const REDTOKENROW *row = punctuationAt(ps, i))
            return matched(ps, row->token, i, i + std::string_view(row->punctuation).size());
        if (startsName(c)) {
            std::size_t length = 1;
            while (continuesName(at(ps, i + length)))
                length++;
            if (const REDTOKENROW *row = keywordAt(ps, i, length))
                return matched(ps, row->token, i, i + std::string_view(row->keyword).size());
            return scanName(ps, i, length);
        }
        return matched(ps, TT_OTHER, i, i + 1);
    }
}
