/*
 * Checks that a progress scope disables the main window and turns the status bar's indicator to
 * busy, and that the end of the outermost scope undoes both. The fixture joins the parts: it
 * writes the images, puts the bar into the main window and makes it the output of the progress
 * manager. That output is shared state that outlasts the temporary object it is set through, so
 * the fixture detaches the bar at the end. The tests nest scopes, throw through them and remove
 * the window beneath them.
 */
#include "KQGUIProgressManager.h"
#include "KQProgressStatusBar.h"

#include <KQGUITest.h>

#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace KQTest;

namespace {

class GUIProgress : public GUITest_c
{
protected:
    GUIProgress()
    {
        // Plain colours let a single pixel tell which image is shown. The files are written before
        // the bar is made, so that they exist whenever it loads them.
        SaveImage("appBusyIndicator.png", Qt::red);
        SaveImage("appIdleIndicator.png", Qt::green);
        bar = new KQProgressStatusBar_c;
        MainWin().setStatusBar(bar);
        KQProgressManager_c().SetOutputIFace(bar);
    }

    // The main window owns the bar, so the shared output must let go of it before the window is
    // destroyed.
    ~GUIProgress() override { KQProgressManager_c().SetOutputIFace(nullptr); }

    static void SaveImage(const QString& name, Qt::GlobalColor colour)
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(QDir().mkpath("Resources/Images") && image.save("Resources/Images/" + name));
    }

    QLabel& Indicator() const { return *bar->findChild<QLabel*>(); }
    QColor IndicatorColour() const { return Indicator().pixmap().toImage().pixelColor(0, 0); }
    // IsBusy() and IsIdle() are not opposites: a disabled window with a green indicator is
    // neither.
    bool IsBusy() const { return !MainWin().isEnabled() && IndicatorColour() == Qt::red; }
    bool IsIdle() const { return MainWin().isEnabled() && IndicatorColour() == Qt::green; }

    KQProgressStatusBar_c* bar;
};

} // namespace

TEST_F(GUIProgress, TheOutermostScopeKeepsTheWindowBusy)
{
    EXPECT_TRUE(IsIdle());
    {
        KQGUIProgressManager_c outer;
        outer.SetMessage("Outer");
        {
            KQGUIProgressManager_c inner;
            inner.SetMessage("Inner");
            EXPECT_EQ(bar->currentMessage(), "Inner");
        }
        EXPECT_TRUE(IsBusy());
        EXPECT_EQ(bar->currentMessage(), "Outer");
    }
    EXPECT_TRUE(IsIdle());
    EXPECT_EQ(bar->currentMessage(), "");
}

TEST_F(GUIProgress, AScopeOpenedByAPendingEventIsAnInnerOne)
{
    // Opening a scope processes pending events, so this inner scope opens and closes while the
    // outer one is still being constructed. Its end must not enable the window.
    QTimer::singleShot(0, [] { KQGUIProgressManager_c(); });
    const KQGUIProgressManager_c scope;
    EXPECT_TRUE(IsBusy());
}

TEST_F(GUIProgress, AnExceptionLeavesTheWindowEnabled)
{
    const auto fail = [] {
        const KQGUIProgressManager_c outer, inner;
        KQ_RAISE(g_errCmn_PassedNullPtr);
    };
    EXPECT_THROW(fail(), KQErrCmn_PassedNullPtr_c);
    EXPECT_TRUE(IsIdle());

    const auto abortSoon = [] { QTimer::singleShot(0, [] { throw KQErrCmn_AbortingApp_c(); }); };
    abortSoon();
    // The exception comes out of the constructor, so no destructor runs for this scope and the
    // constructor has to restore the window itself.
    EXPECT_THROW(KQGUIProgressManager_c(), KQErrCmn_AbortingApp_c);
    EXPECT_TRUE(IsIdle());
    {
        const KQGUIProgressManager_c scope;
        EXPECT_TRUE(IsBusy());
        // An abort that is still pending when the scope closes must not escape from its end, nor
        // leave the window disabled.
        abortSoon();
    }
    EXPECT_TRUE(IsIdle());
}

TEST_F(GUIProgress, AWindowDisabledBeforeIsEnabledAfterwards)
{
    MainWin().setEnabled(false);
    {
        const KQGUIProgressManager_c scope;
        // The indicator stays green because the window was disabled already. The end of the scope
        // enables it all the same, and does not restore the earlier state.
        EXPECT_EQ(IndicatorColour(), Qt::green);
    }
    EXPECT_TRUE(IsIdle());
}

TEST_F(GUIProgress, NeedsNeitherAnOutputNorAWindow)
{
    // The bar goes with the main window that is destroyed below, so it is detached first.
    KQProgressManager_c().SetOutputIFace(nullptr);
    {
        const KQGUIProgressManager_c scope;
        EXPECT_FALSE(MainWin().isEnabled());
        App().DestroyMainWin();
    }
    // Opens and closes a scope with no main window at all.
    KQGUIProgressManager_c();

    App().CreateMainWin();
    // A new window is made busy as usual, so the scopes that lost theirs have left no count
    // behind.
    const KQGUIProgressManager_c scope;
    EXPECT_FALSE(MainWin().isEnabled());
}

TEST_F(GUIProgress, TheBarStaysEnabledAndItsOtherWidgetsFollowTheWindow)
{
    auto* usable = new QPushButton;
    auto* unusable = new QPushButton;
    // A widget disabled on its own account must not be enabled by the end of a scope.
    unusable->setEnabled(false);
    bar->addPermanentWidget(usable);
    bar->addPermanentWidget(unusable);
    {
        const KQGUIProgressManager_c scope;
        EXPECT_TRUE(bar->GetEnabled() && Indicator().isEnabled());
        EXPECT_FALSE(usable->isEnabled());
    }
    EXPECT_TRUE(usable->isEnabled());
    EXPECT_FALSE(unusable->isEnabled());

    bar->SetEnabled(false);
    EXPECT_FALSE(bar->GetEnabled() || Indicator().isEnabled());
}

TEST_F(GUIProgress, MissingImagesShowAsNothing)
{
    // The images are removed before a second bar is made, which then shows an empty pixmap and
    // reports no error.
    ASSERT_TRUE(QDir("Resources").removeRecursively());
    KQProgressStatusBar_c plain;
    plain.SetBusyState(true);
    EXPECT_TRUE(plain.findChild<QLabel*>()->pixmap().isNull());
    EXPECT_TRUE(errors.empty());
}
