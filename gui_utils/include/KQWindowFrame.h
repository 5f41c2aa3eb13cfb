#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <QRect>
#include <QWidget>
#include <QWindow>

/// Where top-level windows and their frames lie on the screens. The window manager draws the frame, so a
/// window learns its size only once it is shown; until then a frame counts as none.
namespace KQWindowFrame {

/// Where the frame of the top-level @p window lies on the screen. While the window is shown, the window
/// system is asked where it shows the frame (see LearnShownPlace()); until then, where Qt places it.
KQGUI_EXPORT QPoint PositionOf(const QWidget& window);

/// The frame around the client area of the top-level @p window, by the window system while the window is
/// shown; none while it is not framed.
KQGUI_EXPORT QMargins MarginsOf(const QWidget& window);

/// The frame geometry of the top-level @p window, by the window system while it is shown.
KQGUI_EXPORT QRect GeometryOf(const QWidget& window);

/// The title bar of the framed top-level @p window: the frame above its client area, across its width.
/// Empty while the window is hidden or has no frame.
KQGUI_EXPORT QRect TitleBarOf(const QWidget& window);

/// Where a frame stored as @p frame goes on the screens of today, which may be fewer or smaller than those it
/// was stored on: on the available area of the screen that holds most of it (the primary screen when none
/// does), moved, and shrunk to that area where it is larger. When it would cover @p titleBar, it goes below
/// it, shrunk to the room that is left there if need be.
KQGUI_EXPORT QRect KeptOnScreen(const QRect& frame, const QRect& titleBar = {});

/// Gives the top-level @p window the frame geometry @p frame, by the frame that it has now, also when Qt
/// takes the window to be there already (see LearnShownPlace()).
KQGUI_EXPORT void SetGeometryOf(QWidget& window, const QRect& frame);

/// Has Qt learn where the window system shows the top-level @p window, when Qt takes it to be elsewhere. A
/// window manager that frames a window in several steps may have Qt read the window's place between two of
/// them, and then say no more: Qt keeps the place where the frame was on its way, and would save that place,
/// place menus by it, and take a move to where the window is for one to where it is not. The window manager
/// is asked to tell the window where it is, which moves nothing, and Qt hears of it with its answer. Call it
/// when the window is exposed after it is shown; it costs a few round trips to the window system. Qt may
/// report a window exposed before the window manager shows its frame: then the place is not known yet, and
/// this returns false, to be called again at the next exposure.
KQGUI_EXPORT bool LearnShownPlace(QWidget& window);

/// Gives the shown top-level @p window, at once, the geometry with which the window system shows it, so that
/// what Qt saves of it (a main window's layout holds its floating docks) is where the user sees it. For a
/// window that does not fill the screen and has no move on its way, as when a layout is saved.
KQGUI_EXPORT void AdoptShownPlace(QWidget& window);

/// Has the hidden top-level @p window shown again in a new native window where the window system needs that:
/// under X11 a window that was hidden may be shown again only once the window manager has withdrawn it, and
/// a request to show it that comes earlier may be lost, leaving the window unseen while Qt takes it to be
/// shown. Call it when Qt hides a window and shows it again at once, as it does with a main window's
/// floating docks when it restores their layout.
KQGUI_EXPORT void RenewWhenShownAgain(QWidget& window);

} // namespace KQWindowFrame
