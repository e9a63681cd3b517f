// Opens a database file set made from the input, walks it (checker, both indexes in both
// directions, the records the entries name) and changes it (entries, records, save,
// revert), all of which must fail cleanly on a damaged set and never crash or hang.
//
// Input: for each of ".idx", ".dfn", ".dat", ".inf" a 2-byte little-endian length and
// that many bytes (cut at the end of the input); the bytes left over drive the changes.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "CDM_DICT.h"
#include "CDM_LOC.h"
#include "TestSupport.h"

namespace {

const char *const Extensions[] = {".idx", ".dfn", ".dat", ".inf"};
constexpr int MaxSteps = 2000;

std::string g_dir;

void removeDir() { std::filesystem::remove_all(g_dir); }

const std::string &baseName()
{
    static const std::string base = [] {
        char pattern[] = "/tmp/fuzz_cdm_XXXXXX";
        if (!mkdtemp(pattern))
            abort();
        g_dir = pattern;
        atexit(removeDir);
        return g_dir + "/db";
    }();
    return base;
}

// Reads the input as a stream of bytes, zero past its end.
struct Reader {
    const std::uint8_t *data;
    std::size_t size;
    std::size_t pos = 0;
    bool more() const { return pos < size; }
    std::uint8_t byte() { return pos < size ? data[pos++] : 0; }
    std::uint16_t u16()
    {
        std::uint16_t lo = byte();
        return static_cast<std::uint16_t>(lo | byte() << 8);
    }
};

void readRecord(std::int32_t record, std::int16_t type)
{
    if (type <= 0)
        SetUniType(2);  // named objects: every attribute a byte string
    else if (SetType(type) != 1)
        return;
    VARR **set = MakeAtr();
    if (!set)
        return;
    m_read_rec(record, set);
    FreeAtr(set);
}

void walkIndex(IXDESC *d, bool records)
{
    std::uint8_t e[IxEntryMax];
    if (go_first(d) == IxOk) {
        for (int i = 0; i < MaxSteps && get_current(e, d) == IxOk; ++i) {
            if (records && EntTypeOf(e) != IxEndType)
                readRecord(EntRecord(e), EntTypeOf(e));
            if (get_next(e, d) != IxOk)
                break;
        }
    }
    if (go_last(d) == IxOk)
        for (int i = 0; i < MaxSteps && get_previous(e, d) == IxOk; ++i) {
        }
}

// The first record an object-index entry names, or 0.
std::int32_t someRecord(Reader &in)
{
    std::uint8_t e[IxEntryMax];
    if (go_first(&ixd) != IxOk)
        return 0;
    for (int skip = in.byte() % 8; skip > 0; --skip)
        if (get_next(e, &ixd) != IxOk)
            break;
    return get_current(e, &ixd) == IxOk && EntTypeOf(e) != IxEndType ? EntRecord(e) : 0;
}

void change(Reader &in)
{
    for (int op = 0; op < 16 && in.more(); ++op) {
        switch (in.byte() % 7) {
        case 0: {  // a keyed entry
            std::uint8_t e[IxEntryMax] = {};
            SetEntRecord(e, static_cast<std::int32_t>(in.u16()) + 1);
            SetEntType(e, static_cast<std::int16_t>(1 + in.byte() % 3));
            e[EntAttr] = in.byte() % 3;
            e[EntKeyLen] = in.byte();
            for (int i = 0; i < e[EntKeyLen]; ++i)
                e[EntKey + i] = in.byte();
            SetType(EntTypeOf(e));
            find_ins(e, &ixd);
            break;
        }
        case 1: {  // the entry at some place goes
            if (go_first(&ixd) == IxOk) {
                std::uint8_t e[IxEntryMax];
                for (int skip = in.byte() % 8; skip > 0 && get_next(e, &ixd) == IxOk; --skip) {
                }
                delete_ix(&ixd);
            }
            break;
        }
        case 2: {  // a new record
            SetUniType(2);
            VARR **set = MakeAtrCount(2);
            if (!set)
                break;
            std::size_t length = static_cast<std::size_t>(in.byte()) * 16;
            for (std::size_t i = 0; i < length; ++i) {
                std::uint8_t b = static_cast<std::uint8_t>(i);
                add_els(set[i % 2], 1, &b);
            }
            m_insert_rec(set, -1);
            FreeAtr(set);
            break;
        }
        case 3: {  // a record rewritten, longer or shorter
            std::int32_t record = someRecord(in);
            SetUniType(2);
            VARR **set = MakeAtrCount(2);
            if (!set)
                break;
            std::size_t length = static_cast<std::size_t>(in.byte()) * 24;
            for (std::size_t i = 0; i < length; ++i) {
                std::uint8_t b = static_cast<std::uint8_t>(i * 7);
                add_els(set[i % 2], 1, &b);
            }
            if (record > 0)
                m_update_rec(record, set);
            FreeAtr(set);
            break;
        }
        case 4: {
            std::int32_t record = someRecord(in);
            if (record > 0)
                m_delete_rec(record);
            break;
        }
        case 5:
            SaveCDM();
            break;
        default:
            RevertCDM();
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string &base = baseName();
    Reader in{data, size};
    for (const char *ext : Extensions) {
        std::size_t length = std::min<std::size_t>(in.u16(), size - std::min(size, in.pos));
        std::ofstream out(base + ext, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(data + in.pos), static_cast<std::streamsize>(length));
        in.pos += length;
    }
    std::filesystem::remove(base + ".err");
    std::filesystem::remove(base + ".trl");

    if (OpenCDM(0, base.c_str()) == 1) {
        CheckCDM();
        walkIndex(&def_ix, false);
        walkIndex(&ixd, true);
        change(in);
        CheckCDM();
        walkIndex(&ixd, true);
    }
    while (DdOpenCount() > 0)
        CloseCDM();
    TestClearErrors();
    return 0;
}
