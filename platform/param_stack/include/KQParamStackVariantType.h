#pragma once

#include "KQParamStackExport.h"

#include <BRedoUndoParamStackVariantType.h>
#include <Geomkit/Aos.h>

#include <QByteArray>

class KQParamStackBase_c;

/// One value of a parameter stack. A getter of another kind than the value's gives zero or null.
///
/// The kinds, and their enumerators such as eType_Bool, are those of the script host's stacks.
class KQPARAMSTACK_EXPORT KQParamStackVariantType_c : public BRedoUndoParamStackVariantType
{
public:
    using KQVariantType_e = PType;

    /// A function that takes its arguments from a stack, and the user pointer that was stored with it.
    using Callback = void (*)(KQParamStackBase_c&, void*);

    KQParamStackVariantType_c() = default;
    KQParamStackVariantType_c(bool value) : m_eType(eType_Bool), m_bool(value) {}
    KQParamStackVariantType_c(float value) : m_eType(eType_Float), m_float(value) {}
    KQParamStackVariantType_c(int value) : m_eType(eType_Int), m_int(value) {}
    KQParamStackVariantType_c(unsigned int value) : m_eType(eType_UnsignedInt), m_unsignedInt(value) {}
    /// Keeps its own copy of @p text. Null stays null, and is distinct from the empty text.
    KQParamStackVariantType_c(const char* text) : m_eType(eType_String), m_text(text) {}
    KQParamStackVariantType_c(const Geomkit::Aos::Vector3& value) : m_eType(eType_Vector3), m_vector3(value)
    {
    }
    KQParamStackVariantType_c(const Geomkit::Aos::Vector4& value) : m_eType(eType_Vector4), m_vector4(value)
    {
    }
    KQParamStackVariantType_c(const Geomkit::Aos::Point3& value) : m_eType(eType_Point3), m_point3(value) {}
    KQParamStackVariantType_c(const Geomkit::Aos::Quat& value) : m_eType(eType_Quat), m_quat(value) {}
    KQParamStackVariantType_c(const Geomkit::Aos::Matrix3& value) : m_eType(eType_Matrix3), m_matrix3(value)
    {
    }
    KQParamStackVariantType_c(const Geomkit::Aos::Matrix4& value) : m_eType(eType_Matrix4), m_matrix4(value)
    {
    }
    /// @p user is not owned.
    KQParamStackVariantType_c(Callback callback, void* user)
        : m_eType(eType_Callback), m_pCallback(callback), m_pCallbackParam(user)
    {
    }

    KQParamStackVariantType_c(const KQParamStackVariantType_c&) = default;
    KQParamStackVariantType_c& operator=(const KQParamStackVariantType_c&) = default;
    virtual ~KQParamStackVariantType_c();

    KQVariantType_e GetType() const { return m_eType; }
    bool GetBoolean() const { return m_bool; }
    float GetFloat() const { return m_float; }
    int GetInt() const { return m_int; }
    unsigned int GetUnsignedInt() const { return m_unsignedInt; }
    /// Valid until the value is destroyed or assigned to.
    const char* GetString() const { return m_text.isNull() ? nullptr : m_text.constData(); }
    const Geomkit::Aos::Vector3& GetVector3() const { return m_vector3; }
    const Geomkit::Aos::Vector4& GetVector4() const { return m_vector4; }
    const Geomkit::Aos::Point3& GetPoint3() const { return m_point3; }
    const Geomkit::Aos::Quat& GetQuat() const { return m_quat; }
    const Geomkit::Aos::Matrix3& GetMatrix3() const { return m_matrix3; }
    const Geomkit::Aos::Matrix4& GetMatrix4() const { return m_matrix4; }
    Callback GetCallback() const { return m_pCallback; }
    void* GetCallbackParam() const { return m_pCallbackParam; }

private:
    KQVariantType_e m_eType = eType_None;
    bool m_bool = false;
    float m_float = 0;
    int m_int = 0;
    unsigned int m_unsignedInt = 0;
    QByteArray m_text;
    Geomkit::Aos::Vector3 m_vector3;
    Geomkit::Aos::Vector4 m_vector4;
    Geomkit::Aos::Point3 m_point3;
    Geomkit::Aos::Quat m_quat;
    Geomkit::Aos::Matrix3 m_matrix3;
    Geomkit::Aos::Matrix4 m_matrix4;
    Callback m_pCallback = nullptr;
    void* m_pCallbackParam = nullptr;
};
