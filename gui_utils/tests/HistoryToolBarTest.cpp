/*
 * Drives a floating tool bar that steps back and forward through a history and offers its entries
 * in menus. The fixture joins the bar and the buffer in both directions: the bar gets the buffer
 * to step through, and the buffer gets the bar as a view. Visit() fills the history, the buttons
 * or their menus change the current entry, and the tests read the result from the buffer and from
 * which buttons are enabled. Further tests cover dragging within the constraint widget and the
 * loss of the buffer, that widget or the bar itself.
 */
#include "KQHistoryViewToolBar.h"

#include <KQHarnessTest.h>
#include <KQResources.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class HistoryToolBar : public KQTest::HarnessTest_c
{
protected:
    HistoryToolBar()
    {
        bar->SetHistoryBuffer(&history);
        history.RegisterView(bar);
        bar->SetConstraintWidget(&constraint);
        window.setGeometry(50, 60, 600, 500);
        constraint.setGeometry(100, 80, 400, 300);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        bar->SetVisible(true);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(bar));
    }
    ~HistoryToolBar() override { g_DestroyKQResources(); }

    // @p current counts from 1 over everything added so far. After Visit({"A"}, 1), Visit({"B",
    // "C"}, 3) therefore makes "C" current.
    void Visit(const QStringList& items, int current)
    {
        for (const QString& item : items)
            history.AddItem(item, nullptr);
        history.SetCurrentItem(current, nullptr);
    }

    /// The tool tips of the enabled buttons.
    QStringList Enabled() const
    {
        QStringList tips;
        for (const QPushButton* button : buttons) {
            if (button->isEnabled())
                tips.append(button->toolTip());
        }
        return tips;
    }

    /// Holds @p button, or clicks the list button, and hands the menu that opens to @p use.
    void WithMenu(QPushButton* button, const std::function<void(QMenu&)>& use)
    {
        bool used = false;
        QTimer poll;
        // An open menu may keep the mouse call below from returning, so it is looked for by a
        // timer, which also fires in the menu's own event loop.
        poll.callOnTimeout([&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                // Stopped first, so that @p use runs once even if it processes events itself.
                poll.stop();
                EXPECT_TRUE(button->isDown());
                use(*menu);
                used = true;
            }
        });
        poll.start(1);
        // The list button opens its menu on a click, the other two while they are held down.
        if (button == list)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            QTest::mousePress(button, Qt::LeftButton);
        EXPECT_TRUE(KQTest::WaitFor([&] { return used; }));
    }

    /// Clicks a row of @p button's menu. Returns the texts of all rows, with a disabled one in parentheses.
    QStringList Choose(QPushButton* button, int row)
    {
        QStringList texts;
        WithMenu(button, [&](QMenu& menu) {
            for (const QAction* action : menu.actions())
                texts.append(action->isEnabled() ? action->text() : "(" + action->text() + ")");
            QTest::mouseClick(&menu, Qt::LeftButton, {},
                              menu.actionGeometry(menu.actions().at(row)).center());
        });
        EXPECT_FALSE(button->isDown());
        // Ends the hold that opened the menu. This release must not count as a click, which would
        // step once more.
        QTest::mouseRelease(button, Qt::LeftButton);
        return texts;
    }

    void DragHandleBy(const QPoint& distance)
    {
        // The drag handle is the label found in the bar.
        QWidget* handle = static_cast<QToolBar*>(bar)->findChild<QLabel*>();
        const QPoint grip(3, 3);
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        EXPECT_EQ(handle->cursor().shape(), Qt::ClosedHandCursor);
        QTest::mouseMove(handle, grip + distance);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, grip);
        EXPECT_EQ(handle->cursor().shape(), Qt::OpenHandCursor);
    }

    KQHistoryBuffer_c history;
    QWidget window;
    QWidget constraint{&window};
    KQHistoryViewToolBar_c* bar = new KQHistoryViewToolBar_c(&constraint);
    // Relies on the order of the bar's children: back, forward, list. These members follow @c bar
    // because they are initialised from it.
    const QList<QPushButton*> buttons = static_cast<QToolBar*>(bar)->findChildren<QPushButton*>();
    QPushButton* back = buttons.at(0);
    QPushButton* forward = buttons.at(1);
    QPushButton* list = buttons.at(2);
};

TEST_F(HistoryToolBar, ClicksStepAndTheButtonsShowWhereOneCanGo)
{
    EXPECT_EQ(Enabled(), QStringList());
    Visit({"A"}, 1);
    // A single entry leaves nowhere to go, so even the list stays disabled.
    EXPECT_EQ(Enabled(), QStringList());
    Visit({"B", "C"}, 3);
    EXPECT_EQ(Enabled(), (QStringList{"Back", "List items"}));

    QTest::mouseClick(back, Qt::LeftButton);
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(history.GetCurrentItem(), "A");
    EXPECT_EQ(Enabled(), (QStringList{"Forward", "List items"}));

    QTest::mouseClick(forward, Qt::LeftButton);
    EXPECT_EQ(history.GetCurrentItem(), "B");
    EXPECT_EQ(Enabled(), (QStringList{"Back", "Forward", "List items"}));
}

TEST_F(HistoryToolBar, HoldingAButtonOffersTheNearestEntriesFirstAndDoesNotStep)
{
    Visit({"A", "Clear list", "C", "D", "E"}, 3);

    // Entry 2 has the same text as the command that ends the menu. Row 0 is the entry, so the
    // position becomes 2 and nothing is cleared, and the release that follows does not step on to
    // 1.
    EXPECT_EQ(Choose(back, 0), (QStringList{"Clear list", "A", "", "Clear list"}));
    EXPECT_EQ(history.GetCurrentChrono()->first, 2);

    EXPECT_EQ(Choose(forward, 1), (QStringList{"C", "D", "E", "", "Clear list"}));
    EXPECT_EQ(history.GetCurrentItem(), "D");

    // From "D" the rows are "E", the separator and the command, so row 2 clears the list. "D"
    // remains as the only entry and is numbered 1 again.
    Choose(forward, 2);
    EXPECT_EQ(history.GetChronoList(), (KQHistoryBuffer_c::Chrono_t{{1, "D"}}));
    EXPECT_EQ(Enabled(), QStringList{"List items"});
}

TEST_F(HistoryToolBar, TheListRevisitsAnItemWhateverItsText)
{
    Visit({"R&D", "Clear list", "Z"}, 3);

    // The ampersand is doubled because a menu would take a single one as the mark of a shortcut.
    // The current item is listed but disabled, and the items are in alphabetical order, not in
    // that of the visits.
    EXPECT_EQ(Choose(list, 1), (QStringList{"Clear list", "R&&D", "(Z)", "", "Clear list"}));
    EXPECT_EQ(history.GetCurrentItem(), "R&D");
    Choose(list, 0);
    EXPECT_EQ(history.GetCurrentItem(), "Clear list");

    // Row 4 is the command, behind three items and the separator. It reduces the items to the
    // current one but keeps the steps: three visits and two choices from the list make 5.
    Choose(list, 4);
    EXPECT_EQ(history.GetItemsList(), QStringList{"Clear list"});
    EXPECT_EQ(history.GetChronoList().size(), 5u);
    EXPECT_EQ(Enabled(), QStringList{"Back"});
}

TEST_F(HistoryToolBar, StartsAtTheTopRightAndCannotBeDraggedOut)
{
    // In screen coordinates: the window at (50, 60) and the widget at (100, 80) in it give (150,
    // 140).
    const QRect area(window.geometry().topLeft() + constraint.pos(), constraint.size());
    const QPoint farthest = area.bottomRight() - QPoint(bar->width(), bar->height());
    EXPECT_EQ(bar->Pos(), QPoint(farthest.x(), area.top()));

    // Goes far beyond the area, so the bar must stop at its edge.
    DragHandleBy({1000, 1000});
    EXPECT_EQ(bar->Pos(), farthest);
    DragHandleBy({-1000, -1000});
    EXPECT_EQ(bar->Pos(), area.topLeft());
    DragHandleBy({20, 30});
    EXPECT_EQ(bar->Pos(), area.topLeft() + QPoint(20, 30));

    // Showing the bar again must keep the place it was dragged to, and not return it to the
    // corner.
    bar->SetVisible(false);
    bar->SetVisible(true);
    EXPECT_EQ(bar->Pos(), area.topLeft() + QPoint(20, 30));
}

TEST_F(HistoryToolBar, StepsThatLeadNowhereDoNothing)
{
    const auto stepBothWays = [&] {
        bar->SlotBackPressed();
        bar->SlotBackReleased();
        bar->SlotForwardPressed();
        bar->SlotForwardReleased();
    };
    stepBothWays();
    Visit({"A"}, 1);
    stepBothWays();
    EXPECT_EQ(history.GetCurrentItem(), "A");

    Visit({"B"}, 2);
    // "B" has an entry before it, so only the missing buffer keeps the steps from having an
    // effect.
    bar->SetHistoryBuffer(nullptr);
    stepBothWays();
    bar->SlotItemsPressed();
    bar->HistoryUpdate();
    EXPECT_EQ(history.GetCurrentItem(), "B");
    EXPECT_EQ(Enabled(), QStringList());
}

TEST_F(HistoryToolBar, MovesFreelyOnceItsConstraintWidgetHasGone)
{
    auto shortLived = std::make_unique<QWidget>();
    bar->SetConstraintWidget(shortLived.get());
    // The bar was given this widget and has to notice that it is destroyed, or else the move would
    // use a dangling pointer.
    shortLived.reset();

    bar->Move({5, 7});

    EXPECT_EQ(bar->Pos(), QPoint(5, 7));
}

TEST_F(HistoryToolBar, MayBeDeletedWhileItsMenuIsOpen)
{
    Visit({"A", "B"}, 2);

    // Uses WithMenu() directly, since Choose() would touch the button after the bar is deleted.
    WithMenu(list, [&](QMenu&) { delete bar; });
    // The buffer still exists and must no longer call the view that was deleted.
    history.AddItem("C", nullptr);

    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

} // namespace
