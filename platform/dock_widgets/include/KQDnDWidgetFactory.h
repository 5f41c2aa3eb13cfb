#pragma once

#include "KQDnDDockWindow.h"

#include <KQSingleton.h>
#include <KQWidgetFactoryBase.h>

#include <QMap>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

// The factory answers these conditions with false or an error text. A host that wants an error raises one.
KQ_DECLARE_ERROR_FAMILY(KQDOCK_EXPORT, KQErr_DnDWidgetFactory_c)
KQ_DECLARE_ERROR(KQDOCK_EXPORT, KQErr_DnDWidgetFactory_c, KQErr_DnDWF_UnknownWidgetId_c, eOutcome_Report,
                 QObject::tr("Unknown view."), "")
KQ_DECLARE_ERROR(KQDOCK_EXPORT, KQErr_DnDWidgetFactory_c, KQErr_DnDWF_UnknownWindowId_c, eOutcome_Report,
                 QObject::tr("Unknown dock window."), "")
KQ_DECLARE_ERROR(KQDOCK_EXPORT, KQErr_DnDWidgetFactory_c, KQErr_DnDWF_WidgetVisibilitySetFailure_c,
                 eOutcome_Report, QObject::tr("Failed to show or hide a view."), "")
KQ_DECLARE_ERROR(KQDOCK_EXPORT, KQErr_DnDWidgetFactory_c, KQErr_DnDWF_WindowCreationFailure_c,
                 eOutcome_Report, QObject::tr("Failed to create a dock window."), "")

/// Creates views as pages of dock windows on the main window, and shows, hides and stores them by their
/// widget id. Views and windows belong to the main window: the factory forgets those that are deleted, and
/// deletes a window that has lost its last page. The factory itself is deleted with the application.
///
/// When a view is closed, the factory emits SignalWidgetClosed() and notifies the clients.
class KQDOCK_EXPORT KQDnDWidgetFactory_c : public KQWidgetFactoryBase_c
{
    Q_OBJECT
    KQ_DECLARE_CLASS_IDENTITY()
    KQ_DECLARE_SINGLETON(KQDnDWidgetFactory_c)

public:
    /// Where a dock window stood. The geometry counts only for a floating one, which has no dock area.
    struct KQWindowData_t
    {
        bool visible = false;
        QRect geometry;
        Qt::DockWidgetArea area = Qt::NoDockWidgetArea;
        bool applied = false; ///< It has been applied to a window that already existed, which happens once.
    };

    /// Creates a T, which has the constructor `T(QWidget& parent, const KQstr& instanceId)`, initialises it
    /// and adds it to the window @p windowId. A missing window is created, floating; an empty id asks for a
    /// new one. A single-instance T with this @p instanceId is raised and handed out instead.
    ///
    /// @p widgetId is the id wanted, and becomes the id given. A failure, which includes any exception, gives
    /// false, a null @p view and the reason in @p errorText.
    template <class T>
    bool CreateWidget(T*& view, const KQstr& instanceId, KQstr& widgetId, KQstr& errorText,
                      const QString& iconId, bool visible, const KQstr& windowId, int pageIndex,
                      bool setCaptions = false, const KQstr& shortCaption = {},
                      const KQstr& shortCaptionViewEmpty = {}, const KQstr& longCaption = {},
                      const KQstr& longCaptionViewEmpty = {})
    {
        const auto construct = [&](QWidget& parent) {
            auto created = std::make_unique<T>(parent, instanceId);
            if (setCaptions) {
                created->SetShortCaption(shortCaption);
                created->SetShortCaptionViewEmpty(shortCaptionViewEmpty);
                created->SetLongCaption(longCaption);
                created->SetLongCaptionViewEmpty(longCaptionViewEmpty);
            }
            return created;
        };
        const auto isOfClass = [](const KQViewerImpl_c* other) {
            return dynamic_cast<const T*>(other) != nullptr;
        };
        const Request_t request{T::GetClassName(), construct, isOfClass,
                                instanceId,        iconId,    {windowId, visible, pageIndex}};
        view = static_cast<T*>(ProvideView(request, widgetId, errorText));
        return view != nullptr;
    }

    /// CreateWidget() at the place that a text of GetWidgetState() names; if it names none, visible in a new
    /// window. The view's own part of @p state is left to the caller.
    template <class T>
    bool CreateWidgetFromState(T*& view, const KQstr& instanceId, KQstr& widgetId, KQstr& errorText,
                               const QString& iconId, const KQstr& state)
    {
        const Page_t page = PreparePage(state);
        return CreateWidget(view, instanceId, widgetId, errorText, iconId, page.visible, page.windowId,
                            page.index);
    }

    /// For an unknown id these give null, false or an empty text, and do nothing.
    KQDnDDockWindow_c* GetDockWindow(const KQstr& widgetId) const;
    bool IsWidgetVisible(const KQstr& widgetId) const;
    bool SetWidgetVisible(const KQstr& widgetId, bool visible);
    /// Shows the view in front.
    bool RaiseWidget(const KQstr& widgetId);
    /// The view's dock area or floating geometry, its visibility, its page index and its own state, as a
    /// text.
    KQstr GetWidgetState(const KQstr& widgetId) const;
    /// Brings all that back, in any process; the view stays in the window that it has. An empty text changes
    /// nothing. Gives false for a text that cannot be read, and when the view refuses its own state.
    bool SetWidgetState(const KQstr& widgetId, const KQstr& state);

    /// The factory's part of a widget state, and the view's own.
    static KQstr StripWidgetState(const KQstr& state);
    static KQstr StripFactoryState(const KQstr& state);
    /// The factory's part without its version: the window id, the visible flag and the page index.
    KQstr CheckFactoryState(const KQstr& factoryState) const;

    /// @p requestedId if it is neither empty nor in use, and otherwise a new id that begins with @p prefix.
    KQstr CreateUniqueWidgetId(const KQstr& requestedId, const KQstr& prefix);
    /// @p prefix and a running number. A host that creates its views in the same order gets the same ids in
    /// every run, by which the main window's saved layout recognises the windows.
    KQstr CreateUniqueWindowId(const KQstr& prefix);
    /// A window that the caller owns, and that is titled @p requestedId until it has a page.
    KQDnDDockWindow_c* CreateWgtWindow(const KQstr& requestedId, QWidget* parent, const KQstr& windowId,
                                       const char* name);
    /// These two forget a view or a window without deleting it.
    void RemoveWidgetMapping(const KQstr& widgetId);
    void RemoveWindowMapping(const KQstr& windowId);

private:
    struct Page_t
    {
        KQstr windowId;
        bool visible = true;
        int index = -1;
    };

    struct Request_t
    {
        KQstr className;
        std::function<std::unique_ptr<KQViewerImpl_c>(QWidget&)> construct;
        bool (*isOfClass)(const KQViewerImpl_c*);
        KQstr instanceId;
        QString iconId;
        Page_t page;
    };

    struct Docked_t
    {
        KQViewerImpl_c* view = nullptr;
        KQDnDDockWindow_c* window = nullptr;
    };

    KQDnDWidgetFactory_c();
    ~KQDnDWidgetFactory_c() override;

    KQViewerImpl_c* ProvideView(const Request_t& request, KQstr& widgetId, KQstr& errorText);
    KQViewerImpl_c* FindSingleInstance(const Request_t& request) const;
    KQViewerImpl_c* CreateView(const Request_t& request, const KQstr& widgetId, KQstr& errorText);
    KQDnDDockWindow_c& ProvideWindow(const KQstr& requestedId, const QSize& preferredSize);
    void Track(KQViewerImpl_c& view, KQDnDDockWindow_c& window);
    void DeleteWindowIfEmpty(const KQstr& windowId);
    std::optional<Page_t> ReadPage(const KQstr& state) const;
    Page_t PreparePage(const KQstr& state);

    QMap<KQstr, Docked_t> m_mapViews;
    QMap<KQstr, QPointer<KQDnDDockWindow_c>> m_mapWindows;
    QMap<KQstr, KQWindowData_t> m_mapSavedWindows;
    unsigned int m_numWindowIds = 0;
};
