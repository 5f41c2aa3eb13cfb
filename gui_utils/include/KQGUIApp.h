#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <KQApp.h>

#include <QPointer>

class KQGUIMainWin_c;

/// The application object of a tool with a user interface. It holds the tool's one main window.
/// The destructor leaves that window alone: destroy the GUI library's component first, or call
/// DestroyMainWin().
class KQGUI_EXPORT KQGUIApp_c : public KQApp_c
{
    Q_OBJECT
    KQ_DECLARE_CLASS_IDENTITY()

public:
    /// @p argc and @p argv must outlive the application.
    KQGUIApp_c(const KQstr& appId, int& argc, char** argv, const KQstr& name, const KQstr& version,
               const KQstr& date, const KQstr& licence, const KQstr& build, const KQstr& descrip);
    /// An application with the placeholder identity "MyApp".
    KQGUIApp_c(const KQstr& appId, int& argc, char** argv);

    bool IsGUIApp() const override;
    /// Also hands a GUI component the main window of this moment, as both of its windows.
    bool RegisterComponent(KQAppComponent_c& component) override;
    KQstr GetAppPath() override;
    /// Ends the event loop, without asking any window.
    bool Quit() override;

    /// Call this only while there is no main window. An override passes a window of its own to SetMainWin().
    virtual bool CreateMainWin();
    /// Deletes the main window, if there is one.
    virtual bool DestroyMainWin();
    /// May be null.
    KQGUIMainWin_c* GetMainWin() const;

    /// These two give null for an unknown index, and for a component that has no GUI.
    KQGUIMainWin_c* GetComponentMainWin(unsigned int index) const;
    QWidget* GetComponentErrorReportWin(unsigned int index) const;

protected:
    /// Takes ownership of @p window, and forgets the one before. Refuses null.
    bool SetMainWin(KQGUIMainWin_c* window);

private:
    QPointer<KQGUIMainWin_c> m_pMainWin;
};

/// The harness's application if that is a GUI application, and its main window; otherwise null.
/// Neither creates anything.
KQGUI_EXPORT KQGUIApp_c* g_GetGUIApp();
KQGUI_EXPORT KQGUIMainWin_c* g_GetGUIMainWin();
