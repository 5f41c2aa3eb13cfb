#pragma once

#include "KQSingleton.h"

#include <map>
#include <vector>

/// The process's command line, for any code to ask. The host fills it once, with InitInstance().
///
/// An argument "name=value" is known by its name, any other by its own text, which is also its value. Names
/// match without regard to case, and the first of several arguments with one name holds.
///
/// The host creates the instance with CreateInstance(), which needs no application object; GetInstance() is
/// null before that.
class KQCORE_EXPORT KQCliCache_c
{
    KQ_DECLARE_PLAIN_SINGLETON(KQCliCache_c)

public:
    /// Replaces the arguments by those given, which are in the local encoding. Returns true.
    bool InitInstance(int argc, char** argv);

    /// These two give GetArgumentNotFound() for an absent argument.
    KQstr GetArgument(const KQstr& name) const;
    /// The whole argument at a position. The program's path is at 0.
    KQstr GetArgument(unsigned int index) const;
    /// The path that the program was started by, or else the one that the application object knows.
    KQstr GetArgumentAppPath() const;
    bool HasArgument(const KQstr& name) const;
    /// Whether the argument's value is exactly "true".
    bool IsArgument(const KQstr& name) const;

    /// An empty text.
    const KQstr& GetArgumentNotFound() const { return KQstr::KQEmpty; }
    /// The "name=value" arguments of every InitInstance() so far, each followed by a blank.
    const KQstr& GetCmdLine() const { return m_strCmdLine; }

private:
    KQCliCache_c() = default;
    ~KQCliCache_c() = default;
    Q_DISABLE_COPY_MOVE(KQCliCache_c)

    void AddArgument(const KQstr& argument, bool isFirst);
    void AddValue(const KQstr& name, const KQstr& value);

    std::map<KQstr, KQstr> m_mapArgs;
    std::vector<KQstr> m_vecArgs;
    KQstr m_strCmdLine;
};

/// A base for components that validate arguments: it carries their last complaint, and reports nothing.
class KQCORE_EXPORT KQCliCompBase_c
{
public:
    KQCliCompBase_c() = default;
    KQCliCompBase_c(const KQCliCompBase_c&) = default;
    KQCliCompBase_c& operator=(const KQCliCompBase_c&) = default;
    virtual ~KQCliCompBase_c() = 0;

    bool GetHaveCliError() const { return m_bHaveCliError; }
    const KQstr& GetCliError() const { return m_strCliError; }

protected:
    void SetCliError(const KQstr& error);
    void ResetCliError();

private:
    KQstr m_strCliError;
    bool m_bHaveCliError = false;
};
