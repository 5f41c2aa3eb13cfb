// Scripts through the Lua package, whose commands reach every kind of parameter. The input drives a
// generator, so that each script is valid Lua that ends in bounded time and memory: odd arguments to the
// value types and commands, tampered metatables, callbacks, coroutines, string and table bombs, garbage
// collection and finalisers that fail or call commands, also while the package closes.
//
// Checks: no exception but the aborting-application error leaves ExecuteScript(); every line of the script
// that an error names exists; a command's error reaches its script through the scripts that it runs; the
// host's locale stays as it was; and a plain script runs after each.
//
// Input: a byte that says whether a command that was not executed ends the script, then the choices of the
// generator, a byte each.

#include "KQFuzz.h"

#include <KQPkgScriptLua.h>

#include <QRegularExpression>

#include <locale.h>

#include <clocale>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace Geomkit::Aos;

namespace {

/// The input, a choice at a time. Past its end every choice is the first.
class Choices_c
{
public:
    Choices_c(const uint8_t* data, size_t size) : m_pData(data), m_numSize(size) {}

    bool AtEnd() const { return m_numPosition >= m_numSize; }
    int Next(int count) { return AtEnd() ? 0 : m_pData[m_numPosition++] % count; }

    template <size_t count>
    QString Pick(const char* const (&texts)[count])
    {
        return texts[Next(static_cast<int>(count))];
    }

private:
    const uint8_t* m_pData;
    size_t m_numSize;
    size_t m_numPosition = 0;
};

// The host

/// A binding whose command runs a function on the stack, after an optional one in createCmd().
class Binding_c : public PDllScriptCmdBindingBase
{
public:
    using Work = std::function<void(BRedoUndoParamStackBase&)>;

    /// A binding that @p fails sets a failure status and creates nothing.
    Binding_c(const char* name, Work execute, Work create = {}, bool fails = false)
        : PDllScriptCmdBindingBase(name), m_execute(std::move(execute)), m_create(std::move(create))
    {
        m_numStatus = fails ? eStatus_Failure : eStatus_Success;
        m_strStatusMsg = fails ? "Refused." : "";
    }

    PDllScriptCmdBase* createCmd(BRedoUndoParamStackBase* stack) override
    {
        if (m_create)
            m_create(*stack);
        return m_numStatus == eStatus_Success ? new Command_c(m_execute) : nullptr;
    }

private:
    struct Command_c : PDllScriptCmdBase
    {
        explicit Command_c(Work work) : work(std::move(work)) {}
        bool execute(BRedoUndoParamStackBase* stack) override
        {
            work(*stack);
            return true;
        }
        Work work;
    };

    Work m_execute;
    Work m_create;
};

/// Runs every command, and deletes it after the script.
struct Supervisor_c : KQScriptLuaCmdIFace_c
{
    bool ExecuteCmd(PDllScriptCmdBase* command, bool, KQstr&, int) override
    {
        commands.emplace_back(command);
        return true;
    }
    void CmdRegistered(PDllScriptCmdBindingBase&) override {}
    bool ReturnPrintOutputOnError() override { return false; }
    bool AbortScriptOnCmdFailure() override { return aborts; }

    bool aborts = false;
    std::vector<std::unique_ptr<PDllScriptCmdBase>> commands;
};

Supervisor_c g_supervisor;

/// Reads values of one kind, and appends each back.
template <class Value>
Binding_c::Work Echo()
{
    return [](BRedoUndoParamStackBase& stack) {
        Value value{};
        std::vector<Value> values;
        while (values.size() < 8 && stack.GetParameter(value))
            values.push_back(value);
        for (const Value& each : values)
            stack.AddParameter(each);
    };
}

void EchoTexts(BRedoUndoParamStackBase& stack)
{
    auto& lua = dynamic_cast<KQScriptLuaParamStack_c&>(stack);
    std::vector<KQstr> texts;
    for (KQstr text; texts.size() < 8 && lua.GetParameter(text);)
        texts.push_back(text);
    for (const KQstr& text : texts)
        lua.AddParameter(text);
}

void EchoPairs(BRedoUndoParamStackBase& stack)
{
    auto& lua = dynamic_cast<KQScriptLuaParamStack_c&>(stack);
    float x = 0, y = 0;
    if (lua.GetParameter(x, y))
        lua.AddParameter(x, y);
}

/// Calls the function that is the first argument with each number after it, and then with a vector.
void CallEach(BRedoUndoParamStackBase& stack)
{
    BRedoUndoParamStackBase::Callback callback = nullptr;
    void* user = nullptr;
    if (!stack.GetParameter(callback, user))
        return;
    std::vector<int> numbers;
    for (int number = 0; numbers.size() < 4 && stack.GetParameter(number);)
        numbers.push_back(number);
    try {
        for (const int number : numbers) {
            BRedoUndoParamStackBase* arguments = stack.getFactory()->getCallbackStack(user);
            if (!arguments)
                return;
            arguments->AddParameter(number);
            arguments->AddParameter(Vector4{1, 2, 3, 4});
            callback(*arguments, user);
            stack.getFactory()->releaseStack(arguments);
        }
    } catch (const std::exception&) {
        // The script's error, which reaches it once the command has ended.
    }
}

/// Appends what the stack says of its next parameters, and then as many numbers as the first says.
void Describe(BRedoUndoParamStackBase& stack)
{
    const int kind = stack.getNextParameterType();
    const unsigned int count = stack.getNumParameters();
    int many = 0;
    stack.GetParameter(many);
    stack.AddParameter(kind);
    stack.AddParameter(count);
    for (int index = 0; index < std::min(many, 500); ++index)
        stack.AddParameter(index);
}

/// Calls the function that is the first argument and catches its error, as host code may, and then runs the
/// script that is the second argument.
void GuardAndRun(BRedoUndoParamStackBase& stack)
{
    BRedoUndoParamStackBase::Callback callback = nullptr;
    void* user = nullptr;
    KQstr script, result;
    if (!stack.GetParameter(callback, user)
        || !dynamic_cast<KQScriptLuaParamStack_c&>(stack).GetParameter(script))
        return;
    if (BRedoUndoParamStackBase* arguments = stack.getFactory()->getCallbackStack(user)) {
        try {
            callback(*arguments, user);
        } catch (const std::exception&) {
            // Kept for the command, whose script gets it once the command has ended.
        }
        stack.getFactory()->releaseStack(arguments);
    }
    g_GetKQPkgScriptLua().ExecuteScript(script, "inner", result);
}

QString g_script;

void RunInner(BRedoUndoParamStackBase& stack)
{
    KQstr script, result;
    if (dynamic_cast<KQScriptLuaParamStack_c&>(stack).GetParameter(script))
        stack.AddParameter(g_GetKQPkgScriptLua().ExecuteScript(script, "inner", result));
}

std::vector<std::unique_ptr<Binding_c>> MakeBindings()
{
    std::vector<std::unique_ptr<Binding_c>> bindings;
    const auto add = [&](const char* name, Binding_c::Work execute, Binding_c::Work create = {},
                         bool fails = false) {
        bindings.push_back(std::make_unique<Binding_c>(name, std::move(execute), std::move(create), fails));
    };
    add("num", Echo<float>());
    add("int", Echo<int>());
    add("uint", Echo<unsigned int>());
    add("flag", Echo<bool>());
    add("text", EchoTexts);
    add("vec4", Echo<Vector4>());
    add("vec3", Echo<Vector3>());
    add("point", Echo<Point3>());
    add("xy", EchoPairs);
    add("mat4", Echo<Matrix4>());
    add("mat3", Echo<Matrix3>());
    add("quat", Echo<Quat>());
    add("each", CallEach);
    add("kinds", Describe);
    add("run", RunInner);
    add("guard", GuardAndRun);
    add("lost", [](auto&) { KQFuzz::Fail("A command's error did not reach its script", g_script); });
    add("early", Echo<Vector4>(), EchoTexts); // reads in createCmd(), and appends in execute()
    add(
        "nothing", [](auto&) {}, [](auto& stack) { stack.Clear(); });
    add("throw", [](auto&) { throw std::runtime_error("host"); });
    add("abort", [](auto&) { throw KQErrCmn_AbortingApp_c(); });
    add(
        "fail", [](auto&) {}, EchoTexts, true);
    return bindings;
}

// The scripts

const char* const values[] = {"1",
                              "-2.5",
                              "-0",
                              "0/0",
                              "math.huge",
                              "-math.huge",
                              "2^31",
                              "-2^31",
                              "2^63",
                              "'12'",
                              "' 0x1A '",
                              "'x'",
                              "''",
                              "nil",
                              "true",
                              "{}",
                              "{1, {2, 3}, 4}",
                              "t",
                              "v",
                              "m",
                              "q",
                              "vector('1', nil, {})",
                              "matrix(1)",
                              "quaternion(1, 2)",
                              "print",
                              "function() error('callee') end",
                              "coroutine.create(print)",
                              "newproxy(true)",
                              "string.rep('ab', 100)",
                              "setmetatable({}, {__index = function() error('index') end})",
                              "setmetatable({}, {__tostring = function() return {} end})"};

const char* const commands[] = {"num",   "int",     "uint", "flag",  "text", "vec4", "vec3",
                                "point", "xy",      "mat4", "mat3",  "quat", "each", "kinds",
                                "early", "nothing", "fail", "throw", "run"};

const char* const operators[] = {"+", "-", "*", "/", "^", "..", "==", "<", "%"};

const char* const tamperings[] = {
    "getmetatable(vector()).__index = function() error('tampered') end",
    "getmetatable(matrix()).__mul = nil",
    "getmetatable(vector()).length = 5",
    "getmetatable(vector()).__tostring = function() return {} end",
    "getmetatable(quaternion()).__gc = function() error('finaliser') end",
    "getmetatable(matrix()).__gc = function(x) num(x) end",
    "getmetatable('').__index = function() error('tampered') end",
    "setmetatable(_G, {__index = function(_, k) error('no ' .. tostring(k)) end})",
    "tostring = function() return nil end",
    "getmetatable(vector()).__metatable = 'locked'",
    "t[1] = t"};

const char* const finalisers[] = {"error('finaliser')",
                                  "error({})",
                                  "vec4(vector(1))",
                                  "mat4(matrix())",
                                  "text(1, 2.5)",
                                  "each(print, 1)",
                                  "print('late')",
                                  "collectgarbage()",
                                  "error(setmetatable({}, {__tostring = function() error('finaliser') end}))",
                                  "coroutine.wrap(error)('finaliser')",
                                  "run('print(1)')"};

const char* const collections[] = {"'collect'",          "'step'",          "'step', 100",
                                   "'setpause', 0",      "'setpause', 100", "'setstepmul', 1",
                                   "'setstepmul', 1000", "'count'"};

const char* const bombs[] = {
    "local s = string.rep('x', 100000) s = s .. s .. s",
    "local t = {} for i = 1, 20000 do t[i] = {i, tostring(i)} end",
    "local s = '' for i = 1, 300 do s = s .. i end",
    "local t = {} for i = 1, 7000 do t[i] = i end pcall(num, unpack(t))",
    "local t = {} for i = 1, 3000 do t[i] = {i} end pcall(text, t)",
    "local function r(n) if n > 0 then return 1 + r(n - 1) end return 0 end pcall(r, 1e6)",
    "local t = setmetatable({}, {}) getmetatable(t).__index = t pcall(function() return t.x end)",
    "pcall(string.rep, 'x', -1)",
    "local s = string.rep('(', 300) pcall(loadstring, s)"};

const char* const locales[] = {"'de_DE.UTF-8', 'numeric'", "'tr_TR.UTF-8'", "'C'", "''", "nil, 'ctype'",
                               "'nowhere', 'time'",        "'de_DE.UTF-8'"};

const char* const guarded[] = {"'print(1)'", "'error(\"second\", 0)'",
                               "'pcall(guard, function() error(\"second\", 0) end, \"\")'",
                               "'guard(function() error(\"second\", 0) end, \"\")'", "'collectgarbage()'"};

const char* const fields[] = {"x", "w", "{", "length"};
const char* const errors[] = {"pcall(error, ", "error(", "pcall(error, 'x', "};
const char* const repeats[] = {"1", "2", "5"};

const char* const nested[] = {"'print(1)'",          "'error(\"inner\")'", "'('",
                              "'run(\"print(2)\")'", "'each(print, 1)'",   "'collectgarbage()'"};

class Generator_c
{
public:
    explicit Generator_c(Choices_c& choices) : m_choices(choices) {}

    QString Value() { return m_choices.Pick(values); }

    QString Arguments()
    {
        QStringList arguments;
        for (int count = m_choices.Next(5); count > 0; --count)
            arguments.append(Value());
        return arguments.join(", ");
    }

    QString Block(int depth)
    {
        if (depth > 2)
            return "local _ = 1";
        QStringList statements;
        for (int count = 1 + m_choices.Next(3); count > 0; --count)
            statements.append(Statement(depth + 1));
        return statements.join(' ');
    }

    QString Statement(int depth)
    {
        switch (m_choices.Next(25)) {
        case 0:
            return "v = vector(" + Arguments() + ")";
        case 1:
            return m_choices.Next(2) ? "m = matrix(" + Arguments() + ")"
                                     : "q = quaternion(" + Arguments() + ")";
        case 2:
            return "pcall(function() return " + Value() + " " + m_choices.Pick(operators) + " " + Value()
                   + " end)";
        case 3:
            return "pcall(function() return v[" + Value() + "], v." + m_choices.Pick(fields) + ", m["
                   + Value() + "] end)";
        case 4:
            return "pcall(function() v[" + Value() + "] = " + Value() + " m[" + Value() + "] = " + Value()
                   + " end)";
        case 5:
            return "pcall(m.setrow, " + Value() + ", " + Value() + ", " + Value() + ") pcall(m.row, m, "
                   + Value() + ") pcall(v.normalise, " + Value() + ")";
        case 6:
            return m_choices.Pick(tamperings);
        case 7:
            return "pcall(" + m_choices.Pick(commands) + ", " + Arguments() + ")";
        case 8:
            return m_choices.Pick(commands) + "(" + Arguments() + ")";
        case 9:
            return "pcall(each, function(...) " + Block(depth) + " end, " + Value() + ", 2)";
        case 10:
            return "do local co = coroutine.wrap(function(...) " + Block(depth) + " coroutine.yield("
                   + Value() + ") " + Block(depth) + " end) pcall(co, " + Value() + ") pcall(co) end";
        case 11:
            // Not in a loop, which would multiply its cost.
            return depth == 0 ? m_choices.Pick(bombs) : "local _ = {}";
        case 12:
            return "do local p = newproxy(true) getmetatable(p).__gc = function() "
                   + m_choices.Pick(finalisers) + " end " + (m_choices.Next(2) ? "kept[#kept + 1] = p " : "")
                   + "end";
        case 13:
            return "collectgarbage(" + m_choices.Pick(collections) + ")";
        case 14:
            return "pcall(unpack, {1, 2, 3}, " + Value() + ", " + Value() + ")";
        case 15:
            return m_choices.Pick(errors) + Value() + ")";
        case 16:
            return "pcall(string.format, '%5.1f %s %q', " + Value() + ", " + Value() + ", " + Value()
                   + ") pcall(string.gsub, 'id', '%l', " + Value() + ") pcall(tostring, " + Value() + ")";
        case 17:
            return "for i = 1, " + m_choices.Pick(repeats) + " do " + Block(depth) + " end";
        case 18:
            return "pcall(run, " + m_choices.Pick(nested) + ")";
        case 19:
            return "print(" + Arguments() + ")";
        case 20:
            return "pcall(select, " + Value() + ", 1, 2) pcall(string.sub, 'abc', " + Value() + ", " + Value()
                   + ")";
        case 21:
            // Rare, since it ends the script for good.
            return m_choices.Next(8) ? "print(" + Value() + ")" : "abort()";
        case 22:
            return "pcall(os.setlocale, " + m_choices.Pick(locales)
                   + ") print(1.5, ('i'):upper(), tonumber('0.5'))";
        case 23:
            // No error value of the script is false, so the command's own error must come back.
            return "do local _, e = pcall(guard, function() " + Block(depth) + " error('first', 0) end, "
                   + m_choices.Pick(guarded) + ") if e == false then lost() end end";
        default:
            // Garbage that the collector sweeps for a while, where the package may close.
            return depth == 0 ? "do local g = {} for i = 1, 8000 + 1000 * " + m_choices.Pick(repeats)
                                    + " do g[i] = vector(i) end end s = string.rep('x', 256 * 1024)"
                              : "local _ = {}";
        }
    }

    /// One statement a line after a first line of locals, so that every line can be named by an error.
    QString Script()
    {
        QStringList lines{"local v, m, q, t = vector(1, 2, 3, 4), matrix(), quaternion(), {} kept = {}"};
        while (!m_choices.AtEnd() && lines.size() < 40)
            lines.append(Statement(0));
        return lines.join('\n');
    }

private:
    Choices_c& m_choices;
};

// The checks

void CheckErrorLines(const QString& script, const QString& error)
{
    static const QRegularExpression position(R"(\[string "fuzz"\]:(-?\d+):)");
    const int numLines = static_cast<int>(script.count('\n')) + 1;
    for (auto match = position.globalMatch(error); match.hasNext();) {
        const int line = match.next().captured(1).toInt();
        if (line < 1 || line > numLines)
            KQFuzz::Fail("An error names a line that is not in the script", error + "\n\n" + script);
    }
}

/// A script that needs nothing of what the last one may have changed. A finaliser that it left behind may
/// fail it, but each does so once.
void CheckPlainScriptRuns(KQPkgScriptLua_c& package, const QString& script)
{
    KQstr result;
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (package.ExecuteScript("local plain = 1", "plain", result))
            return;
    }
    KQFuzz::Fail("A plain script does not run after the script", result + "\n\n" + script);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KQFuzz::StartHarness();
    g_GetKQPkgScriptLua().SetExecuteCmdFnCallback(&g_supervisor);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Choices_c choices(data, size);
    g_supervisor.aborts = choices.Next(2);
    const QString script = Generator_c(choices).Script();

    // A package of its own for each script, whose closing runs the finalisers that the script has left.
    const std::vector<std::unique_ptr<Binding_c>> bindings = MakeBindings();
    KQPkgScriptLua_c& package = g_GetKQPkgScriptLua();
    if (!package.Init())
        KQFuzz::Fail("Init() failed", {});
    for (const auto& binding : bindings)
        package.CmdRegisterCommand(*binding);

    g_script = script;
    const QByteArray processLocale = std::setlocale(LC_ALL, nullptr);
    const locale_t threadLocale = uselocale(nullptr);
    const auto checkLocale = [&](const char* when) {
        if (std::setlocale(LC_ALL, nullptr) != processLocale || uselocale(nullptr) != threadLocale)
            KQFuzz::Fail(when, script);
    };

    KQstr result;
    bool succeeded = false;
    try {
        succeeded = package.ExecuteScript(script, "fuzz", result);
    } catch (const KQErrCmn_AbortingApp_c&) {
        result.clear();
    } catch (...) {
        KQFuzz::Fail("An exception other than the aborting error left ExecuteScript()", script);
    }
    checkLocale("The script has changed the host's locale");
    if (!succeeded)
        CheckErrorLines(script, result);
    CheckPlainScriptRuns(package, script);

    if (!g_DestroyKQPkgScriptLua())
        KQFuzz::Fail("The package could not be destroyed", script);
    checkLocale("Closing the package has changed the host's locale");
    g_supervisor.commands.clear();
    return 0;
}
