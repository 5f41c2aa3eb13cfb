#pragma once

#include "KQErrMgr.h"

/// Aborts the application because the error manager itself has failed.
inline void AbortAfterFault(const char* failedStep)
{
    KQErrMgr_c::AbortApp(QObject::tr("Fault in error handling system. Aborting the application."),
                         failedStep);
}

/// Runs a step of the error manager's own work, which cannot be reported through the error manager in turn.
/// Returns false if it throws anything but the aborting-application error.
template <class Step>
bool RunsWithoutFault(Step&& step)
{
    try {
        step();
        return true;
    } catch (const KQErrCmn_AbortingApp_c&) {
        throw;
    } catch (...) {
        return false;
    }
}

/// The same, and a fault aborts the application with @p failedStep as the debug text.
template <class Step>
bool RunOrAbort(const char* failedStep, Step&& step)
{
    if (RunsWithoutFault(step))
        return true;
    AbortAfterFault(failedStep);
    return false;
}
