#include "KQCoreUtils.h"

#include "KQDateCompilation.h"

KQ_DEFINE_CLASS_IDENTITY(KQCoreUtils_c)
KQ_DEFINE_SINGLETON(KQCoreUtils_c, eSingleton_NeedsApp)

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

KQCoreUtils_c* g_CreateKQCoreUtils()
{
    return KQCoreUtils_c::CreateInstance();
}

KQCoreUtils_c& g_GetKQCoreUtils()
{
    return KQCoreUtils_c::GetRefInstance();
}

bool g_DestroyKQCoreUtils()
{
    return KQCoreUtils_c::DestroyInstance();
}

const KQstr& g_GetNameKQCoreUtils()
{
    static const KQstr name = "KQCoreUtils";
    return name;
}
