// CDM_DICT.h: the engine's typed-object layer (data dictionary, objects, keyed search,
// named objects) and its open databases (file sets, switching between databases, the
// registry of databases with handles).
//
// Results: the typed-object and engine-level functions return 1 for success, 0 for failure
// and 3 for a unique-key violation; the registry functions (Db...) return RtnStatus.
//
// Current type: def_entry holds the definition of the one current type (the layout of a
// definition-index entry); the key comparisons of the object index and the packing of
// records read it, so every object operation makes its type current first (SetType).
//
// Open databases: the engine works on one current database whose state lives in the
// process-wide descriptors; each open database has a node holding its state while another
// one is current. A file set is one database whatever the spelling of its name: nodes and
// registrations are matched by the canonical POSIX path of the set.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "CDM_LOC.h"
#include "TOLMODB.h"

// ---- Typed-object layer -------------------------------------------------------------
inline constexpr std::int16_t DdOk = 1;
inline constexpr std::int16_t DdFail = 0;
inline constexpr std::int16_t DdUnique = 3;

// Attribute data types (the key order) and flag bits.
inline constexpr std::uint8_t DdTshort = 1;
inline constexpr std::uint8_t DdTlong = 2;
inline constexpr std::uint8_t DdTdouble = 3;
inline constexpr std::uint8_t DdTstring = 4;
inline constexpr std::uint8_t DdTbytes = 5;
inline constexpr std::uint8_t DdFkeyed = 0x40;
inline constexpr std::uint8_t DdFunique = 0x80;
inline constexpr std::uint8_t DdFsizeMask = 0x3f;

inline constexpr int DdMaxAttributes = 128;
inline constexpr std::int16_t DdMaxTypeNumber = 0x7ffe;  // 0x7fff is the end marker's
inline constexpr int DdMaxKeyValue = 255;                // bytes of a keyed value

// Standard types of every database (defined in this order, so numbered 1 to 10).
inline constexpr std::int16_t DdTypeRecord = 1;  // raw record: one variable byte string
inline constexpr std::int16_t DdTypeKey = 2;     // key string -> record number
inline constexpr std::int16_t DdTypeNamed = 3;   // base of user record types: a 21-byte name
inline constexpr int DdStandardTypes = 10;

// FindMatch modes: the relation of the entries taken to the key value.
inline constexpr std::int16_t DdFindLess = 1;
inline constexpr std::int16_t DdFindLessEqual = 2;
inline constexpr std::int16_t DdFindEqual = 3;
inline constexpr std::int16_t DdFindGreaterEqual = 4;
inline constexpr std::int16_t DdFindGreater = 5;

// An attribute descriptor and a type header {own attribute count, base type}.
struct DDATRDEF {
    std::uint8_t dataType;
    std::uint8_t flags;
};
struct DDTYPEHDR {
    std::int16_t count;
    std::int16_t base;
};

// The standard-type tables.
struct DDRECORDDEF {
    DDTYPEHDR header;
    const DDATRDEF *descriptors;
};
extern const DDRECORDDEF DbRecordDefs[DdStandardTypes];
extern const DDATRDEF DbBinaryAtrDefs[1];
extern const DDATRDEF DbKeyedAtrDefs[2];
extern const DDATRDEF DbBaseAtrDefs[1];
extern const DDATRDEF DbKeyedModelAtrDefs[1];
extern const DDATRDEF DbKeyedComponentAtrDefs[1];

// The engine's work entry (switched with the database).
extern std::uint8_t entry[IxEntryMax];

// A conversion routine of ChgType: fills the new set from the old one; 1 or 0.
using DDCONVERT = std::int16_t (*)(VARR **oldSet, VARR **newSet);

// Attribute sets: one byte array per attribute (null: not wanted when reading).
VARR **MakeAtr();  // for the current type
VARR **MakeAtrCount(int count);
void FreeAtr(VARR **set);
int AtrCount(VARR **set);

// An owning attribute set for C++ callers.
class AtrSet {
public:
    AtrSet() = default;
    explicit AtrSet(int count, bool wanted = true);
    AtrSet(AtrSet &&other) noexcept;
    AtrSet &operator=(AtrSet &&other) noexcept;
    AtrSet(const AtrSet &) = delete;
    AtrSet &operator=(const AtrSet &) = delete;
    ~AtrSet();

    VARR **set() { return set_; }
    int count() const { return set_ ? AtrCount(set_) : 0; }
    bool ok() const { return set_ != nullptr; }
    VARR *at(int i) const { return set_[i]; }
    bool want(int i);  // makes attribute i wanted (an empty byte array)
    void drop(int i);  // not wanted
    const std::uint8_t *bytes(int i) const;
    int length(int i) const;  // bytes of attribute i (0 when not wanted)
    bool assign(int i, const void *data, int length);
    std::vector<std::uint8_t> value(int i) const;

private:
    VARR **set_ = nullptr;
};

// Bytes of a byte array and replacing its contents.
std::uint8_t *VarrBytes(VARR *array);
int VarrLength(const VARR *array);
bool VarrAssign(VARR *array, const void *data, int length);
// Pointer lists (element size sizeof(void *)).
VARR *NewPointerList(int capacity);
int PtrCount(const VARR *list);
void *PtrAt(const VARR *list, int index);
bool PtrInsert(VARR *list, int index, void *pointer);
void PtrDelete(VARR *list, int index);

// The key an index entry holds for a value of attribute a of the current type (as an
// object's insertion builds it); false when the value cannot be a key.
bool DdKeyOfValue(int attribute, const VARR *value, std::vector<std::uint8_t> *key);

// Types.
std::int16_t SetType(std::int16_t type);
std::int16_t DefType(DDTYPEHDR header, const DDATRDEF *descriptors, VARR **object);
std::int16_t AddType(DDTYPEHDR header, const DDATRDEF *descriptors, VARR **object);
std::int16_t ReadType(std::int16_t type, DDTYPEHDR *header, DDATRDEF *descriptors, VARR **object);
void MakeType(std::int16_t type, DDTYPEHDR header, const DDATRDEF *descriptors, std::uint8_t *entryBuffer);
void SetUniType(int count);
std::int16_t ChgType(std::int16_t type, DDTYPEHDR header, const DDATRDEF *descriptors, VARR **object,
                     DDCONVERT convert);
std::int16_t ConvType(int attribute, std::int16_t type, DDTYPEHDR header, const DDATRDEF *descriptors,
                      DDCONVERT convert);
std::int16_t ConvObjList(VARR *records, std::int16_t type, DDTYPEHDR header, const DDATRDEF *descriptors,
                         DDCONVERT convert);
// The current type: its number (0: none), attribute count and descriptors.
std::int16_t CurType();
int CurAtrCount();
DDATRDEF CurAtr(int attribute);
// Forgets the current type (after the definition index changed under it).
void ClearCurType();

// Objects.
std::int16_t AddObj(std::int16_t type, VARR **attributes, LONG *recordNumber);
std::int16_t m_ins_obj(std::int16_t type, VARR **attributes, LONG *recordNumber);
std::int16_t GetObj(std::int16_t type, LONG recordNumber, VARR **attributes);
std::int16_t UpdObj(std::int16_t type, LONG recordNumber, VARR **attributes);
std::int16_t DeleteObj(std::int16_t type, LONG recordNumber, VARR **attributes);
std::int16_t DelMatchObj(std::int16_t type, int attribute, VARR *valueArray, const void *rawValue);
std::int16_t FindMatch(std::int16_t type, std::int16_t mode, int attribute, VARR *valueArray,
                       const void *rawValue, VARR *list);
std::int16_t FirstObj(std::int16_t type, int attribute, VARR *valueArray, void *buffer);
std::int16_t LastObj(std::int16_t type, int attribute, VARR *valueArray, void *buffer);
std::int16_t NextObj(VARR *valueArray, void *buffer);
std::int16_t PrevObj(VARR *valueArray, void *buffer);
// Whether the last FirstObj, LastObj, NextObj or PrevObj failed on damage (a block that
// does not read, entries out of order) rather than at the end of the attribute's keys.
bool DdWalkDamaged();
std::int16_t CurInfo(std::int16_t *type, int *attribute, VARR *valueArray, void *buffer, LONG *recordNumber);
std::int16_t IsCurKey(std::int16_t type, int attribute, VARR *valueArray, void *buffer);
std::int16_t GetCur(VARR **attributes);
// Positions on the first entry of the type's attribute whose value is above the value
// (after every equal one) and copies its value; 0 when there is none.
std::int16_t SeekAfterObj(std::int16_t type, int attribute, VARR *valueArray, const void *rawValue,
                          VARR *resultValue, LONG *recordNumber);

// Keys.
std::int16_t m_make_key(std::int16_t type, int attribute, VARR *valueArray, const void *rawValue,
                        LONG recordNumber, std::uint8_t *entryBuffer);
int key_size(int attribute, const void *rawValue);
std::int16_t m_get_key(const std::uint8_t *entryBuffer, std::int16_t *type, int *attribute, VARR *valueArray,
                       void *buffer);
std::int16_t get_key_val(const std::uint8_t *entryBuffer, VARR *valueArray, void *buffer);
int comp_key_val(int attribute, const VARR *a, const VARR *b);
std::int16_t CheckUniqKey(std::int16_t type, int attribute, const VARR *newValue, const VARR *oldValue);
std::int16_t UpdateKey(std::int16_t type, LONG newRecord, LONG oldRecord, int attribute, const VARR *newValue,
                       const VARR *oldValue);

// Index cursor over entries of any kind.
std::int16_t FindAnyFirst();
std::int16_t FindAnyNext();
std::int16_t FindAnyPrev();

// Named objects (type 0 or below; every attribute a variable byte string).
std::int16_t SAddObj(std::int16_t type, const char *name, int count, VARR **attributes);
std::int16_t SGetObj(std::int16_t type, const char *name, int count, VARR **attributes);
std::int16_t SUpdObj(std::int16_t type, const char *name, int count, VARR **attributes);
std::int16_t SDelObj(std::int16_t type, const char *name);
std::int16_t SRenObj(std::int16_t type, const char *name, std::int16_t newType, const char *newName);
std::int16_t SFirstObj(std::int16_t type, char *nameBuffer);
std::int16_t SLastObj(std::int16_t type, char *nameBuffer);
std::int16_t SNextObj(char *nameBuffer);
std::int16_t SPrevObj(char *nameBuffer);
std::int16_t SCurObj(std::int16_t *type, char *nameBuffer);
std::int16_t IsCurType(std::int16_t type);
std::int16_t SFindObj(std::int16_t type, const char *name);
std::int16_t SGetCur(int count, VARR **attributes);
std::int16_t SUpdCur(int count, VARR **attributes);
std::int16_t DelCur();
std::int16_t SRenCur(std::int16_t newType, const char *newName);
std::int16_t make_key(std::int16_t type, const char *name, std::uint8_t *entryBuffer);
std::int16_t get_key(const std::uint8_t *entryBuffer, std::int16_t *type, char *nameBuffer);
inline constexpr int DdMaxName = 255;  // characters of an object name (nameBuffer: 256 bytes)

// ---- Open databases -------------------------------------------------------------------
inline constexpr int DdFileIndex = 0;  // positions in dd_file
inline constexpr int DdFileData = 1;
inline constexpr int DdFileSpace = 2;
inline constexpr int DdFileLog = 3;
inline constexpr int DdFileTrail = 4;
inline constexpr int DdFileDefinition = 5;
inline constexpr int DdFileCount = 6;
extern const char *const base_name[DdFileCount];
extern String dd_file[DdFileCount];

std::int16_t OpenCDM(std::int16_t create, const char *base);
std::int16_t CloseCDM();
std::int16_t m_OpenDD(std::int16_t create, const char *base);
std::int16_t SOpenCDM(std::int16_t create, const char *base, std::int16_t trail);
std::int16_t SaveCDM();
std::int16_t SSaveCDM();
std::int16_t m_CloseDD();
std::int16_t SCloseCDM();
std::int16_t RevertCDM();
// Back to the last save even after blocks were written since (the journal puts the files
// back); every cached block, header and table is read again. 1 or 0.
std::int16_t RollbackCDM();
std::int16_t SFlushCDM();
std::int16_t dd_file_names(const char *base);
void free_names();

// State nodes of the open databases.
struct DDSAVEAREA;
struct DDNODE {
    std::uint8_t inUse;
    DDSAVEAREA *saveArea;
    std::int16_t kind;
    String name;
    std::uint8_t entry[264];
    std::uint8_t currentType[264];
    std::int16_t written;
    std::int16_t reserved;
    std::string canonical;  // the file set's canonical POSIX base path
    bool readOnly;
};
std::int16_t FindDD(const char *base, std::int16_t kind);
std::int16_t MakeCurNode(const char *base, std::uint8_t inUse, std::int16_t kind);
void FreeCurNode();
void StoreDD();
void LoadDD();
void LoadLimDD();

// The canonical POSIX base path of a file set (the directory resolved, the name as found on
// disk for an existing set); false when the name cannot be mapped.
bool DdCanonicalBase(const char *base, std::string *canonical);
// Whether any of the four files of the set exists.
bool DdFileSetExists(const char *base);
// Whether the set has an open node; the current database's base name (null: none).
bool DdIsOpen(const char *base);
const char *DdCurrentBase();
bool DdCurrentReadOnly();
// Number of open nodes.
int DdOpenCount();
// Deletes the files of a set that is not open (the four engine files); false on any failure.
bool DdRemoveFiles(const char *base);
// A closed set whose journal says a change was interrupted is put back to its last save
// (by opening it), and a journal beside no set is removed: the files can then be copied or
// moved on their own. false when that fails.
bool DdRecoverSet(const char *base);

// The registry of databases.
struct DBDATABASEREC {
    String path;
    VARR *recordTypes;
    std::int16_t handle;
    std::int16_t open;
    std::string *canonical;
};
extern VARR *DbDatabaseArray;  // of DBDATABASEREC, null until first use
extern std::int16_t DbNextHandle;
extern std::int16_t DbCurrentHandle;
inline constexpr int DbMaxOpen = 3;

RtnStatus DbOpenSlot(const char *base, SHORT handle);
RtnStatus DbCreateHandle(const char *base, SHORT *handle);
RtnStatus DbDeleteHandle(SHORT handle);
RtnStatus DbOpenHandle(SHORT handle);
RtnStatus DbFindHandleByName(const char *base, SHORT *handle);
RtnStatus DbFindNameByHandle(SHORT handle, const char **base);
RtnStatus DbFindIndexByHandle(SHORT handle, SHORT *index);
RtnStatus DbFindHandleByIndex(SHORT *index, SHORT *handle, const char **base);
// The registration at an index of DbDatabaseArray (null past the end).
DBDATABASEREC *DbRegistrationAt(SHORT index);
int DbRegistrationCount();
