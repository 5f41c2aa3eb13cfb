#include "KQVirtualDisplay.h"

#include <QScreen>

#include <sys/prctl.h>

#include <csignal>

KQTest::VirtualDisplay_c::VirtualDisplay_c()
{
    // A test that crashes takes its server with it.
    m_server.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // The server picks a free display, and prints its number once it accepts clients.
    m_server.start("Xvfb",
                   {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
    while (!m_server.canReadLine()) {
        if (!m_server.waitForReadyRead())
            qFatal("Xvfb did not start: %s", m_server.readAllStandardError().constData());
    }
    qputenv("DISPLAY", ':' + m_server.readLine().trimmed());
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The OpenGL driver would keep its cache in the user's home folder.
    qputenv("MESA_SHADER_CACHE_DISABLE", "true");
}

KQTest::VirtualDisplay_c::~VirtualDisplay_c()
{
    m_server.terminate();
    m_server.waitForFinished();
}

QImage KQTest::GrabFromScreen(const QWidget& widget)
{
    const QPoint origin = widget.mapToGlobal(QPoint());
    const QPixmap shown =
        widget.screen()->grabWindow(0, origin.x(), origin.y(), widget.width(), widget.height());
    return shown.toImage().convertToFormat(QImage::Format_RGB32);
}
