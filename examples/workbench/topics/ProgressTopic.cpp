#include "ProgressTopic.h"

#include <KQErrSite.h>
#include <KQGUIProgressDlg.h>
#include <KQGUIProgressManager.h>
#include <KQProgressStatusBar.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>

namespace {

constexpr unsigned int numFolders = 3;
constexpr unsigned int numFiles = 25;
constexpr unsigned int dialogDelayMs = 200;
constexpr int searchMs = 900;
constexpr int copyMs = 50;

/// The bar reads its images from below the current directory. A tool that is installed with a "Resources"
/// folder starts there; this one runs from anywhere, so it unpacks them for the moment.
KQProgressStatusBar_c* CreateStatusBar()
{
    const QString startDir = QDir::currentPath();
    const QTemporaryDir unpacked;
    if (!unpacked.isValid() || !QDir::setCurrent(unpacked.path()))
        return new KQProgressStatusBar_c;

    QDir().mkpath("Resources/Images");
    for (const QFileInfo& image : QDir(":/Indicators").entryInfoList())
        QFile::copy(image.filePath(), "Resources/Images/" + image.fileName());
    auto* bar = new KQProgressStatusBar_c;
    QDir::setCurrent(startDir);
    return bar;
}

/// Stands in for real work, which must let events through for the dialogs to appear and move.
void Work(int milliseconds)
{
    for (const QDeadlineTimer end(milliseconds); !end.hasExpired(); QThread::msleep(5))
        QCoreApplication::processEvents();
}

} // namespace

// docs: "status bar" begins
ProgressTopic_c::ProgressTopic_c()
{
    KQProgressStatusBar_c* bar = CreateStatusBar();
    KQProgressManager_c().SetOutputIFace(bar);
    bar->SetMessage(MainWin().statusBar()->currentMessage());
    MainWin().setStatusBar(bar);

    AddMenuEntry(Id::toolsMenu, "LongJob", tr("Run a Long &Job"), [] { RunJob(false); });
    AddMenuEntry(Id::toolsMenu, "FailingJob", tr("Run a &Failing Job"), [] { RunJob(true); });
}
// docs: "status bar" ends

ProgressTopic_c::~ProgressTopic_c()
{
    KQProgressManager_c().SetOutputIFace(nullptr);
}

// docs: "progress dialog" begins
void ProgressTopic_c::RunJob(bool fail)
{
    KQGUIProgressManager_c busy;
    busy.SetMessage(tr("Pretending to make a backup..."));

    KQGUIProgressDlgCallback_c callback;
    KQGUIProgressDlg_c dialog(&MainWin(), tr("Backup"), {}, callback);
    callback.SetPrgDlg(&dialog);
    dialog.SetEnableCallBack(true);
    dialog.SetMinimumDuration(dialogDelayMs);
    dialog.show();

    for (unsigned int folder = 1; folder <= numFolders; ++folder) {
        callback.SetPrgMsg(tr("Looking for changed files in folder %1 of %2...").arg(folder).arg(numFolders));
        Work(searchMs);
        if (!CopyFolder(folder, fail))
            return;
    }
}
// docs: "progress dialog" ends

// docs: "nested progress dialog" begins
bool ProgressTopic_c::CopyFolder(unsigned int folder, bool fail)
{
    KQGUIProgressManager_c busy;
    busy.SetMessage(tr("Pretending to copy folder %1...").arg(folder));

    // The outer dialog sleeps for as long as this one lives.
    KQGUIProgressDlgCallback_c unused;
    KQGUIProgressDlg_c dialog(&MainWin(), tr("Copy"),
                              tr("Copying the changed files of folder %1...").arg(folder), unused);
    dialog.SetBarType(KQGUIProgressDlg_c::eBarType_StepProgress);
    dialog.SetTotalSteps(numFiles);
    dialog.SetProgressStepSize(1);
    KQstr counter;
    dialog.BarAdd(KQGUIProgressDlg_c::eBarType_MovingUpperLimit, "Counter", counter);
    dialog.SetBarLabel(counter, tr("Files"));
    dialog.SetTotalSteps(counter, numFiles);
    dialog.SetMinimumDuration(dialogDelayMs);
    dialog.show();

    // docs: "nested progress dialog" ends
    for (unsigned int file = 1; file <= numFiles; ++file) {
        if (fail && file > numFiles / 2) {
            // This closes both progress dialogs before it shows its own.
            KQ_RAISE(g_errCmn_FileCannotRead, KQErrBase_c::eOutcome_Report, tr("The backup is incomplete."));
            return false;
        }
        Work(copyMs);
        dialog.SetProgress(file);
        dialog.SetProgress(counter, file);
    }
    return true;
}
