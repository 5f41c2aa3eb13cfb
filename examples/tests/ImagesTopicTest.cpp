#include "Workbench.h"

#include <KQGUIApp.h>
#include <KQImageViewer.h>
#include <KQResources.h>
#include <KQTest.h>
#include <KQVirtualDisplay.h>

#include <QMimeData>
#include <QPushButton>
#include <QTest>

namespace {

void Drop(QWidget& target, const QList<QUrl>& files)
{
    QMimeData data;
    data.setUrls(files);
    QDragEnterEvent enter({}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QDropEvent drop({}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    QApplication::sendEvent(&target, &drop);
}

TEST(ImagesTopic, StepsThroughDroppedImagesAndPassesOverOtherFiles)
{
    const KQTest::VirtualDisplay_c display;
    KQTest::Arguments_c arguments;
    const Workbench_c workbench(arguments.count, arguments.Values());
    KQErrMgr_c::SetEnableErrorDlg(false);
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save("first.png") && image.scaled(60, 40).save("second.png"));
    KQTest::WriteFile("notes.txt", "no image");

    KQActionItemBase_c* entry = nullptr;
    g_GetGUIMainWin()->GetActionManager()->GetItem("ImageViewer", entry);
    dynamic_cast<QAction&>(*entry).trigger();
    auto* viewer = g_GetGUIMainWin()->findChild<KQImageViewer_c*>();
    ASSERT_NE(viewer, nullptr);
    Drop(*viewer, {QUrl::fromLocalFile("first.png"), QUrl::fromLocalFile("notes.txt"),
                   QUrl::fromLocalFile("second.png")});
    EXPECT_EQ(viewer->GetImage().width(), 60);
    EXPECT_THAT(KQTest::ReadFile("Workbench.htm"), KQTest::HasText("notes.txt"));

    auto* back = viewer->findChild<QPushButton*>();
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(viewer->GetImage(), image);
    EXPECT_EQ(viewer->windowTitle(), "first.png");
    EXPECT_NE(back->icon().availableSizes().value(0), g_GetKQResources().GetIcon("unknown").size());
}

} // namespace
