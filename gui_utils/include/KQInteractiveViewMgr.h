#pragma once

#include "KQInteractiveView.h"

#include <KQCallbackList.h>
#include <KQSingleton.h>

/// Holds the master selection that all interactive views share, and tells them when it changes.
///
/// Views are called in the order of their registration. An operation that calls them all gives false if one
/// of them does, and still calls the rest.
class KQGUI_EXPORT KQInteractiveViewMgr_c : public KQBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()
    KQ_DECLARE_SINGLETON(KQInteractiveViewMgr_c)

public:
    /// A view calls these two itself. It is not owned, and is registered once at most.
    void RegisterView(KQInteractiveView_c& view);
    /// Gives false for a view that is not registered.
    bool UnregisterView(KQInteractiveView_c& view) const;

    unsigned int GetInteractiveViewsSize() const;
    /// Null for an index past the last view.
    KQInteractiveView_c* GetInteractiveView(unsigned int index);
    /// Null unless the current view is a registered one.
    KQInteractiveView_c* GetCurrentInteractiveView();

    /// The item is in the master selection while the views are told of either change.
    bool SelectItem(const KQstr& id) const;
    bool DeselectItem(const KQstr& id) const;
    /// ClearSelectionsAcrossViews(), and then SelectItem().
    bool DeselectRestItems(const KQstr& id) const;
    /// Empties the master selection. The current view is not told: it clears its own display.
    void ClearSelectionsAcrossViews() const;

    bool IsItemSelected(const KQstr& id) const;
    /// The number of selected items.
    unsigned int GetItemsInMasterSelection() const;
    /// Replaces what @p ids holds.
    void GetMasterSelection(std::set<KQstr>& ids) const;

    bool RevealInteractiveItem(const KQstr& id) const;
    bool UnRevealInteractiveItem(const KQstr& id) const;
    /// Adds the primary selection of each view that has one to @p ids, and stops at the first that fails.
    bool GetPrimarySelectedInteractiveItems(std::set<KQstr>& ids) const;

private:
    KQInteractiveViewMgr_c();
    ~KQInteractiveViewMgr_c() override;

    mutable std::set<KQstr> m_setMasterSelection;
    mutable KQCallbackList_c<KQInteractiveView_c> m_listViews;
};
