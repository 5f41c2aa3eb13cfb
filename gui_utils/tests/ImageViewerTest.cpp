/*
 * Checks an image viewer by what it draws and by the zoom that its view, slider and spin box
 * report. Open() fixes the viewport at 500 pixels square, so the expected scales and pixel
 * positions can be worked out from the image size alone. The slider and the spin box hold the zoom
 * in tenths, while the view keeps the exact scale, so the two may differ by less than a step. The
 * last tests use the spin box and the labelled slider on their own.
 */
#include "KQImageViewer.h"

#include <KQHarnessTest.h>
#include <KQVirtualDisplay.h>

#include <QApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

#include <cstdlib>

namespace {

/// Red on the left and blue on the right.
QImage Flag(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The temporary painter ends with this statement, before the image is returned.
    QPainter(&image).fillRect(0, 0, width / 2, height, Qt::red);
    return image;
}

// The display is the first base, so it is set up before the harness and outlives it.
class ImageViewer : protected KQTest::VirtualDisplay_c, public KQTest::HarnessTest_c
{
protected:
    /// Shows a viewer whose viewport is 500 pixels square.
    void Open(bool fit)
    {
        viewer = std::make_unique<KQImageViewer_c>(nullptr, fit);
        view = viewer->findChild<KQGraphicsView_c*>();
        slider = viewer->findChild<QSlider*>();
        spinBox = viewer->findChild<QDoubleSpinBox*>();
        // The frame lies outside the viewport on both sides, hence twice its width.
        view->setFixedSize(QSize(500, 500) + 2 * QSize(view->frameWidth(), view->frameWidth()));
        viewer->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
    }

    double Scale() const { return view->transform().m11(); }

    void Wheel(int delta)
    {
        QWheelEvent event({}, {}, {}, {0, delta}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &event);
    }

    void Type(const QString& text)
    {
        // The selection makes the typed text replace the old one, and Return commits it.
        spinBox->selectAll();
        QTest::keyClicks(spinBox, text);
        QTest::keyClick(spinBox, Qt::Key_Return);
    }

    /// Waits until the screen shows @p colour on the viewport's middle row, @p x pixels right of its centre.
    bool Shows(int x, const QColor& colour) const
    {
        return KQTest::WaitFor([&] {
            return testing::Value(KQTest::GrabFromScreen(*view->viewport()).pixel(250 + x, 250),
                                  KQTest::IsColour(colour, 1));
        });
    }

    std::unique_ptr<KQImageViewer_c> viewer;
    KQGraphicsView_c* view = nullptr;
    QSlider* slider = nullptr;
    QDoubleSpinBox* spinBox = nullptr;
};

TEST_F(ImageViewer, DrawsZoomsAndErasesTheImage)
{
    Open(false);
    const QColor background = view->palette().base().color();
    EXPECT_TRUE(viewer->GetImage().isNull());
    EXPECT_EQ(slider->value(), 10);
    EXPECT_EQ(spinBox->text(), "1.0");

    viewer->SetImage(Flag(100, 60));
    EXPECT_EQ(viewer->GetImage(), Flag(100, 60));
    // At 1.0 the centred image reaches 50 pixels to either side, so 45 is still blue and 55 is
    // background.
    EXPECT_TRUE(Shows(-45, Qt::red) && Shows(45, Qt::blue) && Shows(55, background));

    // 20 tenths double the size, which moves the edge to 100 pixels from the centre.
    slider->setValue(20);
    EXPECT_TRUE(Shows(95, Qt::blue) && Shows(105, background));

    viewer->Erase();
    EXPECT_TRUE(Shows(45, background));
    EXPECT_TRUE(viewer->GetImage().isNull());
    // Erasing removes the image but keeps the zoom.
    EXPECT_EQ(slider->value(), 20);
}

TEST_F(ImageViewer, FitsOnlyWhatIsTooLarge)
{
    Open(true);
    // The tighter side decides: 500 / 2000 gives 0.25 and 500 / 1000 gives 0.5. An image of 400 by
    // 300 fits already and is not enlarged. The spin box has one decimal and shows 0.25 as "0.2".
    const std::tuple<QSize, double, const char*> cases[] = {{{2000, 1000}, 0.25, "0.2"},
                                                            {{400, 300}, 1, "1.0"},
                                                            {{400, 1000}, 0.5, "0.5"},
                                                            {{1500, 10}, 1 / 3.0, "0.3"}};

    for (const auto& [size, scale, text] : cases) {
        // Starts from the highest zoom, so that the fit has to replace it and leave no scroll bar
        // that takes space from the viewport.
        slider->setValue(160);
        QApplication::processEvents();
        viewer->SetImage(Flag(size.width(), size.height()));
        QApplication::processEvents();
        EXPECT_NEAR(Scale(), scale, 1e-6);
        EXPECT_EQ(spinBox->text(), text);
        EXPECT_EQ(view->viewport()->size(), QSize(500, 500)) << "Scroll bars at " << text;
    }
}

TEST_F(ImageViewer, AnImageBeyondAnyTextureStaysVisibleThroughAResize)
{
    Open(true);

    viewer->SetImage(Flag(40'000, 800));
    viewer->resize(viewer->size() + QSize(10, 10));

    // The width decides, at 0.0125. The image is then 500 pixels wide and 10 high, so the middle
    // row and 200 pixels to either side lie within it.
    EXPECT_NEAR(Scale(), 500 / 40'000.0, 1e-6);
    EXPECT_TRUE(Shows(-200, Qt::red) && Shows(200, Qt::blue));
}

TEST_F(ImageViewer, OnlyTheFirstVisibleResizeInTheProcessFitsAgain)
{
    // Other tests may have resized a viewer already, so this one runs again in a process of its own.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // In this style the child process runs the test from its start, and does not inherit a process
    // in which a viewer was resized.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto resizeTwice = [this] {
        Open(true);
        viewer->SetImage(Flag(2000, 1000));
        // Both rounds start at 3.0. The first resize fits again, and the exact 0.25 becomes the
        // slider's 2 tenths, so the scale is 0.2. The second leaves 30 tenths alone.
        for (const int tenths : {2, 30}) {
            slider->setValue(30);
            viewer->resize(viewer->size() + QSize(10, 10));
            EXPECT_NEAR(Scale(), tenths / 10.0, 1e-6);
            EXPECT_EQ(slider->value(), tenths);
        }
    };
    // The exit code carries the child's failed expectations to the parent, as 0 means that none
    // failed. Leaving by _Exit() skips the usual clean-up of the process.
    EXPECT_EXIT((resizeTwice(), std::_Exit(HasFailure())), testing::ExitedWithCode(0), "");
    // The flag is global, so it is put back for the tests that follow.
    GTEST_FLAG_SET(death_test_style, style);
}

TEST_F(ImageViewer, WithoutFittingANewImageKeepsTheZoomAndScrollsInFull)
{
    Open(false);
    viewer->SetImage(Flag(10, 10));
    // Goes through all the slider's steps, because a rounding error in passing the zoom on could
    // shift some of them by a tenth.
    for (int tenths = 1; tenths <= 160; ++tenths) {
        slider->setValue(tenths);
        viewer->SetImage(Flag(10, 10));
        ASSERT_EQ(slider->value(), tenths);
    }

    viewer->SetImage(Flag(1000, 10));

    // The scrollable area has to grow from the 10 pixels of the earlier image to the full width of
    // the new one.
    EXPECT_EQ(view->sceneRect(), QRectF(0, 0, 1000, 10));
}

TEST_F(ImageViewer, TheWheelStepsOnFromTheControlsWithinTheLimits)
{
    Open(false);
    viewer->SetImage(Flag(10, 10));
    // Start, wheel delta, scale and tenths. A notch changes the scale by 0.25: 1.0 becomes 1.25,
    // shown as 12 tenths. 15.9 would pass the limit and stops at 16, and 0.2 would fall below zero
    // and stops at 0.1. A delta of 0 counts as a step down, from 2.0 to 1.75.
    const std::tuple<int, int, double, int> cases[] = {
        {10, 120, 1.25, 12}, {159, 120, 16, 160}, {2, -120, 0.1, 1}, {20, 0, 1.75, 17}};

    for (const auto& [start, delta, scale, tenths] : cases) {
        slider->setValue(start);
        Wheel(delta);
        EXPECT_NEAR(Scale(), scale, 1e-6);
        EXPECT_EQ(slider->value(), tenths);
        EXPECT_EQ(spinBox->value(), tenths);
    }
}

TEST_F(ImageViewer, TypingAZoomGivesTheNearestThatIsAllowed)
{
    Open(false);
    EXPECT_FALSE(viewer->GetEnableZoomCtrls());
    viewer->SetEnableZoomCtrls(true);
    EXPECT_TRUE(viewer->GetEnableZoomCtrls());
    // The order matters: "0.7" sets 7 tenths, and the three texts after it are refused and leave
    // that value. "0" and "1e308" are numbers outside the range, so they give its ends, 1 and 160.
    const std::pair<const char*, int> cases[] = {{"12.5", 125}, {"0.7", 7}, {"nan", 7},    {"inf", 7},
                                                 {"Auto", 7},   {"0", 1},   {"1e308", 160}};

    for (const auto& [text, tenths] : cases) {
        Type(text);
        EXPECT_EQ(slider->value(), tenths) << text;
        EXPECT_NEAR(Scale(), tenths / 10.0, 1e-6) << text;
    }
}

TEST_F(ImageViewer, ADragOverTheViewReachesTheViewer)
{
    struct DropTarget_c : KQImageViewer_c
    {
        DropTarget_c() : KQImageViewer_c(nullptr, false) { setAcceptDrops(true); }
        void dragEnterEvent(QDragEnterEvent*) override { entered = true; }
        bool entered = false;
    } target;
    const QMimeData data;
    QDragEnterEvent drag({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);

    // The event goes to the innermost widget, so the viewer sees it only if the view does not take
    // the drag for itself.
    QApplication::sendEvent(target.findChild<QGraphicsView*>()->viewport(), &drag);

    EXPECT_TRUE(target.entered);
}

using ZoomControls = KQTest::HarnessTest_c;

TEST_F(ZoomControls, TheSpinBoxReadsAndShowsAuto)
{
    // The minimum of -1 stands for "Auto", both in what is typed and in what is shown.
    KQImageSpinBox_c spinBox(-1, 160, 1, nullptr);
    spinBox.selectAll();

    QTest::keyClicks(&spinBox, "Auto");
    QTest::keyClick(&spinBox, Qt::Key_Return);

    EXPECT_EQ(spinBox.value(), -1);
    EXPECT_EQ(spinBox.text(), "Auto");
}

TEST_F(ZoomControls, TheLabelsFollowTheSlider)
{
    QWidget parent;
    auto* slider = new KQImageZoomSlider_c(Qt::Horizontal, &parent, true);
    slider->setGeometry(0, 50, 330, 20);
    const QList<QLabel*> labels = parent.findChildren<QLabel*>();
    // The labels are children of the slider's parent, not of the slider. The later lines index up
    // to 8, so a wrong count has to end the test here.
    ASSERT_EQ(labels.size(), 9);

    slider->ShowWithLabels();
    EXPECT_EQ(labels[7]->text(), "x14");
    // The labels sit directly above the slider: its top is at 50 and they are 10 high, hence 40.
    // Neighbours are 30 pixels apart, so the last one follows at 310.
    EXPECT_EQ(labels[7]->geometry(), QRect(280, 40, 30, 10));
    EXPECT_EQ(labels[8]->geometry(), QRect(310, 40, 30, 10));

    slider->SetEnabledWithLabels(false);
    slider->HideWithLabels();
    EXPECT_TRUE(labels[0]->isHidden() && !labels[0]->isEnabled());

    // The parent would keep the labels alive, so the slider has to delete them along with itself.
    delete slider;
    EXPECT_TRUE(parent.children().isEmpty());
}

} // namespace
