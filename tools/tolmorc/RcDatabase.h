// RcDatabase.h: resource databases built from sources and written back as sources.
#pragma once
#include <string>
#include <vector>

#include "RcSchema.h"

namespace rc {

// Reads and builds the objects of every source, in order; an object may be defined once
// per group. Messages ("file:line: what was expected") go to *errors; false when any.
bool CompileSources(const std::vector<std::string> &sources, std::vector<Object> *objects, std::string *errors);

// Creates the database at output (its old files removed first) with the version record,
// and writes every group at once with the resource store's block writer and directory
// records: the database that saving the objects one by one would give, in linear time.
// The database is closed afterwards. False, and no database left, when anything could not
// be stored.
bool WriteDatabase(const std::string &output, const std::vector<Object> &objects, std::string *errors);

// The objects of a group of an open-able database, in directory order (the caller frees
// them with FreeObjects).
std::vector<Object> LoadGroup(const std::string &database, const std::string &group);

// The source text of every group (or only one), in key order; false when the database
// cannot be opened or its version is refused.
bool DumpDatabase(const std::string &database, const std::string &onlyGroup,
                  std::vector<std::pair<std::string, std::string>> *groups, std::string *errors);

}  // namespace rc
