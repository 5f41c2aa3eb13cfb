/*
 * Passes a package's name, version, date, licence and description, with its internal flag,
 * unchanged to the component base.
 */
#include "KQAppPkg.h"

KQ_DEFINE_CLASS_IDENTITY(KQAppPkg_c)

KQAppPkg_c::KQAppPkg_c(const KQstr& name, const KQstr& version, const KQstr& date, const KQstr& licence,
                       const KQstr& descrip, bool internal)
    : KQAppComponent_c(name, version, date, licence, descrip, internal)
{
}
