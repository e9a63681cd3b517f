// A compiled condition of ten operators over GUI variables, against Lua 5.4 evaluating
// the same expression over globals from a precompiled chunk. Both stores also hold 200
// other variables, so that the lookups search a realistic table.
//
//   ( a% + b% * 2 > c% - 1 ) AND ( d! / 4 < e! ) OR NOT ( f% = 3 )
//   (a + b * 2 > c - 1) and (d / 4 < e) or not (f == 3)
//
// Lua's "and" and "or" skip their right operand when the left one decides; the values
// (true, false, then true) make it evaluate every operator, as the framework always does.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include "MEMPRO.h"
#include "VARPRO.h"

namespace {

constexpr int OtherVariables = 200;

EXPRREC entry(std::uint8_t type, std::uint8_t flags)
{
    EXPRREC e{};
    e.type = type;
    e.flags = flags;
    return e;
}
EXPRREC number(std::int32_t value)
{
    EXPRREC e = entry(ExprTlong, ExprFconstant);
    e.value.ival = value;
    return e;
}
EXPRREC variable(std::uint8_t type, const char *name)
{
    EXPRREC e = entry(type, ExprFvariable);
    e.value.sval = MemStrDup(name);
    return e;
}
EXPRREC op(ExprOperator code)
{
    EXPRREC e = entry(ExprToperator, 0);
    e.value.ival = code;
    return e;
}

// The list the editor's compiler makes of the condition.
class Condition {
public:
    Condition()
    {
        std::vector<EXPRREC> body{
            variable(ExprTlong, "a%"), variable(ExprTlong, "b%"), number(2), op(ExprOpTmultiply), op(ExprOpTadd),
            variable(ExprTlong, "c%"), number(1), op(ExprOpTsubtract), op(ExprOpTgreater),
            variable(ExprTfloat, "d!"), number(4), op(ExprOpTdivide), variable(ExprTfloat, "e!"), op(ExprOpTless),
            op(ExprOpTand), variable(ExprTlong, "f%"), number(3), op(ExprOpTequal), op(ExprOpTnot), op(ExprOpTor),
            op(ExprOpTconditional)};
        list_ = static_cast<EXPRREC *>(MemListMalloc(DataTrecord, 24, sizeof(EXPRREC)));
        EXPRREC header = entry(ExprTheader, 0);
        header.value.ival = static_cast<std::int32_t>(body.size());
        MemListInsert(&list_, MemListMaxEntries, &header);
        for (const EXPRREC &e : body)
            MemListInsert(&list_, MemListMaxEntries, &e);
        header.value.ival = 0;
        MemListInsert(&list_, MemListMaxEntries, &header);
    }
    ~Condition()
    {
        for (MemIndex i = 0; i < MemListCount(list_); ++i)
            if (ExprOwnsText(list_[i]))
                MemFree(list_[i].value.sval);
        MemListFree(list_);
    }
    const EXPRREC *get() const { return list_; }

private:
    EXPRREC *list_ = nullptr;
};

void setLong(const char *name, LONG value) { VarModifyGuiVariable(name, nullptr, DataTlong, &value); }
void setDouble(const char *name, double value) { VarModifyGuiVariable(name, nullptr, DataTdouble, &value); }

void BM_EvalCondition(benchmark::State &state)
{
    VarInitialize();
    for (int i = 0; i < OtherVariables; ++i)
        setLong(("other" + std::to_string(i) + "%").c_str(), i);
    setLong("a%", 5);
    setLong("b%", 3);
    setLong("c%", 8);
    setDouble("d!", 20.0);
    setDouble("e!", 3.0);
    setLong("f%", 4);
    Condition condition;
    if (VarEvaluateExpression(condition.get()) != 1)
        state.SkipWithError("the condition should hold");
    for (auto _ : state)
        benchmark::DoNotOptimize(VarEvaluateExpression(condition.get()));
    VarTerminate();
}
BENCHMARK(BM_EvalCondition);

void BM_LuaCondition(benchmark::State &state)
{
    lua_State *L = luaL_newstate();
    luaL_openlibs(L);
    for (int i = 0; i < OtherVariables; ++i) {
        lua_pushinteger(L, i);
        lua_setglobal(L, ("other" + std::to_string(i)).c_str());
    }
    const std::pair<const char *, lua_Integer> integers[] = {{"a", 5}, {"b", 3}, {"c", 8}, {"f", 4}};
    for (const auto &[name, value] : integers) {
        lua_pushinteger(L, value);
        lua_setglobal(L, name);
    }
    lua_pushnumber(L, 20.0);
    lua_setglobal(L, "d");
    lua_pushnumber(L, 3.0);
    lua_setglobal(L, "e");
    if (luaL_loadstring(L, "return (a + b * 2 > c - 1) and (d / 4 < e) or not (f == 3)") != LUA_OK) {
        state.SkipWithError("the chunk does not compile");
        lua_close(L);
        return;
    }
    lua_pushvalue(L, -1);
    lua_call(L, 0, 1);
    if (!lua_toboolean(L, -1))
        state.SkipWithError("the condition should hold");
    lua_pop(L, 1);
    for (auto _ : state) {
        lua_pushvalue(L, -1);
        lua_call(L, 0, 1);
        benchmark::DoNotOptimize(lua_toboolean(L, -1));
        lua_pop(L, 1);
    }
    lua_close(L);
}
BENCHMARK(BM_LuaCondition);

}  // namespace

BENCHMARK_MAIN();
