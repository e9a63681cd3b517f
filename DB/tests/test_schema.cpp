// Tests of schema editing: every edit on a type with records, checked against the records'
// values, the checker and a reopen; the conversions of data types; the refusals; and store
// failures injected at every step of every rebuild, after which no record may be lost.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CDM_DICT.h"
#include "DB_LOC.h"
#include "DbSchemaBuilder.h"
#include "DbTestSupport.h"
#include "MEMPRO.h"
#include "TOLMODB.h"
#include "TestSupport.h"

using dbtest::CreateType;
using dbtest::DbFixture;
using dbtest::FieldSpec;

namespace {

// Each test starts from the database that `SchemaTest::SetUp` fills: a type Item with six kinds of
// field and four records, and a type Other that stands by. Edits go through the schema calls, and
// `recordsOf` and `dbtest::DescribeSchema` turn what is stored into text, so that a whole type or
// schema compares as one value. `EditTest` runs every entry of `editCases` twice, once undisturbed
// and once with a failure injected at step 1, 2, 3 and so on. Most tests end in
// `expectSurvivesReopen`, which replaces the handle `h`, so later calls must read the member again
// and not a saved copy.
constexpr SHORT S = DbFieldShort, L = DbFieldLong, D = DbFieldDouble, T = DbFieldString, B = DbFieldBytes;
constexpr SHORT Unique = DbKeyUnique, Keyed = DbKeyKeyed, None = DbKeyNone;

// Every record of a type: name -> "field=elements|..." in attribute order, each element as
// text.
using Records = std::map<std::string, std::string>;

// An unknown type gives an empty map, just as a type without records does. That lets
// `expectSurvivesReopen` run after Item or Other has been renamed or deleted, but a test that
// needs the type to exist must check the size or the type as well.
Records recordsOf(SHORT h, const char *typeName)
{
    Records records;
    RECORDTYPEREC *rt = nullptr;
    if (DbFindRecordTypeByName(h, typeName, &rt) != RtnOk)
        return records;
    SHORT index = 0;
    String name = nullptr;
    std::vector<std::string> names;
    // The lookup moves `index` on by itself, and each name it hands out is the caller's to free.
    // All names are gathered before any value is loaded, so the walk by index is over when the
    // loads begin.
    while (DbFindRecordNameByIndex(h, typeName, &index, &name) == RtnOk) {
        names.emplace_back(name);
        MemFree(name);
    }
    for (const std::string &n : names) {
        std::string values;
        SHORT f = 0, passed = 0;
        FIELDREC *field = nullptr;
        // The walk ends when the lookup fails or leaves a negative index, whichever comes first.
        while (f >= 0 && DbFindFieldByIndex(rt, &f, &passed, &field) == RtnOk) {
            void *list = nullptr;
            values += std::string(field->name) + "=";
            // Every field is read as text whatever its data type, so numbers, texts and bytes
            // share one format: apple's codes 1, 2 and 3 become "codes=1,2,3|". A failed load is
            // written into the result instead of ending the walk, so a lost value shows up as a
            // difference in the comparison.
            if (DbLoadValueArray(h, typeName, n.c_str(), field->name, DataTstring, &list, 0) == RtnOk) {
                for (MemIndex i = 0; i < MemListCount(list); ++i)
                    values += std::string(i ? "," : "") + static_cast<String *>(list)[i];
                // Frees the strings as well as the list that holds them.
                MemListFreeFree(list);
            } else {
                values += "<unreadable>";
            }
            values += "|";
        }
        records[n] = values;
    }
    return records;
}

class SchemaTest : public DbFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first because `dir`, used on the next line, belongs to it.
        DbFixture::SetUp();
        path = dir.path("schema");
        ASSERT_EQ(DbOpen(path.c_str(), 0, &h), RtnOk);
        // The defaults matter later: 5 for count, "none" for label and 9 for each of the three
        // codes are what new records, added fields and added array elements are expected to hold.
        // The price, note and raw fields have none and read as 0 or empty.
        item = CreateType(h, "Item", nullptr,
                          {{"count", S, 2, 0, Keyed, "5"},
                           {"price", D, 8, 0, None},
                           {"label", T, 10, 0, None, "none"},
                           {"codes", L, 4, 3, None, "9"},
                           {"note", T, 0, 0, None},
                           {"raw", B, 4, 0, None}});
        ASSERT_NE(item, nullptr);
        // Other is the bystander: edits of Item must leave its one record alone. Its single field
        // also serves the test that deletes the only field of a type.
        other = CreateType(h, "Other", nullptr, {{"x", S, 2, 0, None}});
        ASSERT_NE(other, nullptr);
        struct Row {
            const char *name;
            std::int16_t count;
            double price;
            const char *label;
            std::int32_t codes[3];
            const char *note;
        };
        // The values are picked for the edits. Apple and cherry share the count 3, so count cannot
        // become unique, while the four labels differ, so label can. The price 1e10 and the code
        // 70000 do not fit a short, and banana's note is longer than label's ten bytes. The
        // literal "\x01" "control" is split because a hex escape takes in every hex digit that
        // follows, and the c would become part of it.
        const Row rows[] = {
            {"apple", 3, 1.5, "red", {1, 2, 3}, "crisp"},
            {"banana", 12, -0.25, "yellow", {4, 5, 6}, "a longer note than ten characters"},
            {"cherry", 3, 1e10, "dark red", {-7, 0, 70000}, ""},
            {"\x01" "control", 1, 0, "hidden", {0, 0, 0}, "sorts below a blank"},
        };
        for (const Row &r : rows) {
            // No record is created beforehand: saving a value under a new name makes the record,
            // as the count of four below confirms. The last argument is the address of the value,
            // which for a text means the address of the pointer.
            ASSERT_EQ(DbSaveValue(h, "Item", r.name, "count", 0, DataTshort, &r.count), RtnOk);
            ASSERT_EQ(DbSaveValue(h, "Item", r.name, "price", 0, DataTdouble, &r.price), RtnOk);
            ASSERT_EQ(DbSaveValue(h, "Item", r.name, "label", 0, DataTstring, &r.label), RtnOk);
            for (SHORT e = 0; e < 3; ++e)
                ASSERT_EQ(DbSaveValue(h, "Item", r.name, "codes", e, DataTlong, &r.codes[e]), RtnOk);
            ASSERT_EQ(DbSaveValue(h, "Item", r.name, "note", 0, DataTstring, &r.note), RtnOk);
            const char *raw = "AB";
            ASSERT_EQ(DbSaveValue(h, "Item", r.name, "raw", 0, DataTstring, &raw), RtnOk);
        }
        ASSERT_EQ(DbCreateRecord(h, "Other", "o1", nullptr), RtnOk);
        before = recordsOf(h, "Item");
        ASSERT_EQ(before.size(), 4u);
        schemaBefore = dbtest::DescribeSchema(h);
    }

    void TearDown() override
    {
        // Disarmed first, so that a countdown still running cannot make the base fixture's own
        // teardown fail.
        dbi::SetFailureCountdown(0);
        DbFixture::TearDown();
    }

    // The status is dropped on purpose: nullptr is the answer for a type that does not exist, and
    // tests compare with it.
    RECORDTYPEREC *type(const char *name)
    {
        RECORDTYPEREC *rt = nullptr;
        DbFindRecordTypeByName(h, name, &rt);
        return rt;
    }

    // Close, reopen, and the schema and records of every type must be as they were.
    void expectSurvivesReopen()
    {
        // Everything is read before the close, so the comparison is between what memory held and
        // what the files give back. An ASSERT that fails in here leaves only this helper; the
        // calling test goes on.
        std::string schema = dbtest::DescribeSchema(h);
        Records items = recordsOf(h, "Item"), others = recordsOf(h, "Other");
        // Makes this database the current one before the checker runs.
        ASSERT_EQ(DbOpenHandle(h), RtnOk);
        EXPECT_TRUE(dbtest::Checked(dir, "SCHEMA"));
        ASSERT_EQ(DbClose(h), RtnOk);
        // The registry does not reuse handles, so the reopened database gets a new one and `h`
        // must be overwritten.
        ASSERT_EQ(DbOpen(path.c_str(), 0, &h), RtnOk);
        EXPECT_EQ(dbtest::DescribeSchema(h), schema);
        EXPECT_EQ(recordsOf(h, "Item"), items);
        EXPECT_EQ(recordsOf(h, "Other"), others);
        ASSERT_EQ(DbOpenHandle(h), RtnOk);
        EXPECT_TRUE(dbtest::Checked(dir, "SCHEMA"));
    }

    std::string value(const char *record, const char *field)
    {
        std::string all = recordsOf(h, "Item")[record];
        std::string key = std::string(field) + "=";
        // The key is compared only at the start of an entry and includes the equals sign, so
        // "label=" does not match "label2=". The step to the next entry relies on each entry
        // ending in a bar, which also means that test values must not contain one.
        for (std::size_t at = 0; at < all.size();) {
            std::size_t end = all.find('|', at);
            if (all.compare(at, key.size(), key) == 0)
                return all.substr(at + key.size(), end - at - key.size());
            at = end + 1;
        }
        return "<none>";
    }

    std::string path;
    SHORT h = 0;
    // These pointers date from `SetUp`. Edits that take the address of a type pointer are given a
    // local copy, so the member keeps its value for comparison; after a rebuild or a reopen, look
    // the type up again with `type`.
    RECORDTYPEREC *item = nullptr;
    RECORDTYPEREC *other = nullptr;
    Records before;
    std::string schemaBefore;
};

// ---- Every edit on a type with records ----------------------------------------------------

struct EditCase {
    const char *name;
    // The handle is a parameter because the table is static and outlives every fixture, while each
    // test has its own `h`.
    std::function<RtnStatus(SHORT h)> edit;
    // record -> field -> expected elements after the edit ("-" for a field that is gone)
    std::vector<std::tuple<const char *, const char *, const char *>> expected;
};

// The parameter is an index into `editCases`, which keeps it a plain int.
class EditTest : public SchemaTest, public ::testing::WithParamInterface<int> {};

// A static inside a function is built on first use. The suite below asks for the number of cases
// while the program's globals are still being initialised, so a global table might not be ready by
// then.
std::vector<EditCase> &editCases()
{
    // The expected values show the rules of conversion. A text size counts the terminator, so
    // label cut to 4 turns "yellow" into "yel". Codes grown from 3 to 5 elements gets the default
    // twice, "1,2,3,9,9", and shrunk to 2 it loses its last element.
    static std::vector<EditCase> cases = {
        {"AddField",
         [](SHORT h) {
             FIELDREC *f = dbtest::MakeField({"extra", S, 2, 0, None, "5"});
             RECORDTYPEREC *rt = nullptr;
             DbFindRecordTypeByName(h, "Item", &rt);
             RtnStatus r = DbAddField(h, &rt, f);
             // The field record stays the caller's whether or not the edit succeeds, so it is
             // freed on both paths.
             DbFreeFieldRec(f);
             return r;
         },
         {{"apple", "extra", "5"}, {"banana", "extra", "5"}, {"\x01" "control", "extra", "5"}, {"apple", "count", "3"}}},
        {"CopyField",
         [](SHORT h) {
             RECORDTYPEREC *rt = nullptr;
             DbFindRecordTypeByName(h, "Item", &rt);
             // Only the definition is copied, not the values: apple's label is "red", yet its
             // label2 holds the default "none".
             return DbCopyField(h, &rt, "label", "label2");
         },
         {{"apple", "label2", "none"}, {"apple", "label", "red"}}},
        {"DeleteField",
         [](SHORT h) {
             RECORDTYPEREC *rt = nullptr;
             DbFindRecordTypeByName(h, "Item", &rt);
             return DbDeleteField(h, &rt, "price");
         },
         {{"apple", "price", "-"}, {"banana", "note", "a longer note than ten characters"}, {"cherry", "codes", "-7,0,70000"}}},
        {"KeyType",
         [](SHORT h) { return DbModifyKeyType(h, "Item", "label", DbKeyUnique); },
         {{"apple", "label", "red"}, {"banana", "label", "yellow"}}},
        {"DataTypeLongToString",
         [](SHORT h) {
             SHORT size = 0;
             RtnStatus r = DbModifyDataType(h, "Item", "codes", DbFieldString, &size);
             // The call reports the new element size. Twelve bytes hold the longest text of a
             // 32-bit number, "-2147483648" with 11 characters, and its terminator. A wrong size
             // is turned into an error so that the test sees it as a failed edit.
             return r == RtnOk && size == 12 ? RtnOk : RtnError;
         },
         {{"apple", "codes", "1,2,3"}, {"cherry", "codes", "-7,0,70000"}}},
        {"DataTypeDoubleToShort",
         [](SHORT h) {
             SHORT size = 0;
             // Fractions are cut towards zero, so 1.5 gives 1 and -0.25 gives 0, and a value out
             // of range stops at the limit: 1e10 gives 32767.
             return DbModifyDataType(h, "Item", "price", DbFieldShort, &size);
         },
         {{"apple", "price", "1"}, {"banana", "price", "0"}, {"cherry", "price", "32767"}}},
        {"DataSize",
         [](SHORT h) { return DbModifyDataSize(h, "Item", "label", 4); },
         {{"apple", "label", "red"}, {"banana", "label", "yel"}, {"cherry", "label", "dar"}}},
        {"DataSizeToVariable",
         [](SHORT h) { return DbModifyDataSize(h, "Item", "label", 0); },
         {{"banana", "label", "yellow"}, {"cherry", "label", "dark red"}}},
        {"ArraySizeGrows",
         [](SHORT h) { return DbModifyArraySize(h, "Item", "codes", 5); },
         {{"apple", "codes", "1,2,3,9,9"}, {"cherry", "codes", "-7,0,70000,9,9"}}},
        {"ArraySizeShrinks",
         [](SHORT h) { return DbModifyArraySize(h, "Item", "codes", 2); },
         {{"apple", "codes", "1,2"}, {"banana", "codes", "4,5"}}},
    };
    return cases;
}

TEST_P(EditTest, KeepsEveryRecordAndConvertsItsValues)
{
    const EditCase &c = editCases()[static_cast<std::size_t>(GetParam())];
    SCOPED_TRACE(c.name);
    ASSERT_EQ(DbOpenHandle(h), RtnOk);
    ASSERT_EQ(c.edit(h), RtnOk);
    Records after = recordsOf(h, "Item");
    ASSERT_EQ(after.size(), before.size());
    for (const auto &[name, values] : before)
        EXPECT_EQ(after.count(name), 1u) << name;
    for (const auto &[record, field, expected] : c.expected) {
        std::string got = value(record, field);
        // The table's "-" is translated into what `value` returns for a field that is gone.
        EXPECT_EQ(got, std::string(expected) == "-" ? "<none>" : expected) << record << "." << field;
    }
    // No type may remain under this name, which ordinary creation and renaming are refused as
    // well.
    EXPECT_EQ(type(DbNewRecordTypeName), nullptr);
    EXPECT_EQ(recordsOf(h, "Other").size(), 1u);
    expectSurvivesReopen();
}

// Each round makes the same edit with the failure one step later. This works on a single database
// because a failed edit must leave exactly the starting state, which the round itself verifies.
// The loop ends when the edit finishes before the countdown does, or succeeds in spite of the
// failure.
TEST_P(EditTest, AFailureAtAnyStepLosesNothing)
{
    const EditCase &c = editCases()[static_cast<std::size_t>(GetParam())];
    SCOPED_TRACE(c.name);
    Records expectedAfter;
    int failures = 0;
    for (int n = 1; n < 400; ++n) {
        // Done before arming, so that switching to the database uses up none of the counted steps.
        ASSERT_EQ(DbOpenHandle(h), RtnOk);
        dbi::SetFailureCountdown(n);
        RtnStatus r = c.edit(h);
        // Read before the countdown is set again, and the countdown is cleared before any checks,
        // so that reading the records cannot be hit by an injected failure.
        bool injected = dbi::FailuresInjected() > 0;
        dbi::SetFailureCountdown(0);
        if (!injected) {
            ASSERT_EQ(r, RtnOk) << "step " << n;
            break;
        }
        ++failures;
        Records now = recordsOf(h, "Item");
        if (r == RtnOk) {
            // Failed after the commit: only garbage was left behind.
            EXPECT_EQ(now.size(), before.size()) << "step " << n;
        } else {
            EXPECT_EQ(now, before) << "step " << n;
            EXPECT_EQ(dbtest::DescribeSchema(h), schemaBefore) << "step " << n;
        }
        EXPECT_EQ(type(DbNewRecordTypeName), nullptr) << "step " << n;
        // The edit has been made, so another round would start from a changed schema and could not
        // be compared with `before`.
        if (r == RtnOk)
            break;
    }
    // Guards against an empty success: if the injection never fired, the loop would end in its
    // first round without having tested anything.
    EXPECT_GT(failures, 3);
    EXPECT_EQ(recordsOf(h, "Item").size(), before.size());
    expectSurvivesReopen();
}

// The range excludes its end, so the indices run from 0 to one less than the number of cases.
INSTANTIATE_TEST_SUITE_P(Edits, EditTest, ::testing::Range(0, static_cast<int>(editCases().size())),
                         [](const ::testing::TestParamInfo<int> &info) {
                             // googletest accepts only letters, digits and underscores in these
                             // names and wants each one once, which binds the names in the table.
                             return std::string(editCases()[static_cast<std::size_t>(info.param)].name);
                         });

// ---- Conversions of data types -----------------------------------------------------------------

struct ConversionRow {
    SHORT from;
    SHORT size;  // the field's element size before
    const char *stored;  // written as text
    SHORT to;
    SHORT newSize;
    const char *read;  // read as text after
};

TEST_F(SchemaTest, EveryDataTypeConvertsIntoEveryOther)
{
    // Numbers turn into bytes in memory order, low byte first: 16961 is 0x4241, the bytes 41 and
    // 42, "AB". "ABCD" saved into four bytes keeps "ABC" and a terminator, hence 0x434241 =
    // 4407873 as a long; the same bits padded to eight bytes make the tiny double 2.17778e-317. A
    // long put into a short wraps, 70000 - 65536 = 4464, whereas a double stops at the limit, 1e12
    // giving 2147483647. Text yields its leading number, so "42abc" gives 42.
    const ConversionRow rows[] = {
        {S, 2, "123", L, 4, "123"},        {S, 2, "-123", D, 8, "-123"},    {S, 2, "123", T, 7, "123"},
        {S, 2, "16961", B, 2, "AB"},       {L, 4, "70000", S, 2, "4464"},   {L, 4, "-70000", D, 8, "-70000"},
        {L, 4, "123", T, 12, "123"},       {L, 4, "4407873", B, 4, "ABC"},  {D, 8, "-2.7", S, 2, "-2"},
        {D, 8, "1e12", L, 4, "2147483647"}, {D, 8, "-1.23457e+308", T, 14, "-1.23457e+308"},
        {D, 8, "0", B, 8, ""},             {T, 10, "42abc", S, 2, "42"},    {T, 10, "-9", L, 4, "-9"},
        {T, 10, "2.5e3", D, 8, "2500"},    {T, 10, "text", B, 10, "text"},  {B, 4, "AB", S, 2, "16961"},
        {B, 4, "ABCD", L, 4, "4407873"}, {B, 4, "AB", T, 4, "AB"},       {B, 4, "ABCD", T, 4, "ABC"},
        {B, 4, "ABCD", D, 8, "2.17778e-317"},
    };
    int i = 0;
    for (const ConversionRow &row : rows) {
        // Every row gets a type of its own, so no conversion starts from the result of another.
        std::string typeName = "Conv" + std::to_string(i++);
        SCOPED_TRACE(typeName + " " + row.stored + " -> " + std::to_string(row.to));
        ASSERT_NE(CreateType(h, typeName.c_str(), nullptr, {{"v", row.from, row.size, 0, None}}), nullptr);
        ASSERT_EQ(DbSaveValue(h, typeName.c_str(), "r", "v", 0, DataTstring, &row.stored), RtnOk);
        // No valid size is negative, so a call that forgot to report the size would be noticed.
        SHORT size = -1;
        ASSERT_EQ(DbModifyDataType(h, typeName.c_str(), "v", row.to, &size), RtnOk);
        EXPECT_EQ(size, row.newSize);
        String text = nullptr;
        ASSERT_EQ(DbLoadValue(h, typeName.c_str(), "r", "v", 0, DataTstring, &text, 0), RtnOk);
        EXPECT_STREQ(text ? text : "", row.read);
        MemFree(text);
    }
    SHORT size = 0;
    // Conv0 is the type of the first row, which that row turned from short into long. The size is
    // reported even though nothing changes.
    EXPECT_EQ(DbModifyDataType(h, "Conv0", "v", L, &size), RtnOk);  // already long: nothing to do
    EXPECT_EQ(size, 4);
    EXPECT_EQ(DbModifyDataType(h, "Conv0", "v", 6, &size), RtnError);
    EXPECT_TRUE(dbtest::Checked(dir, "SCHEMA"));
}

// ---- Refusals -----------------------------------------------------------------------------------

TEST_F(SchemaTest, EditsThatCannotBeMadeChangeNothing)
{
    // A unique key that the values break: the type and its records stay.
    EXPECT_EQ(DbModifyKeyType(h, "Item", "count", DbKeyUnique), RtnError);  // apple and cherry share 3
    // The value 7 is not accepted as a key type. Note the difference below: setting the key type a
    // field already has succeeds, while setting the default it already has is an error.
    EXPECT_EQ(DbModifyKeyType(h, "Item", "count", 7), RtnError);
    EXPECT_EQ(DbModifyKeyType(h, "Item", "count", DbKeyKeyed), RtnOk);       // equal: nothing to do
    EXPECT_EQ(DbRenameRecordType(h, "Item", "Other"), RtnError);
    EXPECT_EQ(DbRenameRecordType(h, "Item", "Item"), RtnError);
    EXPECT_EQ(DbRenameRecordType(h, "Missing", "New"), RtnError);
    EXPECT_EQ(DbRenameRecordType(h, "Item", DbNewRecordTypeName), RtnError);
    EXPECT_EQ(DbRenameField(h, "Item", "count", "price"), RtnError);
    EXPECT_EQ(DbModifyDefaultVal(h, "Item", "count", "5"), RtnError);  // the same default
    EXPECT_EQ(DbModifyDefaultVal(h, "Item", "price", ""), RtnError);   // none to remove
    EXPECT_EQ(DbModifyDataSize(h, "Item", "count", 4), RtnError);       // only texts and bytes
    EXPECT_EQ(DbModifyDataSize(h, "Item", "label", -1), RtnError);
    EXPECT_EQ(DbModifyArraySize(h, "Item", "note", 3), RtnError);       // a variable size
    EXPECT_EQ(DbModifyArraySize(h, "Item", "codes", -1), RtnError);
    // The calls below take the address of the type pointer, and the check after them shows that a
    // refused edit leaves the caller's pointer as it was.
    RECORDTYPEREC *rt = item;
    EXPECT_EQ(DbCopyField(h, &rt, "label", "count"), RtnError);
    EXPECT_EQ(DbDeleteField(h, &rt, "missing"), RtnError);
    FIELDREC *bad = dbtest::MakeField({"bad", S, 3, 0, None});  // a short of 3 bytes
    EXPECT_EQ(DbAddField(h, &rt, bad), RtnError);
    DbFreeFieldRec(bad);
    EXPECT_EQ(rt, item);
    EXPECT_EQ(dbtest::DescribeSchema(h), schemaBefore);
    EXPECT_EQ(recordsOf(h, "Item"), before);
    EXPECT_EQ(CreateType(h, "Item", nullptr, {{"y", S, 2, 0, None}}), nullptr);
    EXPECT_EQ(CreateType(h, DbNewRecordTypeName, nullptr, {{"y", S, 2, 0, None}}), nullptr);
    expectSurvivesReopen();
}

// While Derived is built on Item, Item can be neither deleted nor rebuilt, and names must not
// clash in either direction. Once Derived is deleted, the same change of the array size that was
// refused goes through.
TEST_F(SchemaTest, BaseTypesAreNeitherDeletedNorRebuilt)
{
    RECORDTYPEREC *derived = CreateType(h, "Derived", item, {{"own", L, 4, 0, None, "11"}});
    ASSERT_NE(derived, nullptr);
    ASSERT_EQ(DbCreateRecord(h, "Derived", "d1", nullptr), RtnOk);
    EXPECT_EQ(DbDeleteRecordType(h, "Item"), RtnError);
    EXPECT_EQ(DbModifyArraySize(h, "Item", "codes", 4), RtnError);
    RECORDTYPEREC *rt = item;
    EXPECT_EQ(DbDeleteField(h, &rt, "price"), RtnError);
    // A derived type may not take a name its base has.
    EXPECT_EQ(DbRenameField(h, "Derived", "own", "count"), RtnError);
    EXPECT_EQ(DbRenameField(h, "Item", "count", "own"), RtnError);
    EXPECT_EQ(recordsOf(h, "Item"), before);
    // The derived type itself can be rebuilt: its records keep their base fields.
    rt = derived;
    FIELDREC *f = dbtest::MakeField({"more", T, 6, 0, None, "m"});
    ASSERT_EQ(DbAddField(h, &rt, f), RtnOk);
    DbFreeFieldRec(f);
    // A derived record lists the fields of its base first, then its own. All values are defaults
    // here because d1 was created without any being saved, and the added field arrives with its
    // default "m".
    EXPECT_EQ(recordsOf(h, "Derived")["d1"],
              "count=5|price=0|label=none|codes=9,9,9|note=|raw=|own=11|more=m|");
    ASSERT_EQ(DbDeleteRecordType(h, "Derived"), RtnOk);
    EXPECT_EQ(DbModifyArraySize(h, "Item", "codes", 4), RtnOk);
    expectSurvivesReopen();
}

TEST_F(SchemaTest, TypesAreCopiedRenamedAndDeleted)
{
    ASSERT_EQ(DbCopyRecordType(h, "Item", "Copy"), RtnOk);
    // Copying a type takes its definition only, never its records.
    EXPECT_EQ(recordsOf(h, "Copy").size(), 0u);
    // Both names have four letters, so cutting four characters from each description removes the
    // name and leaves the fields to compare.
    EXPECT_EQ(dbtest::Describe(type("Copy")).substr(4), dbtest::Describe(type("Item")).substr(4));
    ASSERT_EQ(DbRenameRecordType(h, "Item", "Zebra"), RtnOk);
    EXPECT_EQ(type("Item"), nullptr);
    ASSERT_NE(type("Zebra"), nullptr);
    std::vector<std::string> names;
    SHORT index = 0;
    RECORDTYPEREC *rt = nullptr;
    while (DbFindRecordTypeByIndex(h, &index, &rt) == RtnOk)
        names.emplace_back(rt->name);
    // The index follows the order of names, so renaming Item to Zebra moves the type from before
    // Other to the end.
    EXPECT_EQ(names, (std::vector<std::string>{"Copy", "Other", "Zebra"}));
    EXPECT_EQ(recordsOf(h, "Zebra"), before);
    ASSERT_EQ(DbRenameField(h, "Zebra", "label", "aaa"), RtnOk);
    ASSERT_EQ(DbModifyDefaultVal(h, "Zebra", "aaa", "fresh"), RtnOk);
    // An empty text removes the default, which is why the new record below reads count=0 and not
    // 5. Existing records keep their values when a default changes.
    ASSERT_EQ(DbModifyDefaultVal(h, "Zebra", "count", ""), RtnOk);
    ASSERT_EQ(DbCreateRecord(h, "Zebra", "new", nullptr), RtnOk);
    EXPECT_EQ(recordsOf(h, "Zebra")["new"], "count=0|price=0|aaa=fresh|codes=9,9,9|note=|raw=|");
    // `replace` works on the stored text itself, so from here on `before` holds apple with the
    // renamed field and no longer matches the state after `SetUp`.
    EXPECT_EQ(recordsOf(h, "Zebra")["apple"], before["apple"].replace(before["apple"].find("label"), 5, "aaa"));
    expectSurvivesReopen();
    ASSERT_EQ(DbDeleteRecordType(h, "Zebra"), RtnOk);
    EXPECT_EQ(type("Zebra"), nullptr);
    EXPECT_EQ(DbDeleteRecordType(h, "Zebra"), RtnError);
    ASSERT_EQ(DbDeleteRecordType(h, "Copy"), RtnOk);
    ASSERT_EQ(DbDeleteRecordType(h, "Other"), RtnOk);
    // The key search below acts on the current database, not on a handle.
    ASSERT_EQ(DbOpenHandle(h), RtnOk);
    EXPECT_EQ(btSearchKey("DbRecordTypeArray"), 0);  // absent with no types
    expectSurvivesReopen();
    EXPECT_EQ(dbtest::DescribeSchema(h), "");
}

// With no field left, a record is nothing but its name: o1 must still be listed, with an empty
// text for its values.
TEST_F(SchemaTest, DeletingTheOnlyFieldKeepsTheRecordsByName)
{
    RECORDTYPEREC *rt = other;
    ASSERT_EQ(DbDeleteField(h, &rt, "x"), RtnOk);
    EXPECT_EQ(rt->fieldCount, 0);
    EXPECT_EQ(recordsOf(h, "Other"), (Records{{"o1", ""}}));
    expectSurvivesReopen();
}

TEST_F(SchemaTest, TextEditsSurviveFailuresAtAnyStep)
{
    // The order matters: the third edit uses the name that the second one gives. The lambdas read
    // `h` through the fixture at each call, so they follow the handle when the loop reopens the
    // database.
    const std::function<RtnStatus()> edits[] = {
        [&] { return DbRenameRecordType(h, "Item", "Aardvark"); },
        [&] { return DbRenameField(h, "Other", "x", "renamed"); },
        [&] { return DbModifyDefaultVal(h, "Other", "renamed", "1234"); },
        [&] { return DbCopyRecordType(h, "Other", "Third"); },
    };
    int which = 0;
    for (const auto &edit : edits) {
        SCOPED_TRACE(which++);
        std::string schema = dbtest::DescribeSchema(h);
        for (int n = 1; n < 100; ++n) {
            ASSERT_EQ(DbOpenHandle(h), RtnOk);
            dbi::SetFailureCountdown(n);
            RtnStatus r = edit();
            bool injected = dbi::FailuresInjected() > 0;
            dbi::SetFailureCountdown(0);
            // An edit that succeeds despite an injected failure has been made, and repeating it
            // would be refused or change the schema again, so the loop ends here too.
            if (!injected || r == RtnOk) {
                ASSERT_EQ(r, RtnOk);
                break;
            }
            EXPECT_EQ(dbtest::DescribeSchema(h), schema) << n;
            // What memory says is what the files say.
            ASSERT_EQ(DbClose(h), RtnOk);
            // The reopen is the real test of a failed edit: memory may look untouched while a
            // half-written change waits in the files. It also gives the next round the same
            // starting point.
            ASSERT_EQ(DbOpen(path.c_str(), 0, &h), RtnOk);
            EXPECT_EQ(dbtest::DescribeSchema(h), schema) << n;
        }
        // Proves that the edit did take effect in the end, since an edit that did nothing would
        // pass all the checks above.
        EXPECT_NE(dbtest::DescribeSchema(h), schema);
    }
    EXPECT_EQ(recordsOf(h, "Aardvark"), before);
    expectSurvivesReopen();
}

}  // namespace
