// Tests of the typed-object layer below the store: type definition with a base, unique
// keys, the search modes and the order of equal keys, updates, and named objects.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CDM_DICT.h"
#include "DbTestSupport.h"
#include "TOLMODB.h"

using dbtest::DbFixture;

namespace {

// Each test starts with a fresh database holding one type of its own. The add helper stores
// objects of that type and returns their record numbers, and find runs a search and returns the
// matching record numbers in list order. Tests compare the two, so they check the order of the
// entries as well as which ones are found. Both helpers depend on the type number that SetUp
// stores.
class DictTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // database or type that could not be made.
        ASSERT_EQ(btCreateDb(dir.path("dict").c_str()), 1);
        // A type of its own: a keyed (not unique) long and a variable byte string.
        const DDATRDEF atrs[] = {{DdTlong, DdFkeyed | 4}, {DdTbytes, 0}};
        // The header gives the number of own attributes and then the base type; 0 means no base.
        type = DefType({2, 0}, atrs, nullptr);
        ASSERT_GT(type, DdStandardTypes);
    }

    // Returns the record number of the new object. The text is stored without its terminating
    // zero, so "x" takes one byte.
    LONG add(std::int32_t value, const char *text = "x")
    {
        AtrSet set(2);
        std::uint8_t v[4];
        PutI32(v, value);
        set.assign(0, v, 4);
        set.assign(1, text, static_cast<int>(std::strlen(text)));
        LONG r = 0;
        // EXPECT is needed here because the ASSERT macros return without a value and do not
        // compile in a function that returns one.
        EXPECT_EQ(AddObj(type, set.set(), &r), DdOk);
        return r;
    }

    // Searches on attribute 0 and copies the matches out before the list is freed; the list
    // belongs to this helper. FindMatch's return code goes to result when the caller passes one,
    // since an empty list can come with success or with failure.
    std::vector<LONG> find(std::int16_t mode, std::int32_t value, std::int16_t *result = nullptr)
    {
        VARR *list = new_vl(4, 4);
        std::int16_t r = FindMatch(type, mode, 0, nullptr, &value, list);
        if (result)
            *result = r;
        std::vector<LONG> found;
        for (std::int16_t i = 0; i < list->count; ++i)
            found.push_back(*VarrAt<std::int32_t>(list, i));
        fre_ar(list);
        return found;
    }

    std::int16_t type = 0;
};

TEST_F(DictTest, StandardTypesAndABaseAreFlattened)
{
    DDTYPEHDR header{};
    DDATRDEF atrs[DdMaxAttributes];
    ASSERT_EQ(ReadType(DdTypeKey, &header, atrs, nullptr), DdOk);
    EXPECT_EQ(header.count, 2);
    EXPECT_EQ(atrs[0].dataType, DdTstring);
    EXPECT_EQ(atrs[0].flags, 0xc0);
    const DDATRDEF own[] = {{DdTshort, 2}};
    std::int16_t derived = DefType({1, DdTypeKey}, own, nullptr);
    ASSERT_GT(derived, type);
    ASSERT_EQ(ReadType(derived, &header, atrs, nullptr), DdOk);
    // The base's two attributes come first and the type's own follows, so 2 + 1 = 3 and the own
    // short is at index 2.
    EXPECT_EQ(header.count, 3);
    EXPECT_EQ(header.base, DdTypeKey);
    EXPECT_EQ(atrs[2].dataType, DdTshort);
    EXPECT_EQ(DefType({1, 0x7000}, own, nullptr), 0);  // no such base
    // One definition with too many attributes is refused with 0, just as the unknown base is.
    std::vector<DDATRDEF> many(129, DDATRDEF{DdTbytes, 0});
    EXPECT_EQ(DefType({129, 0}, many.data(), nullptr), 0);
    EXPECT_EQ(SetType(0x7000), DdFail);
    EXPECT_EQ(SetType(0x7000), DdFail);  // again: nothing was left current
    EXPECT_EQ(CurType(), 0);
}

// A type is found by its number in the current database's definition index: the same
// number in two databases, and a definition changed under a type, never mix.
TEST_F(DictTest, TypeDefinitionsFollowTheDatabaseAndTheirChanges)
{
    // Creating the second database makes it the current one, so the next definition goes there.
    // Each database has had one type defined, which is why both get the same number.
    ASSERT_EQ(btCreateDb(dir.path("other").c_str()), 1);
    const DDATRDEF three[] = {{DdTshort, 2}, {DdTshort, 2}, {DdTbytes, 0}};
    ASSERT_EQ(DefType({3, 0}, three, nullptr), type) << "the same number in the other database";
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(OpenCDM(0, dir.path("dict").c_str()), DdOk);
        // Selecting another type first means the following SetType has to look the type up again
        // instead of finding it already current.
        ASSERT_EQ(SetType(DdTypeKey), DdOk);  // another type in between
        ASSERT_EQ(SetType(type), DdOk);
        // The count and first data type show whose definition was read: two attributes starting
        // with a long in dict, three starting with a short in other.
        EXPECT_EQ(CurAtrCount(), 2);
        EXPECT_EQ(CurAtr(0).dataType, DdTlong);
        ASSERT_EQ(OpenCDM(0, dir.path("other").c_str()), DdOk);
        ASSERT_EQ(SetType(DdTypeKey), DdOk);
        ASSERT_EQ(SetType(type), DdOk);
        EXPECT_EQ(CurAtrCount(), 3);
        EXPECT_EQ(CurAtr(0).dataType, DdTshort);
    }
    // Changed in place: the next look at the type sees the new definition.
    ASSERT_EQ(SaveCDM(), DdOk);
    // The last round left other as the current database. The save just made is the state the later
    // revert returns to, so the three-attribute definition must be stored before this change.
    const DDATRDEF two[] = {{DdTlong, 4}, {DdTbytes, 0}};
    ASSERT_EQ(ChgType(type, {2, 0}, two, nullptr, nullptr), DdOk);
    ASSERT_EQ(SetType(DdTypeKey), DdOk);
    ASSERT_EQ(SetType(type), DdOk);
    EXPECT_EQ(CurAtrCount(), 2);
    EXPECT_EQ(CurAtr(0).dataType, DdTlong);
    // And a revert puts the old one back.
    ASSERT_EQ(RevertCDM(), DdOk);
    ASSERT_EQ(SetType(DdTypeKey), DdOk);
    ASSERT_EQ(SetType(type), DdOk);
    EXPECT_EQ(CurAtrCount(), 3);
}

TEST_F(DictTest, AUniqueKeyTakenLeavesNoTraceOfTheNewObject)
{
    ASSERT_EQ(btAddKey("same", 1), 1);
    // A byte copy of the space table from before the attempt; a refused add must leave the table
    // exactly as it was.
    std::vector<std::uint8_t> space(static_cast<const std::uint8_t *>(dt.space->buffer),
                                    static_cast<const std::uint8_t *>(dt.space->buffer) + VarrByteCount(dt.space));
    AtrSet set(2);
    // Record 2 in little-endian order. It differs from the 1 already stored under the key, so the
    // search below would show if the entry had been overwritten.
    std::uint8_t target[4] = {2, 0, 0, 0};
    // The length 5 counts the terminating zero, which is part of the stored key; the 301 further
    // down counts it too.
    set.assign(0, "same", 5);
    set.assign(1, target, 4);
    LONG r = 0;
    EXPECT_EQ(AddObj(DdTypeKey, set.set(), &r), DdUnique);
    std::vector<std::uint8_t> after(static_cast<const std::uint8_t *>(dt.space->buffer),
                                    static_cast<const std::uint8_t *>(dt.space->buffer) + VarrByteCount(dt.space));
    EXPECT_EQ(after, space);
    EXPECT_EQ(btSearchKey("same"), 1);
    EXPECT_EQ(dbtest::Keys().size(), 1u);
    // A key value of more than 255 bytes cannot be keyed: refused, not cut.
    std::string longValue(300, 'v');
    set.assign(0, longValue.c_str(), 301);
    EXPECT_EQ(AddObj(DdTypeKey, set.set(), &r), DdFail);
}

TEST_F(DictTest, SearchModesTakeTheEntriesTheirRelationHolds)
{
    // The initialisers run from left to right, so r20a is the oldest of the three equal keys and
    // r20c the newest. The index order is then 10, 20c, 20b, 20a, 30. The less and equal modes
    // list their matches in that order and the greater modes in reverse, which is why the equal
    // keys come out oldest first for DdFindGreaterEqual.
    LONG r10 = add(10), r20a = add(20), r20b = add(20), r30 = add(30), r20c = add(20);
    struct Case {
        std::int16_t mode;
        std::int32_t value;
        std::vector<LONG> expected;
    };
    const Case cases[] = {
        {DdFindLess, 20, {r10}},
        {DdFindLessEqual, 20, {r10, r20c, r20b, r20a}},
        {DdFindEqual, 20, {r20c, r20b, r20a}},  // newest first
        {DdFindGreaterEqual, 20, {r30, r20a, r20b, r20c}},
        {DdFindGreater, 20, {r30}},
        {DdFindLess, 5, {}},
        {DdFindGreater, 30, {}},
    };
    for (const auto &c : cases) {
        std::int16_t result = 0;
        EXPECT_EQ(find(c.mode, c.value, &result), c.expected) << c.mode << " " << c.value;
        // Nothing below 5 or above 30 is still a success with an empty list, unlike the failures
        // checked next.
        EXPECT_EQ(result, DdOk);
    }
    std::int16_t result = 1;
    EXPECT_TRUE(find(DdFindEqual, 25, &result).empty());
    EXPECT_EQ(result, DdFail);  // no equal entry to start from
    // A mode outside the five relations is refused and adds nothing to the list.
    EXPECT_TRUE(find(6, 20, &result).empty());
    EXPECT_EQ(result, DdFail);
    const DDATRDEF atrs[] = {{DdTlong, DdFkeyed | 4}};
    std::int16_t empty = DefType({1, 0}, atrs, nullptr);
    VARR *list = new_vl(4, 4);
    std::int32_t v = 1;
    EXPECT_EQ(FindMatch(empty, DdFindLess, 0, nullptr, &v, list), DdFail);  // no entry at all
    fre_ar(list);
}

TEST_F(DictTest, UpdatesMoveOnlyChangedKeysBehindTheirEquals)
{
    LONG a = add(20, "a"), b = add(20, "b"), c = add(30, "c");
    EXPECT_EQ(find(DdFindEqual, 20), (std::vector<LONG>{b, a}));
    AtrSet set(2);
    // Reading the object first fills both attributes, so the update changes just the one assigned
    // afterwards.
    ASSERT_EQ(GetObj(type, a, set.set()), DdOk);
    set.assign(1, "a longer value for a", 20);  // the key stays
    ASSERT_EQ(UpdObj(type, a, set.set()), DdOk);
    EXPECT_EQ(find(DdFindEqual, 20), (std::vector<LONG>{b, a}));
    std::uint8_t v[4];
    PutI32(v, 20);
    ASSERT_EQ(GetObj(type, c, set.set()), DdOk);
    set.assign(0, v, 4);
    ASSERT_EQ(UpdObj(type, c, set.set()), DdOk);  // moved behind the equal ones
    // An added object goes in front of its equals, but an updated one goes behind them: c moves
    // from 30 to 20 and comes last, where a new object would have come first.
    EXPECT_EQ(find(DdFindEqual, 20), (std::vector<LONG>{b, a, c}));
    ASSERT_EQ(GetObj(type, a, set.set()), DdOk);
    // Moving c's key left the longer value stored for a intact.
    EXPECT_EQ(set.value(1).size(), 20u);
    ASSERT_EQ(DeleteObj(type, b, nullptr), DdOk);
    EXPECT_EQ(find(DdFindEqual, 20), (std::vector<LONG>{a, c}));
    EXPECT_EQ(DeleteObj(type, b, nullptr), DdFail);
    EXPECT_TRUE(dbtest::Checked(dir, "dict"));
}

TEST_F(DictTest, KeyStepsStopAtTheEndOfTheirAttribute)
{
    // This puts an entry of the standard key type next to one of the test's own type, so each step
    // below has a neighbour across the boundary that it must not return.
    ASSERT_EQ(btAddKey("last", 1), 1);
    add(5);
    AtrSet value(1);
    ASSERT_EQ(LastObj(DdTypeKey, 0, value.at(0), nullptr), DdOk);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(value.bytes(0))), "last");
    EXPECT_EQ(NextObj(value.at(0), nullptr), DdFail);  // the next entry is of another type
    ASSERT_EQ(FirstObj(type, 0, value.at(0), nullptr), DdOk);
    // The same boundary from the other side: the entry before the first one of this type is
    // "last".
    EXPECT_EQ(PrevObj(value.at(0), nullptr), DdFail);
}

TEST_F(DictTest, NamedObjectsAreAddedFoundRenamedAndDeleted)
{
    AtrSet set(2);
    set.assign(0, "one", 3);
    set.assign(1, "two", 3);
    // The first argument is part of an object's identity along with its name. bravo is added
    // before alpha, so the walk below shows that names come back sorted and not in order of
    // insertion.
    ASSERT_EQ(SAddObj(-1, "bravo", 2, set.set()), DdOk);
    ASSERT_EQ(SAddObj(-1, "alpha", 2, set.set()), DdOk);
    EXPECT_EQ(SAddObj(-1, "alpha", 2, set.set()), DdFail);
    std::string tooLong(256, 'n');
    EXPECT_EQ(SAddObj(-1, tooLong.c_str(), 2, set.set()), DdFail);
    char name[DdMaxName + 1];
    ASSERT_EQ(SFirstObj(-1, name), DdOk);
    EXPECT_STREQ(name, "alpha");
    // The buffer is both input and output: it holds the current name and receives the next one.
    ASSERT_EQ(SNextObj(name), DdOk);
    EXPECT_STREQ(name, "bravo");
    EXPECT_EQ(SNextObj(name), DdFail);
    ASSERT_EQ(SLastObj(-1, name), DdOk);
    EXPECT_STREQ(name, "bravo");
    EXPECT_EQ(SRenObj(-1, "alpha", -1, "bravo"), DdFail);  // taken: alpha stays
    // A rename can change the number and the name together; the object keeps its values, as the
    // read below shows.
    ASSERT_EQ(SRenObj(-1, "alpha", -2, "charlie"), DdOk);
    AtrSet read(2);
    ASSERT_EQ(SGetObj(-2, "charlie", 2, read.set()), DdOk);
    EXPECT_EQ(read.value(1), (std::vector<std::uint8_t>{'t', 'w', 'o'}));
    set.assign(1, "changed", 7);
    ASSERT_EQ(SUpdObj(-2, "charlie", 2, set.set()), DdOk);
    ASSERT_EQ(SGetObj(-2, "charlie", 2, read.set()), DdOk);
    EXPECT_EQ(read.value(1).size(), 7u);
    ASSERT_EQ(SDelObj(-2, "charlie"), DdOk);
    EXPECT_EQ(SGetObj(-2, "charlie", 2, read.set()), DdFail);
    EXPECT_EQ(SFindObj(-1, "bravo"), DdOk);
}

}  // namespace

namespace {

// Uses the plain fixture because the named-object calls create and open their own database.
TEST_F(DbFixture, ANamedObjectDatabaseWritesItsTrail)
{
    std::string base = dir.path("named");
    // The first argument 1 creates the database, where 0 opens an existing one; the last argument
    // turns the trail on.
    ASSERT_EQ(SOpenCDM(1, base.c_str(), 1), DdOk);
    AtrSet set(1);
    set.assign(0, "v", 1);
    ASSERT_EQ(SAddObj(0, "obj", 1, set.set()), DdOk);
    ASSERT_EQ(CloseCDM(), DdOk);
    // The trail is read after the close so that its CLOSE line is already in the file.
    dbtest::Bytes trail = dbtest::ReadFile(dir.file("named.trl"));
    std::string text(trail.begin(), trail.end());
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the trail begins with the OPEN line.
    EXPECT_EQ(text.rfind("\n OPEN  1  " + base, 0), 0u) << text;
    EXPECT_NE(text.find("\n NEW  0  obj 1  1 v"), std::string::npos) << text;
    EXPECT_NE(text.find("\n CLOSE "), std::string::npos) << text;
    // Reopened without the trail: the object is there.
    ASSERT_EQ(SOpenCDM(0, base.c_str(), 0), DdOk);
    AtrSet read(1);
    EXPECT_EQ(SGetObj(0, "obj", 1, read.set()), DdOk);
    EXPECT_EQ(read.value(0), (std::vector<std::uint8_t>{'v'}));
    EXPECT_EQ(CloseCDM(), DdOk);
}

}  // namespace
