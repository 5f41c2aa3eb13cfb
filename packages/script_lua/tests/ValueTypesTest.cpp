/*
 * Runs short Lua scripts against the vector, matrix and quaternion types and compares the printed
 * text or error message. The fixture's constructor puts the operands v and m and three metatables
 * into Lua globals, which the scripts of a test share. Two tests pin the results of operators,
 * methods and indexing; the third pins the message for each refused operand, index or value.
 */
#include "LuaTest.h"

namespace {

class LuaValueTypes : public LuaTest_c
{
protected:
    LuaValueTypes()
    {
        // Element i of m holds i, so row r runs from 4r to 4r+3. V, M and Q let scripts call
        // metamethods directly, even without arguments.
        RunScript("v = vector(1, 2, 3, 4) m = matrix() for i = 0, 15 do m[i] = i end "
                  "V = getmetatable(v) M = getmetatable(m) Q = getmetatable(quaternion())");
    }
};

TEST_F(LuaValueTypes, VectorsAndQuaternions)
{
    // The script that assigns to v must follow those that read its first values. The ^ result is
    // right cross left: x is 5*3 - 7*2 = 1. Indices truncate toward zero, so -0.5 reads element 0.
    Expect({{"print(vector(), vector(1 / 3, '2', {}))", "0 0 0 0\t0.333333 2 0 0"},
            {"print(v + v, v - vector(1, 1))", "2 4 6 8\t0 1 3 4"},
            {"print(v ^ vector(4, 5, 7, 9))", "1 -5 3 0"},
            {"print(v * vector(1, 1, 1, 1), v * 2, '3' * v)", "10\t2 4 6 8\t3 6 9 12"},
            {"print(v * m)", "80 90 100 110"},
            {"local u = vector(0, 3, 0, 4) print(u:length(), u:normalise())", "5\t0 0.6 0 0.8"},
            {"print(v[0], v[1.9], v['2'], v[-0.5], v.x, v.y, v.z, v.w, v.q, v[''])",
             "1\t2\t3\t1\t1\t2\t3\t4\tnil\tnil"},
            {"v.x = 5 v[1] = '6' v.w = 7 print(v)", "5 6 3 7"},
            {"print(quaternion(1, 2, 3, 4), quaternion(1), quaternion().x)", "(1 2 3) 4\t(1 0 0) 0\tnil"}});
}

TEST_F(LuaValueTypes, Matrices)
{
    // Adding v changes only row 3 (12 becomes 13), while m * v scales column c by v[c]: 5 * 2 = 10
    // in row 1. The setrow script overwrites row 2, so it stays last.
    Expect(
        {{"print(tostring(matrix(1)) .. '.')", "0 0 0 0\n0 0 0 0\n0 0 0 0\n0 0 0 0\n."},
         {"print((m + m):row(1), (m ^ m):row(1), (m * '2'):row(3))", "8 10 12 14\t8 10 12 14\t24 26 28 30"},
         {"print(m + v)", "0 1 2 3\n4 5 6 7\n8 9 10 11\n13 15 17 19"},
         {"print(m * v)", "0 2 6 12\n4 10 18 28\n8 18 30 44\n12 26 42 60"},
         {"local n = matrix() n[1] = 1 n[14] = 2 print(m * n)", "0 0 6 0\n0 4 14 0\n0 8 22 0\n0 12 30 0"},
         {"print(m:setrow(2, v), m[8], m[11.9], m[15], m.x)", "1 2 3 4\t1\t4\t15\tnil"}});
}

TEST_F(LuaValueTypes, BadOperandsAreLuaErrors)
{
    // Texts must match exactly, so entries that differ only in a final full stop or space stay
    // separate. Cut to 32 bits, the index 2^32 would become a valid 0.
    const std::pair<QString, QStringList> refusals[] = {
        {"Cannot perform vector operation with supplied type.",
         {"_ = v + 1", "_ = v + m", "_ = 1 - v", "_ = v ^ 2", "_ = v * 'x'", "_ = {} * v", "V.__add(v)",
          "V.__mul()", "_ = setmetatable({}, V) + v", "_ = v + io.stdout"}},
        {"Cannot perform matrix operation with supplied type.", {"_ = m + 1", "_ = 1 ^ m", "M.__add(m)"}},
        {"Cannot perform matrix operation with supplied type", {"_ = 2 * m", "_ = m * {}", "M.__mul(v, m)"}},
        {"Expected to see a vector type.",
         {"v.length(m)", "v.normalise()", "_ = setmetatable({}, V).x", "V.__newindex(1, 1, 1)",
          "V.__tostring(1)"}},
        {"Expected to see a matrix type.",
         {"M.__index(v, 15)", "M.__newindex(v, 15, 1)", "m.setrow(v, 3, v)", "M.__tostring(v)"}},
        {"Expected to see a matrix type. ", {"m.row(v, 3)"}},
        {"Expected to see a quaternion type.", {"Q.__tostring(v)"}},
        {"Index out of range.",
         {"_ = v[4]", "_ = v[-1]", "_ = v[0/0]", "v[1e300] = 1", "_ = m[16]", "m[2^32] = 1", "m:row(4)",
          "m:setrow(-1/0, v)"}},
        {"Function __index requires a string identifier or a numerical index.", {"_ = v[true]", "_ = m[{}]"}},
        {"Function __newIndex requires a string identifier.", {"v[true] = 1"}},
        {"Function __newIndex requires a number parameter.", {"v.x = 'x'"}},
        {"No such index.", {"v.xy = 1", "v.q = 1"}},
        {"Function __newIndex requires a numerical index.", {"m.foo = 1"}},
        {"Function __newIndex requires a numerical parameter", {"m[0] = v"}},
        {"g_matRow requires a numerical index.", {"m:row()", "m:setrow('x', v)"}},
        {"g_matRow requires a vector parameter", {"m:setrow(1, 5)"}}};

    for (const auto& [text, scripts] : refusals) {
        // A mismatch does not end the loop, so the failure prints its script.
        for (const QString& script : scripts)
            EXPECT_EQ(RunScript(script), "! " + text) << qPrintable(script);
    }
}

} // namespace
