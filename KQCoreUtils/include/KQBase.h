#pragma once

#include "KQstr.h"

/// The base of the framework's classes: it tells an object's class name, and gives each object an id.
/// A derived class implements it with KQ_DECLARE_CLASS_IDENTITY and KQ_DEFINE_CLASS_IDENTITY.
class KQCORE_EXPORT KQBase_c
{
public:
    KQBase_c() = default;
    KQBase_c(const KQBase_c&) = default;
    KQBase_c& operator=(const KQBase_c&) = default;
    virtual ~KQBase_c();

    virtual const KQstr& GetInstanceClass() const = 0;
    /// Stays 0 unless the class keeps count by calling AddInstance() and RemoveInstance().
    virtual int GetInstanceCount() const = 0;
    /// The class name, followed by the address of the complete object in decimal.
    virtual KQstr GetInstanceClassId() const = 0;

private:
    virtual void AddInstance() = 0;
    virtual void RemoveInstance() = 0;
};

/// Goes at the top of a class derived from KQBase_c or KQAppComponent_c. What follows it is private.
#define KQ_DECLARE_CLASS_IDENTITY() KQ_DECLARE_IDENTITY_MEMBERS(override)

/// The same for a root class, which introduces the operations: it leaves @p specifier empty.
#define KQ_DECLARE_IDENTITY_MEMBERS(specifier) \
public: \
    [[maybe_unused]] static const KQstr& GetClassName(); \
    [[maybe_unused]] static int GetNumInstances(); \
    virtual const KQstr& GetInstanceClass() const specifier; \
    virtual int GetInstanceCount() const specifier; \
    virtual KQstr GetInstanceClassId() const specifier; \
\
private: \
    virtual void AddInstance() specifier; \
    virtual void RemoveInstance() specifier; \
    static const KQstr m_strClassName; \
    static int m_numInstances;

// clang-format off
/// Goes into the source file of a class that has KQ_DECLARE_CLASS_IDENTITY.
#define KQ_DEFINE_CLASS_IDENTITY(Class) \
    const KQstr Class::m_strClassName(QStringLiteral(#Class)); \
    int Class::m_numInstances = 0; \
    const KQstr& Class::GetClassName() { return m_strClassName; } \
    int Class::GetNumInstances() { return m_numInstances; } \
    const KQstr& Class::GetInstanceClass() const { return m_strClassName; } \
    int Class::GetInstanceCount() const { return m_numInstances; } \
    void Class::AddInstance() { ++m_numInstances; } \
    void Class::RemoveInstance() { --m_numInstances; } \
    KQstr Class::GetInstanceClassId() const \
    { \
        return m_strClassName + QString::number(reinterpret_cast<quintptr>(dynamic_cast<const void*>(this))); \
    }
// clang-format on
