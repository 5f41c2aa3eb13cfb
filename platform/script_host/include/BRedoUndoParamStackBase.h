#pragma once

#include "BRedoUndoParamStackVariantType.h"

#include <Geomkit/Aos.h>

class BRedoUndoParamStackFactoryBase;

/// Carries a command's arguments in and its results out. Values are read in the order in which they came.
class BRedoUndoParamStackBase
{
public:
    /// A function of the command's caller, which comes with a user pointer. To call it:
    /// @code
    /// if (BRedoUndoParamStackBase* arguments = stack->getFactory()->getCallbackStack(user)) {
    ///     arguments->AddParameter(42);
    ///     callback(*arguments, user);
    ///     stack->getFactory()->releaseStack(arguments);
    /// }
    /// @endcode
    using Callback = void (*)(BRedoUndoParamStackBase&, void*);

    virtual ~BRedoUndoParamStackBase() = default;

    virtual void Clear() = 0;

    /// These append a value. They give false if there is no room, or the stack cannot hold its kind.
    virtual bool AddParameter(Callback callback, void* user) = 0;
    virtual bool AddParameter(const Geomkit::Aos::Matrix4& value) = 0;
    virtual bool AddParameter(const Geomkit::Aos::Matrix3& value) = 0;
    virtual bool AddParameter(const Geomkit::Aos::Quat& value) = 0;
    virtual bool AddParameter(const Geomkit::Aos::Point3& value) = 0;
    virtual bool AddParameter(const Geomkit::Aos::Vector4& value) = 0;
    virtual bool AddParameter(const Geomkit::Aos::Vector3& value) = 0;
    virtual bool AddParameter(const char* utf8) = 0;
    virtual bool AddParameter(unsigned int value) = 0;
    virtual bool AddParameter(int value) = 0;
    virtual bool AddParameter(float x, float y) = 0;
    virtual bool AddParameter(float value) = 0;
    virtual bool AddParameter(bool value) = 0;

    /// These read the next value. They give false, and do not move on, if it is missing or of another kind.
    virtual bool GetParameter(Callback& callback, void*& user) = 0;
    virtual bool GetParameter(Geomkit::Aos::Matrix4& value) = 0;
    virtual bool GetParameter(Geomkit::Aos::Matrix3& value) = 0;
    virtual bool GetParameter(Geomkit::Aos::Quat& value) = 0;
    virtual bool GetParameter(Geomkit::Aos::Point3& value) = 0;
    virtual bool GetParameter(Geomkit::Aos::Vector4& value) = 0;
    virtual bool GetParameter(Geomkit::Aos::Vector3& value) = 0;
    /// The text belongs to the stack, and lasts until the command returns.
    virtual bool GetParameter(const char*& utf8) = 0;
    virtual bool GetParameter(unsigned int& value) = 0;
    virtual bool GetParameter(int& value) = 0;
    virtual bool GetParameter(float& value) = 0;
    virtual bool GetParameter(bool& value) = 0;

    virtual BRedoUndoParamStackVariantType::PType getNextParameterType() const = 0;
    /// The number of values that have not been read.
    virtual unsigned int getNumParameters() const = 0;
    /// The stack keeps ownership.
    virtual BRedoUndoParamStackFactoryBase* getFactory() = 0;
};
