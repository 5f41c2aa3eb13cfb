#pragma once

#include <KQGUIMainWin.h>

#include <functional>
#include <memory>
#include <vector>

class QMdiSubWindow;
class Settings_c;

/// The menus that exist before any topic does.
namespace Id {
constexpr const char* menuBar = KQGUIMainWin_c::m_sMenuBarId;
constexpr const char* fileMenu = "File";
constexpr const char* viewMenu = "View";
constexpr const char* toolsMenu = "Tools";
constexpr const char* windowMenu = "Window";
constexpr const char* helpMenu = "Help";
} // namespace Id

/// One subject of the workbench: a pair of files in topics/, and a line in Topics.cpp.
///
/// Its constructor runs once the main window is initialised. It creates the packages that it needs, adds its
/// menu entries and calls Settings_c::Persist(). Topics are destroyed in reverse order, after the settings
/// are saved and the MDI windows are gone, and before the main window.
class Topic_c : public QObject
{
protected:
    static KQGUIMainWin_c& MainWin();
    static KQGUIActionManager_c& Actions() { return *MainWin().GetActionManager(); }

    /// These two add an entry to a menu of the menu bar, and return its action.
    QAction& AddMenuEntry(const KQstr& menuId, const KQstr& id, const KQstr& text,
                          const std::function<void()>& onChosen);
    QAction& AddMenuToggle(const KQstr& menuId, const KQstr& id, const KQstr& text, bool checked,
                           const std::function<void(bool checked)>& onChosen);

    /// Shows a package's view docked in @p area, until stored settings say otherwise, and adds a toggle to
    /// the View menu whose check mark follows the view.
    void AddDockedView(const KQstr& widgetId, Qt::DockWidgetArea area, const KQstr& text,
                       const std::function<void(bool checked)>& onChosen);

    /// Shows @p content in a new MDI window, which owns it and is deleted when the user closes it.
    /// Give it its @p size here, which the MDI area bounds: a window that is resized afterwards may reach
    /// beyond the area.
    static QMdiSubWindow& OpenWindow(QWidget* content, const QString& title, QSize size = {});

    /// Whether @p path is a readable regular file small enough to show in a window, which reading it on the
    /// GUI thread needs: a FIFO would keep the window waiting for its writer, and a device might never end.
    /// Reports a refusal, naming the file and the reason.
    static bool IsFitToShow(const QString& path);
};

using Topics = std::vector<std::unique_ptr<Topic_c>>;

Topics CreateTopics(Settings_c& settings);
