// Database variables: single elements, ranges over a field's elements and over record
// names, and the name listings for list columns, on a user database in a fresh directory.
#include <cmath>
#include <filesystem>

#include "SYSPRO.h"
#include "ScopeExit.h"
#include "TOLMODB.h"
#include "VarTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Element sizes count bytes and, for strings, include the terminator: 12 leaves room for 11
// characters. An array size of 0 stands for a single value, which is addressed without an index.
struct Field {
    const char *name;
    SHORT dataType, elementSize, arraySize;
    const char *defaultValue;
};

// A database variable (a range when hiIndex or hiName is given).
struct DbRef {
    // The member var points at lo, and later hi, inside this same object, so a DbRef must outlive
    // each use of var and a copy would still point at its source. Returning one by value from Ref
    // works because C++17 builds the returned temporary directly in its destination.
    DBVARREC lo{};
    DBVARREC hi{};
    VARREC var{};
    DbRef(char *db, char *type, char *name, char *field, char *index = nullptr)
    {
        lo = {db, type, name, field, index};
        // The upper bound starts as a copy of the lower one, so a range call changes only the part
        // in which the ends differ. Until such a call varHi stays null and the reference means one
        // element.
        hi = lo;
        var.vtype = VarTdb;
        var.u.db.varLo = &lo;
    }
    DbRef &IndexRange(char *last)
    {
        // The upper bound of an index range carries no record name. NameRange, in contrast, leaves
        // the index in its copy, where it is the same element for each record.
        hi.recname = nullptr;
        hi.index = last;
        var.u.db.varHi = &hi;
        return *this;
    }
    DbRef &NameRange(char *last)
    {
        hi.recname = last;
        var.u.db.varHi = &hi;
        return *this;
    }
};

// Each test gets a new database in its own directory, with the types Base, Person (derived from
// Base) and Animal but no records. Tests create the records by writing to them and mostly read
// them back as text.
class VarDbTest : public VarTest {
protected:
    void SetUp() override
    {
        VarTest::SetUp();
        SysResetDrives();
        std::string pattern = (fs::temp_directory_path() / "vardbXXXXXX").string();
        // mkdtemp replaces the six X characters in place and therefore needs the string's own
        // writable buffer; dir can be taken from pattern only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        ASSERT_EQ(DbInitialize(), RtnOk);
        // Stored with a leading quote, as a literal value string for the references; DbCreate in
        // contrast takes the bare path.
        db = "\"" + Path("people");
        SHORT handle = 0;
        ASSERT_EQ(DbCreate(Path("people").c_str(), &handle), RtnOk);
        // Base has to exist before Person, which is given this pointer to inherit the field code.
        RECORDTYPEREC *base = CreateType(handle, "Base", nullptr, {{"code", DbFieldLong, 4, 0, nullptr}});
        ASSERT_NE(base, nullptr);
        ASSERT_NE(CreateType(handle, "Person", base,
                             {{"age", DbFieldShort, 2, 0, "18"},
                              {"score", DbFieldDouble, 8, 0, nullptr},
                              {"nick", DbFieldString, 12, 0, "none"},
                              {"list", DbFieldLong, 4, 5, "7"},
                              {"words", DbFieldString, 8, 3, "w"}}),
                  nullptr);
        ASSERT_NE(CreateType(handle, "Animal", nullptr, {{"legs", DbFieldShort, 2, 0, "4"}}), nullptr);
        ASSERT_EQ(DbSave(handle), RtnOk);
    }
    void TearDown() override
    {
        // The engine shuts down before its files are deleted. The error_code overload of
        // remove_all keeps a failed clean-up from throwing out of TearDown.
        DbTerminate();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
        VarTest::TearDown();
    }

    static RECORDTYPEREC *CreateType(SHORT handle, const char *name, RECORDTYPEREC *base,
                                     std::initializer_list<Field> fields)
    {
        RECORDTYPEREC *type = nullptr;
        if (DbMakeRecordTypeRec(name, nullptr, base, &type) != RtnOk)
            return nullptr;
        for (const Field &f : fields) {
            FIELDREC *field = nullptr;
            DbMakeFieldRec(f.name, nullptr, f.defaultValue, f.dataType, f.elementSize, f.arraySize, DbKeyNone, &field);
            DbInsertFieldPtr(type->fieldsByPosition, type->fieldsByName, field);
        }
        // Ownership turns on this call: after a failure the type still belongs to this function
        // and is freed, after success the database has it and the returned pointer is only
        // borrowed.
        if (DbCreateRecordType(handle, type) != RtnOk) {
            DbFreeRecordTypeRec(type);
            return nullptr;
        }
        return type;
    }
    std::string Path(const std::string &name) const
    {
        // Builds the drive form of a host path: /tmp/x and people become C:\tmp\x\people. Names
        // that contain backslashes already, such as sub\absent, pass through unchanged.
        std::string path = "C:" + dir + "/" + name;
        for (char &c : path)
            if (c == '/')
                c = '\\';
        return path;
    }
    char *Db() { return Text(db); }
    char *Lit(const std::string &text) { return Text("\"" + text); }
    DbRef Ref(const char *type, const char *name, const char *field, const char *index = nullptr)
    {
        // Type, name and field become literals here, but the index is passed as it is, so a caller
        // can give a number such as 3, a quoted "-" or a variable such as i%.
        return DbRef(Db(), Lit(type), Lit(name), Lit(field), index ? Text(index) : nullptr);
    }

    static std::string Read(const VARREC &var, const char *format = nullptr)
    {
        // Text is released on the failure path too, in case the call had already set it; starting
        // from null makes that harmless.
        String text = nullptr;
        if (VarRetrieveVariable(false, &var, format, DataTstring, &text, 0) != RtnOk) {
            MemFree(text);
            return "<failed>";
        }
        return Take(text);
    }
    static RtnStatus WriteLong(const VARREC &var, LONG value, const char *format = nullptr)
    {
        return VarModifyVariable(&var, format, DataTlong, &value);
    }
    static Strings ReadList(const VARREC &var, const char *format = nullptr)
    {
        String *list = nullptr;
        // The returned count is checked against the list on each use, so all range tests also
        // verify that the two agree.
        MemIndex count = VarRetrieveVariables(&var, format, DataTstring, reinterpret_cast<void **>(&list), 0);
        EXPECT_EQ(count, MemListCount(list));
        return TakeList(list);
    }
    static RtnStatus WriteList(const VARREC &var, std::initializer_list<LONG> values)
    {
        // The values travel as LONG whatever the field's type is, and the conversion is left to
        // the framework. The list remains the caller's, so it is freed here after success and
        // failure alike.
        LONG *list = static_cast<LONG *>(MemListMalloc(DataTlong, 4, 0));
        for (LONG v : values)
            MemListInsert(&list, MemListMaxEntries, &v);
        RtnStatus status = VarModifyVariables(&var, nullptr, list);
        MemListFree(list);
        return status;
    }
    Strings Elements(const char *name, const char *field = "list")
    {
        // Needs a named object: IndexRange makes var point at ref.hi, which has to live until
        // ReadList is done.
        DbRef ref = Ref("Person", name, field, "0");
        ref.IndexRange(Text("\"-"));
        return ReadList(ref.var);
    }
    Strings Files() const
    {
        Strings names;
        for (const auto &entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        // A directory iterator has no defined order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string dir;
    std::string db;
};

const Strings DatabaseFiles = {"people.dat", "people.dfn", "people.idx", "people.inf"};

// ---- One element ----------------------------------------------------------------------------

TEST_F(VarDbTest, WritingAMissingRecordCreatesItWithItsDefaults)
{
    // Only age is written; the other fields of the new record come from their definitions, which
    // is why nick reads "none" and list element 3 reads 7.
    ASSERT_EQ(WriteLong(Ref("Person", "Ann", "age").var, 42), RtnOk);
    EXPECT_EQ(Read(Ref("Person", "Ann", "age").var), "42");
    EXPECT_EQ(Read(Ref("Person", "Ann", "nick").var), "none");
    EXPECT_EQ(Read(Ref("Person", "Ann", "list", "3").var), "7");
    EXPECT_EQ(Elements("Ann", "words"), (Strings{"w", "w", "w"}));
    EXPECT_EQ(Files(), DatabaseFiles);
}

TEST_F(VarDbTest, ElementsConvertThroughTheFieldsType)
{
    DbRef ageRef = Ref("Person", "Ann", "age");
    ASSERT_EQ(WriteLong(ageRef.var, 42), RtnOk);
    EXPECT_EQ(Read(ageRef.var, "%03d"), "042");
    double d = 0;
    ASSERT_EQ(VarRetrieveVariable(false, &ageRef.var, nullptr, DataTdouble, &d, 0), RtnOk);
    EXPECT_EQ(d, 42.0);
    // A double keeps its precision, also through a text format.
    double score = 0.1234567890123;
    DbRef scoreRef = Ref("Person", "Ann", "score");
    ASSERT_EQ(VarModifyVariable(&scoreRef.var, nullptr, DataTdouble, &score), RtnOk);
    ASSERT_EQ(VarRetrieveVariable(false, &scoreRef.var, nullptr, DataTdouble, &d, 0), RtnOk);
    EXPECT_EQ(d, score);
    // Twelve decimals of a thirteen-digit value: the final 3 is rounded away. Going through a
    // float would already differ after about seven digits.
    EXPECT_EQ(Read(scoreRef.var, "%.12lf"), "0.123456789012");
    // A write with a format stores the formatted text; texts end within their element.
    DbRef nick = Ref("Person", "Ann", "nick");
    const char *bob = "Bob";
    // The format is applied before the text is stored, so the field itself holds the brackets and
    // a plain read returns them.
    ASSERT_EQ(VarModifyVariable(&nick.var, "<%s>", DataTstring, &bob), RtnOk);
    EXPECT_EQ(Read(nick.var), "<Bob>");
    ASSERT_EQ(WriteLong(nick.var, 123456, "%d%d"), RtnError);  // two conversions: no format
    const char *longer = "abcdefghijklmnop";
    // Sixteen characters go into an element of 12 bytes; 11 remain, a to k, followed by the
    // terminator.
    ASSERT_EQ(VarModifyVariable(&nick.var, nullptr, DataTstring, &longer), RtnOk);
    EXPECT_EQ(Read(nick.var), "abcdefghijk");
    // Array elements by index; the index is a value string.
    SetLong("i%", 2);
    // The index is evaluated to 2, so the write must show up both under the plain index 2 and as
    // the third entry of the whole array.
    ASSERT_EQ(WriteLong(Ref("Person", "Ann", "list", "i%").var, 5), RtnOk);
    EXPECT_EQ(Read(Ref("Person", "Ann", "list", "2").var), "5");
    EXPECT_EQ(Elements("Ann"), (Strings{"7", "7", "5", "7", "7"}));
    // An inherited field.
    ASSERT_EQ(WriteLong(Ref("Person", "Ann", "code").var, -3), RtnOk);
    EXPECT_EQ(Read(Ref("Person", "Ann", "code").var), "-3");
}

TEST_F(VarDbTest, AnElementThatCannotBeReadGivesTheDefault)
{
    // Ann has to exist, so that the cases naming her fail for their index, field or type and not
    // for want of a record.
    ASSERT_EQ(WriteLong(Ref("Person", "Ann", "age").var, 42), RtnOk);
    struct Case {
        const char *type, *name, *field, *index;
        RtnStatus write;
    } cases[] = {
        {"Person", "Ann", "list", "5", RtnError},  // past the array
        {"Person", "Ann", "list", "-1", RtnError},
        {"Person", "Ann", "height", nullptr, RtnError},
        {"Plant", "Ann", "age", nullptr, RtnError},
        {"Person", "", "age", nullptr, RtnError},
        {"", "Ann", "age", nullptr, RtnError},
        {"Person", "Ann", "", nullptr, RtnError},
        {"Person", "Nobody", "age", nullptr, RtnOk},  // a write creates the record
    };
    for (const Case &c : cases) {
        DbRef ref = Ref(c.type, c.name, c.field, c.index);
        EXPECT_EQ(Read(ref.var), "<failed>") << c.type << "/" << c.name << "/" << c.field;
        // The default replaces the failure: the same read now succeeds and returns this text,
        // whatever part of the reference was wrong.
        ref.var.defval = Text("fallback");
        EXPECT_EQ(Read(ref.var), "fallback") << c.type << "/" << c.name << "/" << c.field;
    }
    // Reading created nothing.
    DBVARREC names{Db(), Lit("Person"), nullptr, nullptr, nullptr};
    String *list = nullptr;
    VarRetrieveDbRecordNames(&names, nullptr, nullptr, &list);
    EXPECT_EQ(TakeList(list), Strings{"Ann"});
    // The writes need a loop of their own after the name listing, because the last case creates
    // the record Nobody, which would otherwise appear beside Ann.
    for (const Case &c : cases) {
        DbRef ref = Ref(c.type, c.name, c.field, c.index);
        EXPECT_EQ(WriteLong(ref.var, 1), c.write) << c.type << "/" << c.name << "/" << c.field;
    }
    // A name part that does not evaluate is no name.
    DbRef indirect(Db(), Lit("Person"), Text("missing$"), Lit("age"));
    EXPECT_EQ(Read(indirect.var), "<failed>");
    EXPECT_EQ(WriteLong(indirect.var, 1), RtnError);
}

TEST_F(VarDbTest, AMissingDatabaseIsNeitherReadNorCreated)
{
    Strings before = Files();
    // Covers a plain name, one with an extension and one in a subdirectory that does not exist.
    // Neither the reads nor the write may leave a file behind, which the comparison with before
    // proves.
    for (const std::string &name : {std::string("absent"), std::string("absent.db"), std::string("sub\\absent")}) {
        DbRef ref(Lit(Path(name)), Lit("Person"), Lit("Ann"), Lit("age"));
        EXPECT_EQ(Read(ref.var), "<failed>") << name;
        EXPECT_EQ(WriteLong(ref.var, 1), RtnError) << name;
        String *list = nullptr;
        ref.IndexRange(Text("\"-"));
        EXPECT_EQ(VarRetrieveVariables(&ref.var, nullptr, DataTstring, reinterpret_cast<void **>(&list), 0), 0);
        MemListFreeFree(list);
        EXPECT_EQ(VarRetrieveDbRecordTypes(&ref.lo, nullptr, nullptr, &list), 0);
        MemListFreeFree(list);
    }
    EXPECT_EQ(Files(), before);
    // The database's own name with an extension opens it (the engine cuts at the dot).
    DbRef dotted(Lit(Path("people.xyz")), Lit("Person"), Lit("Ann"), Lit("age"));
    ASSERT_EQ(WriteLong(dotted.var, 9), RtnOk);
    EXPECT_EQ(Read(Ref("Person", "Ann", "age").var), "9");
    EXPECT_EQ(Files(), before);
}

// ---- Index ranges ---------------------------------------------------------------------------

TEST_F(VarDbTest, IndexRangesReadElementsFromFirstToLast)
{
    DbRef all = Ref("Person", "Ann", "list", "0");
    all.IndexRange(Text("\"-"));
    // Element i gets 10 + i, so a value in the results below names the index it came from.
    ASSERT_EQ(WriteList(all.var, {10, 11, 12, 13, 14}), RtnOk);
    // A literal "-" is an open end on either side: as first index it means 0, as last index it
    // means 4. Explicit bounds are not trimmed when reading, so 4 to 5 gives an empty list and not
    // 14, and -1 to 2 gives nothing either.
    struct Case {
        const char *first, *last;
        Strings values;
    } cases[] = {
        {"2", "\"-", {"12", "13", "14"}},
        {"\"-", "1", {"10", "11"}},
        {"0", "4", {"10", "11", "12", "13", "14"}},
        {"3", "3", {"13"}},
        {"3", "1", {}},
        {"4", "5", {}},
        {"-1", "2", {}},
    };
    for (const Case &c : cases) {
        DbRef ref = Ref("Person", "Ann", "list", c.first);
        ref.IndexRange(Text(c.last));
        EXPECT_EQ(ReadList(ref.var), c.values) << c.first << ".." << c.last;
    }
    DbRef formatted = Ref("Person", "Ann", "list", "3");
    formatted.IndexRange(Text("4"));
    EXPECT_EQ(ReadList(formatted.var, "(%d)"), (Strings{"(13)", "(14)"}));
    // A record that does not exist has no elements.
    DbRef missing = Ref("Person", "Nobody", "list", "0");
    missing.IndexRange(Text("\"-"));
    EXPECT_TRUE(ReadList(missing.var).empty());
}

TEST_F(VarDbTest, WritingAnIndexRangeKeepsTheOtherElements)
{
    // The steps build on one another and must keep their order: the first creates Cy, and each
    // later one starts from the previous array. With -2 to 9 the values 0 and 1 go to elements 0
    // and 1, so the cut does not use up list entries. A range that starts behind the last element
    // fails and changes nothing.
    struct Step {
        const char *first, *last;
        std::initializer_list<LONG> values;
        RtnStatus status;
        Strings after;
    } steps[] = {
        // A new record: the elements outside the range keep the field's default.
        {"2", "3", {1, 2}, RtnOk, {"7", "7", "1", "2", "7"}},
        // More values than room: the rest is ignored.
        {"3", "\"-", {9, 9, 9}, RtnOk, {"7", "7", "1", "9", "9"}},
        // Fewer values than the range: only as many as given.
        {"0", "4", {4}, RtnOk, {"4", "7", "1", "9", "9"}},
        // A negative first index is 0; a range past the end is cut to it.
        {"-2", "9", {0, 1}, RtnOk, {"0", "1", "1", "9", "9"}},
        {"5", "\"-", {3}, RtnError, {"0", "1", "1", "9", "9"}},
    };
    for (const Step &s : steps) {
        DbRef ref = Ref("Person", "Cy", "list", s.first);
        ref.IndexRange(Text(s.last));
        EXPECT_EQ(WriteList(ref.var, s.values), s.status) << s.first << ".." << s.last;
        EXPECT_EQ(Elements("Cy"), s.after) << s.first << ".." << s.last;
    }
    // Initialising writes one value into the range.
    DbRef two = Ref("Person", "Cy", "list", "1");
    two.IndexRange(Text("2"));
    LONG five = 5;
    // A range reference makes VarModifyVariable store its single value in elements 1 and 2 alike,
    // the same effect that VarInitializeVariables has on the words below.
    ASSERT_EQ(VarModifyVariable(&two.var, nullptr, DataTlong, &five), RtnOk);
    EXPECT_EQ(Elements("Cy"), (Strings{"0", "5", "5", "9", "9"}));
    // Texts, converted to the field's type.
    DbRef word = Ref("Person", "Cy", "words", "1");
    word.IndexRange(Text("1"));
    const char *x = "x";
    ASSERT_EQ(VarInitializeVariables(&word.var, nullptr, DataTstring, &x), RtnOk);
    EXPECT_EQ(Elements("Cy", "words"), (Strings{"w", "x", "w"}));
    ASSERT_EQ(WriteList(word.var, {42}), RtnOk);
    EXPECT_EQ(Elements("Cy", "words"), (Strings{"w", "42", "w"}));
}

// ---- Record-name ranges ---------------------------------------------------------------------

TEST_F(VarDbTest, RecordNameRangesRunOverTheRecordsInNameOrder)
{
    // Ages follow the order of creation: Dee 20, Ann 21, Cy 22, Bob 23. Sorted by name they read
    // 21, 23, 22, 20, so the expected lists tell name order from creation order.
    LONG age = 20;
    for (const char *name : {"Dee", "Ann", "Cy", "Bob"})
        ASSERT_EQ(WriteLong(Ref("Person", name, "age").var, age++), RtnOk);
    // A record of another type, which must not turn up in the Person ranges.
    ASSERT_EQ(WriteLong(Ref("Animal", "Rex", "legs").var, 3), RtnOk);
    // The bounds need not be existing names: B to Cz holds Bob and Cy, while Dz sorts behind Dee
    // and leaves nothing. A "-" leaves its side open.
    struct Case {
        const char *first, *last;
        Strings ages;
    } cases[] = {
        {"-", "-", {"21", "23", "22", "20"}},
        {"Bob", "-", {"23", "22", "20"}},
        {"-", "Bob", {"21", "23"}},
        {"B", "Cz", {"23", "22"}},
        {"Dz", "-", {}},
    };
    for (const Case &c : cases) {
        DbRef ref = Ref("Person", c.first, "age");
        ref.NameRange(Lit(c.last));
        EXPECT_EQ(ReadList(ref.var), c.ages) << c.first << ".." << c.last;
    }
    // A record whose element cannot be read keeps its place as an empty entry.
    DbRef past = Ref("Person", "-", "list", "7");
    past.NameRange(Lit("-"));
    EXPECT_EQ(ReadList(past.var), (Strings{"", "", "", ""}));
    // Writing gives list element i to the i-th record; initialising one value to each.
    DbRef first = Ref("Person", "-", "age");
    first.NameRange(Lit("Bob"));
    // The range holds Ann and Bob, so they get 1 and 2 and the third value is ignored; Cy and Dee
    // keep 22 and 20.
    ASSERT_EQ(WriteList(first.var, {1, 2, 3}), RtnOk);
    DbRef middle = Ref("Person", "Bob", "list", "4");
    middle.NameRange(Lit("Cy"));
    LONG zero = 0;
    // Only element 4 of Bob and Cy becomes 0; Ann and Dee still show the default 7 there in the
    // last check.
    ASSERT_EQ(VarModifyVariable(&middle.var, nullptr, DataTlong, &zero), RtnOk);
    DbRef everyone = Ref("Person", "-", "age");
    everyone.NameRange(Lit("-"));
    EXPECT_EQ(ReadList(everyone.var), (Strings{"1", "2", "22", "20"}));
    DbRef lists = Ref("Person", "-", "list", "4");
    lists.NameRange(Lit("-"));
    EXPECT_EQ(ReadList(lists.var), (Strings{"7", "0", "0", "7"}));
}

// ---- Listings -------------------------------------------------------------------------------

TEST_F(VarDbTest, NamesAreListedBetweenTheirBounds)
{
    for (const char *name : {"Dee", "Ann", "Cy"})
        ASSERT_EQ(WriteLong(Ref("Person", name, "age").var, 1), RtnOk);
    // The three listings share one signature, so this helper can run each of them and compare the
    // returned count with the list.
    auto list = [](MemIndex (*listing)(const DBVARREC *, const DBVARREC *, const char *, String **),
                   const DBVARREC *low, const DBVARREC *high, const char *format = nullptr) {
        String *names = nullptr;
        MemIndex count = listing(low, high, format, &names);
        EXPECT_EQ(count, MemListCount(names));
        return TakeList(names);
    };
    // With only the database given, the listing is unbounded; a null upper bound leaves the end
    // open.
    DBVARREC low{Db(), nullptr, nullptr, nullptr, nullptr};
    DBVARREC high{};
    EXPECT_EQ(list(VarRetrieveDbRecordTypes, &low, nullptr), (Strings{"Animal", "Base", "Person"}));
    // From B to C leaves Base alone, since Animal sorts before B and Person after C. The format
    // shapes the returned names and plays no part in the comparison.
    low.rectype = Lit("B");
    high.rectype = Lit("C");
    EXPECT_EQ(list(VarRetrieveDbRecordTypes, &low, &high, "[%s]"), (Strings{"[Base]"}));
    low.rectype = Lit("Person");
    EXPECT_EQ(list(VarRetrieveDbRecordNames, &low, nullptr), (Strings{"Ann", "Cy", "Dee"}));
    low.recname = Lit("B");
    high.recname = Lit("-");
    EXPECT_EQ(list(VarRetrieveDbRecordNames, &low, &high), (Strings{"Cy", "Dee"}));
    // Fields: the inherited one among the own, sorted.
    EXPECT_EQ(list(VarRetrieveDbFieldNames, &low, nullptr),
              (Strings{"age", "code", "list", "nick", "score", "words"}));
    // From l to o selects list and nick. The upper record type is still C from above, yet Person's
    // fields are listed: the type is taken from the lower bound.
    low.field = Lit("l");
    high.field = Lit("o");
    EXPECT_EQ(list(VarRetrieveDbFieldNames, &low, &high), (Strings{"list", "nick"}));
    low.rectype = Lit("Plant");
    EXPECT_TRUE(list(VarRetrieveDbFieldNames, &low, &high).empty());
    EXPECT_TRUE(list(VarRetrieveDbRecordNames, &low, &high).empty());
}

}  // namespace
