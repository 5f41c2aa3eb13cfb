#pragma once

#include "KQBase.h"
#include "KQSettingsIFace.h"

#include <QPointer>

class KQApp_c;

/// A unit that the host registers with the application, which then knows it by name and deletes it if it is
/// still registered at the end. A component that is destroyed earlier unregisters itself.
class KQCORE_EXPORT KQAppComponent_c : public KQSettingsIFace_c
{
    KQ_DECLARE_IDENTITY_MEMBERS()

public:
    /// An unspecified component, whose texts are all empty.
    KQAppComponent_c();
    KQAppComponent_c(const KQstr& name, const KQstr& version, const KQstr& date, const KQstr& licence,
                     const KQstr& descrip, bool internal);
    /// The copy names the same parent application, but is not registered with it.
    KQAppComponent_c(const KQAppComponent_c& other);
    KQAppComponent_c& operator=(const KQAppComponent_c&) = delete;
    ~KQAppComponent_c() override;

    virtual bool IsGUIComponent() const;
    /// A hook for the host to call. Here it does nothing, and succeeds.
    virtual bool RegisterPreferences();

    const KQstr& GetName() const { return m_strName; }
    const KQstr& GetVersion() const { return m_strVersion; }
    const KQstr& GetDate() const { return m_strDate; }
    const KQstr& GetLicence() const { return m_strLicence; }
    const KQstr& GetDescrip() const { return m_strDescrip; }
    void SetDescrip(const KQstr& descrip) { m_strDescrip = descrip; }
    bool IsInternal() const { return m_bIsInternal; }
    /// The identity as several lines of text, for an "About" box.
    KQstr GetFullInfo() const;

    /// Null while the component is not registered.
    const KQApp_c* GetParentApp() const;
    /// For the application's registry.
    void SetParentApp(KQApp_c* app);

private:
    bool m_bIsInternal = false;
    KQstr m_strName;
    KQstr m_strVersion;
    KQstr m_strDate;
    KQstr m_strLicence;
    KQstr m_strDescrip;
    QPointer<KQApp_c> m_pParentApp;
};

/// The licence text of the framework's own components.
KQCORE_EXPORT const KQstr& g_GetKQLicence();
