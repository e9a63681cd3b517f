// DB_LOC.h: the DB component's private interface: the store calls shared by the keyed
// record store, the user-database interface and schema editing, the value views of fields
// and the test hook that makes store writes fail.
//
// The quiet store calls (dbi::...) are the keyed record store without its error reports:
// the user-database layer reports nothing itself and only returns -1.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CDM_DICT.h"
#include "TOLMODB.h"

namespace dbi {

using Bytes = std::vector<std::uint8_t>;

// ---- Work arrays of the keyed record store ---------------------------------------------
// Created by btInitialize or DbInitialize (or on first use), freed by the Terminates.
bool EnsureWorkArrays();
void FreeWorkArrays();

// ---- Quiet store calls on the current database -----------------------------------------
// Each write first asks the failure hook; a refused write changes nothing.
LONG AddRec(const void *bytes, LONG size);                // record number or 0
bool WriteRec(LONG recordNumber, const void *bytes, LONG size);
bool ReadRec(LONG recordNumber, Bytes *bytes);            // whole record
bool DeleteRec(LONG recordNumber);
bool AddKey(const char *key, LONG recordNumber);
LONG SearchKey(const char *key);                          // record number or 0
bool DeleteKey(const char *key);

// Typed objects through the failure hook: DdOk, DdFail or DdUnique like the engine.
std::int16_t AddObject(std::int16_t type, AtrSet &set, LONG *recordNumber);
std::int16_t UpdateObject(std::int16_t type, LONG recordNumber, AtrSet &set);
std::int16_t DeleteObject(std::int16_t type, LONG recordNumber);

// The failure hook: with a countdown n > 0 the n-th following store write fails (and every
// later one while the countdown stays at its end value 0 is let through again). 0 switches
// it off. Tests inject failures in the middle of schema edits with it.
void SetFailureCountdown(int n);
// Writes refused since the countdown was last set.
int FailuresInjected();
bool FailNow();

// ---- The standard types and creation ----------------------------------------------------
// Defines the ten standard types into the empty definition index of the current database.
bool DefineStandardTypes();

// ---- Registration helpers ---------------------------------------------------------------
DBDATABASEREC *Registration(SHORT handle);
// The registered record-type list of a handle (null when the handle is unknown).
VARR *RecordTypes(SHORT handle);
// Frees the record types of a list (not the list).
void FreeRecordTypes(VARR *list);
// Removes a registration after freeing its record types.
void Unregister(SHORT handle);

// ---- Record types in memory -------------------------------------------------------------
SHORT TypeCount(VARR *list);
RECORDTYPEREC *TypeAt(VARR *list, SHORT index);
SHORT FieldCount(VARR *list);
FIELDREC *FieldAt(VARR *list, SHORT index);
// Search by halving in a name-ordered list: true with the index of the equal name, false
// with the index where it would be inserted.
bool FindTypeIndex(VARR *list, std::string_view name, SHORT *index);
bool FindFieldIndex(VARR *byName, std::string_view name, SHORT *index);
// First attribute of a type's own fields: 1 + the own fields of all its bases.
SHORT FirstOwnAttribute(const RECORDTYPEREC *recordType);
SHORT AttributeCount(const RECORDTYPEREC *recordType);
// The field with attribute index attribute (1 or more), or null.
FIELDREC *FieldOfAttribute(RECORDTYPEREC *recordType, SHORT attribute);
// A type whose base is recordType, or null.
RECORDTYPEREC *DerivedType(VARR *list, const RECORDTYPEREC *recordType);

// ---- Fields and their values ------------------------------------------------------------
// The dictionary attribute of a field.
DDATRDEF AttributeOf(const FIELDREC *field);
inline bool FixedAttribute(const FIELDREC *field) { return (AttributeOf(field).flags & DdFsizeMask) != 0; }
// Natural element size of the numeric data types (0 for the others).
SHORT NumericSize(SHORT dataType);

// How a field's value is seen by callers: the framework type and the element size (0: the
// whole value is one element).
struct View {
    SHORT type;
    SHORT elementSize;
};
View ViewOf(const FIELDREC *field);
// Elements a value may hold: the array size, 1 for a fixed attribute without array size,
// and no limit (-1) for a variable attribute without array size.
LONG ElementLimit(const FIELDREC *field);
// The value of a new record's field: defaults repeated in every element, else zeros.
bool InitialValue(const FIELDREC *field, Bytes *value);
// Element index of a value seen through its view: the bytes of the element (for a string
// view up to the element's end; the caller stops at a zero).
bool ElementBytes(const FIELDREC *field, const Bytes &value, SHORT element, Bytes *bytes);

// Record name attribute (21 bytes: cut to 20 characters and zero-filled).
Bytes NameValue(std::string_view name);
std::string NameOf(const Bytes &value);
// Record number of the record of a type with the name (cut to 20), 0 when none.
LONG FindRecord(const RECORDTYPEREC *recordType, std::string_view name);
// Record numbers of every record of a type, in name order.
bool AllRecords(const RECORDTYPEREC *recordType, std::vector<LONG> *records);

}  // namespace dbi
