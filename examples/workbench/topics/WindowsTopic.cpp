/*
 * Offers tiling, cascading and closing of the MDI windows, and greys these items out while there
 * is no window. The items are declared once under the Window menu's root, which the context menu
 * of the MDI area shares. They act directly on the area's own slots, while this object serves as
 * their update interface: a change of the active window asks for an update, which ends in
 * Update().
 */
#include "WindowsTopic.h"

#include <KQActionData.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

namespace {

constexpr const char* contextMenu = "WorkspaceMenu";
constexpr const char* tileItem = "TileWindows";
constexpr const char* cascadeItem = "CascadeWindows";
constexpr const char* closeItem = "CloseWindows";

} // namespace

WindowsTopic_c::WindowsTopic_c()
{
    QMdiArea* area = MainWin().GetMdiArea();
    Actions().AddContextMenu(contextMenu);
    Actions().AddRootItem(contextMenu, Id::windowMenu, tr("Window"));
    area->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(area, &QWidget::customContextMenuRequested, this, [area](const QPoint& position) {
        // For a scroll area such as this one, Qt gives the position in the viewport's coordinates,
        // so the viewport has to map it.
        Actions().SetContextMenuVisible(contextMenu, true, area->viewport()->mapToGlobal(position));
    });

    KQActionData_c entries;
    const auto declare = [&](const char* id, const QString& text, QStyle::StandardPixmap icon,
                             const char* slot) {
        // The area receives the signal, and this object is passed along to decide on the enabled
        // state.
        entries.AddItem(Id::windowMenu, id, text, area->style()->standardIcon(icon), {}, area, slot,
                        SIGNAL(SignalActivated()), this, false);
    };
    declare(tileItem, tr("&Tile"), QStyle::SP_FileDialogListView, SLOT(tileSubWindows()));
    declare(cascadeItem, tr("&Cascade"), QStyle::SP_TitleBarNormalButton, SLOT(cascadeSubWindows()));
    entries.AddSeparator(Id::windowMenu, "BeforeCloseWindows");
    declare(closeItem, tr("Close &All"), QStyle::SP_DialogCloseButton, SLOT(closeAllSubWindows()));
    Actions().AddActionData({}, &entries);

    // Queued, because a window that closes is still counted while the signal is emitted.
    connect(
        area, &QMdiArea::subWindowActivated, this, [] { Actions().SlotUpdate(tileItem); },
        Qt::QueuedConnection);
}

WindowsTopic_c::~WindowsTopic_c()
{
    // The items must not outlive their update interface. The Window menu itself is the workbench's.
    for (const char* id : {tileItem, cascadeItem, closeItem})
        Actions().RemoveItem(id);
}

// docs: "update interface" begins
bool WindowsTopic_c::Update(KQGUIActionManager_c* manager) const
{
    // One call sets all three items, which is why the activation signal need only ask for an
    // update of the tile item.
    for (const char* id : {tileItem, cascadeItem, closeItem})
        manager->SetItemEnabled(id, MainWin().GetWinCount() > 0);
    return true;
}
// docs: "update interface" ends
