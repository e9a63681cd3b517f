// RESFORM.cpp: the stored form of every resource record: for each record its writer
// (sav…) and its reader (load…), side by side and in the same field order.
//
// Writers store every part before the record that refers to it, in the order of the
// record's fields, so the blocks of an object are always laid out the same way. Chains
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
#include <bit>
#include <cstdio>
#include <unordered_set>
#include <vector>

#include "ADMPRO.h"
#include "MEMPRO.h"
#include "RES_LOC.h"

using namespace resfmt;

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
    bool failed() const { return failed_; }
    const char *why() const { return why_; }
    void fail(const char *why)
    {
        if (!failed_)
            why_ = why;
        failed_ = true;
    }
    // A record item of fixed size (shorter stored records read with zeros after them).
    bool rec(Handle h, std::span<std::uint8_t> dest)
    {
        if (failed_ || h == 0)
            return false;
        if (!seen_.insert(h).second) {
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
        if (!seen_.insert(h).second) {
            fail("a record item is used twice");
            return false;
        }
        std::span<const std::uint8_t> bytes;
        if (!blkGetRecView(h, &bytes) || bytes.size() < kListHeadSize) {
            fail("bad list handle");
            return false;
        }
        int count = GetI16(bytes, 0);
        if (count < 1)
            return false;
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
        if (failed_ || h == 0)
            return nullptr;
        const char *t = blkFindStr(h);
        if (!t) {
            fail("bad text handle");
            return nullptr;
        }
        return *t ? MemStrDup(t) : nullptr;
    }
    int depth = 0;

private:
    std::unordered_set<Handle> seen_;
    bool failed_ = false;
    const char *why_ = "";
};

// Bounds the nesting of item chains for the life of the guard.
class Nest {
public:
    explicit Nest(Reader &r) : r_(r)
    {
        if (++r_.depth > kMaxNesting)
            r_.fail("items nested too deeply");
    }
    ~Nest() { --r_.depth; }
    Nest(const Nest &) = delete;
    Nest &operator=(const Nest &) = delete;

private:
    Reader &r_;
};

void report(const char *format, int value)
{
    char text[96];
    std::snprintf(text, sizeof text, format, value);
    AdmTolmoError(text, AdmSevCritical);
}

// ==== Text lists ====================================================================================

Handle savTextList(const String *list)
{
    MemIndex n = MemListCount(list);
    if (n == 0)
        return 0;
    std::vector<std::uint8_t> r(kListHeadSize + kTextListEntry * static_cast<std::size_t>(n));
    PutI16(r, 0, n);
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

// ==== Small inline forms ===========================================================================

void savHelp(const HELPIDREC *help, std::span<std::uint8_t> at)
{
    if (!help)
        return;
    PutU32(at, 0, putText(help->file));
    PutU32(at, 4, putText(help->name));
    PutI16(at, 8, help->type);
}

// Templates always carry a help reference, possibly empty.
HELPIDREC *loadHelp(Reader &rd, std::span<const std::uint8_t> at)
{
    HELPIDREC *help = resNew<HELPIDREC>();
    help->file = rd.text(GetU32(at, 0));
    help->name = rd.text(GetU32(at, 4));
    help->type = static_cast<HelpType>(GetI16(at, 8));
    return help;
}

void savBitmapRef(const BITMAPIDREC *bitmap, std::span<std::uint8_t> at)
{
    if (!bitmap)
        return;
    PutU32(at, 0, putText(bitmap->value));
    PutU32(at, 4, putText(bitmap->name));
}

void loadBitmapRef(Reader &rd, std::span<const std::uint8_t> at, BITMAPIDREC *bitmap)
{
    bitmap->value = rd.text(GetU32(at, 0));
    bitmap->name = rd.text(GetU32(at, 4));
    bitmap->slot = 0;
}

bool anyNonZero(std::span<const std::uint8_t> at)
{
    for (std::uint8_t b : at)
        if (b)
            return true;
    return false;
}

// Optional references load only when one of their fields is set.
BITMAPIDREC *loadBitmapPtr(Reader &rd, std::span<const std::uint8_t> at)
{
    if (!anyNonZero(at.first(kBitmapRefSize)))
        return nullptr;
    BITMAPIDREC *bitmap = resNew<BITMAPIDREC>();
    loadBitmapRef(rd, at, bitmap);
    return bitmap;
}

void savIcon(const ICONREC *icon, std::span<std::uint8_t> at)
{
    if (!icon)
        return;
    PutU32(at, 0, putText(icon->name));
    PutI16(at, 4, icon->type);
}

ICONREC *loadIcon(Reader &rd, std::span<const std::uint8_t> at)
{
    if (!anyNonZero(at.first(kIconRefSize)))
        return nullptr;
    ICONREC *icon = resNew<ICONREC>();
    icon->name = rd.text(GetU32(at, 0));
    icon->type = static_cast<IconType>(GetI16(at, 4));
    return icon;
}

void savCursor(const CURSORREC *cursor, std::span<std::uint8_t> at)
{
    if (!cursor)
        return;
    PutU32(at, 0, putText(cursor->name));
    PutI32(at, 4, cursor->type);
}

CURSORREC *loadCursor(Reader &rd, std::span<const std::uint8_t> at)
{
    if (!anyNonZero(at.first(kCursorRefSize)))
        return nullptr;
    CURSORREC *cursor = resNew<CURSORREC>();
    cursor->name = rd.text(GetU32(at, 0));
    cursor->type = GetI32(at, 4);
    return cursor;
}

void savTargetId(const TARGETIDREC &id, std::span<std::uint8_t> at)
{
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

// ==== Records of their own ===========================================================================

Handle savColor(const COLORREC *c)
{
    if (!c)
        return 0;
    Rec<kColorSize> r{};
    PutU32(r, 0, putText(c->red));
    PutU32(r, 4, putText(c->blue));
    PutU32(r, 8, putText(c->green));
    PutU32(r, 12, putText(c->color));
    PutI32(r, 16, c->rgb);
    return putRec(r);
}

COLORREC *loadColor(Reader &rd, Handle h)
{
    Rec<kColorSize> r{};
    if (!rd.rec(h, r))
        return nullptr;
    COLORREC *c = resNew<COLORREC>();
    c->red = rd.text(GetU32(r, 0));
    c->blue = rd.text(GetU32(r, 4));
    c->green = rd.text(GetU32(r, 8));
    c->color = rd.text(GetU32(r, 12));
    c->rgb = GetI32(r, 16);
    return c;
}

Handle savFont(const FONTREC *f)
{
    if (!f)
        return 0;
    Rec<kFontSize> r{};
    PutU32(r, 0, putText(f->face));
    PutI16(r, 4, f->faceType);
    PutU32(r, 6, f->style);
    PutI32(r, 10, f->size);
    return putRec(r);
}

FONTREC *loadFont(Reader &rd, Handle h)
{
    Rec<kFontSize> r{};
    if (!rd.rec(h, r))
        return nullptr;
    FONTREC *f = resNew<FONTREC>();
    f->face = rd.text(GetU32(r, 0));
    f->faceType = static_cast<FontFaceType>(GetI16(r, 4));
    f->style = GetU32(r, 6);
    f->size = GetI32(r, 10);
    return f;
}

Handle savBitmaps(const BITMAP3STATEREC *b)
{
    if (!b)
        return 0;
    Rec<kBitmap3Size> r{};
    savBitmapRef(&b->normal, std::span(r).subspan(0, kBitmapRefSize));
    savBitmapRef(&b->select, std::span(r).subspan(8, kBitmapRefSize));
    savBitmapRef(&b->disable, std::span(r).subspan(16, kBitmapRefSize));
    return putRec(r);
}

BITMAP3STATEREC *loadBitmaps(Reader &rd, Handle h)
{
    Rec<kBitmap3Size> r{};
    if (!rd.rec(h, r))
        return nullptr;
    BITMAP3STATEREC *b = resNew<BITMAP3STATEREC>();
    loadBitmapRef(rd, std::span<const std::uint8_t>(r).subspan(0), &b->normal);
    loadBitmapRef(rd, std::span<const std::uint8_t>(r).subspan(8), &b->select);
    loadBitmapRef(rd, std::span<const std::uint8_t>(r).subspan(16), &b->disable);
    return b;
}

Handle savTimeValue(const TIMEVALUEREC *t)
{
    if (!t)
        return 0;
    Rec<kTimeValueSize> r{};
    PutU32(r, 0, putText(t->hour));
    PutU32(r, 4, putText(t->minute));
    PutU32(r, 8, putText(t->second));
    PutU32(r, 12, putText(t->millisecond));
    return putRec(r);
}

TIMEVALUEREC *loadTimeValue(Reader &rd, Handle h)
{
    Rec<kTimeValueSize> r{};
    if (!rd.rec(h, r))
        return nullptr;
    TIMEVALUEREC *t = resNew<TIMEVALUEREC>();
    t->hour = rd.text(GetU32(r, 0));
    t->minute = rd.text(GetU32(r, 4));
    t->second = rd.text(GetU32(r, 8));
    t->millisecond = rd.text(GetU32(r, 12));
    return t;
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
    if (rd.list(GetU32(r, tgt::kIds), kTextListEntry, &e, &n)) {
        if (n > 1)
            t->objectIds = static_cast<TARGETIDREC *>(MemListMalloc(DataTrecord, static_cast<MemIndex>(n), sizeof(TARGETIDREC)));
        for (int i = 0; i < n; ++i) {
            Rec<kTargetIdSize> idRec{};
            TARGETIDREC id{};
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

template <class Part>
Handle savNamePart(const Part *p)  // GUI and C parts
{
    if (!p)
        return 0;
    Rec<kGuiPartSize> r{};
    PutU32(r, 0, putText(p->varName));
    PutU32(r, 4, putText(p->index));
    return putRec(r);
}

template <class Part>
Part *loadNamePart(Reader &rd, Handle h)
{
    Rec<kGuiPartSize> r{};
    if (!rd.rec(h, r))
        return nullptr;
    Part *p = resNew<Part>();
    p->varName = rd.text(GetU32(r, 0));
    p->index = rd.text(GetU32(r, 4));
    return p;
}

Handle savDbPart(const DBVARREC *p)
{
    if (!p)
        return 0;
    Rec<kDbPartSize> r{};
    PutU32(r, 0, putText(p->dbname));
    PutU32(r, 4, putText(p->rectype));
    PutU32(r, 8, putText(p->recname));
    PutU32(r, 12, putText(p->field));
    PutU32(r, 16, putText(p->index));
    return putRec(r);
}

DBVARREC *loadDbPart(Reader &rd, Handle h)
{
    Rec<kDbPartSize> r{};
    if (!rd.rec(h, r))
        return nullptr;
    DBVARREC *p = resNew<DBVARREC>();
    p->dbname = rd.text(GetU32(r, 0));
    p->rectype = rd.text(GetU32(r, 4));
    p->recname = rd.text(GetU32(r, 8));
    p->field = rd.text(GetU32(r, 12));
    p->index = rd.text(GetU32(r, 16));
    return p;
}

Handle savPropPart(const PROPVARREC *p)
{
    if (!p)
        return 0;
    Rec<kPropPartSize> r{};
    PutU32(r, 0, savTarget(p->object));
    PutU32(r, 4, putText(p->propname));
    PutU32(r, 8, putText(p->index));
    PutI16(r, 12, p->proptype);
    return putRec(r);
}

PROPVARREC *loadPropPart(Reader &rd, Handle h)
{
    Rec<kPropPartSize> r{};
    if (!rd.rec(h, r))
        return nullptr;
    PROPVARREC *p = resNew<PROPVARREC>();
    p->object = loadTarget(rd, GetU32(r, 0));
    p->propname = rd.text(GetU32(r, 4));
    p->index = rd.text(GetU32(r, 8));
    p->proptype = static_cast<PropType>(GetI16(r, 12));
    return p;
}

// Profile and DDE parts: three texts in their order.
template <class Part>
Handle savTriplePart(const Part *p, ValuePtr Part::*a, ValuePtr Part::*b, ValuePtr Part::*c)
{
    if (!p)
        return 0;
    Rec<kTriplePartSize> r{};
    PutU32(r, 0, putText(p->*a));
    PutU32(r, 4, putText(p->*b));
    PutU32(r, 8, putText(p->*c));
    return putRec(r);
}

template <class Part>
Part *loadTriplePart(Reader &rd, Handle h, ValuePtr Part::*a, ValuePtr Part::*b, ValuePtr Part::*c)
{
    Rec<kTriplePartSize> r{};
    if (!rd.rec(h, r))
        return nullptr;
    Part *p = resNew<Part>();
    p->*a = rd.text(GetU32(r, 0));
    p->*b = rd.text(GetU32(r, 4));
    p->*c = rd.text(GetU32(r, 8));
    return p;
}

Handle savUserPart(const USERVARREC *p)
{
    if (!p)
        return 0;
    Rec<kUserPartSize> r{};
    PutU32(r, 0, putText(p->vartype));
    PutU32(r, 4, savTextList(p->args));
    return putRec(r);
}

USERVARREC *loadUserPart(Reader &rd, Handle h)
{
    Rec<kUserPartSize> r{};
    if (!rd.rec(h, r))
        return nullptr;
    USERVARREC *p = resNew<USERVARREC>();
    p->vartype = rd.text(GetU32(r, 0));
    p->args = loadTextList(rd, GetU32(r, 4));
    return p;
}

Handle savVar(const VARREC *v)
{
    if (!v)
        return 0;
    Rec<kVarSize> r{};
    PutU32(r, var::kDefval, putText(v->defval));
    PutU32(r, var::kFlags, v->flags);
    PutI16(r, var::kVType, v->vtype);
    Handle lo = 0, hi = 0;
    switch (v->vtype) {
    case VarTgui:
        lo = savNamePart(v->u.gui.varLo);
        hi = savNamePart(v->u.gui.varHi);
        break;
    case VarTdb:
        lo = savDbPart(v->u.db.varLo);
        hi = savDbPart(v->u.db.varHi);
        break;
    case VarTc:
        lo = savNamePart(v->u.c.varLo);
        hi = savNamePart(v->u.c.varHi);
        break;
    case VarTproperty:
        lo = savPropPart(v->u.prop.varLo);
        hi = savPropPart(v->u.prop.varHi);
        break;
    case VarTprofile:
        lo = savTriplePart(v->u.profile.var, &PROFILEVARREC::filename, &PROFILEVARREC::appname, &PROFILEVARREC::key);
        break;
    case VarTuser: lo = savUserPart(v->u.user.var); break;
    case VarTdde: lo = savTriplePart(v->u.dde.var, &DDEVARREC::appname, &DDEVARREC::topic, &DDEVARREC::item); break;
    }
    PutU32(r, var::kLo, lo);
    PutU32(r, var::kHi, hi);
    return putRec(r);
}

VARREC *loadVar(Reader &rd, Handle h)
{
    Rec<kVarSize> r{};
    if (!rd.rec(h, r))
        return nullptr;
    VARREC *v = resNew<VARREC>();
    v->defval = rd.text(GetU32(r, var::kDefval));
    v->flags = GetU32(r, var::kFlags);
    v->vtype = static_cast<VarType>(GetI16(r, var::kVType));
    Handle lo = GetU32(r, var::kLo), hi = GetU32(r, var::kHi);
    switch (v->vtype) {
    case VarTgui:
        v->u.gui.varLo = loadNamePart<GUIVARREC>(rd, lo);
        v->u.gui.varHi = loadNamePart<GUIVARREC>(rd, hi);
        break;
    case VarTdb:
        v->u.db.varLo = loadDbPart(rd, lo);
        v->u.db.varHi = loadDbPart(rd, hi);
        break;
    case VarTc:
        v->u.c.varLo = loadNamePart<CVARREC>(rd, lo);
        v->u.c.varHi = loadNamePart<CVARREC>(rd, hi);
        break;
    case VarTproperty:
        v->u.prop.varLo = loadPropPart(rd, lo);
        v->u.prop.varHi = loadPropPart(rd, hi);
        break;
    case VarTprofile:
        v->u.profile.var = loadTriplePart(rd, lo, &PROFILEVARREC::filename, &PROFILEVARREC::appname, &PROFILEVARREC::key);
        break;
    case VarTuser: v->u.user.var = loadUserPart(rd, lo); break;
    case VarTdde: v->u.dde.var = loadTriplePart(rd, lo, &DDEVARREC::appname, &DDEVARREC::topic, &DDEVARREC::item); break;
    }
    return v;
}

// ==== Actions ===========================================================================================

Handle savAction(const ACTREC *a)
{
    Rec<kActionSize> r{};
    PutU32(r, act::kCondition, savExprList(a->conditional));
    PutI16(r, act::kType, a->type);
    ACTREC *src = const_cast<ACTREC *>(a);  // only for the field accessors
    switch (ResActionForm(a->type)) {
    case ResActForm::CallC:
        PutU32(r, act::kA0, putText(a->u.callC.procName));
        PutU32(r, act::kA2, savTextList(a->u.callC.args));
        PutI16(r, act::kCallcDType, a->u.callC.dType);
        PutU32(r, act::kCallcVar, savVar(a->u.callC.var));
        break;
    case ResActForm::NameArgs: {
        String *name;
        ArgsList *args;
        resActNameArgs(src, &name, &args);
        PutU32(r, act::kA0, putText(*name));
        PutU32(r, act::kA1, savTextList(*args));
        break;
    }
    case ResActForm::SetVar:
        PutU32(r, act::kA0, savVar(a->u.setVar.var));
        PutU32(r, act::kA1, savVar(a->u.setVar.srcvar));
        PutU32(r, act::kA2, putText(a->u.setVar.value));
        PutU32(r, act::kA3, putText(a->u.setVar.format));
        break;
    case ResActForm::SendMsg:
        PutU32(r, act::kA0, savTarget(a->u.sendMsg.target));
        PutU32(r, act::kA1, putText(a->u.sendMsg.userMsg));
        PutI16(r, act::kSendSysMsg, a->u.sendMsg.sysMsg);
        PutU32(r, act::kSendParams, savTextList(a->u.sendMsg.params));
        break;
    case ResActForm::OneText: PutU32(r, act::kA0, putText(*resActText(src))); break;
    case ResActForm::TwoText: {
        ValuePtr *first, *second;
        resActTwoTexts(src, &first, &second);
        PutU32(r, act::kA0, putText(*first));
        PutU32(r, act::kA1, putText(*second));
        break;
    }
    case ResActForm::CreateWnd:
        if (const ACTCREATEWNDREC *c = a->u.createWnd.pRec) {
            const ValuePtr texts[] = {c->wndName,    c->wndResName, c->wndParentName, c->wndParentHandle,
                                      c->mdlResName, c->pltResName, c->dlgResName,    c->mnuResName,
                                      c->popResName, c->title};
            std::size_t at = act::kA0;
            for (ValuePtr t : texts) {
                PutU32(r, at, putText(t));
                at += 4;
            }
            PutU32(r, act::kA10, savTextList(c->args));
            PutU32(r, act::kA11, c->flags);
        }
        break;
    case ResActForm::Timer:
        if (const ACTINITIMERREC *t = a->u.initiateTimer.pRec) {
            PutU32(r, act::kA0, putText(t->timer));
            PutU32(r, act::kA1, putText(t->wndName));
            PutU32(r, act::kA2, putText(t->wndHandle));
            PutU32(r, act::kA3, savTimeValue(t->interval));
            PutU32(r, act::kA4, savTimeValue(t->start));
            PutU32(r, act::kA5, savTimeValue(t->stop));
            PutU32(r, act::kA6, savTimeValue(t->duration));
        }
        break;
    case ResActForm::MsgBox:
        if (const ACTMSGBOXREC *m = a->u.invokeMessageBox.pRec) {
            PutU32(r, act::kA0, savVar(m->var));
            PutU32(r, act::kA1, putText(m->title));
            PutU32(r, act::kA2, putText(m->text));
            PutI16(r, act::kBoxType, m->type);
            PutI16(r, act::kBoxSymbol, m->symbol);
            PutI16(r, act::kBoxButton, m->defbutton);
        }
        break;
    case ResActForm::Help: savHelp(&a->u.invokeHelp.help, std::span(r).subspan(act::kA0, kHelpRefSize)); break;
    case ResActForm::Calc: PutU32(r, act::kA0, savExprList(a->u.calc.expr)); break;
    case ResActForm::InstallPopup:
        PutU32(r, act::kA0, putText(a->u.installPopup.wndName));
        PutU32(r, act::kA1, putText(a->u.installPopup.wndHandle));
        PutU32(r, act::kA2, putText(a->u.installPopup.popResName));
        PutU32(r, act::kA3, savTextList(a->u.installPopup.args));
        break;
    case ResActForm::None: break;
    }
    return putRec(r);
}

ACTREC *loadAction(Reader &rd, const Rec<kActionSize> &r)
{
    ACTREC *a = resNew<ACTREC>();
    a->conditional = loadExprList(rd, GetU32(r, act::kCondition));
    a->type = static_cast<ActType>(GetI16(r, act::kType));
    switch (ResActionForm(a->type)) {
    case ResActForm::CallC:
        a->u.callC.procName = rd.text(GetU32(r, act::kA0));
        a->u.callC.args = loadTextList(rd, GetU32(r, act::kA2));
        a->u.callC.dType = static_cast<DataType>(GetI16(r, act::kCallcDType));
        a->u.callC.var = loadVar(rd, GetU32(r, act::kCallcVar));
        break;
    case ResActForm::NameArgs: {
        String *name;
        ArgsList *args;
        resActNameArgs(a, &name, &args);
        *name = rd.text(GetU32(r, act::kA0));
        *args = loadTextList(rd, GetU32(r, act::kA1));
        break;
    }
    case ResActForm::SetVar:
        a->u.setVar.var = loadVar(rd, GetU32(r, act::kA0));
        a->u.setVar.srcvar = loadVar(rd, GetU32(r, act::kA1));
        a->u.setVar.value = rd.text(GetU32(r, act::kA2));
        a->u.setVar.format = rd.text(GetU32(r, act::kA3));
        break;
    case ResActForm::SendMsg:
        a->u.sendMsg.target = loadTarget(rd, GetU32(r, act::kA0));
        a->u.sendMsg.userMsg = rd.text(GetU32(r, act::kA1));
        a->u.sendMsg.sysMsg = static_cast<SysMsgType>(GetI16(r, act::kSendSysMsg));
        a->u.sendMsg.params = loadTextList(rd, GetU32(r, act::kSendParams));
        break;
    case ResActForm::OneText: *resActText(a) = rd.text(GetU32(r, act::kA0)); break;
    case ResActForm::TwoText: {
        ValuePtr *first, *second;
        resActTwoTexts(a, &first, &second);
        *first = rd.text(GetU32(r, act::kA0));
        *second = rd.text(GetU32(r, act::kA1));
        break;
    }
    case ResActForm::CreateWnd: {
        ACTCREATEWNDREC *c = resNew<ACTCREATEWNDREC>();
        a->u.createWnd.pRec = c;
        ValuePtr *texts[] = {&c->wndName,    &c->wndResName, &c->wndParentName, &c->wndParentHandle,
                             &c->mdlResName, &c->pltResName, &c->dlgResName,    &c->mnuResName,
                             &c->popResName, &c->title};
        std::size_t at = act::kA0;
        for (ValuePtr *t : texts) {
            *t = rd.text(GetU32(r, at));
            at += 4;
        }
        c->args = loadTextList(rd, GetU32(r, act::kA10));
        c->flags = GetU32(r, act::kA11);
        break;
    }
    case ResActForm::Timer: {
        ACTINITIMERREC *t = resNew<ACTINITIMERREC>();
        a->u.initiateTimer.pRec = t;
        t->timer = rd.text(GetU32(r, act::kA0));
        t->wndName = rd.text(GetU32(r, act::kA1));
        t->wndHandle = rd.text(GetU32(r, act::kA2));
        t->interval = loadTimeValue(rd, GetU32(r, act::kA3));
        t->start = loadTimeValue(rd, GetU32(r, act::kA4));
        t->stop = loadTimeValue(rd, GetU32(r, act::kA5));
        t->duration = loadTimeValue(rd, GetU32(r, act::kA6));
        break;
    }
    case ResActForm::MsgBox: {
        ACTMSGBOXREC *m = resNew<ACTMSGBOXREC>();
        a->u.invokeMessageBox.pRec = m;
        m->var = loadVar(rd, GetU32(r, act::kA0));
        m->title = rd.text(GetU32(r, act::kA1));
        m->text = rd.text(GetU32(r, act::kA2));
        m->type = static_cast<MsgBoxType>(GetI16(r, act::kBoxType));
        m->symbol = static_cast<MsgBoxSymbol>(GetI16(r, act::kBoxSymbol));
        m->defbutton = static_cast<MsgBoxButton>(GetI16(r, act::kBoxButton));
        break;
    }
    case ResActForm::Help: {
        std::span<const std::uint8_t> at = std::span<const std::uint8_t>(r).subspan(act::kA0, kHelpRefSize);
        a->u.invokeHelp.help.file = rd.text(GetU32(at, 0));
        a->u.invokeHelp.help.name = rd.text(GetU32(at, 4));
        a->u.invokeHelp.help.type = static_cast<HelpType>(GetI16(at, 8));
        a->u.invokeHelp.help.sysinfo = 0;
        break;
    }
    case ResActForm::Calc: a->u.calc.expr = loadExprList(rd, GetU32(r, act::kA0)); break;
    case ResActForm::InstallPopup:
        a->u.installPopup.wndName = rd.text(GetU32(r, act::kA0));
        a->u.installPopup.wndHandle = rd.text(GetU32(r, act::kA1));
        a->u.installPopup.popResName = rd.text(GetU32(r, act::kA2));
        a->u.installPopup.args = loadTextList(rd, GetU32(r, act::kA3));
        break;
    case ResActForm::None: report("(loadActionOns) Bad action type: %d", a->type); break;
    }
    return a;
}

ACTREC *loadActions(Reader &rd, Handle h)
{
    ACTREC *first = nullptr, **link = &first;
    for (Rec<kActionSize> r{}; rd.rec(h, r); h = GetU32(r, act::kNext)) {
        *link = loadAction(rd, r);
        link = &(*link)->next;
    }
    return first;
}

// ==== Event handlers =====================================================================================

Handle savActionOns(const ACTONREC *first)
{
    return putChain(first, kActOnSize, [](const ACTONREC *h) {
        Rec<kActOnSize> r{};
        PutU32(r, aon::kMask, h->actMsgMask);
        PutU32(r, aon::kUserMsgs, savTextList(h->userMsgMask));
        PutU32(r, aon::kCondition, savExprList(h->conditional));
        PutU32(r, aon::kActions, putChain(h->actions, kActionSize, savAction));
        return putRec(r);
    });
}

ACTONREC *loadActionOns(Reader &rd, Handle h)
{
    ACTONREC *first = nullptr, **link = &first;
    for (Rec<kActOnSize> r{}; rd.rec(h, r); h = GetU32(r, aon::kNext)) {
        ACTONREC *on = resNew<ACTONREC>();
        *link = on;
        link = &on->next;
        on->actMsgMask = GetU32(r, aon::kMask);
        on->userMsgMask = loadTextList(rd, GetU32(r, aon::kUserMsgs));
        on->conditional = loadExprList(rd, GetU32(r, aon::kCondition));
        on->actions = loadActions(rd, GetU32(r, aon::kActions));
    }
    return first;
}

// ==== Dialog items =======================================================================================

Handle savDlgItems(const DLGITMREC *first);

Handle savDlgItem(const DLGITMREC *i)
{
    Rec<kDlgItemSize> r{};
    savHelp(i->help, std::span(r).subspan(itm::kHelp, kHelpRefSize));
    savCursor(i->cursor, std::span(r).subspan(itm::kCursor, kCursorRefSize));
    PutU32(r, itm::kFlags, i->flags);
    PutU32(r, itm::kActionOns, savActionOns(i->actionOns));
    PutU32(r, itm::kResName, putText(i->resName));
    PutU32(r, itm::kFgColor, savColor(i->fgColor));
    PutU32(r, itm::kBgColor, savColor(i->bgColor));
    PutU32(r, itm::kBorderColor, savColor(i->borderColor));
    PutU32(r, itm::kPrivilege, putText(i->privilege));
    PutU32(r, itm::kFont, savFont(i->font));
    PutU32(r, itm::kComment, putText(i->comment));
    PutI16(r, itm::kHandle, i->handle);
    PutI16(r, itm::kItemClass, i->itemClass);
    PutI16(r, itm::kCx, i->cx);
    PutI16(r, itm::kCy, i->cy);
    PutI16(r, itm::kX, i->x);
    PutI16(r, itm::kY, i->y);
    switch (i->itemClass) {
    case DlgItmClassTlistbox:
    case DlgItmClassTgroup: PutU32(r, itm::kFirstChild, savDlgItems(resItmChildren(i)->firstChild)); break;
    case DlgItmClassTpushbutton:
        PutU32(r, itm::kLabel, putText(i->u.pushButton.label));
        PutU32(r, itm::kBitmaps, savBitmaps(i->u.pushButton.bitmaps));
        break;
    case DlgItmClassTentryfield:
        PutU32(r, itm::kEntVar, savVar(i->u.entryField.var));
        PutU32(r, itm::kEntFormat, putText(i->u.entryField.format));
        PutU32(r, itm::kEntColumns, putText(i->u.entryField.columns));
        PutI16(r, itm::kEntModified, i->u.entryField.modified);
        break;
    case DlgItmClassTcheckbox:
        PutU32(r, itm::kLabel, putText(i->u.checkBox.label));
        PutU32(r, itm::kBitmaps, savBitmaps(i->u.checkBox.bitmaps));
        PutU32(r, itm::kChkVar, savVar(i->u.checkBox.var));
        PutU32(r, itm::kChkOn, putText(i->u.checkBox.onValue));
        PutU32(r, itm::kChkOff, putText(i->u.checkBox.offValue));
        break;
    case DlgItmClassTradiobutton:
        PutU32(r, itm::kLabel, putText(i->u.radioButton.label));
        PutU32(r, itm::kBitmaps, savBitmaps(i->u.radioButton.bitmaps));
        PutU32(r, itm::kRadVar, savVar(i->u.radioButton.var));
        PutU32(r, itm::kRadValue, putText(i->u.radioButton.value));
        break;
    case DlgItmClassTscrollbar:
        PutU32(r, itm::kSbVar, savVar(i->u.scrollBar.var));
        PutU32(r, itm::kSbLow, putText(i->u.scrollBar.low));
        PutU32(r, itm::kSbHigh, putText(i->u.scrollBar.high));
        PutU32(r, itm::kSbLine, putText(i->u.scrollBar.line));
        PutU32(r, itm::kSbPage, putText(i->u.scrollBar.page));
        break;
    case DlgItmClassTlistcolumn: {
        const auto &c = i->u.listColumn;
        PutU32(r, itm::kColFormat, putText(c.format));
        PutU32(r, itm::kColWidth, putText(c.width));
        PutU32(r, itm::kColHeading, putText(c.heading));
        PutI16(r, itm::kColType, c.colType);
        switch (ResColumnSource(c.colType)) {
        case ResColSource::Var: PutU32(r, itm::kColSrc1, savVar(c.src.value.var)); break;
        case ResColSource::Db:
            PutU32(r, itm::kColSrc1, savDbPart(c.src.db.dbLo));
            PutU32(r, itm::kColSrc2, savDbPart(c.src.db.dbHi));
            break;
        case ResColSource::Count:
            PutU32(r, itm::kColSrc1, putText(c.src.count.low));
            PutU32(r, itm::kColSrc2, putText(c.src.count.high));
            PutU32(r, itm::kColSrc3, putText(c.src.count.step));
            break;
        case ResColSource::ClassName: PutU32(r, itm::kColSrc1, putText(c.src.className.name)); break;
        case ResColSource::File: PutU32(r, itm::kColSrc1, putText(c.src.file.fileSpec)); break;
        case ResColSource::Object:
            PutU32(r, itm::kColSrc1, putText(c.src.object.wndName));
            PutU32(r, itm::kColSrc2, putText(c.src.object.wndHandle));
            break;
        case ResColSource::Resource:
            PutU32(r, itm::kColSrc1, putText(c.src.resource.database));
            PutU32(r, itm::kColSrc2, putText(c.src.resource.group));
            PutI16(r, itm::kColSrc3, c.src.resource.sysClass);
            break;
        case ResColSource::None: break;
        }
        break;
    }
    case DlgItmClassTstatic:
        PutU32(r, itm::kStatLabel, putText(i->u.staticText.label));
        savBitmapRef(&i->u.staticText.bitmap, std::span(r).subspan(itm::kStatBitmap, kBitmapRefSize));
        break;
    case DlgItmClassTcombobox:
        PutU32(r, itm::kEntVar, savVar(i->u.comboBox.var));
        PutU32(r, itm::kEntFormat, putText(i->u.comboBox.format));
        PutU32(r, itm::kEntColumns, putText(i->u.comboBox.columns));
        PutI16(r, itm::kEntModified, i->u.comboBox.modified);
        PutU32(r, itm::kCboFirstChild, savDlgItems(i->u.comboBox.children.firstChild));
        break;
    default: break;
    }
    return putRec(r);
}

Handle savDlgItems(const DLGITMREC *first) { return putChain(first, kDlgItemSize, savDlgItem); }

DLGITMREC *loadDlgItems(Reader &rd, Handle h, DLGITMREC *parent, DLGITMREC **last);

void loadDlgItemPart(Reader &rd, const Rec<kDlgItemSize> &r, DLGITMREC *i)
{
    switch (i->itemClass) {
    case DlgItmClassTlistbox:
    case DlgItmClassTgroup: {
        DLGITMCHILDREN *c = DlgItmChildren(i);
        c->firstChild = loadDlgItems(rd, GetU32(r, itm::kFirstChild), i, &c->lastChild);
        c->lastChild = nullptr;  // templates keep only the first child
        break;
    }
    case DlgItmClassTpushbutton:
        i->u.pushButton.label = rd.text(GetU32(r, itm::kLabel));
        i->u.pushButton.bitmaps = loadBitmaps(rd, GetU32(r, itm::kBitmaps));
        break;
    case DlgItmClassTentryfield:
        i->u.entryField.var = loadVar(rd, GetU32(r, itm::kEntVar));
        i->u.entryField.format = rd.text(GetU32(r, itm::kEntFormat));
        i->u.entryField.columns = rd.text(GetU32(r, itm::kEntColumns));
        i->u.entryField.modified = GetI16(r, itm::kEntModified);
        break;
    case DlgItmClassTcheckbox:
        i->u.checkBox.label = rd.text(GetU32(r, itm::kLabel));
        i->u.checkBox.bitmaps = loadBitmaps(rd, GetU32(r, itm::kBitmaps));
        i->u.checkBox.var = loadVar(rd, GetU32(r, itm::kChkVar));
        i->u.checkBox.onValue = rd.text(GetU32(r, itm::kChkOn));
        i->u.checkBox.offValue = rd.text(GetU32(r, itm::kChkOff));
        break;
    case DlgItmClassTradiobutton:
        i->u.radioButton.label = rd.text(GetU32(r, itm::kLabel));
        i->u.radioButton.bitmaps = loadBitmaps(rd, GetU32(r, itm::kBitmaps));
        i->u.radioButton.var = loadVar(rd, GetU32(r, itm::kRadVar));
        i->u.radioButton.value = rd.text(GetU32(r, itm::kRadValue));
        break;
    case DlgItmClassTscrollbar:
        i->u.scrollBar.var = loadVar(rd, GetU32(r, itm::kSbVar));
        i->u.scrollBar.low = rd.text(GetU32(r, itm::kSbLow));
        i->u.scrollBar.high = rd.text(GetU32(r, itm::kSbHigh));
        i->u.scrollBar.line = rd.text(GetU32(r, itm::kSbLine));
        i->u.scrollBar.page = rd.text(GetU32(r, itm::kSbPage));
        break;
    case DlgItmClassTlistcolumn: {
        auto &c = i->u.listColumn;
        c.format = rd.text(GetU32(r, itm::kColFormat));
        c.width = rd.text(GetU32(r, itm::kColWidth));
        c.heading = rd.text(GetU32(r, itm::kColHeading));
        c.colType = static_cast<DlgLstColType>(GetI16(r, itm::kColType));
        switch (ResColumnSource(c.colType)) {
        case ResColSource::Var: c.src.value.var = loadVar(rd, GetU32(r, itm::kColSrc1)); break;
        case ResColSource::Db:
            c.src.db.dbLo = loadDbPart(rd, GetU32(r, itm::kColSrc1));
            c.src.db.dbHi = loadDbPart(rd, GetU32(r, itm::kColSrc2));
            break;
        case ResColSource::Count:
            c.src.count.low = rd.text(GetU32(r, itm::kColSrc1));
            c.src.count.high = rd.text(GetU32(r, itm::kColSrc2));
            c.src.count.step = rd.text(GetU32(r, itm::kColSrc3));
            break;
        case ResColSource::ClassName: c.src.className.name = rd.text(GetU32(r, itm::kColSrc1)); break;
        case ResColSource::File: c.src.file.fileSpec = rd.text(GetU32(r, itm::kColSrc1)); break;
        case ResColSource::Object:
            c.src.object.wndName = rd.text(GetU32(r, itm::kColSrc1));
            c.src.object.wndHandle = rd.text(GetU32(r, itm::kColSrc2));
            break;
        case ResColSource::Resource:
            c.src.resource.database = rd.text(GetU32(r, itm::kColSrc1));
            c.src.resource.group = rd.text(GetU32(r, itm::kColSrc2));
            c.src.resource.sysClass = static_cast<SystemClass>(GetI16(r, itm::kColSrc3));
            break;
        case ResColSource::None: break;
        }
        break;
    }
    case DlgItmClassTstatic:
        i->u.staticText.label = rd.text(GetU32(r, itm::kStatLabel));
        loadBitmapRef(rd, std::span<const std::uint8_t>(r).subspan(itm::kStatBitmap, kBitmapRefSize),
                      &i->u.staticText.bitmap);
        break;
    case DlgItmClassTcombobox:
        i->u.comboBox.children.firstChild =
            loadDlgItems(rd, GetU32(r, itm::kCboFirstChild), i, &i->u.comboBox.children.lastChild);
        i->u.comboBox.children.lastChild = nullptr;
        i->u.comboBox.var = loadVar(rd, GetU32(r, itm::kEntVar));
        i->u.comboBox.format = rd.text(GetU32(r, itm::kEntFormat));
        i->u.comboBox.columns = rd.text(GetU32(r, itm::kEntColumns));
        i->u.comboBox.modified = GetI16(r, itm::kEntModified);
        break;
    default: report("(loadDlgItems) Bad item type: %d", i->itemClass); break;
    }
}

DLGITMREC *loadDlgItems(Reader &rd, Handle h, DLGITMREC *parent, DLGITMREC **last)
{
    Nest nest(rd);
    DLGITMREC *first = nullptr, *prev = nullptr;
    for (Rec<kDlgItemSize> r{}; rd.rec(h, r); h = GetU32(r, itm::kNext)) {
        DLGITMREC *i = resNew<DLGITMREC>();
        i->sysClass = SysClassTdialogitem;
        i->prev = prev;
        i->parent = parent;
        if (prev)
            prev->next = i;
        else
            first = i;
        prev = i;
        i->help = loadHelp(rd, std::span<const std::uint8_t>(r).subspan(itm::kHelp, kHelpRefSize));
        i->cursor = loadCursor(rd, std::span<const std::uint8_t>(r).subspan(itm::kCursor, kCursorRefSize));
        i->flags = GetU32(r, itm::kFlags);
        i->actionOns = loadActionOns(rd, GetU32(r, itm::kActionOns));
        i->resName = rd.text(GetU32(r, itm::kResName));
        i->fgColor = loadColor(rd, GetU32(r, itm::kFgColor));
        i->bgColor = loadColor(rd, GetU32(r, itm::kBgColor));
        i->borderColor = loadColor(rd, GetU32(r, itm::kBorderColor));
        i->privilege = rd.text(GetU32(r, itm::kPrivilege));
        i->font = loadFont(rd, GetU32(r, itm::kFont));
        i->comment = rd.text(GetU32(r, itm::kComment));
        i->itemClass = static_cast<DlgItmClassType>(GetI16(r, itm::kItemClass));
        i->cx = GetI16(r, itm::kCx);
        i->cy = GetI16(r, itm::kCy);
        i->x = GetI16(r, itm::kX);
        i->y = GetI16(r, itm::kY);
        if (!rd.failed())
            loadDlgItemPart(rd, r, i);
    }
    if (last)
        *last = prev;
    return first;
}

// ==== Menu items ===========================================================================================

Handle savMnuItems(const MNUITMREC *first);

Handle savMnuItem(const MNUITMREC *i)
{
    Rec<kMnuItemSize> r{};
    PutU32(r, mit::kFlags, i->flags);
    PutU32(r, mit::kActionOns, savActionOns(i->actionOns));
    PutU32(r, mit::kResName, putText(i->resName));
    PutU32(r, mit::kLabel, putText(i->label));
    savBitmapRef(&i->bitmap, std::span(r).subspan(mit::kBitmap, kBitmapRefSize));
    PutU32(r, mit::kPrivilege, putText(i->privilege));
    PutU32(r, mit::kFont, savFont(i->font));
    PutU32(r, mit::kAccelFlags, i->accelFlags);
    PutU32(r, mit::kComment, putText(i->comment));
    PutI16(r, mit::kItemClass, i->itemClass);
    PutI16(r, mit::kCx, i->cx);
    PutI16(r, mit::kCy, i->cy);
    PutI16(r, mit::kAccelKey, i->accelKey);
    switch (i->itemClass) {
    case MnuItmClassTsubmenu:
    case MnuItmClassTgroup: PutU32(r, mit::kFirstChild, savMnuItems(resMnuItmChildren(i)->firstChild)); break;
    case MnuItmClassTcheck:
        PutU32(r, mit::kVar, savVar(i->u.check.var));
        PutU32(r, mit::kOnValue, putText(i->u.check.onValue));
        PutU32(r, mit::kOffValue, putText(i->u.check.offValue));
        break;
    case MnuItmClassTradio:
        PutU32(r, mit::kVar, savVar(i->u.radio.var));
        PutU32(r, mit::kValue, putText(i->u.radio.value));
        break;
    default: break;
    }
    return putRec(r);
}

Handle savMnuItems(const MNUITMREC *first) { return putChain(first, kMnuItemSize, savMnuItem); }

MNUITMREC *loadMnuItems(Reader &rd, Handle h, MNUITMREC *parent, MNUITMREC **last)
{
    Nest nest(rd);
    MNUITMREC *first = nullptr, *prev = nullptr;
    for (Rec<kMnuItemSize> r{}; rd.rec(h, r); h = GetU32(r, mit::kNext)) {
        MNUITMREC *i = resNew<MNUITMREC>();
        i->sysClass = SysClassTmenuitem;
        i->prev = prev;
        i->parent = parent;
        if (prev)
            prev->next = i;
        else
            first = i;
        prev = i;
        i->flags = GetU32(r, mit::kFlags);
        i->actionOns = loadActionOns(rd, GetU32(r, mit::kActionOns));
        i->resName = rd.text(GetU32(r, mit::kResName));
        i->label = rd.text(GetU32(r, mit::kLabel));
        loadBitmapRef(rd, std::span<const std::uint8_t>(r).subspan(mit::kBitmap, kBitmapRefSize), &i->bitmap);
        i->privilege = rd.text(GetU32(r, mit::kPrivilege));
        i->font = loadFont(rd, GetU32(r, mit::kFont));
        i->accelFlags = GetU32(r, mit::kAccelFlags);
        i->comment = rd.text(GetU32(r, mit::kComment));
        i->itemClass = static_cast<MnuItemClassType>(GetI16(r, mit::kItemClass));
        i->cx = GetI16(r, mit::kCx);
        i->cy = GetI16(r, mit::kCy);
        i->accelKey = GetI16(r, mit::kAccelKey);
        if (rd.failed())
            continue;
        switch (i->itemClass) {
        case MnuItmClassTsubmenu:
        case MnuItmClassTgroup: {
            MNUITMCHILDREN *c = MnuItmChildren(i);
            c->firstChild = loadMnuItems(rd, GetU32(r, mit::kFirstChild), i, &c->lastChild);
            break;
        }
        case MnuItmClassTcheck:
            i->u.check.var = loadVar(rd, GetU32(r, mit::kVar));
            i->u.check.onValue = rd.text(GetU32(r, mit::kOnValue));
            i->u.check.offValue = rd.text(GetU32(r, mit::kOffValue));
            break;
        case MnuItmClassTradio:
            i->u.radio.var = loadVar(rd, GetU32(r, mit::kVar));
            i->u.radio.value = rd.text(GetU32(r, mit::kValue));
            break;
        case MnuItmClassTbutton:
        case MnuItmClassTstatic: break;
        default: report("(loadMnuItems) Bad item type: %d", i->itemClass); break;
        }
    }
    if (last)
        *last = prev;
    return first;
}

// ==== Top records ===========================================================================================

Handle putTop(SHORT sysClass, const Rec<kBodySize> &body)
{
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
    w->parent.window = GetI16(b, wnd::kParentWindow);
    w->parent.sysClass = static_cast<SystemClass>(GetI16(b, wnd::kParentClass));
    w->parent.object = GetI16(b, wnd::kParentObject);
    w->parent.subClass = 0;
    w->title = rd.text(GetU32(b, wnd::kTitle));
    w->flags = GetU32(b, wnd::kFlags);
    w->actionOns = loadActionOns(rd, GetU32(b, wnd::kActionOns));
    w->help = loadHelp(rd, b.subspan(wnd::kHelp, kHelpRefSize));
    w->bitmap = loadBitmapPtr(rd, b.subspan(wnd::kBitmap, kBitmapRefSize));
    w->icon = loadIcon(rd, b.subspan(wnd::kIcon, kIconRefSize));
    w->cursor = loadCursor(rd, b.subspan(wnd::kCursor, kCursorRefSize));
    w->resName = rd.text(GetU32(b, wnd::kResName));
    w->mdlResName = rd.text(GetU32(b, wnd::kMdlResName));
    w->pltResName = rd.text(GetU32(b, wnd::kPltResName));
    w->dlgResName = rd.text(GetU32(b, wnd::kDlgResName));
    w->mnuResName = rd.text(GetU32(b, wnd::kMnuResName));
    w->popResName = rd.text(GetU32(b, wnd::kPopResName));
    w->color = loadColor(rd, GetU32(b, wnd::kColor));
    w->reserved = rd.text(GetU32(b, wnd::kReserved));
    w->comment = rd.text(GetU32(b, wnd::kComment));
    w->cx = GetI16(b, wnd::kCx);
    w->cy = GetI16(b, wnd::kCy);
    w->x = GetI16(b, wnd::kX);
    w->y = GetI16(b, wnd::kY);
    return w;
}

DLGREC *loadDialogBody(Reader &rd, std::span<const std::uint8_t> b)
{
    DLGREC *d = resNew<DLGREC>();
    d->sysClass = SysClassTdialog;
    d->firstItem = loadDlgItems(rd, GetU32(b, dlg::kFirstItem), nullptr, nullptr);
    d->title = rd.text(GetU32(b, dlg::kTitle));
    d->flags = GetU32(b, dlg::kFlags);
    d->help = loadHelp(rd, b.subspan(dlg::kHelp, kHelpRefSize));
    d->actionOns = loadActionOns(rd, GetU32(b, dlg::kActionOns));
    d->resName = rd.text(GetU32(b, dlg::kResName));
    d->comment = rd.text(GetU32(b, dlg::kComment));
    d->cx = GetI16(b, dlg::kCx);
    d->cy = GetI16(b, dlg::kCy);
    return d;
}

MNUREC *loadMenuBody(Reader &rd, std::span<const std::uint8_t> b)
{
    MNUREC *m = resNew<MNUREC>();
    m->sysClass = SysClassTmenu;
    m->firstItem = loadMnuItems(rd, GetU32(b, mnu::kFirstItem), nullptr, &m->lastItem);
    m->flags = GetU32(b, mnu::kFlags);
    m->actionOns = loadActionOns(rd, GetU32(b, mnu::kActionOns));
    m->resName = rd.text(GetU32(b, mnu::kResName));
    m->fgColor = loadColor(rd, GetU32(b, mnu::kFgColor));
    m->bgColor = loadColor(rd, GetU32(b, mnu::kBgColor));
    m->borderColor = loadColor(rd, GetU32(b, mnu::kBorderColor));
    m->comment = rd.text(GetU32(b, mnu::kComment));
    return m;
}

}  // namespace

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
    PutU32(b, wnd::kTitle, putText(w->title));
    PutU32(b, wnd::kFlags, w->flags);
    PutU32(b, wnd::kActionOns, savActionOns(w->actionOns));
    savHelp(w->help, std::span(b).subspan(wnd::kHelp, kHelpRefSize));
    savBitmapRef(w->bitmap, std::span(b).subspan(wnd::kBitmap, kBitmapRefSize));
    savIcon(w->icon, std::span(b).subspan(wnd::kIcon, kIconRefSize));
    savCursor(w->cursor, std::span(b).subspan(wnd::kCursor, kCursorRefSize));
    PutU32(b, wnd::kResName, putText(w->resName));
    PutU32(b, wnd::kMdlResName, putText(w->mdlResName));
    PutU32(b, wnd::kPltResName, putText(w->pltResName));
    PutU32(b, wnd::kDlgResName, putText(w->dlgResName));
    PutU32(b, wnd::kMnuResName, putText(w->mnuResName));
    PutU32(b, wnd::kPopResName, putText(w->popResName));
    PutU32(b, wnd::kColor, savColor(w->color));
    PutU32(b, wnd::kReserved, putText(w->reserved));
    PutU32(b, wnd::kComment, putText(w->comment));
    PutI16(b, wnd::kCx, w->cx);
    PutI16(b, wnd::kCy, w->cy);
    PutI16(b, wnd::kX, w->x);
    PutI16(b, wnd::kY, w->y);
    return putTop(SysClassTwindow, b);
}

Handle savSaveDialog(const DLGREC *d)
{
    Rec<kBodySize> b{};
    PutU32(b, dlg::kFirstItem, savDlgItems(d->firstItem));
    PutU32(b, dlg::kTitle, putText(d->title));
    PutU32(b, dlg::kFlags, d->flags);
    savHelp(d->help, std::span(b).subspan(dlg::kHelp, kHelpRefSize));
    PutU32(b, dlg::kActionOns, savActionOns(d->actionOns));
    PutU32(b, dlg::kResName, putText(d->resName));
    PutU32(b, dlg::kComment, putText(d->comment));
    PutI16(b, dlg::kCx, d->cx);
    PutI16(b, dlg::kCy, d->cy);
    return putTop(SysClassTdialog, b);
}

Handle savSaveMenu(const MNUREC *m)
{
    Rec<kBodySize> b{};
    PutU32(b, mnu::kFirstItem, savMnuItems(m->firstItem));
    PutU32(b, mnu::kFlags, m->flags);
    PutU32(b, mnu::kActionOns, savActionOns(m->actionOns));
    PutU32(b, mnu::kResName, putText(m->resName));
    PutU32(b, mnu::kFgColor, savColor(m->fgColor));
    PutU32(b, mnu::kBgColor, savColor(m->bgColor));
    PutU32(b, mnu::kBorderColor, savColor(m->borderColor));
    PutU32(b, mnu::kComment, putText(m->comment));
    return putTop(SysClassTmenu, b);
}

void *loadObject(Handle root, SHORT *sysClass, const char *what)
{
    Reader rd;
    Rec<kTopRecSize> top{};
    *sysClass = 0;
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
    if (rd.failed()) {
        char text[160];
        std::snprintf(text, sizeof text, "(loadResList) Damaged resource object %s: %s", what, rd.why());
        AdmTolmoError(text, AdmSevCritical);
        resFreeObject(*sysClass, record);
        return nullptr;
    }
    return record;
}

bool loadTopName(Handle root, SHORT *sysClass, std::string *name)
{
    Reader rd;
    Rec<kTopRecSize> top{};
    *sysClass = 0;
    name->clear();
    if (!rd.rec(root, top))
        return false;
    *sysClass = GetI16(top, kTopClassOff);
    std::size_t off = 0;
    switch (*sysClass) {
    case SysClassTwindow: off = wnd::kResName; break;
    case SysClassTdialog: off = dlg::kResName; break;
    case SysClassTmenu: off = mnu::kResName; break;
    default: return true;
    }
    Handle h = GetU32(top, kTopBodyOff + off);
    if (h) {
        const char *text = blkFindStr(h);
        if (!text)
            return false;
        *name = text;
    }
    return true;
}
