/*
 * Follows errors from the raise through logging, recording, client callbacks and the dialog to the
 * final report or throw. A sample error class and a small printer serve as the usual source, and
 * the outcome bits passed to a raise select which of these steps happen. Guarded calls turn
 * foreign exceptions into the same kind of recorded error. The error manager's state is static and
 * carries over from one raise to the next, so the order of raises within a test matters, and cases
 * that alter it for good run in a process of their own.
 */
#include <KQHarnessTest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

#include <ios>
#include <stdexcept>

namespace {

using KQTest::HasText;

// eOutcome_RecordAndThrow is this error's own outcome, so raising it with eOutcome_Default records
// it and throws.
KQ_DECLARE_ERROR_FAMILY(, HostErr_c)
KQ_DECLARE_ERROR(, HostErr_c, HostErr_NoPaper_c, eOutcome_RecordAndThrow, QObject::tr("Out of paper."), "")
const HostErr_NoPaper_c errNoPaper;

// Raises from inside a class member so that the recorded site has both a class and a function
// name, which the log and dialog checks look for.
struct Printer_c
{
    static bool Print(KQErrBase_c::KQOutcome_e outcome)
    {
        return KQ_RAISE(errNoPaper, outcome, "Tray 2.", "jam");
    }
};

class Client_c : public KQErrMgrClientCallBack_c
{
public:
    explicit Client_c(std::function<void()> work) : m_work(std::move(work))
    {
        KQErrMgr_c::RegisterClientCallback(*this);
    }

    bool OnError() override
    {
        m_work();
        return true;
    }

private:
    std::function<void()> m_work;
};

// Breaks the logging at a chosen point: it throws for messages that start with the trigger and
// accepts the others.
class FailingConsole_c : public KQPkgLoggerConsoleIFace_c
{
public:
    explicit FailingConsole_c(const char* trigger) : m_trigger(trigger) {}

    bool WriteToConsole(const KQstr& message) override
    {
        if (message.startsWith(m_trigger))
            throw std::runtime_error("console");
        return true;
    }

private:
    // Only the pointer is kept, so the text must outlive this object; the tests pass string
    // literals.
    const char* m_trigger;
};

using Errors = KQTest::HarnessTest_c;

TEST_F(Errors, RaiseLogsRecordsAndThrowsACopyAsItsOwnClass)
{
    EXPECT_THROW(Printer_c::Print(KQErrBase_c::eOutcome_Default), HostErr_NoPaper_c);

    // Catching the exception does not clear the record, so the current error can still be
    // inspected here.
    const KQErrBase_c& error = *KQErrMgr_c::GetCurrErr();
    EXPECT_EQ(error.GetName(), "HostErr_NoPaper_c");
    EXPECT_EQ(error.GetDebugDescrip(), "Out of paper.");
    EXPECT_EQ(error.GetTxtDfltOutcome(), " 'Raise error.' 'Throw exception.'");
    EXPECT_THAT(Log(), HasText("red>Raised error. Out of paper. Tray 2.<"));
    EXPECT_THAT(Log(), HasText(QString("orange>### File: ErrorTest Line: %1 Fn: Printer_c::Print, "
                                       "User details: Tray 2., Debug details: jam ###")
                                   .arg(error.GetSiteLine())));
    // The shared constant is only a template. The details went into a copy, so one raise cannot
    // leak its text into the next.
    EXPECT_EQ(errNoPaper.GetUserDetails(), "");
}

TEST_F(Errors, DetailsAreLoggedAsTheyStandWhateverTheyHold)
{
    // The details contain markers such as %1 and %6 that QString::arg would replace. They must
    // reach the log untouched.
    EXPECT_THROW(KQ_RAISE(errNoPaper, KQErrBase_c::eOutcome_Default, "Tray %2, 100%1 full.", "jam at %6"),
                 HostErr_NoPaper_c);
    EXPECT_THAT(Log(), HasText("User details: Tray %2, 100%1 full., Debug details: jam at %6 ###"));
}

TEST_F(Errors, OutcomeBitsDecideWhatIsLeft)
{
    // The recorded counts build on each other. Two raises bring the count to 2, the dialog step
    // leaves it there, the report clears it to 0, and the last step records one more. In that step
    // termination takes the place of the throw, so Print returns normally.
    const struct
    {
        KQErrBase_c::KQOutcome_e outcome;
        bool result;
        unsigned int recorded;
        int clientCalls;
    } steps[] = {
        {KQErrBase_c::eOutcome_DebugModeOnly | KQErrBase_c::eOutcome_RecordAndThrow, false, 0, 0},
        {KQErrBase_c::eOutcome_RaiseError, true, 1, 1},
        {KQErrBase_c::eOutcome_RaiseErrorNoText, true, 2, 1},
        {KQErrBase_c::eOutcome_ShowErrorDlg, true, 2, 1},
        {KQErrBase_c::eOutcome_Report, true, 0, 1},
        {KQErrBase_c::eOutcome_RecordAndThrow | KQErrBase_c::eOutcome_TerminateApp, true, 1, 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.outcome);
        int calls = 0;
        // A new client for each step keeps the calls of one step apart. The counter is declared
        // first because the client refers to it.
        const Client_c client([&] { ++calls; });
        EXPECT_EQ(Printer_c::Print(step.outcome), step.result);
        EXPECT_EQ(KQErrMgr_c::GetNumErrs(), step.recorded);
        EXPECT_EQ(calls, step.clientCalls);
    }
    EXPECT_TRUE(Harness().IsAppTerminating());
}

TEST_F(Errors, ThrowingOrHandlingWithNothingRecordedIsAnErrorItself)
{
    EXPECT_THROW(KQ_SITE.Handle(KQErrBase_c::eOutcome_Report), KQErrCmn_NoErrRaised_c);
    EXPECT_EQ(LastError().site, "KQErrMgr_c::HandleErr");
    // Reporting clears the record before the throw bit is looked at, so there is nothing left to
    // throw and that becomes an error of its own.
    EXPECT_THROW(Printer_c::Print(KQErrBase_c::eOutcome_Report | KQErrBase_c::eOutcome_ThrowException),
                 KQErrCmn_NoErrRaised_c);
    EXPECT_EQ(LastError().userDetails, "Error system failure.");
    EXPECT_EQ(KQErrMgr_c::GetCurrErr()->GetSiteFile(), "KQExcepMgr");
}

TEST_F(Errors, OnlyTheFirstAbortOutsideTheRunningStateThrows)
{
    // The first abort is the first of the process.
    KQTest::InOwnProcess([this] {
        Harness().SetAppStateInitialising();
        Harness().RemoveMessenger(true);
        const auto abort = [] { return KQErrMgr_c::AbortApp("why", "how"); };

        // Guarded lets the abort exception through instead of handling it. The second abort
        // returns false without throwing but is logged all the same, hence the count of two.
        EXPECT_THROW(Guarded(KQ_SITE, KQErrBase_c::eOutcome_Report, abort), KQErrCmn_AbortingApp_c);
        EXPECT_FALSE(abort());
        EXPECT_EQ(Log().count("Aborting the application. why"), 2);
    });
}

TEST_F(Errors, ClientsMayUnregisterWhileTheyAreTold)
{
    int calls = 0;
    std::unique_ptr<Client_c> second;
    // On the first raise this client adds 1, unregisters itself and destroys the second one before
    // its turn; the third adds 10. On the second raise only the third is left, so the sum is 1 +
    // 10 + 10 = 21.
    Client_c first([&] {
        ++calls;
        KQErrMgr_c::UnregisterClientCallback(first);
        second.reset();
    });
    second = std::make_unique<Client_c>([] { ADD_FAILURE(); });
    const Client_c third([&] { calls += 10; });

    KQ_RAISE(g_errCmn_UnspecifiedMild);
    KQ_RAISE(g_errCmn_UnspecifiedMild);
    EXPECT_EQ(calls, 21);
}

TEST_F(Errors, AClientLeavesWhenItIsDestroyed)
{
    // Registers but never unregisters, so it is up to the base class to remove it on destruction.
    struct Forgetful_c : ::KQErrMgrClientCallBack_c
    {
        Forgetful_c() { KQErrMgr_c::RegisterClientCallback(*this); }
        bool OnError() override
        {
            ADD_FAILURE() << "A destroyed client was told.";
            return true;
        }
    };
    std::make_unique<Forgetful_c>().reset();
    std::unique_ptr<Forgetful_c> dueLater;
    // This client is registered before dueLater is filled, so it is told first and destroys the
    // other one in the middle of the same round.
    const Client_c first([&] { dueLater.reset(); });
    dueLater = std::make_unique<Forgetful_c>();

    KQ_RAISE(g_errCmn_UnspecifiedMild);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(Errors, GuardedRecordsEachExceptionAsItsLeaf)
{
    using std::make_exception_ptr;
    // The most derived class with an error of its own wins, so std::domain_error must not end up
    // as a plain std::logic_error. std::bad_array_new_length has none and falls back to its base
    // std::bad_alloc; an int is no std::exception at all.
    const std::pair<std::exception_ptr, KQstr> cases[] = {
        {make_exception_ptr(std::domain_error("")), "KQErrStd_DomainError_c"},
        {make_exception_ptr(std::overflow_error("")), "KQErrStd_OverflowError_c"},
        {make_exception_ptr(std::bad_array_new_length()), "KQErrStd_BadAlloc_c"},
        {make_exception_ptr(std::ios_base::failure("")), "KQErrStd_IosBaseFailure_c"},
        {make_exception_ptr(std::logic_error("")), "KQErrStd_Unspecified_c"},
        {make_exception_ptr(42), "KQErrCmn_UnspecifiedSerious_c"},
    };
    for (const auto& entry : cases) {
        // The return type is spelled out because the body never returns, and Guarded needs a type
        // for its result, which is false on failure.
        const auto work = [&]() -> bool { std::rethrow_exception(entry.first); };
        EXPECT_FALSE(Guarded(KQ_SITE, {KQErrBase_c::eOutcome_Report, "while printing"}, work));
        EXPECT_EQ(LastError().name, entry.second);
        EXPECT_EQ(LastError().userDetails, "Caught exception. while printing");
        EXPECT_EQ(KQErrMgr_c::GetNumErrs(), 0u);
    }
    EXPECT_TRUE(Harness().IsAppRunning());
}

TEST_F(Errors, AnUnknownExceptionWithTheDefaultOutcomeTakesTheSeriousErrorsOwn)
{
    const auto work = []() -> bool { throw 42; };

    EXPECT_FALSE(Guarded(KQ_SITE, KQErrBase_c::eOutcome_Default, work));

    EXPECT_EQ(LastError().name, "KQErrCmn_UnspecifiedSerious_c");
    EXPECT_EQ(KQErrMgr_c::GetNumErrs(), 0u);
    // This is the difference from an explicit report: the same exception under eOutcome_Report
    // leaves the application running, while the default outcome terminates it.
    EXPECT_TRUE(Harness().IsAppTerminating());
}

TEST_F(Errors, GuardedAddsItsSiteToAnErrorOfTheFramework)
{
    const auto work = [] { return int(Printer_c::Print(KQErrBase_c::eOutcome_Default)); };
    // The last argument supplies the result after a failure, here -1 in place of the printer's
    // value.
    EXPECT_EQ(Guarded(KQ_SITE_OF("Office_c::Run"), KQErrBase_c::eOutcome_RecordOnly, work, [] { return -1; }),
              -1);

    // The throw has already recorded the error, and handling it with eOutcome_RecordOnly adds no
    // second entry. The site is appended to the existing details, directly after "jam", with
    // "Office_c::Run" split into class and function.
    EXPECT_EQ(KQErrMgr_c::GetNumErrs(), 1u);
    EXPECT_TRUE(LastError().debugDetails.startsWith("jamCaught in-house exception"));
    EXPECT_THAT(LastError().debugDetails,
                HasText("\nCaught exception in function: Run\nCaught exception in class: "
                        "Office_c\nCaught exception in file: ErrorTest"));
}

TEST_F(Errors, ThrowsComeBackOnWhenRecordingACaughtExceptionAborts)
{
    const auto work = [] { throw std::range_error("range"); };
    {
        // The client throws while the caught exception is being recorded, which cuts that work
        // short. The inner scope removes the client before the next raises.
        const Client_c aborting([] { throw KQErrCmn_AbortingApp_c(); });
        EXPECT_THROW(Guarded(KQ_SITE, KQErrBase_c::eOutcome_Report, work), KQErrCmn_AbortingApp_c);
    }
    // Throwing must work again after the interrupted recording, both for a direct raise and for a
    // guarded call with the default outcome.
    EXPECT_THROW(Printer_c::Print(KQErrBase_c::eOutcome_Default), HostErr_NoPaper_c);
    EXPECT_THROW(Guarded(KQ_SITE, KQErrBase_c::eOutcome_Default, work), KQErrStd_RangeError_c);
}

TEST_F(Errors, AHandlerWhoseReportFailsLetsNothingOutAndAborts)
{
    // Makes the reporting itself fail. The guard must swallow this second exception too and abort
    // by changing the state only.
    const Client_c exhausted([] { throw std::bad_alloc(); });

    EXPECT_FALSE(
        Guarded(KQ_SITE, KQErrBase_c::eOutcome_Report, []() -> bool { throw std::runtime_error(""); }));
    EXPECT_TRUE(Harness().IsAppTerminating());

    // Resets the state so that the second half proves for itself that a failing report in the
    // event loop also aborts.
    Harness().SetAppStateRunning();
    QTimer::singleShot(0, [] {
        QTimer::singleShot(0, [] { QCoreApplication::exit(3); });
        throw 42;
    });
    EXPECT_EQ(QCoreApplication::exec(), 3);
    EXPECT_TRUE(Harness().IsAppTerminating());
}

TEST_F(Errors, FaultWhileRaisingAborts)
{
    // The trigger matches the start of the line logged for a raise, so the fault strikes in the
    // middle of raising. Print then returns false and does not throw.
    Harness().RegisterConsoleCallback(new FailingConsole_c("Raised error."));
    EXPECT_FALSE(Printer_c::Print(KQErrBase_c::eOutcome_Default));
    EXPECT_THAT(Log(), HasText("Could not raise error."));
    EXPECT_TRUE(Harness().IsAppTerminating());
}

TEST_F(Errors, StructuredExceptionsAreTranslatedUntilTheDialogFails)
{
    // A failed dialog and the first abort last as long as the process.
    KQTest::InOwnProcess([this] {
        EXPECT_THROW(KQErrMgr_c::TranslateSEH(0xC0000005, nullptr), KQErrSEH_AccessViolation_c);
        EXPECT_EQ(LastError().site, "KQErrMgr_c::TranslateSEH");
        // A code without an error class of its own ends up as the unspecified one.
        EXPECT_THROW(KQErrMgr_c::TranslateSEH(0xC0000096, nullptr), KQErrSEH_Unspecified_c);

        Harness().RegisterConsoleCallback(new FailingConsole_c("Error: "));
        KQErrMgr_c::SetEnableErrorDlg(true);
        KQErrMgr_c::ShowErrDlg();
        EXPECT_THAT(Log(), HasText("Could not show error dialog box."));

        // After the failed dialog, translation aborts. Only the first abort throws, so the next
        // call returns quietly, and the count stays at the two errors recorded above.
        EXPECT_THROW(KQErrMgr_c::TranslateSEH(0xC0000005, nullptr), KQErrCmn_AbortingApp_c);
        EXPECT_NO_THROW(KQErrMgr_c::TranslateSEH(0xC0000005, nullptr));
        EXPECT_EQ(KQErrMgr_c::GetNumErrs(), 2u);
    });
}

TEST(ErrorSite, IsTheQualifiedNameInASignature)
{
    // Neither the first parenthesis nor the first "<" reliably marks the end of the name: the
    // second signature has both in its return type, and in "operator<" the sign belongs to the
    // name. Lambda suffixes, the anonymous namespace and template arguments are dropped.
    const std::pair<const char*, KQstr> cases[] = {
        {"static const KQstr& A_c::Get(int) const", "A_c::Get"},
        {"std::map<int, void (*)()> *A_c::Find()", "A_c::Find"},
        {"virtual A_c::~A_c()", "A_c::~A_c"},
        {"A_c::Run(int)::<lambda()>", "A_c::Run"},
        {"bool (anonymous namespace)::A_c::Run()", "A_c::Run"},
        {"bool A_c<T>::operator<(const A_c<T>&) [with T = int]", "A_c::operator<"},
        {"g_Get", "g_Get"},
    };
    for (const auto& [signature, name] : cases)
        EXPECT_EQ(KQErrSite_c(1, signature, "").GetFunction(), name);
}

// With the dialog enabled, a reporting raise blocks until the dialog closes. The tests therefore
// hand their checks to WhenModalShows before they raise.
class ErrorDialog : public KQTest::HarnessTest_c
{
protected:
    ErrorDialog() { KQErrMgr_c::SetEnableErrorDlg(true); }
};

TEST_F(ErrorDialog, ShowsTheCommentsAndKeepsAPagePerError)
{
    // Recorded without a dialog, so the later report shows both errors together.
    KQ_RAISE(g_errCmn_FileAWOL, KQErrBase_c::eOutcome_RecordOnly, "<b>.txt\n\n");
    KQTest::WhenModalShows([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "MyApp Error");
        // The details must be shown as plain text, so "<b>" stays visible, and the trailing line
        // breaks are cut. Comments run from oldest to newest, while the newest error has the first
        // tab.
        EXPECT_EQ(dialog.findChild<QTextBrowser*>("m_txtBrwsrUserCommentTxt")->toPlainText(),
                  "File does not exist.\n<b>.txt\nOut of paper.\nTray 2.");
        const auto* pages = dialog.findChild<QTabWidget*>();
        ASSERT_EQ(pages->count(), 2);
        EXPECT_EQ(pages->tabText(0), "HostErr_NoPaper_c");
        EXPECT_EQ(pages->widget(0)->findChild<QLineEdit*>("m_editClass")->text(), "Printer_c");

        const int foldedHeight = dialog.height();
        EXPECT_FALSE(pages->isVisible());
        QMetaObject::invokeMethod(&dialog, "SlotRevealAdvInfo");
        EXPECT_TRUE(pages->isVisible());
        EXPECT_GT(dialog.height(), foldedHeight);
        QMetaObject::invokeMethod(&dialog, "SlotRevealAdvInfo");
        // Folding the advanced part again must restore the exact height and not leave the dialog
        // enlarged.
        EXPECT_EQ(dialog.height(), foldedHeight);

        QTest::mouseClick(dialog.findChild<QPushButton*>("m_btnClose"), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    });

    EXPECT_TRUE(Printer_c::Print(KQErrBase_c::eOutcome_Report));
    EXPECT_EQ(KQErrMgr_c::GetNumErrs(), 0u);
}

TEST_F(ErrorDialog, OpensModalAndCentredOverTheWindowInUse)
{
    QMainWindow main;
    main.setGeometry(20, 20, 760, 560);
    main.show();
    QWidget tool;
    tool.setGeometry(420, 320, 300, 200);

    const struct
    {
        const char* situation;
        bool toolShown;
        QWidget* expected;
    } cases[] = {
        {"another window is active", true, &tool},
        {"no window is active", false, &main},
    };
    for (const auto& [situation, toolShown, expected] : cases) {
        SCOPED_TRACE(situation);
        // Closing the active window leaves none active.
        tool.show();
        tool.setVisible(toolShown);
        ASSERT_TRUE(
            KQTest::WaitFor([&] { return QApplication::activeWindow() == (toolShown ? &tool : nullptr); }));

        // The binding is copied to a plain pointer because lambdas cannot capture structured
        // bindings before C++20.
        QWidget* over = expected;
        KQTest::WhenModalShows([over](QWidget& dialog) {
            EXPECT_EQ(dialog.parentWidget(), over);
            EXPECT_TRUE(dialog.isWindow());
            EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
            EXPECT_EQ(dialog.windowHandle()->transientParent(), over->windowHandle());
            // A distance of two pixels is tolerated because centring halves sizes that may be odd.
            EXPECT_LE((dialog.geometry().center() - over->geometry().center()).manhattanLength(), 2);
        });
        EXPECT_TRUE(Printer_c::Print(KQErrBase_c::eOutcome_Report));
    }
}

TEST_F(ErrorDialog, EndsWhenTheWindowInUseIsDeleted)
{
    auto* window = new QWidget;
    window->show();
    ASSERT_TRUE(KQTest::WaitFor([&] { return QApplication::activeWindow() == window; }));

    // The dialog is a child of this window and is destroyed with it while its modal loop is still
    // running. Print must return normally without touching the dialog again.
    KQTest::WhenModalShows([window](QWidget&) { delete window; });
    EXPECT_TRUE(Printer_c::Print(KQErrBase_c::eOutcome_Report));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ErrorDialog, ReturnClosesItWhereverTheFocusIs)
{
    for (const bool onAdvanced : {false, true}) {
        SCOPED_TRACE(onAdvanced ? "on the Advanced button" : "as it opens");
        KQTest::WhenModalShows([onAdvanced](QWidget& dialog) {
            auto* advanced = dialog.findChild<QPushButton*>("m_btnAdvanced");
            if (onAdvanced) {
                // A hidden button cannot take the focus, so it is shown first.
                advanced->show();
                advanced->setFocus();
            }
            ASSERT_TRUE(KQTest::WaitFor([] { return QApplication::focusWidget(); }));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_FALSE(dialog.isVisible());
            // Return would normally press the focused button. It must close the dialog instead and
            // leave the advanced part folded.
            EXPECT_FALSE(advanced->isChecked());
        });
        EXPECT_TRUE(Printer_c::Print(KQErrBase_c::eOutcome_Report));
    }
}

TEST_F(ErrorDialog, BringsItsOwnApplicationWhenThereIsNone)
{
    // qAddPreRoutine takes a plain function pointer, so the lambda reaches the result through a
    // static variable.
    static bool shown = false;
    // Qt keeps a pre-routine for every later application of the process, so it waits for one dialog only.
    static bool waiting = true;
    Harness().RemoveApplication(true);
    // Qt runs this routine while an application object is being constructed. That is the way in to
    // the application which the raise creates for itself and removes again afterwards.
    qAddPreRoutine([] {
        if (std::exchange(waiting, false))
            KQTest::WhenModalShows([](QWidget& dialog) { shown = dialog.windowTitle() == "Error"; });
    });

    EXPECT_TRUE(Printer_c::Print(KQErrBase_c::eOutcome_Report));
    EXPECT_TRUE(shown);
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

TEST_F(ErrorDialog, OnlyLogsWhereThereIsNoDisplay)
{
    Harness().RemoveApplication(true);
    // The first report meets no application and no display, the second an application without a
    // display. Both succeed and leave one log line each, which makes two.
    const KQTest::WithoutDisplay_c withoutDisplay;
    EXPECT_TRUE(Printer_c::Print(KQErrBase_c::eOutcome_Report));
    Harness().CreateApplication();
    EXPECT_TRUE(Printer_c::Print(KQErrBase_c::eOutcome_Report));

    EXPECT_EQ(Log().count(">Error: Out of paper. Tray 2.<"), 2);
}

} // namespace
