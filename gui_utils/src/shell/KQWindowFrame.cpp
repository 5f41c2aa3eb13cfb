#include "KQWindowFrame.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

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

QMargins KQWindowFrame::MarginsOf(const QWidget& window)
{
    const QWindow* native = window.windowHandle();
    return native && window.isVisible() ? native->frameMargins() : QMargins();
}

QRect KQWindowFrame::GeometryOf(const QWidget& window)
{
    return {PositionOf(window), window.size().grownBy(MarginsOf(window))};
}

QRect KQWindowFrame::TitleBarOf(const QWidget& window)
{
    const QMargins margins = MarginsOf(window);
    const QRect frame = GeometryOf(window);
    return margins.top() > 0 ? QRect(frame.topLeft(), QSize(frame.width(), margins.top())) : QRect();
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
    window.setGeometry(frame.marginsRemoved(MarginsOf(window)));
}
