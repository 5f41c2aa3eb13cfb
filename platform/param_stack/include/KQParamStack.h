#pragma once

#include "KQParamStackBase.h"

#include <vector>

/// Makes KQParamStack_c objects.
class KQPARAMSTACK_EXPORT KQParamStackFactory_c : public KQParamStackFactoryBase_c
{
public:
    KQParamStackBase_c* GetStack() override;
    KQParamStackBase_c* GetCallbackStack(void* user) override;
    void ReleaseStack(KQParamStackBase_c* stack) override;
};

/// The framework's parameter stack. A copy has values of its own, and goes on reading where the original
/// stood.
class KQPARAMSTACK_EXPORT KQParamStack_c : public KQParamStackBase_c
{
public:
    KQParamStack_c() = default;
    // Declared so that a move copies: one that took the values would leave the read index beyond the end.
    KQParamStack_c(const KQParamStack_c&) = default;
    KQParamStack_c& operator=(const KQParamStack_c&) = default;

    bool AddParameter(bool value) override;
    bool AddParameter(float value) override;
    bool AddParameter(int value) override;
    bool AddParameter(unsigned int value) override;
    bool AddParameter(const char* value) override;
    bool AddParameter(const Geomkit::Aos::Vector3& value) override;
    bool AddParameter(const Geomkit::Aos::Vector4& value) override;
    bool AddParameter(const Geomkit::Aos::Point3& value) override;
    bool AddParameter(const Geomkit::Aos::Quat& value) override;
    bool AddParameter(const Geomkit::Aos::Matrix3& value) override;
    bool AddParameter(const Geomkit::Aos::Matrix4& value) override;
    bool AddParameter(const KQstr& value) override;
    /// Appends a value of any kind, a callback included. A failure is recorded with the error manager.
    bool AddParameterVariant(const KQParamStackVariantType_c& value);

    bool GetParameter(bool& value) override;
    bool GetParameter(float& value) override;
    bool GetParameter(int& value) override;
    bool GetParameter(unsigned int& value) override;
    bool GetParameter(const char*& value) override;
    bool GetParameter(Geomkit::Aos::Vector3& value) override;
    bool GetParameter(Geomkit::Aos::Vector4& value) override;
    bool GetParameter(Geomkit::Aos::Point3& value) override;
    bool GetParameter(Geomkit::Aos::Quat& value) override;
    bool GetParameter(Geomkit::Aos::Matrix3& value) override;
    bool GetParameter(Geomkit::Aos::Matrix4& value) override;
    bool GetParameter(KQstr& value) override;
    bool GetParameter(KQParamStackVariantType_c::Callback& callback, void*& user) override;
    bool GetVariantParameter(KQParamStackVariantType_c& value) override;

    KQParamStackVariantType_c::KQVariantType_e GetNextParameterType() override;
    unsigned int GetNumParameters() const override;
    bool Clear() override;
    KQParamStackFactoryBase_c* GetFactory() override;

protected:
    /// The next value, or null when none is left. The pointer is valid until values are added or cleared.
    const KQParamStackVariantType_c* PeekNextParameter() const;
    /// The same, and the value counts as read.
    const KQParamStackVariantType_c* GetNextParameter();
    /// The same if the next value is of @p kind; otherwise null, and it stays unread.
    const KQParamStackVariantType_c* GetNextParameter(KQParamStackVariantType_c::KQVariantType_e kind);

private:
    KQParamStackFactory_c m_factory;
    std::vector<KQParamStackVariantType_c> m_vecValues;
    unsigned int m_numRead = 0;
};
