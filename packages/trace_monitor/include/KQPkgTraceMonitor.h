#pragma once

#include "KQPkgTraceMonitorExport.h"

#include <KQDnDViewPkg.h>
#include <KQSingleton.h>

#include <QPointer>

class KQTraceMonDisplayBase_c;
class KQTraceMonInputBase_c;
class KQTraceMonitor_c;
class KQTraceMonMenu_c;
class KQTraceMonStreamBase_c;

/// The trace monitor package: one docked KQTraceMonitor_c, which belongs to the main window. The package and
/// the main window may be destroyed in either order. Without the view, the operations on it give false.
class KQTRACEMON_EXPORT KQPkgTraceMonitor_c : public KQDnDViewPkg_c
{
    KQ_DECLARE_CLASS_IDENTITY()
    KQ_DECLARE_SINGLETON(KQPkgTraceMonitor_c)

public:
    /// Builds the view, hidden. Call it once, when there is a main window.
    bool Init() override;

    /// The receiver for a menu item that toggles the view. The package adds no item itself.
    KQTraceMonMenu_c* GetMenu();

    bool ShowMonitor() const;
    bool HideMonitor() const;
    bool GetWindowVisible() const;
    /// Returns whether the view's visibility is @p visible afterwards.
    bool SetWindowVisible(bool visible);

    /// These three are the view's operations of the same names.
    bool RegisterReader(KQTraceMonInputBase_c* reader, const KQstr& id, bool startState);
    bool RegisterWriter(KQTraceMonDisplayBase_c* display, const KQstr& id);
    bool RegisterWriter(KQTraceMonStreamBase_c& stream);

    /// The view, or null.
    const QWidget* GetGUIWindow() const;
    /// The view's id in KQDnDWidgetFactory_c; empty before Init().
    KQstr GetGUIWindowId() const { return GetViewId(); }

    /// Also enables or disables the view.
    bool SetGUIForUserEnabled(bool enabled) override;

private:
    KQPkgTraceMonitor_c();
    ~KQPkgTraceMonitor_c() override;

    bool InitTraceMonitor();
    bool ShowOrHide(const KQErrSite_c& site, bool show) const;

    QPointer<KQTraceMonitor_c> m_pViewer;
};

/// The singleton's operations as free functions.
KQTRACEMON_EXPORT KQPkgTraceMonitor_c* g_CreateKQPkgTraceMonitor();
KQTRACEMON_EXPORT KQPkgTraceMonitor_c& g_GetKQPkgTraceMonitor();
KQTRACEMON_EXPORT bool g_DestroyKQPkgTraceMonitor();
/// The name under which the application knows the package. It needs no instance.
KQTRACEMON_EXPORT KQstr g_GetNameKQPkgTraceMonitor();
