#pragma once

#include <QRect>
#include <QString>

#include <cstdint>

/// What a window manager would do to the windows on the X server of DISPLAY: this display has none, so the
/// tour stands in for it. A window is known by its X id.
namespace XWindows {

using Id = std::uint32_t;

/// The shown top-level window of any client that has the title @p title; 0 if there is none.
Id FindShown(const QString& title);
/// Where @p window lies on the screen; empty if it is gone.
QRect Geometry(Id window);
/// Asks the window's client to close it, as the close button of a title bar does.
bool RequestClose(Id window);

} // namespace XWindows
