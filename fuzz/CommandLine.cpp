// The command-line cache, fed an argument vector: the input split at its zero bytes.

#include "KQFuzz.h"

#include <KQCliCache.h>

#include <QCoreApplication>

#include <map>
#include <vector>

namespace {

constexpr const char* appPathKey = "-kqcliapppath";

/// ASCII letters in the other case: a name that the cache must find all the same.
KQstr SwapAsciiCase(const KQstr& text)
{
    QString swapped = text;
    for (QChar& character : swapped) {
        if (character.unicode() < 0x80 && character.isLetter())
            character = character.isUpper() ? character.toLower() : character.toUpper();
    }
    return swapped;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KQFuzz::StartHarness();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<QByteArray> arguments = {QByteArray()};
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back() += char(data[i]);
    }
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // A new cache each time, since one keeps the command line of every initialisation.
    KQCliCache_c::DestroyInstance();
    KQCliCache_c& cache = *KQCliCache_c::CreateInstance();
    if (!cache.InitInstance(int(arguments.size()), argv.data()))
        KQFuzz::Fail("InitInstance() failed", {});

    // What the cache should know: names without regard to case, the first of a name holding.
    std::map<KQstr, std::pair<KQstr, KQstr>> expected;
    KQstr commandLine;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const KQstr argument = QString::fromLocal8Bit(arguments[i]);
        if (cache.GetArgument(static_cast<unsigned int>(i)) != argument)
            KQFuzz::Fail("The argument at a position differs", argument);
        const qsizetype equals = argument.indexOf(u'=');
        KQstr name = argument;
        KQstr value = argument;
        if (equals >= 0) {
            name = argument.left(equals);
            value = argument.mid(equals + 1);
            commandLine += argument + ' ';
        } else if (i == 0) {
            name = appPathKey;
        }
        expected.try_emplace(name.toUpper(), name, value);
    }
    expected.try_emplace(KQstr(appPathKey).toUpper(), appPathKey, QCoreApplication::applicationFilePath());

    if (!cache.GetArgument(static_cast<unsigned int>(arguments.size())).isEmpty())
        KQFuzz::Fail("An argument past the end", {});
    if (cache.GetCmdLine() != commandLine)
        KQFuzz::Fail("The command line differs", cache.GetCmdLine() + "\n" + commandLine);
    if (cache.GetArgumentAppPath() != expected.at(KQstr(appPathKey).toUpper()).second)
        KQFuzz::Fail("The application path differs", cache.GetArgumentAppPath());
    for (const auto& [key, entry] : expected) {
        const auto& [name, value] = entry;
        for (const KQstr& asked : {name, SwapAsciiCase(name)}) {
            if (!cache.HasArgument(asked) || cache.GetArgument(asked) != value)
                KQFuzz::Fail("An argument is not found by its name", asked);
            if (cache.IsArgument(asked) != (value == "true"))
                KQFuzz::Fail("IsArgument() differs", asked);
        }
    }
    return 0;
}
