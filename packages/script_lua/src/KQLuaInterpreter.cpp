#include "KQLuaInterpreter.h"

#include <QScopeGuard>

#include <locale.h>

#include <exception>
#include <utility>

namespace KQLua {
namespace {

/// How the host's code has failed during one CallLua().
struct HostFailure_t
{
    bool failed = false;
    std::exception_ptr abort;
};

lua_State* g_pMainState = nullptr;
HostFailure_t g_hostFailure;

/// Lua reads and writes numbers through the C library, whose locale Qt takes from the environment. This gives
/// the calling thread a decimal point, and leaves other threads and the rest of the locale alone.
class DecimalPointScope_c
{
public:
    DecimalPointScope_c()
    {
        const locale_t copy = duplocale(m_previous);
        m_locale = newlocale(LC_NUMERIC_MASK, "C", copy);
        if (m_locale)
            uselocale(m_locale);
        else if (copy)
            freelocale(copy);
    }

    ~DecimalPointScope_c()
    {
        uselocale(m_previous);
        if (m_locale)
            freelocale(m_locale);
    }

    Q_DISABLE_COPY_MOVE(DecimalPointScope_c)

private:
    locale_t m_previous = uselocale(nullptr);
    locale_t m_locale;
};

/// The text of the value on top. Lua is not asked to convert a number, since it could fail unprotected.
KQstr GetErrorText(lua_State* state)
{
    constexpr int luaPrecision = 14;
    if (lua_type(state, -1) == LUA_TNUMBER)
        return QString::number(lua_tonumber(state, -1), 'g', luaPrecision);
    return g_convertFromUTF8(lua_tostring(state, -1));
}

int RunWork(lua_State* state)
{
    const auto& work = *static_cast<const std::function<void(lua_State*)>*>(lua_touserdata(state, 1));
    lua_pop(state, 1);
    work(state);
    return 0;
}

} // namespace

bool Open()
{
    g_pMainState = luaL_newstate();
    return IsOpen();
}

bool IsOpen()
{
    return g_pMainState != nullptr;
}

void Close()
{
    if (lua_State* state = std::exchange(g_pMainState, nullptr))
        lua_close(state);
    g_hostFailure = {};
}

Outcome_t CallLua(const std::function<void(lua_State*)>& work)
{
    // Lua limits the nesting of C calls thread by thread, so nested work stays on the thread that led to it.
    lua_State* const waiting = HostCall_c::GetWaitingState();
    lua_State* const state = waiting ? waiting : g_pMainState;
    const DecimalPointScope_c decimalPoint;
    const auto restore =
        qScopeGuard([state, top = lua_gettop(state), outer = std::exchange(g_hostFailure, {})] {
            lua_settop(state, top);
            g_hostFailure = outer;
        });

    const int status = lua_cpcall(state, RunWork, const_cast<std::function<void(lua_State*)>*>(&work));
    // Whatever the work left unreachable would otherwise leave no memory in which to report the failure.
    if (status == LUA_ERRMEM)
        lua_gc(state, LUA_GCCOLLECT, 0);
    if (g_hostFailure.abort)
        std::rethrow_exception(g_hostFailure.abort);
    if (g_hostFailure.failed)
        return {hostFailedStatus, {}};
    return {status, status == LUA_ERRRUN ? GetErrorText(state) : KQstr()};
}

void RaiseError(lua_State* state, const QString& text)
{
    lua_pushstring(state, text.toUtf8().constData());
    lua_error(state);
    Q_UNREACHABLE();
}

void EndScriptIfHostFailed(lua_State* state)
{
    if (!g_hostFailure.failed)
        return;
    lua_settop(state, 0);
    RaiseError(state, "The host failed.");
}

HostCall_c* HostCall_c::m_pInnermost = nullptr;

HostCall_c::HostCall_c(lua_State* state) : m_pOuter(std::exchange(m_pInnermost, this)), m_pState(state) {}

HostCall_c::~HostCall_c()
{
    m_pInnermost = m_pOuter;
}

void HostCall_c::CallBack(int numArguments)
{
    HostCall_c& call = *m_pInnermost;
    if (call.m_errorRef != LUA_NOREF) {
        lua_pop(call.m_pState, numArguments + 1);
        throw CallbackError_c("An earlier callback has failed.");
    }
    if (lua_pcall(call.m_pState, numArguments, 0, 0) == 0)
        return;

    const KQstr text = GetErrorText(call.m_pState);
    call.m_errorRef = luaL_ref(call.m_pState, LUA_REGISTRYINDEX);
    throw CallbackError_c(text.AsStdString());
}

void HostCall_c::KeepCurrentException()
{
    try {
        throw;
    } catch (const CallbackError_c&) {
        // CallBack() has kept the error value.
    } catch (const KQErrCmn_AbortingApp_c&) {
        g_hostFailure = {true, std::current_exception()};
    } catch (...) {
        g_hostFailure.failed = true;
    }
}

void HostCall_c::RaiseFailure()
{
    if (m_errorRef != LUA_NOREF) {
        lua_settop(m_pState, 0);
        lua_rawgeti(m_pState, LUA_REGISTRYINDEX, m_errorRef);
        luaL_unref(m_pState, LUA_REGISTRYINDEX, m_errorRef);
        lua_error(m_pState);
    }
    EndScriptIfHostFailed(m_pState);
}

} // namespace KQLua
