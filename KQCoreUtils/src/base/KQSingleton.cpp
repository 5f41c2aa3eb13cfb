/*
 * Keeps the names of the registered singletons in one shared list, from whose size their number is
 * derived. AddSing() and RemoveSing() keep the list up to date, and a checker destroyed before its
 * singleton is marked dead reports this as an error or in the log.
 */
#include "KQSingleton.h"

#include "KQAppHarness.h"
#include "KQDebug.h"

namespace {

void TraceChange(const char* change, const KQstr& name)
{
    if (g_supportsDebugging())
        g_debugMsg(change + name + "'. "
                   + QString("Number of singletons: %1").arg(KQSingletonChecker_c::GetNumSings()));
}

} // namespace

KQ_DEFINE_CLASS_IDENTITY(KQSingletonChecker_c)

QStringList KQSingletonChecker_c::m_classNames;
bool KQSingletonChecker_c::m_bRaiseException = false;

KQSingletonChecker_c::~KQSingletonChecker_c()
{
    if (m_bSingletonDead)
        return;
    const KQErrSite_c site = KQ_SITE;
    // Raise() may throw, and an exception that left the destructor would terminate the program.
    WithoutThrowing([&] {
        const KQstr report = QString("KQSingletonChecker_c singleton not destroyed: '%1'").arg(m_strCurrent);
        if (m_bRaiseException)
            site.Raise(g_errCmn_SingMemoryLeak, KQErrBase_c::eOutcome_Default, report);
        else if (KQAppHarness_c::InstanceExists())
            g_AppLoggerLogErrorMsg(report);
    });
}

unsigned int KQSingletonChecker_c::AddSing(const KQstr& name)
{
    m_strCurrent = name;
    m_classNames.append(name);
    TraceChange("Added singleton: '", name);
    return GetNumSings();
}

unsigned int KQSingletonChecker_c::RemoveSing(const KQstr& name)
{
    m_strCurrent = m_strIdle;
    // Takes out one entry, so a name that was added twice still counts once after the first
    // removal.
    m_classNames.removeOne(name);
    TraceChange("Deleted singleton: '", name);
    return GetNumSings();
}

QStringList& KQSingletonChecker_c::GetClassNames()
{
    return m_classNames;
}

unsigned int KQSingletonChecker_c::GetNumSings()
{
    return static_cast<unsigned int>(m_classNames.size());
}

void KQSingletonChecker_c::SetThrowExceptionOnCheckerFail(bool raise)
{
    m_bRaiseException = raise;
}

bool KQSingletonChecker_c::GetThrowExceptionOnCheckerFail()
{
    return m_bRaiseException;
}

bool g_supportsDebugging()
{
    return false;
}

bool g_debugSingletons()
{
    // With debugging off there is nothing to print, which counts as success.
    if (!g_supportsDebugging())
        return true;
    // A copy, so that the heading put in front does not end up among the registered names.
    QStringList lines = KQSingletonChecker_c::GetClassNames();
    lines.prepend(
        QString("Number of instantiated singletons: %1").arg(KQSingletonChecker_c::GetNumInstances()));
    return g_debugMsg(lines.join("\n\t"));
}
