#pragma once

#include "KQSandbox.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

namespace KQTest {

/// An X server of the test's own, for tests that need OpenGL or real focus. Applications that are created
/// while it lives use it, so a fixture lists it as its first base class. When it ends, the process has the
/// display and the Qt platform that it had before.
class VirtualDisplay_c
{
public:
    enum WindowManager_e
    {
        eWindowManager_None,
        /// Frames, places and stacks windows as on a desktop; the constructor returns once it manages them.
        eWindowManager_Openbox,
    };

    explicit VirtualDisplay_c(WindowManager_e windowManager = eWindowManager_None,
                              const QString& screenSize = "1280x1024");
    ~VirtualDisplay_c();
    Q_DISABLE_COPY_MOVE(VirtualDisplay_c)

    /// While it lives, the window manager runs in short turns between longer pauses, as on a busy machine. It
    /// then takes several turns to frame and place a window, and a client may read the window's place between
    /// two of them. Not in a build with AddressSanitizer, which slows the clients enough.
    class SlowWindowManager_c
    {
    public:
        explicit SlowWindowManager_c(const VirtualDisplay_c& display);
        ~SlowWindowManager_c();
        Q_DISABLE_COPY_MOVE(SlowWindowManager_c)

    private:
        std::atomic<bool> m_bStop{false};
        std::thread m_pauser;
    };

    /// While it lives, the window manager does nothing, wherever it is in its work; it goes on from there
    /// when this ends. A test orders what a client asks for against the window manager's steps with it.
    class PausedWindowManager_c
    {
    public:
        explicit PausedWindowManager_c(const VirtualDisplay_c& display);
        ~PausedWindowManager_c();
        Q_DISABLE_COPY_MOVE(PausedWindowManager_c)

    private:
        pid_t m_windowManager = 0;
    };

private:
    void StartServer(const QString& screenSize);
    void StartWindowManager();

    KeptEnvironment_c m_kept{"DISPLAY", "QT_QPA_PLATFORM"};
    QProcess m_server;
    QProcess m_windowManager;
    QTemporaryDir m_windowManagerHome;
};

/// Whether the window manager has put a frame around the top-level @p window, where that frame lies and where
/// the window's client area lies within it, in Qt's pixels. Asked of the X server, which shows the window
/// there: Qt's own idea of it may lag behind or be wrong. The frame of a window that nobody frames is the
/// window itself.
bool IsFramed(const QWidget& window);
QRect FrameGeometry(const QWidget& window);
QRect ClientGeometry(const QWidget& window);

/// What the X server says of the native window @p window: whether it is mapped (shown, whether or not its
/// parent is), and whether the window manager has reparented it into a frame.
struct ServerWindow_t
{
    bool mapped = false;
    bool reparented = false;
};
ServerWindow_t OnServer(WId window);

/// Asks the window manager to give the top-level @p window @p state (maximized or full screen), or to take it
/// away, as a user does through the window's title bar or a task bar. Qt hears of the change only from the
/// window manager, which also decides the geometry that goes with it.
void AskWindowManagerForState(const QWidget& window, Qt::WindowState state, bool on);

/// Whether the window manager has given the top-level @p window @p state (maximized or full screen). Qt
/// reports a state that it has asked for at once, before the window manager has answered.
bool HasWindowManagerState(const QWidget& window, Qt::WindowState state);

/// On a display without a window manager, does to the top-level @p window what a window manager does when it
/// gives it @p state (maximized or full screen): sizes it to the screen's available area or to the whole
/// screen, and says that it has the state. @p sizedFirst says which comes first: window managers do either,
/// and Qt may hear of the state only after the geometry in both cases.
void FillTheScreenAsAWindowManager(const QWidget& window, Qt::WindowState state, bool sizedFirst);

/// What the X server shows where @p widget is. Unlike QWidget::grab(), it sees whatever OpenGL drew.
/// The screen lags behind the widget, so wait for the picture that you expect.
QImage GrabFromScreen(const QWidget& widget);

/// Matches a QRgb or a QColor whose red, green and blue each lie within @p tolerance of those of @p colour.
MATCHER_P2(IsColour, colour, tolerance, "is near " + QColor(colour).name().toStdString())
{
    const QColor actual(arg);
    const QColor expected(colour);
    *result_listener << "it is " << actual.name().toStdString();
    return qAbs(actual.red() - expected.red()) <= tolerance
           && qAbs(actual.green() - expected.green()) <= tolerance
           && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

} // namespace KQTest
