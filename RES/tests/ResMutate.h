// ResMutate.h: a resource database of the record fixture whose stored records can be
// damaged on purpose, for the damage tests and the load fuzzer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "../RESFMT.h"
#include "MEMPRO.h"
#include "RES_PRO.h"
#include "RecordFixture.h"
#include "TOLMODB.h"

class MutationBed {
public:
    // Creates the database at path: the fixture's window, dialog and menu in group "FUZZ",
    // a small window in group "OTHER", and remembers every stored record.
    bool create(const std::string &path)
    {
        db_ = path;
        if (!btCreateDb(path.c_str()) || ResUpdateDbVersionString("002.200.000") != RtnOk)
            return false;
        WNDREC *w = FixtureWindow();
        DLGREC *d = FixtureDialog();
        MNUREC *m = FixtureMenu();
        bool ok = ResSaveWindow(path.c_str(), "FUZZ", w) == RtnOk && ResSaveDialog(path.c_str(), "FUZZ", d) == RtnOk &&
                  ResSaveMenu(path.c_str(), "FUZZ", m) == RtnOk;
        FixtureFree(w);
        FixtureFree(d);
        FixtureFree(m);
        auto other = static_cast<WNDREC *>(MemCalloc(1, sizeof(WNDREC)));
        other->sysClass = SysClassTwindow;
        other->resName = MemStrDup("Other");
        ok = ok && ResSaveWindow(path.c_str(), "OTHER", other) == RtnOk;
        ResDestroyWindow(other);
        MemFree(other);
        // A window of known layout: title text in slot 0, name in slot 1, top record in 2.
        auto small = static_cast<WNDREC *>(MemCalloc(1, sizeof(WNDREC)));
        small->sysClass = SysClassTwindow;
        small->resName = MemStrDup("Small");
        small->title = MemStrDup("\"t");
        ok = ok && ResSaveWindow(path.c_str(), "SMALL", small) == RtnOk;
        ResDestroyWindow(small);
        MemFree(small);
        if (!ok)
            return false;
        collect("SMALL");
        smallBlock_ = blocks_.empty() ? 0 : blocks_[0];
        blocks_.clear();
        collect("FUZZ");
        current_ = originals_;
        btCloseDb();
        return !blocks_.empty();
    }

    const std::string &db() const { return db_; }
    std::size_t records() const { return recs_.size(); }
    LONG recordNumber(std::size_t i) const { return recs_[i]; }
    const std::vector<std::uint8_t> &original(std::size_t i) const { return originals_[i]; }
    const std::vector<LONG> &blocks() const { return blocks_; }
    // The directory of "FUZZ" and the one block of the window "Small".
    LONG directory() const { return dirs_.size() < 2 ? 0 : dirs_[1]; }
    LONG smallBlock() const { return smallBlock_; }

    // Writes a record's bytes (the database must be open).
    static bool write(LONG rec, const std::vector<std::uint8_t> &bytes)
    {
        return btWriteRec(rec, bytes.data(), static_cast<LONG>(bytes.size())) != 0;
    }

    // Puts every remembered record back as it was created.
    void restore()
    {
        btOpenDb(db_.c_str());
        for (std::size_t i = 0; i < recs_.size(); ++i)
            write(recs_[i], originals_[i]);
        btCloseDb();
        current_ = originals_;
    }

    // Applies mutations read from data, four bytes each: a selector, a 16-bit offset and a
    // value. The selector picks the record and the kind of change: a byte, a 16-bit size, a
    // plausible item handle, or the record number of another stored record (which makes
    // chains point anywhere, themselves included).
    void mutate(const std::uint8_t *data, std::size_t size)
    {
        if (recs_.empty())
            return;
        std::vector<std::vector<std::uint8_t>> bytes = originals_;
        for (std::size_t at = 0; at + 4 <= size; at += 4) {
            std::size_t which = data[at] % recs_.size();
            int kind = (data[at] / recs_.size()) % 4;
            std::vector<std::uint8_t> &r = bytes[which];
            std::size_t off = static_cast<std::size_t>(data[at + 1] | data[at + 2] << 8) % r.size();
            std::uint8_t v = data[at + 3];
            switch (kind) {
            case 0: r[off] = v; break;
            case 1:
                if (off + 2 <= r.size())
                    resfmt::PutI16(r, off, static_cast<std::int16_t>(static_cast<std::int8_t>(v)) * 37);
                break;
            case 2:
                if (off + 4 <= r.size())
                    resfmt::PutU32(r, off, resfmt::MakeHandle(v % 70, 1 + v % 3));
                break;
            case 3:
                if (off + 4 <= r.size())
                    resfmt::PutI32(r, off, recs_[v % recs_.size()]);
                break;
            }
        }
        // Only the records that differ from what is stored now are written.
        btOpenDb(db_.c_str());
        for (std::size_t i = 0; i < recs_.size(); ++i)
            if (bytes[i] != current_[i] && write(recs_[i], bytes[i]))
                current_[i] = bytes[i];
        btCloseDb();
    }

    // Loads every group and frees it again; the result of the load.
    RtnStatus loadAll()
    {
        RtnStatus result = ResLoadResource(db_.c_str(), "ALL");
        ResFreeResource("ALL");
        return result;
    }

private:
    void remember(LONG rec, std::size_t size)
    {
        std::vector<std::uint8_t> buf(size);
        LONG length = 0;
        if (btReadRec(rec, buf.data(), static_cast<LONG>(buf.size()), &length)) {
            buf.resize(static_cast<std::size_t>(length));
            recs_.push_back(rec);
            originals_.push_back(buf);
        }
    }

    void collect(const char *group)
    {
        char key[btKeyClassBufferSize];
        btAddEscToKey(group, "RS", key);
        LONG dir = btSearchKey(key);
        if (!dir)
            return;
        dirs_.push_back(dir);
        remember(dir, resfmt::kDirRecSize);
        const std::vector<std::uint8_t> d = originals_.back();  // a copy: the list grows below
        int count = resfmt::GetI16(d, resfmt::kDirCountOff);
        for (int i = 0; i < count; ++i) {
            LONG rec = resfmt::GetI32(d, resfmt::kDirEntriesOff + resfmt::kDirEntrySize * i + resfmt::kEntFirstBlockOff);
            for (int guard = 0; rec && guard < 64; ++guard) {
                blocks_.push_back(rec);
                remember(rec, resfmt::kBlkSize);
                rec = resfmt::GetI32(originals_.back(), resfmt::kBlkNextOff);
            }
        }
    }

    std::string db_;
    LONG smallBlock_ = 0;
    std::vector<LONG> recs_, blocks_, dirs_;
    std::vector<std::vector<std::uint8_t>> originals_, current_;
};
