#include "KQParamStack.h"

#include <KQErrSite.h>

namespace {

using Value = KQParamStackVariantType_c;

/// Copies the payload of @p next, if there is such a value, into @p out.
template <class T, class Payload>
bool CopyOut(const Value* next, Payload (Value::*payload)() const, T& out)
{
    if (next)
        out = (next->*payload)();
    return next != nullptr;
}

} // namespace

KQParamStackVariantType_c::~KQParamStackVariantType_c() = default;
KQParamStackFactoryBase_c::~KQParamStackFactoryBase_c() = default;
KQParamStackBase_c::~KQParamStackBase_c() = default;

KQParamStackBase_c* KQParamStackFactory_c::GetStack()
{
    return new KQParamStack_c;
}

KQParamStackBase_c* KQParamStackFactory_c::GetCallbackStack(void*)
{
    return new KQParamStack_c;
}

void KQParamStackFactory_c::ReleaseStack(KQParamStackBase_c* stack)
{
    delete stack;
}

bool KQParamStack_c::AddParameter(bool value)
{
    return AddParameterVariant(value);
}

bool KQParamStack_c::AddParameter(float value)
{
    return AddParameterVariant(value);
}

bool KQParamStack_c::AddParameter(int value)
{
    return AddParameterVariant(value);
}

bool KQParamStack_c::AddParameter(unsigned int value)
{
    return AddParameterVariant(value);
}

bool KQParamStack_c::AddParameter(const char* value)
{
    return AddParameterVariant(value);
}

bool KQParamStack_c::AddParameter(const Geomkit::Aos::Vector3& value)
{
    return AddParameterVariant(value);
}

bool KQParamStack_c::AddParameter(const Geomkit::Aos::Vector4& value)
{
    return AddParameterVariant(value);
}

bool KQParamStack_c::AddParameter(const Geomkit::Aos::Point3& value)
{
    return AddParameterVariant(value);
}

bool KQParamStack_c::AddParameter(const Geomkit::Aos::Quat& value)
{
    return AddParameterVariant(value);
}

bool KQParamStack_c::AddParameter(const Geomkit::Aos::Matrix3& value)
{
    return AddParameterVariant(value);
}

bool KQParamStack_c::AddParameter(const Geomkit::Aos::Matrix4& value)
{
    return AddParameterVariant(value);
}

bool KQParamStack_c::AddParameter(const KQstr& value)
{
    const QByteArray utf8 = value.toUtf8();
    return AddParameter(utf8.isEmpty() ? nullptr : utf8.constData());
}

bool KQParamStack_c::AddParameterVariant(const KQParamStackVariantType_c& value)
{
    return Guarded(KQ_SITE, KQErrBase_c::eOutcome_RecordOnly, [&] {
        m_vecValues.push_back(value);
        return true;
    });
}

bool KQParamStack_c::GetParameter(bool& value)
{
    return CopyOut(GetNextParameter(Value::eType_Bool), &Value::GetBoolean, value);
}

bool KQParamStack_c::GetParameter(float& value)
{
    return CopyOut(GetNextParameter(Value::eType_Float), &Value::GetFloat, value);
}

bool KQParamStack_c::GetParameter(int& value)
{
    return CopyOut(GetNextParameter(Value::eType_Int), &Value::GetInt, value);
}

bool KQParamStack_c::GetParameter(unsigned int& value)
{
    return CopyOut(GetNextParameter(Value::eType_UnsignedInt), &Value::GetUnsignedInt, value);
}

bool KQParamStack_c::GetParameter(const char*& value)
{
    return CopyOut(GetNextParameter(Value::eType_String), &Value::GetString, value);
}

bool KQParamStack_c::GetParameter(Geomkit::Aos::Vector3& value)
{
    return CopyOut(GetNextParameter(Value::eType_Vector3), &Value::GetVector3, value);
}

bool KQParamStack_c::GetParameter(Geomkit::Aos::Vector4& value)
{
    return CopyOut(GetNextParameter(Value::eType_Vector4), &Value::GetVector4, value);
}

bool KQParamStack_c::GetParameter(Geomkit::Aos::Point3& value)
{
    return CopyOut(GetNextParameter(Value::eType_Point3), &Value::GetPoint3, value);
}

bool KQParamStack_c::GetParameter(Geomkit::Aos::Quat& value)
{
    return CopyOut(GetNextParameter(Value::eType_Quat), &Value::GetQuat, value);
}

bool KQParamStack_c::GetParameter(Geomkit::Aos::Matrix3& value)
{
    return CopyOut(GetNextParameter(Value::eType_Matrix3), &Value::GetMatrix3, value);
}

bool KQParamStack_c::GetParameter(Geomkit::Aos::Matrix4& value)
{
    return CopyOut(GetNextParameter(Value::eType_Matrix4), &Value::GetMatrix4, value);
}

bool KQParamStack_c::GetParameter(KQstr& value)
{
    const char* utf8 = nullptr;
    if (!GetParameter(utf8))
        return false;
    value = g_convertFromUTF8(utf8);
    return true;
}

bool KQParamStack_c::GetParameter(KQParamStackVariantType_c::Callback& callback, void*& user)
{
    const Value* next = GetNextParameter(Value::eType_Callback);
    return CopyOut(next, &Value::GetCallback, callback) && CopyOut(next, &Value::GetCallbackParam, user);
}

bool KQParamStack_c::GetVariantParameter(KQParamStackVariantType_c& value)
{
    const Value* next = GetNextParameter();
    if (next)
        value = *next;
    return next != nullptr;
}

KQParamStackVariantType_c::KQVariantType_e KQParamStack_c::GetNextParameterType()
{
    const Value* next = PeekNextParameter();
    return next ? next->GetType() : Value::eType_None;
}

unsigned int KQParamStack_c::GetNumParameters() const
{
    return static_cast<unsigned int>(m_vecValues.size()) - m_numRead;
}

bool KQParamStack_c::Clear()
{
    m_vecValues.clear();
    m_numRead = 0;
    return true;
}

KQParamStackFactoryBase_c* KQParamStack_c::GetFactory()
{
    return &m_factory;
}

const KQParamStackVariantType_c* KQParamStack_c::PeekNextParameter() const
{
    return m_numRead < m_vecValues.size() ? &m_vecValues[m_numRead] : nullptr;
}

const KQParamStackVariantType_c* KQParamStack_c::GetNextParameter()
{
    const Value* next = PeekNextParameter();
    if (next)
        ++m_numRead;
    return next;
}

const KQParamStackVariantType_c*
KQParamStack_c::GetNextParameter(KQParamStackVariantType_c::KQVariantType_e kind)
{
    return GetNextParameterType() == kind ? GetNextParameter() : nullptr;
}
