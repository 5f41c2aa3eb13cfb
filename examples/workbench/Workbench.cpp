#include "Workbench.h"

#include <KQAppHarness.h>
#include <KQCoreGUIUtils.h>
#include <KQCoreUtils.h>
#include <KQGUIApp.h>
#include <KQResources.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace {

const KQstr toolName = "Workbench";
const KQstr toolVersion = "1.0";
const KQstr toolBuild = "1";
const KQstr organisation = "KQExamples";
/// Room for the docks and, between them, for the topics' windows. Stored settings replace it.
constexpr QSize firstWindowSize(1240, 880);

// docs: "gui start-up" begins
void StartFramework(int& argc, char** argv)
{
    KQAppHarness_c& harness = *g_CreateAppHarness();
    harness.SetAppStateInitialising();
    harness.Init(toolName, toolVersion, toolBuild);

    // Qt allows one application object at a time, so the default one goes before ours is made.
    harness.RemoveApplication(true);
    auto* app = new KQGUIApp_c(toolName, argc, argv, toolName, toolVersion, {}, {}, toolBuild,
                               "An example host of the KQ framework.");
    harness.SetApplication(app, false);

    g_CreateKQResources();
    app->RegisterComponent(*g_CreateKQCoreUtils());
    app->RegisterComponent(*g_CreateKQCoreGUIUtils());
    app->GetMainWin()->DoInitMDI();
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
    StartFramework(argc, argv);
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
}
// docs: "gui constructor" ends

// docs: "gui destructor" begins
Workbench_c::~Workbench_c()
{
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
    return QApplication::exec();
}
