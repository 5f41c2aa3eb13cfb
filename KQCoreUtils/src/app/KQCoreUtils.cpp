/*
 * Describes this library as a component, with a fixed version and the date on which this source
 * was compiled.
 */
#include "KQCoreUtils.h"

#include "KQDateCompilation.h"

KQ_DEFINE_CLASS_IDENTITY(KQCoreUtils_c)
KQ_DEFINE_SINGLETON(KQCoreUtils_c, eSingleton_NeedsApp)
KQ_DEFINE_COMPONENT_FUNCTIONS(KQCoreUtils)

KQCoreUtils_c::KQCoreUtils_c()
    : KQAppComponent_c(g_GetNameKQCoreUtils(), "3.00",
                       KQDateCompilation_c::GetInstance()->GetDateLocal(__DATE__), g_GetKQLicence(),
                       QObject::tr("KQCoreUtils provides core services for GUI/non-GUI applications. It is "
                                   "delivered to external clients as a precompiled library (Windows), or "
                                   "compiled within the application executable (Linux)."),
                       false)
{
}

KQCoreUtils_c::~KQCoreUtils_c() = default;

const KQstr& g_GetNameKQCoreUtils()
{
    // Built on the first call, so the name is ready whatever the order of static initialisation,
    // and the returned reference outlasts the call.
    static const KQstr name = "KQCoreUtils";
    return name;
}
