#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <KQHistoryViewIFace.h>

#include <QBasicTimer>
#include <QCoreApplication>
#include <QMenu>
#include <QToolBar>

class QPushButton;

/// A floating tool bar that steps through a history. Holding its back or forward button opens a menu of the
/// entries in that direction, and a third button lists all items.
/// @code
/// auto* bar = new KQHistoryViewToolBar_c(widget);
/// bar->SetHistoryBuffer(&history);
/// history.RegisterView(bar);
/// bar->SetConstraintWidget(widget);
/// widget->show();
/// bar->SetVisible(true);
/// @endcode
/// The host registers its icons with KQResources_c beforehand: "eId_grabHandle_History",
/// "eId_btnNormal_HistoryLeftArrow", "eId_btnActive_HistoryLeftArrow", "eId_btnNormal_HistoryRightArrow",
/// "eId_btnActive_HistoryRightArrow" and "eId_btnActive_HistoryDownArrow".
///
/// The class has two QObject bases, and so no meta-object: connect to its slots through a lambda.
class KQGUI_EXPORT KQHistoryViewToolBar_c : public QToolBar, public KQHistoryViewIFace_c, public KQBase_c
{
    Q_DECLARE_TR_FUNCTIONS(KQHistoryViewToolBar_c)
    KQ_DECLARE_CLASS_IDENTITY()

public:
    explicit KQHistoryViewToolBar_c(QWidget* parent = nullptr);
    ~KQHistoryViewToolBar_c() override;

    /// Enables the buttons that lead somewhere.
    void HistoryUpdate() override;
    /// Moves as near to @p position as the constraint widget allows; without one, all the way.
    void Move(const QPoint& position) override;
    QPoint Pos() override;
    void Show() override;
    void Hide() override;

    /// A release within the hold interval of a second steps; after it, the menu has opened instead.
    void SlotBackPressed();
    void SlotForwardPressed();
    void SlotBackReleased();
    void SlotForwardReleased();
    /// Runs the menu of all items.
    void SlotItemsPressed();
    /// These two take an action of the menus, whose data is an entry's number or an item's text. "Clear list"
    /// tells no other view.
    void SlotChronoActionTriggered(QAction* vpAction);
    void SlotItemsActionTriggered(QAction* vpAction);
    /// Does nothing.
    void SlotChangePressed() {}

protected:
    void WireConnections();
    void UnWireConnections();
    /// These two return when the menu has closed.
    void ShowBackMenu();
    void ShowForwardMenu();

    /// The tool bar first appears in the constraint widget's top right corner.
    void showEvent(QShowEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    /// The controls for going back, or for going forward.
    struct Direction_t
    {
        explicit Direction_t(int step) : step(step) {}

        const int step;
        QPushButton* pButton = nullptr;
        QBasicTimer holdTimer;
        QMenu menu;
    };

    QToolBar* AsToolBar() { return this; }
    QPushButton* AddButton(const QString& toolTip, const QString& iconId, const QString& activeIconId = {});
    /// The number of the entry that lies @p steps from the current one, or 0 if there is none.
    int FindEntry(int steps) const;
    void Release(Direction_t& direction);
    void ShowEntries(Direction_t& direction);
    void RunMenu(QMenu& menu, QPushButton* button);

    Direction_t m_back{-1};
    Direction_t m_forward{1};
    QPushButton* m_pItemsButton = nullptr;
    QMenu m_itemsMenu;
    /// The "Clear list" of the menu that was opened last.
    QPointer<QAction> m_pClearAction;
    QList<QMetaObject::Connection> m_listConnections;
};
