#pragma once

#include "KQPkgTraceMonitorExport.h"

#include <KQBase.h>

#include <QCheckBox>

/// A check box whose signals say which box it is.
class KQTRACEMON_EXPORT KQTMCheckBox_c : public QCheckBox, public KQBase_c
{
    Q_OBJECT
    KQ_DECLARE_CLASS_IDENTITY()

public:
    /// @p name becomes the object name, and may be null.
    KQTMCheckBox_c(const KQstr& id, const KQstr& text, QWidget* parent, const char* name);

signals:
    /// Every toggle, on or off, emits both in this order.
    void SignalToggled(const KQstr& vId);
    void SignalToggled(const KQstr& vId, bool vbOn);

public slots:
    void SlotToggled(bool vbOn);

private:
    KQstr m_strId;
};
