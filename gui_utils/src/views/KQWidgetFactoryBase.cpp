/*
 * Keeps one shared list of clients to notify and makes ids from a shared counter.
 */
#include "KQWidgetFactoryBase.h"

#include <QDateTime>

// A client leaves the list on destruction, so no later notification reaches a dead object.
KQWgtFactoryClientCallBack_c::~KQWgtFactoryClientCallBack_c()
{
    KQWidgetFactoryBase_c::UnregisterClientCallback(*this);
}

KQCallbackList_c<KQWgtFactoryClientCallBack_c> KQWidgetFactoryBase_c::m_listClientCallBacks;
unsigned int KQWidgetFactoryBase_c::m_numIds = 0;

void KQWidgetFactoryBase_c::RegisterClientCallback(KQWgtFactoryClientCallBack_c& client)
{
    m_listClientCallBacks.Add(&client);
}

void KQWidgetFactoryBase_c::UnregisterClientCallback(KQWgtFactoryClientCallBack_c& client)
{
    m_listClientCallBacks.Remove(&client);
}

KQstr KQWidgetFactoryBase_c::CreateUniqueId(const KQstr& prefix)
{
    // The counter keeps ids apart even within the same second: the third call, if for "view",
    // begins "view:2:".
    return QString("%1:%2:%3")
        .arg(prefix, QString::number(m_numIds++), QDateTime::currentDateTime().toString(Qt::TextDate));
}

void KQWidgetFactoryBase_c::NotifyClientCallBacks(const KQstr& id)
{
    m_listClientCallBacks.ForEach([&](KQWgtFactoryClientCallBack_c& client) { client.OnNotify(id); });
}
