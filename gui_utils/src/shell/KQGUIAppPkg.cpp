/*
 * A GUI component that also carries action records, handed out by reference after an optional
 * re-parenting.
 */
#include "KQGUIAppPkg.h"

KQ_DEFINE_CLASS_IDENTITY(KQGUIAppPkg_c)

KQGUIAppPkg_c::KQGUIAppPkg_c(const KQstr& name, const KQstr& version, const KQstr& date, const KQstr& licence,
                             const KQstr& descrip, bool internal)
    : KQGUIAppComponent_c(name, version, date, licence, descrip, internal)
{
}

// A non-empty id is written into the stored records themselves, so it persists after the call.
KQActionData_c& KQGUIAppPkg_c::GetActionData(const KQstr& parentId)
{
    if (!parentId.isEmpty()) {
        for (KQActionDataItem_c* record : m_actionData)
            record->SetParentId(parentId);
    }
    return m_actionData;
}
