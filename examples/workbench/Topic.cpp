/*
 * Gives topics their way into the main window, plus a check on files they mean to show. Plain
 * entries and the toggles of docked views both go through AddMenuToggle(), which alone registers
 * an action and connects it. For a docked view, the dock's visibility drives the check mark, while
 * the user's click drives the callback.
 */
#include "Topic.h"

#include <KQAction.h>
#include <KQDnDWidgetFactory.h>
#include <KQFile.h>
#include <KQGUIApp.h>

#include <QMdiArea>
#include <QMdiSubWindow>

KQGUIMainWin_c& Topic_c::MainWin()
{
    return *g_GetGUIMainWin();
}

QAction& Topic_c::AddMenuEntry(const KQstr& menuId, const KQstr& id, const KQstr& text,
                               const std::function<void()>& onChosen)
{
    // The wrapper drops the checked state, and triggered() still fires once the action is no
    // longer checkable.
    QAction& action = AddMenuToggle(menuId, id, text, false, [onChosen](bool) { onChosen(); });
    action.setCheckable(false);
    return action;
}

QAction& Topic_c::AddMenuToggle(const KQstr& menuId, const KQstr& id, const KQstr& text, bool checked,
                                const std::function<void(bool)>& onChosen)
{
    const auto result =
        Actions().AddItem(menuId, id, text, true, true, KQGUIActionManager_c::eContainer_MenuBar);
    // Ends the program on failure, because the lookup below relies on the id having an action.
    if (result != KQGUIActionManager_c::error_c::eErr_None)
        qFatal("Cannot add the menu entry %s: error %d.", qPrintable(id), result);

    KQActionItemBase_c* item = nullptr;
    Actions().GetItem(id, item);
    QAction& action = *static_cast<KQAction_c*>(item);
    action.setChecked(checked);
    // setChecked() does not emit triggered(), so neither the initial state nor a later update of
    // the check mark calls onChosen.
    connect(&action, &QAction::triggered, this, onChosen);
    return action;
}

// docs: "docked view" begins
void Topic_c::AddDockedView(const KQstr& widgetId, Qt::DockWidgetArea area, const KQstr& text,
                            const std::function<void(bool)>& onChosen)
{
    KQDnDWidgetFactory_c& factory = KQDnDWidgetFactory_c::GetRefInstance();
    QDockWidget* dock = factory.GetDockWindow(widgetId);
    dock->setFloating(false);
    MainWin().addDockWidget(area, dock);

    QAction& toggle = AddMenuToggle(Id::viewMenu, widgetId + "Item", text, false, onChosen);
    connect(dock, &QDockWidget::visibilityChanged, this,
            [&toggle, &factory, widgetId] { toggle.setChecked(factory.IsWidgetVisible(widgetId)); });
    // Comes after the connection, so that the toggle, which starts unchecked, follows the view
    // when it appears.
    factory.SetWidgetVisible(widgetId, true);
}
// docs: "docked view" ends

QMdiSubWindow& Topic_c::OpenWindow(QWidget* content, const QString& title, QSize size)
{
    content->setWindowTitle(title);
    auto* window = new QMdiSubWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWidget(content);
    // A window that is bigger than the area would reach beyond it, out of sight.
    if (size.isValid())
        window->resize(size.boundedTo(MainWin().GetMdiArea()->viewport()->size()));
    MainWin().GetMdiArea()->addSubWindow(window);
    window->show();
    return *window;
}

bool Topic_c::IsFitToShow(const QString& path)
{
    // A window with more text, or a tree of more elements, than this many bytes hold is slow to build and to
    // look through.
    constexpr qint64 maxShownBytes = 16 * 1024 * 1024;
    // The limit comes to 16,777,216 bytes. An empty reason lets the file through.
    const KQstr refusal = KQFile_c::WhyNotReadableFile(path, maxShownBytes);
    if (!refusal.isEmpty())
        KQ_RAISE(g_errCmn_FileCannotRead, KQErrBase_c::eOutcome_Report, path + ": " + refusal);
    return refusal.isEmpty();
}
