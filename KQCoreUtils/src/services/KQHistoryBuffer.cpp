/*
 * Keeps a numbered history of texts with a current position, plus a sorted list of the distinct
 * texts, and tells registered views of changes. Entries are numbered from 1 without gaps; the
 * current iterator points into that map, and the current text is a copy of its entry, so the three
 * must change together. Adding, selecting and removing end in UpdateIFaces(), while clearing and
 * assignment notify no view.
 */
#include "KQHistoryBuffer.h"

#include <QScopeGuard>

#include <set>

namespace {

// Views and buffers point at each other without owning, so each tells all of the other kind when it goes.
std::set<KQHistoryUpdateIFace_c*> liveViews;
std::set<KQHistoryBuffer_c*> liveBuffers;

} // namespace

KQHistoryUpdateIFace_c::KQHistoryUpdateIFace_c()
{
    liveViews.insert(this);
}

// Delegating to the default constructor enters the copy in liveViews, which assignment alone would
// not do.
KQHistoryUpdateIFace_c::KQHistoryUpdateIFace_c(const KQHistoryUpdateIFace_c& other) : KQHistoryUpdateIFace_c()
{
    *this = other;
}

KQHistoryUpdateIFace_c::~KQHistoryUpdateIFace_c()
{
    liveViews.erase(this);
    for (KQHistoryBuffer_c* buffer : liveBuffers)
        buffer->m_listViews.Remove(this);
}

KQ_DEFINE_CLASS_IDENTITY(KQHistoryBuffer_c)

KQHistoryBuffer_c::KQHistoryBuffer_c()
{
    liveBuffers.insert(this);
}

KQHistoryBuffer_c::KQHistoryBuffer_c(const KQHistoryBuffer_c& other) : KQHistoryBuffer_c()
{
    *this = other;
}

KQHistoryBuffer_c& KQHistoryBuffer_c::operator=(const KQHistoryBuffer_c& other)
{
    // The other buffer's iterator belongs to its own map, so the position is carried over as a
    // number and looked up again in the copy.
    const int current = other.GetCurrentNumber();
    m_strCurrentItem = other.m_strCurrentItem;
    m_listItems = other.m_listItems;
    m_mapChrono = other.m_mapChrono;
    m_itCurrentChrono = m_mapChrono.find(current);
    m_listViews = other.m_listViews;
    return *this;
}

KQHistoryBuffer_c::~KQHistoryBuffer_c()
{
    liveBuffers.erase(this);
    for (KQHistoryUpdateIFace_c* view : liveViews) {
        if (view->m_pHistoryBuffer == this)
            view->m_pHistoryBuffer = nullptr;
    }
}

int KQHistoryBuffer_c::GetCurrentNumber() const
{
    return m_mapChrono.empty() ? 0 : m_itCurrentChrono->first;
}

void KQHistoryBuffer_c::AddItem(const KQstr& text, const KQHistoryUpdateIFace_c* sender)
{
    int number = GetCurrentNumber();
    // With 1:a, 2:b, 3:c and the current entry 2, adding x gives 1:a, 2:b, 3:x. Adding b again
    // creates no entry, but still drops 3:c.
    if (m_mapChrono.empty() || text != m_strCurrentItem)
        m_mapChrono[++number] = text;
    // Only now, since the text may be that of an entry which is dropped.
    m_mapChrono.erase(m_mapChrono.upper_bound(number), m_mapChrono.end());
    SetCurrentItem(number, sender);
}

void KQHistoryBuffer_c::SetCurrentItem(const KQstr& text, const KQHistoryUpdateIFace_c* sender)
{
    // Selecting by text may add an entry and drops the later ones; selecting by number only moves
    // the position.
    AddItem(text, sender);
}

void KQHistoryBuffer_c::SetCurrentItem(int number, const KQHistoryUpdateIFace_c* sender)
{
    const auto entry = m_mapChrono.find(number);
    if (entry == m_mapChrono.end())
        return;
    m_itCurrentChrono = entry;
    m_strCurrentItem = entry->second;
    // Texts whose entries were dropped from the numbered history stay in this list.
    if (!m_listItems.contains(m_strCurrentItem)) {
        m_listItems.append(m_strCurrentItem);
        m_listItems.sort();
    }
    UpdateIFaces(sender);
}

void KQHistoryBuffer_c::RemoveItem(const KQstr& text, const KQHistoryUpdateIFace_c* sender)
{
    m_listItems.removeAll(text.AsQString());
    if (m_mapChrono.empty())
        return;

    // Renumbers what remains. Removing a from 1:a, 2:b, 3:a, 4:c gives 1:b, 2:c, and a current
    // number of 4 is cut to 2.
    Chrono_t kept;
    int count = 0;
    for (const auto& [number, item] : m_mapChrono) {
        if (item != text)
            kept[++count] = item;
    }
    // Must be read before the map is replaced, since the iterator points into the old one.
    const int current = std::min(GetCurrentNumber(), count);
    m_mapChrono = std::move(kept);
    m_itCurrentChrono = m_mapChrono.find(current);
    // When nothing is left, the iterator is end() and must not be dereferenced.
    m_strCurrentItem = m_mapChrono.empty() ? KQstr() : m_itCurrentChrono->second;
    UpdateIFaces(sender);
}

void KQHistoryBuffer_c::Clear()
{
    // The current text survives both steps, and becomes entry 1 whatever its number was.
    ClearItems();
    ClearChrono();
}

void KQHistoryBuffer_c::ClearItems()
{
    m_listItems = QStringList{m_strCurrentItem};
}

void KQHistoryBuffer_c::ClearChrono()
{
    m_mapChrono = {{1, m_strCurrentItem}};
    m_itCurrentChrono = m_mapChrono.begin();
}

void KQHistoryBuffer_c::RegisterView(KQHistoryUpdateIFace_c* view)
{
    m_listViews.Add(view);
}

void KQHistoryBuffer_c::UpdateIFaces(const KQHistoryUpdateIFace_c* sender)
{
    // A view's update may destroy this buffer, after which the guard below must not touch its
    // members.
    const KQLiveness_c::Watch_c alive = m_liveness.Watch();
    m_listViews.ForEach([&](KQHistoryUpdateIFace_c& view) {
        // Views that answer a change with a change would otherwise call each other without end.
        if (&view == sender || !m_listUpdatingViews.Add(&view))
            return;
        // Nested updates finish in reverse order, so the last element is the view added by this
        // call.
        const auto done = qScopeGuard([&] {
            if (alive)
                m_listUpdatingViews.pop_back();
        });
        view.HistoryUpdate();
    });
}
