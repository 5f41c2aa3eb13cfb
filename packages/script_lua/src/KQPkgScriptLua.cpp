#define KQ_SOURCE_NAME "KQPkgScriptLuaTVNKToolDll"

#include "KQPkgScriptLua.h"

#include "KQLuaInterpreter.h"
#include "KQLuaPrint.h"

#include <KQDateCompilation.h>

namespace {

constexpr KQErrBase_c::KQOutcome_e report = KQErrBase_c::eOutcome_Report;
using InUse_c = KQSingleton_c<KQPkgScriptLua_c>::InUse_c;

} // namespace

KQ_DEFINE_CLASS_IDENTITY(KQPkgScriptLua_c)
KQ_DEFINE_SINGLETON(KQPkgScriptLua_c, eSingleton_NeedsApp)
KQ_DEFINE_COMPONENT_FUNCTIONS(KQPkgScriptLua)

KQPkgScriptLua_c::KQPkgScriptLua_c()
    : KQAppPkg_c(g_GetNameKQPkgScriptLua(), "2.11",
                 KQDateCompilation_c::GetInstance()->GetDateLocal(__DATE__), g_GetKQLicence(),
                 QObject::tr("KQPkgScriptLua wraps a Lua scripting mechanism. It is delivered to external "
                             "clients as a precompiled library (Windows), or compiled within the application "
                             "executable (Linux)."),
                 false)
{
}

KQPkgScriptLua_c::~KQPkgScriptLua_c()
{
    // Closing the interpreter runs the scripts' finalisers, which reach host code through commands and
    // output; the destruction that they may ask for is refused, as while a script runs.
    const InUse_c inUse(*this);
    KQLua::Close();
}

bool KQPkgScriptLua_c::Init()
{
    return Guarded(KQ_SITE, {report, QObject::tr("Failed to initalize KQPkgScriptLua")},
                   [&] { return m_script.Init(); });
}

bool KQPkgScriptLua_c::IsGUIComponent() const
{
    return false;
}

bool KQPkgScriptLua_c::RegisterPreferences()
{
    return true;
}

bool KQPkgScriptLua_c::CmdRegisterCommand(PDllScriptCmdBindingBase& binding)
{
    // The supervisor hears of the command.
    const InUse_c inUse(*this);
    return Guarded(KQ_SITE, report, [&] { return m_script.GetCmdFactory().RegisterCommand(binding); });
}

bool KQPkgScriptLua_c::CmdUnregisterCommand(PDllScriptCmdBindingBase& binding)
{
    return Guarded(KQ_SITE, report, [&] { return m_script.GetCmdFactory().UnregisterCommand(binding); });
}

bool KQPkgScriptLua_c::CmdSetViewToUpdate(const BBaseCmdUpdateView* view)
{
    return Guarded(KQ_SITE, report, [&] { return m_script.GetCmdFactory().SetViewToUpdate(view); });
}

const PDllScriptCmdBindingBase* KQPkgScriptLua_c::CmdGetCmdBindingByName(const KQstr& name)
{
    return Guarded(KQ_SITE, report, [&] { return m_script.GetCmdFactory().GetCmdBindingByName(name); });
}

bool KQPkgScriptLua_c::CmdGetRegisteredCommandsNames(QStringList& names)
{
    return Guarded(KQ_SITE, report, [&] {
        names = m_script.GetCmdFactory().GetRegisteredCommandsNames();
        return true;
    });
}

unsigned int KQPkgScriptLua_c::CmdGetNumRegisteredCommands()
{
    return m_script.GetCmdFactory().GetNextCmdId();
}

bool KQPkgScriptLua_c::SetExecuteCmdFnCallback(const KQScriptLuaCmdIFace_c* supervisor)
{
    if (supervisor)
        KQScriptLuaCmdIFace_c::m_pInstalled = const_cast<KQScriptLuaCmdIFace_c*>(supervisor);
    return supervisor != nullptr;
}

bool KQPkgScriptLua_c::ExecuteScript(const KQstr& script, const KQstr& name, KQstr& result,
                                     const KQstr& parameters)
{
    // Commands and the text-output callback run the host's code, which the interpreter outlives.
    const InUse_c inUse(*this);
    return Guarded(KQ_SITE, report,
                   [&] { return m_script.GetCode().ExecuteScript(script, name, result, parameters); });
}

void KQPkgScriptLua_c::LuaAppendTextToPrintBuffer(const char* utf8)
{
    KQLua::AppendOutput(utf8);
}

void KQPkgScriptLua_c::LuaAppendTextToPrintBuffer(const KQstr& text)
{
    KQLua::AppendOutput(text.toUtf8().constData());
}

bool KQPkgScriptLua_c::LuaSetInsertTxtBuf(const KQstr& text)
{
    return KQLua::SetInsertText(text);
}

unsigned int KQPkgScriptLua_c::LuaGetSizeInsertTxtBuf()
{
    return KQLua::insertTextCapacity;
}

void KQPkgScriptLua_c::LuaSetCallbackForTextOutput(void (*callback)(const char*))
{
    KQLua::SetLineCallback(callback);
}

KQstr g_GetNameKQPkgScriptLua()
{
    return "KQPkgScriptLua";
}
