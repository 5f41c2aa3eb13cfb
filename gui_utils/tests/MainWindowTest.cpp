#include <KQGUIAppPkg.h>
#include <KQGUIMessenger.h>
#include <KQGUITest.h>
#include <KQInteractiveViewMgr.h>
#include <KQVirtualDisplay.h>

#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace {

using GUIApplication = KQTest::GUITest_c;
using MainWindow = KQTest::GUITest_c;
using PlainApplication = KQTest::HarnessTest_c;

struct Package_c : KQGUIAppPkg_c
{
    Package_c() : KQGUIAppPkg_c("Package", "1", {}, {}, {}, false) {}
    bool Init() override { return true; }
};

TEST(GUIAccessors, CreateNoHarness)
{
    EXPECT_EQ(g_GetGUIApp(), nullptr);
    EXPECT_EQ(g_GetGUIMainWin(), nullptr);
    EXPECT_FALSE(KQAppHarness_c::InstanceExists());
}

TEST_F(PlainApplication, GetsNoMainWindowFromTheGUIComponent)
{
    ASSERT_NE(g_CreateKQCoreGUIUtils(), nullptr);

    EXPECT_EQ(g_GetGUIApp(), nullptr);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    EXPECT_TRUE(g_DestroyKQCoreGUIUtils());
}

TEST_F(GUIApplication, ComponentTakesTheMainWindowAndItsManagersWithIt)
{
    EXPECT_EQ(g_Get("KQCoreGUIUtils").GetVersion(), "2.10");
    EXPECT_TRUE(KQDragDropManager_c::InstanceExists() && KQInteractiveViewMgr_c::InstanceExists());
    const QPointer<QWidget> window = &MainWin();

    EXPECT_TRUE(g_DestroyKQCoreGUIUtils());

    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(g_GetGUIMainWin(), nullptr);
    EXPECT_FALSE(KQDragDropManager_c::InstanceExists() || KQInteractiveViewMgr_c::InstanceExists());
}

TEST_F(GUIApplication, ComponentKeepsAMainWindowThatExists)
{
    g_DestroyKQCoreGUIUtils();
    App().CreateMainWin();
    const QPointer<QWidget> window = &MainWin();

    g_CreateKQCoreGUIUtils();

    EXPECT_EQ(&MainWin(), window);
}

TEST_F(GUIApplication, HandsGUIComponentsTheWindowOfTheMoment)
{
    KQAppComponent_c plain;
    Package_c package;
    App().RegisterComponent(plain);
    App().RegisterComponent(package);

    EXPECT_EQ(App().GetComponentMainWin(1), nullptr);
    EXPECT_EQ(App().GetComponentMainWin(2), &MainWin());
    EXPECT_EQ(App().GetComponentErrorReportWin(2), &MainWin());
    EXPECT_EQ(App().GetComponentMainWin(3), nullptr);
    EXPECT_TRUE(errors.empty());

    App().DestroyMainWin();
    App().CreateMainWin();
    EXPECT_EQ(package.GetMainWin(), nullptr);
    App().RegisterComponent(package);
    EXPECT_EQ(package.GetMainWin(), &MainWin());
}

TEST_F(GUIApplication, PackageHangsACopyOfItsEntriesUnderTheMenuAskedFor)
{
    Package_c package;
    package.GetActionData({}).AddItem("Elsewhere", "A", "A");
    package.GetActionData({}).AddSeparator("Elsewhere", "Line");
    Package_c copy = package;
    Actions().AddRootItem(KQGUIMainWin_c::m_sMenuBarId, "Tools", "Tools");

    Actions().AddActionData({}, &copy.GetActionData("Tools"));

    EXPECT_EQ(KQTest::ShownEntries(*MainWin().menuWidget()), "Tools(A -)");
    EXPECT_EQ((*package.GetActionData({}).ItemsBegin())->GetParentId(), "Elsewhere");
}

TEST_F(MainWindow, InitialisesOnceAndThenKeepsItsWindows)
{
    EXPECT_EQ(MainWin().windowTitle(), "Test");
    EXPECT_EQ(MainWin().statusBar()->currentMessage(), "Welcome to Test ");
    EXPECT_EQ(Actions().GetMenuBarId(), "IdMainWinMenuBar");
    QMdiArea* area = MainWin().GetMdiArea();
    area->addSubWindow(new QWidget);

    EXPECT_FALSE(MainWin().DoInitMDI());

    EXPECT_EQ(MainWin().centralWidget(), area);
    EXPECT_EQ(MainWin().GetWinCount(), 1u);
}

TEST_F(MainWindow, ReportsAndRethrowsAnExceptionDuringItsInitialisation)
{
    struct : KQGUIMainWin_c
    {
        void SetMdiArea(QMdiArea*) override { throw std::out_of_range("area"); }
    } window;

    EXPECT_THROW(window.DoInitMDI(), KQErrStd_OutOfRange_c);
    EXPECT_THAT(LastError().debugDetails, KQTest::HasText("DoInitMDI"));
}

TEST_F(MainWindow, CloseEndsTheEventLoopOnlyOnceTheHostAgreesAndLeavesTheWindowOpen)
{
    struct : KQGUIMainWin_c
    {
        void TidyUpBeforeQuit(bool& ok) override { ok = ++requests == 3; }
        int requests = 0;
    } window;
    window.show();
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, &window, &QWidget::close);
    user.start();

    EXPECT_EQ(QApplication::exec(), 0);

    EXPECT_EQ(window.requests, 3);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(MainWindow, RestoresItsGeometryAndItsDocks)
{
    auto* dock = new QDockWidget(&MainWin());
    dock->setObjectName("Dock");
    MainWin().addDockWidget(Qt::RightDockWidgetArea, dock);
    MainWin().move(10, 20);
    MainWin().resize(800, 600);
    const KQListSettings_c saved = MainWin().GetSettings();
    MainWin().addDockWidget(Qt::LeftDockWidgetArea, dock);
    MainWin().setGeometry(1, 2, 300, 300);

    EXPECT_TRUE(MainWin().SetSettings(saved));

    EXPECT_EQ(saved.at(0), KQListSettings_c::value_type("KQSETTINGS_GROUP_KEY", "GUILayout"));
    EXPECT_EQ(saved.at(1), KQListSettings_c::value_type("MainWindow", "(v2),10,20,800,600"));
    EXPECT_EQ(saved.at(2).first, "MainWindowLayout");
    EXPECT_EQ(QRect(MainWin().pos(), MainWin().size()), QRect(10, 20, 800, 600));
    EXPECT_EQ(MainWin().dockWidgetArea(dock), Qt::RightDockWidgetArea);
}

TEST_F(MainWindow, ReadsOlderAndDamagedGeometries)
{
    MainWin().setMinimumSize(50, 60);
    const QRect before(1, 2, 200, 100);
    const std::pair<const char*, QRect> cases[] = {
        {"(v1),10,20,300,400", {10, 20, 300, 400}},
        {"10,20,300,400", {10, 20, 300, 400}},
        {"(v2)", before},
        {"5,6", {5, 6, 50, 60}},
        {"(v2),x,7,-300,", {0, 7, 50, 60}},
        {"(v2),2147483647,0,2147483647,99999999999", {32767, 0, 32767, 60}},
    };
    for (const auto& [stored, expected] : cases) {
        MainWin().setGeometry(before);
        EXPECT_TRUE(MainWin().SetSettings({{"MainWindow", stored}, {"MainWindowLayout", "rubbish"}}));
        EXPECT_EQ(MainWin().geometry(), expected) << stored;
    }
    EXPECT_FALSE(MainWin().SetSettings({{"MainWindowLayout", MainWin().saveState()}}));
}

} // namespace

namespace {

/// A main window on a desktop whose window manager frames it, as a user sees it.
class FramedMainWindow : protected KQTest::VirtualDisplay_c, public KQTest::GUITest_c
{
protected:
    FramedMainWindow() : VirtualDisplay_c(eWindowManager_Openbox) {}

    /// Shows the window, and waits until the window manager has put a frame around it.
    static bool ShowFramed()
    {
        MainWin().show();
        return KQTest::WaitFor([] { return KQTest::IsFramed(MainWin()); });
    }
};

} // namespace

TEST_F(FramedMainWindow, ComesBackWhereItWasLeftWhetherItsNativeWindowExistedOrNot)
{
    MainWin().move(200, 100);
    MainWin().resize(700, 500);
    ASSERT_TRUE(ShowFramed());
    const QPoint left = KQTest::FrameGeometry(MainWin()).topLeft();
    const KQListSettings_c saved = MainWin().GetSettings();

    // A floating dock or anything else that asks for the window's id creates its native window early.
    for (const bool existsEarly : {false, true}) {
        App().DestroyMainWin();
        App().CreateMainWin();
        MainWin().DoInitMDI();
        if (existsEarly)
            MainWin().winId();
        EXPECT_TRUE(MainWin().SetSettings(saved));
        ASSERT_TRUE(ShowFramed());
        const auto frame = [] { return KQTest::FrameGeometry(MainWin()).topLeft(); };
        EXPECT_TRUE(KQTest::WaitFor([&] { return frame() == left; }))
            << (existsEarly ? "created early: " : "created at its showing: ") << frame().x() << ","
            << frame().y() << " instead of " << left.x() << "," << left.y();
        EXPECT_EQ(MainWin().GetSettings(), saved);
    }
}

TEST_F(FramedMainWindow, AMessageShowsFramedOverTheMainWindowAndWithinTheScreen)
{
    Harness().SetMessenger(new KQGUIMessenger_c, true);
    for (const QPoint& corner : {QPoint(100, 80), QPoint(900, 600)}) {
        MainWin().move(corner);
        MainWin().resize(700, 500);
        ASSERT_TRUE(ShowFramed());
        KQTest::WhenModalShows([](QWidget& box) {
            // The native window may report a size of its own until the window manager has placed it.
            QRect frame;
            QPoint offset;
            const auto isPlaced = [&] {
                frame = KQTest::FrameGeometry(box);
                const QRect mainFrame = KQTest::FrameGeometry(MainWin());
                offset = frame.center() - mainFrame.center();
                return KQTest::IsFramed(box) && box.screen()->availableGeometry().contains(frame)
                       && (mainFrame.contains(frame) || offset.manhattanLength() < 40);
            };
            EXPECT_TRUE(KQTest::WaitFor(isPlaced))
                << "The message is " << offset.x() << "," << offset.y() << " off the window's centre, at "
                << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        });
        g_GetAppMessenger()->DlgMsg(&MainWin(), KQMessenger_c::eMsgType_Info, "Placed");
    }
}
