#pragma once

#include "KQDnDWidgetFactory.h"

/// Where a dock window stands: taken from a window, given to one, and kept as a text.
namespace KQDockPlacement {

using Data = KQDnDWidgetFactory_c::KQWindowData_t;

Data Of(QDockWidget& window);
/// Docks or floats the window, and leaves its visibility alone.
void Apply(const Data& data, QDockWidget& window);

/// Visible flag, dock area, x, y, width and height, joined by commas.
QString ToText(const Data& data);
std::optional<Data> FromText(const QString& text);

} // namespace KQDockPlacement
