// RESSAVE.cpp: saving a window, dialog or menu into a group of a resource database.
//
// A save never leaves a shortened object or loses the old one: the new object's blocks are
// written first (any item that cannot be stored fails the save before the database
// changes); then the group directory is rewritten with the old entries of the same name
// taken out and the new entry in the place a delete-then-add would give it; only then are
// the old objects' blocks deleted. The whole save is one change of the database: it is
// saved when every step succeeded, and rolled back when any failed.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ADMPRO.h"
#include "RES_LOC.h"
#include "TOLMODB.h"

using namespace resfmt;

namespace {

void reportName(const char *resName)
{
    char text[120];
    std::snprintf(text, sizeof text, "(ResSave) Resource name missing or longer than %d characters: %.40s",
                  static_cast<int>(kEntNameSize - 1), resName ? resName : "");
    AdmTolmoError(text, AdmSevCritical);
}

// Puts the new entry into the group's directory, taking out every object of the same name;
// the old objects' first blocks go to *oldChains. -1 when the store refused a write.
RtnStatus replaceEntry(const std::string &key, LONG first, const ResDirEntry &entry, std::vector<LONG> *oldChains)
{
    std::vector<LONG> recs;
    resDirChain(first, &recs);
    std::vector<ResDirRecord> dirs(recs.size());
    std::vector<bool> changed(recs.size(), false);
    const char *names[] = {entry.name};
    for (std::size_t d = 0; d < recs.size(); ++d) {
        if (!resReadDir(recs[d], &dirs[d])) {
            recs.resize(d);  // the chain ends at an unreadable record
            break;
        }
        for (int i = 0; i < dirs[d].count;) {
            bool badClass;
            if (resEntryNamed(dirs[d].entries[i], names, &badClass)) {
                oldChains->push_back(dirs[d].entries[i].firstBlock);
                resRemoveEntry(&dirs[d], i);
                changed[d] = true;
            } else {
                ++i;
            }
        }
    }
    dirs.resize(recs.size());
    changed.resize(recs.size());
    std::size_t place = 0;
    while (place < dirs.size() && dirs[place].count >= kDirMaxEntries)
        ++place;
    if (place < dirs.size()) {
        dirs[place].entries[dirs[place].count++] = entry;
        changed[place] = true;
    } else {
        ResDirRecord fresh;
        fresh.count = 1;
        fresh.entries[0] = entry;
        LONG rec = resAddDir(fresh);
        if (!rec)
            return RtnError;
        if (dirs.empty()) {
            // Nothing of the directory could be read: the group key moves to the new record.
            if (!btDeleteKey(key.c_str()) || !btAddKey(key.c_str(), rec)) {
                blkDeleteNativeRec(rec);
                return RtnError;
            }
            return RtnOk;
        }
        dirs.back().next = rec;
        changed.back() = true;
    }
    RtnStatus result = RtnOk;
    for (std::size_t d = 0; d < dirs.size(); ++d)
        if (changed[d] && !resWriteDir(recs[d], dirs[d]))
            result = RtnError;
    return result;
}

template <class Record>
RtnStatus saveObject(const char *database, const char *group, const Record *record, SHORT sysClass,
                     Handle (*write)(const Record *))
{
    if (!record)
        return RtnOk;
    if (!group || !record->resName || !*record->resName || std::strlen(record->resName) > kEntNameSize - 1) {
        reportName(record->resName);
        return RtnError;
    }
    ResWaitPointer wait;
    if (resOpenDb(database, false) != ResOpen::Ok)
        return RtnError;
    std::string groupName = resUpperGroup(group);
    std::string key = resGroupKey(groupName);
    if (key.empty())
        return RtnError;
    DbAtomicChange change;
    if (!change)
        return RtnError;

    blkStartBlks();
    Handle root = write(record);
    LONG firstBlock = root ? blkFlushBlk(root) : 0;
    if (!firstBlock) {
        blkUnloadBlkBlks();
        return RtnError;
    }
    ResDirEntry entry{};
    entry.sysClass = sysClass;
    std::strncpy(entry.name, record->resName, kEntNameSize - 1);
    entry.firstBlock = firstBlock;

    LONG first = btSearchKey(key.c_str());
    if (!first) {
        ResDirRecord dir;
        dir.count = 1;
        dir.entries[0] = entry;
        LONG rec = resAddDir(dir);
        if (!rec || !btAddKey(key.c_str(), rec)) {
            return RtnError;  // rolled back
        }
        return change.commit();
    }
    std::vector<LONG> oldChains;
    if (replaceEntry(key, first, entry, &oldChains) != RtnOk)
        return RtnError;
    // A damaged old object loses what of it can be reached; that does not stop the save,
    // but a refused delete does (its blocks would stay behind).
    for (LONG chain : oldChains) {
        bool refused = false;
        blkDeleteDbRecs(chain, &refused);
        if (refused)
            return RtnError;
    }
    return change.commit();
}

}  // namespace

RtnStatus ResSaveWindow(const char *database, const char *group, const WNDREC *window)
{
    return saveObject(database, group, window, SysClassTwindow, savSaveWindow);
}

RtnStatus ResSaveDialog(const char *database, const char *group, const DLGREC *dialog)
{
    return saveObject(database, group, dialog, SysClassTdialog, savSaveDialog);
}

RtnStatus ResSaveMenu(const char *database, const char *group, const MNUREC *menu)
{
    return saveObject(database, group, menu, SysClassTmenu, savSaveMenu);
}
