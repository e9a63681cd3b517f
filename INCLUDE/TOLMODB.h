// TOLMODB.h: the database interfaces: the keyed record store (bt...) used by the resource
// store and the editor, and the user-database interface (Db...) used by database variables
// and actions.
//
// Both act on the engine's current database. The keyed record store returns 1 (or a record
// number) for success and 0 for failure; the Db... functions return RtnStatus (0 or -1).
// Record numbers are never 0.
//
// Ownership: texts and lists handed out are the caller's. Record types and fields returned
// by the lookups belong to the database's registration and stay valid until the type is
// edited, deleted or the database is closed with DbClose.
#pragma once
#include "TOLMO.h"

struct VARR;  // the engine's growable array (private to the engine)

// ---- Keyed record store --------------------------------------------------------------
inline constexpr LONG btMaxRecordSize = 32750;  // bytes in one raw record
inline constexpr int btMaxKeyLength = 254;      // characters in one key
inline constexpr int btKeyBufferSize = 255;     // room btFirstKey/btNextKey write into
inline constexpr int btKeyClassBufferSize = 128;  // room btAddEscToKey/btStripEscFromKey write into
inline constexpr int btMaxClassNameLength = 124;  // longest name a class key can carry
inline constexpr char btKeyEscape = 0x1B;         // starts a key of a class ("RS", "VR", ...)

// Errors of record and key operations are reported through AdmTolmoError at severity 2
// (never fatal: other databases may hold unsaved work) and the operation returns 0.

// Creates a new database (its index, definition, data and space files) and makes it
// current. 0 when any file of the set exists already or a file cannot be created.
LONG btCreateDb(const char *path);
// Opens (or switches to) an existing database and makes it current. 0 without a message for
// a null or unusable path, a missing file or an unreadable schema; nothing is created.
// Files that cannot be written are opened read-only.
LONG btOpenDb(const char *path);
// Saves and closes the current database; the registration stays.
LONG btCloseDb();
// Saves the current database: once it returns 1 the changes survive a kill or a power loss.
LONG btSaveDb();
// Puts the current database back to its last save, whatever was written since. 1 or 0.
LONG btRollbackDb();

// One change of the current database, all or nothing: what came before it is saved when it
// begins (false when that fails, and nothing may be changed then); commit() saves it, and a
// change that ends without a commit that succeeded is rolled back.
class DbAtomicChange {
public:
    DbAtomicChange() : began_(btSaveDb() == 1), done_(!began_) {}
    ~DbAtomicChange()
    {
        if (!done_)
            btRollbackDb();
    }
    DbAtomicChange(const DbAtomicChange &) = delete;
    DbAtomicChange &operator=(const DbAtomicChange &) = delete;
    explicit operator bool() const { return began_; }
    RtnStatus commit()
    {
        if (done_)
            return RtnError;
        done_ = true;
        if (btSaveDb() == 1)
            return RtnOk;
        btRollbackDb();
        return RtnError;
    }

private:
    bool began_;
    bool done_;
};

// Raw records: the record number, or 0.
LONG btAddRec(const void *bytes, LONG size);
LONG btWriteRec(LONG recordNumber, const void *bytes, LONG size);
// Reads a record into buffer, which has room for bufferSize bytes. A record longer than the
// buffer is not copied and fails. The record's length goes to *length when given. 1 or 0.
LONG btReadRec(LONG recordNumber, void *buffer, LONG bufferSize, LONG *length = nullptr);
LONG btDeleteRec(LONG recordNumber);

// Keys: text of at most btMaxKeyLength characters that maps to a record number.
LONG btAddKey(const char *key, LONG recordNumber);  // 1, or 0 (also when the key exists)
LONG btSearchKey(const char *key);                  // record number, 0 when absent
// True when the last btSearchKey found its key but could not read the record it maps to
// (damage, already reported), so that a caller can tell damage from absence.
bool btLastKeyDamaged();
// Key walk in ascending byte order; the key is copied into keyBuffer (btKeyBufferSize
// bytes). Record number, 0 when there is no (further) key. Any other store operation
// between the calls moves the position.
LONG btFirstKey(char *keyBuffer);
LONG btNextKey(char *keyBuffer);
LONG btDeleteKey(const char *key);

// Key classes: escape character, two-character class code, name. destination has room for
// btKeyClassBufferSize bytes. btAddEscToKey returns null (and an empty destination) for a
// name longer than btMaxClassNameLength or a code that is not two characters.
char *btAddEscToKey(const char *name, const char *code, char *destination);
char *btStripEscFromKey(const char *key, char *destination);
LONG btTestKeyType(const char *key, const char *code);

RtnStatus btInitialize();
// Closes every database (saving it) and removes every registration; -1 when one could not be
// made current.
RtnStatus btTerminate();

// ---- User databases ------------------------------------------------------------------
// Field data types.
inline constexpr SHORT DbFieldShort = 1;   // signed 16-bit numbers
inline constexpr SHORT DbFieldLong = 2;    // signed 32-bit numbers
inline constexpr SHORT DbFieldDouble = 3;  // doubles
inline constexpr SHORT DbFieldString = 4;  // zero-terminated text
inline constexpr SHORT DbFieldBytes = 5;   // byte string

// Key types of a field.
inline constexpr SHORT DbKeyUnique = 1;
inline constexpr SHORT DbKeyKeyed = 2;
inline constexpr SHORT DbKeyNone = 3;

inline constexpr SHORT DbVersionNumber = 100;
inline constexpr int DbMaxRecordNameLength = 20;  // longer record names are cut
// Temporary name of a record type while it is rebuilt; no database may use it.
inline constexpr const char *DbNewRecordTypeName = "DbNewRecordTypeName";

struct FIELDREC {
    LONG id;              // the field definition record's number (0: not stored yet)
    String name;
    String secondText;    // null when absent
    String defaultValue;  // null when absent
    SHORT dataType;       // DbField...
    SHORT elementSize;    // bytes per element, 0 or less: variable
    SHORT arraySize;      // elements, 0 or less: no array
    SHORT keyType;        // DbKey...; other values: not keyed
    SHORT position;       // 0-based among the type's own fields
};

struct RECORDTYPEREC {
    LONG id;                  // the definition record's number (0: not stored yet)
    String name;
    String secondText;        // null when absent
    RECORDTYPEREC *base;      // null for none
    VARR *fieldsByPosition;   // FIELDREC pointers in position order
    VARR *fieldsByName;       // FIELDREC pointers in name order
    SHORT fieldCount;         // own fields
    SHORT dictType;           // the type's number in the data dictionary
    LONG baseId;              // the base's definition record number while loading (0: none)
};

// One request of DbLoadRecordValues. The first two fields belong to the caller.
struct DBVALUEREQREC {
    LONG user1;
    LONG user2;
    SHORT wanted;     // 0: skip this request
    SHORT attribute;  // attribute index (DbFindFieldByName), -1 for the record's name
    SHORT element;    // element index
    SHORT type;       // set: the value's DataType
    void *value;      // set: a new copy of the value (a String for texts), the caller's
};

RtnStatus DbInitialize();
// Saves and closes every database and frees the work arrays.
RtnStatus DbTerminate();

// Whole databases. A database is named by a handle (from 1).
RtnStatus DbOpen(const char *path, SHORT spare, SHORT *handle);
RtnStatus DbCreate(const char *base, SHORT *handle);
RtnStatus DbSave(SHORT handle);   // 0 or less: every database
RtnStatus DbClose(SHORT handle);  // 0 or less: every database
// Delete, copy and rename first save and close the database (and the target) when open;
// -1 when any single step fails (a failed rename is undone, a failed copy removed).
RtnStatus DbDeleteDatabase(const char *base);
RtnStatus DbCopyDatabase(const char *base, const char *newBase);
RtnStatus DbRenameDatabase(const char *base, const char *newBase);

// Schema lookups.
RtnStatus DbLoadRecordTypes();
RtnStatus DbLoadField(LONG recordNumber, const char *stringTable, LONG tableSize, FIELDREC **field);
RtnStatus DbFindRecordTypeByName(SHORT handle, const char *name, RECORDTYPEREC **recordType);
RtnStatus DbFindRecordTypeByIndex(SHORT handle, SHORT *index, RECORDTYPEREC **recordType);
RtnStatus DbFindFieldByName(RECORDTYPEREC *recordType, const char *name, SHORT *attributeIndex,
                            SHORT *attributeCount, FIELDREC **field);
RtnStatus DbFindFieldByIndex(RECORDTYPEREC *recordType, SHORT *index, SHORT *count, FIELDREC **field);
// A new VARR of FIELDREC pointers in attribute order (element 0, the name, is null); the
// caller frees it with DbFreeFieldPtrs.
RtnStatus DbGetFieldPtrs(RECORDTYPEREC *recordType, VARR **list, SHORT *count);
void DbFreeFieldPtrs(VARR *list);
RtnStatus DbRetrieveFieldDataType(SHORT handle, const char *typeName, const char *fieldName,
                                  SHORT *variableType, SHORT *arraySize);

// Records.
RtnStatus DbCreateRecord(SHORT handle, const char *typeName, const char *name, LONG *recordNumber);
RtnStatus DbCreateRecordWithPtr(SHORT handle, RECORDTYPEREC *recordType, const char *typeName,
                                const char *name, LONG *recordNumber);
RtnStatus DbDeleteRecord(SHORT handle, const char *typeName, const char *name);
RtnStatus DbDeleteRecordWithPtr(SHORT handle, RECORDTYPEREC *recordType, const char *typeName,
                                const char *name);
RtnStatus DbRenameRecord(SHORT handle, const char *typeName, const char *name, const char *newName);
RtnStatus DbCopyRecord(SHORT handle, const char *typeName, const char *name, SHORT newHandle,
                       const char *newTypeName, const char *newName);
RtnStatus DbFindRecordNameByIndex(SHORT handle, const char *typeName, SHORT *index, String *name);
RtnStatus DbLoadRecordValues(RECORDTYPEREC *recordType, const char *name, SHORT count,
                             DBVALUEREQREC *requests);

// Values.
RtnStatus DbLoadValue(SHORT handle, const char *typeName, const char *recordName, const char *fieldName,
                      SHORT element, SHORT variableType, void *output, SHORT length);
RtnStatus DbSaveValue(SHORT handle, const char *typeName, const char *recordName, const char *fieldName,
                      SHORT element, SHORT variableType, const void *value);
RtnStatus DbLoadValueArray(SHORT handle, const char *typeName, const char *recordName,
                           const char *fieldName, SHORT listType, void **list, MemSize elementSize);
RtnStatus DbSaveValueArray(SHORT handle, const char *typeName, const char *recordName,
                           const char *fieldName, const void *list);

// ---- Schema editing ------------------------------------------------------------------
// In-memory records for building a type: a new record type with empty field lists, and a
// new field (texts copied; empty texts stay absent). Both are the caller's until a
// DbCreateRecordType or DbAddField takes them over.
RtnStatus DbMakeRecordTypeRec(const char *name, const char *secondText, RECORDTYPEREC *base,
                              RECORDTYPEREC **recordType);
RtnStatus DbMakeFieldRec(const char *name, const char *secondText, const char *defaultValue,
                         SHORT dataType, SHORT elementSize, SHORT arraySize, SHORT keyType,
                         FIELDREC **field);

// Building blocks. On success DbCreateRecordType takes the record type (and its fields)
// into the database's list; on failure the caller keeps it.
RtnStatus DbCreateRecordType(SHORT handle, RECORDTYPEREC *recordType);
RtnStatus DbDefineType(RECORDTYPEREC *recordType);
RtnStatus DbCreateField(FIELDREC *field, char *stringTable, SHORT *offset, LONG *recordNumber);
RtnStatus DbInsertFieldPtr(VARR *byPosition, VARR *byName, FIELDREC *field);
RtnStatus DbDeleteFieldPtr(VARR *byPosition, VARR *byName, SHORT position);
RtnStatus DbCopyRecordTypeRec(SHORT handle, RECORDTYPEREC *recordType, const char *newName,
                              RECORDTYPEREC **copy);
RtnStatus DbUpdateStringTbl(SHORT handle, RECORDTYPEREC *recordType, SHORT sizeChange);
void DbFreeRecordTypeRec(RECORDTYPEREC *recordType);
void DbFreeFieldRec(FIELDREC *field);

// Record types. A type that another type derives from cannot be deleted or rebuilt.
RtnStatus DbCopyRecordType(SHORT handle, const char *name, const char *newName);
RtnStatus DbRenameRecordType(SHORT handle, const char *name, const char *newName);
RtnStatus DbDeleteRecordType(SHORT handle, const char *name);

// Fields. The functions taking &recordType rebuild the type and leave it naming the new type;
// on failure the old type and every record stay as they were.
RtnStatus DbRenameField(SHORT handle, const char *typeName, const char *name, const char *newName);
RtnStatus DbModifyDefaultVal(SHORT handle, const char *typeName, const char *fieldName,
                             const char *defaultValue);
RtnStatus DbAddField(SHORT handle, RECORDTYPEREC **recordType, FIELDREC *field);
RtnStatus DbCopyField(SHORT handle, RECORDTYPEREC **recordType, const char *fieldName,
                      const char *newFieldName);
RtnStatus DbDeleteField(SHORT handle, RECORDTYPEREC **recordType, const char *fieldName);
RtnStatus DbModifyKeyType(SHORT handle, const char *typeName, const char *fieldName, SHORT keyType);
RtnStatus DbModifyDataType(SHORT handle, const char *typeName, const char *fieldName, SHORT dataType,
                           SHORT *elementSize);
RtnStatus DbModifyDataSize(SHORT handle, const char *typeName, const char *fieldName, SHORT size);
RtnStatus DbModifyArraySize(SHORT handle, const char *typeName, const char *fieldName, SHORT arraySize);
