#include "KQFuzz.h"

#include <KQAppHarness.h>
#include <KQCoreGUIUtils.h>
#include <KQErrMgr.h>
#include <KQGUIApp.h>
#include <KQGUIMainWin.h>
#include <KQLogger.h>
#include <KQSandbox.h>

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace KQFuzz {

namespace {

/// Qt's warnings about odd input would only slow the fuzzers down.
void DropAllButFatal(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg)
        Fail("Qt", message);
}

} // namespace

void StartHarness()
{
    // Its folders go when the process ends normally.
    static const KQTest::Sandbox_c sandbox;
    static const bool started = [] {
        qInstallMessageHandler(DropAllButFatal);
        KQAppHarness_c& harness = KQAppHarness_c::GetRefInstance();
        harness.Init("Fuzz", "1.0", "1");
        harness.SetAppStateRunning();
        harness.GetLogger()->SetLogToOutputs(KQLogger_c::eExportOP_Window);
        KQErrMgr_c::SetEnableErrorDlg(false);
        return true;
    }();
    (void)started;
}

namespace {

/// Creates, on the first call, the GUI application with its initialised main window, which is shown.
KQGUIApp_c& StartGUIApplication()
{
    static KQGUIApp_c* const app = [] {
        StartHarness();
        KQAppHarness_c& harness = KQAppHarness_c::GetRefInstance();
        harness.RemoveApplication(true);
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        auto* created = new KQGUIApp_c("Fuzz", argc, argv, "Fuzz", "1.0", {}, {}, "1", {});
        harness.SetApplication(created, false);
        created->RegisterComponent(*g_CreateKQCoreGUIUtils());
        g_GetGUIMainWin()->DoInitMDI();
        g_GetGUIMainWin()->show();
        return created;
    }();
    return *app;
}

} // namespace

KQGUIMainWin_c& StartMainWindow()
{
    StartGUIApplication();
    return *g_GetGUIMainWin();
}

KQGUIMainWin_c& NewMainWindow()
{
    KQGUIApp_c& app = StartGUIApplication();
    DestroyMainWindow();
    app.CreateMainWin();
    KQGUIMainWin_c& window = *g_GetGUIMainWin();
    window.DoInitMDI();
    window.show();
    return window;
}

void DestroyMainWindow()
{
    g_GetGUIApp()->DestroyMainWin();
    // Without an event loop, the platform's notices of windows shown and hidden would pile up for ever.
    QCoreApplication::processEvents();
}

KQstr Text(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QString ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QFile::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QFile::WriteOnly | QFile::Truncate) && file.write(content) == content.size();
}

void Fail(const char* what, const QString& details)
{
    std::fprintf(stderr, "%s\n%s\n", what, qPrintable(details));
    std::abort();
}

} // namespace KQFuzz
