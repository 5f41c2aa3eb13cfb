#include "Workbench.h"

#include <KQAppHarness.h>
#include <KQCoreGUIUtils.h>
#include <KQCoreUtils.h>
#include <KQGUIApp.h>
#include <KQMessenger.h>
#include <KQResources.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

namespace {

const KQstr toolName = "Workbench";
const KQstr toolVersion = "1.0";
const KQstr toolBuild = "1";
const KQstr organisation = "KQExamples";
/// Room for the docks and, between them, for the topics' windows. Stored settings replace it.
constexpr QSize firstWindowSize(1240, 880);

// docs: "single instance" begins
std::unique_ptr<KQGUIApp_c> CreateApplication(int& argc, char** argv)
{
    return std::make_unique<KQGUIApp_c>(toolName, argc, argv, toolName, toolVersion, KQstr(), KQstr(),
                                        toolBuild, "An example host of the KQ framework.");
}

/// When the workbench runs already, hands it this start's command line, and gives the exit status; before
/// this, nothing may start a log or read a setting, which belong to the first instance.
std::optional<int> HandOverToTheFirstInstance(KQGUIApp_c& app)
{
    if (!app.isRunning())
        return std::nullopt;
    QStringList arguments;
    app.GetCLIArgs(arguments);
    if (app.sendMessage(arguments.join(u'\n')))
        return EXIT_SUCCESS;
    std::fprintf(stderr, "%s runs already, but does not answer.\n", qPrintable(toolName));
    return EXIT_FAILURE;
}

/// The first instance comes to the front when the workbench is started again.
void ListenToLaterInstances(KQGUIApp_c& app, KQGUIMainWin_c& window)
{
    app.setActivationWindow(&window);
    QObject::connect(&app, &QtSingleApplication::messageReceived, &window, [](const QString& arguments) {
        g_AppLoggerLogInfoMsg(QObject::tr("Started again, with the command line: %1").arg(arguments));
    });
}
// docs: "single instance" ends

// docs: "gui start-up" begins
void StartFramework(std::unique_ptr<KQGUIApp_c> app)
{
    KQAppHarness_c& harness = *g_CreateAppHarness();
    harness.SetAppStateInitialising();
    // Init() would make a default application first, and Qt allows one application object at a time: the
    // harness takes ours, and then starts the log as Init() does.
    KQGUIApp_c& gui = *app;
    harness.SetApplication(app.release(), false);
    harness.CreateLogger()->Init(toolName, toolVersion, toolBuild, "./" + toolName + ".htm", true);
    harness.CreateMessenger()->Init(toolName);

    g_CreateKQResources();
    gui.RegisterComponent(*g_CreateKQCoreUtils());
    gui.RegisterComponent(*g_CreateKQCoreGUIUtils());
    gui.GetMainWin()->DoInitMDI();
}
// docs: "gui start-up" ends

// docs: "gui stop" begins
void StopFramework()
{
    g_DestroyKQCoreGUIUtils();
    g_DestroyKQCoreUtils();
    g_DestroyKQResources();
    g_GetAppHarness()->SetAppStateExited();
    g_GetAppHarness()->SetAppTidiedUpOnExit();
    g_DestroyAppHarness();
}
// docs: "gui stop" ends

// docs: "menus" begins
void AddMenus(KQGUIActionManager_c& actions)
{
    actions.AddRootItem(Id::menuBar, Id::fileMenu, QObject::tr("&File"));
    actions.AddRootItem(Id::menuBar, Id::viewMenu, QObject::tr("&View"));
    actions.AddRootItem(Id::menuBar, Id::toolsMenu, QObject::tr("&Tools"));
    actions.AddRootItem(Id::menuBar, Id::windowMenu, QObject::tr("&Window"));
    actions.AddRootItem(Id::menuBar, Id::helpMenu, QObject::tr("&Help"));
}

void AddQuitEntry(KQGUIMainWin_c& window)
{
    KQGUIActionManager_c& actions = *window.GetActionManager();
    actions.AddSeparator(Id::fileMenu, "BeforeQuit", KQGUIActionManager_c::eContainer_MenuBar);
    actions.AddItem(Id::fileMenu, "Quit", QObject::tr("&Quit"), {}, Qt::CTRL | Qt::Key_Q, &window,
                    SLOT(SlotDoAppQuit()), nullptr, true, false, KQGUIActionManager_c::eContainer_MenuBar);
}
// docs: "menus" ends

} // namespace

// docs: "gui constructor" begins
Workbench_c::Workbench_c(int& argc, char** argv)
{
    std::unique_ptr<KQGUIApp_c> app = CreateApplication(argc, argv);
    if ((m_handedOver = HandOverToTheFirstInstance(*app)))
        return;
    StartFramework(std::move(app));
    m_pSettings = std::make_unique<Settings_c>(toolName, toolVersion, organisation);

    KQGUIMainWin_c& window = *g_GetGUIMainWin();
    AddMenus(*window.GetActionManager());
    m_topics = CreateTopics(*m_pSettings);
    AddQuitEntry(window);

    // The layout comes last, when all the docks and tool bars that it names exist.
    window.resize(firstWindowSize.boundedTo(window.screen()->availableSize()));
    m_pSettings->Persist(window);
    m_pSettings->Persist(*window.GetActionManager());

    g_GetAppHarness()->SetAppStateRunning();
    window.show();
    ListenToLaterInstances(*g_GetGUIApp(), window);
}
// docs: "gui constructor" ends

// docs: "gui destructor" begins
Workbench_c::~Workbench_c()
{
    if (m_handedOver)
        return;
    g_GetAppHarness()->SetAppStateExiting();
    m_pSettings->Save();
    m_pSettings.reset();

    // The topics' windows go before the topics and packages that they may rely on.
    qDeleteAll(g_GetGUIMainWin()->GetMdiArea()->subWindowList());
    while (!m_topics.empty())
        m_topics.pop_back();
    StopFramework();
}
// docs: "gui destructor" ends

int Workbench_c::Run()
{
    return m_handedOver ? *m_handedOver : QApplication::exec();
}
