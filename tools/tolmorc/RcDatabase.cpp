// RcDatabase.cpp: compiling sources into a resource database and dumping one back.
#include "RcDatabase.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "DBGPRO.h"
#include "MEMPRO.h"
#include "RES_PRO.h"
#include "TOLMODB.h"

namespace rc {
namespace {

const char *const kFileSet[] = {".idx", ".dfn", ".dat", ".inf", ".err", ".trl"};

void removeDatabase(const std::string &base)
{
    for (const char *ext : kFileSet) {
        std::error_code ec;
        std::filesystem::remove(base + ext, ec);
    }
}

const char *resNameOf(const Object &o)
{
    const char *name = nullptr;
    switch (o.sysClass) {
    case SysClassTwindow: name = static_cast<WNDREC *>(o.record)->resName; break;
    case SysClassTdialog: name = static_cast<DLGREC *>(o.record)->resName; break;
    case SysClassTmenu: name = static_cast<MNUREC *>(o.record)->resName; break;
    default: break;
    }
    return name ? name : "";
}

RtnStatus saveObject(const std::string &db, const Object &o)
{
    switch (o.sysClass) {
    case SysClassTwindow: return ResSaveWindow(db.c_str(), o.group.c_str(), static_cast<WNDREC *>(o.record));
    case SysClassTdialog: return ResSaveDialog(db.c_str(), o.group.c_str(), static_cast<DLGREC *>(o.record));
    case SysClassTmenu: return ResSaveMenu(db.c_str(), o.group.c_str(), static_cast<MNUREC *>(o.record));
    default: return RtnError;
    }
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
        auto [it, fresh] = seen.try_emplace({upper(o.group), resNameOf(o)}, &o);
        if (!fresh) {
            *errors += where(o) + ": object \"" + resNameOf(o) + "\" is already defined in group \"" + upper(o.group) +
                       "\" (" + where(*it->second) + ")\n";
            ok = false;
        }
    }
    return ok;
}

bool WriteDatabase(const std::string &output, const std::vector<Object> &objects, std::string *errors)
{
    removeDatabase(output);
    String version = nullptr;
    ResQueryExeVersionString(&version);
    bool ok = btCreateDb(output.c_str()) && ResUpdateDbVersionString(version) == RtnOk;
    MemFree(version);
    if (!ok)
        *errors += output + ": the database cannot be created\n";
    for (const Object &o : objects) {
        if (!ok)
            break;
        if (saveObject(output, o) != RtnOk) {
            *errors += where(o) + ": object \"" + resNameOf(o) + "\" could not be stored\n";
            ok = false;
        }
    }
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
    for (MemIndex i = 1; i < MemListCount(windows); ++i)
        all.push_back({group, SysClassTwindow, windows[i], "", 0});
    for (MemIndex i = 1; i < MemListCount(dialogs); ++i)
        all.push_back({group, SysClassTdialog, dialogs[i], "", 0});
    for (MemIndex i = 1; i < MemListCount(menus); ++i)
        all.push_back({group, SysClassTmenu, menus[i], "", 0});
    MemListFree(windows);
    MemListFree(dialogs);
    MemListFree(menus);
    // The directory's order, which the name list keeps (every name shown).
    SHORT level = DbgSuppressEditor;
    DbgQuerySuppression(&level);
    DbgSetSuppression(DbgSuppressNone);
    String *names = nullptr;
    ResRetrieveObjectNames(db.c_str(), group.c_str(), -1, nullptr, &names);
    DbgSetSuppression(level);
    for (MemIndex n = 0; n < MemListCount(names); ++n)
        for (Object &o : all)
            if (o.record && names[n] && std::string(resNameOf(o)) == names[n]) {
                out.push_back(o);
                o.record = nullptr;
                break;
            }
    MemListFreeFree(names);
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
        if (!onlyGroup.empty() && group != onlyGroup)
            continue;
        std::vector<Object> objects = LoadGroup(db, group);
        groups->push_back({group, DumpGroup(group, objects)});
        FreeObjects(&objects);
    }
    MemListFreeFree(names);
    btCloseDb();
    return true;
}

}  // namespace rc
