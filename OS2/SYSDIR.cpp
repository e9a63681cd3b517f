// SYSDIR.cpp: file and directory operations, searches, the list feeders of list columns,
// and the building and splitting of paths chosen from directory lists.
//
// A search lists a directory in the order of its names without regard to case (byte order
// among names that differ only in case), the order of a case-insensitive file system, so
// that lists do not depend on the order in which the directory happens to be stored. Below
// a drive's root a search also finds the entries "." and ".." (as directories); at a root
// it never does. A listing stops at the size a memory list can hold: 3999 entries when
// times are asked for, 5332 with dates, 7999 otherwise.
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "MEMPRO.h"
#include "SYSINT.h"
#include "ScopeExit.h"

using namespace sys;

namespace {

constexpr MemIndex FindListRoom = 20;      // first room of the lists of a search
constexpr MemIndex FeederListRoom = 12;    // first room of a list column's list
constexpr int FileYearBase = 1980;         // year 0 of a found file's date
constexpr std::size_t CopyChunk = 65536;
constexpr long long StatBlockBytes = 512;  // the unit of st_blocks
constexpr const char *CommandVariable = "COMSPEC";
constexpr const char *DefaultSystemPath = "C:\\OS2\\";
constexpr const char *DriveEntryForm = "[-%c-]";

// Attributes that keep a file out of a search unless asked for.
constexpr LONG HiddenUnlessAsked = SysAttrHidden | SysAttrSystem | SysAttrDirectory;

// One found directory entry.
struct Entry {
    std::string name;
    struct stat st;
    LONG attributes;
};

bool beforeFolded(const Entry &a, const Entry &b)
{
    std::size_t n = std::min(a.name.size(), b.name.size());
    for (std::size_t i = 0; i < n; ++i) {
        char x = upperAscii(a.name[i]), y = upperAscii(b.name[i]);
        if (x != y)
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.name.size() != b.name.size())
        return a.name.size() < b.name.size();
    return a.name < b.name;
}

// Entries a memory list of elements of this size can hold.
std::size_t listRoom(std::size_t elemSize)
{
    return std::min<std::size_t>(MemListMaxEntries, (MemListMaxBytes - sizeof(MEMLISTHDR)) / elemSize);
}

template <class T>
void append(T **list, const T &element)
{
    MemListInsert(list, MemListMaxEntries, &element);
}

// Appends value printed through the column's format; a value the format cannot take adds
// nothing. Every element is the list's own allocated text.
void appendFormatted(String **list, std::int16_t type, const void *value, const char *format)
{
    String text = nullptr;
    if (VarFormatString(type, value, format, &text) != RtnOk || !text)
        return;
    if (text == NULL_CHARARRAY)
        text = newText("");
    append(list, text);
}

// The entries of directory native that match pattern and attributes, in listing order.
// With parentOf set the directory is below a drive's root and parentOf is its parent.
std::vector<Entry> scan(const std::string &native, const std::string *parentOf,
                        std::string_view pattern, LONG attributes, std::size_t room)
{
    std::vector<Entry> found;
    auto keep = [attributes](std::vector<Entry> &into, std::string_view name, const struct stat &st) {
        LONG a = attributesOf(name, st);
        if ((a & HiddenUnlessAsked & ~attributes) == 0)
            into.push_back({std::string(name), st, a});
    };
    struct stat st;
    if (parentOf) {
        if (wildMatch(pattern, ".") && stat(native.c_str(), &st) == 0)
            keep(found, ".", st);
        if (wildMatch(pattern, "..") && stat(parentOf->c_str(), &st) == 0)
            keep(found, "..", st);
    }
    std::vector<Entry> named;
    if (DIR *d = opendir(native.c_str())) {
        ScopeExit closeDir([d] { closedir(d); });
        while (dirent *e = readdir(d)) {
            std::string_view name = e->d_name;
            if (name == "." || name == ".." || !wildMatch(pattern, name))
                continue;
            if (fstatat(dirfd(d), e->d_name, &st, 0) != 0 &&
                fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;  // gone since it was read
            keep(named, name, st);
        }
    }
    std::sort(named.begin(), named.end(), beforeFolded);
    found.insert(found.end(), named.begin(), named.end());
    if (found.size() > room)
        found.resize(room);
    return found;
}

LONG allocationOf(const struct stat &st)
{
    if (S_ISDIR(st.st_mode))
        return 0;
    long long bytes = static_cast<long long>(st.st_blocks) * StatBlockBytes;
    return bytes > INT32_MAX ? INT32_MAX : static_cast<LONG>(bytes);
}

// Last-write date and time of a found file: year from 1980, seconds in two-second steps.
void writeTimeOf(const struct stat &st, SYSDATEREC *date, SYSTIMEREC *time)
{
    struct tm tm {};
    time_t t = st.st_mtime;
    if (!localtime_r(&t, &tm))
        tm = {};
    *date = {tm.tm_year + 1900 - FileYearBase, tm.tm_mon + 1, tm.tm_mday};
    *time = {tm.tm_hour, tm.tm_min, tm.tm_sec / 2 * 2, 0};
}

// A new, empty list of found-file elements, or null when the caller did not ask for it.
template <class T>
T *newFindList(T **wanted, std::int16_t type)
{
    return wanted ? static_cast<T *>(MemListMalloc(type, FindListRoom, sizeof(T))) : nullptr;
}

// The columns that the file list feeders fill.
enum class FileColumn { names, dates, sizes };

MemIndex retrieveFiles(const char *spec, ULONG flags, const char *format, String **list, FileColumn column)
{
    if (!list)
        return 0;
    *list = static_cast<String *>(MemListMalloc(DataTstring, FeederListRoom, 0));
    if (!spec)
        return 0;
    LONG attributes = (flags & DlgLstColFhidden) ? SysAttrNormal | SysAttrHidden : SysAttrNormal;
    String *names = nullptr;
    SYSDATEREC *dates = nullptr;
    SYSTIMEREC *times = nullptr;
    LONG *sizes = nullptr;
    bool byDate = column == FileColumn::dates;
    if (SysFindFile(spec, attributes, column == FileColumn::names ? &names : nullptr,
                    byDate ? &dates : nullptr, byDate ? &times : nullptr,
                    column == FileColumn::sizes ? &sizes : nullptr, nullptr) != RtnOk)
        return 0;
    switch (column) {
    case FileColumn::names:
        for (MemIndex i = 0; i < MemListCount(names); ++i) {
            std::string name = names[i];
            if (flags & DlgLstColFnoextension)
                name = name.substr(0, name.find('.'));
            appendFormatted(list, DataTchararray, name.c_str(), format);
        }
        break;
    case FileColumn::dates:
        for (MemIndex i = 0; i < MemListCount(dates); ++i) {
            const SYSDATEREC &d = dates[i];
            const SYSTIMEREC &t = times[i];
            int hour = t.hour;
            char half = 'a';
            if (hour >= 12) {
                half = 'p';
                hour -= 12;
            }
            if (hour == 0)
                hour = 12;
            char text[64];
            std::snprintf(text, sizeof text, "%02d-%02d-%04d %02d:%02d%c", static_cast<int>(d.month),
                          static_cast<int>(d.day), static_cast<int>(d.year + FileYearBase), hour,
                          static_cast<int>(t.minute), half);
            appendFormatted(list, DataTchararray, text, format);
        }
        break;
    case FileColumn::sizes:
        for (MemIndex i = 0; i < MemListCount(sizes); ++i)
            appendFormatted(list, DataTlong, &sizes[i], format);
        break;
    }
    MemListFreeFree(names);
    MemListFree(dates);
    MemListFree(times);
    MemListFree(sizes);
    return MemListCount(*list);
}

// Resolves a framework path of an existing entry. -1 when it cannot be mapped or is absent.
RtnStatus existing(const char *path, Location *location, std::string *native, struct stat *st)
{
    Found found;
    if (!path || parsePath(path, location) != RtnOk || resolve(location, native, &found) != RtnOk ||
        found == Found::missing)
        return RtnError;
    return lstat(native->c_str(), st) == 0 ? RtnOk : RtnError;
}

bool sameFile(const struct stat &a, const struct stat &b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Copies every byte of in to out. false on a read or write failure.
bool copyBytes(int in, int out)
{
    std::vector<char> buffer(CopyChunk);
    for (;;) {
        ssize_t n = read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = write(out, buffer.data() + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return false;
            done += w;
        }
    }
}

// Moves from onto to, which must not exist; for file systems without an exclusive rename,
// a file is linked under its new name and then unlinked under the old one.
bool moveExclusive(const std::string &from, const std::string &to, const struct stat &st)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (S_ISDIR(st.st_mode)) {
        struct stat there;
        return lstat(to.c_str(), &there) != 0 && errno == ENOENT && rename(from.c_str(), to.c_str()) == 0;
    }
    if (link(from.c_str(), to.c_str()) != 0)
        return false;
    if (unlink(from.c_str()) != 0) {
        unlink(to.c_str());
        return false;
    }
    return true;
}

}  // namespace

// ---- Files and directories ---------------------------------------------------------------

RtnStatus SysDeleteFile(const char *path)
{
    Location location;
    std::string native;
    struct stat st;
    if (existing(path, &location, &native, &st) != RtnOk || S_ISDIR(st.st_mode) ||
        (!S_ISLNK(st.st_mode) && readOnly(st)))
        return RtnError;
    return unlink(native.c_str()) == 0 ? RtnOk : RtnError;
}

RtnStatus SysCopyFile(const char *source, const char *target)
{
    std::string from, to;
    if (!source || !target || SysMapPath(source, &from) != RtnOk || SysMapPath(target, &to) != RtnOk)
        return RtnError;
    int in;
    do {
        in = open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    } while (in < 0 && errno == EINTR);
    if (in < 0)
        return RtnError;
    ScopeExit closeIn([in] { close(in); });
    struct stat st, old;
    if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode))
        return RtnError;
    if (stat(to.c_str(), &old) == 0 && (S_ISDIR(old.st_mode) || sameFile(st, old) || readOnly(old)))
        return RtnError;
    // The copy is written beside the target and renamed over it, so that a failed copy
    // leaves the old target as it was.
    std::size_t slash = to.rfind('/');
    std::string temp = (slash == 0 ? std::string() : to.substr(0, slash)) + "/.tolmo-copy-XXXXXX";
    int out = mkostemp(temp.data(), O_CLOEXEC);
    if (out < 0)
        return RtnError;
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    bool ok = copyBytes(in, out) && fchmod(out, st.st_mode & 0777) == 0 && futimens(out, times) == 0 &&
              fsync(out) == 0;
    ok = close(out) == 0 && ok;
    if (!ok || rename(temp.c_str(), to.c_str()) != 0) {
        unlink(temp.c_str());
        return RtnError;
    }
    return RtnOk;
}

RtnStatus SysRenameFile(const char *source, const char *target)
{
    Location from, to;
    std::string fromNative, toNative;
    struct stat st;
    Found found;
    if (existing(source, &from, &fromNative, &st) != RtnOk || !target || parsePath(target, &to) != RtnOk ||
        to.names.empty())
        return RtnError;
    std::string written = to.names.back();
    if (resolve(&to, &toNative, &found) != RtnOk)
        return RtnError;
    // A target that is the source under another case is a change of case, not a clash.
    struct stat there;
    if (found == Found::folded && lstat(toNative.c_str(), &there) == 0 && sameFile(st, there)) {
        to.names.back() = written;
        toNative = nativeOf(to);
    }
    return moveExclusive(fromNative, toNative, st) ? RtnOk : RtnError;
}

RtnStatus SysCreateDirectory(const char *path)
{
    std::string native;
    if (SysMapPath(path, &native) != RtnOk)
        return RtnError;
    return mkdir(native.c_str(), 0777) == 0 ? RtnOk : RtnError;
}

RtnStatus SysRemoveDirectory(const char *path)
{
    Location location;
    std::string native;
    struct stat st;
    if (existing(path, &location, &native, &st) != RtnOk || !S_ISDIR(st.st_mode) || location.names.empty())
        return RtnError;
    // A drive's root or current directory stays, as the framework's file system keeps them.
    for (char drive = 'A'; drive <= 'Z'; ++drive) {
        if (!driveExists(drive))
            continue;
        if (native == driveRoot(drive) || native == nativeOf({drive, currentDirectory(drive)}))
            return RtnError;
    }
    return rmdir(native.c_str()) == 0 ? RtnOk : RtnError;
}

// ---- System and program paths ------------------------------------------------------------

RtnStatus SysGetSystemPath(String *text)
{
    if (!text)
        return RtnError;
    const char *command = std::getenv(CommandVariable);
    if (!command) {
        *text = newText(DefaultSystemPath);
        return RtnOk;
    }
    std::string_view path = command;
    std::size_t last = path.rfind('\\');
    *text = newText(last == std::string_view::npos ? std::string_view() : path.substr(0, last + 1));
    return RtnOk;
}

RtnStatus SysGetApplicationPath(String *text)
{
    if (!text)
        return RtnError;
    *text = nullptr;
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return RtnError;
    Location location;
    if (locate(std::string_view(exe, static_cast<std::size_t>(n)), &location) != RtnOk || location.names.empty())
        return RtnError;
    location.names.pop_back();
    std::string path = frameworkText(location);
    if (!location.names.empty())
        path += '\\';
    *text = newText(path);
    return RtnOk;
}

// ---- Searches ----------------------------------------------------------------------------

RtnStatus SysFindFile(const char *spec, LONG attributes, String **names, SYSDATEREC **dates,
                      SYSTIMEREC **times, LONG **sizes, LONG **attributeCodes)
{
    if (names)
        *names = nullptr;
    if (dates)
        *dates = nullptr;
    if (times)
        *times = nullptr;
    if (sizes)
        *sizes = nullptr;
    if (attributeCodes)
        *attributeCodes = nullptr;
    if (!spec)
        return RtnError;

    // The spec is a directory and a pattern for the names in it.
    std::string_view body = spec;
    std::string directory;
    if (body.size() >= 2 && body[1] == ':') {
        directory.assign(body.substr(0, 2));
        body.remove_prefix(2);
    }
    std::size_t last = body.find_last_of("\\/");
    std::string_view pattern = body;
    if (last != std::string_view::npos) {
        directory += body.substr(0, last + 1);
        pattern = body.substr(last + 1);
    }
    if (pattern.empty())
        return RtnError;
    if (directory.empty())
        directory = ".";
    Location location;
    std::string native;
    Found found;
    struct stat st;
    if (parsePath(directory, &location) != RtnOk || resolve(&location, &native, &found) != RtnOk ||
        found == Found::missing || stat(native.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return RtnError;
    std::string parent;
    if (!location.names.empty()) {
        Location up = location;
        up.names.pop_back();
        parent = nativeOf(up);
    }

    std::size_t room = listRoom(sizeof(String));
    if (dates)
        room = std::min(room, listRoom(sizeof(SYSDATEREC)));
    if (times)
        room = std::min(room, listRoom(sizeof(SYSTIMEREC)));
    std::vector<Entry> entries = scan(native, location.names.empty() ? nullptr : &parent, pattern,
                                      attributes, room);
    if (entries.empty())
        return RtnError;

    String *nameList = newFindList(names, DataTstring);
    SYSDATEREC *dateList = newFindList(dates, DataTrecord);
    SYSTIMEREC *timeList = newFindList(times, DataTrecord);
    LONG *sizeList = newFindList(sizes, DataTlong);
    LONG *codeList = newFindList(attributeCodes, DataTlong);
    for (const Entry &e : entries) {
        if (codeList)
            append(&codeList, e.attributes ? e.attributes : SysAttrNormal);
        if (sizeList)
            append(&sizeList, allocationOf(e.st));
        if (nameList)
            append(&nameList, newText(e.name));
        SYSDATEREC date;
        SYSTIMEREC time;
        writeTimeOf(e.st, &date, &time);
        if (dateList)
            append(&dateList, date);
        if (timeList)
            append(&timeList, time);
    }
    if (names)
        *names = nameList;
    if (dates)
        *dates = dateList;
    if (times)
        *times = timeList;
    if (sizes)
        *sizes = sizeList;
    if (attributeCodes)
        *attributeCodes = codeList;
    return RtnOk;
}

RtnStatus SysFindVolume(String **list)
{
    if (!list)
        return RtnError;
    *list = static_cast<String *>(MemListMalloc(DataTstring, FindListRoom, 0));
    for (char drive = 'A'; drive <= 'Z'; ++drive) {
        if (!driveExists(drive))
            continue;
        char text[] = {drive, ':'};
        append(list, newText(std::string_view(text, 2)));
    }
    return RtnOk;
}

// ---- List feeders ------------------------------------------------------------------------

MemIndex SysRetrieveFileNames(const char *spec, ULONG flags, const char *format, String **list)
{
    return retrieveFiles(spec, flags, format, list, FileColumn::names);
}

MemIndex SysRetrieveFileDates(const char *spec, ULONG flags, const char *format, String **list)
{
    return retrieveFiles(spec, flags, format, list, FileColumn::dates);
}

MemIndex SysRetrieveFileSizes(const char *spec, ULONG flags, const char *format, String **list)
{
    return retrieveFiles(spec, flags, format, list, FileColumn::sizes);
}

MemIndex SysRetrieveDirectoryNames(ULONG flags, const char *format, String **list)
{
    if (!list)
        return 0;
    *list = static_cast<String *>(MemListMalloc(DataTstring, FeederListRoom, 0));
    if (flags & DlgLstColFdirectory) {
        String *names = nullptr;
        LONG *codes = nullptr;
        if (SysFindFile("*.*", SysAttrDirectory, &names, nullptr, nullptr, nullptr, &codes) == RtnOk) {
            for (MemIndex i = 0; i < MemListCount(names); ++i) {
                if (!(codes[i] & SysAttrDirectory) || std::string_view(names[i]) == ".")
                    continue;
                std::string entry = "[" + std::string(names[i]) + "]";
                appendFormatted(list, DataTchararray, entry.c_str(), format);
            }
        }
        MemListFreeFree(names);
        MemListFree(codes);
    }
    if (flags & DlgLstColFvolume) {
        for (char drive = 'A'; drive <= 'Z'; ++drive) {
            if (!driveExists(drive))
                continue;
            char entry[8];
            std::snprintf(entry, sizeof entry, DriveEntryForm, drive);
            appendFormatted(list, DataTchararray, entry, format);
        }
    }
    return MemListCount(*list);
}

// ---- Paths from directory lists ----------------------------------------------------------

RtnStatus SysBuildFilePath(const char *directory, const char *entry, String *path)
{
    if (!path)
        return RtnError;
    *path = nullptr;
    std::string_view e = entry ? entry : "";
    if (e.starts_with("[-")) {  // a drive entry "[-D-]": that drive's root
        if (e.size() >= 3) {
            char root[] = {e[2], ':', '\\'};
            *path = newText(std::string_view(root, 3));
        }
        return RtnOk;
    }
    // A subdirectory entry "[NAME]" names NAME followed by a backslash.
    auto subdirectory = [&e] { return std::string(e.substr(1, e.size() - 2)) + '\\'; };
    if (!directory) {
        if (e.size() >= 2 && e.front() == '[' && !e.starts_with("[."))
            *path = newText(subdirectory());
        return RtnOk;
    }
    std::string_view d = directory;
    if (e.empty() || e == "[.]") {
        *path = newText(d);
    } else if (e == "[..]") {
        if (d.size() >= 2) {
            std::size_t k = d.size() - 2;
            while (k >= 1 && d[k] != '\\')
                --k;
            if (k >= 1)
                *path = newText(d.substr(0, k + 1));
            else
                *path = newText(d.front() == '\\' ? "\\" : "");
        }
    } else if (e.size() >= 2 && e.front() == '[') {
        *path = newText(std::string(d) + subdirectory());
    }
    return RtnOk;
}

RtnStatus SysSplitFilePath(const char *path, String *drive, String *directory, String *name)
{
    for (String *out : {drive, directory, name})
        if (out)
            *out = nullptr;
    if (!path)
        return RtnError;
    std::string_view p = path;
    std::size_t start = 0;
    if (drive && p.size() >= 2 && p[1] == ':') {
        *drive = newText(p.substr(0, 2));
        start = 2;
    }
    std::size_t k = p.rfind('\\');
    bool none = k == std::string_view::npos || k < start;
    if (name)
        *name = newText(none ? p.substr(start) : p.substr(k + 1));
    if (directory && !none)
        *directory = newText(p.substr(start, k + 1 - start));
    return RtnOk;
}
