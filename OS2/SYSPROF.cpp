// SYSPROF.cpp: profiles: texts stored under an application name and a key, in a file.
//
// The file is UTF-8 text, one line per entry, each line ended by "\n" ("\r\n" is read too):
//
//     [application]
//     key=value
//
// Applications keep the order in which they were first written, and so do the keys of
// each. Names and values are escaped, so that any text round-trips: the backslash begins
// "\\", "\n", "\r", "\t", "\=", "\[", "\]", "\;" or "\xHH" (two hex digits, not 00). The
// writer escapes every byte below 0x20, 0x7F, and "\", "=", "[", "]" and ";" wherever they
// occur, so a key line's first unescaped "=" ends the key and a raw "]" only ends an
// application line. Empty lines, lines beginning with ";" and a leading byte order mark
// are skipped when reading (a rewrite does not keep them). An application line that is repeated adds to the earlier
// one, and a key that is repeated replaces the earlier value.
//
// A file that breaks these rules (a bad escape, an empty name, a key line before the first
// application line or without "=", a NUL byte, more than MaxProfileBytes) is damaged:
// reading it gives SysProfileDamaged and no write replaces it, so nothing of what it holds
// is lost by a program that cannot read it.
//
// A write reads the profile, changes it in memory and writes the whole of it to a new file
// in the same directory, which is then renamed over the old one: the old profile stays
// whole until the new one is complete. Writers take an advisory lock (flock) on the
// directory for the read and the rename, so that two programs writing one profile do not
// lose each other's changes. A symbolic link is followed: the file it names is replaced and
// the link stays. The new file keeps the old one's permissions; a new profile gets 0600
// (the system profile) or what the process's umask leaves of 0666.
//
// State: none.
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "SYSINT.h"
#include "ScopeExit.h"

namespace {

constexpr const char *ConfigVariable = "XDG_CONFIG_HOME";
constexpr const char *HomeVariable = "HOME";
constexpr const char *ConfigBelowHome = "/.config";
constexpr const char *ProfileDirectory = "/tolmo";
constexpr const char *SystemProfileName = "/system.ini";
constexpr const char *TemporarySuffix = ".XXXXXX";

// A profile larger than this is not read (it is taken for damaged).
constexpr std::size_t MaxProfileBytes = std::size_t{4} << 20;
constexpr mode_t PrivateDirectoryMode = 0700;
constexpr mode_t SystemProfileMode = 0600;
constexpr mode_t NewFileMode = 0666;
constexpr mode_t PermissionBits = 07777;

constexpr char EscapeChar = '\\';
constexpr char SectionOpen = '[';
constexpr char SectionClose = ']';
constexpr char KeySeparator = '=';
constexpr char CommentChar = ';';

struct Entry {
    std::string key;
    std::string value;
};
// Sections and keys keep their file order in the vectors; the maps index them by name, so
// that reading a profile of many sections or keys costs linear time, not quadratic.
struct Section {
    std::string name;
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t> keys;  // key -> position in entries
};
struct Profile {
    std::vector<Section> sections;
    std::unordered_map<std::string, std::size_t> names;  // name -> position in sections

    void clear()
    {
        sections.clear();
        names.clear();
    }
};

enum class Load { ok, missing, damaged, failed };

// ---- Escapes --------------------------------------------------------------------------------

void escape(std::string_view text, std::string &out)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        switch (ch) {
        case '\\': out += "\\\\"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        case KeySeparator:
        case SectionOpen:
        case SectionClose:
        case CommentChar:
            out += EscapeChar;
            out += ch;
            continue;
        default: break;
        }
        if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += Hex[c >> 4];
            out += Hex[c & 0xF];
        } else {
            out += ch;
        }
    }
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// False for an escape that the writer never makes.
bool unescape(std::string_view text, std::string &out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != EscapeChar) {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return false;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case KeySeparator:
        case SectionOpen:
        case SectionClose:
        case CommentChar: out += text[i]; break;
        case 'x': {
            if (i + 2 >= text.size())
                return false;
            int high = hexDigit(text[i + 1]);
            int low = hexDigit(text[i + 2]);
            if (high < 0 || low < 0 || (high == 0 && low == 0))
                return false;
            out += static_cast<char>(high << 4 | low);
            i += 2;
            break;
        }
        default: return false;
        }
    }
    return true;
}

// Position of the first unescaped character c in text, or npos.
std::size_t findRaw(std::string_view text, char c)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == EscapeChar)
            ++i;
        else if (text[i] == c)
            return i;
    }
    return std::string_view::npos;
}

// ---- The profile in memory -----------------------------------------------------------------

Section *findSection(Profile &profile, std::string_view name)
{
    auto found = profile.names.find(std::string(name));
    return found == profile.names.end() ? nullptr : &profile.sections[found->second];
}

Section &addSection(Profile &profile, std::string name)
{
    profile.names.emplace(name, profile.sections.size());
    profile.sections.push_back({std::move(name), {}, {}});
    return profile.sections.back();
}

void eraseSection(Profile &profile, const Section *section)
{
    auto at = static_cast<std::size_t>(section - profile.sections.data());
    profile.names.erase(section->name);
    profile.sections.erase(profile.sections.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::size_t i = at; i < profile.sections.size(); ++i)
        profile.names[profile.sections[i].name] = i;
}

Entry *findEntry(Section &section, std::string_view key)
{
    auto found = section.keys.find(std::string(key));
    return found == section.keys.end() ? nullptr : &section.entries[found->second];
}

void setEntry(Section &section, std::string key, std::string value)
{
    if (Entry *e = findEntry(section, key)) {
        e->value = std::move(value);
        return;
    }
    section.keys.emplace(key, section.entries.size());
    section.entries.push_back({std::move(key), std::move(value)});
}

void eraseEntry(Section &section, const Entry *entry)
{
    auto at = static_cast<std::size_t>(entry - section.entries.data());
    section.keys.erase(entry->key);
    section.entries.erase(section.entries.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::size_t i = at; i < section.entries.size(); ++i)
        section.keys[section.entries[i].key] = i;
}

Load parse(std::string_view text, Profile &profile)
{
    if (text.find('\0') != std::string_view::npos)
        return Load::damaged;
    // A byte order mark, as some editors write one, is not part of the first line.
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark)
        text.remove_prefix(ByteOrderMark.size());
    std::size_t section = 0;
    bool inSection = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == CommentChar)
            continue;
        if (line.front() == SectionOpen) {
            std::string_view inner = line.substr(1);
            std::size_t close = findRaw(inner, SectionClose);
            std::string name;
            if (close == std::string_view::npos || close + 1 != inner.size() ||
                !unescape(inner.substr(0, close), name) || name.empty())
                return Load::damaged;
            Section *found = findSection(profile, name);
            if (!found)
                found = &addSection(profile, std::move(name));
            section = static_cast<std::size_t>(found - profile.sections.data());
            inSection = true;
            continue;
        }
        std::size_t separator = findRaw(line, KeySeparator);
        std::string key, value;
        if (!inSection || separator == std::string_view::npos || !unescape(line.substr(0, separator), key) ||
            key.empty() || !unescape(line.substr(separator + 1), value))
            return Load::damaged;
        setEntry(profile.sections[section], std::move(key), std::move(value));
    }
    return Load::ok;
}

std::string serialize(const Profile &profile)
{
    std::string text;
    for (const Section &s : profile.sections) {
        if (!text.empty())
            text += '\n';
        text += SectionOpen;
        escape(s.name, text);
        text += SectionClose;
        text += '\n';
        for (const Entry &e : s.entries) {
            escape(e.key, text);
            text += KeySeparator;
            escape(e.value, text);
            text += '\n';
        }
    }
    return text;
}

// Applies one write; false when it changes nothing.
bool apply(Profile &profile, const char *application, const char *key, const char *value)
{
    Section *section = findSection(profile, application);
    if (!key) {
        if (!section)
            return false;
        eraseSection(profile, section);
        return true;
    }
    if (!value) {
        Entry *entry = section ? findEntry(*section, key) : nullptr;
        if (!entry)
            return false;
        eraseEntry(*section, entry);
        if (section->entries.empty())
            eraseSection(profile, section);
        return true;
    }
    if (!section)
        section = &addSection(profile, application);
    if (Entry *entry = findEntry(*section, key)) {
        if (entry->value == value)
            return false;
        entry->value = value;
    } else {
        setEntry(*section, key, value);
    }
    return true;
}

// ---- Files ----------------------------------------------------------------------------------

int openRetrying(const char *path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = open(path, flags | O_CLOEXEC | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

Load loadProfile(const std::string &path, Profile &profile)
{
    profile.clear();
    // Without blocking: opening a FIFO put in the profile's place would wait for a writer.
    // Only a regular file is read.
    int fd = openRetrying(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? Load::missing : Load::failed;
    ScopeExit closeFd([fd] { close(fd); });
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return Load::failed;
    if (static_cast<std::size_t>(st.st_size) > MaxProfileBytes)
        return Load::damaged;
    std::string text;
    char buffer[8192];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Load::failed;
        if (n == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > MaxProfileBytes)
            return Load::damaged;
    }
    return parse(text, profile);
}

bool writeAll(int fd, const std::string &text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a directory and its missing parents; the new ones with the mode.
bool makeDirectories(const std::string &path, mode_t mode)
{
    struct stat st;
    if (stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !makeDirectories(path.substr(0, slash), mode))
        return false;
    return mkdir(path.c_str(), mode) == 0 || errno == EEXIST;
}

bool homeDirectory(std::string &home)
{
    if (const char *value = std::getenv(HomeVariable); value && value[0] == '/') {
        home = value;
        return true;
    }
    struct passwd entry, *found = nullptr;
    std::vector<char> buffer(16384);
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir ||
        found->pw_dir[0] != '/')
        return false;
    home = found->pw_dir;
    return true;
}

bool systemProfileDirectory(std::string &directory)
{
    if (const char *config = std::getenv(ConfigVariable); config && config[0] == '/') {
        directory = config;
    } else {
        if (!homeDirectory(directory))
            return false;
        directory += ConfigBelowHome;
    }
    directory += ProfileDirectory;
    return true;
}

bool isSystemProfile(const char *file) { return !file || file[0] == '\0'; }

bool validName(const char *name) { return name && name[0] != '\0'; }

// Replaces the profile at path (which exists when `old` is given) by text.
bool replaceFile(const std::string &directory, const std::string &path, const std::string &text,
                 const struct stat *old, bool systemProfile)
{
    std::size_t slash = path.rfind('/');
    std::string temp = directory + "/." + path.substr(slash + 1) + TemporarySuffix;
    int out = mkostemp(temp.data(), O_CLOEXEC);
    if (out < 0)
        return false;
    mode_t mode;
    if (old) {
        mode = old->st_mode & PermissionBits;
    } else if (systemProfile) {
        mode = SystemProfileMode;
    } else {
        // The program runs on one thread, so reading the mask this way is safe.
        mode_t mask = umask(0);
        umask(mask);
        mode = NewFileMode & ~mask;
    }
    bool ok = writeAll(out, text) && fchmod(out, mode) == 0 && fsync(out) == 0;
    ok = close(out) == 0 && ok;
    if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

// ---- Interface ------------------------------------------------------------------------------

RtnStatus SysProfilePath(const char *file, std::string *native)
{
    if (!native)
        return RtnError;
    native->clear();
    if (!isSystemProfile(file))
        return SysMapPath(file, native);
    std::string directory;
    if (!systemProfileDirectory(directory))
        return RtnError;
    *native = directory + SystemProfileName;
    return RtnOk;
}

RtnStatus SysReadProfileString(const char *file, const char *application, const char *key, std::string *value)
{
    if (!value)
        return RtnError;
    value->clear();
    std::string path;
    if (!validName(application) || !validName(key) || SysProfilePath(file, &path) != RtnOk)
        return RtnError;
    Profile profile;
    switch (loadProfile(path, profile)) {
    case Load::ok: break;
    case Load::damaged: return SysProfileDamaged;
    case Load::missing:
    case Load::failed: return RtnError;
    }
    Section *section = findSection(profile, application);
    Entry *entry = section ? findEntry(*section, key) : nullptr;
    if (!entry)
        return RtnError;
    *value = entry->value;
    return RtnOk;
}

RtnStatus SysWriteProfileString(const char *file, const char *application, const char *key, const char *value)
{
    std::string path;
    if (!validName(application) || (key && key[0] == '\0') || SysProfilePath(file, &path) != RtnOk)
        return RtnError;
    bool systemProfile = isSystemProfile(file);
    if (systemProfile) {
        // Deleting from a system profile that was never written leaves no directory behind.
        std::string home = path.substr(0, path.rfind('/'));
        struct stat st;
        bool deleting = !key || !value;
        if (deleting && stat(home.c_str(), &st) != 0 && errno == ENOENT)
            return RtnOk;
        if (!makeDirectories(home, PrivateDirectoryMode))
            return RtnError;
    }
    // A link is followed, so that the file it names is replaced and the link stays.
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (!realpath(path.c_str(), resolved))
            return RtnError;
        path = resolved;
    }
    std::size_t slash = path.rfind('/');
    std::string directory = slash == 0 ? std::string("/") : path.substr(0, slash);
    int dirFd = openRetrying(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd < 0)
        return RtnError;
    ScopeExit closeDir([dirFd] { close(dirFd); });
    int locked;
    do {
        locked = flock(dirFd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0)
        return RtnError;

    Profile profile;
    struct stat old;
    bool exists = false;
    switch (loadProfile(path, profile)) {
    case Load::ok:
        exists = stat(path.c_str(), &old) == 0;
        if (!exists || sys::readOnly(old))
            return RtnError;
        break;
    case Load::missing: break;
    case Load::damaged: return SysProfileDamaged;
    case Load::failed: return RtnError;
    }
    if (!apply(profile, application, key, value))
        return RtnOk;
    if (!replaceFile(directory, path, serialize(profile), exists ? &old : nullptr, systemProfile))
        return RtnError;
    fsync(dirFd);
    return RtnOk;
}
