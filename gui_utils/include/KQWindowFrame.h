#pragma once

#include <QWidget>
#include <QWindow>

namespace KQWindowFrame {

/// Where the frame of the top-level @p window lies on the screen. While the window is shown, the window
/// manager's frame is asked for: QWidget::pos() keeps the frame that the widget knew at its last move, so a
/// window that the window manager frames without moving it would be taken to have no frame.
inline QPoint PositionOf(const QWidget& window)
{
    const QWindow* native = window.windowHandle();
    return native && window.isVisible() ? native->framePosition() : window.pos();
}

} // namespace KQWindowFrame
