#pragma once

// The interpreter of the process, and the only two ways across the border between the host and Lua.
//
// Lua's errors are C++ exceptions, and its protected calls swallow every exception that reaches them. So
// neither side may see what the other throws: a handler of the host would swallow a Lua error and leave the
// interpreter in the middle of a call, and Lua would swallow the aborting-application error.

#include <KQErrFamilies.h>

#include <locale.h>
#include <lua.hpp>

#include <functional>
#include <stdexcept>

namespace KQLua {

/// Creates a bare interpreter, and tells whether that worked.
bool Open();
bool IsOpen();
/// Closes the interpreter, whose finalisers run meanwhile; IsOpen() is false from the start.
void Close();
/// Gives the open interpreter what HostCall_c needs. Runs inside CallLua().
void PrepareHostCalls(lua_State* state);

/// The status of work that an exception of the host has ended. Lua's own are all different.
constexpr int hostFailedStatus = 100;

struct Outcome_t
{
    int status = 0;  ///< That of `lua_pcall`, or hostFailedStatus.
    KQstr errorText; ///< Empty if the error value has no text form.
};

/// Runs @p work in the open interpreter, protected and on an empty Lua stack, which it need not tidy up.
/// Throws the aborting-application error on if the host threw it meanwhile.
Outcome_t CallLua(const std::function<void(lua_State*)>& work);

/// The `os.setlocale` of scripts. It works as Lua's, but on the locale that Lua has on this thread, which
/// lasts until the script ends; the process's locale, and that of the host's code, stay as they are.
int SetLocale(lua_State* state);

/// Raises a Lua error that carries @p text.
[[noreturn]] void RaiseError(lua_State* state, const QString& text);

/// Raises a Lua error if the host has thrown an exception during the innermost CallLua(). Whatever catches
/// Lua errors for a script calls this next.
void EndScriptIfHostFailed(lua_State* state);

/// Leaves the host's code after an error in a Lua function that it has called back.
class CallbackError_c : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// A call from one of our C functions into the host's code.
///
/// A Lua error may come from any call into Lua that can allocate, since a finaliser may run then, and it
/// must not cross the host's code, whose handlers would swallow it. So the host's code calls into Lua only
/// through CallBack() and Protect(), which keep the first error and raise it once the host's code has
/// returned. While the host's code runs, the C library has the character classes of the host's locale.
class HostCall_c
{
public:
    /// Runs @p work, which must raise no Lua error itself, and raises one afterwards if it failed.
    template <class Work>
    static void Run(lua_State* state, Work&& work)
    {
        EndScriptIfHostFailed(state);
        HostCall_c call(state);
        try {
            work();
        } catch (...) {
            KeepCurrentException();
        }
        call.RaiseFailure();
    }

    /// The Lua thread that waits for the host, or null if no call is in progress.
    static lua_State* GetWaitingState() { return m_pInnermost ? m_pInnermost->m_pState : nullptr; }

    /// From within Run(): calls and pops the function that lies under @p numArguments values on the stack of
    /// the waiting thread. Throws CallbackError_c if it fails, or an earlier call into Lua did.
    static void CallBack(int numArguments);

    /// From within Run(): calls @p function protected on @p state, which must be the waiting thread, with
    /// the @p numArguments values on top as its arguments, and puts its @p numResults results in their
    /// place. False if it failed, or an earlier call into Lua did; the arguments are gone then.
    static bool Protect(lua_State* state, lua_CFunction function, int numArguments, int numResults);

    /// From within Run(): makes room for @p numSlots more values on @p state, which must be the waiting
    /// thread, and for a Protect() with one argument after them. False if the stack cannot grow so far.
    static bool MakeRoom(lua_State* state, int numSlots)
    {
        // Every append of a command comes here, and mostly finds the room that Run() has made.
        const bool roomy = m_pInnermost && m_pInnermost->m_pState == state
                           && lua_gettop(state) + numSlots <= m_pInnermost->m_numRoomTop;
        return roomy || GrowStack(state, numSlots);
    }

private:
    explicit HostCall_c(lua_State* state);
    ~HostCall_c();
    Q_DISABLE_COPY_MOVE(HostCall_c)

    friend int SetLocale(lua_State* state);
    /// Has every call in progress give Lua its locale back when it returns.
    static void AfterLuaLocaleChanged();
    static void KeepCurrentException();
    static bool GrowStack(lua_State* state, int numSlots);
    /// Calls the function under @p numArguments values protected, and keeps its error if it fails.
    static bool CallProtected(int numArguments, int numResults);
    void RaiseFailure();

    static HostCall_c* m_pInnermost;

    HostCall_c* m_pOuter;
    lua_State* m_pState;
    /// The stack of m_pState has room for values up to this index, and for a Protect() above them.
    int m_numRoomTop;
    /// Where the first error of a failed call into Lua waits: this call's own slot of the kept errors.
    int m_numErrorSlot;
    /// A call into Lua has failed; its error value waits in the slot.
    bool m_bFailed = false;
    /// Whether Lua's locale is to be set again when the call returns: since the call has given the host's
    /// code its own, or a callback has changed Lua's.
    bool m_bSwitchedLocale;
};

} // namespace KQLua
