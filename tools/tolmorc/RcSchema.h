// RcSchema.h: resource records to and from source statements.
//
// Each record kind has one table of fields; the same row both reads a statement into the
// record and writes the record back as a statement, so the two directions cannot differ.
// docs/resources.md describes the statements.
#pragma once
#include <string>
#include <vector>

#include "RcText.h"
#include "TOLMO.h"

namespace rc {

// One window, dialog or menu of a source, with the group it belongs to.
struct Object {
    std::string group;
    SHORT sysClass = 0;  // SysClassTwindow, SysClassTdialog or SysClassTmenu
    void *record = nullptr;
    std::string file;
    int line = 0;
};

// Builds the objects of a source's statements (throws SourceError; the objects built
// before the error are freed).
std::vector<Object> BuildObjects(const std::vector<Node> &nodes, const std::string &file);
void FreeObjects(std::vector<Object> *objects);

// The statement of one loaded object.
Node DumpObject(SHORT sysClass, const void *record);
// The whole text of a group: its group statement and its objects, in order.
std::string DumpGroup(const std::string &group, const std::vector<Object> &objects);

// True when conditions and calculations can be written as expression text (the
// expression language is linked); otherwise only their entries are written.
bool ExpressionTextAvailable();

}  // namespace rc
