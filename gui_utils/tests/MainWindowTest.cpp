#include <KQGUIAppPkg.h>
#include <KQGUIMessenger.h>
#include <KQGUITest.h>
#include <KQInteractiveViewMgr.h>
#include <KQVirtualDisplay.h>
#include <KQWindowFrame.h>

#include <QDeadlineTimer>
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
    MainWin().resize(600, 400);
    const KQListSettings_c saved = MainWin().GetSettings();
    MainWin().addDockWidget(Qt::LeftDockWidgetArea, dock);
    MainWin().setGeometry(1, 2, 300, 300);

    EXPECT_TRUE(MainWin().SetSettings(saved));

    EXPECT_EQ(saved.at(0), KQListSettings_c::value_type("KQSETTINGS_GROUP_KEY", "GUILayout"));
    EXPECT_EQ(saved.at(1), KQListSettings_c::value_type("MainWindow", "(v2),10,20,600,400"));
    EXPECT_EQ(saved.at(2).first, "MainWindowLayout");
    EXPECT_EQ(saved.at(3), KQListSettings_c::value_type("MainWindowState", "normal"));
    EXPECT_EQ(QRect(MainWin().pos(), MainWin().size()), QRect(10, 20, 600, 400));
    EXPECT_EQ(MainWin().dockWidgetArea(dock), Qt::RightDockWidgetArea);
}

TEST_F(MainWindow, ReadsOlderAndDamagedGeometriesAndKeepsTheWindowOnTheScreen)
{
    MainWin().setMinimumSize(50, 60);
    const QRect before(1, 2, 200, 100);
    const QRect screen = MainWin().screen()->availableGeometry();
    const std::pair<const char*, QRect> cases[] = {
        {"(v1),10,20,300,400", {10, 20, 300, 400}},
        {"10,20,300,400", {10, 20, 300, 400}},
        {"(v2)", before},
        // A size that is zero or unreadable is none: the window keeps its own.
        {"5,6", {5, 6, 200, 100}},
        {"(v2),x,7,-300,", {0, 7, 200, 100}},
        {"(v2),40,30,words,more", {40, 30, 200, 100}},
        {"(v2),2147483647,0,2147483647,99999999999", {screen.right() - 199, 0, 200, 100}},
        {"(v2),5000,4000,300,200", {screen.right() - 299, screen.bottom() - 199, 300, 200}},
        {"(v2),100,80,100000,100000", screen},
        // Placed by the size that it gets, which is never below its minimum.
        {"(v2),790,0,6,300", {screen.right() - 49, 0, 50, 300}},
    };
    for (const auto& [stored, expected] : cases) {
        MainWin().setGeometry(before);
        EXPECT_TRUE(MainWin().SetSettings({{"MainWindow", stored}, {"MainWindowLayout", "rubbish"}}));
        EXPECT_EQ(MainWin().geometry(), expected) << stored;
    }
    EXPECT_FALSE(MainWin().SetSettings({{"MainWindowLayout", MainWin().saveState()}}));
}

TEST_F(MainWindow, StoresWhetherItIsMaximizedApartFromItsGeometry)
{
    MainWin().setGeometry(10, 20, 300, 200);
    const std::pair<Qt::WindowStates, const char*> cases[] = {{Qt::WindowMaximized, "maximized"},
                                                              {Qt::WindowFullScreen, "full screen"},
                                                              {Qt::WindowNoState, "normal"}};
    for (const auto& [state, text] : cases) {
        MainWin().setWindowState(state);
        const KQListSettings_c saved = MainWin().GetSettings();
        EXPECT_EQ(saved.at(1).second, "(v2),10,20,300,200") << text;
        EXPECT_EQ(saved.at(3).second, text);

        MainWin().setWindowState(Qt::WindowMinimized);
        MainWin().SetSettings(saved);
        // A window that is yet to be shown may take the state only then, and keeps it until then.
        EXPECT_EQ(MainWin().GetSettings().at(3).second, text);
    }
    // An older store has no state, and one that it does not know is the normal one.
    MainWin().setWindowState(Qt::WindowMaximized);
    MainWin().SetSettings({{"MainWindow", "(v2),10,20,300,200"}});
    EXPECT_EQ(MainWin().windowState(), Qt::WindowMaximized);
    MainWin().SetSettings({{"MainWindow", "(v2),10,20,300,200"}, {"MainWindowState", "sideways"}});
    EXPECT_EQ(MainWin().windowState(), Qt::WindowNoState);
    EXPECT_THAT(MainWin().GetEmptySettings(), testing::Contains(testing::Key("MainWindowState")));
}

} // namespace

namespace {

std::string Describe(const QRect& rect)
{
    return QString("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height())
        .toStdString();
}

/// A dock on the right of the application's main window, floating if asked, as a host adds its views before
/// it restores the layout.
QDockWidget* AddDock(bool floating = false)
{
    KQGUIMainWin_c& mainWindow = *g_GetGUIMainWin();
    auto* dock = new QDockWidget("Dock", &mainWindow);
    dock->setObjectName("Dock");
    dock->setWidget(new QWidget);
    mainWindow.addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->setFloating(floating);
    // Shown before the main window, a floating dock creates the main window's native window early.
    if (floating)
        dock->show();
    return dock;
}

/// A main window on a display of its own, where the test does what a window manager does.
class MainWindowOnABareDisplay : protected KQTest::VirtualDisplay_c, public KQTest::GUITest_c
{
};

TEST_F(MainWindowOnABareDisplay, KeepsItsGeometryBeforeTheStateWhetherTheWindowManagerSizesItFirstOrNot)
{
    const struct
    {
        Qt::WindowState state;
        bool sizedFirst;
    } cases[] = {{Qt::WindowMaximized, true},
                 {Qt::WindowMaximized, false},
                 {Qt::WindowFullScreen, true},
                 {Qt::WindowFullScreen, false}};
    for (const auto& [state, sizedFirst] : cases) {
        SCOPED_TRACE(testing::Message() << (state == Qt::WindowMaximized ? "maximized" : "full screen")
                                        << (sizedFirst ? ", sized first" : ", said first"));
        App().DestroyMainWin();
        App().CreateMainWin();
        // Nobody frames the window here: its frame is the window itself.
        const QRect normal(200, 100, 700, 500);
        MainWin().setGeometry(normal);
        MainWin().show();
        ASSERT_TRUE(KQTest::WaitFor([&] { return KQTest::FrameGeometry(MainWin()) == normal; }));
        ASSERT_TRUE(KQTest::WaitFor([&] { return MainWin().geometry() == normal; }));

        KQTest::FillTheScreenAsAWindowManager(MainWin(), state, sizedFirst);
        ASSERT_TRUE(KQTest::WaitFor(
            [&] { return MainWin().windowState().testFlag(state) && MainWin().width() > normal.width(); }));

        EXPECT_EQ(MainWin().GetSettings().at(1).second.toString().toStdString(), "(v2),200,100,700,500");
    }
}

TEST_F(MainWindowOnABareDisplay, KeepsAGeometryAsLargeAsTheScreenAfterItsNativeWindowWasMadeEarly)
{
    // A floating dock shown first makes the main window's native window, at the size that it had then.
    AddDock(true);
    // Nobody frames the window here, and this fills the screen as a normal window.
    const QRect screen = MainWin().screen()->availableGeometry();
    const QString stored =
        QString("(v2),%1,%2,%3,%4").arg(screen.x()).arg(screen.y()).arg(screen.width()).arg(screen.height());
    EXPECT_TRUE(MainWin().SetSettings({{"MainWindow", stored}, {"MainWindowState", "maximized"}}));
    MainWin().show();
    ASSERT_TRUE(KQTest::WaitFor([] {
        return MainWin().isMaximized() && MainWin().windowHandle()->isExposed()
               && MainWin().size() == MainWin().screen()->availableGeometry().size();
    }));

    EXPECT_EQ(MainWin().GetSettings().at(1).second.toString(), stored);
}

/// A main window on a desktop whose window manager frames it, as a user sees it.
class FramedMainWindow : protected KQTest::VirtualDisplay_c, public KQTest::GUITest_c
{
protected:
    explicit FramedMainWindow(const QString& screenSize = "1280x1024")
        : VirtualDisplay_c(eWindowManager_Openbox, screenSize)
    {
    }

    /// Shows the window, and waits until the window manager has put a frame around it.
    static bool ShowFramed()
    {
        MainWin().show();
        return KQTest::WaitFor([] { return KQTest::IsFramed(MainWin()); });
    }

    /// What Qt has heard from the window system of the main window's state, as against the state that Qt
    /// has asked for.
    class HeardState_c : public QObject
    {
    public:
        HeardState_c() { qApp->installEventFilter(this); }

        Qt::WindowStates Of(const QWindow& window) const
        {
            return m_window == &window ? m_states : Qt::WindowNoState;
        }

        bool eventFilter(QObject* watched, QEvent* event) override
        {
            const QWidget* mainWindow = g_GetGUIMainWin();
            if (event->type() == QEvent::WindowStateChange && event->spontaneous() && mainWindow
                && watched == mainWindow->windowHandle()) {
                m_window = mainWindow->windowHandle();
                m_states = m_window->windowStates();
            }
            return false;
        }

    private:
        QPointer<const QWindow> m_window;
        Qt::WindowStates m_states;
    };
    HeardState_c m_heard;

    /// A new main window, as at the next start.
    void StartAgain()
    {
        App().DestroyMainWin();
        App().CreateMainWin();
        MainWin().DoInitMDI();
    }

    static QRect Available() { return MainWin().screen()->availableGeometry(); }

    /// Shows the window placed by its frame at @p frame, and waits until the window manager shows it there
    /// and Qt has heard where that is: Qt may take the window to be elsewhere for a while.
    static bool ShowFramedAt(const QPoint& frame)
    {
        MainWin().move(frame);
        return ShowFramed() && KQTest::WaitFor([&] {
                   return KQTest::FrameGeometry(MainWin()).topLeft() == frame
                          && MainWin().windowHandle()->framePosition() == frame && HasHeardWhereItIs()
                          && MainWin().windowHandle()->geometry() == MainWin().geometry();
               });
    }

    /// Whether the window is in @p state and fills the screen, as the window manager has made it and Qt has
    /// heard; a window that fills the screen may have no frame at all. Qt reports a state that it has asked
    /// for at once, and keeps it if the window manager gives it and takes it away again before Qt has read it
    /// (as a user who leaves the state at once would): the window manager's next change must find Qt knowing.
    bool FillsTheScreen(Qt::WindowState state) const
    {
        const QRect frame = MainWin().windowHandle()->frameGeometry();
        return KQTest::HasWindowManagerState(MainWin(), state) && MainWin().windowState().testFlag(state)
               && m_heard.Of(*MainWin().windowHandle()).testFlag(state)
               && MainWin().windowHandle()->isExposed() && HasHeardWhereItIs()
               && frame.width() >= Available().width() && frame.height() >= Available().height();
    }

    /// What the window manager and Qt say of the window that should fill the screen in @p state.
    std::string DescribeFilling(Qt::WindowState state) const
    {
        return QString(
                   "the window manager %1 the state, Qt says %2 and has heard %3; the client area at %4 by "
                   "Qt, %5 shown, the frame %6 by Qt")
            .arg(KQTest::HasWindowManagerState(MainWin(), state) ? "gave" : "did not give")
            .arg(int(MainWin().windowState()))
            .arg(int(m_heard.Of(*MainWin().windowHandle())))
            .arg(QString::fromStdString(Describe(MainWin().geometry())),
                 QString::fromStdString(Describe(KQTest::ClientGeometry(MainWin()))),
                 QString::fromStdString(Describe(MainWin().windowHandle()->frameGeometry())))
            .toStdString();
    }

    /// Whether Qt takes the window's client area to be where the X server shows it.
    static bool HasHeardWhereItIs() { return MainWin().geometry() == KQTest::ClientGeometry(MainWin()); }

    /// Whether the frame and the client area lie where @p frame and @p client say, within a pixel.
    static bool IsNear(const QRect& frame, const QRect& client)
    {
        const auto near = [](const QRect& a, const QRect& b) {
            return (a.topLeft() - b.topLeft()).manhattanLength() <= 1
                   && (a.bottomRight() - b.bottomRight()).manhattanLength() <= 1;
        };
        return near(KQTest::FrameGeometry(MainWin()), frame) && near(MainWin().geometry(), client);
    }

    /// A state that fills the screen, with a docked or a floating dock.
    struct Filling_t
    {
        Qt::WindowState state;
        bool floating;
        const char* name;
    };
    static constexpr Filling_t fillings[] = {
        {Qt::WindowMaximized, false, "maximized with a dock"},
        {Qt::WindowMaximized, true, "maximized beside a floating dock"},
        {Qt::WindowFullScreen, false, "full screen with a dock"},
        {Qt::WindowFullScreen, true, "full screen beside a floating dock"}};

    /// Starts again from @p saved, in which the window fills the screen as @p filling says, @p starts times.
    /// Each time the window manager takes the state away, as the user does, and @p isRight must then hold;
    /// the window takes the state again and stores what it found, so that a shift would grow from one start
    /// to the next. Every other start the window manager is busy, and answers in several turns.
    void LeaveTheStateAtEachStart(KQListSettings_c saved, const Filling_t& filling, int starts,
                                  const std::function<bool()>& isRight,
                                  const std::function<std::string()>& describe)
    {
        for (int start = 1; start <= starts; ++start) {
            std::optional<SlowWindowManager_c> slow;
            if (start % 2 == 0)
                slow.emplace(static_cast<const VirtualDisplay_c&>(*this));
            StartAgain();
            AddDock(filling.floating);
            EXPECT_TRUE(MainWin().SetSettings(saved));
            MainWin().show();
            ASSERT_TRUE(KQTest::WaitFor([&] { return FillsTheScreen(filling.state); }))
                << "start " << start << " from " << saved.at(1).second.toString().toStdString() << ", "
                << saved.at(3).second.toString().toStdString() << ": " << DescribeFilling(filling.state);

            KQTest::AskWindowManagerForState(MainWin(), filling.state, false);
            EXPECT_TRUE(KQTest::WaitFor(isRight))
                << "start " << start << " from " << saved.at(1).second.toString().toStdString() << ": "
                << describe();
            // And quits as it came back.
            KQTest::AskWindowManagerForState(MainWin(), filling.state, true);
            ASSERT_TRUE(KQTest::WaitFor([&] { return FillsTheScreen(filling.state); })) << "start " << start;
            saved = MainWin().GetSettings();
        }
    }
};

/// Does an action when a widget is hidden, while it lives.
class AtHide_c : public QObject
{
public:
    AtHide_c(QWidget& widget, std::function<void()> action) : m_action(std::move(action))
    {
        widget.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            m_action();
        return false;
    }

private:
    std::function<void()> m_action;
};

/// The same on a screen smaller than the one on which the layouts below were made.
class FramedMainWindowOnASmallScreen : public FramedMainWindow
{
protected:
    FramedMainWindowOnASmallScreen() : FramedMainWindow("800x600") {}
};

/// Sets the scale before the application reads it, and so comes first among the bases of a fixture.
class AtTwiceTheScale_c
{
protected:
    AtTwiceTheScale_c() { qputenv("QT_SCALE_FACTOR", "2"); }

private:
    KQTest::KeptEnvironment_c m_kept{"QT_SCALE_FACTOR"};
};

/// A screen of 1600 by 1000 pixels shown at twice the scale, as a user who needs larger text has it.
class FramedMainWindowAtTwiceTheScale : protected AtTwiceTheScale_c, public FramedMainWindow
{
protected:
    FramedMainWindowAtTwiceTheScale() : FramedMainWindow("1600x1000") {}
};

} // namespace

TEST_F(FramedMainWindow, ComesBackWhereItWasLeftWhetherItsNativeWindowExistedOrNot)
{
    MainWin().resize(700, 500);
    ASSERT_TRUE(ShowFramedAt({200, 100}));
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

TEST_F(FramedMainWindow, ComesBackMaximizedAndUnMaximizesToTheGeometryThatItHadBefore)
{
    MainWin().resize(700, 500);
    ASSERT_TRUE(ShowFramedAt({200, 100}));
    const QRect normal = KQTest::FrameGeometry(MainWin());
    MainWin().showMaximized();
    ASSERT_TRUE(KQTest::WaitFor([] { return MainWin().isMaximized() && MainWin().width() > 700; }));
    const KQListSettings_c saved = MainWin().GetSettings();
    EXPECT_EQ(saved.at(1).second, QString("(v2),%1,%2,700,500").arg(normal.x()).arg(normal.y()));

    StartAgain();
    EXPECT_TRUE(MainWin().SetSettings(saved));
    ASSERT_TRUE(ShowFramed());
    const auto frame = [] { return KQTest::FrameGeometry(MainWin()); };
    EXPECT_TRUE(KQTest::WaitFor([&] {
        return MainWin().isMaximized() && Available().contains(frame())
               && frame().width() == Available().width();
    })) << Describe(frame());

    MainWin().showNormal();
    EXPECT_TRUE(KQTest::WaitFor([&] { return frame() == normal; }))
        << Describe(frame()) << " instead of " << Describe(normal);
}

TEST_F(FramedMainWindow, LeavesTheStateThatFillsTheScreenForItsFormerGeometryAfterEveryStart)
{
    for (const Filling_t& filling : fillings) {
        SCOPED_TRACE(filling.name);
        StartAgain();
        MainWin().resize(700, 500);
        ASSERT_TRUE(ShowFramedAt({200, 100}));
        AddDock(filling.floating);
        const QRect frame = KQTest::FrameGeometry(MainWin());
        const QRect client = KQTest::ClientGeometry(MainWin());
        MainWin().setWindowState(filling.state);
        ASSERT_TRUE(KQTest::WaitFor([&] { return FillsTheScreen(filling.state); }));

        // As the user does it: the window manager restores the geometry that it kept.
        LeaveTheStateAtEachStart(
            MainWin().GetSettings(), filling, 4, [&] { return IsNear(frame, client); },
            [&] {
                return "the frame at " + Describe(KQTest::FrameGeometry(MainWin())) + " instead of "
                       + Describe(frame) + ", the client area at " + Describe(MainWin().geometry())
                       + " instead of " + Describe(client);
            });
    }
}

TEST_F(FramedMainWindowOnASmallScreen, ComesBackWhollyOnTheScreenWhateverWasStored)
{
    const QSize firstSize(400, 300);
    const std::pair<const char*, QSize> cases[] = {
        {"(v2),500,250,1000,700", {}},         {"(v2),5000,4000,300,200", {300, 200}},
        {"(v2),0,0,100000,100000", {}},        {"(v2),100,80,0,0", firstSize},
        {"(v2),100,80,words,more", firstSize},
    };
    for (const auto& [stored, size] : cases) {
        StartAgain();
        MainWin().resize(firstSize);
        EXPECT_TRUE(MainWin().SetSettings({{"MainWindow", stored}}));
        ASSERT_TRUE(ShowFramed());
        const auto frame = [] { return KQTest::FrameGeometry(MainWin()); };
        EXPECT_TRUE(KQTest::WaitFor([&] { return Available().contains(frame()); }))
            << stored << " puts the frame at " << Describe(frame()) << ", off " << Describe(Available());
        if (size.isValid()) {
            EXPECT_EQ(MainWin().size(), size) << stored;
        }
    }
}

TEST_F(FramedMainWindowOnASmallScreen, LeavesTheStateThatFillsTheScreenForAFrameWhollyOnItAfterEveryStart)
{
    for (const Filling_t& filling : fillings) {
        SCOPED_TRACE(filling.name);
        StartAgain();
        AddDock(filling.floating);
        ASSERT_TRUE(ShowFramed());
        MainWin().setWindowState(filling.state);
        ASSERT_TRUE(KQTest::WaitFor([&] { return FillsTheScreen(filling.state); }));
        // As left on a larger screen, where the window was 1000 by 800 at 200,100 before it filled it.
        KQListSettings_c saved = MainWin().GetSettings();
        saved.at(1).second = "(v2),200,100,1000,800";

        LeaveTheStateAtEachStart(
            saved, filling, 3,
            [&] {
                return !KQTest::HasWindowManagerState(MainWin(), filling.state)
                       && !MainWin().windowState().testFlag(filling.state) && HasHeardWhereItIs()
                       && Available().contains(KQTest::FrameGeometry(MainWin()));
            },
            [&] {
                return "the frame at " + Describe(KQTest::FrameGeometry(MainWin())) + ", off "
                       + Describe(Available()) + "; " + DescribeFilling(filling.state);
            });
    }
}

TEST_F(FramedMainWindowOnASmallScreen, AWindowAsLargeAsTheScreenIsShrunkToTakeItsFrameWhenFirstShown)
{
    MainWin().resize(Available().size());
    ASSERT_TRUE(ShowFramed());
    EXPECT_TRUE(KQTest::WaitFor([] { return Available().contains(KQTest::FrameGeometry(MainWin())); }))
        << Describe(KQTest::FrameGeometry(MainWin()));
}

TEST_F(FramedMainWindowOnASmallScreen, AFloatingDockComesBackClearOfTheTitleBar)
{
    QDockWidget* dock = AddDock();
    MainWin().setGeometry(100, 100, 600, 400);
    ASSERT_TRUE(ShowFramed());
    // A floating dock may draw its own title bar, and so have no frame.
    const auto isShown = [&] { return dock->windowHandle() && dock->windowHandle()->isExposed(); };
    dock->setFloating(true);
    ASSERT_TRUE(KQTest::WaitFor(isShown));
    // At the top of the screen, where the window comes back on this one, over its title bar.
    dock->move(150, 0);
    dock->resize(300, 200);
    ASSERT_TRUE(KQTest::WaitFor([&] { return KQTest::FrameGeometry(*dock).y() < 10; }));
    KQListSettings_c saved = MainWin().GetSettings();
    saved.at(1).second = "(v2),500,250,1000,700";

    StartAgain();
    dock = AddDock();
    EXPECT_TRUE(MainWin().SetSettings(saved));
    ASSERT_TRUE(ShowFramed());
    const auto isClear = [&] {
        const QRect titleBar = KQWindowFrame::TitleBarOf(MainWin());
        const QRect frame = KQTest::FrameGeometry(*dock);
        return dock->isFloating() && isShown() && !titleBar.isEmpty() && !frame.intersects(titleBar)
               && Available().contains(frame);
    };
    EXPECT_TRUE(KQTest::WaitFor(isClear))
        << "the dock at " << Describe(KQTest::FrameGeometry(*dock)) << ", the title bar at "
        << Describe(KQWindowFrame::TitleBarOf(MainWin()));
}

TEST_F(FramedMainWindow, AFloatingDockShownBeforeItsLayoutIsRestoredIsSeenWhereverTheWindowManagerWasWithIt)
{
    AddDock(true)->setGeometry(800, 200, 300, 300);
    const KQListSettings_c saved = MainWin().GetSettings();

    // Restoring the layout hides the dock and shows it again at once. The window manager, which has begun to
    // frame the window that it was first asked to show, shows it before Qt asks again, which then changes
    // nothing, and only then withdraws it as Qt asked it to when it hid the dock.
    int caught = 0;
    for (int tries = 1; caught < 3 && tries <= 30; ++tries) {
        StartAgain();
        QDockWidget* dock = AddDock(true);
        const WId first = dock->winId();
        const auto until = [](const std::function<bool()>& condition) {
            for (QDeadlineTimer deadline(5'000); !condition() && !deadline.hasExpired();) {
            }
        };
        until([&] { return KQTest::OnServer(first).reparented; });
        std::optional<PausedWindowManager_c> paused(static_cast<const VirtualDisplay_c&>(*this));
        if (KQTest::OnServer(first).mapped)
            continue;
        ++caught;
        const AtHide_c atHide(*dock, [&] {
            paused.reset();
            until([&] { return !dock->windowHandle()->handle() || KQTest::OnServer(first).mapped; });
        });
        EXPECT_TRUE(MainWin().SetSettings(saved));
        MainWin().show();
        EXPECT_TRUE(KQTest::WaitFor([&] {
            return dock->isVisible() && dock->windowHandle()->isExposed()
                   && KQTest::OnServer(dock->winId()).mapped;
        })) << "try "
            << tries << ": the dock is " << (dock->isVisible() ? "shown" : "hidden") << ", its window "
            << (dock->windowHandle()->isExposed() ? "exposed" : "not exposed") << ", "
            << (KQTest::OnServer(dock->winId()).mapped ? "mapped" : "not mapped");
    }
    EXPECT_EQ(caught, 3) << "the window manager was not caught between framing the dock and showing it";
}

TEST_F(FramedMainWindowAtTwiceTheScale, AFloatingDockComesBackOnTheScreenAndClearOfTheTitleBarAtEveryStart)
{
    // The layout as left at the normal scale: the window at 500,250, 1000 by 700, and a floating dock to its
    // right, beyond this scale's screen. The dock is placed before it is shown, since Qt and the window
    // manager keep a shown dock where it was until the window manager has moved it, and the layout is Qt's
    // record of it as set, since the main window stores where the window manager shows the dock.
    QDockWidget* dock = AddDock();
    dock->setFloating(true);
    dock->setGeometry(1020, 250, 560, 490);
    dock->show();
    const QByteArray layout = MainWin().saveState();
    KQListSettings_c saved = MainWin().GetSettings();
    saved.at(1).second = "(v2),500,250,1000,700";
    saved.at(2).second = layout;

    // As a host starts: its views first, shown floating as they were created, then the layout.
    const auto startAgain = [&] {
        StartAgain();
        dock = AddDock(true);
        EXPECT_TRUE(MainWin().SetSettings(saved));
        MainWin().show();
    };
    const auto isClear = [&] {
        const QRect titleBar = KQWindowFrame::TitleBarOf(MainWin());
        const QRect frame = KQTest::FrameGeometry(*dock);
        return dock->isFloating() && dock->windowHandle() && dock->windowHandle()->isExposed()
               && !titleBar.isEmpty() && !frame.intersects(titleBar) && Available().contains(frame);
    };
    // Moved in from the right edge of the screen, as little as it takes, and as wide as it was.
    const auto isMovedIn = [&] {
        const QRect frame = KQTest::FrameGeometry(*dock);
        return frame.right() == Available().right() && frame.width() >= 560;
    };
    // The window manager frames the two windows in either order, and when busy in several turns each.
    for (int start = 1; start <= 32; ++start) {
        std::optional<SlowWindowManager_c> slow;
        if (start % 2 == 0)
            slow.emplace(static_cast<const VirtualDisplay_c&>(*this));
        startAgain();
        EXPECT_TRUE(KQTest::WaitFor([&] { return isClear() && isMovedIn(); }))
            << "start " << start << ": the dock at " << Describe(KQTest::FrameGeometry(*dock))
            << ", the title bar at " << Describe(KQWindowFrame::TitleBarOf(MainWin())) << "; the dock "
            << (dock->isVisible() ? "shown" : "hidden") << (dock->isFloating() ? ", floating" : ", docked")
            << ", its window "
            << (!dock->windowHandle()               ? "not made"
                : dock->windowHandle()->isExposed() ? "exposed"
                : dock->windowHandle()->isVisible() ? "shown, not exposed"
                                                    : "hidden")
            << " at " << Describe(dock->windowHandle() ? dock->windowHandle()->geometry() : QRect());
    }
}
