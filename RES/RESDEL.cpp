// RESDEL.cpp: deleting objects and groups of a resource database, and listing the names of
// its groups and of a group's objects.
#include <cstring>
#include <string>
#include <vector>

#include "ADMPRO.h"
#include "DBGPRO.h"
#include "MEMPRO.h"
#include "RES_LOC.h"
#include "TOLMODB.h"

using namespace resfmt;

// ---- Matching objects by name --------------------------------------------------------------------

bool resEntryNamed(const ResDirEntry &e, std::span<const char *const> names, bool *badClass)
{
    *badClass = false;
    std::string name;
    SHORT sysClass = 0;
    Handle root = blkLoadBlkBlks(e.firstBlock);
    bool readable = root && loadTopName(root, &sysClass, &name);
    blkUnloadBlkBlks();
    if (readable && sysClass != SysClassTwindow && sysClass != SysClassTdialog && sysClass != SysClassTmenu) {
        AdmTolmoError("(DeleteResourceObject) Bad resource type", AdmSevCritical);
        *badClass = true;
        return false;
    }
    // A damaged object has no readable top record: its directory entry names it.
    const std::string &held = readable ? name : std::string(e.name);
    for (const char *n : names)
        if (n && held == n)
            return true;
    return false;
}

// Removes entry i of a directory record, moving the later entries up.
void resRemoveEntry(ResDirRecord *dir, int i)
{
    for (int j = i; j + 1 < dir->count; ++j)
        dir->entries[j] = dir->entries[j + 1];
    --dir->count;
    dir->entries[dir->count] = ResDirEntry{};
}

RtnStatus DeleteResourceObject(LONG firstDirectoryRecord, SHORT count, const char *const *names)
{
    if (!names || count <= 0)
        return RtnOk;
    std::span<const char *const> wanted(names, static_cast<std::size_t>(count));
    std::vector<LONG> chain;
    resDirChain(firstDirectoryRecord, &chain);
    RtnStatus result = RtnOk;
    for (LONG rec : chain) {
        ResDirRecord dir;
        if (!resReadDir(rec, &dir))
            continue;
        bool changed = false;
        for (int i = 0; i < dir.count;) {
            bool badClass;
            if (resEntryNamed(dir.entries[i], wanted, &badClass)) {
                // A damaged object goes as far as it is readable; a refused delete fails.
                bool refused = false;
                blkDeleteDbRecs(dir.entries[i].firstBlock, &refused);
                if (refused)
                    result = RtnError;
                resRemoveEntry(&dir, i);  // the entry now at i is examined next
                changed = true;
            } else {
                ++i;
            }
        }
        if (changed && !resWriteDir(rec, dir))
            result = RtnError;
    }
    return result;
}

RtnStatus DeleteResourceGroup(LONG firstDirectoryRecord)
{
    std::vector<LONG> chain;
    RtnStatus result = resDirChain(firstDirectoryRecord, &chain) ? RtnOk : RtnError;
    for (LONG rec : chain) {
        ResDirRecord dir;
        if (resReadDir(rec, &dir))
            for (int i = 0; i < dir.count; ++i) {
                bool refused = false;
                blkDeleteDbRecs(dir.entries[i].firstBlock, &refused);
                if (refused)
                    result = RtnError;
            }
        if (!blkDeleteNativeRec(rec))
            result = RtnError;
    }
    return result;
}

RtnStatus ResDeleteResourceGroup(const char *database, const char *group)
{
    if (!group || resOpenDb(database, false) != ResOpen::Ok)
        return RtnError;
    std::string name = resUpperGroup(group);
    LONG first = resFindGroup(name);
    if (!first)
        return RtnError;
    // The group goes whole or stays whole. A damaged directory chain loses what of it can be
    // reached; the key then takes the rest out of sight.
    DbAtomicChange change;
    if (!change)
        return RtnError;
    DeleteResourceGroup(first);
    if (!btDeleteKey(resGroupKey(name).c_str()))
        return RtnError;
    return change.commit();
}

RtnStatus ResDeleteResourceObject(const char *database, const char *group, const char *name)
{
    if (!group || !name || resOpenDb(database, false) != ResOpen::Ok)
        return RtnError;
    LONG first = resFindGroup(resUpperGroup(group));
    if (!first)
        return RtnError;
    const char *names[] = {name};
    DbAtomicChange change;
    if (!change || DeleteResourceObject(first, 1, names) != RtnOk)
        return RtnError;
    return change.commit();
}

// ---- Listing -------------------------------------------------------------------------------------------

namespace {

void appendName(String **list, const char *name, const char *format)
{
    String text = nullptr;
    if (VarCopyMemoryVariable(DataTstring, &name, format, DataTstring, &text, 0) != RtnOk || !text)
        return;
    if (text == NULL_CHARARRAY)
        text = MemStrDup("");
    MemListInsert(list, MemListMaxEntries, &text);
}

// Opens for listing: 0, or the list function's negative code.
SHORT openForList(const char *database)
{
    switch (resOpenDb(database, false)) {
    case ResOpen::Ok: return 0;
    case ResOpen::NotOpened: return ResListNoDatabase;
    case ResOpen::BadVersion: return ResListBadVersion;
    }
    return ResListNoDatabase;
}

}  // namespace

SHORT ResRetrieveGroupNames(const char *database, const char *format, String **list)
{
    if (!list)
        return ResListNoName;
    *list = static_cast<String *>(MemListMalloc(DataTstring, 10, 0));
    if (!database)
        return ResListNoName;
    if (SHORT code = openForList(database))
        return code;
    SHORT level = DbgSuppressEditor;
    DbgQuerySuppression(&level);
    char key[btKeyBufferSize] = {};
    LONG rec = btFirstKey(key);
    if (rec == 0)
        return ResListNoGroup;
    std::string previous;
    for (; rec != 0; rec = btNextKey(key)) {
        if (!previous.empty() && previous == key)
            break;
        previous = key;
        if (!btTestKeyType(key, kGroupKeyType))
            continue;
        char name[btKeyBufferSize] = {};
        btStripEscFromKey(key, name);
        if (!DbgIsNameSuppressed(name, level))
            appendName(list, name, format);
    }
    return MemListCount(*list);
}

SHORT ResRetrieveObjectNames(const char *database, const char *group, SHORT sysClass, const char *format,
                             String **list)
{
    if (!list)
        return ResListNoName;
    *list = static_cast<String *>(MemListMalloc(DataTstring, 10, 0));
    if (!database || !group)
        return ResListNoName;
    if (SHORT code = openForList(database))
        return code;
    LONG first = resFindGroup(resUpperGroup(group));
    if (!first)
        return ResListNoGroup;
    SHORT level = DbgSuppressEditor;
    DbgQuerySuppression(&level);
    std::vector<LONG> chain;
    resDirChain(first, &chain);
    for (LONG rec : chain) {
        ResDirRecord dir;
        if (!resReadDir(rec, &dir))
            continue;
        for (int i = 0; i < dir.count; ++i) {
            const ResDirEntry &e = dir.entries[i];
            if ((sysClass == -1 || e.sysClass == sysClass) && !DbgIsNameSuppressed(e.name, level))
                appendName(list, e.name, format);
        }
    }
    return MemListCount(*list);
}
