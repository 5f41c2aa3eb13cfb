#pragma once

// The vectors, matrices and quaternions of scripts. Each is a full userdata of floats, whose metatable the
// registry holds under the type's name.

#include <lua.hpp>

#include <array>
#include <new>
#include <optional>

namespace KQLua {

struct Vector_t : std::array<float, 4>
{
    static constexpr const char* typeName = "vector4";
};

/// Four groups of four floats: rows to scripts, and columns to the host.
struct Matrix_t : std::array<Vector_t, 4>
{
    static constexpr const char* typeName = "matrix44";
};

struct Quaternion_t : std::array<float, 4>
{
    static constexpr const char* typeName = "quarteronion";
};

/// The free stack slots that ToValue() and PushValue() need.
constexpr int numValueSlots = 2;

/// Creates the three metatables and the global constructors.
void CreateValueTypes(lua_State* state);

/// The value at @p index, which stays Lua's; null if it is of another type.
template <class Value>
Value* ToValue(lua_State* state, int index)
{
    if (lua_type(state, index) != LUA_TUSERDATA || !lua_getmetatable(state, index))
        return nullptr;
    luaL_getmetatable(state, Value::typeName);
    const bool matches = lua_rawequal(state, -1, -2);
    lua_pop(state, 2);
    return matches ? static_cast<Value*>(lua_touserdata(state, index)) : nullptr;
}

/// Pushes a copy of @p value. Returns 1, the number of results of a C function that ends with it.
template <class Value>
int PushValue(lua_State* state, const Value& value)
{
    new (lua_newuserdata(state, sizeof(Value))) Value(value);
    luaL_getmetatable(state, Value::typeName);
    lua_setmetatable(state, -2);
    return 1;
}

/// The number or numeric string at @p index; nothing for any other value.
inline std::optional<double> ToNumber(lua_State* state, int index)
{
    const double number = lua_tonumber(state, index);
    if (number == 0 && !lua_isnumber(state, index))
        return std::nullopt;
    return number;
}

} // namespace KQLua
