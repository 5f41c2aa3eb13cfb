#include "KQProgressStatusBar.h"

#include <QCoreApplication>
#include <QLabel>

/// The image that tells whether the application is busy.
class KQBusyIndicator_c : public QLabel
{
public:
    explicit KQBusyIndicator_c(QWidget* parent) : QLabel(parent) { SetBusy(false); }

    void SetBusy(bool busy) { setPixmap(busy ? m_busy : m_idle); }

private:
    const QPixmap m_busy{"./Resources/Images/appBusyIndicator.png"};
    const QPixmap m_idle{"./Resources/Images/appIdleIndicator.png"};
};

namespace {

/// Sets the state of one widget, whatever its parent's is.
void ForceEnabled(QWidget& widget, bool enabled)
{
    widget.setAttribute(Qt::WA_Disabled, !enabled);
    QEvent change(QEvent::EnabledChange);
    QCoreApplication::sendEvent(&widget, &change);
}

} // namespace

KQProgressStatusBar_c::KQProgressStatusBar_c(QWidget* parent) : QStatusBar(parent)
{
    setObjectName("KQProgrssStatusBar_c");
    Init();
}

void KQProgressStatusBar_c::Init()
{
    m_pBusyIndicator = new KQBusyIndicator_c(this);
    addPermanentWidget(m_pBusyIndicator);
}

void KQProgressStatusBar_c::SetMessage(const KQstr& message)
{
    if (message.isEmpty())
        clearMessage();
    else
        showMessage(message);
}

void KQProgressStatusBar_c::SetCurrentStep(unsigned int) {}

void KQProgressStatusBar_c::SetEnabled(bool enabled)
{
    // When it disables, this also moves the focus away.
    setEnabled(enabled);
    ForceEnabled(*this, enabled);
    ForceEnabled(*m_pBusyIndicator, enabled);

    // Qt will skip the bar, which is enabled already, when it enables the window again. The size grip and the
    // host's own widgets in the bar would stay disabled for good.
    if (parentWidget())
        parentWidget()->installEventFilter(this);
}

bool KQProgressStatusBar_c::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && watched == parent() && parentWidget()->isEnabled())
        EnableChildren();
    return QStatusBar::eventFilter(watched, event);
}

void KQProgressStatusBar_c::EnableChildren()
{
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->testAttribute(Qt::WA_ForceDisabled))
            child->setEnabled(true);
    }
}

bool KQProgressStatusBar_c::GetEnabled() const
{
    return isEnabled();
}

void KQProgressStatusBar_c::SetBusyState(bool busy)
{
    m_pBusyIndicator->SetBusy(busy);
}
