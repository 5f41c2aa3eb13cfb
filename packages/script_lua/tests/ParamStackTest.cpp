/*
 * Checks how values pass between scripts and commands through KQScriptLuaParamStack_c:
 * conversions, kinds and counts, flattened tables, refused values, and errors raised in callbacks.
 * Echo commands read arguments until one does not fit and return what they read, so the printed
 * text shows both the conversion and the place where reading stopped. The callback tests go from a
 * script into a command and back into a Lua function, and follow its error out through the host
 * code.
 */
#include "LuaTest.h"

namespace {

using namespace Geomkit::Aos;
using KQTest::HasText;

class LuaParamStack : public LuaTest_c
{
protected:
    /// Registers a command that returns its arguments up to the first that does not read as a @p Value.
    template <class Value>
    void RegisterEcho(const std::string& name)
    {
        Register(name, [](KQScriptLuaParamStack_c& stack) {
            std::list<Value> values;
            // The loop ends at the first refused value or at the end of the arguments. Results are
            // added only after reading is over.
            for (Value value{}; stack.GetParameter(value);)
                values.push_back(value);
            for (const Value& value : values)
                stack.AddParameter(value);
        });
    }
};

TEST_F(LuaParamStack, ValuesTravelBothWays)
{
    RegisterEcho<bool>("bools");
    RegisterEcho<int>("ints");
    RegisterEcho<unsigned int>("unsigneds");
    RegisterEcho<float>("floats");
    RegisterEcho<KQstr>("texts");
    RegisterEcho<Vector3>("vector3s");
    RegisterEcho<Point3>("points");
    RegisterEcho<Vector4>("vector4s");
    RegisterEcho<Matrix3>("matrix3s");
    RegisterEcho<Matrix4>("matrix4s");
    RegisterEcho<Quat>("quats");
    Register("swap", [](auto& stack) {
        float x = 0, y = 0;
        // A vector can be read as two floats: v gives x = 1 and y = 2, which go back swapped as
        // the vector 2 1 0 0.
        EXPECT_TRUE(stack.GetParameter(x, y));
        EXPECT_FALSE(stack.AddParameter(Quat{}));
        stack.AddParameter(y, x);
    });
    RunScript("v = vector(1, 2, 3, 4) m = matrix() for i = 0, 15 do m[i] = i end");

    // Numbers are cut towards zero for int, and those that do not fit are refused, as is NaN,
    // while unsigned wraps, so 2^32 + 5 gives 5. In ints(2.9, ..., true, 5) reading stops at true
    // and the 5 is never reached. The final 1 in some cases keeps the call before it from being
    // last, since a call without results shows as nil only when another argument follows.
    Expect({{"print(bools(nil, false, 0, ''))", "false\tfalse\ttrue\ttrue"},
            {"print(ints(2.9, -2.9, '12', -2^31, true, 5))", "2\t-2\t12\t-2147483648"},
            {"print(ints(0/0), ints(2^31), ints(1e300), unsigneds(2^63), unsigneds(0/0), 1)",
             "nil\tnil\tnil\tnil\tnil\t1"},
            {"print(unsigneds(-1, 2^32 + 5, 0))", "4294967295\t5\t0"},
            {"print(floats(0.5, '0', 1e300, 'x'))", "0.5\t0\tinf"},
            {"print(texts('é', 12, '', true))", "é\t12\tnil"},
            {"print(vector3s(v), points(v), vector4s(v, m))", "1 2 3 0\t1 2 3 0\t1 2 3 4"},
            {"print(swap(v))", "2 1 0 0"},
            {"print(matrix3s(m, v))", "0 1 2 0\n4 5 6 0\n8 9 10 0\n0 0 0 0"},
            {"print(matrix4s(m, io.stdout))", "0 1 2 3\n4 5 6 7\n8 9 10 11\n12 13 14 15"},
            {"print(quats(quaternion()), vector4s(quaternion()), 1)", "nil\tnil\t1"}});
}

TEST_F(LuaParamStack, KindsAndCountsFollowTheReadPosition)
{
    Register("second", [](auto& stack) {
        bool first = false;
        Vector4 notThere;
        // A read that fails must not move the position, so the same argument can then be read as a
        // bool.
        EXPECT_FALSE(stack.GetParameter(notThere));
        stack.GetParameter(first);
        const int kind = stack.getNextParameterType();
        const unsigned int unread = stack.getNumParameters();
        const unsigned int all = stack.GetNumUnvalidatedParams();
        stack.AddParameter(KQstr(QString("%1 %2/%3").arg(kind).arg(unread).arg(all)));
    });

    // Each text is the kind of the next argument, then unread and total counts: second(0, 1, 1)
    // has read one of three, hence "2 2/3". With io.stdout before a 1 the kind is that of the 1,
    // yet both still count as unread.
    Expect(
        {{"print(second(0), second(0, true), second(0, 1, 1), second(0, '1'))", "0 0/1\t1 1/2\t2 2/3\t5 1/2"},
         {"print(second(0, vector()), second(0, quaternion()), second(0, matrix()))", "7 1/2\t9 1/2\t11 1/2"},
         {"print(second(0, io.stdout, 1), second(0, nil, 1), second(0, print))", "2 2/3\t0 2/3\t0 1/2"}});
}

TEST_F(LuaParamStack, TablesAreFlattenedBehindTheOtherArguments)
{
    RegisterEcho<int>("ints");
    // Tables are emptied level by level behind the plain arguments: {{1}, 2} gives 2 at once and
    // puts {1} at the end, so the second case yields 2, 3, 1. The first nil ends a table, which
    // loses the 4. Elements are read through __index, which may call the same command again.
    Expect({{"print(ints(1, {2, 3}, 4))", "1\t4\t2\t3"},
            {"print(ints({}, {{1}, 2}, {3, nil, 4}))", "2\t3\t1"},
            {"print(ints(setmetatable({}, {__index = function(_, i) if i < 3 then return ints(i * 5) end "
             "end})))",
             "5\t10"}});

    // Tables that contain themselves, are very long or never reach a nil must end in an error the
    // script can catch, not in an endless loop.
    for (const char* table :
         {"t[1] = t", "t[1] = t t[2] = t", "t[1] = 1 t[2] = {t}", "for i = 1, 1e5 do t[i] = i end",
          "setmetatable(t, {__index = function() return 1 end})"})
        EXPECT_THAT(RunScript(QString("t = {} %1 print(pcall(ints, t))").arg(table)),
                    HasText("false\tA table argument"));
}

TEST_F(LuaParamStack, FullOrUnboundStackRefusesValues)
{
    // Keeps the stack's address beyond the command, to use it after its coroutine is gone.
    KQScriptLuaParamStack_c* kept = nullptr;
    Register("flood", [&](auto& stack) {
        kept = &stack;
        while (stack.AddParameter(Vector4{})) {
        }
    });
    // The command runs in a coroutine, which is garbage once the wrapped function has returned.
    EXPECT_EQ(
        RunScript("coroutine.wrap(function() print(table.getn({flood()}) > 7000) end)() collectgarbage()"),
        "true");

    int number = 0;
    EXPECT_FALSE(kept->AddParameter(1));
    EXPECT_FALSE(kept->GetParameter(number));
    EXPECT_EQ(kept->getFactory()->getCallbackStack(&number), nullptr);
}

TEST_F(LuaParamStack, CallbacksGetTheirArgumentsAndLeaveTheResultsAlone)
{
    RegisterEcho<int>("ints");
    Register("each", [](auto& stack) {
        CallBack(stack, {1, 2});
        stack.AddParameter(true);
    });

    // The callback prints 0 and its own number, so it sees neither the arguments of `each` nor
    // those of the call before. Only true comes back as a result.
    EXPECT_EQ(RunScript("print(each(function(...) print(ints(0, ...)) end))"), "0\t1\n0\t2\ntrue");
    EXPECT_THAT(RunScript("local function f() each(f) end f()"), HasText("stack overflow"));
}

TEST_F(LuaParamStack, ErrorInACallbackReachesTheScriptPastTheHostsHandlers)
{
    Register("plain", [](auto& stack) {
        CallBack(stack);
        // Not reached, because the error in the callback leaves CallBack() as an exception.
        ADD_FAILURE() << "The command went on.";
    });
    Register("guarded", [](auto& stack) {
        // Swallows the error and tries again. The function must not run a second time, which the
        // script checks with n being 1.
        for (int attempt = 0; attempt < 2; ++attempt) {
            stack.Clear();
            WithoutThrowing([&] { CallBack(stack); });
        }
    });
    Register("creating").create = [](auto& stack) {
        CallBack(stack);
        return nullptr;
    };

    for (const QString command : {"plain", "guarded", "creating"}) {
        EXPECT_EQ(RunScript(command + "(function() error('inside', 0) end)"), "! inside");
        // The error value is a table, so e[1] being 7 shows that the value itself arrives and not
        // a text made from it.
        EXPECT_EQ(RunScript("n = 0 local _, e = pcall(" + command
                            + ", function() n = n + 1 error({7}) end) print(e[1], n)"),
                  "7\t1");
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(LuaParamStack, ErrorOfACallbackStaysItsCommandsThroughNestedScripts)
{
    // Catches the error of its callback, as host code may, and then runs the script that follows it.
    Register("guarded", [](auto& stack) {
        BRedoUndoParamStackBase::Callback callback = nullptr;
        void* user = nullptr;
        KQstr script, result;
        ASSERT_TRUE(stack.GetParameter(callback, user) && stack.GetParameter(script));
        WithoutThrowing([&] { callback(*stack.getFactory()->getCallbackStack(user), user); });
        // The result is ignored: whatever happens in the nested script, the command must end with
        // the error of its own callback.
        Lua().ExecuteScript(script, "nested", result);
    });
    const auto failing = [](const char* text) { return QString("function() error('%1', 0) end").arg(text); };

    // Each nested script raises further errors, caught or not, directly or through another guarded
    // command. The outer pcall must still get 'first'. The long brackets [[ ]] let these scripts
    // contain quotes without escapes.
    for (const QString& nested :
         {QString("print(pcall(error, 'second', 0))"), QString("error('second', 0)"),
          "pcall(guarded, " + failing("second") + ", '')", "guarded(" + failing("second") + ", '')",
          "pcall(guarded, " + failing("second") + ", \"guarded(" + failing("third") + ", '')\")"}) {
        EXPECT_EQ(RunScript("print(pcall(guarded, " + failing("first") + ", [[" + nested + "]]))"),
                  "false\tfirst")
            << qPrintable(nested);
    }
}

} // namespace
