/*
 * Checks that two entries of the workbench turn away an oversized file, a device and a FIFO, log
 * the reason for each, and still open a sound file afterwards. Files are chosen as a user would,
 * by triggering an action and answering its dialog. A FIFO whose writer is held open by a second
 * thread reveals whether the window got stuck on it.
 */
#include "Workbench.h"

#include <KQGUIApp.h>
#include <KQTest.h>

#include <QAction>
#include <QDialog>
#include <QMdiArea>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

/// Keeps a FIFO's writer open until it is let go, or for a generous while, after which a reader that waits
/// for the writer to close would come back.
class HeldWriter_c
{
public:
    explicit HeldWriter_c(const char* fifo)
        // Opened for reading too, it waits for no reader.
        : m_descriptor(::open(fifo, O_RDWR)), m_thread([this] { Hold(); })
    {
    }
    // The flag is set under the mutex, so the wake-up cannot fall between Hold()'s test of it and
    // its wait. The join is needed because destroying a std::thread that is still joinable ends
    // the program.
    ~HeldWriter_c()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_bLetGo = true;
        }
        m_letGo.notify_one();
        m_thread.join();
    }
    Q_DISABLE_COPY_MOVE(HeldWriter_c)

    bool IsOpen() const { return m_descriptor >= 0 && !m_bClosed; }

private:
    void Hold()
    {
        std::unique_lock lock(m_mutex);
        // The predicate covers spurious wake-ups and a flag that was set before the wait began.
        m_letGo.wait_for(lock, std::chrono::seconds(30), [this] { return m_bLetGo; });
        ::close(m_descriptor);
        m_bClosed = true;
    }

    int m_descriptor;
    // Atomic because IsOpen() reads it from the test's thread without the mutex.
    std::atomic<bool> m_bClosed = false;
    bool m_bLetGo = false;
    std::mutex m_mutex;
    std::condition_variable m_letGo;
    // Last, so that the members Hold() uses are initialised before the thread starts.
    std::thread m_thread;
};

QAction& Action(const char* id)
{
    return *g_GetGUIMainWin()->findChild<QAction*>(id);
}

/// Chooses the entry, and answers its file dialog with @p path.
void OpenThrough(const char* entryId, const QString& path)
{
    // Set up before the trigger, which does not return while a modal dialog waits for its answer.
    KQTest::WhenModalShows([path](QWidget& dialog) {
        dialog.findChild<QWidget*>("fileNameEdit")->setProperty("text", path);
        static_cast<QDialog&>(dialog).accept();
    });
    Action(entryId).trigger();
}

TEST(Workbench, RefusesToOpenWhatIsNotAReadableRegularFileOfSensibleSizeAndSaysWhy)
{
    // An error dialog would be a further modal window, and nothing here would answer it.
    KQErrMgr_c::SetEnableErrorDlg(false);
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    const HeldWriter_c writer("pipe");
    ASSERT_TRUE(writer.IsOpen());
    ASSERT_EQ(::mknod("zero", S_IFCHR | 0600, ::makedev(1, 5)), 0) << "a private zero device";
    KQTest::WriteFile("huge.xml", "");
    // 64 << 20 bytes are 64 MiB, four times the limit that the message names.
    ASSERT_TRUE(QFile::resize("huge.xml", qint64(64) << 20)); // sparse, so it takes no room
    KQTest::Arguments_c arguments;
    const Workbench_c workbench(arguments.count, arguments.Values());

    const std::pair<const char*, const char*> cases[] = {
        {"huge.xml", "Larger than 16 MiB"}, {"zero", "Not a regular file"}, {"pipe", "Not a regular file"}};
    for (const char* entry : {"OpenText", "ReadXml"}) {
        for (const auto& [file, reason] : cases) {
            SCOPED_TRACE(testing::Message() << entry << " " << file);
            OpenThrough(entry, QDir::current().filePath(file));
            // A reader that had waited for the writer would come back after the thread had given
            // up, and this would be false.
            EXPECT_TRUE(writer.IsOpen()) << "the window waited for the pipe's writer";
            EXPECT_THAT(KQTest::ReadFile("Workbench.htm"),
                        KQTest::HasText(QDir::current().filePath(file) + ": " + reason));
        }
    }
    // None of the six refusals, two entries with three files each, may leave a window behind.
    EXPECT_EQ(g_GetGUIMainWin()->GetMdiArea()->subWindowList().size(), 0);

    KQTest::WriteFile("sound.xml", "<a>text</a>");
    OpenThrough("OpenText", "sound.xml");
    OpenThrough("ReadXml", "sound.xml");
    EXPECT_EQ(g_GetGUIMainWin()->GetMdiArea()->subWindowList().size(), 2);
}

} // namespace
