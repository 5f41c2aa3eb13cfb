#include "KQCoreGUIUtils.h"

#include "KQGUIApp.h"

#include <KQDateCompilation.h>

KQ_DEFINE_CLASS_IDENTITY(KQCoreGUIUtils_c)
KQ_DEFINE_SINGLETON(KQCoreGUIUtils_c, eSingleton_NeedsApp)
KQ_DEFINE_COMPONENT_FUNCTIONS(KQCoreGUIUtils)

KQCoreGUIUtils_c::KQCoreGUIUtils_c()
    : KQGUIAppComponent_c(g_GetNameKQCoreGUIUtils(), "2.10",
                          KQDateCompilation_c::GetInstance()->GetDateLocal(__DATE__), g_GetKQLicence(),
                          QObject::tr("KQCoreGuiUtils provides core services for GUI applications. It is "
                                      "delivered to external clients as a precompiled library (Windows), or "
                                      "compiled within the application executable (Linux)."),
                          false)
{
    if (g_GetGUIApp() && !g_GetGUIMainWin())
        g_GetGUIApp()->CreateMainWin();
}

KQCoreGUIUtils_c::~KQCoreGUIUtils_c()
{
    if (g_GetGUIMainWin())
        WithoutThrowing([] { g_GetGUIApp()->DestroyMainWin(); });
}

const KQstr& g_GetNameKQCoreGUIUtils()
{
    static const KQstr name = "KQCoreGUIUtils";
    return name;
}
