/*
 * Triggers the workbench's failing job with error dialogs off, to check the log, the busy
 * indicator and the window, and with them on, to check that the progress dialogs are gone when the
 * error shows. The job runs inside the triggering call, so timers that fire while it handles
 * events observe it from within.
 */
#include "Workbench.h"

#include <KQGUIApp.h>
#include <KQGUIProgressDlg.h>
#include <KQProgressStatusBar.h>
#include <KQTest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

void Trigger(const KQstr& id)
{
    KQActionItemBase_c* entry = nullptr;
    g_GetGUIMainWin()->GetActionManager()->GetItem(id, entry);
    dynamic_cast<QAction&>(*entry).trigger();
}

/// The captions of the progress dialogs on show, from the oldest.
QStringList ShownProgressDialogs()
{
    QStringList captions;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && qobject_cast<const KQGUIProgressDlg_c*>(window))
            captions << window->windowTitle();
    }
    return captions;
}

TEST(ProgressTopic, AFailingJobShowsBusyAndLeavesTheWindowUsable)
{
    const QString startDir = QDir::currentPath();
    KQTest::Arguments_c arguments;
    const Workbench_c workbench(arguments.count, arguments.Values());
    KQErrMgr_c::SetEnableErrorDlg(false);
    // Starting must not change the current folder, or the relative path of the log file below
    // would lead elsewhere.
    EXPECT_EQ(QDir::currentPath(), startDir);

    KQGUIMainWin_c& window = *g_GetGUIMainWin();
    // Reads the label afresh at each call, and gives an image because pixmaps cannot be compared.
    const auto indicator = [&] { return window.statusBar()->findChild<QLabel*>()->pixmap().toImage(); };
    const QImage idle = indicator();
    QImage busy;
    // Fires when events are next handled, which has to be during the job. If the job handled none,
    // busy would still be null at the check below.
    QTimer::singleShot(0, [&] { busy = indicator(); });

    Trigger("FailingJob");

    EXPECT_THAT(KQTest::ReadFile("Workbench.htm"), KQTest::HasText("The backup is incomplete."));
    EXPECT_FALSE(idle.isNull() || busy.isNull());
    EXPECT_NE(busy, idle);
    EXPECT_EQ(indicator(), idle);
    EXPECT_TRUE(window.isEnabled());
}

TEST(ProgressTopic, AFailingJobClosesItsNestedDialogsBeforeItsErrorShows)
{
    KQTest::Arguments_c arguments;
    const Workbench_c workbench(arguments.count, arguments.Values());
    // On, as the dialog itself is under test. The timer below has to close it, or the trigger
    // would not return.
    KQErrMgr_c::SetEnableErrorDlg(true);

    // Each progress dialog is modal too, so the error dialog is told from them by its class.
    QStringList seen;
    qsizetype mostAtOnce = 0;
    int errorDialogs = 0;
    QTimer watch;
    // Goes on firing while modal dialogs run their own event loops. Until the error dialog shows,
    // each tick records the progress dialogs on show; after that it checks the state and closes
    // the error dialog.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->inherits("KQFExceptionHandlerDlg_c")) {
            const QStringList shown = ShownProgressDialogs();
            mostAtOnce = std::max(mostAtOnce, shown.size());
            for (const QString& caption : shown) {
                // A dialog is met by many ticks, but its caption is listed once, in the order of
                // first sight.
                if (!seen.contains(caption))
                    seen << caption;
            }
            return;
        }
        ++errorDialogs;
        EXPECT_EQ(ShownProgressDialogs(), QStringList());
        // The error is still held while its dialog shows. It is gone once the trigger has
        // returned, as checked below.
        EXPECT_EQ(KQErrMgr_c::GetNumErrs(), 1U);
        const auto buttons = modal->findChildren<QPushButton*>();
        // Takes the first button that is visible, since the dialog may have hidden ones too.
        const auto close = std::find_if(buttons.begin(), buttons.end(),
                                        [](const QPushButton* button) { return button->isVisible(); });
        ASSERT_NE(close, buttons.end());
        QTest::mouseClick(*close, Qt::LeftButton);
    });
    watch.start(10);

    Trigger("FailingJob");
    EXPECT_EQ(seen, (QStringList{"Backup", "Copy"}));
    // Both captions were seen, yet no tick found two dialogs visible together.
    EXPECT_EQ(mostAtOnce, 1);
    EXPECT_EQ(errorDialogs, 1);
    EXPECT_EQ(KQErrMgr_c::GetNumErrs(), 0U);
    EXPECT_EQ(ShownProgressDialogs(), QStringList());
    EXPECT_TRUE(g_GetGUIMainWin()->isEnabled());
}

} // namespace
