#pragma once

#include "KQAction.h"

/// An entry that a container makes for itself, and so deletes when it removes it.
class KQFillerAction_c : public KQAction_c
{
public:
    enum Kind_e
    {
        eKind_Separator,
        eKind_Placeholder ///< Hidden: it holds a free place of a block.
    };

    KQFillerAction_c(Kind_e kind, const KQstr& id, QObject* parent) : KQAction_c(id, {}, parent)
    {
        setSeparator(kind == eKind_Separator);
        setVisible(kind == eKind_Separator);
    }

    /// @p action if it is a placeholder, otherwise null.
    static KQFillerAction_c* AsPlaceholder(QAction* action)
    {
        return action->isSeparator() ? nullptr : dynamic_cast<KQFillerAction_c*>(action);
    }
};
