/*
 * Keeps one master set of selected ids and passes changes to the registered views. Selecting and
 * deselecting update both the set and the views, and the result tells whether the views accepted;
 * the set changes even if one refuses.
 */
#include "KQInteractiveViewMgr.h"

namespace {

template <class Call>
bool Broadcast(const KQCallbackList_c<KQInteractiveView_c>& views, Call call)
{
    // The call stands left of the &&, so a failure does not keep later views from being told:
    // results of false then true still reach both views and give false. With no views the result
    // is true.
    bool allSucceeded = true;
    views.ForEach([&](KQInteractiveView_c& view) { allSucceeded = call(view) && allSucceeded; });
    return allSucceeded;
}

} // namespace

KQ_DEFINE_CLASS_IDENTITY(KQInteractiveViewMgr_c)
KQ_DEFINE_SINGLETON(KQInteractiveViewMgr_c, eSingleton_NeedsApp)

KQInteractiveViewMgr_c::KQInteractiveViewMgr_c() = default;
KQInteractiveViewMgr_c::~KQInteractiveViewMgr_c() = default;

void KQInteractiveViewMgr_c::RegisterView(KQInteractiveView_c& view)
{
    m_listViews.Add(&view);
}

bool KQInteractiveViewMgr_c::UnregisterView(KQInteractiveView_c& view) const
{
    return m_listViews.Remove(&view);
}

unsigned int KQInteractiveViewMgr_c::GetInteractiveViewsSize() const
{
    return static_cast<unsigned int>(m_listViews.size());
}

KQInteractiveView_c* KQInteractiveViewMgr_c::GetInteractiveView(unsigned int index)
{
    return index < m_listViews.size() ? *std::next(m_listViews.begin(), index) : nullptr;
}

KQInteractiveView_c* KQInteractiveViewMgr_c::GetCurrentInteractiveView()
{
    // The active view is tracked outside this list, so it counts only if it is registered here.
    KQInteractiveView_c* current = KQInteractiveView_c::GetCurrentInteractiveView();
    return m_listViews.Contains(current) ? current : nullptr;
}

bool KQInteractiveViewMgr_c::SelectItem(const KQstr& id) const
{
    // Inserted before the broadcast, so a view that queries the master selection while being told
    // already finds the id.
    m_setMasterSelection.insert(id);
    return Broadcast(m_listViews, [id](auto& view) { return view.SetInteractiveItemsSelected(id, true); });
}

bool KQInteractiveViewMgr_c::DeselectItem(const KQstr& id) const
{
    // A copy, since the id may be an element of a view's own selection, which is about to lose it.
    const KQstr item = id;
    const bool told =
        Broadcast(m_listViews, [&](auto& view) { return view.SetInteractiveItemsSelected(item, false); });
    m_setMasterSelection.erase(item);
    return told;
}

bool KQInteractiveViewMgr_c::DeselectRestItems(const KQstr& id) const
{
    // Copied because the id may be an element of the master set, which the next call empties. From
    // {A, B, C} with B, the set becomes empty and then {B}.
    const KQstr item = id;
    ClearSelectionsAcrossViews();
    return SelectItem(item);
}

void KQInteractiveViewMgr_c::ClearSelectionsAcrossViews() const
{
    m_listViews.ForEach([](KQInteractiveView_c& view) {
        // The current view keeps its own selection; only the master set forgets it.
        if (!view.IsCurrentInteractiveView())
            view.ClearSelection();
    });
    m_setMasterSelection.clear();
}

bool KQInteractiveViewMgr_c::IsItemSelected(const KQstr& id) const
{
    return m_setMasterSelection.count(id) != 0;
}

unsigned int KQInteractiveViewMgr_c::GetItemsInMasterSelection() const
{
    return static_cast<unsigned int>(m_setMasterSelection.size());
}

void KQInteractiveViewMgr_c::GetMasterSelection(std::set<KQstr>& ids) const
{
    ids = m_setMasterSelection;
}

bool KQInteractiveViewMgr_c::RevealInteractiveItem(const KQstr& id) const
{
    return Broadcast(m_listViews, [id](auto& view) { return view.RevealItem(id); });
}

bool KQInteractiveViewMgr_c::UnRevealInteractiveItem(const KQstr& id) const
{
    return Broadcast(m_listViews, [id](auto& view) { return view.UnRevealItem(id); });
}

bool KQInteractiveViewMgr_c::GetPrimarySelectedInteractiveItems(std::set<KQstr>& ids) const
{
    // Unlike Broadcast(), this stops at the first view that fails, so on false the set may be
    // partly filled. It is not cleared here, and views without a primary selection are skipped.
    return std::all_of(m_listViews.begin(), m_listViews.end(), [&](const KQInteractiveView_c* view) {
        return !view->IsPrimarySelectionOn() || view->GetPrimarySelectedItems(ids);
    });
}
