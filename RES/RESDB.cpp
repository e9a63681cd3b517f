// RESDB.cpp: the resource store's use of the keyed record store: raw records, opening a
// resource database with its version test, group keys, the group directory records and
// the wait pointer.
//
// Directory password field: the stored form has 32 bytes for the byte-wise complement of
// a one-character password that nothing ever reads. No password is kept: every new
// directory record carries the complement of an all-zero buffer (32 bytes of 0xFF), a
// fixed placeholder that holds no secret, and the field is never read. A rewritten record
// keeps the bytes it was read with.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string>
#include <unordered_set>

#include "ADMPRO.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "RES_LOC.h"
#include "SYSPRO.h"
#include "TOLMODB.h"

using namespace resfmt;

// ---- Raw records --------------------------------------------------------------------------------

LONG blkAddNativeRec(std::span<const std::uint8_t> bytes)
{
    return btAddRec(bytes.data(), static_cast<LONG>(bytes.size()));
}

long blkReadNativeRec(LONG record, std::span<std::uint8_t> dest)
{
    if (record <= 0)
        return -1;
    LONG length = 0;
    if (!btReadRec(record, dest.data(), static_cast<LONG>(dest.size()), &length))
        return -1;
    return length;
}

LONG blkWriteNativeRec(LONG record, std::span<const std::uint8_t> bytes)
{
    return btWriteRec(record, bytes.data(), static_cast<LONG>(bytes.size()));
}

bool blkDeleteNativeRec(LONG record) { return record > 0 && btDeleteRec(record) != 0; }

// ---- Opening -------------------------------------------------------------------------------------

namespace {
// The version text of the database resOpenDb refused last; empty when it had none.
std::string refusedVersion;
}  // namespace

ResOpen resOpenDb(const char *database, bool searchProgramDir)
{
    if (!database || !*database)
        return ResOpen::NotOpened;
    bool opened = btOpenDb(database) != 0;
    if (!opened && searchProgramDir) {
        String dir = nullptr;
        if (SysGetApplicationPath(&dir) == RtnOk && dir) {
            std::string path = std::string(dir) + database;
            opened = btOpenDb(path.c_str()) != 0;
        }
        MemFree(dir);
    }
    if (!opened)
        return ResOpen::NotOpened;
    if (!ResCheckDbVersion()) {
        String version = nullptr;
        refusedVersion = ResQueryDbVersionString(&version) == RtnOk && version ? version : "";
        MemFree(version);
        // A refused database is not left open: it would hold a place among the open ones.
        btCloseDb();
        return ResOpen::BadVersion;
    }
    return ResOpen::Ok;
}

const std::string &resRefusedVersion() { return refusedVersion; }

void resCloseDb() { btCloseDb(); }

std::string resUpperGroup(const char *group)
{
    std::string upper(group ? group : "");
    for (char &c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

std::string resGroupKey(std::string_view group)
{
    char key[btKeyClassBufferSize];
    std::string name(group);
    if (!btAddEscToKey(name.c_str(), kGroupKeyType, key))
        return {};
    return key;
}

LONG resFindGroup(std::string_view group)
{
    std::string key = resGroupKey(group);
    if (key.empty())
        return 0;
    return btSearchKey(key.c_str());
}

ResWaitPointer::ResWaitPointer() { GuiSetCursorType(CursorTwait); }
ResWaitPointer::~ResWaitPointer() { GuiSetCursorType(CursorTdefault); }

// ---- Directory records ------------------------------------------------------------------------------

namespace {
constexpr std::array<std::uint8_t, kDirPasswordSize> placeholderPassword()
{
    std::array<std::uint8_t, kDirPasswordSize> field{};
    for (auto &b : field)
        b = 0xFF;  // the complement of an empty (all-zero) password buffer
    return field;
}
}  // namespace

bool resReadDir(LONG record, ResDirRecord *dir)
{
    std::array<std::uint8_t, kDirRecSize> buf{};
    if (blkReadNativeRec(record, buf) != static_cast<long>(kDirRecSize))
        return false;
    ResDirRecord d;
    d.next = GetI32(buf, kDirNextOff);
    d.count = GetI16(buf, kDirCountOff);
    if (d.count < 0 || d.count > kDirMaxEntries || d.next < 0)
        return false;
    std::copy_n(buf.begin() + kDirPasswordOff, kDirPasswordSize, d.password.begin());
    for (int i = 0; i < d.count; ++i) {
        std::size_t at = kDirEntriesOff + static_cast<std::size_t>(i) * kDirEntrySize;
        ResDirEntry &e = d.entries[i];
        e.sysClass = GetI16(buf, at + kEntClassOff);
        std::copy_n(buf.begin() + static_cast<std::ptrdiff_t>(at + kEntNameOff), kEntNameSize, e.name);
        e.name[kEntNameSize - 1] = 0;
        e.firstBlock = GetI32(buf, at + kEntFirstBlockOff);
    }
    *dir = d;
    return true;
}

namespace {
std::array<std::uint8_t, kDirRecSize> encodeDir(const ResDirRecord &dir)
{
    std::array<std::uint8_t, kDirRecSize> buf{};
    PutI32(buf, kDirNextOff, dir.next);
    PutI16(buf, kDirCountOff, dir.count);
    std::copy(dir.password.begin(), dir.password.end(), buf.begin() + kDirPasswordOff);
    for (int i = 0; i < dir.count && i < kDirMaxEntries; ++i) {
        std::size_t at = kDirEntriesOff + static_cast<std::size_t>(i) * kDirEntrySize;
        const ResDirEntry &e = dir.entries[i];
        PutI16(buf, at + kEntClassOff, e.sysClass);
        std::size_t len = strnlen(e.name, kEntNameSize - 1);
        std::copy_n(e.name, len, buf.begin() + static_cast<std::ptrdiff_t>(at + kEntNameOff));
        PutI32(buf, at + kEntFirstBlockOff, e.firstBlock);
    }
    return buf;
}
}  // namespace

ResDirRecord::ResDirRecord() : password(placeholderPassword()) {}

bool resWriteDir(LONG record, const ResDirRecord &dir) { return blkWriteNativeRec(record, encodeDir(dir)) != 0; }

LONG resAddDir(const ResDirRecord &dir) { return blkAddNativeRec(encodeDir(dir)); }

bool resDirChain(LONG first, std::vector<LONG> *records)
{
    records->clear();
    std::unordered_set<LONG> seen;
    for (LONG rec = first; rec != 0;) {
        ResDirRecord dir;
        if (!seen.insert(rec).second || !resReadDir(rec, &dir))
            return false;
        records->push_back(rec);
        rec = dir.next;
    }
    return true;
}
