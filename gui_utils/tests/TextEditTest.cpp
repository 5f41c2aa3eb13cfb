/*
 * Feeds keys, context menu events and appended text to a KQTextEdit_c and checks the resulting
 * text, selection, focus and scroll position. Menu tests act from inside the menu's own event
 * loop, and whatever settles later, such as activation and scrolling, is waited for.
 */
#include <KQHarnessTest.h>
#include <KQTextEdit.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

namespace {

using TextEdit = KQTest::HarnessTest_c;

/// Opens the context menu, and calls @p use from inside its event loop.
void WithContextMenu(KQTextEdit_c& edit, const std::function<void(QMenu&)>& use)
{
    // Has to be queued first, because sendEvent does not return until the menu is closed. For the
    // same reason the callback must close the menu.
    QTimer::singleShot(0, &edit, [&] { use(*edit.findChild<QMenu*>()); });
    QContextMenuEvent event(QContextMenuEvent::Mouse, {1, 1}, edit.mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(edit.viewport(), &event);
}

TEST_F(TextEdit, TheKeysAAndLAreCommandsOnlyWhenReadOnly)
{
    KQTextEdit_c edit;
    QTest::keyClicks(&edit, "al");
    EXPECT_EQ(edit.toPlainText(), "al");

    edit.setReadOnly(true);
    // The x is ignored and the a selects everything. L then clears the text, even with Control
    // held.
    QTest::keyClicks(&edit, "xa");
    EXPECT_EQ(edit.textCursor().selectedText(), "al");
    QTest::keyClick(&edit, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(edit.toPlainText(), "");
}

TEST_F(TextEdit, TheContextMenuClears)
{
    KQTextEdit_c edit("Some text", {}, nullptr, nullptr);
    edit.show();
    WithContextMenu(edit, [&](QMenu& menu) {
        EXPECT_EQ(edit.toPlainText(), "Some text");
        EXPECT_EQ(menu.actions().last()->text(), "Clear");
        menu.actions().last()->trigger();
        menu.close();
    });
    EXPECT_EQ(edit.toPlainText(), "");
}

TEST_F(TextEdit, AfterItsContextMenuKeysReachTheWindowThatTheyAreTypedInto)
{
    KQTextEdit_c edit("Some text", {}, nullptr, nullptr);
    edit.setReadOnly(true);
    QLineEdit other;
    // The edit comes last so that it is the active window when its menu opens.
    for (QWidget* window : {static_cast<QWidget*>(&other), static_cast<QWidget*>(&edit)}) {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(KQTest::WaitFor([&] { return window->isActiveWindow(); }));
    }

    WithContextMenu(edit, [](QMenu& menu) { menu.close(); });
    EXPECT_TRUE(KQTest::WaitFor([&] { return edit.hasFocus(); }));
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);

    // Typed as a user types: into the active window, through the window system.
    other.activateWindow();
    ASSERT_TRUE(KQTest::WaitFor([&] { return other.isActiveWindow(); }));
    // Sent to the window, not the widget, so a keyboard grab left behind by the menu would divert
    // it. The read-only edit would then take L as its command and lose its text.
    QTest::keyClick(other.windowHandle(), Qt::Key_L);
    EXPECT_EQ(other.text(), "l");
    EXPECT_EQ(edit.toPlainText(), "Some text");
}

TEST_F(TextEdit, AppendsAsMarkupOrAsPlainTextAsItIsTold)
{
    KQTextEdit_c edit;
    edit.AppendHtml("a &lt; <b>b");
    edit.AppendPlainText("<b>c</b>");
    EXPECT_EQ(edit.toPlainText(), "a < b\n<b>c</b>");
    // The bold tag was never closed, and must not carry over into the text appended after it.
    EXPECT_EQ(edit.document()->lastBlock().begin().fragment().charFormat(), QTextCharFormat());
}

TEST_F(TextEdit, FollowsTheEndUntilTheUserScrollsAway)
{
    KQTextEdit_c edit;
    QScrollBar& bar = *edit.verticalScrollBar();
    const auto appendLines = [&] {
        for (int i = 0; i < 200; ++i)
            edit.AppendPlainText("line");
    };
    const auto showsTheEnd = [&] { return bar.maximum() > 0 && bar.value() == bar.maximum(); };

    appendLines();
    edit.show();
    EXPECT_TRUE(KQTest::WaitFor(showsTheEnd));
    // Shrinking moves the end out of view by itself, which must not pass for the user scrolling
    // away.
    edit.resize(edit.size() / 2);
    appendLines();
    EXPECT_TRUE(KQTest::WaitFor(showsTheEnd));

    bar.setValue(10);
    appendLines();
    EXPECT_EQ(bar.value(), 10);

    // Going back to the end resumes the following.
    bar.setValue(bar.maximum());
    appendLines();
    EXPECT_TRUE(KQTest::WaitFor(showsTheEnd));
}

} // namespace
