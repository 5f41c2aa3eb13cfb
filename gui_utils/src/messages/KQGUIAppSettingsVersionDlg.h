#pragma once

#include <KQstr.h>

#include <QDialog>

class QListWidget;

/// Asks which older version's settings to import. It cannot be cancelled: "None" is one of the answers.
class KQGUIAppSettingsVersionDlg_c : public QDialog
{
    Q_OBJECT

public:
    KQGUIAppSettingsVersionDlg_c(const KQstr& appName, const QStringList& versions, QWidget* parent,
                                 Qt::WindowFlags flags);

    /// The chosen version; empty for "None".
    KQstr GetVersion() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Keeps the current row selected, so that the list always shows what "OK" would choose.
    void SlotItemChanged();

    QListWidget* m_pList;
};
