#include <KQHarnessTest.h>
#include <KQTextEdit.h>

#include <QApplication>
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
    QTest::keyClicks(&edit, "xa");
    EXPECT_EQ(edit.textCursor().selectedText(), "al");
    QTest::keyClick(&edit, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(edit.toPlainText(), "");
}

TEST_F(TextEdit, TheContextMenuClearsAndLeavesTheKeyboardGrabbedUntilThePointerLeaves)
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
    EXPECT_EQ(QWidget::keyboardGrabber(), &edit);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&edit, &leave);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
}

TEST_F(TextEdit, AppendsAsMarkupOrAsPlainTextAsItIsTold)
{
    KQTextEdit_c edit;
    edit.AppendHtml("a &lt; <b>b");
    edit.AppendPlainText("<b>c</b>");
    EXPECT_EQ(edit.toPlainText(), "a < b\n<b>c</b>");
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
    edit.resize(edit.size() / 2);
    appendLines();
    EXPECT_TRUE(KQTest::WaitFor(showsTheEnd));

    bar.setValue(10);
    appendLines();
    EXPECT_EQ(bar.value(), 10);

    bar.setValue(bar.maximum());
    appendLines();
    EXPECT_TRUE(KQTest::WaitFor(showsTheEnd));
}

} // namespace
