#include "LogTopic.h"

#include "Settings.h"

#include <KQApp.h>
#include <KQAppHarness.h>
#include <KQPkgLogger.h>
#include <KQResources.h>

// docs: "log package" begins
LogTopic_c::LogTopic_c(Settings_c& settings)
{
    // The dock window takes its icon from the registry when it receives the view.
    g_GetKQResources().AddResourcePath(":/LogTopic");
    g_GetKQResources().RegisterIcon("log_window.png", "eId_icn_LogWindow");

    KQPkgLogger_c& logger = g_GetKQPkgLogger();
    g_GetApp()->RegisterComponent(logger);
    logger.Init();
    logger.SetUseLogWindow(true);
    // The package takes over the open log file from the default logger, and hands it back when it goes.
    g_GetAppHarness()->SetLogger(&logger, true);

    AddDockedView(logger.GetLogWindowID(), Qt::BottomDockWidgetArea, tr("&Log Window"),
                  [&logger](bool shown) { logger.SetWindowVisible(shown); });
    settings.Persist(logger);

    AddMenuEntry(Id::toolsMenu, "LogSamples", tr("Log Sample &Messages"), LogSamples);
    AddMenuToggle(Id::toolsMenu, "SuspendLog", tr("S&uspend Log Window"), false,
                  [&logger](bool suspended) { logger.SetLogToWindowEnabled(!suspended); });

    // A log file that cannot be written has been warned of already.
    if (logger.IsLogfileWritable())
        g_AppLoggerLogInfoMsg(tr("These messages also go to %1").arg(logger.GetLogfileName()));
}
// docs: "log package" ends

// docs: "log package end" begins
LogTopic_c::~LogTopic_c()
{
    g_DestroyKQPkgLogger();
}
// docs: "log package end" ends

void LogTopic_c::LogSamples()
{
    g_AppLoggerLogInfoMsg(tr("Information, which may be <b>bold</b>\nor go on in a second line."));
    g_AppLoggerLogWarningMsg(tr("A warning."));
    g_AppLoggerLogErrorMsg(tr("An error."));
    g_AppLoggerLogDebugMsg(tr("A debug message, which the log window leaves out."));
}
