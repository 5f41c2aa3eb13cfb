/*
 * Drives the package as a host would and reads the outcome from the text edit, from a recording
 * callback and from the log file. Tests on LogPackage start with a package that is not
 * initialised; those on LogWindow start with one that is registered, initialised, given its window
 * and made the harness's logger. The package is a singleton, so the fixture destroys it after each
 * test, and several tests destroy it or its window themselves to try the possible orders.
 */
#include <KQDnDWidgetFactory.h>
#include <KQGUITest.h>
#include <KQOutputCallbackIFace.h>
#include <KQPkgLogger.h>
#include <KQResources.h>
#include <KQTextEdit.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextBlock>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <thread>

namespace {

using KQTest::HasText;
using testing::ElementsAre;

// Keeps the texts in the order of arrival. Its answer becomes the result of logging, so a test can
// set it to false to play a callback that refuses.
struct Recorder_t : KQOutputCallbackIFace_c
{
    bool Read(const KQstr& text) override
    {
        texts.append(text);
        return answer;
    }
    bool Read(const char* text) override { return Read(g_convertFromUTF8(text)); }

    QStringList texts;
    bool answer = true;
};

class LogPackage : public KQTest::GUITest_c
{
protected:
    // This body runs before the recorder member is destroyed, so messages that the package
    // delivers as it goes still find their callback.
    ~LogPackage() override
    {
        g_DestroyKQPkgLogger();
        g_DestroyKQResources();
    }

    static KQPkgLogger_c& Package() { return g_GetKQPkgLogger(); }
    static QString StoredText() { return Package().GetSettings().find("KQPkgLogger_c")->second.toString(); }

    // The order matters: SetUseLogWindow fails before Init.
    static void StartWithWindow()
    {
        App().RegisterComponent(Package());
        EXPECT_TRUE(Package().Init());
        EXPECT_TRUE(Package().SetUseLogWindow(true));
        Harness().SetLogger(&Package(), true);
    }

    Recorder_t recorder;
};

TEST_F(LogPackage, RefusesEverythingBeforeInit)
{
    // The manager pointer is null until Init, which makes the first four fail; the last one fails
    // with the view id still empty.
    EXPECT_FALSE(Package().LogInfoMsg("text"));
    EXPECT_FALSE(Package().SetUseLogWindow(true));
    EXPECT_FALSE(Package().SetLogToWindowEnabled(true));
    EXPECT_FALSE(Package().RegisterOutputCallback(&recorder));
    EXPECT_FALSE(Package().SetWindowVisible(true));
}

TEST_F(LogPackage, WithoutAWindowFeedsTheCallbackAndStoresItsVersionAlone)
{
    Package().Init();
    Package().RegisterOutputCallback(&recorder);
    EXPECT_TRUE(Package().LogInfoMsg("text"));
    // An empty text succeeds here, as there is no window to refuse it, but the callback is not
    // called for it.
    EXPECT_TRUE(Package().LogInfoMsg({}));
    EXPECT_THAT(recorder.texts, ElementsAre("text"));

    EXPECT_EQ(StoredText(), "(v1)");
    EXPECT_TRUE(Package().SetSettings({{"KQPkgLogger_c", "(v1),anything"}}));
    EXPECT_FALSE(Package().SetSettings({{"Other", "(v1)"}}));
}

TEST_F(LogPackage, ACallbackThatIsDestroyedIsCalledNoMore)
{
    // Passes everything to a recorder that outlives it, so the test can still see what arrived
    // once the forwarder is gone.
    struct Forwarder_t : KQOutputCallbackIFace_c
    {
        explicit Forwarder_t(Recorder_t& to) : to(to) {}
        bool Read(const KQstr& text) override { return to.Read(text); }
        bool Read(const char* text) override { return to.Read(text); }
        Recorder_t& to;
    };
    Package().Init();
    auto forwarder = std::make_unique<Forwarder_t>(recorder);
    Package().RegisterOutputCallback(forwarder.get());
    EXPECT_TRUE(Package().LogInfoMsg("before it goes"));
    forwarder.reset();

    // Logging succeeds although nobody reads the text: a callback that is gone counts as none.
    EXPECT_TRUE(Package().LogInfoMsg("after it went"));
    EXPECT_THAT(recorder.texts, ElementsAre("before it goes"));
}

TEST_F(LogPackage, AWindowThatCannotBeBuiltEndsTheApplication)
{
    Package().Init();
    // A disabled factory leaves the builder without a view, so InitLoggerImpl reports
    // eCannotBuildWindow and the manager keeps a null window.
    KQDnDWidgetFactory_c::GetInstance()->SetEnable(false);
    EXPECT_FALSE(Package().SetUseLogWindow(true));
    EXPECT_FALSE(Package().GetUseLogWindow());
    EXPECT_THAT(errors,
                testing::Contains(testing::Field(&Error_t::debugDetails, HasText("factory disabled"))));
    EXPECT_TRUE(Harness().IsAppTerminating());
}

class LogWindow : public LogPackage
{
protected:
    LogWindow() { StartWithWindow(); }

    // Goes through the package to the window, so it must not be called once either is gone.
    static KQTextEdit_c& TextEdit() { return *Package().GetGUIWindow()->findChild<KQTextEdit_c*>(); }
    static QDockWidget& Dock() { return *MainWin().findChild<QDockWidget*>(); }

    /// The colour in which each message begins; empty for the text edit's own.
    static QStringList Colours()
    {
        QStringList colours;
        for (QTextBlock block = TextEdit().document()->begin(); block.isValid(); block = block.next()) {
            // Only the first fragment of a paragraph is read; a colour that begins later in the
            // line goes unnoticed. A message of several lines would give one entry for each.
            const QBrush brush = block.begin().fragment().charFormat().foreground();
            colours.append(brush == Qt::NoBrush ? QString() : brush.color().name());
        }
        return colours;
    }
};

TEST_F(LogWindow, IsBuiltOnceHiddenAndReadOnly)
{
    // The two calls fail for different reasons: the window exists already, and a request not to
    // use one is not acted on.
    EXPECT_FALSE(Package().SetUseLogWindow(true));
    EXPECT_FALSE(Package().SetUseLogWindow(false));
    EXPECT_EQ(MainWin().findChildren<KQTextEdit_c*>().size(), 1);
    EXPECT_FALSE(Package().GetWindowVisible());

    EXPECT_TRUE(Package().SetWindowVisible(true));
    EXPECT_TRUE(Package().GetWindowVisible() && TextEdit().isVisible());
    EXPECT_EQ(Dock().windowTitle(), "Log Window");

    // Something must have been appended, or there would be nothing to undo in any case.
    g_AppLoggerLogInfoMsg("text");
    EXPECT_TRUE(TextEdit().isReadOnly());
    EXPECT_FALSE(TextEdit().document()->isUndoAvailable());
}

TEST_F(LogWindow, ColoursEachMessageBySeverityAloneAndOmitsDebugMessages)
{
    g_AppLoggerLogWarningMsg("warning");
    g_AppLoggerLogInfoMsg("plain");
    g_AppLoggerLogDebugMsg("debug");
    g_AppLoggerLogErrorMsg("error");
    g_AppLoggerLogInfoMsg("<font color = blue>unclosed");
    g_AppLoggerLogInfoMsg("1 < 2");
    // Six messages give five lines, as the debug one is left out. The font tag is taken as markup
    // and its blue ends with its own message, while the lone "<" is shown as text.
    EXPECT_EQ(TextEdit().toPlainText(), "warning\nplain\nerror\nunclosed\n1 < 2");
    EXPECT_THAT(Colours(), ElementsAre("#ff0000", "", "#ff0000", "#0000ff", ""));

    TextEdit().clear();
    // A colour left over from the cleared text would show in this first message.
    g_AppLoggerLogInfoMsg("plain");
    EXPECT_THAT(Colours(), ElementsAre(""));
}

TEST_F(LogWindow, ShowsTextAsItWasLoggedWithOrWithoutTheFile)
{
    for (const auto outputs : {KQLogger_c::eExportOP_All, KQLogger_c::eExportOP_Window}) {
        Package().SetLogToOutputs(outputs);
        for (const auto severity : {KQLogger_c::eMsgSeverity_Info, KQLogger_c::eMsgSeverity_Error}) {
            // Each text holds something that an HTML parser would change if it were passed on as
            // it is: a line break, a template argument that looks like a tag, an unclosed comment,
            // runs of blanks, or an ampersand.
            for (const char* text :
                 {"two\nlines", "std::vector<int> v", "<img src=x><!-- y", "  a   b\tc", "R&D"}) {
                TextEdit().clear();
                g_AppLoggerLogMsg(text, severity);
                EXPECT_EQ(TextEdit().toPlainText(), text);
            }
        }
    }
}

TEST_F(LogWindow, NoRecordRestylesTheRecordsAfterIt)
{
    // Tags left open must end with their own record. Closing tags without an opening one are shown
    // as text, and an entity that was logged is shown as written, not decoded.
    for (const char* text : {"<b>bold", "<i>italic", "<u>underlined", "<font color = blue>blue",
                             "</font>stray</u></i>", "&lt;script&gt;", "plain"})
        g_AppLoggerLogInfoMsg(text);

    EXPECT_EQ(TextEdit().toPlainText(),
              "bold\nitalic\nunderlined\nblue\n</font>stray</u></i>\n&lt;script&gt;\nplain");
    const QTextCharFormat last = TextEdit().document()->lastBlock().begin().fragment().charFormat();
    // The block's own format serves for comparison, since the text of the first record is bold.
    EXPECT_EQ(last.fontWeight(), TextEdit().document()->firstBlock().charFormat().fontWeight());
    EXPECT_FALSE(last.fontWeight() > QFont::Normal || last.fontItalic() || last.fontUnderline());
    EXPECT_EQ(last.foreground(), Qt::NoBrush);
}

TEST_F(LogWindow, SuspendingShowsANoticeAndHoldsNothingBackFromTheCallback)
{
    Package().RegisterOutputCallback(&recorder);
    Package().SetLogToWindowEnabled(false);
    EXPECT_FALSE(Package().GetLogToWindowEnabled());
    EXPECT_TRUE(g_AppLoggerLogErrorMsg("unseen"));
    Package().SetLogToWindowEnabled(true);
    EXPECT_TRUE(g_AppLoggerLogDebugMsg("debug"));
    // The window refuses the empty text, so the callback is not asked; compare the test without a
    // window, where the same call succeeds.
    EXPECT_FALSE(g_AppLoggerLogInfoMsg({}));

    recorder.answer = false;
    // The window comes before the callback, so the text is shown even though the callback's answer
    // makes the call fail.
    EXPECT_FALSE(g_AppLoggerLogInfoMsg("refused"));
    Package().RegisterOutputCallback(nullptr);
    EXPECT_TRUE(g_AppLoggerLogInfoMsg("last"));

    EXPECT_EQ(TextEdit().toPlainText(), "[Output to Log window has been suspended]\nrefused\nlast");
    EXPECT_THAT(Colours(), ElementsAre("#ff0000", "", ""));
    // "unseen" and "debug" reached the callback though the window omitted both; "last" was logged
    // after the callback had been withdrawn.
    EXPECT_THAT(recorder.texts, ElementsAre("unseen", "debug", "refused"));
}

TEST_F(LogWindow, SettingsBringTheWindowBack)
{
    EXPECT_TRUE(Package().SetSettings(Package().GetEmptySettings()));
    Dock().setFloating(false);
    MainWin().addDockWidget(Qt::RightDockWidgetArea, &Dock());
    Package().SetWindowVisible(true);
    // This has to be a copy, since GetSettings gives a reference into the package that is
    // destroyed below.
    const KQListSettings_c settings = Package().GetSettings();
    EXPECT_EQ(StoredText(), "(v1)," + KQDnDWidgetFactory_c::GetInstance()->GetWidgetState("IdLoggerWin"));

    // The old dock window must go before a new one is built, or Dock() could find the old one.
    delete &Dock();
    g_DestroyKQPkgLogger();
    StartWithWindow();
    // With a window the stored state has to make sense; without one, any text under the right name
    // is accepted.
    EXPECT_FALSE(Package().SetSettings({{"KQPkgLogger_c", "(v1),garbage"}}));
    EXPECT_TRUE(Package().SetSettings(settings));
    EXPECT_TRUE(Package().GetWindowVisible() && !Dock().isFloating());
    EXPECT_EQ(MainWin().dockWidgetArea(&Dock()), Qt::RightDockWidgetArea);
}

TEST_F(LogWindow, LoggingGoesOnWhenTheMainWindowGoesFirst)
{
    Package().SetWindowVisible(true);
    Package().RegisterOutputCallback(&recorder);
    // The text edit is a child, destroyed by the window's base classes after ~KQLoggerImpl_c has
    // withdrawn the window from the manager. This message therefore goes to the callback without
    // touching a half-destroyed window.
    QObject::connect(&TextEdit(), &QObject::destroyed, [] { g_AppLoggerLogInfoMsg("while it goes"); });
    App().DestroyMainWin();

    EXPECT_TRUE(g_AppLoggerLogInfoMsg("after it"));
    EXPECT_THAT(recorder.texts, testing::IsSupersetOf({"while it goes", "after it"}));
    EXPECT_FALSE(Package().GetUseLogWindow() || Package().GetWindowVisible()
                 || Package().SetWindowVisible(true));
    // The comma shows that the view id is still known, while the widget's state is now empty.
    EXPECT_EQ(StoredText(), "(v1),");
}

TEST_F(LogWindow, ADefaultLoggerTakesOverTheFileWhenThePackageGoesFirst)
{
    // Taken beforehand, since TextEdit() needs the package. The window belongs to the main window
    // and outlives it.
    const KQTextEdit_c& textEdit = TextEdit();
    g_AppLoggerLogInfoMsg("before");
    EXPECT_TRUE(g_DestroyKQPkgLogger());
    EXPECT_TRUE(g_AppLoggerLogInfoMsg("after"));

    // The window that stays behind gets nothing from the default logger, whose text goes on in the
    // same file.
    EXPECT_EQ(textEdit.toPlainText(), "before");
    EXPECT_THAT(Log(),
                testing::AllOf(HasText("before"), HasText("after"), testing::Not(HasText("End of log"))));
}

TEST_F(LogWindow, TheApplicationOrTheHarnessMayDeleteThePackage)
{
    // The harness deletes the package when another logger replaces it, as it was handed over with
    // true.
    Harness().SetLogger(new KQLogger_c, true);
    EXPECT_FALSE(KQPkgLogger_c::InstanceExists());

    StartWithWindow();
    // The main window goes before the application, as in every host: the application leaves it alone.
    App().DestroyMainWin();
    // This time the package goes with the application in which it was registered, and the harness
    // must still be able to log.
    Harness().RemoveApplication(true);
    EXPECT_FALSE(KQPkgLogger_c::InstanceExists());
    g_AppLoggerLogInfoMsg("still here");
    EXPECT_THAT(Log(), HasText("still here"));
}

TEST_F(LogWindow, MessagesFromOtherThreadsArriveInOrderOnTheApplicationThread)
{
    struct Callback_c : Recorder_t
    {
        bool Read(const KQstr& text) override
        {
            onOtherThread |= QThread::currentThread() != qApp->thread();
            return Recorder_t::Read(text);
        }
        bool onOtherThread = false;
    } callback;
    Package().RegisterOutputCallback(&callback);

    constexpr int numThreads = 6;
    constexpr int numMessages = 200;
    KQTest::OnThreads(numThreads, [](int t) {
        // The severity cycles through the first three values. Each message is expected in the
        // window, so none of the three may be the debug severity.
        for (int i = 0; i < numMessages; ++i)
            g_AppLoggerLogMsg(QString("%1 <b>%2</b>").arg(t).arg(i), KQLogger_c::KQMsgSeverity_e(i % 3));
    });
    constexpr int total = numThreads * numMessages;
    // Messages from the workers reach the callback only when the application's thread delivers
    // them, so the end of the workers is not enough.
    ASSERT_TRUE(KQTest::WaitFor([&] { return callback.texts.size() == total; }));

    EXPECT_FALSE(callback.onOtherThread);
    const QStringList shown = TextEdit().toPlainText().split('\n');
    ASSERT_EQ(shown.size(), total);
    // Holds the number expected next from each thread. Threads may interleave freely, but the
    // messages of one thread must keep their order.
    std::vector<int> next(numThreads, 0);
    for (int line = 0; line < total; ++line) {
        const int thread = shown[line].section(' ', 0, 0).toInt();
        EXPECT_EQ(shown[line], QString("%1 %2").arg(thread).arg(next[thread]++));
        // The same index is used for both outputs, so they must agree on the order too. For
        // message 5 of thread 0 the window shows "0 5" and the callback gets "0 <b>5</b>"; the
        // line above has already counted on, hence the minus one.
        EXPECT_EQ(callback.texts[line], QString("%1 <b>%2</b>").arg(thread).arg(next[thread] - 1));
    }
    // The file keeps the tags as logged, one closing tag for each of the 6 * 200 = 1200 messages.
    EXPECT_EQ(Log().count("</b>"), total);
}

TEST_F(LogWindow, WorkersThatLogKeepTheEventLoopTurning)
{
    Package().SetWindowVisible(true);
    Package().RegisterOutputCallback(&recorder);
    constexpr int numThreads = 16;
    constexpr int numMessages = 3'000;
    constexpr int total = numThreads * numMessages;

    // The longest that a timer of the GUI thread waited for its turn, while the workers logged and until all
    // they logged was shown.
    QElapsedTimer sinceTick;
    qint64 longestGapMs = 0;
    QTimer ticker;
    // restart() gives the time since the last tick and begins the next measurement at once. An
    // idle loop gives about 10 ms, the timer's interval.
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestGapMs = std::max(longestGapMs, sinceTick.restart()); });
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (recorder.texts.size() >= total)
            loop.quit();
    });
    ticker.start(10);
    check.start(50);
    sinceTick.start();
    std::vector<std::thread> workers;
    for (int t = 0; t < numThreads; ++t) {
        workers.emplace_back([t] {
            for (int i = 0; i < numMessages; ++i) {
                g_AppLoggerLogInfoMsg(QString("%1 %2").arg(t).arg(i));
                // The pause spreads the load: 16 workers log at most about 16 messages per
                // millisecond, so the 48,000 take three seconds or more.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    // If messages are lost, the loop still ends after two minutes and the count below fails,
    // instead of the test hanging.
    QTimer::singleShot(120'000, &loop, &QEventLoop::quit);
    loop.exec();
    // Joining comes before the assertions, since a failed ASSERT returns at once and destroying a
    // joinable std::thread ends the program.
    for (std::thread& worker : workers)
        worker.join();

    EXPECT_LT(longestGapMs, 300);
    ASSERT_EQ(recorder.texts.size(), total);
    // Plain messages are joined and appended together, yet each must remain a paragraph of its
    // own.
    EXPECT_EQ(TextEdit().document()->blockCount(), total);
    std::vector<int> next(numThreads, 0);
    for (const QString& text : recorder.texts) {
        const int thread = text.section(' ', 0, 0).toInt();
        ASSERT_EQ(text.section(' ', 1).toInt(), next[thread]++) << "thread " << thread;
    }
}

} // namespace
