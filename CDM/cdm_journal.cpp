// cdm_journal.cpp: the rollback journal that keeps the last saved state of a database's
// files through a kill or a power loss, and the lock that keeps a second writer out.
//
// Between saves the block caches evict changed blocks, and a save writes blocks and then the
// headers and the space table that name them. Neither may leave the set unreadable: between
// saves a saved unit is never overwritten (the eviction is held here, in memory, and reads
// see it); a save first puts the before-images of all it overwrites into the journal and
// syncs it once, then writes, syncs every file it wrote and only then invalidates the
// journal's head and syncs it (the commit point) and removes the file. Bytes beyond a file's
// saved length go to the file at once, once the journal names the saved lengths: a rollback
// cuts the file back to them.
//
// Journal layout (little-endian):
//   head, 64 bytes:  +0 8 "TOLMOJNL"  +8 4 version (1)  +12 8 nonce
//                    +20 4 x 8 saved lengths of .idx .dfn .dat .inf (-1: no such file)
//                    +52 8 checksum of bytes 0..51  +60 4 zero
//   record:          +0 4 file (0..3)  +4 8 offset  +12 4 length L  +16 L bytes
//                    +16+L 8 checksum of the nonce, bytes 0..15+L
#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "CDM_LOC.h"
#include "SYSPRO.h"

CDMJOURNAL *cdm_jnl = nullptr;

namespace {

bool journalling = true;

constexpr char JnlMagic[8] = {'T', 'O', 'L', 'M', 'O', 'J', 'N', 'L'};
constexpr std::uint32_t JnlVersion = 1;
constexpr long JnlHeadSize = 64;
constexpr long JnlRecordHead = 16;
constexpr long JnlRecordTail = 8;
constexpr long JnlUnit[JnlFileCount] = {IxBlockSize, IxBlockSize, DtBlockSize, DtBlockSize};
constexpr long JnlMaxRecord = 1L << 20;
constexpr long JnlMaxFileSize = 1L << 26;  // above every file of a set (32 MB at most)

void put64(std::uint8_t *p, std::uint64_t v)
{
    PutU32(p, static_cast<std::uint32_t>(v));
    PutU32(p + 4, static_cast<std::uint32_t>(v >> 32));
}
std::uint64_t get64(const std::uint8_t *p)
{
    return static_cast<std::uint64_t>(GetU32(p)) | static_cast<std::uint64_t>(GetU32(p + 4)) << 32;
}

// A 64-bit checksum for telling torn or stale bytes (not an adversary's): FNV-1a style
// steps over 8-byte little-endian words, then the bytes left.
std::uint64_t checksum(std::uint64_t h, const std::uint8_t *p, std::size_t n)
{
    constexpr std::uint64_t prime = 0x100000001b3ull;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        h = (h ^ get64(p + i)) * prime;
        h ^= h >> 29;
    }
    for (; i < n; ++i)
        h = (h ^ p[i]) * prime;
    return h;
}
constexpr std::uint64_t SumBasis = 0xcbf29ce484222325ull;

std::uint64_t recordSum(std::uint64_t nonce, const std::uint8_t *record, std::size_t bytes)
{
    std::uint8_t n[8];
    put64(n, nonce);
    return checksum(checksum(SumBasis, n, 8), record, bytes);
}

struct Before {
    int file;
    long offset;
    std::vector<std::uint8_t> bytes;
};

}  // namespace

struct CDMJOURNAL {
    std::string path;                 // base + ".jnl"
    std::string files[JnlFileCount];  // the set's files ("" when the set has none)
    int lockFd = -1;
    int fd = -1;                      // the journal file of this save's cycle, -1 for none
    bool live = false;                // it has a valid head: a rollback would use it
    std::vector<std::uint8_t> unwritten;  // appended, not yet written (ends at end)
    std::uint64_t nonce = 0;
    long end = 0;                     // bytes written to the journal
    bool pending = false;             // written since the last sync
    bool directorySynced = false;
    long saved[JnlFileCount] = {-1, -1, -1, -1};
    int fds[JnlFileCount] = {-1, -1, -1, -1};
    std::unordered_set<long> kept[JnlFileCount];  // units in the journal
    // Writes over saved units since the last save, by unit: what the file will hold there.
    std::map<long, std::vector<std::uint8_t>> held[JnlFileCount];
    bool saving = false;
};

namespace {

int fileOf(const CDMJOURNAL *j, int fd)
{
    if (!j || fd < 0)
        return -1;
    for (int i = 0; i < JnlFileCount; ++i)
        if (j->fds[i] == fd)
            return i;
    return -1;
}

// Records gather in memory and reach the file in one write before each sync.
void appendBytes(CDMJOURNAL *j, const std::uint8_t *bytes, long n)
{
    j->unwritten.insert(j->unwritten.end(), bytes, bytes + n);
    j->end += n;
    j->pending = true;
}

bool writeUnwritten(CDMJOURNAL *j)
{
    if (j->unwritten.empty())
        return true;
    long n = static_cast<long>(j->unwritten.size());
    if (SysFileWriteAt(j->fd, j->end - n, j->unwritten.data(), n) != n)
        return false;
    j->unwritten.clear();
    return true;
}

// A new journal with the head of this save's cycle, not synced yet (the sync before the
// first overwrite covers it, and the directory's).
bool begin(CDMJOURNAL *j)
{
    if (j->fd < 0) {
        j->fd = SysFileOpen(j->path.c_str(), SysFileCreate);
        if (j->fd < 0)
            return false;
        j->directorySynced = false;
    }
    std::random_device rd;
    j->nonce = (static_cast<std::uint64_t>(rd()) << 32 | rd()) ^ reinterpret_cast<std::uintptr_t>(j);
    std::uint8_t head[JnlHeadSize] = {};
    std::memcpy(head, JnlMagic, 8);
    PutU32(head + 8, JnlVersion);
    put64(head + 12, j->nonce);
    for (int i = 0; i < JnlFileCount; ++i)
        put64(head + 20 + 8 * i, static_cast<std::uint64_t>(static_cast<std::int64_t>(j->saved[i])));
    put64(head + 52, checksum(SumBasis, head, 52));
    j->end = 0;
    j->unwritten.clear();
    appendBytes(j, head, JnlHeadSize);
    j->live = true;
    return true;
}

// Reads a journal: the saved lengths and the records that check. false when the head does
// not check (the journal was never synced: nothing it guards was overwritten).
bool readJournal(int fd, long saved[JnlFileCount], std::vector<Before> *records)
{
    std::uint8_t head[JnlHeadSize];
    if (SysFileReadAt(fd, 0, head, JnlHeadSize) != JnlHeadSize || std::memcmp(head, JnlMagic, 8) != 0 ||
        GetU32(head + 8) != JnlVersion || get64(head + 52) != checksum(SumBasis, head, 52))
        return false;
    std::uint64_t nonce = get64(head + 12);
    for (int i = 0; i < JnlFileCount; ++i) {
        saved[i] = static_cast<long>(static_cast<std::int64_t>(get64(head + 20 + 8 * i)));
        if (saved[i] < -1 || saved[i] > JnlMaxFileSize)
            return false;
    }
    long at = JnlHeadSize;
    long size = SysFileSize(fd);
    std::vector<std::uint8_t> buffer;
    while (at + JnlRecordHead + JnlRecordTail <= size) {
        std::uint8_t rh[JnlRecordHead];
        if (SysFileReadAt(fd, at, rh, JnlRecordHead) != JnlRecordHead)
            break;
        std::uint32_t file = GetU32(rh);
        auto offset = static_cast<std::int64_t>(get64(rh + 4));
        std::uint32_t length = GetU32(rh + 12);
        // A before-image lies within its file's saved length, always.
        if (file >= JnlFileCount || offset < 0 || length == 0 || length > JnlMaxRecord ||
            offset + static_cast<std::int64_t>(length) > saved[file] ||
            at + JnlRecordHead + static_cast<long>(length) + JnlRecordTail > size)
            break;
        buffer.resize(JnlRecordHead + length + JnlRecordTail);
        long total = static_cast<long>(buffer.size());
        if (SysFileReadAt(fd, at, buffer.data(), total) != total ||
            get64(buffer.data() + JnlRecordHead + length) != recordSum(nonce, buffer.data(), JnlRecordHead + length))
            break;
        records->push_back({static_cast<int>(file), static_cast<long>(offset),
                            std::vector<std::uint8_t>(buffer.begin() + JnlRecordHead,
                                                      buffer.begin() + JnlRecordHead + length)});
        at += total;
    }
    return true;
}

// Puts the files named back to the saved state a journal holds, syncs them, removes the
// journal. Files that are not there are left alone (a set never loses one).
bool rollBackFiles(const std::string &journalPath, const std::string files[JnlFileCount])
{
    int fd = SysFileOpen(journalPath.c_str(), SysFileRead);
    if (fd < 0)
        return false;
    long saved[JnlFileCount];
    std::vector<Before> records;
    bool hot = readJournal(fd, saved, &records);
    SysFileClose(fd);
    if (hot) {
        int fds[JnlFileCount] = {-1, -1, -1, -1};
        bool ok = true;
        for (int i = 0; i < JnlFileCount; ++i)
            if (!files[i].empty() && saved[i] >= 0 && SysFileExists(files[i].c_str())) {
                fds[i] = SysFileOpen(files[i].c_str(), SysFileReadWrite);
                ok = ok && fds[i] >= 0;
            }
        for (const Before &b : records) {
            if (!ok || fds[b.file] < 0)
                continue;
            long n = static_cast<long>(b.bytes.size());
            ok = SysFileWriteAt(fds[b.file], b.offset, b.bytes.data(), n) == n;
        }
        for (int i = 0; i < JnlFileCount; ++i) {
            if (fds[i] < 0)
                continue;
            if (ok && SysFileSize(fds[i]) > saved[i])
                ok = SysFileTruncate(fds[i], saved[i]) == RtnOk;
            ok = ok && SysFileSync(fds[i]) == RtnOk;
            SysFileClose(fds[i]);
        }
        if (!ok)
            return false;  // the journal stays for the next try
    }
    return SysFileRemove(journalPath.c_str()) == RtnOk;
}

bool journalHot(const std::string &journalPath)
{
    int fd = SysFileOpen(journalPath.c_str(), SysFileRead);
    if (fd < 0)
        return true;  // there, but not readable: taken as hot
    long saved[JnlFileCount];
    std::vector<Before> records;
    bool hot = readJournal(fd, saved, &records);
    SysFileClose(fd);
    return hot;
}

}  // namespace

JnlOpenResult JnlOpen(const char *const paths[JnlFileCount], bool writable, CDMJOURNAL **journal)
{
    *journal = nullptr;
    const char *index = paths[JnlIndex];
    std::size_t n = index ? std::strlen(index) : 0;
    if (n < 5)
        return JnlOpenResult::Failed;
    auto j = std::make_unique<CDMJOURNAL>();
    j->path = std::string(index, n - 4) + ".jnl";
    for (int i = 0; i < JnlFileCount; ++i)
        j->files[i] = paths[i] ? paths[i] : "";
    // The lock lives on a descriptor of its own, so closing the index's keeps it.
    j->lockFd = SysFileOpen(index, SysFileRead);
    if (j->lockFd < 0)
        return JnlOpenResult::Failed;
    if (SysFileLock(j->lockFd, writable) != RtnOk) {
        SysFileClose(j->lockFd);
        return JnlOpenResult::Busy;
    }
    if (SysFileExists(j->path.c_str())) {
        // A reader may not put the files back, and must not read them torn; a cold journal
        // (its head invalid) says nothing and is left to the next writer.
        bool ok = writable ? rollBackFiles(j->path, j->files) : !journalHot(j->path);
        if (!ok) {
            SysFileClose(j->lockFd);
            return writable ? JnlOpenResult::Failed : JnlOpenResult::HotReadOnly;
        }
    }
    *journal = j.release();
    return JnlOpenResult::Ok;
}

void JnlAttach(CDMJOURNAL *journal, int file, int fd)
{
    if (!journal || file < 0 || file >= JnlFileCount)
        return;
    journal->fds[file] = fd;
    journal->saved[file] = fd >= 0 ? SysFileSize(fd) : -1;
    journal->kept[file].clear();
}

void JnlSetEnabled(bool enabled) { journalling = enabled; }

bool JnlProtect(int fd, long offset, long length)
{
    if (!journalling)
        return true;
    CDMJOURNAL *j = cdm_jnl;
    int file = fileOf(j, fd);
    if (file < 0 || length <= 0)
        return true;  // not a file of the current set's journal
    long saved = j->saved[file];
    long unit = JnlUnit[file];
    if (offset >= saved)
        return true;
    long last = std::min(offset + length, saved) - 1;
    for (long u = offset / unit; u <= last / unit; ++u) {
        if (j->kept[file].count(u))
            continue;
        if (!j->live && !begin(j))
            return false;
        long start = u * unit;
        long bytes = std::min(unit, saved - start);
        std::size_t at = j->unwritten.size();
        j->unwritten.resize(at + static_cast<std::size_t>(JnlRecordHead + bytes + JnlRecordTail));
        std::uint8_t *record = j->unwritten.data() + at;
        PutU32(record, static_cast<std::uint32_t>(file));
        put64(record + 4, static_cast<std::uint64_t>(start));
        PutU32(record + 12, static_cast<std::uint32_t>(bytes));
        // The file itself, never the held bytes: it holds the saved state there.
        if (SysFileReadAt(fd, start, record + JnlRecordHead, bytes) != bytes) {
            j->unwritten.resize(at);
            return false;
        }
        put64(record + JnlRecordHead + bytes, recordSum(j->nonce, record, static_cast<std::size_t>(JnlRecordHead + bytes)));
        j->end += JnlRecordHead + bytes + JnlRecordTail;
        j->pending = true;
        j->kept[file].insert(u);
    }
    return true;
}

namespace {

bool syncJournal(CDMJOURNAL *j)
{
    if (!j || !j->pending)
        return true;
    if (!writeUnwritten(j) || SysFileSync(j->fd) != RtnOk)
        return false;
    if (!j->directorySynced) {
        if (SysFileSyncDirectory(j->path.c_str()) != RtnOk)
            return false;
        j->directorySynced = true;
    }
    j->pending = false;
    return true;
}

// Before bytes go beyond a file's saved length: a journal must name the saved lengths, so
// that a rollback cuts them off again.
// The head is written at once (a kill then finds it), not synced.
bool journalNamesLengths(CDMJOURNAL *j) { return j->live || (begin(j) && writeUnwritten(j)); }

// The bytes the file is to hold in one saved unit: held ones, else the file's.
bool unitBytes(CDMJOURNAL *j, int file, long u, std::vector<std::uint8_t> *out)
{
    auto it = j->held[file].find(u);
    if (it != j->held[file].end()) {
        *out = it->second;
        return true;
    }
    long unit = JnlUnit[file];
    long bytes = std::min(unit, j->saved[file] - u * unit);
    out->assign(static_cast<std::size_t>(bytes), 0);
    return SysFileReadAt(j->fds[file], u * unit, out->data(), bytes) == bytes;
}

}  // namespace

long JnlWrite(int fd, long offset, const void *buffer, long length)
{
    CDMJOURNAL *j = cdm_jnl;
    int file = journalling ? fileOf(j, fd) : -1;
    if (file < 0 || length <= 0)
        return SysFileWriteAt(fd, offset, buffer, length);
    if (offset < 0 || !buffer)
        return -1;
    const auto *bytes = static_cast<const std::uint8_t *>(buffer);
    long saved = j->saved[file];
    long end = offset + length;
    if (j->saving) {
        if (!JnlProtect(fd, offset, length) || !syncJournal(j))
            return -1;
        return SysFileWriteAt(fd, offset, buffer, length);
    }
    // Between saves: what falls on saved units is held; what lies beyond goes to the file.
    if (end > saved) {
        long from = std::max(offset, saved);
        if (!journalNamesLengths(j) || SysFileWriteAt(fd, from, bytes + (from - offset), end - from) != end - from)
            return -1;
    }
    long unit = JnlUnit[file];
    long last = std::min(end, saved);
    for (long u = offset / unit; u * unit < last; ++u) {
        long start = u * unit;
        long size = std::min(unit, saved - start);
        long from = std::max(offset, start), to = std::min(last, start + size);
        std::vector<std::uint8_t> &held = j->held[file][u];
        // A write of the whole unit needs nothing of what was there.
        if (held.empty() && !(from == start && to == start + size)) {
            std::vector<std::uint8_t> base;
            if (!unitBytes(j, file, u, &base)) {
                j->held[file].erase(u);
                return -1;
            }
            held = std::move(base);
        }
        held.resize(static_cast<std::size_t>(size));
        std::memcpy(held.data() + (from - start), bytes + (from - offset), static_cast<std::size_t>(to - from));
    }
    return length;
}

long JnlRead(int fd, long offset, void *buffer, long length)
{
    long got = SysFileReadAt(fd, offset, buffer, length);
    CDMJOURNAL *j = cdm_jnl;
    int file = fileOf(j, fd);
    if (got <= 0 || file < 0 || j->held[file].empty())
        return got;
    long unit = JnlUnit[file];
    auto *out = static_cast<std::uint8_t *>(buffer);
    for (auto it = j->held[file].lower_bound(offset / unit); it != j->held[file].end() && it->first * unit < offset + got;
         ++it) {
        long start = it->first * unit;
        long from = std::max(offset, start);
        long to = std::min(offset + got, start + static_cast<long>(it->second.size()));
        if (from < to)
            std::memcpy(out + (from - offset), it->second.data() + (from - start), static_cast<std::size_t>(to - from));
    }
    return got;
}

bool JnlBeforeCut(int fd, long length)
{
    CDMJOURNAL *j = cdm_jnl;
    int file = journalling ? fileOf(j, fd) : -1;
    if (file < 0)
        return true;
    // A cut within the saved state keeps its bytes in the journal first.
    if (length < j->saved[file] && (!JnlProtect(fd, length, j->saved[file] - length) || !syncJournal(j)))
        return false;
    long unit = JnlUnit[file];
    for (auto it = j->held[file].lower_bound((length + unit - 1) / unit); it != j->held[file].end();)
        it = j->held[file].erase(it);
    return true;
}

bool JnlBeginSave()
{
    CDMJOURNAL *j = cdm_jnl;
    if (!j)
        return true;
    j->saving = true;
    for (int i = 0; i < JnlFileCount; ++i)
        for (const auto &[u, bytes] : j->held[i])
            if (!JnlProtect(j->fds[i], u * JnlUnit[i], static_cast<long>(bytes.size())))
                return false;
    return true;
}

bool JnlSyncAndWriteHeld()
{
    CDMJOURNAL *j = cdm_jnl;
    if (!j)
        return true;
    if (!syncJournal(j))
        return false;
    for (int i = 0; i < JnlFileCount; ++i)
        for (const auto &[u, bytes] : j->held[i]) {
            long n = static_cast<long>(bytes.size());
            if (SysFileWriteAt(j->fds[i], u * JnlUnit[i], bytes.data(), n) != n)
                return false;
        }
    return true;
}

void JnlEndFailedSave()
{
    if (cdm_jnl)
        cdm_jnl->saving = false;
}

bool JnlHot()
{
    CDMJOURNAL *j = cdm_jnl;
    if (!j)
        return false;
    if (j->live)
        return true;
    for (const auto &held : j->held)
        if (!held.empty())
            return true;
    return false;
}

bool JnlCommit()
{
    CDMJOURNAL *j = cdm_jnl;
    if (!j)
        return true;
    if (j->live) {
        // A head that does not check makes the journal cold: this is the commit point. The
        // file goes too; should its removal not survive a power loss, it is cold all the same.
        std::uint8_t zero[JnlHeadSize] = {};
        if (SysFileWriteAt(j->fd, 0, zero, JnlHeadSize) != JnlHeadSize || SysFileSync(j->fd) != RtnOk)
            return false;
        j->live = false;
        j->pending = false;
        j->unwritten.clear();
        SysFileClose(j->fd);
        j->fd = -1;
        SysFileUnlink(j->path.c_str());
    }
    for (int i = 0; i < JnlFileCount; ++i) {
        j->saved[i] = j->fds[i] >= 0 ? SysFileSize(j->fds[i]) : -1;
        j->kept[i].clear();
        j->held[i].clear();
    }
    j->saving = false;
    return true;
}

bool JnlRollback()
{
    CDMJOURNAL *j = cdm_jnl;
    if (!j)
        return false;
    bool ok = true;
    for (auto &held : j->held)
        held.clear();
    j->saving = false;
    if (j->live) {
        ok = syncJournal(j);
        SysFileClose(j->fd);
        j->fd = -1;
        j->live = false;
        j->pending = false;
        ok = ok && rollBackFiles(j->path, j->files);
    } else {
        // Nothing saved was overwritten: only blocks appended since the save go.
        for (int i = 0; i < JnlFileCount; ++i)
            if (j->fds[i] >= 0 && SysFileSize(j->fds[i]) > j->saved[i])
                ok = SysFileTruncate(j->fds[i], j->saved[i]) == RtnOk && ok;
    }
    for (int i = 0; i < JnlFileCount; ++i)
        j->kept[i].clear();
    return ok;
}

void JnlClose(CDMJOURNAL *journal)
{
    if (!journal)
        return;
    if (journal->fd >= 0) {
        SysFileClose(journal->fd);
        // A cold journal goes with the close; a live one (a save that failed) stays for the
        // next open to roll back.
        if (!journal->live)
            SysFileRemove(journal->path.c_str());
    }
    if (journal->lockFd >= 0)
        SysFileClose(journal->lockFd);
    if (cdm_jnl == journal)
        cdm_jnl = nullptr;
    delete journal;
}
