// Golden layouts of every stored record: window, dialog and menu bodies, dialog items of
// every class and list columns of every source, menu items, every variable kind and its parts, targets and their ids, handlers, lists, and the arguments of every
// action type. Offsets are written out as numbers here, worked out from the format's tables
// and not from the writer's constants, so an offset mistake made the same way in writer and
// reader shows.
//
// Each case saves an object built by the record fixture, follows handles from the object's
// top record to one record item, and checks every byte of it: the fields listed, zero in
// every other byte, and the item's size. Text fields are checked by the text their handle
// leads to (the fixture names every text after its place), so the table does not depend on
// the order in which the writer places its items.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "MEMPRO.h"
#include "RecordFixture.h"
#include "ResTestUtil.h"

namespace {

// The blocks of one stored object, and its items by handle.
class StoredObject {
public:
    explicit StoredObject(LONG first)
    {
        // Follows the chain of next links until a link of 0. The limit on the count ends a chain
        // that loops, and a record of the wrong size ends it too, so a bad chain gives fewer
        // blocks and no endless loop.
        for (LONG rec = first; rec != 0 && blocks_.size() < resfmt::kMaxBlocks;) {
            std::vector<std::uint8_t> b = readRecord(rec, 2000);
            if (b.size() != 1024)
                break;
            // The last byte is made unsigned before the shift, since moving a high bit into the
            // sign of an int must be avoided. The link is read before the next line moves the
            // bytes away.
            rec = static_cast<LONG>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24);
            blocks_.push_back(std::move(b));
        }
    }
    std::size_t blockCount() const { return blocks_.size(); }
    // Without a first block the root is 0, which item() turns into no record, so the caller needs
    // no extra check.
    std::uint32_t root() const { return blocks_.empty() ? 0 : u32(blocks_[0], 4); }
    // The bytes of a record item (without its size field).
    std::optional<std::vector<std::uint8_t>> record(std::uint32_t h) const
    {
        // A handle does not tell whether it names a record or a text. The caller has to know the
        // kind: a text read as a record would have its first two characters taken for a size.
        const std::uint8_t *at = item(h);
        if (!at)
            return std::nullopt;
        std::size_t size = static_cast<std::size_t>(at[0] | at[1] << 8);
        return std::vector<std::uint8_t>(at + 2, at + 2 + size);
    }
    std::optional<std::string> text(std::uint32_t h) const
    {
        const std::uint8_t *at = item(h);
        if (!at)
            return std::nullopt;
        // Texts are stored without a size, so the string runs to the terminating zero.
        return std::string(reinterpret_cast<const char *>(at));
    }
    static std::uint32_t u32(const std::vector<std::uint8_t> &b, std::size_t off)
    {
        // Does not check the range, so the caller must make sure that four bytes follow the
        // offset.
        return b[off] | b[off + 1] << 8 | b[off + 2] << 16 | static_cast<std::uint32_t>(b[off + 3]) << 24;
    }

private:
    const std::uint8_t *item(std::uint32_t h) const
    {
        // The lower half is the block, counted from 1 along the chain, and the upper half is the
        // slot plus one. For 0x00030001 that is slot 2 of the first block. Handle 0 has block 0
        // and is turned away below, so it serves as the null handle.
        std::size_t block = h & 0xFFFF;
        int slot = static_cast<int>(h >> 16) - 1;
        if (block < 1 || block > blocks_.size() || slot < 0 || slot >= 64)
            return nullptr;
        const std::vector<std::uint8_t> &b = blocks_[block - 1];
        // The slot table starts at byte 10 with 2 bytes a slot, so slot 2 is read from bytes 14
        // and 15. The offset found there counts from the start of the data area at 140.
        std::size_t off = static_cast<std::size_t>(b[10 + 2 * slot] | b[11 + 2 * slot] << 8);
        return off < 884 ? b.data() + 140 + off : nullptr;
    }
    std::vector<std::vector<std::uint8_t>> blocks_;
};

// One field of a stored record.
struct Field {
    // The kind fixes both the width of the field and how it is compared. Text and Rec are both
    // 4-byte handles, but only Text follows the handle to compare what is stored there.
    enum Kind { Text, Rec, I16, U32, U8 } kind;
    std::size_t off;
    std::string text;    // Text: the text its handle leads to
    std::int64_t value;  // I16, U32, U8
};
// These short builders keep the table readable: an offset first, then the expected text or number.
Field T(std::size_t off, std::string text) { return {Field::Text, off, std::move(text), 0}; }
Field R(std::size_t off) { return {Field::Rec, off, {}, 0}; }  // a handle of a record item
// Compared as a signed number, so a coordinate such as -20 can be written as it is.
Field S(std::size_t off, std::int64_t v) { return {Field::I16, off, {}, v}; }
Field L(std::size_t off, std::int64_t v) { return {Field::U32, off, {}, v}; }
Field B(std::size_t off, std::int64_t v) { return {Field::U8, off, {}, v}; }

// Names the object that save() builds for a case. The two Variable forms both put a variable into
// a window's action; Variable builds it with a range and VariableOne without.
enum class Build { Window, Dialog, Menu, Action, Variable, VariableOne };

// One record item to check: how to build the object, how to reach the item and what its bytes must
// be. A byte that no field covers is expected to be zero, so leaving a field out of the list is
// itself a check.
struct Case {
    const char *what;
    Build build;
    int arg;                       // the action type or the variable kind
    std::vector<std::size_t> path; // offsets of the handles followed from the top record
    // The size as stored in front of the item, which does not include the size field.
    std::size_t size;
    std::vector<Field> fields;
};

// Top record: 0 int32 0, 4 int16 class, body from 6.
constexpr std::size_t kBody = 6;
// A window's first handler, its first action.
const std::vector<std::size_t> kAction = {kBody + 22, 16};

std::vector<std::size_t> operator+(std::vector<std::size_t> a, std::initializer_list<std::size_t> b)
{
    // The path comes in by value, so a shared start such as kAction stays unchanged. A bare brace
    // list cannot stand to the right of a plus, which is why the callers spell out
    // std::initializer_list.
    a.insert(a.end(), b);
    return a;
}

// The expected layouts. Actions are built by FixtureAction, so their texts are named
// "act<type>.u.<field>"; variables by FixtureVariable ("var.<part>.<field>").
std::vector<Case> goldenCases()
{
    // Builds the names the fixture gives its texts: act(5, "target.app") is "act5.u.target.app",
    // and rec(11, "title") is "act11.u.pRec.title".
    auto act = [](int type, const std::string &f) { return "act" + std::to_string(type) + ".u." + f; };
    auto rec = [&](int type, const std::string &f) { return act(type, "pRec." + f); };
    std::vector<Case> c;
    // ---- Window, its parts and handlers
    c.push_back({"window top record", Build::Window, 0, {}, 110,
                 {L(0, 0), S(4, 9),
                  T(kBody + 14, "\"wnd.title"),
                  L(kBody + 18, WndFmoveable | WndFresizable | WndFsystemmenu | WndFtitlebar | WndFminimized | WndFdialogborder),
                  R(kBody + 22),
                  T(kBody + 26, "wnd.help.file"), T(kBody + 30, "wnd.help.name"), S(kBody + 34, HelpThelp),
                  T(kBody + 36, "wnd.bitmap.value$"), T(kBody + 40, "wnd.bitmap.name.BMP"),
                  T(kBody + 44, "wnd.icon.name"), S(kBody + 48, IconTdefault),
                  T(kBody + 50, "wnd.cursor.name"), L(kBody + 54, CursorTarrow),
                  T(kBody + 58, "FixtureWindow"), T(kBody + 62, "wnd.mdlResName"), T(kBody + 66, "wnd.pltResName"),
                  T(kBody + 70, "FixtureDialog"), T(kBody + 74, "FixtureMenu"), T(kBody + 78, "wnd.popResName"),
                  R(kBody + 82), T(kBody + 86, "wnd.reserved"), T(kBody + 90, "wnd.comment"),
                  S(kBody + 96, 300), S(kBody + 98, 200), S(kBody + 100, 10), S(kBody + 102, -20)}});
    // Offset 12 is not listed, so its four bytes must be zero: this colour has only three of its
    // four texts.
    c.push_back({"colour", Build::Window, 0, {kBody + 82}, 20,
                 {T(0, "wnd.color.red%"), T(4, "\"200"), T(8, "wnd.color.green%"), L(16, 0x00C800)}});
    // These are the five parts of a handler, 4 bytes each: next handler, message mask, user
    // messages, condition and actions. The paths further down use the same offsets, 0 for the next
    // handler and 16 for the first action.
    c.push_back({"event handler", Build::Window, 0, {kBody + 22}, 20,
                 {R(0), L(4, ActMsgBit(ActMsgTcreate) | ActMsgBit(ActMsgTclose)), R(8), R(12), R(16)}});
    // A list is a 16-bit count followed by 4-byte handles, so two texts give 2 + 2 * 4 = 10 bytes.
    c.push_back({"user message list", Build::Window, 0, {kBody + 22, 8}, 10,
                 {S(0, 2), T(2, "wnd.actionOns[0].userMsgMask[0]"), T(6, "wnd.actionOns[0].userMsgMask[1]")}});
    // An expression list is a count and then entries of 6 bytes: a type, flags and a 4-byte value.
    // Entry n starts at 2 + 6 * n. The opening header counts 3 entries, and the header with 0
    // closes the list.
    c.push_back({"condition", Build::Window, 0, {kBody + 22, 12}, 2 + 5 * 6,
                 {S(0, 5), B(2, ExprTheader), L(4, 3),
                  B(8, ExprTlong), B(9, ExprFvariable), T(10, "wnd.actionOns[0].conditional.x%"),
                  B(14, ExprTlong), B(15, ExprFconstant), L(16, 5),
                  B(20, ExprToperator), L(22, ExprOpTgreater),
                  B(26, ExprTheader), L(28, 0)}});
    // This handler has no condition, so offset 12 is left out and must be zero. It still has a
    // next handler, the one checked in the following case.
    c.push_back({"second handler", Build::Window, 0, {kBody + 22, 0}, 20, {R(0), R(8), R(16)}});
    // No fields are listed, so all 20 bytes must be zero: a handler with no mask and no actions is
    // still stored as a record.
    c.push_back({"handler of mask 0", Build::Window, 0, {kBody + 22, 0, 0}, 20, {}});
    // ---- Menu body and items
    c.push_back({"menu top record", Build::Menu, 0, {}, 110,
                 {L(0, 0), S(4, 2), R(kBody + 0), R(kBody + 12), T(kBody + 16, "FixtureMenu"), R(kBody + 20),
                  R(kBody + 24), T(kBody + 40, "mnu.comment")}});
    c.push_back({"menu colour, one variable", Build::Menu, 0, {kBody + 20}, 20,
                 {T(12, "mnu.fgColor.color%"), L(16, static_cast<std::uint32_t>(ColorTdefault))}});
    // In a menu item offset 0 leads to the next sibling and offset 60 to the part that belongs to
    // its class, here the first item of the submenu.
    c.push_back({"submenu item", Build::Menu, 0, {kBody + 0}, 72,
                 {R(0), L(12, MnuItmFdisabled), R(16), T(20, "mnu.items[0].resName"), T(24, "\"mnu.items[0].label"),
                  T(32, "mnu.items[0].bitmap.name.BMP"), R(40), T(48, "mnu.items[0].comment"), S(52, 1), R(60)}});
    c.push_back({"menu item font", Build::Menu, 0, {kBody + 0, 40}, 14,
                 {T(0, "mnu.items[0].font.face"), S(4, FontFaceThelvetica), L(6, FontStyleFbold | FontStyleFitalic),
                  L(10, static_cast<std::uint32_t>(FontSizeTsmall))}});
    // The path goes from the menu to its first item and through offset 60 to that item's first
    // child.
    c.push_back({"button item with a character key", Build::Menu, 0, {kBody + 0, 60}, 72,
                 {R(0), R(16), T(20, "mnu.items[0].u.subMenu[0].resName"), T(24, "\"mnu.items[0].u.subMenu[0].label"),
                  T(28, "mnu.items[0].u.subMenu[0].bitmap.value$"), T(32, "mnu.items[0].u.subMenu[0].bitmap.name.BMP"),
                  T(36, "\"1"), L(44, KeyFchar | KeyFctrl), T(48, "mnu.items[0].u.subMenu[0].comment"), S(52, 2),
                  S(54, 1), S(56, 2), S(58, 'O')}});
    // The second 0 in the path follows the next link from the first item to the second.
    c.push_back({"check item", Build::Menu, 0, {kBody + 0, 0}, 72,
                 {R(0), R(16), T(20, "mnu.items[1].resName"), T(24, "\"mnu.items[1].label"),
                  T(32, "mnu.items[1].bitmap.name.BMP"), R(40), T(48, "mnu.items[1].comment"), S(52, 4), S(54, 4),
                  S(56, 8), R(60), T(64, "\"Y"), T(68, "\"N")}});
    // The path passes the first and second items to the third, and then enters that item's group
    // through offset 60.
    c.push_back({"radio item in a group", Build::Menu, 0, {kBody + 0, 0, 0, 60}, 72,
                 {R(0), R(16), T(20, "mnu.items[2].u.group[0].resName"), T(24, "\"mnu.items[2].u.group[0].label"),
                  T(32, "mnu.items[2].u.group[0].bitmap.name.BMP"), L(12, MnuItmFdisabled), R(40),
                  T(48, "mnu.items[2].u.group[0].comment"), S(52, 5), S(54, 6), S(56, 12), R(60), T(64, "\"0")}});
    // ---- Dialog body and items of every class. The fixture's item at place p has a help
    // reference, a pointer and a font when p is odd, a background colour when p is odd, a
    // border colour when p is a multiple of 3, and privilege "p" (see RecordFixture.cpp).
    c.push_back({"dialog top record", Build::Dialog, 0, {}, 110,
                 {L(0, 0), S(4, 1), R(kBody + 0), T(kBody + 8, "dlg.title$"), L(kBody + 12, DlgFoverridesize),
                  T(kBody + 16, "dlg.help.file"), T(kBody + 20, "dlg.help.name"), S(kBody + 24, HelpThelp),
                  R(kBody + 26), T(kBody + 30, "FixtureDialog"), T(kBody + 38, "dlg.comment"), S(kBody + 44, 250),
                  S(kBody + 46, 150)}});
    // Gives the fields that dialog items of all classes share, with values worked out from the
    // place. Place 1 has the width 41, x 5 and y -1. Place 0 counts as a multiple of 3, so it gets
    // the extra flag and the border colour but, being even, no pointer, font or background colour.
    auto common = [](const std::string &path, int cls, int place, bool last = false) {
        std::vector<Field> f = {T(20, path + ".help.file"), T(24, path + ".help.name"), S(28, HelpThelp),
                                L(38, DlgItmFtabstop | (place % 3 ? 0x100 : 0)), R(42), T(46, path + ".resName"),
                                R(50), T(62, "\"" + std::to_string(place)), T(70, path + ".comment"), S(76, cls),
                                S(78, 40 + place), S(80, 12), S(82, place * 5), S(84, -place)};
        // The last item of a chain has no next link. Its first four bytes are then uncovered and
        // must be zero.
        if (!last)
            f.push_back(R(0));
        if (place % 2) {
            for (Field x : {T(30, path + ".cursor.name"), L(34, CursorTarrow), R(54), R(66)})
                f.push_back(x);
        }
        if (place % 3 == 0)
            f.push_back(R(58));
        return f;
    };
    // Joins the shared fields with those of the class, which start at offset 86. The record is 116
    // bytes for all classes, so a class with a short part must leave the rest zero.
    auto item = [&](const char *what, std::vector<std::size_t> path, const std::string &name, int cls, int place,
                    std::vector<Field> part, bool last = false) {
        std::vector<Field> f = common(name, cls, place, last);
        f.insert(f.end(), part.begin(), part.end());
        c.push_back({what, Build::Dialog, cls, std::move(path), 116, std::move(f)});
    };
    const std::vector<std::size_t> items = {kBody + 0};
    // Offset 0 of an item is its next link, so n zeros step n items along the chain: nth(items, 2)
    // is {6, 0, 0} and reaches the third item.
    auto nth = [](std::vector<std::size_t> p, int n) {
        for (int i = 0; i < n; ++i)
            p.push_back(0);
        return p;
    };
    item("list box", nth(items, 0), "dlg.items[0]", 1, 0, {R(86)});
    item("group", nth(items, 1), "dlg.items[1]", 2, 1, {R(86)});
    item("entry field", nth(items, 2), "dlg.items[2]", 4, 2,
         {R(86), T(90, "dlg.items[2].format"), T(94, "\"30"), S(98, 1)});
    item("scroll bar", nth(items, 3), "dlg.items[3]", 7, 3,
         {R(86), T(90, "\"0"), T(94, "\"100"), T(98, "\"1"), T(102, "\"10")});
    item("static", nth(items, 4), "dlg.items[4]", 9, 4,
         {T(86, "\"dlg.items[4].label"), T(94, "dlg.items[4].bitmap.name.BMP")});
    // It is not marked as the last item, so a next link is required even though the items after it
    // have no case here.
    item("combo box", nth(items, 5), "dlg.items[5]", 10, 5,
         {R(86), T(90, "dlg.items[5].u.comboBox.format"), T(94, "\"20"), R(108)});
    const std::string g = "dlg.items[1].u.group";
    // Goes to the second item, the group, and through offset 86 to its first child.
    const std::vector<std::size_t> group = nth(items, 1) + std::initializer_list<std::size_t>{86};
    item("push button", group, g + "[0]", 3, 1, {T(86, "\"" + g + ".0.label"), R(90)});
    // Children are numbered from 0 in their names and in the chain, but their places start at 1,
    // so child 1 is at place 2.
    item("radio button", nth(group, 1), g + "[1]", 6, 2, {T(86, g + "[1].label"), R(90), R(94), T(98, "\"1")});
    // Child 3 is the last of the group, so it must have no next link.
    item("check box", nth(group, 3), g + "[3]", 5, 4,
         {T(86, g + "[3].label"), R(90), R(94), T(98, "\"ON"), T(102, "\"OFF")}, true);
    // Offset 8 is left out, so the second of the three bitmaps must have no value variable, only a
    // name.
    c.push_back({"three-state bitmaps", Build::Dialog, 3, group + std::initializer_list<std::size_t>{90}, 24,
                 {T(0, g + ".0.bitmaps.normal.value$"), T(4, g + ".0.bitmaps.normal.name.BMP"),
                  T(12, g + ".0.bitmaps.select.name.BMP"), T(16, g + ".0.bitmaps.disable.value$"),
                  T(20, g + ".0.bitmaps.disable.name.BMP")}});
    // The size is a plain 11 here, while the menu item's font above stores one of the named sizes
    // in the same field.
    c.push_back({"item font", Build::Dialog, 1, nth(items, 1) + std::initializer_list<std::size_t>{66}, 14,
                 {T(0, "dlg.items[1].font.face"), S(4, FontFaceThelvetica), L(6, FontStyleFbold | FontStyleFitalic),
                  L(10, 11)}});
    // List columns of every source form, the children of the list box.
    const std::vector<std::size_t> columns = nth(items, 0) + std::initializer_list<std::size_t>{86};
    // Builds the case for column n, where n is both the place in the chain and the number in its
    // names. The source's own fields start at offset 100.
    auto column = [&](int n, int colType, std::vector<Field> src) {
        const std::string p = "dlg.items[0].u.listBox[" + std::to_string(n) + "]";
        std::vector<Field> part = {T(86, p + ".u.format"), T(90, "\"" + std::to_string(10 + n)),
                                   T(94, p + ".u.heading"), S(98, colType)};
        // The texts come in by their last part only and get the column's path in front: "low" of
        // column 3 becomes "dlg.items[0].u.listBox[3].u.src.low". Handles and numbers have no text
        // to change.
        for (Field &f : src)
            if (f.kind == Field::Text)
                f.text = p + ".u.src." + f.text;
        part.insert(part.end(), src.begin(), src.end());
        item("list column", nth(columns, n), p, 8, n, std::move(part), n == 9);
    };
    column(0, 1, {R(100)});
    column(1, 2, {R(100)});
    column(2, 4, {R(100), R(104)});
    column(3, 5, {T(100, "low"), T(104, "high"), T(108, "step")});
    column(4, 50, {T(100, "name")});
    column(5, 62, {T(100, "name")});
    column(6, 72, {T(100, "wndName"), T(104, "wndHandle")});
    column(7, 100, {T(100, "database"), T(104, "group"), S(108, SysClassTdialog)});
    column(8, 110, {T(100, "fileSpec")});
    // This source has no fields of its own, so the bytes from 100 to the end must be zero. It is
    // also the last column, so the next link must be zero too.
    column(9, DlgLstColTcvarname, {});
    // ---- Actions: the record and its arguments, type by type
    auto action = [&](int type, std::vector<Field> args) {
        std::vector<Field> f = {S(8, type)};
        // For an odd type the condition is left out of the list and so must be a zero handle.
        if (type % 2 == 0)
            f.push_back(R(4));  // the fixture gives every even type a condition
        f.insert(f.end(), args.begin(), args.end());
        // The name "action" is also what the completeness test below looks for, so it must not be
        // used for the parts of actions.
        c.push_back({"action", Build::Action, type, kAction, 58, std::move(f)});
    };
    action(1, {T(10, act(1, "procName")), R(18), S(22, DataTlong), R(24)});
    action(2, {T(10, act(2, "name")), R(14)});
    action(3, {T(10, act(3, "name")), R(14)});
    action(4, {R(10), R(14), T(18, act(4, "value")), T(22, act(4, "format"))});
    action(5, {R(10), T(14, act(5, "userMsg")), S(18, SysMsgTrefresh), R(20)});
    // These ten types have a single text as their argument, at the same offset; only the name of
    // the field differs.
    const std::pair<int, const char *> oneText[] = {{6, "file"},          {10, "groupName"}, {12, "directory"},
                                                    {13, "directory"},    {14, "directory"}, {15, "popResName"},
                                                    {16, "database"},     {19, "database"},  {21, "timer"},
                                                    {26, "drive"}};
    for (auto [type, field] : oneText)
        action(type, {T(10, act(type, field))});
    action(7, {T(10, act(7, "file")), T(14, act(7, "newfile"))});
    action(8, {T(10, act(8, "file")), T(14, act(8, "newfile"))});
    action(17, {T(10, act(17, "database")), T(14, act(17, "newdatabase"))});
    action(18, {T(10, act(18, "database")), T(14, act(18, "newdatabase"))});
    action(9, {T(10, act(9, "databaseName")), T(14, act(9, "groupName"))});
    // The longest argument part: the flags at 54 end exactly at the record's 58 bytes.
    action(11, {T(10, rec(11, "wndName")), T(14, rec(11, "wndResName")), T(18, rec(11, "wndParentName")),
                T(22, rec(11, "wndParentHandle")), T(26, rec(11, "mdlResName")), T(30, rec(11, "pltResName")),
                T(34, rec(11, "dlgResName")), T(38, rec(11, "mnuResName")), T(42, rec(11, "popResName")),
                T(46, rec(11, "title")), R(50), L(54, WndFmoveable | WndFtitlebar | WndFmaximized)});
    action(20, {T(10, rec(20, "timer")), T(14, rec(20, "wndName")), T(18, rec(20, "wndHandle")), R(22), R(26), R(30)});
    action(22, {R(10), T(14, rec(22, "title")), T(18, rec(22, "text")), S(22, MsgBoxTyesnocancel),
                S(24, MsgBoxSymTquestion), S(26, MsgBoxBtnTno)});
    action(23, {T(10, act(23, "help.file")), T(14, act(23, "help.name")), S(18, HelpThelp)});
    action(24, {R(10)});
    action(25, {T(10, act(25, "wndName")), T(14, act(25, "wndHandle")), T(18, act(25, "popResName")), R(22)});
    // Parts of actions
    c.push_back({"call C arguments", Build::Action, 1, kAction + std::initializer_list<std::size_t>{18}, 10,
                 {S(0, 2), T(2, act(1, "args[0]")), T(6, act(1, "args[1]"))}});
    c.push_back({"create window arguments", Build::Action, 11, kAction + std::initializer_list<std::size_t>{50}, 10,
                 {S(0, 2), T(2, rec(11, "args[0]")), T(6, rec(11, "args[1]"))}});
    c.push_back({"time value", Build::Action, 20, kAction + std::initializer_list<std::size_t>{22}, 16,
                 {T(0, rec(20, "interval.hour")), T(4, rec(20, "interval.minute")), T(8, rec(20, "interval.second")),
                  T(12, rec(20, "interval.millisecond"))}});
    // Offset 12 is not listed, so a time without milliseconds must store a zero handle there.
    c.push_back({"time value without milliseconds", Build::Action, 20, kAction + std::initializer_list<std::size_t>{26},
                 16, {T(0, rec(20, "start.hour")), T(4, rec(20, "start.minute")), T(8, rec(20, "start.second"))}});
    // Two expressions in one list: each has a header counting 7 entries, and a header of 0 closes
    // it, which makes 1 + 7 + 1 + 7 + 1 = 17 entries. Operators follow their operands, so the
    // first one reads y = (x + 7) * 2.5, with y marked as the target.
    c.push_back({"calculation", Build::Action, 24, kAction + std::initializer_list<std::size_t>{10}, 2 + 17 * 6,
                 {S(0, 17),
                  B(2, ExprTheader), L(4, 7),
                  B(8, ExprTlong), B(9, ExprFvariable | ExprFtarget), T(10, act(24, "expr.y%")),
                  B(14, ExprTlong), B(15, ExprFvariable), T(16, act(24, "expr.x%")),
                  B(20, ExprTlong), B(21, ExprFconstant), L(22, 7),
                  B(26, ExprToperator), L(28, ExprOpTadd),
                  B(32, ExprTfloat), B(33, ExprFconstant), L(34, 0x40200000),  // 2.5f
                  B(38, ExprToperator), L(40, ExprOpTmultiply),
                  B(44, ExprToperator), L(46, ExprOpTassign),
                  B(50, ExprTheader), L(52, 7),
                  B(56, ExprTstring), B(57, ExprFvariable | ExprFtarget), T(58, act(24, "expr.s$")),
                  B(62, ExprTstring), B(63, ExprFvariable), T(64, act(24, "expr.name$")),
                  B(68, ExprTstring), T(70, "\"" + act(24, "expr.lit")),
                  B(74, ExprToperator), L(76, ExprOpTadd),
                  B(80, ExprTstring), B(81, ExprFconstant), T(82, "\"" + act(24, "expr.c")),
                  B(86, ExprToperator), L(88, ExprOpTadd),
                  B(92, ExprToperator), L(94, ExprOpTassign),
                  B(98, ExprTheader), L(100, 0)}});
    // ---- Targets
    c.push_back({"target of three objects", Build::Action, 5, kAction + std::initializer_list<std::size_t>{10}, 36,
                 {T(0, act(5, "target.app")), L(6, TargetFname), T(10, "^" + act(5, "target.window")),
                  L(16, TargetFvalue), R(20), S(28, SubClassTall), L(30, TargetFhandle), S(34, SysClassTdialogitem)}});
    // Three handles after the count give 2 + 3 * 4 = 14 bytes. The next three cases enter the list
    // at 2, 6 and 10, one for each way of giving an id.
    c.push_back({"object id list", Build::Action, 5, kAction + std::initializer_list<std::size_t>{10, 20}, 14,
                 {S(0, 3), R(2), R(6), R(10)}});
    c.push_back({"object id by name", Build::Action, 5, kAction + std::initializer_list<std::size_t>{10, 20, 2}, 10,
                 {T(0, act(5, "target.objectIds[0]")), L(6, TargetFname)}});
    // Here the number at offset 4 is set and the text handle must be zero; for the ids by name and
    // by literal it is the other way round.
    c.push_back({"object id by handle", Build::Action, 5, kAction + std::initializer_list<std::size_t>{10, 20, 6}, 10,
                 {S(4, 6), L(6, TargetFhandle)}});
    c.push_back({"object id by literal", Build::Action, 5, kAction + std::initializer_list<std::size_t>{10, 20, 10}, 10,
                 {T(0, act(5, "target.objectIds[2]")), L(6, TargetFliteral)}});
    c.push_back({"message parameters", Build::Action, 5, kAction + std::initializer_list<std::size_t>{20}, 10,
                 {S(0, 2), T(2, act(5, "params[0]")), T(6, act(5, "params[1]"))}});
    // ---- Variables (the variable of a set-variable action), kind by kind
    const std::vector<std::size_t> v = kAction + std::initializer_list<std::size_t>{10};
    // A variable has its first part at offset 10 and, with a range, the upper one at 14. Without a
    // range offset 14 is not covered and must be zero.
    auto variable = [&](int kind, bool range) {
        std::vector<Field> f = {T(0, "var.defval"), L(4, 5), S(8, kind), R(10)};
        if (range)
            f.push_back(R(14));
        c.push_back({"variable", range ? Build::Variable : Build::VariableOne, kind, v, 18, std::move(f)});
    };
    for (int kind = 1; kind <= 4; ++kind)
        variable(kind, true);
    // The kinds 5 to 7 are built without a range, so only their single part is stored.
    for (int kind = 5; kind <= 7; ++kind)
        variable(kind, false);
    // Checks what the handle at offset 10 or 14 leads to. The object must be built the same way as
    // in the variable's own case, so the kind decides between the two forms here too.
    auto part = [&](int kind, std::size_t at, std::size_t size, std::vector<Field> f) {
        c.push_back({"variable part", kind <= 4 ? Build::Variable : Build::VariableOne, kind,
                     v + std::initializer_list<std::size_t>{at}, size, std::move(f)});
    };
    part(1, 10, 8, {T(0, "var.varLo.varName%"), T(4, "var.varLo.index")});
    part(1, 14, 8, {T(0, "var.varHi.varName%"), T(4, "var.varHi.index")});
    part(2, 10, 20, {T(0, "var.varLo.dbname"), T(4, "var.varLo.rectype"), T(8, "var.varLo.recname"),
                     T(12, "var.varLo.field"), T(16, "var.varLo.index")});
    part(2, 14, 20, {T(0, "var.varHi.dbname"), T(4, "var.varHi.rectype"), T(8, "var.varHi.recname"),
                     T(12, "var.varHi.field"), T(16, "var.varHi.index")});
    part(3, 10, 8, {T(0, "var.varLo.varName"), T(4, "var.varLo.index")});
    part(3, 14, 8, {T(0, "var.varHi.varName"), T(4, "var.varHi.index")});
    // A property starts with a handle to the target whose property is read; the target is checked
    // in its own case below.
    part(4, 10, 14, {R(0), T(4, "var.varLo.propname"), T(8, "var.varLo.index"), S(12, ObjPropTlabel)});
    part(4, 14, 14, {R(0), T(4, "var.varHi.propname"), T(8, "var.varHi.index"), S(12, ObjPropTlabel)});
    part(5, 10, 12, {T(0, "var.var.filename"), T(4, "var.var.appname"), T(8, "var.var.key")});
    part(6, 10, 8, {T(0, "var.var.vartype"), R(4)});
    part(7, 10, 12, {T(0, "var.var.appname"), T(4, "var.var.topic"), T(8, "var.var.item")});
    c.push_back({"user variable arguments", Build::VariableOne, 6, v + std::initializer_list<std::size_t>{10, 4}, 10,
                 {S(0, 2), T(2, "var.var.args[0]"), T(6, "var.var.args[1]")}});
    c.push_back({"property target of one object", Build::Variable, 4, v + std::initializer_list<std::size_t>{10, 0}, 36,
                 {T(0, "var.varLo.object.app"), L(6, TargetFname), T(10, "^var.varLo.object.window"),
                  L(16, TargetFvalue), R(20), S(28, SubClassTall), L(30, TargetFhandle), S(34, SysClassTdialogitem)}});
    // A single id is stored as a list with one entry, so the size is 2 + 4 = 6. In memory the one
    // object has a field of its own, as its name in the next case shows.
    c.push_back({"the one object id as a list", Build::Variable, 4,
                 v + std::initializer_list<std::size_t>{10, 0, 20}, 6, {S(0, 1), R(2)}});
    c.push_back({"the one object id", Build::Variable, 4, v + std::initializer_list<std::size_t>{10, 0, 20, 2}, 10,
                 {T(0, "var.varLo.object.object"), L(6, TargetFname)}});
    return c;
}

// A window running one action on its first event handler.
WNDREC *windowWith(ACTREC *action)
{
    // The window takes over the action, so freeing the window frees the action too. The action
    // goes to the first handler, which is where kAction leads.
    auto *w = static_cast<WNDREC *>(MemCalloc(1, sizeof(WNDREC)));
    w->sysClass = SysClassTwindow;
    w->resName = MemStrDup("W");
    w->actionOns = static_cast<ACTONREC *>(MemCalloc(1, sizeof(ACTONREC)));
    w->actionOns->actMsgMask = ActMsgBit(ActMsgTcreate);
    w->actionOns->actions = action;
    return w;
}

class ResGoldenTest : public ResTest {
protected:
    // Saves the case's object into group "G" and returns its first block's record number.
    LONG save(const Case &k, const std::string &db)
    {
        // Starts as a failure, so only a save that reports RtnOk passes the check below.
        RtnStatus saved = RtnError;
        if (k.build == Build::Menu) {
            MNUREC *m = FixtureMenu();
            saved = ResSaveMenu(db.c_str(), "G", m);
            FixtureFree(m);
        } else if (k.build == Build::Dialog) {
            DLGREC *d = FixtureDialog();
            saved = ResSaveDialog(db.c_str(), "G", d);
            FixtureFree(d);
        } else {
            WNDREC *w = nullptr;
            if (k.build == Build::Window) {
                w = FixtureWindow();
            } else if (k.build == Build::Action) {
                w = windowWith(FixtureAction(static_cast<ActType>(k.arg)));
            } else {
                // A variable cannot be saved alone, so it is put into a set-variable action, whose
                // first argument at offset 10 is the variable.
                auto *a = static_cast<ACTREC *>(MemCalloc(1, sizeof(ACTREC)));
                a->type = ActTsetvar;
                a->u.setVar.var = FixtureVariable(static_cast<VarType>(k.arg), k.build == Build::Variable);
                w = windowWith(a);
            }
            saved = ResSaveWindow(db.c_str(), "G", w);
            // The object is freed before anything is read back, so the checks can only see what
            // was stored.
            FixtureFree(w);
        }
        EXPECT_EQ(saved, RtnOk);
        std::vector<LONG> blocks = firstBlocks("G");
        // The group must hold exactly one object. Otherwise 0 is returned, which is no valid
        // record number and stops the caller.
        return blocks.size() == 1 ? blocks[0] : 0;
    }
};

TEST_F(ResGoldenTest, EveryRecordLayoutIsStoredAtItsOffsets)
{
    int n = 0;
    for (const Case &k : goldenCases()) {
        std::string where = std::string(k.what) + " (" + std::to_string(k.arg) + ")";
        SCOPED_TRACE(where);
        // A new database for each case keeps group "G" down to one object.
        std::string db = newDb("GOLD" + std::to_string(n++));
        LONG first = save(k, db);
        ASSERT_NE(first, 0);
        StoredObject obj(first);
        std::optional<std::vector<std::uint8_t>> r = obj.record(obj.root());
        ASSERT_TRUE(r) << "root " << std::hex << obj.root() << " blocks " << obj.blockCount();
        for (std::size_t hop : k.path) {
            // Must stop the test, because u32 reads four bytes from the offset without a check of
            // its own.
            ASSERT_LE(hop + 4, r->size());
            // Each hop replaces the record by the one its handle leads to, so after the loop r is
            // the item to check. An empty path leaves the top record.
            r = obj.record(StoredObject::u32(*r, hop));
            ASSERT_TRUE(r) << "no record at " << hop;
        }
        ASSERT_EQ(r->size(), k.size);
        // Marks the bytes that a listed field accounts for; the rest is checked for zero at the
        // end.
        std::vector<bool> covered(r->size());
        for (const Field &f : k.fields) {
            std::size_t width = f.kind == Field::I16 ? 2 : f.kind == Field::U8 ? 1 : 4;
            ASSERT_LE(f.off + width, r->size()) << "field at " << f.off;
            for (std::size_t i = 0; i < width; ++i) {
                // Catches a slip in the table itself, such as the same offset given twice by the
                // shared fields and the class part.
                EXPECT_FALSE(covered[f.off + i]) << "fields overlap at " << f.off;
                covered[f.off + i] = true;
            }
            // Only the 4-byte kinds use the word. For a shorter field near the end of the record,
            // reading four bytes could go past it.
            std::uint32_t word = width == 4 ? StoredObject::u32(*r, f.off) : 0;
            switch (f.kind) {
            // A handle that leads nowhere shows up as "(no text)" and fails the comparison.
            case Field::Text: EXPECT_EQ(obj.text(word).value_or("(no text)"), f.text) << "at " << f.off; break;
            // Asks only that the handle leads to an item; the contents are checked where a case
            // follows that handle.
            case Field::Rec: EXPECT_TRUE(word != 0 && obj.record(word)) << "no record handle at " << f.off; break;
            case Field::I16:
                // The cast brings back the sign, so the stored bytes EC FF compare equal to -20.
                EXPECT_EQ(static_cast<std::int16_t>((*r)[f.off] | (*r)[f.off + 1] << 8), f.value) << "at " << f.off;
                break;
            case Field::U32: EXPECT_EQ(word, static_cast<std::uint32_t>(f.value)) << "at " << f.off; break;
            case Field::U8: EXPECT_EQ((*r)[f.off], f.value) << "at " << f.off; break;
            }
        }
        for (std::size_t i = 0; i < r->size(); ++i) {
            if (!covered[i]) {
                EXPECT_EQ((*r)[i], 0) << "byte " << i << " should be 0";
            }
        }
        // Closes this case's database before the next one is created.
        btCloseDb();
    }
}

// Every action type has its layout in the table.
TEST_F(ResGoldenTest, EveryActionTypeHasAGoldenLayout)
{
    std::vector<int> types;
    for (const Case &k : goldenCases())
        if (std::string(k.what) == "action")
            types.push_back(k.arg);
    std::sort(types.begin(), types.end());
    std::vector<int> every;
    for (int t = 1; t <= 26; ++t)
        every.push_back(t);
    // Comparing the sorted list with 1 to 26 finds a type that is missing and also one that is
    // listed twice.
    EXPECT_EQ(types, every);
}

}  // namespace
