/*
 * Checks that trouble met inside the interpreter ends as an ordinary script result or error:
 * finalisers that fail, unpack ranges that are too large, commands called while the package
 * closes, and a host locale with other case rules. Scripts go through RunScript(), whose text
 * starts with "! " when the run failed. The finaliser tests share one script prefix, and the place
 * of its arm() call decides which allocation raises the error.
 */
#include "LuaTest.h"

#include <QProcess>

#include <clocale>

namespace {

using KQTest::HasText;
using LuaContainment = LuaTest_c;

/// Makes each allocation of the interpreter run a whole collection, finalisers included, and defines `arm()`,
/// which leaves behind a finaliser that fails with "finaliser" at line 2 of the script.
const QString finaliserAtNextAllocation =
    "collectgarbage('setpause', 0) collectgarbage('setstepmul', 0) collectgarbage()\n"
    "local function arm() local p = newproxy(true) getmetatable(p).__gc = function() error('finaliser') end "
    "end\n";

TEST_F(LuaContainment, FinaliserThatFailsWhileTheHostUsesTheStackFailsTheScriptWithItsMessage)
{
    // Reads during creation, not during the run. The argument is the number 1, so reading it as
    // text needs a conversion.
    Register("read").create = [](auto& stack) -> PDllScriptCmdBase* {
        KQstr text;
        stack.GetParameter(text);
        return nullptr;
    };
    Register("vector", [](auto& stack) { stack.AddParameter(Geomkit::Aos::Vector4{1, 2, 3, 4}); });
    Register("text", [](auto& stack) { stack.AddParameter(KQstr("text")); });
    Register("each", [](auto& stack) { CallBack(stack); });

    // The text before the comma is the command and the rest its arguments: "read, 1" is used as
    // pcall(read, 1) and then as read( 1), "vector" as vector().
    for (const char* call : {"read, 1", "vector", "text", "each, tostring"}) {
        const QString function = QString(call).section(',', 0, 0);
        const QString arguments = QString(call).section(',', 1);
        EXPECT_EQ(RunScript(finaliserAtNextAllocation + "arm() print(pcall(" + call + ")) print('went on')"),
                  "false\t[string \"s\"]:2: finaliser\nwent on")
            << call;
        EXPECT_EQ(RunScript(finaliserAtNextAllocation + "arm() " + function + "(" + arguments + ")"),
                  "! [string \"s\"]:2: finaliser")
            << call;
        EXPECT_EQ(RunScript("print(1)"), "1");
    }
}

TEST_F(LuaContainment, FinaliserThatFailsWhileAScriptIsParsedFailsItAsARunTimeError)
{
    // The inner script's parsing is the first allocation after arm().
    Register("run", [](auto& stack) {
        KQstr script, result;
        stack.GetParameter(script);
        stack.AddParameter(Lua().ExecuteScript(script, "inner", result));
        stack.AddParameter(result);
    });

    // The message names "s", the script that defined the finaliser, although the parsing of
    // 'inner' was interrupted.
    EXPECT_EQ(RunScript(finaliserAtNextAllocation + "arm() print(run('print(1)'))"),
              "false\t[string \"s\"]:2: finaliser");
    EXPECT_EQ(RunScript("print(run('print('))"), "false\tLua failed to parse 'inner'.");
}

TEST_F(LuaContainment, UnpackRefusesARangeThatDoesNotFitTheStack)
{
    // The limit concerns the range, not the table, so an empty table with 1e6 results is refused
    // too. The results for 2^31 fit a bound that wraps to -2^31: as the start it lies far below 3,
    // as the end it lies below 1 and gives an empty range.
    Expect({{"print(pcall(unpack, {1, 2, 3}, 2^31))", "false\ttoo many results to unpack"},
            {"print(pcall(unpack, {1, 2, 3}, -2^31))", "false\ttoo many results to unpack"},
            {"print(pcall(unpack, {}, 1, 1e6))", "false\ttoo many results to unpack"},
            {"print(unpack({1, 2, 3}, 2))", "2\t3"},
            {"print(unpack({1, 2, 3}, -1, 1))", "nil\tnil\t1"},
            {"print(select('#', unpack({1, 2, 3}, 1, 2^31)))", "0"},
            {"print(pcall(unpack))", "false\tbad argument #1 to '?' (table expected, got no value)"}});
}

TEST_F(LuaContainment, CommandsCalledByFinalisersWhileThePackageClosesAreRefused)
{
    static int runs = 0;
    static QStringList lines;
    Register("vector", [](auto& stack) {
        ++runs;
        stack.AddParameter(Geomkit::Aos::Vector4{1, 2, 3, 4});
    });
    Lua().LuaSetCallbackForTextOutput([](const char* line) { lines.append(line); });
    // The globals keep all 20 objects reachable, so their finalisers wait until the package
    // closes.
    RunScript("for i = 1, 20 do\n"
              "  local kept = newproxy(true) _G[i] = kept\n"
              "  getmetatable(kept).__gc = function() print(pcall(vector)) end\n"
              "end");

    EXPECT_TRUE(g_DestroyKQPkgScriptLua());
    EXPECT_EQ(runs, 0);
    ASSERT_EQ(lines.size(), 20);
    EXPECT_THAT(lines.first(), HasText("false\t"));
    EXPECT_THAT(lines.first(), HasText("closing"));
    Lua().LuaSetCallbackForTextOutput(nullptr);
}

TEST_F(LuaContainment, CaseAndCharacterClassesDoNotDependOnTheLocale)
{
    if (QProcess::execute("localedef", {"-i", "tr_TR", "-f", "UTF-8", "./tr_TR.utf8"}) != 0)
        GTEST_SKIP() << "A Turkish locale cannot be made here.";
    qputenv("LOCPATH", QFile::encodeName(QDir::currentPath()));
    ASSERT_TRUE(std::setlocale(LC_CTYPE, "tr_TR.UTF-8"));
    qunsetenv("LOCPATH");
    // Turkish pairs 'i' with a dotted capital, which is no single byte in UTF-8, so toupper()
    // leaves 'i' alone.
    ASSERT_NE(std::toupper('i'), 'I') << "The locale does not show the difference.";
    Register("host", [](auto& stack) { stack.AddParameter(std::toupper('i') == 'I'); });

    // Each gsub() is cut to its first value because another argument follows it. host() shows that
    // a command still sees the Turkish rules while the script does not.
    EXPECT_EQ(RunScript("print(string.upper('quit'), ('id'):upper() == 'ID', ('QUIT'):lower())\n"
                        "print(('iI'):gsub('%u', '.'), ('iI'):gsub('%l', '.'), ('iI'):find('%A'))\n"
                        "print(host())"),
              "QUIT\ttrue\tquit\ni.\t.I\tnil\nfalse");
    EXPECT_NE(std::toupper('i'), 'I');
    std::setlocale(LC_CTYPE, "C");
}

} // namespace
