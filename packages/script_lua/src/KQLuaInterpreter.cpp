#include "KQLuaInterpreter.h"

#include <QScopeGuard>

#include <langinfo.h>
#include <locale.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>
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
/// Registry slots of the open interpreter: the table of kept errors, and RunProtected().
int g_errorsRef = LUA_NOREF;
int g_protectedRef = LUA_NOREF;
/// The kept errors hold one slot for each depth of nested HostCall_c, so that a command that runs a script
/// keeps its own error through the commands of that script. A slot holds false while it keeps none. The
/// table has slots 1 to this.
int g_numErrorSlots = 0;
/// How many allocations of the interpreter have failed, each of which has raised a memory error.
unsigned g_numFailedAllocations = 0;

/// The room that the host's code gets at first, and then at each step, for the values that it appends.
constexpr int roomPerStep = LUA_MINSTACK;
/// What a Protect() with one argument needs: the function, its argument, and the pointer to the work.
constexpr int protectionSlots = 3;

/// The locales of the C library on the calling thread while Lua runs, and while the host's code that it
/// calls runs. Qt takes the process's locale from the environment, and Lua reads and writes numbers and
/// classifies characters (`string.upper`, the classes of patterns, names in its parser) through the C
/// library. So Lua gets "C" for both, and the host's code its own locale with the decimal point of "C". Other
/// threads, and the process's locale, are left alone.
class LocaleScope_c
{
public:
    LocaleScope_c() : m_pOuter(std::exchange(m_pInnermost, this))
    {
        m_host = CopyWithCategory(m_previous, LC_NUMERIC_MASK);
        m_lua = m_host && !HasPlainCharacters(m_host) ? CopyWithCategory(m_host, LC_CTYPE_MASK) : nullptr;
        if (const locale_t lua = GetLua())
            uselocale(lua);
    }

    ~LocaleScope_c()
    {
        uselocale(m_previous);
        for (const locale_t locale : {m_lua, m_host}) {
            if (locale)
                freelocale(locale);
        }
        m_pInnermost = m_pOuter;
    }

    Q_DISABLE_COPY_MOVE(LocaleScope_c)

    /// The locales of the innermost scope, or null, which uselocale() takes for no change.
    static locale_t GetLua() { return m_pInnermost ? m_pInnermost->GetOwnLua() : nullptr; }
    static locale_t GetHost() { return m_pInnermost ? m_pInnermost->m_host : nullptr; }
    /// Whether Lua and the host's code share a locale, so that a call between them need not switch.
    static bool IsShared() { return !m_pInnermost || !m_pInnermost->m_lua; }

    /// Gives Lua the @p categories of the locale @p name from now to the end of the innermost scope, and
    /// tells whether that locale exists.
    static bool ChangeLua(int categories, const char* name)
    {
        LocaleScope_c* const scope = m_pInnermost;
        if (!scope)
            return false;
        // Every category changes with LC_ALL_MASK, which needs no base; the C library would lose one that
        // it is given with "C".
        const bool whole = categories == LC_ALL_MASK;
        const locale_t base = whole ? nullptr : duplocale(scope->GetOwnLua());
        if (!whole && !base)
            return false;
        const locale_t changed = newlocale(categories, name, base);
        if (!changed) {
            if (base)
                freelocale(base);
            return false;
        }
        // Lua runs, so nothing else uses the Lua locale that this replaces.
        uselocale(changed);
        if (scope->m_lua)
            freelocale(scope->m_lua);
        scope->m_lua = changed;
        return true;
    }

private:
    locale_t GetOwnLua() const { return m_lua ? m_lua : m_host; }

    /// Whether the character classes and cases of @p locale are those of "C", as in the usual locales of
    /// "C" that differ only in their multibyte encoding, so that Lua needs no locale of its own.
    static bool HasPlainCharacters(locale_t locale)
    {
        const std::string_view name = nl_langinfo_l(_NL_LOCALE_NAME(LC_CTYPE), locale);
        return name == "C" || name == "POSIX" || name == "C.UTF-8" || name == "C.utf8";
    }

    /// A copy of @p base with the @p category of "C"; null if there is no memory for it.
    static locale_t CopyWithCategory(locale_t base, int category)
    {
        const locale_t copy = duplocale(base);
        const locale_t result = copy ? newlocale(category, "C", copy) : nullptr;
        if (copy && !result)
            freelocale(copy);
        return result;
    }

    static LocaleScope_c* m_pInnermost;

    LocaleScope_c* m_pOuter;
    locale_t m_previous = uselocale(nullptr);
    locale_t m_host;
    locale_t m_lua;
};

LocaleScope_c* LocaleScope_c::m_pInnermost = nullptr;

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

int CollectGarbage(lua_State* state)
{
    lua_gc(state, LUA_GCCOLLECT, 0);
    return 0;
}

/// The function of HostCall_c::Protect(), whose first argument points to it; the others are its own.
int RunProtected(lua_State* state)
{
    const lua_CFunction function = *static_cast<const lua_CFunction*>(lua_touserdata(state, 1));
    lua_remove(state, 1);
    return function(state);
}

/// Makes room for as many values as the argument says, and tells whether that worked.
int GrowStackProtected(lua_State* state)
{
    const int numSlots = static_cast<int>(lua_tointeger(state, 1));
    lua_settop(state, 0);
    lua_pushboolean(state, lua_checkstack(state, numSlots));
    return 1;
}

/// The allocator of the C library, which counts its failures.
void* Allocate(void*, void* block, size_t, size_t size)
{
    if (size == 0) {
        std::free(block);
        return nullptr;
    }
    void* const result = std::realloc(block, size);
    if (!result)
        ++g_numFailedAllocations;
    return result;
}

int Panic(lua_State* state)
{
    std::fprintf(stderr, "Lua failed outside a protected call: %s\n", lua_tostring(state, -1));
    return 0;
}

} // namespace

bool Open()
{
    g_pMainState = lua_newstate(Allocate, nullptr);
    if (g_pMainState)
        lua_atpanic(g_pMainState, Panic);
    return IsOpen();
}

bool IsOpen()
{
    return g_pMainState != nullptr;
}

/// How often closing tries to end the collector's cycle. Each failed try has used up a failing finaliser.
constexpr int maxClosingCollections = 100;

void Close()
{
    if (lua_State* state = std::exchange(g_pMainState, nullptr)) {
        // The finalisers run now, as scripts.
        const LocaleScope_c locales;
        // Closing takes the objects with finalisers out of the collector's lists, which a sweep that is under
        // way then follows for ever. A full collection ends between sweeps, or in its finalisers if one
        // fails.
        for (int attempt = 0; attempt < maxClosingCollections; ++attempt) {
            if (lua_cpcall(state, CollectGarbage, nullptr) == 0)
                break;
        }
        lua_close(state);
    }
    g_hostFailure = {};
    g_errorsRef = g_protectedRef = LUA_NOREF;
    g_numErrorSlots = 0;
}

void PrepareHostCalls(lua_State* state)
{
    lua_newtable(state);
    g_errorsRef = luaL_ref(state, LUA_REGISTRYINDEX);
    lua_pushcfunction(state, RunProtected);
    g_protectedRef = luaL_ref(state, LUA_REGISTRYINDEX);
}

Outcome_t CallLua(const std::function<void(lua_State*)>& work)
{
    // Lua limits the nesting of C calls thread by thread, so nested work stays on the thread that led to it.
    lua_State* const waiting = HostCall_c::GetWaitingState();
    lua_State* const state = waiting ? waiting : g_pMainState;
    const LocaleScope_c locales;
    const auto restore =
        qScopeGuard([state, top = lua_gettop(state), outer = std::exchange(g_hostFailure, {})] {
            lua_settop(state, top);
            g_hostFailure = outer;
        });

    const unsigned numFailedBefore = g_numFailedAllocations;
    const int status = lua_cpcall(state, RunWork, const_cast<std::function<void(lua_State*)>*>(&work));
    // After a memory error, caught or not, whatever the work left unreachable would leave the host no memory,
    // also to report a failure in. The collection runs finalisers, whose errors the memory error outweighs.
    if (g_numFailedAllocations != numFailedBefore)
        lua_cpcall(state, CollectGarbage, nullptr);
    if (g_hostFailure.abort)
        std::rethrow_exception(g_hostFailure.abort);
    if (g_hostFailure.failed)
        return {hostFailedStatus, {}};
    return {status, status == LUA_ERRRUN ? GetErrorText(state) : KQstr()};
}

namespace {

/// The categories that Lua's `os.setlocale` knows, "all" first, with their masks.
const char* const settableNames[] = {"all", "collate", "ctype", "monetary", "numeric", "time", nullptr};
constexpr int settableCategories[] = {LC_ALL, LC_COLLATE, LC_CTYPE, LC_MONETARY, LC_NUMERIC, LC_TIME};
constexpr int settableMasks[] = {LC_ALL_MASK,      LC_COLLATE_MASK, LC_CTYPE_MASK,
                                 LC_MONETARY_MASK, LC_NUMERIC_MASK, LC_TIME_MASK};

/// Every category, in the order and with the names in which the C library lists a mix of locales.
constexpr std::pair<const char*, int> allCategories[] = {{"LC_CTYPE", LC_CTYPE},
                                                         {"LC_NUMERIC", LC_NUMERIC},
                                                         {"LC_TIME", LC_TIME},
                                                         {"LC_COLLATE", LC_COLLATE},
                                                         {"LC_MONETARY", LC_MONETARY},
                                                         {"LC_MESSAGES", LC_MESSAGES},
                                                         {"LC_PAPER", LC_PAPER},
                                                         {"LC_NAME", LC_NAME},
                                                         {"LC_ADDRESS", LC_ADDRESS},
                                                         {"LC_TELEPHONE", LC_TELEPHONE},
                                                         {"LC_MEASUREMENT", LC_MEASUREMENT},
                                                         {"LC_IDENTIFICATION", LC_IDENTIFICATION}};

/// Pushes the name of Lua's locale for @p category, or for LC_ALL the one name of every category, or else
/// each category's as "LC_CTYPE=...;LC_NUMERIC=...", as the C library names a mix.
void PushLocaleName(lua_State* state, int category)
{
    const auto nameOf = [lua = LocaleScope_c::GetLua()](int each) {
        return lua ? nl_langinfo_l(_NL_LOCALE_NAME(each), lua) : nl_langinfo(_NL_LOCALE_NAME(each));
    };
    if (category != LC_ALL) {
        lua_pushstring(state, nameOf(category));
        return;
    }
    const std::string_view first = nameOf(LC_CTYPE);
    bool mixed = false;
    luaL_Buffer mix;
    luaL_buffinit(state, &mix);
    for (const auto& [variable, each] : allCategories) {
        const char* name = nameOf(each);
        mixed = mixed || first != name;
        lua_pushfstring(state, "%s%s=%s", each == LC_CTYPE ? "" : ";", variable, name);
        luaL_addvalue(&mix);
    }
    luaL_pushresult(&mix);
    if (!mixed)
        lua_pushlstring(state, first.data(), first.size());
}

} // namespace

int SetLocale(lua_State* state)
{
    const char* locale = luaL_optstring(state, 1, nullptr);
    const int index = luaL_checkoption(state, 2, "all", settableNames);
    if (locale && !LocaleScope_c::ChangeLua(settableMasks[index], locale)) {
        lua_pushnil(state);
        return 1;
    }
    if (locale)
        HostCall_c::AfterLuaLocaleChanged();
    PushLocaleName(state, settableCategories[index]);
    return 1;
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

namespace {

/// The index up to which the running C function of @p state has room for values, with a Protect() above.
int ReserveRoom(lua_State* state)
{
    if (!lua_checkstack(state, roomPerStep + protectionSlots))
        luaL_error(state, "stack overflow");
    return lua_gettop(state) + roomPerStep;
}

/// Gives the kept errors a slot for @p depth, so that keeping an error there later needs no memory.
int ReserveErrorSlot(lua_State* state, int depth)
{
    if (depth <= g_numErrorSlots)
        return depth;
    lua_rawgeti(state, LUA_REGISTRYINDEX, g_errorsRef);
    lua_pushboolean(state, false);
    lua_rawseti(state, -2, depth);
    lua_pop(state, 1);
    g_numErrorSlots = depth;
    return depth;
}

/// Pushes the error kept in @p slot.
void PushKeptError(lua_State* state, int slot)
{
    lua_rawgeti(state, LUA_REGISTRYINDEX, g_errorsRef);
    lua_rawgeti(state, -1, slot);
    lua_remove(state, -2);
}

/// Keeps the value on top in @p slot, in place of the value, or false for none. The slot exists, so
/// this needs no memory and cannot fail.
void KeepError(lua_State* state, int slot)
{
    lua_rawgeti(state, LUA_REGISTRYINDEX, g_errorsRef);
    lua_insert(state, -2);
    lua_rawseti(state, -2, slot);
    lua_pop(state, 1);
}

} // namespace

HostCall_c::HostCall_c(lua_State* state)
    : m_pOuter(m_pInnermost), m_pState(state), m_numRoomTop(ReserveRoom(state)),
      m_numErrorSlot(ReserveErrorSlot(state, m_pOuter ? m_pOuter->m_numErrorSlot + 1 : 1)),
      m_bSwitchedLocale(!LocaleScope_c::IsShared())
{
    if (m_bSwitchedLocale)
        uselocale(LocaleScope_c::GetHost());
    m_pInnermost = this;
}

HostCall_c::~HostCall_c()
{
    m_pInnermost = m_pOuter;
    if (m_bSwitchedLocale)
        uselocale(LocaleScope_c::GetLua());
}

void HostCall_c::AfterLuaLocaleChanged()
{
    // A callback has changed it, so each call that waits gives it back to Lua when it returns.
    for (HostCall_c* call = m_pInnermost; call; call = call->m_pOuter)
        call->m_bSwitchedLocale = true;
}

bool HostCall_c::CallProtected(int numArguments, int numResults)
{
    HostCall_c& call = *m_pInnermost;
    if (call.m_bFailed) {
        lua_pop(call.m_pState, numArguments + 1);
        return false;
    }
    const locale_t host = LocaleScope_c::IsShared() ? nullptr : uselocale(LocaleScope_c::GetLua());
    const int status = lua_pcall(call.m_pState, numArguments, numResults, 0);
    // The callback may have given Lua a locale of its own, and so have left it in use.
    if (host || !LocaleScope_c::IsShared())
        uselocale(host ? host : LocaleScope_c::GetHost());
    if (status == 0)
        return true;
    KeepError(call.m_pState, call.m_numErrorSlot);
    call.m_bFailed = true;
    return false;
}

void HostCall_c::CallBack(int numArguments)
{
    HostCall_c& call = *m_pInnermost;
    if (call.m_bFailed) {
        lua_pop(call.m_pState, numArguments + 1);
        throw CallbackError_c("An earlier call into the script has failed.");
    }
    if (CallProtected(numArguments, 0))
        return;

    PushKeptError(call.m_pState, call.m_numErrorSlot);
    const KQstr text = GetErrorText(call.m_pState);
    lua_pop(call.m_pState, 1);
    throw CallbackError_c(text.AsStdString());
}

bool HostCall_c::Protect(lua_State* state, lua_CFunction function, int numArguments, int numResults)
{
    if (!m_pInnermost || m_pInnermost->m_pState != state) {
        lua_pop(state, numArguments);
        return false;
    }
    lua_rawgeti(state, LUA_REGISTRYINDEX, g_protectedRef);
    lua_insert(state, -1 - numArguments);
    lua_pushlightuserdata(state, &function);
    lua_insert(state, -1 - numArguments);
    return CallProtected(numArguments + 1, numResults);
}

bool HostCall_c::GrowStack(lua_State* state, int numSlots)
{
    HostCall_c* const call = m_pInnermost;
    if (!call || call->m_pState != state)
        return false;
    const int top = lua_gettop(state);

    // Growing the stack needs memory, and so may fail or run a finaliser.
    const int wanted = numSlots + roomPerStep + protectionSlots;
    lua_pushinteger(state, wanted);
    if (!Protect(state, GrowStackProtected, 1, 1))
        return false;
    const bool grown = lua_toboolean(state, -1);
    lua_pop(state, 1);
    // The stack has grown past this already, so this only lets the running function use it.
    if (!grown || !lua_checkstack(state, wanted))
        return false;
    call->m_numRoomTop = top + numSlots + roomPerStep;
    return true;
}

void HostCall_c::KeepCurrentException()
{
    try {
        throw;
    } catch (const CallbackError_c&) {
        // The failed call into Lua has kept the error value.
    } catch (const KQErrCmn_AbortingApp_c&) {
        g_hostFailure = {true, std::current_exception()};
    } catch (...) {
        g_hostFailure.failed = true;
    }
}

void HostCall_c::RaiseFailure()
{
    if (m_bFailed) {
        lua_settop(m_pState, 0);
        PushKeptError(m_pState, m_numErrorSlot);
        // The error stays on the stack, and the slot lets go of it.
        lua_pushboolean(m_pState, false);
        KeepError(m_pState, m_numErrorSlot);
        lua_error(m_pState);
    }
    EndScriptIfHostFailed(m_pState);
}

} // namespace KQLua
