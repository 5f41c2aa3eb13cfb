#include "KQVirtualDisplay.h"

#include <QDeadlineTimer>
#include <QScreen>
#include <QWindow>

#include <sys/prctl.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>

namespace {

constexpr int startTimeoutMs = 30'000;
constexpr int pollMs = 10;

/// Whether @p windowManager frames the windows of @p display within the start time. It may announce itself on
/// the root window well before it starts to manage windows, so a probe window is shown, and framed once it
/// does.
bool FramesWindows(const QByteArray& display, QProcess& windowManager)
{
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_window_t probe = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(connection, probe);

    const QDeadlineTimer deadline(startTimeoutMs);
    bool framed = false;
    bool ended = false;
    while (!framed && !ended && !deadline.hasExpired()) {
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, probe), nullptr);
        framed = tree && tree->parent != root;
        std::free(tree);
        // The pause is a wait for the window manager's end: QProcess learns of it only while it waits.
        if (!framed)
            ended = windowManager.waitForFinished(pollMs) || windowManager.state() == QProcess::NotRunning;
    }
    xcb_destroy_window(connection, probe);
    xcb_disconnect(connection);
    return framed;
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

    if (!FramesWindows(qgetenv("DISPLAY"), m_windowManager))
        qFatal("The window manager did not start: %s", m_windowManager.readAllStandardError().constData());
}

bool KQTest::IsFramed(const QWidget& window)
{
    return window.windowHandle() && !window.windowHandle()->frameMargins().isNull();
}

QRect KQTest::FrameGeometry(const QWidget& window)
{
    return window.windowHandle() ? window.windowHandle()->frameGeometry() : window.frameGeometry();
}

QImage KQTest::GrabFromScreen(const QWidget& widget)
{
    const QPoint origin = widget.mapToGlobal(QPoint());
    const QPixmap shown =
        widget.screen()->grabWindow(0, origin.x(), origin.y(), widget.width(), widget.height());
    return shown.toImage().convertToFormat(QImage::Format_RGB32);
}
