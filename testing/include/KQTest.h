#pragma once

// What every test needs. Each test runs inside a KQTest::Sandbox_c of its own, so it may use relative file
// names. CTest runs each test in a process of its own, but a program also passes when it is run whole, so a
// test puts back what it changes for the whole process, such as the application object and registrations.

#include "KQSandbox.h"

#include <KQstr.h>

#include <QByteArrayList>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

void PrintTo(const QString& text, std::ostream* stream);
void PrintTo(const KQstr& text, std::ostream* stream);

namespace KQTest {

/// A command line for an application object, which it must outlive.
class Arguments_c
{
public:
    explicit Arguments_c(QByteArrayList arguments = {"test"});

    char** Values() { return m_pointers.data(); }
    int count;

private:
    QByteArrayList m_arguments;
    std::vector<char*> m_pointers;
};

/// Runs the event loop until @p condition holds. Gives false if it still doesn't after a generous time.
[[nodiscard]] bool WaitFor(const std::function<bool()>& condition);

/// Runs @p work(index) on @p numThreads threads of its own at once, and returns when all have ended.
void OnThreads(int numThreads, const std::function<void(int index)>& work);

/// Calls @p use with the next modal dialog, from inside its event loop, and closes it if @p use has not.
/// Fails the test if the application, or the test, ends without one having been shown.
void WhenModalShows(std::function<void(QWidget& dialog)> use);

/// Runs @p body in a new run of this program that runs the current test alone, for a test whose outcome rests
/// on process-wide state that lasts as long as the process, such as the error manager's first abort or a
/// cache that the first call fills. The steps of the test before it run in both processes. A failure in @p
/// body fails the test.
void InOwnProcess(const std::function<void()>& body);

/// Runs @p body in a child forked from this process as it is now, which file permissions bind: run as root,
/// it lacks the capabilities that pass them, so a file of mode 000 or of another owner cannot be read there.
/// A failure in @p body fails the test. The child has no event loop of this process's threads, and should not
/// use the display.
void AsOrdinaryUser(const std::function<void()>& body);

/// The file as UTF-8 text; empty if it cannot be read.
QString ReadFile(const QString& path);
void WriteFile(const QString& path, const QByteArray& content);

/// Matches a QString or a KQstr that contains @p part.
MATCHER_P(HasText, part, "")
{
    return arg.contains(QString(part));
}

} // namespace KQTest
