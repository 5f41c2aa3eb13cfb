#include "KQWindowFrame.h"

#include <QGuiApplication>
#include <QScreen>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <memory>
#include <optional>

namespace {

/// Where the window system shows a top-level window: its client area and the frame around it.
struct ShownPlace_t
{
    QRect client;
    QRect frame;
};

#if QT_CONFIG(xcb)

/// The connection to the X server that Qt's windows are on; none on other platforms, and on the offscreen one
/// that offers the interface without a connection.
xcb_connection_t* X11Connection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

template <typename Reply>
using Reply_t = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Reply_t<Reply> Owned(Reply* reply)
{
    return {reply, &std::free};
}

/// Asked of the X server, in its pixels. The frame is the window's ancestor just below the root window (the
/// window itself when nobody frames it). A window that is not viewable may still be on its way into its
/// frame, and so has no place yet.
std::optional<ShownPlace_t> AskX11(xcb_connection_t* connection, xcb_window_t window)
{
    // The questions about the window itself go out together, so that their answers take one round trip.
    const auto attributesAsked = xcb_get_window_attributes(connection, window);
    const auto clientAsked = xcb_get_geometry(connection, window);
    const auto treeAsked = xcb_query_tree(connection, window);
    const auto attributes = Owned(xcb_get_window_attributes_reply(connection, attributesAsked, nullptr));
    const auto client = Owned(xcb_get_geometry_reply(connection, clientAsked, nullptr));
    auto tree = Owned(xcb_query_tree_reply(connection, treeAsked, nullptr));
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE || !client || !tree)
        return std::nullopt;

    const xcb_window_t root = tree->root;
    const auto originAsked = xcb_translate_coordinates(connection, window, root, 0, 0);
    xcb_window_t frame = window;
    while (tree && tree->parent != root && tree->parent != XCB_NONE) {
        frame = tree->parent;
        tree = Owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr));
    }
    const auto outer =
        Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame), nullptr));
    const auto origin = Owned(xcb_translate_coordinates_reply(connection, originAsked, nullptr));
    if (!tree || !outer || !origin)
        return std::nullopt;
    // The border lies outside a window's width and height.
    const int border = outer->border_width;
    return ShownPlace_t{{origin->dst_x, origin->dst_y, client->width, client->height},
                        {outer->x, outer->y, outer->width + 2 * border, outer->height + 2 * border}};
}

#endif

/// @p rect in the window system's pixels, in Qt's: Qt scales about the top-left corner of each screen.
QRect InQtPixels(const QRect& rect, const QScreen& screen)
{
    const qreal factor = screen.devicePixelRatio();
    const QPointF origin = screen.geometry().topLeft();
    const QPoint topLeft = (origin + (QPointF(rect.topLeft()) - origin) / factor).toPoint();
    return {topLeft, (QSizeF(rect.size()) / factor).toSize()};
}

/// Whether the window system can be asked where it shows a window.
bool CanAskTheWindowSystem()
{
#if QT_CONFIG(xcb)
    return X11Connection() != nullptr;
#else
    return false;
#endif
}

/// Asks the window manager to tell @p window where it is. It answers a request that changes nothing with the
/// window's place, as it is once the changes asked for before this request are made; Qt takes the answer
/// when it comes. Asking Qt to put the window where it is now would undo a move still on its way.
void AskForPlace(const QWindow& window)
{
#if QT_CONFIG(xcb)
    if (xcb_connection_t* connection = X11Connection()) {
        xcb_configure_window(connection, xcb_window_t(window.winId()), 0, nullptr);
        xcb_flush(connection);
    }
#else
    Q_UNUSED(window);
#endif
}

/// Where the window system shows @p window, in Qt's pixels, while it is shown; nothing where it cannot tell.
std::optional<ShownPlace_t> ShownPlaceOf(const QWidget& window)
{
    // A window that Qt has yet to create is not asked for: asking would create it.
    const QWindow* native = window.windowHandle();
    if (!native || !native->handle() || !window.isVisible() || !native->screen())
        return std::nullopt;
#if QT_CONFIG(xcb)
    if (xcb_connection_t* connection = X11Connection()) {
        const std::optional<ShownPlace_t> shown = AskX11(connection, xcb_window_t(native->winId()));
        if (!shown)
            return std::nullopt;
        return ShownPlace_t{InQtPixels(shown->client, *native->screen()),
                            InQtPixels(shown->frame, *native->screen())};
    }
#endif
    return std::nullopt;
}

int Area(const QRect& rect)
{
    return rect.isEmpty() ? 0 : rect.width() * rect.height();
}

/// The available area of the screen that holds most of @p frame, or of the primary screen.
QRect AvailableAreaFor(const QRect& frame)
{
    const QScreen* best = QGuiApplication::primaryScreen();
    int most = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (const int shared = Area(screen->geometry().intersected(frame)); shared > most) {
            best = screen;
            most = shared;
        }
    }
    return best ? best->availableGeometry() : frame;
}

/// @p frame moved into @p area, and shrunk to it where it is larger.
QRect MovedInto(QRect frame, const QRect& area)
{
    frame.setSize(frame.size().boundedTo(area.size()));
    frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() - frame.width() + 1));
    frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() - frame.height() + 1));
    return frame;
}

} // namespace

QPoint KQWindowFrame::PositionOf(const QWidget& window)
{
    if (const std::optional<ShownPlace_t> shown = ShownPlaceOf(window))
        return shown->frame.topLeft();
    // QWidget::pos() keeps the frame that the widget knew at its last move, so a window that the window
    // manager frames without moving it would be taken to have no frame.
    const QWindow* native = window.windowHandle();
    return native && window.isVisible() ? native->framePosition() : window.pos();
}

QMargins KQWindowFrame::MarginsOf(const QWidget& window)
{
    if (const std::optional<ShownPlace_t> shown = ShownPlaceOf(window)) {
        const QRect& client = shown->client;
        const QRect& frame = shown->frame;
        return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                frame.bottom() - client.bottom()};
    }
    const QWindow* native = window.windowHandle();
    return native && window.isVisible() ? native->frameMargins() : QMargins();
}

QRect KQWindowFrame::GeometryOf(const QWidget& window)
{
    if (const std::optional<ShownPlace_t> shown = ShownPlaceOf(window))
        return shown->frame;
    return {PositionOf(window), window.size().grownBy(MarginsOf(window))};
}

QRect KQWindowFrame::TitleBarOf(const QWidget& window)
{
    // The frame and its margins from one answer of the window system, which may move the window between two.
    const std::optional<ShownPlace_t> shown = ShownPlaceOf(window);
    const QRect frame = shown ? shown->frame : GeometryOf(window);
    const int height = shown ? shown->client.top() - frame.top() : MarginsOf(window).top();
    return height > 0 ? QRect(frame.topLeft(), QSize(frame.width(), height)) : QRect();
}

QRect KQWindowFrame::KeptOnScreen(const QRect& frame, const QRect& titleBar)
{
    const QRect area = AvailableAreaFor(frame);
    const QRect kept = MovedInto(frame, area);
    if (!kept.intersects(titleBar))
        return kept;

    // Below the title bar, as far as the room there allows.
    QRect below = area;
    below.setTop(std::min(titleBar.bottom() + 1, area.bottom()));
    return MovedInto(kept, below);
}

void KQWindowFrame::SetGeometryOf(QWidget& window, const QRect& frame)
{
    const QRect client = frame.marginsRemoved(MarginsOf(window));
    // Qt sends nothing for the geometry that it takes the window to have, which may not be the one it has:
    // then it is first told of the one it has. The widget hears of both when the window manager answers.
    QWindow* native = window.windowHandle();
    const std::optional<ShownPlace_t> shown = ShownPlaceOf(window);
    if (shown && shown->client != client && (window.geometry() == client || native->geometry() == client)) {
        native->setGeometry(shown->client);
        native->setGeometry(client);
        return;
    }
    window.setGeometry(client);
}

bool KQWindowFrame::LearnShownPlace(QWidget& window)
{
    const std::optional<ShownPlace_t> shown = ShownPlaceOf(window);
    if (!shown)
        return !window.isVisible() || !CanAskTheWindowSystem();
    if (QWindow* native = window.windowHandle(); native->geometry() != shown->client)
        AskForPlace(*native);
    return true;
}

void KQWindowFrame::AdoptShownPlace(QWidget& window)
{
    if (const std::optional<ShownPlace_t> shown = ShownPlaceOf(window);
        shown && window.geometry() != shown->client)
        window.setGeometry(shown->client);
}

void KQWindowFrame::RenewWhenShownAgain(QWidget& window)
{
    // Qt creates the native window anew when the window is next shown. Elsewhere a window may be shown again
    // at once, and keeps its native window.
    if (QWindow* native = window.windowHandle();
        native && native->handle() && !window.isVisible() && CanAskTheWindowSystem())
        native->destroy();
}
