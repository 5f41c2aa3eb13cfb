/*
 * Shows a floating strip of history buttons and turns presses on them into moves through a history
 * buffer. Pressing back or forward starts a timer: released within a second, the button steps to
 * the neighbouring entry, and held longer, it opens a menu of the entries in that direction. Both
 * directions run through the same code, which relies on FindEntry() to tell which entries exist. A
 * menu is refilled from the buffer each time it opens, and the chosen action goes back to the
 * buffer through the triggered slots.
 */
#include "KQHistoryViewToolBar.h"

#include <KQResources.h>

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

constexpr int holdIntervalMs = 1000;
constexpr int buttonPadding = 8;
constexpr qreal opacity = 0.85;

/// The grab handle, by which the user drags a view about.
class KQDragWidget_c : public QLabel
{
public:
    explicit KQDragWidget_c(KQHistoryViewToolBar_c* parent) : QLabel(parent), m_view(*parent)
    {
        setCursor(Qt::OpenHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        setCursor(Qt::ClosedHandCursor);
        // The offset from the view's corner to the pointer stays fixed for the whole drag, so the
        // view does not jump to the pointer. Pressed at (110, 60) with the view at (100, 50), it
        // is (10, 10), and a move to (210, 160) puts the view at (200, 150).
        m_ptPressOffset = event->globalPosition().toPoint() - m_view.Pos();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        QLabel::mouseMoveEvent(event);
        m_view.Move(event->globalPosition().toPoint() - m_ptPressOffset);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        setCursor(Qt::OpenHandCursor);
    }

private:
    KQHistoryViewIFace_c& m_view;
    QPoint m_ptPressOffset;
};

// The widget's origin is mapped to the screen because the tool bar is a window of its own and is
// placed in screen coordinates.
QRect AreaOnScreen(const QWidget& widget)
{
    return {widget.mapToGlobal(QPoint()), widget.size()};
}

QAction* AddChoice(QMenu& menu, QString text, const QVariant& data)
{
    // A single ampersand would mark a mnemonic, and vanish.
    QAction* action = menu.addAction(text.replace(u'&', "&&"));
    action->setData(data);
    return action;
}

} // namespace

KQ_DEFINE_CLASS_IDENTITY(KQHistoryViewToolBar_c)

KQHistoryViewToolBar_c::KQHistoryViewToolBar_c(QWidget* parent) : QToolBar(parent)
{
    auto* handle = new KQDragWidget_c(this);
    handle->setPixmap(g_GetKQResources().GetIcon("eId_grabHandle_History"));
    addWidget(handle);
    addSeparator();
    m_back.pButton =
        AddButton(tr("Back"), "eId_btnNormal_HistoryLeftArrow", "eId_btnActive_HistoryLeftArrow");
    m_forward.pButton =
        AddButton(tr("Forward"), "eId_btnNormal_HistoryRightArrow", "eId_btnActive_HistoryRightArrow");
    m_pItemsButton = AddButton(tr("List items"), "eId_btnActive_HistoryDownArrow");

    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowOpacity(opacity);
    WireConnections();
}

KQHistoryViewToolBar_c::~KQHistoryViewToolBar_c()
{
    // Members such as the menus are destroyed only after this body, and no slot may run on a
    // half-destroyed tool bar by then.
    UnWireConnections();
}

QPushButton* KQHistoryViewToolBar_c::AddButton(const QString& toolTip, const QString& iconId,
                                               const QString& activeIconId)
{
    const QPixmap& pixmap = g_GetKQResources().GetIcon(iconId);
    QIcon icon(pixmap);
    if (!activeIconId.isEmpty())
        icon.addPixmap(g_GetKQResources().GetIcon(activeIconId), QIcon::Normal, QIcon::On);

    auto* button = new QPushButton(icon, {}, this);
    button->setFlat(true);
    button->setFixedWidth(pixmap.width() + buttonPadding);
    button->setToolTip(toolTip);
    addWidget(button);
    button->setEnabled(false);
    return button;
}

void KQHistoryViewToolBar_c::WireConnections()
{
    const auto wire = [this](auto* sender, auto signal, auto slot) {
        m_listConnections.append(QObject::connect(sender, signal, AsToolBar(), slot));
    };
    const auto chronoChosen = [this](QAction* action) { SlotChronoActionTriggered(action); };

    wire(m_back.pButton, &QPushButton::pressed, [this] { SlotBackPressed(); });
    wire(m_forward.pButton, &QPushButton::pressed, [this] { SlotForwardPressed(); });
    wire(m_back.pButton, &QPushButton::released, [this] { SlotBackReleased(); });
    wire(m_forward.pButton, &QPushButton::released, [this] { SlotForwardReleased(); });
    wire(m_pItemsButton, &QPushButton::clicked, [this] { SlotItemsPressed(); });
    wire(&m_back.menu, &QMenu::triggered, chronoChosen);
    wire(&m_forward.menu, &QMenu::triggered, chronoChosen);
    wire(&m_itemsMenu, &QMenu::triggered, [this](QAction* action) { SlotItemsActionTriggered(action); });
}

void KQHistoryViewToolBar_c::UnWireConnections()
{
    while (!m_listConnections.isEmpty())
        QObject::disconnect(m_listConnections.takeLast());
}

// Returns the number of the entry that lies the given steps away from the current one, or 0 if
// there is none, so 0 itself can never stand for an entry. With the current entry at 5, steps of
// -2 looks up 3. An empty list is ruled out first, as it has no current entry to read.
int KQHistoryViewToolBar_c::FindEntry(int steps) const
{
    if (!m_pHistoryBuffer || m_pHistoryBuffer->GetChronoList().empty())
        return 0;
    const int number = m_pHistoryBuffer->GetCurrentChrono()->first + steps;
    return m_pHistoryBuffer->GetChronoList().count(number) != 0 ? number : 0;
}

void KQHistoryViewToolBar_c::HistoryUpdate()
{
    m_back.pButton->setEnabled(FindEntry(m_back.step) != 0);
    m_forward.pButton->setEnabled(FindEntry(m_forward.step) != 0);
    m_pItemsButton->setEnabled(m_pHistoryBuffer && m_pHistoryBuffer->GetItemsList().size() > 1);
}

void KQHistoryViewToolBar_c::Move(const QPoint& position)
{
    if (!m_pConstraintWidget) {
        move(position);
        return;
    }
    const QRect area = AreaOnScreen(*m_pConstraintWidget);
    // The right and bottom limits are applied last, so they win if the area is smaller than the
    // tool bar. With an area from x = 100 to 899 and a bar 200 wide, 50 becomes 100 and 750
    // becomes 699.
    move(std::min(std::max(position.x(), area.left()), area.right() - width()),
         std::min(std::max(position.y(), area.top()), area.bottom() - height()));
}

QPoint KQHistoryViewToolBar_c::Pos()
{
    return pos();
}

void KQHistoryViewToolBar_c::Show()
{
    show();
}

void KQHistoryViewToolBar_c::Hide()
{
    hide();
}

void KQHistoryViewToolBar_c::showEvent(QShowEvent* event)
{
    Move(!m_bShown && m_pConstraintWidget ? AreaOnScreen(*m_pConstraintWidget).topRight() : Pos());
    QToolBar::showEvent(event);
}

void KQHistoryViewToolBar_c::SlotBackPressed()
{
    m_back.holdTimer.start(holdIntervalMs, AsToolBar());
}

void KQHistoryViewToolBar_c::SlotForwardPressed()
{
    m_forward.holdTimer.start(holdIntervalMs, AsToolBar());
}

void KQHistoryViewToolBar_c::SlotBackReleased()
{
    Release(m_back);
}

void KQHistoryViewToolBar_c::SlotForwardReleased()
{
    Release(m_forward);
}

// A timer that is no longer active has already run out and opened the menu, so the release that
// follows must not step as well.
void KQHistoryViewToolBar_c::Release(Direction_t& direction)
{
    if (!direction.holdTimer.isActive())
        return;
    direction.holdTimer.stop();
    if (const int number = FindEntry(direction.step))
        m_pHistoryBuffer->SetCurrentItem(number, nullptr);
}

void KQHistoryViewToolBar_c::timerEvent(QTimerEvent* event)
{
    for (Direction_t* direction : {&m_back, &m_forward}) {
        if (event->timerId() == direction->holdTimer.timerId()) {
            // Stopped before the menu opens: the timer repeats and would fire again inside the
            // menu's event loop, and Release() takes a running timer for a short press.
            direction->holdTimer.stop();
            ShowEntries(*direction);
            // The tool bar may have been deleted while the menu was open, so nothing of it is
            // touched after ShowEntries().
            return;
        }
    }
    QToolBar::timerEvent(event);
}

void KQHistoryViewToolBar_c::ShowBackMenu()
{
    ShowEntries(m_back);
}

void KQHistoryViewToolBar_c::ShowForwardMenu()
{
    ShowEntries(m_forward);
}

void KQHistoryViewToolBar_c::ShowEntries(Direction_t& direction)
{
    if (!m_pHistoryBuffer)
        return;
    direction.menu.clear();
    // Walks away from the current entry until the first number that is missing. With the current
    // entry at 3 and a step of -1, it lists 2 and 1 and stops at 0.
    for (int steps = direction.step; const int number = FindEntry(steps); steps += direction.step)
        AddChoice(direction.menu, m_pHistoryBuffer->GetChronoList().at(number), number);
    RunMenu(direction.menu, direction.pButton);
}

void KQHistoryViewToolBar_c::SlotItemsPressed()
{
    if (!m_pHistoryBuffer)
        return;
    m_itemsMenu.clear();
    for (const QString& item : m_pHistoryBuffer->GetItemsList())
        AddChoice(m_itemsMenu, item, item)->setEnabled(item != m_pHistoryBuffer->GetCurrentItem());
    RunMenu(m_itemsMenu, m_pItemsButton);
}

void KQHistoryViewToolBar_c::RunMenu(QMenu& menu, QPushButton* button)
{
    menu.addSeparator();
    // Both triggered slots tell this action from the entries by its address, so the pointer is
    // renewed for each menu shown.
    m_pClearAction = menu.addAction(tr("Clear list"));

    // The tool bar may be deleted while the menu is open.
    const QPointer<QPushButton> held = button;
    held->setDown(true);
    menu.exec(held->mapToGlobal(QPoint(0, held->height())));
    if (held)
        held->setDown(false);
}

void KQHistoryViewToolBar_c::SlotChronoActionTriggered(QAction* vpAction)
{
    if (!m_pHistoryBuffer || !vpAction)
        return;
    if (vpAction != m_pClearAction) {
        m_pHistoryBuffer->SetCurrentItem(vpAction->data().toInt(), nullptr);
        return;
    }
    m_pHistoryBuffer->ClearChrono();
    HistoryUpdate();
}

void KQHistoryViewToolBar_c::SlotItemsActionTriggered(QAction* vpAction)
{
    if (!m_pHistoryBuffer || !vpAction)
        return;
    if (vpAction != m_pClearAction) {
        m_pHistoryBuffer->AddItem(vpAction->data().toString(), nullptr);
        return;
    }
    m_pHistoryBuffer->ClearItems();
    HistoryUpdate();
}
