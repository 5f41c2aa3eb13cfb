/*
 * Tests the logger from a single record up to many threads, along with the harness that owns the
 * current logger and the messenger that logs through it. A message goes to the window, console and
 * script outputs as it was logged, and to the file as escaped HTML, where each record ends in a
 * line break and "<BR>". The tests split the file at that mark, so the first piece is the header
 * and the last one is empty. With an application, the outputs are served on its thread and
 * messages of other threads wait for it, while the file takes them at once.
 */
#include <KQHarnessTest.h>
#include <KQMessenger.h>
#include <KQOwnDisk.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <sys/resource.h>

#include <atomic>
#include <csignal>
#include <iostream>
#include <mutex>
#include <thread>

namespace {

using KQTest::HasText;
using KQTest::ReadFile;
using testing::ElementsAre;
using testing::Not;

// Stands in for a host with a log window. It keeps each message as it arrives, and its result can
// be set to failure to see how the logger reports that.
class WindowLogger_c : public KQLogger_c
{
public:
    bool LogToWin(const KQstr& message, KQMsgSeverity_e) override
    {
        shown.append(message);
        return succeeds;
    }
    bool HasLogWin() const override { return true; }

    QStringList shown;
    bool succeeds = true;
};

// Serves as console and script log in one object; the prefix tells which way a message came. It
// only refers to the list, so the list must outlive it.
class Outputs_c : public KQPkgLoggerConsoleIFace_c, public KQPkgLoggerScriptIFace_c
{
public:
    explicit Outputs_c(QStringList& received) : m_received(received) {}

    bool WriteToConsole(const KQstr& message) override { return Receive("console " + message); }
    bool WriteToScriptLog(const KQstr& message) override { return Receive("script " + message); }

private:
    bool Receive(const KQstr& line)
    {
        m_received.append(line);
        return true;
    }

    QStringList& m_received;
};

TEST(Logger, WritesAHeaderColouredRecordsAndAnEndLine)
{
    KQTest::WriteFile("log.htm", "an older log");
    {
        KQLogger_c logger;
        ASSERT_TRUE(logger.Init("Tool", "1.2", "34", "log.htm", true));
        logger.LogInfoMsg(QString("café"));
        // An empty message makes no record: "café" is followed directly by the warning in the
        // expected file.
        logger.LogInfoMsg("");
        logger.LogWarningMsg("two\nlines");
        // With false as its last argument, Init keeps the file that is already open: it writes no
        // second header, and the next records still go to log.htm.
        ASSERT_TRUE(logger.Init("Tool", "1.2", "34", "ignored.htm", false));
        logger.LogErrorMsg("error");
        logger.LogDebugMsg("debug");
    }

    const QRegularExpression time(R"(\d\d:\d\d:\d\d \w{3} \d\d \w{3} \d{4})");
    // The end line also closes with the separator, which gives the empty last piece.
    EXPECT_THAT(
        ReadFile("log.htm").replace(time, "TIME").split("\n<BR>"),
        ElementsAre("<font face = \"Arial\"><head><H2><CENTER>Logfile for application: <font color = green>"
                    "Tool</font></CENTER></H2><I><CENTER><br>Version: 1.2  <br>Build: 34</CENTER></I></head>"
                    "<font size = \"2\"><I>[ Start of log: TIME ]</I>",
                    "café", "<font color = red>two<br>lines</font>", "<font color = red>error</font>",
                    "<font color = orange>debug</font>", "<I>[ End of log. TIME ]</I>", ""));
}

TEST(Logger, EscapesAllButItsOwnTags)
{
    // A tag is kept only if it is exactly one of the logger's own, so an added attribute turns it
    // into text. In "<b><i>x</b></i>" the first closing tag does not match the innermost open one,
    // <i>, and is escaped; "</i>" then closes, and the missing "</b>" is added at the end.
    const std::pair<KQstr, KQstr> cases[] = {
        {"List<int> List<U> a < b", "List&lt;int> List&lt;U> a &lt; b"},
        {"<script>x</script>", "&lt;script>x&lt;/script>"},
        {"<b onclick=x>", "&lt;b onclick=x>"},
        {"<font color = red onclick=x>", "&lt;font color = red onclick=x>"},
        {"<b><i><u>x</u></i></b><br>", "<b><i><u>x</u></i></b><br>"},
        {KQstr("x").Color("#ff8000"), "<font color = #ff8000>x</font>"},
        {"<b>unclosed", "<b>unclosed</b>"},
        {"<font color = blue><i>x", "<font color = blue><i>x</i></font>"},
        {"</font>stray</u></i>", "&lt;/font>stray&lt;/u>&lt;/i>"},
        {"<b><i>x</b></i>", "<b><i>x&lt;/b></i></b>"},
        {"&lt;script&gt; R&D", "&amp;lt;script&amp;gt; R&amp;D"},
    };
    for (const auto& [message, html] : cases)
        EXPECT_EQ(KQLogger_c::FormatMsgAsHtml(message, KQLogger_c::eMsgSeverity_Info), html);

    // Half a surrogate pair is not valid text, yet the "<" after it must still be found.
    const KQstr brokenText = QChar(0xD800) + KQstr("<script>");
    EXPECT_THAT(KQLogger_c::FormatMsgAsHtml(brokenText, KQLogger_c::eMsgSeverity_Info),
                HasText("&lt;script>"));
}

TEST(Logger, FindsWhatToEscapeWhereverItStands)
{
    // Texts long and short, so that the character falls at every place of a pass that takes several at once.
    const std::pair<QChar, QString> cases[] = {{u'&', "&amp;"}, {u'<', "&lt;"}, {u'\n', "<br>"}};
    for (const auto& [character, html] : cases) {
        for (int length = 1; length <= 40; ++length) {
            for (int at = 0; at < length; ++at) {
                KQstr message(QString(length, u'x'));
                message[at] = character;
                // With length 3 and place 1, "x&x" has to become "x&amp;x": the text on both sides
                // stays whole.
                const QString expected = QString(at, u'x') + html + QString(length - at - 1, u'x');
                ASSERT_EQ(KQLogger_c::FormatMsgAsHtml(message, KQLogger_c::eMsgSeverity_Info), expected)
                    << length << " " << at;
            }
        }
    }
    // Line breaks become "<br>" only in FormatMsgAsHtml; escaping alone leaves them.
    EXPECT_EQ(KQLogger_c::EscapeForHtml("a\nb"), "a\nb");
}

TEST(Logger, NoRecordRestylesTheRestOfTheFile)
{
    {
        KQLogger_c logger;
        ASSERT_TRUE(logger.Init("Tool", "1", "1", "log.htm", true));
        for (const char* message : {"<b>bold", "<i>italic\n<u>underlined", "</font>stray</u>", "&lt;b&gt;"})
            logger.LogInfoMsg(message);
        // The message's own colour is nested inside the red of the warning, and both are closed
        // within the record.
        logger.LogWarningMsg("<font color = green>green");
    }
    const QStringList records = ReadFile("log.htm").split("\n<BR>");
    EXPECT_THAT(records.mid(1, 5), ElementsAre("<b>bold</b>", "<i>italic<br><u>underlined</u></i>",
                                               "&lt;/font>stray&lt;/u>", "&amp;lt;b&amp;gt;",
                                               "<font color = red><font color = green>green</font></font>"));
}

TEST(Logger, EncodesEachRecordOnItsOwn)
{
    // Half a character at the end of one record is no start for the next one's first character.
    const QChar highSurrogate(char16_t(0xD83D));
    // Following each other, these two halves would make one character, so an encoder that keeps
    // its state between records would join them across the separator. Each half must become a
    // replacement character instead.
    const QChar lowSurrogate(char16_t(0xDE00));
    {
        KQLogger_c logger;
        ASSERT_TRUE(logger.Init("Tool", "1", "1", "log.htm", true));
        logger.LogInfoMsg(QString("a") + highSurrogate);
        logger.LogInfoMsg(lowSurrogate + QString("b"));
    }
    const QString replaced(QChar::ReplacementCharacter);
    EXPECT_THAT(ReadFile("log.htm").split("\n<BR>").mid(1, 2), ElementsAre("a" + replaced, replaced + "b"));
}

TEST(Logger, ServesTheOutputsInItsMask)
{
    // Nothing unregisters these callbacks, so they outlive the tests that follow in this program.
    static QStringList received;
    static Outputs_c outputs(received);
    KQLogger_c::RegisterConsoleCallback(&outputs);
    KQLogger_c::RegisterScriptCallback(&outputs);
    WindowLogger_c logger;
    logger.Init("Tool", "1", "1", "log.htm", true);

    const KQstr message = "<a>\nb";
    EXPECT_TRUE(logger.LogInfoMsg(message));
    EXPECT_EQ(message, "<a>\nb");
    // The window gets debug messages, but the console and the script log do not, as the expected
    // lists show.
    logger.LogDebugMsg("debug");

    EXPECT_TRUE(logger.SetLogToOutputs(KQLogger_c::eExportOP_Window | KQLogger_c::eExportOP_ScriptLog));
    // A mask beyond eExportOP_All is refused and leaves the previous mask in force.
    EXPECT_FALSE(logger.SetLogToOutputs(KQLogger_c::KQLoggerExportOP_e(KQLogger_c::eExportOP_All + 1)));
    logger.succeeds = false;
    // One failing output makes the whole call fail, but the script log still gets the message.
    EXPECT_FALSE(logger.LogInfoMsg("no\nfile"));

    // Only the file holds line breaks as "<br>"; the other outputs get the message as logged.
    EXPECT_THAT(logger.shown, ElementsAre("<a>\nb", "debug", "no\nfile"));
    EXPECT_THAT(received, ElementsAre("console <a>\nb", "script <a>\nb", "script no\nfile"));
    EXPECT_THAT(ReadFile("log.htm"), HasText("&lt;a><br>b"));
    EXPECT_THAT(ReadFile("log.htm"), Not(HasText("no<br>file")));
}

TEST(Logger, AnOutputMayDestroyTheLoggerThatServesIt)
{
    // The window output reaches the host, which may end the logging from there.
    class EndedByItsWindow_c : public KQLogger_c
    {
        bool LogToWin(const KQstr&, KQMsgSeverity_e) override
        {
            // From here on the logger must not touch its own members. The window is served first,
            // so the console and the script log get nothing and the list stays empty.
            delete this;
            return true;
        }
    };
    static QStringList received;
    static Outputs_c outputs(received);
    KQLogger_c::RegisterConsoleCallback(&outputs);
    KQLogger_c::RegisterScriptCallback(&outputs);

    EXPECT_TRUE((new EndedByItsWindow_c)->LogInfoMsg("last"));
    EXPECT_THAT(received, ElementsAre());
}

TEST(Logger, CopiesShareTheFileAndEndItOnce)
{
    {
        KQLogger_c assigned;
        {
            KQLogger_c original;
            original.Init("Tool", "1", "1", "log.htm", true);
            const KQLogger_c copy(original);
            // When the inner block ends, two of the three loggers that share the file are gone.
            // The file must stay open for the last one, which alone writes the end line.
            assigned = copy;
        }
        assigned.LogInfoMsg("still open");
    }
    EXPECT_THAT(ReadFile("log.htm"), HasText("still open\n<BR><I>[ End of log."));
    EXPECT_EQ(ReadFile("log.htm").count("End of log."), 1);
}

TEST(Logger, GoesOnWithoutAWritableFile)
{
    WindowLogger_c logger;
    EXPECT_FALSE(logger.Init("Tool", "1", "1", "", true));
    EXPECT_FALSE(logger.Init("Tool", "1", "1", "log.htm", false));
    EXPECT_FALSE(logger.Init("Tool", "1", "1", "no/such/folder/log.htm", true));
    // True although no file is open, because the window took the message.
    EXPECT_TRUE(logger.LogInfoMsg("unwritable"));

    // This device can be opened, but each write to it fails for lack of space, so the failure
    // appears with the first record and not when the file is set.
    auto* fullDisk = new QFile("/dev/full");
    ASSERT_TRUE(fullDisk->open(QFile::WriteOnly));
    WindowLogger_c onFullDisk;
    onFullDisk.SetLogfile(fullDisk);
    EXPECT_TRUE(onFullDisk.LogInfoMsg("full"));

    EXPECT_TRUE(onFullDisk.LogInfoMsg("full again"));

    // Each tells once why its file takes nothing.
    EXPECT_THAT(logger.shown,
                ElementsAre("unwritable",
                            "The log file 'no/such/folder/log.htm' cannot be written: No such file "
                            "or directory. Its records are lost until it can be written again."));
    EXPECT_THAT(onFullDisk.shown, ElementsAre("full",
                                              HasText("'/dev/full' cannot be written: No space left on "
                                                      "device."),
                                              "full again"));
}

TEST(Logger, WarnsOnceWhileTheFileTakesNoRecordsAndCountsThemAfter)
{
    WindowLogger_c logger;
    ASSERT_TRUE(logger.Init("Tool", "1", "1", "log.htm", true));
    logger.LogInfoMsg("before");
    {
        // The next record is cut half-way, after its bold tag.
        const KQTest::FileSizeLimit_c limit(QFileInfo("log.htm").size() + 20);
        logger.LogWarningMsg("<b>bold, and far too long to fit");
        logger.LogInfoMsg("lost too");
        EXPECT_FALSE(logger.IsLogfileWritable());
    }
    // The limit is gone, so the logger first writes how many records it missed, the two from the
    // block above, and then this one.
    logger.LogInfoMsg("after");
    EXPECT_TRUE(logger.IsLogfileWritable());

    EXPECT_THAT(logger.shown,
                ElementsAre("before", "<b>bold, and far too long to fit",
                            "The log file 'log.htm' cannot be written: File too large. Its records are lost "
                            "until it can be written again.",
                            "lost too", "after"));
    // Nothing is left of the cut record, and the file says what it missed.
    EXPECT_THAT(
        ReadFile("log.htm").split("\n<BR>").mid(1),
        ElementsAre("before",
                    "<font color = red>The log file could not be written for a while (File too large), "
                    "and 2 records were lost.</font>",
                    "after", ""));
}

TEST(LoggerDeathTest, EveryRecordLoggedBeforeAKillIsInTheFile)
{
    // EXPECT_EXIT runs the lambda in a child process, and the parent reads the file that the child
    // leaves. SIGKILL cannot be caught, so no destructor runs and no buffer is flushed: what is in
    // the file was written out by the logging calls themselves.
    constexpr int count = 200;
    const auto logAndDie = [] {
        g_CreateAppHarness()->Init("Tool", "1", "1", "log.htm");
        for (int i = 0; i < count; ++i)
            g_AppLoggerLogMsg(QString("record %1\nof %2").arg(i).arg(count),
                              KQLogger_c::KQMsgSeverity_e(i % 4));
        std::raise(SIGKILL);
    };
    EXPECT_EXIT(logAndDie(), testing::KilledBySignal(SIGKILL), "");

    const QStringList lines = ReadFile("log.htm").split("\n<BR>");
    // The header, 200 records and the empty piece after the last separator make 202. There is no
    // end line.
    ASSERT_EQ(lines.size(), count + 2);
    EXPECT_THAT(lines.first(), HasText("Start of log"));
    for (int i = 0; i < count; ++i)
        EXPECT_THAT(lines[i + 1], HasText(QString("record %1<br>of %2").arg(i).arg(count)));
    EXPECT_EQ(lines.last(), "");
}

TEST(HarnessInit, TellsOnceOfALogFileThatCannotBeStarted)
{
    KQTest::OwnDisk_c readOnlyFolder(64 * 1024);
    const bool canMount = readOnlyFolder.SetReadOnly(true);
    // The second is an installed tool started from a folder that it cannot write.
    const struct
    {
        QString folder;
        const char* file;
        const char* reason;
    } cases[] = {
        {".", "no/such/folder/Tool.htm", "No such file or directory"},
        {canMount ? readOnlyFolder.Path() : QString(), "", "Read-only file system"},
    };
    if (!canMount)
        std::cout << "Mounting is not allowed here: the read-only folder is left out.\n";
    for (const auto& [folder, file, reason] : cases) {
        if (folder.isEmpty())
            continue;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(folder);
        // The notice must reach the console whether the console comes before or after the failed
        // Init. In the second case it has to be held back until there is somebody to tell.
        for (const bool consoleFirst : {true, false}) {
            QStringList received;
            KQAppHarness_c& harness = *g_CreateAppHarness();
            // An earlier test of this program may have left outputs of its own to the loggers: replacing them
            // with the harness's and dropping those leaves none.
            harness.RegisterConsoleCallback(new Outputs_c(received));
            harness.RegisterConsoleCallback(nullptr);
            harness.RegisterScriptLogCallback(new Outputs_c(received));
            harness.RegisterScriptLogCallback(nullptr);
            if (consoleFirst)
                harness.RegisterConsoleCallback(new Outputs_c(received));
            harness.Init("Tool", "1", "1", file);
            EXPECT_FALSE(harness.GetLogger()->IsLogfileWritable());
            if (!consoleFirst)
                harness.RegisterConsoleCallback(new Outputs_c(received));
            g_AppLoggerLogInfoMsg("one");
            g_AppLoggerLogInfoMsg("two");
            // The harness goes while received still exists, because its console writes to that
            // list.
            g_DestroyAppHarness();

            // An empty file name makes the log "Tool.htm", after the application, in the current
            // folder.
            const QString name = *file ? file : "./Tool.htm";
            const QString notice = "console The log file '" + name + "' cannot be written: " + reason
                                   + ". Its records are lost until it can be written again.";
            // With the console there from the start, the notice precedes both messages. Otherwise
            // the console appears after Init, and the notice follows the first message that it
            // hears.
            if (consoleFirst)
                EXPECT_THAT(received, ElementsAre(notice, "console one", "console two")) << reason;
            else
                EXPECT_THAT(received, ElementsAre("console one", notice, "console two")) << reason;
        }
        QDir::setCurrent(previous);
    }
}

using HarnessLogger = KQTest::HarnessTest_c;

TEST_F(HarnessLogger, OtherThreadsReachTheOutputsInOrderOnTheApplicationThread)
{
    struct Console_c : KQPkgLoggerConsoleIFace_c
    {
        bool WriteToConsole(const KQstr& message) override
        {
            // Collected with "or", so that a single call on a wrong thread is remembered to the
            // end.
            onOtherThread |= QThread::currentThread() != qApp->thread();
            lines.append(message);
            return true;
        }
        QStringList lines;
        bool onOtherThread = false;
    };
    auto* console = new Console_c;
    Harness().RegisterConsoleCallback(console);

    constexpr int numThreads = 8;
    constexpr int numMessages = 500;
    KQTest::OnThreads(numThreads, [](int t) {
        for (int i = 0; i < numMessages; ++i)
            EXPECT_TRUE(g_AppLoggerLogInfoMsg(QString("%1 %2").arg(t).arg(i)));
    });
    // What the threads left waiting is served before this message, so "last" must close the list:
    // 8 * 500 + 1 = 4001 lines.
    g_AppLoggerLogInfoMsg("last");

    EXPECT_FALSE(console->onOtherThread);
    ASSERT_EQ(console->lines.size(), numThreads * numMessages + 1);
    EXPECT_EQ(console->lines.last(), "last");
    // Holds the next number expected from each thread. Lines of different threads may mix, but
    // within one thread the numbers must rise without gaps.
    std::vector<int> next(numThreads, 0);
    for (const QString& line : console->lines.mid(0, numThreads * numMessages)) {
        const int thread = line.section(' ', 0, 0).toInt();
        EXPECT_EQ(line.section(' ', 1).toInt(), next[thread]++) << "thread " << thread;
    }
    // One separator after the header and one after each of the 4001 records make 4002. The log is
    // still open here, so it has no end line yet.
    EXPECT_EQ(Log().count("\n<BR>"), numThreads * numMessages + 2);
}

/// A console that answers each message it hears, but its own answers, by logging "echo " and the message.
struct EchoingConsole_c : KQPkgLoggerConsoleIFace_c
{
    bool WriteToConsole(const KQstr& message) override
    {
        // Raised before the answer is logged, so a call that arrives from inside this one counts
        // as deeper.
        deepest = std::max(deepest, ++depth);
        lines.append(message);
        // Without this test, each answer would cause another one and the logging would never end.
        if (!message.startsWith("echo "))
            g_AppLoggerLogInfoMsg("echo " + message);
        --depth;
        return true;
    }
    QStringList lines;
    int depth = 0;
    int deepest = 0;
};

/// The message records of the log file, without the header and the end.
QStringList LogRecords(const QString& log)
{
    const QStringList records = log.split("\n<BR>");
    return records.mid(1, records.size() - 2);
}

TEST_F(HarnessLogger, WhatAnOutputLogsFollowsTheMessageItAnswersWithoutNesting)
{
    auto* console = new EchoingConsole_c;
    Harness().RegisterConsoleCallback(console);
    KQTest::OnThreads(1, [](int) {
        for (int i = 0; i < 3; ++i)
            g_AppLoggerLogInfoMsg(QString("R%1").arg(i));
    });
    // The worker's three messages waited until this call served them on the application's thread,
    // each followed by its echo, and only then comes "main".
    g_AppLoggerLogInfoMsg("main");

    EXPECT_THAT(console->lines,
                ElementsAre("R0", "echo R0", "R1", "echo R1", "R2", "echo R2", "main", "echo main"));
    // The file keeps the order of the calls: the worker wrote R0 to R2 before the first echo
    // existed.
    EXPECT_THAT(LogRecords(Log()),
                ElementsAre("R0", "R1", "R2", "echo R0", "echo R1", "echo R2", "main", "echo main"));

    // However many wait, an answer is served inside the output that gives it, and nothing deeper.
    console->lines.clear();
    constexpr int numMessages = 100'000;
    KQTest::OnThreads(1, [](int) {
        for (int i = 0; i < numMessages; ++i)
            g_AppLoggerLogInfoMsg(QString("R%1").arg(i));
    });
    g_AppLoggerLogInfoMsg("main");
    // A message counts as depth 1 and its echo as depth 2. An answer that also served the waiting
    // messages would go deeper with each of them.
    EXPECT_EQ(console->deepest, 2);
    ASSERT_EQ(console->lines.size() % 2, 0);
    int next = 0;
    for (qsizetype i = 0; i < console->lines.size(); i += 2) {
        const QString& line = console->lines[i];
        ASSERT_EQ(console->lines[i + 1], "echo " + line);
        // Numbers may be skipped but must not go back, since not everything that waits needs to be
        // kept. Lines that do not begin with R, such as "main", are only checked for their echo.
        if (line.startsWith('R')) {
            EXPECT_GE(line.mid(1).toInt(), next) << line.toStdString();
            next = line.mid(1).toInt() + 1;
        }
    }
    EXPECT_EQ(console->lines.last(), "echo main");
}

TEST_F(HarnessLogger, WithoutAnApplicationOneThreadAtATimeServesTheOutputsInEachThreadsOrder)
{
    struct Console_c : KQPkgLoggerConsoleIFace_c
    {
        bool WriteToConsole(const KQstr& message) override
        {
            // The counter exceeds 1 only if a second thread enters before the first has left. The
            // yield below gives other threads a chance to do so.
            if (++inside > 1)
                overlapped = true;
            std::this_thread::yield();
            {
                // Keeps the list whole even if calls do overlap, so that the test fails by its
                // checks and not by a crash.
                const std::lock_guard lock(mutex);
                lines.append(message);
            }
            --inside;
            return true;
        }
        std::mutex mutex;
        QStringList lines;
        std::atomic<int> inside = 0;
        std::atomic<bool> overlapped = false;
    };
    auto* console = new Console_c;
    Harness().RegisterConsoleCallback(console);
    Harness().RemoveApplication(true);

    constexpr int numThreads = 4;
    constexpr int numMessages = 2'000;
    KQTest::OnThreads(numThreads, [](int t) {
        for (int i = 0; i < numMessages; ++i)
            g_AppLoggerLogInfoMsg(QString("%1 %2").arg(t).arg(i));
    });

    EXPECT_FALSE(console->overlapped);
    ASSERT_EQ(console->lines.size(), numThreads * numMessages);
    std::vector<int> next(numThreads, 0);
    for (const QString& line : console->lines) {
        const int thread = line.section(' ', 0, 0).toInt();
        ASSERT_EQ(line.section(' ', 1).toInt(), next[thread]++) << "thread " << thread;
    }
}

TEST_F(HarnessLogger, LoggersAndCallbacksMayBeReplacedWhileOtherThreadsLog)
{
    // Without an application, the workers serve the outputs, whose echoes log again from inside them.
    Harness().RemoveApplication(true);
    Harness().RegisterConsoleCallback(new EchoingConsole_c);
    constexpr int numThreads = 3;
    constexpr int numMessages = 3'000;
    std::atomic<int> numRunning = numThreads;
    std::vector<std::thread> workers;
    for (int t = 0; t < numThreads; ++t) {
        workers.emplace_back([&numRunning, t] {
            for (int i = 0; i < numMessages; ++i)
                EXPECT_TRUE(g_AppLoggerLogInfoMsg(QString("%1 %2").arg(t).arg(i)));
            --numRunning;
        });
    }
    // Goes on exchanging the logger and the console until the last worker is done, so each kind of
    // exchange meets calls that are under way.
    for (int round = 0; numRunning > 0; ++round) {
        if (round % 2) {
            Harness().SetLogger(new KQLogger_c, true);
        } else {
            // ReplaceLogger puts another logger in the place of this one and hands the file on.
            // The old logger is deleted at the end of the block, while other threads may have been
            // using it a moment before.
            const std::unique_ptr<KQLogger_c> replaced(Harness().GetLogger());
            Harness().ReplaceLogger(*replaced);
        }
        Harness().RegisterConsoleCallback(new EchoingConsole_c);
    }
    for (std::thread& worker : workers)
        worker.join();
    // Only after the workers have ended, because a message logged without a logger would be
    // refused and fail their checks.
    Harness().RemoveLogger(true);

    // Every message and every echo is in the one file, each thread's in order.
    const QStringList records = LogRecords(Log()).filter(QRegularExpression(R"(^(echo )?\d+ \d+$)"));
    // 3 threads with 3000 messages, each with its echo, make 18,000 records. The filter leaves out
    // all other lines, such as the end line.
    EXPECT_EQ(records.size(), 2 * numThreads * numMessages);
    std::vector<int> next(numThreads, 0);
    for (const QString& record : records) {
        if (record.startsWith("echo "))
            continue;
        const int thread = record.section(' ', 0, 0).toInt();
        ASSERT_EQ(record.section(' ', 1).toInt(), next[thread]++) << "thread " << thread;
    }
}

/// Whether the peak memory of the process shows what it holds: the address sanitizer keeps what is freed.
#ifdef __SANITIZE_ADDRESS__
constexpr bool peakShowsWhatIsHeld = false;
#else
constexpr bool peakShowsWhatIsHeld = true;
#endif

/// The most memory that this process has held so far.
qint64 PeakMemory()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this value in units of 1024 bytes.
    return qint64(usage.ru_maxrss) * 1024;
}

TEST_F(HarnessLogger, WhatWaitsForTheApplicationThreadIsBoundedAndWhatItDropsIsTold)
{
    // The peak never falls, so memory used by earlier tests could hide the growth measured here. A
    // process of its own starts afresh.
    KQTest::InOwnProcess([this] {
        QStringList received;
        Harness().RegisterConsoleCallback(new Outputs_c(received));
        constexpr int numMessages = 1'000'000;
        const qint64 peakBefore = PeakMemory();
        // The application's thread runs no event loop meanwhile: it waits for the worker.
        KQTest::OnThreads(1, [](int) {
            const QString padding(94, u'x');
            for (int i = 0; i < numMessages; ++i)
                g_AppLoggerLogInfoMsg(QString("R%1 ").arg(i, 6, 10, QChar(u'0')) + padding);
        });
        if (peakShowsWhatIsHeld) {
            // Each message has 8 + 94 = 102 characters, or 204 bytes as UTF-16. A million of them
            // would hold over 200 MB, far above this bound of 40 MiB, so a queue without a limit
            // is noticed.
            EXPECT_LT(PeakMemory() - peakBefore, 40 << 20);
        }
        g_AppLoggerLogInfoMsg("main");

        // What reached the console begins with the first messages, in order, and tells once how many it
        // missed.
        const QRegularExpression noticePattern(
            R"(^console (\d+) messages logged on other threads are missing here)");
        qint64 missed = 0;
        int numNotices = 0;
        int next = 0;
        for (const QString& line : received) {
            if (const QRegularExpressionMatch notice = noticePattern.match(line); notice.hasMatch()) {
                missed += notice.captured(1).toLongLong();
                ++numNotices;
            } else if (line != "console main") {
                // Kept messages must run from R000000 without gaps, so what is dropped is the
                // later part and not something in between.
                ASSERT_TRUE(line.startsWith(QString("console R%1 ").arg(next++, 6, 10, QChar(u'0'))))
                    << line.left(40).toStdString();
            }
        }
        EXPECT_EQ(numNotices, 1);
        // Each message is either shown or counted as missing: the two add up to a million, with
        // none lost silently or counted twice.
        EXPECT_EQ(next + missed, numMessages);
        EXPECT_EQ(received.last(), "console main");

        // The file takes every one.
        QFile log("Test.htm");
        ASSERT_TRUE(log.open(QFile::ReadOnly));
        EXPECT_EQ(log.readAll().count("\n<BR>R"), numMessages);
    });
}

TEST(LoggerShutdown, WhatDetachedThreadsLogOnceTheLoggerIsGoneIsDropped)
{
    for (int run = 0; run < 5; ++run) {
        g_CreateAppHarness()->Init("Tool", "1", "1", "log.htm");
        constexpr int numThreads = 4;
        // The detached threads use these variables by reference, so the loop may not leave them
        // before running is back at 0.
        std::atomic<int> running = 0;
        std::atomic<int> numDropped = 0;
        std::atomic<bool> stop = false;
        for (int t = 0; t < numThreads; ++t) {
            // Counted before the thread starts; if the thread counted itself, the final wait could
            // see 0 while one has yet to begin.
            ++running;
            std::thread([&] {
                while (!stop) {
                    if (!g_AppLoggerLogInfoMsg("from a detached thread"))
                        ++numDropped;
                }
                --running;
            }).detach();
        }
        ASSERT_TRUE(KQTest::WaitFor([] { return ReadFile("log.htm").count("detached") > 100; }));
        // Destroys the harness while all four threads are still logging. From then on their calls
        // must return false, which is what numDropped counts.
        g_DestroyAppHarness();
        ASSERT_TRUE(KQTest::WaitFor([&] { return numDropped > 1000; }));
        stop = true;
        ASSERT_TRUE(KQTest::WaitFor([&] { return running == 0; }));

        // No thread made a harness of its own, and no record follows the end line.
        EXPECT_FALSE(KQAppHarness_c::InstanceExists());
        const QStringList records = ReadFile("log.htm").split("\n<BR>");
        // Header, end line and the empty last piece are the least there can be, and they make sure
        // that the index below does not reach the header.
        ASSERT_GE(records.size(), 3);
        EXPECT_THAT(records[records.size() - 2], HasText("End of log"));
        EXPECT_EQ(records.last(), "");
    }
}

TEST_F(HarnessLogger, HandOverWritesOneEndLine)
{
    auto window = std::make_unique<WindowLogger_c>();
    // This logger is not the current one, so there is nothing to replace and the result is null.
    EXPECT_EQ(Harness().ReplaceLogger(*window), nullptr);
    Harness().SetLogger(window.get(), true);
    // Setting the logger that is already current must not delete it as if it were the old one.
    Harness().SetLogger(window.get(), true);
    g_AppLoggerLogInfoMsg("first");
    EXPECT_THAT(window->shown, ElementsAre("first"));

    // Takes window out of the harness before window.reset() deletes it. The logger that takes its
    // place goes on with the same file, so "second" follows "first" without an end line between
    // them.
    ASSERT_NE(Harness().ReplaceLogger(*window), nullptr);
    window.reset();
    g_AppLoggerLogInfoMsg("second");
    Harness().RemoveLogger(true);

    EXPECT_FALSE(g_AppLoggerLogInfoMsg("lost"));
    EXPECT_THAT(Log(), HasText("first\n<BR>second\n<BR><I>[ End of log."));
    EXPECT_EQ(Log().count("End of log."), 1);
}

TEST_F(HarnessLogger, OwnedCallbackIsNeverCalledOnceDeleted)
{
    QStringList received;
    auto* outputs = new Outputs_c(received);
    EXPECT_TRUE(Harness().RegisterScriptLogCallback(outputs));
    // Registering the same object again must neither delete it nor make it hear a message twice.
    EXPECT_TRUE(Harness().RegisterScriptLogCallback(outputs));
    g_AppLoggerLogInfoMsg("heard");
    // Removes and deletes the callback; false here says that none is registered now. The list is a
    // local of the test and can still be read.
    EXPECT_FALSE(Harness().RegisterScriptLogCallback(nullptr));
    g_AppLoggerLogInfoMsg("unheard");

    EXPECT_THAT(received, ElementsAre("script heard"));
}

using Messenger = KQTest::HarnessTest_c;

TEST_F(Messenger, LogsByTypeAndOnlyWhileRunning)
{
    KQMessenger_c& messenger = *g_GetAppMessenger();
    EXPECT_TRUE(messenger.DlgMsg(nullptr, KQMessenger_c::eMsgType_QuestionYesNo, "really?"));
    // Blanks and line breaks around the text are cut off before it is logged.
    EXPECT_TRUE(messenger.DlgMsg(nullptr, KQMessenger_c::eMsgType_Warning, "  disk almost full \n"));
    // An unknown type is refused and leaves no record.
    EXPECT_FALSE(messenger.DlgMsg(nullptr, KQMessenger_c::KQMsgType_e(12), "unknown type"));
    EXPECT_TRUE(messenger.DlgMsgExitAppGracefully(nullptr, "no memory"));
    Harness().SetAppStateExiting();
    // Succeeds without logging: once the application is exiting, the messenger stays silent, and
    // the expected file ends with the message before.
    EXPECT_TRUE(messenger.DlgMsg(nullptr, KQMessenger_c::eMsgType_Error, "too late"));

    EXPECT_THAT(
        Log().split("\n<BR>").mid(1),
        ElementsAre("really?", "<font color = red>disk almost full</font>",
                    "<font color = red>A non-recoverable error has occurred. Test will now exit.<br><br>"
                    "Cause:<br>no memory</font>",
                    ""));
}

class RecordingMessenger_c : public KQMessenger_c
{
public:
    bool DlgMsg(QWidget*, KQMsgType_e, const KQstr& text, bool, const KQstr&) override
    {
        texts.append(text);
        return true;
    }

    // Overrides only the form that takes a finished text, so what it records shows how the longer
    // form put its parts together.
    bool DlgMsgDebug(QWidget* parent, KQMsgType_e type, const KQstr& text) override
    {
        return DlgMsg(parent, type, text, false, {});
    }

    QStringList texts;
};

TEST_F(Messenger, DerivedOneReceivesComposedMessagesAndStateReports)
{
    auto* messenger = new RecordingMessenger_c;
    Harness().SetMessenger(messenger, true);

    // Called through the base class, because the override above hides the longer form in the
    // derived class. The first extra is added after a comma, the second on a line of its own.
    g_GetAppMessenger()->DlgMsgDebug(nullptr, KQMessenger_c::eMsgType_Info, "text", "x", "y");
    // Returns true but adds no text, since a running application has nothing to announce.
    EXPECT_TRUE(Harness().ReportAppState());
    Harness().SetAppStateTerminating();
    EXPECT_TRUE(Harness().ReportAppState());
    Harness().SetAppState(KQAppHarness_c::eAppState_NotStarted);
    // Gives two texts, the state itself and then the message about an unknown internal error.
    EXPECT_TRUE(Harness().ReportAppState());

    EXPECT_THAT(messenger->texts,
                ElementsAre("text, x.\nExtra details: y", "Application state = terminal",
                            "Application state = notStarted",
                            "An unknown internal error has occurred. Application will now exit."));
}

} // namespace
