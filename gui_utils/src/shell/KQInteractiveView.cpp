/*
 * Connects a view to the shared selection kept by the manager. A view registers itself on
 * construction and unregisters on destruction; in between, its selection requests go to the
 * manager, which calls back into the registered views. Without a manager, requests return false,
 * zero or an empty set.
 */
#include "KQInteractiveView.h"

#include "KQInteractiveViewMgr.h"

namespace {

/// Looked up on each use: a view that is a child of the main window outlives the manager.
KQInteractiveViewMgr_c* Manager()
{
    return KQInteractiveViewMgr_c::InstanceExists() ? KQInteractiveViewMgr_c::GetInstance() : nullptr;
}

} // namespace

KQ_DEFINE_CLASS_IDENTITY(KQInteractiveView_c)

KQInteractiveView_c* KQInteractiveView_c::m_pActiveView = nullptr;

KQInteractiveView_c::KQInteractiveView_c()
{
    if (KQInteractiveViewMgr_c* manager = KQInteractiveViewMgr_c::GetInstance())
        manager->RegisterView(*this);
}

// The active-view pointer is shared by all views, so it is reset here lest it dangle.
KQInteractiveView_c::~KQInteractiveView_c()
{
    if (Manager())
        Manager()->UnregisterView(*this);
    if (IsCurrentInteractiveView())
        m_pActiveView = nullptr;
}

bool KQInteractiveView_c::SetInteractiveItemsSelected(const KQstr&, bool)
{
    return true;
}

bool KQInteractiveView_c::UpdateSelection()
{
    return false;
}

bool KQInteractiveView_c::IsPrimarySelectionOn() const
{
    return false;
}

// Succeeds without touching the set, so a view with no primary selection does not fail the
// manager's collection.
bool KQInteractiveView_c::GetPrimarySelectedItems(std::set<KQstr>&) const
{
    return true;
}

bool KQInteractiveView_c::GetPrimarySelectedInteractiveItems(std::set<KQstr>& ids) const
{
    return Manager() && Manager()->GetPrimarySelectedInteractiveItems(ids);
}

int KQInteractiveView_c::GetNumOfSelectedInteractiveItems() const
{
    return Manager() ? static_cast<int>(Manager()->GetItemsInMasterSelection()) : 0;
}

void KQInteractiveView_c::GetSelectedInteractiveItems(std::set<KQstr>& ids)
{
    // Cleared first, so that the caller gets an empty set, not stale ids, when there is no
    // manager.
    ids.clear();
    if (Manager())
        Manager()->GetMasterSelection(ids);
}

// The manager's broadcast comes back to this view too, through SetInteractiveItemsSelected(),
// while it is registered.
bool KQInteractiveView_c::SelectedInteractiveItem(const KQstr& id) const
{
    return Manager() && Manager()->SelectItem(id);
}

bool KQInteractiveView_c::DeselectedInteractiveItem(const KQstr& id) const
{
    return Manager() && Manager()->DeselectItem(id);
}

bool KQInteractiveView_c::DeselectRestItems(const KQstr& id) const
{
    return Manager() && Manager()->DeselectRestItems(id);
}

void KQInteractiveView_c::ClearSelectedInteractiveItems()
{
    if (Manager())
        Manager()->ClearSelectionsAcrossViews();
}
