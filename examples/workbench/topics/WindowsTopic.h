#pragma once

#include "Topic.h"

/// Arranges the MDI windows: the same items in a menu, a tool bar and a context menu, with an update
/// interface that enables them while there is a window.
class WindowsTopic_c : public Topic_c, private KQActionItemUpdateIFace_c
{
    Q_OBJECT

public:
    WindowsTopic_c();
    ~WindowsTopic_c() override;

private:
    bool Update(KQGUIActionManager_c* manager) const override;
};
