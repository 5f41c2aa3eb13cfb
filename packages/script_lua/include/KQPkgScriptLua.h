#pragma once

#include "KQScriptLua.h"
#include "KQScriptLuaCmdIFace.h"

#include <KQAppPkg.h>
#include <KQSingleton.h>

/// Lua scripting for a host: one interpreter, in which scripts call the commands that the host registers.
///
/// Create it, register it with the application and call Init(); then register commands and run scripts, all
/// on the GUI thread. While a script runs, or a command is registered, DestroyInstance() refuses with an
/// error and gives false. An exception inside an operation is reported and gives false or null; only
/// KQErrCmn_AbortingApp_c reaches the caller.
class KQLUA_EXPORT KQPkgScriptLua_c : public KQAppPkg_c
{
    KQ_DECLARE_CLASS_IDENTITY()
    KQ_DECLARE_SINGLETON(KQPkgScriptLua_c)

public:
    /// Creates the interpreter. Calling it again changes nothing.
    bool Init() override;
    bool IsGUIComponent() const override;
    bool RegisterPreferences() override;

    /// These work like their namesakes in KQScriptLuaCmdFactory_c. The host keeps ownership.
    bool CmdRegisterCommand(PDllScriptCmdBindingBase& binding);
    bool CmdUnregisterCommand(PDllScriptCmdBindingBase& binding);
    bool CmdSetViewToUpdate(const BBaseCmdUpdateView* view);
    const PDllScriptCmdBindingBase* CmdGetCmdBindingByName(const KQstr& name);
    /// Replaces the content of @p names, newest first.
    bool CmdGetRegisteredCommandsNames(QStringList& names);
    /// The number of registrations so far, which unregistering does not lower.
    unsigned int CmdGetNumRegisteredCommands();

    /// Installs the supervisor of commands for the whole process, without owning it. Null is refused.
    bool SetExecuteCmdFnCallback(const KQScriptLuaCmdIFace_c* supervisor);

    /// See KQScriptLuaCode_c::ExecuteScript().
    bool ExecuteScript(const KQstr& script, const KQstr& name, KQstr& result, const KQstr& parameters = {});

    /// These two add to the output that the running script, or else the next one, gives as its result.
    void LuaAppendTextToPrintBuffer(const char* utf8);
    void LuaAppendTextToPrintBuffer(const KQstr& text);
    /// Sets the text in front of each `print`. One whose UTF-8 is not shorter than LuaGetSizeInsertTxtBuf()
    /// gives false and leaves none.
    bool LuaSetInsertTxtBuf(const KQstr& text);
    unsigned int LuaGetSizeInsertTxtBuf();
    /// @p callback gets the line of each `print` at once, as UTF-8 with its line feed. Null means nobody.
    void LuaSetCallbackForTextOutput(void (*callback)(const char*));

private:
    KQPkgScriptLua_c();
    ~KQPkgScriptLua_c() override;

    KQScriptLua_c m_script;
};

/// The singleton's operations as free functions.
KQLUA_EXPORT KQPkgScriptLua_c* g_CreateKQPkgScriptLua();
KQLUA_EXPORT KQPkgScriptLua_c& g_GetKQPkgScriptLua();
KQLUA_EXPORT bool g_DestroyKQPkgScriptLua();
/// The name under which the application knows the package. It needs no instance.
KQLUA_EXPORT KQstr g_GetNameKQPkgScriptLua();
