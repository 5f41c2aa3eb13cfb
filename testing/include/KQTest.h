#pragma once

// What every test needs. CTest runs each test in a process of its own, inside a KQTest::Sandbox_c, so a test
// may use relative file names. A program also passes when it is run whole, so a test puts back what it
// changes for the whole process, such as the environment.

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

/// Calls @p use with the next modal dialog, from inside its event loop, and closes it if @p use has not.
/// Fails the test if the application ends without one having been shown.
void WhenModalShows(std::function<void(QWidget& dialog)> use);

/// The file as UTF-8 text; empty if it cannot be read.
QString ReadFile(const QString& path);
void WriteFile(const QString& path, const QByteArray& content);

/// Matches a QString or a KQstr that contains @p part.
MATCHER_P(HasText, part, "")
{
    return arg.contains(QString(part));
}

} // namespace KQTest
