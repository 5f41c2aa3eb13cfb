/*
 * Creates a temporary QApplication for dialogs if the process has no application object and a
 * display is available.
 */
#include "KQDialogScope.h"

#include <QtSingleApplication.h>

KQDialogScope_c::KQDialogScope_c()
{
    // Qt permits one application object per process, and constructing a QApplication without a
    // display would end the process.
    if (!QCoreApplication::instance() && IsDisplayAvailable())
        m_pTemporaryApp = std::make_unique<QApplication>(m_numArgs, m_args);
}

KQDialogScope_c::~KQDialogScope_c() = default;

bool KQDialogScope_c::CanShowDialogs() const
{
    QCoreApplication* app = QCoreApplication::instance();
    // Asked first, because its GUI may be disabled even though it is a QApplication.
    if (const auto* ownApp = qobject_cast<QtSingleApplication*>(app))
        return ownApp->isGuiEnabled();
    return qobject_cast<QApplication*>(app) != nullptr;
}

bool KQDialogScope_c::IsDisplayAvailable()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return true;
#else
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#endif
}
