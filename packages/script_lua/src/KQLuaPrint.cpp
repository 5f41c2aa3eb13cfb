/*
 * Collects what scripts print in one buffer, which the host takes with TakeOutput() and can put
 * back with RestoreOutput(). Print() also gathers the text of each call separately and hands it to
 * the callback, if one is set. The buffer, the insert text that starts each call's output and the
 * callback are shared by the whole process.
 */
#include "KQLuaPrint.h"

#include "KQLuaInterpreter.h"

#include <KQErrSite.h>

namespace KQLua {
namespace {

std::string g_output;
std::string g_insertText;
void (*g_pLineCallback)(const char*) = nullptr;

void Append(std::string& buffer, const char* text)
{
    WithoutThrowing([&] { buffer += text; });
}

} // namespace

int Print(lua_State* state)
{
    // Each call has a line of its own, since a __tostring function may print too, or fail halfway.
    std::string line;
    const auto write = [&line](const char* text) {
        Append(line, text);
        Append(g_output, text);
    };

    const int count = lua_gettop(state);
    write(g_insertText.c_str());
    lua_getglobal(state, "tostring");
    for (int index = 1; index <= count; ++index) {
        lua_pushvalue(state, -1);
        lua_pushvalue(state, index);
        lua_call(state, 1, 1);
        const char* text = lua_tostring(state, -1);
        // What was written so far stays in the collected output without its newline, and the
        // callback gets nothing.
        if (!text)
            return luaL_error(state, "`tostring' must return a string to `print'");
        if (index > 1)
            write("\t");
        write(text);
        lua_pop(state, 1);
    }
    write("\n");

    if (g_pLineCallback)
        HostCall_c::Run(state, [&line] { g_pLineCallback(line.c_str()); });
    return 0;
}

void AppendOutput(const char* text)
{
    if (text)
        Append(g_output, text);
}

std::string TakeOutput()
{
    return std::exchange(g_output, {});
}

void RestoreOutput(std::string earlier)
{
    Append(earlier, g_output.c_str());
    g_output = std::move(earlier);
}

bool SetInsertText(const KQstr& text)
{
    g_insertText = text.AsStdString();
    // Strictly less, to leave a byte for the terminating zero: 63 bytes fit, 64 do not.
    if (g_insertText.size() < insertTextCapacity)
        return true;
    g_insertText.clear();
    return false;
}

void SetLineCallback(void (*callback)(const char*))
{
    g_pLineCallback = callback;
}

} // namespace KQLua
