#pragma once

#include "KQAppComponent.h"
#include "KQBasePkg.h"

/// A package without a user interface, which is also a component of the application.
class KQCORE_EXPORT KQAppPkg_c : public KQBasePkg_c, public KQAppComponent_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    KQAppPkg_c(const KQstr& name, const KQstr& version, const KQstr& date, const KQstr& licence,
               const KQstr& descrip, bool internal);
};
