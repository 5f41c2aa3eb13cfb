#pragma once

#include "KQHistoryBuffer.h"

#include <QPointer>
#include <QWidget>

/// A small floating view of a history, which moves, hides and shows with a constraint widget and its window.
class KQCORE_EXPORT KQHistoryViewIFace_c : public KQHistoryUpdateIFace_c, public QObject
{
public:
    /// These two work in screen coordinates.
    virtual void Move(const QPoint& position) = 0;
    virtual QPoint Pos() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;

    /// Follows @p widget, which is not owned, in place of the one before. Null follows nothing. Returns true.
    bool SetConstraintWidget(QWidget* widget);
    /// Shows or hides the view, and decides whether it comes back when the constraint widget does. The view
    /// may destroy itself from Show() or Hide(), here and when it follows the constraint widget.
    void SetVisible(bool visible);

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    QPointer<QWidget> m_pConstraintWidget;
    bool m_bVisible = false;
    /// Whether SetVisible() has shown the view before. It is still false during the first Show().
    bool m_bShown = false;

private:
    void OnConstraintShown();

    /// The constraint widget's window, from the first time that it is shown.
    QPointer<QWidget> m_pWindow;
    QPoint m_ptHidden;
};
