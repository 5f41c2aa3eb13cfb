#pragma once

#include "KQPkgTraceMonitorExport.h"

#include <KQSingleton.h>

#include <QObject>

/// The receiver for a host's menu item that toggles the trace monitor. It lives as long as the package.
class KQTRACEMON_EXPORT KQTraceMonMenu_c : public QObject, public KQBase_c
{
    Q_OBJECT
    KQ_DECLARE_CLASS_IDENTITY()
    KQ_DECLARE_SINGLETON(KQTraceMonMenu_c)

public slots:
    /// Runs the show or the hide command. A failure is reported to the user.
    bool SlotToggleMonitor();

private:
    KQTraceMonMenu_c();
    ~KQTraceMonMenu_c() override;
};
