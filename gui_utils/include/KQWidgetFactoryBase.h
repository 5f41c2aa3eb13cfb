#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <KQBase.h>
#include <KQCallbackList.h>

#include <QObject>

/// A client of the widget factories.
class KQGUI_EXPORT KQWgtFactoryClientCallBack_c
{
public:
    /// Something happened to the widget @p id; the factory says what.
    virtual void OnNotify(const KQstr& id) = 0;
    /// Unregisters the client.
    virtual ~KQWgtFactoryClientCallBack_c();
};

/// The base of widget factories: an enable switch, unique ids, and one list of clients for all factories.
class KQGUI_EXPORT KQWidgetFactoryBase_c : public QObject, public KQBase_c
{
    Q_OBJECT

public:
    explicit KQWidgetFactoryBase_c(bool enabled = true) : m_bEnabled(enabled) {}

    /// A disabled factory creates nothing.
    void SetEnable(bool enabled) { m_bEnabled = enabled; }
    bool IsEnabled() const { return m_bEnabled; }

    /// The client is not owned. It may unregister, or be destroyed, from OnNotify().
    static void RegisterClientCallback(KQWgtFactoryClientCallBack_c& client);
    static void UnregisterClientCallback(KQWgtFactoryClientCallBack_c& client);

signals:
    /// For a derived factory to announce that the widget @p vId was closed.
    void SignalWidgetClosed(QString vId);

protected:
    /// The prefix, a number that no other id of the process has, and the date and time, joined by ":".
    virtual KQstr CreateUniqueId(const KQstr& prefix);
    /// Calls the clients in the order of their registration.
    void NotifyClientCallBacks(const KQstr& id);

private:
    bool m_bEnabled;

    static KQCallbackList_c<KQWgtFactoryClientCallBack_c> m_listClientCallBacks;
    static unsigned int m_numIds;
};
