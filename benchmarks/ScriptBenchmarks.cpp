/*
 * Times Lua scripts run through the script package, against a plain Lua state in two pairs and
 * against a shorter script in the third. RunInPackage and RunBare pass the whole script text in
 * every iteration, so the bare time includes compiling it. The scripts' add exists twice, as a
 * command object for the package and as a C function for the plain state.
 */
#include "KQBenchmark.h"

#include <KQPkgScriptLua.h>

#include <lua.hpp>

namespace {

const char* const computingLoop = "local sum = 0\n"
                                  "for i = 1, 1000000 do\n"
                                  "    sum = sum + i * i % 7\n"
                                  "end";
const char* const callingLoop = "for i = 1, 100000 do add(i, 2) end";

struct AddCommand_c : PDllScriptCmdBase
{
    bool execute(BRedoUndoParamStackBase* stack) override
    {
        float left = 0, right = 0;
        // The chain stops at the first parameter that cannot be read, and then no sum is pushed.
        return stack->GetParameter(left) && stack->GetParameter(right) && stack->AddParameter(left + right);
    }
};

struct AddBinding_c : PDllScriptCmdBindingBase
{
    using PDllScriptCmdBindingBase::PDllScriptCmdBindingBase;
    PDllScriptCmdBase* createCmd(BRedoUndoParamStackBase*) override { return new AddCommand_c; }
};

int Add(lua_State* lua)
{
    lua_pushnumber(lua, luaL_checknumber(lua, 1) + luaL_checknumber(lua, 2));
    // Tells Lua that the one value on top of the stack is the result.
    return 1;
}

void RunInPackage(benchmark::State& state, const KQstr& script)
{
    const KQBench::Harness_c harness;
    AddBinding_c add("add");
    KQPkgScriptLua_c& package = *g_CreateKQPkgScriptLua();
    package.Init();
    package.CmdRegisterCommand(add);
    KQstr result;
    for (auto _ : state) {
        if (!package.ExecuteScript(script, "benchmark", result))
            state.SkipWithError(qPrintable(result));
    }
    // Destroyed by hand while the harness and add, which is registered with the package, still
    // exist.
    g_DestroyKQPkgScriptLua();
}

void RunBare(benchmark::State& state, const char* script)
{
    // No standard library is opened, so a script for this side can use only the language itself
    // and add; print would be nil.
    lua_State* lua = luaL_newstate();
    lua_register(lua, "add", Add);
    for (auto _ : state) {
        if (luaL_dostring(lua, script))
            state.SkipWithError(lua_tostring(lua, -1));
    }
    lua_close(lua);
}

template <int numLines>
void PrintLines(benchmark::State& state)
{
    RunInPackage(state, QString("for i = 1, %1 do print('line', i) end").arg(numLines));
}

const KQBench::Pair_c luaScript(
    "lua_script", [](benchmark::State& state) { RunInPackage(state, computingLoop); },
    [](benchmark::State& state) { RunBare(state, computingLoop); });

const KQBench::Pair_c luaCommand(
    "lua_command", [](benchmark::State& state) { RunInPackage(state, callingLoop); },
    [](benchmark::State& state) { RunBare(state, callingLoop); });

const KQBench::Pair_c luaPrintGrowth("lua_print_growth", PrintLines<200000>, PrintLines<20000>);

} // namespace
