// RcText.h: the text layer of resource sources: tokens, the statement tree and its printer.
//
// A source is a sequence of statements. A statement is a keyword, its arguments and an
// optional block of statements in braces; it ends at a line end, a ";" or the "}" of its
// block. Arguments are words (names, operators), numbers, texts and parenthesised lists
// (which may span lines). "#" starts a comment that runs to the end of the line.
//
//   item pushbutton "OkBtn" {
//       label 'OK'            # 'x' is the value string "x with its literal marker
//       size 40 14
//   }
//
// Texts are written "..." with the escapes \\ \" \' \n \t \r and \xHH; '...' is the same
// text with a leading double quote (the literal marker of value strings), so 'OK' stands
// for the five bytes "OK with a quote first.
#pragma once
#include <string>
#include <vector>

namespace rc {

struct Arg {
    enum Kind { Word, Number, Text, List } kind = Word;
    std::string text;      // the word, the number as written, or the text's bytes
    std::vector<Arg> list;  // the elements of a list
    int line = 0;
};

struct Node {
    std::string key;
    std::vector<Arg> args;
    std::vector<Node> children;
    bool block = false;  // written with braces (possibly empty)
    int line = 0;
};

// An error with the place and what was expected; thrown by the parser and the schema.
struct SourceError {
    std::string file;
    int line;
    std::string message;
    std::string text() const;  // "file:line: message"
};

// Parses a whole source into its top-level statements (throws SourceError).
std::vector<Node> ParseSource(const std::string &text, const std::string &file);

// Canonical text of statements: four blanks per level, one statement per line.
std::string PrintNodes(const std::vector<Node> &nodes, int indent = 0);
// One argument as it would be written.
std::string PrintArg(const Arg &arg);

// Helpers for building trees to print.
Arg WordArg(std::string word);
Arg NumberArg(long long value);
Arg HexArg(unsigned long long value);
Arg FloatArg(double value);
Arg TextArg(const std::string &text);
Arg ListArg(std::vector<Arg> list);

}  // namespace rc
