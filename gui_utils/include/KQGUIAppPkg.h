#pragma once

#include "KQActionData.h"
#include "KQGUIAppComponent.h"

#include <KQBasePkg.h>

/// A package with a user interface, which is also a component of the application.
class KQGUI_EXPORT KQGUIAppPkg_c : public KQBasePkg_c, public KQGUIAppComponent_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    KQGUIAppPkg_c(const KQstr& name, const KQstr& version, const KQstr& date, const KQstr& licence,
                  const KQstr& descrip, bool internal);

    /// The package's entries, for KQGUIActionManager_c::AddActionData(). Unless @p parentId is empty, it
    /// first becomes the parent of every one of them.
    virtual KQActionData_c& GetActionData(const KQstr& parentId);

protected:
    KQActionData_c m_actionData;
};
