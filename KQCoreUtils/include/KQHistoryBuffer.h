#pragma once

#include "KQBase.h"
#include "KQCallbackList.h"
#include "KQLiveness.h"

#include <QStringList>

#include <map>

class KQHistoryBuffer_c;

/// A view of a history. A view and its buffers may be destroyed in any order.
class KQCORE_EXPORT KQHistoryUpdateIFace_c
{
public:
    KQHistoryUpdateIFace_c();
    /// The copy reads the same buffer, but is registered with none.
    KQHistoryUpdateIFace_c(const KQHistoryUpdateIFace_c& other);
    KQHistoryUpdateIFace_c& operator=(const KQHistoryUpdateIFace_c&) = default;
    virtual ~KQHistoryUpdateIFace_c();

    /// The history has changed. The view may change it again from here, but is not told of any change until
    /// it has returned. It may also destroy the buffer, and then no other view is told.
    virtual void HistoryUpdate() = 0;

    /// Sets the buffer that the view reads. To be told of changes, it must also be registered there.
    void SetHistoryBuffer(KQHistoryBuffer_c* buffer) { m_pHistoryBuffer = buffer; }

protected:
    /// Not owned. It becomes null when the buffer is destroyed.
    KQHistoryBuffer_c* m_pHistoryBuffer = nullptr;

private:
    friend class KQHistoryBuffer_c;
};

/// A history of text items, like a browser's: entries in the order of their visits with a current position,
/// and beside them the sorted list of the distinct items seen.
///
/// A change is told to every registered view but its @p sender, which is null for a change by the host.
class KQCORE_EXPORT KQHistoryBuffer_c : public KQBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    /// The entries by their numbers, which run from 1 without gaps, oldest first.
    using Chrono_t = std::map<int, KQstr>;

    KQHistoryBuffer_c();
    /// These two also copy the registrations of the views.
    KQHistoryBuffer_c(const KQHistoryBuffer_c& other);
    KQHistoryBuffer_c& operator=(const KQHistoryBuffer_c& other);
    ~KQHistoryBuffer_c() override;

    /// Drops the entries after the current one, and appends @p text as the new current entry, unless it is
    /// the current item already.
    void AddItem(const KQstr& text, const KQHistoryUpdateIFace_c* sender);
    /// The same as AddItem().
    void SetCurrentItem(const KQstr& text, const KQHistoryUpdateIFace_c* sender);
    /// Moves to the entry with this number, if there is one.
    void SetCurrentItem(int number, const KQHistoryUpdateIFace_c* sender);
    /// Removes the item and all its entries. The current position keeps its number, as far as there are
    /// entries left.
    void RemoveItem(const KQstr& text, const KQHistoryUpdateIFace_c* sender);

    /// These three leave only the current item: in both lists, in the items, or in the entries. They tell no
    /// view.
    void Clear();
    void ClearItems();
    void ClearChrono();

    /// The view is not owned. It stays registered until it is destroyed.
    void RegisterView(KQHistoryUpdateIFace_c* view);

    const QStringList& GetItemsList() const { return m_listItems; }
    const KQstr& GetCurrentItem() const { return m_strCurrentItem; }
    const Chrono_t& GetChronoList() const { return m_mapChrono; }
    /// The current entry; the end of GetChronoList() while that is empty.
    const Chrono_t::const_iterator& GetCurrentChrono() const { return m_itCurrentChrono; }

protected:
    void UpdateIFaces(const KQHistoryUpdateIFace_c* sender);

private:
    friend class KQHistoryUpdateIFace_c;

    /// 0 while there are no entries.
    int GetCurrentNumber() const;

    KQstr m_strCurrentItem;
    QStringList m_listItems;
    Chrono_t m_mapChrono;
    Chrono_t::const_iterator m_itCurrentChrono = m_mapChrono.end();
    KQCallbackList_c<KQHistoryUpdateIFace_c> m_listViews;
    /// The views that are inside their HistoryUpdate().
    KQCallbackList_c<KQHistoryUpdateIFace_c> m_listUpdatingViews;
    KQLiveness_c m_liveness;
};
