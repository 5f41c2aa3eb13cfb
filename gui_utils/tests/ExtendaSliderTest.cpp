/*
 * Tests the integer and the real slider that can widen their own range, mostly with one typed
 * suite for both. Values arrive by call, key, typed text or drag, and the range extends to a round
 * number where the flags and limits permit. SetValue and SetRange change the range silently, while
 * the menu and a finished drag announce it through range signals, which the fixture records as
 * text. A range group keeps its members on a common range.
 */
#include "KQExtendaSlider.h"
#include "KQExtendaSliderF.h"
#include "WidgetKitTest.h"

#include <QLabel>
#include <QMenu>
#include <QTimer>

#include <cfloat>
#include <climits>

namespace {

using KQTest::Named;
using KQTest::TypeValue;
using testing::ElementsAre;

using Range = std::pair<double, double>;

// A double holds every int exactly, so one type serves both sliders, even at INT_MIN and INT_MAX.
template <class Slider>
Range RangeOf(const Slider& slider)
{
    return {slider.GetMinimum(), slider.GetMaximum()};
}

/// What the user reads: both labels and the value line.
QString Texts(const QWidget& slider)
{
    return Named<QLabel>(slider, "minimum").text() + ".." + Named<QLabel>(slider, "maximum").text() + " at "
           + Named<QLineEdit>(slider, "value").text();
}

/// Opens the context menu, clicks the entry that starts with @p command if there is one, and gives the first
/// words of the entries that were enabled.
QStringList UseMenu(const QWidget& slider, const QString& command = "none")
{
    QStringList enabled;
    QObject untilReturn;
    // The menu runs its own event loop inside sendEvent, so the click must be scheduled
    // beforehand. If no menu opens, the timer's context object dies on return, and the function,
    // which refers to locals, is never run.
    QTimer::singleShot(0, &untilReturn, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            if (action->isEnabled())
                enabled << action->text().remove(" slider range");
            if (action->text().startsWith(command))
                menu->setActiveAction(action);
        }
        // Without a matching entry Escape closes the menu; otherwise sendEvent would not return.
        QTest::keyClick(menu, menu->activeAction() ? Qt::Key_Return : Qt::Key_Escape);
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, {1, 1}, {50, 50});
    QApplication::sendEvent(&Named(slider, "slider"), &event);
    return enabled;
}

/// Holds the left button on the inner slider.
class Drag_c
{
public:
    explicit Drag_c(const QWidget& slider) : m_inner(Named(slider, "slider"))
    {
        QTest::mousePress(&m_inner, Qt::LeftButton);
    }
    // The release sits in the destructor, so a temporary presses, moves and releases in one
    // statement, while a named object keeps the button down until its scope ends.
    ~Drag_c() { QTest::mouseRelease(&m_inner, Qt::LeftButton); }

    void PastRight(int pixels) { QTest::mouseMove(&m_inner, {m_inner.rect().right() + pixels, 5}); }
    void PastLeft(int pixels) { QTest::mouseMove(&m_inner, {-pixels, 5}); }
    void PastTop(int pixels) { QTest::mouseMove(&m_inner, {5, -pixels}); }
    void PastBottom(int pixels) { QTest::mouseMove(&m_inner, {5, m_inner.rect().bottom() + pixels}); }

private:
    QWidget& m_inner;
};

struct Recorder_c : KQExtendaSliderCallbackIFace_c, KQExtendaSliderFCallbackIFace_c
{
    // Forwards to the real version, so that both kinds of slider leave the same text.
    void SliderUpdate(unsigned int id, int value) override { SliderUpdateF(id, value); }
    void SliderUpdateF(unsigned int id, double value) override
    {
        heard << QString("%1: %2").arg(id).arg(value);
    }

    QStringList heard;
};

template <class Slider>
class ExtendaSlider : public KQTest::HarnessTest_c
{
protected:
    using Group = std::conditional_t<std::is_same_v<Slider, KQExtendaSlider_c>, KQExtendaSliderRangeGroup_c,
                                     KQExtendaSliderFRangeGroup_c>;

    ExtendaSlider()
    {
        slider.SetRange(0, 10);
        KQTest::ShowAt(slider, {400, 30});
        const auto note = [this](const char* name) {
            return [this, name](double min, double max) {
                rangeSignals << QString("%1 %2 %3").arg(name).arg(min).arg(max);
            };
        };
        QObject::connect(&slider, &Slider::SignalRangeExpanded, note("expanded"));
        QObject::connect(&slider, &Slider::SignalRangeContracted, note("contracted"));
        QObject::connect(&slider, &Slider::SignalRangeReset, note("reset"));
    }

    Slider slider{Qt::Horizontal};
    QStringList rangeSignals;
};

using BothKinds = testing::Types<KQExtendaSlider_c, KQExtendaSliderF_c>;
TYPED_TEST_SUITE(ExtendaSlider, BothKinds);
using IntegerExtendaSlider = ExtendaSlider<KQExtendaSlider_c>;
using RealExtendaSlider = ExtendaSlider<KQExtendaSliderF_c>;

// The callback replaces the signal while it is set: 4 reaches only the callback, whereas 1 and 9,
// before and after, reach only the signal.
TYPED_TEST(ExtendaSlider, ReportsValuesToTheSignalOrElseToTheCallback)
{
    auto& slider = this->slider;
    const QSignalSpy values(&slider, &TypeParam::SignalValueChanged);
    Recorder_c callback;

    QTest::keyClick(&Named(slider, "slider"), Qt::Key_PageUp);
    slider.SetCallback(7, callback);
    TypeValue(slider, "4");
    slider.UnsetCallback();
    slider.SetValue(9);

    EXPECT_THAT(callback.heard, ElementsAre("7: 4"));
    EXPECT_THAT(values, ElementsAre(QVariantList{1}, QVariantList{9}));
}

TYPED_TEST(ExtendaSlider, RangeExtendsSilentlyToTheNextRoundNumber)
{
    auto& slider = this->slider;
    // The free end goes to the next multiple of the value's own power of ten, strictly beyond it:
    // 35 steps by tens to 40, 100 by hundreds to 200. The other end is 0, and a value of 0 opens
    // both sides by 1.
    const std::pair<int, Range> cases[] = {{5, {0, 6}},       {10, {0, 20}},   {35, {0, 40}},
                                           {99, {0, 100}},    {100, {0, 200}}, {-15, {-20, 0}},
                                           {-250, {-300, 0}}, {0, {-1, 1}}};
    for (const auto& [value, range] : cases) {
        slider.SetRange(value);
        EXPECT_EQ(RangeOf(slider), range) << value;
    }

    slider.SetValue(37);
    EXPECT_EQ(slider.GetValue(), 37);
    // Now only the minimum may move: -5 extends it to -6, but 55 is cut to the maximum of 40.
    slider.SetExtendFlags(TypeParam::eExtend_Minimum);
    slider.SetValue(-5);
    slider.SetValue(55);
    EXPECT_EQ(slider.GetValue(), 40);
    EXPECT_EQ(RangeOf(slider), Range(-6, 40));
    EXPECT_THAT(this->rangeSignals, ElementsAre());
}

TYPED_TEST(ExtendaSlider, MenuGrowsShrinksAndResetsTheRange)
{
    auto& slider = this->slider;
    EXPECT_THAT(UseMenu(slider, "Grow"), ElementsAre("Shrink", "Grow"));
    // Asking for the same range again does not undo the growth; Reset is what returns to 0..10.
    slider.SetRange(0, 10);
    EXPECT_EQ(RangeOf(slider), Range(-1, 11));
    EXPECT_THAT(UseMenu(slider, "Reset"), ElementsAre("Reset", "Shrink", "Grow"));
    // The menu steps each end by the largest power of ten below its size, but at least 1: -100
    // moves by 10 to -90, and 101 moves by 100 to 1. In the same way Grow took 10 to 11.
    slider.UpdateRange(-100, 101);
    UseMenu(slider, "Shrink");
    // One more step would leave no range at all, so 0..1 stays as it is, though the signal is
    // still sent.
    slider.UpdateRange(0, 1);
    UseMenu(slider, "Shrink");
    slider.SetExtendFlags(TypeParam::eExtend_Maximum);
    EXPECT_TRUE(QMetaObject::invokeMethod(&slider, "SlotGrowSlider", Q_ARG(bool, false)));

    EXPECT_THAT(this->rangeSignals, ElementsAre("expanded -1 11", "reset 0 10", "contracted -90 1",
                                                "contracted 0 1", "expanded 0 2"));
}

TYPED_TEST(ExtendaSlider, LimitsHoldEveryRangeButOnlyAtTheEndsThatMayExtend)
{
    auto& slider = this->slider;
    slider.SetExtendFlags(TypeParam::eExtend_Minimum);
    // The minimum is raised to its limit of 2. The maximum may not extend, so its limit of 5 is
    // ignored and it stays at 10.
    slider.SetExtendRange(2, 5);
    EXPECT_EQ(RangeOf(slider), Range(2, 10));

    slider.SetExtendFlags(TypeParam::eExtend_Minimum | TypeParam::eExtend_Maximum);
    slider.SetExtendRange(-3, 15);
    slider.SetValue(99);
    slider.SetValue(-99);
    EXPECT_EQ(RangeOf(slider), Range(-3, 15));
    // Grow is missing because both ends have reached their limits.
    EXPECT_THAT(UseMenu(slider, "Reset"), ElementsAre("Reset", "Shrink"));
    EXPECT_EQ(RangeOf(slider), Range(2, 10));
    slider.SetRange(-50, 50);
    EXPECT_EQ(RangeOf(slider), Range(-3, 15));
}

TYPED_TEST(ExtendaSlider, DragPastAnEndCountsOnlyIfItIsReleasedThere)
{
    auto& slider = this->slider;
    // A host that writes every value back must not make the range run away.
    QObject::connect(&slider, &TypeParam::SignalValueChanged, [&](auto value) { slider.SetValue(value); });
    {
        Drag_c drag(slider);
        // In this test the first 15 pixels past the end count for nothing and each further one
        // adds 1: 25 pixels give 10 + 10 = 20. Back at 15 pixels the gain is gone, so the release
        // announces nothing.
        drag.PastRight(25);
        EXPECT_EQ(slider.GetValue(), 20);
        drag.PastRight(15);
        EXPECT_EQ(slider.GetValue(), 10);
    }
    EXPECT_THAT(this->rangeSignals, ElementsAre());

    Drag_c(slider).PastRight(25);
    Drag_c(slider).PastLeft(18);
    EXPECT_THAT(this->rangeSignals, ElementsAre("expanded 0 20", "expanded -3 20"));
    // Only the start is compared, because the real slider prints decimals after the value.
    EXPECT_TRUE(Texts(slider).startsWith("-3..20 at -3"));
}

TYPED_TEST(ExtendaSlider, DragStopsShortOfALimitAndAtAFixedEnd)
{
    auto& slider = this->slider;
    slider.SetExtendFlags(TypeParam::eExtend_Maximum);
    slider.SetExtendRange(0, 15);
    {
        Drag_c drag(slider);
        drag.PastRight(19);
        // 19 pixels give 10 + 4 = 14, within the limit. 25 would give 20, beyond 15, so the range
        // keeps the last value that fitted instead of jumping to the limit.
        drag.PastRight(25);
    }
    Drag_c(slider).PastLeft(40);
    EXPECT_THAT(this->rangeSignals, ElementsAre("expanded 0 14"));
}

TYPED_TEST(ExtendaSlider, TurnedUprightItKeepsItsStateAndHasItsMaximumOnTop)
{
    auto& slider = this->slider;
    slider.SetValue(4);
    Recorder_c callback;
    slider.SetCallback(1, callback);
    // The number 3 combines both directions and names neither, so it must not disturb the slider.
    slider.SetOrientation(Qt::Orientation(3));
    slider.SetOrientation(Qt::Vertical);
    EXPECT_THAT(callback.heard, ElementsAre("1: 4"));

    slider.resize(100, 300);
    ASSERT_TRUE(KQTest::WaitFor([&] { return Named(slider, "slider").height() > 150; }));
    EXPECT_LT(Named(slider, "maximum").y(), Named(slider, "slider").y());
    EXPECT_LT(Named(slider, "slider").y(), Named(slider, "minimum").y());
    // The same rule applies upright: 20 pixels above add 5 and 17 below subtract 2.
    Drag_c(slider).PastTop(20);
    Drag_c(slider).PastBottom(17);
    EXPECT_EQ(RangeOf(slider), Range(-2, 15));
    // The slider belongs to the fixture and outlives the local recorder, so it has to let go of it
    // here.
    slider.UnsetCallback();
}

TYPED_TEST(ExtendaSlider, GroupSharesOneRangeAmongItsLivingMembers)
{
    auto& first = this->slider;
    TypeParam second(Qt::Horizontal);
    auto doomed = std::make_unique<TypeParam>(Qt::Horizontal);
    typename TestFixture::Group group;
    first.SetRange(20, 30);
    second.SetRange(5, 50);
    group.AddSlider(&first);
    // Adding a member twice has no further effect.
    group.AddSlider(&first);
    EXPECT_EQ(RangeOf(first), Range(20, 30));
    group.AddSlider(doomed.get());
    group.AddSlider(&second);
    // The group takes the widest range of its members. The 50 comes from the second slider and the
    // 0 from the fresh one, since 20..30 and 5..50 alone would start at 5.
    EXPECT_EQ(RangeOf(first), Range(0, 50));

    // The slider dies without being removed, so the group must forget it by itself before the next
    // shared change.
    doomed.reset();
    second.SetValue(85);
    UseMenu(first, "Grow");
    // Growing the first slider alone would give -1..60, as the end of this test shows; the 90
    // comes from the second, which 85 had stretched.
    EXPECT_THAT((std::vector{RangeOf(first), RangeOf(second)}), testing::Each(Range(-1, 90)));
    UseMenu(second, "Shrink");
    EXPECT_EQ(RangeOf(first), Range(0, 80));
    UseMenu(first, "Reset");
    EXPECT_EQ(RangeOf(second), Range(0, 50));

    group.RemoveSlider(&first);
    group.SetSlidersRange(1, 2);
    // Once removed, the first slider keeps its 0..50 through SetSlidersRange, and its growth no
    // longer touches the second.
    UseMenu(first, "Grow");
    EXPECT_EQ(RangeOf(first), Range(-1, 60));
    EXPECT_EQ(RangeOf(second), Range(1, 2));
}

TEST_F(IntegerExtendaSlider, SaturatesAtTheLimitsOfInt)
{
    // The next round number would be 3000000000, which does not fit in an int, so the bound stops
    // at INT_MAX, and likewise at INT_MIN.
    slider.SetValue(INT_MAX - 1);
    slider.SetValue(INT_MIN);
    EXPECT_EQ(RangeOf(slider), Range(INT_MIN, INT_MAX));

    // Five short of the limits there is still room to grow, but a full step would overflow.
    slider.UpdateRange(INT_MIN + 5, INT_MAX - 5);
    UseMenu(slider, "Grow");
    EXPECT_EQ(RangeOf(slider), Range(INT_MIN, INT_MAX));

    slider.UpdateRange(INT_MIN + 5, INT_MAX - 5);
    Drag_c(slider).PastRight(100);
    Drag_c(slider).PastLeft(100);
    EXPECT_EQ(RangeOf(slider), Range(INT_MIN, INT_MAX));
}

TEST_F(IntegerExtendaSlider, TextThatIsNoIntegerCountsAsZero)
{
    EXPECT_EQ(Texts(KQExtendaSlider_c(Qt::Vertical)), "0..0 at 0");
    TypeValue(slider, "-12");
    EXPECT_EQ(Texts(slider), "-20..10 at -12");
    // A fraction, a word and a number too large for an int are read as 0, and the range stays.
    for (const char* text : {"1.5", "nan", "99999999999"}) {
        TypeValue(slider, text);
        EXPECT_EQ(Texts(slider), "-20..10 at 0") << text;
    }
}

TEST_F(RealExtendaSlider, TypedValuesGiveWholeAndFiniteBounds)
{
    // The bounds stay whole even for fractions: 0.5 gives 0..1, and -0.25 then lowers the minimum
    // to -1.
    slider.SetRange(0.5);
    TypeValue(slider, "-0.25");
    EXPECT_EQ(Texts(slider), "-1..1 at -0.250000");
    // Qt's number parsing accepts nan and inf, so they have to be turned into 0 separately from
    // text that is no number.
    for (const char* text : {"nan", "inf", "x"}) {
        TypeValue(slider, text);
        EXPECT_EQ(Texts(slider), "-1..1 at 0.000000") << text;
    }

    TypeValue(slider, "-1e308");
    // The next round number, 2e308, is beyond a double, so the bound becomes DBL_MAX instead of
    // infinity, and Grow cannot pass it.
    TypeValue(slider, "1e308");
    UseMenu(slider, "Grow");
    EXPECT_EQ(slider.GetValue(), 1e308);
    EXPECT_EQ(RangeOf(slider), Range(-DBL_MAX, DBL_MAX));
}

TEST_F(RealExtendaSlider, HasNoMenuWhileItsRangeIsFixed)
{
    slider.SetExtendFlags(KQExtendaSliderF_c::eExtend_None);
    // No menu opens, so the scheduled click never runs and the list stays empty.
    EXPECT_THAT(UseMenu(slider), ElementsAre());
}

} // namespace
