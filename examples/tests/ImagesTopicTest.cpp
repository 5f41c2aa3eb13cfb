/*
 * Drives the image viewer inside the workbench: dropping files on it, stepping back, and showing
 * its tool bar. A fixture gives each test a display and a newly started workbench, and opens the
 * viewer through the action manager. Drops are imitated by events sent straight to the widget.
 */
#include "Workbench.h"

#include <KQGUIApp.h>
#include <KQImageViewer.h>
#include <KQResources.h>
#include <KQTest.h>
#include <KQVirtualDisplay.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace {

// Sends the enter event before the drop, as a real drag does. sendEvent() delivers at once and
// does not take ownership, so the events and their data can live on the stack.
void Drop(QWidget& target, const QList<QUrl>& files)
{
    QMimeData data;
    data.setUrls(files);
    QDragEnterEvent enter({}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QDropEvent drop({}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    QApplication::sendEvent(&target, &drop);
}

/// The workbench on a display of its own, with the image viewer open.
class ImagesTopic : public testing::Test
{
protected:
    ImagesTopic()
    {
        KQErrMgr_c::SetEnableErrorDlg(false);
        Choose("ImageViewer");
        // Stays null if the viewer did not open, so the tests assert it before use.
        viewer = g_GetGUIMainWin()->findChild<KQImageViewer_c*>();
    }

    static void Choose(const char* entryId)
    {
        KQActionItemBase_c* entry = nullptr;
        g_GetGUIMainWin()->GetActionManager()->GetItem(entryId, entry);
        // Casts across from the item's interface to QAction. As a reference cast it throws
        // std::bad_cast if the entry is not an action.
        dynamic_cast<QAction&>(*entry).trigger();
    }

    static QMdiArea& MdiArea() { return *g_GetGUIMainWin()->GetMdiArea(); }

    // The order of the members counts: the display must exist before the workbench starts on it,
    // and goes only after the workbench is destroyed.
    const KQTest::VirtualDisplay_c display;
    KQTest::Arguments_c arguments;
    const Workbench_c workbench{arguments.count, arguments.Values()};
    KQImageViewer_c* viewer = nullptr;
};

TEST_F(ImagesTopic, StepsThroughDroppedImagesAndPassesOverOtherFiles)
{
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save("first.png") && image.scaled(60, 40).save("second.png"));
    KQTest::WriteFile("notes.txt", "no image");

    ASSERT_NE(viewer, nullptr);
    Drop(*viewer, {QUrl::fromLocalFile("first.png"), QUrl::fromLocalFile("notes.txt"),
                   QUrl::fromLocalFile("second.png")});
    // The last image of the drop is on show: 60 is the width of second.png, against 30 for
    // first.png.
    EXPECT_EQ(viewer->GetImage().width(), 60);
    EXPECT_THAT(KQTest::ReadFile("Workbench.htm"), KQTest::HasText("notes.txt"));

    auto* back = viewer->findChild<QPushButton*>();
    QTest::mouseClick(back, Qt::LeftButton);
    // One step back passes over notes.txt. PNG is lossless, so the loaded image can equal the one
    // in memory.
    EXPECT_EQ(viewer->GetImage(), image);
    EXPECT_EQ(viewer->windowTitle(), "first.png");
    EXPECT_NE(back->icon().availableSizes().value(0), g_GetKQResources().GetIcon("unknown").size());
}

TEST_F(ImagesTopic, ToolBarStaysInsideTheMdiAreaWithTheImageWindowInFront)
{
    ASSERT_NE(viewer, nullptr);
    // Remembered now, because another window is active later and this one must be brought back.
    QMdiSubWindow* window = MdiArea().activeSubWindow();
    auto* toolBar = viewer->findChild<QToolBar*>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(toolBar));
    EXPECT_TRUE(MdiArea().viewport()->rect().contains(window->geometry()));

    Choose("WidgetKit");
    EXPECT_FALSE(toolBar->isVisible());
    MdiArea().setActiveSubWindow(window);
    EXPECT_TRUE(toolBar->isVisible());
}

} // namespace
