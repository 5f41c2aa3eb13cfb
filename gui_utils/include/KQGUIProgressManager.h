#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <KQProgressManager.h>

/// A progress scope that also makes the GUI busy: while the outermost one lives, the main window is disabled
/// and the progress output shows its busy state. Pending events are processed when it begins and when it
/// ends.
class KQGUI_EXPORT KQGUIProgressManager_c : public KQProgressManager_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    KQGUIProgressManager_c();
    ~KQGUIProgressManager_c() override;

protected:
    /// Ends the busy state, if this scope began it. The main window is enabled even if it was not before.
    virtual void EnableGUI();
    /// Begins the busy state, unless another scope has.
    virtual void DisableGUI();

private:
    void EndBusyState();

    /// Never 0, which stands for no scope.
    const int m_nId;
};
