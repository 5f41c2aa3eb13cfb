#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <KQBase.h>

#include <QObject>

#include <unordered_set>

class KQActionDataItem_c;
class KQActionItemBase_c;

/// Owns objects that someone else, such as a Qt parent, may delete first. It forgets those, and deletes the
/// rest when it is destroyed.
class KQGUI_EXPORT KQHeapTracker_c : public QObject, public KQBase_c
{
    Q_OBJECT

public:
    ~KQHeapTracker_c() override;

protected:
    bool Track(QObject* object);
    bool Release(QObject* object);

protected slots:
    void SlotItemDestroyed(QObject* vpObject);

private:
    std::unordered_set<QObject*> m_setObjects;
};

/// The tracker of action items.
class KQGUI_EXPORT KQHeapTrackerActionItems_c : public KQHeapTracker_c
{
    Q_OBJECT
    KQ_DECLARE_CLASS_IDENTITY()

public:
    /// These two take ownership and give it up. They give false for null only.
    bool Insert(KQActionItemBase_c* item);
    bool Remove(KQActionItemBase_c* item);
};

/// The tracker of action-data records.
class KQGUI_EXPORT KQHeapTrackerActionData_c : public KQHeapTracker_c
{
    Q_OBJECT
    KQ_DECLARE_CLASS_IDENTITY()

public:
    /// These two take ownership and give it up. They give false for null only.
    bool Insert(KQActionDataItem_c* record);
    bool Remove(KQActionDataItem_c* record);
};
