#include "KQScriptLuaCode.h"

#include "KQLuaInterpreter.h"
#include "KQLuaLibraries.h"
#include "KQLuaPrint.h"
#include "KQLuaValueTypes.h"
#include "KQScriptLuaCmdIFace.h"

#include <QScopeGuard>

namespace {

struct Result_t
{
    bool succeeded;
    KQstr text;
};

const char* const memoryFailureText =
    "Lua failed during the execution of script '%1' due to memory allocation.";

KQstr DescribeFailure(const KQLua::Outcome_t& outcome, const KQstr& name)
{
    const auto withName = [&name](const QString& text) { return text.arg(name); };
    KQScriptLuaCmdIFace_c* const supervisor = KQScriptLuaCmdIFace_c::GetInstalled();
    switch (outcome.status) {
    case LUA_ERRSYNTAX:
        return withName("Lua failed to parse '%1'.");
    case LUA_ERRRUN:
        return supervisor && supervisor->ReturnPrintOutputOnError() ? KQstr(KQLua::TakeOutput())
                                                                    : outcome.errorText;
    case LUA_ERRMEM:
        return withName(memoryFailureText);
    case LUA_ERRERR:
        return withName(
            "Lua failed during the execution of script '%1' due to an error in the error handler function.");
    case KQLua::hostFailedStatus:
        return withName("Lua failed during the execution of script '%1'.");
    default:
        return withName("Lua failed to execute of script '%1' due to an unknown error reported by Lua.");
    }
}

/// The result of a run whose output or error could not be turned into a text, since memory ran out.
Result_t DescribeMemoryFailure(const KQstr& name) noexcept
{
    try {
        return {false, QString(memoryFailureText).arg(name)};
    } catch (const std::bad_alloc&) {
        // A literal needs no memory.
        return {false,
                QStringLiteral("Lua failed during the execution of a script due to memory allocation.")};
    }
}

Result_t RunLoaded(const QByteArray& chunk, const KQstr& name)
{
    // The output so far of a script that is waiting for this one stays its own.
    const bool nested = KQLua::HostCall_c::GetWaitingState() != nullptr;
    std::string outerOutput = nested ? KQLua::TakeOutput() : std::string();
    const auto restoreOutput = qScopeGuard([&] { KQLua::RestoreOutput(std::move(outerOutput)); });

    const QByteArray chunkName = name.toUtf8();
    int loadStatus = 0;
    KQLua::Outcome_t outcome = KQLua::CallLua([&](lua_State* state) {
        const char* text = chunk.constData();
        loadStatus =
            luaL_loadbuffer(state, text, qstrlen(text), name.isEmpty() ? nullptr : chunkName.constData());
        // Loading allocates, and so may run a finaliser, whose error is the script's.
        if (loadStatus == LUA_ERRRUN)
            lua_error(state);
        if (loadStatus == 0)
            lua_call(state, 0, 0);
    });
    if (loadStatus == LUA_ERRSYNTAX || loadStatus == LUA_ERRMEM)
        outcome.status = loadStatus;

    if (outcome.status != 0)
        return {false, DescribeFailure(outcome, name)};
    return {true, KQLua::TakeOutput()};
}

Result_t RunChunk(const QByteArray& chunk, const KQstr& name)
{
    // The interpreter has given back what a script left after a memory error, but the host may hold the rest.
    try {
        return RunLoaded(chunk, name);
    } catch (const std::bad_alloc&) {
        return DescribeMemoryFailure(name);
    }
}

Result_t Run(const KQstr& script, const KQstr& name, const KQstr& parameters)
{
    if (script.isEmpty() && parameters.isEmpty())
        return {true,
                name.isEmpty() ? "Executed empty script." : QString("The script '%1' is empty.").arg(name)};
    if (!KQLua::IsOpen())
        return {false, QString("Lua is not initialised, so it cannot run '%1'.").arg(name)};

    QByteArray chunk = script.toUtf8();
    try {
        chunk.prepend(parameters.toUtf8());
    } catch (const std::bad_alloc& failure) {
        return {false, QString("Could not allocate memory space for the script parameters because %1.")
                           .arg(failure.what())};
    }
    return RunChunk(chunk, name);
}

} // namespace

KQScriptLuaCode_c::~KQScriptLuaCode_c()
{
    KQLua::Close();
    KQLua::TakeOutput();
}

bool KQScriptLuaCode_c::Init()
{
    if (KQLua::IsOpen())
        return true;
    if (!KQLua::Open())
        return false;

    const KQLua::Outcome_t outcome = KQLua::CallLua([](lua_State* state) {
        KQLua::PrepareHostCalls(state);
        KQLua::OpenLibraries(state);
        KQLua::CreateValueTypes(state);
    });
    if (outcome.status != 0)
        KQLua::Close();
    return KQLua::IsOpen();
}

bool KQScriptLuaCode_c::ExecuteScript(const KQstr& script, const KQstr& name, KQstr& result,
                                      const KQstr& parameters)
{
    const Result_t run = Run(script, name, parameters);
    result = run.text;
    return run.succeeded;
}
