/*
 * Checks QtSingleApplication between real processes: the application object under test lives here,
 * and a small peer program plays the other instance. Fixture tests use the ID "my/tool", and
 * whichever process first asks through isRunning() or sendMessage() becomes the holder. A holder
 * here receives messages only while its event loop runs, so these tests wait with KQTest::WaitFor.
 * The last two tests build their own application, because the environment must change before it
 * exists.
 */
#include <KQOwnDisk.h>
#include <KQTest.h>
#include <QtSingleApplication.h>

#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>

namespace {

class SingleApplication : public testing::Test
{
protected:
    static QFileInfoList RuntimeFiles()
    {
        // Qt counts a socket as a system file, so QDir::Files alone would leave it out.
        return QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).entryInfoList(QDir::Files | QDir::System);
    }

    static bool PeerDelivers(const QString& id, const QString& message)
    {
        QProcess peer;
        peer.start(KQ_PATH_single_application_peer, {id, message});
        // A blocking waitForFinished() would stall the peer, which waits for a confirmation that
        // this process's event loop has to send.
        return KQTest::WaitFor([&] { return peer.state() == QProcess::NotRunning; }) && peer.exitCode() == 0;
    }

    // Declared before app, and so destroyed after it: QApplication keeps referring to the count
    // and the values.
    KQTest::Arguments_c arguments;
    QtSingleApplication app{"my/tool", arguments.count, arguments.Values()};
    QSignalSpy messages{&app, &QtSingleApplication::messageReceived};
};

TEST_F(SingleApplication, DoesNothingUntilAskedAndThenAdmitsOnlyItsUser)
{
    EXPECT_TRUE(RuntimeFiles().isEmpty());

    EXPECT_FALSE(app.isRunning());
    // sendMessage() asks isRunning() first, and the holder gets false there, so it never sends to
    // itself.
    EXPECT_FALSE(app.sendMessage("to nobody"));
    const QFileInfo socket = RuntimeFiles().value(0);
    ASSERT_TRUE(socket.exists());
    EXPECT_FALSE(socket.permissions() & (QFile::WriteGroup | QFile::WriteOther));
}

TEST_F(SingleApplication, LaterInstanceReachesTheFirstAndRaisesItsWindow)
{
    QWidget window;
    window.showMinimized();
    app.setActivationWindow(&window);
    ASSERT_FALSE(app.isRunning());

    EXPECT_FALSE(PeerDelivers("another tool", "misdirected"));
    EXPECT_TRUE(PeerDelivers("my/tool", "open é.txt"));

    ASSERT_TRUE(KQTest::WaitFor([&] { return messages.size() == 1; }));
    EXPECT_EQ(messages[0][0].toString(), "open é.txt");
    // deliver() restores the window before it emits messageReceived, so the counted message
    // already implies this.
    EXPECT_FALSE(window.isMinimized());
}

TEST_F(SingleApplication, TakesOverFromAKilledFirstInstance)
{
    QProcess first;
    first.start(KQ_PATH_single_application_peer, {"my/tool"});
    // The peer prints only after its isRunning() gave false, so output means that it holds the
    // channel.
    ASSERT_TRUE(first.waitForReadyRead());
    EXPECT_TRUE(app.isRunning());
    // Each 'x' is one byte in UTF-8, so 1048576 bytes pass and 1048577 are refused.
    EXPECT_TRUE(app.sendMessage(QString(1 << 20, 'x')));
    EXPECT_FALSE(app.sendMessage(QString((1 << 20) + 1, 'x')));

    // A killed process cannot tidy up, so app has to take over despite what is left behind.
    first.kill();
    ASSERT_TRUE(first.waitForFinished());

    EXPECT_FALSE(app.isRunning());
    EXPECT_TRUE(PeerDelivers("my/tool", "hello"));
}

TEST_F(SingleApplication, DropsMalformedMessagesAndGoesOnListening)
{
    ASSERT_FALSE(app.isRunning());

    const char* oversized = "7fffffff41";
    const char* longerThanAnnounced = "000000014142";
    const char* notUtf8 = "00000002c328";
    for (const char* hex : {oversized, longerThanAnnounced, notUtf8}) {
        QLocalSocket socket;
        socket.connectToServer(RuntimeFiles().value(0).filePath());
        ASSERT_TRUE(socket.waitForConnected());
        socket.write(QByteArray::fromHex(hex));
        EXPECT_TRUE(KQTest::WaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; })) << hex;
        // The holder hung up without sending its confirmation byte.
        EXPECT_EQ(socket.bytesAvailable(), 0) << hex;
    }

    EXPECT_TRUE(PeerDelivers("my/tool", "sound"));
    ASSERT_TRUE(KQTest::WaitFor([&] { return !messages.isEmpty(); }));
    // Had a malformed message been delivered, it would stand first here.
    EXPECT_EQ(messages[0][0].toString(), "sound");
}

TEST(UnusableRuntimeFolder, TurnsSingleInstanceOffWithOneReport)
{
    class Reporting_c : public QtSingleApplication
    {
    public:
        using QtSingleApplication::QtSingleApplication;
        QStringList reports;

    private:
        void channelUnavailable(const QString& reason) override { reports.append(reason); }
    };

    KQTest::OwnDisk_c readOnly(64 * 1024);
    KQTest::OwnDisk_c full(64 * 1024);
    if (!readOnly.SetReadOnly(true) || !full.FillLeaving(0))
        GTEST_SKIP() << "Mounting is not allowed here.";
    // The name takes 100 of the 107 bytes, which leaves too few for the parent's path and a socket
    // name.
    const QString longFolder = QDir::current().filePath(QString(100, 'x'));
    ASSERT_TRUE(QDir().mkdir(longFolder));
    QFile::setPermissions(longFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const std::pair<QString, QString> cases[] = {
        {readOnly.Path(),
         "the runtime folder '" + readOnly.Path() + "' cannot be used: Read-only file system"},
        {full.Path(), "the runtime folder '" + full.Path() + "' cannot be used: No space left on device"},
        {longFolder, "the runtime folder '" + longFolder
                         + "' has too long a path: a local socket in it would have more than 107 bytes"},
    };
    const KQTest::KeptEnvironment_c kept{"XDG_RUNTIME_DIR"};
    for (const auto& [folder, report] : cases) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
        KQTest::Arguments_c arguments;
        // A new object for each folder, since the report is given once per object.
        Reporting_c app("my/tool", arguments.count, arguments.Values());
        EXPECT_FALSE(app.isRunning());
        EXPECT_FALSE(app.isRunning());
        EXPECT_FALSE(app.sendMessage("to nobody"));
        EXPECT_THAT(app.reports, testing::ElementsAre(report));
        // Another instance finds no first one either, and says that it is the first.
        QProcess peer;
        peer.start(KQ_PATH_single_application_peer, {"my/tool"});
        EXPECT_TRUE(peer.waitForReadyRead()) << qPrintable(folder);
        peer.kill();
        peer.waitForFinished();
    }
}

TEST(HeadlessApplication, NeedsNoDisplayAndLeavesTheEnvironmentAlone)
{
    KQTest::RemoveDisplay();
    KQTest::Arguments_c arguments;
    const QtSingleApplication app("tool", arguments.count, arguments.Values(), false);

    EXPECT_FALSE(app.isGuiEnabled());
    // RemoveDisplay() unset the variable, so the constructor must unset it again, not leave
    // "minimal" or an empty value.
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"));
}

} // namespace
