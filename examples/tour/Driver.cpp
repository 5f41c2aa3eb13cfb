/*
 * Runs the workbench three times as a child process and gathers the checks of these runs into one
 * verdict. The order in Run() matters: the first run writes the settings that SpoilSettings() then
 * ruins, and the third looks for the layout that the second saved. All three end in CheckEnding(),
 * which relays the child's output, judges its exit and has CheckLog() inspect the log.
 */
#include "Driver.h"

#include "Steering.h"
#include "XWindows.h"

#include <KQTest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QRandomGenerator>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

namespace {

constexpr int runTimeoutMs = 300'000;
const QString logName = "Workbench.htm";

/// The window is mapped before it is painted; a painted one has more than a few colours.
bool IsPainted(const QImage& picture)
{
    // At most 256 pixels are looked at. A null picture scales to a null sample, so no colour is
    // counted and the answer is false.
    const QImage sample = picture.scaled(16, 16);
    QSet<QRgb> colours;
    for (int y = 0; y < sample.height(); ++y) {
        for (int x = 0; x < sample.width(); ++x)
            colours.insert(sample.pixel(x, y));
    }
    return colours.size() > 4;
}

} // namespace

Driver_c::Driver_c(const QString& folder)
    : m_folder(folder), m_selfPath(QCoreApplication::applicationFilePath())
{
    // Only what an earlier tour left.
    QDir pictures(m_folder);
    // Pictures and kept logs begin with the name of their run, as in 2-tour-03-script.png, so the
    // prefixes catch both.
    for (const QString& file : pictures.entryList({"1-start*", "2-tour*", "3-again*", logName}, QDir::Files))
        pictures.remove(file);
}

bool Driver_c::Run()
{
    StartAndClose();
    SpoilSettings();
    Steer("2-tour");
    Steer("3-again");
    return Tour::AllHeld();
}

void Driver_c::StartAndClose()
{
    const QString run = "1-start";
    Tour::SetPictures(m_folder, run);
    std::printf("%s: the workbench program, with no settings yet\n", qPrintable(run));
    QProcess workbench;
    workbench.setWorkingDirectory(m_folder);
    workbench.start(KQ_PATH_workbench);

    XWindows::Id window = 0;
    // The lambda leaves the id in window, which stays 0 if no such window shows in time.
    Tour::Check(KQTest::WaitFor([&] { return (window = XWindows::FindShown("Workbench")) != 0; }),
                "the workbench shows its window");
    const QRect geometry = XWindows::Geometry(window);
    Tour::Check(geometry.size() == Tour::firstWindowSize, "the window has the size of a first start");
    Tour::Check(KQTest::WaitFor([&] {
                    return IsPainted(
                        QGuiApplication::primaryScreen()->grabWindow(0).copy(geometry).toImage());
                }),
                "the window is drawn");
    // The area is given because the window belongs to another process, which the overload without
    // an area would not see.
    Tour::Shot("window", geometry);
    Tour::Check(XWindows::RequestClose(window), "the title bar's close button is pressed");
    CheckEnding(workbench, run);
}

void Driver_c::SpoilSettings()
{
    // The workbench's store is where Qt keeps native settings of its organisation and name.
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                         + "/KQExamples/Workbench.conf";
    QFile file(path);
    if (!Tour::Check(file.open(QFile::ReadOnly), "the first run has saved its settings"))
        return;
    QByteArrayList lines = file.readAll().split('\n');
    file.close();

    // The keys stay, so that the values are read, but each value is nonsense of a different kind.
    const QByteArrayList nonsense = {
        "@ByteArray(\xff\xfe\x01)", "-1", "@Variant(\x7f)", "(v9),a,b,c", "\"", ""};
    // The fixed seed gives the same noise in every tour, so a failure can be repeated.
    QRandomGenerator random(9);
    for (int index = 0; index < lines.size(); ++index) {
        const int equals = lines[index].indexOf('=');
        // Section headers have no equals sign and stay whole. The kind of nonsense goes by line:
        // index 8 gets 8 % 6 = 2, the @Variant.
        if (equals > 0)
            lines[index] = lines[index].left(equals + 1) + nonsense[index % nonsense.size()];
    }
    QByteArray noise(512, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random.bounded(256));
    lines.append(noise);
    Tour::Check(file.open(QFile::WriteOnly) && file.write(lines.join('\n')) > 0,
                "the settings are garbage now");
}

void Driver_c::Steer(const QString& run)
{
    std::printf("%s: the workbench, steered from inside\n", qPrintable(run));
    std::fflush(stdout);
    QProcess workbench;
    workbench.setWorkingDirectory(m_folder);
    workbench.start(m_selfPath, {"--run", run, m_folder});
    CheckEnding(workbench, run);
}

void Driver_c::CheckEnding(QProcess& process, const QString& run)
{
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop,
                     [&] { Tour::TakeChecksFrom(process.readAllStandardOutput()); });
    // The loop is the timer's context, so a run that ends earlier takes the timer with it. The
    // prefix is set here because in this process it still names the first run. Killing the child
    // makes it emit finished, which ends the loop.
    QTimer::singleShot(runTimeoutMs, &loop, [&] {
        Tour::Check(false, run + " ends in time");
        Tour::SetPictures(m_folder, run);
        Tour::Shot("timed-out", QGuiApplication::primaryScreen()->geometry());
        process.kill();
    });
    // A process that is already over emits no further finished signal, and the loop would then run
    // on with nothing to end it.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    process.waitForFinished();
    Tour::TakeChecksFrom(process.readAllStandardOutput());

    Tour::Check(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                QString("it exits with status %1").arg(process.exitCode()));
    const QByteArray errors = process.readAllStandardError();
    if (!Tour::Check(errors.isEmpty(), "it prints no warning"))
        std::printf("%s", errors.constData());
    CheckLog(run);
}

void Driver_c::CheckLog(const QString& run)
{
    QDir folder(m_folder);
    const QString kept = run + ".htm";
    // Renaming fails if the target exists. Moving the log away also means that the next run must
    // write its own to pass this check.
    folder.remove(kept);
    if (!Tour::Check(folder.rename(logName, kept), "it leaves a log, kept as " + kept))
        return;
    QFile file(folder.filePath(kept));
    file.open(QFile::ReadOnly);
    const QString log = QString::fromUtf8(file.readAll());
    Tour::Check(log.count("End of log.") == 1, "the log has one end line");
    Tour::Check(log.contains("did tidy up on exit"), "the log says that the workbench tidied up");
    Tour::Check(!log.contains("singleton not destroyed"), "the log reports no leaked singleton");
}
