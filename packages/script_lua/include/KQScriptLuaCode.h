#pragma once

#include "KQPkgScriptLuaExport.h"

#include <KQstr.h>

/// The script engine. The interpreter and the printed output exist once per process, however many of these
/// objects there are.
///
/// Scripts have Lua's base, coroutine, io, os, string, math and table libraries (with an `unpack` that
/// refuses a range that does not fit the stack), the constructors `vector`, `matrix` and `quaternion`, and a
/// `require` that finds Lua files through "LUA_PATH": the global, else the environment variable, else
/// "?;?.lua"; a file found there that cannot be read fails the `require` with its name and the reason. They
/// have no debug library, and cannot load native code.
class KQLUA_EXPORT KQScriptLuaCode_c
{
public:
    KQScriptLuaCode_c() = default;
    /// Closes the interpreter, and drops output that nobody has taken. Commands that finalisers call
    /// meanwhile are refused with a Lua error, and the collections that they ask for end as usual.
    virtual ~KQScriptLuaCode_c();
    Q_DISABLE_COPY_MOVE(KQScriptLuaCode_c)

    /// Creates the interpreter if there is none.
    bool Init();

    /// Runs @p parameters, directly followed by @p script, as one chunk. Globals last from run to run.
    ///
    /// On success @p result is what has been printed since the last such result. On failure, and before
    /// Init(), it says what went wrong. An exception from the host's code ends the script, also under
    /// `pcall`, and goes no further unless it is KQErrCmn_AbortingApp_c. Once memory has run out in a script,
    /// whether or not it caught the error, its garbage is collected before it ends, and a result for which
    /// there is still no memory makes the run fail as one that ran out of memory.
    ///
    /// A command may run a script of its own, whose result is only what that script prints. During a run the
    /// C library uses a decimal point on this thread, whatever the locale, and while Lua's code runs, also
    /// the character classes and cases of "C"; the host's code keeps those of its locale. A script's
    /// `os.setlocale` changes only the locale of its own Lua code, until it ends: the process's locale, that
    /// of the host's code and that of the next script stay as they are.
    bool ExecuteScript(const KQstr& script, const KQstr& name, KQstr& result, const KQstr& parameters);
};
