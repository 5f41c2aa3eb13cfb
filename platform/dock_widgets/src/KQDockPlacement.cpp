#include "KQDockPlacement.h"

#include <KQWindowFrame.h>

#include <QMainWindow>

#include <array>

namespace {

/// The main window that @p window is docked in; null while it floats.
QMainWindow* MainWindowOf(const QDockWidget& window)
{
    return qobject_cast<QMainWindow*>(window.window());
}

/// The screens may have changed since the geometry was stored. A window over the main window's title bar
/// would keep the user from moving the main window and from reaching its menus. A stored size of zero leaves
/// the window the size that it has. The window is placed by the size that it takes, which is never below its
/// minimum, so that what it stores next comes back unchanged.
void Float(QDockWidget& window, const QRect& geometry)
{
    window.setFloating(true);
    if (!geometry.isEmpty())
        window.resize(geometry.size());
    const QWidget* mainWindow = window.parentWidget();
    const QRect titleBar = mainWindow ? KQWindowFrame::TitleBarOf(*mainWindow) : QRect();
    const QMargins frame = KQWindowFrame::MarginsOf(window);
    const QRect kept =
        KQWindowFrame::KeptOnScreen({geometry.topLeft(), window.size().grownBy(frame)}, titleBar);
    if (window.isVisible()) {
        KQWindowFrame::SetGeometryOf(window, kept);
        return;
    }
    window.move(kept.topLeft());
    window.resize(kept.size().shrunkBy(frame));
}

void Dock(QDockWidget& window, Qt::DockWidgetArea area)
{
    window.setFloating(false);
    // Adding it again where it is would lose its size and its place among its neighbours.
    QMainWindow* mainWindow = MainWindowOf(window);
    if (mainWindow && mainWindow->dockWidgetArea(&window) != area)
        mainWindow->addDockWidget(area, &window);
}

std::optional<Qt::DockWidgetArea> ToArea(int number)
{
    for (const auto area : {Qt::NoDockWidgetArea, Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea,
                            Qt::TopDockWidgetArea, Qt::BottomDockWidgetArea}) {
        if (number == area)
            return area;
    }
    return std::nullopt;
}

} // namespace

namespace KQDockPlacement {

Data Of(QDockWidget& window)
{
    if (const QMainWindow* mainWindow = MainWindowOf(window))
        return {!window.isHidden(), {}, mainWindow->dockWidgetArea(&window)};
    return {!window.isHidden(), {KQWindowFrame::PositionOf(window), window.size()}, Qt::NoDockWidgetArea};
}

void Apply(const Data& data, QDockWidget& window)
{
    if (data.area == Qt::NoDockWidgetArea)
        Float(window, data.geometry);
    else
        Dock(window, data.area);
}

QString ToText(const Data& data)
{
    const QRect& rect = data.geometry;
    return QString::asprintf("%d,%d,%d,%d,%d,%d", data.visible, data.area, rect.x(), rect.y(), rect.width(),
                             rect.height());
}

std::optional<Data> FromText(const QString& text)
{
    // No screen needs more than 16 bits, and sums of such coordinates cannot overflow.
    std::array<short, 6> numbers{};
    for (int i = 0; i < int(numbers.size()); ++i) {
        bool isNumber = false;
        numbers[i] = text.section(u',', i, i).toShort(&isNumber);
        if (!isNumber)
            return std::nullopt;
    }

    const auto [visible, areaNumber, x, y, width, height] = numbers;
    const std::optional<Qt::DockWidgetArea> area = ToArea(areaNumber);
    if (!area || width < 0 || height < 0)
        return std::nullopt;
    return Data{visible != 0, {x, y, width, height}, *area};
}

} // namespace KQDockPlacement
