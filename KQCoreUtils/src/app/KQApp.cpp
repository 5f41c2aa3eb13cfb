/*
 * Runs the application object: it owns the registered components, holds the release details and
 * the text codec, and turns an exception that escapes event delivery into a report. Component and
 * application point at each other; RegisterComponent() and UnregisterComponent() change both ends
 * together, which the destructor relies on. A lookup by index or name that finds nothing raises an
 * error and, if raising returns, yields one shared fallback component. The free functions at the
 * end ask g_GetApp() for the application and handle its absence.
 */
#include "KQApp.h"

#include "KQAppHarness.h"
#include "KQIdentityText.h"

#include <QPointer>
#include <QTextCodec>

#include <algorithm>
#include <utility>

namespace {

/// What a failed lookup yields. It is never destroyed: its destructor would log after the harness has gone.
KQAppComponent_c& FallbackComponent()
{
    static auto* const component = new KQAppComponent_c;
    return *component;
}

KQstr DescribeFailedDelivery(const QObject* receiver)
{
    KQstr message =
        KQApp_c::tr("An unknown receiver object's slot function had a caused a code exception failure.");
    if (!receiver)
        return message;
    const auto* identity = dynamic_cast<const KQBase_c*>(receiver);
    const QString name = identity ? identity->GetInstanceClassId().AsQString() : receiver->objectName();
    // Both values go into one arg() call, so a name that itself contains "%2" is inserted as it
    // stands; chained calls would replace that too.
    return message
           + KQApp_c::tr(
                 " The sender object '%1' (Qt type: '%2') is connected to this unknown receiver object.")
                 .arg(name, QString::fromLatin1(receiver->metaObject()->className()));
}

/// Reports the exception that is being handled, which escaped the delivery of an event to @p receiver.
/// Every event passes through notify(), whose frame stays small while this stays out of it.
Q_NEVER_INLINE Q_DECL_COLD_FUNCTION void ReportFailedDelivery(const QObject* receiver)
{
    const KQErrSite_c site = KQ_SITE_OF("KQApp_c::notify");
    ReportSafely([&] {
        const KQstr message = DescribeFailedDelivery(receiver);
        // Has to run while notify() is still in its catch block, as it picks up the exception
        // being handled. It is only recorded here; the next call makes the report, with the
        // description of the receiver.
        site.CatchCurrent(KQErrBase_c::eOutcome_RecordOnly);
        site.Handle({KQErrBase_c::eOutcome_Report, "Internal Error", message});
    });
}

/// @p object if it is still one of the application's widgets, otherwise null. Only compares addresses.
Q_NEVER_INLINE Q_DECL_COLD_FUNCTION const QObject* FindLiveWidget(const QObject* object)
{
    const QWidgetList widgets = QApplication::allWidgets();
    return std::find(widgets.begin(), widgets.end(), object) != widgets.end() ? object : nullptr;
}

} // namespace

KQ_DEFINE_CLASS_IDENTITY(KQApp_c)

const KQErr_KQApp_MissingApp_c KQApp_c::m_errMissingApp;
const KQErr_KQApp_MissingComponent_c KQApp_c::m_errMissingComponent;
const KQErr_KQApp_InvalidComponent_c KQApp_c::m_errInvalidComponent;

// The base class is constructed first and takes argc by reference, so m_numCLIArgs counts what is
// left after Qt has removed the options it recognises. The build serial joins build and version:
// "12" and "3.1" give "12_3.1".
KQApp_c::KQApp_c(const KQstr& appId, int& argc, char** argv, bool guiEnabled, const KQstr& name,
                 const KQstr& version, const KQstr& date, const KQstr& licence, const KQstr& build,
                 const KQstr& descrip)
    : QtSingleApplication(appId, argc, argv, guiEnabled), m_strName(name), m_strVersion(version),
      m_strDate(date), m_strLicence(licence), m_strDescrip(descrip), m_strBuildSerial(build + "_" + version),
      m_numCLIArgs(argc), m_ppCLIArgs(argv), m_pTextCodec(QTextCodec::codecForName("eucJP"))
{
}

KQApp_c::KQApp_c(const KQstr& appId, int& argc, char** argv, bool guiEnabled)
    : KQApp_c(appId, argc, argv, guiEnabled, "MyApp", "0", "01 Jan 1901", {}, {}, {})
{
    // The delegated constructor has made "_0" from the empty build and the version "0"; this
    // replaces it.
    m_strBuildSerial = "0000";
}

KQApp_c::~KQApp_c()
{
    // Each deletion takes the component out of the vector through UnregisterComponent(), so the
    // loop reads the front anew instead of iterating, and ends when the vector is empty.
    while (!m_vecComponents.empty()) {
        KQAppComponent_c* component = m_vecComponents.front();
        // Its destructor unregisters it, as long as it knows where.
        component->SetParentApp(this);
        delete component;
    }
}

KQApp_c& KQApp_c::operator=(KQApp_c& other)
{
    if (this == &other)
        return *this;
    m_vecComponents.clear();
    // Loops over a copy, because UnregisterComponent() erases from the original list. That call
    // must come before RegisterComponent(), as it sets the parent to null; the other way round,
    // the component would be listed here without a parent.
    for (KQAppComponent_c* component : std::vector(other.m_vecComponents)) {
        other.UnregisterComponent(*component);
        RegisterComponent(*component);
    }
    return *this;
}

void KQApp_c::channelUnavailable(const QString& reason)
{
    m_strHeldWarning =
        "Single instance is off, so every instance of this application runs on its own: " + reason + ".";
    // Asking for the harness's logger would create a harness.
    if (KQAppHarness_c::InstanceExists() && g_GetAppLogger())
        LogHeldWarnings(*g_GetAppLogger());
}

void KQApp_c::LogHeldWarnings(KQLogger_c& logger)
{
    // The text is cleared before it is logged, so it is logged once, even if logging leads back
    // here.
    if (!m_strHeldWarning.isEmpty())
        logger.LogWarningMsg(std::exchange(m_strHeldWarning, {}));
}

bool KQApp_c::notify(QObject* receiver, QEvent* event)
{
    // The handler may have deleted the receiver, or its parent, before it threw. A widget can be looked up
    // among the live widgets afterwards, which costs every other event nothing; any other receiver is
    // watched.
    const bool isWidget = receiver && receiver->isWidgetType();
    // Turns null if the receiver is destroyed during delivery. For a widget it is null from the
    // start, and FindLiveWidget() does the check.
    const QPointer<QObject> watched = isWidget ? nullptr : receiver;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportFailedDelivery(isWidget ? FindLiveWidget(receiver) : watched.data());
    }
    return false;
}

bool KQApp_c::IsGUIApp() const
{
    return false;
}

KQstr KQApp_c::GetAppPath()
{
    return {};
}

bool KQApp_c::Quit()
{
    return true;
}

KQstr KQApp_c::GetFullInfo() const
{
    constexpr int ruleLength = 100;
    const KQstr heading =
        m_strName.isEmpty() ? KQstr(tr("Application: [unknown]")) : tr("Application: ") + m_strName;
    return heading + DescribeRelease<KQApp_c>(*this, ruleLength);
}

void KQApp_c::GetCLIArgs(QStringList& arguments) const
{
    for (int i = 0; i < m_numCLIArgs; ++i)
        arguments.append(QString::fromLocal8Bit(m_ppCLIArgs[i]));
}

bool KQApp_c::SetTextCodec(const KQstr& name)
{
    if (name.isEmpty())
        return false;
    m_pTextCodec = QTextCodec::codecForName(name.toLatin1());
    return m_pTextCodec != nullptr;
}

bool KQApp_c::SetRunInTestMode(bool on)
{
    // Test mode needs both components to be registered at this moment. The result is the mode now
    // in force, so switching it off also returns false.
    m_bRunInTestMode = on && HasComponent("KQPkgTestHarness") && HasComponent("PkgAppTestHarnessSuite");
    return m_bRunInTestMode;
}

bool KQApp_c::RegisterComponent(KQAppComponent_c& component)
{
    // A second registration changes nothing and still succeeds, so a component is not listed
    // twice.
    if (std::find(m_vecComponents.begin(), m_vecComponents.end(), &component) == m_vecComponents.end()) {
        m_vecComponents.push_back(&component);
        component.SetParentApp(this);
    }
    return true;
}

bool KQApp_c::UnregisterComponent(KQAppComponent_c& component)
{
    const auto position = std::find(m_vecComponents.begin(), m_vecComponents.end(), &component);
    if (position == m_vecComponents.end())
        return false;
    m_vecComponents.erase(position);
    component.SetParentApp(nullptr);
    return true;
}

bool KQApp_c::HaveInternalComponents() const
{
    return std::any_of(m_vecComponents.begin(), m_vecComponents.end(),
                       std::mem_fn(&KQAppComponent_c::IsInternal));
}

bool KQApp_c::HaveExternalComponents() const
{
    // Without components all_of() is true, so the answer is false.
    return !std::all_of(m_vecComponents.begin(), m_vecComponents.end(),
                        std::mem_fn(&KQAppComponent_c::IsInternal));
}

bool KQApp_c::HaveGUIComponents() const
{
    return std::any_of(m_vecComponents.begin(), m_vecComponents.end(),
                       std::mem_fn(&KQAppComponent_c::IsGUIComponent));
}

KQAppComponent_c& KQApp_c::GetComponent(unsigned int index) const
{
    if (HasComponent(index))
        return *m_vecComponents[index];
    // Execution gets past this only if raising does not throw; the reference returned must still
    // refer to an object.
    KQ_RAISE(m_errMissingComponent);
    return FallbackComponent();
}

KQAppComponent_c& KQApp_c::GetComponent(const KQstr& name) const
{
    const std::optional<unsigned int> index = GetComponentIndex(name);
    // An empty name counts as missing even if a component without a name is registered.
    if (index && !name.isEmpty())
        return *m_vecComponents[*index];
    KQ_SITE_OF("KQApp_c::GetComponentIndex").Raise(m_errMissingComponent);
    return FallbackComponent();
}

std::optional<unsigned int> KQApp_c::GetComponentIndex(const KQstr& name) const
{
    // If names repeat, the component registered first wins.
    for (unsigned int index = 0; HasComponent(index); ++index) {
        if (m_vecComponents[index]->GetName() == name)
            return index;
    }
    return std::nullopt;
}

KQAppComponent_c& g_Get(const KQstr& name)
{
    if (const KQApp_c* app = g_GetApp())
        return app->GetComponent(name);
    KQ_RAISE(g_errCmn_UnspecifiedSerious);
    return FallbackComponent();
}

KQstr g_GetAppPath()
{
    return g_GetApp() ? g_GetApp()->GetAppPath() : KQstr();
}

QTextCodec* g_GetTextCodec()
{
    return g_GetApp() ? g_GetApp()->GetTextCodec() : nullptr;
}

bool g_SetTextCodec(const KQstr& name)
{
    return g_GetApp() && g_GetApp()->SetTextCodec(name);
}
