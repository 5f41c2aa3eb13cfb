#pragma once

#include "KQErrMgr.h"

#include <type_traits>
#include <utility>

/// The source name that a file's errors carry: its base name, unless the file defines this macro as another
/// text before its first include.
#ifndef KQ_SOURCE_NAME
#define KQ_SOURCE_NAME __FILE__
#endif

/// This line of the enclosing function. A lambda counts as the function that it stands in.
#define KQ_SITE KQ_SITE_OF(Q_FUNC_INFO)
/// This line on behalf of another operation, named like "KQApp_c::notify".
#define KQ_SITE_OF(function) KQErrSite_c(__LINE__, function, KQ_SOURCE_NAME)

/// `KQ_RAISE(prototype [, outcome [, userDetails [, debugDetails]]])` raises an error from here.
#define KQ_RAISE(...) KQ_SITE.Raise(__VA_ARGS__)
/// Raises an error from here with its default outcome and an explanation for developers.
#define KQ_RAISE_BECAUSE(prototype, debugDetails) KQ_SITE.RaiseBecause(prototype, debugDetails)

/// What a handler asks of the error manager: an outcome, and optionally texts to add to the error.
struct KQHandling_t
{
    KQHandling_t(KQErrBase_c::KQOutcome_e outcome, KQstr userText = {}, KQstr debugText = {})
        : outcome(outcome), userText(std::move(userText)), debugText(std::move(debugText))
    {
    }

    KQErrBase_c::KQOutcome_e outcome;
    KQstr userText;
    KQstr debugText;
};

/// A place in the source that reports to the error manager. Make one with KQ_SITE: it costs nothing until an
/// error needs its texts.
class KQCORE_EXPORT KQErrSite_c
{
public:
    /// Both texts must outlive the site. @p function may be a whole signature, and @p file a path.
    constexpr KQErrSite_c(unsigned int line, const char* function, const char* file)
        : m_numLine(line), m_pFunction(function), m_pFile(file)
    {
    }

    /// The qualified name of the function, such as "KQApp_c::notify".
    KQstr GetFunction() const;
    /// The file's name without its path and extension.
    KQstr GetFile() const;

    /// KQErrMgr_c::RaiseErr() from this site.
    template <class T>
    bool Raise(const T& prototype, KQErrBase_c::KQOutcome_e outcome = KQErrBase_c::eOutcome_Default,
               const KQstr& userDetails = {}, const KQstr& debugDetails = {}) const
    {
        return KQErrMgr_c::RaiseErr(prototype, m_numLine, GetFunction(), GetFile(), outcome, userDetails,
                                    debugDetails);
    }

    template <class T>
    bool RaiseBecause(const T& prototype, const KQstr& debugDetails) const
    {
        return Raise(prototype, KQErrBase_c::eOutcome_Default, {}, debugDetails);
    }

    /// KQErrMgr_c::HandleErr() from this site.
    bool Handle(const KQHandling_t& handling) const;

    /// For use inside a catch block: throws the aborting-application error on, and hands any other exception
    /// to the fitting form of KQErrMgr_c::CatchExc(). Otherwise only what the error manager throws on purpose
    /// leaves it, as in ReportSafely().
    void CatchCurrent(const KQHandling_t& handling) const;

    /// The last resort of a handler whose report has failed in turn: writes a fixed line to the standard
    /// error stream and, while the application is running, moves it to the terminating state. It allocates
    /// nothing.
    static void ReportingFailed() noexcept;

private:
    unsigned int m_numLine;
    const char* m_pFunction;
    const char* m_pFile;
};

/// Runs @p report, which reports the exception that is being handled. The errors that the error manager
/// throws on purpose pass. Anything else, such as std::bad_alloc while a text is built, ends in
/// KQErrSite_c::ReportingFailed(), so that no second exception leaves the catch block.
template <class Report>
void ReportSafely(Report&& report)
{
    try {
        report();
    } catch (const KQErrBase_c&) {
        throw;
    } catch (...) {
        KQErrSite_c::ReportingFailed();
    }
}

/// Returns the result of @p work. If that throws, reports the exception as KQErrSite_c::CatchCurrent() does
/// and returns the result of @p onFailure.
template <class Work, class OnFailure>
std::invoke_result_t<Work> Guarded(const KQErrSite_c& site, const KQHandling_t& handling, Work&& work,
                                   OnFailure&& onFailure)
{
    try {
        return work();
    } catch (...) {
        site.CatchCurrent(handling);
    }
    return onFailure();
}

/// The same for work whose failure is false or null:
/// @code
/// return Guarded(KQ_SITE, KQErrBase_c::eOutcome_Report, [&] { return Load(file); });
/// @endcode
template <class Work>
std::invoke_result_t<Work> Guarded(const KQErrSite_c& site, const KQHandling_t& handling, Work&& work)
{
    using Result = std::invoke_result_t<Work>;
    static_assert(std::is_same_v<Result, bool> || std::is_pointer_v<Result> || std::is_void_v<Result>,
                  "Say what a failure returns, with a fourth argument.");
    return Guarded(site, handling, work, [] { return Result(); });
}

/// Runs @p work and drops whatever it throws. This is for destructors, which may raise but must not throw.
template <class Work>
void WithoutThrowing(Work&& work) noexcept
{
    try {
        work();
    } catch (...) {
    }
}
