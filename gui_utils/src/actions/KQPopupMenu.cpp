/*
 * Defines a menu that is also an action item; triggering its menu action activates the item.
 */
#include "KQPopupMenu.h"

KQ_DEFINE_CLASS_IDENTITY(KQPopupMenu_c)

KQPopupMenu_c::KQPopupMenu_c(const KQstr& id, const KQstr& text, QWidget* parent, const char* name)
    : KQActionItemBase_c(GetClassName(), id, text, name), QMenu(parent)
{
    QObject::connect(menuAction(), &QAction::triggered, static_cast<KQActionItemBase_c*>(this),
                     &KQActionItemBase_c::SlotActivated);
}
