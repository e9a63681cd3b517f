// RcText.cpp: tokenizer, statement parser and printer of resource sources.
#include "RcText.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace rc {

// Turns source text into a tree of Node statements and prints such a tree back as text.
// ParseSource runs a Parser that holds one token of lookahead and pulls each further one from its
// Lexer on demand. Both stop at the first problem by throwing SourceError; there is no recovery.
// PrintNodes and PrintArg go the other way, and their quoting uses the escapes that the Lexer
// reads back. The leading double quote among a text's bytes is the only record of which quote form
// it was written in.
std::string SourceError::text() const { return file + ":" + std::to_string(line) + ": " + message; }

namespace {

// End stands for a line end (empty text) as well as for ";", so the parser treats the two alike.
struct Token {
    enum Kind { Word, Number, Text, Open, Close, LParen, RParen, End, Eof } kind;
    std::string text;
    int line;
};

// The cast matters: passing a negative char to isalpha is undefined, and bytes from 0x80 up may be
// negative.
bool isWordStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '%' || c == '!' || c == '^';
}
// Digits and "." may continue a word but not start one, so a.b1 is one word while 1a begins a
// number.
bool isWordChar(char c) { return isWordStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '.'; }
bool isSymbol(char c) { return c == '+' || c == '-' || c == '*' || c == '/' || c == '=' || c == '<' || c == '>'; }

// Keeps references to the source text and the file name, so both must outlive it.
class Lexer {
public:
    Lexer(const std::string &text, const std::string &file) : s_(text), file_(file) {}

    Token next()
    {
        for (;;) {
            if (pos_ >= s_.size())
                return {Token::Eof, "", line_};
            char c = s_[pos_];
            // Stops in front of the line end instead of consuming it, so a statement followed by a
            // comment is still ended by its newline.
            if (c == '#') {
                while (pos_ < s_.size() && s_[pos_] != '\n')
                    ++pos_;
                continue;
            }
            if (c == '\n') {
                ++pos_;
                ++line_;
                // Inside parentheses a newline is only blank space, which lets a list span lines.
                // Outside them it ends the statement, and line_ has already moved on, hence the
                // minus one.
                if (parens_ == 0)
                    return {Token::End, "", line_ - 1};
                continue;
            }
            if (c == ' ' || c == '\t' || c == '\r') {
                ++pos_;
                continue;
            }
            break;
        }
        char c = s_[pos_];
        int line = line_;
        switch (c) {
        case '{': ++pos_; return {Token::Open, "{", line};
        case '}': ++pos_; return {Token::Close, "}", line};
        case ';': ++pos_; return {Token::End, ";", line};
        case '(':
            ++pos_;
            ++parens_;
            return {Token::LParen, "(", line};
        case ')':
            ++pos_;
            // A stray ")" must not take the count below zero, or the newlines after it would stop
            // ending statements.
            if (parens_ > 0)
                --parens_;
            return {Token::RParen, ")", line};
        case '"':
        case '\'': return text(c);
        default: break;
        }
        // Has to come before the symbol test: "-5" is one number, while "- 5" is the word "-" and
        // then the number 5.
        if (std::isdigit(static_cast<unsigned char>(c)) ||
            (c == '-' && pos_ + 1 < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_ + 1]))))
            return number();
        if (isWordStart(c)) {
            std::size_t start = pos_;
            while (pos_ < s_.size() && isWordChar(s_[pos_]))
                ++pos_;
            return {Token::Word, s_.substr(start, pos_ - start), line};
        }
        if (isSymbol(c)) {
            std::size_t start = pos_;
            // Takes the longest run, so "<=" is one word. A minus directly behind another symbol
            // joins it too: "<-5" reads as the word "<-" and the number 5.
            while (pos_ < s_.size() && isSymbol(s_[pos_]))
                ++pos_;
            return {Token::Word, s_.substr(start, pos_ - start), line};
        }
        if (!std::isprint(static_cast<unsigned char>(c))) {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
            throw SourceError{file_, line, std::string("unexpected byte ") + code};
        }
        throw SourceError{file_, line, std::string("unexpected character '") + c + "'"};
    }

private:
    // Only finds where the number's spelling ends; it does not check it. "12abc" comes out as one
    // Number token, and whoever converts the argument has to reject it.
    Token number()
    {
        std::size_t start = pos_;
        if (s_[pos_] == '-')
            ++pos_;
        // Tested after the sign, so -0x10 counts as hex. In hex an "e" is a digit, not an
        // exponent: 1e-5 is one token, but 0x1E-5 stops before the minus.
        bool hex = s_.compare(pos_, 2, "0x") == 0 || s_.compare(pos_, 2, "0X") == 0;
        while (pos_ < s_.size()) {
            char c = s_[pos_];
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '.') {
                ++pos_;
            } else if (!hex && (c == '+' || c == '-') && (s_[pos_ - 1] == 'e' || s_[pos_ - 1] == 'E')) {
                ++pos_;
            } else {
                break;
            }
        }
        return {Token::Number, s_.substr(start, pos_ - start), line_};
    }

    // Called with pos_ on the opening quote. Returns the decoded bytes, not the spelling, and a
    // text may not run past its line.
    Token text(char quote)
    {
        int line = line_;
        ++pos_;
        std::string out;
        // The single-quoted form differs only in this byte: 'OK' becomes the three bytes ", O and
        // K.
        if (quote == '\'')
            out.push_back('"');
        for (;;) {
            if (pos_ >= s_.size() || s_[pos_] == '\n')
                throw SourceError{file_, line, "unterminated text"};
            char c = s_[pos_++];
            if (c == quote)
                break;
            // A stored text ends at its first zero byte: the rest would be lost silently.
            if (c == '\0')
                throw SourceError{file_, line, "a NUL byte in a text; a text cannot hold one"};
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (pos_ >= s_.size())
                throw SourceError{file_, line, "unterminated text"};
            char e = s_[pos_++];
            switch (e) {
            case '\\': out.push_back('\\'); break;
            case '"': out.push_back('"'); break;
            case '\'': out.push_back('\''); break;
            case 'n': out.push_back('\n'); break;
            case 't': out.push_back('\t'); break;
            case 'r': out.push_back('\r'); break;
            case 'x': {
                unsigned value = 0;
                // Reads two digits at most, so \x414 is the byte 0x41 followed by the character 4.
                // Comparing p with the full width rejects a single digit such as \x4g, which
                // from_chars alone would accept.
                auto [p, ec] = std::from_chars(s_.data() + pos_, s_.data() + std::min(pos_ + 2, s_.size()), value, 16);
                if (ec != std::errc() || p != s_.data() + pos_ + 2 || value == 0)
                    throw SourceError{file_, line, "expected two hex digits (not 00) after \\x"};
                out.push_back(static_cast<char>(value));
                pos_ += 2;
                break;
            }
            default: throw SourceError{file_, line, std::string("unknown escape \\") + e};
            }
        }
        return {Token::Text, out, line};
    }

    const std::string &s_;
    const std::string &file_;
    std::size_t pos_ = 0;
    int line_ = 1;
    // Open parentheses so far; above zero, newlines are skipped.
    int parens_ = 0;
};

// Blocks and lists nest at most this deep; the parser, the schema and the printer recurse
// once a level, and a hostile source must not exhaust the stack.
constexpr int MaxNesting = 100;

class Parser {
public:
    // Reads the first token at once so that tok_ is valid before statements() looks at it. A bad
    // first token therefore throws from this constructor.
    Parser(const std::string &text, const std::string &file) : lex_(text, file), file_(file) { advance(); }

    // Reads statements up to the end of the file, or up to and including the "}" when inBlock is
    // set.
    std::vector<Node> statements(bool inBlock)
    {
        std::vector<Node> out;
        for (;;) {
            // Blank lines, comment lines and repeated ";" arrive as bare End tokens and produce no
            // statement.
            while (tok_.kind == Token::End)
                advance();
            if (tok_.kind == Token::Eof) {
                if (inBlock)
                    fail(tok_.line, "expected \"}\" before the end of the file");
                return out;
            }
            if (tok_.kind == Token::Close) {
                if (!inBlock)
                    fail(tok_.line, "\"}\" without an open block");
                advance();
                return out;
            }
            out.push_back(statement());
        }
    }

private:
    [[noreturn]] void fail(int line, const std::string &message) { throw SourceError{file_, line, message}; }
    void advance() { tok_ = lex_.next(); }

    // Counts one level of nesting for the life of the guard.
    struct Nested {
        Parser &p;
        Nested(Parser &parser, int line) : p(parser)
        {
            if (++p.depth_ > MaxNesting) {
                // A constructor that throws never gets its destructor run, so the count is taken
                // back here.
                --p.depth_;
                p.fail(line, "blocks and lists nest more than " + std::to_string(MaxNesting) + " levels deep");
            }
        }
        ~Nested() { --p.depth_; }
        // A copy would lower the depth a second time when it is destroyed.
        Nested(const Nested &) = delete;
        Nested &operator=(const Nested &) = delete;
    };

    // Expects tok_ on the keyword and leaves it behind the terminator, except that a closing "}"
    // stays for the enclosing block.
    Node statement()
    {
        if (tok_.kind != Token::Word)
            fail(tok_.line, "expected a keyword, found " + describe(tok_));
        Node n;
        n.key = tok_.text;
        n.line = tok_.line;
        advance();
        while (tok_.kind == Token::Word || tok_.kind == Token::Number || tok_.kind == Token::Text ||
               tok_.kind == Token::LParen)
            n.args.push_back(arg());
        // The brace must stand on the statement's own line: a newline before it is an End token,
        // and the "{" would then be refused as a keyword.
        if (tok_.kind == Token::Open) {
            Nested level(*this, tok_.line);
            advance();
            n.block = true;
            n.children = statements(true);
        }
        // A "}" is accepted but not consumed, so "a { b 1 }" needs no line end after b 1. Anything
        // else behind a block or the arguments is an error.
        if (tok_.kind == Token::End) {
            advance();
        } else if (tok_.kind != Token::Eof && tok_.kind != Token::Close) {
            fail(tok_.line, "expected the end of the statement, found " + describe(tok_));
        }
        return n;
    }

    Arg arg()
    {
        Arg a;
        a.line = tok_.line;
        switch (tok_.kind) {
        case Token::Word: a.kind = Arg::Word; break;
        case Token::Number: a.kind = Arg::Number; break;
        case Token::Text: a.kind = Arg::Text; break;
        case Token::LParen: {
            // Lists and blocks share one depth count, so mixing them gains no extra levels.
            Nested level(*this, tok_.line);
            a.kind = Arg::List;
            advance();
            while (tok_.kind != Token::RParen) {
                // Reports the line of the opening parenthesis, since the end of the file may be
                // far from it.
                if (tok_.kind == Token::Eof)
                    fail(a.line, "expected \")\" to close the list");
                if (tok_.kind == Token::Open || tok_.kind == Token::Close || tok_.kind == Token::End)
                    fail(tok_.line, "expected a list element or \")\", found " + describe(tok_));
                a.list.push_back(arg());
            }
            advance();
            return a;
        }
        default: fail(tok_.line, "expected an argument");
        }
        a.text = tok_.text;
        advance();
        return a;
    }

    static std::string describe(const Token &t)
    {
        switch (t.kind) {
        case Token::Word: return "\"" + t.text + "\"";
        case Token::Number: return "the number " + t.text;
        case Token::Text: return "a text";
        case Token::Open: return "\"{\"";
        case Token::Close: return "\"}\"";
        case Token::LParen: return "\"(\"";
        case Token::RParen: return "\")\"";
        case Token::End: return "the end of the line";
        case Token::Eof: return "the end of the file";
        }
        return "?";
    }

    Lexer lex_;
    const std::string &file_;
    Token tok_{Token::Eof, "", 0};
    int depth_ = 0;
};

// Writes the bytes from index from on between two q characters. Only the quote in use is escaped,
// so "it's" needs no backslash in double quotes; bytes from 0x80 up are copied as they are.
std::string quote(const std::string &bytes, std::size_t from, char q)
{
    std::string out(1, q);
    for (std::size_t i = from; i < bytes.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default:
            if (c == static_cast<unsigned char>(q)) {
                out += '\\';
                out += q;
            } else if (c < 0x20 || c == 0x7F) {
                // Five chars hold the backslash, x, two digits and the terminating zero exactly.
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                out += hex;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += q;
    return out;
}

}  // namespace

std::vector<Node> ParseSource(const std::string &text, const std::string &file)
{
    Parser p(text, file);
    return p.statements(false);
}

std::string PrintArg(const Arg &a)
{
    switch (a.kind) {
    case Arg::Word:
    case Arg::Number: return a.text;
    case Arg::Text:
        // Drops the leading quote byte and lets the single-quoted form imply it; the Lexer puts it
        // back on reading. A double quote further in does not count: a"b is written "a\"b".
        if (!a.text.empty() && a.text[0] == '"')
            return quote(a.text, 1, '\'');
        return quote(a.text, 0, '"');
    case Arg::List: {
        std::string out = "(";
        for (const Arg &e : a.list)
            out += " " + PrintArg(e);
        return out + " )";
    }
    }
    return {};
}

std::string PrintNodes(const std::vector<Node> &nodes, int indent)
{
    std::string out;
    std::string pad(static_cast<std::size_t>(indent) * 4, ' ');
    for (const Node &n : nodes) {
        out += pad + n.key;
        for (const Arg &a : n.args)
            out += " " + PrintArg(a);
        // Tests the block flag, not the children, so an empty block keeps its braces when printed.
        if (n.block) {
            out += " {\n";
            out += PrintNodes(n.children, indent + 1);
            out += pad + "}";
        }
        out += "\n";
    }
    return out;
}

Arg WordArg(std::string word)
{
    Arg a;
    a.kind = Arg::Word;
    a.text = std::move(word);
    return a;
}

Arg NumberArg(long long value)
{
    Arg a;
    a.kind = Arg::Number;
    a.text = std::to_string(value);
    return a;
}

Arg HexArg(unsigned long long value)
{
    // The longest result is 0x, 16 digits and the zero, 19 chars.
    char buf[24];
    std::snprintf(buf, sizeof buf, "0x%llX", value);
    Arg a;
    a.kind = Arg::Number;
    a.text = buf;
    return a;
}

Arg FloatArg(double value)
{
    // The shortest text that reads back to the same float.
    char buf[64];
    // Narrowing to float first is what keeps the text short: the float nearest to 0.1 prints as
    // 0.1, not as the long decimal of its double value. The shortest form of a float fits easily
    // in 64 chars, so ec is not examined.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value));
    std::string text(buf, p);
    // A whole value gets a fraction so it still looks like a float: 3 becomes 3.0. An exponent
    // form such as 1e+10 is left alone, as are inf and nan.
    if (text.find_first_of(".eE") == std::string::npos && text.find("inf") == std::string::npos &&
        text.find("nan") == std::string::npos)
        text += ".0";
    Arg a;
    a.kind = Arg::Number;
    a.text = text;
    return a;
}

Arg TextArg(const std::string &text)
{
    Arg a;
    a.kind = Arg::Text;
    a.text = text;
    return a;
}

Arg ListArg(std::vector<Arg> list)
{
    Arg a;
    a.kind = Arg::List;
    a.list = std::move(list);
    return a;
}

}  // namespace rc
