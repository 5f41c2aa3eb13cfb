/*
 * Tests the docked views from outside, through a builder, the factory and the real dock windows.
 * Note_c is a small view that can be told to fail at each stage, and most checks build one or more
 * notes, store their state as text, and compare what comes back. The first fixture covers
 * creation, sharing, closing and restoring; its Restart() stands for a new run of the host. The
 * second runs under a window manager on a virtual display, where frames, stacking and dragging
 * with a real pointer count. Both fixtures release the resources when they end.
 */
#include <KQDnDViewBuilder.h>
#include <KQGUITest.h>
#include <KQResources.h>
#include <KQVirtualDisplay.h>

#include <QContextMenuEvent>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

namespace {

using testing::ElementsAre;

/// A view whose instance id can make it fail, and whose state is any text but "refused".
class Note_c : public KQViewerImpl_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    // Instance id "a" gives the caption "Note a", which the window title shows, while its tab
    // shows plain "a".
    Note_c(QWidget& parent, const KQstr& id)
        : KQViewerImpl_c(parent, id, id, {}, "Note " + id, {}, nullptr, {})
    {
        // Thrown while the view is still being constructed, so the factory never gets a pointer to
        // it and has to learn of the failure by catching.
        if (id == "throws")
            throw KQErrCmn_AbortingApp_c();
    }

    // Overriding this overload hides the base's others by name, hence the using-declaration after
    // it.
    bool Init() override { return GetInstanceID() != "fails" && KQViewerImpl_c::Init(); }
    using KQViewerImpl_c::Init;

    bool SetState(const KQstr& state) override
    {
        // The text is stored before it is judged, so a refused state still replaces the one that
        // the note had.
        m_strState = state;
        return state != "refused";
    }

    // The using-declaration lets the tests add entries to the note from outside.
    bool GetHasActionData() override { return m_actionData.Count() > 0; }
    using KQViewerImpl_c::m_actionData;
};

KQ_DEFINE_CLASS_IDENTITY(Note_c)

class NoteBuilder_c : public KQDnDViewBuilder_c
{
public:
    KQViewerImpl_c* BuildView(const KQstr& state, const KQstr& instanceId) override
    {
        // Every note asks for the same widget id: the first gets "IdNote", and one built while
        // that id is taken gets a generated id.
        return BuildDockedView<Note_c>(KQ_SITE, state, instanceId, "IdNote", "icon");
    }
};

KQDnDWidgetFactory_c& Factory()
{
    return KQDnDWidgetFactory_c::GetRefInstance();
}

KQDnDDockWindow_c& DockOf(const KQViewerImpl_c* view)
{
    // Dereferenced without a test, so the view has to be one that the factory still tracks.
    return *Factory().GetDockWindow(view->GetImplID());
}

KQstr StateOf(const KQViewerImpl_c* view)
{
    return Factory().GetWidgetState(view->GetImplID());
}

class DockWidgets : public KQTest::GUITest_c
{
protected:
    // The main window has to be visible, because Qt counts a docked widget as visible only if the
    // windows around it are.
    DockWidgets() { MainWin().show(); }
    ~DockWidgets() override { g_DestroyKQResources(); }

    static bool IsShown(const KQViewerImpl_c* view) { return Factory().IsWidgetVisible(view->GetImplID()); }
    static qsizetype CountDocks() { return MainWin().findChildren<QDockWidget*>().size(); }

    // Goes to the factory directly, which allows a chosen window and page index. Such a note
    // starts visible, unlike one that the builder makes from an empty state.
    static Note_c* AddNote(const KQstr& instanceId, const KQstr& windowId = {}, int pageIndex = -1)
    {
        Note_c* note = nullptr;
        KQstr widgetId;
        KQstr errorText;
        EXPECT_TRUE(
            Factory().CreateWidget(note, instanceId, widgetId, errorText, {}, true, windowId, pageIndex));
        return note;
    }

    /// Leaves nothing of the views, their windows or the factory, as a new run of the host would find it.
    static void Restart()
    {
        // The main window goes first and takes its docks and their views along while the factory
        // still exists to hear of it. The factory goes next, and with it the placements that it
        // had kept, so that what is restored can come only from the text.
        App().DestroyMainWin();
        KQDnDWidgetFactory_c::DestroyInstance();
        App().CreateMainWin();
        MainWin().DoInitMDI();
        MainWin().show();
    }

    NoteBuilder_c builder;
};

TEST_F(DockWidgets, ANewViewFloatsHiddenAtItsPreferredSizeWithItsCaptionAndIcon)
{
    KQViewerImpl_c* view = builder.BuildView({}, "a");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetImplID(), "IdNote");
    KQDnDDockWindow_c& dock = DockOf(view);
    // Events are processed before the check, so that a window shown late, from the event loop,
    // would be noticed too.
    QCoreApplication::processEvents();
    EXPECT_FALSE(dock.isVisible() || IsShown(view));

    EXPECT_TRUE(Factory().SetWidgetVisible("IdNote", true));
    EXPECT_TRUE(view->isVisible() && IsShown(view) && dock.isFloating());
    EXPECT_EQ(dock.size(), view->GetPreferedSize());
    EXPECT_EQ(dock.windowTitle(), "Note a");
    EXPECT_EQ(dock.windowIcon().pixmap(22).toImage(),
              QIcon(g_GetKQResources().GetIcon("icon")).pixmap(22).toImage());

    // The title has to follow a caption that changes after the page was added.
    view->SetLongCaption("Renamed");
    view->Init();
    EXPECT_EQ(dock.windowTitle(), "Renamed");
}

TEST_F(DockWidgets, OnlyASingleInstanceViewOfTheSameInstanceIdIsReused)
{
    KQViewerImpl_c* first = builder.BuildView({}, "a");
    KQViewerImpl_c* second = builder.BuildView({}, "a");
    EXPECT_NE(first->GetImplID(), second->GetImplID());

    // The flag belongs to the single view, not to its class: two notes with id "a" exist, and the
    // search has to pass over the first and find the second.
    second->SetSingleInstanceOnly(true);
    EXPECT_EQ(builder.BuildView({}, "a"), second);
    // The note was built hidden, so being shown now proves that the reuse raised it.
    EXPECT_TRUE(IsShown(second));
    EXPECT_NE(builder.BuildView({}, "b"), second);
    // Four successful builds make three docks: two for "a" and one for "b". The reused view opened
    // none.
    EXPECT_EQ(CountDocks(), 3);
}

TEST_F(DockWidgets, AFailedBuildIsReportedAndLeavesNothingBehind)
{
    // The reason has to arrive in two places: in the builder, for the calling code, and in the
    // raised error, for the user.
    const auto expectFailure = [&](const char* instanceId, const char* reason) {
        EXPECT_EQ(builder.BuildView({}, instanceId), nullptr);
        EXPECT_THAT(builder.GetLastError(), KQTest::HasText(reason));
        EXPECT_THAT(LastError().userDetails, KQTest::HasText(reason));
    };
    expectFailure("fails", "Widget failed to initialise itself.");
    expectFailure("throws", "Creation of new widget failed.");
    Factory().SetEnable(false);
    expectFailure("a", "Widget factory disabled.");
    EXPECT_EQ(CountDocks(), 0);
    // Views are constructed as children of the main window, so one left over from a failed build
    // would be found here, even without a dock.
    EXPECT_EQ(MainWin().findChild<KQViewerImpl_c*>(), nullptr);

    Factory().SetEnable(true);
    // Comes last, as the counts above need the main window.
    App().DestroyMainWin();
    expectFailure("a", "no main window");
}

TEST_F(DockWidgets, AStateBringsBackPlaceVisibilityAndOwnStateAfterARestart)
{
    const QRect floating(120, 80, 410, 260);
    // Holds a version, commas and bars, all of which mean something in the outer text, to prove
    // that the view's own part is neither split nor stripped.
    const KQstr ownState = "(v1),odd|text,|";
    // Three areas times two visibilities make six rounds, of which two float and four are docked.
    for (const auto area : {Qt::NoDockWidgetArea, Qt::LeftDockWidgetArea, Qt::BottomDockWidgetArea}) {
        for (const bool visible : {true, false}) {
            SCOPED_TRACE(testing::Message() << "area " << area << ", visible " << visible);
            Note_c* note = AddNote("a");
            note->SetState(ownState);
            DockOf(note).move(floating.topLeft());
            DockOf(note).resize(floating.size());
            if (area != Qt::NoDockWidgetArea) {
                // A new dock floats, so it is docked first and then added to the area under test.
                DockOf(note).setFloating(false);
                MainWin().addDockWidget(area, &DockOf(note));
            }
            Factory().SetWidgetVisible(note->GetImplID(), visible);
            const KQstr state = StateOf(note);

            const auto expectRestored = [&](KQViewerImpl_c* view) {
                QCoreApplication::processEvents();
                KQDnDDockWindow_c& dock = DockOf(view);
                EXPECT_EQ(view->isVisible(), visible);
                EXPECT_EQ(view->GetState(), ownState);
                EXPECT_EQ(dock.isFloating(), area == Qt::NoDockWidgetArea);
                // The geometry is compared only for a floating dock, as a docked one stores its
                // area alone and gets its size from the main window's layout.
                if (dock.isFloating())
                    EXPECT_EQ(QRect(dock.pos(), dock.size()), floating);
                else
                    EXPECT_EQ(MainWin().dockWidgetArea(&dock), area);
            };
            Restart();
            // A state can come back in two ways: handed to the builder, where it is kept for the
            // new window, or applied to a note that already has a window. Both have to end alike.
            expectRestored(builder.BuildView(state, "a"));
            Restart();
            note = AddNote("a");
            EXPECT_TRUE(Factory().SetWidgetState(note->GetImplID(), state));
            expectRestored(note);
        }
    }
}

TEST_F(DockWidgets, AnUnreadableStateChangesNothing)
{
    Note_c* note = AddNote("a");
    note->SetState("kept");
    const KQstr before = StateOf(note);
    // Each text fails for its own reason: too few fields; no placement section; an empty field
    // that leaves two; 3, which is no single dock area; a negative width; and 2000000000, which
    // does not fit into 16 bits. All are rejected before the window is touched.
    for (const char* state : {"garbage", "(v1),w,0,0", "(v1),w,,0|0,1,0,0,0,0|x", "(v1),w,0,0|0,3,0,0,0,0|x",
                              "(v1),w,0,0|0,0,0,0,-5,5|x", "(v1),w,0,0|0,0,2000000000,0,2000000000,5|x"})
        EXPECT_FALSE(Factory().SetWidgetState(note->GetImplID(), state)) << state;
    // An empty state is no error: it succeeds and changes nothing.
    EXPECT_TRUE(Factory().SetWidgetState(note->GetImplID(), {}));
    EXPECT_EQ(StateOf(note), before);

    EXPECT_FALSE(Factory().SetWidgetState("unknown", before));
    // Here page and placement are readable, and it is the note that refuses its own part. The
    // builder turns the same refusal into a null view.
    EXPECT_FALSE(Factory().SetWidgetState(note->GetImplID(), "(v1),w,0,0|0,1,0,0,0,0|refused"));
    EXPECT_EQ(builder.BuildView("(v1),w,0,0|0,1,0,0,0,0|refused", "b"), nullptr);
    // There is no place to read here, so the view appears in a new window.
    EXPECT_TRUE(IsShown(builder.BuildView("w,,0", "c")));
}

TEST_F(DockWidgets, AWindowStoredOnAMissingScreenComesBackWithinReach)
{
    // All numbers fit into 16 bits, whose limit is 32767, so the text is accepted and it is left
    // to the placing to bring the window back. The area 0 makes it float.
    KQDnDDockWindow_c& dock = DockOf(builder.BuildView("(v1),w,1,0|1,0,9000,9000,30000,300|", "a"));
    EXPECT_TRUE(dock.screen()->geometry().intersects(dock.geometry()));
    EXPECT_LE(dock.width(), dock.screen()->virtualSize().width());
}

TEST_F(DockWidgets, AWindowStoredBelowItsMinimumAtTheScreensEdgeComesBackAsItThenStores)
{
    // The window takes its minimum size, and is placed on the screen by that size, not by the stored one.
    Note_c* note = AddNote("a");
    const int right = note->screen()->availableGeometry().right();
    // The stored size of 2 by 2 is below the minimum, and the left edge lies 500 pixels beyond the
    // right edge of the screen.
    ASSERT_TRUE(
        Factory().SetWidgetState(note->GetImplID(), QString("(v1),w,0,0|0,0,%1,0,2,2|").arg(right + 500)));
    const KQstr stored = StateOf(note);
    KQDnDDockWindow_c& dock = DockOf(note);
    EXPECT_LE(dock.geometry().right(), right) << qPrintable(stored);
    // The first call placed a visible window and then hid it, while this one places a hidden
    // window, which takes another path. Both have to agree to the pixel for the texts to be equal.
    EXPECT_TRUE(Factory().SetWidgetState(note->GetImplID(), stored));
    EXPECT_EQ(StateOf(note), stored);
}

TEST_F(DockWidgets, PagesOfOneWindowAreShownAndHiddenOneByOne)
{
    Note_c* a = AddNote("a", "shared");
    // Index 0 puts the later note in front of the earlier one, hence the tab texts "ba".
    Note_c* b = AddNote("b", "shared", 0);
    KQDnDDockWindow_c& dock = DockOf(a);
    const QTabBar& tabs = *dock.findChild<QTabBar*>();
    EXPECT_EQ(tabs.tabText(0) + tabs.tabText(1), "ba");
    EXPECT_TRUE(tabs.isVisible() && b->isVisible());
    EXPECT_EQ(dock.windowTitle(), "Note b");

    Factory().SetWidgetVisible(b->GetImplID(), false);
    // With one page left the tab bar disappears, and the title passes to the remaining note.
    EXPECT_TRUE(a->isVisible() && !tabs.isVisible() && !IsShown(b));
    EXPECT_EQ(dock.windowTitle(), "Note a");

    Factory().SetWidgetVisible(a->GetImplID(), false);
    // Hiding the last page hides the window, but both notes stay in it as hidden pages.
    EXPECT_FALSE(dock.isVisible());
    EXPECT_EQ(dock.GetHiddenPageCount(), 2);

    Factory().SetWidgetVisible(b->GetImplID(), true);
    EXPECT_TRUE(b->isVisible() && !IsShown(a));
    EXPECT_EQ(dock.GetPageCount(), 1);

    // Only the hidden page is left now. The window has to hide without being deleted, or the other
    // note would go with it and could not be shown again.
    delete b;
    EXPECT_TRUE(KQTest::WaitFor([&] { return dock.isHidden(); }));
    Factory().SetWidgetVisible(a->GetImplID(), true);
    EXPECT_TRUE(a->isVisible());
}

TEST_F(DockWidgets, PagesFindTheirSharedWindowAgainAndPlaceItOnlyOnce)
{
    // The window id holds a comma, a bar and a percent sign, which would break the text if it were
    // not encoded.
    const KQstr first = StateOf(AddNote("a", "odd,|%id"));
    const KQstr second = StateOf(AddNote("b", "odd,|%id"));
    Restart();

    // Restored in reverse order: the second page comes first and is alone for a while, yet the
    // first page has to end up at index 0, as its state says.
    KQViewerImpl_c* b = builder.BuildView(second, "b");
    KQViewerImpl_c* a = builder.BuildView(first, "a");
    KQDnDDockWindow_c& dock = DockOf(b);
    EXPECT_EQ(dock.GetId(), "odd,|%id");
    EXPECT_EQ(dock.GetPageIndex(a), 0);

    // Docking stands for a move by the user. A third page built from the same text, which says
    // floating, joins the window and must not make it float again.
    dock.setFloating(false);
    builder.BuildView(first, "c");
    EXPECT_FALSE(dock.isFloating());
    EXPECT_EQ(dock.GetPageCount(), 3);
}

TEST_F(DockWidgets, ClosingHidesAViewOrDestroysItWithItsWindow)
{
    QSignalSpy closed(&Factory(), &KQDnDWidgetFactory_c::SignalWidgetClosed);
    // A QPointer, because the note is deleted further down and the test has to notice it.
    const QPointer<Note_c> note = AddNote("a");
    const KQstr id = note->GetImplID();

    // Closing the window and closing the view itself have to look the same from outside: the view
    // is hidden, one signal carries its id, and it can be shown again.
    for (QWidget* closing : QWidgetList{&DockOf(note), note}) {
        closed.clear();
        closing->close();
        EXPECT_FALSE(IsShown(note) || DockOf(note).isVisible());
        EXPECT_THAT(closed, ElementsAre(QVariantList{id.AsQString()}));
        Factory().SetWidgetVisible(id, true);
        EXPECT_TRUE(note->isVisible());
    }

    note->SetDestroyOnClose(true);
    DockOf(note).close();
    // Waits, since the window is deleted only by a queued call after its last view is gone.
    EXPECT_TRUE(KQTest::WaitFor([&] { return !note && CountDocks() == 0; }));
    // The id is unknown from here on, so showing fails and the state is empty.
    EXPECT_FALSE(Factory().SetWidgetVisible(id, true));
    EXPECT_EQ(Factory().GetWidgetState(id), "");
}

TEST_F(DockWidgets, TheWindowOffersTheViewsEntriesAsItsContextMenu)
{
    Note_c* note = AddNote("a");
    note->m_actionData.AddItem({}, "IdHide", "Hide", {}, {}, note, SLOT(hide()), SIGNAL(SignalActivated()));
    note->m_actionData.AddSeparator({}, "IdSeparator");
    note->m_actionData.AddItem({}, "IdOther", "Other");

    // The event goes to the note, but the menu is looked for in its dock window, which has to
    // build it from the note's entries.
    QContextMenuEvent event(QContextMenuEvent::Mouse, {1, 1}, note->mapToGlobal(QPoint(1, 1)));
    QCoreApplication::sendEvent(note, &event);
    const QMenu* menu = DockOf(note).findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(KQTest::ShownEntries(*menu), "Hide - Other");
    // Triggering the first entry has to reach the slot of the note, so the menu is more than a
    // picture of the entries.
    menu->actions().first()->trigger();
    EXPECT_TRUE(note->isHidden());
}

/// The views on a desktop whose window manager frames, places and stacks the windows, as a user has it.
class DockWidgetsOnADesktop : protected KQTest::VirtualDisplay_c, public KQTest::GUITest_c
{
protected:
    // The display is the first base class, so it stands before the base for GUI tests is
    // constructed and outlasts it on the way down.
    DockWidgetsOnADesktop() : VirtualDisplay_c(eWindowManager_Openbox, "1600x1000") { PlaceMainWindow(); }
    ~DockWidgetsOnADesktop() override { g_DestroyKQResources(); }

    static void PlaceMainWindow() { MainWin().setGeometry(150, 50, 1200, 850); }

    /// A new main window and no views, as at the next start.
    static void StartAgain()
    {
        // Unlike Restart() above, this does not show the new main window, because a host restores
        // views and layout before it does so.
        App().DestroyMainWin();
        KQDnDWidgetFactory_c::DestroyInstance();
        App().CreateMainWin();
        MainWin().DoInitMDI();
        PlaceMainWindow();
    }

    /// Where the user sees the frame of @p window.
    static QPoint FrameOf(const QWidget& window) { return KQTest::FrameGeometry(window).topLeft(); }

    static std::string Describe(const QPoint& point)
    {
        return QString::asprintf("%d,%d", point.x(), point.y()).toStdString();
    }

    /// Paints the view red, so that the screen shows where it lies uncovered.
    static void PaintRed(QWidget& view)
    {
        QPalette palette = view.palette();
        palette.setColor(QPalette::Window, Qt::red);
        view.setPalette(palette);
        view.setAutoFillBackground(true);
    }

    static bool ShowsRed(const QWidget& view)
    {
        // Reads the centre pixel from the screen, not from the widget, so a window lying on top
        // makes it fail. It is tried repeatedly, as painting and stacking take time.
        return KQTest::WaitFor([&] {
            const QImage shown = KQTest::GrabFromScreen(view);
            return testing::Value(shown.pixel(shown.rect().center()), KQTest::IsColour(Qt::red, 1));
        });
    }

    /// Drags with the pointer of the X server, as a user drags.
    static bool Drag(QPoint from, QPoint to)
    {
        QProcess pointer;
        // A stop halfway gives the window a move with the button held before the pointer reaches
        // its goal.
        const QPoint middle = (from + to) / 2;
        pointer.start("xdotool",
                      {"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1",
                       "mousemove", QString::number(middle.x()), QString::number(middle.y()), "mousemove",
                       QString::number(to.x()), QString::number(to.y()), "mouseup", "1"});
        // Polled and not waited for by blocking, because this process has to handle the pointer's
        // events while the tool runs.
        return KQTest::WaitFor([&] { return pointer.state() == QProcess::NotRunning; })
               && pointer.exitCode() == 0;
    }

    NoteBuilder_c builder;
};

TEST_F(DockWidgetsOnADesktop, AViewDraggedOutIsStoredWhereItIsSeenAndComesBackThereAboveTheMainWindow)
{
    // A busy window manager frames a window in several turns, and Qt may read the window's place between two.
    const SlowWindowManager_c slow(*this);
    // Repeated, because the outcome depends on how the turns of the window manager and of Qt
    // happen to interleave.
    for (int round = 1; round <= 6; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        StartAgain();
        MainWin().show();
        KQViewerImpl_c* note = builder.BuildView({}, "a");
        ASSERT_NE(note, nullptr);
        KQDnDDockWindow_c* dock = &DockOf(note);
        MainWin().addDockWidget(Qt::BottomDockWidgetArea, dock);
        dock->setFloating(false);
        Factory().SetWidgetVisible(note->GetImplID(), true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dock));
        // The title is found by where Qt takes the main window to be, which it learns from the window
        // manager.
        ASSERT_TRUE(KQTest::WaitFor([] {
            return KQTest::IsFramed(MainWin())
                   && MainWin().windowHandle()->framePosition() == FrameOf(MainWin());
        })) << Describe(MainWin().windowHandle()->framePosition())
            << " instead of " << Describe(FrameOf(MainWin()));

        // By its title, out of the main window's bottom area, to where it is wholly on the screen.
        ASSERT_TRUE(Drag(dock->mapToGlobal(QPoint(40, 6)), {400, 296}));
        // Once dropped, the window manager manages it. Qt judges once in a process whether the window manager
        // decorates docks; where it took it to do so, as after an application on another platform, it leaves
        // a dropped dock unmanaged where it was dropped.
        ASSERT_TRUE(KQTest::WaitFor([&] {
            return dock->isFloating() && !QWidget::mouseGrabber()
                   && (KQTest::IsFramed(*dock)
                       || dock->windowFlags().testFlag(Qt::X11BypassWindowManagerHint));
        }));
        const QPoint left = FrameOf(*dock);
        // A dock that Qt left unmanaged has no frame, and may have one at the next start: its client area
        // comes back where it was left.
        const bool unmanaged = !KQTest::IsFramed(*dock);
        const auto place = [&] {
            return unmanaged ? KQTest::ClientGeometry(*dock).topLeft() : FrameOf(*dock);
        };
        // The title was grabbed at (40, 6) and dropped at (400, 296), so the corner belongs at
        // (360, 290). The margin of 60 leaves room for the frame.
        EXPECT_LT((left - QPoint(360, 290)).manhattanLength(), 60) << Describe(left);
        // As a host quits: the views' states and the main window's layout, which also holds the floating
        // dock.
        const KQstr state = StateOf(note);
        const QStringList placement = state.section(u'|', 1, 1).split(u',');
        // Fields 2 and 3 of the placement are x and y, after the visible flag and the area. They
        // have to name the corner of the frame, as the user sees it.
        EXPECT_EQ(placement.mid(2, 2), QStringList({QString::number(left.x()), QString::number(left.y())}))
            << state.toStdString();
        const KQListSettings_c layout = MainWin().GetSettings();

        // As a host starts: the views first, then the main window's layout, then the main window.
        StartAgain();
        note = builder.BuildView(state, "a");
        ASSERT_NE(note, nullptr);
        dock = &DockOf(note);
        // The layout comes after the view, as it can only place docks that exist. It also holds
        // this dock, so the two restored places must not work against each other.
        EXPECT_TRUE(MainWin().SetSettings(layout));
        PaintRed(*note);
        MainWin().show();

        // One pixel of difference is allowed.
        EXPECT_TRUE(KQTest::WaitFor([&] { return (place() - left).manhattanLength() <= 1; }))
            << Describe(place()) << " instead of " << Describe(left);
        EXPECT_TRUE(ShowsRed(*note)) << "The view is covered when the main window shows.";
        // Activating the main window may bring it to the front, and the floating view has to stay
        // above it even then.
        MainWin().activateWindow();
        ASSERT_TRUE(KQTest::WaitFor([] { return MainWin().isActiveWindow(); }));
        EXPECT_TRUE(ShowsRed(*note)) << "The view is covered when the main window is activated.";
    }
}

} // namespace
