/*
 * Drives one monitor widget through its controls and its slots, and checks what comes out at the
 * other end. Lines enter from callback readers, which the test feeds by hand, or from file
 * readers, which deliver in their own time and have to be waited for. The monitor hands each line
 * to the active display, to the registered streams and, when writing is on, to an output file. The
 * tests look at the shown text, the recorded lines, the files, the state text and the raised
 * errors. Much of the code is about lifetimes: readers, writers and the monitor are destroyed in
 * different orders, some in the middle of a call.
 */
#include "TraceMonTesting.h"

#include <KQHarnessTest.h>
#include <KQTraceMonCallbackReader.h>
#include <KQTraceMonFileReader.h>
#include <KQTraceMonFileWidget.h>
#include <KQTraceMonitor.h>

#include <QDate>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

using namespace KQTest;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace {

/// A host's display, with two filters and no way to save.
struct FilteringDisplay_c : KQTraceMonDisplayBase_c
{
    // The keys are what SetFilterState gets back, the texts are what the user sees: a click on
    // "Warnings" arrives as "warn" and is recorded as "warn on".
    FilteringDisplay_c() { m_mapSupportedFilters = {{"err", "Errors"}, {"warn", "Warnings"}}; }

    bool ProcessInput(const KQstr&) override { return false; }
    bool ProcessInput(const std::string& line) override
    {
        // Lines and filter changes go into one list, so that a test can check their order among
        // each other.
        calls.push_back(line);
        return true;
    }
    bool SetFilterState(const KQstr& id, bool on) override
    {
        calls.push_back(id.AsStdString() + (on ? " on" : " off"));
        return true;
    }
    // Stands for a display whose saving fails by exception. SlotSave must turn this into a false
    // result and a recorded error.
    bool SaveToFile() override { throw std::runtime_error("no disk"); }

    std::vector<std::string> calls;
};

// Holds a started monitor in a shown parent window, with a callback reader that each test
// registers under a name of its choice. Controls are looked up by object name, in the way that the
// monitor names them.
class TraceMonitor : public HarnessTest_c
{
protected:
    TraceMonitor()
    {
        // The argument does not replace the instance ID, which stays "Test" from the constructor.
        monitor->Init("ignored");
        monitor->resize(640, 480);
        // A child widget counts as visible only while its window is shown, and the tests of
        // isVisible() depend on this.
        parent.show();
    }

    // Throws on an unknown name, so that a test ends with the name in its message where a null
    // reference would crash the whole run. The search goes by type and name together: one name may
    // belong to a file control and to a check box inside it.
    template <class Widget = QWidget>
    Widget& Child(const QString& name) const
    {
        auto* child = monitor->findChild<Widget*>(name);
        if (!child)
            throw std::runtime_error("No such widget: " + name.toStdString());
        return *child;
    }

    KQTraceMonFileWidget_c& Input() const { return Child<KQTraceMonFileWidget_c>("IdFile Reader"); }
    KQTraceMonFileWidget_c& Output() const
    {
        // The output file belongs to the built-in plain text display, so its control bears the ID
        // of that display.
        return Child<KQTraceMonFileWidget_c>("IdPlainTextDisplayWriter");
    }
    QWidget& Controls() const { return Child("Trace monitor m_pWgtBoxControls"); }
    void Press(const QString& button) const { Child<QPushButton>("tracemon-btn" + button).click(); }

    static void EnterPath(KQTraceMonFileWidget_c& control, const QString& path)
    {
        auto* edit = control.findChild<QLineEdit*>();
        edit->setText(path);
        // Setting the text alone does not confirm a path. Only after the Return key does the
        // control accept it and let its box be switched on.
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Waits until the display holds exactly this text. Lines from files need this, as they arrive
    // some time after the file has changed.
    [[nodiscard]] bool Shows(const QString& text) const
    {
        return WaitFor([&] { return ShownText(*monitor) == text; });
    }

    QWidget parent;
    // The QPointer turns null when the monitor is deleted, but does not delete it. Members go in
    // reverse order, so the reader is destroyed first, while a monitor that the test has not
    // deleted still exists.
    QPointer<KQTraceMonitor_c> monitor = new KQTraceMonitor_c(parent, "Test");
    KQTraceMonCallbackReader_c reader;
};

} // namespace

TEST_F(TraceMonitor, FollowsAFileThatAnotherProcessIsStillWriting)
{
    QProcess writer;
    writer.setStandardOutputFile("trace.txt");
    // Without arguments cat copies its input to its output, here trace.txt, and keeps running
    // until its input is closed. The file thus grows while the monitor reads it.
    writer.start("cat", QStringList());
    ASSERT_TRUE(writer.waitForStarted());
    EnterPath(Input(), "trace.txt");
    Input().GetCheckBox()->click();
    EnterPath(Output(), "copy.txt");
    Output().GetCheckBox()->click();

    QStringList lines;
    for (int burst = 0; burst < 5; ++burst) {
        for (int i = 0; i < 20; ++i) {
            lines += "line " + QString::number(lines.size());
            writer.write(lines.last().toUtf8() + '\n');
        }
        // All lines so far must be shown before the pause. The next round then proves that reading
        // goes on at the same place, as a restart from the top would show lines twice.
        ASSERT_TRUE(Shows(lines.join('\n')));
        // Nothing is lost or repeated across a pause.
        Press("stop");
        Press("start");
    }
    EXPECT_EQ(writer.state(), QProcess::Running);
    // The closed channel is the end of input for cat, which then finishes, so that both files are
    // complete when they are compared.
    writer.closeWriteChannel();
    ASSERT_TRUE(writer.waitForFinished());
    EXPECT_EQ(ReadFile("copy.txt"), ReadFile("trace.txt"));
    EXPECT_THAT(Log(), Not(HasText("Unable")));
}

TEST_F(TraceMonitor, AReaderRunsOnlyWhileItIsOnAndTheMonitorIsStarted)
{
    // Joins the names of the enabled buttons in a fixed order, so that one string tells the whole
    // state of the three.
    const auto enabledButtons = [&] {
        QStringList names;
        for (const QString name : {"start", "stop", "save"}) {
            if (Child("tracemon-btn" + name).isEnabled())
                names += name;
        }
        return names.join(' ');
    };
    ASSERT_TRUE(monitor->RegisterReader(&reader, "Host", true));
    auto& box = Child<QCheckBox>("IdHostReader");
    EXPECT_TRUE(box.isChecked());
    // The monitor is already running after Init, and saving is not offered before it is stopped.
    EXPECT_EQ(enabledButtons(), "stop");
    reader.Read("1");

    box.click();
    reader.Read("switched off");
    Press("stop");
    EXPECT_EQ(enabledButtons(), "start save");
    // Switching on a reader while the monitor is stopped is accepted and ticks the box, but the
    // reader does not run before the next start. This is why "stopped" is not shown.
    EXPECT_TRUE(monitor->SlotSetReaderState("IdHostReader", true));
    EXPECT_TRUE(box.isChecked());
    reader.Read("stopped");

    KQTraceMonCallbackReader_c late;
    // A reader registered as off is not started along with the others when the monitor starts.
    monitor->RegisterReader(&late, "Late", false);
    Press("start");
    late.Read("never switched on");
    reader.Read("2");
    Press("stop");
    reader.Read("stopped again");
    // Of the six lines read, only the two that came while the reader was on and the monitor was
    // started are shown.
    EXPECT_EQ(ShownText(*monitor), "1\n2");
}

TEST_F(TraceMonitor, RefusesBadRegistrationsAndKeepsTheFirstUnderAnId)
{
    // The first stream has an empty name, and the other two share the default name, so they
    // compete for one ID.
    RecordingStream_c nameless(""), first, second;
    FilteringDisplay_c display;
    EXPECT_FALSE(monitor->RegisterReader(nullptr, "Host", true));
    EXPECT_FALSE(monitor->RegisterReader(&reader, "", true));
    EXPECT_FALSE(monitor->RegisterWriter(nullptr, "Host"));
    EXPECT_FALSE(monitor->RegisterWriter(&display, ""));
    EXPECT_FALSE(monitor->RegisterWriter(nameless));
    // Each entry is the method's name without its class, and the error's name. The order shows
    // that every refused call raised exactly one error.
    QStringList raised;
    for (const Error_t& error : errors)
        raised += error.site.section("::", 1) + ' ' + error.name;
    EXPECT_THAT(raised, ElementsAre("RegisterReader KQErrCmn_PassedNullPtr_c",
                                    "RegisterReader KQErrCmn_PassedEmptyStr_c",
                                    "RegisterWriter KQErrCmn_PassedNullPtr_c",
                                    "RegisterWriter KQErrCmn_PassedEmptyStr_c",
                                    "RegisterWriter KQErrCmn_PassedEmptyStr_c"));

    KQTraceMonCallbackReader_c twin;
    // A second registration under a taken ID returns true and raises nothing, but changes nothing
    // either: the twin gets no connection, and its Read returns false.
    EXPECT_TRUE(monitor->RegisterReader(&reader, "Host", true)
                && monitor->RegisterReader(&twin, "Host", true));
    EXPECT_TRUE(monitor->RegisterWriter(first) && monitor->RegisterWriter(second));
    // "PlainText" would give the ID of the built-in display, so this one is not taken in and keeps
    // its null parent.
    EXPECT_TRUE(monitor->RegisterWriter(&display, "PlainText"));
    EXPECT_EQ(display.parent(), nullptr);
    EXPECT_EQ(reader.GetId(), "IdHostReader");
    EXPECT_FALSE(twin.Read("twin"));
    reader.Read("line");
    EXPECT_THAT(first.lines, ElementsAre("line"));
    EXPECT_THAT(second.lines, IsEmpty());

    // The slots want the whole ID, such as "IdHostReader". The name used for registering is not
    // found.
    EXPECT_FALSE(monitor->SlotSetReaderState("Host", true));
    EXPECT_FALSE(monitor->SlotOpenInputFile("Host", "trace.txt"));
    EXPECT_FALSE(monitor->SlotSetActiveWriter("PlainText"));
}

TEST_F(TraceMonitor, ReportsAReaderThatWillNotStartOrStopAndServesTheOthers)
{
    // Fails both calls without touching the base class. It is registered before the good reader,
    // so a loop that gave up at the first failure would leave the good one as it was.
    struct Stubborn_c : KQTraceMonCallbackReader_c
    {
        bool Start() override { return false; }
        bool Stop() override { return false; }
    } stubborn;
    monitor->RegisterReader(&stubborn, "A", true);
    monitor->RegisterReader(&reader, "B", true);

    // The slot returns true although one reader failed. The failure is told only through the
    // raised error.
    EXPECT_TRUE(monitor->SlotStop());
    EXPECT_EQ(LastError().userDetails, "Unable to stop input reader.");
    EXPECT_FALSE(reader.GetIsReading());
    EXPECT_TRUE(monitor->SlotStart());
    EXPECT_EQ(LastError().userDetails, "Unable to start input reader.");
    EXPECT_EQ(LastError().debugDetails, "IdAReader");
    EXPECT_TRUE(reader.GetIsReading());
}

TEST_F(TraceMonitor, TheUserChoosesTheDisplayThatGetsLinesFiltersAndSaves)
{
    monitor->RegisterReader(&reader, "Host", true);
    auto& plainBox = Child<QCheckBox>("IdPlainTextDisplayWriter");
    auto& filters = Child("Trace monitor m_pGrpBxFilters");
    // With a single display there is nothing to choose, and it has no filters, so both controls
    // stay hidden.
    EXPECT_FALSE(plainBox.isVisible() || filters.isVisible());

    auto* display = new FilteringDisplay_c;
    ASSERT_TRUE(monitor->RegisterWriter(display, "Host"));
    // Offers the same two filter IDs as the first display. The monitor must show one box for each
    // ID, hence two below and not four.
    monitor->RegisterWriter(new FilteringDisplay_c, "SameFilters");
    auto& hostBox = Child<QCheckBox>("IdHostDisplayWriter");
    EXPECT_TRUE(plainBox.isVisible() && hostBox.isVisible() && filters.isVisible());
    // Registering a display does not make it the active one: it stays hidden, and "plain" still
    // goes to the built-in display.
    EXPECT_FALSE(display->isVisible());
    reader.Read("plain");

    // The second click would leave no display chosen.
    hostBox.click();
    hostBox.click();
    EXPECT_TRUE(hostBox.isChecked() && display->isVisible());
    EXPECT_FALSE(plainBox.isChecked() || Child("tracemon-display").isVisible());
    reader.Read("host");
    const auto filterBoxes = filters.findChildren<QCheckBox*>();
    ASSERT_EQ(filterBoxes.size(), 2);
    EXPECT_EQ(filterBoxes[1]->text(), "Warnings");
    filterBoxes[1]->click();
    // "plain" is missing because this display was not active when that line came.
    EXPECT_THAT(display->calls, ElementsAre("host", "warn on"));
    EXPECT_EQ(ShownText(*monitor), "plain");

    // The active display throws here, and the slot catches it: the caller sees false and an error
    // about writing.
    EXPECT_FALSE(monitor->SlotSave());
    EXPECT_EQ(LastError().name, "KQErrCmn_FileCannotWrite_c");
}

TEST_F(TraceMonitor, AFileCanBeSwitchedOnOnlyWhileItsPathIsConfirmedAndOpens)
{
    QCheckBox& box = *Input().GetCheckBox();
    EXPECT_FALSE(box.isEnabled());
    WriteFile("first.txt", "first\n");
    WriteFile("trace.txt", "line\n");
    // The text names an existing file but is not confirmed, so the box must stay disabled.
    Input().findChild<QLineEdit*>()->setText("first.txt");
    EXPECT_FALSE(box.isEnabled());
    EnterPath(Input(), "first.txt");
    EXPECT_TRUE(box.isEnabled());

    // The dialog gets no choice. This takes back the confirmation that "first.txt" had, and the
    // box is disabled again.
    WhenModalShows([](QWidget&) {});
    Input().findChild<QPushButton*>()->click();
    EXPECT_FALSE(box.isEnabled());
    WhenAskedForFile("trace.txt");
    Input().findChild<QPushButton*>()->click();
    box.click();
    EXPECT_TRUE(Shows("line"));

    // The reader is on at this point. A path that cannot be opened switches it off and locks its
    // box, so the state text shows 0 for it.
    EnterPath(Input(), "missing.txt");
    EXPECT_FALSE(box.isChecked() || box.isEnabled());
    EXPECT_THAT(monitor->GetState(), HasText("IdFile Reader:0"));
    EXPECT_THAT(Log(), HasText("Unable to open input file 'missing.txt'"));
    // Stopping delivers whatever a reader's end would have said: the failure is told once.
    Press("stop");
    EXPECT_THAT(Log(), Not(HasText("Unable to read")));
}

TEST_F(TraceMonitor, ProposesAnUnusedOutputFileAndTouchesNoneUntilWritingIsOn)
{
    const QString stem = QCoreApplication::applicationDirPath() + "/PlainText_trace_"
                         + QDate::currentDate().toString("yyyyMMdd") + '_';
    // Builds a second monitor just to read the path that it proposes. The monitor is gone when the
    // lambda returns, and must not have created the file.
    const auto proposal = [&] {
        KQTraceMonitor_c other(parent, "Other");
        other.Init({});
        return dynamic_cast<KQTraceMonDisplayBase_c*>(other.findChild<QWidget*>("tracemon-display"))
            ->GetOutputFile();
    };
    const QString first = proposal();
    ASSERT_TRUE(first.startsWith(stem) && first.endsWith(".txt") && !QFile::exists(first));
    WriteFile(first, "");
    // Cuts the number out of the name: if the proposal ended in "_3.txt", the rest after the stem
    // is "3.txt", the number 3, and the next proposal must end in "_4.txt".
    const int number = first.mid(stem.size()).remove(".txt").toInt();
    EXPECT_EQ(proposal(), stem + QString::number(number + 1) + ".txt");
    // The file lies in the program's folder. Left there, it would shift the numbers proposed to
    // later runs on the same day.
    EXPECT_TRUE(QFile::remove(first));

    EnterPath(Output(), "missing/out.txt");
    EXPECT_FALSE(monitor->SlotSetWriteToFile(true));
    EXPECT_THAT(Log(), HasText("Unable to open output file 'missing/out.txt'"));

    WriteFile("mine.txt", "precious");
    WhenModalShows(
        [](QWidget& modal) { dynamic_cast<QMessageBox&>(modal).button(QMessageBox::Yes)->click(); });
    EnterPath(Output(), "mine.txt");
    // The user agreed to replace the file, but writing was never switched on. So neither the
    // confirmed path nor the end of the monitor may have emptied it.
    delete monitor;
    EXPECT_EQ(ReadFile("mine.txt"), "precious");
}

TEST_F(TraceMonitor, ReadersAndWritersMayGoBeforeOrAfterTheMonitor)
{
    // Gives 400,000 lines, enough for a reader to be still at work when it or the monitor is
    // destroyed.
    WriteFile("long.txt", QByteArray("a\nb\n").repeated(200'000));
    KQTraceMonFileReader_c fileReader;
    fileReader.OpenSource("long.txt");
    RecordingStream_c stream;
    monitor->RegisterReader(&reader, "Host", true);
    monitor->RegisterWriter(stream);
    {
        // All three leave this block while registered, in reverse order: first the display, which
        // is the active one, then the stream, then the running reader. The monitor must forget
        // each of them.
        KQTraceMonFileReader_c briefReader;
        briefReader.OpenSource("long.txt");
        RecordingStream_c briefStream("Brief");
        const auto briefDisplay = std::make_unique<FilteringDisplay_c>();
        monitor->RegisterReader(&briefReader, "Brief", true);
        monitor->RegisterWriter(briefStream);
        monitor->RegisterWriter(briefDisplay.get(), "Brief");
        monitor->SlotSetActiveWriter("IdBriefDisplayWriter");
    }
    // No trace of the brief reader is left: the count is 2, for the file reader and the host's
    // reader.
    EXPECT_EQ(monitor->GetState(), "(v1),1,1,2,IdFile Reader:0,IdHostReader:1,");
    EXPECT_EQ(monitor->findChild<QWidget*>("IdBriefReader"), nullptr);
    reader.Read("line");
    // The built-in display has taken over from the active one that was destroyed.
    EXPECT_EQ(ShownText(*monitor), "line");

    // Without any display, the streams are still served.
    delete &Child("tracemon-display");
    reader.Read("unseen");
    EXPECT_THAT(stream.lines, ElementsAre("line", "unseen"));
    EXPECT_FALSE(monitor->SlotSave());
    EXPECT_EQ(LastError().name, "KQErrCmn_DerefNullPtr_c");

    monitor->RegisterReader(&fileReader, "Long", true);
    Input().SetPath("long.txt");
    Input().GetCheckBox()->click();
    // More than ten lines prove that reading is under way, with nearly all of the file still to
    // come, when the monitor is deleted.
    ASSERT_TRUE(WaitFor([&] { return stream.lines.size() > 10; }));
    delete monitor;
    EXPECT_FALSE(fileReader.isRunning());
    // The reader can be started without a monitor, but nobody takes its lines, so Read returns
    // false.
    reader.Start();
    EXPECT_FALSE(reader.Read("nowhere"));
}

TEST_F(TraceMonitor, TheControlsFitTheirRoomAndGrowWithEachReader)
{
    auto& area = Child<QScrollArea>("Trace monitor m_pScrollAreaControls");
    // The content must fill the viewport up to a margin of 2 pixels, and must not be squeezed
    // below the height that its controls need.
    const auto fits = [&] {
        return area.widget()->width() == area.viewport()->width() - 2
               && area.widget()->height() >= area.widget()->minimumSizeHint().height();
    };
    EXPECT_TRUE(WaitFor(fits));
    monitor->resize(900, 480);
    EXPECT_TRUE(WaitFor(fits));

    KQTraceMonFileReader_c many[20];
    for (int i = 0; i < 20; ++i)
        monitor->RegisterReader(&many[i], QString::number(i), false);
    // A viewport narrower than its area means that the vertical scroll bar has appeared. The
    // content must then fit the reduced width.
    EXPECT_TRUE(WaitFor([&] { return area.viewport()->width() < area.width() && fits(); }));
}

TEST_F(TraceMonitor, AtItsPreferredSizeItShowsTheOutputFilesNameWhole)
{
    auto& edit = *Output().findChild<QLineEdit*>();
    const QString name = QFileInfo(edit.text()).fileName();
    ASSERT_FALSE(name.isEmpty());
    const int width = monitor->GetPreferedSize().width();
    // A deep folder neither widens the monitor nor hides the name: the field shows the path's end.
    edit.setText(QString("/a/folder/far/down/").repeated(10) + name);
    // The repeated folder adds 190 characters to the path. A preferred width taken from the text
    // would grow with them.
    EXPECT_LE(monitor->GetPreferedSize().width(), width);

    monitor->resize(monitor->GetPreferedSize());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    const auto nameShown = [&] {
        // With the name selected, the cursor is at the end; a line edit works out its scrolling as it paints.
        edit.setSelection(edit.text().size() - name.size(), name.size());
        edit.repaint();
        // Each rectangle reaches a few pixels either side of its cursor.
        const int start = edit.inputMethodQuery(Qt::ImAnchorRectangle).toRect().center().x();
        const int end = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        // The name is whole if its start is not scrolled out at the left, its end lies inside the
        // field, and the distance between them is at least the width of the text.
        return start >= 0 && end < edit.width() && end - start >= edit.fontMetrics().horizontalAdvance(name);
    };
    EXPECT_TRUE(WaitFor(nameShown));
}

TEST_F(TraceMonitor, AnotherInitOnlyAnnouncesTheCaptions)
{
    monitor->RegisterReader(&reader, "Host", true);
    reader.Read("before");
    monitor->SetLongCaption("Trace");
    // A second Init returns true and leaves the reader connected, the shown lines in place and the
    // instance ID as it was.
    EXPECT_TRUE(monitor->Init("ignored"));
    reader.Read("after");

    EXPECT_EQ(monitor->GetLongCaption(), "Trace");
    EXPECT_EQ(monitor->GetInstanceID(), "Test");
    EXPECT_EQ(ShownText(*monitor), "before\nafter");
}

TEST_F(TraceMonitor, AppliesStateTextsHoweverMalformed)
{
    monitor->RegisterReader(&reader, "Host", false);
    // The fields are a version mark, whether the monitor is started, whether the controls are
    // shown, the number of readers, and an ID with 0 or 1 for each reader.
    const KQstr fresh = "(v1),1,1,2,IdFile Reader:0,IdHostReader:0,";
    EXPECT_EQ(monitor->GetState(), fresh);

    // An empty text changes nothing. The version mark may be missing. The count limits the entries
    // that are read: with 0 or -1 the host's reader stays off in spite of its entry, while a huge
    // count ends with the text. An empty entry is skipped, and "IdHostReader:7:0" counts as on.
    // Text that is no number gives 0 for both switches.
    const std::pair<KQstr, KQstr> cases[] = {
        {fresh, fresh},
        {"", fresh},
        {"(v1),0,0,1,IdHostReader:1,", "(v1),0,0,2,IdFile Reader:0,IdHostReader:1,"},
        {"0,1,0,IdHostReader:1,", "(v1),0,1,2,IdFile Reader:0,IdHostReader:0,"},
        {"(v1),1,1,2000000000,,IdHostReader:7:0", "(v1),1,1,2,IdFile Reader:0,IdHostReader:1,"},
        {"(v1),1,1,-1,IdHostReader:1,", fresh},
        {"\001garbage", "(v1),0,0,2,IdFile Reader:0,IdHostReader:0,"},
    };
    for (const auto& [state, expected] : cases) {
        SCOPED_TRACE(state.AsStdString());
        // Each case starts from the same state, so that nothing carries over from the case before
        // it.
        monitor->SetState(fresh);
        EXPECT_TRUE(monitor->SetState(state));
        EXPECT_EQ(monitor->GetState(), expected);
        // Field 2, counted from 0, is the one for the controls: in "(v1),0,1,2,..." it is 1, so
        // they are shown.
        EXPECT_EQ(Controls().isVisible(), expected.section(',', 2, 2) == "1");
    }
}

TEST_F(TraceMonitor, ARestoredStateWaitsForLateReadersButNotForAFile)
{
    // Two of these readers are not registered yet. Their entries are kept and outweigh the
    // argument given later: "Off" is registered as on but stays off, and "On" the other way round.
    monitor->SetState("(v1),1,1,3,IdFile Reader:1,IdOffReader:0,IdOnReader:1,");
    KQTraceMonCallbackReader_c off;
    monitor->RegisterReader(&off, "Off", true);
    monitor->RegisterReader(&reader, "On", false);
    off.Read("off");
    reader.Read("on");

    // The file reader has no path, and cannot be switched on without one.
    QCheckBox& box = *Input().GetCheckBox();
    EXPECT_FALSE(box.isChecked());
    EXPECT_FALSE(monitor->SlotSetReaderState("IdFile Reader", true));
    EXPECT_EQ(monitor->GetState(), "(v1),1,1,3,IdFile Reader:0,IdOffReader:0,IdOnReader:1,");
    WriteFile("trace.txt", "file\n");
    EnterPath(Input(), "trace.txt");
    // The restored entry for the file reader is not kept until a path arrives. The reader has to
    // be switched on anew.
    EXPECT_FALSE(box.isChecked());
    EXPECT_TRUE(monitor->SlotSetReaderState("IdFile Reader", true));
    EXPECT_TRUE(box.isChecked());
    EXPECT_TRUE(Shows("on\nfile"));
}

TEST_F(TraceMonitor, SurvivesReadersAndWritersThatDeleteItOrThemselvesWhenCalled)
{
    // Each runs its deed once, the first time that the monitor calls it.
    using Deed = std::function<void()>;
    struct Stream_c : RecordingStream_c
    {
        using RecordingStream_c::RecordingStream_c;
        // The deed is moved out of the member before it is called. It may delete this object, and
        // a function object that is destroyed while it runs would be undefined behaviour. Nothing
        // after the call touches a member.
        bool ProcessInput(const std::string& line) override
        {
            RecordingStream_c::ProcessInput(line);
            if (deed)
                std::exchange(deed, {})();
            return true;
        }
        Deed deed;
    };
    struct Display_c : FilteringDisplay_c
    {
        bool ProcessInput(const std::string& line) override
        {
            calls.push_back(line);
            if (deed)
                std::exchange(deed, {})();
            return true;
        }
        Deed deed;
    };
    struct Reader_c : KQTraceMonCallbackReader_c
    {
        // The base class is called first, so the reader is already reading when its deed deletes
        // the monitor that is calling it.
        bool Start() override
        {
            KQTraceMonCallbackReader_c::Start();
            if (onStart)
                std::exchange(onStart, {})();
            return true;
        }
        bool Stop() override
        {
            KQTraceMonCallbackReader_c::Stop();
            if (onStop)
                std::exchange(onStop, {})();
            return true;
        }
        Deed onStart, onStop;
    };

    const struct
    {
        const char* what;
        // The pointers are passed by reference, so that a deed sets the loop's own variable to
        // null as it deletes the object. The checks below then know what is left.
        std::function<void(KQTraceMonitor_c*&, Stream_c*&, Display_c*&, Reader_c*&)> arrange;
        bool monitorStays;
    } cases[] = {
        {"a stream deletes itself",
         [](auto*&, auto*& s, auto*&, auto*&) { s->deed = [&s] { delete std::exchange(s, nullptr); }; },
         true},
        {"a stream deletes the monitor",
         [](auto*& m, auto*& s, auto*&, auto*&) { s->deed = [&m] { delete std::exchange(m, nullptr); }; },
         false},
        {"a display deletes itself",
         [](auto*&, auto*&, auto*& d, auto*&) { d->deed = [&d] { delete std::exchange(d, nullptr); }; },
         true},
        {"a display deletes the monitor",
         [](auto*& m, auto*&, auto*& d, auto*&) { d->deed = [&m] { delete std::exchange(m, nullptr); }; },
         false},
        {"a reader's start deletes the monitor",
         [](auto*& m, auto*&, auto*&, auto*& r) { r->onStart = [&m] { delete std::exchange(m, nullptr); }; },
         false},
        {"a reader's stop deletes itself",
         [](auto*&, auto*&, auto*&, auto*& r) { r->onStop = [&r] { delete std::exchange(r, nullptr); }; },
         true},
    };
    for (const auto& [what, arrange, monitorStays] : cases) {
        SCOPED_TRACE(what);
        auto* caseMonitor = new KQTraceMonitor_c(parent, "Case");
        caseMonitor->Init({});
        auto* stream = new Stream_c("A");
        // Registered after the stream that carries the deed: it shows whether handing out a line
        // goes on to the next writer when the one before has vanished.
        RecordingStream_c after("B");
        auto* display = new Display_c;
        auto* caseReader = new Reader_c;
        caseMonitor->RegisterWriter(*stream);
        caseMonitor->RegisterWriter(after);
        caseMonitor->RegisterWriter(display, "Host");
        caseMonitor->SlotSetActiveWriter("IdHostDisplayWriter");
        // Registered as off, so that the deed on starting is not run before the explicit switching
        // on below.
        caseMonitor->RegisterReader(caseReader, "Host", false);
        arrange(caseMonitor, stream, display, caseReader);

        if (caseReader && caseMonitor)
            caseMonitor->SlotSetReaderState("IdHostReader", true);
        if (caseReader)
            caseReader->Read("line");
        if (caseMonitor)
            caseMonitor->SlotStop();
        EXPECT_EQ(caseMonitor != nullptr, monitorStays);
        if (caseMonitor) {
            EXPECT_THAT(after.lines, ElementsAre("line"));
            // The monitor goes before the stream and the reader. Where a deed has already deleted
            // one of these, its pointer is null and delete does nothing.
            delete caseMonitor;
        }
        delete stream;
        delete caseReader;
    }
}

TEST_F(TraceMonitor, ShowsAFloodFromManyFilesWholeAndInTheOrderOfEach)
{
    // Makes 4,000 lines in all, which every output must hold in full.
    constexpr int numReaders = 8, numLines = 500;
    std::vector<std::unique_ptr<KQTraceMonFileReader_c>> readers;
    for (int r = 0; r < numReaders; ++r) {
        QByteArray content;
        for (int i = 0; i < numLines; ++i)
            content += "reader " + QByteArray::number(r) + " line " + QByteArray::number(i) + '\n';
        const QString name = "flood" + QString::number(r) + ".txt";
        WriteFile(name, content);
        readers.push_back(std::make_unique<KQTraceMonFileReader_c>());
        ASSERT_TRUE(readers.back()->OpenSource(name));
    }
    RecordingStream_c stream;
    // The stream and the output file are set up before the readers are registered, as these start
    // at once and their first lines would be missed.
    monitor->RegisterWriter(stream);
    EnterPath(Output(), "flood-copy.txt");
    Output().GetCheckBox()->click();
    for (int r = 0; r < numReaders; ++r)
        monitor->RegisterReader(readers[r].get(), QString::number(r), true);

    const auto shownLines = [&] { return ShownText(*monitor).split('\n'); };
    ASSERT_TRUE(WaitFor([&] { return shownLines().size() == numReaders * numLines; }));
    monitor->SlotStop();
    const QStringList copied = ReadFile("flood-copy.txt").split('\n', Qt::SkipEmptyParts);
    QStringList streamed;
    // A line from a file reader still carries its newline in the stream, so the last character is
    // cut off before comparing.
    for (const std::string& line : stream.lines)
        streamed += QString::fromStdString(line).chopped(1);
    for (const QStringList& lines : {shownLines(), copied, streamed}) {
        ASSERT_EQ(lines.size(), numReaders * numLines);
        for (int r = 0; r < numReaders; ++r) {
            const QString prefix = "reader " + QString::number(r) + " line ";
            QStringList expected;
            for (int i = 0; i < numLines; ++i)
                expected += prefix + QString::number(i);
            // How the files mix is left open, but filtering for one reader keeps the order of the
            // list, so its lines must come out as 0 to 499 without gap or repeat.
            EXPECT_EQ(lines.filter(QRegularExpression('^' + prefix + "\\d+$")), expected);
        }
    }
}

TEST_F(TraceMonitor, AsksBeforeATypedOutputPathEmptiesAFileAndRefusesAFollowedOne)
{
    // Must be called before the path is entered, since the question comes up while the Return key
    // is still being handled.
    const auto answer = [](QMessageBox::StandardButton button) {
        WhenModalShows([button](QWidget& modal) {
            auto& box = dynamic_cast<QMessageBox&>(modal);
            EXPECT_THAT(box.text(), HasText("already exists"));
            box.button(button)->click();
        });
    };
    QCheckBox& box = *Output().GetCheckBox();
    WriteFile("mine.txt", "precious");
    answer(QMessageBox::No);
    EnterPath(Output(), "mine.txt");
    EXPECT_FALSE(box.isEnabled());
    answer(QMessageBox::Yes);
    EnterPath(Output(), "mine.txt");
    ASSERT_TRUE(box.isEnabled());
    box.click();
    // The agreed path empties the file only now that the box is clicked and the file is opened for
    // writing.
    EXPECT_EQ(ReadFile("mine.txt"), "");

    WriteFile("trace.txt", "line\n");
    EnterPath(Input(), "trace.txt");
    Input().GetCheckBox()->click();
    ASSERT_TRUE(Shows("line"));
    answer(QMessageBox::Yes);
    // Names the followed file by its absolute path, while the reader was given a relative one. The
    // monitor must see that both are the same file, and refuse it even after a Yes.
    EnterPath(Output(), QDir::current().absoluteFilePath("trace.txt"));
    EXPECT_FALSE(box.isChecked() || box.isEnabled());
    EXPECT_THAT(LastError().userDetails, HasText("is being followed"));
    AppendToFile("trace.txt", "more\n");
    EXPECT_TRUE(Shows("line\nmore"));
    // Emptying the file would have lost "line", and copying into it would have fed the monitor its
    // own output.
    EXPECT_EQ(ReadFile("trace.txt"), "line\nmore\n");
}

TEST_F(TraceMonitor, CopyingGoesOnIntoANewOutputFileOrStopsAndSaysWhy)
{
    monitor->RegisterReader(&reader, "Host", true);
    QCheckBox& box = *Output().GetCheckBox();
    EnterPath(Output(), "copy-one.txt");
    box.click();
    reader.Read("one");
    // The path is changed while copying is on. The next line goes to the new file without another
    // click.
    EnterPath(Output(), "copy-two.txt");
    reader.Read("two");
    // A callback reader adds no newline, so the copy holds just the text that was read.
    EXPECT_EQ(ReadFile("copy-one.txt"), "one");
    EXPECT_EQ(ReadFile("copy-two.txt"), "two");
    EXPECT_TRUE(box.isChecked());

    const size_t before = errors.size();
    EnterPath(Output(), "missing/copy-three.txt");
    reader.Read("three");
    EXPECT_FALSE(box.isChecked());
    // The failed opening raises one error. The line read afterwards adds none, as the box is off
    // by then, and it does not land in the previous file either.
    ASSERT_EQ(errors.size(), before + 1);
    EXPECT_THAT(LastError().userDetails, HasText("Unable to open output file 'missing/copy-three.txt'"));
    EXPECT_EQ(ReadFile("copy-two.txt"), "two");
}

TEST_F(TraceMonitor, RegistersAHostFileReaderWhoseFileDidNotOpenSwitchedOff)
{
    KQTraceMonFileReader_c host;
    EXPECT_FALSE(host.OpenSource("missing.txt"));
    // Registering succeeds, but the wish to have the reader on is dropped, since it has no open
    // file to read.
    ASSERT_TRUE(monitor->RegisterReader(&host, "Host", true));
    QCheckBox& box = *Child<KQTraceMonFileWidget_c>("IdHostReader").GetCheckBox();
    EXPECT_FALSE(box.isChecked() || box.isEnabled());
    EXPECT_THAT(monitor->GetState(), HasText("IdHostReader:0"));
    // Stopping and starting would run the reader if it were on, and so bring up an error about
    // reading.
    Press("stop");
    Press("start");
    Press("stop");
    EXPECT_THAT(Log(), Not(HasText("Unable to read")));
}
