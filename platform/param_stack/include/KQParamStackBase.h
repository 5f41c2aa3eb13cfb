#pragma once

#include "KQParamStackVariantType.h"

#include <KQstr.h>

/// A source of parameter stacks.
class KQPARAMSTACK_EXPORT KQParamStackFactoryBase_c
{
public:
    KQParamStackFactoryBase_c() = default;
    KQParamStackFactoryBase_c(const KQParamStackFactoryBase_c&) = default;
    KQParamStackFactoryBase_c& operator=(const KQParamStackFactoryBase_c&) = default;
    virtual ~KQParamStackFactoryBase_c();

    /// A new, empty stack, which the caller gives back with ReleaseStack().
    virtual KQParamStackBase_c* GetStack() = 0;
    /// The same, for the arguments of the callback that was stored with @p user.
    virtual KQParamStackBase_c* GetCallbackStack(void* user) = 0;
    /// Null is ignored.
    virtual void ReleaseStack(KQParamStackBase_c* stack) = 0;
};

/// A list of typed arguments. Despite the name, values are read back first in, first out.
class KQPARAMSTACK_EXPORT KQParamStackBase_c
{
public:
    KQParamStackBase_c() = default;
    KQParamStackBase_c(const KQParamStackBase_c&) = default;
    KQParamStackBase_c& operator=(const KQParamStackBase_c&) = default;
    virtual ~KQParamStackBase_c();

    /// These append a copy of the value behind those still unread. False means that memory ran out.
    virtual bool AddParameter(bool value) = 0;
    virtual bool AddParameter(float value) = 0;
    virtual bool AddParameter(int value) = 0;
    virtual bool AddParameter(unsigned int value) = 0;
    virtual bool AddParameter(const char* value) = 0;
    virtual bool AddParameter(const Geomkit::Aos::Vector3& value) = 0;
    virtual bool AddParameter(const Geomkit::Aos::Vector4& value) = 0;
    virtual bool AddParameter(const Geomkit::Aos::Point3& value) = 0;
    virtual bool AddParameter(const Geomkit::Aos::Quat& value) = 0;
    virtual bool AddParameter(const Geomkit::Aos::Matrix3& value) = 0;
    virtual bool AddParameter(const Geomkit::Aos::Matrix4& value) = 0;
    /// Appends a string of UTF-8 bytes, which is null for the empty text.
    virtual bool AddParameter(const KQstr& value) = 0;

    /// These read the next value. If it has another kind, or none is left, they give false, consume nothing
    /// and leave the argument alone. A `const char*` stays valid as long as the stack holds the value.
    virtual bool GetParameter(bool& value) = 0;
    virtual bool GetParameter(float& value) = 0;
    virtual bool GetParameter(int& value) = 0;
    virtual bool GetParameter(unsigned int& value) = 0;
    virtual bool GetParameter(const char*& value) = 0;
    virtual bool GetParameter(Geomkit::Aos::Vector3& value) = 0;
    virtual bool GetParameter(Geomkit::Aos::Vector4& value) = 0;
    virtual bool GetParameter(Geomkit::Aos::Point3& value) = 0;
    virtual bool GetParameter(Geomkit::Aos::Quat& value) = 0;
    virtual bool GetParameter(Geomkit::Aos::Matrix3& value) = 0;
    virtual bool GetParameter(Geomkit::Aos::Matrix4& value) = 0;
    /// Reads a string as UTF-8.
    virtual bool GetParameter(KQstr& value) = 0;
    virtual bool GetParameter(KQParamStackVariantType_c::Callback& callback, void*& user) = 0;
    /// Reads the next value whatever its kind.
    virtual bool GetVariantParameter(KQParamStackVariantType_c& value) = 0;

    /// Gives eType_None when no value is left.
    virtual KQParamStackVariantType_c::KQVariantType_e GetNextParameterType() = 0;
    /// The number of values not yet read.
    virtual unsigned int GetNumParameters() const = 0;
    /// Removes every value, read or not.
    virtual bool Clear() = 0;
    /// A factory of stacks like this one, which lives as long as this stack.
    virtual KQParamStackFactoryBase_c* GetFactory() = 0;
};
