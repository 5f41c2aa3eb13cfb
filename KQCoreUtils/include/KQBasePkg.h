#pragma once

#include "KQBase.h"
#include "KQErrBase.h"

/// The base of packages: libraries that the host creates, registers and then initialises.
class KQCORE_EXPORT KQBasePkg_c : public KQBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    /// The host calls this once the package is registered with the application.
    virtual bool Init() = 0;

protected:
    /// Handles the newest error with @p outcome, or with its own for the default, except that the error
    /// sequence is always emptied and the error is never thrown. Returns true.
    virtual bool HandleCurrErr(KQErrBase_c::KQOutcome_e outcome);
};

/// The base of a part of a package.
class KQCORE_EXPORT KQBasePart_c : public KQBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    /// The package must outlive the part.
    explicit KQBasePart_c(KQBasePkg_c& package) : m_rPkg(package) {}

protected:
    KQBasePkg_c& m_rPkg;
};
