/*
 * Runs a Lua file in a scripting package that lives for one call, with a `sum` command added to
 * it. The binding reads and checks the arguments when the script makes a call, and the command it
 * creates puts the total back on the parameter stack. Script output and failures both end up in
 * the application's log.
 */
#include "Script.h"

#include <KQApp.h>
#include <KQAppHarness.h>
#include <KQPkgScriptLua.h>

#include <QFile>
#include <QScopeGuard>

namespace {

// docs: "script command" begins
struct SumCommand_c : PDllScriptCmdBase
{
    bool execute(BRedoUndoParamStackBase* stack) override { return stack->AddParameter(sum); }

    float sum = 0;
};

class SumBinding_c : public PDllScriptCmdBindingBase
{
public:
    SumBinding_c() : PDllScriptCmdBindingBase("sum") {}

    PDllScriptCmdBase* createCmd(BRedoUndoParamStackBase* stack) override
    {
        auto command = std::make_unique<SumCommand_c>();
        // The loop ends at the first parameter that cannot be read as a number. Whatever is then
        // still on the stack makes the call fail, as with sum('many').
        for (float number = 0; stack->GetParameter(number);)
            command->sum += number;

        const bool allRead = stack->getNumParameters() == 0;
        m_numStatus = allRead ? eStatus_Success : eStatus_Failure;
        m_strStatusMsg = allRead ? "" : "sum takes numbers only.";
        return allRead ? command.release() : nullptr;
    }
};
// docs: "script command" ends

void LogLine(const char* line)
{
    g_AppLoggerLogInfoMsg(g_convertFromUTF8(line).RemoveFinalNewlines());
}

} // namespace

// docs: "run script" begins
bool RunScriptFile(const KQstr& file)
{
    QFile source(file);
    if (file.isEmpty() || !source.open(QIODevice::ReadOnly)) {
        g_AppLoggerLogErrorMsg("Cannot read the script '" + file + "'.");
        return false;
    }

    // Declared before the guard, so the binding outlives the package it is registered with.
    SumBinding_c sum;
    KQPkgScriptLua_c& lua = *g_CreateKQPkgScriptLua();
    const auto destroyPackage = qScopeGuard(g_DestroyKQPkgScriptLua);
    g_GetApp()->RegisterComponent(lua);
    lua.LuaSetCallbackForTextOutput(LogLine);

    KQstr result;
    const bool succeeded = lua.Init() && lua.CmdRegisterCommand(sum)
                           && lua.ExecuteScript(QString::fromUtf8(source.readAll()), file, result);
    if (!succeeded)
        g_AppLoggerLogErrorMsg("The script failed. " + result);
    return succeeded;
}
// docs: "run script" ends
