#include "KQVirtualDisplay.h"

#include <QDeadlineTimer>
#include <QScreen>
#include <QThread>

#include <sys/prctl.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int startTimeoutMs = 30'000;

/// Whether a window manager has announced itself on the root window of @p display.
bool IsManaged(const QByteArray& display)
{
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    bool managed = false;
    if (!xcb_connection_has_error(connection)) {
        const char* name = "_NET_SUPPORTING_WM_CHECK";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, std::strlen(name), name), nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        if (atom && atom->atom != XCB_ATOM_NONE) {
            xcb_get_property_reply_t* property = xcb_get_property_reply(
                connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1),
                nullptr);
            managed = property && xcb_get_property_value_length(property) > 0;
            std::free(property);
        }
        std::free(atom);
    }
    xcb_disconnect(connection);
    return managed;
}

void EndWithThisProcess(QProcess& process)
{
    // A test that crashes takes its X server and window manager with it.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

void Stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    process.waitForFinished();
}

} // namespace

KQTest::VirtualDisplay_c::VirtualDisplay_c(WindowManager_e windowManager, const QString& screenSize)
{
    StartServer(screenSize);
    if (windowManager == eWindowManager_Openbox)
        StartWindowManager();
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The OpenGL driver would keep its cache in the user's home folder.
    qputenv("MESA_SHADER_CACHE_DISABLE", "true");
}

KQTest::VirtualDisplay_c::~VirtualDisplay_c()
{
    // Then the environment is put back, and nothing created afterwards looks for this server, which has gone.
    Stop(m_windowManager);
    Stop(m_server);
}

void KQTest::VirtualDisplay_c::StartServer(const QString& screenSize)
{
    EndWithThisProcess(m_server);
    // The server picks a free display, and prints its number once it accepts clients.
    m_server.start("Xvfb",
                   {"-displayfd", "1", "-screen", "0", screenSize + "x24", "-nolisten", "tcp", "-noreset"});
    while (!m_server.canReadLine()) {
        if (!m_server.waitForReadyRead())
            qFatal("Xvfb did not start: %s", m_server.readAllStandardError().constData());
    }
    qputenv("DISPLAY", ':' + m_server.readLine().trimmed());
}

void KQTest::VirtualDisplay_c::StartWindowManager()
{
    // Its caches and sessions go into a folder of its own, not into the user's.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", m_windowManagerHome.path());
    environment.insert("XDG_CACHE_HOME", m_windowManagerHome.path());
    m_windowManager.setProcessEnvironment(environment);
    EndWithThisProcess(m_windowManager);
    m_windowManager.start("openbox", {"--sm-disable"});
    if (!m_windowManager.waitForStarted())
        qFatal("The window manager did not start.");

    const QByteArray display = qgetenv("DISPLAY");
    const QDeadlineTimer deadline(startTimeoutMs);
    while (!IsManaged(display)) {
        if (deadline.hasExpired() || m_windowManager.state() == QProcess::NotRunning)
            qFatal("The window manager did not start: %s",
                   m_windowManager.readAllStandardError().constData());
        QThread::msleep(10);
    }
}

QImage KQTest::GrabFromScreen(const QWidget& widget)
{
    const QPoint origin = widget.mapToGlobal(QPoint());
    const QPixmap shown =
        widget.screen()->grabWindow(0, origin.x(), origin.y(), widget.width(), widget.height());
    return shown.toImage().convertToFormat(QImage::Format_RGB32);
}
