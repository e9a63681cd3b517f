// RcDatabase.cpp: compiling sources into a resource database and dumping one back.
#include "RcDatabase.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "DBGPRO.h"
#include "MEMPRO.h"
#include "RES_LOC.h"
#include "RES_PRO.h"
#include "TOLMODB.h"

namespace rc {
namespace {

// removeDatabase appends these suffixes to the base name. A suffix missing from this list would
// leave its file behind when WriteDatabase clears an old database or a failed one.
const char *const kFileSet[] = {".idx", ".dfn", ".dat", ".inf", ".err", ".trl"};

void removeDatabase(const std::string &base)
{
    for (const char *ext : kFileSet) {
        // The overload taking an error code reports a missing or locked file without throwing.
        // That matters after a failed creation, when some of the files may never have been made.
        std::error_code ec;
        std::filesystem::remove(base + ext, ec);
    }
}

const char *resNameOf(const Object &o)
{
    // The record is an untyped pointer, so the class decides the cast. A null name and a class
    // outside the three both end as an empty text, which lets callers compare and measure the
    // result without a null test.
    const char *name = nullptr;
    switch (o.sysClass) {
    case SysClassTwindow: name = static_cast<WNDREC *>(o.record)->resName; break;
    case SysClassTdialog: name = static_cast<DLGREC *>(o.record)->resName; break;
    case SysClassTmenu: name = static_cast<MNUREC *>(o.record)->resName; break;
    default: break;
    }
    return name ? name : "";
}

// The stored blocks of one object; 0 when something of it could not be stored.
LONG writeBlocks(const Object &o)
{
    blkStartBlks();
    // root stays 0 for a class without a save function here, and the flush is then skipped. In
    // that case, as when the flush itself gives 0, the blocks begun above are unloaded before 0 is
    // returned.
    resfmt::Handle root = 0;
    switch (o.sysClass) {
    case SysClassTwindow: root = savSaveWindow(static_cast<WNDREC *>(o.record)); break;
    case SysClassTdialog: root = savSaveDialog(static_cast<DLGREC *>(o.record)); break;
    case SysClassTmenu: root = savSaveMenu(static_cast<MNUREC *>(o.record)); break;
    default: break;
    }
    LONG first = root ? blkFlushBlk(root) : 0;
    if (!first)
        blkUnloadBlkBlks();
    return first;
}

std::string upper(std::string s)
{
    for (char &c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string where(const Object &o) { return o.file + ":" + std::to_string(o.line); }

}  // namespace

bool CompileSources(const std::vector<std::string> &sources, std::vector<Object> *objects, std::string *errors)
{
    // An unreadable or faulty source clears ok but does not end the loop, so one run reports on
    // the later sources too. Objects of the good sources stay in *objects even when the result is
    // false, and the caller still has to free them.
    bool ok = true;
    for (const std::string &src : sources) {
        std::ifstream f(src, std::ios::binary);
        if (!f) {
            *errors += src + ": cannot be read\n";
            ok = false;
            continue;
        }
        std::ostringstream text;
        text << f.rdbuf();
        try {
            // The insertion is reached only when the whole source was built. BuildObjects frees
            // its own objects before it throws, so a source with an error adds nothing.
            std::vector<Object> built = BuildObjects(ParseSource(text.str(), src), src);
            objects->insert(objects->end(), built.begin(), built.end());
        } catch (const SourceError &e) {
            *errors += e.text() + "\n";
            ok = false;
        }
    }
    // Group names are stored in upper case; a second object of a name would silently
    // replace the first.
    std::map<std::pair<std::string, std::string>, const Object *> seen;
    for (const Object &o : *objects) {
        // The key is the upper-cased group with the name as written, without the class. A window
        // and a menu both called "X" in groups "Main" and "MAIN" therefore collide, while "X" and
        // "x" do not. The stored pointers stay valid because *objects does not change during this
        // loop.
        auto [it, fresh] = seen.try_emplace({upper(o.group), resNameOf(o)}, &o);
        if (!fresh) {
            *errors += where(o) + ": object \"" + resNameOf(o) + "\" is already defined in group \"" + upper(o.group) +
                       "\" (" + where(*it->second) + ")\n";
            ok = false;
        }
    }
    return ok;
}

namespace {

// The database is new and the names of a group are known to differ, so each group is
// written once: its objects' blocks, then its directory chain, filled in source order as
// saving the objects one by one would fill it. Saving them one by one reads the whole
// directory for every object, which makes a large group cost quadratic time.
bool writeGroup(const std::string &group, const std::vector<const Object *> &members, std::string *errors)
{
    std::vector<ResDirRecord> dirs;
    for (const Object *o : members) {
        const char *name = resNameOf(*o);
        // One byte of the entry is kept for the terminating zero. A longer name is refused instead
        // of cut, since two cut names could become equal.
        if (!*name || std::strlen(name) > resfmt::kEntNameSize - 1) {
            *errors += where(*o) + ": object name \"" + name + "\" is empty or longer than " +
                       std::to_string(resfmt::kEntNameSize - 1) + " characters\n";
            return false;
        }
        LONG first = writeBlocks(*o);
        if (!first) {
            *errors += where(*o) + ": object \"" + name + "\" could not be stored\n";
            return false;
        }
        // A new record starts for the first object and whenever the last record is full, so one
        // object more than kDirMaxEntries gives two records, the second with a single entry.
        if (dirs.empty() || dirs.back().count >= resfmt::kDirMaxEntries)
            dirs.emplace_back();
        ResDirEntry &e = dirs.back().entries[dirs.back().count++];
        e.sysClass = o->sysClass;
        std::strncpy(e.name, name, resfmt::kEntNameSize - 1);
        e.firstBlock = first;
    }
    // Last to first, so that each record knows the number of the next.
    LONG next = 0;
    // With three records the third is stored first with next 0, the second then points to it, and
    // the first to the second. The number left in next is the head of the chain, which the group
    // key receives.
    for (auto d = dirs.rbegin(); d != dirs.rend(); ++d) {
        d->next = next;
        next = resAddDir(*d);
        if (!next) {
            *errors += group + ": the group directory could not be stored\n";
            return false;
        }
    }
    if (next && !btAddKey(resGroupKey(group).c_str(), next)) {
        *errors += group + ": the group key could not be stored\n";
        return false;
    }
    return true;
}

}  // namespace

bool WriteDatabase(const std::string &output, const std::vector<Object> &objects, std::string *errors)
{
    // The old files go before anything is known about the new ones, so a failed run does not bring
    // back the previous database.
    removeDatabase(output);
    String version = nullptr;
    ResQueryExeVersionString(&version);
    // The steps depend on one another and stop at the first failure: create, write the version
    // record, then open.
    bool ok = btCreateDb(output.c_str()) && ResUpdateDbVersionString(version) == RtnOk &&
              resOpenDb(output.c_str(), false) == ResOpen::Ok;
    MemFree(version);
    if (!ok)
        *errors += output + ": the database cannot be created\n";
    // Groups in the order they first appear, each with its objects in source order.
    std::vector<std::pair<std::string, std::vector<const Object *>>> groups;
    std::map<std::string, std::size_t> groupIndex;
    for (const Object &o : objects) {
        std::string group = resUpperGroup(o.group.c_str());
        // The size is taken before the push below, so a new group gets the index it is about to
        // occupy. Objects of groups A, B, A give the indices 0, 1, 0. An index stays right when
        // the vector grows, where a pointer to an element would not.
        auto [it, fresh] = groupIndex.try_emplace(group, groups.size());
        if (fresh)
            groups.push_back({group, {}});
        groups[it->second].second.push_back(&o);
    }
    for (const auto &[group, members] : groups) {
        if (!ok)
            break;
        if (resGroupKey(group).empty()) {
            *errors += where(*members.front()) + ": group name \"" + group + "\" cannot be stored\n";
            ok = false;
            break;
        }
        ok = writeGroup(group, members, errors);
    }
    // The database is closed on failure as well, and before its files are removed.
    btCloseDb();
    if (!ok)
        removeDatabase(output);
    return ok;
}

std::vector<Object> LoadGroup(const std::string &db, const std::string &group)
{
    std::vector<Object> out;
    WNDREC **windows = nullptr;
    DLGREC **dialogs = nullptr;
    MNUREC **menus = nullptr;
    if (ResLoadResourceGroup(db.c_str(), group.c_str(), &windows, &dialogs, &menus) != RtnOk)
        return out;
    std::vector<Object> all;
    // Counting starts at 1 in the three lists, so slot 0 is not taken as an object.
    for (MemIndex i = 1; i < MemListCount(windows); ++i)
        all.push_back({group, SysClassTwindow, windows[i], "", 0});
    for (MemIndex i = 1; i < MemListCount(dialogs); ++i)
        all.push_back({group, SysClassTdialog, dialogs[i], "", 0});
    for (MemIndex i = 1; i < MemListCount(menus); ++i)
        all.push_back({group, SysClassTmenu, menus[i], "", 0});
    // Only the lists are released here; the records they pointed to are now held by all and pass
    // to the caller through out.
    MemListFree(windows);
    MemListFree(dialogs);
    MemListFree(menus);
    // The directory's order, which the name list keeps (every name shown).
    SHORT level = DbgSuppressEditor;
    // The caller's suppression level is read first and put back after the names are fetched, so
    // loading a group leaves that setting as it was.
    DbgQuerySuppression(&level);
    DbgSetSuppression(DbgSuppressNone);
    String *names = nullptr;
    ResRetrieveObjectNames(db.c_str(), group.c_str(), -1, nullptr, &names);
    DbgSetSuppression(level);
    for (MemIndex n = 0; n < MemListCount(names); ++n)
        for (Object &o : all)
            if (o.record && names[n] && std::string(resNameOf(o)) == names[n]) {
                out.push_back(o);
                // A null record marks the object as taken. When two objects share a name, the
                // second occurrence of that name then finds the second object.
                o.record = nullptr;
                break;
            }
    MemListFreeFree(names);
    // Objects that no listed name matched are appended, since leaving them out would lose both
    // their text and the pointer needed to free them.
    for (Object &o : all)
        if (o.record)
            out.push_back(o);
    return out;
}

bool DumpDatabase(const std::string &db, const std::string &onlyGroup, std::vector<std::pair<std::string, std::string>> *groups,
                  std::string *errors)
{
    SHORT level = DbgSuppressEditor;
    DbgQuerySuppression(&level);
    DbgSetSuppression(DbgSuppressNone);
    String *names = nullptr;
    SHORT n = ResRetrieveGroupNames(db.c_str(), nullptr, &names);
    DbgSetSuppression(level);
    if (n < 0) {
        *errors += db + (n == ResListBadVersion ? ": the database's version is not accepted\n" : ": the database cannot be opened\n");
        MemListFreeFree(names);
        return false;
    }
    for (MemIndex i = 0; i < MemListCount(names); ++i) {
        std::string group = names[i];
        // The comparison is exact, including case. A name that matches no group leaves *groups
        // unchanged and still returns true.
        if (!onlyGroup.empty() && group != onlyGroup)
            continue;
        std::vector<Object> objects = LoadGroup(db, group);
        groups->push_back({group, DumpGroup(group, objects)});
        // DumpGroup has already turned the records into text, so they are freed before the next
        // group is loaded.
        FreeObjects(&objects);
    }
    MemListFreeFree(names);
    btCloseDb();
    return true;
}

}  // namespace rc
