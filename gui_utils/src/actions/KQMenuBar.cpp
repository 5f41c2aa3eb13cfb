/*
 * Shows popup menus on a menu bar and keeps a sorted map from position to id, so that a menu can
 * be inserted at a given position. Plain actions are first turned into popup menus. The positions
 * may have gaps, whereas GetItemIndex goes by the bar's own list of actions.
 */
#include "KQMenuBar.h"

#include "KQAction.h"
#include "KQPopupMenu.h"

#include <algorithm>

KQ_DEFINE_CLASS_IDENTITY(KQMenuBar_c)

KQMenuBar_c::KQMenuBar_c(QWidget* parent, const char* name)
    : KQGUIMenuContainer_c("menubar"), QMenuBar(parent)
{
    setObjectName(KQstr(name));
}

bool KQMenuBar_c::AddItem(const KQstr& id, KQActionItemBase_c* item)
{
    auto* action = dynamic_cast<KQAction_c*>(item);
    KQPopupMenu_c* menu = action ? CreatePopupMenu(*action) : dynamic_cast<KQPopupMenu_c*>(item);
    if (!menu)
        return false;
    addMenu(menu);
    RecordItem(std::nullopt, id, menu);
    const quint64 lastPosition = m_mapOrder.empty() ? 0 : m_mapOrder.rbegin()->first;
    // This lies past every recorded position, even after gaps: with 1 and 7 taken, the third menu
    // gets max(3, 8) = 8.
    m_mapOrder.emplace(std::max<quint64>(actions().size(), lastPosition + 1), id);
    return true;
}

bool KQMenuBar_c::RemoveItem(const KQstr& id)
{
    removeAction(FindAction(id));
    ForgetPosition(id);
    return KQGUIMenuContainer_c::RemoveItem(id);
}

bool KQMenuBar_c::Clear()
{
    clear();
    return true;
}

bool KQMenuBar_c::SetItemToolTip(const KQstr& id, const KQstr& text)
{
    auto* menu = dynamic_cast<KQPopupMenu_c*>(FindItem(id));
    if (!menu)
        return KQGUIMenuContainer_c::SetItemToolTip(id, text);
    menu->setToolTip(text);
    return true;
}

bool KQMenuBar_c::InsertItem(const KQstr& id, unsigned int position)
{
    auto* menu = dynamic_cast<KQPopupMenu_c*>(FindItem(id));
    if (!menu)
        return false;
    // The old position must go first, or the menu could be found as its own successor.
    ForgetPosition(id);
    const auto next = m_mapOrder.lower_bound(position);
    insertMenu(next != m_mapOrder.end() ? FindAction(next->second) : nullptr, menu);

    std::map<quint64, KQstr> order{{position, id}};
    // Entries from the position onwards move up by one: C inserted at 2 into {1: A, 2: B} gives
    // {1: A, 2: C, 3: B}.
    for (const auto& [otherPosition, otherId] : m_mapOrder)
        order.emplace(otherPosition < position ? otherPosition : otherPosition + 1, otherId);
    m_mapOrder = std::move(order);
    return true;
}

std::optional<int> KQMenuBar_c::GetItemIndex(const KQstr& id) const
{
    const auto index = static_cast<int>(actions().indexOf(FindAction(id)));
    // Counts from 1. If indexOf gives -1, the base class answers instead.
    return index >= 0 ? index + 1 : KQGUIMenuContainer_c::GetItemIndex(id);
}

QWidget* KQMenuBar_c::GetWidget()
{
    return this;
}

KQPopupMenu_c* KQMenuBar_c::GetDefaultMenu() const
{
    return nullptr;
}

void KQMenuBar_c::ForgetPosition(const KQstr& id)
{
    for (auto entry = m_mapOrder.begin(); entry != m_mapOrder.end();)
        entry = entry->second == id ? m_mapOrder.erase(entry) : std::next(entry);
}
