#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <KQBase.h>

#include <QCheckBox>

/// A check box that names itself when it is toggled, so that one slot can serve many.
class KQGUI_EXPORT KQCheckBox_c : public QCheckBox, public KQBase_c
{
    Q_OBJECT
    KQ_DECLARE_CLASS_IDENTITY()

public:
    /// @p name, unless it is null, becomes the object name.
    explicit KQCheckBox_c(const KQstr& id, QWidget* parent = nullptr, const char* name = nullptr);
    KQCheckBox_c(const KQstr& id, const KQstr& text, QWidget* parent = nullptr, const char* name = nullptr);
    ~KQCheckBox_c() override;

    KQstr GetId() const { return m_strId; }

public slots:
    /// Emits both signals, the one without the state first.
    void SlotToggled(bool vbOn);

signals:
    void SignalToggled(const KQstr& vId);
    void SignalToggled(const KQstr& vId, bool vbOn);

protected:
    /// Connects toggled() to SlotToggled(), as the constructor has: a second connection doubles the signals.
    bool WireConnections();
    /// Returns false if there was no connection.
    bool UnWireConnections();

private:
    const KQstr m_strId;
};
