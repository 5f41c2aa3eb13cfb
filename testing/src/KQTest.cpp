#include "KQTest.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << testing::PrintToString(text.toStdString());
}

void PrintTo(const KQstr& text, std::ostream* stream)
{
    PrintTo(text.AsQString(), stream);
}

namespace KQTest {

Arguments_c::Arguments_c(QByteArrayList arguments)
    : count(static_cast<int>(arguments.size())), m_arguments(std::move(arguments))
{
    for (QByteArray& argument : m_arguments)
        m_pointers.push_back(argument.data());
    m_pointers.push_back(nullptr);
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
