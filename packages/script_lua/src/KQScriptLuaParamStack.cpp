#include "KQScriptLuaParamStack.h"

#include "KQLuaInterpreter.h"
#include "KQLuaValueTypes.h"

#include <cmath>
#include <cstdint>
#include <limits>

using namespace Geomkit::Aos;
using KQLua::Matrix_t;
using KQLua::Vector_t;

namespace {

using Kind = BRedoUndoParamStackVariantType;

/// The room that is made for each new value. What is left over lets a full stack still be examined.
constexpr int numSlotsPerValue = 1 + KQLua::numValueSlots;

/// A table that contains itself need not make the stack grow, so the work has a limit of its own.
constexpr int maxFlattenedTables = 8 * LUAI_MAXCSTACK;

/// Replaces the table at @p index by its items up to the first nil, which go to the top of the stack.
void FlattenTable(lua_State* state, int index)
{
    for (int key = 1;; ++key) {
        if (!lua_checkstack(state, numSlotsPerValue))
            luaL_error(state, "A table argument has too many items, or contains itself.");
        lua_pushnumber(state, key);
        lua_gettable(state, index);
        if (lua_isnil(state, -1))
            break;
    }
    lua_pop(state, 1);
    lua_remove(state, index);
}

void FlattenArguments(lua_State* state)
{
    int numTables = 0;
    for (int index = 1, top = lua_gettop(state); index <= top; ++index) {
        while (lua_type(state, index) == LUA_TTABLE) {
            if (++numTables > maxFlattenedTables)
                luaL_error(state, "A table argument holds too many tables, or contains itself.");
            FlattenTable(state, index);
            top = lua_gettop(state);
        }
    }
}

// What the host's code asks of Lua that may allocate, and so fail or run a finaliser, runs through
// HostCall_c::Protect(), as one of these.

/// Pushes the value that the light userdata argument points to.
template <class Value>
int PushPointedValue(lua_State* state)
{
    return KQLua::PushValue(state, *static_cast<const Value*>(lua_touserdata(state, 1)));
}

/// Pushes the text that the light userdata argument points to, or nil for null.
int PushPointedText(lua_State* state)
{
    lua_pushstring(state, static_cast<const char*>(lua_touserdata(state, 1)));
    return 1;
}

/// Gives the text of the number argument.
int ConvertToText(lua_State* state)
{
    lua_tostring(state, 1);
    return 1;
}

Vector_t ToScript(const Vector4& value)
{
    return {{value.x, value.y, value.z, value.w}};
}

Vector_t ToScript(const Vector3& value)
{
    return {{value.x, value.y, value.z, 0}};
}

Vector4 ToVector4(const Vector_t& value)
{
    return {value[0], value[1], value[2], value[3]};
}

Vector3 ToVector3(const Vector_t& value)
{
    return {value[0], value[1], value[2]};
}

/// The kind of the value at @p index, or nothing if it is to be looked past.
std::optional<Kind::PType> GetKind(lua_State* state, int index)
{
    switch (lua_type(state, index)) {
    case LUA_TBOOLEAN:
        return Kind::eType_Bool;
    case LUA_TNUMBER:
        return Kind::eType_Float;
    case LUA_TSTRING:
        return Kind::eType_String;
    case LUA_TTABLE:
        return std::nullopt;
    case LUA_TUSERDATA:
        if (KQLua::ToValue<Vector_t>(state, index))
            return Kind::eType_Vector4;
        if (KQLua::ToValue<Matrix_t>(state, index))
            return Kind::eType_Matrix4;
        if (KQLua::ToValue<KQLua::Quaternion_t>(state, index))
            return Kind::eType_Quat;
        return std::nullopt;
    default:
        return Kind::eType_None;
    }
}

} // namespace

// The factory

bool KQScriptLuaParamStackFactory_c::SetParameterStack(const KQScriptLuaParamStack_c* stack)
{
    if (stack)
        m_pStack = const_cast<KQScriptLuaParamStack_c*>(stack);
    return stack != nullptr;
}

BRedoUndoParamStackBase* KQScriptLuaParamStackFactory_c::getStack()
{
    if (m_pStack)
        m_pStack->Clear();
    return m_pStack;
}

BRedoUndoParamStackBase* KQScriptLuaParamStackFactory_c::getCallbackStack(void* user)
{
    const auto index = reinterpret_cast<std::intptr_t>(user);
    if (!getStack() || index < 1 || index > m_pStack->GetTop() || !m_pStack->MakeRoom())
        return nullptr;
    lua_pushvalue(m_pStack->m_pState, static_cast<int>(index));
    return m_pStack;
}

void KQScriptLuaParamStackFactory_c::releaseStack(BRedoUndoParamStackBase*) {}

// Binding

KQScriptLuaParamStack_c::KQScriptLuaParamStack_c()
{
    m_factory.SetParameterStack(this);
}

void KQScriptLuaParamStack_c::LuaResetStack(const lua_State* state)
{
    m_pState = const_cast<lua_State*>(state);
    m_numReadIndex = 1;
    m_numResults = 0;
    if (m_pState)
        FlattenArguments(m_pState);
}

bool KQScriptLuaParamStack_c::LuaSetCode(const KQScriptLuaCode_c* code)
{
    // All engines share one interpreter, so there is nothing to remember.
    return code != nullptr;
}

void KQScriptLuaParamStack_c::Clear()
{
    LuaResetStack(m_pState);
}

BRedoUndoParamStackFactoryBase* KQScriptLuaParamStack_c::getFactory()
{
    return &m_factory;
}

bool KQScriptLuaParamStack_c::IsLuaStack() const
{
    return true;
}

void KQScriptLuaParamStack_c::luaCallback(BRedoUndoParamStackBase& stack, void*)
{
    auto* self = dynamic_cast<KQScriptLuaParamStack_c*>(&stack);
    if (!self || self->GetTop() <= self->m_numResults
        || self->m_pState != KQLua::HostCall_c::GetWaitingState())
        return;
    // The call uses its arguments up, so they must not count among the command's results.
    KQLua::HostCall_c::CallBack(std::exchange(self->m_numResults, 0));
}

// Appending

bool KQScriptLuaParamStack_c::MakeRoom()
{
    return m_pState && KQLua::HostCall_c::MakeRoom(m_pState, numSlotsPerValue);
}

template <class Push, class Value>
bool KQScriptLuaParamStack_c::Append(Push push, const Value& value)
{
    if (!MakeRoom())
        return false;
    push(m_pState, value);
    ++m_numResults;
    return true;
}

bool KQScriptLuaParamStack_c::AppendProtected(int (*push)(lua_State*), const void* value)
{
    if (!MakeRoom())
        return false;
    lua_pushlightuserdata(m_pState, const_cast<void*>(value));
    if (!KQLua::HostCall_c::Protect(m_pState, push, 1, 1))
        return false;
    ++m_numResults;
    return true;
}

bool KQScriptLuaParamStack_c::AddParameter(Callback, void*)
{
    return false;
}

bool KQScriptLuaParamStack_c::AddParameter(const Quat&)
{
    return false;
}

bool KQScriptLuaParamStack_c::AddParameter(const Matrix4& value)
{
    const Matrix_t matrix{
        {ToScript(value.col0), ToScript(value.col1), ToScript(value.col2), ToScript(value.col3)}};
    return AppendProtected(PushPointedValue<Matrix_t>, &matrix);
}

bool KQScriptLuaParamStack_c::AddParameter(const Matrix3& value)
{
    const Matrix_t matrix{{ToScript(value.col0), ToScript(value.col1), ToScript(value.col2), Vector_t{}}};
    return AppendProtected(PushPointedValue<Matrix_t>, &matrix);
}

bool KQScriptLuaParamStack_c::AddParameter(const Vector4& value)
{
    const Vector_t vector = ToScript(value);
    return AppendProtected(PushPointedValue<Vector_t>, &vector);
}

bool KQScriptLuaParamStack_c::AddParameter(const Vector3& value)
{
    const Vector_t vector = ToScript(value);
    return AppendProtected(PushPointedValue<Vector_t>, &vector);
}

bool KQScriptLuaParamStack_c::AddParameter(const Point3& value)
{
    return AddParameter(Vector3{value.x, value.y, value.z});
}

bool KQScriptLuaParamStack_c::AddParameter(float x, float y)
{
    return AddParameter(Vector3{x, y, 0});
}

bool KQScriptLuaParamStack_c::AddParameter(const char* utf8)
{
    return AppendProtected(PushPointedText, utf8);
}

bool KQScriptLuaParamStack_c::AddParameter(const KQstr& text)
{
    return AddParameter(text.isEmpty() ? nullptr : text.toUtf8().constData());
}

bool KQScriptLuaParamStack_c::AddParameter(unsigned int value)
{
    return Append(lua_pushnumber, value);
}

bool KQScriptLuaParamStack_c::AddParameter(int value)
{
    return Append(lua_pushnumber, value);
}

bool KQScriptLuaParamStack_c::AddParameter(float value)
{
    return Append(lua_pushnumber, value);
}

bool KQScriptLuaParamStack_c::AddParameter(bool value)
{
    return Append(lua_pushboolean, value);
}

// Reading

int KQScriptLuaParamStack_c::GetTop() const
{
    return m_pState ? lua_gettop(m_pState) : 0;
}

void KQScriptLuaParamStack_c::SkipTables()
{
    while (m_numReadIndex <= GetTop() && lua_istable(m_pState, m_numReadIndex))
        ++m_numReadIndex;
}

/// Offers the stack index of the next value to @p take, and moves on if that answers true.
template <class Take>
bool KQScriptLuaParamStack_c::Read(Take take)
{
    // Every read of a command comes here. A reset replaces each table by its items, and no append or callback
    // pushes one, so there is no table to skip.
    if (m_numReadIndex > GetTop() || !take(m_numReadIndex))
        return false;
    ++m_numReadIndex;
    return true;
}

template <class Value, class Use>
bool KQScriptLuaParamStack_c::ReadValue(Use use)
{
    return Read([&](int index) {
        const Value* value = KQLua::ToValue<Value>(m_pState, index);
        if (value)
            use(*value);
        return value != nullptr;
    });
}

template <class Integer>
bool KQScriptLuaParamStack_c::ReadInteger(Integer& value)
{
    return Read([&](int index) {
        // A double holds the lowest value exactly, which is not so for the highest. NaN fits no range.
        constexpr double lowest = std::numeric_limits<Integer>::lowest();
        const double whole = std::trunc(KQLua::ToNumber(m_pState, index).value_or(qQNaN()));
        const bool fits = whole >= lowest && whole < -lowest;
        if (fits)
            value = static_cast<Integer>(whole);
        return fits;
    });
}

bool KQScriptLuaParamStack_c::GetParameter(Callback& callback, void*& user)
{
    return Read([&](int index) {
        if (!lua_isfunction(m_pState, index))
            return false;
        callback = luaCallback;
        user = reinterpret_cast<void*>(static_cast<std::intptr_t>(index));
        return true;
    });
}

bool KQScriptLuaParamStack_c::GetParameter(Quat&)
{
    SkipTables();
    return false;
}

bool KQScriptLuaParamStack_c::GetParameter(Matrix4& value)
{
    return ReadValue<Matrix_t>([&](const Matrix_t& matrix) {
        value = {ToVector4(matrix[0]), ToVector4(matrix[1]), ToVector4(matrix[2]), ToVector4(matrix[3])};
    });
}

bool KQScriptLuaParamStack_c::GetParameter(Matrix3& value)
{
    return ReadValue<Matrix_t>([&](const Matrix_t& matrix) {
        value = {ToVector3(matrix[0]), ToVector3(matrix[1]), ToVector3(matrix[2])};
    });
}

bool KQScriptLuaParamStack_c::GetParameter(Vector4& value)
{
    return ReadValue<Vector_t>([&](const Vector_t& vector) { value = ToVector4(vector); });
}

bool KQScriptLuaParamStack_c::GetParameter(Vector3& value)
{
    return ReadValue<Vector_t>([&](const Vector_t& vector) { value = ToVector3(vector); });
}

bool KQScriptLuaParamStack_c::GetParameter(Point3& value)
{
    return ReadValue<Vector_t>([&](const Vector_t& vector) { value = {vector[0], vector[1], vector[2]}; });
}

bool KQScriptLuaParamStack_c::GetParameter(float& x, float& y)
{
    return ReadValue<Vector_t>([&](const Vector_t& vector) {
        x = vector[0];
        y = vector[1];
    });
}

bool KQScriptLuaParamStack_c::GetParameter(const char*& utf8)
{
    return Read([&](int index) {
        // Lua turns a number into a string in its place, as lua_tostring() would.
        if (lua_type(m_pState, index) == LUA_TNUMBER) {
            lua_pushvalue(m_pState, index);
            if (!KQLua::HostCall_c::Protect(m_pState, ConvertToText, 1, 1))
                return false;
            lua_replace(m_pState, index);
        }
        utf8 = lua_tostring(m_pState, index);
        return utf8 != nullptr;
    });
}

bool KQScriptLuaParamStack_c::GetParameter(KQstr& text)
{
    const char* utf8 = nullptr;
    const bool found = GetParameter(utf8);
    text = g_convertFromUTF8(utf8);
    return found;
}

bool KQScriptLuaParamStack_c::GetParameter(unsigned int& value)
{
    std::int64_t wide = 0;
    if (!ReadInteger(wide))
        return false;
    value = static_cast<unsigned int>(wide);
    return true;
}

bool KQScriptLuaParamStack_c::GetParameter(int& value)
{
    return ReadInteger(value);
}

bool KQScriptLuaParamStack_c::GetParameter(float& value)
{
    return Read([&](int index) {
        const std::optional<double> number = KQLua::ToNumber(m_pState, index);
        if (number)
            value = static_cast<float>(*number);
        return number.has_value();
    });
}

bool KQScriptLuaParamStack_c::GetParameter(bool& value)
{
    return Read([&](int index) {
        value = lua_toboolean(m_pState, index);
        return true;
    });
}

Kind::PType KQScriptLuaParamStack_c::getNextParameterType() const
{
    for (int index = m_numReadIndex; index <= GetTop(); ++index) {
        if (const std::optional<Kind::PType> kind = GetKind(m_pState, index))
            return *kind;
    }
    return Kind::eType_None;
}

unsigned int KQScriptLuaParamStack_c::getNumParameters() const
{
    unsigned int count = 0;
    for (int index = m_numReadIndex; index <= GetTop(); ++index)
        count += lua_istable(m_pState, index) ? 0 : 1;
    return count;
}

unsigned int KQScriptLuaParamStack_c::GetNumUnvalidatedParams() const
{
    return static_cast<unsigned int>(GetTop());
}
