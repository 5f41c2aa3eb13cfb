/*
 * Exercises the common base classes of viewers, viewer builders and widget factories through small
 * subclasses that open up protected members or record the calls they receive. The viewer tests
 * cover captions and dropped text, the builder test covers how a failure is reported, and the
 * factory tests cover the ids and clients that all factories share.
 */
#include <KQGUITest.h>
#include <KQViewerBuilderIFace.h>
#include <KQViewerImpl.h>
#include <KQWidgetFactoryBase.h>

#include <QDragEnterEvent>
#include <QMimeData>

#include <optional>

namespace {

using testing::ElementsAre;

// Makes the protected event handlers callable, so drags can be delivered without a window system,
// and keeps the last dropped text for the tests.
class View_c : public KQViewerImpl_c
{
public:
    explicit View_c(QWidget& parent) : KQViewerImpl_c(parent, "first", "Short", {}, "Long", {}, nullptr, {})
    {
    }
    void CallbackTextDropped(const KQstr& text, const KQstr&) override { dropped = text; }

    using KQViewerImpl_c::dragEnterEvent;
    using KQViewerImpl_c::dropEvent;
    using KQViewerImpl_c::GetWindowCaption;

    KQstr dropped;
};

/// Drags a text onto the view and drops it. Returns whether the drag was accepted.
bool DropText(View_c& view, const QString& text)
{
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter({}, Qt::CopyAction, &data, Qt::LeftButton, {});
    view.dragEnterEvent(&enter);
    QDropEvent drop({}, Qt::CopyAction, &data, Qt::LeftButton, {});
    // Delivered even after a refused drag, so a test can tell that the drop itself has no effect
    // either.
    view.dropEvent(&drop);
    return enter.isAccepted();
}

using Viewer = KQTest::GUITest_c;

TEST_F(Viewer, InitAnnouncesChangedCaptionsBeforeTheyBecomeCurrent)
{
    View_c view(MainWin());
    QStringList announced;
    QObject::connect(&view, &View_c::SignalCaptionChange,
                     [&](const KQstr& shortCaption, const KQstr& longCaption) {
                         // Reads the caption while the signal is being handled, so the text before
                         // ">" shows what was current at that moment.
                         announced.append(view.GetShortCaption() + ">" + shortCaption + "/" + longCaption);
                     });

    view.Init();
    // The captions are unchanged, so only the instance id is replaced and nothing is announced.
    view.Init("second");
    EXPECT_EQ(view.GetInstanceID(), "second");

    // A new caption is pending until the next Init: GetShortCaption still gives the old one, while
    // the window caption already uses the new one.
    view.SetShortCaption("New");
    EXPECT_EQ(view.GetShortCaption(), "Short");
    EXPECT_EQ(view.GetWindowCaption(true, " (2)"), "New (2)");
    view.Init();
    EXPECT_THAT(announced, ElementsAre(">Short/Long", "Short>New/Long"));
    EXPECT_EQ(view.GetShortCaption(), "New");
}

TEST_F(Viewer, TakesDropsOnceRegisteredWithTheManager)
{
    View_c view(MainWin());
    EXPECT_FALSE(DropText(view, "early"));
    EXPECT_EQ(view.dropped, "");

    MainWin().GetDragDropManager()->RegisterDragType(&view, "text", {});
    EXPECT_TRUE(DropText(view, "late"));
    EXPECT_EQ(view.dropped, "late");
}

TEST_F(Viewer, WithoutAMainWindowAcceptsADragAndIgnoresTheDrop)
{
    // The drag manager is reached through the main window, so the view now has none to hand the
    // text to.
    App().DestroyMainWin();
    QWidget parent;
    View_c view(parent);
    EXPECT_TRUE(DropText(view, "text"));
    EXPECT_EQ(view.dropped, "");
}

class FailingBuilder_c : public KQViewerBuilderIFace_c
{
public:
    KQViewerImpl_c* BuildView(const KQstr&, const KQstr&) override
    {
        RaiseFailureError("No room.");
        return nullptr;
    }
};

using ViewBuilder = KQTest::HarnessTest_c;

TEST_F(ViewBuilder, AFailureIsItsOwnErrorOnlyWhenAViewRecordedTheCause)
{
    // No viewer has recorded an error yet, so the builder's failure stands as a mild error with
    // its message shown to the user.
    FailingBuilder_c().BuildView({}, {});
    EXPECT_EQ(LastError().name, "KQErrCmn_UnspecifiedMild_c");
    EXPECT_EQ(LastError().userDetails, "No room.");

    // Stands in for a view that failed during Init. The builder's error then becomes a build
    // failure, and its message moves to the debug details.
    KQ_SITE_OF("KQViewerImpl_c::Init").Raise(g_errCmn_UnspecifiedMild);
    FailingBuilder_c().BuildView({}, {});
    EXPECT_EQ(LastError().name, "KQErr_VB_BuildFailure_c");
    EXPECT_THAT(LastError().debugDetails, KQTest::HasText("No room."));
}

class Factory_c : public KQWidgetFactoryBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    using KQWidgetFactoryBase_c::CreateUniqueId;
    using KQWidgetFactoryBase_c::NotifyClientCallBacks;
};

KQ_DEFINE_CLASS_IDENTITY(Factory_c)

TEST(WidgetFactoryBase, AllFactoriesShareTheIdCounterAndTheClients)
{
    Factory_c first;
    Factory_c second;
    // The number in the id goes on from 0 to 1 across two factories. "%2" looks like a placeholder
    // of QString::arg and has to come through literally.
    EXPECT_TRUE(first.CreateUniqueId("Log").startsWith("Log:0:"));
    EXPECT_TRUE(second.CreateUniqueId("%2").startsWith("%2:1:"));

    struct Client_t : KQWgtFactoryClientCallBack_c
    {
        void OnNotify(const KQstr& id) override { ids.append(id); }
        QStringList ids;
    } client;
    Factory_c::RegisterClientCallback(client);
    // Registering twice must not double the notifications, and a single unregistration is enough
    // to end them.
    Factory_c::RegisterClientCallback(client);
    first.NotifyClientCallBacks("a");
    second.NotifyClientCallBacks("b");
    Factory_c::UnregisterClientCallback(client);
    first.NotifyClientCallBacks("c");
    EXPECT_THAT(client.ids, ElementsAre("a", "b"));
}

TEST(WidgetFactoryBase, AClientLeavesWhenItIsDestroyed)
{
    struct Forwarder_t : KQWgtFactoryClientCallBack_c
    {
        explicit Forwarder_t(QStringList& ids) : ids(ids) {}
        void OnNotify(const KQstr& id) override { ids.append(id); }
        QStringList& ids;
    };
    QStringList ids;
    // The optional lets the client be destroyed in the middle of the test, while the list it
    // writes to lives on.
    std::optional<Forwarder_t> forgetful(std::in_place, ids);
    Factory_c::RegisterClientCallback(*forgetful);
    forgetful.reset();

    // The clients are shared by all factories, so a client that stayed registered past its
    // destruction would be called here through a dangling pointer.
    Factory_c().NotifyClientCallBacks("a");
    EXPECT_THAT(ids, ElementsAre());
}

} // namespace
