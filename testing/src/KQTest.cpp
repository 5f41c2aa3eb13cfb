#include "KQTest.h"

#include "KQEachTest.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <iostream>
#include <thread>

void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << testing::PrintToString(text.toStdString());
}

void PrintTo(const KQstr& text, std::ostream* stream)
{
    PrintTo(text.AsQString(), stream);
}

namespace {

/// The polls of WhenModalShows() that still wait for a dialog.
QList<QPointer<QTimer>>& ModalWaits()
{
    static QList<QPointer<QTimer>> polls;
    return polls;
}

} // namespace

namespace KQTest {

Arguments_c::Arguments_c(QByteArrayList arguments)
    : count(static_cast<int>(arguments.size())), m_arguments(std::move(arguments))
{
    for (QByteArray& argument : m_arguments)
        m_pointers.push_back(argument.data());
    m_pointers.push_back(nullptr);
}

void OnThreads(int numThreads, const std::function<void(int index)>& work)
{
    std::vector<std::thread> threads;
    for (int index = 0; index < numThreads; ++index)
        threads.emplace_back(work, index);
    for (std::thread& thread : threads)
        thread.join();
}

bool WaitFor(const std::function<bool()>& condition)
{
    constexpr int timeoutMs = 30'000;
    return QTest::qWaitFor(condition, timeoutMs);
}

void WhenModalShows(std::function<void(QWidget& dialog)> use)
{
    auto* poll = new QTimer(qApp);
    const auto missed =
        QObject::connect(poll, &QObject::destroyed, [] { ADD_FAILURE() << "No dialog was shown."; });
    // One that is on show already is not the next.
    const QPointer<QWidget> current = QApplication::activeModalWidget();

    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        const QPointer<QWidget> dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == current)
            return;
        poll->stop();
        QObject::disconnect(missed);
        use(*dialog);
        if (dialog && dialog->isVisible())
            dialog->close();
    });
    poll->start(1);
    ModalWaits().append(poll);
}

void EndModalWaits()
{
    // Deleting a poll that waits still reports the dialog that was never shown.
    for (const QPointer<QTimer>& poll : std::exchange(ModalWaits(), {})) {
        if (poll && poll->isActive())
            delete poll;
    }
}

/// Ends the process of InOwnProcess(). Its failures go to the standard error, which the test shows when it
/// fails.
[[noreturn]] void ExitWithTheResult()
{
    const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result.total_part_count(); ++i) {
        const testing::TestPartResult& part = result.GetTestPartResult(i);
        if (part.failed())
            std::cerr << part.file_name() << ':' << part.line_number() << ": " << part.message() << '\n';
    }
    std::cerr.flush();
    std::_Exit(result.Failed() ? 1 : 0);
}

void InOwnProcess(const std::function<void()>& body)
{
    // Unlike the default style, which forks this process as it is now, this one starts the program anew.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT((body(), ExitWithTheResult()), testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

/// Takes from this thread, the only one of a forked child, the capabilities that let root read, write and
/// search whatever the permissions say.
void DropFileOverride()
{
    if (::geteuid() != 0)
        return;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        qFatal("Cannot read the capabilities.");
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        const unsigned bit = 1u << (capability % 32);
        data[capability / 32].effective &= ~bit;
        data[capability / 32].permitted &= ~bit;
        data[capability / 32].inheritable &= ~bit;
    }
    if (::syscall(SYS_capset, &header, data) != 0)
        qFatal("Cannot give up the capabilities.");
}

void AsOrdinaryUser(const std::function<void()>& body)
{
    // This style forks the process as it is, so the child sees the test's files and objects.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT((DropFileOverride(), body(), ExitWithTheResult()), testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

QString ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QFile::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QFile::WriteOnly));
    ASSERT_EQ(file.write(content), content.size());
}

} // namespace KQTest
