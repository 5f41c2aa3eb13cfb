/*
 * A popup menu that is its own item container: it records the ids of its entries and tells which
 * one the user chose.
 */
#include "KQContextMenu.h"

#include "KQFillerAction.h"

KQ_DEFINE_CLASS_IDENTITY(KQContextMenu_c)

KQContextMenu_c::KQContextMenu_c(QWidget* parent, const char* name)
    : KQGUIMenuContainer_c("contextmenu"), KQPopupMenu_c({}, {}, parent, name)
{
}

bool KQContextMenu_c::AddItem(const KQstr& id, KQActionItemBase_c*)
{
    RecordItem(std::nullopt, id, nullptr);
    return true;
}

bool KQContextMenu_c::Clear()
{
    // The placeholders of the top level lie under no root, so nothing else would ever remove them.
    for (QAction* action : actions()) {
        if (const KQFillerAction_c* placeholder = KQFillerAction_c::AsPlaceholder(action))
            ForgetItem(placeholder->GetId());
    }
    // Comes last because it may delete the placeholders, whose ids the loop still has to read.
    clear();
    return true;
}

KQstr KQContextMenu_c::Exec(const QPoint& pos)
{
    // Blocks until the menu closes, and gives null when the user chose nothing. An action without
    // a recorded id also ends in an empty result.
    const QAction* chosen = exec(pos);
    if (!chosen)
        return {};
    for (const QString& id : GetItemIds()) {
        if (FindAction(id) == chosen)
            return id;
    }
    return {};
}

QWidget* KQContextMenu_c::GetWidget()
{
    return this;
}

KQPopupMenu_c* KQContextMenu_c::GetDefaultMenu() const
{
    return const_cast<KQContextMenu_c*>(this);
}
