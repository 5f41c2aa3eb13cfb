/*
 * Works the triangle colour chooser by mouse and keyboard and checks its colour, its signals and
 * its painted pixels. Points are given by angle and distance from the centre: the outer band is
 * the hue ring, and inside it lies a triangle with the pure hue, white and black at its corners,
 * clockwise in that order. The place of the press decides whether a drag belongs to the ring or to
 * the triangle. Tests set their starting colour with UpdateColor, which does not signal, so the
 * spy counts only what follows.
 */
#include "KQQtColorTriangle.h"
#include "WidgetKitTest.h"

#include <KQVirtualDisplay.h>

namespace {

using KQTest::IsColour;

// Makes the fill routine callable with coordinates of a test's own choosing.
struct OpenTriangle_c : KQQtColorTriangle
{
    using KQQtColorTriangle::drawTrigon;
};

/// A red triangle with a ring of radius 200. Its corners lie 160 pixels from the centre, red at the top.
class ColorTriangle : public KQTest::HarnessTest_c
{
protected:
    ColorTriangle()
    {
        triangle.UpdateColor(Qt::red);
        KQTest::ShowAt(triangle, {401, 401});
    }

    /// The point at @p distance from the centre, @p degrees clockwise from the top.
    QPoint At(double degrees, double distance) const
    {
        // QLineF counts angles anticlockwise from three o'clock, hence 90 - degrees: 120 becomes
        // -30, which is lower right. Starting from the contents rectangle lets the points follow
        // the margins.
        return triangle.contentsRect().center() + QLineF::fromPolar(distance, 90 - degrees).p2().toPoint();
    }

    QColor ColourAfterClick(const QPoint& point)
    {
        QTest::mouseClick(&triangle, Qt::LeftButton, {}, point);
        return triangle.color();
    }

    QRgb PixelAt(const QPoint& point) { return triangle.grab().toImage().pixel(point); }

    OpenTriangle_c triangle;
    QSignalSpy changes{&triangle, &KQQtColorTriangle::colorChanged};
};

TEST_F(ColorTriangle, OnlySetColorWithANewColourSignals)
{
    EXPECT_EQ(KQQtColorTriangle().color(), QColor::fromHsv(76, 184, 206));
    triangle.UpdateColor(Qt::green);
    // Silent because green is already the colour; the call before it is silent because UpdateColor
    // never signals here.
    triangle.setColor(Qt::green);
    triangle.setColor(Qt::blue);
    EXPECT_THAT(changes, testing::ElementsAre(QVariantList{QColor(Qt::blue)}));
}

TEST_F(ColorTriangle, RingChoosesTheHueThatItShows)
{
    triangle.UpdateColor(QColor::fromHsv(10, 100, 200));
    for (const int hue : {0, 36, 90, 180, 252}) {
        const QPoint point = At(hue, 180);
        // Read before the click, which moves the ring's marker to this point. The hues are at
        // least 36 degrees apart, so the previous marker does not cover it either.
        const QRgb shown = PixelAt(point);
        changes.clear();
        const QColor chosen = ColourAfterClick(point);
        EXPECT_NEAR(chosen.hsvHue(), hue, 1);
        // The ring shows full colours, but choosing from it changes only the hue; saturation 100
        // and value 200 stay.
        EXPECT_EQ(chosen, QColor::fromHsv(chosen.hsvHue(), 100, 200));
        EXPECT_THAT(shown, IsColour(QColor::fromHsv(hue, 255, 255), 4)) << hue;
        // A click on the ring signals on the press and again on the release; the press alone,
        // further down, signals once.
        EXPECT_EQ(changes.size(), 2);
    }

    changes.clear();
    QTest::mouseClick(&triangle, Qt::RightButton, {}, At(10, 180));
    QTest::mousePress(&triangle, Qt::LeftButton, {}, At(252, 180));
    EXPECT_EQ(changes.size(), 1);
    // The drag stays with the ring wherever the pointer goes.
    QTest::mouseMove(&triangle, At(270, 20));
    // The angle is still 270, so this move changes no hue and adds no signal.
    QTest::mouseMove(&triangle, At(270, 40));
    EXPECT_EQ(triangle.color(), QColor::fromHsv(270, 100, 200));
    EXPECT_EQ(changes.size(), 2);
}

TEST_F(ColorTriangle, TriangleChoosesTheColourThatItShowsWhateverTheMargins)
{
    // The second margins leave a square of 251 by 251 pixels off the widget's centre. The points
    // below stay within 80 pixels of the new centre, still inside the smaller triangle.
    for (const QMargins& margins : {QMargins(), QMargins(150, 100, 0, 50)}) {
        triangle.setContentsMargins(margins);
        EXPECT_THAT(ColourAfterClick(At(0, 0)), IsColour(qRgb(170, 85, 85), 1));
        for (const QPoint& point : {At(0, 70), At(125, 60), At(235, 80), At(180, 30)}) {
            const QRgb shown = PixelAt(point);
            EXPECT_THAT(ColourAfterClick(point), IsColour(shown, 1));
        }
    }
}

TEST_F(ColorTriangle, DragOutsideTheTriangleStaysOnItsEdgeAndKeepsTheHue)
{
    const std::pair<QPoint, QColor> cases[] = {
        {At(0, 300), QColor::fromHsv(0, 255, 255)},
        {At(130, 300), QColor::fromHsv(0, 0, 255)},
        {At(230, 300), QColor::fromHsv(0, 0, 0)},
        {At(180, 300), QColor::fromHsv(0, 0, 127)},
    };
    // Inside the ring but outside the triangle, so it starts a triangle drag. The nearest point is
    // the middle of the edge between red and black, which is half red, 127.
    QTest::mousePress(&triangle, Qt::LeftButton, {}, At(300, 150));
    EXPECT_THAT(triangle.color(), IsColour(qRgb(127, 0, 0), 1));
    for (const auto& [point, colour] : cases) {
        QTest::mouseMove(&triangle, point);
        // White, black and grey are expected with hue 0, whereas a plain grey QColor has no hue:
        // the hue must survive a drag to zero saturation.
        EXPECT_EQ(triangle.color(), colour);
    }
}

TEST_F(ColorTriangle, MarkersSurroundTheColourAndAGreyLeavesTheTriangleTurned)
{
    // Half the value and half the saturation lie halfway from the black corner to the opposite edge.
    triangle.UpdateColor(QColor::fromHsv(240, 128, 128));
    const QPoint onMarker(8, 0);
    EXPECT_THAT(PixelAt(At(120, 40)), IsColour(triangle.color(), 2));
    EXPECT_THAT(PixelAt(At(120, 40) + onMarker), IsColour(Qt::white, 0));
    EXPECT_THAT(PixelAt(At(240, 180) + onMarker), IsColour(Qt::white, 0));

    // A grey has no hue, so the triangle stays turned to 240 and its corner there is still blue.
    // The key press then raises saturation from 0 to 5 with that remembered hue.
    triangle.UpdateColor(QColor(200, 200, 200));
    EXPECT_THAT(PixelAt(At(240, 155)), IsColour(Qt::blue, 8));
    QTest::keyClick(&triangle, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(triangle.color(), QColor::fromHsv(240, 5, 200));
}

TEST_F(ColorTriangle, KeysStepAndWrapOrStopAtTheEnds)
{
    // Left and Right step the hue by 1 and wrap between 0 and 359. Up and Down change the value by
    // 5, or the saturation with Shift, and stop at the ends: 252 + 5 gives 255, and 3 - 5 gives 0.
    const auto hsv = [](int h, int s, int v) { return QColor::fromHsv(h, s, v); };
    const struct
    {
        QColor from;
        QKeyCombination key;
        QColor to;
    } cases[] = {
        {hsv(0, 9, 9), Qt::Key_Left, hsv(359, 9, 9)},
        {hsv(359, 9, 9), Qt::Key_Right, hsv(0, 9, 9)},
        {hsv(7, 9, 9), Qt::Key_Up, hsv(7, 9, 4)},
        {hsv(7, 9, 252), Qt::Key_Down, hsv(7, 9, 255)},
        {hsv(7, 3, 9), Qt::SHIFT | Qt::Key_Up, hsv(7, 0, 9)},
        {hsv(7, 9, 9), Qt::Key_A, hsv(7, 9, 9)},
    };
    for (const auto& c : cases) {
        triangle.UpdateColor(c.from);
        QTest::keyClick(&triangle, c.key.key(), c.key.keyboardModifiers());
        EXPECT_EQ(triangle.color(), c.to);
    }
    // Five of the six keys change the colour; the letter does nothing, and UpdateColor adds no
    // signal.
    EXPECT_EQ(changes.size(), 5);
}

TEST_F(ColorTriangle, RingFollowsTheSizeAndThePalette)
{
    triangle.resize(201, 201);
    EXPECT_THAT(PixelAt(At(180, 90)), IsColour(Qt::cyan, 4));
    QPalette palette;
    palette.setColor(QPalette::Mid, Qt::darkGreen);
    triangle.setPalette(palette);
    // The corner lies outside the ring and shows the palette's Mid colour, so a new palette must
    // cause the background to be painted again.
    EXPECT_THAT(PixelAt({1, 1}), IsColour(Qt::darkGreen, 0));
}

TEST_F(ColorTriangle, SurvivesHavingNoRoom)
{
    // A margin of 500 turns the contents rectangle inside out, and sides of 0 to 3 leave hardly a
    // radius. Painting and dragging must still yield a valid colour.
    for (const int margin : {0, 500}) {
        for (const int side : {0, 1, 2, 3}) {
            triangle.setContentsMargins(QMargins() + margin);
            triangle.resize(side, side);
            triangle.grab();
            QTest::mousePress(&triangle, Qt::LeftButton);
            QTest::mouseMove(&triangle, {5, 5});
            QTest::mouseRelease(&triangle, Qt::LeftButton);
            EXPECT_TRUE(triangle.color().isValid());
        }
    }
}

TEST_F(ColorTriangle, FillWritesNothingOutsideItsImage)
{
    QImage canvas(30, 30, QImage::Format_RGB32);
    canvas.fill(Qt::green);
    // The image wraps the middle of the canvas without copying, using the canvas's line length. A
    // write beyond its edge therefore lands in the canvas, where it shows as a pixel that is no
    // longer green.
    QImage window(canvas.scanLine(10) + 10 * sizeof(QRgb), 10, 10, canvas.bytesPerLine(), canvas.format());
    // The corners lie far beyond the range of int, and the triangle covers the window completely,
    // so clipping has to happen before coordinates become pixel indexes.
    triangle.drawTrigon(&window, {5, -1e12}, {-1e12, 1e12}, {1e12, 1e12}, Qt::red);

    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(canvas.pixelColor(x, y) != Qt::green, QRect(10, 10, 10, 10).contains(x, y))
                << x << ' ' << y;
    }
}

} // namespace
