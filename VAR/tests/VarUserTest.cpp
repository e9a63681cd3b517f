// User variables: the registry of kinds, and the calls of their callbacks with the
// evaluated arguments of a reference; DDE variables, which never answer.
#include <charconv>
#include <cstdio>
#include <map>

#include "ScopeExit.h"
#include "VarTestSupport.h"

namespace {

// What the callbacks of the test kinds saw, and the store they serve.
struct Seen {
    std::string callback;
    Strings args;
    std::string format;
};
std::vector<Seen> seen;
std::map<std::string, std::string> store;

Strings argsOf(ArgsList args)
{
    Strings texts;
    for (MemIndex i = 0; i < MemListCount(args); ++i)
        texts.emplace_back(args[i] ? args[i] : "<null>");
    return texts;
}

void note(const char *callback, ArgsList args, const char *format)
{
    seen.push_back({callback, argsOf(args), format ? format : ""});
}

// Kind "Store": the value under the first argument.
RtnStatus storeRetrieve(ArgsList args, const char *format, std::int16_t dstType, void *destination,
                        std::int16_t length)
{
    note("retrieve", args, format);
    auto it = MemListCount(args) > 0 ? store.find(args[0]) : store.end();
    if (it == store.end())
        return RtnError;
    const char *text = it->second.c_str();
    return VarCopyMemoryVariable(DataTstring, &text, format, dstType, destination, length);
}

RtnStatus storeModify(ArgsList args, const char *format, std::int16_t srcType, const void *source)
{
    note("modify", args, format);
    String text = nullptr;
    if (MemListCount(args) == 0 || VarFormatString(srcType, source, format, &text) != RtnOk)
        return RtnError;
    store[args[0]] = text;
    MemFree(text);
    return RtnOk;
}

// Every stored value whose name begins with the first argument, in name order.
RtnStatus storeRetrieveList(ArgsList args, const char *format, std::int16_t dstType, void **list, MemSize elemLen)
{
    note("retrieveList", args, format);
    if (MemListCount(args) == 0)
        return RtnError;
    *list = MemListMalloc(dstType, 4, elemLen);
    for (const auto &[name, value] : store) {
        if (name.rfind(args[0], 0) != 0)
            continue;
        String text = MemStrDup(value.c_str());
        MemListInsert(list, MemListMaxEntries, &text);
    }
    return RtnOk;
}

RtnStatus storeModifyList(ArgsList args, const char *format, const void *list)
{
    note("modifyList", args, format);
    auto texts = static_cast<const String *>(list);
    for (MemIndex i = 0; i < MemListCount(list); ++i)
        store[std::string(args[0]) + std::to_string(i)] = texts[i];
    return RtnOk;
}

// A kind that always fails, leaving a list behind.
RtnStatus failingRetrieveList(ArgsList, const char *, std::int16_t dstType, void **list, MemSize elemLen)
{
    *list = MemListMalloc(dstType, 1, elemLen);
    return RtnError;
}

RtnStatus otherRetrieve(ArgsList, const char *format, std::int16_t dstType, void *destination, std::int16_t length)
{
    const char *text = "other";
    return VarCopyMemoryVariable(DataTstring, &text, format, dstType, destination, length);
}

struct UserRef {
    USERVARREC part{};
    VARREC var{};
    UserRef(char *kind, std::initializer_list<char *> args)
    {
        part.vartype = kind;
        part.args = static_cast<ArgsList>(MemListMalloc(DataTstring, 4, 0));
        for (char *arg : args) {
            String copy = MemStrDup(arg);
            MemListInsert(&part.args, MemListMaxEntries, &copy);
        }
        var.vtype = VarTuser;
        var.u.user.var = &part;
    }
    ~UserRef() { MemListFreeFree(part.args); }
    UserRef(const UserRef &) = delete;
    UserRef &operator=(const UserRef &) = delete;
};

class VarUserTest : public VarTest {
protected:
    void SetUp() override
    {
        VarTest::SetUp();
        seen.clear();
        store.clear();
    }
    static void RegisterStore()
    {
        ASSERT_EQ(VarRegisterUserVariable("Store", storeRetrieve, storeModify, storeRetrieveList, storeModifyList),
                  RtnOk);
    }
    static std::string Read(const VARREC &var, const char *format = nullptr)
    {
        String text = nullptr;
        if (VarRetrieveVariable(false, &var, format, DataTstring, &text, 0) != RtnOk) {
            MemFree(text);
            return "<failed>";
        }
        return Take(text);
    }
    static std::string Address(const void *address)
    {
        char digits[24];
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, reinterpret_cast<std::uintptr_t>(address));
        return std::string(digits, end);
    }
};

TEST_F(VarUserTest, AKindThatIsNotRegisteredFails)
{
    UserRef ref(Text("\"Store"), {Text("\"a")});
    EXPECT_EQ(Read(ref.var), "<failed>");
    ref.var.defval = Text("fallback");
    EXPECT_EQ(Read(ref.var), "fallback");
    const char *value = "x";
    EXPECT_EQ(VarModifyVariable(&ref.var, nullptr, DataTstring, &value), RtnError);
    EXPECT_EQ(VarRemoveUserVariable("Store"), RtnError);
    EXPECT_EQ(VarRemoveUserVariable(nullptr), RtnError);
    VarUserRetrieveFn retrieve = storeRetrieve;
    VarUserModifyListFn modifyList = storeModifyList;
    EXPECT_EQ(VarLookUpUserVariable("Store", &retrieve, nullptr, nullptr, &modifyList), RtnError);
    EXPECT_EQ(retrieve, nullptr);
    EXPECT_EQ(modifyList, nullptr);
    EXPECT_TRUE(seen.empty());
}

TEST_F(VarUserTest, CallbacksGetTheEvaluatedArguments)
{
    RegisterStore();
    SetText("which$", "width");
    SetLong("n%", 7);
    UserRef ref(Text("\"Store"), {Text("which$"), Text("\"literal$"), Text("42"), Text("n%"), Text("missing$")});
    LONG value = 640;
    ASSERT_EQ(VarModifyVariable(&ref.var, "%d px", DataTlong, &value), RtnOk);
    EXPECT_EQ(store["width"], "640 px");
    EXPECT_EQ(Read(ref.var, "[%s]"), "[640 px]");
    ASSERT_EQ(seen.size(), 2u);
    Strings expected = {"width", "literal$", "42", "7", ""};
    EXPECT_EQ(seen[0].callback, "modify");
    EXPECT_EQ(seen[0].args, expected);
    EXPECT_EQ(seen[0].format, "%d px");
    EXPECT_EQ(seen[1].callback, "retrieve");
    EXPECT_EQ(seen[1].args, expected);
    EXPECT_EQ(seen[1].format, "[%s]");
    // The kind's name may come from a variable too.
    SetText("kind$", "Store");
    UserRef indirect(Text("kind$"), {Text("\"width")});
    EXPECT_EQ(Read(indirect.var), "640 px");
    // A failing callback makes the reference fall back to its default.
    UserRef unknown(Text("\"Store"), {Text("\"nothing")});
    unknown.var.defval = Text("fallback");
    EXPECT_EQ(Read(unknown.var), "fallback");
}

TEST_F(VarUserTest, RegisteringANameAgainReplacesItsCallbacks)
{
    RegisterStore();
    ASSERT_EQ(VarRegisterUserVariable("Alpha", otherRetrieve, nullptr, nullptr, nullptr), RtnOk);
    ASSERT_EQ(VarRegisterUserVariable("Store", otherRetrieve, nullptr, nullptr, nullptr), RtnOk);
    ASSERT_EQ(VarRegisterUserVariable(nullptr, otherRetrieve, nullptr, nullptr, nullptr), RtnOk);
    String *names = nullptr;
    EXPECT_EQ(VarRetrieveUserVarNames(nullptr, &names), 2);
    EXPECT_EQ(TakeList(names), (Strings{"Alpha", "Store"}));
    UserRef ref(Text("\"Store"), {Text("\"width")});
    EXPECT_EQ(Read(ref.var), "other");
    const char *value = "x";
    EXPECT_EQ(VarModifyVariable(&ref.var, nullptr, DataTstring, &value), RtnError);  // no modify now
    VarUserRetrieveFn retrieve = nullptr;
    VarUserModifyFn modify = storeModify;
    ASSERT_EQ(VarLookUpUserVariable("Store", &retrieve, &modify, nullptr, nullptr), RtnOk);
    EXPECT_EQ(retrieve, otherRetrieve);
    EXPECT_EQ(modify, nullptr);
    // Names are case-sensitive.
    EXPECT_EQ(VarLookUpUserVariable("store", nullptr, nullptr, nullptr, nullptr), RtnError);
    ASSERT_EQ(VarRemoveUserVariable("Store"), RtnOk);
    EXPECT_EQ(Read(ref.var), "<failed>");
    EXPECT_EQ(VarRetrieveUserVarNames(nullptr, &names), 1);
    MemListFreeFree(names);
}

TEST_F(VarUserTest, ListingsShowNamesAndCallbackAddressesInNameOrder)
{
    RegisterStore();
    ASSERT_EQ(VarRegisterUserVariable("_REdKind", otherRetrieve, nullptr, nullptr, nullptr), RtnOk);
    ASSERT_EQ(VarRegisterUserVariable("Beta", otherRetrieve, storeModify, failingRetrieveList, nullptr), RtnOk);
    String *list = nullptr;
    VarRetrieveUserVarNames("<%s>", &list);
    EXPECT_EQ(TakeList(list), (Strings{"<Beta>", "<Store>", "<_REdKind>"}));
    DbgSetSuppression(DbgSuppressEditor);
    VarRetrieveUserVarNames(nullptr, &list);
    EXPECT_EQ(TakeList(list), (Strings{"Beta", "Store"}));
    struct Case {
        MemIndex (*listing)(const char *, String **);
        Strings addresses;
    } cases[] = {
        {VarRetrieveUserVarRVarAddr, {Address(reinterpret_cast<void *>(otherRetrieve)), Address(reinterpret_cast<void *>(storeRetrieve))}},
        {VarRetrieveUserVarMVarAddr, {Address(reinterpret_cast<void *>(storeModify)), Address(reinterpret_cast<void *>(storeModify))}},
        {VarRetrieveUserVarRVarsAddr, {Address(reinterpret_cast<void *>(failingRetrieveList)), Address(reinterpret_cast<void *>(storeRetrieveList))}},
        {VarRetrieveUserVarMVarsAddr, {"0", Address(reinterpret_cast<void *>(storeModifyList))}},
        {VarRetrieveUserVarIVarsAddr, {"0", Address(reinterpret_cast<void *>(storeModifyList))}},
    };
    for (const Case &c : cases) {
        c.listing(nullptr, &list);
        EXPECT_EQ(TakeList(list), c.addresses);
    }
    // A numeric format shows the whole address, not a number clamped to 32 bits.
    char hex[32];
    std::snprintf(hex, sizeof hex, "%08jX",
                  static_cast<std::uintmax_t>(reinterpret_cast<std::uintptr_t>(reinterpret_cast<void *>(storeModifyList))));
    VarRetrieveUserVarMVarsAddr("%08lX", &list);
    EXPECT_EQ(TakeList(list), (Strings{"00000000", hex}));
}

TEST_F(VarUserTest, ArraysGoThroughTheListCallbacks)
{
    RegisterStore();
    store = {{"row1", "a"}, {"row2", "b"}, {"other", "c"}};
    UserRef rows(Text("\"Store"), {Text("\"row")});
    EXPECT_EQ(VarIsArrayVariable(&rows.var), 0);
    String *list = nullptr;
    EXPECT_EQ(VarRetrieveVariables(&rows.var, nullptr, DataTstring, reinterpret_cast<void **>(&list), 0), 2);
    EXPECT_EQ(TakeList(list), (Strings{"a", "b"}));
    // A list written to the kind.
    String *values = static_cast<String *>(MemListMalloc(DataTstring, 2, 0));
    for (const char *text : {"x", "y"}) {
        String copy = MemStrDup(text);
        MemListInsert(&values, MemListMaxEntries, &copy);
    }
    ScopeExit freeValues([&] { MemListFreeFree(values); });
    UserRef copies(Text("\"Store"), {Text("\"copy")});
    ASSERT_EQ(VarModifyVariables(&copies.var, nullptr, values), RtnOk);
    EXPECT_EQ(store["copy0"], "x");
    EXPECT_EQ(store["copy1"], "y");
    // Copying an array into a user variable hands over the whole list.
    CRef array(Text("\"Table"), Text("0"), Text("\"-"), true);
    String table[2] = {MemStrDup("t0"), MemStrDup("t1")};
    ScopeExit freeTable([&] {
        MemFree(table[0]);
        MemFree(table[1]);
    });
    ASSERT_EQ(VarRegisterCVariable("Table", DataTstring, table, 0, 0, 0, 2), RtnOk);
    UserRef target(Text("\"Store"), {Text("\"t")});
    ASSERT_EQ(VarCopyVariable(&array.var, nullptr, &target.var), RtnOk);
    EXPECT_EQ(store["t0"], "t0");
    EXPECT_EQ(store["t1"], "t1");
    // Initialising a user variable is a plain write.
    const char *value = "init";
    ASSERT_EQ(VarInitializeVariables(&copies.var, nullptr, DataTstring, &value), RtnOk);
    EXPECT_EQ(store["copy"], "init");
    EXPECT_EQ(seen.back().callback, "modify");
}

TEST_F(VarUserTest, AFailedListReadGivesAnEmptyList)
{
    ASSERT_EQ(VarRegisterUserVariable("Failing", nullptr, nullptr, failingRetrieveList, nullptr), RtnOk);
    struct Case {
        const char *kind;
    } cases[] = {{"\"Failing"}, {"\"Unknown"}, {"\""}};
    for (const Case &c : cases) {
        UserRef ref(Text(c.kind), {Text("\"a")});
        String *list = nullptr;
        EXPECT_EQ(VarRetrieveVariables(&ref.var, nullptr, DataTstring, reinterpret_cast<void **>(&list), 0), 0);
        ASSERT_NE(list, nullptr) << c.kind;
        EXPECT_TRUE(TakeList(list).empty());
        String *values = static_cast<String *>(MemListMalloc(DataTstring, 1, 0));
        EXPECT_EQ(VarModifyVariables(&ref.var, nullptr, values), RtnError);
        MemListFreeFree(values);
        // Single values have no callbacks here.
        EXPECT_EQ(Read(ref.var), "<failed>");
    }
}

TEST_F(VarUserTest, DdeVariablesNeverAnswer)
{
    DDEVARREC part{Text("\"Excel"), Text("\"Sheet1"), Text("\"R1C1")};
    VARREC var{};
    var.vtype = VarTdde;
    var.u.dde.var = &part;
    LONG value = 99;
    EXPECT_EQ(VarRetrieveVariable(false, &var, nullptr, DataTlong, &value, 0), RtnError);
    EXPECT_EQ(value, 0);
    var.defval = Text("12");
    ASSERT_EQ(VarRetrieveVariable(false, &var, nullptr, DataTlong, &value, 0), RtnOk);
    EXPECT_EQ(value, 12);
    EXPECT_EQ(VarModifyVariable(&var, nullptr, DataTlong, &value), RtnError);
    String *list = nullptr;
    EXPECT_EQ(VarRetrieveVariables(&var, nullptr, DataTstring, reinterpret_cast<void **>(&list), 0), 0);
    EXPECT_EQ(list, nullptr);
}

}  // namespace
