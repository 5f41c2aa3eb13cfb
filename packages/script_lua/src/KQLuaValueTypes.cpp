/*
 * Gives scripts vectors, matrices and quaternions, with their operators, methods and global
 * constructors. CreateValueTypes() fills one metatable for each type, and Lua then calls the
 * functions here with the operands on its stack. These check the operands through the Require
 * functions, which leave by a Lua error on a wrong type or index, then compute on plain float
 * arrays and push a new value. Only assignment by index and `setrow` change a value in place.
 * Matrices are stored as four rows, and vectors are multiplied from the left as rows.
 */
#include "KQLuaValueTypes.h"

#include "KQLuaInterpreter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <string_view>

namespace KQLua {
namespace {

constexpr int numComponents = 4;
constexpr int numElements = numComponents * numComponents;

// These texts are only marked for translation here. Refuse() translates them when the error is
// raised, and its QObject::tr() finds them because the context is the same.
constexpr const char* notAVector = QT_TRANSLATE_NOOP("QObject", "Expected to see a vector type.");
constexpr const char* notAMatrix = QT_TRANSLATE_NOOP("QObject", "Expected to see a matrix type.");
constexpr const char* badVectorOperand =
    QT_TRANSLATE_NOOP("QObject", "Cannot perform vector operation with supplied type.");
constexpr const char* badRowIndex = QT_TRANSLATE_NOOP("QObject", "g_matRow requires a numerical index.");

// Arguments

[[noreturn]] void Refuse(lua_State* state, const char* untranslated)
{
    RaiseError(state, QObject::tr(untranslated));
}

// The reference leads to the script's own value, not to a copy, which is what lets VectorWrite()
// and MatrixSetRow() change it.
template <class Value>
Value& RequireValue(lua_State* state, int index, const char* refusal)
{
    Value* value = ToValue<Value>(state, index);
    if (!value)
        Refuse(state, refusal);
    return *value;
}

double RequireNumber(lua_State* state, int index, const char* refusal)
{
    const std::optional<double> number = ToNumber(state, index);
    if (!number)
        Refuse(state, refusal);
    return *number;
}

/// Truncates @p number toward zero, and refuses it unless it is then one of @p count indexes from 0.
int RequireIndex(lua_State* state, double number, int count)
{
    // The check comes before the cast, since casting a double that no int can hold is undefined.
    // With a count of 4, -0.5 becomes 0 and 3.9 becomes 3, while -1 and 4 are refused.
    const bool inRange = number > -1 && number < count; // false for NaN too
    if (!inRange)
        RaiseError(state, QObject::tr("Index out of range."));
    return static_cast<int>(number);
}

/// The end of `__index` for a key that names no float: looks it up among the operations of the type.
int PushMethod(lua_State* state)
{
    if (!lua_isstring(state, 2))
        RaiseError(state, QObject::tr("Function __index requires a string identifier or a numerical index."));
    // The methods lie in the metatable beside the metamethods. An unknown name gives nil rather
    // than an error, as it would in a plain table.
    lua_getmetatable(state, 1);
    lua_pushvalue(state, 2);
    lua_rawget(state, -2);
    return 1;
}

// Values are kept as floats, so a script that stores 0.1 reads back the nearest float, which does
// not equal its own 0.1.
int PushNumber(lua_State* state, float number)
{
    lua_pushnumber(state, number);
    return 1;
}

int PushText(lua_State* state, const QString& text)
{
    lua_pushstring(state, text.toUtf8().constData());
    return 1;
}

// Each arg() fills the lowest marker left, so the floats must be given in order. A formatted
// number contains no percent sign, so it cannot be mistaken for a marker.
QString Format(const QString& pattern, const std::array<float, numComponents>& floats)
{
    return pattern.arg(floats[0]).arg(floats[1]).arg(floats[2]).arg(floats[3]);
}

// Arithmetic

template <class Operation>
Vector_t Combine(const Vector_t& a, const Vector_t& b, Operation operation)
{
    Vector_t result{};
    std::transform(a.begin(), a.end(), b.begin(), result.begin(), operation);
    return result;
}

Vector_t Add(const Vector_t& a, const Vector_t& b)
{
    return Combine(a, b, std::plus());
}

Vector_t Subtract(const Vector_t& a, const Vector_t& b)
{
    return Combine(a, b, std::minus());
}

/// Scripts rely on `a ^ b` being b x a.
Vector_t ReverseCross(const Vector_t& a, const Vector_t& b)
{
    // For a = (1, 0, 0, 0) and b = (0, 1, 0, 0) this gives (0, 0, -1, 0). The last component of
    // the operands plays no part, and that of the result is 0.
    return {{b[1] * a[2] - b[2] * a[1], b[2] * a[0] - a[2] * b[0], b[0] * a[1] - b[1] * a[0], 0}};
}

Vector_t Scale(Vector_t vector, double factor)
{
    for (float& component : vector)
        component *= static_cast<float>(factor);
    return vector;
}

// All four components count, so Length() and `normalise` include w as well: the length of (2, 2,
// 2, 2) is 4.
float Dot(const Vector_t& a, const Vector_t& b)
{
    return std::inner_product(a.begin(), a.end(), b.begin(), 0.0F);
}

float Length(const Vector_t& vector)
{
    return std::sqrt(Dot(vector, vector));
}

// Adds up the rows of the matrix, each weighted by one component of the vector. If the first three
// rows are those of the identity and the last is (5, 6, 7, 1), then (1, 2, 3, 1) becomes (6, 8,
// 10, 1). With a w of 0 the last row adds nothing.
Vector_t Transform(const Vector_t& vector, const Matrix_t& matrix)
{
    Vector_t result{};
    for (int row = 0; row < numComponents; ++row)
        result = Add(result, Scale(matrix[row], vector[row]));
    return result;
}

// Works on its own copy of the matrix, so the script's operand stays as it was.
template <class Operation>
Matrix_t MapRows(Matrix_t matrix, Operation operation)
{
    std::transform(matrix.begin(), matrix.end(), matrix.begin(), operation);
    return matrix;
}

// Vectors

/// `vector(...)` and `quaternion(...)`.
template <class Value>
int ConstructFromArguments(lua_State* state)
{
    Value value{};
    // lua_tonumber() gives 0 for an argument that is missing or not a number, so `vector(1, 2)` is
    // (1, 2, 0, 0) and no error is raised. Further arguments are ignored.
    for (int index = 0; index < numComponents; ++index)
        value[index] = static_cast<float>(lua_tonumber(state, index + 1));
    return PushValue(state, value);
}

// The operation is a template argument, so that each instance is a plain function that Lua can
// call. Lua also comes here if only one operand is a vector, so both must be checked.
template <Vector_t (*operation)(const Vector_t&, const Vector_t&)>
int VectorOperator(lua_State* state)
{
    return PushValue(state, operation(RequireValue<Vector_t>(state, 1, badVectorOperand),
                                      RequireValue<Vector_t>(state, 2, badVectorOperand)));
}

int VectorMultiply(lua_State* state)
{
    // Lua calls this for `2 * v` too, with the number first, so a left operand that is no vector
    // has to be a number. The type on the right then decides: a matrix transforms, a vector gives
    // the dot product as a number, and a number scales.
    const Vector_t* left = ToValue<Vector_t>(state, 1);
    if (!left)
        return PushValue(state, Scale(RequireValue<Vector_t>(state, 2, badVectorOperand),
                                      RequireNumber(state, 1, badVectorOperand)));
    if (const Matrix_t* matrix = ToValue<Matrix_t>(state, 2))
        return PushValue(state, Transform(*left, *matrix));
    if (const Vector_t* right = ToValue<Vector_t>(state, 2))
        return PushNumber(state, Dot(*left, *right));
    return PushValue(state, Scale(*left, RequireNumber(state, 2, badVectorOperand)));
}

int VectorLength(lua_State* state)
{
    return PushNumber(state, Length(RequireValue<Vector_t>(state, 1, notAVector)));
}

int VectorNormalise(lua_State* state)
{
    const Vector_t& vector = RequireValue<Vector_t>(state, 1, notAVector);
    return PushValue(state, Scale(vector, 1 / Length(vector)));
}

/// The component that the key in the second argument names, by number or by letter; else null.
float* FindComponent(lua_State* state, Vector_t& vector)
{
    // A number settles the matter: one out of range raises an error here, and does not become
    // null.
    if (const std::optional<double> number = ToNumber(state, 2))
        return &vector[RequireIndex(state, *number, numComponents)];

    size_t length = 0;
    const char* key = lua_tolstring(state, 2, &length);
    // The length guards the pointer too: for a key without a text form, lua_tolstring() gives null
    // and a length of 0. The key "z" yields index 2, while "xy" names no component, though find()
    // on the whole text would match it.
    const size_t index = length == 1 ? std::string_view("xyzw").find(*key) : std::string_view::npos;
    return index == std::string_view::npos ? nullptr : &vector[index];
}

int VectorRead(lua_State* state)
{
    // A method call such as `v:length()` also arrives here, with "length" as the key, and goes on
    // to PushMethod().
    const float* component = FindComponent(state, RequireValue<Vector_t>(state, 1, notAVector));
    return component ? PushNumber(state, *component) : PushMethod(state);
}

int VectorWrite(lua_State* state)
{
    Vector_t& vector = RequireValue<Vector_t>(state, 1, notAVector);
    // lua_isstring() holds for numbers as well, so `v[0] = 1` passes along with `v.x = 1`.
    if (!lua_isstring(state, 2))
        RaiseError(state, QObject::tr("Function __newIndex requires a string identifier."));
    const double value = RequireNumber(
        state, 3, QT_TRANSLATE_NOOP("QObject", "Function __newIndex requires a number parameter."));
    float* component = FindComponent(state, vector);
    if (!component)
        RaiseError(state, QObject::tr("No such index."));
    *component = static_cast<float>(value);
    return 0;
}

int VectorToString(lua_State* state)
{
    return PushText(state, Format("%1 %2 %3 %4", RequireValue<Vector_t>(state, 1, notAVector)));
}

// Matrices

int ConstructMatrix(lua_State* state)
{
    // Arguments are ignored; a script sets elements by index or whole rows with `setrow`.
    return PushValue(state, Matrix_t{});
}

int MatrixAdd(lua_State* state)
{
    const char* refusal = QT_TRANSLATE_NOOP("QObject", "Cannot perform matrix operation with supplied type.");
    Matrix_t sum = RequireValue<Matrix_t>(state, 1, refusal);
    // Two matrices are added row by row. A vector is added to the last row only, so (5, 6, 7, 0)
    // turns a last row of (0, 0, 0, 1) into (5, 6, 7, 1).
    if (const Matrix_t* other = ToValue<Matrix_t>(state, 2))
        std::transform(sum.begin(), sum.end(), other->begin(), sum.begin(), Add);
    else
        sum.back() = Add(sum.back(), RequireValue<Vector_t>(state, 2, refusal));
    return PushValue(state, sum);
}

int MatrixMultiply(lua_State* state)
{
    const char* refusal = QT_TRANSLATE_NOOP("QObject", "Cannot perform matrix operation with supplied type");
    // The matrix must be on the left: `m * 2` scales it, while `2 * m` ends here with the refusal.
    const Matrix_t& left = RequireValue<Matrix_t>(state, 1, refusal);
    const auto pushMapped = [&](auto operation) { return PushValue(state, MapRows(left, operation)); };

    // Transforming each row of the left matrix by the right one gives the matrix product, so `v *
    // (a * b)` equals `(v * a) * b` apart from rounding.
    if (const Matrix_t* right = ToValue<Matrix_t>(state, 2))
        return pushMapped([right](const Vector_t& row) { return Transform(row, *right); });
    // Here `m * v` multiplies each column by the matching component and stays a matrix, unlike `v
    // * m`, which VectorMultiply() turns into a transformed vector.
    if (const Vector_t* factors = ToValue<Vector_t>(state, 2))
        return pushMapped(
            [factors](const Vector_t& row) { return Combine(row, *factors, std::multiplies()); });
    const double factor = RequireNumber(state, 2, refusal);
    return pushMapped([factor](const Vector_t& row) { return Scale(row, factor); });
}

float& RequireElement(lua_State* state, Matrix_t& matrix, double number)
{
    // Elements are numbered from 0 along the rows: 6 is row 1, column 2, and 15 is the last.
    const int index = RequireIndex(state, number, numElements);
    return matrix[index / numComponents][index % numComponents];
}

int MatrixRead(lua_State* state)
{
    Matrix_t& matrix = RequireValue<Matrix_t>(state, 1, notAMatrix);
    const std::optional<double> index = ToNumber(state, 2);
    return index ? PushNumber(state, RequireElement(state, matrix, *index)) : PushMethod(state);
}

int MatrixWrite(lua_State* state)
{
    Matrix_t& matrix = RequireValue<Matrix_t>(state, 1, notAMatrix);
    const double index = RequireNumber(
        state, 2, QT_TRANSLATE_NOOP("QObject", "Function __newIndex requires a numerical index."));
    const double value = RequireNumber(
        state, 3, QT_TRANSLATE_NOOP("QObject", "Function __newIndex requires a numerical parameter"));
    RequireElement(state, matrix, index) = static_cast<float>(value);
    return 0;
}

int g_matRow(lua_State* state)
{
    const Matrix_t& matrix =
        RequireValue<Matrix_t>(state, 1, QT_TRANSLATE_NOOP("QObject", "Expected to see a matrix type. "));
    // The script gets a copy of the row. Changing it leaves the matrix alone until `setrow` puts
    // it back.
    return PushValue(state, matrix[RequireIndex(state, RequireNumber(state, 2, badRowIndex), numComponents)]);
}

/// Returns its last argument.
int MatrixSetRow(lua_State* state)
{
    Matrix_t& matrix = RequireValue<Matrix_t>(state, 1, notAMatrix);
    const double index = RequireNumber(state, 2, badRowIndex);
    const Vector_t& row = RequireValue<Vector_t>(
        state, 3, QT_TRANSLATE_NOOP("QObject", "g_matRow requires a vector parameter"));
    // The write comes after all checks, so a refused call leaves the matrix unchanged. The floats
    // are copied, and later changes to the vector do not reach the matrix.
    matrix[RequireIndex(state, index, numComponents)] = row;
    // The vector is still on top of the stack, so a call with three arguments returns it.
    return 1;
}

int MatrixToString(lua_State* state)
{
    QString text;
    for (const Vector_t& row : RequireValue<Matrix_t>(state, 1, notAMatrix))
        text += Format("%1 %2 %3 %4\n", row);
    return PushText(state, text);
}

// Quaternions

int QuaternionToString(lua_State* state)
{
    const char* refusal = QT_TRANSLATE_NOOP("QObject", "Expected to see a quaternion type.");
    return PushText(state, Format("(%1 %2 %3) %4", RequireValue<Quaternion_t>(state, 1, refusal)));
}

void CreateType(lua_State* state, const char* name, std::initializer_list<luaL_Reg> operations)
{
    luaL_newmetatable(state, name);
    // By default the metatable serves as its own `__index`. This must come before the loop, where
    // a type's own `__index` function replaces it; the other way round, reading `v.x` would find
    // no component.
    lua_pushvalue(state, -1);
    lua_setfield(state, -2, "__index");
    for (const luaL_Reg& operation : operations) {
        lua_pushcfunction(state, operation.func);
        lua_setfield(state, -2, operation.name);
    }
    lua_pop(state, 1);
}

} // namespace

void CreateValueTypes(lua_State* state)
{
    CreateType(state, Vector_t::typeName,
               {{"__add", VectorOperator<Add>},
                {"__sub", VectorOperator<Subtract>},
                {"__mul", VectorMultiply},
                {"__pow", VectorOperator<ReverseCross>},
                {"__index", VectorRead},
                {"__newindex", VectorWrite},
                {"__tostring", VectorToString},
                {"length", VectorLength},
                {"normalise", VectorNormalise}});
    CreateType(state, Matrix_t::typeName,
               {{"__add", MatrixAdd},
                {"__mul", MatrixMultiply},
                {"__pow", MatrixAdd}, // Scripts rely on `^` adding.
                {"__index", MatrixRead},
                {"__newindex", MatrixWrite},
                {"__tostring", MatrixToString},
                {"row", g_matRow},
                {"setrow", MatrixSetRow}});
    // Without an `__index` function of its own, a quaternion looks names up in its metatable, so
    // `q.x` is nil.
    CreateType(state, Quaternion_t::typeName, {{"__tostring", QuaternionToString}});

    lua_register(state, "vector", ConstructFromArguments<Vector_t>);
    lua_register(state, "matrix", ConstructMatrix);
    lua_register(state, "quaternion", ConstructFromArguments<Quaternion_t>);
}

} // namespace KQLua
