#pragma once

#include "KQActionItemBase.h"

#include <KQBase.h>

#include <QToolButton>

/// An entry for a host that places its own tool button. A click does not activate the item unless the host
/// connects the two.
class KQGUI_EXPORT KQToolButton_c : public KQActionItemBase_c, public KQBase_c, public QToolButton
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    /// @p text is only stored in the item. @p name may be null.
    KQToolButton_c(const KQstr& id, const KQstr& text, QWidget* parent, const char* name = nullptr);
};
