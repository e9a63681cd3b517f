// SYSPATH.cpp: drives, current directories and the mapping of framework paths onto POSIX
// paths. Every file access of the system passes through resolve() here.
//
// Drive table (file-scope state, see DriveTable): C: is "/" unless TOLMO_DRIVES names it;
// TOLMO_DRIVES ("D=/home/me;E=/media/usb") adds letters. Entries that are not a letter,
// "=" and an absolute path are ignored; a later entry for a letter replaces an earlier
// one. Each drive has a current directory kept here (the process never changes its own
// working directory). At load the current drive and its directory are taken from the
// process's working directory, as a program inherits them from its parent; when no
// drive contains it, drive C at its root is current. Every other drive starts at its root.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "MEMPRO.h"
#include "SYSINT.h"

namespace sys {
namespace {

constexpr int DriveCount = 26;
constexpr const char *DrivesVariable = "TOLMO_DRIVES";

// The drive table. Loaded on first use; SysResetDrives reloads it (after a change of
// TOLMO_DRIVES). Changed only by the current-drive and current-directory setters. The
// framework runs on one thread, so there is no lock.
struct DriveTable {
    bool loaded = false;
    std::array<std::string, DriveCount> root;       // POSIX root; empty: no such drive
    std::array<std::string, DriveCount> canonical;  // root with links resolved, for locate()
    std::array<std::vector<std::string>, DriveCount> current;  // names below the root
    char drive = 'C';                                // the current drive
};

DriveTable table;

int slot(char drive) { return drive - 'A'; }

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool equalFolded(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperAscii(a[i]) != upperAscii(b[i]))
            return false;
    return true;
}

// An absolute POSIX path without repeated or trailing slashes ("/" stays "/").
std::string cleanRoot(std::string_view path)
{
    std::string out;
    for (char c : path) {
        if (c == '/' && !out.empty() && out.back() == '/')
            continue;
        out += c;
    }
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out;
}

void appendName(std::string &path, std::string_view name)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
}

void setRoot(DriveTable &t, char drive, std::string_view path)
{
    std::string root = cleanRoot(path);
    char resolved[PATH_MAX];
    t.root[slot(drive)] = root;
    t.canonical[slot(drive)] = realpath(root.c_str(), resolved) ? cleanRoot(resolved) : root;
}

// Drive and names of an absolute POSIX path in table t (see locate()).
RtnStatus locateIn(const DriveTable &t, std::string_view native, Location *location)
{
    if (native.empty() || native.front() != '/')
        return RtnError;
    int best = -1;
    std::size_t bestLength = 0;
    for (int i = 0; i < DriveCount; ++i) {
        const std::string &r = t.canonical[i];
        if (t.root[i].empty())
            continue;
        std::size_t length = (r == "/") ? 0 : r.size();
        bool inside = r == "/" || native == r ||
                      (native.size() > r.size() && native.starts_with(r) && native[r.size()] == '/');
        if (inside && (best < 0 || length > bestLength)) {
            best = i;
            bestLength = length;
        }
    }
    if (best < 0)
        return RtnError;
    location->drive = static_cast<char>('A' + best);
    location->names.clear();
    std::string_view rest = native.substr(bestLength);
    while (!rest.empty()) {
        std::size_t end = rest.find('/');
        std::string_view name = rest.substr(0, end);
        if (name == "..") {
            if (!location->names.empty())
                location->names.pop_back();
        } else if (!name.empty() && name != ".") {
            location->names.emplace_back(name);
        }
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return RtnOk;
}

void load(DriveTable &t)
{
    t = DriveTable{};
    t.loaded = true;
    setRoot(t, 'C', "/");
    if (const char *spec = std::getenv(DrivesVariable)) {
        std::string_view rest = spec;
        while (!rest.empty()) {
            std::size_t end = rest.find(';');
            std::string_view entry = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            if (entry.size() < 3 || entry[1] != '=' || entry[2] != '/')
                continue;
            char drive = upperAscii(entry[0]);
            if (drive < 'A' || drive > 'Z')
                continue;
            setRoot(t, drive, entry.substr(2));
        }
    }
    char cwd[PATH_MAX];
    Location here;
    if (getcwd(cwd, sizeof cwd) && locateIn(t, cwd, &here) == RtnOk) {
        t.drive = here.drive;
        t.current[slot(here.drive)] = std::move(here.names);
    }
}

DriveTable &drives()
{
    if (!table.loaded)
        load(table);
    return table;
}

// The entry of directory dir equal to name without regard to case; the first in byte
// order when several are.
bool findFolded(const std::string &dir, std::string_view name, std::string *found)
{
    DIR *d = opendir(dir.c_str());
    if (!d)
        return false;
    bool any = false;
    while (dirent *e = readdir(d)) {
        std::string_view entry = e->d_name;
        if (entry == "." || entry == ".." || !equalFolded(entry, name))
            continue;
        if (!any || entry < std::string_view(*found)) {
            *found = entry;
            any = true;
        }
    }
    closedir(d);
    return any;
}

}  // namespace

// ---- Drive table -------------------------------------------------------------------

bool driveExists(char drive)
{
    return drive >= 'A' && drive <= 'Z' && !drives().root[slot(drive)].empty();
}

const std::string &driveRoot(char drive) { return drives().root[slot(drive)]; }

char currentDrive() { return drives().drive; }

void setCurrentDrive(char drive) { drives().drive = drive; }

const std::vector<std::string> &currentDirectory(char drive) { return drives().current[slot(drive)]; }

void setCurrentDirectory(char drive, std::vector<std::string> names)
{
    drives().current[slot(drive)] = std::move(names);
}

// ---- Path model ----------------------------------------------------------------------

RtnStatus parsePath(std::string_view path, Location *location)
{
    if (path.empty() || path.size() >= PATH_MAX)
        return RtnError;
    Location out;
    std::string_view rest = path;
    if (rest.size() >= 2 && rest[1] == ':') {
        out.drive = upperAscii(rest[0]);
        if (!driveExists(out.drive))
            return RtnError;
        rest.remove_prefix(2);
    } else {
        out.drive = currentDrive();
        if (rest.size() >= 2 && isSeparator(rest[0]) && isSeparator(rest[1]))
            return RtnError;  // a network name: no server is reachable through a drive
    }
    if (rest.empty() || !isSeparator(rest.front()))
        out.names = currentDirectory(out.drive);
    while (!rest.empty()) {
        std::size_t end = 0;
        while (end < rest.size() && !isSeparator(rest[end]))
            ++end;
        std::string_view name = rest.substr(0, end);
        rest.remove_prefix(end < rest.size() ? end + 1 : end);
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            if (!out.names.empty())
                out.names.pop_back();
            continue;
        }
        if (name.size() > NAME_MAX)
            return RtnError;
        out.names.emplace_back(name);
    }
    *location = std::move(out);
    return RtnOk;
}

RtnStatus resolve(Location *location, std::string *native, Found *found)
{
    std::string path = driveRoot(location->drive);
    Found how = location->names.empty() ? Found::root : Found::exact;
    bool looking = true;
    for (std::string &name : location->names) {
        std::string dir = path;
        appendName(path, name);
        if (path.size() >= PATH_MAX)
            return RtnError;
        if (!looking)
            continue;
        struct stat st;
        if (lstat(path.c_str(), &st) == 0) {
            how = Found::exact;
            continue;
        }
        std::string real;
        if (errno == ENOENT && findFolded(dir, name, &real)) {
            name = real;  // same length: ASCII folding keeps every byte count
            path = dir;
            appendName(path, name);
            how = Found::folded;
        } else {
            looking = false;
            how = Found::missing;
        }
    }
    *native = std::move(path);
    if (found)
        *found = how;
    return RtnOk;
}

std::string nativeOf(const Location &location)
{
    std::string path = driveRoot(location.drive);
    for (const std::string &name : location.names)
        appendName(path, name);
    return path;
}

std::string frameworkText(const Location &location)
{
    std::string text{location.drive, ':', '\\'};
    for (std::size_t i = 0; i < location.names.size(); ++i) {
        if (i)
            text += '\\';
        text += location.names[i];
    }
    return text;
}

RtnStatus locate(std::string_view native, Location *location)
{
    return locateIn(drives(), native, location);
}

bool wildMatch(std::string_view pattern, std::string_view name)
{
    std::size_t p = 0, n = 0;
    std::size_t star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || upperAscii(pattern[p]) == upperAscii(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    if (p == pattern.size())
        return true;
    // A name without extension still matches a pattern ending in ".*".
    if (pattern[p] != '.' || p + 1 == pattern.size())
        return false;
    for (std::size_t i = p + 1; i < pattern.size(); ++i)
        if (pattern[i] != '*')
            return false;
    return true;
}

bool readOnly(const struct stat &st) { return (st.st_mode & S_IWUSR) == 0; }

LONG attributesOf(std::string_view name, const struct stat &st)
{
    LONG attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= SysAttrDirectory;
    if (readOnly(st))
        attributes |= SysAttrReadOnly;
    if (name.size() > 1 && name.front() == '.' && name != "..")
        attributes |= SysAttrHidden;
    return attributes;
}

String newText(std::string_view text)
{
    auto *copy = static_cast<char *>(MemMalloc(text.size() + 1));
    if (!text.empty())
        std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

}  // namespace sys

using namespace sys;

// ---- Public: mapping -------------------------------------------------------------------

RtnStatus SysMapPath(const char *path, std::string *native)
{
    if (!native)
        return RtnError;
    native->clear();
    Location location;
    if (!path || parsePath(path, &location) != RtnOk)
        return RtnError;
    return resolve(&location, native);
}

void SysResetDrives() { load(table); }

// ---- Public: current drive and directory ------------------------------------------------

RtnStatus SysSetCurrentPath(const char *path)
{
    if (!path)
        return RtnError;
    std::string copy = path;
    // A trailing backslash goes, except the root's ("\" or "C:\").
    if (copy.size() > 1 && copy.back() == '\\' && !(copy.size() >= 3 && copy[copy.size() - 2] == ':'))
        copy.pop_back();
    Location location;
    std::string native;
    Found found;
    if (parsePath(copy, &location) != RtnOk || resolve(&location, &native, &found) != RtnOk ||
        found == Found::missing)
        return RtnError;
    struct stat st;
    if (stat(native.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return RtnError;
    setCurrentDirectory(location.drive, std::move(location.names));
    return RtnOk;
}

RtnStatus SysSetCurrentDrive(const char *text)
{
    if (!text || !text[0])
        return RtnError;
    char drive = text[0];
    if (drive == '[') {
        if (!text[1] || !text[2])
            return RtnError;
        drive = text[2];
    }
    if (drive < 'A' || drive > 'Z' || !driveExists(drive))
        return RtnError;
    setCurrentDrive(drive);
    return RtnOk;
}

RtnStatus SysGetCurrentDrive(String *text)
{
    if (!text)
        return RtnError;
    char drive[] = {currentDrive(), ':'};
    *text = newText(std::string_view(drive, 2));
    return RtnOk;
}

RtnStatus SysGetCurrentPath(String *text)
{
    if (!text)
        return RtnError;
    *text = nullptr;
    Location location;
    location.drive = currentDrive();
    location.names = currentDirectory(location.drive);
    std::string path = frameworkText(location);
    if (path.size() - 3 > MaxFrameworkPath)
        return RtnError;
    if (!location.names.empty())
        path += '\\';
    *text = newText(path);
    return RtnOk;
}

RtnStatus SysMakeFullPath(const char *path, String *text)
{
    if (!text)
        return RtnError;
    *text = nullptr;
    Location location;
    if (!path || parsePath(path, &location) != RtnOk)
        return RtnError;
    // Each name that exists takes the spelling found on disk (an exact match first), so the
    // full path names the very file the mapping reaches; new names keep the caller's.
    std::string native;
    if (resolve(&location, &native) != RtnOk)
        return RtnError;
    std::string full = frameworkText(location);
    if (full.size() > MaxFrameworkPath)
        return RtnError;
    *text = newText(full);
    return RtnOk;
}
