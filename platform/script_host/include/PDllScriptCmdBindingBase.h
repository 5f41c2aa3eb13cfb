#pragma once

#include "BBaseCmdUpdateView.h"
#include "BRedoUndoParamStackBase.h"
#include "BRedoUndoParamStackFactoryBase.h"

#include <string>
#include <utility>

/// One call of a script command.
class PDllScriptCmdBase
{
public:
    virtual ~PDllScriptCmdBase() = default;

    /// Does the work, and appends the script's results to @p stack. The result is for the host's own use.
    virtual bool execute(BRedoUndoParamStackBase* stack) = 0;

    /// Set by the scripting package as soon as the command is created. May be null.
    const BBaseCmdUpdateView* m_pViewToUpdate = nullptr;
};

/// Offers one command to scripts under a name. The host owns it, and keeps it alive while it is registered.
class PDllScriptCmdBindingBase
{
public:
    enum Status_e : int
    {
        eStatus_Success = 0,
        eStatus_Failure = 1,    ///< The call was wrong, and the status message says how.
        eStatus_CodeFailure = 2 ///< The binding itself is at fault.
    };

    explicit PDllScriptCmdBindingBase(std::string name) : m_strName(std::move(name)) {}
    PDllScriptCmdBindingBase(const PDllScriptCmdBindingBase&) = delete;
    PDllScriptCmdBindingBase& operator=(const PDllScriptCmdBindingBase&) = delete;
    virtual ~PDllScriptCmdBindingBase() = default;

    /// Makes the command for one call with `new`; @p stack holds the call's arguments. To refuse the call, it
    /// sets a status other than success and returns null. Nobody else resets the status.
    virtual PDllScriptCmdBase* createCmd(BRedoUndoParamStackBase* stack) = 0;

    int m_numCmdId = -1;                         ///< Set by the scripting package at registration.
    std::string m_strName;                       ///< UTF-8.
    PDllScriptCmdBindingBase* m_pNext = nullptr; ///< The scripting package's link to the next older binding.
    int m_numStatus = eStatus_Success;           ///< A Status_e, about the last createCmd().
    std::string m_strStatusMsg;                  ///< UTF-8.
};
