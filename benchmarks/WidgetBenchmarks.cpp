/*
 * Times two widgets under synthetic input: a slider dragged in small steps, against Qt's own, and
 * a colour triangle repainted after a colour change, against the same triangle after a resize.
 * Both show their widget before the loop, so that the first painting is not timed.
 */
#include "KQBenchmark.h"

#include <KQQSliderF.h>
#include <KQQtColorTriangle.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSlider>

namespace {

void Show(QWidget& widget, const QSize& size)
{
    widget.resize(size);
    widget.show();
    QApplication::processEvents();
}

void SendMouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button, int x)
{
    const QPointF point(x, widget.height() / 2.0);
    // The left button is held in every event, so moves count as dragging. A move itself names no
    // button, as Qt expects.
    QMouseEvent event(type, point, point, button, Qt::LeftButton, {});
    QApplication::sendEvent(&widget, &event);
}

template <class Widget>
struct PaintCounter_c : Widget
{
    using Widget::Widget;

    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        Widget::paintEvent(event);
    }

    int paints = 0;
};

/// Each step moves the handle by a pixel or more, and is painted before the next.
template <class Slider>
void DragSlider(benchmark::State& state)
{
    constexpr int steps = 10'000;
    constexpr int length = 400;
    const KQBench::Harness_c harness;
    PaintCounter_c<Slider> slider(Qt::Horizontal);
    slider.setRange(0, steps);
    Show(slider, {length + 30, slider.sizeHint().height()});
    SendMouse(slider, QEvent::MouseButtonPress, Qt::LeftButton, 5);

    for (auto _ : state) {
        for (int step = 0; step < steps; ++step) {
            // The pointer runs from 10 to 409 and then jumps back to 10, so no two moves in a row
            // share a position.
            SendMouse(slider, QEvent::MouseMove, Qt::NoButton, 10 + step % length);
            // Delivers the posted repaint now; otherwise Qt would merge the repaints of many steps
            // into one.
            QApplication::sendPostedEvents();
        }
    }
    if (slider.paints < steps * state.iterations())
        state.SkipWithError("Not every step was painted.");
}

const KQBench::Pair_c sliderDrag("slider_drag", DragSlider<KQQSliderF>, DragSlider<QSlider>);

/// Times the repaint alone that follows each @p change.
void RepaintTriangle(benchmark::State& state, void (*change)(KQQtColorTriangle&))
{
    const KQBench::Harness_c harness;
    QWidget window;
    KQQtColorTriangle triangle(&window);
    triangle.resize(400, 400);
    Show(window, triangle.size());

    for (auto _ : state) {
        state.PauseTiming();
        // The change is made while the clock stands still, and repaint() then paints at once
        // instead of posting an event.
        change(triangle);
        state.ResumeTiming();
        triangle.repaint();
    }
}

void RepaintAfterColourChange(benchmark::State& state)
{
    RepaintTriangle(state, [](KQQtColorTriangle& triangle) {
        // Hue 359 wraps to 0, and the -1 that Qt gives for a colour without hue also becomes 0.
        triangle.setColor(QColor::fromHsv((triangle.color().hsvHue() + 1) % 360, 200, 200));
    });
}

void RepaintAfterResize(benchmark::State& state)
{
    RepaintTriangle(state, [](KQQtColorTriangle& triangle) {
        // Qt ignores a resize to the current size, so the detour over 399 makes a real change and
        // still ends at the same area to paint.
        triangle.resize(399, 399);
        triangle.resize(400, 400);
    });
}

const KQBench::Pair_c trianglePaint("triangle_paint", RepaintAfterColourChange, RepaintAfterResize);

} // namespace
