#pragma once

#include "KQDragDropManager.h"
#include "KQGUIActionManager.h"

#include <QMainWindow>
#include <QPointer>

#include <optional>

class KQInteractiveViewMgr_c;
class QMdiArea;

/// The one top-level window of a tool, with an MDI area and an action manager for its menus and tool bars.
/// The drag-and-drop manager and the interactive-view manager live as long as it does.
///
/// It never closes by itself: a request to close it ends the event loop, if TidyUpBeforeQuit() agrees.
class KQGUI_EXPORT KQGUIMainWin_c : public QMainWindow,
                                    public KQDragDropIFace_c,
                                    public KQSettingsIFace_c,
                                    public KQBase_c
{
    Q_OBJECT
    KQ_DECLARE_CLASS_IDENTITY()

public:
    /// The id of the menu bar that DoInitMDI() adds.
    static constexpr const char* m_sMenuBarId = "IdMainWinMenuBar";

    explicit KQGUIMainWin_c(QWidget* parent = nullptr, const char* name = nullptr,
                            Qt::WindowFlags flags = Qt::Window);
    ~KQGUIMainWin_c() override;

    /// Sets up the action manager, the menu bar, the MDI area, the caption and the status bar. The host calls
    /// it once; a second call gives false and changes nothing.
    virtual bool DoInitMDI();
    /// Always false: there is no single-document mode.
    virtual bool DoInitSDI();
    /// These three are hooks for the host to call. Here they do nothing, and succeed.
    virtual bool DoFinaliseMDI();
    virtual bool UpdateToolAndMenuBars();
    virtual bool UpdateToolAndMenuButtons();

    /// Makes @p area the central widget, which the window owns.
    virtual void SetMdiArea(QMdiArea* area);
    /// Gives the application's name.
    virtual bool GetTitleBarCaption(KQstr& caption) const;
    /// The text stays until it is replaced.
    virtual bool SetStatusBarMessage(const KQstr& text);
    /// Sets @p ok to true. An override that leaves it false keeps the application running.
    virtual void TidyUpBeforeQuit(bool& ok);

    KQGUIActionManager_c* GetActionManager() { return &m_actionManager; }
    KQDragDropManager_c* GetDragDropManager() const;
    KQInteractiveViewMgr_c* GetInteractiveViewMgr() const;
    /// Null before DoInitMDI().
    QMdiArea* GetMdiArea() const;
    /// The number of windows in the MDI area.
    unsigned int GetWinCount() const;

    /// The window's geometry, whether it is maximized or full screen, and the layout of its docks. Restore
    /// these once the docks exist, and before the action manager's settings, which put each tool bar in its
    /// place. The geometry is that of the un-maximized window, which it gets back when the user restores it.
    const KQListSettings_c& GetSettings() override;
    /// Gives false, and changes nothing, for a list without the geometry's key. The window and its floating
    /// docks are kept on the screens of today, and the docks off the window's title bar; a size that is zero
    /// or unreadable leaves the window the size that it has.
    bool SetSettings(const KQListSettings_c& settings) override;
    KQListSettings_c GetEmptySettings() override;
    /// Removes the version field, whichever version it names.
    QVariant CheckSettings(const QVariant& value) override;

    /// Emits SignalFilesDropped().
    void CallbackFilesDropped(const QStringList& files, const KQstr& type) override;

public slots:
    /// Takes the window's title from GetTitleBarCaption().
    bool SlotUpdateCaption();
    /// Ends the event loop, if TidyUpBeforeQuit() agrees.
    void SlotDoAppQuit();

signals:
    void SignalFilesDropped(const QStringList& vFiles, const QString& vType);

protected:
    using KQSettingsIFace_c::CheckSettings;

    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QRect NormalGeometry() const;
    void RecordNormalGeometry();
    void RestoreGeometry(const QRect& stored);
    void RestoreLayout(const QByteArray& layout);
    void MoveFrameTo(const QPoint& position);
    void RestoreState(Qt::WindowStates sized);
    void PlaceFramedWindow();
    void TakePendingState();
    void KeepFloatingDocksClear(const QRect& titleBar);
    QList<QDockWidget*> ShownFloatingDocks() const;
    QDockWidget* DockOf(const QWindow& native) const;
    void KeepDockClear(QDockWidget& dock, const QRect& titleBar);

    KQGUIActionManager_c m_actionManager;
    QPointer<QMdiArea> m_pMdiArea;
    /// Where the frame goes once the window manager has framed the window; see MoveFrameTo().
    std::optional<QPoint> m_pendingFramePosition;
    /// The maximized or full-screen state that the window takes once its frame is in place; see
    /// RestoreState().
    Qt::WindowStates m_pendingState;
    /// Whether the pending state waits for the window manager to answer the geometry given at placement; see
    /// TakePendingState().
    bool m_bStateAwaitsAnswer = false;
    /// Whether the docks' layout is being restored; see RestoreLayout().
    bool m_bRestoringLayout = false;
    /// Whether the window and its floating docks are still to be put on the screen with their frames, which
    /// they are when the window is first shown; see PlaceFramedWindow().
    bool m_bPlaceOnExposure = true;
    /// The frame position and the size that the window had when last in the normal state, and the record
    /// before; see NormalGeometry().
    std::optional<QRect> m_normalGeometry;
    std::optional<QRect> m_formerNormalGeometry;
};
