#pragma once

#include "KQBase.h"
#include "KQErrSite.h"

#include <QCoreApplication>
#include <QStringList>

#include <new>
#include <utility>

/// Keeps the process-wide list of live singletons. Each singleton class has one checker, which reports at
/// process exit if the class's instance was never destroyed.
class KQCORE_EXPORT KQSingletonChecker_c : public KQBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    KQSingletonChecker_c() = default;
    KQSingletonChecker_c(const KQSingletonChecker_c&) = default;
    /// Reports the leak, unless InformSingletonDead() was called.
    ~KQSingletonChecker_c() override;

    /// These two return the number of live singletons afterwards.
    unsigned int AddSing(const KQstr& name);
    unsigned int RemoveSing(const KQstr& name);
    void InformSingletonDead() { m_bSingletonDead = true; }

    static QStringList& GetClassNames();
    static unsigned int GetNumSings();

    /// Whether a leak is raised as g_errCmn_SingMemoryLeak instead of being logged. The process exits
    /// normally either way.
    static void SetThrowExceptionOnCheckerFail(bool raise);
    static bool GetThrowExceptionOnCheckerFail();

private:
    KQstr m_strIdle = "Not checking now";
    KQstr m_strCurrent = "Not checking anything yet";
    bool m_bSingletonDead = false;

    static QStringList m_classNames;
    static bool m_bRaiseException;
};

/// Whether singletons are traced on Qt's debug output. They are not.
KQCORE_EXPORT bool g_supportsDebugging();
/// Lists the live singletons on Qt's debug output if g_supportsDebugging(). Returns true.
KQCORE_EXPORT bool g_debugSingletons();

/// Whether creating and destroying a singleton is refused while there is no Qt application object.
enum KQSingletonApp_e
{
    eSingleton_NeedsNoApp,
    eSingleton_NeedsApp
};

/// The logic behind KQ_DECLARE_SINGLETON and KQ_DEFINE_SINGLETON.
template <class T>
class KQSingleton_c
{
public:
    static T* Create(const KQErrSite_c& site)
    {
        if (T::m_pInstance)
            return T::m_pInstance;
        if (LacksApp()) {
            Refuse(site, g_errCmn_SingCreationNoApp);
            return nullptr;
        }
        try {
            T::m_pInstance = new T;
        } catch (const std::bad_alloc&) {
            Refuse(site, g_errCmn_SingFailedToCreate);
            return nullptr;
        }
        static Watch watch;
        if (T::m_pChecker)
            T::m_pChecker->AddSing(T::GetClassName());
        return T::m_pInstance;
    }

    static T& Require(T* instance)
    {
        if (!instance)
            throw KQErrCmn_SingNoInstance_c();
        return *instance;
    }

    static bool Destroy(const KQErrSite_c& site)
    {
        if (!T::m_pInstance)
            return false;
        if (LacksApp()) {
            Refuse(site, g_errCmn_SingDestructionNoApp);
            return false;
        }
        if (T::m_pInstance->m_registration.m_numUses > 0) {
            site.RaiseBecause(g_errCmn_UnspecifiedMild,
                              "Attempting to destroy a singleton while it is in use.\nName: '"
                                  + T::GetClassName() + "'");
            return false;
        }
        delete T::m_pInstance;
        return true;
    }

    /// Held by the instance while it runs code of the host that may try to destroy it: DestroyInstance() then
    /// refuses, raising g_errCmn_UnspecifiedMild, and gives false.
    class InUse_c
    {
    public:
        explicit InUse_c(T& instance) : m_rUses(instance.m_registration.m_numUses) { ++m_rUses; }
        ~InUse_c() { --m_rUses; }
        Q_DISABLE_COPY_MOVE(InUse_c)

    private:
        int& m_rUses;
    };

    /// The first member of the instance, and so the last to go. It ends the registration whoever deletes the
    /// instance: the application and the harness delete singletons that are still attached to them.
    struct Registration
    {
        Registration() = default;
        ~Registration() { Forget(); }
        Q_DISABLE_COPY_MOVE(Registration)

        /// The InUse_c that are held.
        int m_numUses = 0;
    };

private:
    /// Withdraws the checker at process exit, where a late log line can still create the harness.
    struct Watch
    {
        Watch() { T::m_pChecker = &checker; }
        ~Watch() { T::m_pChecker = nullptr; }
        KQSingletonChecker_c checker;
    };

    static bool LacksApp() { return T::m_bCheckForApp && !QCoreApplication::instance(); }

    template <class Error>
    static void Refuse(const KQErrSite_c& site, const Error& error)
    {
        site.RaiseBecause(error, "\nName: '" + T::GetClassName() + "'");
    }

    static void Forget()
    {
        if (!std::exchange(T::m_pInstance, nullptr) || !T::m_pChecker)
            return;
        T::m_pChecker->RemoveSing(T::GetClassName());
        T::m_pChecker->InformSingletonDead();
    }
};

/// The logic behind KQ_DECLARE_PLAIN_SINGLETON and KQ_DEFINE_PLAIN_SINGLETON: an instance that no checker
/// watches and that needs no application object.
template <class T>
class KQPlainSingleton_c
{
public:
    static T* Create()
    {
        if (T::m_pInstance)
            return T::m_pInstance;
        try {
            T::m_pInstance = new T;
        } catch (const std::bad_alloc&) {
        }
        return T::m_pInstance;
    }

    static void Destroy() { delete std::exchange(T::m_pInstance, nullptr); }
};

/// Whether GetInstance() of a plain singleton creates the instance, or leaves that to CreateInstance().
enum KQPlainSingletonUse_e
{
    eSingleton_CreatedByHost,
    eSingleton_CreatedOnFirstUse
};

/// Goes into a class that has a private default constructor and destructor, and declares:
///
/// - `CreateInstance()`: the instance, created if there is none; null if it cannot be allocated.
/// - `GetInstance()`: the instance. Whether it is created here, or null before CreateInstance(), the
///   definition says.
/// - `DestroyInstance()`: deletes the instance, if there is one.
///
/// What follows it is private.
#define KQ_DECLARE_PLAIN_SINGLETON(Class) \
public: \
    static Class* CreateInstance(); \
    static Class* GetInstance(); \
    static void DestroyInstance(); \
\
private: \
    friend class KQPlainSingleton_c<Class>; \
    static Class* m_pInstance;

/// Goes at the top of a class that has a class identity and a private default constructor and destructor,
/// before any data member. What follows it is private. It declares:
///
/// - `CreateInstance()`, `GetInstance()`: the instance, created if there is none. A refusal is raised as an
///   error, and gives null while throwing is switched off.
/// - `GetRefInstance()`: the same as a reference. A refusal always throws.
/// - `InstanceExists()`
/// - `DestroyInstance()`: true when it deleted the instance, which stays reachable while its destructor runs.
///   It refuses while the instance holds a KQSingleton_c::InUse_c.
#define KQ_DECLARE_SINGLETON(Class) \
public: \
    static Class* CreateInstance(); \
    static Class* GetInstance(); \
    [[maybe_unused]] static Class& GetRefInstance(); \
    [[maybe_unused]] static bool InstanceExists(); \
    [[maybe_unused]] static bool DestroyInstance(); \
\
private: \
    friend class KQSingleton_c<Class>; \
    static Class* m_pInstance; \
    static KQSingletonChecker_c* m_pChecker; \
    static const bool m_bCheckForApp; \
    KQSingleton_c<Class>::Registration m_registration;

// clang-format off
/// Goes into the source file of a class that has KQ_DECLARE_SINGLETON. @p app is a KQSingletonApp_e.
#define KQ_DEFINE_SINGLETON(Class, app) \
    Class* Class::m_pInstance = nullptr; \
    KQSingletonChecker_c* Class::m_pChecker = nullptr; \
    const bool Class::m_bCheckForApp = (app) == eSingleton_NeedsApp; \
    Class* Class::CreateInstance() { return KQSingleton_c<Class>::Create(KQ_SITE); } \
    Class* Class::GetInstance() { return m_pInstance ? m_pInstance : CreateInstance(); } \
    Class& Class::GetRefInstance() { return KQSingleton_c<Class>::Require(GetInstance()); } \
    bool Class::InstanceExists() { return m_pInstance != nullptr; } \
    bool Class::DestroyInstance() { return KQSingleton_c<Class>::Destroy(KQ_SITE); }

/// Goes into the source file of a class that has KQ_DECLARE_PLAIN_SINGLETON. @p use is a
/// KQPlainSingletonUse_e.
#define KQ_DEFINE_PLAIN_SINGLETON(Class, use) \
    Class* Class::m_pInstance = nullptr; \
    Class* Class::CreateInstance() { return KQPlainSingleton_c<Class>::Create(); } \
    Class* Class::GetInstance() \
    { \
        return (use) == eSingleton_CreatedOnFirstUse ? CreateInstance() : m_pInstance; \
    } \
    void Class::DestroyInstance() { KQPlainSingleton_c<Class>::Destroy(); }

/// Goes into the source file of a library's component or a package, the singleton class Name_c, after
/// KQ_DEFINE_SINGLETON. It defines the exported free functions over the singleton that the library's header
/// declares: g_CreateName (CreateInstance), g_GetName (GetRefInstance) and g_DestroyName
/// (DestroyInstance). The fourth, g_GetNameName, is written out, as it needs no instance.
#define KQ_DEFINE_COMPONENT_FUNCTIONS(Name) \
    Name##_c* g_Create##Name() { return Name##_c::CreateInstance(); } \
    Name##_c& g_Get##Name() { return Name##_c::GetRefInstance(); } \
    bool g_Destroy##Name() { return Name##_c::DestroyInstance(); }
// clang-format on
