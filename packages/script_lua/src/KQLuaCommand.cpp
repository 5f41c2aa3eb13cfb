#include "KQLuaCommand.h"

#include "KQLuaInterpreter.h"
#include "KQScriptLua.h"
#include "KQScriptLuaCmdIFace.h"

#include <QScopeGuard>

#include <cstdint>
#include <memory>

namespace KQLua {
namespace {

enum Course_e
{
    eCourse_Executed,
    eCourse_Skipped,
    eCourse_Failed
};

/// The line of the nearest Lua function among the callers, past C functions such as `pcall`; else -1.
int GetLineOfCall(lua_State* state)
{
    lua_Debug frame;
    for (int level = 1; lua_getstack(state, level, &frame); ++level) {
        lua_getinfo(state, "l", &frame);
        if (frame.currentline > 0)
            return frame.currentline;
    }
    return -1;
}

Course_e CreateAndExecute(lua_State* state, KQScriptLua_c& script, int id, KQstr& statusText)
{
    KQScriptLuaParamStack_c& stack = script.GetParamStack();
    PDllScriptCmdBase* command = nullptr;
    const bool created = script.GetCmdFactory().CreateCmdWithId(id, stack, command, statusText);

    KQScriptLuaCmdIFace_c* supervisor = KQScriptLuaCmdIFace_c::GetInstalled();
    const std::unique_ptr<PDllScriptCmdBase> unclaimed(supervisor ? nullptr : command);
    const bool allowed =
        !supervisor || supervisor->ExecuteCmd(command, created, statusText, GetLineOfCall(state));
    if (allowed && command) {
        command->execute(&stack);
        return eCourse_Executed;
    }
    // A supervisor that has destroyed itself meanwhile is no longer installed.
    supervisor = KQScriptLuaCmdIFace_c::GetInstalled();
    const bool fails = supervisor ? supervisor->AbortScriptOnCmdFailure() : !created;
    return fails ? eCourse_Failed : eCourse_Skipped;
}

/// The function behind every command's global. Its upvalue is the command's id.
int g_luaExecuteCmd(lua_State* state)
{
    // A finaliser can call a command while the interpreter is being closed, when what the command would
    // create may already be freed.
    KQScriptLua_c* script = KQScriptLua_c::GetCurrent();
    if (!script || !IsOpen())
        return luaL_error(state, "The interpreter is closing, so the command cannot run.");

    // Commands nest, through callbacks and through scripts that they run, and they all share this stack.
    KQScriptLuaParamStack_c& stack = script->GetParamStack();
    const auto restoreStack = qScopeGuard([&stack, outer = stack] { stack = outer; });
    stack.LuaResetStack(state);

    const auto id =
        static_cast<int>(reinterpret_cast<std::intptr_t>(lua_touserdata(state, lua_upvalueindex(1))));
    KQstr statusText;
    Course_e course = eCourse_Skipped;
    HostCall_c::Run(state, [&] { course = CreateAndExecute(state, *script, id, statusText); });

    if (course == eCourse_Failed) {
        const QString text = statusText.isEmpty() ? QObject::tr("The command was not executed.") : statusText;
        return luaL_error(state, "%s", text.toUtf8().constData());
    }
    return course == eCourse_Executed ? stack.LuaGetNResults() : 0;
}

} // namespace

bool SetCommandGlobal(const char* name, int id)
{
    const Outcome_t outcome = CallLua([&](lua_State* state) {
        lua_pushlightuserdata(state, reinterpret_cast<void*>(static_cast<std::intptr_t>(id)));
        lua_pushcclosure(state, g_luaExecuteCmd, 1);
        lua_setglobal(state, name);
    });
    return outcome.status == 0;
}

} // namespace KQLua
