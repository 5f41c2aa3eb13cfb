#pragma once

#include "KQPkgScriptLuaExport.h"

#include <KQstr.h>
#include <PDllScriptCmdBindingBase.h>

/// The host's supervisor of script commands: see KQPkgScriptLua_c::SetExecuteCmdFnCallback().
///
/// While none is installed, every command is executed and then deleted, and one whose creation fails ends the
/// script.
class KQLUA_EXPORT KQScriptLuaCmdIFace_c
{
public:
    KQScriptLuaCmdIFace_c() = default;
    KQScriptLuaCmdIFace_c(const KQScriptLuaCmdIFace_c&) = default;
    KQScriptLuaCmdIFace_c& operator=(const KQScriptLuaCmdIFace_c&) = default;
    /// If this is the installed supervisor, there is none afterwards.
    virtual ~KQScriptLuaCmdIFace_c();

    /// Asked at every call of a command; true has the package execute it now. The host owns @p command, which
    /// may be null, and must keep it until it has been executed. @p created is false if its creation failed,
    /// @p statusText is the binding's, and @p line is that of the call, or -1 if no script line made it.
    virtual bool ExecuteCmd(PDllScriptCmdBase* command, bool created, KQstr& statusText, int line) = 0;
    /// Told of each binding that has been registered.
    virtual void CmdRegistered(PDllScriptCmdBindingBase& binding) = 0;
    /// Asked after a script's run-time error; true makes the printed output the result, not the error text.
    virtual bool ReturnPrintOutputOnError() = 0;
    /// Asked when a command was not executed; true raises a Lua error that carries the status text.
    virtual bool AbortScriptOnCmdFailure() = 0;

    /// The installed supervisor, or null.
    static KQScriptLuaCmdIFace_c* GetInstalled() { return m_pInstalled; }

private:
    friend class KQPkgScriptLua_c;

    static KQScriptLuaCmdIFace_c* m_pInstalled;
};
