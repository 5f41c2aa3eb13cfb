#include "KQVirtualDisplay.h"

#include <QDeadlineTimer>
#include <QScreen>
#include <QWindow>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <optional>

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

KQTest::VirtualDisplay_c::SlowWindowManager_c::SlowWindowManager_c(const VirtualDisplay_c& display)
{
    const auto windowManager = pid_t(display.m_windowManager.processId());
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer slows the clients severalfold, and a window manager slowed as well, on a machine busy
    // with other tests, fell behind the tests' waits. The window manager runs at its own pace there.
    Q_UNUSED(windowManager);
    return;
#endif
    if (windowManager <= 0)
        return;
    m_pauser = std::thread([this, windowManager] {
        // A pause must end on time on a busy machine too, or the window manager would hardly run at all. Only
        // a privileged process may raise its priority; another one pauses as the machine lets it.
        setpriority(PRIO_PROCESS, gettid(), -20);
        using namespace std::chrono_literals;
        while (!m_bStop) {
            kill(windowManager, SIGSTOP);
            std::this_thread::sleep_for(2ms);
            kill(windowManager, SIGCONT);
            std::this_thread::sleep_for(1ms);
        }
    });
}

KQTest::VirtualDisplay_c::SlowWindowManager_c::~SlowWindowManager_c()
{
    m_bStop = true;
    if (m_pauser.joinable())
        m_pauser.join();
}

KQTest::VirtualDisplay_c::PausedWindowManager_c::PausedWindowManager_c(const VirtualDisplay_c& display)
    : m_windowManager(pid_t(display.m_windowManager.processId()))
{
    if (m_windowManager > 0)
        kill(m_windowManager, SIGSTOP);
}

KQTest::VirtualDisplay_c::PausedWindowManager_c::~PausedWindowManager_c()
{
    if (m_windowManager > 0)
        kill(m_windowManager, SIGCONT);
}

namespace {

/// What the X server says of the top-level @p window: its frame, the window's ancestor just below the root
/// window, whether the frame is another window than @p window, and where the window itself lies. Nothing
/// while it is not viewable.
struct Frame_t
{
    QRect geometry;
    bool framed = false;
    QRect client;
};

std::optional<Frame_t> FrameOnServer(const QWidget& window)
{
    if (!window.windowHandle() || !window.windowHandle()->handle() || !window.isVisible())
        return std::nullopt;
    xcb_connection_t* connection = xcb_connect(qgetenv("DISPLAY").constData(), nullptr);
    const auto id = xcb_window_t(window.winId());
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);

    std::optional<Frame_t> found;
    for (xcb_window_t frame = id; viewable && !found;) {
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr);
        const xcb_window_t parent = tree ? tree->parent : XCB_NONE;
        const xcb_window_t root = tree ? tree->root : XCB_NONE;
        std::free(tree);
        if (parent == XCB_NONE)
            break;
        if (parent != root) {
            frame = parent;
            continue;
        }
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame), nullptr);
        xcb_get_geometry_reply_t* inner =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
        xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, id, root, 0, 0), nullptr);
        if (geometry && inner && origin) {
            const int border = geometry->border_width;
            found = Frame_t{
                {geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border},
                frame != id,
                {origin->dst_x, origin->dst_y, inner->width, inner->height}};
        }
        std::free(geometry);
        std::free(inner);
        std::free(origin);
        break;
    }
    xcb_disconnect(connection);
    if (!found)
        return std::nullopt;

    // Qt's pixels are the server's, scaled about the top-left corner of the screen.
    const QScreen& screen = *window.screen();
    const qreal scale = screen.devicePixelRatio();
    const QPointF origin = screen.geometry().topLeft();
    const auto inQtPixels = [&](const QRect& native) {
        return QRect((origin + (QPointF(native.topLeft()) - origin) / scale).toPoint(),
                     (QSizeF(native.size()) / scale).toSize());
    };
    found->geometry = inQtPixels(found->geometry);
    found->client = inQtPixels(found->client);
    return found;
}

} // namespace

bool KQTest::IsFramed(const QWidget& window)
{
    const std::optional<Frame_t> frame = FrameOnServer(window);
    return frame && frame->framed;
}

QRect KQTest::FrameGeometry(const QWidget& window)
{
    const std::optional<Frame_t> frame = FrameOnServer(window);
    return frame ? frame->geometry : QRect();
}

QRect KQTest::ClientGeometry(const QWidget& window)
{
    const std::optional<Frame_t> frame = FrameOnServer(window);
    return frame ? frame->client : QRect();
}

KQTest::ServerWindow_t KQTest::OnServer(WId window)
{
    xcb_connection_t* connection = xcb_connect(qgetenv("DISPLAY").constData(), nullptr);
    const auto id = xcb_window_t(window);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr);
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr);
    ServerWindow_t found;
    found.mapped = attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
    found.reparented = tree && tree->parent != tree->root;
    std::free(attributes);
    std::free(tree);
    xcb_disconnect(connection);
    return found;
}

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

/// The window manager's name of @p state; maximized is the pair of its vertical and horizontal forms.
std::array<const char*, 2> StateNames(Qt::WindowState state)
{
    if (state == Qt::WindowFullScreen)
        return {"_NET_WM_STATE_FULLSCREEN", nullptr};
    return {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"};
}

} // namespace

bool KQTest::HasWindowManagerState(const QWidget& window, Qt::WindowState state)
{
    xcb_connection_t* connection = xcb_connect(qgetenv("DISPLAY").constData(), nullptr);
    const xcb_atom_t property = Atom(connection, "_NET_WM_STATE");
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, false, xcb_window_t(window.winId()), property, XCB_ATOM_ATOM, 0, 32),
        nullptr);
    QList<xcb_atom_t> held;
    if (reply) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        held = QList<xcb_atom_t>(atoms, atoms + xcb_get_property_value_length(reply) / sizeof(xcb_atom_t));
    }
    std::free(reply);
    bool all = true;
    for (const char* name : StateNames(state))
        all = all && (!name || held.contains(Atom(connection, name)));
    xcb_disconnect(connection);
    return all;
}

void KQTest::AskWindowManagerForState(const QWidget& window, Qt::WindowState state, bool on)
{
    xcb_connection_t* connection = xcb_connect(qgetenv("DISPLAY").constData(), nullptr);
    const auto atom = [&](const char* name) {
        return name ? Atom(connection, name) : xcb_atom_t(XCB_ATOM_NONE);
    };
    // The window manager's protocol: remove is 0, add is 1, and a request from a user's tool names source 2.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window.winId());
    message.type = atom("_NET_WM_STATE");
    message.data.data32[0] = on ? 1 : 0;
    message.data.data32[1] = atom(StateNames(state)[0]);
    message.data.data32[2] = atom(StateNames(state)[1]);
    message.data.data32[3] = 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_void_cookie_t sent = xcb_send_event_checked(
        connection, false, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&message));
    // A round trip, so that the request has reached the server when this returns.
    std::free(xcb_request_check(connection, sent));
    xcb_disconnect(connection);
}

void KQTest::FillTheScreenAsAWindowManager(const QWidget& window, Qt::WindowState state, bool sizedFirst)
{
    xcb_connection_t* connection = xcb_connect(qgetenv("DISPLAY").constData(), nullptr);
    const auto id = xcb_window_t(window.winId());
    const QScreen& screen = *window.screen();
    const QRect area = state == Qt::WindowFullScreen ? screen.geometry() : screen.availableGeometry();
    const qreal scale = screen.devicePixelRatio();
    const uint32_t geometry[] = {uint32_t(area.x() * scale), uint32_t(area.y() * scale),
                                 uint32_t(area.width() * scale), uint32_t(area.height() * scale)};
    QList<xcb_atom_t> atoms;
    for (const char* name : StateNames(state)) {
        if (name)
            atoms.append(Atom(connection, name));
    }
    const auto size = [&] {
        xcb_configure_window(connection, id,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                                 | XCB_CONFIG_WINDOW_HEIGHT,
                             geometry);
    };
    const auto say = [&] {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, Atom(connection, "_NET_WM_STATE"),
                            XCB_ATOM_ATOM, 32, uint32_t(atoms.size()), atoms.constData());
    };
    if (sizedFirst) {
        size();
        say();
    } else {
        say();
        size();
    }
    // A round trip, so that both have reached the server when this returns.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}

QImage KQTest::GrabFromScreen(const QWidget& widget)
{
    const QPoint origin = widget.mapToGlobal(QPoint());
    const QPixmap shown =
        widget.screen()->grabWindow(0, origin.x(), origin.y(), widget.width(), widget.height());
    return shown.toImage().convertToFormat(QImage::Format_RGB32);
}
