#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <KQAppComponent.h>

class KQGUIMainWin_c;
class QWidget;

/// A component with a user interface. The GUI application hands it the main window when it is registered.
class KQGUI_EXPORT KQGUIAppComponent_c : public KQAppComponent_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    using KQAppComponent_c::KQAppComponent_c;

    bool IsGUIComponent() const override;

    /// Whether the user is offered the component's interface. It is on at first.
    virtual bool IsGUIForUserEnabled() const;
    virtual bool SetGUIForUserEnabled(bool enabled);

    /// Neither window is owned, and either may be null.
    KQGUIMainWin_c* GetMainWin() const { return m_pMainWin; }
    QWidget* GetErrorReportWin() const { return m_pErrorReportWin; }
    bool SetMainWin(KQGUIMainWin_c* window) const;
    bool SetErrorReportWin(QWidget* window) const;

private:
    mutable KQGUIMainWin_c* m_pMainWin = nullptr;
    mutable QWidget* m_pErrorReportWin = nullptr;
    bool m_bGUIForUser = true;
};
