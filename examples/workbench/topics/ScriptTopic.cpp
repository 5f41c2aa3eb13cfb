/*
 * Makes Lua scripts able to act on the workbench, and gives them a window to be edited and run in.
 * A command is a plain function: AddCommand() wraps it in a Binding_c, which makes a Command_c
 * that calls the function with the parameter stack. The stack carries the arguments in and the
 * results out. The one Lua package is created, registered and initialised before the commands are
 * added, and every script window runs its text in it through RunScript().
 */
#include "ScriptTopic.h"

#include <KQApp.h>
#include <KQAppHarness.h>
#include <KQGUIApp.h>
#include <KQPkgScriptLua.h>

#include <QFontDatabase>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Shows the three commands at work. By the usual vector arithmetic the step is (6, 8), so the
// length printed is 10.
const char* const firstScript = R"(-- The workbench offers log(text), status(text) and windows().
for number, title in ipairs({windows()}) do
    print("Window " .. number .. ":", title)
end

local step = vector(3, 4) * 2
print("Length:", step:length())

log("A script has measured " .. tostring(step))
status("The script has run.")
)";

using Work = bool (*)(BRedoUndoParamStackBase&);

struct Command_c : PDllScriptCmdBase
{
    explicit Command_c(Work work) : work(work) {}
    bool execute(BRedoUndoParamStackBase* stack) override { return work(*stack); }

    Work work;
};

struct Binding_c : PDllScriptCmdBindingBase
{
    Binding_c(const char* name, Work work) : PDllScriptCmdBindingBase(name), work(work) {}
    // Hands out a new command for each call and keeps no pointer to it.
    PDllScriptCmdBase* createCmd(BRedoUndoParamStackBase*) override { return new Command_c(work); }

    Work work;
};

/// The next argument as text; empty if it has none.
KQstr ReadText(BRedoUndoParamStackBase& stack)
{
    const char* utf8 = nullptr;
    stack.GetParameter(utf8);
    return g_convertFromUTF8(utf8);
}

bool Log(BRedoUndoParamStackBase& stack)
{
    // The logger's own result becomes the command's, unlike in the other two commands, which
    // report success in any case.
    return g_AppLoggerLogInfoMsg(ReadText(stack));
}

bool ShowStatus(BRedoUndoParamStackBase& stack)
{
    g_GetGUIMainWin()->statusBar()->showMessage(ReadText(stack));
    return true;
}

bool ListWindows(BRedoUndoParamStackBase& stack)
{
    // Each title is a result of its own, so two windows give the script two values. That is why
    // the sample script collects them in a table with {windows()}.
    for (const QMdiSubWindow* window : g_GetGUIMainWin()->GetMdiArea()->subWindowList())
        stack.AddParameter(window->windowTitle().toUtf8().constData());
    return true;
}

/// Runs @p script, and gives what it printed, followed by its error if it failed.
QString RunScript(const QString& script)
{
    // The result text holds either the output or the error, so the output is collected line by line.
    static QString printed;
    KQPkgScriptLua_c& lua = g_GetKQPkgScriptLua();
    lua.LuaSetCallbackForTextOutput([](const char* line) { printed += QString::fromUtf8(line); });

    KQstr result;
    if (!lua.ExecuteScript(script, "Script", result))
        printed += ScriptTopic_c::tr("Error: %1").arg(result);
    // Hands the text over and leaves the buffer empty, since the static would otherwise carry this
    // run's output into the next.
    return std::exchange(printed, {});
}

QPlainTextEdit* CreateTextArea(const char* objectName)
{
    auto* area = new QPlainTextEdit;
    area->setObjectName(objectName);
    area->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return area;
}

} // namespace

ScriptTopic_c::ScriptTopic_c()
{
    KQPkgScriptLua_c& lua = *g_CreateKQPkgScriptLua();
    g_GetApp()->RegisterComponent(lua);
    lua.Init();
    AddCommand("log", Log);
    AddCommand("status", ShowStatus);
    AddCommand("windows", ListWindows);

    AddMenuEntry(Id::toolsMenu, "LuaScript", tr("Lua &Script"), OpenScriptWindow);
}

ScriptTopic_c::~ScriptTopic_c()
{
    // The members outlive this body, so the bindings still exist while the package that refers to
    // them is destroyed.
    g_DestroyKQPkgScriptLua();
}

void ScriptTopic_c::AddCommand(const char* name, Work work)
{
    // The package is given a reference to the binding. Held by pointer, a binding stays at its
    // address when the vector grows.
    g_GetKQPkgScriptLua().CmdRegisterCommand(
        *m_bindings.emplace_back(std::make_unique<Binding_c>(name, work)));
}

void ScriptTopic_c::OpenScriptWindow()
{
    QPlainTextEdit* editor = CreateTextArea("ScriptEditor");
    editor->setPlainText(firstScript);
    QPlainTextEdit* output = CreateTextArea("ScriptOutput");
    output->setReadOnly(true);
    output->setPlaceholderText(tr("What the script prints appears here."));
    auto* run = new QPushButton(tr("&Run"));
    run->setObjectName("ScriptRun");
    // With the output area as context, the connection ends when that widget does. Each run
    // replaces the text of the one before.
    connect(run, &QPushButton::clicked, output,
            [editor, output] { output->setPlainText(RunScript(editor->toPlainText())); });

    auto* content = new QWidget;
    content->setObjectName("ScriptWindow");
    auto* layout = new QVBoxLayout(content);
    // Spare height is shared two to one between editor and output, and the button takes none of
    // it.
    layout->addWidget(editor, 2);
    layout->addWidget(run, 0, Qt::AlignRight);
    layout->addWidget(output, 1);

    constexpr QSize size(620, 440);
    OpenWindow(content, tr("Lua Script"), size);
}
