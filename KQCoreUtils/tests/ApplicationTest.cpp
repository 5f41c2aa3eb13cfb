/*
 * Exercises the application object, its component registry and the harness around them, then some
 * small helpers for build dates, settings lists, version prefixes and debug output. Most cases use
 * a shared fixture and read results back through Log(), LastError() and errors. Components and
 * tidy-up callbacks come from two local helpers that register what they create at once, so a
 * harness must already exist. The shutdown cases destroy that harness themselves and then look at
 * what is left, while the replacement case runs in a child process whose exit code carries the
 * verdict.
 */
#include <KQApp.h>
#include <KQAppPkg.h>
#include <KQCoreUtils.h>
#include <KQDateCompilation.h>
#include <KQDebug.h>
#include <KQHarnessTest.h>
#include <KQOwnDisk.h>

#include <QDate>
#include <QTextCodec>
#include <QTimer>

#include <stdexcept>

namespace {

using KQTest::HasText;
using testing::ElementsAre;

// Hands back a reference to a heap object and keeps no pointer, so nothing here frees it. The
// harness is expected to destroy registered components at shutdown, though a test may delete one
// earlier.
KQAppComponent_c& AddComponent(const KQstr& name, bool internal = false)
{
    auto* component = new KQAppComponent_c(name, {}, {}, {}, {}, internal);
    g_GetApp()->RegisterComponent(*component);
    return *component;
}

// Turns a function into a tidy-up callback that registers itself on construction, so the order of
// declaration is the order in which the callbacks are expected to run.
class TidyUp_c : public KQAppHarnessTidyUpCallBack_c
{
public:
    explicit TidyUp_c(std::function<void()> work) : m_work(std::move(work))
    {
        g_GetAppHarness()->RegisterTidyUpCallback(*this);
    }

    bool OnTidyUp() override
    {
        m_work();
        return true;
    }

private:
    std::function<void()> m_work;
};

using Shutdown = KQTest::HarnessTest_c;

TEST_F(Shutdown, UntidyExitRunsTheCallbacksAndDeletesTheComponents)
{
    QStringList calls;
    // This callback unregisters itself while the harness is walking its callbacks, and the next
    // one must still get its turn. Capturing the object in its own initialiser works because the
    // lambda runs only later.
    TidyUp_c leaving([&] {
        calls << "leaving";
        Harness().UnregisterTidyUpCallback(leaving);
    });
    TidyUp_c twice([&] { calls << "twice"; });
    // The constructor has registered this callback already. The second registration must not add a
    // second call, so "twice" is expected once in the list.
    Harness().RegisterTidyUpCallback(twice);
    // The exception ends the round of callbacks: "late" is registered after it and must not show
    // up in calls. Destroying the harness still succeeds and still deletes both components.
    const TidyUp_c throwing([] { throw std::runtime_error("tidying"); });
    const TidyUp_c late([&] { calls << "late"; });
    AddComponent("A");
    AddComponent("B");

    EXPECT_TRUE(g_DestroyAppHarness());

    EXPECT_THAT(calls, ElementsAre("leaving", "twice"));
    // mid(3) drops the first three log entries, so the check starts at the tidy-up message. The
    // empty last element is there because the log ends with the separator itself.
    EXPECT_THAT(Log().split("\n<BR>").mid(3),
                ElementsAre(HasText("had to tidy up"), HasText("Destroyed application component: A"),
                            HasText("Destroyed application component: B"), HasText("End of log."), ""));
}

TEST_F(Shutdown, TidyExitNeedsNoCallback)
{
    const TidyUp_c callback([] { ADD_FAILURE(); });
    Harness().SetAppTidiedUpOnExit();
    g_DestroyAppHarness();
    EXPECT_THAT(Log(), HasText("KQAppHarness_c confirms the application did tidy up on exit"));
}

TEST_F(Shutdown, TerminatedApplicationIsLeftAlive)
{
    // A terminated application is not deleted along with the harness, so the test takes ownership
    // to free it at the end of the scope.
    const std::unique_ptr<KQApp_c> app(g_GetApp());
    Harness().SetAppStateTerminated();
    g_DestroyAppHarness();
    EXPECT_EQ(QCoreApplication::instance(), app.get());
}

using Application = KQTest::HarnessTest_c;

TEST_F(Application, SecondInitIsRefusedAndAttachingItAgainChangesNothing)
{
    KQApp_c* app = g_GetApp();
    EXPECT_FALSE(Harness().Init("Again", "1", "1"));
    EXPECT_EQ(LastError().debugDetails, "KQApp_c instantiated before KQAppHarness_c has been initialized.");
    EXPECT_TRUE(Harness().IsAppTerminating());

    // Attaching the pointer that is already attached must not delete the old application first,
    // because old and new are the same object.
    Harness().SetApplication(app, true);
    EXPECT_EQ(QCoreApplication::instance(), app);
}

TEST_F(Application, InitIsRefusedWhileAnyOfItsObjectsIsAttached)
{
    // The order matters: Init names the first object it still finds. With KQApp_c removed the next
    // refusal names KQLogger_c, and with that gone too it names KQMessenger_c.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"KQApp_c", [] { Harness().RemoveApplication(true); }},
        {"KQLogger_c", [] { Harness().RemoveLogger(true); }},
        {"KQMessenger_c", [] { Harness().RemoveMessenger(true); }}};
    for (const auto& [attached, remove] : cases) {
        // A refused Init leaves the harness terminating, so each round starts by putting it back
        // into the running state.
        Harness().SetAppStateRunning();
        EXPECT_FALSE(Harness().Init("Again", "1", "1"));
        EXPECT_EQ(LastError().debugDetails,
                  attached + QString(" instantiated before KQAppHarness_c has been initialized."));
        remove();
    }
    EXPECT_EQ(errors.size(), 3u);
}

TEST_F(Application, HostReplacesTheDefaultOneWithItsOwn)
{
    // Qt keeps referring to argc and argv for as long as the application lives. The application
    // passes to the harness and outlives this function body, hence the static storage.
    static KQTest::Arguments_c arguments({"tool", "/tmp/caf\xC3\xA9"});
    Harness().RemoveApplication(true);
    EXPECT_FALSE(g_SetTextCodec("UTF-8"));
    auto* app = new KQApp_c("id", arguments.count, arguments.Values(), false, "Tool", "2.10", "", "Free",
                            "1234", "Does things");
    Harness().SetApplication(app, true);

    // The serial is the build number and the version joined by an underscore: "1234" and "2.10"
    // give "1234_2.10".
    EXPECT_EQ(app->GetBuildSerial(), "1234_2.10");
    EXPECT_EQ(app->GetFullInfo(),
              "Application: Tool\nVersion: 2.10\nLicence: Free\n" + QString(100, '-') + "\nDoes things");
    QStringList list = {"kept"};
    // The arguments are appended, so the entry already in the list stays in front. The bytes C3 A9
    // are UTF-8 for "é" and must arrive as that one character.
    app->GetCLIArgs(list);
    EXPECT_THAT(list, ElementsAre("kept", "tool", "/tmp/café"));

    EXPECT_FALSE(g_SetTextCodec(""));
    EXPECT_EQ(g_GetTextCodec()->name(), "EUC-JP");
    // An unknown name does more than fail: it also drops the codec in use, so the getter may
    // return null afterwards.
    EXPECT_FALSE(g_SetTextCodec("no such codec"));
    EXPECT_EQ(g_GetTextCodec(), nullptr);
}

// Uses TEST and creates the harness inside the lambda, so that everything happens in the child
// process that EXPECT_EXIT starts.
TEST(ApplicationDeathTest, ComponentsMoveInOrderToTheReplacement)
{
    const auto replace = [] {
        g_CreateAppHarness()->Init("Test", "1", "1");
        const KQAppComponent_c& first = AddComponent("A");
        AddComponent("B");
        KQApp_c& old = *g_GetApp();
        // The old application has to survive the replacement, because its component list is read
        // afterwards to prove that it is empty.
        const KQApp_c* fresh = g_GetAppHarness()->ReplaceApplication(old);
        const bool moved = !old.HaveComponents() && fresh == g_GetApp() && first.GetParentApp() == fresh
                           && fresh->GetComponentName(0) == "A" && fresh->GetComponentName(1) == "B";
        // Qt cannot take two application objects down again.
        std::_Exit(moved ? 0 : 1);
    };
    EXPECT_EXIT(replace(), testing::ExitedWithCode(0), "");
}

TEST_F(Application, LogsOnceThatSingleInstanceIsOffWhenTheRuntimeFolderIsReadOnly)
{
    KQTest::OwnDisk_c folder(64 * 1024);
    if (!folder.SetReadOnly(true))
        GTEST_SKIP() << "Mounting is not allowed here.";
    const KQTest::KeptEnvironment_c kept{"XDG_RUNTIME_DIR"};
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.Path()));

    // Both calls run into the unusable folder, yet the message is expected once, so the second
    // failure must not be logged again.
    EXPECT_FALSE(g_GetApp()->isRunning());
    EXPECT_FALSE(g_GetApp()->sendMessage("to nobody"));
    EXPECT_EQ(
        Log().count("Single instance is off, so every instance of this application runs on its own: the "
                    "runtime folder '"
                    + folder.Path() + "' cannot be used: Read-only file system."),
        1);
}

TEST_F(Application, RegistryKeepsEachComponentOnceAndInOrder)
{
    KQApp_c& app = *g_GetApp();
    // An internal component does not count as external, and test mode is refused while there is no
    // external one. The same request succeeds once the second component is registered.
    KQAppComponent_c& first = AddComponent("KQPkgTestHarness", true);
    EXPECT_FALSE(app.HaveExternalComponents());
    EXPECT_FALSE(app.SetRunInTestMode(true));
    KQAppComponent_c& second = AddComponent("PkgAppTestHarnessSuite");
    // Registering a known component again changes neither the count nor the order, so two entries
    // remain.
    app.RegisterComponent(first);

    EXPECT_EQ(app.GetNumComponents(), 2u);
    EXPECT_EQ(&g_Get("PkgAppTestHarnessSuite"), &second);
    EXPECT_TRUE(app.HaveInternalComponents() && app.HaveExternalComponents() && !app.HaveGUIComponents());
    EXPECT_TRUE(app.SetRunInTestMode(true));

    // Destroying a component takes it out of the registry without a call to UnregisterComponent.
    // The second one moves up from index 1 to index 0.
    delete &first;
    EXPECT_EQ(app.GetComponentInfo(0), "Component: PkgAppTestHarnessSuite");
    KQAppComponent_c stranger;
    EXPECT_FALSE(app.UnregisterComponent(stranger));
}

TEST_F(Application, FailedLookupRaisesAndYieldsTheFallback)
{
    AddComponent("A");
    // Names are compared with regard to case, so "a" does not match "A". HasComponent merely
    // answers and raises nothing, unlike g_Get below, which raises an error and returns a nameless
    // fallback.
    EXPECT_FALSE(g_GetApp()->HasComponent("a"));
    EXPECT_TRUE(errors.empty());

    EXPECT_EQ(g_Get("a").GetName(), "");
    EXPECT_EQ(LastError().name, "KQErr_KQApp_MissingComponent_c");
    EXPECT_EQ(LastError().site, "KQApp_c::GetComponentIndex");

    Harness().SetAppStateRunning();
    // With one component registered, index 1 is just past the end.
    EXPECT_EQ(g_GetApp()->GetComponentInfo(1), "Component: [unknown]");
    EXPECT_EQ(LastError().site, "KQApp_c::GetComponent");
}

TEST_F(Application, ThrowingSlotIsReportedAndTheLoopGoesOn)
{
    QTimer timer;
    timer.setObjectName("clock");
    timer.setSingleShot(true);
    timer.callOnTimeout([] {
        // The exit is queued before the throw because nothing after the throw would run. exec()
        // can return 3 only if the loop survives the exception and delivers this second timer.
        QTimer::singleShot(0, [] { QCoreApplication::exit(3); });
        throw std::out_of_range("slot");
    });
    timer.start(0);

    EXPECT_EQ(QCoreApplication::exec(), 3);
    EXPECT_EQ(LastError().name, "KQErrStd_OutOfRange_c");
    EXPECT_THAT(LastError().userDetails, HasText("Handled error. Internal Error"));
    EXPECT_THAT(LastError().debugDetails, HasText("The sender object 'clock' (Qt type: 'QTimer')"));
    EXPECT_EQ(KQErrMgr_c::GetNumErrs(), 0u);
}

TEST_F(Application, HandlerMayDeleteItsWidgetBeforeItThrows)
{
    class Doomed_c : public QWidget
    {
        void customEvent(QEvent*) override
        {
            // The receiver is gone by the time the exception is caught, so whoever reports it must
            // not touch the widget. It has to be created with new for this to be valid.
            delete this;
            throw 42;
        }
    };
    QEvent event(QEvent::User);

    EXPECT_FALSE(QCoreApplication::sendEvent(new Doomed_c, &event));
    EXPECT_EQ(LastError().name, "KQErrCmn_UnspecifiedSerious_c");
    EXPECT_TRUE(Harness().IsAppRunning());
}

TEST_F(Application, AnyReceiverMayBeGoneWhenItsExceptionIsReported)
{
    std::unique_ptr<QObject> parent;
    const std::pair<const char*, std::function<void(QObject&)>> cases[] = {
        {"itself", [](QObject& receiver) { delete &receiver; }},
        {"its parent", [&parent](QObject&) { parent.reset(); }},
    };
    for (const auto& [deleted, deleteFrom] : cases) {
        parent = std::make_unique<QObject>();
        auto* receiver = new QObject(parent.get());
        receiver->setObjectName("receiver");
        // deleteFrom is copied by an init-capture because a structured binding cannot be captured
        // directly before C++20.
        QTimer::singleShot(0, receiver, [receiver, deleteFrom = deleteFrom] {
            deleteFrom(*receiver);
            QTimer::singleShot(0, [] { QCoreApplication::exit(3); });
            throw std::runtime_error("gone");
        });

        EXPECT_EQ(QCoreApplication::exec(), 3) << deleted;
        EXPECT_EQ(LastError().name, "KQErrStd_Unspecified_c") << deleted;
        // The receiver had an object name, but reading it now would touch a deleted object, so the
        // report has to call it unknown.
        EXPECT_THAT(LastError().debugDetails, HasText("An unknown receiver object's slot")) << deleted;
        EXPECT_THAT(LastError().debugDetails, testing::Not(HasText("The sender object"))) << deleted;
    }
    EXPECT_TRUE(Harness().IsAppRunning());
}

TEST_F(Application, AbortLeavesTheEventLoop)
{
    // Unlike the exceptions above, this one is not turned into a report: it passes out through
    // exec() to the caller.
    QTimer::singleShot(0, [] { throw KQErrCmn_AbortingApp_c(); });
    EXPECT_THROW(QCoreApplication::exec(), KQErrCmn_AbortingApp_c);
}

class Package_c : public KQAppPkg_c
{
public:
    Package_c() : KQAppPkg_c("Package", "1", {}, {}, {}, false) {}

    bool Init() override
    {
        // EXPECT_THROW swallows the exception but the error stays recorded, which is what gives
        // HandleCurrErr something to handle.
        EXPECT_THROW(KQ_RAISE(g_errCmn_PassedNullPtr), KQErrCmn_PassedNullPtr_c);
        return HandleCurrErr(KQErrBase_c::eOutcome_Default);
    }
};

using Component = KQTest::HarnessTest_c;

TEST_F(Component, PackageClearsAnErrorInsteadOfThrowingItAgain)
{
    EXPECT_TRUE(Package_c().Init());
    EXPECT_THAT(LastError().debugDetails, HasText("Error handled at package level."));
    EXPECT_EQ(KQErrMgr_c::GetNumErrs(), 0u);
}

TEST_F(Component, CoreLibraryIsDatedWithItsBuild)
{
    g_GetApp()->RegisterComponent(*g_CreateKQCoreUtils());
    EXPECT_TRUE(QDate::fromString(g_Get("KQCoreUtils").GetDate(), u"d MMMM yyyy").isValid());
    EXPECT_TRUE(g_DestroyKQCoreUtils());
    EXPECT_FALSE(g_GetApp()->HaveComponents());
}

TEST(CompileDate, ConvertsEnglishDatesAndKeepsOthers)
{
    // The second date has the padding blank that __DATE__ puts before a one-digit day. In the
    // third, "aug" is not taken for a month name, so the order stays and only the double blank
    // shrinks.
    const std::pair<KQstr, KQstr> cases[] = {{"Aug 11 2010", "11 August 2010"},
                                             {"Sep  1 2010", "1 September 2010"},
                                             {"aug  1 2010", "aug 1 2010"},
                                             {"", ""}};
    for (const auto& [date, converted] : cases)
        EXPECT_EQ(KQDateCompilation_c::GetInstance()->GetDateLocal(date), converted);
    EXPECT_EQ(KQDateCompilation_c::GetInstance()->Get__DATE__(), "aug 1 2010");
}

TEST(SettingsList, FindsTheFirstPairWithExactlyTheKey)
{
    // Duplicate keys are allowed in the list; the search stops at the first match, giving 2 and
    // not 3.
    KQListSettings_c list = {{"a", 1}, {"key", 2}, {"key", 3}};
    EXPECT_EQ(list.find("key")->second.toInt(), 2);
    EXPECT_EQ(list.find("Key"), list.end());
}

TEST(SettingsVersion, IsStrippedOnlyAsAWholeFirstField)
{
    // The prefix goes only when a comma or the end of the text follows it: "(v1),a,b" loses it
    // together with the comma, whereas "(v1)x,a" stays whole.
    const std::pair<KQstr, KQstr> cases[] = {
        {"(v1),a,b", "a,b"}, {"(v1)", ""}, {"(v1)x,a", "(v1)x,a"}, {"(v2),a", "(v2),a"}};
    for (const auto& [text, rest] : cases)
        EXPECT_EQ(g_StripVersion(text, "(v1)"), rest);
}

TEST(Debugging, WritesTextsAndDocumentsToTheDebugOutput)
{
    // The message handler must be a plain function pointer, so the lambda cannot capture and the
    // list has to be static.
    static QStringList lines;
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& line) {
        lines << QString(line).remove('"').remove(' ');
    });
    QDomDocument document;
    document.setContent(QString("<a><b k='v'>text</b><c/></a>"));

    g_debugMsg("%s%n");
    g_printDom(document.documentElement());

    // Quotes and blanks were removed by the handler, so <b k="v"> reads "<bk=v>". The tab shows up
    // as a backslash and a "t", and the empty element is written as an opening and a closing tag.
    EXPECT_THAT(lines, ElementsAre("%s%n", "<a>", "\\t<bk=v>text</b>", "\\t<c></c>", "</a>"));
}

} // namespace
