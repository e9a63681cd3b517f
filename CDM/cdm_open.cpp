// cdm_open.cpp: open databases: the file set of a database, opening, saving, reverting and
// closing it, the switching between several open databases, and the registry that gives
// databases handles and keeps at most three of them open.
//
// File set of base name B: B.idx object index, B.dat data file, B.inf space table, B.err
// checker log, B.trl command trail, B.dfn definition index (dd_file, in this order).
//
// One database is current: its state sits in the process-wide descriptors (ixd, def_ix,
// dt), the names dd_file, the work entry, the current type def_entry and saved_dd. Every
// open database has a node; switching moves the current state into its node and another's
// out of its node, so each database's descriptors, caches, tables and names have exactly
// one holder and nothing is ever freed or written through globals that alias another
// database. `loaded` says whether the globals hold the current node's state; while it is
// clear they hold none, and no engine operation runs (they fail until a database is opened
// or switched to).
//
// A file set is one database whatever the spelling of its name: nodes and registrations
// carry the canonical POSIX base path (the directory resolved through symbolic links, the
// name as found on disk), and lookups compare that. Two spellings therefore never get two
// nodes with two caches writing the same files.
//
// A save writes nothing when nothing changed since the last one: no block was written, no
// cached block is changed, and the index headers and the space table are as their files
// hold them. Opening and closing write nothing either. A set whose files cannot be written
// opens for reading; a save of changes to it fails and leaves the files as they are.
//
// The registry (DbDatabaseArray) gives each database a handle from 1, never reused. A
// registration counts as open while its file set has a node; closing a database clears the
// current handle when it named it, so no handle ever names a closed database.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CDM_DICT.h"
#include "ADMPRO.h"
#include "MEMPRO.h"
#include "SYSPRO.h"

IXDESC ixd{-1, nullptr, nullptr, nullptr, nullptr, {}, 0, 0, 0, {}, 0, nullptr, 0, 0};
IXDESC def_ix{-1, nullptr, nullptr, nullptr, nullptr, {}, 0, 0, 0, {}, 0, nullptr, 0, 0};
const char *const base_name[DdFileCount] = {".idx", ".dat", ".inf", ".err", ".trl", ".dfn"};
String dd_file[DdFileCount] = {};

VARR *DbDatabaseArray = nullptr;
std::int16_t DbNextHandle = 1;
std::int16_t DbCurrentHandle = 0;

// The part of a database's state that switching stores and loads.
struct DDSAVEAREA {
    IXDESC ixd;
    IXDESC def_ix;
    DTDESC dt;
    String names[DdFileCount];
    CDMJOURNAL *journal;
};

namespace {

VARR *dd_node = nullptr;      // DDNODE pointers, in order of opening
std::int16_t cur_nd_ind = -1;  // the current node, -1 for none
bool loaded = false;           // the globals hold the current node's state
bool namedOnly = false;        // the globals hold a database opened by SOpenCDM
bool closing = false;          // CloseCDM saves and closes the globals of a removed node
bool currentReadOnly = false;  // the current database's files cannot be written

DDNODE *node(int index) { return static_cast<DDNODE *>(PtrAt(dd_node, index)); }
int nodeCount() { return PtrCount(dd_node); }
DDNODE *currentNode() { return cur_nd_ind >= 0 && cur_nd_ind < nodeCount() ? node(cur_nd_ind) : nullptr; }

constexpr const char *SetFiles[] = {".idx", ".dfn", ".dat", ".inf"};

std::string fileOf(const char *base, const char *extension) { return std::string(base) + extension; }

bool indexChanged(const IXDESC &d)
{
    if (d.file < 0 || !d.cache)
        return false;
    for (std::int16_t i = 0; i < d.cache->count; ++i)
        if ((*VarrAt<std::uint8_t *>(d.cache, i))[IxBlkChanged] != 0)
            return true;
    return false;
}

bool dataChanged()
{
    if (!dt.cache)
        return false;
    for (std::int16_t i = 0; i < dt.cache->count; ++i)
        if (VarrAt<DTCACHE>(dt.cache, i)->changed)
            return true;
    return false;
}

// No block written since the last save, none changed in a cache, and the index headers
// and the space table as their files hold them.
bool nothingToWrite()
{
    return !saved_dd && !indexChanged(ixd) && !indexChanged(def_ix) && !dataChanged() &&
           (ixd.file < 0 || !IxHeaderChanged(&ixd)) && (def_ix.file < 0 || !IxHeaderChanged(&def_ix)) &&
           !DtSpaceChanged();
}

void closedDescriptor(IXDESC *d)
{
    *d = IXDESC{};
    d->file = -1;
}

// The process-wide state of no database: closed descriptors, no names, no type.
void clearGlobals()
{
    closedDescriptor(&ixd);
    closedDescriptor(&def_ix);
    dt = DtClosedDesc();
    for (String &name : dd_file)
        name = nullptr;
    std::memset(entry, 0, sizeof entry);
    ClearCurType();
    saved_dd = 0;
    currentReadOnly = false;
    cdm_jnl = nullptr;
}

void clearSaveArea(DDSAVEAREA *s)
{
    closedDescriptor(&s->ixd);
    closedDescriptor(&s->def_ix);
    s->dt = DtClosedDesc();
    for (String &name : s->names)
        name = nullptr;
    s->journal = nullptr;
}

// The registrations of a closed file set are not open, and the current handle names no
// closed database.
void closedInRegistry(const std::string &canonical)
{
    for (int i = 0; i < DbRegistrationCount(); ++i) {
        DBDATABASEREC *reg = DbRegistrationAt(static_cast<SHORT>(i));
        if (reg->canonical && *reg->canonical == canonical) {
            reg->open = 0;
            if (DbCurrentHandle == reg->handle)
                DbCurrentHandle = 0;
        }
    }
}

bool isOpenCanonical(const std::string &canonical)
{
    for (int i = 0; i < nodeCount(); ++i)
        if (node(i)->canonical == canonical)
            return true;
    return false;
}

void reportOpen(JnlOpenResult result, const char *base)
{
    std::string text;
    if (result == JnlOpenResult::Busy)
        text = std::string("The database ") + base +
               " is open in another program that may change it; it cannot be opened here until that program closes it.";
    else if (result == JnlOpenResult::HotReadOnly)
        text = std::string("The database ") + base +
               " was left in the middle of a change and its files cannot be written here; open it once in a "
               "program that may write them, which puts back its last saved state.";
    else
        text = std::string("The database ") + base + " could not be put back to its last saved state.";
    AdmTolmoError(text.c_str(), AdmSevSerious);
}

// Locks the set and puts back its last saved state when a change was interrupted. The new
// journal becomes the current one.
bool openJournal(const char *base, bool writable, bool withDefinition)
{
    const char *paths[JnlFileCount] = {dd_file[DdFileIndex], withDefinition ? dd_file[DdFileDefinition] : nullptr,
                                       dd_file[DdFileData], dd_file[DdFileSpace]};
    CDMJOURNAL *journal = nullptr;
    JnlOpenResult result = JnlOpen(paths, writable, &journal);
    if (result != JnlOpenResult::Ok) {
        reportOpen(result, base);
        return false;
    }
    cdm_jnl = journal;
    return true;
}

// The set's files as opened: their lengths now are the saved ones.
void attachJournal()
{
    JnlAttach(cdm_jnl, JnlIndex, ixd.file);
    JnlAttach(cdm_jnl, JnlDefinition, def_ix.file);
    JnlAttach(cdm_jnl, JnlData, dt.dataFile);
    JnlAttach(cdm_jnl, JnlSpace, dt.spaceFile);
}

void closeJournal()
{
    JnlClose(cdm_jnl);
    cdm_jnl = nullptr;
}

// A new object index, made before the set is locked (the lock lives on it). A journal left
// beside files that are gone belongs to no set any more.
bool createIndexFirst()
{
    if (SysFileExists(dd_file[DdFileIndex]))
        return true;
    std::string journal = std::string(dd_file[DdFileIndex], std::strlen(dd_file[DdFileIndex]) - 4) + ".jnl";
    if (SysFileExists(journal.c_str()) && SysFileRemove(journal.c_str()) != RtnOk)
        return false;
    IXDESC fresh{};
    return creatix(dd_file[DdFileIndex], &fresh, dume, ndum) == 0;
}

}  // namespace

// ---- File names and canonical paths ----------------------------------------------------

namespace {

// The base name as the set's files spell it on disk (the first of them that exists), so that
// files added later (log, trail, journal) stand beside the others under the same name. The
// spelling found differs from the caller's in case only.
std::string setSpelling(const char *base)
{
    std::string spelled = base;
    for (const char *extension : SetFiles) {
        std::string native;
        if (SysMapPath(fileOf(base, extension).c_str(), &native) != RtnOk)
            break;
        if (!SysFileExists(fileOf(base, extension).c_str()))
            continue;
        std::string name = native.substr(native.find_last_of('/') + 1);
        std::size_t stem = name.size() - std::strlen(extension);
        if (name.size() > std::strlen(extension) && stem <= spelled.size())
            spelled.replace(spelled.size() - stem, stem, name, 0, stem);
        break;
    }
    return spelled;
}

}  // namespace

std::int16_t dd_file_names(const char *base)
{
    free_names();
    if (!base)
        return DdFail;
    std::string spelled = setSpelling(base);
    for (int i = 0; i < DdFileCount; ++i)
        dd_file[i] = MemStrDup(fileOf(spelled.c_str(), base_name[i]).c_str());
    return DdOk;
}

void free_names()
{
    chk_close_log();
    for (String &name : dd_file) {
        MemFree(name);
        name = nullptr;
    }
}

bool DdCanonicalBase(const char *base, std::string *canonical)
{
    canonical->clear();
    if (!base || !*base)
        return false;
    std::string native;
    if (SysMapPath(fileOf(base, base_name[DdFileIndex]).c_str(), &native) != RtnOk || native.size() < 5)
        return false;
    std::string name = native.substr(native.find_last_of('/') + 1);
    std::string directory = native.substr(0, native.size() - name.size());
    if (name.size() <= 4)
        return false;
    name.erase(name.size() - 4);  // the extension, as found
    char *real = realpath(directory.empty() ? "/" : directory.c_str(), nullptr);
    if (!real)
        return false;
    *canonical = real;
    std::free(real);
    if (canonical->empty() || canonical->back() != '/')
        *canonical += '/';
    *canonical += name;
    return true;
}

bool DdFileSetExists(const char *base)
{
    if (!base)
        return false;
    for (const char *extension : SetFiles)
        if (SysFileExists(fileOf(base, extension).c_str()))
            return true;
    return false;
}

bool DdIsOpen(const char *base)
{
    std::string canonical;
    return DdCanonicalBase(base, &canonical) && isOpenCanonical(canonical);
}

const char *DdCurrentBase()
{
    if (namedOnly || closing)
        return dd_file[DdFileIndex];
    DDNODE *n = loaded ? currentNode() : nullptr;
    return n ? n->name : nullptr;
}

bool DdCurrentReadOnly() { return currentReadOnly; }

int DdOpenCount() { return nodeCount(); }

bool DdRemoveFiles(const char *base)
{
    if (!base || DdIsOpen(base))
        return false;
    bool ok = true;
    for (const char *extension : SetFiles) {
        std::string file = fileOf(base, extension);
        if (SysFileExists(file.c_str()) && SysDeleteFile(file.c_str()) != RtnOk)
            ok = false;
    }
    // A journal left beside the set would be applied to whatever takes its name next.
    std::string journal = fileOf(base, ".jnl");
    if (SysFileExists(journal.c_str()) && SysFileRemove(journal.c_str()) != RtnOk)
        ok = false;
    return ok;
}

bool DdRecoverSet(const char *base)
{
    if (!base || DdIsOpen(base) || !SysFileExists(fileOf(base, ".jnl").c_str()))
        return true;
    if (!SysFileExists(fileOf(base, ".idx").c_str()))
        return SysFileRemove(fileOf(base, ".jnl").c_str()) == RtnOk;
    return OpenCDM(0, base) == DdOk && CloseCDM() == DdOk;
}

// ---- Nodes -----------------------------------------------------------------------------------

std::int16_t FindDD(const char *base, std::int16_t kind)
{
    std::string canonical;
    if (!DdCanonicalBase(base, &canonical))
        return -1;
    for (int i = nodeCount() - 1; i >= 0; --i)
        if (node(i)->kind == kind && node(i)->saveArea && node(i)->canonical == canonical)
            return static_cast<std::int16_t>(i);
    return -1;
}

std::int16_t MakeCurNode(const char *base, std::uint8_t inUse, std::int16_t kind)
{
    if (!dd_node)
        dd_node = NewPointerList(2);
    auto *n = new DDNODE{};
    n->inUse = inUse;
    n->saveArea = new DDSAVEAREA{};
    n->kind = kind;
    n->name = MemStrDup(base);
    DdCanonicalBase(base, &n->canonical);
    if (!dd_node || !PtrInsert(dd_node, nodeCount(), n)) {
        MemFree(n->name);
        delete n->saveArea;
        delete n;
        return DdFail;
    }
    cur_nd_ind = static_cast<std::int16_t>(nodeCount() - 1);
    return DdOk;
}

void FreeCurNode()
{
    DDNODE *n = currentNode();
    if (!n)
        return;
    delete n->saveArea;
    MemFree(n->name);
    delete n;
    PtrDelete(dd_node, cur_nd_ind);
    --cur_nd_ind;
    if (cur_nd_ind < 0 && nodeCount() > 0)
        cur_nd_ind = 0;
    if (nodeCount() == 0) {
        fre_ar(dd_node);
        dd_node = nullptr;
        cur_nd_ind = -1;
    }
}

// Switching moves a database's state whole: after StoreDD the node alone holds it and the
// globals hold none (so nothing reached through them can free or write another database's
// caches, tables, mirrors or names); after LoadDD the globals alone hold it.
void StoreDD()
{
    DDNODE *n = currentNode();
    if (!n)
        return;
    DDSAVEAREA *s = n->saveArea;
    s->ixd = ixd;
    s->def_ix = def_ix;
    s->dt = dt;
    for (int i = 0; i < DdFileCount; ++i)
        s->names[i] = dd_file[i];
    s->journal = cdm_jnl;
    std::memcpy(n->entry, entry, sizeof n->entry);
    std::memcpy(n->currentType, def_entry, sizeof n->currentType);
    n->written = saved_dd;
    n->readOnly = currentReadOnly;
    clearGlobals();
}

void LoadLimDD()
{
    DDNODE *n = currentNode();
    if (!n)
        return;
    DDSAVEAREA *s = n->saveArea;
    ixd = s->ixd;
    def_ix = s->def_ix;
    dt = s->dt;
    for (int i = 0; i < DdFileCount; ++i)
        dd_file[i] = s->names[i];
    cdm_jnl = s->journal;
    clearSaveArea(s);
}

void LoadDD()
{
    DDNODE *n = currentNode();
    if (!n)
        return;
    LoadLimDD();
    std::memcpy(entry, n->entry, sizeof n->entry);
    std::memcpy(def_entry, n->currentType, sizeof n->currentType);
    saved_dd = n->written;
    currentReadOnly = n->readOnly;
}

// ---- Opening, saving, reverting, closing ------------------------------------------------------

std::int16_t m_OpenDD(std::int16_t create, const char *base)
{
    saved_dd = 0;
    trl_on = 0;
    if (!base || dd_file_names(base) != DdOk)
        return DdFail;
    // Without creation every file must be there: a missing data or space file would be
    // made empty under a live index, which is no database.
    if (!create)
        for (const char *extension : SetFiles)
            if (!SysFileExists(fileOf(base, extension).c_str())) {
                free_names();
                return DdFail;
            }
    currentReadOnly = false;
    for (const char *extension : SetFiles) {
        std::string file = fileOf(base, extension);
        if (SysFileExists(file.c_str()) && !SysFileWritable(file.c_str()))
            currentReadOnly = true;
    }
    if ((create && !createIndexFirst()) || !openJournal(base, !currentReadOnly, true)) {
        free_names();
        return DdFail;
    }
    if (!init_ix_file(create, dd_file[DdFileIndex], &ixd, comp_entry, size_entry)) {
        closedDescriptor(&ixd);
        closeJournal();
        free_names();
        return DdFail;
    }
    if (!init_ix_file(create, dd_file[DdFileDefinition], &def_ix, comp_def_entry, size_def_entry)) {
        closeix(&ixd);
        closedDescriptor(&ixd);
        closedDescriptor(&def_ix);
        closeJournal();
        free_names();
        return DdFail;
    }
    if (!init_dt(dd_file[DdFileData], dd_file[DdFileSpace])) {
        closeix(&def_ix);
        closeix(&ixd);
        closedDescriptor(&ixd);
        closedDescriptor(&def_ix);
        closeJournal();
        free_names();
        return DdFail;
    }
    // Files made by this open are durable by name before anything relies on them.
    if (create)
        SysFileSyncDirectory(dd_file[DdFileIndex]);
    attachJournal();
    // A file that turned out not to open for writing makes the set read-only as well.
    if (ixd.readOnly || def_ix.readOnly || dt.readOnly)
        currentReadOnly = true;
    ClearCurType();
    std::memset(entry, 0, sizeof entry);
    saved_dd = 0;
    return DdOk;
}

std::int16_t OpenCDM(std::int16_t create, const char *base)
{
    if (!base || !*base)
        return DdFail;
    if (namedOnly)
        return DdFail;  // a named-object database is open in the globals
    if (!dd_node)
        dd_node = NewPointerList(2);
    else if (loaded)
        StoreDD();
    std::int16_t found = FindDD(base, 0);
    if (found >= 0) {
        cur_nd_ind = found;
        LoadDD();
        loaded = true;
        return DdOk;
    }
    loaded = false;
    ClearCurType();
    if (MakeCurNode(base, 1, 0) != DdOk)
        return DdFail;
    if (currentNode()->canonical.empty() || m_OpenDD(create, base) != DdOk) {
        FreeCurNode();
        ClearCurType();
        return DdFail;
    }
    loaded = true;
    return DdOk;
}

std::int16_t SOpenCDM(std::int16_t create, const char *base, std::int16_t trail)
{
    if (!base || namedOnly)
        return DdFail;
    if (loaded)
        StoreDD();
    loaded = false;
    ClearCurType();
    if (dd_file_names(base) != DdOk)
        return DdFail;
    if (trail) {  // the trail's name comes from the base name
        trl_on = 1;
        trl_cmd("OPEN");
        trl_obj(create, base);
    }
    if (!create && (!SysFileExists(dd_file[DdFileIndex]) || !SysFileExists(dd_file[DdFileData]) ||
                    !SysFileExists(dd_file[DdFileSpace]))) {
        free_names();
        return DdFail;
    }
    bool writable = true;
    for (int f : {DdFileIndex, DdFileData, DdFileSpace})
        if (SysFileExists(dd_file[f]) && !SysFileWritable(dd_file[f]))
            writable = false;
    if ((create && !createIndexFirst()) || !openJournal(base, writable, false)) {
        free_names();
        return DdFail;
    }
    if (!init_ix_file(create, dd_file[DdFileIndex], &ixd, comp_entry, size_entry)) {
        closedDescriptor(&ixd);
        closeJournal();
        free_names();
        return DdFail;
    }
    if (!init_dt(dd_file[DdFileData], dd_file[DdFileSpace])) {
        closeix(&ixd);
        closedDescriptor(&ixd);
        closeJournal();
        free_names();
        return DdFail;
    }
    if (create)
        SysFileSyncDirectory(dd_file[DdFileIndex]);
    attachJournal();
    saved_dd = 0;
    trl_on = trail ? 1 : 0;
    currentReadOnly = ixd.readOnly || dt.readOnly;
    namedOnly = true;
    return DdOk;
}

std::int16_t SSaveCDM()
{
    if (trl_on)
        trl_cmd("SAVE");
    if (ixd.file < 0)
        return DdFail;
    bool ok = saveix(&ixd) == IxOk;
    ok = save_dt() == 1 && ok;
    return ok ? DdOk : DdFail;
}

std::int16_t SaveCDM()
{
    if (!DdCurrentBase())
        return DdFail;
    if (nothingToWrite()) {
        if (trl_on)
            trl_cmd("SAVE");
        // The files hold the saved state: a journal begun for new blocks since is cold now.
        return currentReadOnly || JnlCommit() ? DdOk : DdFail;
    }
    if (currentReadOnly)
        return DdFail;  // changes to files that cannot be written cannot be saved
    // What the save overwrites goes to the journal first, with one sync for all of it; then
    // the writes held since the last save reach the files, and the changed blocks after them.
    bool ok = JnlBeginSave() && IxProtectChanged(&ixd) && IxProtectChanged(&def_ix) && DtProtectChanged() &&
              JnlSyncAndWriteHeld();
    ok = ok && SSaveCDM() == DdOk;
    if (ok && def_ix.file >= 0)
        ok = saveix(&def_ix) == IxOk;
    // Every file is synced: invalidating the journal commits the save.
    if (!ok || !JnlCommit()) {
        JnlEndFailedSave();
        return DdFail;
    }
    saved_dd = 0;
    return DdOk;
}

std::int16_t SCloseCDM()
{
    if (trl_on)
        trl_cmd("CLOSE");
    bool ok = ixd.file >= 0 && closeix(&ixd) == IxOk;
    ok = close_dt() == 1 && ok;
    closedDescriptor(&ixd);
    free_names();
    return ok ? DdOk : DdFail;
}

std::int16_t m_CloseDD()
{
    bool ok = SaveCDM() == DdOk;
    ok = SCloseCDM() == DdOk && ok;
    if (def_ix.file >= 0)
        ok = closeix(&def_ix) == IxOk && ok;
    closedDescriptor(&def_ix);
    closeJournal();  // a save that failed leaves it for the next open to roll back
    ClearCurType();
    return ok ? DdOk : DdFail;
}

std::int16_t CloseCDM()
{
    if (namedOnly) {  // a database of SOpenCDM: saved and closed from the globals
        std::int16_t r = m_CloseDD();
        namedOnly = false;
        return r;
    }
    DDNODE *n = currentNode();
    if (!n)
        return DdFail;
    if (!loaded)
        LoadDD();
    std::string canonical = n->canonical;
    FreeCurNode();
    // m_CloseDD saves from the globals, so they still count as current meanwhile.
    loaded = false;
    closing = true;
    std::int16_t r = m_CloseDD();
    closing = false;
    closedInRegistry(canonical);
    return r;
}

std::int16_t SFlushCDM()
{
    if (trl_on)
        trl_cmd("FLUSH");
    if (saved_dd || ixd.file < 0)
        return DdFail;
    bool ok = flush_idx(&ixd) == 1;
    ok = flush_dat() == 1 && ok;
    return ok ? DdOk : DdFail;
}

std::int16_t RevertCDM()
{
    if (!DdCurrentBase() || SFlushCDM() != DdOk)
        return DdFail;
    ClearCurType();
    if (def_ix.file >= 0 && flush_idx(&def_ix) != 1)
        return DdFail;
    // Back at the saved state: a journal begun for new blocks since is cold now.
    return JnlCommit() ? DdOk : DdFail;
}

std::int16_t RollbackCDM()
{
    if (!DdCurrentBase() || ixd.file < 0)
        return DdFail;
    if (nothingToWrite() && !JnlHot())
        return DdOk;
    if (currentReadOnly)
        return DdFail;  // nothing of such files was written: the changes are in the caches
    bool ok = JnlRollback();
    // What the caches and tables hold is newer than the files now: all of it goes.
    ok = IxReload(&ixd) == 1 && ok;
    if (def_ix.file >= 0)
        ok = IxReload(&def_ix) == 1 && ok;
    ok = DtReload() == 1 && ok;
    ClearCurType();
    std::memset(entry, 0, sizeof entry);
    if (ok)
        saved_dd = 0;
    return ok ? DdOk : DdFail;
}

// ---- The registry ----------------------------------------------------------------------------

namespace {

bool findRegistration(const std::string &canonical, SHORT *index)
{
    for (int i = 0; i < DbRegistrationCount(); ++i) {
        DBDATABASEREC *reg = DbRegistrationAt(static_cast<SHORT>(i));
        if (reg->canonical && *reg->canonical == canonical) {
            *index = static_cast<SHORT>(i);
            return true;
        }
    }
    return false;
}

bool registrationOpen(const DBDATABASEREC *reg) { return reg->canonical && isOpenCanonical(*reg->canonical); }

}  // namespace

int DbRegistrationCount() { return DbDatabaseArray ? DbDatabaseArray->count : 0; }

DBDATABASEREC *DbRegistrationAt(SHORT index)
{
    if (index < 0 || index >= DbRegistrationCount())
        return nullptr;
    return VarrAt<DBDATABASEREC>(DbDatabaseArray, index);
}

RtnStatus DbFindHandleByName(const char *base, SHORT *handle)
{
    std::string canonical;
    SHORT index = 0;
    if (!handle || !DdCanonicalBase(base, &canonical) || !findRegistration(canonical, &index))
        return RtnError;
    *handle = DbRegistrationAt(index)->handle;
    return RtnOk;
}

RtnStatus DbFindIndexByHandle(SHORT handle, SHORT *index)
{
    if (!index)
        return RtnError;
    for (int i = 0; i < DbRegistrationCount(); ++i)
        if (DbRegistrationAt(static_cast<SHORT>(i))->handle == handle) {
            *index = static_cast<SHORT>(i);
            return RtnOk;
        }
    return RtnError;
}

RtnStatus DbFindNameByHandle(SHORT handle, const char **base)
{
    SHORT index = 0;
    if (!base || DbFindIndexByHandle(handle, &index) != RtnOk)
        return RtnError;
    *base = DbRegistrationAt(index)->path;
    return RtnOk;
}

RtnStatus DbFindHandleByIndex(SHORT *index, SHORT *handle, const char **base)
{
    if (!index || *index < 0 || *index >= DbRegistrationCount())
        return RtnError;
    DBDATABASEREC *reg = DbRegistrationAt(*index);
    if (handle)
        *handle = reg->handle;
    if (base)
        *base = reg->path;
    ++*index;
    return RtnOk;
}

RtnStatus DbCreateHandle(const char *base, SHORT *handle)
{
    std::string canonical;
    if (!handle || !DdCanonicalBase(base, &canonical))
        return RtnError;
    SHORT index = 0;
    if (findRegistration(canonical, &index)) {
        DBDATABASEREC *reg = DbRegistrationAt(index);
        reg->open = 1;
        *handle = reg->handle;
        DbCurrentHandle = reg->handle;
        return RtnOk;
    }
    if (DbNextHandle >= SHRT_MAX)
        return RtnError;
    if (!DbDatabaseArray)
        DbDatabaseArray = new_vl(sizeof(DBDATABASEREC), 4);
    DBDATABASEREC reg{MemStrDup(base), NewPointerList(4), DbNextHandle, 1, new std::string(canonical)};
    if (!DbDatabaseArray || !reg.recordTypes || !add_els(DbDatabaseArray, 1, &reg)) {
        MemFree(reg.path);
        fre_ar(reg.recordTypes);
        delete reg.canonical;
        return RtnError;
    }
    *handle = DbNextHandle++;
    DbCurrentHandle = *handle;
    return RtnOk;
}

RtnStatus DbDeleteHandle(SHORT handle)
{
    SHORT index = 0;
    if (DbFindIndexByHandle(handle, &index) != RtnOk)
        return RtnError;
    DBDATABASEREC *reg = DbRegistrationAt(index);
    MemFree(reg->path);
    fre_ar(reg->recordTypes);  // its record types belong to the user-database layer, freed there
    delete reg->canonical;
    del_els(DbDatabaseArray, index, 1);
    if (DbCurrentHandle == handle)
        DbCurrentHandle = 0;
    if (DbDatabaseArray->count == 0) {
        fre_ar(DbDatabaseArray);
        DbDatabaseArray = nullptr;
    }
    return RtnOk;
}

RtnStatus DbOpenSlot(const char *base, SHORT handle)
{
    if (DbRegistrationCount() < DbMaxOpen)
        return RtnOk;
    if (base) {
        SHORT found = 0;
        handle = DbFindHandleByName(base, &found) == RtnOk ? found : 0;
    }
    DBDATABASEREC *target = nullptr;
    if (handle > 0) {
        SHORT index = 0;
        if (DbFindIndexByHandle(handle, &index) != RtnOk)
            return RtnError;
        target = DbRegistrationAt(index);
        if (registrationOpen(target)) {
            target->open = 1;
            return RtnOk;
        }
    } else if (!base) {
        return RtnError;
    }
    int open = 0;
    SHORT first = -1;
    for (int i = 0; i < DbRegistrationCount() && open < DbMaxOpen; ++i) {
        DBDATABASEREC *reg = DbRegistrationAt(static_cast<SHORT>(i));
        reg->open = registrationOpen(reg) ? 1 : 0;
        if (reg->open) {
            if (first < 0)
                first = static_cast<SHORT>(i);
            ++open;
        }
    }
    if (open >= DbMaxOpen) {
        DBDATABASEREC *victim = DbRegistrationAt(first);
        std::string path = victim->path;
        if (OpenCDM(0, path.c_str()) != DdOk || CloseCDM() != DdOk)
            return RtnError;
    }
    if (handle > 0) {
        SHORT index = 0;
        if (DbFindIndexByHandle(handle, &index) == RtnOk)
            DbRegistrationAt(index)->open = 1;
    }
    return RtnOk;
}

RtnStatus DbOpenHandle(SHORT handle)
{
    SHORT index = 0;
    if (DbFindIndexByHandle(handle, &index) != RtnOk)
        return RtnError;
    DBDATABASEREC *reg = DbRegistrationAt(index);
    // The engine must hold this database, not merely have been told so.
    DDNODE *n = loaded ? currentNode() : nullptr;
    if (handle == DbCurrentHandle && n && reg->canonical && n->canonical == *reg->canonical)
        return RtnOk;
    if (DbOpenSlot(nullptr, handle) != RtnOk)
        return RtnError;
    if (DbFindIndexByHandle(handle, &index) != RtnOk)
        return RtnError;
    std::string path = DbRegistrationAt(index)->path;
    if (OpenCDM(0, path.c_str()) != DdOk)
        return RtnError;
    DbFindIndexByHandle(handle, &index);
    DbRegistrationAt(index)->open = 1;
    DbCurrentHandle = handle;
    return RtnOk;
}
