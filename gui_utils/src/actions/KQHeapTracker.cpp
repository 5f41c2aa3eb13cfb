/*
 * Keeps a set of heap objects and deletes them when it is itself destroyed, unless they die or are
 * released sooner. Two typed fronts pass action items and action data to the same Track and
 * Release.
 */
#include "KQHeapTracker.h"

#include "KQActionData.h"
#include "KQActionItemBase.h"

KQHeapTracker_c::~KQHeapTracker_c()
{
    // One at a time: deleting an object may delete others, which then leave the set.
    while (!m_setObjects.empty())
        delete m_setObjects.extract(m_setObjects.begin()).value();
}

bool KQHeapTracker_c::Track(QObject* object)
{
    if (!object)
        return false;
    // Only a first insertion connects, so tracking an object twice leaves one connection and still
    // returns true.
    if (m_setObjects.insert(object).second)
        connect(object, &QObject::destroyed, this, &KQHeapTracker_c::SlotItemDestroyed);
    return true;
}

bool KQHeapTracker_c::Release(QObject* object)
{
    if (!object)
        return false;
    // Nothing is deleted here: the caller takes the object over. An untracked one also yields
    // true.
    m_setObjects.erase(object);
    disconnect(object, &QObject::destroyed, this, &KQHeapTracker_c::SlotItemDestroyed);
    return true;
}

void KQHeapTracker_c::SlotItemDestroyed(QObject* vpObject)
{
    // The object is already inside its QObject destructor, so the pointer serves only as a key.
    m_setObjects.erase(vpObject);
}

KQ_DEFINE_CLASS_IDENTITY(KQHeapTrackerActionItems_c)

bool KQHeapTrackerActionItems_c::Insert(KQActionItemBase_c* item)
{
    return Track(item);
}

bool KQHeapTrackerActionItems_c::Remove(KQActionItemBase_c* item)
{
    return Release(item);
}

KQ_DEFINE_CLASS_IDENTITY(KQHeapTrackerActionData_c)

bool KQHeapTrackerActionData_c::Insert(KQActionDataItem_c* record)
{
    return Track(record);
}

bool KQHeapTrackerActionData_c::Remove(KQActionDataItem_c* record)
{
    return Release(record);
}
