// A tour of the workbench, as a user would take it, that checks what the user would see.
//
//   workbench_tour FOLDER            drives the workbench on a display of its own, leaves pictures and
//                                    logs in FOLDER, and exits with 0 only if every check held.
//   workbench_tour --run RUN FOLDER  one run of the workbench, steered from inside, for the driver.

#include "Driver.h"
#include "Runs.h"
#include "Steering.h"
#include "Workbench.h"

#include <KQSandbox.h>
#include <KQSingleton.h>
#include <KQVirtualDisplay.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

namespace {

int Drive(const QString& folder, char* program)
{
    const QString pictures = QDir(folder).absolutePath();
    if (!QDir().mkpath(pictures)) {
        std::fprintf(stderr, "Cannot create %s.\n", qPrintable(pictures));
        return 2;
    }
    // The settings go into a temporary folder, and the windows to an X server of the tour's own, where a
    // window manager frames, places and stacks them as on a desktop.
    const KQTest::Sandbox_c sandbox;
    const KQTest::VirtualDisplay_c display(KQTest::VirtualDisplay_c::eWindowManager_Openbox);
    int count = 1;
    char* arguments[] = {program, nullptr};
    const QGuiApplication application(count, arguments);

    const bool held = Driver_c(pictures).Run();
    std::printf("%s. The pictures and logs are in %s\n", held ? "Every check held" : "Some checks FAILED",
                qPrintable(pictures));
    return held ? 0 : 1;
}

int Steer(const QString& run, const QString& folder, char* program)
{
    Tour::SetPictures(folder, run);
    const QTemporaryDir inputs;
    // The workbench sees a command line of its own.
    int count = 1;
    char* arguments[] = {program, nullptr};
    int status = 0;
    {
        Workbench_c workbench(count, arguments);
        QTimer::singleShot(0, qApp, [&] {
            if (run == "2-tour")
                Tour::TourEverything(inputs.path());
            else
                Tour::CheckLayoutCameBack();
        });
        status = workbench.Run();
    }
    const QStringList left = KQSingletonChecker_c::GetClassNames();
    Tour::Check(left.isEmpty(), "no singleton outlives the workbench " + left.join(", "));
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2)
        return Drive(QString::fromLocal8Bit(argv[1]), argv[0]);
    if (argc == 4 && QByteArray(argv[1]) == "--run")
        return Steer(argv[2], QString::fromLocal8Bit(argv[3]), argv[0]);
    std::fprintf(stderr, "Usage: %s FOLDER\n", argv[0]);
    return 2;
}
