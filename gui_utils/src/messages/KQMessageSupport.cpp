#include "KQMessageSupport.h"

bool LogUserMessage(KQMessenger_c::KQMsgType_e type, const KQstr& message, bool noDialog)
{
    return KQMessenger_c::LogUserMsg(type, noDialog ? message : QObject::tr("Message box: ") + message);
}
