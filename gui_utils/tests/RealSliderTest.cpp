/*
 * Drives a KQQSliderF with synthetic mouse, key and wheel events and compares its values, signals
 * and pictures with what is expected. The fixture gives the slider a width at which the handle
 * travels exactly 200 pixels, so in the initial range of 0 to 1 a pixel is worth 0.005. Signals
 * are written down as text in one list, and reading the list empties it, so an expectation covers
 * only what happened since the last reading. Mouse positions are worked out from the handle's own
 * geometry, which keeps the numbers independent of the style's handle size.
 */
#include "KQQSliderF.h"
#include "WidgetKitTest.h"

#include <QProxyStyle>
#include <QSlider>
#include <QStyleOptionSlider>

#include <cmath>
#include <limits>
#include <utility>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A style whose sliders stop paging at the pointer, and let go of a handle that is dragged far away.
struct StrictStyle_c : QProxyStyle
{
    StrictStyle_c() : QProxyStyle("fusion") {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        // Thirty pixels is small enough for a test to stray beyond, and large enough that drags
        // along the groove are unaffected.
        return metric == PM_MaximumDragDistance ? 30 : QProxyStyle::pixelMetric(metric, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        return hint == SH_Slider_StopMouseOverSlider ? 1 : QProxyStyle::styleHint(hint, option, widget, data);
    }
};

struct OpenSlider_c : KQQSliderF
{
    using KQQSliderF::KQQSliderF;
    using KQQSliderF::repeatAction;

    QRect Handle() const
    {
        // The rectangle comes from the same style option that painting uses, so it shows where the
        // user sees the handle, not where the value says it should be.
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    }
};

/// Gives whether the slider kept the event.
bool TurnWheel(QWidget& slider, int notches, Qt::KeyboardModifiers modifiers = {})
{
    // Qt counts a wheel notch as 120 units of angle, and positive means away from the user.
    QWheelEvent event({1, 1}, {}, {}, {0, 120 * notches}, {}, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&slider, &event);
    return event.isAccepted();
}

/// A horizontal slider whose handle travels 200 pixels.
class RealSlider : public KQTest::HarnessTest_c
{
protected:
    RealSlider()
    {
        slider.setStyle(&style);
        // The style must be set first, because the handle's width depends on it. The travel is the
        // widget's width less that of the handle, which leaves 200.
        KQTest::ShowAt(slider, {200 + slider.Handle().width(), 30});
        // Joins a signal's name and arguments into one string, such as "range 5 5". The lambda is
        // generic, so each connection wraps it in a std::function that fixes the argument types
        // for connect.
        const auto note = [this](const char* name) {
            return [this, name](auto... values) {
                heard << QStringList{name, QString::number(values)...}.join(' ');
            };
        };
        QObject::connect(&slider, &KQQSliderF::valueChanged, std::function<void(double)>(note("value")));
        QObject::connect(&slider, &KQQSliderF::sliderMoved, std::function<void(double)>(note("moved")));
        QObject::connect(&slider, &KQQSliderF::rangeChanged,
                         std::function<void(double, double)>(note("range")));
        QObject::connect(&slider, &KQQSliderF::actionTriggered, std::function<void(int)>(note("action")));
        QObject::connect(&slider, &KQQSliderF::sliderPressed, std::function<void()>(note("pressed")));
        QObject::connect(&slider, &KQQSliderF::sliderReleased, std::function<void()>(note("released")));
    }

    QStringList TakeSignals() { return std::exchange(heard, {}); }
    /// Where the middle of the handle is after @p pixels of travel.
    QPoint At(int pixels) const
    {
        // Halving the width less one is how QRect::center rounds, so a press at At(n) hits the
        // exact centre of a handle whose left edge is at n.
        return {pixels + (slider.Handle().width() - 1) / 2, slider.Handle().center().y()};
    }

    // Declared before the slider so that it is destroyed after it: setStyle does not take
    // ownership.
    StrictStyle_c style;
    OpenSlider_c slider{Qt::Horizontal};
    QStringList heard;
};

TEST_F(RealSlider, RangeAndValueStayConsistent)
{
    // A maximum below the minimum is raised to it, giving 5 to 5, and the value 0 is then pulled
    // up to 5. The range is announced before the value.
    slider.setRange(5, 2);
    EXPECT_THAT(TakeSignals(), ElementsAre("range 5 5", "value 5"));
    // Setting one bound beyond the other drags the other along, here to -1 and -1. Later 9 is
    // clamped to 3, and setting 3 again is silent.
    slider.setMaximum(-1);
    slider.setMaximum(3);
    slider.setValue(9);
    slider.setValue(3);
    EXPECT_THAT(TakeSignals(), ElementsAre("range -1 -1", "value -1", "range -1 3", "value 3"));

    // Bounds that are not finite leave the range alone and emit nothing, while a NaN value falls
    // back to the minimum, -1.
    slider.setRange(NAN, 1);
    slider.setMaximum(INFINITY);
    slider.setValue(NAN);
    EXPECT_THAT(TakeSignals(), ElementsAre("value -1"));

    // A tiny value has to survive exactly, neither rounded nor taken for zero.
    slider.setProperty("value", 1e-12);
    EXPECT_EQ(slider.value(), 1e-12);
}

TEST_F(RealSlider, KeysStepAndFollowTheirOwnInversion)
{
    // Expected values after one key press from 5. Inverted appearance swaps only Left and Right;
    // inverted controls swap Up with Down and the two page keys. Home and End ignore both, and a
    // page is worth 2 here.
    const struct
    {
        Qt::Key key;
        double plain, appearanceInverted, controlsInverted;
    } cases[] = {
        {Qt::Key_Right, 5.25, 4.75, 5.25}, {Qt::Key_Left, 4.75, 5.25, 4.75}, {Qt::Key_Up, 5.25, 5.25, 4.75},
        {Qt::Key_Down, 4.75, 4.75, 5.25},  {Qt::Key_PageUp, 7, 7, 3},        {Qt::Key_PageDown, 3, 3, 7},
        {Qt::Key_Home, 0, 0, 0},           {Qt::Key_End, 10, 10, 10},        {Qt::Key_A, 5, 5, 5},
    };
    slider.setRange(0, 10);
    // Only the size of the step counts: Right still goes up, to 5.25.
    slider.setSingleStep(-0.25);
    const auto valueAfter = [&](Qt::Key key, bool appearance, bool controls) {
        slider.setInvertedAppearance(appearance);
        slider.setInvertedControls(controls);
        slider.setValue(5);
        QTest::keyClick(&slider, key);
        return slider.value();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        EXPECT_EQ(valueAfter(c.key, false, false), c.plain);
        EXPECT_EQ(valueAfter(c.key, true, false), c.appearanceInverted);
        EXPECT_EQ(valueAfter(c.key, false, true), c.controlsInverted);
    }
}

TEST_F(RealSlider, WheelTurnsAddUpToAWholeUnitInEitherDirection)
{
    // Three lines of 0.01 make 0.03 a notch. After 33 notches 0.99 is pending and nothing has
    // moved; the 34th brings it to 1.02, which is applied in full.
    QApplication::setWheelScrollLines(3);
    slider.setRange(-5, 5);
    slider.setSingleStep(0.01);
    for (const bool inverted : {false, true}) {
        slider.setInvertedControls(inverted);
        slider.setValue(0);
        for (int notch = 0; notch < 33; ++notch)
            TurnWheel(slider, 1);
        EXPECT_EQ(slider.value(), 0);
        EXPECT_TRUE(TurnWheel(slider, 1));
        EXPECT_NEAR(slider.value(), inverted ? -1.02 : 1.02, 1e-9);
    }
}

TEST_F(RealSlider, WheelPagesWithAModifierAndDropsWhatItCannotUse)
{
    slider.setRange(0, 2);
    slider.setSingleStep(0.2);
    KQQSliderF other;
    other.setSingleStep(0.2);
    // At three lines a notch, each turn is worth 0.6. A turn over another slider discards what was
    // pending, so neither the two turns on the first slider nor the sum over both ever reaches a
    // whole unit.
    TurnWheel(slider, 1);
    TurnWheel(other, 1);
    TurnWheel(slider, 1);
    EXPECT_EQ(slider.value() + other.value(), 0);

    EXPECT_TRUE(TurnWheel(slider, 1, Qt::ControlModifier));
    EXPECT_EQ(slider.value(), 2);
    // At the maximum there is nowhere to go, so the event is refused and Qt can offer it to the
    // parent.
    EXPECT_FALSE(TurnWheel(slider, 1, Qt::ShiftModifier));
    EXPECT_EQ(slider.sliderPosition(), 2);
}

TEST_F(RealSlider, DraggedHandleFollowsThePointerAndSnapsBackWhenItStrays)
{
    slider.setValue(0.25);
    TakeSignals();
    const QPoint offCentre(3, 0);
    // The handle is gripped three pixels off its centre, and that offset must be kept: 151 pixels
    // of travel give 151 / 200 = 0.755, with no jump at the first move.
    QTest::mousePress(&slider, Qt::LeftButton, {}, At(50) + offCentre);
    QTest::mouseMove(&slider, At(151) + offCentre);
    EXPECT_THAT(TakeSignals(), ElementsAre("pressed", "moved 0.755", "action 7", "value 0.755"));
    EXPECT_EQ(slider.Handle().x(), 151);

    // A hundred pixels below the groove exceeds the style's limit of 30, so the value from before
    // the press returns. The drag itself goes on, and coming back at 220 pixels clamps to the
    // maximum.
    QTest::mouseMove(&slider, At(151) + QPoint(0, 100));
    EXPECT_EQ(slider.value(), 0.25);
    QTest::mouseMove(&slider, At(220));
    EXPECT_EQ(slider.value(), 1);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, At(220));
    EXPECT_FALSE(slider.isSliderDown());
}

TEST_F(RealSlider, WithoutTrackingTheValueWaitsForTheReleaseOrForDisabling)
{
    slider.setTracking(false);
    QTest::mousePress(&slider, Qt::LeftButton, {}, At(0));
    QTest::mouseMove(&slider, At(100));
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, At(100));
    // The position is reported during the drag, but the action and the value follow only after the
    // release.
    EXPECT_THAT(TakeSignals(), ElementsAre("pressed", "moved 0.5", "released", "action 7", "value 0.5"));

    QTest::mousePress(&slider, Qt::LeftButton, {}, At(100));
    QTest::mouseMove(&slider, At(150));
    // Disabling ends the drag as a release would, committing 0.75. The move to 20 after enabling
    // again must therefore leave no trace.
    slider.setEnabled(false);
    slider.setEnabled(true);
    QTest::mouseMove(&slider, At(20));
    EXPECT_THAT(TakeSignals(), ElementsAre("pressed", "moved 0.75", "released", "action 7", "value 0.75"));
}

TEST_F(RealSlider, HeldGroovePressPagesUpToThePointer)
{
    slider.setPageStep(0.125);
    QTest::mousePress(&slider, Qt::LeftButton, {}, At(160));
    EXPECT_THAT(TakeSignals(), ElementsAre("action 3", "value 0.125"));
    // The repeats come from a timer, so the event loop has to run until the slider gives up
    // repeating by itself.
    ASSERT_TRUE(KQTest::WaitFor([&] { return slider.repeatAction() == KQQSliderF::SliderNoAction; }));
    // The pointer is at 160 / 200 = 0.8. From 0.5 the slider goes straight there instead of paging
    // on to 0.625.
    EXPECT_THAT(TakeSignals().filter("value"),
                ElementsAre("value 0.25", "value 0.375", "value 0.5", "value 0.8"));
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, At(160));

    // A short click pages once, from 0.8 to 0.675, and the release cancels the repeat.
    QTest::mouseClick(&slider, Qt::LeftButton, {}, At(10));
    EXPECT_DOUBLE_EQ(slider.value(), 0.675);
    EXPECT_EQ(slider.repeatAction(), KQQSliderF::SliderNoAction);
}

TEST_F(RealSlider, PressIsIgnoredWithASecondButtonOrAnEmptyRange)
{
    QTest::mousePress(&slider, Qt::RightButton, {}, At(0));
    QTest::mouseClick(&slider, Qt::LeftButton, {}, At(0));
    QTest::mouseRelease(&slider, Qt::RightButton, {}, At(0));
    EXPECT_THAT(TakeSignals(), IsEmpty());

    // The value is already 0, so only the range is announced, and the click adds nothing.
    slider.setRange(0, 0);
    QTest::mouseClick(&slider, Qt::LeftButton, {}, At(0));
    EXPECT_THAT(TakeSignals(), ElementsAre("range 0 0"));
}

TEST_F(RealSlider, HandleJumpsUnderThePointerInTinyAndHugeRanges)
{
    const double largest = std::numeric_limits<double>::max();
    slider.setTickPosition(KQQSliderF::TicksBelow);
    // With the largest double, maximum minus minimum overflows to infinity, so positions cannot be
    // computed from that plain difference. At 150 of 200 pixels the value is three quarters of the
    // way from -bound to bound, which is bound / 2.
    for (const double bound : {1e-9, largest}) {
        slider.setRange(-bound, bound);
        QTest::mouseClick(&slider, Qt::MiddleButton, {}, At(150));
        EXPECT_DOUBLE_EQ(slider.value(), bound / 2);
        EXPECT_EQ(slider.Handle().x(), 150);
        // Paints at once, so the ticks are drawn for these extreme ranges too.
        slider.repaint();
    }
}

TEST_F(RealSlider, LooksAndMeasuresLikeAnIntegerSliderInEveryDirection)
{
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            for (const bool inverted : {false, true}) {
                // Sets up either slider class in the same way. The tick constant is read through
                // the object because each class has its own.
                const auto picture = [&](auto& any) {
                    any.setOrientation(orientation);
                    any.setLayoutDirection(direction);
                    any.setInvertedAppearance(inverted);
                    any.setRange(-20, 80);
                    any.setValue(10);
                    any.setTickInterval(25);
                    any.setTickPosition(any.TicksBothSides);
                    any.resize(any.sizeHint() * 2);
                    // The style colours the ticks differently while it still has to cache the groove.
                    any.grab();
                    return any.grab().toImage();
                };
                OpenSlider_c real;
                QSlider integer;
                EXPECT_TRUE(picture(real) == picture(integer)) << orientation << direction << inverted;
                EXPECT_EQ(real.minimumSizeHint(), integer.minimumSizeHint());
                EXPECT_EQ(real.sizePolicy(), integer.sizePolicy());

                // Remembers where the handle is at 10, moves it away, and clicks there. The
                // tolerance allows for rounding to whole pixels.
                const QPoint middle = real.Handle().center();
                real.setValue(80);
                QTest::mouseClick(&real, Qt::MiddleButton, {}, middle);
                EXPECT_NEAR(real.value(), 10, 0.5);
            }
        }
    }
}

} // namespace
