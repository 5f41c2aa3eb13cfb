/*
 * Passes each XML operation on to m_xml behind a barrier for exceptions. An ordinary false comes
 * back as it is, without an error, while an exception is first recorded and then raised again as a
 * serious error. Each method gives its own KQ_SITE, so that the error is tied to the operation and
 * not to the shared helper.
 */
#include "KQPkgXml.h"

#include <KQDateCompilation.h>

namespace {

/// Returns the result of @p work. An exception is recorded, and then counts as a serious error.
template <class Work>
bool SeriousIfThrows(const KQErrSite_c& site, Work work)
{
    return Guarded(site, KQErrBase_c::eOutcome_RecordOnly, work, [&site] {
        // Raised only after the exception itself has been recorded, so the cause is not lost
        // behind the unspecified error.
        site.Raise(g_errCmn_UnspecifiedSerious);
        return false;
    });
}

} // namespace

KQ_DEFINE_CLASS_IDENTITY(KQPkgXml_c)
KQ_DEFINE_SINGLETON(KQPkgXml_c, eSingleton_NeedsApp)
KQ_DEFINE_COMPONENT_FUNCTIONS(KQPkgXml)

KQPkgXml_c::KQPkgXml_c()
    : KQAppComponent_c(
        g_GetNameKQPkgXml(), "2.00", KQDateCompilation_c::GetInstance()->GetDateLocal(__DATE__),
        g_GetKQLicence(),
        QObject::tr("KQPkgXml provides XML reading and writing functionality and interfaces. It "
                    "is delivered to external clients as a precompiled library (Windows), or "
                    "compiled within the application executable (Linux)."),
        false)
{
}

KQPkgXml_c::~KQPkgXml_c() = default;

bool KQPkgXml_c::Init()
{
    return SeriousIfThrows(KQ_SITE, [&] { return m_xml.Init(); });
}

bool KQPkgXml_c::CanRead(const KQstr& file)
{
    return SeriousIfThrows(KQ_SITE, [&] { return m_xml.CanRead(file); });
}

bool KQPkgXml_c::Read(const KQstr& file, KQSaxParserIFace_c* handler)
{
    return SeriousIfThrows(KQ_SITE, [&] { return m_xml.Read(file, handler); });
}

bool KQPkgXml_c::CanWrite(const KQstr& file)
{
    return SeriousIfThrows(KQ_SITE, [&] { return m_xml.CanWrite(file); });
}

bool KQPkgXml_c::Write(const KQstr& file, QDomDocument document)
{
    return SeriousIfThrows(KQ_SITE, [&] { return m_xml.Write(file, document); });
}

KQstr g_GetNameKQPkgXml()
{
    // The constructor hands this name to its base class, so it must not depend on the instance
    // being built.
    return "KQPkgXml";
}
