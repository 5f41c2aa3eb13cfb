#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <KQBase.h>

#include <set>

/// The base of views that show the same items, known by their ids, and share one selection.
///
/// A view is registered with KQInteractiveViewMgr_c for as long as both live. It reports what the user
/// selects, and is told of every change, also of its own. Once the manager is gone, reports give false.
class KQGUI_EXPORT KQInteractiveView_c : public KQBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    /// Creates the manager if there is none.
    KQInteractiveView_c();
    /// A copy is not registered.
    KQInteractiveView_c(const KQInteractiveView_c&) = default;
    KQInteractiveView_c& operator=(const KQInteractiveView_c&) = default;
    ~KQInteractiveView_c() override;

    /// Brings the item into sight, and undoes that.
    virtual bool RevealItem(const KQstr& id) = 0;
    virtual bool UnRevealItem(const KQstr& id) = 0;
    /// Shows the item as selected or not. Here it does nothing, and succeeds.
    virtual bool SetInteractiveItemsSelected(const KQstr& id, bool selected);
    /// Shows nothing as selected.
    virtual void ClearSelection() = 0;
    /// A hook for the host to call. Here it gives false.
    virtual bool UpdateSelection();

    /// A view with a primary selection says so, and adds it to @p ids. This one has none.
    virtual bool IsPrimarySelectionOn() const;
    virtual bool GetPrimarySelectedItems(std::set<KQstr>& ids) const;
    /// Adds the primary selections of all views to @p ids.
    virtual bool GetPrimarySelectedInteractiveItems(std::set<KQstr>& ids) const;

    /// These two read the shared selection. The second replaces what @p ids holds.
    int GetNumOfSelectedInteractiveItems() const;
    void GetSelectedInteractiveItems(std::set<KQstr>& ids);

    /// These four report the user's choice: see SelectItem(), DeselectItem(), DeselectRestItems() and
    /// ClearSelectionsAcrossViews() of the manager.
    bool SelectedInteractiveItem(const KQstr& id) const;
    bool DeselectedInteractiveItem(const KQstr& id) const;
    bool DeselectRestItems(const KQstr& id) const;
    void ClearSelectedInteractiveItems();

    /// One view at a time is the current one, until another takes over or it is destroyed.
    void SetCurrentInteractiveView() { m_pActiveView = this; }
    bool IsCurrentInteractiveView() const { return m_pActiveView == this; }
    static KQInteractiveView_c* GetCurrentInteractiveView() { return m_pActiveView; }

private:
    static KQInteractiveView_c* m_pActiveView;
};
