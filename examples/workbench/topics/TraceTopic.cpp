/*
 * Docks the trace monitor at the right of the main window and feeds the log into it. m_logReader
 * is the link: the logger writes to it as its output callback, and the tracer reads it as a
 * source. The order in the constructor counts, as the view is looked up after the tracer's Init(),
 * and both ends are joined before the closing debug message is logged.
 */
#include "TraceTopic.h"

#include "Settings.h"

#include <KQApp.h>
#include <KQAppHarness.h>
#include <KQPkgLogger.h>
#include <KQPkgTraceMonitor.h>
#include <KQResources.h>
#include <KQTraceMonMenu.h>
#include <KQTraceMonitor.h>

// docs: "trace package" begins
TraceTopic_c::TraceTopic_c(Settings_c& settings)
{
    g_GetKQResources().AddResourcePath(":/TraceTopic");
    g_GetKQResources().RegisterIcon("trace_monitor.png", "eId_icn_TraceMonitorWindow");

    KQPkgTraceMonitor_c& tracer = g_GetKQPkgTraceMonitor();
    g_GetApp()->RegisterComponent(tracer);
    tracer.Init();

    // By default the view has the same captions as the log window. Init() announces the new ones.
    auto& view = *MainWin().findChild<KQTraceMonitor_c*>();
    view.SetShortCaption(tr("Trace"));
    view.SetLongCaption(tr("Trace Monitor"));
    view.Init(view.GetInstanceID());

    tracer.RegisterReader(&m_logReader, "Log messages", true);
    g_GetKQPkgLogger().RegisterOutputCallback(&m_logReader);

    // Gives the corner to the right dock area, so that views docked there reach down beside those
    // at the bottom.
    MainWin().setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
    AddDockedView(tracer.GetGUIWindowId(), Qt::RightDockWidgetArea, tr("T&race Monitor"),
                  [&tracer](bool) { tracer.GetMenu()->SlotToggleMonitor(); });
    settings.Persist(tracer);

    g_AppLoggerLogDebugMsg(tr("The trace monitor also shows debug messages, such as this one."));
}
// docs: "trace package" ends

TraceTopic_c::~TraceTopic_c()
{
    // The reader is a member and goes after this body, so the logger has to let go of it here.
    g_GetKQPkgLogger().RegisterOutputCallback(nullptr);
    g_DestroyKQPkgTraceMonitor();
}
