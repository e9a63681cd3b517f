// tolmodb: the database tool.
//
//   tolmodb check BASE            the consistency checker and its log
//   tolmodb keys BASE [PREFIX]    the keys in order, with their record numbers
//   tolmodb dump BASE             a user database's record types and records as text
//   tolmodb load BASE FILE        a new user database built from such a text
//   tolmodb stats BASE            blocks, fill, tree height and free space of the files
//
// BASE is the database's base path (the .idx, .dfn, .dat and .inf files; one of those
// extensions is taken off). The commands that only read never open the database's own
// files: they work on a private copy of the set, whose files cannot be written, so nothing
// they do (the checker's log included) can reach the database. Every reading command
// checks the copy first and refuses a damaged database.
//
// Exit status: 0 done; 1 a damaged or unreadable database, or a failed load; 2 a usage
// error.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ADMPRO.h"
#include "CDM_LOC.h"
#include "DbText.h"
#include "MEMPRO.h"
#include "SYSPRO.h"
#include "TOLMODB.h"

namespace fs = std::filesystem;

namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

constexpr const char *SetExtensions[] = {".idx", ".dfn", ".dat", ".inf"};
// An interrupted save leaves its journal beside the set; only a program that writes may
// put the set back.
constexpr const char *JournalExtension = ".jnl";

int reportedErrors = 0;

struct Command {
    const char *name;
    const char *usage;
    const char *help;
};
constexpr Command Commands[] = {
    {"check", "tolmodb check BASE",
     "Runs the consistency checker on the database and prints its log. Exit status 0 when\n"
     "the database is sound, 1 when it is damaged or cannot be opened.\n"},
    {"keys", "tolmodb keys BASE [PREFIX]",
     "Lists the keys of the database in order, each with the record number it maps to, one\n"
     "per line: KEY, a tab, the number. The escape byte that starts the key of a class is\n"
     "shown as \\e (\\eRSDEMO is the group key of DEMO), other bytes outside printable ASCII\n"
     "as \\xHH and a backslash as \\\\. PREFIX, written the same way, keeps the keys that\n"
     "begin with it.\n"},
    {"dump", "tolmodb dump BASE",
     "Writes a user database's record types, fields and records to standard output as\n"
     "text that tolmodb load builds back into the same database. A database with keyed\n"
     "records of its own (a resource database) is refused: tolmorc dump reads those.\n"},
    {"load", "tolmodb load BASE FILE",
     "Builds a new user database BASE from the text FILE (\"-\": standard input), as written\n"
     "by tolmodb dump. BASE must not exist. The database is built and checked beside BASE\n"
     "and appears under its name only when all of it is in; on any fault nothing is left.\n"},
    {"stats", "tolmodb stats BASE",
     "Shows the files of the database: blocks, how full they are, the height of the index\n"
     "trees and the free space; and how many keys, record types and records it holds.\n"},
};

int usageError(const char *message = nullptr)
{
    if (message)
        std::fprintf(stderr, "tolmodb: %s\n", message);
    std::fputs("usage:\n", stderr);
    for (const Command &c : Commands)
        std::fprintf(stderr, "  %s\n", c.usage);
    std::fputs("  tolmodb COMMAND --help\n", stderr);
    return ExitUsage;
}

int help(const Command &c)
{
    std::printf("usage: %s\n\n%s", c.usage, c.help);
    return ExitOk;
}

// ---- Files -------------------------------------------------------------------------------

// The base path: the argument without one of the set's extensions.
std::string baseOf(std::string path)
{
    for (const char *e : SetExtensions) {
        std::size_t n = std::strlen(e);
        if (path.size() > n && path.compare(path.size() - n, n, e) == 0)
            return path.substr(0, path.size() - n);
    }
    return path;
}

bool exists(const std::string &path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// A private directory for the tool's copies and work files, removed with everything in it.
class WorkDir {
public:
    explicit WorkDir(const std::string &parent)
    {
        std::string pattern = parent + "/tolmodb-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data()))
            path_ = buffer.data();
    }
    ~WorkDir()
    {
        if (path_.empty())
            return;
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, ec);
        fs::remove_all(path_, ec);
    }
    WorkDir(const WorkDir &) = delete;
    WorkDir &operator=(const WorkDir &) = delete;
    bool ok() const { return !path_.empty(); }
    const std::string &path() const { return path_; }

private:
    std::string path_;
};

// Where the private copies go: the system's temporary directory, unless its path has a
// dot, which the database interface would take for the start of an extension.
std::string tempParent()
{
    std::error_code ec;
    std::string t = fs::temp_directory_path(ec).string();
    if (ec || t.empty() || t.find('.') != std::string::npos)
        t = "/tmp";
    return t;
}

bool copyFile(const std::string &from, const std::string &to, std::string *error)
{
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        *error = from + ": cannot be read";
        return false;
    }
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
    out.close();
    if (!out || in.bad()) {
        *error = from + ": cannot be copied";
        return false;
    }
    // Read-only, so the engine opens it without write access.
    if (::chmod(to.c_str(), S_IRUSR) != 0) {
        *error = to + ": cannot be made read-only";
        return false;
    }
    return true;
}

// ---- The framework -----------------------------------------------------------------------

struct Framework {
    Framework()
    {
        MemInitialize();
        SysInitialize();
        DbInitialize();
    }
    ~Framework()
    {
        DbTerminate();
        SysTerminate();
        MemTerminate();
    }
};

// A read-only view of a database: a private copy of its set, opened, checked.
class Snapshot {
public:
    // On failure, prints why and leaves ok() false; a damaged set is not reported when
    // quiet (the checker's log tells).
    Snapshot(const std::string &base, bool quiet = false) : base_(base), dir_(tempParent())
    {
        for (const char *e : SetExtensions)
            if (!exists(base + e)) {
                std::fprintf(stderr, "tolmodb: %s: no database (%s%s is missing)\n", base.c_str(), base.c_str(), e);
                return;
            }
        if (exists(base + JournalExtension)) {
            std::fprintf(stderr,
                         "tolmodb: %s: a save was interrupted (%s%s is there); open the database with the "
                         "program that writes it, which puts it back, then try again\n",
                         base.c_str(), base.c_str(), JournalExtension);
            return;
        }
        if (!dir_.ok()) {
            std::fprintf(stderr, "tolmodb: no private directory can be made in %s\n", tempParent().c_str());
            return;
        }
        copy_ = dir_.path() + "/DB";  // upper case: the engine names the files it makes so
        std::string error;
        for (const char *e : SetExtensions)
            if (!copyFile(base + e, copy_ + e, &error)) {
                std::fprintf(stderr, "tolmodb: %s\n", error.c_str());
                return;
            }
        if (btOpenDb(copy_.c_str()) != 1 || reportedErrors) {
            std::fprintf(stderr, "tolmodb: %s: cannot be opened: damaged, or not a database\n", base.c_str());
            return;
        }
        opened_ = true;
        sound_ = CheckCDM() == 1 && reportedErrors == 0;
        chk_close_log();
        std::ifstream in(copy_ + ".err", std::ios::binary);
        log_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!sound_ && !quiet)
            std::fprintf(stderr, "tolmodb: %s: the database is damaged; tolmodb check %s shows how\n", base.c_str(),
                         base.c_str());
    }
    bool opened() const { return opened_; }
    bool ok() const { return opened_ && sound_; }
    const std::string &log() const { return log_; }
    const std::string &copy() const { return copy_; }

private:
    std::string base_;
    WorkDir dir_;
    std::string copy_;
    bool opened_ = false;
    bool sound_ = false;
    std::string log_;
};

// ---- Keys --------------------------------------------------------------------------------

std::string shownKey(std::string_view key)
{
    std::string out;
    for (unsigned char c : key) {
        if (c == static_cast<unsigned char>(btKeyEscape)) {
            out += "\\e";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c >= 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// The bytes of a key written as shownKey writes it; false for a malformed escape.
bool keyBytes(std::string_view shown, std::string *key)
{
    key->clear();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] != '\\') {
            key->push_back(shown[i]);
            continue;
        }
        if (++i >= shown.size())
            return false;
        char c = shown[i];
        if (c == 'e') {
            key->push_back(btKeyEscape);
        } else if (c == '\\') {
            key->push_back('\\');
        } else if (c == 'x' && i + 2 < shown.size() && std::isxdigit(static_cast<unsigned char>(shown[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(shown[i + 2]))) {
            key->push_back(static_cast<char>(std::stoi(std::string(shown.substr(i + 1, 2)), nullptr, 16)));
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

std::vector<std::pair<std::string, LONG>> allKeys()
{
    std::vector<std::pair<std::string, LONG>> keys;
    char key[btKeyBufferSize] = {};
    for (LONG r = btFirstKey(key); r != 0; r = btNextKey(key))
        keys.emplace_back(key, r);
    return keys;
}

// ---- Commands ----------------------------------------------------------------------------

int check(const std::string &base)
{
    Framework fw;
    Snapshot s(base, true);
    if (!s.opened())
        return ExitFailed;
    std::fputs(s.log().c_str(), stdout);
    if (!s.ok()) {
        std::printf("%s: damaged\n", base.c_str());
        return ExitFailed;
    }
    std::printf("%s: no damage found\n", base.c_str());
    return ExitOk;
}

int keys(const std::string &base, const std::string &shownPrefix)
{
    std::string prefix;
    if (!keyBytes(shownPrefix, &prefix))
        return usageError("a prefix escapes only \\e, \\\\ and \\xHH");
    Framework fw;
    Snapshot s(base);
    if (!s.ok())
        return ExitFailed;
    for (const auto &[key, record] : allKeys())
        if (key.compare(0, prefix.size(), prefix) == 0)
            std::printf("%s\t%d\n", shownKey(key).c_str(), static_cast<int>(record));
    return reportedErrors ? ExitFailed : ExitOk;
}

int dump(const std::string &base)
{
    Framework fw;
    Snapshot s(base);
    if (!s.ok())
        return ExitFailed;
    bool userDatabase = false;
    for (const auto &[key, record] : allKeys()) {
        if (key == "DbVersion") {
            userDatabase = true;
        } else if (key != "DbRecordTypeArray") {
            std::fprintf(stderr,
                         "tolmodb: %s: holds keyed records that a dump does not carry (the key %s); "
                         "for a resource database use tolmorc dump\n",
                         base.c_str(), shownKey(key).c_str());
            return ExitFailed;
        }
    }
    if (!userDatabase) {
        std::fprintf(stderr, "tolmodb: %s: not a user database (it has no key DbVersion)\n", base.c_str());
        return ExitFailed;
    }
    SHORT handle = 0;
    std::string text, error;
    if (DbOpen(s.copy().c_str(), 0, &handle) != RtnOk || !dbtext::DumpDatabase(handle, &text, &error) ||
        reportedErrors) {
        std::fprintf(stderr, "tolmodb: %s: %s\n", base.c_str(), error.empty() ? "cannot be read" : error.c_str());
        return ExitFailed;
    }
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0 ? ExitOk : ExitFailed;
}

int load(const std::string &base, const std::string &file)
{
    for (const char *e : SetExtensions)
        if (exists(base + e)) {
            std::fprintf(stderr, "tolmodb: %s: exists (%s%s); load builds a new database\n", base.c_str(),
                         base.c_str(), e);
            return ExitFailed;
        }
    std::string text;
    if (file == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "tolmodb: %s: cannot be read\n", file.c_str());
            return ExitFailed;
        }
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Built in a private directory beside BASE (on its file system, so the files can be
    // renamed into place) and moved there only once it is complete and checked.
    std::string parent = fs::path(base).parent_path().string();
    if (parent.empty())
        parent = ".";
    WorkDir dir(parent);
    if (!dir.ok()) {
        std::fprintf(stderr, "tolmodb: no work directory can be made in %s\n", parent.c_str());
        return ExitFailed;
    }
    std::string work = dir.path() + "/DB";
    bool ok;
    std::string error;
    {
        Framework fw;
        SHORT handle = 0;
        ok = DbCreate(work.c_str(), &handle) == RtnOk;
        if (!ok)
            error = "the database cannot be created";
        ok = ok && dbtext::LoadDatabase(handle, text, file == "-" ? "(standard input)" : file, &error);
        if (ok && (DbSave(handle) != RtnOk || CheckCDM() != 1)) {
            ok = false;
            error = "the database built does not check sound";
        }
        ok = ok && reportedErrors == 0;
        chk_close_log();
    }
    if (!ok) {
        std::fprintf(stderr, "tolmodb: %s\n", error.empty() ? "the load failed" : error.c_str());
        return ExitFailed;
    }
    for (const char *e : SetExtensions) {
        std::string from = work + e, to = base + e;
        int fd = ::open(from.c_str(), O_RDONLY);
        bool synced = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!synced || exists(to) || ::rename(from.c_str(), to.c_str()) != 0) {
            std::fprintf(stderr, "tolmodb: %s: cannot be put in place\n", to.c_str());
            for (const char *f : SetExtensions)
                if (std::string_view(f) == e)
                    break;
                else
                    ::unlink((base + f).c_str());
            return ExitFailed;
        }
    }
    if (int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return ExitOk;
}

// ---- Stats -------------------------------------------------------------------------------

std::vector<std::uint8_t> readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string percent(double part, double whole)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f%%", whole > 0 ? 100.0 * part / whole : 0.0);
    return buf;
}

// An index file (the layout of its header and blocks is drawn in cdm_index.cpp): its
// blocks, the tree's height, the free list and how full the tree's blocks are.
void indexStats(const char *what, const std::string &shownName, const std::vector<std::uint8_t> &file)
{
    if (file.size() < IxBlockSize) {
        std::printf("%s (%s): no header\n", what, shownName.c_str());  // the check refuses such a file first
        return;
    }
    const std::uint8_t *h = file.data();
    int height = GetI16(h + 0);
    long blocks = GetU16(h + 2);
    long present = static_cast<long>(file.size() / IxBlockSize);
    long freeBlocks = 0, treeBlocks = 0, used = 0;
    for (long b = 1; b < std::min(blocks, present); ++b) {
        const std::uint8_t *block = h + b * IxBlockSize;
        if (block[IxBlkLevel] == IxFreeLevel) {
            ++freeBlocks;
            continue;
        }
        ++treeBlocks;
        used += std::max<int>(0, GetI16(block + IxBlkUsed));
    }
    std::printf("%s (%s)\n", what, shownName.c_str());
    std::printf("  blocks: %ld of %d bytes, the header's included\n", blocks, static_cast<int>(IxBlockSize));
    std::printf("  tree height: %d\n", height);
    std::printf("  tree blocks: %ld, %s full\n", treeBlocks,
                percent(static_cast<double>(used), static_cast<double>(treeBlocks * IxAreaSize)).c_str());
    std::printf("  free blocks: %ld\n", freeBlocks);
}

int stats(const std::string &base)
{
    Framework fw;
    Snapshot s(base);
    if (!s.ok())
        return ExitFailed;
    std::printf("database %s\n", base.c_str());
    indexStats("object index", base + ".idx", readAll(s.copy() + ".idx"));
    indexStats("definition index", base + ".dfn", readAll(s.copy() + ".dfn"));

    // The data file and its space table (the layouts are drawn in cdm_data.cpp).
    std::vector<std::uint8_t> inf = readAll(s.copy() + ".inf");
    long blocks = inf.size() >= 2 ? GetI16(inf.data()) : 0;
    long used = 0, emptyBlocks = 0;
    for (long b = 0; b < blocks && 2 + 2 * (b + 1) <= static_cast<long>(inf.size()); ++b) {
        int u = GetI16(inf.data() + 2 + 2 * b);
        used += u;
        emptyBlocks += u <= DtNewUsed ? 1 : 0;
    }
    long room = blocks * DtBlockSize;
    std::printf("data file (%s.dat)\n", base.c_str());
    std::printf("  blocks: %ld of %d bytes, %ld of them empty\n", blocks, static_cast<int>(DtBlockSize), emptyBlocks);
    std::printf("  bytes used: %ld, %s\n", used, percent(static_cast<double>(used), static_cast<double>(room)).c_str());
    std::printf("  bytes free: %ld\n", room - used);

    auto keys = allKeys();
    std::printf("keys: %zu\n", keys.size());
    bool userDatabase = false;
    for (const auto &k : keys)
        userDatabase = userDatabase || k.first == "DbVersion";
    if (!userDatabase)
        return reportedErrors ? ExitFailed : ExitOk;
    SHORT handle = 0;
    if (DbOpen(s.copy().c_str(), 0, &handle) != RtnOk)
        return ExitFailed;
    SHORT index = 0;
    RECORDTYPEREC *rt = nullptr;
    std::vector<std::string> types;
    while (DbFindRecordTypeByIndex(handle, &index, &rt) == RtnOk && rt)
        types.emplace_back(rt->name);
    std::printf("record types: %zu\n", types.size());
    for (const std::string &t : types) {
        long records = 0;
        SHORT at = 0;
        String name = nullptr;
        while (DbFindRecordNameByIndex(handle, t.c_str(), &at, &name) == RtnOk) {
            ++records;
            MemFree(name);
            name = nullptr;
        }
        std::printf("  %s: %ld record%s\n", t.c_str(), records, records == 1 ? "" : "s");
    }
    return reportedErrors ? ExitFailed : ExitOk;
}

}  // namespace

// The tool's error hook: every report goes to standard error; a serious one fails the run.
RtnStatus AdmTolmoError(const char *text, std::int16_t severity)
{
    std::fprintf(stderr, "tolmodb: %s\n", text ? text : "");
    if (severity >= AdmSevSerious)
        ++reportedErrors;
    if (severity == AdmSevFatal) {
        std::fflush(nullptr);
        std::_Exit(ExitFailed);
    }
    return RtnOk;
}

int main(int argc, char **argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return usageError();
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        if (args.size() == 2)
            for (const Command &c : Commands)
                if (args[1] == c.name)
                    return help(c);
        std::printf("tolmodb: the database tool\n\n");
        for (const Command &c : Commands)
            std::printf("  %s\n", c.usage);
        std::printf("\nBASE is the database's path without an extension (BASE.idx, .dfn, .dat, .inf).\n"
                    "Every command but load only reads: it works on a private copy of the files,\n"
                    "checks it first and refuses a damaged database (exit status 1).\n"
                    "tolmodb COMMAND --help tells more of each.\n");
        return ExitOk;
    }
    const Command *command = nullptr;
    for (const Command &c : Commands)
        if (args[0] == c.name)
            command = &c;
    if (!command)
        return usageError(("unknown command \"" + args[0] + "\"").c_str());
    for (std::size_t i = 1; i < args.size(); ++i)
        if (args[i] == "--help" || args[i] == "-h")
            return help(*command);
    std::size_t n = args.size() - 1;
    std::string name = args[0];
    if (name == "check" && n == 1)
        return check(baseOf(args[1]));
    if (name == "keys" && (n == 1 || n == 2))
        return keys(baseOf(args[1]), n == 2 ? args[2] : "");
    if (name == "dump" && n == 1)
        return dump(baseOf(args[1]));
    if (name == "load" && n == 2)
        return load(baseOf(args[1]), args[2]);
    if (name == "stats" && n == 1)
        return stats(baseOf(args[1]));
    std::fprintf(stderr, "usage: %s\n", command->usage);
    return ExitUsage;
}
