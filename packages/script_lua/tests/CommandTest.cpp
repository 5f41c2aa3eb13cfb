#include "LuaTest.h"

namespace {

using KQTest::HasText;

struct Supervisor_c : KQScriptLuaCmdIFace_c
{
    bool ExecuteCmd(PDllScriptCmdBase* newCommand, bool wasCreated, KQstr& text, int line) override
    {
        commands.emplace_back(newCommand);
        created = wasCreated;
        statusText = text;
        lines.append(line);
        return allows;
    }
    void CmdRegistered(PDllScriptCmdBindingBase& binding) override { onRegistered(binding); }
    bool ReturnPrintOutputOnError() override { return wantsOutput; }
    bool AbortScriptOnCmdFailure() override { return aborts; }

    bool allows = true;
    bool aborts = false;
    bool wantsOutput = false;
    std::function<void(PDllScriptCmdBindingBase&)> onRegistered = [](auto&) {};

    std::vector<std::unique_ptr<PDllScriptCmdBase>> commands;
    bool created = false;
    QString statusText;
    QList<int> lines;
};

class LuaCommand : public LuaTest_c
{
protected:
    LuaCommand()
    {
        EXPECT_TRUE(Lua().SetExecuteCmdFnCallback(&supervisor));
        EXPECT_FALSE(Lua().SetExecuteCmdFnCallback(nullptr));
    }

    Supervisor_c supervisor;
};

TEST_F(LuaCommand, NewestBindingOfANameWinsAndIdsAreNeverReused)
{
    QList<int> announced;
    supervisor.onRegistered = [&](auto& binding) { announced.append(binding.m_numCmdId); };
    Binding_c& older = Register("f", [](auto& stack) { stack.AddParameter(1); });
    Binding_c& middle = Register("é");
    Binding_c& newer = Register("f", [](auto& stack) { stack.AddParameter(2); });
    Binding_c nameless("");
    EXPECT_FALSE(Lua().CmdRegisterCommand(nameless));
    EXPECT_TRUE(Lua().CmdRegisterCommand(older));

    EXPECT_EQ(RunScript("print(f())"), "2");
    EXPECT_EQ(Lua().CmdGetCmdBindingByName("f"), &newer);
    EXPECT_EQ(Lua().CmdGetCmdBindingByName(QString("é")), &middle);
    EXPECT_EQ(Lua().CmdGetCmdBindingByName("F"), nullptr);

    EXPECT_TRUE(Lua().CmdUnregisterCommand(older));
    EXPECT_TRUE(Lua().CmdUnregisterCommand(nameless));
    EXPECT_TRUE(Lua().CmdRegisterCommand(older));
    QStringList names{"stale"};
    EXPECT_TRUE(Lua().CmdGetRegisteredCommandsNames(names));
    EXPECT_EQ(names, QStringList({"f", "f", "é"}));
    EXPECT_EQ(RunScript("print(f())"), "1");
    EXPECT_EQ(announced, QList<int>({0, 1, 2, 3}));
    EXPECT_EQ(Lua().CmdGetNumRegisteredCommands(), 4U);
}

TEST_F(LuaCommand, FailuresOfRegistrationGiveFalse)
{
    Binding_c first("first"), second("second");
    supervisor.onRegistered = [](auto&) { throw std::out_of_range("no"); };
    EXPECT_FALSE(Lua().CmdRegisterCommand(first));
    EXPECT_THAT(LastError().debugDetails, HasText("CmdRegisterCommand"));

    RunScript("setmetatable(_G, {__newindex = error})");
    EXPECT_FALSE(Lua().CmdRegisterCommand(second));
    EXPECT_EQ(Lua().CmdGetCmdBindingByName("second"), nullptr);
}

TEST_F(LuaCommand, SupervisorGetsTheCommandWithItsViewAndTheLineOfItsCall)
{
    const BBaseCmdUpdateView view;
    Lua().CmdSetViewToUpdate(&view);
    Register("cmd");

    RunScript("local function f()\n return 1\n end\n cmd(f())\n pcall(cmd)\n return cmd()",
              "-- parameters\n");

    ASSERT_EQ(supervisor.lines, QList<int>({5, 6, 7}));
    EXPECT_TRUE(supervisor.created);
    EXPECT_EQ(supervisor.commands.back()->m_pViewToUpdate, &view);
}

TEST_F(LuaCommand, SupervisorDecidesWhatRunsAndWhatEndsTheScript)
{
    Register("cmd", [](auto& stack) { stack.AddParameter(1); }).m_strStatusMsg = "Not today.";
    supervisor.allows = false;
    EXPECT_EQ(RunScript("print(select('#', cmd()))"), "0");
    supervisor.aborts = true;
    EXPECT_EQ(RunScript("print('before') cmd()"), "! [string \"s\"]:1: Not today.");
    supervisor.wantsOutput = true;
    EXPECT_EQ(RunScript("print('again') cmd()"), "! before\nagain");
    EXPECT_TRUE(errors.empty());
}

TEST_F(LuaCommand, SupervisorMayGoWhileItDecidesOrHearsOfACommand)
{
    struct Leaving_c : Supervisor_c
    {
        bool ExecuteCmd(PDllScriptCmdBase* command, bool created, KQstr& text, int line) override
        {
            Supervisor_c::ExecuteCmd(command, created, text, line);
            delete this;
            return false;
        }
    };
    auto* leaving = new Leaving_c;
    leaving->aborts = true;
    Lua().SetExecuteCmdFnCallback(leaving);
    Register("cmd");

    EXPECT_EQ(RunScript("cmd() print('went on')"), "went on");
    EXPECT_EQ(KQScriptLuaCmdIFace_c::GetInstalled(), nullptr);

    Lua().SetExecuteCmdFnCallback(&supervisor);
    supervisor.onRegistered = [](auto&) { EXPECT_FALSE(g_DestroyKQPkgScriptLua()); };
    Register("later");
    EXPECT_EQ(RunScript("print(1)"), "1");
}

TEST_F(LuaCommand, FailedCreationIsReportedWithTheBindingsStatus)
{
    Binding_c& binding = Register("é");
    binding.create = [](auto&) { return nullptr; };
    binding.m_strStatusMsg = "ü%3";
    const std::pair<int, QString> cases[] = {{0, "ü%3"},
                                             {1, "ü%3"},
                                             {2, "Command binding 'é' code failure, ü%3 ü%3."},
                                             {-1, "Command binding 'é' returned an invalid status result."}};
    for (const auto& [status, text] : cases) {
        binding.m_numStatus = status;
        EXPECT_EQ(RunScript("_G['é']() print('on')"), "on");
        EXPECT_EQ(supervisor.statusText, text);
        EXPECT_EQ(supervisor.created, status == 0);
        const QString details =
            "Command 'é' failed.  Command binding function createCmd() set a failure status. ";
        EXPECT_EQ(LastError().userDetails, status == 0 ? "" : details + text);
    }

    binding.create = [](auto&) -> PDllScriptCmdBase* { throw std::out_of_range("no"); };
    EXPECT_EQ(RunScript("_G['é']() print('on')"), "on");
    EXPECT_EQ(LastError().name, "KQErr_KQScriptLuaCmdFactory_cmdFailedCreate_c");
    EXPECT_THAT(LastError().userDetails, HasText("createCmd() failed with an unspecified error."));
}

using LuaCommandUnsupervised = LuaTest_c;

TEST_F(LuaCommandUnsupervised, CommandsRunAndAreDeletedAndAFailedOneEndsTheScript)
{
    {
        const Supervisor_c gone;
        Lua().SetExecuteCmdFnCallback(&gone);
    }
    const auto token = std::make_shared<int>();
    Binding_c& good = Register("good", [token](auto& stack) { stack.AddParameter(1); });
    Register("nothing").create = [](auto&) { return nullptr; };
    Binding_c& bad = Register("bad");
    bad.create = [](auto&) { return nullptr; };
    bad.m_numStatus = PDllScriptCmdBindingBase::eStatus_Failure;
    bad.m_strStatusMsg = "100%s wrong";

    Expect({{"print(good(), nothing())", "1"}, {"bad()", "! [string \"s\"]:1: 100%s wrong"}});
    EXPECT_EQ(token.use_count(), 2);

    Lua().CmdUnregisterCommand(good);
    EXPECT_EQ(RunScript("good()"), "! [string \"s\"]:1: Command binding 'good' is not registered.");
    EXPECT_THAT(LastError().userDetails, HasText("Command 'good' failed."));
}

} // namespace
