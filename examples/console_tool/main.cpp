// A host without a user interface. It needs no display, and logs to the console and to ConsoleTool.htm.
//
// console_tool [user=NAME] [script=FILE.lua] [xml=FILE.xml]

#include "Greeting.h"
#include "Script.h"
#include "XmlSummary.h"

#include <KQApp.h>
#include <KQAppHarness.h>
#include <KQCliCache.h>
#include <KQCoreUtils.h>

#include <cstdio>
#include <cstdlib>

namespace {

const KQstr toolName = "ConsoleTool";
const KQstr toolVersion = "1.0";
const KQstr toolBuild = "1";

// docs: "error family" begins
KQ_DECLARE_ERROR_FAMILY(, ToolErr_c)
KQ_DECLARE_ERROR(, ToolErr_c, ToolErr_NoWork_c, eOutcome_RecordAndThrow,
                 QObject::tr("There is nothing to do."), "")
const ToolErr_NoWork_c errNoWork;
// docs: "error family" ends

class Console_c : public KQPkgLoggerConsoleIFace_c
{
public:
    bool WriteToConsole(const KQstr& message) override { return std::puts(qPrintable(message)) != EOF; }
};

// docs: "console start-up" begins
void StartUp(int& argc, char** argv)
{
    KQAppHarness_c& harness = *g_CreateAppHarness();
    harness.SetAppStateInitialising();
    harness.Init(toolName, toolVersion, toolBuild);
    harness.RegisterConsoleCallback(new Console_c);

    // Qt allows one application object at a time, so the default one goes before ours is made.
    harness.RemoveApplication(true);
    auto* app = new KQApp_c(toolName, argc, argv, false, toolName, toolVersion, {}, {}, toolBuild, {});
    harness.SetApplication(app, false);
    KQCliCache_c::CreateInstance()->InitInstance(argc, argv);

    app->RegisterComponent(*g_CreateKQCoreUtils());
    harness.SetAppStateRunning();
}
// docs: "console start-up" ends

// docs: "console run" begins
bool Run()
{
    const KQAppComponent_c& core = g_Get(g_GetNameKQCoreUtils());
    g_AppLoggerLogInfoMsg(toolName + " runs on " + core.GetName() + " " + core.GetVersion());
    GreetUser();

    const KQCliCache_c& arguments = *KQCliCache_c::GetInstance();
    const bool hasScript = arguments.HasArgument("script");
    const bool hasXml = arguments.HasArgument("xml");
    if (!hasScript && !hasXml) {
        // The raise throws. The handler reports the error and clears it, and the program goes on.
        Guarded(KQ_SITE, KQErrBase_c::eOutcome_Report, [] { KQ_RAISE(errNoWork); });
    }
    return (!hasScript || RunScriptFile(arguments.GetArgument("script")))
           && (!hasXml || SummariseXmlFile(arguments.GetArgument("xml")));
}
// docs: "console run" ends

// docs: "console shut-down" begins
void ShutDown()
{
    KQAppHarness_c& harness = *g_GetAppHarness();
    harness.SetAppStateExiting();
    g_DestroyKQCoreUtils();
    KQCliCache_c::DestroyInstance();
    harness.SetAppStateExited();
    harness.SetAppTidiedUpOnExit();
    g_DestroyAppHarness();
}
// docs: "console shut-down" ends

} // namespace

int main(int argc, char** argv)
{
    StartUp(argc, argv);
    const bool succeeded = Run();
    ShutDown();
    return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}
