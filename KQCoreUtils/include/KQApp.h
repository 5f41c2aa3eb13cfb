#pragma once

#include "KQAppComponent.h"
#include "KQErrBase.h"

#include <QtSingleApplication.h>

#include <optional>
#include <vector>

class KQLogger_c;
class QTextCodec;

KQ_DECLARE_ERROR_FAMILY(KQCORE_EXPORT, KQErr_KQApp_c)
KQ_DECLARE_ERROR(KQCORE_EXPORT, KQErr_KQApp_c, KQErr_KQApp_MissingApp_c, eOutcome_ReportAndTerminate,
                 QObject::tr("No application."), "")
KQ_DECLARE_ERROR(KQCORE_EXPORT, KQErr_KQApp_c, KQErr_KQApp_MissingComponent_c, eOutcome_ReportAndTerminate,
                 QObject::tr("Missing application component."), "Requested application component not found.")
KQ_DECLARE_ERROR(KQCORE_EXPORT, KQErr_KQApp_c, KQErr_KQApp_InvalidComponent_c, eOutcome_ReportAndTerminate,
                 QObject::tr("Missing application component."), "Requested application component is invalid.")

/// The application object: the tool's identity, its command line and its registry of components.
/// An exception that escapes from an event handler or a slot is reported here, and the event loop goes on.
class KQCORE_EXPORT KQApp_c : public QtSingleApplication, public KQBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    static const KQErr_KQApp_MissingApp_c m_errMissingApp;
    static const KQErr_KQApp_MissingComponent_c m_errMissingComponent;
    static const KQErr_KQApp_InvalidComponent_c m_errInvalidComponent;

    /// @p argc and @p argv must outlive the application. With @p guiEnabled off it needs no display.
    KQApp_c(const KQstr& appId, int& argc, char** argv, bool guiEnabled, const KQstr& name,
            const KQstr& version, const KQstr& date, const KQstr& licence, const KQstr& build,
            const KQstr& descrip);
    /// An application with the placeholder identity "MyApp".
    KQApp_c(const KQstr& appId, int& argc, char** argv, bool guiEnabled);
    /// Deletes the components that are still registered, oldest first.
    ~KQApp_c() override;

    /// Moves the components of @p other here, in place of its own, which it forgets. Nothing else is taken.
    KQApp_c& operator=(KQApp_c& other);

    bool notify(QObject* receiver, QEvent* event) override;

    /// Whether this is a KQGUIApp_c.
    virtual bool IsGUIApp() const;
    /// The directory of the program in a GUI application; here empty.
    virtual KQstr GetAppPath();
    /// Ends the event loop of a GUI application; here it does nothing.
    virtual bool Quit();

    const KQstr& GetName() const { return m_strName; }
    const KQstr& GetVersion() const { return m_strVersion; }
    const KQstr& GetDate() const { return m_strDate; }
    const KQstr& GetLicence() const { return m_strLicence; }
    const KQstr& GetDescrip() const { return m_strDescrip; }
    /// The build and the version, joined by "_".
    const KQstr& GetBuildSerial() const { return m_strBuildSerial; }
    /// The identity as several lines of text, for an "About" box.
    KQstr GetFullInfo() const;

    /// The command line, without the options that Qt took for itself.
    int GetNumCLIArgs() const { return m_numCLIArgs; }
    /// Appends it to @p arguments.
    void GetCLIArgs(QStringList& arguments) const;

    /// EUC-JP at first. May be null.
    QTextCodec* GetTextCodec() const { return m_pTextCodec; }
    /// An empty name gives false and keeps the codec; an unknown one gives false and leaves none.
    bool SetTextCodec(const KQstr& name);

    bool GetRunInTestMode() const { return m_bRunInTestMode; }
    /// Test mode needs the components "KQPkgTestHarness" and "PkgAppTestHarnessSuite". Returns whether it is
    /// on.
    bool SetRunInTestMode(bool on);

    /// Registering a component again changes nothing. One that is still registered at the end is deleted.
    virtual bool RegisterComponent(KQAppComponent_c& component);
    /// Gives false if the component was not registered.
    virtual bool UnregisterComponent(KQAppComponent_c& component);

    unsigned int GetNumComponents() const { return static_cast<unsigned int>(m_vecComponents.size()); }
    bool HasComponent(unsigned int index) const { return index < GetNumComponents(); }
    bool HasComponent(const KQstr& name) const { return GetComponentIndex(name).has_value(); }
    bool HaveComponents() const { return !m_vecComponents.empty(); }
    bool HaveInternalComponents() const;
    bool HaveExternalComponents() const;
    bool HaveGUIComponents() const;

    /// An index counts in the order of registration. For an unknown index or name, these and the queries
    /// below raise m_errMissingComponent; if that returns, they answer with an unspecified component.
    KQAppComponent_c& GetComponent(unsigned int index) const;
    KQAppComponent_c& GetComponent(const KQstr& name) const;
    KQstr GetComponentName(unsigned int index) const { return GetComponent(index).GetName(); }
    KQstr GetComponentInfo(unsigned int index) const { return GetComponent(index).GetFullInfo(); }
    KQstr GetComponentInfo(const KQstr& name) const { return GetComponent(name).GetFullInfo(); }
    bool IsInternalComponent(unsigned int index) const { return GetComponent(index).IsInternal(); }
    bool IsInternalComponent(const KQstr& name) const { return GetComponent(name).IsInternal(); }
    bool IsExternalComponent(unsigned int index) const { return !IsInternalComponent(index); }
    bool IsExternalComponent(const KQstr& name) const { return !IsInternalComponent(name); }
    bool IsGUIComponent(unsigned int index) const { return GetComponent(index).IsGUIComponent(); }
    bool IsGUIComponent(const KQstr& name) const { return GetComponent(name).IsGUIComponent(); }

protected:
    /// Logs a warning that single instance is off, and why; isRunning() then gives false in every instance.
    /// Asked before the harness has a logger, as a host asks first, the warning waits until this application
    /// is attached to the harness and its logger has started the log file.
    void channelUnavailable(const QString& reason) override;

private:
    friend class KQAppHarness_c;

    std::optional<unsigned int> GetComponentIndex(const KQstr& name) const;
    /// Logs, and forgets, the warning that waited for a log.
    void LogHeldWarnings(KQLogger_c& logger);

    std::vector<KQAppComponent_c*> m_vecComponents;
    bool m_bRunInTestMode = false;
    KQstr m_strName;
    KQstr m_strVersion;
    KQstr m_strDate;
    KQstr m_strLicence;
    KQstr m_strDescrip;
    KQstr m_strBuildSerial;
    int m_numCLIArgs;
    char** m_ppCLIArgs;
    QTextCodec* m_pTextCodec;
    /// Empty unless a warning waits for a log.
    KQstr m_strHeldWarning;
};

/// KQApp_c::GetComponent() of the harness's application. Without one it raises the unspecified serious error.
KQCORE_EXPORT KQAppComponent_c& g_Get(const KQstr& name);

/// These three ask the harness's application. Without one they give an empty text, null and false.
KQCORE_EXPORT KQstr g_GetAppPath();
KQCORE_EXPORT QTextCodec* g_GetTextCodec();
KQCORE_EXPORT bool g_SetTextCodec(const KQstr& name);
