// C variables: registration, elements inside arrays of structures, ranges and listings.
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "VarTestSupport.h"

namespace {

// A host table of records; the framework sees one field of every element.
struct Row {
    // This field is never registered. It opens each element, so in the usual layout it follows the
    // previous element's name and shows a write that runs over.
    char tag;
    double weight;  // unaligned within the stride only through offsetof
    String label;
    SHORT code;
    char name[6];
};

// Fixture whose four variables share the base address rows, the stride sizeof(Row) and the count
// 5, and differ only in type, length and offset. A test starts from weights 0.5 to 4.5, labels L0
// to L4, codes 100 to 104 and names n0 to n4, and can check a result through the framework or
// directly in rows.
class VarCVarTest : public VarTest {
protected:
    void SetUp() override
    {
        VarTest::SetUp();
        for (int i = 0; i < 5; ++i) {
            rows[i].tag = static_cast<char>('a' + i);
            rows[i].weight = i + 0.5;
            // The label has to come from the framework's allocator, because TearDown hands
            // whatever pointer the row then holds to MemFree, be it this one or one stored by a
            // write.
            rows[i].label = MemStrDup(("L" + std::to_string(i)).c_str());
            rows[i].code = static_cast<SHORT>(100 + i);
            std::snprintf(rows[i].name, sizeof rows[i].name, "n%d", i);
        }
        Register("Weight", DataTdouble, offsetof(Row, weight));
        Register("Label", DataTstring, offsetof(Row, label));
        Register("Code", DataTshort, offsetof(Row, code));
        // Only the character array passes a length, since its size does not follow from the type;
        // for the other three, registration fills in the length.
        Register("Name", DataTchararray, offsetof(Row, name), sizeof Row::name);
    }
    void TearDown() override
    {
        for (Row &row : rows)
            MemFree(row.label);
        VarTest::TearDown();
    }
    void Register(const char *name, std::int16_t type, std::size_t offset, SHORT length = 0)
    {
        // A failed ASSERT leaves only this helper, so the other registrations still run;
        // GoogleTest then skips the test body because set-up recorded a fatal failure.
        ASSERT_EQ(VarRegisterCVariable(name, type, rows, length, sizeof(Row), static_cast<SHORT>(offset), 5), RtnOk);
    }
    static std::string Element(const char *name, SHORT index, const char *format = nullptr)
    {
        String text = nullptr;
        if (VarRetrieveRegCVariable(name, index, format, DataTstring, &text, 0) != RtnOk)
            return "<failed>";
        return Take(text);
    }
    Strings Range(const char *name, const char *low, const char *high)
    {
        // Both parts of a bound are value strings: a leading double quote marks literal text, and
        // a literal "-" as upper index means the last element. The returned count is dropped, so a
        // refused range and an empty one look alike.
        CVARREC lo{Text(name), Text(low)}, hi{Text(name), Text(high)};
        String *list = nullptr;
        VarRetrieveRegCVariables(&lo, &hi, nullptr, DataTstring, reinterpret_cast<void **>(&list), 0);
        return TakeList(list);
    }

    Row rows[5]{};
};

TEST_F(VarCVarTest, RegistrationNormalisesLengthStrideAndOffset)
{
    char buffer[64] = {};
    // Fixed-size types override the given length, a stride below the length is raised to it, and
    // the offset is held between 0 and stride - length. The short asks for length 7, stride 0 and
    // offset 3 and gets 2, 2 and 0; the long with stride 12 and offset 10 gets offset 12 - 4 = 8.
    // The character array keeps its length 10, which lifts stride 4 to 10. A negative count
    // becomes 0.
    struct Case {
        std::int16_t type;
        SHORT length, stride, offset, count;
        SHORT wantLength, wantStride, wantOffset, wantCount;
    } cases[] = {
        {DataTshort, 7, 0, 3, 1, 2, 2, 0, 1},
        {DataTlong, 0, 12, 10, 2, 4, 12, 8, 2},
        {DataTdouble, 0, 4, 0, 1, 8, 8, 0, 1},
        {DataTstring, 4, 4, 0, 1, static_cast<SHORT>(sizeof(String)), static_cast<SHORT>(sizeof(String)), 0, 1},
        {DataTchararray, 10, 4, 2, 1, 10, 10, 0, 1},
        {DataTchar, 9, 3, -4, -2, 1, 3, 0, 0},
        {DataTrecord, 9, 0, 0, 1, 0, 0, 0, 1},
    };
    for (const Case &c : cases) {
        // The name is the same in each round, so a later case replaces the registration of the
        // earlier one.
        ASSERT_EQ(VarRegisterCVariable("v", c.type, buffer, c.length, c.stride, c.offset, c.count), RtnOk);
        SHORT length, stride, offset, count;
        std::int16_t type;
        void *address;
        ASSERT_EQ(VarLookUpCVariable("v", &address, &type, &length, &stride, &offset, &count), RtnOk);
        EXPECT_EQ(address, buffer);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(length, c.wantLength) << c.type;
        EXPECT_EQ(stride, c.wantStride) << c.type;
        EXPECT_EQ(offset, c.wantOffset) << c.type;
        EXPECT_EQ(count, c.wantCount) << c.type;
    }
    EXPECT_EQ(VarRegisterCVariable(nullptr, DataTlong, buffer, 0, 0, 0, 1), RtnOk);
}

TEST_F(VarCVarTest, ElementsOfAnArrayOfStructures)
{
    EXPECT_EQ(Element("Weight", 0), "0.5");
    EXPECT_EQ(Element("Weight", 4), "4.5");
    EXPECT_EQ(Element("Label", 2), "L2");
    EXPECT_EQ(Element("Code", 3, "#%d"), "#103");
    EXPECT_EQ(Element("Name", 1), "n1");
    // Bounds: count - 1 is the last element.
    EXPECT_EQ(Element("Weight", 5), "<failed>");
    EXPECT_EQ(Element("Weight", -1), "<failed>");
    EXPECT_EQ(Element("Nothing", 0), "<failed>");
    // Starting at 1 gives the check for zero a meaning: a failed numeric read clears its target.
    double value = 1;
    EXPECT_EQ(VarRetrieveRegCVariable("Weight", 5, nullptr, DataTdouble, &value, 0), RtnError);
    EXPECT_EQ(value, 0.0);
}

TEST_F(VarCVarTest, WritesGoStraightToTheHostsField)
{
    LONG seven = 7;
    ASSERT_EQ(VarModifyRegCVariable("Code", 2, nullptr, DataTlong, &seven), RtnOk);
    EXPECT_EQ(rows[2].code, 7);
    EXPECT_EQ(rows[1].code, 101);
    const char *text = "2.25";
    ASSERT_EQ(VarModifyRegCVariable("Weight", 4, nullptr, DataTstring, &text), RtnOk);
    EXPECT_EQ(rows[4].weight, 2.25);
    // Eight characters meet a field of six bytes, so five are kept and the sixth byte is the
    // terminator.
    const char *longName = "abcdefgh";
    ASSERT_EQ(VarModifyRegCVariable("Name", 0, nullptr, DataTstring, &longName), RtnOk);
    EXPECT_STREQ(rows[0].name, "abcde");
    EXPECT_EQ(rows[0].tag, 'a');  // the neighbouring fields are untouched
    EXPECT_EQ(rows[1].tag, 'b');
    // A string element gets a new String; the old one is freed (the sanitizer run checks).
    LONG number = 42;
    ASSERT_EQ(VarModifyRegCVariable("Label", 3, "<%ld>", DataTlong, &number), RtnOk);
    EXPECT_STREQ(rows[3].label, "<42>");
    EXPECT_EQ(VarModifyRegCVariable("Code", 5, nullptr, DataTlong, &seven), RtnError);
    EXPECT_EQ(VarModifyRegCVariable("Nothing", 0, nullptr, DataTlong, &seven), RtnError);
}

TEST_F(VarCVarTest, ReadOnlyVariablesRefuseWrites)
{
    static const char *const constantTexts[] = {"red", "green"};
    // Length and stride 0 both become the size of a String, which suits a plain array of pointers.
    // The const_cast only satisfies the parameter type; VarCFreadonly makes the framework refuse
    // the writes below.
    ASSERT_EQ(VarRegisterCVariable("Colors", DataTstring, const_cast<const char **>(constantTexts), 0, 0, 0, 2,
                                   VarCFreadonly),
              RtnOk);
    EXPECT_EQ(Element("Colors", 1), "green");
    const char *blue = "blue";
    EXPECT_EQ(VarModifyRegCVariable("Colors", 0, nullptr, DataTstring, &blue), RtnError);
    EXPECT_STREQ(constantTexts[0], "red");
    CVARREC lo{Text("\"Colors"), Text("\"0")}, hi{Text("\"Colors"), Text("\"-")};
    EXPECT_EQ(VarInitializeRegCVariables(&lo, &hi, nullptr, DataTstring, &blue), RtnError);
    EXPECT_STREQ(constantTexts[1], "green");
}

TEST_F(VarCVarTest, RangesOfElements)
{
    EXPECT_EQ(Range("\"Code", "\"2", "\"-"), (Strings{"102", "103", "104"}));
    EXPECT_EQ(Range("\"Code", "\"0", "\"1"), (Strings{"100", "101"}));
    // Reading does not trim a range: a reversed one, one ending at 5 and one starting at -1 give
    // nothing, although the last two overlap valid elements. Assigning a list, in the next test,
    // does trim.
    EXPECT_EQ(Range("\"Code", "\"3", "\"1"), Strings{});
    EXPECT_EQ(Range("\"Code", "\"2", "\"5"), Strings{});
    EXPECT_EQ(Range("\"Code", "\"-1", "\"2"), Strings{});
    EXPECT_EQ(Range("\"Label", "\"3", "\"-"), (Strings{"L3", "L4"}));
    // Numbers straight into a numeric list.
    CVARREC lo{Text("\"Weight"), Text("\"1")}, hi{Text("\"Weight"), Text("\"2")};
    float *list = nullptr;
    ASSERT_EQ(VarRetrieveRegCVariables(&lo, &hi, nullptr, DataTfloat, reinterpret_cast<void **>(&list), 0), 2);
    EXPECT_EQ(list[1], 2.5f);
    MemListFree(list);
}

TEST_F(VarCVarTest, AssigningAListWritesWithinTheElements)
{
    // Inserting takes the address of the list pointer because the list may move. MemListMaxEntries
    // as position appends, which keeps the values in the order 1 to 5.
    LONG *values = static_cast<LONG *>(MemListMalloc(DataTlong, 5, 0));
    for (LONG v : {1, 2, 3, 4, 5})
        MemListInsert(&values, MemListMaxEntries, &v);
    CVARREC lo{Text("\"Code"), Text("\"2")}, hi{Text("\"Code"), Text("\"-")};
    ASSERT_EQ(VarModifyRegCVariables(&lo, &hi, nullptr, values), RtnOk);
    EXPECT_EQ(rows[1].code, 101);
    EXPECT_EQ(rows[2].code, 1);
    EXPECT_EQ(rows[4].code, 3);
    // The bounds are cut to 0 and 4 here. The cut does not shift the list: value 1 lands in
    // element 0 and is not used up by the absent element -2.
    CVARREC first{Text("\"Code"), Text("\"-2")}, last{Text("\"Code"), Text("\"30")};
    ASSERT_EQ(VarModifyRegCVariables(&first, &last, nullptr, values), RtnOk);
    EXPECT_EQ(rows[0].code, 1);
    EXPECT_EQ(rows[4].code, 5);
    MemListFree(values);
    LONG nine = 9;
    CVARREC one{Text("\"Code"), Text("\"3")};
    // With hi from above the range is 3 to 4; both get the 9, and element 2 keeps the 3 from the
    // assignment before.
    ASSERT_EQ(VarInitializeRegCVariables(&one, &hi, nullptr, DataTlong, &nine), RtnOk);
    EXPECT_EQ(rows[2].code, 3);
    EXPECT_EQ(rows[3].code, 9);
    EXPECT_EQ(rows[4].code, 9);
}

TEST_F(VarCVarTest, ReRegistrationMovesTheVariable)
{
    SHORT other[2] = {7, 8};
    ASSERT_EQ(VarRegisterCVariable("Code", DataTshort, other, 0, 0, 0, 2), RtnOk);
    EXPECT_EQ(Element("Code", 1), "8");
    EXPECT_EQ(Element("Code", 2), "<failed>");
    String *names = nullptr;
    // Four names, not five: the second registration replaced the first. The order is that of the
    // names, not of registration.
    EXPECT_EQ(VarRetrieveRegCVarNames(nullptr, &names), 4);
    EXPECT_EQ(TakeList(names), (Strings{"Code", "Label", "Name", "Weight"}));
    EXPECT_EQ(VarRemoveCVariable("Code"), RtnOk);
    EXPECT_EQ(VarRemoveCVariable("Code"), RtnError);
    EXPECT_EQ(VarRemoveCVariable(nullptr), RtnOk);
    // Both outputs start with values other than null and 0, so the checks show that a failed
    // look-up clears them. Outputs the caller does not want may be passed as null.
    void *address = &address;
    SHORT count = 3;
    EXPECT_EQ(VarLookUpCVariable("Code", &address, nullptr, nullptr, nullptr, nullptr, &count), RtnError);
    EXPECT_EQ(address, nullptr);
    EXPECT_EQ(count, 0);
}

TEST_F(VarCVarTest, ListingsDescribeEveryVariable)
{
    static SHORT level = 2;
    ASSERT_EQ(VarRegisterCVariable("__snpLevel", DataTshort, &level, 0, 0, 0, 1), RtnOk);
    // A variable without address or elements is accepted. It shows as index count 0 and an empty
    // value, so the listings keep one entry per name.
    ASSERT_EQ(VarRegisterCVariable("Empty", DataTlong, nullptr, 0, 0, 0, 0), RtnOk);
    // The listings share one signature and one order, so position i describes the same variable in
    // each: 0 is Code, 5 is __snpLevel.
    auto list = [](MemIndex (*fn)(const char *, String **), const char *format = nullptr) {
        String *out = nullptr;
        fn(format, &out);
        return TakeList(out);
    };
    EXPECT_EQ(list(VarRetrieveRegCVarNames),
              (Strings{"Code", "Empty", "Label", "Name", "Weight", "__snpLevel"}));
    EXPECT_EQ(list(VarRetrieveRegCVarTypes),
              (Strings{"DataTshort", "DataTlong", "DataTstring", "DataTchararray", "DataTdouble", "DataTshort"}));
    EXPECT_EQ(list(VarRetrieveRegCVarLengths), (Strings{"2", "4", "8", "6", "8", "2"}));
    std::string stride = std::to_string(sizeof(Row));
    EXPECT_EQ(list(VarRetrieveRegCVarStructLengths), (Strings{stride, "4", stride, stride, stride, "2"}));
    EXPECT_EQ(list(VarRetrieveRegCVarOffsets)[0], std::to_string(offsetof(Row, code)));
    EXPECT_EQ(list(VarRetrieveRegCVarIndeces), (Strings{"5", "0", "5", "5", "5", "1"}));
    EXPECT_EQ(list(VarRetrieveRegCVarValues), (Strings{"100", "", "L0", "n0", "0.5", "2"}));
    Strings addresses = list(VarRetrieveRegCVarAddresses);
    // Code reports the start of the table, not of its field; the offset has a listing of its own.
    EXPECT_EQ(addresses[0], std::to_string(reinterpret_cast<std::uintptr_t>(rows)));
    EXPECT_EQ(addresses[5], std::to_string(reinterpret_cast<std::uintptr_t>(&level)));
    // A numeric format shows the whole address, not a number clamped to 32 bits.
    char hex[32];
    std::snprintf(hex, sizeof hex, "%08jX", static_cast<std::uintmax_t>(reinterpret_cast<std::uintptr_t>(rows)));
    EXPECT_EQ(list(VarRetrieveRegCVarAddresses, "%08lX")[0], hex);
    DbgSetSuppression(DbgSuppressFramework);
    EXPECT_EQ(list(VarRetrieveRegCVarNames, "[%s]"), (Strings{"[Code]", "[Empty]", "[Label]", "[Name]", "[Weight]"}));
}

TEST_F(VarCVarTest, ReferencesReachCVariablesWithEvaluatedParts)
{
    SetText("which$", "Code");
    SetLong("i%", 4);
    // The quoted parts are literal, the others are evaluated: indirect reaches element 4 of Code
    // by way of which$ and i%.
    CRef direct(Text("\"Code"), Text("\"1"));
    CRef indirect(Text("which$"), Text("i%"));
    LONG value = 0;
    ASSERT_EQ(VarRetrieveVariable(false, &direct.var, nullptr, DataTlong, &value, 0), RtnOk);
    EXPECT_EQ(value, 101);
    ASSERT_EQ(VarRetrieveVariable(false, &indirect.var, nullptr, DataTlong, &value, 0), RtnOk);
    EXPECT_EQ(value, 104);
    LONG five = 5;
    ASSERT_EQ(VarModifyVariable(&indirect.var, nullptr, DataTlong, &five), RtnOk);
    EXPECT_EQ(rows[4].code, 5);
    CRef range(Text("\"Code"), Text("\"3"), Text("\"-"), true);
    EXPECT_EQ(VarIsArrayVariable(&range.var), 1);
    // One value given to a range is spread over it, so elements 3 and 4 become 5 while element 2
    // keeps its 102.
    ASSERT_EQ(VarModifyVariable(&range.var, nullptr, DataTlong, &five), RtnOk);
    EXPECT_EQ(rows[3].code, 5);
    EXPECT_EQ(rows[2].code, 102);
}

}  // namespace
