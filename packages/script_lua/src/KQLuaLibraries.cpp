#include "KQLuaLibraries.h"

#include "KQLuaInterpreter.h"
#include "KQLuaPrint.h"

#include <KQFile.h>

#include <QByteArrayList>
#include <QFileInfo>

#include <limits>
#include <optional>

namespace KQLua {
namespace {

QByteArray GetSearchPath(lua_State* state)
{
    lua_getglobal(state, "LUA_PATH");
    const QByteArray global = lua_tostring(state, -1);
    lua_pop(state, 1);
    if (!global.isNull())
        return global;
    return qEnvironmentVariableIsSet("LUA_PATH") ? qgetenv("LUA_PATH") : QByteArray("?;?.lua");
}

/// Why the file that the search path yields at @p file cannot be loaded, or empty if it can; nothing if there
/// is no such file, so that the search goes on.
std::optional<KQstr> WhyNotLoadable(lua_State* state, const QByteArray& file)
{
    std::optional<KQstr> reason;
    // A FIFO would block the load, and a folder or a locked file would look like a missing one to it.
    HostCall_c::Run(state, [&] {
        const QFileInfo info(QFile::decodeName(file));
        if (info.exists() || info.isSymLink())
            reason = KQFile_c::WhyNotReadableFile(info.filePath());
    });
    return reason;
}

/// Pushes the chunk of the first file that the search path yields for the package @p name.
void LoadPackage(lua_State* state, const char* name)
{
    const QByteArray path = GetSearchPath(state);
    for (QByteArray file : path.split(';')) {
        file.replace('?', name);
        const std::optional<KQstr> reason = WhyNotLoadable(state, file);
        if (!reason)
            continue;
        if (!reason->isEmpty()) {
            luaL_error(state, "Package '%s' was found as '%s', which cannot be read: %s.", name,
                       file.constData(), reason->toUtf8().constData());
        }
        if (luaL_loadfile(state, file.constData()) != 0)
            lua_error(state);
        return;
    }
    luaL_error(state, "Package '%s' was not found on the path '%s'.", name, path.constData());
}

/// Lua's own `require` comes with its loader of native code. This one runs a Lua file once, and gives what
/// that returned, or true. Its upvalue is the table of loaded packages.
int Require(lua_State* state)
{
    const int loaded = lua_upvalueindex(1);
    const char* name = luaL_checkstring(state, 1);
    lua_getfield(state, loaded, name);
    if (lua_toboolean(state, -1))
        return 1;

    LoadPackage(state, name);
    lua_pushvalue(state, 1);
    lua_call(state, 1, 1);
    if (lua_isnil(state, -1))
        lua_pushboolean(state, true);
    lua_pushvalue(state, -1);
    lua_setfield(state, loaded, name);
    return 1;
}

/// Lua's own `unpack` works out the number of results in an int, which overflows for a range such as
/// (-2^31, 3), and then pushes values until the process crashes. This one refuses any range that the stack
/// cannot take.
int Unpack(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TTABLE);
    const int first = luaL_optint(state, 2, 1);
    const int last = luaL_opt(state, luaL_checkint, 3, luaL_getn(state, 1));
    if (first > last)
        return 0;
    const long long count = static_cast<long long>(last) - first + 1;
    if (count >= std::numeric_limits<int>::max() || !lua_checkstack(state, static_cast<int>(count)))
        return luaL_error(state, "too many results to unpack");
    for (int index = first; index < last; ++index)
        lua_rawgeti(state, 1, index);
    lua_rawgeti(state, 1, last);
    return static_cast<int>(count);
}

/// Stands in for the library function in its upvalue, and shares its call frame so that error levels hold.
int CatchScriptErrorsOnly(lua_State* state)
{
    const int numResults = lua_tocfunction(state, lua_upvalueindex(1))(state);
    EndScriptIfHostFailed(state);
    return numResults;
}

/// Keeps a function that catches errors from catching an exception of the host.
void LetHostFailuresPass(lua_State* state, const char* library, const char* function)
{
    lua_getglobal(state, library);
    lua_getfield(state, -1, function);
    lua_pushcclosure(state, CatchScriptErrorsOnly, 1);
    lua_setfield(state, -2, function);
    lua_pop(state, 1);
}

} // namespace

void OpenLibraries(lua_State* state)
{
    const luaL_Reg libraries[] = {{"", luaopen_base},
                                  {LUA_IOLIBNAME, luaopen_io},
                                  {LUA_OSLIBNAME, luaopen_os},
                                  {LUA_STRLIBNAME, luaopen_string},
                                  {LUA_MATHLIBNAME, luaopen_math},
                                  {LUA_TABLIBNAME, luaopen_table}};
    for (const luaL_Reg& library : libraries) {
        lua_pushcfunction(state, library.func);
        lua_pushstring(state, library.name);
        lua_call(state, 1, 0);
    }

    lua_register(state, "print", Print);
    lua_register(state, "unpack", Unpack);
    lua_getglobal(state, LUA_OSLIBNAME);
    lua_pushcfunction(state, SetLocale);
    lua_setfield(state, -2, "setlocale");
    lua_pop(state, 1);

    // Scripts see the table of loaded packages, so that they can have one loaded again.
    lua_getfield(state, LUA_REGISTRYINDEX, "_LOADED");
    lua_pushvalue(state, -1);
    lua_setglobal(state, "_LOADED");
    lua_pushcclosure(state, Require, 1);
    lua_setglobal(state, "require");

    for (const char* function : {"pcall", "xpcall", "load"})
        LetHostFailuresPass(state, "_G", function);
    LetHostFailuresPass(state, LUA_COLIBNAME, "resume");
}

} // namespace KQLua
