#pragma once

#include <QRect>
#include <QString>

#include <cstdint>

/// What the tour sees of the windows on the X server of DISPLAY, and asks of them, from outside the workbench
/// as a user's desktop does. A window is known by its X id.
namespace XWindows {

using Id = std::uint32_t;

/// The shown top-level window of any client that has the title @p title; 0 if there is none.
Id FindShown(const QString& title);
/// Where @p window lies on the screen; empty if it is gone.
QRect Geometry(Id window);
/// Asks the window's client to close it, as the close button of a title bar does.
bool RequestClose(Id window);

} // namespace XWindows
