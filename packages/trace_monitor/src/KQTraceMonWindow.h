#pragma once

#include <QCoreApplication>
#include <QSplitter>

class QBoxLayout;
class QGroupBox;
class QPushButton;
class QScrollArea;

/// What the trace monitor shows: the display area, and below it the panel of controls. It only lays widgets
/// out, and owns those that are added to it.
class KQTraceMonWindow_c : public QSplitter
{
    Q_DECLARE_TR_FUNCTIONS(KQTraceMonitor_c)

public:
    explicit KQTraceMonWindow_c(QWidget* parent);

    /// The display starts hidden.
    void AddDisplay(QWidget* display);
    /// These three show the group that the control joins.
    void AddInputControl(QWidget* control);
    void AddOutputControl(QWidget* control);
    void AddFilterControl(QWidget* control);

    /// The answer does not depend on whether the window itself is on show.
    bool AreControlsShown() const;
    void ShowControls(bool show);
    /// Makes the column of groups as wide as the room for it.
    void FitControls();

    /// Enables the buttons that make sense in that state.
    void ShowStarted(bool started);
    QPushButton* GetStartButton() const { return m_pBtnStart; }
    QPushButton* GetStopButton() const { return m_pBtnStop; }
    QPushButton* GetSaveButton() const { return m_pBtnSave; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildGroups();
    QBoxLayout* BuildButtons();
    void AddToGroup(QGroupBox* group, QWidget* control);

    QWidget* m_pWgtBoxWriter;
    QWidget* m_pWgtBoxControls;
    QScrollArea* m_pScrollAreaControls;
    QGroupBox* m_pGrpBxIpGrp;
    QGroupBox* m_pGrpBxOpGrp;
    QGroupBox* m_pGrpBxFilters;
    QPushButton* m_pBtnStart;
    QPushButton* m_pBtnStop;
    QPushButton* m_pBtnSave;
};
