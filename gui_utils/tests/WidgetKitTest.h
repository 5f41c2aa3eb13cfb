#pragma once

#include <KQHarnessTest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace KQTest {

inline void ShowAt(QWidget& widget, const QSize& size)
{
    widget.resize(size);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
}

/// The descendant of @p parent that has the object name @p name.
template <class Widget = QWidget>
Widget& Named(const QWidget& parent, const char* name)
{
    auto* child = parent.findChild<Widget*>(name);
    if (!child)
        qFatal("There is no child called %s.", name);
    return *child;
}

/// Replaces the text in the value line of an extendable slider, and presses Return.
inline void TypeValue(const QWidget& slider, const QString& text)
{
    auto& line = Named<QLineEdit>(slider, "value");
    line.selectAll();
    QTest::keyClicks(&line, text);
    QTest::keyClick(&line, Qt::Key_Return);
}

} // namespace KQTest
