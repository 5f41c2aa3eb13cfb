#pragma once

#include "KQActionItemBase.h"

#include <KQBase.h>

#include <QMenu>

/// A sub-menu as an entry. Triggering its menu action activates the item.
class KQGUI_EXPORT KQPopupMenu_c : public KQActionItemBase_c, public KQBase_c, public QMenu
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    /// @p text and @p name are only stored in the item: the menu shows no title until it is given one.
    KQPopupMenu_c(const KQstr& id, const KQstr& text, QWidget* parent, const char* name = nullptr);
};
