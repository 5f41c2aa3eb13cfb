#pragma once

#include "KQDragDropManager.h"

#include <QDropEvent>

// How the main window and the views take drags and drops: the drag-and-drop manager decides, and calls the
// target back.

/// Accepts the drag if the manager takes it for @p target. Without a manager it takes @p withoutManager.
inline void AcceptDrag(const KQDragDropManager_c* manager, const KQDragDropIFace_c& target,
                       QDragEnterEvent* event, bool withoutManager)
{
    event->setAccepted(manager ? manager->AcceptDragEvent(&target, event) : withoutManager);
}

/// Hands the drop to the manager, which calls @p target back. Without a manager nothing happens.
inline void ProcessDrop(const KQDragDropManager_c* manager, KQDragDropIFace_c& target, QDropEvent* event)
{
    if (manager)
        manager->ProcessDropEvent(&target, event, {});
}
