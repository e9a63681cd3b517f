// RESLOAD.cpp: loading resource groups and single objects from a resource database into
// templates, and freeing the templates of a group.
//
// A damaged directory record or object is reported and skipped; the rest of the group
// still loads. ResLoadResource then says which database is damaged and how much of the
// group it lost, and it names the database and the reason for a refused version: a
// program whose resources do not load must be able to say why. A missing group stays
// silent (callers probe for groups); the caller that needs one reports it. The key walk
// of "ALL" collects every group key before it loads anything, since reading records moves
// the walk's position.
//
// State: what the current load found damaged, reset by each ResLoadResource.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ADMPRO.h"
#include "MEMPRO.h"
#include "RES_LOC.h"
#include "TOLMODB.h"

using namespace resfmt;

namespace {

constexpr char kAllGroups[] = "ALL";

// What the loads since the last reset found damaged, for the summary of ResLoadResource.
struct LoadDamage {
    int directories = 0;  // directory chains or records that could not be read
    int objects = 0;      // objects skipped
    int parts = 0;        // items or actions of an unknown type, kept as they are
};
LoadDamage damage;

void reportDamaged(const char *what, const char *name)
{
    char text[160];
    std::snprintf(text, sizeof text, "(loadResList) Damaged %s: %s", what, name);
    AdmTolmoError(text, AdmSevCritical);
}

void report(const std::string &text) { AdmTolmoError(text.c_str(), AdmSevCritical); }

void reportLoadDamage(const char *database, const std::string &group)
{
    std::string lost;
    if (damage.directories)
        lost = "part of its directory cannot be read";
    if (damage.objects) {
        if (!lost.empty())
            lost += ", and ";
        lost += std::to_string(damage.objects) + (damage.objects == 1 ? " object" : " objects") + " could not be read";
    }
    if (damage.parts) {
        if (!lost.empty())
            lost += ", and ";
        lost += std::to_string(damage.parts) + (damage.parts == 1 ? " item or action is" : " items or actions are") +
                " of an unknown type";
    }
    report("Resource database " + std::string(database) + " is damaged: group " + group + " loaded incompletely (" +
           lost + ")");
}

void reportRefusedVersion(const char *database)
{
    const std::string &version = resRefusedVersion();
    if (version.empty())
        report("Resource database " + std::string(database) +
               " is not accepted: its version record is missing or cannot be read");
    else
        report("Resource database " + std::string(database) + " is not accepted: its version " + version +
               " lies outside " + kLowestVersion + " to " + kExeVersion);
}

void setGroup(SHORT sysClass, void *record, const char *group)
{
    String copy = MemStrDup(group);
    switch (sysClass) {
    case SysClassTwindow: static_cast<WNDREC *>(record)->group = copy; break;
    case SysClassTdialog: static_cast<DLGREC *>(record)->group = copy; break;
    case SysClassTmenu: static_cast<MNUREC *>(record)->group = copy; break;
    default: MemFree(copy); break;
    }
}

// Reads one object by its first block; null when it is damaged or of a bad class.
void *loadEntry(const ResDirEntry &e, SHORT *sysClass)
{
    *sysClass = 0;
    Handle root = blkLoadBlkBlks(e.firstBlock);
    if (!root) {
        reportDamaged("resource object", e.name);
        blkUnloadBlkBlks();
        return nullptr;
    }
    void *record = loadObject(root, sysClass, e.name);
    blkUnloadBlkBlks();
    return record;
}

template <class T>
void freeTemplates(T **registry, const char *group, RtnStatus (*destroy)(T *))
{
    for (MemIndex i = 1; i < MemListCount(registry);) {
        T *t = registry[i];
        if (t && t->group && std::strcmp(t->group, group) == 0) {
            destroy(t);
            MemFree(t);
            MemListDelete(registry, i);
        } else {
            ++i;
        }
    }
}

}  // namespace

int loadResList(LONG firstDirectoryRecord, const char *group, WNDREC ***windows, DLGREC ***dialogs, MNUREC ***menus)
{
    std::vector<LONG> chain;
    if (!resDirChain(firstDirectoryRecord, &chain)) {
        reportDamaged("group directory", group);
        ++damage.directories;
    }
    int loaded = 0;
    for (LONG rec : chain) {
        ResDirRecord dir;
        if (!resReadDir(rec, &dir)) {
            ++damage.directories;
            continue;
        }
        for (int i = 0; i < dir.count; ++i) {
            SHORT sysClass = 0;
            void *record = loadEntry(dir.entries[i], &sysClass);
            if (!record) {
                ++damage.objects;
                continue;
            }
            setGroup(sysClass, record, group);
            switch (sysClass) {
            case SysClassTwindow: resAppendPointer(windows, record); break;
            case SysClassTdialog: resAppendPointer(dialogs, record); break;
            case SysClassTmenu: resAppendPointer(menus, record); break;
            default: break;
            }
            ++loaded;
        }
    }
    return loaded;
}

RtnStatus ResLoadResource(const char *database, const char *group)
{
    if (!database || !group)
        return RtnError;
    std::string name = resUpperGroup(group);
    switch (resOpenDb(database, true)) {
    case ResOpen::Ok: break;
    case ResOpen::NotOpened: {
        char text[300];
        std::snprintf(text, sizeof text, "Can't open resource database: %s", database);
        AdmTolmoError(text, AdmSevCritical);
        return RtnError;
    }
    case ResOpen::BadVersion: reportRefusedVersion(database); return RtnError;
    }
    RtnStatus result = RtnError;
    damage = {};
    resDroppedParts = 0;
    {
        ResWaitPointer wait;
        if (name == kAllGroups) {
            std::vector<LONG> groups;
            char key[btKeyBufferSize] = {};
            std::string previous;
            for (LONG rec = btFirstKey(key); rec != 0; rec = btNextKey(key)) {
                if (!previous.empty() && previous == key)
                    break;
                previous = key;
                if (btTestKeyType(key, kGroupKeyType))
                    groups.push_back(rec);
            }
            for (LONG rec : groups) {
                loadResList(rec, kAllGroups, &WndTemplateListHead, &DlgTemplateListHead, &MnuTemplateListHead);
                result = RtnOk;
            }
        } else if (LONG rec = resFindGroup(name)) {
            loadResList(rec, name.c_str(), &WndTemplateListHead, &DlgTemplateListHead, &MnuTemplateListHead);
            result = RtnOk;
        } else if (btLastKeyDamaged()) {
            ++damage.directories;  // the group is there but cannot be read: say which database
        }
        resCloseDb();
    }
    damage.parts = resDroppedParts;
    if (damage.directories || damage.objects || damage.parts)
        reportLoadDamage(database, name);
    return result;
}

RtnStatus ResFreeResource(const char *group)
{
    if (!group)
        return RtnOk;
    freeTemplates(WndTemplateListHead, group, ResDestroyWindow);
    freeTemplates(DlgTemplateListHead, group, ResDestroyDialog);
    freeTemplates(MnuTemplateListHead, group, ResDestroyMenu);
    return RtnOk;
}

RtnStatus ResLoadResourceObject(const char *database, const char *group, const char *name, SHORT sysClass,
                                void **record)
{
    if (!record)
        return RtnError;
    *record = nullptr;
    if (!database || !group || !name || resOpenDb(database, false) != ResOpen::Ok)
        return RtnError;
    std::string groupName = resUpperGroup(group);
    LONG first = resFindGroup(groupName);
    if (!first)
        return RtnError;
    std::vector<LONG> chain;
    resDirChain(first, &chain);
    for (LONG rec : chain) {
        ResDirRecord dir;
        if (!resReadDir(rec, &dir))
            continue;
        for (int i = 0; i < dir.count; ++i) {
            const ResDirEntry &e = dir.entries[i];
            if (e.sysClass != sysClass || std::strcmp(e.name, name) != 0)
                continue;
            ResWaitPointer wait;
            SHORT loadedClass = 0;
            void *object = loadEntry(e, &loadedClass);
            if (!object)
                return RtnError;
            setGroup(loadedClass, object, groupName.c_str());
            if (loadedClass != sysClass) {
                resFreeObject(loadedClass, object);
                return RtnError;
            }
            *record = object;
            return RtnOk;
        }
    }
    return RtnError;
}

RtnStatus ResLoadResourceGroup(const char *database, const char *group, WNDREC ***windows, DLGREC ***dialogs,
                               MNUREC ***menus)
{
    if (!database || !group || !windows || !dialogs || !menus || resOpenDb(database, false) != ResOpen::Ok)
        return RtnError;
    std::string groupName = resUpperGroup(group);
    LONG first = resFindGroup(groupName);
    if (!first)
        return RtnError;
    if (!*windows)
        *windows = static_cast<WNDREC **>(resNewPointerList());
    if (!*dialogs)
        *dialogs = static_cast<DLGREC **>(resNewPointerList());
    if (!*menus)
        *menus = static_cast<MNUREC **>(resNewPointerList());
    ResWaitPointer wait;
    loadResList(first, groupName.c_str(), windows, dialogs, menus);
    return RtnOk;
}
