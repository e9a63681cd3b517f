// GUI variables: keys, one variable, ranges, wildcard deletes and listings.
#include <algorithm>

#include "VarTestSupport.h"

namespace {

// Builds the name part of an indexed key, blank-filled to 20 characters. The name must not be
// longer than that, or the unsigned subtraction wraps and the string constructor throws.
std::string Pad(const std::string &name) { return name + std::string(20 - name.size(), ' '); }

// Adds nothing to the base fixture, but gives these tests a suite name of their own and the range
// tests a class to build on.
class VarGuiTest : public VarTest {};

// ---- Keys ------------------------------------------------------------------------------------

TEST_F(VarGuiTest, KeysFollowTheNameAndIndexScheme)
{
    // These two serve as indexes further down: a%(b%(1),2) reads b%(1) as 7 and gets the groups "
    // 7" and "   2".
    SetLong("b%(1)", 7);
    SetLong("Row%", 3);
    // A scalar's key is the bare name. An indexed one is the padded name followed by a
    // right-aligned group of four characters per index, so Grid$(2,10) ends in "   2  10". Wider
    // indexes take "~" and six characters, enough for -32768. The suffix is not part of the key.
    struct Case {
        const char *name;
        std::string key;
    } cases[] = {
        {"Count%", "Count"},
        {"s$", "s"},
        {"f!", "f"},
        {"Grid$(2,10)", Pad("Grid") + "   2" + "  10"},
        {"x%(0)", Pad("x") + "   0"},
        {"x%(-1)", Pad("x") + "  -1"},
        {"x%(-999)", Pad("x") + "-999"},
        {"x%(9999)", Pad("x") + "9999"},
        // Wider indexes get a marked group of their own.
        {"x%(10000)", Pad("x") + "~ 10000"},
        {"x%(-1000)", Pad("x") + "~ -1000"},
        {"x%(-32768)", Pad("x") + "~-32768"},
        // Indexes are value strings: variables, nested indexes, specials, literals.
        {"a%(b%(1),2)", Pad("a") + "   7" + "   2"},
        {"a%(Row%)", Pad("a") + "   3"},
        {"a%(^BaseWndHandle%)", Pad("a") + "   1"},
        {"a%(\"5)", Pad("a") + "   5"},
        {"a%(nothing%)", Pad("a") + "   0"},
        {"m%(1,2,3)", Pad("m") + "   1" + "   2" + "   3"},
        // Cut to 20 characters, with and without index.
        {"abcdefghijklmnopqrstuvwxyz%", "abcdefghijklmnopqrst"},
        {"abcdefghijklmnopqrstuvwxyz%(4)", "abcdefghijklmnopqrst   4"},
        // No valid suffix.
        {"plain", "<no kind>"},
        {"x#(1)", "<no kind>"},
        {"x%(1", "<no kind>"},
        {"%", "<no kind>"},
        {"", "<no kind>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Key(c.name), c.key) << c.name;
}

// The kind is read from the character before the bracket, or from the last one when there is no
// index. That is why a$(1,2) is a string, while a%x, whose % is not at the end, has no kind.
TEST_F(VarGuiTest, KindComesFromTheSuffixBeforeTheIndex)
{
    char key[VarGuiKeySize];
    std::int16_t kind = -1;
    struct Case {
        const char *name;
        std::int16_t kind;
    } cases[] = {{"a%", DataTlong}, {"a$", DataTstring}, {"a!", DataTdouble}, {"a$(1,2)", DataTstring},
                 {"a!(3)", DataTdouble}, {"a", DataTnone}, {"a%x", DataTnone}};
    for (const Case &c : cases) {
        VarParseGuiVarName(c.name, key, &kind);
        EXPECT_EQ(kind, c.kind) << c.name;
    }
}

TEST_F(VarGuiTest, WideIndexesNeverShareAKey)
{
    // With 4-character groups only, both would be "a" + 15 blanks + "123412345".
    SetLong("a%(12341,2345)", 1);
    // Both index pairs run together as the digits 123412345. The mark in front of a five-digit
    // index keeps the keys apart, and reading back 1 and 2 shows that neither write replaced the
    // other.
    SetLong("a%(1234,12345)", 2);
    SetLong("a%(-1000,1)", 3);
    SetLong("a%(-100,-1)", 4);
    LONG value = 0;
    ASSERT_EQ(VarRetrieveGuiVariable("a%(12341,2345)", nullptr, DataTlong, &value, 0), RtnOk);
    EXPECT_EQ(value, 1);
    ASSERT_EQ(VarRetrieveGuiVariable("a%(1234,12345)", nullptr, DataTlong, &value, 0), RtnOk);
    EXPECT_EQ(value, 2);
    ASSERT_EQ(VarRetrieveGuiVariable("a%(-1000,1)", nullptr, DataTlong, &value, 0), RtnOk);
    EXPECT_EQ(value, 3);
    // The names come back in key order, byte by byte: "-" sorts before digits and "~" after both.
    // Marked groups therefore follow all four-character ones, which puts -1000 after 1234.
    EXPECT_EQ(TakeList([] {
                  String *list = nullptr;
                  VarRetrieveGuiIntegerNames(nullptr, &list);
                  return list;
              }()),
              (Strings{"a%(-100,-1)", "a%(1234,12345)", "a%(-1000,1)", "a%(12341,2345)"}));
}

// The two names differ in their 21st character, which is cut off. They share one variable, and the
// second write wins.
TEST_F(VarGuiTest, LongNamesAreCutToTwentyCharacters)
{
    SetLong("abcdefghijklmnopqrstX%", 1);
    SetLong("abcdefghijklmnopqrstY%", 2);
    EXPECT_EQ(GuiText("abcdefghijklmnopqrst%"), "2");
    // VarGuiMaxName letters plus the suffix are refused outright instead of being cut, so a long
    // name can fail in a way a 21-character one does not.
    std::string tooLong(VarGuiMaxName, 'n');
    tooLong += "%";
    LONG value = 1;
    EXPECT_EQ(VarModifyGuiVariable(tooLong.c_str(), nullptr, DataTlong, &value), RtnError);
}

// ---- One variable ------------------------------------------------------------------------------

TEST_F(VarGuiTest, ScalarAndIndexedNamesAreDifferentVariables)
{
    // The keys differ: the scalar's is just "x", while the element's is padded and ends in the
    // group "   0".
    SetLong("x%", 1);
    SetLong("x%(0)", 2);
    EXPECT_EQ(GuiText("x%"), "1");
    EXPECT_EQ(GuiText("x%(0)"), "2");
}

TEST_F(VarGuiTest, ValuesConvertOnTheWayInAndOut)
{
    SetDouble("f!", 2.5);
    EXPECT_EQ(GuiText("f!"), "2.5");
    // Reading a number from text skips the leading blanks and stops at the first character that
    // does not belong to it, which leaves 12.
    const char *twelve = "  12abc";
    // A DataTstring source is passed as the address of the string pointer, not as the pointer
    // itself.
    ASSERT_EQ(VarModifyGuiVariable("n%", nullptr, DataTstring, &twelve), RtnOk);
    EXPECT_EQ(GuiText("n%"), "12");
    LONG n = 42;
    ASSERT_EQ(VarModifyGuiVariable("t$", "<%ld>", DataTlong, &n), RtnOk);
    EXPECT_EQ(GuiText("t$"), "<42>");
    char buffer[4];
    SetText("w$", "abcdef");
    // The size limits the copy and includes the terminator, so four bytes hold "abc".
    ASSERT_EQ(VarRetrieveGuiVariable("w$", nullptr, DataTchararray, buffer, sizeof buffer), RtnOk);
    EXPECT_STREQ(buffer, "abc");
    double d = 0;
    ASSERT_EQ(VarRetrieveGuiVariable("n%", nullptr, DataTdouble, &d, 0), RtnOk);
    EXPECT_EQ(d, 12.0);
}

TEST_F(VarGuiTest, EmptyStringIsTheSharedEmptyText)
{
    SetText("s$", "");
    String value = nullptr;
    ASSERT_EQ(VarRetrieveGuiVariable("s$", "%s", DataTstring, &value, 0), RtnOk);
    EXPECT_STREQ(value, "");
    // The caller gets a string of its own even for an empty value, and has to free it.
    MemFree(value);
    // Freeing the variable must not free the shared empty text (the sanitizer run sees it).
    EXPECT_EQ(VarFreeGuiVariable("s$"), RtnOk);
    EXPECT_FALSE(GuiExists("s$"));
    EXPECT_EQ(NULL_CHARARRAY[0], '\0');
}

TEST_F(VarGuiTest, MissingOrInvalidNamesFailAndLeaveTheEmptyValue)
{
    // Starts at 99 so that the check below proves the failed read stored 0 itself.
    LONG value = 99;
    EXPECT_EQ(VarRetrieveGuiVariable("nope%", nullptr, DataTlong, &value, 0), RtnError);
    EXPECT_EQ(value, 0);
    // Preset to something other than null, because the failed read must replace it with null.
    // Otherwise a caller could go on to use or free a string it never received.
    String text = NULL_CHARARRAY;
    EXPECT_EQ(VarRetrieveGuiVariable(nullptr, nullptr, DataTstring, &text, 0), RtnError);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(VarModifyGuiVariable("nosuffix", nullptr, DataTlong, &value), RtnError);
    EXPECT_EQ(VarModifyGuiVariable(nullptr, nullptr, DataTlong, &value), RtnError);
    // A value that cannot be converted leaves the variable as it was.
    SetText("keep$", "old");
    // The format is refused, and the old text must survive that, so it may not be released before
    // the new value is ready.
    EXPECT_EQ(VarModifyGuiVariable("keep$", "%n", DataTlong, &value), RtnError);
    EXPECT_EQ(GuiText("keep$"), "old");
}

TEST_F(VarGuiTest, PackAppendsAnIndex)
{
    // A name without a leading quote is itself a variable to read: n$ yields "Name%", which then
    // gets the index. The quoted names are taken as they stand.
    SetText("n$", "Name%");
    // An index of 0 or more is added last, after those already there, so Tab$(1) with 4 gives
    // Tab$(1,4). With -1 the name comes back unchanged, while 0 is a real index.
    struct Case {
        const char *name;
        SHORT index;
        const char *packed;
    } cases[] = {
        {"\"Tab$", 3, "Tab$(3)"},       {"\"Tab$(1)", 4, "Tab$(1,4)"}, {"\"Tab$", -1, "Tab$"},
        {"n$", 2, "Name%(2)"},           {"\"Tab$(1,2)", 0, "Tab$(1,2,0)"},
    };
    for (const Case &c : cases) {
        String packed = nullptr;
        ASSERT_EQ(VarPackGuiVarName(c.name, c.index, &packed), RtnOk) << c.name;
        EXPECT_EQ(Take(packed), c.packed);
    }
    String packed = nullptr;
    EXPECT_EQ(VarPackGuiVarName("\"", 1, &packed), RtnError);
    EXPECT_EQ(packed, nullptr);
    // Without a place for the result the call fails, even though the name itself is good.
    EXPECT_EQ(VarPackGuiVarName("\"x%", 1, nullptr), RtnError);
}

// ---- Ranges ------------------------------------------------------------------------------------

class VarGuiRangeTest : public VarGuiTest {
protected:
    // Reads name(low) to name(high) as text. All three arguments are value strings, so literals
    // need their leading quote, and "- as a bound leaves that side open.
    Strings Read(const char *name, const char *low, const char *high)
    {
        GUIVARREC lo{Text(name), Text(low)}, hi{Text(name), Text(high)};
        String *list = nullptr;
        MemIndex count = VarRetrieveGuiVariables(&lo, &hi, nullptr, DataTstring, reinterpret_cast<void **>(&list), 0);
        // The returned count and the list's own count must agree, since callers may use either.
        EXPECT_EQ(count, MemListCount(list));
        return TakeList(list);
    }
};

TEST_F(VarGuiRangeTest, DashBoundsReadTheArrayInKeyOrder)
{
    // Inserted out of order, with ten times the index as the value, so the results show which
    // elements were read and in what order.
    for (int i : {12, 0, 9, 10, 1})
        SetLong(("a%(" + std::to_string(i) + ")").c_str(), i * 10);
    SetLong("a%(-1)", -10);
    SetLong("a%", 555);      // the scalar is no element
    SetLong("ab%(3)", 777);  // nor is another name
    // -1 sorts between 9 and 10: blank < "-" < digits.
    EXPECT_EQ(Read("\"a%", "\"-", "\"-"), (Strings{"0", "10", "90", "-10", "100", "120"}));
    // The bounds are compared as keys, so 1 to 9 leaves out -1 as well as 10: both sort after "
    // 9".
    EXPECT_EQ(Read("\"a%", "\"1", "\"9"), (Strings{"10", "90"}));
    EXPECT_EQ(Read("\"a%", "\"10", "\"11"), (Strings{"100"}));
    // A low bound above the high one gives an empty result, as an unknown name does below.
    EXPECT_EQ(Read("\"a%", "\"5", "\"2"), Strings{});
    EXPECT_EQ(Read("\"nothing%", "\"-", "\"-"), Strings{});
}

TEST_F(VarGuiRangeTest, MultiDimensionalRangesVaryTheLastIndexFastest)
{
    SetText("g$(1,2)", "b");
    SetText("g$(1,1)", "a");
    SetText("g$(2,0)", "c");
    SetText("g$(0,5)", "z");
    // The name may already carry leading indexes. The range then runs over the next one, here
    // g$(1,1) and g$(1,2).
    EXPECT_EQ(Read("\"g$(1)", "\"-", "\"-"), (Strings{"a", "b"}));
    // A bound covers just the first index. The key of g$(2,0) is the bound's key for 2 with
    // another group behind it, so it sorts after the bound and "c" is left out.
    EXPECT_EQ(Read("\"g$", "\"1", "\"2"), (Strings{"a", "b"}));
}

TEST_F(VarGuiRangeTest, RangeListIsMadeEvenForWrongArguments)
{
    GUIVARREC lo{Text("\"a%"), nullptr};
    void *list = nullptr;
    // The missing high bound gives a count of 0, but the list is still made, so a caller can count
    // and free it without a check for null.
    EXPECT_EQ(VarRetrieveGuiVariables(&lo, nullptr, nullptr, DataTlong, &list, 0), 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(MemListCount(list), 0);
    MemListFree(list);
}

TEST_F(VarGuiRangeTest, NumbersInANumericList)
{
    SetText("v$(0)", "3");
    SetText("v$(1)", "x");
    GUIVARREC lo{Text("\"v$"), Text("\"-")}, hi{Text("\"v$"), Text("\"-")};
    LONG *list = nullptr;
    ASSERT_EQ(VarRetrieveGuiVariables(&lo, &hi, nullptr, DataTlong, reinterpret_cast<void **>(&list), 0), 2);
    EXPECT_EQ(list[0], 3);
    // Text that is no number becomes 0 and keeps its place, so positions in the list still match
    // the elements.
    EXPECT_EQ(list[1], 0);
    MemListFree(list);
}

TEST_F(VarGuiRangeTest, AssigningAListFillsConsecutiveIndexes)
{
    // The list holds its own copies of the texts and is used for several assignments, none of
    // which takes them over. That is why it is freed here at the end, strings included.
    String *values = static_cast<String *>(MemListMalloc(DataTstring, 3, 0));
    for (const char *text : {"one", "two", "three"}) {
        String copy = MemStrDup(text);
        MemListInsert(&values, MemListMaxEntries, &copy);
    }
    struct Case {
        // An open last index writes the whole list, and a set one stops early: 5 to 6 takes two of
        // the three texts. A range longer than the list ends with the list, so 4 to 20 writes 4, 5
        // and 6. The row that starts at -3 writes outside the window checked here.
        const char *first, *last;
        Strings expect;  // v$(4) .. v$(8)
    } cases[] = {
        {"\"5", "\"-", {"<missing>", "one", "two", "three", "<missing>"}},
        {"\"5", "\"6", {"<missing>", "one", "two", "<missing>", "<missing>"}},
        {"\"-3", "\"-", {"<missing>", "<missing>", "<missing>", "<missing>", "<missing>"}},
        {"\"4", "\"20", {"one", "two", "three", "<missing>", "<missing>"}},
    };
    for (const Case &c : cases) {
        // Clears what the row before wrote, so that "<missing>" speaks for this row alone.
        VarFreeGuiVariable("v$(*)");
        GUIVARREC lo{Text("\"v$"), Text(c.first)}, hi{Text("\"v$"), Text(c.last)};
        EXPECT_EQ(VarModifyGuiVariables(&lo, &hi, nullptr, values), RtnOk);
        Strings got;
        for (int i = 4; i <= 8; ++i)
            got.push_back(GuiText(("v$(" + std::to_string(i) + ")").c_str()));
        EXPECT_EQ(got, c.expect) << c.first << ".." << c.last;
    }
    // A negative first index becomes 0.
    GUIVARREC lo{Text("\"v$"), Text("\"-3")}, hi{Text("\"v$"), Text("\"-")};
    EXPECT_EQ(VarModifyGuiVariables(&lo, &hi, nullptr, values), RtnOk);
    EXPECT_EQ(GuiText("v$(0)"), "one");
    EXPECT_EQ(GuiText("v$(2)"), "three");
    // Into an element of a two-dimensional array, the new index last.
    GUIVARREC lo2{Text("\"m$(7)"), Text("\"0")}, hi2{Text("\"m$(7)"), Text("\"-")};
    EXPECT_EQ(VarModifyGuiVariables(&lo2, &hi2, nullptr, values), RtnOk);
    // The list fills m$(7,0) to m$(7,2), so its third text is found at index 2.
    EXPECT_EQ(GuiText("m$(7,2)"), "three");
    EXPECT_EQ(VarModifyGuiVariables(&lo, &hi, nullptr, nullptr), RtnError);
    MemListFreeFree(values);
}

TEST_F(VarGuiRangeTest, AssigningAListOfNumbersReadsByTheListsType)
{
    double *values = static_cast<double *>(MemListMalloc(DataTdouble, 2, 0));
    for (double d : {1.5, -2.25})
        MemListInsert(&values, MemListMaxEntries, &d);
    GUIVARREC lo{Text("\"d!"), Text("\"1")}, hi{Text("\"d!"), Text("\"-")};
    // The call is not told a type. It has to take it from the list, as reading the doubles as
    // string pointers would go wrong.
    EXPECT_EQ(VarModifyGuiVariables(&lo, &hi, nullptr, values), RtnOk);
    EXPECT_EQ(GuiText("d!(1)"), "1.5");
    EXPECT_EQ(GuiText("d!(2)"), "-2.25");
    MemListFree(values);
}

TEST_F(VarGuiRangeTest, InitialisingARangeSetsEveryIndex)
{
    LONG seven = 7;
    GUIVARREC lo{Text("\"r%"), Text("\"2")}, hi{Text("\"r%"), Text("\"4")};
    EXPECT_EQ(VarInitializeGuiVariables(&lo, &hi, nullptr, DataTlong, &seven), RtnOk);
    EXPECT_EQ(Read("\"r%", "\"-", "\"-"), (Strings{"7", "7", "7"}));
    EXPECT_FALSE(GuiExists("r%(1)"));
    EXPECT_FALSE(GuiExists("r%(5)"));
    // A dash reads as 0 here.
    GUIVARREC dash{Text("\"r%"), Text("\"-")};
    // The low record of the first range serves as the high bound here, so this call sets 0 to 2.
    EXPECT_EQ(VarInitializeGuiVariables(&dash, &lo, nullptr, DataTlong, &seven), RtnOk);
    EXPECT_TRUE(GuiExists("r%(0)"));
}

// ---- Wildcard deletes --------------------------------------------------------------------------

TEST_F(VarGuiTest, WildcardDeletesOnlyWhatMatches)
{
    // The mix of scalars, one, two and three indexes, a negative and a wide index and a longer
    // name with the same start gives each pattern near misses that must survive.
    const char *all[] = {"Tab$",      "Tab$(3)",    "Tab$(-1)",   "Tab$(0)",   "Tab$(10)",  "Tab$(12000)",
                         "Tab$(3,0)", "Tab$(3,17)", "Tab$(3,-1)", "Tab$(2,2)", "Tab$(1,5)", "Tab$(3,1,1)",
                         "Table$(3,1)", "AB$",      "AxyB$",      "AC$",       "x$",        "xa$",
                         "y$"};
    // A star among the indexes stands for exactly one index, so Tab$(3,*) spares both Tab$(3) and
    // Tab$(3,1,1). A star in the name matches any run of characters, including none: x*$ also
    // removes x$. The suffix must match too, so Tab%(*) removes nothing here.
    struct Case {
        const char *pattern;
        Strings removed;
    } cases[] = {
        {"Tab$(3,*)", {"Tab$(3,0)", "Tab$(3,17)", "Tab$(3,-1)"}},
        {"Tab$(*,2)", {"Tab$(2,2)"}},
        {"Tab$(*)", {"Tab$(3)", "Tab$(-1)", "Tab$(0)", "Tab$(10)", "Tab$(12000)"}},
        {"Tab$(*,*)", {"Tab$(3,0)", "Tab$(3,17)", "Tab$(3,-1)", "Tab$(2,2)", "Tab$(1,5)"}},
        {"A*B$", {"AB$", "AxyB$"}},
        {"x*$", {"x$", "xa$"}},
        {"T*$(3,*)", {"Tab$(3,0)", "Tab$(3,17)", "Tab$(3,-1)", "Table$(3,1)"}},
        {"*$", {"Tab$", "AB$", "AxyB$", "AC$", "x$", "xa$", "y$"}},
        {"Tab%(*)", {}},
        {"Tab$(3,1,1)", {"Tab$(3,1,1)"}},
    };
    for (const Case &c : cases) {
        // A pattern reaches just the names with its own number of indexes, so clearing the store
        // for the next row takes one delete for each count from none to three.
        VarFreeGuiVariable("*$");
        VarFreeGuiVariable("*$(*)");
        VarFreeGuiVariable("*$(*,*)");
        VarFreeGuiVariable("*$(*,*,*)");
        for (const char *name : all)
            SetText(name, name);
        ASSERT_EQ(VarFreeGuiVariable(c.pattern), RtnOk) << c.pattern;
        // Collected in the order of the name table, so the expected lists have to follow that
        // order too.
        Strings removed;
        for (const char *name : all)
            if (!GuiExists(name))
                removed.push_back(name);
        EXPECT_EQ(removed, c.removed) << c.pattern;
    }
}

TEST_F(VarGuiTest, FreeRefusesBadNames)
{
    EXPECT_EQ(VarFreeGuiVariable(nullptr), RtnError);
    EXPECT_EQ(VarFreeGuiVariable(""), RtnError);
    std::string name(VarGuiMaxName + 1, 'a');
    EXPECT_EQ(VarFreeGuiVariable(name.c_str()), RtnError);
    // Deleting a name that does not exist, or one without a kind, counts as success. Only null,
    // empty and overlong names are refused.
    EXPECT_EQ(VarFreeGuiVariable("absent$"), RtnOk);
    EXPECT_EQ(VarFreeGuiVariable("nosuffix"), RtnOk);
}

// ---- Listings ----------------------------------------------------------------------------------

TEST_F(VarGuiTest, ListingsRebuildNamesAndHideFrameworkNames)
{
    // Names are rebuilt from key and kind, so the index must come back as 2,10 without its
    // padding. The listing follows byte order: "G" before "_" before "b".
    SetText("Grid$(2,10)", "g");
    SetText("b$", "B");
    SetText("_REdThing$", "hidden");
    SetText("__snp$", "very hidden");
    SetLong("n%(-5)", 5);
    SetDouble("f!", 0.5);
    // Runs one of the listing functions, which share a signature, and returns its list. The format
    // is applied to each entry, so "<%s>" wraps a name and "%.2f" turns 0.5 into 0.50.
    auto names = [](MemIndex (*fn)(const char *, String **), const char *format = nullptr) {
        String *list = nullptr;
        fn(format, &list);
        return TakeList(list);
    };
    EXPECT_EQ(names(VarRetrieveGuiStringNames), (Strings{"Grid$(2,10)", "_REdThing$", "__snp$", "b$"}));
    EXPECT_EQ(names(VarRetrieveGuiStringValues), (Strings{"g", "hidden", "very hidden", "B"}));
    EXPECT_EQ(names(VarRetrieveGuiIntegerNames), Strings{"n%(-5)"});
    EXPECT_EQ(names(VarRetrieveGuiIntegerValues, "[%ld]"), Strings{"[5]"});
    EXPECT_EQ(names(VarRetrieveGuiFloatNames, "<%s>"), Strings{"<f!>"});
    EXPECT_EQ(names(VarRetrieveGuiFloatValues, "%.2f"), Strings{"0.50"});
    // This setting drops the name with two leading underscores but keeps _REdThing$.
    DbgSetSuppression(DbgSuppressFramework);
    EXPECT_EQ(names(VarRetrieveGuiStringNames), (Strings{"Grid$(2,10)", "_REdThing$", "b$"}));
    // This one hides both prefixed names. The values must be filtered in the same way, or they
    // would no longer line up with the names.
    DbgSetSuppression(DbgSuppressEditor);
    EXPECT_EQ(names(VarRetrieveGuiStringNames), (Strings{"Grid$(2,10)", "b$"}));
    EXPECT_EQ(names(VarRetrieveGuiStringValues), (Strings{"g", "B"}));
}

}  // namespace
