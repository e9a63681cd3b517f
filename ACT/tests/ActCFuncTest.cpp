// The C-function registry: one entry per name in byte order, replacement in place,
// removal, lookups and the lists for list columns.
#include <charconv>
#include <cstdio>

#include "ACTPRO.h"
#include "ActTestSupport.h"
#include "DBGPRO.h"
#include "MEMPRO.h"

namespace {

// The two functions do nothing; the tests only compare their addresses to see which one an entry
// holds.
void *first(ArgsList) { return nullptr; }
void *second(ArgsList) { return nullptr; }

using Lister = MemIndex (*)(const char *, String **);

// Runs one of the list functions and copies its result, checking that the returned count equals
// the length of the list. The list and its texts belong to the caller and are freed here.
Strings take(Lister lister, const char *format = nullptr)
{
    String *list = nullptr;
    MemIndex count = lister(format, &list);
    Strings texts;
    for (MemIndex i = 0; i < MemListCount(list); ++i)
        texts.emplace_back(list[i]);
    MemListFreeFree(list);
    EXPECT_EQ(static_cast<std::size_t>(count), texts.size());
    return texts;
}

std::string decimal(RegCFunc f)
{
    // A 64-bit address has at most 20 decimal digits, so 24 characters are enough. to_chars adds
    // no terminator, which is why the text is built from the end pointer.
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, reinterpret_cast<std::uintptr_t>(f));
    return std::string(digits, end);
}

class ActCFuncTest : public ActTest {
protected:
    void SetUp() override
    {
        ActTest::SetUp();
        // Takes out the function that the base fixture provides, which would otherwise appear in
        // each list compared below.
        ActRemoveCFunction("Log");
    }
};

}  // namespace

TEST_F(ActCFuncTest, RegisterReplaceRemoveLookUp)
{
    ASSERT_EQ(ActRegisterCFunction("b", first, DataTlong), RtnOk);
    ASSERT_EQ(ActRegisterCFunction("B", first, DataTstring), RtnOk);
    ASSERT_EQ(ActRegisterCFunction("a", second, DataTnone), RtnOk);
    ASSERT_EQ(ActRegisterCFunction("b", second, DataTdouble), RtnOk);  // replaces in place
    // A null name is accepted without adding an entry, as the three names listed below confirm.
    EXPECT_EQ(ActRegisterCFunction(nullptr, first, DataTlong), RtnOk);

    // Starts with values that the first lookup must overwrite. A failed lookup must then clear
    // both to null and DataTnone, so no old result can be mistaken for a new one.
    RegCFunc address = first;
    DataType type = DataTstring;
    ASSERT_EQ(ActLookUpCFunction("b", &address, &type), RtnOk);
    EXPECT_EQ(address, second);
    EXPECT_EQ(type, DataTdouble);
    EXPECT_EQ(ActLookUpCFunction("c", &address, &type), RtnError);
    EXPECT_EQ(address, nullptr);
    EXPECT_EQ(type, DataTnone);
    EXPECT_EQ(ActLookUpCFunction(nullptr, nullptr, nullptr), RtnError);

    // Byte order puts "B" (0x42) before "a" (0x61), and names that differ in case are separate
    // entries.
    EXPECT_EQ(take(ActRetrieveRegCFuncNames), (Strings{"B", "a", "b"}));
    EXPECT_EQ(ActRemoveCFunction("a"), RtnOk);
    EXPECT_EQ(ActRemoveCFunction("a"), RtnError);
    EXPECT_EQ(ActRemoveCFunction(nullptr), RtnOk);
    EXPECT_EQ(take(ActRetrieveRegCFuncNames), (Strings{"B", "b"}));
}

TEST_F(ActCFuncTest, ListsForListColumns)
{
    ActRegisterCFunction("_Editor", first, DataTshort);
    ActRegisterCFunction("Plain", second, DataTchar);
    ActRegisterCFunction("Odd", second, static_cast<DataType>(9));
    // The lists follow the order of the names, not of registration: "Odd", "Plain", "_Editor". The
    // value 9 has no type name and gives "UNKNOWN".
    EXPECT_EQ(take(ActRetrieveRegCFuncTypes), (Strings{"UNKNOWN", "DataTchar", "DataTshort"}));
    EXPECT_EQ(take(ActRetrieveRegCFuncNames, "<%s>"), (Strings{"<Odd>", "<Plain>", "<_Editor>"}));
    // Addresses are printed in full.
    EXPECT_EQ(take(ActRetrieveRegCFuncAddresses),
              (Strings{decimal(second), decimal(second), decimal(first)}));
    // A numeric format shows the whole address, not a number clamped to 32 bits.
    char hex[32];
    // Builds the expected text at the full width of an address, in upper case and padded to at
    // least eight digits. Index 2 is "_Editor", the last name in byte order.
    std::snprintf(hex, sizeof hex, "%08jX", static_cast<std::uintmax_t>(reinterpret_cast<std::uintptr_t>(first)));
    EXPECT_EQ(take(ActRetrieveRegCFuncAddresses, "%08lX")[2], hex);
    // Names of the editor are hidden at the start level.
    DbgSetSuppression(DbgSuppressEditor);
    EXPECT_EQ(take(ActRetrieveRegCFuncNames), (Strings{"Odd", "Plain"}));
    EXPECT_EQ(ActRetrieveRegCFuncNames(nullptr, nullptr), 0);
}
