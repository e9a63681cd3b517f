// Tests of user databases: creation and opening by path, the stored schema, record types
// with a base, values of every data type through every view, arrays, defaults, records,
// and deleting, copying and renaming whole databases.
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CDM_DICT.h"
#include "DbSchemaBuilder.h"
#include "DbTestSupport.h"
#include "MEMPRO.h"
#include "TOLMODB.h"
#include "TestSupport.h"

using dbtest::Bytes;
using dbtest::CreateType;
using dbtest::DbFixture;
using dbtest::FieldSpec;

namespace {

constexpr SHORT S = DbFieldShort, L = DbFieldLong, D = DbFieldDouble, T = DbFieldString, B = DbFieldBytes;
constexpr SHORT Unique = DbKeyUnique, Keyed = DbKeyKeyed, None = DbKeyNone;

class UserTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        path = dir.path("user");
        ASSERT_EQ(DbOpen(path.c_str(), 0, &h), RtnOk);
    }

    // Person: every data type, fixed and variable, scalar and array; Employee derives.
    void makePeople()
    {
        person = CreateType(h, "Person", nullptr,
                            {{"age", S, 2, 0, Keyed, "18"},
                             {"id", L, 4, 0, Keyed},
                             {"height", D, 8, 0, None, "1.75", "in metres"},
                             {"nick", T, 12, 0, None, "none"},
                             {"bio", T, 0, 0, None},
                             {"tag", B, 4, 0, None},
                             {"blob", B, 0, 0, None},
                             {"scores", L, 4, 5, None, "7"},
                             {"words", T, 8, 3, None, "w"},
                             {"many", S, 2, 40, None}},
                            "people");
        ASSERT_NE(person, nullptr);
        employee = CreateType(h, "Employee", person, {{"salary", D, 8, 0, None, "1000"}, {"dept", T, 20, 0, Keyed}});
        ASSERT_NE(employee, nullptr);
    }

    std::string loadText(const char *type, const char *record, const char *field, SHORT element = 0)
    {
        String text = nullptr;
        if (DbLoadValue(h, type, record, field, element, DataTstring, &text, 0) != RtnOk)
            return "<failed>";
        std::string result = text ? text : "";
        MemFree(text);
        return result;
    }

    std::string path;
    SHORT h = 0;
    RECORDTYPEREC *person = nullptr;
    RECORDTYPEREC *employee = nullptr;
};

TEST_F(UserTest, NewDatabaseHoldsOnlyItsVersion)
{
    ASSERT_EQ(DbOpenHandle(h), RtnOk);
    auto keys = dbtest::Keys();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].first, "DbVersion");
    std::uint8_t version[4] = {};
    LONG length = 0;
    ASSERT_EQ(btReadRec(keys[0].second, version, sizeof version, &length), 1);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(GetI16(version), 100);
    SHORT index = 0;
    RECORDTYPEREC *rt = nullptr;
    EXPECT_EQ(DbFindRecordTypeByIndex(h, &index, &rt), RtnError);
    for (const char *e : {".idx", ".dfn", ".dat", ".inf"})
        EXPECT_TRUE(dbtest::Exists(dir.file(std::string("USER") + e)) || dbtest::Exists(dir.file(std::string("user") + e)));
}

TEST_F(DbFixture, OpenCutsTheExtensionOfTheLastComponentOnly)
{
    std::string sub = dir.native() + "/v1.2";
    ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
    SHORT h = 0;
    ASSERT_EQ(DbOpen(dir.path("v1.2\\data.db").c_str(), 0, &h), RtnOk);
    EXPECT_TRUE(dbtest::Exists(sub + "/data.idx"));  // the caller's spelling
    EXPECT_TRUE(dbtest::Exists(sub + "/data.dat"));
    EXPECT_FALSE(dbtest::Exists(dir.native() + "/v1.idx"));
    SHORT again = 0;
    ASSERT_EQ(DbOpen(dir.path("v1.2\\data.other").c_str(), 0, &again), RtnOk);
    SHORT index = 0;
    RECORDTYPEREC *rt = nullptr;
    EXPECT_EQ(DbFindRecordTypeByIndex(again, &index, &rt), RtnError);  // the same, still empty database
    EXPECT_EQ(again, h);
    EXPECT_EQ(DbOpen("", 0, &h), RtnError);
    EXPECT_EQ(DbOpen(nullptr, 0, &h), RtnError);
}

TEST_F(UserTest, SchemaWithABaseSurvivesCloseAndReopen)
{
    makePeople();
    std::string before = dbtest::DescribeSchema(h);
    EXPECT_EQ(before,
              "Employee[-] base Person: salary(3,8,0,3,0,\"1000\",-) dept(4,20,0,2,1,-,-)\n"
              "Person[people] base -: age(1,2,0,2,0,\"18\",-) id(2,4,0,2,1,-,-) height(3,8,0,3,2,\"1.75\",\"in metres\") "
              "nick(4,12,0,3,3,\"none\",-) bio(4,0,0,3,4,-,-) tag(5,4,0,3,5,-,-) blob(5,0,0,3,6,-,-) "
              "scores(2,4,5,3,7,\"7\",-) words(4,8,3,3,8,\"w\",-) many(1,2,40,3,9,-,-)\n");
    ASSERT_EQ(DbClose(h), RtnOk);
    ASSERT_EQ(DbOpen(path.c_str(), 0, &h), RtnOk);
    EXPECT_EQ(dbtest::DescribeSchema(h), before);
    RECORDTYPEREC *emp = nullptr;
    ASSERT_EQ(DbFindRecordTypeByName(h, "Employee", &emp), RtnOk);
    ASSERT_NE(emp->base, nullptr);
    EXPECT_STREQ(emp->base->name, "Person");
    EXPECT_TRUE(dbtest::Checked(dir, "user"));

    // Attribute indexes: the name is 0, the base's fields come first.
    struct Lookup {
        const char *field;
        SHORT attribute;
    };
    const Lookup lookups[] = {{"age", 1}, {"many", 10}, {"salary", 11}, {"dept", 12}};
    for (const auto &l : lookups) {
        SHORT attribute = 0, count = 0;
        FIELDREC *f = nullptr;
        ASSERT_EQ(DbFindFieldByName(emp, l.field, &attribute, &count, &f), RtnOk) << l.field;
        EXPECT_EQ(attribute, l.attribute) << l.field;
        EXPECT_EQ(count, 13);
        EXPECT_STREQ(f->name, l.field);
    }
    EXPECT_EQ(DbFindFieldByName(emp->base, "salary", nullptr, nullptr, nullptr), RtnError);

    std::vector<std::string> order;
    SHORT index = 0, passed = 0;
    FIELDREC *f = nullptr;
    while (index >= 0 && DbFindFieldByIndex(emp, &index, &passed, &f) == RtnOk)
        order.push_back(f->name);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(passed, 12);
    EXPECT_EQ(order, (std::vector<std::string>{"age", "id", "height", "nick", "bio", "tag", "blob", "scores", "words",
                                               "many", "salary", "dept"}));
    VARR *pointers = nullptr;
    SHORT count = 0;
    ASSERT_EQ(DbGetFieldPtrs(emp, &pointers, &count), RtnOk);
    EXPECT_EQ(count, 13);
    EXPECT_EQ(*VarrAt<FIELDREC *>(pointers, 0), nullptr);
    EXPECT_STREQ((*VarrAt<FIELDREC *>(pointers, 12))->name, "dept");
    DbFreeFieldPtrs(pointers);

    SHORT type = 0, arraySize = 0;
    const std::pair<const char *, SHORT> types[] = {{"age", 2}, {"id", 4}, {"height", 6}, {"nick", 1}, {"tag", 9}};
    for (const auto &[field, expected] : types) {
        ASSERT_EQ(DbRetrieveFieldDataType(h, "Employee", field, &type, &arraySize), RtnOk);
        EXPECT_EQ(type, expected) << field;
    }
    ASSERT_EQ(DbRetrieveFieldDataType(h, "Person", "scores", &type, &arraySize), RtnOk);
    EXPECT_EQ(arraySize, 5);
    EXPECT_EQ(DbRetrieveFieldDataType(h, "Person", "nothing", &type, &arraySize), RtnError);
    EXPECT_EQ(type, 0);
}

TEST_F(UserTest, NewRecordsTakeTheDefaults)
{
    makePeople();
    LONG r = 0;
    ASSERT_EQ(DbCreateRecord(h, "Employee", "ann", &r), RtnOk);
    EXPECT_GT(r, 0);
    EXPECT_EQ(DbCreateRecord(h, "Employee", "ann", &r), RtnError);
    struct Expect {
        const char *field;
        SHORT element;
        const char *text;
    };
    const Expect defaults[] = {{"age", 0, "18"},   {"id", 0, "0"},      {"height", 0, "1.75"}, {"nick", 0, "none"},
                               {"bio", 0, ""},     {"scores", 0, "7"},  {"scores", 4, "7"},    {"words", 2, "w"},
                               {"many", 39, "0"},  {"salary", 0, "1000"}, {"dept", 0, ""}};
    for (const auto &e : defaults)
        EXPECT_EQ(loadText("Employee", "ann", e.field, e.element), e.text) << e.field << "[" << e.element << "]";
    // Writing to a record that does not exist creates it with the defaults.
    SHORT age = 40;
    ASSERT_EQ(DbSaveValue(h, "Person", "bob", "age", 0, DataTshort, &age), RtnOk);
    EXPECT_EQ(loadText("Person", "bob", "age"), "40");
    EXPECT_EQ(loadText("Person", "bob", "nick"), "none");
}

// One row: a field, what is written (type and value), and what is read back through every view.
struct ValueRow {
    const char *field;
    SHORT element;
    SHORT writeType;
    const char *written;  // as text; converted to the write type by the test
    const char *asText;
    double asNumber;
};

TEST_F(UserTest, ValuesRoundTripThroughEveryView)
{
    makePeople();
    const ValueRow rows[] = {
        {"age", 0, DataTshort, "123", "123", 123},             // fixed number, scalar
        {"age", 0, DataTstring, "-7", "-7", -7},               // text into a number
        {"id", 0, DataTlong, "2000000000", "2000000000", 2e9}, // 32 bits stay 32 bits
        {"id", 0, DataTdouble, "42.9", "42", 42},              // truncated toward zero
        {"height", 0, DataTdouble, "0.1", "0.1", 0.1},         // full precision
        {"height", 0, DataTchararray, "2.5", "2.5", 2.5},
        {"nick", 0, DataTstring, "abcdefghijklmnop", "abcdefghijk", 0},  // cut to 11 + zero
        {"nick", 0, DataTlong, "99", "99", 99},
        {"bio", 0, DataTstring, "a text far longer than sixty-three characters, kept whole in a variable field",
         "a text far longer than sixty-three characters, kept whole in a variable field", 0},
        {"tag", 0, DataTstring, "xyzzy", "xyz", 0},            // a byte string ends within 4
        {"blob", 0, DataTstring, "bytes", "bytes", 0},
        {"scores", 3, DataTlong, "-5", "-5", -5},              // fixed array element
        {"scores", 4, DataTshort, "12", "12", 12},
        {"words", 1, DataTstring, "sevenchars", "sevench", 0}, // array of fixed texts
        {"words", 2, DataTchararray, "ok", "ok", 0},
        {"many", 39, DataTshort, "-32768", "-32768", -32768},  // numbers in a variable attribute
        {"many", 0, DataTdouble, "3.99", "3", 3},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.field) + "[" + std::to_string(row.element) + "] = " + row.written);
        std::int16_t s = 0;
        std::int32_t l = 0;
        double d = 0;
        const char *text = row.written;
        const void *value = nullptr;
        switch (row.writeType) {
        case DataTshort: s = static_cast<std::int16_t>(std::stoi(row.written)), value = &s; break;
        case DataTlong: l = static_cast<std::int32_t>(std::stol(row.written)), value = &l; break;
        case DataTdouble: d = std::stod(row.written), value = &d; break;
        case DataTstring: value = &text; break;
        default: value = row.written; break;
        }
        ASSERT_EQ(DbSaveValue(h, "Employee", "rec", row.field, row.element, row.writeType, value), RtnOk);
        EXPECT_EQ(loadText("Employee", "rec", row.field, row.element), row.asText);
        char inline_[16] = {};
        ASSERT_EQ(DbLoadValue(h, "Employee", "rec", row.field, row.element, DataTchararray, inline_, sizeof inline_),
                  RtnOk);
        EXPECT_EQ(std::string(inline_), std::string(row.asText).substr(0, sizeof inline_ - 1));
        if (row.asNumber != 0) {
            double got = 0;
            std::int32_t gotLong = 0;
            std::int16_t gotShort = 0;
            ASSERT_EQ(DbLoadValue(h, "Employee", "rec", row.field, row.element, DataTdouble, &got, 0), RtnOk);
            EXPECT_DOUBLE_EQ(got, row.asNumber);
            ASSERT_EQ(DbLoadValue(h, "Employee", "rec", row.field, row.element, DataTlong, &gotLong, 0), RtnOk);
            EXPECT_EQ(gotLong, static_cast<std::int32_t>(row.asNumber));
            ASSERT_EQ(DbLoadValue(h, "Employee", "rec", row.field, row.element, DataTshort, &gotShort, 0), RtnOk);
            EXPECT_EQ(gotShort, static_cast<std::int16_t>(static_cast<std::int32_t>(row.asNumber)));
        }
    }
    // Reopened, the last values are there.
    ASSERT_EQ(DbClose(h), RtnOk);
    ASSERT_EQ(DbOpen(path.c_str(), 0, &h), RtnOk);
    EXPECT_EQ(loadText("Employee", "rec", "words", 1), "sevench");
    EXPECT_EQ(loadText("Employee", "rec", "many", 39), "-32768");
    EXPECT_TRUE(dbtest::Checked(dir, "user"));
}

TEST_F(UserTest, ElementsOutsideTheFieldAreRefused)
{
    makePeople();
    std::int32_t v = 9;
    EXPECT_EQ(DbSaveValue(h, "Person", "p", "scores", 5, DataTlong, &v), RtnError);
    EXPECT_EQ(DbSaveValue(h, "Person", "p", "age", 1, DataTlong, &v), RtnError);  // a scalar
    EXPECT_EQ(DbSaveValue(h, "Person", "p", "many", 40, DataTlong, &v), RtnError);
    EXPECT_EQ(DbSaveValue(h, "Person", "p", "scores", -1, DataTlong, &v), RtnError);
    ASSERT_EQ(DbSaveValue(h, "Person", "p", "scores", 4, DataTlong, &v), RtnOk);
    std::int32_t out = 77;
    EXPECT_EQ(DbLoadValue(h, "Person", "p", "scores", 5, DataTlong, &out, 0), RtnError);
    EXPECT_EQ(out, 0);  // cleared
    String text = NULL_CHARARRAY;
    EXPECT_EQ(DbLoadValue(h, "Person", "p", "bio", 1, DataTstring, &text, 0), RtnError);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(DbLoadValue(h, "Person", "nobody", "age", 0, DataTlong, &out, 0), RtnError);
    EXPECT_EQ(DbLoadValue(h, "Nothing", "p", "age", 0, DataTlong, &out, 0), RtnError);
    EXPECT_EQ(DbLoadValue(h, "Person", "p", "nothing", 0, DataTlong, &out, 0), RtnError);
    EXPECT_EQ(DbLoadValue(h + 50, "Person", "p", "age", 0, DataTlong, &out, 0), RtnError);
}

TEST_F(UserTest, ArraysAreWrittenAndReadWhole)
{
    makePeople();
    void *longs = MemListMalloc(DataTlong, 12, 0);
    for (std::int32_t i = 0; i < 12; ++i)
        MemListInsert(&longs, MemListMaxEntries, &i);
    ASSERT_EQ(DbSaveValueArray(h, "Person", "arr", "scores", longs), RtnOk);  // 12 into 5
    MemListFree(longs);
    void *read = nullptr;
    ASSERT_EQ(DbLoadValueArray(h, "Person", "arr", "scores", DataTlong, &read, 0), RtnOk);
    ASSERT_EQ(MemListCount(read), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<std::int32_t *>(read)[i], i);
    MemListFree(read);

    // Texts: converted from a list of Strings, cut to their element, read as inline text.
    void *texts = MemListMalloc(DataTstring, 2, 0);
    for (const char *t : {"first", "a much longer one"}) {
        String s = MemStrDup(t);
        MemListInsert(&texts, MemListMaxEntries, &s);
    }
    ASSERT_EQ(DbSaveValueArray(h, "Person", "arr", "words", texts), RtnOk);
    MemListFreeFree(texts);
    ASSERT_EQ(DbLoadValueArray(h, "Person", "arr", "words", DataTchararray, &read, 10), RtnOk);
    ASSERT_EQ(MemListCount(read), 3);
    EXPECT_STREQ(static_cast<char *>(read), "first");
    EXPECT_STREQ(static_cast<char *>(read) + 10, "a much ");
    EXPECT_STREQ(static_cast<char *>(read) + 20, "w");  // the element beyond the list keeps its value
    MemListFree(read);

    // Numbers read as Strings; a variable text is one element and cannot take an array.
    ASSERT_EQ(DbLoadValueArray(h, "Person", "arr", "many", DataTstring, &read, 0), RtnOk);
    EXPECT_EQ(MemListCount(read), 40);
    EXPECT_STREQ(static_cast<String *>(read)[39], "0");
    MemListFreeFree(read);
    void *one = MemListMalloc(DataTstring, 1, 0);
    String s = MemStrDup("x");
    MemListInsert(&one, MemListMaxEntries, &s);
    EXPECT_EQ(DbSaveValueArray(h, "Person", "arr", "bio", one), RtnError);
    MemListFreeFree(one);
    ASSERT_EQ(DbLoadValueArray(h, "Person", "arr", "bio", DataTstring, &read, 0), RtnOk);
    EXPECT_EQ(MemListCount(read), 1);
    MemListFreeFree(read);
}

TEST_F(UserTest, RecordNamesAreCutToTwentyCharacters)
{
    makePeople();
    SHORT age = 33;
    ASSERT_EQ(DbSaveValue(h, "Person", "abcdefghijklmnopqrstuvwxyz", "age", 0, DataTshort, &age), RtnOk);
    EXPECT_EQ(loadText("Person", "abcdefghijklmnopqrst", "age"), "33");
    EXPECT_EQ(loadText("Person", "abcdefghijklmnopqrst-other", "age"), "33");
    SHORT index = 0;
    String name = nullptr;
    ASSERT_EQ(DbFindRecordNameByIndex(h, "Person", &index, &name), RtnOk);
    EXPECT_STREQ(name, "abcdefghijklmnopqrst");
    MemFree(name);
}

TEST_F(UserTest, RecordNamesAreListedInOrderWhateverHappensBetweenCalls)
{
    makePeople();
    SHORT other = 0;
    ASSERT_EQ(DbOpen(dir.path("other").c_str(), 0, &other), RtnOk);
    for (const char *n : {"delta", "alpha", "echo", "charlie", "bravo"})
        ASSERT_EQ(DbCreateRecord(h, "Person", n, nullptr), RtnOk);
    std::vector<std::string> names;
    SHORT index = 0;
    String name = nullptr;
    while (DbFindRecordNameByIndex(h, "Person", &index, &name) == RtnOk) {
        names.push_back(name);
        MemFree(name);
        // Another database and other lookups move every cursor meanwhile.
        SHORT t = 0, a = 0;
        DbRetrieveFieldDataType(other, "none", "none", &t, &a);
        btOpenDb(dir.path("other").c_str());
        dbtest::Keys();
        EXPECT_EQ(loadText("Person", "echo", "age"), "18");
    }
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "bravo", "charlie", "delta", "echo"}));
    EXPECT_EQ(index, 5);
}

TEST_F(UserTest, RecordsAreRenamedCopiedAndDeleted)
{
    makePeople();
    SHORT age = 50;
    ASSERT_EQ(DbSaveValue(h, "Person", "carl", "age", 0, DataTshort, &age), RtnOk);
    ASSERT_EQ(DbCreateRecord(h, "Person", "dora", nullptr), RtnOk);
    EXPECT_EQ(DbRenameRecord(h, "Person", "carl", "dora"), RtnError);
    EXPECT_EQ(DbRenameRecord(h, "Person", "carl", ""), RtnError);
    ASSERT_EQ(DbRenameRecord(h, "Person", "carl", "cyril"), RtnOk);
    EXPECT_EQ(loadText("Person", "cyril", "age"), "50");
    EXPECT_EQ(loadText("Person", "carl", "age"), "<failed>");

    // Into another database with a type of the same layout, adding and then updating.
    SHORT other = 0;
    ASSERT_EQ(DbOpen(dir.path("other").c_str(), 0, &other), RtnOk);
    RECORDTYPEREC *copyType = CreateType(other, "Human", nullptr,
                                         {{"age", S, 2, 0, Keyed, "18"},
                                          {"id", L, 4, 0, Keyed},
                                          {"height", D, 8, 0, None, "1.75"},
                                          {"nick", T, 12, 0, None},
                                          {"bio", T, 0, 0, None},
                                          {"tag", B, 4, 0, None},
                                          {"blob", B, 0, 0, None},
                                          {"scores", L, 4, 5, None},
                                          {"words", T, 8, 3, None},
                                          {"many", S, 2, 40, None}});
    ASSERT_NE(copyType, nullptr);
    ASSERT_EQ(DbCopyRecord(h, "Person", "cyril", other, "Human", "cy"), RtnOk);
    age = 51;
    ASSERT_EQ(DbSaveValue(h, "Person", "cyril", "age", 0, DataTshort, &age), RtnOk);
    ASSERT_EQ(DbCopyRecord(h, "Person", "cyril", other, "Human", "cy"), RtnOk);
    String text = nullptr;
    ASSERT_EQ(DbLoadValue(other, "Human", "cy", "age", 0, DataTstring, &text, 0), RtnOk);
    EXPECT_STREQ(text, "51");
    MemFree(text);
    EXPECT_EQ(DbCopyRecord(h, "Person", "cyril", h, "Person", "cyril"), RtnError);   // onto itself
    EXPECT_EQ(DbCopyRecord(h, "Person", "cyril", h, "Employee", "emp"), RtnError);  // another layout
    ASSERT_EQ(DbCopyRecord(h, "Person", "cyril", h, "Person", "cyril2"), RtnOk);

    ASSERT_EQ(DbDeleteRecord(h, "Person", "cyril"), RtnOk);
    EXPECT_EQ(DbDeleteRecord(h, "Person", "cyril"), RtnError);
    EXPECT_EQ(loadText("Person", "cyril2", "age"), "51");

    DBVALUEREQREC requests[3] = {};
    requests[0] = {0, 0, 1, -1, 0, 0, nullptr};
    requests[1] = {0, 0, 1, 1, 0, 0, nullptr};
    requests[2] = {0, 0, 1, 9, 2, 0, nullptr};
    ASSERT_EQ(DbOpenHandle(h), RtnOk);
    ASSERT_EQ(DbLoadRecordValues(person, "cyril2", 3, requests), RtnOk);
    EXPECT_EQ(requests[0].type, DataTstring);
    EXPECT_STREQ(static_cast<char *>(requests[0].value), "cyril2");
    EXPECT_EQ(requests[1].type, DataTshort);
    EXPECT_EQ(*static_cast<std::int16_t *>(requests[1].value), 51);
    EXPECT_EQ(requests[2].type, DataTstring);
    EXPECT_STREQ(static_cast<char *>(requests[2].value), "w");
    for (auto &r : requests)
        MemFree(r.value);
    EXPECT_TRUE(dbtest::Checked(dir, "user"));
}

TEST_F(UserTest, OpenNeverRecreatesOverExistingFiles)
{
    makePeople();
    SHORT age = 5;
    ASSERT_EQ(DbSaveValue(h, "Person", "kept", "age", 0, DataTshort, &age), RtnOk);
    ASSERT_EQ(DbClose(h), RtnOk);
    std::string idx = dbtest::Exists(dir.file("USER.idx")) ? dir.file("USER.idx") : dir.file("user.idx");
    Bytes index = dbtest::ReadFile(idx);
    Bytes data = dbtest::ReadFile(dir.file("user.dat"));
    ASSERT_FALSE(data.empty());
    ASSERT_EQ(std::rename(idx.c_str(), (idx + ".away").c_str()), 0);
    SHORT again = 0;
    EXPECT_EQ(DbOpen(path.c_str(), 0, &again), RtnError);
    EXPECT_FALSE(dbtest::Exists(idx));
    EXPECT_EQ(dbtest::ReadFile(dir.file("user.dat")), data);
    ASSERT_EQ(std::rename((idx + ".away").c_str(), idx.c_str()), 0);
    ASSERT_EQ(DbOpen(path.c_str(), 0, &again), RtnOk);
    EXPECT_EQ(loadText("Person", "kept", "age").empty(), false);
    h = again;
    EXPECT_EQ(loadText("Person", "kept", "age"), "5");
}

TEST_F(UserTest, DamagedSchemaKeepsTheDatabaseShut)
{
    makePeople();
    ASSERT_EQ(DbOpenHandle(h), RtnOk);
    LONG array = btSearchKey("DbRecordTypeArray");
    ASSERT_GT(array, 0);
    std::uint8_t bad[4] = {0x7f, 0x7f, 0, 0};  // names no definition record
    ASSERT_EQ(btWriteRec(array, bad, 4), array);
    ASSERT_EQ(DbClose(h), RtnOk);
    TestClearErrors();
    SHORT again = 0;
    EXPECT_EQ(DbOpen(path.c_str(), 0, &again), RtnError);
    EXPECT_EQ(btOpenDb(path.c_str()), 0);
    EXPECT_TRUE(TestErrors().empty());
    EXPECT_EQ(DbRegistrationCount(), 0);
}

TEST_F(UserTest, DatabasesAreDeletedCopiedAndRenamedOnlyWhole)
{
    makePeople();
    SHORT age = 61;
    ASSERT_EQ(DbSaveValue(h, "Person", "unsaved", "age", 0, DataTshort, &age), RtnOk);
    std::string copy = dir.path("COPY"), moved = dir.path("MOVED");
    // Copying an open database copies its saved state, unsaved changes included.
    ASSERT_EQ(DbCopyDatabase(path.c_str(), copy.c_str()), RtnOk);
    SHORT hc = 0;
    ASSERT_EQ(DbOpen(copy.c_str(), 0, &hc), RtnOk);
    String text = nullptr;
    ASSERT_EQ(DbLoadValue(hc, "Person", "unsaved", "age", 0, DataTstring, &text, 0), RtnOk);
    EXPECT_STREQ(text, "61");
    MemFree(text);
    // Renaming over an existing database is refused; renaming the open one closes it first.
    EXPECT_EQ(DbRenameDatabase(path.c_str(), copy.c_str()), RtnError);
    ASSERT_EQ(DbRenameDatabase(copy.c_str(), moved.c_str()), RtnOk);
    EXPECT_EQ(DbOpenHandle(hc), RtnError);  // its registration went with the close
    EXPECT_FALSE(dbtest::Exists(dir.file("COPY.dat")));
    SHORT hm = 0;
    ASSERT_EQ(DbOpen(moved.c_str(), 0, &hm), RtnOk);
    ASSERT_EQ(DbLoadValue(hm, "Person", "unsaved", "age", 0, DataTstring, &text, 0), RtnOk);
    EXPECT_STREQ(text, "61");
    MemFree(text);
    EXPECT_TRUE(dbtest::Checked(dir, "MOVED"));
    // Deleting the open one closes it first; a missing one is a failure.
    ASSERT_EQ(DbDeleteDatabase(moved.c_str()), RtnOk);
    EXPECT_FALSE(DdIsOpen(moved.c_str()));
    for (const char *e : {".idx", ".dfn", ".dat", ".inf"})
        EXPECT_FALSE(dbtest::Exists(dir.file(std::string("MOVED") + e)));
    EXPECT_EQ(DbDeleteDatabase(moved.c_str()), RtnError);
    EXPECT_EQ(DbCopyDatabase(moved.c_str(), copy.c_str()), RtnError);
    EXPECT_EQ(DbRenameDatabase(moved.c_str(), copy.c_str()), RtnError);
    EXPECT_EQ(DbCopyDatabase(path.c_str(), path.c_str()), RtnError);
    std::string tooLong(120, 'x');
    EXPECT_EQ(DbDeleteDatabase(tooLong.c_str()), RtnError);
    // The original is untouched and still open under its handle.
    EXPECT_EQ(loadText("Person", "unsaved", "age"), "61");
}

TEST_F(UserTest, ARenameOntoPartOfAnotherSetMovesNothing)
{
    makePeople();
    ASSERT_EQ(DbClose(h), RtnOk);
    std::string sub = dir.native() + "/target";
    ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
    dbtest::WriteFile(sub + "/T.inf", Bytes{1, 2});  // one file of another set
    std::string target = dir.path("target\\T");
    EXPECT_EQ(DbRenameDatabase(path.c_str(), target.c_str()), RtnError);
    for (const char *e : {".idx", ".dfn", ".inf", ".dat"})
        EXPECT_TRUE(dbtest::Exists(dir.file(std::string("user") + e))) << e;
    EXPECT_FALSE(dbtest::Exists(sub + "/T.idx"));
    EXPECT_EQ(dbtest::ReadFile(sub + "/T.inf"), (Bytes{1, 2}));
    SHORT again = 0;
    ASSERT_EQ(DbOpen(path.c_str(), 0, &again), RtnOk);
    EXPECT_EQ(dbtest::DescribeSchema(again).empty(), false);
}

}  // namespace
