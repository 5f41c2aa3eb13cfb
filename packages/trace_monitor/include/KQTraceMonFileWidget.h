#pragma once

#include "KQTMCheckBox.h"

class QLineEdit;

/// A path with a Browse button, and a check box that switches the file's use on and off. The box is enabled
/// only while the path is confirmed: by Return, by Browse or by SetPath(). Its size hint has room for the
/// file's name: the field shows the end of a longer path. For a file to write, Return on the path of an
/// existing file asks first whether to replace it, as Browse does.
class KQTRACEMON_EXPORT KQTraceMonFileWidget_c : public QWidget
{
    Q_OBJECT

public:
    /// With @p openMode, Browse picks an existing file to read; without, a file to write.
    KQTraceMonFileWidget_c(const KQstr& id, const KQstr& label, QWidget* parent, const char* name,
                           bool openMode);

    /// Shows the path and confirms it, without asking.
    bool SetPath(const KQstr& path);
    /// A receiver of SignalSetPath() may disable the box to refuse the path.
    KQTMCheckBox_c* GetCheckBox() const { return m_pCheckBox; }

signals:
    /// The box was toggled. Both are emitted, in this order.
    void SignalActivated(bool vbOn);
    void SignalActivated(const KQstr& vId, bool vbOn);
    /// A path was confirmed, possibly an empty one. Both are emitted, in this order.
    void SignalSetPath(const KQstr& vPath);
    void SignalSetPath(const KQstr& vId, const KQstr& vPath);

protected slots:
    void SlotActivated(const KQstr& vId, bool vbOn);
    void SlotBrowse();
    void SlotPathChanged();
    void SlotTextChanged();

private:
    bool MayWriteOver(const QString& path);
    void ConfirmPath();

    KQstr m_strId;
    KQstr m_strConfirmedPath;
    KQTMCheckBox_c* m_pCheckBox;
    QLineEdit* m_pLineEdit;
    bool m_bOpenMode;
};
