#pragma once

struct lua_State;

namespace KQLua {

/// Gives a new interpreter the standard libraries that scripts may use, with our own `print` and `require`.
void OpenLibraries(lua_State* state);

} // namespace KQLua
