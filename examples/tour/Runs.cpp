/*
 * Steers a running workbench through its menus, windows and docks, and checks what shows after
 * each step. TourEverything() calls the steps in a fixed order, as several rely on what earlier
 * ones left: an open window, a followed file, a visible log. Steps that open a modal dialog arm
 * OnNextDialog() before Choose(), since Choose() returns only when the dialog is done.
 * ChangeLayout() and CheckLayoutCameBack() run in different processes and meet only through the
 * saved settings, so the two must be changed together.
 */
#include "Runs.h"

#include "Steering.h"
#include "XWindows.h"

#include <KQColorPicker.h>
#include <KQExtendaSlider.h>
#include <KQGUIApp.h>
#include <KQGUIGroupBox.h>
#include <KQGUITest.h>
#include <KQQtColorTriangle.h>
#include <KQTraceMonFileWidget.h>

#include <QDockWidget>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

namespace Tour {
namespace {

// Must differ from firstWindowSize, or a start that restored nothing could pass for one that
// brought the size back.
constexpr QRect changedGeometry(40, 30, 1100, 780);

// The main window must exist, as the pointer is followed without a test.
KQGUIMainWin_c& Window()
{
    return *g_GetGUIMainWin();
}

/// The dock or tool bar of the main window that has this title. The tour cannot go on without it.
template <class Widget>
Widget& Titled(const QString& title)
{
    // Hidden docks and bars are found too, which the checks that something is not visible depend
    // on.
    for (Widget* widget : Window().findChildren<Widget*>()) {
        if (widget->windowTitle() == title)
            return *widget;
    }
    // Ends the process, so no path leaves the function without a reference.
    qFatal("The main window has no %s titled %s.", Widget::staticMetaObject.className(), qPrintable(title));
}

QDockWidget& LogDock()
{
    return Titled<QDockWidget>("Log Window");
}

QDockWidget& TraceDock()
{
    return Titled<QDockWidget>("Trace Monitor");
}

QToolBar& Bar(const QString& title)
{
    return Titled<QToolBar>(title);
}

/// What the dock's text view shows.
QString Shown(const QDockWidget& dock)
{
    return dock.findChild<QTextEdit*>()->toPlainText();
}

// The settings are garbage at this point, so these checks show that unreadable values fall back to
// the layout of a first start.
void CheckDefaults()
{
    Check(Window().size() == firstWindowSize, "the window has the size of a first start");
    for (const char* title : {"File", "Window"}) {
        QToolBar& bar = Bar(title);
        Check(bar.isVisible() && Window().toolBarArea(&bar) == Qt::TopToolBarArea && bar.isMovable(),
              QString("the %1 tool bar shows at the top, and can be moved").arg(title));
    }
    Check(LogDock().isVisible() && Window().dockWidgetArea(&LogDock()) == Qt::BottomDockWidgetArea,
          "the log window is docked below");
    Check(TraceDock().isVisible() && Window().dockWidgetArea(&TraceDock()) == Qt::RightDockWidgetArea,
          "the trace monitor is docked on the right");
    // A dock or tool bar that floats is a top-level window of its own and would raise the count
    // above one.
    int numWindows = 0;
    for (const QWidget* window : QApplication::topLevelWidgets())
        numWindows += window->isVisible() ? 1 : 0;
    Check(numWindows == 1, "nothing but the main window shows");
    Shot("defaults");
}

void TourMenus()
{
    // The entries must all be there, but others may be as well: the test looks for each text
    // within what the menu shows.
    const struct
    {
        QStringList path;
        QStringList entries;
    } menus[] = {
        {{"File"}, {"New Note", "Open Text...", "Read XML...", "Quit"}},
        {{"View", "Tool Bars"}, {"File", "Window", "Lock"}},
        {{"Tools"}, {"Widget Kit", "Lua Script", "Run a Long Job", "Raise an Error..."}},
        {{"Help"}, {"About", "About Qt"}},
    };
    for (const auto& [path, entries] : menus) {
        const QMenu* menu = OpenMenu(path);
        // A menu that did not open gives an empty text, in which no entry is found, so the check
        // fails without a special case.
        const QString shown = menu ? KQTest::ShownEntries(*menu) : QString();
        bool listed = true;
        for (const QString& entry : entries)
            listed = listed && shown.contains(entry);
        Check(listed, QString("the menu %1 offers %2").arg(path.join(" > "), entries.join(", ")));
        // The path View, Tool Bars gives the picture name menu-view-toolbars.
        Shot("menu-" + path.join('-').toLower().remove(' '));
        CloseMenus();
    }
}

void TourWidgetKit()
{
    Choose({"Tools", "Widget Kit"});
    const QLabel* report = Find<QLabel>("kitReport");
    if (!Check(report, "the widget kit opens"))
        return;
    const QMdiArea& area = *Window().GetMdiArea();
    // A subwindow's geometry is relative to the viewport of the area, so it can be compared with
    // the viewport's rectangle as it is.
    Check(area.viewport()->rect().contains(area.activeSubWindow()->geometry()),
          "the widget kit's window fits into the workspace");

    auto& width = *Find<KQExtendaSlider_c>("widthSlider");
    auto& inner = *width.findChild<QSlider*>();
    // Turns the slider's value into a pixel, so that the press lands on the handle. A value of 50
    // in a range of 0 to 100 on a slider 200 pixels wide gives 100.
    const int handle =
        QStyle::sliderPositionFromValue(inner.minimum(), inner.maximum(), inner.value(), inner.width());
    const int middle = inner.height() / 2;
    // The release lies 60 pixels beyond the right edge, which is what asks the slider for more
    // range.
    Drag(&inner, {handle, middle}, {inner.width() + 60, middle});
    Check(width.GetMaximum() > 100 && report->text().startsWith("widthSlider: "),
          QString("dragging a slider past its end extends its range to %1").arg(width.GetMaximum()));

    auto& options = *Find<KQGUIGroupBox>("optionBox");
    const QSize title = options.GetTitleSize();
    Click(&options, Qt::LeftButton, {title.width() / 2, title.height() / 2});
    // Find() sees visible widgets only, so finding noAlpha proves that the contents of the box are
    // really on show. The clicks below need them to be.
    Check(!options.IsCollapsed() && Find("noAlpha"), "clicking the title of a group box expands it");
    // On its box, not on the empty space to the right of its text.
    Click(Find("noAlpha"), Qt::LeftButton, {8, Find("noAlpha")->height() / 2});
    Check(report->text() == "noAlpha: on", "a check box reports under its id");

    auto& triangle = *Find<KQColorPicker_c>("colourPicker")->findChild<KQQtColorTriangle*>();
    Click(&triangle, Qt::LeftButton, {triangle.width() / 2, triangle.height() / 2});
    Check(report->text().startsWith("colourPicker: "), "clicking the colour triangle picks a colour");
    Shot("widget-kit");
}

void TourScript()
{
    Choose({"Tools", "Lua Script"});
    auto* editor = Find<QPlainTextEdit>("ScriptEditor");
    auto* output = Find<QPlainTextEdit>("ScriptOutput");
    if (!Check(editor && output, "the script window opens"))
        return;

    // The script that the window offers at first is run unchanged. The output is read directly
    // after the click, so the run has to be over when the click returns.
    Click(Find("ScriptRun"));
    const QString printed = output->toPlainText();
    Check(printed.contains("Length:\t10"), "the script computes with a vector");
    // The widget kit's window is listed because TourWidgetKit() left it open, so that step has to
    // come first.
    Check(printed.contains("Widget Kit") && printed.contains("Lua Script"),
          "the script lists the windows through a command of the host");
    Check(Shown(LogDock()).contains("A script has measured"), "the script writes to the log window");
    Check(Window().statusBar()->currentMessage() == "The script has run.", "the script sets the status text");
    Shot("script");

    // Replaces the whole script by two lines, with Return typed as a key between them. The first
    // line is valid and the second calls a name that does not exist.
    Type(editor, "log('About to fail')");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "undefined_command()");
    Click(Find("ScriptRun"));
    Check(output->toPlainText().contains("Error:") && output->toPlainText().contains("undefined_command"),
          "a failing script shows its error");
    Shot("script-error");
}

void TourXml(const QString& inputs)
{
    const QString path = inputs + "/topics.xml";
    KQTest::WriteFile(path, R"(<?xml version="1.0" encoding="UTF-8"?>
<workbench version="1.0">
  <topic name="Script">Runs Lua</topic>
  <topic name="XML">Reads this file</topic>
</workbench>
)");
    // Armed before the menu entry is chosen. Choose() stays inside the dialog's event loop until
    // the dialog closes, so a call placed after it would come too late.
    OnNextDialog("the file dialog", [&](QWidget& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (!Check(files, "Read XML asks for a file"))
            return;
        // The path goes to whichever widget has the focus when the dialog opens, and Return then
        // accepts it. The picture is taken in between, while the dialog still shows.
        QTest::keyClicks(files->focusWidget(), path);
        Shot("xml-file-dialog");
        QTest::keyClick(files->focusWidget(), Qt::Key_Return);
    });
    Choose({"File", "Read XML..."});

    const QTreeWidget* tree = Find<QTreeWidget>("XmlTree");
    const QTreeWidgetItem* root = tree ? tree->topLevelItem(0) : nullptr;
    // The test for two children comes before child(1) is used, so the second topic exists when its
    // attribute and text columns are read.
    Check(root && root->text(0) == "workbench" && root->childCount() == 2
              && root->child(1)->text(1) == "name=\"XML\"" && root->child(1)->text(2) == "Reads this file",
          "the XML file shows as a tree");
    Shot("xml-tree");

    const QString broken = inputs + "/broken.xml";
    KQTest::WriteFile(broken, "<workbench>\n  <topic></workbench>\n");
    OnNextDialog("the file dialog", [&](QWidget& dialog) {
        QTest::keyClicks(dialog.focusWidget(), broken);
        // Armed while the file dialog is the active modal window. OnNextDialog() takes that one as
        // current and passes over it until the error dialog shows.
        OnNextDialog("the error dialog", [&](QWidget& error) {
            const auto* details = error.findChild<QTextBrowser*>("m_txtBrwsrExtraDetails");
            Check(details && details->toPlainText().startsWith("line 2, column ")
                      && details->toPlainText().endsWith(": tag mismatch"),
                  "a broken XML file gives an error whose details say where and why it broke");
            Click(error.findChild<QPushButton*>("m_btnClose"));
        });
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    });
    Choose({"File", "Read XML..."});
}

void TourFollowedFile(const QString& inputs)
{
    const QString path = inputs + "/followed.txt";
    // The file has a line before it is followed, so that the first check tests existing text and
    // the later one tests growth.
    KQTest::WriteFile(path, "The first line\n");
    auto* reader = Find<KQTraceMonFileWidget_c>("IdFile Reader");
    if (!Check(reader, "the trace monitor offers a file to follow"))
        return;
    QLineEdit* field = reader->findChild<QLineEdit*>();
    Type(field, path);
    QTest::keyClick(field, Qt::Key_Return);
    Click(reader->GetCheckBox());
    // The text reaches the dock some time after the click, so the check polls for it instead of
    // looking once.
    Check(KQTest::WaitFor([] { return Shown(TraceDock()).contains("The first line"); }),
          "the trace monitor shows the followed file");

    QFile file(path);
    // Without the flush the line could stay in QFile's buffer, as the file remains open until the
    // function returns.
    Check(file.open(QFile::Append) && file.write("A line written later\n") > 0 && file.flush(),
          "the followed file grows");
    Check(KQTest::WaitFor([] { return Shown(TraceDock()).contains("A line written later"); }),
          "the trace monitor shows what is added to the file");
    Shot("followed-file");
}

// Needs the same file to be followed still, as TourFollowedFile() leaves it. The new text has 711
// bytes and the old one 36, so the file only seems to have grown. A reader that went on from byte
// 36 would miss the first two lines and part of the third, and the comparison with all 40 would
// fail.
void TourRewrittenFile(const QString& inputs)
{
    QStringList lines;
    for (int i = 1; i <= 40; ++i)
        lines += QString("Rewritten line %1").arg(i);
    KQTest::WriteFile(inputs + "/followed.txt", (lines.join('\n') + '\n').toUtf8());
    Check(KQTest::WaitFor([&] { return Shown(TraceDock()).endsWith(lines.join('\n')); }),
          "the trace monitor shows all of a followed file that is written over");
}

void TourLogAndDocks()
{
    Choose({"Tools", "Log Sample Messages"});
    // The same messages are looked for in both docks, as the two differ in whether they show debug
    // messages.
    Check(Shown(LogDock()).contains("A warning.") && !Shown(LogDock()).contains("A debug message"),
          "the log window shows the samples, all but the debug message");
    Check(Shown(TraceDock()).contains("A debug message"), "the trace monitor shows the debug message too");

    Choose({"View", "Log Window"});
    // Both the dock and its menu entry are tested, so that a tick that no longer follows the dock
    // is noticed. IsTicked() opens the menu anew for this.
    Check(!LogDock().isVisible() && !IsTicked({"View", "Log Window"}),
          "View > Log Window hides the log window");
    Choose({"View", "Log Window"});
    Check(LogDock().isVisible() && IsTicked({"View", "Log Window"}), "View > Log Window shows it again");
}

void TourProgress()
{
    // Takes the picture in the first label of the status bar. Comparing it with the idle one tells
    // busy from idle without knowing either icon.
    const auto indicator = [] { return Window().statusBar()->findChild<QLabel*>()->pixmap().toImage(); };
    const QImage idle = indicator();
    bool busy = false;
    OnNextDialog("the progress dialog", [&](QWidget&) {
        busy = indicator() != idle;
        // The nested dialog opens while the first is still up, so waiting for it has to begin
        // inside the first one's handler. Neither handler closes its dialog; the job does.
        OnNextDialog("the nested progress dialog", [](QWidget&) { Shot("progress"); });
    });
    Choose({"Tools", "Run a Long Job"});
    Check(busy, "the status bar shows that the workbench is busy");
    Check(!QApplication::activeModalWidget() && indicator() == idle, "the dialogs go when the job is done");
}

void TourMessages()
{
    // This first conversation is answered with No and must end there. The second one below is
    // answered with Yes and goes on to an error.
    OnNextDialog("the messenger's question", [](QWidget& question) {
        Shot("ask-question");
        Click(FindByText(question, "No"));
    });
    Choose({"Tools", "Ask a Question..."});
    Check(!QApplication::activeModalWidget(), "answering No ends the conversation");
    OnNextDialog("the question", [](QWidget& question) {
        Check(question.findChild<QLabel*>("text")->text().contains("Raise an error?"),
              "a question comes first");
        Shot("question");
        // Set up before Yes is clicked, because that click leads to the error dialog.
        OnNextDialog("the error dialog", [](QWidget& error) {
            Check(error.windowTitle() == "Workbench Error", "the error dialog names the application");
            Shot("error");
            Click(error.findChild<QPushButton*>("m_btnClose"));
        });
        Click(FindByText(question, "Yes"));
    });
    Choose({"Tools", "Raise an Error..."});
    Shot("after-error");
    Check(Shown(LogDock()).contains("There is no \"example.txt\"."), "the error is logged");
}

/// What the next start should bring back.
void ChangeLayout()
{
    // Comes last of the steps, since it closes the windows and hides the log that the others use.
    // Every change departs from what CheckDefaults() found, so a start with defaults cannot pass
    // for a restored one.
    Choose({"Window", "Close All"});
    Check(Window().GetMdiArea()->subWindowList().isEmpty(), "Window > Close All closes the windows");
    Window().setGeometry(changedGeometry);
    // Adding a bar or dock that the window already has moves it to the new area.
    Window().addToolBar(Qt::LeftToolBarArea, &Bar("File"));
    Choose({"View", "Tool Bars", "Window"});
    Choose({"View", "Tool Bars", "Lock"});
    Window().addDockWidget(Qt::LeftDockWidgetArea, &TraceDock());
    Choose({"View", "Log Window"});
    Check(!Bar("Window").isVisible() && !Bar("File").isMovable() && !LogDock().isVisible(),
          "the layout is changed");
    Shot("changed-layout");
}

} // namespace

void TourEverything(const QString& inputs)
{
    CheckDefaults();
    TourMenus();
    TourWidgetKit();
    TourScript();
    TourXml(inputs);
    TourFollowedFile(inputs);
    TourRewrittenFile(inputs);
    TourLogAndDocks();
    TourProgress();
    TourMessages();
    ChangeLayout();

    // Following was switched on in TourFollowedFile() and must have outlasted all later steps, so
    // that the window closes with a file still being read.
    Check(Find<KQTraceMonFileWidget_c>("IdFile Reader")->GetCheckBox()->isChecked(),
          "the file is still followed");
    // Only sends the request. The window closes once control is back in the event loop and the
    // message is handled.
    Check(XWindows::RequestClose(Window().winId()), "the title bar's close button is pressed");
}

void CheckLayoutCameBack()
{
    // The window manager frames the window after it has been shown.
    Check(KQTest::WaitFor([] { return Window().geometry() == changedGeometry; }),
          "the window comes back where it was left");
    Check(Window().toolBarArea(&Bar("File")) == Qt::LeftToolBarArea && !Bar("File").isMovable(),
          "the File tool bar comes back locked on the left");
    // The bar and its menu entry are restored apart from each other as far as a user can see, so
    // both are looked at.
    Check(!Bar("Window").isVisible() && !IsTicked({"View", "Tool Bars", "Window"}),
          "the Window tool bar stays hidden");
    Check(TraceDock().isVisible() && Window().dockWidgetArea(&TraceDock()) == Qt::LeftDockWidgetArea,
          "the trace monitor comes back on the left");
    Check(!LogDock().isVisible() && !IsTicked({"View", "Log Window"}), "the log window stays hidden");
    Shot("layout-came-back");
    // Has to stay the last step, as the checks and the picture above need the window.
    Choose({"File", "Quit"});
}

} // namespace Tour
