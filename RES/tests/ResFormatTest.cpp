// The stored format: block placement, version texts, and the exact bytes of a small dialog
// worked out by hand from the format's tables.
#include <gtest/gtest.h>

#include <array>

#include "../RES_LOC.h"
#include "ResTestUtil.h"

namespace {

using namespace resfmt;

class ResFormatTest : public ResTest {};

TEST_F(ResFormatTest, ItemsArePlacedInSlotsAndBlocks)
{
    // Starts a new object: the blocks are counted from 1 again. A handle has the slot plus one in
    // its upper half and the block in its lower half, so slot 0 of block 1 is 0x00010001.
    blkStartBlks();
    std::array<std::uint8_t, 10> small{};
    EXPECT_EQ(blkMakeDbRec(small), 0x00010001u);
    for (int i = 1; i < 64; ++i)
        EXPECT_EQ(blkMakeDbRec(small), MakeHandle(i, 1));
    EXPECT_EQ(blkMakeDbRec(small), 0x00010002u) << "the 65th item opens block 2";
    EXPECT_EQ(blkBlockCount(), 2u);

    // An item that does not fit the rest of a block goes to a new one.
    blkStartBlks();
    // A record takes 2 bytes for its size besides its data, so one of 800 bytes uses 802 of the
    // 884 in a block, and a second one needs a new block. A text has no size field but a
    // terminator, so 82 characters take 83 bytes.
    std::vector<std::uint8_t> big(800);
    EXPECT_EQ(blkMakeDbRec(big), 0x00010001u);
    EXPECT_EQ(blkMakeDbRec(big), 0x00010002u);
    std::string text(82, 'x');  // 802 + 83 > 884
    EXPECT_EQ(blkMakeDbString(text.c_str()), 0x00010003u);
    EXPECT_FALSE(blkFailed());

    // The largest items that fit an empty block, and one byte more.
    blkStartBlks();
    // Both fill a block exactly: 882 + 2 and 883 + 1 are 884.
    EXPECT_NE(blkMakeDbRec(std::vector<std::uint8_t>(882)), 0u);
    EXPECT_NE(blkMakeDbString(std::string(883, 'a').c_str()), 0u);
    // Has to be asked before the oversized items below, which set the failure state.
    EXPECT_FALSE(blkFailed());
    EXPECT_EQ(blkMakeDbRec(std::vector<std::uint8_t>(883)), 0u);
    EXPECT_EQ(errorsWith("(makeDbRec) String too big"), 1);
    EXPECT_EQ(blkMakeDbString(std::string(884, 'a').c_str()), 0u);
    EXPECT_EQ(errorsWith("(makeDbString) String too big"), 1);
    EXPECT_TRUE(blkFailed());
    for (const RecordedError &e : TestErrors())
        EXPECT_EQ(e.severity, 3);
    // Handle 0 is thus the answer for a text that is absent as well as for an item that could not
    // be placed.
    EXPECT_EQ(blkMakeDbString(""), 0u) << "an empty text is not stored";
    blkUnloadBlkBlks();
}

TEST_F(ResFormatTest, ANewBlockHasAFreeListOfEverySlot)
{
    std::array<std::uint8_t, kBlkSize> b;
    // The filler shows that blkInitBlk writes these fields itself; the zeros expected below cannot
    // be left over from the array.
    b.fill(0xAA);
    blkInitBlk(b);
    EXPECT_EQ(GetI32(b, kBlkNextOff), 0);
    EXPECT_EQ(GetU32(b, kBlkRootOff), 0u);
    EXPECT_EQ(GetI16(b, kBlkFirstFreeOff), 0);
    // A free slot holds the number of the next free one: 0 leads to 1, and so on to 63, whose -1
    // ends the list.
    for (int i = 0; i < 63; ++i)
        EXPECT_EQ(GetI16(b, kBlkSlotsOff + 2 * i), i + 1);
    EXPECT_EQ(GetI16(b, kBlkSlotsOff + 2 * 63), -1);
    EXPECT_EQ(GetU16(b, kBlkUsedOff), 0);
}

TEST_F(ResFormatTest, VersionTextsCompareFieldByField)
{
    struct Case {
        const char *a, *b;
        int expected;
    };
    // The sign tells which version is greater and the number tells the first field that differs:
    // 100 against 040 in the second field gives 2, and a missing third field gives -3. Fields are
    // compared as text, which is why "1.0" is greater than "002.040.000", and case does not count.
    const Case cases[] = {
        {"002.200.000", "002.200.000", 0}, {"002.100.000", "002.040.000", 2}, {"002.039.999", "002.040.000", -2},
        {"002.200", "002.200.000", -3},    {"002.200.000.1", "002.200.000", 4}, {"1.0", "002.040.000", 1},
        {"abc", "ABC", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ResCompareVersionString(c.a, c.b), c.expected) << c.a << " vs " << c.b;

    struct Accept {
        const char *version;
        SHORT accepted;
    };
    // Versions from 002.040.000 up to the program's own 002.200.000 are accepted. "1.0" is refused
    // for being too new, since its first field compares as greater than "002".
    const Accept accepts[] = {{"002.100.000", 1}, {"002.040.000", 1}, {"002.200.000", 1}, {"002.200", 1},
                              {"002.201.000", 0}, {"002.039.999", 0}, {"002.200.000.1", 0}, {"1.0", 0}};
    newDb("V", nullptr);
    EXPECT_EQ(ResCheckDbVersion(), 0) << "no version record";
    String text = nullptr;
    EXPECT_EQ(ResQueryDbVersionString(&text), RtnError);
    EXPECT_EQ(text, nullptr);
    for (const Accept &a : accepts) {
        ASSERT_EQ(ResUpdateDbVersionString(a.version), RtnOk);
        EXPECT_EQ(ResCheckDbVersion(), a.accepted) << a.version;
    }
    // Each update replaces the version before it, so the last one in the table is read back.
    ASSERT_EQ(ResQueryDbVersionString(&text), RtnOk);
    EXPECT_STREQ(text, "1.0");
    MemFree(text);
    EXPECT_EQ(ResUpdateDbVersionString(std::string(32, '1').c_str()), RtnError);
    ASSERT_EQ(ResQueryExeVersionString(&text), RtnOk);
    EXPECT_STREQ(text, "002.200.000");
    MemFree(text);
    btCloseDb();
}

// The bytes of a little-endian record, field by field.
struct Bytes {
    // The appending functions return the object itself, so a record can be written as one chain in
    // the order of its fields.
    std::vector<std::uint8_t> b;
    Bytes &u8(unsigned v)
    {
        b.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    // The low byte goes first. Masking after the shift makes negative values work too: -1 becomes
    // FF FF.
    Bytes &i16(int v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
    Bytes &u32(std::uint32_t v) { return i16(static_cast<int>(v & 0xFFFF)).i16(static_cast<int>(v >> 16)); }
    Bytes &zeros(std::size_t n)
    {
        b.insert(b.end(), n, 0);
        return *this;
    }
    Bytes &text(const char *t)
    {
        for (; *t; ++t)
            u8(static_cast<unsigned char>(*t));
        // The terminator is part of a stored text, so "Dlg" takes 4 bytes.
        return u8(0);
    }
    Bytes &add(const Bytes &o)
    {
        b.insert(b.end(), o.b.begin(), o.b.end());
        return *this;
    }
};

// A push button "Ok" labelled "OK (a literal) answering enter and the user message "Msg"
// with one delete-file action, and a static item "St" labelled "L", in dialog "Dlg".
DLGREC *goldenDialog()
{
    auto item = [](DlgItmClassType cls, const char *name, std::int16_t cx, std::int16_t cy, std::int16_t x, std::int16_t y) {
        auto i = static_cast<DLGITMREC *>(MemCalloc(1, sizeof(DLGITMREC)));
        i->sysClass = SysClassTdialogitem;
        i->itemClass = cls;
        i->resName = MemStrDup(name);
        i->cx = cx, i->cy = cy, i->x = x, i->y = y;
        return i;
    };
    DLGITMREC *ok = item(DlgItmClassTpushbutton, "Ok", 40, 12, 5, 6);
    ok->u.pushButton.label = MemStrDup("\"OK");
    auto h = static_cast<ACTONREC *>(MemCalloc(1, sizeof(ACTONREC)));
    h->actMsgMask = ActMsgBit(ActMsgTenter);
    h->userMsgMask = static_cast<String *>(MemListMalloc(DataTstring, 1, 0));
    // The duplicated text belongs to the list once it is inserted, so it is not freed here.
    String msg = MemStrDup("Msg");
    MemListInsert(&h->userMsgMask, MemListMaxEntries, &msg);
    h->actions = static_cast<ACTREC *>(MemCalloc(1, sizeof(ACTREC)));
    h->actions->type = ActTdeletefile;
    h->actions->u.delFile.file = MemStrDup("F");
    ok->actionOns = h;
    DLGITMREC *st = item(DlgItmClassTstatic, "St", 30, 10, 50, 7);
    st->u.staticText.label = MemStrDup("L");
    ok->next = st;
    st->prev = ok;
    auto d = static_cast<DLGREC *>(MemCalloc(1, sizeof(DLGREC)));
    d->sysClass = SysClassTdialog;
    d->resName = MemStrDup("Dlg");
    d->cx = 100;
    d->cy = 50;
    d->firstItem = ok;
    return d;
}

TEST_F(ResFormatTest, ASmallDialogIsStoredByteForByte)
{
    std::string db = newDb("GOLD");
    DLGREC *d = goldenDialog();
    ASSERT_EQ(ResSaveDialog(db.c_str(), "g", d), RtnOk);
    ResDestroyDialog(d);
    MemFree(d);

    // Directory: one record under the upper-case group key, with the placeholder password.
    LONG dirRec = btSearchKey(groupKey("G").c_str());
    ASSERT_NE(dirRec, 0);
    EXPECT_EQ(btSearchKey(groupKey("g").c_str()), 0);
    std::vector<std::uint8_t> dir = readRecord(dirRec, 2000);
    ASSERT_EQ(dir.size(), 1102u);
    // The directory header takes 38 bytes: 4 for the next record, 2 for the count and 32 for the
    // password. In the first entry the class (2) and the name (32) come before the block number,
    // hence 34.
    LONG first = GetI32(dir, 38 + 34);
    Bytes expectDir;
    expectDir.u32(0).i16(1);
    for (int i = 0; i < 32; ++i)
        expectDir.u8(0xFF);
    // The block number depends on where the database put the record, so it is taken from the
    // directory and not fixed. The 27 unused entries of 38 bytes bring the record to 38 + 28 * 38
    // = 1102 bytes.
    expectDir.i16(1).text("Dlg").zeros(32 - 4).u32(static_cast<std::uint32_t>(first)).zeros(27 * 38);
    EXPECT_EQ(dir, expectDir.b);

    // The data area, item by item in the order the writer places them.
    Bytes data;
    data.text("Msg");                                                      // slot 0 at 0: user message
    // A record's size field does not count itself: the list has 2 bytes of count and 4 of handle,
    // which is 6, and takes 8 bytes in the block. The handle 0x00010001 is slot 0, the text "Msg".
    data.i16(6).i16(1).u32(0x00010001);                                    // slot 1 at 4: text list
    data.text("F");                                                        // slot 2 at 12: file
    data.i16(58).u32(0).u32(0).i16(6).u32(0x00030001).zeros(44);           // slot 3 at 14: action
    // The fields are the next handler (none), the message mask, the user message list in slot 1,
    // the condition (none) and the action in slot 3. Handles show the slot plus one.
    data.i16(20).u32(0).u32(2).u32(0x00020001).u32(0).u32(0x00040001);     // slot 4 at 74: handler
    data.text("Ok");                                                       // slot 5 at 96
    data.text("\"OK");                                                     // slot 6 at 99: label
    Bytes ok;                                                              // slot 7 at 103: item 1
    // The first field links to the next item, 0x000B0001 or slot 10, which is placed only after
    // this one. Parts must therefore be traced by handle and not by their order in the block.
    ok.u32(0x000B0001).zeros(16).zeros(10).zeros(8).u32(0).u32(0x00050001).u32(0x00060001);
    ok.zeros(12).u32(0).u32(0).u32(0).i16(0).i16(3).i16(40).i16(12).i16(5).i16(6);
    // The fields up to here take 94 bytes, and the rest of the 116 must be zero.
    ok.u32(0x00070001).u32(0).zeros(116 - 94);
    data.i16(116).add(ok);
    data.text("St");                                                       // slot 8 at 221
    data.text("L");                                                        // slot 9 at 224
    Bytes st;                                                              // slot 10 at 226: item 2
    st.u32(0).zeros(16).zeros(10).zeros(8).u32(0).u32(0).u32(0x00090001);
    st.zeros(12).u32(0).u32(0).u32(0).i16(0).i16(9).i16(30).i16(10).i16(50).i16(7);
    st.u32(0x000A0001).zeros(8).zeros(116 - 98);
    data.i16(116).add(st);
    data.text("Dlg");                                                      // slot 11 at 344
    Bytes top;                                                             // slot 12 at 348: top
    top.u32(0).i16(1);
    // The first handle, slot 7, is the first item, and 0x000C0001, slot 11, is the dialog's name.
    // The four numbers at the end include the size, 100 by 50.
    top.u32(0x00080001).zeros(4).u32(0).u32(0).zeros(10).u32(0).u32(0x000C0001).zeros(4).u32(0).zeros(2).i16(100).i16(50);
    top.zeros(110 - top.b.size());
    data.i16(110).add(top);
    ASSERT_EQ(data.b.size(), 460u);

    Bytes block;
    // The root is slot 12, the top record, and the first free slot is 13, because the slots were
    // handed out in order.
    block.u32(0).u32(0x000D0001).i16(13);
    const int offsets[] = {0, 4, 12, 14, 74, 96, 99, 103, 221, 224, 226, 344, 348};
    for (int off : offsets)
        block.i16(off);
    for (int i = 13; i < 64; ++i)
        block.i16(i < 63 ? i + 1 : -1);
    // The unused part of the data area must be zero as well. With 140 bytes before it, the 884
    // bytes end the block at 1024.
    block.i16(460).add(data).zeros(884 - 460);
    std::vector<std::uint8_t> stored = readRecord(first, 2000);
    ASSERT_EQ(stored.size(), 1024u);
    for (std::size_t i = 0; i < 1024; ++i)
        ASSERT_EQ(stored[i], block.b[i]) << "block byte " << i;
    btCloseDb();
}

}  // namespace
