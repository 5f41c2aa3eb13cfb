#include "KQMessageSupport.h"

#include <KQAppHarness.h>

bool LogUserMessage(KQMessenger_c::KQMsgType_e type, const KQstr& message, bool noDialog)
{
    const auto severity = KQMessenger_c::GetSeverity(type);
    if (!severity)
        return false;
    if (KQAppHarness_c::GetRefInstance().IsAppRunning())
        g_AppLoggerLogMsg(noDialog ? message : QObject::tr("Message box: ") + message, *severity);
    return true;
}
