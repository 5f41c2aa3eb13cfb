/*
 * Gives a component its description and keeps its link to the application it is registered with.
 * KQApp_c sets that link through SetParentApp() when it adds or drops the component, and the
 * destructor uses it to leave the application's list.
 */
#include "KQAppComponent.h"

#include "KQApp.h"
#include "KQAppHarness.h"
#include "KQIdentityText.h"

KQ_DEFINE_CLASS_IDENTITY(KQAppComponent_c)

KQAppComponent_c::KQAppComponent_c()
{
    g_AppLoggerLogDebugMsg("Constructed unspecified application component");
}

KQAppComponent_c::KQAppComponent_c(const KQstr& name, const KQstr& version, const KQstr& date,
                                   const KQstr& licence, const KQstr& descrip, bool internal)
    : m_bIsInternal(internal), m_strName(name), m_strVersion(version), m_strDate(date), m_strLicence(licence),
      m_strDescrip(descrip)
{
    g_AppLoggerLogDebugMsg("Constructed application component: " + name);
}

KQAppComponent_c::KQAppComponent_c(const KQAppComponent_c& other) = default;

KQAppComponent_c::~KQAppComponent_c()
{
    // Without this the application would keep a pointer to a deleted component and delete it again
    // in its own destructor.
    if (m_pParentApp)
        m_pParentApp->UnregisterComponent(*this);
    // Building or logging the text may throw, and an exception that left a destructor would end
    // the process.
    WithoutThrowing([this] { g_AppLoggerLogDebugMsg("Destroyed application component: " + m_strName); });
}

bool KQAppComponent_c::IsGUIComponent() const
{
    return false;
}

bool KQAppComponent_c::RegisterPreferences()
{
    return true;
}

KQstr KQAppComponent_c::GetFullInfo() const
{
    constexpr int ruleLength = 50;
    const KQstr heading = m_strName.isEmpty() ? KQstr(QObject::tr("Component: [unknown]"))
                                              : QObject::tr("Component: ") + m_strName;
    return heading + DescribeRelease<QObject>(*this, ruleLength);
}

const KQApp_c* KQAppComponent_c::GetParentApp() const
{
    return m_pParentApp;
}

void KQAppComponent_c::SetParentApp(KQApp_c* app)
{
    m_pParentApp = app;
}

const KQstr& g_GetKQLicence()
{
    static const KQstr licence = "See the terms supplied with this software.";
    return licence;
}
