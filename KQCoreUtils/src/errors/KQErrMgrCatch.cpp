// Handling recorded errors, and turning exceptions into them.

#define KQ_SOURCE_NAME "KQExcepMgr"

#include "KQErrMgrFault.h"
#include "KQErrSite.h"

#include <QScopeGuard>

#include <ios>
#include <stdexcept>
#include <typeinfo>

namespace {

using KQOutcome_e = KQErrBase_c::KQOutcome_e;

constexpr const char* catchFailed = "Could not process caught exception.";

/// Records an exception that was caught, without throwing it anew.
template <class Error>
void RecordCaught(const Error& prototype, KQOutcome_e outcome, const KQstr& userText, const KQstr& debugText)
{
    // Raise() also processes the prototype's outcome. With throws off, a throw bit in it has no
    // effect, and the caller's outcome can be applied afterwards.
    KQErrMgr_c::SetEnableThrows(false);
    // Turns throws on again on leaving, also when Raise() itself leaves by an exception, as it can
    // through AbortApp().
    const auto enableThrows = qScopeGuard([] { KQErrMgr_c::SetEnableThrows(true); });
    KQ_SITE_OF("KQErrMgr_c::CatchExc").Raise(prototype, outcome, userText, debugText);
}

// Matches classes derived from the type as well. The cast is made on pointers, so a mismatch gives
// null and not a std::bad_cast.
template <class Type>
bool Is(const std::exception& exception)
{
    return dynamic_cast<const Type*>(&exception) != nullptr;
}

// Picks the prototype by the exception's dynamic type. Derived types count as their base, so
// std::bad_array_new_length is recorded as a bad allocation. A plain std::runtime_error or
// std::logic_error matches no test and is recorded as unspecified.
void RecordStandardException(const std::exception& e, const KQstr& userText, const KQstr& debugText)
{
    const auto record = [&](const auto& prototype) {
        RecordCaught(prototype, KQErrBase_c::eOutcome_Default, userText, debugText);
    };
    // clang-format off
    if (Is<std::domain_error>(e))      return record(g_errStd_DomainError);
    if (Is<std::invalid_argument>(e))  return record(g_errStd_InvalidArgument);
    if (Is<std::length_error>(e))      return record(g_errStd_LengthError);
    if (Is<std::out_of_range>(e))      return record(g_errStd_OutOfRange);
    if (Is<std::range_error>(e))       return record(g_errStd_RangeError);
    if (Is<std::underflow_error>(e))   return record(g_errStd_UnderflowError);
    if (Is<std::overflow_error>(e))    return record(g_errStd_OverflowError);
    if (Is<std::bad_alloc>(e))         return record(g_errStd_BadAlloc);
    if (Is<std::bad_cast>(e))          return record(g_errStd_BadCast);
    if (Is<std::bad_exception>(e))     return record(g_errStd_BadException);
    if (Is<std::bad_typeid>(e))        return record(g_errStd_BadTypeId);
    if (Is<std::ios_base::failure>(e)) return record(g_errStd_IosBaseFailure);
    // clang-format on
    record(g_errStd_Unspecified);
}

// Does nothing if no error is recorded; callers find that out through RequireRecordedError().
void AddToNewestError(const KQstr& userText, const KQstr& debugText)
{
    if (KQErrBase_c* error = KQErrMgr_c::GetCurrErr()) {
        error->AddUserDetails(userText);
        error->AddDebugDetails(debugText);
    }
}

/// Tells whether an error is recorded, and raises an error of its own from @p site if none is.
bool RequireRecordedError(const KQErrSite_c& site, const KQstr& userText, const KQstr& debugText)
{
    if (KQErrMgr_c::GetCurrErr())
        return true;
    site.Raise(g_errCmn_NoErrRaised, KQErrBase_c::eOutcome_Default, userText, debugText);
    return false;
}

// Needs a recorded error if the outcome is the default one, since the current error is used
// without a null test. The callers check with RequireRecordedError() first.
KQOutcome_e ResolveForNewestError(KQOutcome_e outcome)
{
    return outcome == KQErrBase_c::eOutcome_Default ? KQErrMgr_c::GetCurrErr()->GetDfltOutcome() : outcome;
}

} // namespace

// Notes on the newest error that it was handled, and where, and then processes the outcome. If
// there is no error to handle, it raises one that says so and returns false.
bool KQErrMgr_c::HandleErr(unsigned int line, const KQstr& site, const KQstr& file, KQOutcome_e outcome,
                           const KQstr& userText, const KQstr& debugText)
{
    // The outcome is tested first, so a call that is not permitted raises nothing, even with no
    // error recorded.
    if (!IsPermittedOutcome(outcome) || !RequireRecordedError(KQ_SITE, userText, debugText))
        return false;

    const bool added = RunOrAbort("Could not handle error.", [&] {
        AddToNewestError(QObject::tr("Handled error. ") + userText,
                         "Handled in-house error (derived off KQErrBase_c). " + debugText
                             + DescribeSite("Error handled", line, site, file));
    });
    // The texts are already part of the error, so empty ones are passed on; otherwise Throw()
    // would add them a second time. The default outcome now means that of the error being handled.
    return added && ProcessOutcome(ResolveForNewestError(outcome), {}, {});
}

// Brings a caught exception into the error sequence and then processes the caller's outcome. An
// in-house exception extends the newest error with the details of the catch, while another
// standard exception is recorded as a new error.
bool KQErrMgr_c::CatchExc(std::exception& exception, unsigned int line, const KQstr& site, const KQstr& file,
                          KQOutcome_e outcome, const KQstr& userText, const KQstr& debugText)
{
    if (!IsPermittedOutcome(outcome))
        return false;

    // Declared outside the block, because RequireRecordedError() needs the same texts after it.
    KQstr user, debug;
    const bool recorded = RunOrAbort(catchFailed, [&] {
        user = QObject::tr("Caught exception. ") + userText;
        debug = debugText + DescribeSite(QObject::tr("Caught exception"), line, site, file);
        // Tested before the standard types, since an in-house error is a std::exception too and
        // would otherwise be recorded a second time, as unspecified.
        if (Is<KQErrBase_c>(exception)) {
            debug = "Caught in-house exception (derived off KQExcBase_c). " + debug;
            AddToNewestError(user, debug);
        } else {
            // The text of what() is kept here because the recorded error is a copy of a prototype
            // and not of the exception.
            debug = "Caught std::exception: '" + KQstr(exception.what()) + "'. " + debug;
            RecordStandardException(exception, user, debug);
        }
    });
    // An in-house exception can arrive after Clear() has emptied the sequence. Its details were
    // then added to nothing, so an error that carries them is raised in its place and the result
    // is false.
    return recorded && RequireRecordedError(KQ_SITE, user, debug)
           && ProcessOutcome(ResolveForNewestError(outcome), {}, {});
}

// For an exception of unknown type there is no object to examine, so a serious, unspecified error
// is recorded in its place. The details of the catch are the one description it has.
bool KQErrMgr_c::CatchExc(unsigned int line, const KQstr& site, const KQstr& file, KQOutcome_e outcome,
                          const KQstr& userText, const KQstr& debugText)
{
    if (!IsPermittedOutcome(outcome))
        return false;

    KQstr user, debug;
    const bool recorded = RunOrAbort(catchFailed, [&] {
        user = QObject::tr("Caught exception. ") + userText;
        debug = "Caught unknown exception. " + debugText
                + DescribeSite(QObject::tr("Caught exception"), line, site, file);
        // Only recorded here: processing the error's own outcome now would end the application before the
        // caller's outcome had its turn.
        RecordCaught(g_errCmn_UnspecifiedSerious, KQErrBase_c::eOutcome_RecordOnly, user, debug);
    });
    // The default outcome is the prototype's, as for any raise, not the record-only one used above.
    const KQOutcome_e applied =
        outcome == KQErrBase_c::eOutcome_Default ? g_errCmn_UnspecifiedSerious.GetDfltOutcome() : outcome;
    return recorded && RequireRecordedError(KQ_SITE, user, debug)
           && ProcessOutcome(applied, userText, debugText);
}

// Has the signature of a translator for _set_se_translator(), with which the Windows runtime hands
// over a structured exception by its code. The code selects a prototype, and raising it turns the
// fault into an in-house error.
void KQErrMgr_c::TranslateSEH(unsigned int code, _EXCEPTION_POINTERS*)
{
    // A fault during reporting is not raised as an error, as that would lead back into the
    // reporting that failed. The application is aborted instead, unless an abort has already
    // begun, in which case the fault is ignored here.
    if (m_bFailedDuringReport) {
        if (!m_bStartedAbortProcess)
            AbortAfterFault("Could not handle SEH exception due to fault a fault in error handling system.");
        return;
    }

    // Generic, because the prototypes have different types. All cases share the one site and
    // reason text.
    const auto raise = [site = KQ_SITE](const auto& prototype) {
        site.RaiseBecause(prototype, "SEH exception thrown from unspecified source.");
    };
    // clang-format off
    switch (code) {
    case 0x80000001: return raise(g_errSEH_GuardPageViolation);
    case 0x80000002: return raise(g_errSEH_DatatypeMisalignment);
    case 0xC0000005: return raise(g_errSEH_AccessViolation);
    case 0xC0000006: return raise(g_errSEH_InPageError);
    case 0xC0000008: return raise(g_errSEH_InvalidHandle);
    case 0xC0000017: return raise(g_errSEH_NoMemory);
    case 0xC000001D: return raise(g_errSEH_IllegalInstruction);
    case 0xC0000025: return raise(g_errSEH_NonContinuableExcep);
    case 0xC0000026: return raise(g_errSEH_InvalidDisposition);
    case 0xC000008C: return raise(g_errSEH_ArrayBoundsExceeded);
    case 0xC000008D: return raise(g_errSEH_FloatDenormalOperand);
    case 0xC000008E: return raise(g_errSEH_FloatDivideByZero);
    case 0xC000008F: return raise(g_errSEH_FloatInexactResult);
    case 0xC0000090: return raise(g_errSEH_FloatInvalidOp);
    case 0xC0000091: return raise(g_errSEH_FloatOverflow);
    case 0xC0000093: return raise(g_errSEH_FloatUnderflow);
    case 0xC0000094: return raise(g_errSEH_IntegerDivideByZero);
    case 0xC0000095: return raise(g_errSEH_IntegerOverflow);
    case 0xC00000FD: return raise(g_errSEH_StackOverflow);
    case 0xC00002B4: return raise(g_errSEH_FloatMultipleFaults);
    case 0xC00002B5: return raise(g_errSEH_FloatMultipleTraps);
    // Takes the codes not listed above: 0x80000003, a breakpoint, is raised as unspecified.
    default:         return raise(g_errSEH_Unspecified);
    }
    // clang-format on
}
