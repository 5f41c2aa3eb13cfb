#include "QtSingleApplication.h"

#include "KQInstanceChannel.h"

#include <optional>
#include <utility>

namespace {

/// Gives an environment variable another value for as long as the object lives.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const QByteArray& value)
        : m_name(name), m_bWasSet(qEnvironmentVariableIsSet(name)), m_previous(qgetenv(name))
    {
        qputenv(name, value);
    }

    ~ScopedVariable()
    {
        if (m_bWasSet)
            qputenv(m_name, m_previous);
        else
            qunsetenv(m_name);
    }

    Q_DISABLE_COPY_MOVE(ScopedVariable)

private:
    const char* m_name;
    bool m_bWasSet;
    QByteArray m_previous;
};

} // namespace

/// Steers Qt to a headless platform while QApplication is being constructed and no longer, so that neither a
/// later application nor a child process inherits the choice.
class QtSingleApplication::PlatformChoice
{
public:
    explicit PlatformChoice(bool guiEnabled)
    {
        if (guiEnabled)
            return;
        // Not "offscreen": its font database reads the whole font configuration when the application is
        // destroyed, which a program without windows should not pay for.
        m_platform.emplace("QT_QPA_PLATFORM", "minimal");
        // A desktop's theme plug-in would open the display on its own.
        m_theme.emplace("QT_QPA_PLATFORMTHEME", "");
    }

private:
    std::optional<ScopedVariable> m_platform;
    std::optional<ScopedVariable> m_theme;
};

QtSingleApplication::QtSingleApplication(const QString& id, int& argc, char** argv, bool guiEnabled)
    : QtSingleApplication(PlatformChoice(guiEnabled), id, argc, argv, guiEnabled)
{
}

QtSingleApplication::QtSingleApplication(const PlatformChoice&, QString id, int& argc, char** argv,
                                         bool guiEnabled)
    : QApplication(argc, argv), m_strId(std::move(id)), m_bGuiEnabled(guiEnabled)
{
}

QtSingleApplication::~QtSingleApplication() = default;

QString QtSingleApplication::id() const
{
    return m_strId.isEmpty() ? applicationFilePath() : m_strId;
}

bool QtSingleApplication::isRunning()
{
    if (!m_pChannel)
        m_pChannel =
            std::make_unique<KQInstanceChannel_c>(id(), [this](const QString& text) { deliver(text); });
    const bool held = m_pChannel->IsHeldByAnother();
    if (!m_pChannel->GetFailure().isEmpty() && !std::exchange(m_bUnavailableTold, true))
        channelUnavailable(m_pChannel->GetFailure());
    return held;
}

void QtSingleApplication::channelUnavailable(const QString& reason)
{
    qWarning("Other instances cannot be found: %s.", qPrintable(reason));
}

void QtSingleApplication::setActivationWindow(QWidget* window, bool activateOnMessage)
{
    m_pActivationWindow = window;
    m_bActivateOnMessage = activateOnMessage;
}

bool QtSingleApplication::sendMessage(const QString& message, int timeoutMs)
{
    return isRunning() && m_pChannel->Send(message, QDeadlineTimer(timeoutMs));
}

void QtSingleApplication::activateWindow()
{
    if (!m_pActivationWindow)
        return;
    m_pActivationWindow->setWindowState(m_pActivationWindow->windowState() & ~Qt::WindowMinimized);
    m_pActivationWindow->raise();
    m_pActivationWindow->activateWindow();
}

void QtSingleApplication::deliver(const QString& message)
{
    if (m_bActivateOnMessage)
        activateWindow();
    emit messageReceived(message);
}
