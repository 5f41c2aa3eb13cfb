#include <KQTest.h>

#include <QProcess>

using namespace KQTest;

namespace {

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

TEST(Sandbox, TakesWithItWhatTheProcessesInItLeaveBehind)
{
    const QString outside = QDir::tempPath();
    const QStringList before = Entries(outside);
    {
        // As the first sandbox of a process tree is, such as that of a test program run by itself.
        const KeptEnvironment_c kept{Sandbox_c::rootVariable};
        qunsetenv(Sandbox_c::rootVariable);
        const Sandbox_c sandbox;
        const QString root = QDir::tempPath();
        EXPECT_EQ(QFileInfo(root).dir().path(), outside);
        for (const char* folder : {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
            EXPECT_EQ(QFileInfo(qEnvironmentVariable(folder)).dir().path(), root) << folder;
        EXPECT_EQ(QFileInfo(QDir::currentPath()).dir().path(), root);

        // Neither a folder of its own that is kept, nor a process that ends without tidying up, nor one that
        // merely writes to the temporary folder, can leave anything outside.
        QTemporaryDir ownFolder;
        ownFolder.setAutoRemove(false);
        InOwnProcess([] {
            QTemporaryDir left;
            left.setAutoRemove(false);
            EXPECT_TRUE(left.isValid());
        });
        EXPECT_EQ(QProcess::execute("sh", {"-c", "mkdir \"$TMPDIR/from-a-shell\""}), 0);
        EXPECT_TRUE(QDir(root).exists("from-a-shell"));
    }
    EXPECT_EQ(QDir::tempPath(), outside);
    EXPECT_EQ(Entries(outside), before);
}
