#include "KQDnDDockWindow.h"

#include <KQAction.h>
#include <KQResources.h>
#include <KQWindowFrame.h>

#include <QCloseEvent>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>

namespace {

QIcon IconOf(const KQViewerImpl_c& view)
{
    if (view.GetIconId() == KQResources_c::m_SResourceInvalidID)
        return {};
    return KQResources_c::GetRefInstance().GetIcon(view.GetIconId());
}

void AddEntry(QMenu& menu, const KQActionDataItem_c& entry)
{
    auto* action =
        new KQAction_c(entry.GetId(), entry.GetIconSet(), entry.GetText(), entry.GetKeySequence(), &menu);
    action->setSeparator(entry.GetType() == KQActionDataItem_c::eType_Separator);
    action->setEnabled(entry.GetEnabled());
    action->setVisible(entry.GetVisible());
    action->setCheckable(entry.GetToggle());
    action->setChecked(entry.GetToggleState());
    menu.addAction(action);

    if (entry.GetToObject() && !entry.GetFromMember().isEmpty() && !entry.GetToMember().isEmpty()) {
        QObject::connect(static_cast<KQActionItemBase_c*>(action),
                         entry.GetFromMember().toLatin1().constData(), entry.GetToObject(),
                         entry.GetToMember().toLatin1().constData());
    }
}

void AnnounceClosed(KQViewerImpl_c& view)
{
    emit view.SignalWidgetClosed(view.GetImplID(), view.GetDestroyOnClose());
}

} // namespace

KQDnDDockWindow_c::KQDnDDockWindow_c(const KQstr& id, QWidget* parent, const char* name)
    : QDockWidget(parent), m_strId(id), m_pTabs(new QTabWidget(this))
{
    setObjectName(QLatin1String(name));
    m_pTabs->setDocumentMode(true);
    setWidget(m_pTabs);
    hide();
    connect(m_pTabs, &QTabWidget::currentChanged, this, &KQDnDDockWindow_c::UpdateTitleAndTabBar);
}

KQDnDDockWindow_c::~KQDnDDockWindow_c()
{
    // The pages go while the window is still whole: their removal reaches its slots.
    while (m_pTabs->count() > 0)
        delete m_pTabs->widget(0);
}

void KQDnDDockWindow_c::AddPage(KQViewerImpl_c* view, int index)
{
    m_pTabs->insertTab(index, view, IconOf(*view), {});
    SetPageCaptions(view->GetShortCaption(), view->GetLongCaption(), view);

    view->installEventFilter(this);
    connect(view, &KQViewerImpl_c::SignalCaptionChange, this, &KQDnDDockWindow_c::SetPageCaptions);
    // Queued, because the tab goes only after this signal.
    connect(view, &QObject::destroyed, this, &KQDnDDockWindow_c::OnPageDestroyed, Qt::QueuedConnection);
}

void KQDnDDockWindow_c::AdjustSize(const QSize& size)
{
    resize(size);
}

int KQDnDDockWindow_c::GetPageCount() const
{
    return isHidden() ? 0 : int(GetViewsWithTab().size());
}

int KQDnDDockWindow_c::GetHiddenPageCount() const
{
    return m_pTabs->count() - GetPageCount();
}

int KQDnDDockWindow_c::GetPageIndex(const KQViewerImpl_c* view) const
{
    return m_pTabs->indexOf(view);
}

void KQDnDDockWindow_c::MovePage(const KQViewerImpl_c* view, int index)
{
    m_pTabs->tabBar()->moveTab(GetPageIndex(view), index);
}

bool KQDnDDockWindow_c::IsPageVisible(const KQViewerImpl_c* view) const
{
    return !isHidden() && GetViewsWithTab().contains(view);
}

void KQDnDDockWindow_c::ShowPage(KQViewerImpl_c* view)
{
    const int index = GetPageIndex(view);
    if (index < 0)
        return;
    m_pTabs->setTabVisible(index, true);
    m_pTabs->setCurrentIndex(index);
    // The other pages of a hidden window count as hidden, and must not come back with this one.
    for (int other = 0; isHidden() && other < m_pTabs->count(); ++other)
        m_pTabs->setTabVisible(other, other == index);

    UpdateTitleAndTabBar();
    show();
    raise();
}

void KQDnDDockWindow_c::HidePage(const KQViewerImpl_c* view)
{
    const QList<KQViewerImpl_c*> withTab = GetViewsWithTab();
    if (!withTab.contains(view))
        return;
    // The last page keeps its tab, so that the window is never empty, whoever shows it again.
    if (withTab.size() == 1)
        hide();
    else
        m_pTabs->setTabVisible(GetPageIndex(view), false);
    UpdateTitleAndTabBar();
}

void KQDnDDockWindow_c::showEvent(QShowEvent* event)
{
    // A view that has closed itself stays hidden until it is shown explicitly.
    if (QWidget* page = m_pTabs->currentWidget())
        page->show();
    QDockWidget::showEvent(event);

    // Floating, it is a window of its own, and learns where the window manager has put it once it is exposed.
    if (QWindow* native = windowHandle(); native && isFloating())
        native->installEventFilter(this);

    // A window manager keeps a floating window above the main window only if the main window was on the
    // screen first; one that comes earlier, as a restored layout does, is shown again after it.
    QWidget* mainWindow = parentWidget();
    if (isFloating() && mainWindow && !mainWindow->isVisible() && !m_bShownBeforeMainWindow) {
        m_bShownBeforeMainWindow = true;
        mainWindow->installEventFilter(this);
    }
}

void KQDnDDockWindow_c::ShowAgainAboveMainWindow()
{
    if (!std::exchange(m_bShownBeforeMainWindow, false) || !isFloating() || isHidden())
        return;
    hide();
    show();
}

void KQDnDDockWindow_c::closeEvent(QCloseEvent* event)
{
    QDockWidget::closeEvent(event);
    if (!event->isAccepted() || isHidden())
        return;

    // Those who hear of it see the window hidden, and may delete any of its views.
    hide();
    const QList<KQViewerImpl_c*> withTab = GetViewsWithTab();
    for (const QPointer<KQViewerImpl_c>& view :
         QList<QPointer<KQViewerImpl_c>>(withTab.begin(), withTab.end())) {
        if (!view)
            continue;
        if (view->GetDestroyOnClose())
            view->deleteLater();
        AnnounceClosed(*view);
    }
}

void KQDnDDockWindow_c::contextMenuEvent(QContextMenuEvent* event)
{
    auto* view = qobject_cast<KQViewerImpl_c*>(m_pTabs->currentWidget());
    const KQActionData_c* entries = view && view->GetHasActionData() ? view->GetActionData({}) : nullptr;
    if (!entries) {
        QDockWidget::contextMenuEvent(event);
        return;
    }

    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const KQActionDataItem_c* entry : *entries)
        AddEntry(*menu, *entry);
    menu->popup(event->globalPos());
}

bool KQDnDDockWindow_c::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        if (windowHandle()->isExposed() && KQWindowFrame::LearnShownPlace(*this))
            watched->removeEventFilter(this);
        return QDockWidget::eventFilter(watched, event);
    }
    // The window manager stacks this window above the main window only once it manages the main window,
    // which it does before the main window is first exposed: its show event comes before it is even mapped.
    if (watched == parentWidget() && event->type() == QEvent::Show) {
        watched->removeEventFilter(this);
        if (QWindow* mainWindow = parentWidget()->windowHandle())
            mainWindow->installEventFilter(this);
        return QDockWidget::eventFilter(watched, event);
    }
    if (auto* mainWindow = qobject_cast<QWindow*>(watched); mainWindow && event->type() == QEvent::Expose) {
        if (mainWindow->isExposed()) {
            mainWindow->removeEventFilter(this);
            QMetaObject::invokeMethod(this, &KQDnDDockWindow_c::ShowAgainAboveMainWindow,
                                      Qt::QueuedConnection);
        }
        return QDockWidget::eventFilter(watched, event);
    }
    auto* view = event->type() == QEvent::Close ? qobject_cast<KQViewerImpl_c*>(watched) : nullptr;
    if (!view)
        return QDockWidget::eventFilter(watched, event);

    // The view decides first whether it closes at all.
    watched->event(event);
    if (event->isAccepted()) {
        HidePage(view);
        AnnounceClosed(*view);
    }
    return true;
}

QList<KQViewerImpl_c*> KQDnDDockWindow_c::GetViewsWithTab() const
{
    QList<KQViewerImpl_c*> views;
    for (int index = 0; index < m_pTabs->count(); ++index) {
        auto* view = qobject_cast<KQViewerImpl_c*>(m_pTabs->widget(index));
        if (view && m_pTabs->isTabVisible(index))
            views.append(view);
    }
    return views;
}

void KQDnDDockWindow_c::SetPageCaptions(const KQstr& shortCaption, const KQstr& longCaption,
                                        const KQViewerImpl_c* view)
{
    m_pTabs->setTabText(GetPageIndex(view), shortCaption);
    m_pTabs->setTabToolTip(GetPageIndex(view), longCaption);
    UpdateTitleAndTabBar();
}

void KQDnDDockWindow_c::UpdateTitleAndTabBar()
{
    setWindowTitle(m_pTabs->tabToolTip(m_pTabs->currentIndex()));
    setWindowIcon(m_pTabs->tabIcon(m_pTabs->currentIndex()));
    m_pTabs->tabBar()->setVisible(GetViewsWithTab().size() > 1);
}

void KQDnDDockWindow_c::OnPageDestroyed()
{
    if (GetViewsWithTab().isEmpty()) {
        hide();
        m_pTabs->setTabVisible(0, true);
        m_pTabs->setCurrentIndex(0);
    }
    UpdateTitleAndTabBar();
}
