#pragma once

#include "KQPkgScriptLuaExport.h"

#include <BRedoUndoParamStackBase.h>
#include <BRedoUndoParamStackFactoryBase.h>
#include <KQstr.h>

class KQScriptLuaCode_c;
class KQScriptLuaParamStack_c;
struct lua_State;

/// Hands out one Lua parameter stack again and again, reset each time. So a command reads its own arguments
/// before it asks for a stack, and appends its results after its last callback.
class KQLUA_EXPORT KQScriptLuaParamStackFactory_c : public BRedoUndoParamStackFactoryBase
{
public:
    /// The stack is not owned. Null is refused.
    bool SetParameterStack(const KQScriptLuaParamStack_c* stack);

    BRedoUndoParamStackBase* getStack() override;
    BRedoUndoParamStackBase* getCallbackStack(void* user) override;
    void releaseStack(BRedoUndoParamStackBase* stack) override;

private:
    KQScriptLuaParamStack_c* m_pStack = nullptr;
};

/// The arguments and the results of the command that a script is calling. Outside such a call it is empty and
/// takes nothing.
///
/// Table arguments are flattened: `cmd(1, {2, 3}, 4)` reads as 1, 4, 2, 3. Numbers and numeric strings read
/// as each other, any value reads as a bool, and an integer is truncated toward zero. Vectors and points of
/// any size are the script's `vector`, and matrices its `matrix`, filled up with 0. Quaternions travel in
/// neither direction, and functions only from the script.
///
/// If a function that a command calls back raises an error, a `std::exception` leaves the callback. The error
/// reaches the script once the command has ended, whether or not the command catches the exception. So does
/// an error that a finaliser of the script raises while the stack turns a number into text or appends a text,
/// vector or matrix: that read or append gives false, and so does every call into the script after it.
class KQLUA_EXPORT KQScriptLuaParamStack_c : public BRedoUndoParamStackBase
{
public:
    KQScriptLuaParamStack_c();

    /// Binds the stack to the running C function of @p state, and flattens that function's arguments. Raises
    /// a Lua error if they are endless or do not fit.
    void LuaResetStack(const lua_State* state);
    /// Names the engine that the stack belongs to. Null is refused.
    bool LuaSetCode(const KQScriptLuaCode_c* code);
    const lua_State* LuaGetState() const { return m_pState; }
    /// The number of values appended since the last reset or callback.
    int LuaGetNResults() const { return m_numResults; }

    /// Goes back to the first argument, and gives up the results so far.
    void Clear() override;

    bool AddParameter(Callback callback, void* user) override;
    bool AddParameter(const Geomkit::Aos::Matrix4& value) override;
    bool AddParameter(const Geomkit::Aos::Matrix3& value) override;
    bool AddParameter(const Geomkit::Aos::Quat& value) override;
    bool AddParameter(const Geomkit::Aos::Point3& value) override;
    bool AddParameter(const Geomkit::Aos::Vector4& value) override;
    bool AddParameter(const Geomkit::Aos::Vector3& value) override;
    bool AddParameter(unsigned int value) override;
    bool AddParameter(int value) override;
    bool AddParameter(float x, float y) override;
    bool AddParameter(float value) override;
    bool AddParameter(bool value) override;
    /// An empty text becomes nil.
    virtual bool AddParameter(const KQstr& text);

    bool GetParameter(Callback& callback, void*& user) override;
    bool GetParameter(Geomkit::Aos::Matrix4& value) override;
    bool GetParameter(Geomkit::Aos::Matrix3& value) override;
    bool GetParameter(Geomkit::Aos::Quat& value) override;
    bool GetParameter(Geomkit::Aos::Point3& value) override;
    bool GetParameter(Geomkit::Aos::Vector4& value) override;
    bool GetParameter(Geomkit::Aos::Vector3& value) override;
    /// Takes the low 32 bits of any number that fits a signed 64-bit integer.
    bool GetParameter(unsigned int& value) override;
    /// Refuses a number that does not fit.
    bool GetParameter(int& value) override;
    bool GetParameter(float& value) override;
    bool GetParameter(bool& value) override;
    /// The x and y of a vector.
    virtual bool GetParameter(float& x, float& y);
    /// A failure leaves @p text empty.
    virtual bool GetParameter(KQstr& text);

    /// Every number is a float here. Nil and functions have no kind, and foreign userdata is looked past.
    BRedoUndoParamStackVariantType::PType getNextParameterType() const override;
    unsigned int getNumParameters() const override;
    BRedoUndoParamStackFactoryBase* getFactory() override;

    /// Always true.
    virtual bool IsLuaStack() const;
    /// The number of values in the call: arguments, read or not, and results.
    virtual unsigned int GetNumUnvalidatedParams() const;

protected:
    /// Moves the read position past any tables.
    void SkipTables();
    /// The callback that stands for a Lua function. @p stack must come from getCallbackStack().
    static void luaCallback(BRedoUndoParamStackBase& stack, void* user);

private:
    friend class KQScriptLuaParamStackFactory_c;

    bool AddParameter(const char* utf8) override;
    bool GetParameter(const char*& utf8) override;

    int GetTop() const;
    bool MakeRoom();
    template <class Push, class Value>
    bool Append(Push push, const Value& value);
    /// Appends what @p push makes of @p value, in a call of its own, since it allocates.
    bool AppendProtected(int (*push)(lua_State*), const void* value);
    template <class Take>
    bool Read(Take take);
    template <class Value, class Use>
    bool ReadValue(Use use);
    template <class Integer>
    bool ReadInteger(Integer& value);

    lua_State* m_pState = nullptr;
    int m_numReadIndex = 1;
    int m_numResults = 0;
    KQScriptLuaParamStackFactory_c m_factory;
};
