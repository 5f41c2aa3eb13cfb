/*
 * Tests the package that owns the host's side of the monitor: it builds the view in the main
 * window, shows and hides it through commands and a menu, and stores its state in the settings.
 * The package is a single object behind a global getter, and its view lives in the main window, so
 * either can go before the other. Init has to succeed before the view can be used, and tests leave
 * it out or make it fail on purpose. Some tests rebuild everything to see what survives a restart
 * of the host.
 */
#include "TraceMonTesting.h"

#include <KQGUITest.h>
#include <KQPkgTraceMonitor.h>
#include <KQTraceMonCallbackReader.h>
#include <KQTraceMonCmd.h>
#include <KQTraceMonFileReader.h>
#include <KQTraceMonFileWidget.h>
#include <KQTraceMonMenu.h>
#include <KQTraceMonitor.h>
#include <KQTraceMonitorBuilder.h>

#include <QLineEdit>

using namespace KQTest;

namespace {

// Registers the package as a component but does not initialise it, so that each test decides
// whether there is a view. View() and FileControl() dereference what they find and may be called
// only after a successful Init.
class TraceMonitorPackage : public GUITest_c
{
protected:
    TraceMonitorPackage() { App().RegisterComponent(Package()); }

    static KQPkgTraceMonitor_c& Package() { return g_GetKQPkgTraceMonitor(); }
    static KQTraceMonitor_c& View() { return *MainWin().findChild<KQTraceMonitor_c*>(); }
    static KQTraceMonFileWidget_c& FileControl(const QString& key)
    {
        return *View().findChild<KQTraceMonFileWidget_c*>(key);
    }

    /// Leaves nothing of the package, its view or the factory, as a new run of the host would find it.
    static void Restart()
    {
        // The window and the view in it go first, then the package, then the factory, which keeps
        // the states of widgets. The call of Package() at the end fetches a new package for the
        // new window.
        App().DestroyMainWin();
        g_DestroyKQPkgTraceMonitor();
        KQDnDWidgetFactory_c::DestroyInstance();
        App().CreateMainWin();
        MainWin().DoInitMDI();
        App().RegisterComponent(Package());
    }

    /// The values that @p command has returned, joined by "|".
    static QString Returned(KQTraceMonCmdBase_c& command)
    {
        KQParamStack_c stack;
        KQstr className, message;
        bool succeeded = false;
        // A command returns its class name, its success and its message, in this order. They have
        // to be read in the same order.
        EXPECT_TRUE(command.GetReturnsStack(stack) && stack.GetNumParameters() == 3);
        EXPECT_TRUE(stack.GetParameter(className) && stack.GetParameter(succeeded)
                    && stack.GetParameter(message));
        EXPECT_EQ(command.GetLogReport(), message.AsStdString());
        return className + (succeeded ? "|true|" : "|false|") + message;
    }

    KQTraceMonCallbackReader_c reader;
};

} // namespace

TEST_F(TraceMonitorPackage, CommandsAndTheMenuShowAndHideTheView)
{
    ASSERT_TRUE(Package().Init());
    EXPECT_EQ(Package().GetGUIWindowId(), "IdTraceMonitor");
    EXPECT_EQ(Package().GetGUIWindow(), &View());
    // Init builds the view but leaves it hidden until someone asks for it.
    EXPECT_FALSE(Package().GetWindowVisible());

    KQTraceMonCmdShow_c show;
    EXPECT_EQ(show.Execute(), 0);
    // Showing what is already shown counts as success too.
    EXPECT_EQ(show.Execute(), 0);
    EXPECT_EQ(Returned(show), "KQTraceMonCmdShow_c|true|Show trace monitor succeeded.");
    EXPECT_TRUE(Package().GetWindowVisible());
    KQTraceMonCmdHide_c hide;
    EXPECT_EQ(hide.Execute(), 0);
    EXPECT_EQ(Returned(hide), "KQTraceMonCmdHide_c|true|Hide trace monitor succeeded.");
    EXPECT_EQ(show.GetCmdName() + '/' + show.GetGroup(), "ShowTraceMonitor/TraceMonitor");
    EXPECT_EQ(hide.GetCmdName() + '/' + hide.GetGroup(), "HideTraceMonitor/TraceMonitor");
    EXPECT_TRUE(hide.SetCmdErrorMsg("Hidden already."));
    EXPECT_EQ(hide.GetCmdErrorMsg() + '|' + hide.GetLogReport(), "Hidden already.|Hidden already.");

    for (const bool visible : {true, false}) {
        EXPECT_TRUE(Package().GetMenu()->SlotToggleMonitor());
        EXPECT_EQ(Package().GetWindowVisible(), visible);
    }
    // Feeds the command a stack made by hand and returns the exit code and the report: 0 stands
    // for success and 5 for failure.
    const auto handled = [&](std::initializer_list<KQParamStackVariantType_c> values) {
        KQParamStack_c stack;
        for (const KQParamStackVariantType_c& value : values)
            stack.AddParameterVariant(value);
        return QString::number(show.HandleReturnStack(stack)) + '|' + show.GetLogReport().c_str();
    };
    EXPECT_EQ(handled({"Class", false, "Failed."}), "5|Failed.");
    // The message may be missing, and the result still counts. In the next case the second value
    // is not a bool, so the command fails, and the true behind it is not taken in its place.
    EXPECT_EQ(handled({"Class", true}), "0|");
    EXPECT_EQ(handled({"Class", "Not a result.", true}), "5|");
    EXPECT_EQ(handled({}), "5|");

    Package().SetGUIForUserEnabled(false);
    EXPECT_FALSE(View().isEnabled() || Package().IsGUIForUserEnabled());
}

TEST_F(TraceMonitorPackage, EverythingFailsPlainlyWithoutAView)
{
    RecordingStream_c stream;
    // Init has not been called, so there is no view to register with. The calls return false and
    // do not crash.
    EXPECT_FALSE(Package().RegisterReader(&reader, "Host", true) || Package().RegisterWriter(stream));
    EXPECT_FALSE(Package().SetWindowVisible(true));

    KQTraceMonCmdShow_c show;
    EXPECT_EQ(show.Execute(), 5);
    EXPECT_EQ(Returned(show), "KQTraceMonCmdShow_c|false|Show trace monitor failed.");
    EXPECT_FALSE(Package().GetMenu()->SlotToggleMonitor());
    EXPECT_EQ(LastError().userDetails, "Trace Monitor command failed to execute.");

    KQDnDWidgetFactory_c::GetInstance()->SetEnable(false);
    // Drops the errors of the calls above, so that the two counted below both come from Init.
    errors.clear();
    EXPECT_FALSE(Package().Init());
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(LastError().name, "KQErrCmn_UnspecifiedSerious_c");
    EXPECT_EQ(LastError().site, "KQPkgTraceMonitor_c::InitTraceMonitor");
    EXPECT_EQ(LastError().debugDetails, "Widget factory disabled.");
}

TEST_F(TraceMonitorPackage, TheViewsActionItemTogglesItsControls)
{
    ASSERT_TRUE(Package().Init());
    // The text names what the next click will do, not the present state. The controls are shown at
    // first, so it begins with "Hide".
    for (const char* text : {"Hide Controls", "Show Controls", "Hide Controls"}) {
        // The data is fetched anew in each round, because triggering the action changes the text.
        const KQActionData_c& items = *View().GetActionData("IdParent");
        ASSERT_EQ(items.Count(), 1u);
        const KQActionDataItem_c& item = **items.begin();
        EXPECT_EQ(item.GetText(), text);
        EXPECT_EQ(item.GetParentId(), "IdParent");

        QAction action;
        // The item gives its slot as text, which is why the old form of connect with SIGNAL and
        // strings is used.
        QObject::connect(&action, SIGNAL(triggered()), item.GetToObject(), item.GetToMember().toLatin1());
        action.trigger();
    }
}

TEST_F(TraceMonitorPackage, SettingsBringBackTheViewAndItsState)
{
    ASSERT_TRUE(Package().Init());
    Package().RegisterReader(&reader, "Host", true);
    ASSERT_TRUE(Package().SetWindowVisible(true));
    const KQstr state = View().GetState();
    const KQListSettings_c settings = Package().GetSettings();
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0].first, "KQPkgTraceMonitor_c");
    EXPECT_TRUE(settings[0].second.toString().startsWith("(v1),"));

    // Stops the monitor, hides its controls and switches off the host's reader, so that restoring
    // has something to undo in each field.
    View().SetState("0,0,1,IdHostReader:0,");
    Package().HideMonitor();
    EXPECT_TRUE(Package().SetSettings(settings));
    EXPECT_TRUE(Package().GetWindowVisible() && reader.GetIsReading());
    EXPECT_EQ(View().GetState(), state);

    View().SlotStop();
    const KQstr stored = KQDnDWidgetFactory_c::GetInstance()->GetWidgetState(Package().GetGUIWindowId());
    KQViewerImpl_c* rebuilt = KQTraceMonitorBuilder_c().BuildView(stored, "Second");
    ASSERT_NE(rebuilt, nullptr);
    // The new view has a file reader of its own and no host reader, so the count falls from 2 to
    // 1. The 0 in front is the stop from above.
    EXPECT_EQ(rebuilt->GetState(), "(v1),0,1,1,IdFile Reader:0,");
}

TEST_F(TraceMonitorPackage, AfterARestartOnlyAFileReaderWithItsFileIsOn)
{
    WriteFile("trace.txt", "line\n");
    KQTraceMonFileReader_c hostReader;
    hostReader.OpenSource("trace.txt");
    ASSERT_TRUE(Package().Init());
    Package().RegisterReader(&hostReader, "Host", true);
    // SetPath confirms the path by itself, with no Return key, so the box can be clicked straight
    // away.
    FileControl("IdFile Reader").SetPath("trace.txt");
    FileControl("IdFile Reader").GetCheckBox()->click();
    ASSERT_THAT(View().GetState(), HasText("IdFile Reader:1,IdHostReader:1,"));
    // Both have read the file before they stop, so that the host's reader goes on after its one line.
    ASSERT_TRUE(WaitFor([] { return ShownText(View()) == "line\nline"; }));
    const KQListSettings_c settings = Package().GetSettings();

    // The stored state names no path: the host's reader brings its own, the monitor's reader has none.
    Restart();
    ASSERT_TRUE(Package().Init());
    // Registered as off: it must be the stored settings that switch it on.
    Package().RegisterReader(&hostReader, "Host", false);
    EXPECT_TRUE(Package().SetSettings(settings));
    EXPECT_THAT(View().GetState(), HasText("IdFile Reader:0,IdHostReader:1,"));
    // The path comes from the reader and not from the settings. A control without a path can be
    // neither ticked nor enabled.
    const std::tuple<QString, QString, bool> controls[] = {{"IdFile Reader", "", false},
                                                           {"IdHostReader", "trace.txt", true}};
    for (const auto& [key, path, on] : controls) {
        SCOPED_TRACE(key.toStdString());
        const KQTraceMonFileWidget_c& control = FileControl(key);
        EXPECT_EQ(control.findChild<QLineEdit*>()->text(), path);
        EXPECT_EQ(control.GetCheckBox()->isChecked(), on);
        EXPECT_EQ(control.GetCheckBox()->isEnabled(), on);
    }
    // The host's reader goes on where it was stopped.
    AppendToFile("trace.txt", "more\n");
    // The new view starts empty, so "more" alone shows that the reader did not begin again at
    // "line".
    EXPECT_TRUE(WaitFor([] { return ShownText(View()) == "more"; }));
}

TEST_F(TraceMonitorPackage, TheMainWindowMayGoFirstWhileReadersRun)
{
    ASSERT_TRUE(Package().Init());
    WriteFile("long.txt", QByteArray("a\nb\n").repeated(200'000));
    KQTraceMonFileReader_c fileReader;
    fileReader.OpenSource("long.txt");
    Package().RegisterReader(&fileReader, "Long", true);
    // The first shown text proves that the reader is at work, with most of its 400,000 lines
    // ahead, when the window goes.
    ASSERT_TRUE(WaitFor([] { return !ShownText(View()).isEmpty(); }));

    App().DestroyMainWin();
    // The view must stop its readers as it is destroyed. The reader object belongs to the test and
    // lives on.
    EXPECT_FALSE(fileReader.isRunning());
    EXPECT_EQ(Package().GetGUIWindow(), nullptr);
    EXPECT_FALSE(Package().RegisterReader(&reader, "Host", true) || Package().ShowMonitor());
    // Needs no view: the call succeeds where registering and showing fail.
    EXPECT_TRUE(Package().SetGUIForUserEnabled(false));
    EXPECT_TRUE(g_DestroyKQPkgTraceMonitor());
}

TEST_F(TraceMonitorPackage, TheViewOutlivesThePackageAndTheMenuDoesNot)
{
    ASSERT_TRUE(Package().Init());
    Package().RegisterReader(&reader, "Host", true);
    EXPECT_TRUE(g_DestroyKQPkgTraceMonitor());
    EXPECT_FALSE(KQTraceMonMenu_c::InstanceExists() || App().HasComponent("KQPkgTraceMonitor"));
    // The connection from reader to view does not run through the package, so lines are still
    // shown after the package is gone.
    reader.Read("still here");
    EXPECT_EQ(ShownText(View()), "still here");
}
