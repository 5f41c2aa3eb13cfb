#include "KQGUIProgressManager.h"
#include "KQMessageBox.h"

#include <KQGUITest.h>
#include <KQVirtualDisplay.h>

#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace KQTest;

namespace {

/// A main window on a desktop with a window manager, where focus and activation are real, with a field to
/// type into, as a user would.
class FocusedField : protected VirtualDisplay_c, public GUITest_c
{
protected:
    FocusedField() : VirtualDisplay_c(eWindowManager_Openbox)
    {
        field = new QLineEdit;
        field->setObjectName("Note");
        MainWin().GetMdiArea()->addSubWindow(field)->show();
        MainWin().resize(600, 400);
        MainWin().show();
        MainWin().activateWindow();
        EXPECT_TRUE(WaitFor([] { return QApplication::activeWindow() == &MainWin(); }));
        field->setFocus();
    }

    /// Types into whatever has the keyboard focus of the main window, as the keyboard does.
    static void Type(const QByteArray& keys)
    {
        for (const char key : keys)
            QTest::keyClick(MainWin().windowHandle(), key);
    }

    /// Waits until the main window is active again, and what is typed reaches the field.
    bool TypingReachesTheField(const QString& expected)
    {
        return WaitFor([] { return QApplication::activeWindow() == &MainWin(); })
               && (Type("B"), WaitFor([&] { return field->text() == expected; }));
    }

    QLineEdit* field;
};

} // namespace

TEST_F(FocusedField, TypingGoesOnWhereItWasAfterAJobWithItsDialogs)
{
    Type("A");
    ASSERT_EQ(field->text(), "A");
    {
        KQGUIProgressManager_c job;
        QDialog dialog(&MainWin());
        WhenModalShows([](QWidget& shown) {
            EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &shown; }));
            shown.close();
        });
        dialog.exec();
    }
    EXPECT_TRUE(TypingReachesTheField("AB"))
        << "the focus is on "
        << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "nothing");
}

TEST_F(FocusedField, TypingGoesOnWhereItWasAfterAMessage)
{
    Type("A");
    WhenModalShows([](QWidget& box) {
        EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &box; }));
        QTest::keyClick(box.focusWidget(), Qt::Key_Return);
    });
    KQMessageBox_c("Test").DlgMsg(&MainWin(), KQMessenger_c::eMsgType_Info, "Read me");
    EXPECT_TRUE(TypingReachesTheField("AB"));
}

TEST_F(FocusedField, AFieldThatWentMeanwhileIsLeftAlone)
{
    {
        KQGUIProgressManager_c job;
        delete field;
        field = nullptr;
    }
    EXPECT_TRUE(MainWin().isEnabled());
}
