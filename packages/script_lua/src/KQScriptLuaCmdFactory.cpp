#include "KQScriptLuaCmdFactory.h"

#include "KQLuaCommand.h"
#include "KQLuaInterpreter.h"
#include "KQScriptLuaCmdIFace.h"

#include <KQErrSite.h>

namespace {

template <class Matches>
PDllScriptCmdBindingBase* FindBinding(PDllScriptCmdBindingBase* binding, Matches matches)
{
    while (binding && !matches(*binding))
        binding = binding->m_pNext;
    return binding;
}

/// Sets @p command, and returns how the binding failed, or an empty text if it did not.
QString AskBinding(const KQErrSite_c& site, PDllScriptCmdBindingBase& binding, BRedoUndoParamStackBase& stack,
                   PDllScriptCmdBase*& command)
{
    try {
        command = binding.createCmd(&stack);
    } catch (const KQLua::CallbackError_c&) {
        throw; // The script's fault, not the binding's.
    } catch (...) {
        site.CatchCurrent(KQErrBase_c::eOutcome_RecordOnly);
        return QObject::tr(" Command binding function createCmd() failed with an unspecified error.");
    }
    if (!command && binding.m_numStatus != PDllScriptCmdBindingBase::eStatus_Success)
        return QObject::tr(" Command binding function createCmd() set a failure status.");
    return {};
}

} // namespace

const KQErr_KQScriptLuaCmdFactory_cmdFailedCreate_c KQScriptLuaCmdFactory_c::m_errCmdFailedCreate;
const KQErr_KQScriptLuaCmdFactory_NotEnabled_c KQScriptLuaCmdFactory_c::m_errNotEnabled;
const KQErr_KQScriptLuaCmdFactory_cmdRegisteredAlready_c KQScriptLuaCmdFactory_c::m_errCmdRegisteredAlready;

KQScriptLuaCmdFactory_c::~KQScriptLuaCmdFactory_c() = default;

bool KQScriptLuaCmdFactory_c::RegisterCommand(PDllScriptCmdBindingBase& binding)
{
    const KQstr name = binding.m_strName;
    if (name.isEmpty() || !KQLua::IsOpen())
        return false;
    if (FindLinkTo(binding))
        return true;

    binding.m_numCmdId = static_cast<int>(GetNextCmdId());
    m_namesById.append(name);
    if (!KQLua::SetCommandGlobal(binding.m_strName.c_str(), binding.m_numCmdId))
        return false;
    binding.m_pNext = std::exchange(m_pNewestBinding, &binding);

    if (KQScriptLuaCmdIFace_c* supervisor = KQScriptLuaCmdIFace_c::GetInstalled())
        supervisor->CmdRegistered(binding);
    return true;
}

bool KQScriptLuaCmdFactory_c::UnregisterCommand(PDllScriptCmdBindingBase& binding)
{
    if (PDllScriptCmdBindingBase** link = FindLinkTo(binding))
        *link = binding.m_pNext;
    binding.m_pNext = nullptr;
    return true;
}

PDllScriptCmdBindingBase** KQScriptLuaCmdFactory_c::FindLinkTo(const PDllScriptCmdBindingBase& binding)
{
    for (PDllScriptCmdBindingBase** link = &m_pNewestBinding; *link; link = &(*link)->m_pNext) {
        if (*link == &binding)
            return link;
    }
    return nullptr;
}

const PDllScriptCmdBindingBase* KQScriptLuaCmdFactory_c::GetCmdBindingByName(const KQstr& name) const
{
    return FindBinding(m_pNewestBinding,
                       [&name](const auto& binding) { return KQstr(binding.m_strName) == name; });
}

QStringList KQScriptLuaCmdFactory_c::GetRegisteredCommandsNames() const
{
    QStringList names;
    for (const PDllScriptCmdBindingBase* binding = m_pNewestBinding; binding; binding = binding->m_pNext)
        names.append(KQstr(binding->m_strName));
    return names;
}

bool KQScriptLuaCmdFactory_c::SetViewToUpdate(const BBaseCmdUpdateView* view)
{
    m_pViewToUpdate = view;
    return true;
}

bool KQScriptLuaCmdFactory_c::CreateCmdWithId(int id, BRedoUndoParamStackBase& stack,
                                              PDllScriptCmdBase*& command, KQstr& statusText)
{
    command = nullptr;
    QString failure;
    if (auto* binding =
            FindBinding(m_pNewestBinding, [id](const auto& each) { return each.m_numCmdId == id; })) {
        failure = AskBinding(KQ_SITE, *binding, stack, command);
        if (command)
            command->m_pViewToUpdate = m_pViewToUpdate;
        EvaluateBindingStatus(*binding, statusText);
        if (failure.isEmpty())
            return true;
    } else {
        statusText = QObject::tr("Command binding '%1' is not registered.").arg(m_namesById.value(id));
    }

    KQ_RAISE(m_errCmdFailedCreate, KQErrBase_c::eOutcome_Default,
             QObject::tr("Command '%1' failed. %2 %3").arg(m_namesById.value(id), failure, statusText));
    return false;
}

void KQScriptLuaCmdFactory_c::EvaluateBindingStatus(const PDllScriptCmdBindingBase& binding,
                                                    KQstr& statusText)
{
    switch (binding.m_numStatus) {
    case PDllScriptCmdBindingBase::eStatus_Success:
    case PDllScriptCmdBindingBase::eStatus_Failure:
        // Most bindings that succeed leave no message, and every command call passes here.
        if (binding.m_strStatusMsg.empty())
            statusText.clear();
        else
            statusText = binding.m_strStatusMsg;
        break;
    case PDllScriptCmdBindingBase::eStatus_CodeFailure: {
        const KQstr message = binding.m_strStatusMsg;
        statusText = QObject::tr("Command binding '%1' code failure, %2 %3.")
                         .arg(KQstr(binding.m_strName), message, message);
        break;
    }
    default:
        statusText = QObject::tr("Command binding '%1' returned an invalid status result.")
                         .arg(KQstr(binding.m_strName));
    }
}
