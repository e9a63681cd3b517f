// RES_LOC.h: the resource store's private interfaces: the block store, raw records of the
// keyed record store, the stored-form reader and writer, and small helpers shared by the
// store's files.
#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "MEMPRO.h"
#include "RESFMT.h"
#include "RES_PRO.h"
#include "TOLMO.h"

// ---- Block store (RESBLK.cpp) -----------------------------------------------------------------
RtnStatus blkInitialize(LONG argument);
RtnStatus blkTerminate();
void blkInitBlk(std::span<std::uint8_t, resfmt::kBlkSize> block);
// Starts a new object: one new block, which receives the items.
void blkStartBlks();
// Stores a record item or a text item; 0 when it was refused (too large, too many blocks),
// which is reported and marks the object as failed. An empty or null text gives 0 and is
// not a failure.
resfmt::Handle blkMakeDbRec(std::span<const std::uint8_t> bytes);
resfmt::Handle blkMakeDbString(const char *text);
// True once an item of the object being written was refused.
bool blkFailed();
// Rewrites, or reads back, a record item of the object being written (same size).
bool blkWriteDbRec(resfmt::Handle h, std::span<const std::uint8_t> bytes);
bool blkReadBackRec(resfmt::Handle h, std::span<std::uint8_t> dest);
// Writes the blocks, last to first, as database records; the first block's record number,
// or 0 (nothing left behind) when the object failed or the store refused a record.
LONG blkFlushBlk(resfmt::Handle root);
// The number of blocks of the object being written.
std::size_t blkBlockCount();
// Reads an object's chain; its root handle, or 0 for a missing or damaged chain.
resfmt::Handle blkLoadBlkBlks(LONG firstRecord);
void blkUnloadBlkBlks();
// A record item of the loaded object: a view of its stored bytes, or a copy of up to
// dest.size() bytes with the rest zero-filled. False for a bad handle or item.
bool blkGetRecView(resfmt::Handle h, std::span<const std::uint8_t> *bytes);
bool blkGetRec(resfmt::Handle h, std::span<std::uint8_t> dest);
// A text item of the loaded object, inside the block; null for a bad handle or item.
const char *blkFindStr(resfmt::Handle h);
// Deletes every block record of an object's chain; -1 when the chain was damaged or a
// delete was refused. refused, when given, tells which: the store refused to delete a block
// it reached (a damaged link only ends the walk).
RtnStatus blkDeleteDbRecs(LONG firstRecord, bool *refused = nullptr);
void encodePassword(std::span<const std::uint8_t, resfmt::kDirPasswordSize> source,
                    std::span<std::uint8_t, resfmt::kDirPasswordSize> destination);
void decodePassword(std::span<const std::uint8_t, resfmt::kDirPasswordSize> source,
                    std::span<std::uint8_t, resfmt::kDirPasswordSize> destination);

// ---- Raw records of the keyed record store (RESDB.cpp) -------------------------------------------
// The one place that talks to the store's records. Failures are reported by the store;
// a record that is missing or larger than the buffer gives -1 and leaves the buffer alone.
LONG blkAddNativeRec(std::span<const std::uint8_t> bytes);
long blkReadNativeRec(LONG record, std::span<std::uint8_t> dest);
LONG blkWriteNativeRec(LONG record, std::span<const std::uint8_t> bytes);
bool blkDeleteNativeRec(LONG record);

// Opening a resource database for one operation: by name (and, for loads, in the program's
// directory), then the version test.
enum class ResOpen { Ok, NotOpened, BadVersion };
ResOpen resOpenDb(const char *database, bool searchProgramDir);
// The version text of the database that resOpenDb refused last ("" when it had none or it
// could not be read), for a report that says why.
const std::string &resRefusedVersion();
// Items and actions of an unknown type that the readers met (and kept as they are), counted
// since the last reset, so that a load can say which database holds them.
extern int resDroppedParts;
void resCloseDb();
// The group key (ESC "RS" group) and its record number (0 when absent).
std::string resGroupKey(std::string_view group);
LONG resFindGroup(std::string_view group);
// A group name in upper case (a copy).
std::string resUpperGroup(const char *group);

// Shows the wait pointer for the life of the guard.
class ResWaitPointer {
public:
    ResWaitPointer();
    ~ResWaitPointer();
    ResWaitPointer(const ResWaitPointer &) = delete;
    ResWaitPointer &operator=(const ResWaitPointer &) = delete;
};

// ---- Directory records (RESDB.cpp, RESDEL.cpp) ---------------------------------------------------------------
struct ResDirEntry {
    SHORT sysClass;
    char name[resfmt::kEntNameSize];
    LONG firstBlock;
};
struct ResDirRecord {
    ResDirRecord();  // a new record: no entries, the placeholder password field
    LONG next = 0;
    SHORT count = 0;
    std::array<std::uint8_t, resfmt::kDirPasswordSize> password;
    ResDirEntry entries[resfmt::kDirMaxEntries]{};
};
// Reads one directory record; false when it is missing or damaged (count out of range).
bool resReadDir(LONG record, ResDirRecord *dir);
bool resWriteDir(LONG record, const ResDirRecord &dir);
LONG resAddDir(const ResDirRecord &dir);
// The records of a group's directory chain in order; false when the chain is damaged
// (a loop, a missing record). The records read before the damage are still given.
bool resDirChain(LONG first, std::vector<LONG> *records);

// True when the object of the entry carries one of the names in its top record (a damaged
// object: in its entry). An object of a bad class is reported, sets *badClass and never
// matches.
bool resEntryNamed(const ResDirEntry &e, std::span<const char *const> names, bool *badClass);
// Removes entry i of a directory record, moving the later entries up.
void resRemoveEntry(ResDirRecord *dir, int i);

// ---- Stored forms (RESFORM.cpp) ---------------------------------------------------------------
// Writers store an object's records into the block store (started by the caller) and give
// the top record's handle; 0 when something could not be stored.
resfmt::Handle savSaveWindow(const WNDREC *window);
resfmt::Handle savSaveDialog(const DLGREC *dialog);
resfmt::Handle savSaveMenu(const MNUREC *menu);
// Readers build a new record from the loaded object whose top record the root names.
// Null, after a report naming the object (what), when the object is damaged or its class
// is not a window, dialog or menu; the class of the top record goes to *sysClass (0 when
// unreadable).
void *loadObject(resfmt::Handle root, SHORT *sysClass, const char *what);
// Frees a loaded window, dialog or menu with its contents.
void resFreeObject(SHORT sysClass, void *record);
// The resource name held in the top record of the loaded object (empty when none).
bool loadTopName(resfmt::Handle root, SHORT *sysClass, std::string *name);

// ---- Loader (RESLOAD.cpp) ---------------------------------------------------------------------------
// Loads every object of a group's directory chain into the lists (registries when the
// lists are the registries), each carrying the group name; the number loaded.
int loadResList(LONG firstDirectoryRecord, const char *group, WNDREC ***windows, DLGREC ***dialogs,
                MNUREC ***menus);

// ---- Helpers (RESCOPY.cpp) ----------------------------------------------------------------------------
// A new zero-filled record.
template <class T>
T *resNew()
{
    return static_cast<T *>(MemCalloc(1, sizeof(T)));
}
// A new registry-shaped list: type 9, one pointer per element, slot 0 a null entry.
void *resNewPointerList();
// Appends a pointer to such a list.
void resAppendPointer(void *listAddr, void *record);
// Frees an owned text unless it is the shared empty text, and clears the field.
void resFreeText(String *text);

// ---- Field accessors shared by copy, free, save and load ----------------------------------------
// The children of a container item, read-only.
inline const DLGITMCHILDREN *resItmChildren(const DLGITMREC *item)
{
    return DlgItmChildren(const_cast<DLGITMREC *>(item));
}
inline const MNUITMCHILDREN *resMnuItmChildren(const MNUITMREC *item)
{
    return MnuItmChildren(const_cast<MNUITMREC *>(item));
}
