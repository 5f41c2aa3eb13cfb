#pragma once

#include "KQErrBase.h"

// The errors that every library and every host may raise. Each row gives a family, a condition, the default
// outcome, the user text and the debug text. The row (Cmn, StrEmpty, ...) stands for the class
// KQErrCmn_StrEmpty_c and its prototype g_errCmn_StrEmpty.

/// Common conditions.
KQ_DECLARE_ERROR_FAMILY(KQCORE_EXPORT, KQErrCmn_c)
/// Exceptions of the standard library, as KQErrMgr_c::CatchExc() records them.
KQ_DECLARE_ERROR_FAMILY(KQCORE_EXPORT, KQErrStd_c)
/// Windows structured exceptions, as KQErrMgr_c::TranslateSEH() records them.
KQ_DECLARE_ERROR_FAMILY(KQCORE_EXPORT, KQErrSEH_c)

// clang-format off
#define KQ_SHARED_ERRORS(ROW) \
    ROW(Cmn, StrEmpty, Report, "String is empty.", "") \
    ROW(Cmn, StrInvalid, Report, "String is invalid.", "") \
    ROW(Cmn, NumInvalid, Report, "Numeric value is invalid.", "") \
    ROW(Cmn, NumBelowMin, Report, "Numeric value is lower than permitted minimum.", "") \
    ROW(Cmn, NumAboveMax, Report, "Numeric value is greater than permitted maximum.", "") \
    ROW(Cmn, FileCannotRead, Report, "No permission to access file.", "") \
    ROW(Cmn, FileCannotWrite, Report, "Attempting to write to read-only file.", "") \
    ROW(Cmn, FileAWOL, Report, "File does not exist.", "") \
    ROW(Cmn, DirCannotRead, Report, "No permission to access directory.", "") \
    ROW(Cmn, DirCannotWrite, Report, "Attempting to write to read-only directory.", "") \
    ROW(Cmn, DirAWOL, Report, "Directory does not exist.", "") \
    ROW(Cmn, NoErrRaised, RecordAndThrow, "Internal error.", "Error system failure: no errors were raised.") \
    ROW(Cmn, AbortingApp, RecordAndThrow, "Aborting the application.", "") \
    ROW(Cmn, FnNotImplemented, RecordAndThrow, "Internal error.", "Function has not been implemented.") \
    ROW(Cmn, BadAlloc, RecordAndThrow, "Internal error.", \
        "Could not construct object. (Memory allocation failure?)") \
    ROW(Cmn, DerefNullPtr, RecordAndThrow, "Internal error.", "Attempting to dereference a null pointer.") \
    ROW(Cmn, SupportedUnhandled, RecordAndThrow, "Internal error.", \
        "Caught in-house exception, but was not properly handled.") \
    ROW(Cmn, ContainerItrFailure, RecordAndThrow, "Internal error.", "An iterator for a container is bad.") \
    ROW(Cmn, SwitchUnknownCase, RecordAndThrow, "Internal error.", \
        "Unmanaged (i.e. 'default') case in switch statement.") \
    ROW(Cmn, PassedEmptyStr, RecordAndThrow, "Internal error.", "Function was incorrectly passed an empty string.") \
    ROW(Cmn, PassedNullPtr, RecordAndThrow, "Internal error.", "Function was incorrectly passed a null pointer.") \
    ROW(Cmn, PassedInvalidEnum, RecordAndThrow, "Internal error.", \
        "Function was passed an invalid enumeration value.") \
    ROW(Cmn, PassedInvalidArg, RecordAndThrow, "Internal error.", "Function was passed invalid parameter(s).") \
    ROW(Cmn, SingCopy, RecordAndThrow, "Internal error.", "Attempting to copy a singleton.") \
    ROW(Cmn, SingCreatedAlready, RecordAndThrow, "Internal error.", "Attempting to recreate a singleton.") \
    ROW(Cmn, SingFailedToCreate, RecordAndThrow, "Internal error.", "Failed to instantiate singleton.") \
    ROW(Cmn, SingNoInstance, RecordAndThrow, "Internal error.", "No singleton instance.") \
    ROW(Cmn, SingNothingToDestroy, RecordAndThrow, "Internal error.", \
        "Attempting to destroy a non-existant singleton.") \
    ROW(Cmn, SingCreationNoApp, RecordAndThrow, "Internal error.", \
        "Attempting to create a singleton when there is no application.") \
    ROW(Cmn, SingDestructionNoApp, RecordAndThrow, "Internal error.", \
        "Attempting to destroy a singleton when there is no application.") \
    ROW(Cmn, SingMemoryLeak, RecordAndThrow, "Internal error.", "Did not destroy singleton, causing memory leak.") \
    ROW(Cmn, NoExcepToHandle, RecordAndThrow, "Internal error.", \
        "Attempting to handle the current exception, but no exceptions are registered.") \
    ROW(Cmn, UnspecifiedMild, RecordOnly, \
        "An unspecified non-serious error has occurred. Application advised to continue.", "") \
    ROW(Cmn, UnspecifiedSerious, ReportAndTerminate, \
        "An unspecified serious error has occurred. Application advised to terminate.", "") \
    ROW(Cmn, QtSignalSlotConnectFailure, RecordAndThrow, "Internal error.", "Qt signal slot connect() fn failed.") \
    ROW(Cmn, QtSignalSlotDisconnectFailure, RecordAndThrow, "Internal error.", \
        "Qt signal slot disconnect() fn failed.") \
    \
    ROW(Std, DomainError, RecordAndThrow, "Internal error.", "Domain error (std::domain_error).") \
    ROW(Std, InvalidArgument, RecordAndThrow, "Internal error.", \
        "Invalid function argument (std::invalid_argument).") \
    ROW(Std, LengthError, RecordAndThrow, "Internal error.", \
        "Constructing an object above its permitted size (std::length_error).") \
    ROW(Std, OutOfRange, RecordAndThrow, "Argument value not within specified range", \
        "Argument value not within specified range (std::out_of_range).") \
    ROW(Std, RangeError, RecordAndThrow, "Internal error.", "Internal computation range error (std::range_error).") \
    ROW(Std, UnderflowError, RecordAndThrow, "Arithmetic underflow error.", \
        "Arithmetic underflow (std::underflow_error).") \
    ROW(Std, OverflowError, RecordAndThrow, "Arithmetic overflow error.", \
        "Arithmetic overflow (std::overflow_error).") \
    ROW(Std, BadAlloc, RecordAndThrow, "Internal error.", "Allocation error when calling new (std::bad_alloc).") \
    ROW(Std, BadCast, RecordAndThrow, "Internal error.", "Invalid dynamic_cast expression (std::bad_cast).") \
    ROW(Std, BadException, RecordAndThrow, "Internal error.", \
        "Exception not listed in function's exception specification (std::bad_exception).") \
    ROW(Std, BadTypeId, RecordAndThrow, "Internal error.", \
        "Using null pointer in a typeid expression (std::bad_typeid).") \
    ROW(Std, IosBaseFailure, RecordAndThrow, "I/O failure.", "I/O failure (std::ios_base::failure).") \
    ROW(Std, Unspecified, RecordAndThrow, "Internal error.", \
        "An unspecified std error has occurred. An exception has been thrown.") \
    \
    ROW(SEH, GuardPageViolation, RecordAndThrow, "Internal error.", \
        "STATUS_GUARD_PAGE_VIOLATION error reported by Win32 library.") \
    ROW(SEH, DatatypeMisalignment, RecordAndThrow, "Internal error.", \
        "STATUS_DATATYPE_MISALIGNMENT error reported by Win32 library.") \
    ROW(SEH, AccessViolation, RecordAndThrow, "Internal error.", \
        "STATUS_ACCESS_VIOLATION error reported by Win32 library.") \
    ROW(SEH, InPageError, RecordAndThrow, "Internal error.", \
        "STATUS_IN_PAGE_ERROR error reported by Win32 library.") \
    ROW(SEH, InvalidHandle, RecordAndThrow, "Internal error.", \
        "STATUS_INVALID_HANDLE error reported by Win32 library.") \
    ROW(SEH, NoMemory, RecordAndThrow, "Internal error.", "STATUS_NO_MEMORY error reported by Win32 library.") \
    ROW(SEH, IllegalInstruction, RecordAndThrow, "Internal error.", \
        "STATUS_ILLEGAL_INSTRUCTION error reported by Win32 library.") \
    ROW(SEH, NonContinuableExcep, RecordAndThrow, "Internal error.", \
        "STATUS_NONCONTINUABLE_EXCEPTION error reported by Win32 library.") \
    ROW(SEH, InvalidDisposition, RecordAndThrow, "Internal error.", \
        "STATUS_INVALID_DISPOSITION error reported by Win32 library.") \
    ROW(SEH, ArrayBoundsExceeded, RecordAndThrow, "Internal error.", \
        "STATUS_ARRAY_BOUNDS_EXCEEDED error reported by Win32 library.") \
    ROW(SEH, FloatDenormalOperand, RecordAndThrow, "Internal error.", \
        "STATUS_FLOAT_DENORMAL_OPERAND error reported by Win32 library.") \
    ROW(SEH, FloatDivideByZero, RecordAndThrow, "Internal error.", \
        "STATUS_FLOAT_DIVIDE_BY_ZERO error reported by Win32 library.") \
    ROW(SEH, FloatInexactResult, RecordAndThrow, "Internal error.", \
        "STATUS_FLOAT_INEXACT_RESULT error reported by Win32 library.") \
    ROW(SEH, FloatInvalidOp, RecordAndThrow, "Internal error.", \
        "STATUS_FLOAT_INVALID_OPERATION error reported by Win32 library.") \
    ROW(SEH, FloatOverflow, RecordAndThrow, "Internal error.", \
        "STATUS_FLOAT_OVERFLOW error reported by Win32 library.") \
    ROW(SEH, FloatUnderflow, RecordAndThrow, "Internal error.", \
        "STATUS_FLOAT_UNDERFLOW error reported by Win32 library.") \
    ROW(SEH, IntegerDivideByZero, RecordAndThrow, "Internal error.", \
        "STATUS_INTEGER_DIVIDE_BY_ZERO error reported by Win32 library.") \
    ROW(SEH, IntegerOverflow, RecordAndThrow, "Internal error.", \
        "STATUS_INTEGER_OVERFLOW error reported by Win32 library.") \
    ROW(SEH, StackOverflow, RecordAndThrow, "Internal error.", \
        "STATUS_STACK_OVERFLOW error reported by Win32 library.") \
    ROW(SEH, FloatMultipleFaults, RecordAndThrow, "Internal error.", \
        "STATUS_FLOAT_MULTIPLE_FAULTS error reported by Win32 library.") \
    ROW(SEH, FloatMultipleTraps, RecordAndThrow, "Internal error.", \
        "STATUS_FLOAT_MULTIPLE_TRAPS error reported by Win32 library.") \
    ROW(SEH, Unspecified, RecordAndThrow, "Internal error.", \
        "An unspecified SEH error has occurred. An exception has been thrown.")

#define KQ_DECLARE_SHARED_ERROR(Family, Condition, outcome, userText, debugText) \
    KQ_DECLARE_ERROR(KQCORE_EXPORT, KQErr##Family##_c, KQErr##Family##_##Condition##_c, eOutcome_##outcome, \
                     QObject::tr(userText), debugText) \
    extern KQCORE_EXPORT const KQErr##Family##_##Condition##_c g_err##Family##_##Condition;

KQ_SHARED_ERRORS(KQ_DECLARE_SHARED_ERROR)
#undef KQ_DECLARE_SHARED_ERROR
// clang-format on
