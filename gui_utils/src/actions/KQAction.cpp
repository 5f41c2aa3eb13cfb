/*
 * Makes one object both a Qt action and an action item, and turns the trigger of the first into
 * the activation of the second.
 */
#include "KQAction.h"

KQ_DEFINE_CLASS_IDENTITY(KQAction_c)

KQAction_c::KQAction_c(const KQstr& id, const KQstr& text, QObject* parent, const char* name)
    : KQActionItemBase_c(GetClassName(), id, text, name), QAction(text, parent)
{
    QAction::setObjectName(GetObjectName());
    // Both bases are QObjects, so the casts say which one sends and which one receives.
    QObject::connect(static_cast<QAction*>(this), &QAction::triggered, static_cast<KQActionItemBase_c*>(this),
                     &KQActionItemBase_c::SlotActivated);
}

KQAction_c::KQAction_c(const KQstr& id, const KQstr& text, const QKeySequence& keys, QObject* parent,
                       const char* name)
    : KQAction_c(id, text, parent, name)
{
    setShortcut(keys);
}

KQAction_c::KQAction_c(const KQstr& id, const QIcon& icon, const KQstr& text, const QKeySequence& keys,
                       QObject* parent, const char* name)
    : KQAction_c(id, text, keys, parent, name)
{
    if (!icon.isNull())
        setIcon(icon);
}

int KQAction_c::GetMenuIndex() const
{
    return m_menuIndex;
}

void KQAction_c::addedTo(int index, QMenu*)
{
    // Keeps the latest index only: adding the action to a second menu overwrites the first.
    m_menuIndex = index;
}
