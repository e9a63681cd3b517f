// DbText.h: a user database as text, and back.
//
// The text uses the statement syntax of resource sources (RcText.h):
//
//   type "Person" {
//       text "someone we know"         # the type's second text, when it has one
//       base "Thing"                   # the base type, written before it
//       field "Age" long
//       field "Nick" string { size 20; array 3; key unique; default "Bob"; text "..." }
//   }
//   record "Person" "Alice" {
//       value "Age" 42
//       value "Nick" "Al" "" ""
//   }
//
// Data types are short, long, double, string and bytes (a number field without a size has
// its type's size); key types unique, keyed and none (or a number). Every field of a record is written, those of its base types first, each
// with all its stored elements.
#pragma once
#include <string>

#include "TOLMO.h"

namespace dbtext {

// Writes the schema and every record of the registered database handle into *text.
// False with *error set when a value cannot be read.
bool DumpDatabase(SHORT handle, std::string *text, std::string *error);

// Builds the schema and records of a dump into the registered (new, empty) database handle.
// False with *error set ("file:line: message") at the first fault.
bool LoadDatabase(SHORT handle, const std::string &text, const std::string &file, std::string *error);

}  // namespace dbtext
