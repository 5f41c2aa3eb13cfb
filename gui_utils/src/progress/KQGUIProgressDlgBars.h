#pragma once

#include "KQGUIProgressDlg.h"

#include <QBasicTimer>

/// Shows @p text in @p label, which the dialog grows to fit, but wrapped before the dialog would be wider
/// than two thirds of its screen. The message line and every bar's label keep to this bound.
void g_ShowProgressLine(QLabel& label, const QString& text);

/// The base of a progress dialog's bars. Hosts reach bars only through the dialog.
class KQGUIProgressDlgBarBase_c : public QWidget, public KQBase_c
{
    Q_OBJECT
    KQ_DECLARE_CLASS_IDENTITY()

public:
    struct Record_t
    {
        KQstr id;
        KQstr label;
        unsigned int totalSteps = 100;
        unsigned int stepSize = 1;
        unsigned int progress = 0;
        /// The position in the layout that an added bar moves to when the dialog appears after its delay.
        int index = 0;
        KQGUIProgressDlg_c::barType_e type = KQGUIProgressDlg_c::eBarType_Unknown;
    };

    /// Call Refresh() after a change.
    Record_t m_record;

    /// Shows the record at once, without waiting for the event loop.
    virtual void Refresh();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    KQGUIProgressDlgBarBase_c(QWidget* parent, const KQstr& idPrefix, KQGUIProgressDlg_c::barType_e type);

    /// The width of one whole step; 0 if the total holds none.
    float GetStepWidth() const;
    /// Draws the green block. For use in paintEvent().
    void DrawBlock(float left, float width);

private:
    static KQstr CreateUniqueId(const KQstr& prefix);
};

/// Fills from the left, by whole steps.
class KQGUIProgressDlgBarStepProgress_c : public KQGUIProgressDlgBarBase_c
{
    Q_OBJECT

public:
    KQGUIProgressDlgBarStepProgress_c(QWidget* parent, const KQstr& idPrefix);

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// Shows the count as text.
class KQGUIProgressDlgBarMovingUpperLimit_c : public KQGUIProgressDlgBarBase_c
{
    Q_OBJECT

public:
    KQGUIProgressDlgBarMovingUpperLimit_c(QWidget* parent, const KQstr& idPrefix);

    void Refresh() override;
    QSize sizeHint() const override;

private:
    QLabel* m_pLabelIndexText;
};

/// The base of animated bars, which tick from their construction.
class KQGUIProgressDlgBarWithTimerBase_c : public KQGUIProgressDlgBarBase_c
{
    Q_OBJECT

public:
    using BProgressBarDlgUpdate_c = ::BProgressBarDlgUpdate_c;

    void TimerStart();
    void TimerStop() { m_timer.stop(); }

protected:
    KQGUIProgressDlgBarWithTimerBase_c(QWidget* parent, const KQstr& idPrefix,
                                       KQGUIProgressDlg_c::barType_e type);

    void timerEvent(QTimerEvent* event) override;
    /// Has the dialog update itself. That runs the host's callback, which may delete the bar.
    virtual void SlotTimerTimeIsUp();

private:
    QBasicTimer m_timer;
};

/// A block, one step wide, that moves a step to or fro at every paint.
class KQGUIProgressDlgBarKnightRider_c : public KQGUIProgressDlgBarWithTimerBase_c
{
    Q_OBJECT

public:
    KQGUIProgressDlgBarKnightRider_c(QWidget* parent, const KQstr& idPrefix);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SlotTimerTimeIsUp() override;

    float m_fPosition = 0;
    bool m_bMovingRight = true;
};
