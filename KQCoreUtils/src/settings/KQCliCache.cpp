#include "KQCliCache.h"

#include <QCoreApplication>

namespace {

constexpr const char* appPathKey = "-kqcliapppath";

} // namespace

KQ_DEFINE_PLAIN_SINGLETON(KQCliCache_c, eSingleton_CreatedByHost)

bool KQCliCache_c::InitInstance(int argc, char** argv)
{
    m_mapArgs.clear();
    m_vecArgs.clear();
    for (int i = 0; argv && i < argc; ++i) {
        // A null argument has no name, but keeps its position.
        m_vecArgs.emplace_back(QString::fromLocal8Bit(argv[i]));
        if (argv[i])
            AddArgument(m_vecArgs.back(), i == 0);
    }
    if (QCoreApplication::instance())
        AddValue(appPathKey, QCoreApplication::applicationFilePath());
    return true;
}

void KQCliCache_c::AddArgument(const KQstr& argument, bool isFirst)
{
    const qsizetype equals = argument.indexOf(u'=');
    if (equals < 0) {
        AddValue(isFirst ? KQstr(appPathKey) : argument, argument);
        return;
    }
    AddValue(argument.left(equals), argument.mid(equals + 1));
    m_strCmdLine += argument + ' ';
}

void KQCliCache_c::AddValue(const KQstr& name, const KQstr& value)
{
    m_mapArgs.try_emplace(name.toUpper(), value);
}

KQstr KQCliCache_c::GetArgument(const KQstr& name) const
{
    const auto argument = m_mapArgs.find(name.toUpper());
    return argument != m_mapArgs.end() ? argument->second : GetArgumentNotFound();
}

KQstr KQCliCache_c::GetArgument(unsigned int index) const
{
    return index < m_vecArgs.size() ? m_vecArgs[index] : GetArgumentNotFound();
}

KQstr KQCliCache_c::GetArgumentAppPath() const
{
    return GetArgument(appPathKey);
}

bool KQCliCache_c::HasArgument(const KQstr& name) const
{
    return m_mapArgs.count(name.toUpper()) != 0;
}

bool KQCliCache_c::IsArgument(const KQstr& name) const
{
    return GetArgument(name) == "true";
}

KQCliCompBase_c::~KQCliCompBase_c() = default;

void KQCliCompBase_c::SetCliError(const KQstr& error)
{
    m_strCliError = error;
    m_bHaveCliError = true;
}

void KQCliCompBase_c::ResetCliError()
{
    m_strCliError.clear();
    m_bHaveCliError = false;
}
