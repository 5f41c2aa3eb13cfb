/*
 * Checks a group box that collapses and expands by its title, by the space bar or by a call. The
 * fixture puts it below a line edit, where its height can follow its content and focus can move in
 * and out. Positions on the title come from the style, through the option that the box fills in,
 * so the tests hold for whatever style is in use. The signal spy records what the user toggles,
 * and stays empty when the state is set by a call.
 */
#include "KQGUIGroupBox.h"
#include "WidgetKitTest.h"

#include <QDialog>
#include <QPointer>
#include <QRadioButton>
#include <QStyleOptionGroupBox>
#include <QVBoxLayout>

namespace {

using testing::ElementsAre;

/// A window that holds a line edit and, below it, a box with a line edit and a radio button.
class GroupBox : public KQTest::HarnessTest_c
{
protected:
    GroupBox()
    {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(outside);
        column->addWidget(box);
        // The stretch takes up the spare height, so the box really shrinks when it collapses.
        column->addStretch();
        auto* inside = new QVBoxLayout(box);
        inside->addWidget(line);
        inside->addWidget(radio);
    }

    void Show()
    {
        KQTest::ShowAt(window, {300, 300});
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QStyleOptionGroupBox Option() const
    {
        QStyleOptionGroupBox option;
        box->InitStyleOption(&option);
        return option;
    }

    QRect TitleArea() const
    {
        const QStyleOptionGroupBox option = Option();
        return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    }

    void ClickTitle(Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(box, button, {}, TitleArea().center());
    }

    // Starts from the outer field, so a result of @c outside means that no shortcut moved the
    // focus.
    QWidget* FocusAfterShortcut(Qt::Key key)
    {
        outside->setFocus();
        QTest::keyClick(outside, key, Qt::AltModifier);
        return QApplication::focusWidget();
    }

    QWidget window;
    QLineEdit* outside = new QLineEdit;
    // The first title is for the collapsed state and the second for the expanded one. The pointer
    // turns null when a test deletes the box.
    QPointer<KQGUIGroupBox> box = new KQGUIGroupBox("More", "&Options");
    QLineEdit* line = new QLineEdit;
    QRadioButton* radio = new QRadioButton;
    // Declared after the box, because members are initialised in the order of their declaration
    // and the spy needs the box.
    QSignalSpy clicks{box.data(), &KQGUIGroupBox::SignalClicked};
};

TEST_F(GroupBox, AnyButtonOnTheTitleTogglesAndTheLayoutFollows)
{
    Show();
    const int expandedHeight = box->height();
    EXPECT_EQ(Option().text, "- &Options");
    EXPECT_GT(line->y(), TitleArea().bottom());
    // A click inside the box but off its title must not toggle it, so the spy holds just the two
    // clicks that follow.
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().bottomRight() - QPoint(5, 5));

    ClickTitle();
    EXPECT_EQ(Option().text, "+ More");
    EXPECT_FALSE(line->isVisible());
    // The layout is redone by later events, so the new height has to be waited for.
    EXPECT_TRUE(KQTest::WaitFor([&] { return box->height() < expandedHeight - line->height(); }));

    ClickTitle(Qt::RightButton);
    EXPECT_TRUE(line->isVisible());
    EXPECT_TRUE(KQTest::WaitFor([&] { return box->height() == expandedHeight; }));
    // The argument is the new state: true for collapsing, then false for expanding.
    EXPECT_THAT(clicks, ElementsAre(QVariantList{true}, QVariantList{false}));
}

TEST_F(GroupBox, HeldSpaceTogglesOnceOnRelease)
{
    Show();
    QTest::keyPress(box, Qt::Key_Space);
    for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
        // The last argument marks these events as auto-repeat, as a held key sends them.
        QKeyEvent repeated(type, Qt::Key_Space, {}, " ", true);
        QApplication::sendEvent(box, &repeated);
    }
    EXPECT_FALSE(box->IsCollapsed());
    QTest::keyRelease(box, Qt::Key_Space);
    // A release without a press before it must not toggle again.
    QTest::keyRelease(box, Qt::Key_Space);
    EXPECT_THAT(clicks, ElementsAre(QVariantList{true}));
}

TEST_F(GroupBox, OneThatIsNotCollapsibleHasNoSignAndStaysOpen)
{
    Show();
    box->SetCollapsable(false);
    box->SetCollapsed(true);
    ClickTitle();
    QTest::keyClick(box, Qt::Key_Space);

    EXPECT_EQ(Option().text, "&Options");
    EXPECT_FALSE(box->IsCollapsed());
    EXPECT_TRUE(line->isVisible());
    EXPECT_THAT(clicks, ElementsAre());
}

TEST_F(GroupBox, TitleOfTheOtherStateIsKeptWithItsShortcut)
{
    Show();
    box->SetTitle("Extra", "&Options");
    box->SlotSetCollapsed(true);
    EXPECT_EQ(Option().text, "+ Extra");

    // Changes the title of the expanded state while the box is collapsed. On expanding, Alt+D must
    // work and Alt+O must have lost its effect.
    box->SetTitle("Extra", "&Details");
    box->SetCollapsed(false);
    EXPECT_EQ(Option().text, "- &Details");
    EXPECT_EQ(FocusAfterShortcut(Qt::Key_O), outside);
    EXPECT_EQ(FocusAfterShortcut(Qt::Key_D), line);
    EXPECT_THAT(clicks, ElementsAre());
}

TEST_F(GroupBox, ExpandingShowsEveryChildButWindowsAndThoseHiddenAndDisabled)
{
    const auto* dialog = new QDialog(box);
    // Only the combination of hidden and disabled keeps a child hidden. The radio button is merely
    // hidden and the line edit merely disabled, and both show after expanding.
    auto* retired = new QWidget(box);
    retired->hide();
    retired->setEnabled(false);
    radio->hide();
    line->setEnabled(false);
    box->SetCollapsed(true);
    // Added while the box is collapsed, so it has to stay hidden when the window shows.
    const auto* latecomer = new QWidget(box);
    Show();
    EXPECT_FALSE(line->isVisible() || latecomer->isVisible());

    box->SetCollapsed(false);
    EXPECT_TRUE(line->isVisible() && radio->isVisible() && latecomer->isVisible());
    EXPECT_FALSE(retired->isVisible() || dialog->isVisible());
}

TEST_F(GroupBox, FocusGoesToTheLastHolderOrElseToACheckedRadioButton)
{
    radio->setChecked(true);
    Show();
    // Nothing in the box has had the focus yet, so the checked radio button gets it, although the
    // line edit comes first.
    EXPECT_EQ(FocusAfterShortcut(Qt::Key_O), radio);

    line->setFocus();
    outside->setFocus();
    // The box passes the focus on to the line edit, its last holder, in preference to the checked
    // radio button.
    box->setFocus();
    EXPECT_TRUE(line->hasFocus());

    box->SetCollapsed(true);
    // The collapsed title "More" has no shortcut, and that of the expanded title must neither act
    // nor expand the box.
    EXPECT_EQ(FocusAfterShortcut(Qt::Key_O), outside);
    EXPECT_TRUE(box->IsCollapsed());
}

TEST_F(GroupBox, MayBeDeletedByItsOwnClickSignal)
{
    Show();
    line->setFocus();
    QObject::connect(box, &KQGUIGroupBox::SignalClicked, [this] { delete box; });
    // Sent to the window, with the position mapped to it, because the box may be gone before the
    // click is complete.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, box->mapToParent(TitleArea().center()));
    EXPECT_TRUE(box.isNull());
}

TEST_F(GroupBox, TitleFollowsTheAlignmentAndTheFont)
{
    Show();
    box->SetAlignment(Qt::AlignRight);
    EXPECT_GT(TitleArea().left(), box->width() / 2);

    box->SetCollapsed(true);
    const QSize before = box->minimumSizeHint();
    const int marginBefore = box->contentsMargins().top();
    // The larger font must widen the collapsed box, which still has to fit its title, and deepen
    // the top margin that the title occupies.
    box->setFont(QFont(box->font().family(), 40));
    EXPECT_GT(box->minimumSizeHint().width(), before.width());
    EXPECT_GT(box->contentsMargins().top(), marginBefore);
}

} // namespace
