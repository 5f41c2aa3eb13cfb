/*
 * Finds, measures and closes windows of any process by talking to the X server directly. The three
 * public functions each open a connection for the length of the call and give 0, an empty
 * rectangle or false if that fails. Window ids belong to the server, so one found by FindShown()
 * stays usable in the later calls.
 */
#include "XWindows.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

/// xcb allocates its replies with malloc().
template <class T>
std::unique_ptr<T, decltype(&std::free)> Reply(T* reply)
{
    // A failed request gives a null reply, for which the deleter is not called, so callers need
    // only test the pointer.
    return {reply, &std::free};
}

/// A connection of the tour's own, apart from Qt's, as a window manager's would be.
class Connection_c
{
public:
    Connection_c() : m_pConnection(xcb_connect(nullptr, nullptr)) {}
    // xcb_connect() never returns null, and even a connection in error has to be disconnected.
    ~Connection_c() { xcb_disconnect(m_pConnection); }
    Q_DISABLE_COPY_MOVE(Connection_c)

    bool IsOpen() const { return !xcb_connection_has_error(m_pConnection); }
    operator xcb_connection_t*() const { return m_pConnection; }

    xcb_window_t Root() const { return xcb_setup_roots_iterator(xcb_get_setup(m_pConnection)).data->root; }

    xcb_atom_t Atom(const char* name) const
    {
        // The 0 asks the server to create the atom if it does not know the name yet.
        const auto reply = Reply(xcb_intern_atom_reply(
            m_pConnection, xcb_intern_atom(m_pConnection, 0, std::strlen(name), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    QString Title(xcb_window_t window) const
    {
        // The length is counted in units of four bytes, so up to 4096 bytes of the title are read.
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(m_pConnection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
        const auto reply = Reply(xcb_get_property_reply(m_pConnection, cookie, nullptr));
        if (!reply)
            return {};
        return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                 xcb_get_property_value_length(reply.get()));
    }

    bool IsShown(xcb_window_t window) const
    {
        const auto reply = Reply(xcb_get_window_attributes_reply(
            m_pConnection, xcb_get_window_attributes(m_pConnection, window), nullptr));
        return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    }

private:
    xcb_connection_t* m_pConnection;
};

} // namespace

namespace {

/// Searches below @p parent. A window manager puts each client window into a frame of its own, so a shown
/// client lies one level further down than on a display without one.
xcb_window_t FindShownBelow(const Connection_c& x, xcb_window_t parent, const QString& title, int depth)
{
    const auto tree = Reply(xcb_query_tree_reply(x, xcb_query_tree(x, parent), nullptr));
    // With a depth of 2, the children of the root are examined first and then theirs; the next
    // level stops here.
    if (!tree || depth == 0)
        return 0;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int index = 0; index < xcb_query_tree_children_length(tree.get()); ++index) {
        // A window is viewable only if all its ancestors are mapped, so skipping a hidden one
        // loses no shown window below it.
        if (!x.IsShown(children[index]))
            continue;
        if (x.Title(children[index]) == title)
            return children[index];
        if (const xcb_window_t found = FindShownBelow(x, children[index], title, depth - 1))
            return found;
    }
    return 0;
}

} // namespace

XWindows::Id XWindows::FindShown(const QString& title)
{
    const Connection_c x;
    if (!x.IsOpen())
        return 0;
    constexpr int frameDepth = 2;
    return FindShownBelow(x, x.Root(), title, frameDepth);
}

QRect XWindows::Geometry(Id window)
{
    const Connection_c x;
    if (!x.IsOpen())
        return {};
    const auto geometry = Reply(xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr));
    // The window's own position is relative to its parent, which may be a frame, so its corner is
    // translated to the root. A client at (5, 25) in a borderless frame at (100, 100) gives (105,
    // 125).
    const auto origin = Reply(
        xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, window, x.Root(), 0, 0), nullptr));
    if (!geometry || !origin)
        return {};
    return {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
}

// Sends the message by which a window manager asks a program to close a window, so the program can
// still tidy up. True means that the server accepted it, not that the window has closed; an id
// that no longer exists gives false.
bool XWindows::RequestClose(Id window)
{
    const Connection_c x;
    if (!x.IsOpen())
        return false;
    // Zeroed, so that the data fields not set below do not carry stray values.
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = x.Atom("WM_PROTOCOLS");
    message.data.data32[0] = x.Atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // Checked, so that the server has taken the message before the connection closes.
    const xcb_void_cookie_t sent = xcb_send_event_checked(x, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                          reinterpret_cast<const char*>(&message));
    const auto error = Reply(xcb_request_check(x, sent));
    return !error;
}
