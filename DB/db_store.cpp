// db_store.cpp: the keyed record store: raw records of bytes addressed by record number and
// text keys mapping to record numbers, on the current database.
//
// A raw record is an object of standard type 1 (one variable byte string); a key an object
// of standard type 2 (attribute 0 the key text with its zero byte, keyed and unique;
// attribute 1 the 32-bit record number it maps to). Keys sort by the bytes of their text,
// so the class keys (escape character, two-character code, name) come before printable ones.
//
// State: the work arrays DbBinaryAtrs and DbKeyedAtrs (owned here, made by btInitialize or
// DbInitialize, freed by the Terminates) and the failure hook's countdown.
//
// Errors of record and key operations are reported at severity 2 and return 0: a fatal
// report would end the process and lose the unsaved work of every open database.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "ADMPRO.h"
#include "DB_LOC.h"
#include "MEMPRO.h"
#include "ScopeExit.h"
#include "SYSPRO.h"

// Attribute sets passing values to the typed-object layer.
AtrSet *DbBinaryAtrs = nullptr;          // type 1: the record's bytes
AtrSet *DbKeyedAtrs = nullptr;           // type 2: key text, record number
AtrSet *DbKeyedModelAtrs = nullptr;      // type 6
AtrSet *DbKeyedComponentAtrs = nullptr;  // type 7

namespace {

VARR *searchList = nullptr;  // record numbers found by btSearchKey
AtrSet *targetAtrs = nullptr; // a key object's attribute 1 alone, read for its record number
AtrSet *walkValue = nullptr;  // the key value of btFirstKey and btNextKey
AtrSet *walkObject = nullptr; // the key object the walk stands on, both attributes
int failureCountdown = 0;
int failuresInjected = 0;

template <typename... Args>
void report(const char *format, Args... args)
{
    int size = std::snprintf(nullptr, 0, format, args...);
    std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    std::snprintf(text.data(), text.size() + 1, format, args...);
    AdmTolmoError(text.c_str(), AdmSevSerious);
}

const char *shown(const char *key) { return key ? key : "(null)"; }

bool validKey(const char *key) { return key && std::strlen(key) <= static_cast<std::size_t>(btMaxKeyLength); }

// The record number held by the key object at a record number: attribute 0 skipped,
// attribute 1 read.
bool keyTarget(LONG keyRecord, LONG *target)
{
    if (!targetAtrs || GetObj(DdTypeKey, keyRecord, targetAtrs->set()) != DdOk || targetAtrs->length(1) != 4)
        return false;
    *target = static_cast<LONG>(GetU32(targetAtrs->bytes(1)));
    return true;
}

// Copies a key value into a caller's key buffer, always terminated.
void copyKey(const VARR *value, char *buffer)
{
    int n = VarrLength(value);
    const auto *bytes = VarrBytes(const_cast<VARR *>(value));
    int i = 0;
    for (; i < n && i < btKeyBufferSize - 1 && bytes[i]; ++i)
        buffer[i] = static_cast<char>(bytes[i]);
    buffer[i] = '\0';
}

// Two key texts, each ending at its first zero byte or its length.
bool sameKey(const VARR *a, const VARR *b)
{
    auto text = [](const VARR *v) {
        const auto *bytes = reinterpret_cast<const char *>(VarrBytes(const_cast<VARR *>(v)));
        auto n = static_cast<std::size_t>(std::max(VarrLength(v), 0));
        const void *zero = std::memchr(bytes, 0, n);
        return std::string_view(bytes, zero ? static_cast<std::size_t>(static_cast<const char *>(zero) - bytes) : n);
    };
    return text(a) == text(b);
}

// The common tail of btFirstKey and btNextKey: the current entry's record and its target.
LONG currentKey(VARR *value, char *buffer, const char *curInfoError)
{
    std::int16_t type = 0;
    int attribute = 0;
    LONG keyRecord = 0;
    if (CurInfo(&type, &attribute, nullptr, nullptr, &keyRecord) != DdOk) {
        report("%s", curInfoError);
        return 0;
    }
    // The key object must hold the key the index gives for it: an index entry that points
    // elsewhere would hand out a key that was never stored.
    if (!walkObject || GetObj(DdTypeKey, keyRecord, walkObject->set()) != DdOk || walkObject->length(1) != 4 ||
        !sameKey(walkObject->at(0), value)) {
        report("btFirstKey: error GetObj id = %ld\n", static_cast<long>(keyRecord));
        return 0;
    }
    copyKey(value, buffer);
    return static_cast<LONG>(GetU32(walkObject->bytes(1)));
}

}  // namespace

// ---- Work arrays and the failure hook --------------------------------------------------

namespace dbi {

bool EnsureWorkArrays()
{
    if (DbBinaryAtrs)
        return true;
    DbBinaryAtrs = new AtrSet(1);
    DbKeyedAtrs = new AtrSet(2);
    DbKeyedModelAtrs = new AtrSet(3);
    DbKeyedComponentAtrs = new AtrSet(3);
    searchList = new_vl(4, 4);
    targetAtrs = new AtrSet(2, false);
    targetAtrs->want(1);
    walkValue = new AtrSet(1);
    walkObject = new AtrSet(2);
    return DbBinaryAtrs->ok() && DbKeyedAtrs->ok() && DbKeyedModelAtrs->ok() && DbKeyedComponentAtrs->ok() &&
           searchList && targetAtrs->ok() && walkValue->ok() && walkObject->ok();
}

void FreeWorkArrays()
{
    delete DbBinaryAtrs;
    delete DbKeyedAtrs;
    delete DbKeyedModelAtrs;
    delete DbKeyedComponentAtrs;
    DbBinaryAtrs = DbKeyedAtrs = DbKeyedModelAtrs = DbKeyedComponentAtrs = nullptr;
    if (searchList)
        fre_ar(searchList);
    searchList = nullptr;
    delete targetAtrs;
    targetAtrs = nullptr;
    delete walkValue;
    walkValue = nullptr;
    delete walkObject;
    walkObject = nullptr;
}

void SetFailureCountdown(int n)
{
    failureCountdown = n > 0 ? n : 0;
    failuresInjected = 0;
}

int FailuresInjected() { return failuresInjected; }

bool FailNow()
{
    if (failureCountdown == 0)
        return false;
    if (--failureCountdown == 0) {
        ++failuresInjected;
        return true;
    }
    return false;
}

// ---- Standard types ---------------------------------------------------------------------

bool DefineStandardTypes()
{
    for (int i = 0; i < DdStandardTypes; ++i)
        if (DefType(DbRecordDefs[i].header, DbRecordDefs[i].descriptors, nullptr) != i + 1)
            return false;
    return true;
}

// ---- Quiet store calls ------------------------------------------------------------------

LONG AddRec(const void *bytes, LONG size)
{
    if (size < 0 || size > btMaxRecordSize || (!bytes && size > 0) || !EnsureWorkArrays() || FailNow())
        return 0;
    if (!DbBinaryAtrs->assign(0, bytes, size))
        return 0;
    LONG recordNumber = 0;
    return AddObj(DdTypeRecord, DbBinaryAtrs->set(), &recordNumber) == DdOk ? recordNumber : 0;
}

bool WriteRec(LONG recordNumber, const void *bytes, LONG size)
{
    if (recordNumber <= 0 || size < 0 || size > btMaxRecordSize || (!bytes && size > 0) || !EnsureWorkArrays() ||
        FailNow())
        return false;
    if (!DbBinaryAtrs->assign(0, bytes, size))
        return false;
    return UpdObj(DdTypeRecord, recordNumber, DbBinaryAtrs->set()) == DdOk;
}

bool ReadRec(LONG recordNumber, Bytes *bytes)
{
    bytes->clear();
    if (recordNumber <= 0 || !EnsureWorkArrays())
        return false;
    if (GetObj(DdTypeRecord, recordNumber, DbBinaryAtrs->set()) != DdOk)
        return false;
    *bytes = DbBinaryAtrs->value(0);
    return true;
}

bool DeleteRec(LONG recordNumber)
{
    if (recordNumber <= 0 || FailNow())
        return false;
    return DeleteObj(DdTypeRecord, recordNumber, nullptr) == DdOk;
}

bool AddKey(const char *key, LONG recordNumber)
{
    if (!validKey(key) || !EnsureWorkArrays() || FailNow())
        return false;
    std::uint8_t number[4];
    PutU32(number, static_cast<std::uint32_t>(recordNumber));
    if (!DbKeyedAtrs->assign(0, key, static_cast<int>(std::strlen(key)) + 1) || !DbKeyedAtrs->assign(1, number, 4))
        return false;
    LONG keyRecord = 0;
    return AddObj(DdTypeKey, DbKeyedAtrs->set(), &keyRecord) == DdOk;
}

LONG SearchKey(const char *key)
{
    if (!validKey(key) || !EnsureWorkArrays())
        return 0;
    VarrAssign(searchList, nullptr, 0);
    if (FindMatch(DdTypeKey, DdFindEqual, 0, nullptr, key, searchList) != DdOk || searchList->count == 0)
        return 0;
    LONG target = 0;
    LONG keyRecord = static_cast<LONG>(GetU32(VarrBytes(searchList)));
    return keyTarget(keyRecord, &target) ? target : 0;
}

bool DeleteKey(const char *key)
{
    if (!validKey(key) || FailNow())
        return false;
    return DelMatchObj(DdTypeKey, 0, nullptr, key) == DdOk;
}

std::int16_t AddObject(std::int16_t type, AtrSet &set, LONG *recordNumber)
{
    if (FailNow())
        return DdFail;
    return AddObj(type, set.set(), recordNumber);
}

std::int16_t UpdateObject(std::int16_t type, LONG recordNumber, AtrSet &set)
{
    if (FailNow())
        return DdFail;
    return UpdObj(type, recordNumber, set.set());
}

std::int16_t DeleteObject(std::int16_t type, LONG recordNumber)
{
    if (FailNow())
        return DdFail;
    return DeleteObj(type, recordNumber, nullptr);
}

}  // namespace dbi

// ---- Whole databases --------------------------------------------------------------------

LONG btCreateDb(const char *path)
{
    if (!path || !*path || !dbi::EnsureWorkArrays())
        return 0;
    if (DbOpenSlot(path, 0) != RtnOk)
        return 0;
    // Creating never happens over an existing file set: its data would be lost.
    if (DdIsOpen(path) || DdFileSetExists(path))
        return 0;
    if (OpenCDM(1, path) != DdOk)
        return 0;
    SHORT handle = 0;
    if (!dbi::DefineStandardTypes() || DbCreateHandle(path, &handle) != RtnOk) {
        CloseCDM();
        DdRemoveFiles(path);
        return 0;
    }
    return 1;
}

LONG btOpenDb(const char *path)
{
    if (!path || !*path || !dbi::EnsureWorkArrays())
        return 0;
    String full = nullptr;
    if (SysMakeFullPath(path, &full) != RtnOk || !full)
        return 0;
    ScopeExit freeFull([&] { MemFree(full); });
    DbOpenSlot(full, 0);  // a full registry does not stop the open
    if (OpenCDM(0, full) != DdOk)
        return 0;
    SHORT handle = 0;
    bool known = DbFindHandleByName(full, &handle) == RtnOk;
    if (DbCreateHandle(full, &handle) != RtnOk)
        return 0;
    // A known registration keeps the schema it holds: every edit went through it.
    if (!known && DbLoadRecordTypes() != RtnOk) {
        dbi::Unregister(handle);
        CloseCDM();
        return 0;
    }
    return 1;
}

LONG btCloseDb()
{
    SaveCDM();
    return CloseCDM();
}

LONG btSaveDb() { return SaveCDM() == DdOk ? 1 : 0; }

LONG btRollbackDb() { return RollbackCDM() == DdOk ? 1 : 0; }

// ---- Raw records ------------------------------------------------------------------------

LONG btAddRec(const void *bytes, LONG size)
{
    LONG recordNumber = dbi::AddRec(bytes, size);
    if (recordNumber == 0)
        report("btAddRec: error AddObj size = %d\n", static_cast<int>(size));
    return recordNumber;
}

LONG btWriteRec(LONG recordNumber, const void *bytes, LONG size)
{
    if (!dbi::WriteRec(recordNumber, bytes, size)) {
        report("btWriteRec: error UpdObj id = %ld, size = %d\n", static_cast<long>(recordNumber),
               static_cast<int>(size));
        return 0;
    }
    return recordNumber;
}

LONG btReadRec(LONG recordNumber, void *buffer, LONG bufferSize, LONG *length)
{
    if (length)
        *length = 0;
    // Straight from the work array into the caller's buffer.
    bool read = buffer && bufferSize >= 0 && recordNumber > 0 && dbi::EnsureWorkArrays() &&
                GetObj(DdTypeRecord, recordNumber, DbBinaryAtrs->set()) == DdOk;
    int size = read ? DbBinaryAtrs->length(0) : 0;
    if (!read || size > bufferSize) {
        report("btReadRec: error GetObj id = %ld\n", static_cast<long>(recordNumber));
        return 0;
    }
    if (size > 0)
        std::memcpy(buffer, DbBinaryAtrs->bytes(0), static_cast<std::size_t>(size));
    if (length)
        *length = size;
    return 1;
}

LONG btDeleteRec(LONG recordNumber)
{
    if (!dbi::DeleteRec(recordNumber)) {
        report("btDelRec: error DeleteObj id = %ld\n", static_cast<long>(recordNumber));
        return 0;
    }
    return 1;
}

// ---- Keys -------------------------------------------------------------------------------

LONG btAddKey(const char *key, LONG recordNumber)
{
    if (!dbi::AddKey(key, recordNumber)) {
        report("btAddKey: error AddObj key = %s, recno = %ld\n", shown(key), static_cast<long>(recordNumber));
        return 0;
    }
    return 1;
}

namespace {
bool lastKeyDamaged = false;
}  // namespace

bool btLastKeyDamaged() { return lastKeyDamaged; }

LONG btSearchKey(const char *key)
{
    lastKeyDamaged = false;
    if (!validKey(key) || !dbi::EnsureWorkArrays())
        return 0;
    VarrAssign(searchList, nullptr, 0);
    if (FindMatch(DdTypeKey, DdFindEqual, 0, nullptr, key, searchList) != DdOk || searchList->count == 0)
        return 0;  // absent: not a failure
    LONG keyRecord = static_cast<LONG>(GetU32(VarrBytes(searchList)));
    LONG target = 0;
    if (!keyTarget(keyRecord, &target)) {
        report("btSearchKey: error GetObj id = %ld, key = %s\n", static_cast<long>(keyRecord), key);
        lastKeyDamaged = true;
        return 0;
    }
    return target;
}

LONG btFirstKey(char *keyBuffer)
{
    if (!keyBuffer || !dbi::EnsureWorkArrays())
        return 0;
    keyBuffer[0] = '\0';
    if (FirstObj(DdTypeKey, 0, walkValue->at(0), nullptr) != DdOk) {
        if (DdWalkDamaged())
            report("%s", "btFirstKey: error CurInfo\n");
        return 0;  // no key at all, or none that can be reached
    }
    return currentKey(walkValue->at(0), keyBuffer, "btFirstKey: error CurInfo\n");
}

LONG btNextKey(char *keyBuffer)
{
    if (!keyBuffer || !dbi::EnsureWorkArrays())
        return 0;
    keyBuffer[0] = '\0';
    if (NextObj(walkValue->at(0), nullptr) != DdOk) {
        if (DdWalkDamaged())
            report("%s", "btNextKey: error CurInfo\n");  // the keys behind the damage are out of reach
        return 0;  // past the last key
    }
    return currentKey(walkValue->at(0), keyBuffer, "btNextKey: error CurInfo\n");
}

LONG btDeleteKey(const char *key)
{
    if (!dbi::DeleteKey(key)) {
        report("btDelKey: error DelMatchObj key = %s\n", shown(key));
        return 0;
    }
    return 1;
}

// ---- Key classes ------------------------------------------------------------------------

char *btAddEscToKey(const char *name, const char *code, char *destination)
{
    if (!destination)
        return nullptr;
    destination[0] = '\0';
    // A longer name does not fit; cutting it would let two names share one key.
    if (!name || !code || std::strlen(code) != 2 || std::strlen(name) > static_cast<std::size_t>(btMaxClassNameLength))
        return nullptr;
    destination[0] = btKeyEscape;
    destination[1] = code[0];
    destination[2] = code[1];
    std::strcpy(destination + 3, name);
    return destination;
}

char *btStripEscFromKey(const char *key, char *destination)
{
    if (!destination)
        return nullptr;
    destination[0] = '\0';
    if (!key)
        return destination;
    const char *from = key;
    if (key[0] == btKeyEscape)
        from = key + std::min<std::size_t>(3, std::strlen(key));
    std::size_t n = std::min<std::size_t>(std::strlen(from), btKeyClassBufferSize - 1);
    std::memcpy(destination, from, n);
    destination[n] = '\0';
    return destination;
}

LONG btTestKeyType(const char *key, const char *code)
{
    if (!key || !code || key[0] != btKeyEscape || !code[0] || !code[1])
        return 0;
    return key[1] == code[0] && key[2] == code[1] ? 1 : 0;
}

// ---- Start and stop ---------------------------------------------------------------------

RtnStatus btInitialize() { return dbi::EnsureWorkArrays() ? RtnOk : RtnError; }

RtnStatus btTerminate()
{
    RtnStatus status = RtnOk;
    while (DbRegistrationCount() > 0) {
        DBDATABASEREC *reg = DbRegistrationAt(0);
        SHORT handle = reg->handle;
        if (DdIsOpen(reg->path)) {
            if (DbOpenHandle(handle) == RtnOk)
                CloseCDM();
            else
                status = RtnError;
        }
        dbi::Unregister(handle);
    }
    while (DdOpenCount() > 0)  // databases opened below the registry
        if (CloseCDM() != DdOk)
            break;
    dbi::FreeWorkArrays();
    return status;
}
