#pragma once

#include <KQErrSite.h>

/// `new T(arguments...)`. A failure is reported from @p site, and then raised as g_errCmn_BadAlloc with the
/// debug details @p what; if neither throws, the result is null.
template <class T, class... Arguments>
T* NewOrRaise(const KQErrSite_c& site, const KQstr& what, Arguments&&... arguments)
{
    return Guarded(
        site, KQErrBase_c::eOutcome_Default, [&] { return new T(std::forward<Arguments>(arguments)...); },
        [&]() -> T* {
            site.RaiseBecause(g_errCmn_BadAlloc, what);
            return nullptr;
        });
}
