// RESFORM.cpp: the stored form of every resource record. One writer (savFields) and one
// reader (loadFields) walk the records' descriptions (RESDESC.h); chains, targets, text
// and expression lists have codecs of their own here.
//
// Writers store every part before the record that refers to it, in the order of the
// record's table, so the blocks of an object are always laid out the same way. Chains
// (items, event handlers, actions) are written first to last and each record's next field
// is patched once its successor has been placed.
//
// Readers trust nothing: every handle goes through the block store's checks, a record
// item may be read only once per object (so no chain can loop and no part can be shared),
// nesting of items is bounded, and list counts are checked against their item's size. The
// first fault marks the object damaged; the partly built record is then freed by the
// caller through the ordinary freeing functions, since every part is linked into it as
// soon as it exists.
#include <array>
#include <cstdio>
#include <type_traits>
#include <vector>

#include "ADMPRO.h"
#include "MEMPRO.h"
#include "RESDESC.h"
#include "RES_LOC.h"

using namespace resfmt;

// Raised by one in report for an action or item whose type the tables do not know. Such a part
// does not mark the Reader as failed, so the object still loads; comparing this count before and
// after a load is how to notice that something in it was not understood.
int resDroppedParts = 0;

namespace {

// Items nested deeper than this (groups in groups, submenus in submenus) are refused.
constexpr int kMaxNesting = 64;

template <std::size_t N>
using Rec = std::array<std::uint8_t, N>;

// ---- Writer helpers ------------------------------------------------------------------------------

Handle putText(const char *text) { return blkMakeDbString(text); }

template <std::size_t N>
Handle putRec(const Rec<N> &r)
{
    return blkMakeDbRec(r);
}

// Sets the next field of an already placed chain record.
void patchNext(Handle prev, Handle next, std::size_t size)
{
    // The whole record is read back, changed and written again, so size must be the stored size of
    // that chain's records. When prev is 0 or cannot be read back, nothing is written and the
    // earlier record keeps the next field it was stored with.
    std::vector<std::uint8_t> buf(size);
    if (prev && blkReadBackRec(prev, buf)) {
        PutU32(buf, kChainNextOff, next);
        blkWriteDbRec(prev, buf);
    }
}

// Stores a chain with save(record) → handle; the first record's handle.
template <class T, class Save>
Handle putChain(const T *first, std::size_t recSize, Save save)
{
    // For records A, B, C the order is: save A, save B, patch A with B's handle, save C, patch B
    // with C's handle; the result is A's handle. C is not patched, so the zero in its next field
    // ends the chain. An empty chain gives 0, which reads back as a null pointer.
    Handle head = 0, prev = 0;
    for (const T *r = first; r; r = r->next) {
        Handle h = save(r);
        if (!head)
            head = h;
        else
            patchNext(prev, h, recSize);
        prev = h;
    }
    return head;
}

// ---- Reader --------------------------------------------------------------------------------------

class Reader {
public:
    // Needed because rec, list and text also give false or null for plain absence (handle 0). Only
    // this flag tells a normal end of chain from a fault.
    bool failed() const { return failed_; }
    const char *why() const { return why_; }
    void fail(const char *why)
    {
        // Only the first reason is kept, since later faults are mostly consequences of it. The
        // pointer is stored without copying the text, so pass string literals or something that
        // outlives the Reader.
        if (!failed_)
            why_ = why;
        failed_ = true;
    }
    // A record item of fixed size (shorter stored records read with zeros after them).
    bool rec(Handle h, std::span<std::uint8_t> dest)
    {
        // After a fault every further read is refused here. That is what lets the loaders run on
        // without checks of their own: their chain loops end and the remaining handles turn into
        // null parts. Handle 0 gives false without a fault.
        if (failed_ || h == 0)
            return false;
        // The handle is marked before the block store is asked, so a chain whose next field points
        // back to an earlier record stops on the second visit, although that handle is perfectly
        // valid.
        if (!firstUse(h)) {
            fail("a record item is used twice");
            return false;
        }
        if (!blkGetRec(h, dest)) {
            fail("bad record handle");
            return false;
        }
        return true;
    }
    // A list item: an int16 count n and then n entries of entrySize bytes; n below 1 is no
    // list. The entries go to *entries.
    bool list(Handle h, std::size_t entrySize, std::span<const std::uint8_t> *entries, int *n)
    {
        *n = 0;
        if (failed_ || h == 0)
            return false;
        if (!firstUse(h)) {
            fail("a record item is used twice");
            return false;
        }
        std::span<const std::uint8_t> bytes;
        // The bytes are a view and are not copied; *entries later points into the same memory, so
        // it is good only as long as the block store keeps that item in place.
        if (!blkGetRecView(h, &bytes) || bytes.size() < kListHeadSize) {
            fail("bad list handle");
            return false;
        }
        int count = GetI16(bytes, 0);
        // Not a fault: the caller gets no list and the reader stays usable.
        if (count < 1)
            return false;
        // The count comes from storage, so it is checked before entries is cut out. With an
        // entrySize of 4 and a count of 3, at least 12 bytes must follow the head; extra bytes
        // behind them are ignored. The count is an int16, so the product cannot overflow.
        if (bytes.size() < kListHeadSize + static_cast<std::size_t>(count) * entrySize) {
            fail("list count beyond its item");
            return false;
        }
        *entries = bytes.subspan(kListHeadSize, static_cast<std::size_t>(count) * entrySize);
        *n = count;
        return true;
    }
    // A text item as a new text; null for handle 0, an empty text or a fault.
    String text(Handle h)
    {
        // Texts do not pass through firstUse: two fields may hold the same text handle, and each
        // then gets its own copy.
        if (failed_ || h == 0)
            return nullptr;
        const char *t = blkFindStr(h);
        if (!t) {
            fail("bad text handle");
            return nullptr;
        }
        return *t ? MemStrDup(t) : nullptr;
    }
    // Number of item chains being loaded inside one another at the moment; Nest raises and lowers
    // it.
    int depth = 0;

private:
    // False when the item was read before. A bitmap of the slots of each block: handles
    // are small (at most 64 slots, block numbers from 1); one outside that range is left
    // to the block store, which refuses it.
    bool firstUse(Handle h)
    {
        std::size_t block = HandleBlock(h);
        int slot = HandleSlot(h);
        if (block == 0 || block > kMaxBlocks || slot < 0 || slot >= kBlkSlotCount)
            return true;
        // The bitmap grows only up to the highest block met. The range test above caps it at
        // kMaxBlocks words, so a damaged handle cannot ask for a huge vector.
        if (block > seen_.size())
            seen_.resize(block);
        // One bit per slot, one word per block. Block 3, slot 5 is bit 5 (value 32) of seen_[2];
        // the first call sets it and returns true, a second call finds it set and returns false.
        std::uint64_t bit = std::uint64_t{1} << slot;
        if (seen_[block - 1] & bit)
            return false;
        seen_[block - 1] |= bit;
        return true;
    }
    std::vector<std::uint64_t> seen_;
    bool failed_ = false;
    const char *why_ = "";
};

// Bounds the nesting of item chains for the life of the guard.
class Nest {
public:
    explicit Nest(Reader &r) : r_(r)
    {
        // The depth is raised even when the limit is passed, so the destructor's decrement always
        // matches. Depth 64 is accepted and 65 fails the reader, after which the loop in loadItems
        // reads no record and the recursion unwinds.
        if (++r_.depth > kMaxNesting)
            r_.fail("items nested too deeply");
    }
    ~Nest() { --r_.depth; }
    Nest(const Nest &) = delete;
    Nest &operator=(const Nest &) = delete;

private:
    Reader &r_;
};

// The format must take exactly one int. The reader is not failed here: the caller goes on with the
// part it has, and messages longer than the buffer are cut.
void report(const char *format, int value)
{
    ++resDroppedParts;
    char text[96];
    std::snprintf(text, sizeof text, format, value);
    AdmTolmoError(text, AdmSevCritical);
}

// ==== Text lists ====================================================================================

Handle savTextList(const String *list)
{
    MemIndex n = MemListCount(list);
    // A null list is expected to count as empty here, as an absent one does, and both are stored
    // as handle 0; reading therefore does not tell an empty list from none.
    if (n == 0)
        return 0;
    std::vector<std::uint8_t> r(kListHeadSize + kTextListEntry * static_cast<std::size_t>(n));
    PutI16(r, 0, n);
    // Each text is placed while the list record is still only in memory, so the list item comes
    // after its texts. With two texts the head holds 2 and their handles follow at entry offsets 0
    // and kTextListEntry.
    for (MemIndex i = 0; i < n; ++i)
        PutU32(r, kListHeadSize + kTextListEntry * static_cast<std::size_t>(i), putText(list[i]));
    return blkMakeDbRec(r);
}

String *loadTextList(Reader &rd, Handle h)
{
    std::span<const std::uint8_t> e;
    int n = 0;
    if (!rd.list(h, kTextListEntry, &e, &n))
        return nullptr;
    auto list = static_cast<String *>(MemListMalloc(DataTstring, static_cast<MemIndex>(n), 0));
    // Every entry is inserted, including null ones from empty texts or a fault, so positions stay
    // the same as when stored. After a fault the list is still returned, so the caller can link
    // and free it.
    for (int i = 0; i < n; ++i) {
        String text = rd.text(GetU32(e, kTextListEntry * static_cast<std::size_t>(i)));
        MemListInsert(&list, MemListMaxEntries, &text);
    }
    return list;
}

// ==== Expression lists ============================================================================

Handle savExprList(const EXPRREC *list)
{
    MemIndex n = MemListCount(list);
    if (n == 0)
        return 0;
    std::vector<std::uint8_t> r(kListHeadSize + kExprEntrySize * static_cast<std::size_t>(n));
    PutI16(r, 0, n);
    for (MemIndex i = 0; i < n; ++i) {
        const EXPRREC &e = list[i];
        std::size_t at = kListHeadSize + kExprEntrySize * static_cast<std::size_t>(i);
        PutU8(r, at, e.type);
        PutU8(r, at + 1, e.flags);
        // The value slot at offset 2 has three forms: a text handle, a float or an integer.
        // Nothing but the type and flags written just before says which one it is, so this chain
        // of tests must stay the same as the one in loadExprList.
        if (ExprOwnsText(e))
            PutU32(r, at + 2, putText(e.value.sval));
        else if (e.type == ExprTfloat)
            PutF32(r, at + 2, e.value.fval);
        else
            PutI32(r, at + 2, e.value.ival);
    }
    return blkMakeDbRec(r);
}

EXPRREC *loadExprList(Reader &rd, Handle h)
{
    std::span<const std::uint8_t> e;
    int n = 0;
    if (!rd.list(h, kExprEntrySize, &e, &n))
        return nullptr;
    auto list = static_cast<EXPRREC *>(MemListMalloc(DataTrecord, static_cast<MemIndex>(n), sizeof(EXPRREC)));
    for (int i = 0; i < n; ++i) {
        std::size_t at = kExprEntrySize * static_cast<std::size_t>(i);
        EXPRREC x{};
        x.type = GetU8(e, at);
        x.flags = GetU8(e, at + 1);
        // ExprOwnsText looks at the entry itself, so type and flags have to be set before this
        // call. The numeric branches take the slot's bits as they are and cannot fail.
        if (ExprOwnsText(x))
            x.value.sval = rd.text(GetU32(e, at + 2));
        else if (x.type == ExprTfloat)
            x.value.fval = GetF32(e, at + 2);
        else
            x.value.ival = GetI32(e, at + 2);
        MemListInsert(&list, MemListMaxEntries, &x);
    }
    return list;
}

void savTargetId(const TARGETIDREC &id, std::span<std::uint8_t> at)
{
    // An id marked TargetFhandle is stored with text handle 0, so its string is not kept and reads
    // back as null. The handle number and status are stored in either case.
    PutU32(at, tgt::kIdString, (id.status & TargetFhandle) ? 0 : putText(id.string));
    PutI16(at, tgt::kIdHandle, id.handle);
    PutU32(at, tgt::kIdStatus, id.status);
}

void loadTargetId(Reader &rd, std::span<const std::uint8_t> at, TARGETIDREC *id)
{
    id->string = rd.text(GetU32(at, tgt::kIdString));
    id->handle = GetI16(at, tgt::kIdHandle);
    id->status = GetU32(at, tgt::kIdStatus);
}

// ==== Generic codec: the fields of a record, by its description ========================================

Handle savVar(const VARREC *v);
Handle savTarget(const TARGETOBJECTREC *t);
Handle savActionOns(const ACTONREC *first);
VARREC *loadVar(Reader &rd, Handle h);
TARGETOBJECTREC *loadTarget(Reader &rd, Handle h);
ACTONREC *loadActionOns(Reader &rd, Handle h);

// The codecs use buffers sized by the resfmt constants but write at offsets from the description
// tables. If a table grew without its constant, fields would land outside the buffer; this stops
// the build instead.
static_assert(resdesc::kAction.storedSize == resfmt::kActionSize && resdesc::kVar.storedSize == resfmt::kVarSize &&
              resdesc::kHandler.storedSize == resfmt::kActOnSize && resdesc::kItem.storedSize == resfmt::kDlgItemSize &&
              resdesc::kMenuItem.storedSize == resfmt::kMnuItemSize && resdesc::kWindow.storedSize == resfmt::kBodySize &&
              resdesc::kDialog.storedSize == resfmt::kBodySize && resdesc::kMenu.storedSize == resfmt::kBodySize);

// Room for the largest stored record.
constexpr std::size_t kMaxStoredRec = kDlgItemSize;
using StoredRec = std::array<std::uint8_t, kMaxStoredRec>;

using resdesc::At;
using resdesc::Get;
using resdesc::Set;

bool anyNonZero(std::span<const std::uint8_t> at)
{
    for (std::uint8_t b : at)
        if (b)
            return true;
    return false;
}

Handle savRec(const resdesc::Desc &d, const void *rec);

// Stores the fields of rec into out, placing their parts in table order.
void savFields(std::span<const resdesc::Field> fields, const void *rec, std::span<std::uint8_t> out)
{
    using resdesc::Kind;
    // out must arrive filled with zeros, because absent inline parts write nothing. Both offsets
    // in a field are relative: stored to out, member to rec.
    for (const resdesc::Field &f : fields) {
        switch (f.kind) {
        case Kind::Text: PutU32(out, f.stored, putText(Get<const char *>(rec, f.member))); break;
        case Kind::I16: PutI16(out, f.stored, Get<std::int16_t>(rec, f.member)); break;
        case Kind::I32: PutU32(out, f.stored, Get<std::uint32_t>(rec, f.member)); break;
        case Kind::Rec: PutU32(out, f.stored, savRec(*f.sub, Get<const void *>(rec, f.member))); break;
        // The nested call gets both sides moved to the start of the part. If the part is stored at
        // 10 and one of its own fields at 4, that field lands at 14 of the outer record.
        case Kind::Inline:
            savFields(f.sub->fields, At(rec, f.member), out.subspan(f.stored, f.sub->storedSize));
            break;
        case Kind::InlinePtr:
        case Kind::InlineOpt:
            // A null part leaves zeros behind. For InlineOpt those zeros are what marks it as
            // absent on reading; for InlinePtr a part is allocated on reading anyway, so a null
            // one comes back as a part read from zeros.
            if (const void *part = Get<const void *>(rec, f.member))
                savFields(f.sub->fields, part, out.subspan(f.stored, f.sub->storedSize));
            break;
        case Kind::TextList: PutU32(out, f.stored, savTextList(Get<const String *>(rec, f.member))); break;
        case Kind::ExprList: PutU32(out, f.stored, savExprList(Get<const EXPRREC *>(rec, f.member))); break;
        case Kind::Var: PutU32(out, f.stored, savVar(Get<const VARREC *>(rec, f.member))); break;
        case Kind::Target: PutU32(out, f.stored, savTarget(Get<const TARGETOBJECTREC *>(rec, f.member))); break;
        case Kind::Handlers: PutU32(out, f.stored, savActionOns(Get<const ACTONREC *>(rec, f.member))); break;
        }
    }
}

// A record of its own; 0 for none.
Handle savRec(const resdesc::Desc &d, const void *rec)
{
    if (!rec)
        return 0;
    // The buffer has room for the largest record, but only the first storedSize bytes are filled
    // and stored. A description used here must not exceed kMaxStoredRec.
    StoredRec r{};
    std::span<std::uint8_t> out = std::span(r).first(d.storedSize);
    savFields(d.fields, rec, out);
    return blkMakeDbRec(out);
}

void *loadRec(Reader &rd, const resdesc::Desc &d, Handle h);

// Reads the fields of rec from in; every part is linked into rec as soon as it exists.
void loadFields(Reader &rd, std::span<const resdesc::Field> fields, void *rec, std::span<const std::uint8_t> in)
{
    using resdesc::Kind;
    // The loop does not stop at a fault. Numbers still come from bytes already in memory and the
    // remaining handles give null, so every pointer member ends up either owned or null, ready for
    // the freeing functions.
    for (const resdesc::Field &f : fields) {
        switch (f.kind) {
        case Kind::Text: Set<String>(rec, f.member, rd.text(GetU32(in, f.stored))); break;
        case Kind::I16: Set<std::int16_t>(rec, f.member, GetI16(in, f.stored)); break;
        case Kind::I32: Set<std::uint32_t>(rec, f.member, GetU32(in, f.stored)); break;
        case Kind::Rec: Set<void *>(rec, f.member, loadRec(rd, *f.sub, GetU32(in, f.stored))); break;
        case Kind::Inline:
            loadFields(rd, f.sub->fields, At(rec, f.member), in.subspan(f.stored, f.sub->storedSize));
            break;
        case Kind::InlineOpt:
        case Kind::InlinePtr: {
            std::span<const std::uint8_t> part = in.subspan(f.stored, f.sub->storedSize);
            // Absence has no flag of its own, so an InlineOpt part that was present but stored as
            // all zeros also comes back as null.
            if (f.kind == Kind::InlineOpt && !anyNonZero(part))
                break;
            void *p = MemCalloc(1, f.sub->size);
            // Linked before its fields are read, so parts loaded into it can be reached from rec
            // if a later one fails.
            Set<void *>(rec, f.member, p);
            loadFields(rd, f.sub->fields, p, part);
            break;
        }
        case Kind::TextList: Set<String *>(rec, f.member, loadTextList(rd, GetU32(in, f.stored))); break;
        case Kind::ExprList: Set<EXPRREC *>(rec, f.member, loadExprList(rd, GetU32(in, f.stored))); break;
        case Kind::Var: Set<VARREC *>(rec, f.member, loadVar(rd, GetU32(in, f.stored))); break;
        case Kind::Target: Set<TARGETOBJECTREC *>(rec, f.member, loadTarget(rd, GetU32(in, f.stored))); break;
        case Kind::Handlers: Set<ACTONREC *>(rec, f.member, loadActionOns(rd, GetU32(in, f.stored))); break;
        }
    }
}

// A record of its own (shorter stored records read with zeros after them); null for
// handle 0 or a fault.
void *loadRec(Reader &rd, const resdesc::Desc &d, Handle h)
{
    if (h == 0)
        return nullptr;
    StoredRec r;  // the block store fills it, zeros after a shorter stored record
    std::span<std::uint8_t> in = std::span(r).first(d.storedSize);
    if (!rd.rec(h, in))
        return nullptr;
    // Allocated only once the item has been read. From here the record is returned even if one of
    // its parts fails, and the caller's Set links it, so failure must be asked of the reader and
    // not judged by a null result.
    void *rec = MemCalloc(1, d.size);
    loadFields(rd, d.fields, rec, in);
    return rec;
}

// ==== Targets ============================================================================================

Handle savTarget(const TARGETOBJECTREC *t)
{
    if (!t)
        return 0;
    Rec<kTargetSize> r{};
    savTargetId(t->appId, std::span(r).subspan(tgt::kApp, kTargetIdSize));
    savTargetId(t->windowId, std::span(r).subspan(tgt::kWindow, kTargetIdSize));
    // The object ids: objectIds when present, else the single objectId as a list of one.
    const TARGETIDREC *ids = &t->objectId;
    MemIndex n = 1;
    if (MemListCount(t->objectIds) > 0) {
        ids = t->objectIds;
        n = MemListCount(t->objectIds);
    }
    std::vector<std::uint8_t> list(kListHeadSize + kTextListEntry * static_cast<std::size_t>(n));
    PutI16(list, 0, n);
    // Each id becomes a record of its own and the list holds their handles. The order placed is:
    // text of an id, its record, the next id, then the list and finally the target.
    for (MemIndex i = 0; i < n; ++i) {
        Rec<kTargetIdSize> id{};
        savTargetId(ids[i], id);
        PutU32(list, kListHeadSize + kTextListEntry * static_cast<std::size_t>(i), putRec(id));
    }
    PutU32(r, tgt::kIds, blkMakeDbRec(list));
    savTargetId(t->subclass, std::span(r).subspan(tgt::kSubclass, kTargetIdSize));
    PutI16(r, tgt::kSysclass, t->sysclass);
    return putRec(r);
}

TARGETOBJECTREC *loadTarget(Reader &rd, Handle h)
{
    Rec<kTargetSize> r{};
    if (!rd.rec(h, r))
        return nullptr;
    TARGETOBJECTREC *t = resNew<TARGETOBJECTREC>();
    std::span<const std::uint8_t> cr(r);
    loadTargetId(rd, cr.subspan(tgt::kApp), &t->appId);
    loadTargetId(rd, cr.subspan(tgt::kWindow), &t->windowId);
    std::span<const std::uint8_t> e;
    int n = 0;
    // Undoes the choice made in savTarget: a count of 1 fills objectId, a count of 3 builds
    // objectIds with three entries. An objectIds list with a single entry therefore comes back as
    // objectId.
    if (rd.list(GetU32(r, tgt::kIds), kTextListEntry, &e, &n)) {
        if (n > 1)
            t->objectIds = static_cast<TARGETIDREC *>(MemListMalloc(DataTrecord, static_cast<MemIndex>(n), sizeof(TARGETIDREC)));
        for (int i = 0; i < n; ++i) {
            Rec<kTargetIdSize> idRec{};
            TARGETIDREC id{};
            // If an id record cannot be read, the empty id is still inserted, so the entries
            // already loaded stay owned by the target.
            if (rd.rec(GetU32(e, kTextListEntry * static_cast<std::size_t>(i)), idRec))
                loadTargetId(rd, idRec, &id);
            if (n > 1)
                MemListInsert(&t->objectIds, MemListMaxEntries, &id);
            else
                t->objectId = id;
        }
    }
    loadTargetId(rd, cr.subspan(tgt::kSubclass), &t->subclass);
    t->sysclass = static_cast<SystemClass>(GetI16(r, tgt::kSysclass));
    return t;
}

// ==== Variables ============================================================================================

Handle savVar(const VARREC *v)
{
    if (!v)
        return 0;
    Rec<kVarSize> r{};
    savFields(resdesc::kVar.fields, v, r);
    // The type's own fields go into the same buffer as the common ones, so their stored offsets
    // must not overlap. A type for which VarParts gives null has just the common fields.
    if (const resdesc::Desc *parts = resdesc::VarParts(v->vtype))
        savFields(parts->fields, v, r);
    return putRec(r);
}

VARREC *loadVar(Reader &rd, Handle h)
{
    Rec<kVarSize> r{};
    if (!rd.rec(h, r))
        return nullptr;
    VARREC *v = resNew<VARREC>();
    loadFields(rd, resdesc::kVar.fields, v, r);
    // vtype is one of the values loadFields has just filled in, so the type's own fields can only
    // be chosen after the common ones.
    if (const resdesc::Desc *parts = resdesc::VarParts(v->vtype))
        loadFields(rd, parts->fields, v, r);
    return v;
}

// ==== Actions and event handlers ============================================================================

Handle savAction(const ACTREC *a)
{
    // The next field is still 0 when the record is placed; putChain fills it in once the following
    // action has a handle.
    Rec<kActionSize> r{};
    savFields(resdesc::kAction.fields, a, r);
    savFields(resdesc::ActionArgs(a->type), a, r);
    return putRec(r);
}

ACTREC *loadAction(Reader &rd, const Rec<kActionSize> &r)
{
    ACTREC *a = resNew<ACTREC>();
    loadFields(rd, resdesc::kAction.fields, a, r);
    // An unknown type is reported, yet the action stays in the chain, so the actions after it are
    // still loaded and keep their order.
    if (ResActionForm(a->type) == ResActForm::None)
        report("(loadActionOns) Bad action type: %d", a->type);
    loadFields(rd, resdesc::ActionArgs(a->type), a, r);
    return a;
}

ACTREC *loadActions(Reader &rd, Handle h)
{
    ACTREC *first = nullptr, **link = &first;
    // link points at the pointer to be filled next: first to begin with, then the next member of
    // the action just added. r is overwritten by each read, so the following handle is taken from
    // it before the next rd.rec. Handle 0 or a fault ends the loop, and the actions read so far
    // are returned.
    for (Rec<kActionSize> r{}; rd.rec(h, r); h = GetU32(r, kChainNextOff)) {
        *link = loadAction(rd, r);
        link = &(*link)->next;
    }
    return first;
}

Handle savActionOns(const ACTONREC *first)
{
    // A handler's actions are complete before the handler itself is placed. For a handler H1 with
    // actions A1 and A2 followed by H2, the order is A1, A2, H1, then H2's parts and H2, and only
    // then is H1's next field set.
    return putChain(first, kActOnSize, [](const ACTONREC *h) {
        Rec<kActOnSize> r{};
        savFields(resdesc::kHandler.fields, h, r);
        PutU32(r, resdesc::kHandlerActions, putChain(h->actions, kActionSize, savAction));
        return putRec(r);
    });
}

ACTONREC *loadActionOns(Reader &rd, Handle h)
{
    ACTONREC *first = nullptr, **link = &first;
    for (Rec<kActOnSize> r{}; rd.rec(h, r); h = GetU32(r, kChainNextOff)) {
        ACTONREC *on = resNew<ACTONREC>();
        *link = on;
        // Handler and link are joined before any part is read, so a fault in the actions leaves
        // this handler and those before it reachable from first.
        link = &on->next;
        loadFields(rd, resdesc::kHandler.fields, on, r);
        on->actions = loadActions(rd, GetU32(r, resdesc::kHandlerActions));
    }
    return first;
}

// ==== Items of dialogs and menus ==========================================================================
// Chains: next links, children below containers, and nesting bounded on reading. Dialog
// templates keep only their containers' first child; menus keep the last one too.

DLGITMCHILDREN *childrenOf(DLGITMREC *i) { return DlgItmChildren(i); }
// The two overloads let the item templates reach the children by the item's type alone.
MNUITMCHILDREN *childrenOf(MNUITMREC *i) { return MnuItmChildren(i); }

template <class Item>
constexpr bool kIsMenuItem = std::is_same_v<Item, MNUITMREC>;
template <class Item>
constexpr std::size_t kItemSize = kIsMenuItem<Item> ? kMnuItemSize : kDlgItemSize;

template <class Item>
Handle savItems(const Item *first);

template <class Item>
Handle savItem(const Item *i)
{
    StoredRec r{};
    std::span<std::uint8_t> out = std::span(r).first(kItemSize<Item>);
    savFields(resdesc::CommonFields(*i).fields, i, out);
    // Only dialog items store a handle number. The test must be if constexpr, so that this line is
    // dropped from the menu item version and not merely skipped at run time.
    if constexpr (!kIsMenuItem<Item>)
        PutI16(out, resdesc::kItemHandle, i->handle);
    const resdesc::ItemPart part = resdesc::ClassPart(*i);
    savFields(part.fields, i, out);
    savFields(part.source, i, out);
    // part.children is the offset of the child handle in the stored record, and 0 means the class
    // has no children. The children are stored in full here, before their container is placed
    // below. The const_cast only satisfies childrenOf; nothing is changed through it.
    if (part.children)
        PutU32(out, part.children, savItems(childrenOf(const_cast<Item *>(i))->firstChild));
    return blkMakeDbRec(out);
}

template <class Item>
Handle savItems(const Item *first)
{
    return putChain(first, kItemSize<Item>, savItem<Item>);
}

template <class Item>
Item *loadItems(Reader &rd, Handle h, Item *parent, Item **last)
{
    // One guard per chain, not per item: a thousand siblings count as one level, and each
    // container inside a container adds one.
    Nest nest(rd);
    Item *first = nullptr, *prev = nullptr;
    StoredRec buf;
    for (std::span<std::uint8_t> r = std::span(buf).first(kItemSize<Item>); rd.rec(h, r); h = GetU32(r, kChainNextOff)) {
        Item *i = resNew<Item>();
        i->sysClass = kIsMenuItem<Item> ? SysClassTmenuitem : SysClassTdialogitem;
        // The item is hooked into the chain before its fields are read, so after a fault it can
        // still be reached from first and freed.
        i->prev = prev;
        i->parent = parent;
        if (prev)
            prev->next = i;
        else
            first = i;
        prev = i;
        loadFields(rd, resdesc::CommonFields(*i).fields, i, r);
        // continue still runs the loop's step, but rd.rec then refuses because the reader has
        // failed, so the loop ends. An item with half-read common fields is thus not used to
        // choose a class part.
        if (rd.failed())
            continue;
        // Chosen only now, because the class comes with the common fields. Its source entry is not
        // used further down: that choice depends on a column type which part.fields has yet to
        // deliver, so ClassPart is asked again.
        const resdesc::ItemPart part = resdesc::ClassPart(*i);
        if (!part.known)
            report(kIsMenuItem<Item> ? "(loadMnuItems) Bad item type: %d" : "(loadDlgItems) Bad item type: %d",
                   i->itemClass);
        if (part.children) {
            auto *c = childrenOf(i);
            // The recursive call gets this item as parent and sets prev, next and parent for the
            // whole child chain; none of these links except next is taken from storage.
            c->firstChild = loadItems(rd, GetU32(r, part.children), i, kIsMenuItem<Item> ? &c->lastChild : nullptr);
        }
        loadFields(rd, part.fields, i, r);
        loadFields(rd, resdesc::ClassPart(*i).source, i, r);  // by the column type just read
    }
    // prev now holds the last item read, or null for an empty chain.
    if (last)
        *last = prev;
    return first;
}

// ==== Top records ===========================================================================================

Handle putTop(SHORT sysClass, const Rec<kBodySize> &body)
{
    // Called when all parts of the body have been stored, so the top record is the last one placed
    // for an object. Its handle is the root that loadObject and loadTopName expect.
    Rec<kTopRecSize> top{};
    PutI32(top, 0, 0);
    PutI16(top, kTopClassOff, sysClass);
    std::copy(body.begin(), body.end(), top.begin() + kTopBodyOff);
    return putRec(top);
}

WNDREC *loadWindowBody(Reader &rd, std::span<const std::uint8_t> b)
{
    WNDREC *w = resNew<WNDREC>();
    w->sysClass = SysClassTwindow;
    // The parent numbers are not in the window's field table and are read by fixed offsets.
    // subClass has no stored form and is set to 0.
    w->parent.window = GetI16(b, resdesc::kWndParentWindow);
    w->parent.sysClass = static_cast<SystemClass>(GetI16(b, resdesc::kWndParentClass));
    w->parent.object = GetI16(b, resdesc::kWndParentObject);
    w->parent.subClass = 0;
    loadFields(rd, resdesc::kWindow.fields, w, b);
    return w;
}

DLGREC *loadDialogBody(Reader &rd, std::span<const std::uint8_t> b)
{
    DLGREC *d = resNew<DLGREC>();
    d->sysClass = SysClassTdialog;
    // Top-level items have a null parent. After a fault the items read so far still come back and
    // hang on the dialog, so loadObject frees them with it.
    d->firstItem = loadItems<DLGITMREC>(rd, GetU32(b, resdesc::kDlgFirstItem), nullptr, nullptr);
    loadFields(rd, resdesc::kDialog.fields, d, b);
    return d;
}

MNUREC *loadMenuBody(Reader &rd, std::span<const std::uint8_t> b)
{
    MNUREC *m = resNew<MNUREC>();
    m->sysClass = SysClassTmenu;
    // lastItem is worked out by walking the chain, not read from a handle, so it always agrees
    // with the items actually loaded.
    m->firstItem = loadItems<MNUITMREC>(rd, GetU32(b, resdesc::kMnuFirstItem), nullptr, &m->lastItem);
    loadFields(rd, resdesc::kMenu.fields, m, b);
    return m;
}

// The resource name's place in each body.
std::size_t topNameOff(SHORT sysClass)
{
    // The name's place is looked up in the field table by its member offset, so it follows changes
    // to the table. The result is relative to the body, and 0 means there is none; the name field
    // of a body must therefore not be stored at offset 0.
    const resdesc::Desc *d = sysClass == SysClassTwindow   ? &resdesc::kWindow
                             : sysClass == SysClassTdialog ? &resdesc::kDialog
                             : sysClass == SysClassTmenu   ? &resdesc::kMenu
                                                           : nullptr;
    if (d) {
        std::size_t resName = sysClass == SysClassTwindow   ? offsetof(WNDREC, resName)
                              : sysClass == SysClassTdialog ? offsetof(DLGREC, resName)
                                                            : offsetof(MNUREC, resName);
        for (const resdesc::Field &f : d->fields)
            if (f.member == resName)
                return f.stored;
    }
    return 0;
}

}  // namespace

// sysClass must match the real type of record, as the casts are unchecked. The destroy function
// runs first because it still needs the record, which MemFree then releases. For an unknown class
// nothing is done.
void resFreeObject(SHORT sysClass, void *record)
{
    switch (sysClass) {
    case SysClassTwindow: ResDestroyWindow(static_cast<WNDREC *>(record)); break;
    case SysClassTdialog: ResDestroyDialog(static_cast<DLGREC *>(record)); break;
    case SysClassTmenu: ResDestroyMenu(static_cast<MNUREC *>(record)); break;
    default: return;
    }
    MemFree(record);
}

// ---- Objects --------------------------------------------------------------------------------------------------

Handle savSaveWindow(const WNDREC *w)
{
    Rec<kBodySize> b{};  // the parent numbers stay 0
    savFields(resdesc::kWindow.fields, w, b);
    return putTop(SysClassTwindow, b);
}

Handle savSaveDialog(const DLGREC *d)
{
    Rec<kBodySize> b{};
    // The item chains go into the store before the dialog's own fields. Swapping the two calls
    // would still read back, but would change the block layout of saved objects.
    PutU32(b, resdesc::kDlgFirstItem, savItems(d->firstItem));
    savFields(resdesc::kDialog.fields, d, b);
    return putTop(SysClassTdialog, b);
}

Handle savSaveMenu(const MNUREC *m)
{
    Rec<kBodySize> b{};
    PutU32(b, resdesc::kMnuFirstItem, savItems(m->firstItem));
    savFields(resdesc::kMenu.fields, m, b);
    return putTop(SysClassTmenu, b);
}

void *loadObject(Handle root, SHORT *sysClass, const char *what)
{
    // A new Reader for each object, so a fault or a used handle in one has no effect on the next.
    Reader rd;
    Rec<kTopRecSize> top{};
    *sysClass = 0;
    // A root of 0 gives false without a fault and so has no reason text, which is why the message
    // falls back to its own wording.
    if (!rd.rec(root, top)) {
        char text[160];
        std::snprintf(text, sizeof text, "(loadResList) Damaged resource object %s: %s", what, rd.failed() ? rd.why() : "no top record");
        AdmTolmoError(text, AdmSevCritical);
        return nullptr;
    }
    *sysClass = GetI16(top, kTopClassOff);
    std::span<const std::uint8_t> body = std::span<const std::uint8_t>(top).subspan(kTopBodyOff, kBodySize);
    void *record = nullptr;
    switch (*sysClass) {
    case SysClassTwindow: record = loadWindowBody(rd, body); break;
    case SysClassTdialog: record = loadDialogBody(rd, body); break;
    case SysClassTmenu: record = loadMenuBody(rd, body); break;
    default: AdmTolmoError("(loadResList) Bad resource type", AdmSevCritical); return nullptr;
    }
    // Checked once, after the whole body is built, since the loaders return partly filled records.
    // On failure the caller gets null, but *sysClass keeps the class that was read; test the
    // pointer, not the class.
    if (rd.failed()) {
        char text[160];
        std::snprintf(text, sizeof text, "(loadResList) Damaged resource object %s: %s", what, rd.why());
        AdmTolmoError(text, AdmSevCritical);
        resFreeObject(*sysClass, record);
        return nullptr;
    }
    return record;
}

// Reads only the top record and the name text, without building the object. False means an
// unreadable root or name; a class without a known name place gives true with an empty name, so
// check *sysClass as well.
bool loadTopName(Handle root, SHORT *sysClass, std::string *name)
{
    Reader rd;
    Rec<kTopRecSize> top{};
    *sysClass = 0;
    name->clear();
    if (!rd.rec(root, top))
        return false;
    *sysClass = GetI16(top, kTopClassOff);
    std::size_t off = topNameOff(*sysClass);
    if (off == 0)
        return true;
    // off counts from the start of the body, so the body's own offset in the top record is added.
    // Handle 0 is a valid unnamed resource.
    Handle h = GetU32(top, kTopBodyOff + off);
    if (h) {
        const char *text = blkFindStr(h);
        if (!text)
            return false;
        *name = text;
    }
    return true;
}
