/*
 * Keeps an ordered list of records that describe actions and separators. The add and insert forms
 * that take single values first build a temporary record with MakeItem() or MakeSeparator(); those
 * that take a record pass it on. All of them end in InsertCopy(), which puts a copy of its own
 * into the list, so a caller's record is never shared. Look-ups, changes and removal go by id, and
 * reach the first record that has it.
 */
#include "KQActionData.h"

#include "KQNewOrRaise.h"

#include <algorithm>
#include <utility>

namespace {

KQActionDataItem_c MakeItem(const KQstr& parentId, const KQstr& id, const KQstr& text, const QIcon& icon,
                            const QKeySequence& keys, const QObject* receiver, const KQstr& slot,
                            const KQstr& signal, const KQActionItemUpdateIFace_c* update, bool enabled,
                            bool toggle)
{
    KQActionDataItem_c record;
    record.SetParentId(parentId);
    record.SetId(id);
    record.SetText(text);
    record.SetIconSet(icon);
    record.SetKeySequence(keys);
    record.SetToObject(receiver);
    // The Latin-1 bytes are a temporary that lives to the end of the statement, so the pointer is
    // good only during the call. The same holds for the signal below.
    record.SetToMember(slot.toLatin1().constData());
    record.SetFromMember(signal.toLatin1().constData());
    record.SetUpdate(update);
    record.SetEnabled(enabled);
    record.SetToggle(toggle);
    return record;
}

KQActionDataItem_c MakeItem(const KQstr& parentId, const KQstr& id, const KQstr& text, bool enabled,
                            bool toggle)
{
    // The short form leaves icon, keys, receiver, slot, signal and update empty, so such a record
    // carries only its place, id, text and flags.
    return MakeItem(parentId, id, text, {}, {}, nullptr, {}, {}, nullptr, enabled, toggle);
}

KQActionDataItem_c MakeSeparator(const KQstr& parentId, const KQstr& id)
{
    KQActionDataItem_c record(KQActionDataItem_c::eType_Separator);
    record.SetParentId(parentId);
    record.SetId(id);
    return record;
}

} // namespace

KQ_DEFINE_CLASS_IDENTITY(KQActionDataItem_c)

KQActionDataItem_c::KQActionDataItem_c(int type)
{
    m_fields.type = type;
}

// A QObject cannot be copied, so the copy starts with a fresh one: it has the same fields, but no
// Qt parent and none of the connections of @p other.
KQActionDataItem_c::KQActionDataItem_c(const KQActionDataItem_c& other)
    : QObject(), KQBase_c(other), m_fields(other.m_fields)
{
}

KQActionItemUpdateIFace_c* KQActionDataItem_c::GetUpdate() const
{
    return const_cast<KQActionItemUpdateIFace_c*>(m_fields.update);
}

KQ_DEFINE_CLASS_IDENTITY(KQActionData_c)

KQActionData_c::KQActionData_c() = default;

KQActionData_c::KQActionData_c(const KQActionData_c& other) : KQBase_c(other)
{
    *this += other;
}

KQActionData_c::~KQActionData_c() = default;

KQActionData_c& KQActionData_c::operator=(const KQActionData_c& other)
{
    // Without this test, Clear() would delete the records that are to be copied.
    if (this == &other)
        return *this;
    Clear();
    return *this += other;
}

// Appends copies in the order of @p other. AddItem() reports nothing, so a record that
// InsertCopy() turns down is passed over and the loop goes on with the next.
KQActionData_c& KQActionData_c::operator+=(const KQActionData_c& other)
{
    // Over a copy, since the other list may be this one.
    for (const KQActionDataItem_c* record : std::vector(other.m_vecRecords))
        AddItem(record);
    return *this;
}

void KQActionData_c::AddItem(const KQstr& parentId, const KQstr& id, const KQstr& text, const QIcon& icon,
                             QKeySequence keys, const QObject* receiver, const KQstr& slot,
                             const KQstr& signal, const KQActionItemUpdateIFace_c* update, bool enabled,
                             bool toggle)
{
    InsertCopy(end(),
               MakeItem(parentId, id, text, icon, keys, receiver, slot, signal, update, enabled, toggle));
}

void KQActionData_c::AddItem(const KQstr& parentId, const KQstr& id, const KQstr& text, bool enabled,
                             bool toggle)
{
    InsertCopy(end(), MakeItem(parentId, id, text, enabled, toggle));
}

void KQActionData_c::AddItem(const KQActionDataItem_c* record)
{
    if (record)
        InsertCopy(end(), *record);
}

void KQActionData_c::AddSeparator(const KQstr& parentId, const KQstr& id)
{
    InsertCopy(end(), MakeSeparator(parentId, id));
}

// Each insert form builds its record as the AddItem() or AddSeparator() with the same arguments does, and
// leaves the rest to InsertBeside(): the two sides differ in nothing else.

bool KQActionData_c::InsertBefore(const KQstr& existingId, const KQstr& parentId, const KQstr& id,
                                  const KQstr& text, const QIcon& icon, QKeySequence keys,
                                  const QObject* receiver, const KQstr& slot, const KQstr& signal,
                                  const KQActionItemUpdateIFace_c* update, bool enabled, bool toggle)
{
    // The record is built before @p existingId is looked up; when that id is unknown, the record
    // is dropped and the list stays as it was.
    return InsertBeside(
        existingId, eSide_Before,
        MakeItem(parentId, id, text, icon, keys, receiver, slot, signal, update, enabled, toggle));
}

bool KQActionData_c::InsertAfter(const KQstr& existingId, const KQstr& parentId, const KQstr& id,
                                 const KQstr& text, const QIcon& icon, QKeySequence keys,
                                 const QObject* receiver, const KQstr& slot, const KQstr& signal,
                                 const KQActionItemUpdateIFace_c* update, bool enabled, bool toggle)
{
    return InsertBeside(
        existingId, eSide_After,
        MakeItem(parentId, id, text, icon, keys, receiver, slot, signal, update, enabled, toggle));
}

bool KQActionData_c::InsertBefore(const KQstr& existingId, const KQstr& parentId, const KQstr& id,
                                  const KQstr& text, bool enabled, bool toggle)
{
    return InsertBeside(existingId, eSide_Before, MakeItem(parentId, id, text, enabled, toggle));
}

bool KQActionData_c::InsertAfter(const KQstr& existingId, const KQstr& parentId, const KQstr& id,
                                 const KQstr& text, bool enabled, bool toggle)
{
    return InsertBeside(existingId, eSide_After, MakeItem(parentId, id, text, enabled, toggle));
}

bool KQActionData_c::InsertBefore(const KQstr& existingId, const KQActionDataItem_c* record)
{
    return record && InsertBeside(existingId, eSide_Before, *record);
}

bool KQActionData_c::InsertAfter(const KQstr& existingId, const KQActionDataItem_c* record)
{
    // The test for null comes first, since the call dereferences the record. The record may be one
    // of this list: it is copied before the list changes.
    return record && InsertBeside(existingId, eSide_After, *record);
}

bool KQActionData_c::AddSeparatorBefore(const KQstr& existingId, const KQstr& parentId, const KQstr& id)
{
    return InsertBeside(existingId, eSide_Before, MakeSeparator(parentId, id));
}

bool KQActionData_c::AddSeparatorAfter(const KQstr& existingId, const KQstr& parentId, const KQstr& id)
{
    return InsertBeside(existingId, eSide_After, MakeSeparator(parentId, id));
}

// Removes only this one record. Records that name @p id as their parent stay in the list with that
// parent id, so a caller who wants the whole branch gone must remove them too.
bool KQActionData_c::RemoveItem(const KQstr& id)
{
    const auto position = GetItemIterator(id);
    if (position == end())
        return false;
    // The iterator still marks the slot after the delete, and erase() only moves pointers, so the
    // deleted record is not touched again.
    delete *position;
    m_vecRecords.erase(position);
    return true;
}

// The member list is already empty when the first record is deleted, so code that runs during a
// deletion finds an empty list, and no pointers to deleted records.
void KQActionData_c::Clear()
{
    // The tracker forgets each record as it is deleted.
    for (KQActionDataItem_c* record : std::exchange(m_vecRecords, {}))
        delete record;
}

// Like the setters below, this changes the record in place and does nothing when the id is
// unknown. The record keeps its position in the list, and @p parentId is not checked against the
// other records.
void KQActionData_c::SetItemParentId(const KQstr& id, const KQstr& parentId)
{
    if (KQActionDataItem_c* record = FindItem(id))
        record->SetParentId(parentId);
}

void KQActionData_c::SetItemText(const KQstr& id, const KQstr& text)
{
    if (KQActionDataItem_c* record = FindItem(id))
        record->SetText(text);
}

void KQActionData_c::SetItemTooltip(const KQstr& id, const KQstr& tooltip)
{
    if (KQActionDataItem_c* record = FindItem(id))
        record->SetTooltip(tooltip);
}

void KQActionData_c::SetItemEnabled(const KQstr& id, bool enabled)
{
    if (KQActionDataItem_c* record = FindItem(id))
        record->SetEnabled(enabled);
}

void KQActionData_c::SetItemVisible(const KQstr& id, bool visible)
{
    if (KQActionDataItem_c* record = FindItem(id))
        record->SetVisible(visible);
}

void KQActionData_c::SetItemToggleState(const KQstr& id, bool on)
{
    if (KQActionDataItem_c* record = FindItem(id))
        record->SetToggleState(on);
}

// Searches from the front and gives end() when no record has the id. The iterator points into a
// vector, so do not keep it over an insertion or removal.
KQActionData_c::const_iterator KQActionData_c::GetItemIterator(const KQstr& id) const
{
    return std::find_if(begin(), end(),
                        [&](const KQActionDataItem_c* record) { return record->GetId() == id; });
}

// The list being const does not make its records const: the setters change the record through this
// pointer.
KQActionDataItem_c* KQActionData_c::FindItem(const KQstr& id) const
{
    const auto position = GetItemIterator(id);
    return position != end() ? *position : nullptr;
}

bool KQActionData_c::InsertCopy(const_iterator position, const KQActionDataItem_c& record)
{
    // The two kinds differ here only in the place that a failed allocation is reported for.
    const bool isSeparator = record.GetType() == KQActionDataItem_c::eType_Separator;
    const KQErrSite_c site =
        KQ_SITE_OF(isSeparator ? "KQActionData_c::CreateSeparator" : "KQActionData_c::CreateItem");
    auto* copy = NewOrRaise<KQActionDataItem_c>(site, {}, record);
    // The tracker has to take the copy before the list does, so the list holds no record that the
    // tracker does not know.
    if (!m_tracker.Insert(copy))
        return false;
    m_vecRecords.insert(position, copy);
    return true;
}

// Both sides become one insertion position. With the records a, b, c and the existing id b,
// "before" gives position 1 and so a, x, b, c, while "after" gives position 2 and so a, b, x, c.
// After c the position is end(), which appends. An unknown id gives false and inserts nothing.
bool KQActionData_c::InsertBeside(const KQstr& existingId, Side_e side, const KQActionDataItem_c& record)
{
    const auto existing = GetItemIterator(existingId);
    return existing != end() && InsertCopy(side == eSide_Before ? existing : existing + 1, record);
}
