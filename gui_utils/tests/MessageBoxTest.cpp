/*
 * Opens the message boxes for real, works them with key presses and mouse clicks, and checks both
 * what is on screen and what the caller gets back. Opening a box blocks until it closes, so a test
 * first gives WhenModalShows a function that acts on the dialog, and then opens the box. Answer
 * bundles that order for one box and returns its result. Small subclasses reach the line wrapping
 * and the hooks that decide whether a question is asked again.
 */
#include "KQMessageBox.h"
#include "KQMessageBoxWgt.h"
#include "KQMessageBoxWithChkBox.h"

#include <KQHarnessTest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

using namespace KQTest;
using testing::Not;

namespace {

using Type = KQMessenger_c::KQMsgType_e;
using MessageBox = HarnessTest_c;

// The table in EachTypeHasItsIconAndAnswers covers types 0 to 11, so this is the first number past
// it.
constexpr Type unknownType = Type(12);

// Sorts by x(), which is relative to the parent widget, so the order matches the screen only for
// buttons that share a parent and have been laid out.
QList<QPushButton*> ButtonsFromLeft(const QWidget& dialog)
{
    auto buttons = dialog.findChildren<QPushButton*>();
    std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    return buttons;
}

// Sends the key to the widget that has the focus, as the keyboard would, so the dialog must have
// one. Waiting for it to hide makes a key without effect fail here.
void Press(QWidget& dialog, Qt::Key key)
{
    QTest::keyClick(dialog.focusWidget(), key);
    EXPECT_TRUE(WaitFor([&] { return !dialog.isVisible(); }));
}

int Answer(Type type, const std::function<void(QWidget&)>& use, const KQstr& text = "Text")
{
    KQMessageBox_c box("Caption");
    // Has to come before DlgMsg, which does not return until the dialog is closed.
    WhenModalShows(use);
    EXPECT_TRUE(box.DlgMsg(nullptr, type, text));
    return box.GetDlgResult();
}

struct Wrapper_c : KQMessageBoxBase_c
{
    QString Wrap(KQstr text, unsigned int length) const
    {
        // InsertNewLines edits its argument in place, which is why text is taken by value and
        // handed back.
        InsertNewLines(text, length);
        return text;
    }
};

class Confirmation_c : public KQMessageBoxWithChkBox_c
{
public:
    Confirmation_c() : KQMessageBoxWithChkBox_c("Default") {}

    bool Ask(const KQstr& text, Type type = KQMessenger_c::eMsgType_QuestionYesNo,
             const KQstr& checkText = {})
    {
        // The empty caption makes the dialog fall back on "Default" from the constructor.
        return DlgMsgBase(nullptr, type, text, false, {}, checkText);
    }

    // When false, DoWeShowDlgChanged reports failure and leaves the stored wish untouched, because
    // && skips SetDoWeShowDlg.
    bool canRemember = true;

protected:
    // Stands in for the user once the question is suppressed. It differs from the No given by
    // TickAndSayNo, so a test can tell which of the two answered.
    int GetDlgResultNoDlg() override { return QMessageBox::Yes; }
    bool DoWeShowDlgChanged(KQParamStack_c& parameters) override
    {
        bool show = true;
        EXPECT_TRUE(parameters.GetParameter(show));
        return canRemember && SetDoWeShowDlg(show);
    }
};

// The last button is No only for a Yes/No question. The tick comes first because the click on the
// button closes the dialog.
void TickAndSayNo(QWidget& dialog)
{
    auto* check = dialog.findChild<QCheckBox*>();
    EXPECT_TRUE(check->isVisible());
    QTest::mouseClick(check, Qt::LeftButton);
    QTest::mouseClick(ButtonsFromLeft(dialog).last(), Qt::LeftButton);
}

} // namespace

TEST(MessageWrapping, BreaksLongLines)
{
    const auto x = [](int count) { return QString(count, u'x'); };
    // One character to the reader but two UTF-16 units in a QString. After 79 x it would straddle
    // the limit of 80, so the break has to go before it rather than split the pair.
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    const struct
    {
        QString text;
        // Zero turns wrapping off, and 20 acts as 30: forty x then break after thirty.
        unsigned int length;
        // A break goes in front of the last space, '_' or '-' that keeps the line within the
        // limit, and the separator starts the next line. With 30, 20 x, '_' and 35 x give lines of
        // 20, 30 and 6. A newline already in the text restarts the count.
        QString wrapped;
    } cases[] = {
        {x(80), 80, x(80)},
        {x(100), 0, x(100)},
        {x(100), 80, x(80) + '\n' + x(20)},
        {x(40), 20, x(30) + '\n' + x(10)},
        {x(10) + '_' + x(49) + ' ' + x(39), 80, x(10) + '_' + x(49) + "\n " + x(39)},
        {x(80) + '-' + x(5), 80, x(80) + "\n-" + x(5)},
        {x(20) + '_' + x(35), 30, x(20) + "\n_" + x(29) + '\n' + x(6)},
        {x(50) + '\n' + x(50), 80, x(50) + '\n' + x(50)},
        {x(79) + emoji, 80, x(79) + '\n' + emoji},
    };
    for (const auto& [text, length, wrapped] : cases)
        EXPECT_EQ(Wrapper_c().Wrap(text, length), wrapped);
}

TEST_F(MessageBox, ShowsTheTextTrimmedAndWrappedUnderItsCaption)
{
    KQMessageBox_c box("Default");
    // No dialog has been shown yet; one closed without an answer gives 0 instead.
    EXPECT_EQ(box.GetDlgResult(), -1);
    EXPECT_TRUE(box.SetMaxCharLineLen(30));
    // The refused value leaves the 30 set above in force.
    EXPECT_FALSE(box.SetMaxCharLineLen(29));

    WhenModalShows([](QWidget& dialog) {
        const auto* label = dialog.findChild<QLabel*>("text");
        // The outer whitespace is gone. "The tag <b> is not closed in" has 28 characters and the
        // next word would pass 30, so the break falls before the space, which stays. Plain text
        // keeps <b> from being read as markup.
        EXPECT_EQ(label->text(), "The tag <b> is not closed in\n line 7.");
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(dialog.windowTitle(), "Default");
        EXPECT_FALSE(dialog.findChild<QCheckBox*>()->isVisible());
    });
    box.DlgMsg(nullptr, KQMessenger_c::eMsgType_Info, "\n The tag <b> is not closed in line 7. \n");

    WhenModalShows([](QWidget& dialog) { EXPECT_EQ(dialog.windowTitle(), "Own"); });
    box.DlgMsg(nullptr, KQMessenger_c::eMsgType_Info, "Text", false, "Own");
}

TEST_F(MessageBox, EachTypeHasItsIconAndAnswers)
{
    using Buttons = std::vector<std::pair<QString, int>>;
    // Each pair is a button's text and the result it must produce, listed from left to right.
    const Buttons ok{{"Ok", 0x400}};
    const Buttons yesNo{{"Yes", 0x4000}, {"No", 0x10000}};
    const Buttons yesNoCancel{{"Yes", 0x4000}, {"No", 0x10000}, {"Cancel", 0x400000}};
    const Buttons retryAbort{{"Retry", 0x80000}, {"Abort", 0x40000}};
    const auto info = QStyle::SP_MessageBoxInformation, question = QStyle::SP_MessageBoxQuestion,
               warning = QStyle::SP_MessageBoxWarning, critical = QStyle::SP_MessageBoxCritical;
    // Indexed by the numeric value of the message type, so the order of the rows matters.
    const std::pair<QStyle::StandardPixmap, Buttons> types[] = {
        {info, ok},        {question, yesNo},       {question, yesNoCancel}, {warning, ok},
        {warning, yesNo},  {warning, yesNoCancel},  {warning, retryAbort},   {critical, ok},
        {critical, yesNo}, {critical, yesNoCancel}, {critical, retryAbort},  {info, ok}};

    for (int number = 0; number < 12; ++number) {
        SCOPED_TRACE(number);
        const Type type = Type(number);
        const Buttons& buttons = types[number].second;
        // A click closes the dialog, so each button gets a dialog of its own.
        for (size_t i = 0; i < buttons.size(); ++i) {
            const auto click = [&](QWidget& dialog) {
                const QImage icon = dialog.findChild<QLabel*>("icon")->pixmap().toImage();
                EXPECT_EQ(icon,
                          dialog.style()->standardIcon(types[number].first).pixmap(icon.size()).toImage());
                const auto shown = ButtonsFromLeft(dialog);
                // Guards the index below when fewer buttons are shown than expected.
                ASSERT_EQ(size_t(shown.size()), buttons.size());
                EXPECT_EQ(shown[i]->text(), buttons[i].first);
                QTest::mouseClick(shown[i], Qt::LeftButton);
            };
            EXPECT_EQ(Answer(type, click), buttons[i].second);
        }

        // Escape and closing the window count as the last button, such as Cancel with three
        // buttons or No with two. A lone Ok gives 0, which tells dismissing it from pressing it.
        const int escape = buttons.size() > 1 ? buttons.back().second : 0;
        EXPECT_EQ(Answer(type, [](QWidget& dialog) { Press(dialog, Qt::Key_Return); }),
                  buttons.front().second);
        EXPECT_EQ(Answer(type, [](QWidget& dialog) { Press(dialog, Qt::Key_Escape); }), escape);
        EXPECT_EQ(Answer(type, [](QWidget& dialog) { dialog.close(); }), escape);
    }
}

TEST_F(MessageBox, AMnemonicWorksWithoutAlt)
{
    const auto pressN = [](QWidget& dialog) {
        // Renamed after the dialog was built, so the mnemonic must be taken from the button's
        // current text. Index 1 is No here.
        ButtonsFromLeft(dialog)[1]->setText("&Nein");
        Press(dialog, Qt::Key_N);
    };
    EXPECT_EQ(Answer(KQMessenger_c::eMsgType_QuestionYesNoCancel, pressN), QMessageBox::No);
}

TEST_F(MessageBox, ALongTextScrollsAndStaysOnTheScreen)
{
    const auto expectOnScreen = [](bool scrolls) {
        // Captures scrolls by value because this function outlives the call that makes it.
        return [scrolls](QWidget& dialog) {
            EXPECT_TRUE(dialog.screen()->availableGeometry().contains(dialog.geometry()));
            EXPECT_TRUE(dialog.rect().contains(ButtonsFromLeft(dialog).last()->geometry()));
            const auto* area = dialog.findChild<QScrollArea*>();
            // The scroll area exists only when needed: ten lines do without it, eleven get it.
            ASSERT_EQ(area != nullptr, scrolls);
            if (!area)
                return;
            EXPECT_EQ(area->height(), 100);
            // Also where the buttons are wider than the text.
            const auto* icon = dialog.findChild<QLabel*>("icon");
            EXPECT_LT(area->x() - (icon->x() + icon->sizeHint().width()), 10);
            EXPECT_EQ(area->widget()->width() > area->viewport()->width(),
                      area->horizontalScrollBar()->isVisible());
        };
    };
    const Type type = KQMessenger_c::eMsgType_ErrorYesNoCancel;
    Answer(type, expectOnScreen(false), QString("A line\n").repeated(10));
    Answer(type, expectOnScreen(true), QString("A line\n").repeated(11));
    Answer(type, expectOnScreen(true), QString("A line\n").repeated(5000));
    Answer(type, expectOnScreen(true), QString(100'000, u'W'));

    WhenModalShows(expectOnScreen(true));
    // Built directly, the widget gets the text without the wrapping of KQMessageBox_c, so a single
    // line far wider than the screen needs the horizontal scroll bar.
    KQMessageBoxWgt_c(nullptr, type, QString(100'000, u'W'), "Not wrapped").exec();
}

TEST_F(MessageBox, AnUnknownTypeRaisesAndLeavesTheDialogEmpty)
{
    EXPECT_THROW(KQMessageBox_c("Caption").DlgMsg(nullptr, unknownType, "Text"),
                 KQErrCmn_PassedInvalidEnum_c);
    EXPECT_EQ(LastError().site, "KQMessageBoxWgt_c::KQMessageBoxWgt_c");

    // Without throws the same error lets the dialog open, with no buttons and a result of 0.
    KQErrMgr_c::SetEnableThrows(false);
    EXPECT_EQ(Answer(unknownType, [](QWidget& dialog) { EXPECT_TRUE(ButtonsFromLeft(dialog).isEmpty()); }),
              0);

    KQMessageBoxWgt_c empty(nullptr, Type(-1), "Text", "Caption");
    // A dialog of invalid type has no check box, so each setter must refuse and raise an error.
    EXPECT_FALSE(empty.SetCheckBoxText("Text"));
    EXPECT_FALSE(empty.SetShowCheckBox(true));
    EXPECT_FALSE(empty.SetCheckBoxState(true));
    EXPECT_EQ(LastError().name, "KQErrCmn_DerefNullPtr_c");

    WhenModalShows([](QWidget&) {});
    EXPECT_FALSE(Confirmation_c().Ask("Text", unknownType));
    EXPECT_EQ(LastError().name, "KQErrCmn_SwitchUnknownCase_c");
    EXPECT_EQ(LastError().site, "KQMessageBoxWithChkBox_c::DlgMsgWgt");
}

TEST_F(MessageBox, SurvivesTheDeletionOfItsParent)
{
    // A raw pointer, since the parent is deleted while the box is still open. The box must then
    // return as if dismissed.
    auto* parent = new QWidget;
    KQMessageBox_c box("Caption");
    WhenModalShows([&](QWidget&) { delete parent; });
    box.DlgMsg(parent, KQMessenger_c::eMsgType_QuestionYesNo, "Text");
    EXPECT_EQ(box.GetDlgResult(), 0);
}

TEST_F(MessageBox, TickingTheCheckBoxEndsTheQuestions)
{
    Confirmation_c box;
    WhenModalShows([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Default");
        EXPECT_EQ(dialog.findChild<QCheckBox*>()->text(), "Never again");
    });
    EXPECT_TRUE(box.Ask("First?", KQMessenger_c::eMsgType_QuestionYesNo, "Never again"));
    // Answering without a tick leaves later questions enabled.
    EXPECT_TRUE(box.GetDoWeShowDlg());

    WhenModalShows(TickAndSayNo);
    EXPECT_TRUE(box.Ask("Second?"));
    EXPECT_EQ(box.GetDlgResult(), QMessageBox::No);
    // Fatal, because a third dialog would open with nothing prepared to answer it.
    ASSERT_FALSE(box.GetDoWeShowDlg());

    // No dialog opens now: the answer comes from GetDlgResultNoDlg and the question goes to the
    // log.
    EXPECT_TRUE(box.Ask("Third?"));
    EXPECT_EQ(box.GetDlgResult(), QMessageBox::Yes);
    EXPECT_THAT(Log(), HasText("Message box: Third?"));
}

TEST_F(MessageBox, AWishThatCannotBeRememberedFails)
{
    Confirmation_c box;
    box.canRemember = false;
    WhenModalShows(TickAndSayNo);
    // The user did answer, but Ask still fails because the tick could not be stored.
    EXPECT_FALSE(box.Ask("Question?"));
    EXPECT_THAT(Log(), Not(HasText("Question?")));
}
