#pragma once

#include "KQActionItemBase.h"

#include <KQBase.h>

#include <QAction>

/// A plain entry of a menu or a tool bar. Triggering the action activates the item.
class KQGUI_EXPORT KQAction_c : public KQActionItemBase_c, public KQBase_c, public QAction
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    /// @p parent and @p name, which may be null, go to the QAction.
    KQAction_c(const KQstr& id, const KQstr& text, QObject* parent, const char* name = nullptr);
    KQAction_c(const KQstr& id, const KQstr& text, const QKeySequence& keys, QObject* parent,
               const char* name = nullptr);
    KQAction_c(const KQstr& id, const QIcon& icon, const KQstr& text, const QKeySequence& keys,
               QObject* parent, const char* name = nullptr);

    /// What addedTo() was last given; -1 before that.
    virtual int GetMenuIndex() const;

protected:
    /// Lets a derived action note its place in a menu. The framework does not call it.
    virtual void addedTo(int index, QMenu* menu);

private:
    int m_menuIndex = -1;
};
