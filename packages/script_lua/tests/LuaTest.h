#pragma once

#include <KQHarnessTest.h>
#include <KQPkgScriptLua.h>

#include <memory>

/// A binding whose commands run a function. A test may also replace their creation.
class Binding_c : public PDllScriptCmdBindingBase
{
public:
    using Body = std::function<void(KQScriptLuaParamStack_c&)>;

    explicit Binding_c(
        const std::string& name, Body body = [](auto&) {})
        : PDllScriptCmdBindingBase(name), create([body](auto&) { return new Command_c(body); })
    {
    }

    PDllScriptCmdBase* createCmd(BRedoUndoParamStackBase* stack) override
    {
        return create(dynamic_cast<KQScriptLuaParamStack_c&>(*stack));
    }

    std::function<PDllScriptCmdBase*(KQScriptLuaParamStack_c&)> create;

private:
    struct Command_c : PDllScriptCmdBase
    {
        explicit Command_c(Body body) : body(std::move(body)) {}

        bool execute(BRedoUndoParamStackBase* stack) override
        {
            body(dynamic_cast<KQScriptLuaParamStack_c&>(*stack));
            return true;
        }

        Body body;
    };
};

/// An initialised scripting package.
class LuaTest_c : public KQTest::HarnessTest_c
{
protected:
    LuaTest_c() { EXPECT_TRUE(Lua().Init()); }
    ~LuaTest_c() override
    {
        // The output callback belongs to the process, not to the package.
        if (KQPkgScriptLua_c::InstanceExists())
            Lua().LuaSetCallbackForTextOutput(nullptr);
        g_DestroyKQPkgScriptLua();
    }

    static KQPkgScriptLua_c& Lua() { return g_GetKQPkgScriptLua(); }

    /// Runs the script "s". Gives its result text without a final line feed, after "! " if it failed.
    static QString RunScript(const QString& script, const QString& parameters = {})
    {
        KQstr result;
        const bool succeeded = Lua().ExecuteScript(script, "s", result, parameters);
        return (succeeded ? "" : "! ") + result.RemoveFinalNewlines();
    }

    /// Checks each script against what RunScript() should give for it.
    static void Expect(std::initializer_list<std::pair<QString, QString>> cases)
    {
        for (const auto& [script, expected] : cases)
            EXPECT_EQ(RunScript(script), expected) << qPrintable(script);
    }

    Binding_c& Register(
        const std::string& name, Binding_c::Body body = [](auto&) {})
    {
        Binding_c& binding = *m_bindings.emplace_back(std::make_unique<Binding_c>(name, body));
        EXPECT_TRUE(Lua().CmdRegisterCommand(binding));
        return binding;
    }

    /// Calls the function that is the next argument with each of @p numbers.
    static void CallBack(BRedoUndoParamStackBase& stack, std::initializer_list<int> numbers = {1})
    {
        BRedoUndoParamStackBase::Callback callback = nullptr;
        void* user = nullptr;
        ASSERT_TRUE(stack.GetParameter(callback, user));
        for (const int number : numbers) {
            BRedoUndoParamStackBase* arguments = stack.getFactory()->getCallbackStack(user);
            arguments->AddParameter(number);
            callback(*arguments, user);
            stack.getFactory()->releaseStack(arguments);
        }
    }

private:
    std::vector<std::unique_ptr<Binding_c>> m_bindings;
};
