#include "KQHistoryViewIFace.h"

#include <QMoveEvent>

bool KQHistoryViewIFace_c::SetConstraintWidget(QWidget* widget)
{
    if (m_pConstraintWidget)
        m_pConstraintWidget->removeEventFilter(this);
    if (m_pWindow)
        m_pWindow->removeEventFilter(this);
    m_pWindow = nullptr;

    m_pConstraintWidget = widget;
    if (widget)
        widget->installEventFilter(this);
    return true;
}

void KQHistoryViewIFace_c::SetVisible(bool visible)
{
    m_bVisible = visible;
    if (!visible) {
        Hide();
        return;
    }
    // The view may destroy itself when it is shown.
    const QPointer<QObject> alive = this;
    Show();
    if (alive)
        m_bShown = true;
}

bool KQHistoryViewIFace_c::eventFilter(QObject* watched, QEvent* event)
{
    // Asked first, since the view may be gone afterwards.
    const bool filtered = QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Move: {
        const auto* move = static_cast<QMoveEvent*>(event);
        Move(Pos() + move->pos() - move->oldPos());
        break;
    }
    case QEvent::Resize:
        Move(Pos());
        break;
    case QEvent::Hide:
        m_ptHidden = Pos();
        Hide();
        break;
    case QEvent::Show:
        OnConstraintShown();
        break;
    default:
        break;
    }
    return filtered;
}

void KQHistoryViewIFace_c::OnConstraintShown()
{
    if (!m_pWindow && m_pConstraintWidget) {
        m_pWindow = m_pConstraintWidget->window();
        m_pWindow->installEventFilter(this);
    }
    if (!m_bVisible)
        return;
    const QPointer<QObject> alive = this;
    Show();
    if (alive)
        Move(m_ptHidden);
}
