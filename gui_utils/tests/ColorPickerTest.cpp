/*
 * Drives a colour picker through its setters, sliders, triangle and flags, and checks that its
 * parts agree on one colour. User changes go to the Qt signal or, once a callback is set, to the
 * callback instead; the fixture writes both into one list, so a test sees the route and the order
 * of the reports. Colours given to SetColor stay unreported unless a slider has to correct them.
 * The fixture supplies a virtual display for the OpenGL swatch, and the last test does without
 * one.
 */
#include "KQColorPicker.h"
#include "KQGLColorSample.h"
#include "KQQtColorTriangle.h"
#include "WidgetKitTest.h"

#include <KQErrFamilies.h>
#include <KQVirtualDisplay.h>

#include <QLabel>

#include <cfloat>
#include <cmath>

namespace {

using Geomkit::Aos::Vector4;
using KQTest::IsColour;
using KQTest::Named;
using KQTest::TypeValue;
using testing::ElementsAre;
using Picker = KQColorPicker_c;

QString Text(const Vector4& colour)
{
    return QString::asprintf("%g %g %g %g", colour.x, colour.y, colour.z, colour.w);
}

// The display is the first base, so it is constructed before the harness and destroyed after it.
class ColorPicker : protected KQTest::VirtualDisplay_c,
                    public KQTest::HarnessTest_c,
                    protected KQColorPickerCallbackIFace_c
{
protected:
    ColorPicker()
    {
        QObject::connect(&picker, &Picker::SignalColorChanged,
                         [this](const Vector4& colour) { heard << Text(colour); });
        KQTest::ShowAt(picker, {400, 400});
    }

    void ColorUpdate(unsigned int id, const Vector4& colour) override
    {
        heard << QString::number(id) + ": " + Text(colour);
    }

    KQExtendaSliderF_c& Slider(const char* name) const { return Named<KQExtendaSliderF_c>(picker, name); }
    KQQtColorTriangle& Triangle() const { return Named<KQQtColorTriangle>(picker, "triangle"); }
    // Pixel (10, 2) lies in a white square of the swatch's checkerboard, so a translucent colour
    // is read blended with white.
    QRgb Swatch() const { return Named<QOpenGLWidget>(picker, "swatch").grabFramebuffer().pixel(10, 2); }

    /// The object names of the parts on show.
    QStringList Shown() const
    {
        // Showing and hiding may still wait in the event queue, so it is emptied before visibility
        // is read.
        QApplication::processEvents();
        QStringList shown;
        for (const char* name : {"triangle", "hdr", "swatch", "red", "alpha"}) {
            if (const auto* part = picker.findChild<QWidget*>(name); part && part->isVisible())
                shown << name;
        }
        return shown;
    }

    // Declared before the picker and so destroyed after it: a report sent during the picker's
    // destruction still finds a living list.
    QStringList heard;
    Picker picker;
};

TEST_F(ColorPicker, SetColorReachesEveryPartAndReportsNothing)
{
    EXPECT_EQ(Text(picker.GetColor()), "0 0 0 1");
    EXPECT_EQ(Slider("alpha").GetValue(), 1);
    EXPECT_THAT(Shown(), ElementsAre("triangle", "swatch", "red", "alpha"));

    // Red at 2 is beyond what the triangle and the swatch can show, so both clamp it to 255, while
    // the slider keeps 2 and widens its range to the next whole number, 3. The others scale
    // plainly: 0.2 * 255 = 51 and 0.4 * 255 = 102.
    picker.SetColor({2, 0.2F, 0.4F, 1});
    EXPECT_EQ(Slider("red").GetValue(), 2);
    EXPECT_EQ(Slider("red").GetMaximum(), 3);
    EXPECT_EQ(Slider("blue").GetValue(), 0.4F);
    EXPECT_THAT(Triangle().color(), IsColour(qRgb(255, 51, 102), 0));
    EXPECT_THAT(Swatch(), IsColour(qRgb(255, 51, 102), 1));
    EXPECT_THAT(Shown(), testing::Contains("hdr"));
    EXPECT_THAT(heard, ElementsAre());
}

TEST_F(ColorPicker, PickOnTheTriangleReportsOnceKeepsAlphaAndEndsHdr)
{
    picker.SetColor({2, 0, 0, 0.5F});
    // The click lands in the centre, where the hue, white and black weigh a third each: red is (1
    // + 1 + 0) / 3 and the others are 1/3. No component exceeds 1 any more, so the hdr part goes.
    // Over white at half opacity, red becomes (170 + 255) / 2, about 212.
    QTest::mouseClick(&Triangle(), Qt::LeftButton);

    EXPECT_THAT(heard, ElementsAre("0.666667 0.333333 0.333333 0.5"));
    EXPECT_NEAR(Slider("green").GetValue(), 1 / 3.0, 1e-6);
    EXPECT_THAT(Swatch(), IsColour(qRgb(212, 170, 170), 1));
    EXPECT_THAT(Shown(), testing::Not(testing::Contains("hdr")));
}

TEST_F(ColorPicker, SlidersReportToTheSignalOrElseToTheCallback)
{
    TypeValue(Slider("green"), "1.5");
    EXPECT_THAT(Triangle().color(), IsColour(Qt::green, 0));
    EXPECT_THAT(Shown(), testing::Contains("hdr"));
    picker.SetCallback(9, *this);
    TypeValue(Slider("alpha"), "0.5");
    // No slider has the number 4, so this call neither reports nor changes the colour; the swatch
    // below still shows an alpha of 0.5.
    picker.SliderUpdateF(4, 0.25);

    EXPECT_THAT(heard, ElementsAre("0 1.5 0 1", "9: 0 1.5 0 0.5"));
    EXPECT_THAT(Swatch(), IsColour(qRgb(128, 255, 128), 1));
}

TEST_F(ColorPicker, RedGreenAndBlueShareARangeUnlessItIsFixed)
{
    // Growing red from 1 to 2 takes blue along, while alpha keeps its own range.
    QMetaObject::invokeMethod(&Slider("red"), "SlotGrowSlider", Q_ARG(bool, false));
    EXPECT_EQ(Slider("blue").GetMaximum(), 2);
    EXPECT_EQ(Slider("alpha").GetMaximum(), 1);

    picker.SetFlags(Picker::eFlag_FixedRange);
    // With a fixed range the slider cannot follow to 2. It stops at 1 and reports that, so the
    // picker's colour does not differ from what the slider shows.
    picker.SetColor({2, 0, 0, 1});
    EXPECT_EQ(Slider("red").GetMaximum(), 1);
    // The slider stands at its end already, and still corrects the colour.
    picker.SetColor({2, -1, 0, 1.5F});
    EXPECT_EQ(Text(picker.GetColor()), "1 0 0 1");
    // The last three entries come from the second SetColor: red, green and alpha are corrected one
    // after the other, with a report after each step.
    EXPECT_THAT(heard, ElementsAre("1 0 0 1", "1 -1 0 1.5", "1 0 0 1.5", "1 0 0 1"));
}

TEST_F(ColorPicker, FlagsChooseThePartsAndTheColourOutlastsThem)
{
    const std::pair<int, QStringList> cases[] = {
        {Picker::eFlag_NoTriangle, {"swatch", "red", "alpha"}},
        {Picker::eFlag_NoTriangle | Picker::eFlag_NoSwatch | Picker::eFlag_NoAlpha, {"red"}},
        {Picker::eFlag_NoSwatch | Picker::eFlag_StretchSliders, {"triangle", "hdr", "red", "alpha"}},
        {Picker::eFlag_SideBySide, {"triangle", "hdr", "swatch", "red", "alpha"}},
    };
    // Red at 2 calls for the hdr part, so the first two cases prove that it disappears together
    // with the triangle.
    picker.SetColor({2, 0, 0, 0.5F});
    const qsizetype widgets = QApplication::allWidgets().size();
    for (const auto& [flags, shown] : cases) {
        EXPECT_TRUE(picker.SetFlags(flags));
        EXPECT_EQ(Shown(), shown) << flags;
        EXPECT_EQ(Slider("red").GetValue(), 2);
    }
    // The last case shows the full set of parts again, so an equal count means that replaced
    // widgets were not left behind.
    EXPECT_EQ(QApplication::allWidgets().size(), widgets);
    EXPECT_TRUE(KQTest::WaitFor([&] { return Triangle().geometry().right() < Slider("red").x(); }));

    // The triangle was replaced by the flag changes; its report proves that the new one is
    // connected and that alpha was carried over.
    Triangle().setColor(Qt::blue);
    EXPECT_THAT(heard, ElementsAre("0 0 1 0.5"));
}

// The handler replaces the picker's parts while the slider or triangle that caused the signal is
// still handling its own event. That part must therefore survive until its handler has returned.
TEST_F(ColorPicker, TheSignalMayChangeTheFlagsOfThePickerThatReports)
{
    const std::pair<const char*, std::function<void()>> gestures[] = {
        {"wheel",
         [this] {
             QWidget& slider = Named(Slider("red"), "slider");
             const QPointF centre = slider.rect().center();
             QWheelEvent turn(centre, slider.mapToGlobal(centre), {}, {0, QWheelEvent::DefaultDeltasPerStep},
                              Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(&slider, &turn);
         }},
        {"ring",
         [this] {
             QTest::mousePress(&Triangle(), Qt::LeftButton, {}, {3, Triangle().height() / 2});
         }},
    };
    const qsizetype widgets = QApplication::allWidgets().size();
    int flags = 0;
    const auto connection =
        QObject::connect(&picker, &Picker::SignalColorChanged, [&] { picker.SetFlags(flags); });
    for (const auto& [gesture, perform] : gestures) {
        // Toggling hides alpha in the first round and restores it in the second, so the widget
        // count can be compared with the one at the start.
        flags ^= Picker::eFlag_NoAlpha;
        perform();
        EXPECT_EQ(picker.GetFlags(), flags) << gesture;
        EXPECT_EQ(Shown().contains("alpha"), flags == 0) << gesture;
    }
    QObject::disconnect(connection);
    EXPECT_EQ(heard.size(), 2);
    // Deferred deletions are delivered explicitly, because processing ordinary events here does
    // not carry them out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QApplication::allWidgets().size(), widgets);
}

TEST_F(ColorPicker, SetFlagsRaisesIfTheTriangleWasDisconnected)
{
    // SetFlags disconnects the old parts first. With the triangle's connections already gone that
    // step fails, and the failure is raised instead of ignored.
    Triangle().disconnect(&picker);
    EXPECT_THROW(picker.SetFlags(0), KQErrCmn_QtSignalSlotDisconnectFailure_c);
    EXPECT_EQ(LastError().site, "KQColorPicker_c::UnWireConnections");
}

TEST_F(ColorPicker, ExtremeComponentsLeaveAUsableColour)
{
    // NaN has no place in a colour range: the triangle treats it as 0, and it does not count as
    // exceeding 1.
    picker.SetColor({NAN, 0, 0, 1});
    EXPECT_THAT(Triangle().color(), IsColour(Qt::black, 0));
    EXPECT_THAT(Shown(), testing::Not(testing::Contains("hdr")));

    // The slider holds doubles but the colour holds floats; a value too large for a float becomes
    // FLT_MAX, not infinity.
    TypeValue(Slider("red"), "1e308");
    EXPECT_EQ(picker.GetColor().x, FLT_MAX);
    EXPECT_THAT(Swatch(), IsColour(Qt::red, 0));
}

TEST_F(ColorPicker, UnfinishedTextIsNotReportedWhileThePickerIsDestroyed)
{
    auto doomed = std::make_unique<Picker>(Picker::eFlag_NoSwatch);
    doomed->SetCallback(1, *this);
    KQTest::ShowAt(*doomed, {300, 300});
    auto& line = Named<QLineEdit>(*doomed, "value");
    doomed->activateWindow();
    line.setFocus();
    // Without focus the test would prove nothing: a line edit finishes its editing when it loses
    // focus, which destruction can cause, and the typed 5 would then reach the callback.
    ASSERT_TRUE(KQTest::WaitFor([&] { return line.hasFocus(); }));
    QTest::keyClick(&line, Qt::Key_5);

    doomed.reset();
    EXPECT_THAT(heard, ElementsAre());
}

using ColorPickerWithoutOpenGL = KQTest::HarnessTest_c;

// This fixture has no virtual display, so the picker leaves out the swatch and the remaining parts
// still work.
TEST_F(ColorPickerWithoutOpenGL, WorksWithoutItsSwatch)
{
    Picker picker;
    KQTest::ShowAt(picker, {300, 300});
    TypeValue(Named(picker, "blue"), "1");

    EXPECT_EQ(picker.findChild<QOpenGLWidget*>(), nullptr);
    EXPECT_EQ(Text(picker.GetColor()), "0 0 1 1");
}

} // namespace
