#pragma once

#include "KQPkgScriptLuaExport.h"

#include <KQErrBase.h>
#include <PDllScriptCmdBindingBase.h>

#include <QStringList>

KQ_DECLARE_ERROR_FAMILY(KQLUA_EXPORT, KQErr_KQScriptLuaCmdFactory_c)
KQ_DECLARE_ERROR(KQLUA_EXPORT, KQErr_KQScriptLuaCmdFactory_c, KQErr_KQScriptLuaCmdFactory_cmdFailedCreate_c,
                 eOutcome_Report, QObject::tr("Failed to create command in script."), "")
KQ_DECLARE_ERROR(
    KQLUA_EXPORT, KQErr_KQScriptLuaCmdFactory_c, KQErr_KQScriptLuaCmdFactory_NotEnabled_c, eOutcome_Report,
    QObject::tr("Internal error."),
    "Factory not enabled. To register, create, then execute a command, you must enable the factory.")
KQ_DECLARE_ERROR(KQLUA_EXPORT, KQErr_KQScriptLuaCmdFactory_c,
                 KQErr_KQScriptLuaCmdFactory_cmdRegisteredAlready_c, eOutcome_RecordOnly,
                 QObject::tr("Command already registered."), "")

/// Lists the host's command bindings, and creates their commands. It owns none of them.
class KQLUA_EXPORT KQScriptLuaCmdFactory_c
{
public:
    static const KQErr_KQScriptLuaCmdFactory_cmdFailedCreate_c m_errCmdFailedCreate;
    /// These two are for hosts: the package raises neither.
    static const KQErr_KQScriptLuaCmdFactory_NotEnabled_c m_errNotEnabled;
    static const KQErr_KQScriptLuaCmdFactory_cmdRegisteredAlready_c m_errCmdRegisteredAlready;

    KQScriptLuaCmdFactory_c() = default;
    virtual ~KQScriptLuaCmdFactory_c();
    Q_DISABLE_COPY_MOVE(KQScriptLuaCmdFactory_c)

    /// Gives the binding the next id, and makes its name a global function in place of any earlier one.
    /// Registering a binding again changes nothing. Gives false for an empty name, and without an
    /// interpreter.
    bool RegisterCommand(PDllScriptCmdBindingBase& binding);
    /// Always true. The global stays, and calling it counts as a failed creation.
    bool UnregisterCommand(PDllScriptCmdBindingBase& binding);

    /// The newest binding with exactly this name, or null.
    const PDllScriptCmdBindingBase* GetCmdBindingByName(const KQstr& name) const;
    /// Newest first.
    QStringList GetRegisteredCommandsNames() const;
    /// Ids count the registrations from 0, and are never used again.
    unsigned int GetNextCmdId() const { return static_cast<unsigned int>(m_namesById.size()); }

    /// Commands that are created from now on get @p view, which may be null. Always true.
    bool SetViewToUpdate(const BBaseCmdUpdateView* view);

    /// Has the binding with @p id create @p command for the caller, and sets @p statusText. The command may
    /// be null even on success. A failure raises m_errCmdFailedCreate and gives false.
    bool CreateCmdWithId(int id, BRedoUndoParamStackBase& stack, PDllScriptCmdBase*& command,
                         KQstr& statusText);
    /// Sets @p statusText to the binding's status in words.
    static void EvaluateBindingStatus(const PDllScriptCmdBindingBase& binding, KQstr& statusText);

private:
    PDllScriptCmdBindingBase** FindLinkTo(const PDllScriptCmdBindingBase& binding);

    const BBaseCmdUpdateView* m_pViewToUpdate = nullptr;
    PDllScriptCmdBindingBase* m_pNewestBinding = nullptr;
    /// Outlasts the registration, so that a call of a command that is gone can be reported by name.
    QStringList m_namesById;
};
