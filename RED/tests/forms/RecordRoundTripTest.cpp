// RecordRoundTripTest.cpp: the shared fixture's records through the editor's variables
// and back: windows, dialogs with items of every class and list columns of every source
// form, menus, and event handlers with an action of every type (variables of every kind,
// targets, colours, fonts, bitmaps, help, conditions and calculations).
//
// Each record's editable fields are described by a table of fields (a kind, the variables'
// base and row, the field's address). The forms follow the editors' dialogs; the test is
// the exchange, not the dialogs, so fields the editors handle their own way (identifiers,
// accelerators, handler masks) are left out and stay as built.
//
// The fixture is made for the resource store and holds texts the editor cannot write (a
// plain text where the editor stores a literal, references whose names hold dots). So
// the record is first put into its editor form: what the editor saves for what it shows.
// Every rule of that form is written out in editorForm() below, each with its reason;
// load and save must then give the editor form back unchanged, and a second round trip
// must change nothing.
#include <map>
#include <vector>

#include "FormTestSupport.h"
#include "RecordFixture.h"

namespace {

// ==== Fields ================================================================================

enum class Kind {
    Value,        // ValuePtr: a value string
    Name,         // ValuePtr: a resource name, taken as typed
    GuiName,      // ValuePtr: a GUI variable's name
    Args,         // ArgsList of value strings
    GuiNames,     // ArgsList of GUI variable names
    Escaped,      // ValuePtr: a multi-line text with backslash forms
    Var,          // VARREC*
    Help,         // HELPIDREC*
    HelpInline,   // HELPIDREC
    Cursor,       // CURSORREC*
    Icon,         // ICONREC*
    Color,        // COLORREC*
    Font,         // FONTREC*
    Bitmap,       // BITMAPIDREC*
    BitmapInline, // BITMAPIDREC
    Bitmaps,      // BITMAP3STATEREC*
    Flags,        // ULONG, by a flag table
    Short,        // int16
    Row,          // int16, as a row of a TypeTableEntry table
    RowName,      // int16, as the name of a row
    Target,       // TARGETOBJECTREC*
    Time,         // TIMEVALUEREC*
    DbSpec,       // DBVARREC*
    Condition,    // EXPRREC*
    Calculation,  // EXPRREC*
};

// One row of a form: which exchange to use, which variables it goes through and where the field
// lives. The address is that of the field itself, so freeing, reshaping and saving all work in
// place, even on a pointer member. The kind must match the real type behind the address, because
// nothing checks it.
struct Field {
    Kind kind;
    const char *base;
    // For a database specification this is a block number rather than an index: block 0 covers
    // rows 0 to 4 and block 1 covers rows 5 to 9.
    SHORT row;  // the second index, or -1
    void *at;
    // A FlagTableEntry table for Flags and a TypeTableEntry table for Row and RowName; the other
    // kinds leave it null. The element type is lost here and restored by a cast chosen from the
    // kind.
    const void *table = nullptr;
};
using Fields = std::vector<Field>;

// Reads the address as a T without any check. The result is a mutable reference even for a const
// Field, since only the description is const and not the field it points to.
template <class T>
T &as(const Field &f)
{
    return *static_cast<T *>(f.at);
}

// ---- Freeing what a field holds ----------------------------------------------------------------

void freeBitmaps(BITMAP3STATEREC *b)
{
    if (!b)
        return;
    // The three bitmaps are embedded in the record, so their contents are released one by one and
    // the block itself goes last.
    dstyFreeBitmapIDRec(&b->normal);
    dstyFreeBitmapIDRec(&b->select);
    dstyFreeBitmapIDRec(&b->disable);
    MemFree(b);
}

void freeTime(TIMEVALUEREC *t)
{
    if (!t)
        return;
    for (String s : {t->hour, t->minute, t->second, t->millisecond})
        MemFree(s);
    MemFree(t);
}

// Releases what the field holds but leaves the old pointer or strings in place. The caller must
// overwrite the field straight away, as save() does, or the next free would hit the same memory
// again.
void freeField(const Field &f)
{
    // The deleter is overloaded on the record type, so one object serves the variable, help,
    // cursor, icon, colour, font and bitmap cases. Its name hides the C library's free within this
    // function.
    PartDeleter free;
    switch (f.kind) {
    case Kind::Value:
    case Kind::Name:
    case Kind::GuiName:
    case Kind::Escaped: MemFree(as<String>(f)); break;
    case Kind::Args:
    case Kind::GuiNames: MemListFreeFree(as<ArgsList>(f)); break;
    case Kind::Var: if (as<VARREC *>(f)) free(as<VARREC *>(f)); break;
    case Kind::Help: if (as<HELPIDREC *>(f)) free(as<HELPIDREC *>(f)); break;
    // The help record is part of its parent's memory, so only its two strings are released and not
    // the record.
    case Kind::HelpInline:
        MemFree(as<HELPIDREC>(f).file);
        MemFree(as<HELPIDREC>(f).name);
        break;
    case Kind::Cursor: if (as<CURSORREC *>(f)) free(as<CURSORREC *>(f)); break;
    case Kind::Icon: if (as<ICONREC *>(f)) free(as<ICONREC *>(f)); break;
    case Kind::Color: if (as<COLORREC *>(f)) free(as<COLORREC *>(f)); break;
    case Kind::Font: if (as<FONTREC *>(f)) free(as<FONTREC *>(f)); break;
    case Kind::Bitmap: if (as<BITMAPIDREC *>(f)) free(as<BITMAPIDREC *>(f)); break;
    case Kind::BitmapInline: dstyFreeBitmapIDRec(&as<BITMAPIDREC>(f)); break;
    case Kind::Bitmaps: freeBitmaps(as<BITMAP3STATEREC *>(f)); break;
    case Kind::Target: ResDestroyTarget(as<TARGETOBJECTREC *>(f)); break;
    case Kind::Time: freeTime(as<TIMEVALUEREC *>(f)); break;
    case Kind::DbSpec: ResDestroyDbVar(as<DBVARREC *>(f)); break;
    case Kind::Condition:
    case Kind::Calculation: ResDestroyExprList(as<EXPRREC *>(f)); break;
    // Plain numbers inside the parent record own no memory.
    case Kind::Flags:
    case Kind::Short:
    case Kind::Row:
    case Kind::RowName: break;
    }
}

// ---- The editor form -------------------------------------------------------------------------

String dup(const std::string &text) { return MemStrDup(text.c_str()); }

// Names with dots and brackets name no variable the editor can write: '_' stands in.
std::string spellable(std::string text)
{
    // The bounds check makes a position past the end count as no digit, so a dot that ends the
    // text is never taken for a decimal point.
    auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    for (std::size_t k = 0; k < text.size(); k++) {
        // A dot stays only between two digits: "3.14" is unchanged, while "a.b[1]" becomes
        // "a_b_1_". The k > 0 test comes first so that k - 1 cannot wrap around.
        bool decimalPoint = text[k] == '.' && k > 0 && digit(k - 1) && digit(k + 1);
        if ((text[k] == '.' && !decimalPoint) || text[k] == '[' || text[k] == ']')
            text[k] = '_';
    }
    return text;
}

// A value string as the editor stores it: a reference stays, any other text is a
// literal; an empty text (also the empty literal) is absent, as the store keeps it.
String valueForm(const char *v)
{
    // Null, "" and a lone marker all give null, so later checks for an absent value need only one
    // test.
    if (!v || !*v || std::string_view(v) == "\"")
        return nullptr;
    // A text that already starts with the marker is copied as it is, so applying the form twice
    // gives the same result as applying it once.
    if (*v == REdLiteralMarker || REdCheckIfGuiVar(v))
        return MemStrDup(v);
    // For example, the plain text abc is stored as "abc, with the marker in front and no closing
    // quote.
    return dup(std::string(1, REdLiteralMarker) + v);
}
// Replaces an owned string by its stored form. The new string is made before the old one is
// released, because it is copied from it. The result may be null, so callers that need an element
// must put one back.
void toValue(String *v)
{
    String form = valueForm(*v);
    MemFree(*v);
    *v = form;
}
// A GUI variable's name is always a literal.
void toGuiName(String *v)
{
    // Unlike toValue(), this makes no check for a reference and does not drop empty text: an empty
    // name becomes a lone marker, while a null name stays null.
    if (*v && **v != REdLiteralMarker) {
        String form = dup(std::string(1, REdLiteralMarker) + *v);
        MemFree(*v);
        *v = form;
    }
}
// List elements: an absent or empty one is the empty literal (a lone marker).
void toArgs(ArgsList *list, bool names)
{
    // A list without entries is stored as no list at all, so the record field ends up null.
    if (MemListCount(*list) == 0) {
        MemListFreeFree(*list);
        *list = nullptr;
        return;
    }
    // The elements are replaced in place through a reference, so the list keeps its length and
    // order and argument positions do not move.
    for (MemIndex k = 0; k < MemListCount(*list); k++) {
        String &e = (*list)[k];
        // In a name list a null element stays null; the rule about the empty literal is applied
        // only to value lists.
        if (names) {
            toGuiName(&e);
        } else if (!e || !*e) {
            MemFree(e);
            e = dup("\"");
        } else {
            // toValue() turns a lone marker into null, which is right for a single field but would
            // leave a hole in a list, so the empty literal is put back afterwards.
            toValue(&e);
            if (!e)
                e = dup("\"");
        }
    }
}

// A target part's string as the editor writes it back: a reference where it reads as
// one and was one, a literal otherwise.
TARGETIDREC partForm(const TARGETIDREC &id, TargetFlags kind)
{
    // Both conditions are needed: a text that looks like a variable but was not flagged as a value
    // becomes a literal, and so does a flagged text that does not read as a variable.
    bool reference = (id.status & TargetFvalue) && REdCheckIfGuiVar(id.string);
    // The result owns its own copy of the string, so the source target can be destroyed
    // independently. The kind bit passed in is joined by exactly one of the value and literal
    // bits.
    return {MemStrDup(id.string), kind | (reference ? TargetFvalue : TargetFliteral), 0};
}

// One part: a handle the editor can name (a row, or a number for windows and objects),
// a name, a handle as text; [Self] when nothing can be shown.
TARGETIDREC idForm(const TARGETIDREC &id, const TypeTableEntry *table, bool numbers)
{
    // The handle bit is tested before the name bit, so a part with both is treated as a handle and
    // its string is not looked at.
    if (id.status & TargetFhandle) {
        if (DbgTypeRow(table, id.handle) >= 0)
            return {nullptr, TargetFhandle, id.handle};
        // With numbers allowed, a handle of 1234 that has no row in the table comes back as the
        // text "1234", marked as handle text and literal. Zero and negative handles without a row
        // fall through to [Self].
        if (numbers && id.handle > 0)
            return {dup(std::to_string(id.handle)), REdTargetFhandleText | TargetFliteral, 0};
        return {nullptr, TargetFhandle, HandleTself};
    }
    if (id.status & TargetFname)
        return partForm(id, TargetFname);
    // A string without the name bit is a handle given as text, so it keeps that meaning instead of
    // becoming a name.
    if (id.string)
        return partForm(id, REdTargetFhandleText);
    return {nullptr, TargetFhandle, HandleTself};
}

// Which rows a subclass handle may match depends on the system class: menu items and dialog items
// have tables of their own, and the remaining classes share one.
const TypeTableEntry *subClassTable(SystemClass c)
{
    return c == SysClassTmenuitem ? REdMnuItmClassTable : c == SysClassTdialogitem ? REdDlgItmClassTable : REdSubClassTable;
}

// A target as the editor writes it back. For a property the application is not shown.
TARGETOBJECTREC *targetForm(const TARGETOBJECTREC *t, bool property)
{
    // Builds a new target and leaves the given one untouched; the caller owns the result and still
    // has to destroy the source. An absent target stays absent.
    if (!t)
        return nullptr;
    // The zeroed block matters: an object status of zero is used further down to tell that no
    // object has been set yet.
    auto *f = static_cast<TARGETOBJECTREC *>(MemCalloc(1, sizeof(TARGETOBJECTREC)));
    f->appId = property ? TARGETIDREC{nullptr, TargetFhandle, HandleTself} : idForm(t->appId, REdAppHandleTable, false);
    f->windowId = idForm(t->windowId, REdWndHandleTable, true);
    // Object names; entries given by handle name nothing the editor shows. One name is
    // the target's object, several its list (only the first for a property).
    std::vector<TARGETIDREC> names;
    // A filled list takes precedence over the single object. Entries without a text are dropped,
    // so a list of five with two named entries ends as a list of two.
    if (MemListCount(t->objectIds) > 0) {
        for (MemIndex k = 0; k < MemListCount(t->objectIds); k++)
            if (t->objectIds[k].string && *t->objectIds[k].string)
                names.push_back(partForm(t->objectIds[k], TargetFname));
    } else {
        // A single object given by name joins the same path as a list with one name; any other
        // form is already final and is stored directly.
        TARGETIDREC id = idForm(t->objectId, REdObjHandleTable, true);
        if (id.status & TargetFname)
            names.push_back(id);
        else
            f->objectId = id;
    }
    // A property keeps one object only. The strings of the dropped names were copied by partForm()
    // and have no other owner yet, so they are released before the vector is shortened.
    if (property && names.size() > 1) {
        for (std::size_t k = 1; k < names.size(); k++)
            MemFree(names[k].string);
        names.resize(1);
    }
    if (names.size() == 1) {
        // The string passes from the vector to the record here; the vector holds plain structures
        // and releases nothing when it goes out of scope.
        f->objectId = names[0];
    } else if (names.size() > 1) {
        // The list is made for exactly the number of names found, then filled by appending, which
        // keeps their order. The strings inside the entries belong to the target from then on.
        f->objectIds = static_cast<TARGETIDREC *>(MemListMalloc(DataTrecord, static_cast<MemIndex>(names.size()),
                                                                 sizeof(TARGETIDREC)));
        for (TARGETIDREC &id : names)
            MemListInsert(&f->objectIds, MemListMaxEntries, &id);
    } else if (!f->objectId.status) {
        // Reached when the source had a list but no entry in it carried a name, so the target
        // falls back to [Self].
        f->objectId = {nullptr, TargetFhandle, HandleTself};
    }
    // A system class without a row in the table cannot be shown and becomes the zero value.
    f->sysclass = DbgTypeRow(REdSysClassTable, t->sysclass) >= 0 ? t->sysclass : SystemClass{};
    // Three outcomes: no handle gives "all", a handle known for the target's class is kept, and a
    // handle unknown for that class gives "none". The lookup uses the source's system class,
    // before any replacement by zero.
    SHORT sub = SubClassTall;
    if (t->subclass.status & TargetFhandle)
        sub = DbgTypeRow(subClassTable(t->sysclass), t->subclass.handle) >= 0 ? t->subclass.handle : SubClassTnone;
    f->subclass = {nullptr, TargetFhandle, sub};
    return f;
}

// Tells whether a target says nothing beyond the default, in which case a property stores no
// target. It expects the output of targetForm() for a property, where the application is already
// [Self], and therefore does not test that part.
bool isDefaultPropertyTarget(const TARGETOBJECTREC *t)
{
    // The status must equal the handle bit exactly; any further bit, such as one for text or a
    // literal, makes the part count as chosen.
    auto self = [](const TARGETIDREC &id, std::initializer_list<HandleType> hs) {
        if (id.status != TargetFhandle)
            return false;
        for (HandleType h : hs)
            if (id.handle == h)
                return true;
        return false;
    };
    // "All" and "none" both count as default for the subclass, and [Self] and "all" both do for
    // the object, while the window must be [Self]. An object list always counts as chosen.
    return t->sysclass == SysClassTself && self(t->subclass, {SubClassTall, SubClassTnone}) &&
           self(t->windowId, {HandleTself}) && !t->objectIds && self(t->objectId, {HandleTself, HandleTall});
}

void freeVar(VARREC *v) { PartDeleter{}(v); }

// A variable reference as the editor writes it back.
VARREC *varForm(VARREC *v)
{
    // Works on the given record and returns it, or destroys it and returns null when nothing is
    // left. The caller must therefore store the result over its old pointer.
    if (!v)
        return nullptr;
    v->flags = 0;  // no flag has a name or a variable
    toValue(&v->defval);
    // Says whether the variable still has a body. Only the GUI and C branches can clear it, so a
    // variable of another kind is kept even when all its strings turn out absent.
    bool part = true;
    switch (v->vtype) {
    case VarTgui:
    case VarTc: {
        bool gui = v->vtype == VarTgui;
        // GUI and C variables have parts of different types but with the same member names, so one
        // generic lambda handles both and takes the matching destroy function as a parameter.
        auto form = [&]<class Part>(Part *&lo, Part *&hi, RtnStatus (*destroy)(Part *)) {
            if (lo) {
                // A GUI name is always made a literal, whereas the name of a C variable follows
                // the value rule and may stay a reference.
                gui ? toGuiName(&lo->varName) : toValue(&lo->varName);
                toValue(&lo->index);
            }
            // A lower part without a name denotes nothing, so it is removed together with its
            // index. The outcome also decides the fate of the upper part below.
            part = lo && lo->varName;
            if (!part) {
                destroy(lo);
                lo = nullptr;
            }
            // The upper part holds only its index, and only beside a lower part.
            if (hi) {
                // In a range such as items 2 to 5 of one array, the name belongs to the lower part
                // and the upper part contributes only the 5. Without a lower name or an upper
                // index it is destroyed.
                MemFree(hi->varName);
                hi->varName = nullptr;
                toValue(&hi->index);
                if (!part || !hi->index) {
                    destroy(hi);
                    hi = nullptr;
                }
            }
        };
        if (gui)
            form(v->u.gui.varLo, v->u.gui.varHi, ResDestroyGuiVar);
        else
            form(v->u.c.varLo, v->u.c.varHi, ResDestroyCVar);
        break;
    }
    case VarTdb:
        // Either part may be absent and is then skipped; in those present all five strings follow
        // the value rule.
        for (DBVARREC *p : {v->u.db.varLo, v->u.db.varHi})
            if (p)
                for (String *s : {&p->dbname, &p->rectype, &p->recname, &p->field, &p->index})
                    toValue(s);
        // The database name is not part of the test: an upper part that has only that name left
        // adds nothing to the range and is removed. The strings were normalised just above, so
        // null is the only form of "absent" here.
        if (DBVARREC *hi = v->u.db.varHi; hi && !hi->rectype && !hi->recname && !hi->field && !hi->index) {
            ResDestroyDbVar(hi);
            v->u.db.varHi = nullptr;
        }
        break;
    case VarTproperty: {
        PROPVARREC *lo = v->u.prop.varLo;
        if (lo) {
            // The code is what runs when both are given, so the code is shown.
            bool byCode = lo->proptype >= 1 && lo->proptype <= 400;
            // The code and the name exclude each other in the result: a code from 1 to 400 drops
            // the name, and any other code leaves the name in charge.
            if (byCode) {
                MemFree(lo->propname);
                lo->propname = nullptr;
            } else {
                toValue(&lo->propname);
            }
            toValue(&lo->index);
            // With a code, only 1 to 100 keep a target: code 40 keeps it and code 150 loses it.
            // Without a usable code, the target is kept whenever the record has one.
            bool objectCategory = byCode ? lo->proptype <= 100 : lo->object != nullptr;
            TARGETOBJECTREC *form = objectCategory ? targetForm(lo->object, true) : nullptr;
            // A target that only repeats the defaults is stored as no target, so it is destroyed
            // again after being built.
            if (form && isDefaultPropertyTarget(form)) {
                ResDestroyTarget(form);
                form = nullptr;
            }
            // The old target is destroyed only now, because the new form was copied out of it.
            ResDestroyTarget(lo->object);
            lo->object = form;
        }
        if (PROPVARREC *hi = v->u.prop.varHi) {
            // The upper part is rebuilt from zero with its index as the only content, which clears
            // every other member at once. The index is copied before the old part is destroyed.
            auto *form = static_cast<PROPVARREC *>(MemCalloc(1, sizeof(PROPVARREC)));
            form->index = valueForm(hi->index);
            ResDestroyPropVar(hi);
            v->u.prop.varHi = form;
        }
        break;
    }
    case VarTprofile:
        if (PROFILEVARREC *p = v->u.profile.var)
            for (String *s : {&p->filename, &p->appname, &p->key})
                toValue(s);
        break;
    case VarTuser:
        // The type is a single value and may become null, while the arguments keep their positions
        // through the list rule.
        if (USERVARREC *u = v->u.user.var) {
            toValue(&u->vartype);
            toArgs(&u->args, false);
        }
        break;
    case VarTdde:
        if (DDEVARREC *d = v->u.dde.var)
            for (String *s : {&d->appname, &d->topic, &d->item})
                toValue(s);
        break;
    }
    // Without a body, a default value alone is enough to keep the record; with neither, the
    // variable is stored as absent.
    if (!part && !v->defval) {
        freeVar(v);
        return nullptr;
    }
    return v;
}

void colorForm(COLORREC *&c)
{
    // Only the contents change from here on: a colour record that exists stays, even if all its
    // components come out as zero.
    if (!c)
        return;
    if (c->color) {
        // A whole-colour reference; rgb keeps only the last colour worked out.
        String whole = dup(spellable(c->color));
        // The new text was copied from the old colour string before this loop releases all four
        // strings.
        for (String s : {c->red, c->blue, c->green, c->color})
            MemFree(s);
        *c = {nullptr, nullptr, nullptr, whole, 0};
        return;
    }
    // Components: a reference stays; a constant is folded into rgb; an absent one is the
    // byte of rgb. rgb is the sum of the numbers.
    LONG rgb = 0;
    // The positions of the components in rgb: red in bits 16 to 23, green in 8 to 15 and blue in 0
    // to 7.
    struct Part {
        ValuePtr *text;
        int shift;
    } parts[] = {{&c->red, 16}, {&c->green, 8}, {&c->blue, 0}};
    for (Part &p : parts) {
        // The unsigned cast keeps the shift free of sign bits. With rgb 0x102030 and a green
        // constant of 255, red gives 0x10, green is replaced by 0xFF and blue gives 0x30, so the
        // new rgb is 0x10FF30.
        LONG byte = (static_cast<ULONG>(c->rgb) >> p.shift) & 0xFF;
        if (*p.text) {
            std::string text = spellable(*p.text);
            MemFree(*p.text);
            *p.text = nullptr;
            // A reference keeps its text and counts as 0 in rgb, since its number is not known
            // until it is evaluated.
            if (REdCheckIfGuiVar(text.c_str())) {
                *p.text = dup(text);
                byte = 0;
            } else {
                // The marker is cut off before conversion. The rest must start with a number,
                // because std::stol throws otherwise.
                byte = std::stol(text[0] == '"' ? text.substr(1) : text);
            }
        }
        rgb += byte << p.shift;
    }
    c->rgb = rgb;
}

void fontForm(FONTREC *&f)
{
    // Takes the pointer by reference because a font that matches the defaults is removed and the
    // field must then become null.
    if (!f)
        return;
    // A face name that is only an empty text becomes null here, and the font then counts as having
    // the system face type, which the default test below relies on.
    if (f->face) {
        toValue(&f->face);
        f->faceType = FontFaceTsystem;  // a named face has no face type
    } else if (DbgTypeRow(fontFaceTable, f->faceType) < 0) {
        f->faceType = FontFaceTsystem;
    }
    // Other style bits are cleared before the default test, so a font whose only style was one of
    // those can still be recognised as default.
    f->style &= FontStyleFbold | FontStyleFitalic | FontStyleFunderscore;
    // All four conditions together describe the default font; a different size alone is enough to
    // keep the record.
    if (f->faceType == FontFaceTsystem && !f->face && f->style == 0 && f->size == FontSizeTsmall) {
        PartDeleter{}(f);
        f = nullptr;
    }
}

// Help by panel name or by type; with a name the type is not shown.
void helpForm(HELPIDREC *h)
{
    // Works on the contents only and never removes the record, because it also serves help
    // embedded in an action. A separately allocated record is dropped by the caller when nothing
    // is left.
    toValue(&h->file);
    toValue(&h->name);
    // A file alone does not affect the type; a panel name, or a type without a row in the table,
    // resets it.
    if (h->name || DbgTypeRow(REdHelpTable, h->type) < 0)
        h->type = HelpTnone;
    h->sysinfo = 0;
}

void bitmapForm(BITMAPIDREC *b)
{
    // A value reference is shown alone, so the file name beside it is not kept.
    if (b->value) {
        // The copy is taken first, because the next call releases the strings of the record. The
        // record itself stays valid and is filled again.
        String value = dup(spellable(b->value));
        dstyFreeBitmapIDRec(b);
        *b = {value, nullptr, 0};
    }
    // The slot is cleared in both cases. A file name without a value is left exactly as it was,
    // with no marker added.
    b->slot = 0;
}
bool bitmapEmpty(const BITMAPIDREC &b) { return !b.value && !b.name; }

// Rebuilds the list by printing each section, making its names spellable and compiling it in the
// given mode. The old list is destroyed and the pointer replaced; if no section compiles, the
// field becomes null.
void exprForm(EXPRREC *&list, SHORT mode)
{
    if (!list)
        return;
    // The fixture's lists, printed with spellable names and compiled again.
    EXPRREC *joined = nullptr;
    // Each section starts with a header whose number is the count of entries after it, and a
    // header of zero or less ends the list. With counts 3 and 5 the headers sit at 0 and 4, and
    // the end at 10.
    for (MemIndex h = 0; h < MemListCount(list) && list[h].value.ival > 0; h = static_cast<MemIndex>(h + list[h].value.ival + 1)) {
        std::string text;
        // The printer starts from the last entry of the section and is also given the position of
        // its header.
        REdDcpExpr(list, static_cast<MemIndex>(h + list[h].value.ival), h, &text);
        text = spellable(text);
        // The enclosing pair of brackets from printing is removed before parsing, so "(a = b)" is
        // compiled as "a = b".
        if (text.size() >= 2 && text.front() == '(' && text.back() == ')')
            text = text.substr(1, text.size() - 2);
        EXPRREC *section = nullptr;
        // A failure is recorded together with the text and the loop goes on, so one bad section
        // does not hide the results for the others.
        EXPECT_EQ(REdParseExpr(text.c_str(), mode, &section), RtnOk) << text;
        if (!section)
            continue;
        if (!joined) {
            joined = section;
            continue;
        }
        // Drops the closing entry of what has been joined so far. Otherwise the walk over the
        // headers would stop there and never reach the new section, which brings its own closing
        // entry.
        MemListDelete(joined, static_cast<MemIndex>(MemListCount(joined) - 1));
        for (MemIndex e = 0; e < MemListCount(section); e++)
            MemListInsert(&joined, MemListMaxEntries, &section[e]);
        // Only the list block is released: its entries were copied into the joined list, which now
        // owns whatever they point to.
        MemListFree(section);
    }
    ResDestroyExprList(list);
    list = joined;
}

// Changes the expected record in place into what saving should produce. A field whose pointer can
// become null is written back through its address, so callers must not keep an earlier copy of
// that pointer.
void editorForm(const Field &f)
{
    switch (f.kind) {
    case Kind::Value:
    case Kind::Escaped: toValue(&as<String>(f)); break;
    case Kind::Name:
        // A resource name gets no marker and is not examined for references; the one change is
        // that an empty name becomes absent.
        if (as<String>(f) && !*as<String>(f)) {
            MemFree(as<String>(f));
            as<String>(f) = nullptr;
        }
        break;
    case Kind::GuiName: toGuiName(&as<String>(f)); break;
    case Kind::Args: toArgs(&as<ArgsList>(f), false); break;
    case Kind::GuiNames: toArgs(&as<ArgsList>(f), true); break;
    case Kind::Var: as<VARREC *>(f) = varForm(as<VARREC *>(f)); break;
    case Kind::Help:
        if (HELPIDREC *&h = as<HELPIDREC *>(f)) {
            helpForm(h);
            // The test comes after helpForm(), which has turned empty strings into null and
            // unknown types into "none". A file name alone keeps the record.
            if (!h->name && !h->file && h->type == HelpTnone) {
                PartDeleter{}(h);
                h = nullptr;
            }
        }
        break;
    // Embedded help cannot be absent, so its empty state is a record with null strings and no
    // type.
    case Kind::HelpInline: helpForm(&as<HELPIDREC>(f)); break;
    case Kind::Cursor:
        if (CURSORREC *&c = as<CURSORREC *>(f)) {
            // A cursor record is kept even when it ends up without name and type, unlike an icon
            // or help record.
            toValue(&c->name);
            if (c->name)
                c->type = CursorTnone;  // a named pointer has no type
            c->spare = 0;
        }
        break;
    case Kind::Icon:
        if (ICONREC *&i = as<ICONREC *>(f)) {
            toValue(&i->name);
            // The type survives only without a name and with a row in the icon table; if neither a
            // name nor a type remains, the whole record goes.
            if (i->name || DbgTypeRow(REdIconTable, i->type) < 0)
                i->type = IconTnone;
            if (!i->name && i->type == IconTnone) {
                PartDeleter{}(i);
                i = nullptr;
            }
        }
        break;
    case Kind::Color: colorForm(as<COLORREC *>(f)); break;
    case Kind::Font: fontForm(as<FONTREC *>(f)); break;
    case Kind::Bitmap:
        if (BITMAPIDREC *&b = as<BITMAPIDREC *>(f)) {
            bitmapForm(b);
            if (bitmapEmpty(*b)) {
                PartDeleter{}(b);
                b = nullptr;
            }
        }
        break;
    case Kind::BitmapInline: bitmapForm(&as<BITMAPIDREC>(f)); break;
    case Kind::Bitmaps:
        // One bitmap with content keeps the whole record of three; it is removed only when all
        // three states are empty.
        if (BITMAP3STATEREC *&b = as<BITMAP3STATEREC *>(f)) {
            for (BITMAPIDREC *one : {&b->normal, &b->select, &b->disable})
                bitmapForm(one);
            if (bitmapEmpty(b->normal) && bitmapEmpty(b->select) && bitmapEmpty(b->disable)) {
                freeBitmaps(b);
                b = nullptr;
            }
        }
        break;
    case Kind::Flags: {
        // Collects every flag the table can show and masks the field with it. If the table held
        // flags 1 and 4, a field of 7 would become 5.
        ULONG shown = 0;
        const auto *table = static_cast<const FlagTableEntry *>(f.table);
        for (MemIndex r = 0; r < DbgTableRows(table); r++)
            shown |= table[r].flag;
        as<ULONG>(f) &= shown;  // a flag without a check box is not kept
        break;
    }
    case Kind::Target: {
        // The new target copies its strings, so the old one can be destroyed before the field is
        // overwritten.
        TARGETOBJECTREC *form = targetForm(as<TARGETOBJECTREC *>(f), false);
        ResDestroyTarget(as<TARGETOBJECTREC *>(f));
        as<TARGETOBJECTREC *>(f) = form;
        break;
    }
    case Kind::Time:
        if (TIMEVALUEREC *t = as<TIMEVALUEREC *>(f))
            for (String *s : {&t->hour, &t->minute, &t->second, &t->millisecond})
                toValue(s);
        break;
    case Kind::DbSpec:
        if (DBVARREC *&d = as<DBVARREC *>(f)) {
            // The strings are normalised first, so that the emptiness test below needs to look
            // only for null.
            for (String *s : {&d->dbname, &d->rectype, &d->recname, &d->field, &d->index})
                toValue(s);
            if (!d->dbname && !d->rectype && !d->recname && !d->field && !d->index) {
                ResDestroyDbVar(d);
                d = nullptr;
            }
        }
        break;
    // The mode tells the parser what kind of text to expect; save() picks the same mode for each
    // of the two kinds.
    case Kind::Condition: exprForm(as<EXPRREC *>(f), REdExprCondition); break;
    case Kind::Calculation: exprForm(as<EXPRREC *>(f), REdExprAssignment); break;
    case Kind::Short:
    case Kind::Row:
    case Kind::RowName: break;
    }
}

// ---- Loading and saving one field -------------------------------------------------------------

// The variables of a target, as the send-message dialog keeps them.
void loadTarget(HandleType w, const TARGETOBJECTREC *t)
{
    String sys, sub, appH, appN, wndH, wndN, objH;
    String *names;
    // Fills seven strings and one name list, all of which are released at the end of this
    // function. On failure the assertion leaves the function before any variable is set.
    ASSERT_EQ(REdGetTargetObjects(t, &sys, &sub, &appH, &appN, &wndH, &wndN, &objH, &names), RtnOk);
    SetText(REdVarName("_REdSysClass", '$', w), Shown(sys));
    SetText(REdVarName("_REdSubClass", '$', w), Shown(sub));
    // The numeric variable tells how the text variable of the same base is to be read: 1 for a
    // name, 0 for a handle. saveTarget() depends on this pair.
    SetNumber(REdVarName("_REdAppName", '%', w), appN ? 1 : 0);
    SetText(REdVarName("_REdAppName", '$', w), appN ? appN : appH ? appH : "");
    SetNumber(REdVarName("_REdWndName", '%', w), wndN ? 1 : 0);
    SetText(REdVarName("_REdWndName", '$', w), wndN ? wndN : wndH ? wndH : "");
    // The value 2 stands for a list of names, and saveTarget() tests for more than 1. Otherwise
    // the handle text on the next line is the one that counts.
    SetNumber(REdVarName("_REdObjIds", '%', w), names ? 2 : 0);
    SetText(REdVarName("_REdObjHandle", '$', w), objH ? objH : "");
    // The count has to be set along with the rows, since it tells how many of the name rows belong
    // to this target.
    SetNumber(REdCountName("_REdResId", w), MemListCount(names));
    for (MemIndex k = 0; k < MemListCount(names); k++)
        SetText(REdVarName("_REdResId", '$', w, -1, k), names[k]);
    for (String s : {sys, sub, appH, appN, wndH, wndN, objH})
        MemFree(s);
    MemListFreeFree(names);
}

// The reverse of loadTarget(): reads the same variables and builds a new target owned by the
// caller. A failure is reported without stopping, and the result may then still be null.
TARGETOBJECTREC *saveTarget(HandleType w)
{
    auto text = [&](const char *base) { return REdSaveString(base, w, -1); };
    String sys = text("_REdSysClass"), sub = text("_REdSubClass"), app = text("_REdAppName");
    String wnd = text("_REdWndName"), obj = text("_REdObjHandle");
    bool appByName = Number(REdVarName("_REdAppName", '%', w)) != 0;
    bool wndByName = Number(REdVarName("_REdWndName", '%', w)) != 0;
    // The names are fetched only in list mode. When there are any, the object handle is passed as
    // null below, so the two never compete.
    String *names = Number(REdVarName("_REdObjIds", '%', w)) > 1 ? REdSaveResIds("_REdResId", w, -1) : nullptr;
    TARGETOBJECTREC *t = nullptr;
    // For the application and the window, exactly one of the two arguments carries the text and
    // the other is null, depending on the numeric variable.
    EXPECT_EQ(REdPutTargetObjects(&t, sys, sub, appByName ? nullptr : app, appByName ? app : nullptr,
                                  wndByName ? nullptr : wnd, wndByName ? wnd : nullptr, names ? nullptr : obj, names),
              RtnOk);
    for (String s : {sys, sub, app, wnd, obj})
        MemFree(s);
    MemListFreeFree(names);
    return t;
}

// Shows one field in the variables of window w without changing the field. The statuses are
// gathered and checked once at the end, where the base name identifies the field.
void load(const Field &f, HandleType w)
{
    const char *b = f.base;
    SHORT i = f.row;
    RtnStatus status = RtnOk;
    switch (f.kind) {
    case Kind::Value:
    case Kind::Name: status = REdLoadString(b, w, i, as<String>(f)); break;
    // The editor shows real line breaks, so the text is converted into a temporary copy first; the
    // record keeps its escaped form.
    case Kind::Escaped: {
        String shown = REdUnescapeString(as<String>(f));
        status = REdLoadString(b, w, i, shown);
        MemFree(shown);
        break;
    }
    case Kind::GuiName: status = REdLoadGuiVarName(b, w, i, as<String>(f)); break;
    case Kind::Args: status = REdLoadArgs(b, w, i, as<ArgsList>(f)); break;
    case Kind::GuiNames: status = REdLoadGuiVarNames(b, w, as<ArgsList>(f)); break;
    case Kind::Var: status = REdLoadVariable(w, i, as<VARREC *>(f)); break;
    // Help, cursor, icon and font use no base or row of the field, only the window. One form can
    // therefore hold at most one of each, or they would overwrite each other.
    case Kind::Help: status = REdLoadHelp(w, as<HELPIDREC *>(f)); break;
    case Kind::HelpInline: status = REdLoadHelp(w, &as<HELPIDREC>(f)); break;
    case Kind::Cursor: status = REdLoadCursor(w, as<CURSORREC *>(f)); break;
    case Kind::Icon: status = REdLoadIcon(w, as<ICONREC *>(f)); break;
    case Kind::Color: status = REdLoadColor(b, w, as<COLORREC *>(f)); break;
    case Kind::Font: status = REdLoadFont(w, as<FONTREC *>(f)); break;
    case Kind::Bitmap: status = REdLoadBitmap(b, w, as<BITMAPIDREC *>(f)); break;
    case Kind::BitmapInline: status = REdLoadBitmap(b, w, &as<BITMAPIDREC>(f)); break;
    case Kind::Bitmaps: {
        // An absent record still loads three null bitmaps, so each of the three sets of variables
        // is handled in either case.
        const BITMAP3STATEREC *bm = as<BITMAP3STATEREC *>(f);
        status = REdLoadBitmap("_REdNormalBitmap", w, bm ? &bm->normal : nullptr);
        // The statuses are combined with "or" so that a later success cannot hide an earlier
        // failure.
        status |= REdLoadBitmap("_REdSelectBitmap", w, bm ? &bm->select : nullptr);
        status |= REdLoadBitmap("_REdDisableBitmap", w, bm ? &bm->disable : nullptr);
        break;
    }
    case Kind::Flags: status = REdLoadFlags(b, w, as<ULONG>(f), static_cast<const FlagTableEntry *>(f.table)); break;
    case Kind::Short: status = REdLoadShort(b, w, i, as<SHORT>(f)); break;
    case Kind::Row:
        status = REdLoadTypeTableEntry(b, w, i, as<SHORT>(f), static_cast<const TypeTableEntry *>(f.table));
        break;
    case Kind::RowName:
        status = REdLoadTypeTableName(b, w, i, as<SHORT>(f), static_cast<const TypeTableEntry *>(f.table));
        break;
    case Kind::Target: loadTarget(w, as<TARGETOBJECTREC *>(f)); break;
    case Kind::Time:
        // An absent record or an absent part sets no variable at all. save() uses exactly this to
        // tell an absent time from one that is there.
        if (const TIMEVALUEREC *t = as<TIMEVALUEREC *>(f)) {
            const char *values[] = {t->hour, t->minute, t->second, t->millisecond};
            for (SHORT k = 0; k < 4; k++)
                if (values[k])
                    status |= REdLoadString(b, w, k, values[k]);
        }
        break;
    case Kind::DbSpec:
        if (const DBVARREC *d = as<DBVARREC *>(f)) {
            const char *values[] = {d->dbname, d->rectype, d->recname, d->field, d->index};
            // Each specification takes five neighbouring rows: with row 1, the record name, third
            // in the array, goes to 1 * 5 + 2 = 7. Null parts are loaded too, unlike those of a
            // time.
            for (SHORT k = 0; k < 5; k++)
                status |= REdLoadString(b, w, static_cast<SHORT>(i * 5 + k), values[k]);
        }
        break;
    case Kind::Condition:
    case Kind::Calculation: status = REdLoadExprList(b, w, i, as<EXPRREC *>(f)); break;
    }
    EXPECT_EQ(status, RtnOk) << b;
}

// The stored value string of a form's text field; empty is absent, as the store keeps it.
String savedValue(const char *base, HandleType w, SHORT i)
{
    // Reads the text and patches it into its stored form. The string returned belongs to the
    // caller.
    String text = REdPatchString(REdSaveString(base, w, i));
    if (text && !*text) {
        MemFree(text);
        return nullptr;
    }
    return text;
}

// Replaces the field by what the variables of window w hold. Each case must assign the field,
// because its former contents have been released by then.
void save(const Field &f, HandleType w)
{
    const char *b = f.base;
    SHORT i = f.row;
    // The record saved into was built complete, with contents of its own. They are released first
    // so that nothing leaks and nothing of them can make the comparison succeed by accident.
    freeField(f);
    switch (f.kind) {
    case Kind::Value: as<String>(f) = savedValue(b, w, i); break;
    case Kind::Name: {
        // The text is not patched as in savedValue(), because a resource name is stored without a
        // marker.
        String text = REdSaveString(b, w, i);
        if (text && !*text) {
            MemFree(text);
            text = nullptr;
        }
        as<String>(f) = text;
        break;
    }
    // The order mirrors load(): the stored value is formed first and the line breaks are escaped
    // last.
    case Kind::Escaped: as<String>(f) = REdEscapeString(savedValue(b, w, i)); break;
    case Kind::GuiName: as<String>(f) = REdSaveGuiVarName(b, w, i); break;
    case Kind::Args: as<ArgsList>(f) = REdSaveArgs(b, w, i); break;
    case Kind::GuiNames: as<ArgsList>(f) = REdSaveGuiVarNames(b, w); break;
    case Kind::Var: as<VARREC *>(f) = REdSaveVariable(w, i); break;
    case Kind::Help: as<HELPIDREC *>(f) = REdSaveHelp(w); break;
    case Kind::HelpInline: {
        // The saved help is moved into the embedded record by plain copy. Only the outer block is
        // released then, as its strings now belong to the field. No help gives an all-zero record.
        HELPIDREC *h = REdSaveHelp(w);
        as<HELPIDREC>(f) = h ? *h : HELPIDREC{};
        MemFree(h);
        break;
    }
    case Kind::Cursor: as<CURSORREC *>(f) = REdSaveCursor(w); break;
    case Kind::Icon: as<ICONREC *>(f) = REdSaveIcon(w); break;
    case Kind::Color: as<COLORREC *>(f) = REdSaveColor(b, w); break;
    case Kind::Font: as<FONTREC *>(f) = REdSaveFont(w); break;
    case Kind::Bitmap: as<BITMAPIDREC *>(f) = REdSaveBitmap(b, w); break;
    case Kind::BitmapInline: {
        BITMAPIDREC *bm = REdSaveBitmap(b, w);
        as<BITMAPIDREC>(f) = bm ? *bm : BITMAPIDREC{};
        MemFree(bm);
        break;
    }
    case Kind::Bitmaps: {
        // Starts from a zeroed record, so a state for which nothing was saved stays an empty
        // bitmap.
        auto *bm = static_cast<BITMAP3STATEREC *>(MemCalloc(1, sizeof(BITMAP3STATEREC)));
        bool any = false;
        for (auto [base, one] : {std::pair{"_REdNormalBitmap", &bm->normal}, std::pair{"_REdSelectBitmap", &bm->select},
                                 std::pair{"_REdDisableBitmap", &bm->disable}}) {
            // The strings move with the structure copy, so only the block returned by the save
            // call is released.
            if (BITMAPIDREC *saved = REdSaveBitmap(base, w)) {
                *one = *saved;
                MemFree(saved);
                any = true;
            }
        }
        // Without any saved bitmap the field becomes null, which matches the rule for empty
        // bitmaps in editorForm().
        if (!any) {
            MemFree(bm);
            bm = nullptr;
        }
        as<BITMAP3STATEREC *>(f) = bm;
        break;
    }
    case Kind::Flags: as<ULONG>(f) = REdSaveFlags(b, w, static_cast<const FlagTableEntry *>(f.table)); break;
    case Kind::Short: as<SHORT>(f) = REdSaveShort(b, w, i); break;
    case Kind::Row: {
        // A local number receives the result, so a failed lookup cannot leave the value the record
        // was built with in the field.
        SHORT value = 0;
        EXPECT_EQ(REdSaveTableEntry(b, w, i, &value, static_cast<const TypeTableEntry *>(f.table)), RtnOk) << b;
        as<SHORT>(f) = value;
        break;
    }
    case Kind::RowName: {
        SHORT value = 0;
        EXPECT_EQ(REdSaveTableName(b, w, i, &value, static_cast<const TypeTableEntry *>(f.table)), RtnOk) << b;
        as<SHORT>(f) = value;
        break;
    }
    case Kind::Target: as<TARGETOBJECTREC *>(f) = saveTarget(w); break;
    case Kind::Time: {
        auto *t = static_cast<TIMEVALUEREC *>(MemCalloc(1, sizeof(TIMEVALUEREC)));
        String *values[] = {&t->hour, &t->minute, &t->second, &t->millisecond};
        bool any = false;
        for (SHORT k = 0; k < 4; k++) {
            // A part counts as present when its variable was set, whatever its text is, so the
            // decision does not depend on the value string being non-empty.
            any |= Text(REdVarName(b, '$', w, k)) != "<unset>";
            *values[k] = savedValue(b, w, k);
        }
        if (!any) {
            freeTime(t);
            t = nullptr;
        }
        as<TIMEVALUEREC *>(f) = t;
        break;
    }
    case Kind::DbSpec: {
        auto *d = static_cast<DBVARREC *>(MemCalloc(1, sizeof(DBVARREC)));
        String *values[] = {&d->dbname, &d->rectype, &d->recname, &d->field, &d->index};
        for (SHORT k = 0; k < 5; k++)
            *values[k] = savedValue(b, w, static_cast<SHORT>(i * 5 + k));
        // The same five-way test as in editorForm(): a specification without any content is stored
        // as null.
        if (!d->dbname && !d->rectype && !d->recname && !d->field && !d->index) {
            ResDestroyDbVar(d);
            d = nullptr;
        }
        as<DBVARREC *>(f) = d;
        break;
    }
    case Kind::Condition:
    case Kind::Calculation: {
        // Starts as null, so the field holds no stale list if saving fails or there is no
        // expression.
        EXPRREC *list = nullptr;
        EXPECT_EQ(REdSaveExprList(b, w, i, f.kind == Kind::Condition ? REdExprCondition : REdExprAssignment, &list),
                  RtnOk)
            << b;
        as<EXPRREC *>(f) = list;
        break;
    }
    }
}

// ==== The forms ===============================================================================

// The dialog item flag rows that apply to a class, as one flag table.
const FlagTableEntry *itemFlagTable(const ItemFlagTableEntry *rows, SHORT itemClass)
{
    // The tables are kept for the whole run because a Field stores only a bare pointer to them.
    // Adding entries to a std::map does not move the existing ones, so pointers handed out earlier
    // remain valid.
    static std::map<std::pair<const void *, SHORT>, std::vector<FlagTableEntry>> tables;
    auto &table = tables[{rows, itemClass}];
    // A finished table always has its end row, so an empty one means that this pair of rows and
    // class is asked for the first time.
    if (table.empty()) {
        for (MemIndex r = 0; r < DbgTableRows(rows); r++)
            if (DbgItemFlagApplies(rows[r], itemClass))
                table.push_back({rows[r].name, rows[r].flag});
        // The end row lets the code that walks flag tables find the end of this one, just as in
        // the static tables.
        table.push_back({"", TblEndFlag});
    }
    return table.data();
}

// Takes the member by reference so that the field stores the address of the record's own pointer.
// The base is empty because a variable is found by window and row alone.
void appendVar(Fields &fs, VARREC *&v, SHORT row) { fs.push_back({Kind::Var, "", row, &v}); }

// Lists the fields of one action. The type decides which union member is valid, so only that
// member is touched, and the addresses are good only as long as the action lives.
Fields actionFields(ACTREC *a)
{
    // Every action has a condition, so even one without fields of its own makes a form with one
    // entry.
    Fields fs{{Kind::Condition, "_REdCondit", -1, &a->conditional}};
    auto value = [&](const char *base, ValuePtr &v, SHORT row = -1) { fs.push_back({Kind::Value, base, row, &v}); };
    auto args = [&](ArgsList &l) { fs.push_back({Kind::Args, "_REdArgument", -1, &l}); };
    auto &u = a->u;
    switch (a->type) {
    case ActTnone: break;
    case ActTcallc:
        value("_REdName", u.callC.procName);
        args(u.callC.args);
        appendVar(fs, u.callC.var, 0);
        break;
    case ActTexecute:
        value("_REdName", u.execute.name);
        args(u.execute.args);
        break;
    case ActTfreeguivar:
        fs.push_back({Kind::GuiName, "_REdArgName", -1, &u.freeGuiVar.name});
        fs.push_back({Kind::GuiNames, "_REdArgument", -1, &u.freeGuiVar.names});
        break;
    // Two variables share the form: row 0 is the one being set and row 1 its source, and the rows
    // keep their editor variables apart.
    case ActTsetvar:
        appendVar(fs, u.setVar.var, 0);
        appendVar(fs, u.setVar.srcvar, 1);
        value("_REdValue", u.setVar.value);
        value("_REdFormat", u.setVar.format);
        break;
    case ActTsendmessage:
        fs.push_back({Kind::Target, "", -1, &u.sendMsg.target});
        value("_REdMessage", u.sendMsg.userMsg);
        args(u.sendMsg.params);
        fs.push_back({Kind::RowName, "_REdSysMsg", -1, &u.sendMsg.sysMsg, sysMsgTypeTable});
        break;
    case ActTdeletefile: value("_REdName", u.delFile.file); break;
    // Renaming and copying are both described through the rename member, with row 0 for the
    // existing file and row 1 for the new one.
    case ActTrenamefile:
    case ActTcopyfile:
        value("_REdName", u.renameFile.file, 0);
        value("_REdName", u.renameFile.newfile, 1);
        break;
    case ActTloadresourcegroup:
        value("_REdDBName", u.loadResGroup.databaseName);
        value("_REdGroupName", u.loadResGroup.groupName);
        break;
    case ActTfreeresourcegroup: value("_REdName", u.freeResGroup.groupName); break;
    // The data of this action sits in a separate record behind a pointer, which must be set, since
    // the addresses of its members are taken right here.
    case ActTcreatewindow: {
        ACTCREATEWNDREC *r = u.createWnd.pRec;
        value("_REdWndName", r->wndName);
        value("_REdWndResId", r->wndResName);
        // The parent's name and handle share one base and are told apart by row 0 and row 1.
        value("_REdParentWndName", r->wndParentName, 0);
        value("_REdParentWndName", r->wndParentHandle, 1);
        value("_REdMenu", r->mnuResName);
        value("_REdDialog", r->dlgResName);
        value("_REdPopup", r->popResName);
        value("_REdTitle", r->title);
        fs.push_back({Kind::Flags, "_REdFlags", -1, &r->flags, wndFlagTable});
        args(r->args);
        break;
    }
    case ActTchangedirectory:
    case ActTmakedirectory:
    case ActTremovedirectory: value("_REdName", u.chDir.directory); break;
    case ActTinvokepopup: value("_REdName", u.invokePopup.popResName); break;
    case ActTdeletedatabase:
    case ActTclosedatabase: value("_REdDBName", u.delDBase.database); break;
    case ActTrenamedatabase:
    case ActTcopydatabase:
        value("_REdDBName", u.renameDBase.database, 0);
        value("_REdDBName", u.renameDBase.newdatabase, 1);
        break;
    case ActTinitiatetimer: {
        ACTINITIMERREC *r = u.initiateTimer.pRec;
        value("_REdTimer", r->timer);
        value("_REdTargWndName", r->wndName);
        value("_REdTargWndHandle", r->wndHandle);
        // Each of the four times has its own base, because a time already uses rows 0 to 3 for its
        // parts.
        fs.push_back({Kind::Time, "_REdInterval", -1, &r->interval});
        fs.push_back({Kind::Time, "_REdStart", -1, &r->start});
        fs.push_back({Kind::Time, "_REdStop", -1, &r->stop});
        fs.push_back({Kind::Time, "_REdDuration", -1, &r->duration});
        break;
    }
    case ActTterminatetimer: value("_REdName", u.terminateTimer.timer); break;
    case ActTinvokemessagebox: {
        ACTMSGBOXREC *r = u.invokeMessageBox.pRec;
        appendVar(fs, r->var, 0);
        value("_REdMsgTitle", r->title);
        // The message is the one action text here that may span several lines, so it goes through
        // the escaping exchange.
        fs.push_back({Kind::Escaped, "_REdMsgText", -1, &r->text});
        fs.push_back({Kind::RowName, "_REdMsgType", -1, &r->type, msgboxTypeTable});
        fs.push_back({Kind::RowName, "_REdMsgSymbol", -1, &r->symbol, msgboxSymbolTable});
        fs.push_back({Kind::RowName, "_REdMsgDefBtn", -1, &r->defbutton, msgboxButtonTable});
        break;
    }
    case ActTinvokehelp: fs.push_back({Kind::HelpInline, "", -1, &u.invokeHelp.help}); break;
    case ActTcalculate: fs.push_back({Kind::Calculation, "_REdCalc", -1, &u.calc.expr}); break;
    case ActTinstallpopup:
        value("_REdName", u.installPopup.popResName);
        value("_REdTargWndName", u.installPopup.wndName);
        value("_REdTargWndHandle", u.installPopup.wndHandle);
        args(u.installPopup.args);
        break;
    case ActTchangedrive: value("_REdName", u.chDrive.drive); break;
    }
    return fs;
}

// The fields that all dialog items share, whatever their class. The flag table is chosen from the
// class at this moment, before loading or saving touches the class field in the same list.
void commonItemFields(Fields &fs, DLGITMREC *i)
{
    fs.push_back({Kind::Row, "_REdSubClass", -1, &i->itemClass, dlgItmClassTypeTable});
    fs.push_back({Kind::Flags, "_REdFlags", -1, &i->flags, itemFlagTable(dlgItmFlagTable, i->itemClass)});
    fs.push_back({Kind::Color, "_REdFrg", -1, &i->fgColor});
    fs.push_back({Kind::Color, "_REdBkg", -1, &i->bgColor});
    fs.push_back({Kind::Color, "_REdBrdr", -1, &i->borderColor});
    fs.push_back({Kind::Cursor, "", -1, &i->cursor});
    fs.push_back({Kind::Help, "", -1, &i->help});
    fs.push_back({Kind::Value, "_REdPrivilege", -1, &i->privilege});
    fs.push_back({Kind::Value, "_REdComment", -1, &i->comment});
    fs.push_back({Kind::Font, "", -1, &i->font});
}

// Adds the fields of the class to the common ones. As with actions, the class selects the union
// member, so it must be valid when the list is built.
Fields itemFields(DLGITMREC *i)
{
    Fields fs;
    commonItemFields(fs, i);
    auto value = [&](const char *base, ValuePtr &v) { fs.push_back({Kind::Value, base, -1, &v}); };
    auto &u = i->u;
    switch (i->itemClass) {
    case DlgItmClassTpushbutton:
        value("_REdLabel", u.pushButton.label);
        fs.push_back({Kind::Bitmaps, "", -1, &u.pushButton.bitmaps});
        break;
    case DlgItmClassTentryfield:
        appendVar(fs, u.entryField.var, 0);
        value("_REdFormat", u.entryField.format);
        value("_REdColumns", u.entryField.columns);
        break;
    case DlgItmClassTcheckbox:
        value("_REdLabel", u.checkBox.label);
        fs.push_back({Kind::Bitmaps, "", -1, &u.checkBox.bitmaps});
        appendVar(fs, u.checkBox.var, 0);
        value("_REdValueOn", u.checkBox.onValue);
        value("_REdValueOff", u.checkBox.offValue);
        break;
    // A radio button has one value only; it uses the variable that holds the "on" value for a
    // check box.
    case DlgItmClassTradiobutton:
        value("_REdLabel", u.radioButton.label);
        fs.push_back({Kind::Bitmaps, "", -1, &u.radioButton.bitmaps});
        appendVar(fs, u.radioButton.var, 0);
        value("_REdValueOn", u.radioButton.value);
        break;
    case DlgItmClassTscrollbar:
        appendVar(fs, u.scrollBar.var, 0);
        value("_REdValueLow", u.scrollBar.low);
        value("_REdValueHigh", u.scrollBar.high);
        value("_REdStepValue", u.scrollBar.line);
        value("_REdPageValue", u.scrollBar.page);
        break;
    case DlgItmClassTstatic:
        value("_REdLabel", u.staticText.label);
        fs.push_back({Kind::BitmapInline, "_REdNormalBitmap", -1, &u.staticText.bitmap});
        break;
    case DlgItmClassTcombobox:
        appendVar(fs, u.comboBox.var, 0);
        value("_REdFormat", u.comboBox.format);
        value("_REdWidth", u.comboBox.columns);
        break;
    case DlgItmClassTlistcolumn: {
        auto &c = u.listColumn;
        value("_REdFormat", c.format);
        value("_REdWidth", c.width);
        value("_REdLabel", c.heading);
        fs.push_back({Kind::Row, "_REdColType", -1, &c.colType, lstColTypeTable});
        // The column type decides where the data comes from and thereby which member of the source
        // union is valid. Reading another member would treat foreign bytes as pointers.
        switch (ResColumnSource(c.colType)) {
        case ResColSource::Var: appendVar(fs, c.src.value.var, 0); break;
        case ResColSource::Db:
            // The lower and upper specifications share a base; blocks 0 and 1 give them rows 0 to
            // 4 and 5 to 9.
            fs.push_back({Kind::DbSpec, "_REdDbSpec", 0, &c.src.db.dbLo});
            fs.push_back({Kind::DbSpec, "_REdDbSpec", 1, &c.src.db.dbHi});
            break;
        case ResColSource::Count:
            value("_REdIndexLow", c.src.count.low);
            value("_REdIndexHigh", c.src.count.high);
            value("_REdIndexStep", c.src.count.step);
            break;
        case ResColSource::ClassName: value("_REdDbName", c.src.className.name); break;
        case ResColSource::Object:
            value("_REdWndName", c.src.object.wndName);
            value("_REdWndHandle", c.src.object.wndHandle);
            break;
        case ResColSource::Resource:
            value("_REdDbName", c.src.resource.database);
            value("_REdGrpName", c.src.resource.group);
            fs.push_back({Kind::Row, "_REdResSysClass", -1, &c.src.resource.sysClass, sysClassTable});
            break;
        case ResColSource::File: value("_REdFileSpec", c.src.file.fileSpec); break;
        case ResColSource::None: break;
        }
        break;
    }
    // Other classes have no fields here beyond the common ones.
    default: break;
    }
    return fs;
}

// Describes a menu item: a fixed set of fields, then the variable and values for check and radio
// items.
Fields menuItemFields(MNUITMREC *i)
{
    Fields fs{
        {Kind::Row, "_REdSubclassIdx", -1, &i->itemClass, mnuItemClassTypeTable},
        {Kind::Flags, "_REdFlags", -1, &i->flags, itemFlagTable(mnuItemFlagTable, i->itemClass)},
        {Kind::Value, "_REdLabel", -1, &i->label},
        {Kind::Value, "_REdComment", -1, &i->comment},
        {Kind::Value, "_REdPrivilege", -1, &i->privilege},
        {Kind::Short, "_REdWidth", -1, &i->cx},
        {Kind::Short, "_REdHeight", -1, &i->cy},
        {Kind::BitmapInline, "_REdNormalBitmap", -1, &i->bitmap},
        {Kind::Font, "", -1, &i->font},
    };
    // The bases end in a small "on" and "off" here, unlike those of the dialog items, and are
    // different variables.
    if (i->itemClass == MnuItmClassTcheck) {
        appendVar(fs, i->u.check.var, 0);
        fs.push_back({Kind::Value, "_REdValueon", -1, &i->u.check.onValue});
        fs.push_back({Kind::Value, "_REdValueoff", -1, &i->u.check.offValue});
    } else if (i->itemClass == MnuItmClassTradio) {
        appendVar(fs, i->u.radio.var, 0);
        fs.push_back({Kind::Value, "_REdValueon", -1, &i->u.radio.value});
    }
    return fs;
}

// The resource names use the Name kind and so stay without a marker, while title and comment are
// value strings.
Fields windowFields(WNDREC *w)
{
    return {
        {Kind::Value, "_REdLabel", -1, &w->title},
        {Kind::Cursor, "", -1, &w->cursor},
        {Kind::Help, "", -1, &w->help},
        {Kind::Icon, "", -1, &w->icon},
        {Kind::Flags, "_REdFlags", -1, &w->flags, wndFlagTable},
        {Kind::Color, "_REdBkg", -1, &w->color},
        {Kind::Bitmap, "_REdNormalBitmap", -1, &w->bitmap},
        {Kind::Name, "_REdDialog", -1, &w->dlgResName},
        {Kind::Name, "_REdMenu", -1, &w->mnuResName},
        {Kind::Name, "_REdPopup", -1, &w->popResName},
        {Kind::Name, "_REdModel", -1, &w->mdlResName},
        {Kind::Name, "_REdPlot", -1, &w->pltResName},
        {Kind::Value, "_REdComment", -1, &w->comment},
        {Kind::Short, "_REdWidth", -1, &w->cx},
        {Kind::Short, "_REdHeight", -1, &w->cy},
        {Kind::Short, "_REdXPosition", -1, &w->x},
        {Kind::Short, "_REdYPosition", -1, &w->y},
    };
}

Fields dialogFields(DLGREC *d)
{
    return {
        {Kind::Value, "_REdLabel", -1, &d->title},
        {Kind::Flags, "_REdFlags", -1, &d->flags, dlgFlagTable},
        {Kind::Help, "", -1, &d->help},
        {Kind::Value, "_REdComment", -1, &d->comment},
    };
}

Fields menuFields(MNUREC *m)
{
    return {
        {Kind::Color, "_REdFrg", -1, &m->fgColor},
        {Kind::Color, "_REdBkg", -1, &m->bgColor},
        {Kind::Color, "_REdBrdr", -1, &m->borderColor},
        {Kind::Value, "_REdComment", -1, &m->comment},
    };
}

// ==== Walking records two at a time ============================================================

// One form: the expected record e is put into its editor form (when asked), shown in the
// variables of its own editor window, and saved into o, which was built the same way.
class Walk {
public:
    // True for a record fresh from the fixture; false for one that has been saved before and must
    // pass through without any help.
    explicit Walk(bool toEditorForm) : toEditorForm_(toEditorForm) {}
    int forms() const { return forms_; }

    void form(const Fields &e, const Fields &o)
    {
        // Fields are paired by position, so lists of different length make the form stop before
        // anything is loaded or saved.
        ASSERT_EQ(e.size(), o.size());
        // Every form gets its own window number, 100, 101 and so on, which keeps the variables of
        // different forms apart. A new Walk starts at 100 again.
        HandleType w = static_cast<HandleType>(100 + forms_++);
        // All fields are loaded before any is saved, so two fields that share a variable by
        // mistake show up as a difference.
        for (const Field &f : e) {
            if (toEditorForm_)
                editorForm(f);
            load(f, w);
        }
        // The saves of a form run between this call and REdSaveEnd(), whose status is checked as
        // part of the test.
        REdSaveBegin();
        for (const Field &f : o)
            save(f, w);
        EXPECT_EQ(REdSaveEnd(w), RtnOk);
    }

    // Visits each handler's condition as a form of its own, then each of its actions. The walk
    // ends with the shorter chain, so a missing entry is noticed by the record comparison or the
    // form count and not here.
    void handlers(ACTONREC *e, ACTONREC *o)
    {
        for (; e && o; e = e->next, o = o->next) {
            form({{Kind::Condition, "_REdCondit", -1, &e->conditional}}, {{Kind::Condition, "_REdCondit", -1, &o->conditional}});
            for (ACTREC *ea = e->actions, *oa = o->actions; ea && oa; ea = ea->next, oa = oa->next)
                form(actionFields(ea), actionFields(oa));
        }
    }

    // Follows the siblings in a loop and the children by recursion, handling an item's own fields
    // and handlers before its children.
    void items(DLGITMREC *e, DLGITMREC *o)
    {
        for (; e && o; e = e->next, o = o->next) {
            form(itemFields(e), itemFields(o));
            handlers(e->actionOns, o->actionOns);
            DLGITMCHILDREN *ec = DlgItmChildren(e), *oc = DlgItmChildren(o);
            if (ec && oc)
                items(ec->firstChild, oc->firstChild);
        }
    }

    void menuItems(MNUITMREC *e, MNUITMREC *o)
    {
        for (; e && o; e = e->next, o = o->next) {
            form(menuItemFields(e), menuItemFields(o));
            handlers(e->actionOns, o->actionOns);
            MNUITMCHILDREN *ec = MnuItmChildren(e), *oc = MnuItmChildren(o);
            if (ec && oc)
                menuItems(ec->firstChild, oc->firstChild);
        }
    }

private:
    bool toEditorForm_;
    // Serves both as the offset of the next window number and as the count of forms visited.
    int forms_ = 0;
};

class RecordRoundTrip : public FormTest {};

template <class Record, class Build, class Each, class Free>
void roundTrip(Build build, Each each, Free free)
{
    // First pass: the fixture in its editor form, and a second build saved from it.
    Record *expected = build(), *saved = build();
    // The first walk changes expected in place, so the comparison below is between the editor form
    // and what was saved, not the raw fixture.
    Walk first(true);
    each(first, expected, saved);
    // The comparison returns a description of the differences, and an empty one means that the
    // records are equal.
    EXPECT_EQ(FixtureDiff(expected, saved), "");
    // Second pass: what the editor saved, loaded and saved again, changes nothing.
    Record *again = build();
    // No reshaping this time: the saved record must already be in its editor form, or the second
    // save would differ from it.
    Walk second(false);
    each(second, saved, again);
    // Both passes must visit the same number of forms; a handler, action or item lost in the first
    // save would shorten the second walk.
    EXPECT_EQ(first.forms(), second.forms());
    EXPECT_EQ(FixtureDiff(saved, again), "");
    for (Record *r : {expected, saved, again})
        free(r);
}

TEST_F(RecordRoundTrip, Window)
{
    // The current class is global state and has to be set before the first form is loaded.
    REdActCurrentSysClass = SysClassTwindow;
    roundTrip<WNDREC>(
        FixtureWindow,
        [](Walk &walk, WNDREC *e, WNDREC *o) {
            walk.form(windowFields(e), windowFields(o));
            walk.handlers(e->actionOns, o->actionOns);
            // The walk ends quietly at the shorter chain, so this minimum of 31 forms proves that
            // the fixture's actions were really visited. It is checked in both passes.
            EXPECT_GE(walk.forms(), 1 + 3 + 27);  // the window, three handlers, an action of every type
        },
        [](WNDREC *w) { FixtureFree(w); });
}

TEST_F(RecordRoundTrip, DialogWithItemsOfEveryClass)
{
    REdActCurrentSysClass = SysClassTdialogitem;
    roundTrip<DLGREC>(
        FixtureDialog,
        [](Walk &walk, DLGREC *e, DLGREC *o) {
            // The dialog's own fields and handlers come first, then the tree of items, each with
            // its handlers and children.
            walk.form(dialogFields(e), dialogFields(o));
            walk.handlers(e->actionOns, o->actionOns);
            walk.items(e->firstItem, o->firstItem);
        },
        [](DLGREC *d) { FixtureFree(d); });
}

TEST_F(RecordRoundTrip, Menu)
{
    REdActCurrentSysClass = SysClassTmenuitem;
    roundTrip<MNUREC>(
        FixtureMenu,
        [](Walk &walk, MNUREC *e, MNUREC *o) {
            walk.form(menuFields(e), menuFields(o));
            walk.handlers(e->actionOns, o->actionOns);
            walk.menuItems(e->firstItem, o->firstItem);
        },
        [](MNUREC *m) { FixtureFree(m); });
}

TEST_F(RecordRoundTrip, VariablesOfEveryKindAndTargets)
{
    // Seven kinds, each as a single variable and as a range, give 14 cases; the trace names the
    // failing one.
    for (VarType kind : {VarTgui, VarTdb, VarTc, VarTproperty, VarTprofile, VarTuser, VarTdde})
        for (bool range : {false, true}) {
            SCOPED_TRACE(std::to_string(kind) + (range ? " range" : ""));
            // Two separate builds of the same variable: one is reshaped and shown, the other is
            // overwritten by the save.
            VARREC *e = FixtureVariable(kind, range), *o = FixtureVariable(kind, range);
            Walk walk(true);
            // The fields point to the local pointers, because reshaping and saving may replace the
            // record or set the pointer to null. Row 3 also checks that the row is honoured, which
            // row 0 alone would not show.
            walk.form({{Kind::Var, "", 3, &e}}, {{Kind::Var, "", 3, &o}});
            EXPECT_EQ(FixtureDiff(e, o), "");
            FixtureFree(e);
            FixtureFree(o);
        }
    // The counts cover a target without names, one with a single object and lists of two and five,
    // which take different paths through targetForm().
    for (int objects : {0, 1, 2, 5}) {
        SCOPED_TRACE(objects);
        TARGETOBJECTREC *e = FixtureTarget(objects), *o = FixtureTarget(objects);
        Walk walk(true);
        walk.form({{Kind::Target, "", -1, &e}}, {{Kind::Target, "", -1, &o}});
        EXPECT_EQ(FixtureDiff(e, o), "");
        FixtureFree(e);
        FixtureFree(o);
    }
}

}  // namespace
