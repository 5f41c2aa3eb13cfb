#pragma once

#include "KQDockWidgetsExport.h"

#include <KQViewerImpl.h>

#include <QDockWidget>

class QTabWidget;

/// A dock window whose pages are views. It carries the long caption and the icon of the page in front, shows
/// tabs while it has several pages to show, and offers the action data of that page as its context menu.
///
/// A page is shown when the window is not hidden and the page has not been hidden alone. That does not depend
/// on whether the main window is on the screen.
class KQDOCK_EXPORT KQDnDDockWindow_c : public QDockWidget
{
    Q_OBJECT

public:
    /// The window starts hidden.
    KQDnDDockWindow_c(const KQstr& id, QWidget* parent, const char* name);
    ~KQDnDDockWindow_c() override;

    const KQstr& GetId() const { return m_strId; }

    /// Takes ownership of @p view. An @p index out of range, such as -1, puts it last.
    void AddPage(KQViewerImpl_c* view, int index);
    /// Gives a floating window the size that its view prefers.
    void AdjustSize(const QSize& size);

    /// The number of pages that are shown, and that of the others.
    int GetPageCount() const;
    int GetHiddenPageCount() const;

    /// The place among all pages, shown or not; -1 for a view that is no page here.
    int GetPageIndex(const KQViewerImpl_c* view) const;
    /// Does nothing for an @p index out of range.
    void MovePage(const KQViewerImpl_c* view, int index);

    bool IsPageVisible(const KQViewerImpl_c* view) const;
    /// Shows the page in front of the others, and the window in front of its neighbours.
    void ShowPage(KQViewerImpl_c* view);
    /// The window is hidden with its last page.
    void HidePage(const KQViewerImpl_c* view);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<KQViewerImpl_c*> GetViewsWithTab() const;
    void SetPageCaptions(const KQstr& shortCaption, const KQstr& longCaption, const KQViewerImpl_c* view);
    void UpdateTitleAndTabBar();
    void OnPageDestroyed();
    void ShowAgainAboveMainWindow();

    KQstr m_strId;
    QTabWidget* m_pTabs;
    /// Floating and shown while the main window was not; see showEvent().
    bool m_bShownBeforeMainWindow = false;
};
