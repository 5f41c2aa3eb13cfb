/*
 * Runs whole scripts through the package and checks what the host gets back: result text, loaded
 * files, printed lines, locales, exceptions, memory errors and the package's life from Init() to
 * destruction. Globals and unread output outlive a single run, so the order of the scripts within
 * a test matters. Commands registered by the tests lead from a script into C++ and, through
 * CallBack() or RunScript(), back into Lua. Tests that limit memory or might hang do their work in
 * a child process and report through its exit code.
 */
#include "LuaTest.h"

#include <KQApp.h>
#include <KQAppHarness.h>

#include <QProcess>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>

namespace {

using KQTest::HasText;
using LuaEngine = LuaTest_c;

TEST_F(LuaEngine, ResultIsTheOutputOrTheFailure)
{
    // The cases share one interpreter and depend on their order: x is set by the second and
    // printed by the third, and 'left over', printed by a script that fails, comes out with the
    // next successful one. Text behind a null character is not parsed. The last case replaces the
    // global tostring, so nothing after it in this test may print.
    Expect({{"", "The script 's' is empty."},
            {"x = 1", ""},
            {"print(x, nil, true) print() print('é€')", "1\tnil\ttrue\n\né€"},
            {"print('\\239\\187\\191')", QString(QChar::ByteOrderMark)},
            {QString("print(1)") + QChar(0) + "nonsense", "1"},
            {"print(", "! Lua failed to parse 's'."},
            {"\nerror('é')", "! [string \"s\"]:2: é"},
            {"error(1.5, 0)", "! 1.5"},
            {"error({})", "! "},
            {"local function f() return 1 + f() end f()", "! [string \"s\"]:1: stack overflow"},
            {"print('left over') error('stop', 0)", "! stop"},
            {"print('next')", "left over\nnext"},
            {"tostring = function() return {} end print(1)",
             "! [string \"s\"]:1: `tostring' must return a string to `print'"}});

    // An empty script counts as a success, with or without a name, and only the message differs.
    KQstr result;
    EXPECT_TRUE(Lua().ExecuteScript({}, {}, result));
    EXPECT_EQ(result, "Executed empty script.");
    EXPECT_FALSE(Lua().ExecuteScript("error('x')", {}, result));
    EXPECT_EQ(result, "[string \"?\"]:1: x");
}

TEST_F(LuaEngine, ParametersComeFirstInTheSameChunk)
{
    // A local is visible only within its own chunk, so the script could not see `a` if the
    // parameters ran as a chunk of their own.
    EXPECT_EQ(RunScript("print(a .. 'ü')", "local a = 'é' "), "éü");
    // An empty script with parameters is run and not reported as empty.
    EXPECT_EQ(RunScript("", "print(2)"), "2");
}

TEST_F(LuaEngine, ScriptsHaveTheSafeLibrariesOnly)
{
    Expect({{"print(type(coroutine), type(io), type(os), type(string), type(math), type(table))",
             "table\ttable\ttable\ttable\ttable\ttable"},
            {"print(debug, package, loadlib, module)", "nil\tnil\tnil\tnil"},
            {"print(table.getn({1, 2}), math.mod(7, 4), (function(...) return arg.n end)(1))", "2\t3\t1"},
            {"print(pcall(error, 'caught'))", "false\tcaught"},
            {"print(coroutine.resume(coroutine.create(function(a) coroutine.yield(a + 1) end), 1))",
             "true\t2"}});
}

TEST_F(LuaEngine, RequireLoadsLuaFilesOnceThroughTheSearchPath)
{
    // A value inherited from the environment would replace the default path '?;?.lua' that is
    // expected below.
    qunsetenv("LUA_PATH");
    QDir().mkdir("lib");
    KQTest::WriteFile("once.lua", "print('loading') return 7");
    KQTest::WriteFile("broken.lua", "(");
    // This file requires itself while it is still loading, which has to fail instead of recursing
    // without end.
    KQTest::WriteFile("circle.lua", "require 'circle'");
    KQTest::WriteFile("lib/a.env", "");
    KQTest::WriteFile("lib/b.global", "");

    // 'loading' appears once because the second require returns the kept value 7 without running
    // the file again.
    EXPECT_EQ(RunScript("print(require 'once', require 'once')"), "loading\n7\t7");
    EXPECT_THAT(RunScript("require 'debug'"), HasText("'debug' was not found on the path '?;?.lua'"));
    EXPECT_THAT(RunScript("require 'broken'"), HasText("! broken.lua:1:"));
    EXPECT_THAT(RunScript("require 'circle'").left(1), "!");
    // The empty first entry and the folder that does not exist are passed over, and the third
    // entry finds lib/a.env. The file returns nothing, so require gives true.
    qputenv("LUA_PATH", ";nowhere/?;lib/?.env");
    EXPECT_EQ(RunScript("print(require 'a')"), "true");
    // The global LUA_PATH wins over the environment variable, whose entries do not match
    // lib/b.global.
    EXPECT_EQ(RunScript("LUA_PATH = 'lib/?.global' print(require 'b')"), "true");
}

TEST_F(LuaEngine, RequireSaysWhyAFoundFileCannotBeRead)
{
    qputenv("LUA_PATH", "lib/?.lua;?.lua");
    // This folder matches the first path entry and the readable folder.lua the second. The search
    // must stop at the first match and report it, not go on to the file.
    QDir().mkpath("lib/folder.lua");
    KQTest::WriteFile("folder.lua", "return 'past the folder'");
    KQTest::WriteFile("locked.lua", "return 1");
    QFile::setPermissions("locked.lua", {});
    // Opening a FIFO for reading normally waits for a writer, so a loader that just opened it
    // would hang here.
    ASSERT_EQ(mkfifo("fifo.lua", 0600), 0);

    EXPECT_THAT(
        RunScript("require 'folder'"),
        HasText("Package 'folder' was found as 'lib/folder.lua', which cannot be read: Is a directory."));
    EXPECT_THAT(RunScript("require 'fifo'"),
                HasText("Package 'fifo' was found as 'fifo.lua', which cannot be read: Not a regular file."));
    // Root may read a file whatever its permissions are, so the refusal can only be seen as
    // another user.
    KQTest::AsOrdinaryUser([] {
        EXPECT_THAT(
            RunScript("require 'locked'"),
            HasText("Package 'locked' was found as 'locked.lua', which cannot be read: Permission denied."));
    });
    // Run with the test's own rights, which must suffice to read a file without permissions. The
    // earlier refusal was not remembered either.
    EXPECT_EQ(RunScript("print(require 'locked')"), "1");
}

// Lives outside the test so that the callback can be a lambda without captures.
QStringList g_lines;

TEST_F(LuaEngine, EachPrintedLineReachesTheCallbackWithTheInsertText)
{
    Lua().LuaSetCallbackForTextOutput([](const char* line) { g_lines.append(line); });
    // Text added to the print buffer comes first in the result but is not handed to the callback,
    // whose first line is "> 1\t2\n".
    Lua().LuaAppendTextToPrintBuffer(QString("é "));
    Lua().LuaAppendTextToPrintBuffer(nullptr);
    EXPECT_TRUE(Lua().LuaSetInsertTxtBuf("> "));
    EXPECT_EQ(RunScript("print(1, 2) print(3)"), "é > 1\t2\n> 3");

    // The second argument's __tostring raises an error after 'half' has been converted. The
    // unfinished line must vanish and not stand in front of 'whole'.
    RunScript("pcall(print, 'half', setmetatable({}, {__tostring = error})) print('whole')");
    EXPECT_EQ(g_lines, QStringList({"> 1\t2\n", "> 3\n", "> whole\n"}));

    Lua().LuaSetCallbackForTextOutput(nullptr);
    // The limit counts UTF-8 bytes, not characters: 63 times 'x' is 63 bytes and fits, while 32
    // times 'é' is 64 bytes and is refused.
    EXPECT_TRUE(Lua().LuaSetInsertTxtBuf(QString(63, 'x')));
    EXPECT_FALSE(Lua().LuaSetInsertTxtBuf(QString(32, u'é')));
    EXPECT_EQ(RunScript("print(4)"), "4");
}

TEST_F(LuaEngine, NumbersDoNotDependOnTheLocale)
{
    ASSERT_EQ(QProcess::execute("localedef", {"-i", "de_DE", "-f", "ISO-8859-1", "./comma"}), 0);
    qputenv("LOCPATH", QFile::encodeName(QDir::currentPath()));
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "comma"));
    // The locale is loaded by now, so the search path is no longer needed.
    qunsetenv("LOCPATH");

    // Covers four conversions: number to text, text to number in arithmetic, string.format, and a
    // text argument that a command reads as a number.
    EXPECT_EQ(RunScript("print(1.5, '2.5' + 1, string.format('%.1f', 0.5), vector('0.25'))"),
              "1.5\t3.5\t0.5\t0.25 0 0 0");
    // The host must still have its decimal comma after the run.
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
}

TEST_F(LuaEngine, ScriptsSetLocalesOfTheirOwnOnly)
{
    if (QProcess::execute("localedef", {"-i", "de_DE", "-f", "UTF-8", "./de_DE.UTF-8"}) != 0)
        GTEST_SKIP() << "A German locale cannot be made here.";
    // Stays set until the scripts are done, because they load the locale themselves through
    // os.setlocale().
    qputenv("LOCPATH", QFile::encodeName(QDir::currentPath()));
    ASSERT_TRUE(std::setlocale(LC_ALL, "C"));
    // Formats with the C library inside a command and so shows which locale the host has while a
    // script uses another.
    Register("host", [](auto& stack) {
        char text[8];
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        stack.AddParameter(KQstr(text));
    });
    Register("each", [](auto& stack) { CallBack(stack); });
    Register("run", [](auto& stack) {
        KQstr script;
        stack.GetParameter(script);
        stack.AddParameter(RunScript(script));
    });
    const QString german = "os.setlocale('de_DE.UTF-8', 'numeric')";

    // Each run starts from "C", whatever the run before it chose. In the first case the arguments
    // are evaluated before print converts them, so 1.5 already comes out as 1,5 while host() gives
    // 1.5. A locale set in a callback stays for the rest of its script, but a nested script
    // neither inherits the locale of the outer one nor changes it.
    Expect(
        {{"print(os.setlocale('de_DE.UTF-8', 'numeric'), 1.5, host(), os.setlocale(nil, 'numeric'))",
          "de_DE.UTF-8\t1,5\t1.5\tde_DE.UTF-8"},
         {"print(os.setlocale(), os.setlocale('nowhere'), os.setlocale(nil, 'numeric'), 1.5)",
          "C\tnil\tC\t1.5"},
         {"os.setlocale('de_DE.UTF-8') print(os.setlocale('C'), 1.5)", "C\t1.5"},
         {"print(os.setlocale('de_DE.UTF-8', 'time'), os.setlocale())",
          "de_DE.UTF-8\tLC_CTYPE=C;LC_NUMERIC=C;LC_TIME=de_DE.UTF-8;LC_COLLATE=C;LC_MONETARY=C;LC_MESSAGES=C;"
          "LC_PAPER=C;LC_NAME=C;LC_ADDRESS=C;LC_TELEPHONE=C;LC_MEASUREMENT=C;LC_IDENTIFICATION=C"},
         {"each(function() " + german + " end) print(1.5, host())", "1,5\t1.5"},
         {"print(run(\"" + german + " print(1.5, host())\"), 1.5)", "1,5\t1.5\t1.5"},
         {german + " print(run('print(1.5)'), 1.5)", "1.5\t1,5"},
         {"print(pcall(os.setlocale, 'C', 'digits'))",
          "false\tbad argument #2 to '?' (invalid option 'digits')"}});

    qunsetenv("LOCPATH");
    // With a null pointer setlocale() only asks for the current locale.
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
    char text[8];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    EXPECT_STREQ(text, "1.5");
}

TEST_F(LuaEngine, HostExceptionEndsTheScriptWhateverCatchesErrors)
{
    Register("boom", [](auto&) { throw std::runtime_error("boom"); });
    Register("each", [](auto& stack) { CallBack(stack); });
    // The exception is an int, so catching std::exception alone would not be enough. It is thrown
    // for lines that start with '*', which only the last case prints.
    Lua().LuaSetCallbackForTextOutput([](const char* line) {
        if (*line == '*')
            throw 1;
    });

    // Tries the ways in which Lua code catches errors or calls a function on its behalf. In
    // xpcall(boom, boom) the message handler throws as well.
    for (const QString call :
         {"boom()", "pcall(pcall, boom)", "xpcall(boom, boom)", "load(boom)",
          "coroutine.resume(coroutine.create(function() pcall(boom) went_on = 1 end))",
          "pcall(coroutine.wrap(function() boom() end))", "pcall(each, boom)", "pcall(print, '*')"}) {
        EXPECT_EQ(RunScript(call + " went_on = 1"), "! Lua failed during the execution of script 's'.")
            << qPrintable(call);
        // went_on would be 1 if any statement after the exception had run. Reading it also shows
        // that the interpreter still works.
        EXPECT_THAT(RunScript("print('went on:', went_on)"), HasText("went on:\tnil"));
    }
}

TEST_F(LuaEngine, AbortReachesTheOutermostCaller)
{
    Register("abort", [](auto&) { throw KQErrCmn_AbortingApp_c(); });
    // Here the exception has to cross two runs, the inner ExecuteScript() and the outer one.
    Register("nested", [](auto&) { RunScript("pcall(abort)"); });
    Register("each", [](auto& stack) { CallBack(stack); });
    Register("create").create = [](auto&) -> PDllScriptCmdBase* { throw KQErrCmn_AbortingApp_c(); };

    // Unlike other host exceptions, this one leaves ExecuteScript() as an exception and is not
    // turned into a failed result.
    for (const char* script : {"pcall(abort)", "pcall(nested)", "pcall(each, abort)", "pcall(create)"})
        EXPECT_THROW(RunScript(script), KQErrCmn_AbortingApp_c) << script;
    EXPECT_EQ(RunScript("print(1)"), "1");
}

TEST_F(LuaEngine, CommandMayRunAnotherScript)
{
    Register("echo", [](auto& stack) { stack.AddParameter(9); });
    Register("run", [](auto& stack) {
        // Adds one boolean for each script it is given. The comparison is exact, so 'outer',
        // printed earlier by the calling script, must not get into the inner result.
        for (KQstr script; stack.GetParameter(script);)
            stack.AddParameter(RunScript(script) == "inner\t9");
    });

    // The last case nests coroutines and scripts without end. The nesting has to stop with an
    // error in some inner run, so that the outermost script can still print 'back'.
    Expect({{"print('outer') print(run('print(\"inner\", echo(1, 2, 3))', 'error()'))", "outer\ntrue\tfalse"},
            {"coroutine.wrap(function() print(run('print(\"inner\", echo())')) end)()", "true"},
            {"again = 'coroutine.wrap(function() run(again) end)()' run(again) print('back')", "back"}});
}

TEST_F(LuaEngine, FailedRunsLeaveNothingBehind)
{
    Register("each", [](auto& stack) { CallBack(stack); });
    // The keys are weak, so an error value disappears from the table once nothing else refers to
    // it.
    RunScript(
        "errors = setmetatable({}, {__mode = 'k'}) function fail() local e = {} errors[e] = 1 error(e) end");
    RunScript("fail()");
    // Fails inside a callback, where the error passes through host code on its way out.
    RunScript("each(fail)");

    EXPECT_EQ(RunScript("collectgarbage() print(next(errors))"), "nil");
}

/// Limits the process's address space to what it uses now and @p megabytes more.
bool LimitMemory(long megabytes)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = status.readAll();
    // Adds 7, the length of "VmSize:", to get behind the label. From "VmSize:  12345 kB" the next
    // statement takes 12345.
    const qsizetype start = text.indexOf("VmSize:") + 7;
    const long usedKilobytes =
        text.mid(start, text.indexOf('\n', start) - start).trimmed().split(' ')[0].toLong();
    // Both terms are in kilobytes: 12345 used and 200 megabytes more give (12345 + 204800) * 1024
    // = 222356480 bytes.
    const rlim_t limit = (usedKilobytes + megabytes * 1024) * 1024;
    // The hard limit is lowered too, and an ordinary process cannot raise it again, so this
    // belongs in a child process.
    const rlimit wanted{limit, limit};
    // A number that cannot be read gives 0, and then no limit is set.
    return usedKilobytes > 0 && setrlimit(RLIMIT_AS, &wanted) == 0;
}

TEST_F(LuaEngine, ScriptThatExhaustsMemoryFailsAndLeavesTheEngineUsable)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit would leave.";
#endif
    const auto exhaust = [this] {
        ASSERT_TRUE(LimitMemory(200));
        // The finaliser becomes garbage with the memory error, and fails when the engine collects.
        EXPECT_EQ(RunScript("local function exhaust()\n"
                            "  local p = newproxy(true) getmetatable(p).__gc = function() error('late') end\n"
                            "  local t = {} for i = 1, 1e9 do t[i] = {i, i, i, i, i, i, i, i} end\n"
                            "end exhaust()"),
                  "! Lua failed during the execution of script 's' due to memory allocation.");
        EXPECT_EQ(RunScript("print(1)"), "1");
        // Hands the child's failed expectations to the parent as the exit code, and skips
        // destructors and exit handlers.
        std::_Exit(HasFailure());
    };
    EXPECT_EXIT(exhaust(), testing::ExitedWithCode(0), "");
}

TEST_F(LuaEngine, CaughtMemoryErrorLeavesTheScriptsResultAndTheHostUntouched)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit would leave.";
#endif
    // An exception thrown while a command is created can be caught by the script, unlike one
    // thrown while the command runs.
    Register("create").create = [](auto&) -> PDllScriptCmdBase* { throw std::runtime_error("create"); };
    for (const long megabytes : {100, 300}) {
        const auto exhaust = [this, megabytes] {
            ASSERT_TRUE(LimitMemory(megabytes));
            // The table t belongs to the chunk and not to the protected function, so it still
            // holds the memory while print and the host make the result.
            EXPECT_EQ(RunScript("local t = {}\n"
                                "print(pcall(function() for i = 1, 1e9 do t[i] = {i, i, i, i} end end))"),
                      "false\tnot enough memory");
            // An error that the script caught must not be reported to the host.
            EXPECT_TRUE(g_GetAppHarness()->IsAppRunning());
            EXPECT_TRUE(errors.empty());
            // The garbage of the script has been given back.
            EXPECT_EQ(RunScript("print(collectgarbage('count') < 10 * 1024)"), "true");
            EXPECT_EQ(RunScript("print(pcall(create))").left(6), "false\t");
            EXPECT_TRUE(g_GetAppHarness()->IsAppRunning());
            std::_Exit(HasFailure());
        };
        EXPECT_EXIT(exhaust(), testing::ExitedWithCode(0), "") << megabytes << " MB";
    }
}

TEST_F(LuaEngine, PackageClosesInBoundedTimeWhateverItsFinalisersCollect)
{
    // Garbage and a large string leave the collector in the middle of a sweep when the package closes, and
    // the kept finalisers ask for whole collections then.
    const QString finalisers = "for i = 1, 2 do\n"
                               "  local p = newproxy(true) kept[#kept + 1] = p\n"
                               "  getmetatable(p).__gc = function() print('late') collectgarbage() end\n"
                               "end\n";
    for (const QString& script :
         {"local t = {} for i = 1, 10037 do t[i] = vector(i) end t = nil\ns = string.rep('x', 256 * 1024)\n"
              + finalisers + "collectgarbage('setpause', 100)",
          "local t = {} for i = 1, 8574 do t[i] = matrix() end t = nil\ns = string.rep('x', 256 * 1024)\n"
          "collectgarbage('setstepmul', 1000)\n"
              + finalisers + "collectgarbage('setpause', 100)"}) {
        const auto close = [this, &script] {
            // Kills the child if closing takes more than a minute, so an endless close fails the
            // test instead of hanging it.
            alarm(60);
            // Run separately, so that `kept` exists before either script fills it. As a global it
            // keeps the objects alive until the package closes.
            RunScript("kept = {}");
            EXPECT_EQ(RunScript(script), "");
            EXPECT_TRUE(g_DestroyKQPkgScriptLua());
            std::_Exit(HasFailure());
        };
        EXPECT_EXIT(close(), testing::ExitedWithCode(0), "") << qPrintable(script);
    }
}

TEST_F(LuaEngine, PackageRefusesToBeDestroyedWhileAScriptRuns)
{
    Register("destroy", [](auto& stack) { stack.AddParameter(g_DestroyKQPkgScriptLua()); });
    Lua().LuaSetCallbackForTextOutput([](const char*) { g_DestroyKQPkgScriptLua(); });

    // Two refusals come from this line: destroy() is called first, then printing its "false" calls
    // the output callback, which tries again.
    EXPECT_EQ(RunScript("print(destroy())"), "false");
    EXPECT_EQ(LastError().name, "KQErrCmn_UnspecifiedMild_c");
    EXPECT_THAT(LastError().debugDetails, HasText("KQPkgScriptLua_c"));
    EXPECT_EQ(errors.size(), 2u);
    // This print makes the callback try once more, so the errors had to be counted before it.
    EXPECT_EQ(RunScript("print(1)"), "1");
}

TEST_F(LuaEngine, PackageRefusesToBeDestroyedByAFinaliserWhileItCloses)
{
    static int refusals = 0;
    // The refused call returns false, which adds 1. The outer destruction must still succeed.
    Lua().LuaSetCallbackForTextOutput([](const char*) { refusals += !g_DestroyKQPkgScriptLua(); });
    RunScript("kept = newproxy(true) getmetatable(kept).__gc = function() print('late') end");

    EXPECT_TRUE(g_DestroyKQPkgScriptLua());
    EXPECT_EQ(refusals, 1);
    EXPECT_FALSE(KQPkgScriptLua_c::InstanceExists());
    Lua().LuaSetCallbackForTextOutput(nullptr);
}

TEST_F(LuaEngine, InterpreterLivesFromInitToDestruction)
{
    Register("command");
    // The finaliser runs when the package is destroyed, and then calls a command and prints.
    RunScript("kept = newproxy(true) getmetatable(kept).__gc = function() command() print('late') end");
    // A second Init() succeeds and keeps the interpreter with its globals, as the next script
    // shows.
    EXPECT_TRUE(Lua().Init());
    EXPECT_EQ(RunScript("print(type(kept))"), "userdata");
    EXPECT_TRUE(g_DestroyKQPkgScriptLua());

    // A new package has no interpreter until Init(): before that it refuses commands and scripts,
    // and afterwards it knows neither the globals nor the commands of the old one.
    g_GetApp()->RegisterComponent(*g_CreateKQPkgScriptLua());
    EXPECT_EQ(g_Get("KQPkgScriptLua").GetVersion(), "2.11");
    Binding_c early("early");
    EXPECT_FALSE(Lua().CmdRegisterCommand(early));
    EXPECT_THAT(RunScript("print(1)"), HasText("! Lua is not initialised"));
    EXPECT_TRUE(Lua().Init());
    EXPECT_EQ(RunScript("print(kept, command)"), "nil\tnil");
}

} // namespace
