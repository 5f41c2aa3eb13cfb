#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <KQAppComponent.h>

#include <QPointer>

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

    /// Neither window is owned, and either may be null, as it is once it has been deleted.
    KQGUIMainWin_c* GetMainWin() const;
    QWidget* GetErrorReportWin() const;
    bool SetMainWin(KQGUIMainWin_c* window) const;
    bool SetErrorReportWin(QWidget* window) const;

private:
    mutable QPointer<KQGUIMainWin_c> m_pMainWin;
    mutable QPointer<QWidget> m_pErrorReportWin;
    bool m_bGUIForUser = true;
};
