#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <QRect>
#include <QWidget>
#include <QWindow>

/// Where top-level windows and their frames lie on the screens. The window manager draws the frame, so a
/// window learns its size only once it is shown; until then a frame counts as none.
namespace KQWindowFrame {

/// Where the frame of the top-level @p window lies on the screen. While the window is shown, the window
/// manager's frame is asked for: QWidget::pos() keeps the frame that the widget knew at its last move, so a
/// window that the window manager frames without moving it would be taken to have no frame.
inline QPoint PositionOf(const QWidget& window)
{
    const QWindow* native = window.windowHandle();
    return native && window.isVisible() ? native->framePosition() : window.pos();
}

/// The frame around the client area of the top-level @p window; none while it is not framed.
KQGUI_EXPORT QMargins MarginsOf(const QWidget& window);

/// The frame geometry of the top-level @p window, by the native window while it is shown.
KQGUI_EXPORT QRect GeometryOf(const QWidget& window);

/// The title bar of the framed top-level @p window: the frame above its client area, across its width.
/// Empty while the window is hidden or has no frame.
KQGUI_EXPORT QRect TitleBarOf(const QWidget& window);

/// Where a frame stored as @p frame goes on the screens of today, which may be fewer or smaller than those it
/// was stored on: on the available area of the screen that holds most of it (the primary screen when none
/// does), moved, and shrunk to that area where it is larger. When it would cover @p titleBar, it goes below
/// it, shrunk to the room that is left there if need be.
KQGUI_EXPORT QRect KeptOnScreen(const QRect& frame, const QRect& titleBar = {});

/// Gives the top-level @p window the frame geometry @p frame, by the frame that it has now.
KQGUI_EXPORT void SetGeometryOf(QWidget& window, const QRect& frame);

} // namespace KQWindowFrame
