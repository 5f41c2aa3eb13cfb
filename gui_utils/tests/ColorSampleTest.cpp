/*
 * Compares the pixels of the colour swatch with computed ones: components are clamped to 0..1, and
 * a translucent colour is blended over a checkerboard with squares of 8 pixels.
 */
#include "KQGLColorSample.h"

#include <KQTest.h>
#include <KQVirtualDisplay.h>

#include <QApplication>
#include <QTest>

namespace {

// The display must exist before the application connects to it; a base is constructed before the
// members.
class ColorSample : protected KQTest::VirtualDisplay_c, public testing::Test
{
protected:
    ColorSample()
    {
        swatch.resize(64, 100);
        swatch.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&swatch));
    }

    KQTest::Arguments_c arguments;
    QApplication app{arguments.count, arguments.Values()};
    KQGLColorSample_c swatch;
};

TEST_F(ColorSample, AnOpaqueColourReachesTheScreenAndFillsTheStrip)
{
    swatch.SetColor({2, 0.2F, -1, 1});

    QImage expected(64, 16, QImage::Format_RGB32);
    expected.fill(qRgb(255, 51, 0));
    EXPECT_TRUE(KQTest::WaitFor([&] { return KQTest::GrabFromScreen(swatch) == expected; }));
}

TEST_F(ColorSample, ATranslucentColourLiesOverACheckerboardThatKeepsItsScale)
{
    swatch.SetColor({1, 0, 0, 0.2F});
    // At opacity 0.2 a square keeps four fifths of its brightness: grey 192 gives 154, plus 51 in
    // red, and white gives 204, plus 51 in red.
    const QRgb overGrey = qRgb(205, 154, 154);
    const QRgb overWhite = qRgb(255, 204, 204);

    for (const int width : {64, 101}) {
        swatch.resize(width, 16);
        ASSERT_TRUE(KQTest::WaitFor([&] { return swatch.grabFramebuffer().width() == width; }));
        const QImage image = swatch.grabFramebuffer();
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < width; ++x)
                ASSERT_THAT(image.pixel(x, y),
                            KQTest::IsColour(x / 8 % 2 == y / 8 ? overGrey : overWhite, 1));
        }
    }
}

} // namespace
