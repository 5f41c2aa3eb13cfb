#include "ImagesTopic.h"

#include <KQHistoryViewToolBar.h>
#include <KQImageViewer.h>
#include <KQResources.h>

#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>

namespace {

constexpr QSize windowSize(560, 440);
constexpr const char* dragType = "Images";

/// The history holds the paths of the files, and the viewer shows the current one.
class ImageBrowser_c : public KQImageViewer_c, private KQDragDropIFace_c, private KQHistoryUpdateIFace_c
{
public:
    // docs: "history tool bar" begins
    ImageBrowser_c() : KQImageViewer_c(nullptr, true)
    {
        SetEnableZoomCtrls(true);
        setAcceptDrops(true);
        DragDrop().RegisterDragType(this, dragType, {});

        m_history.RegisterView(this);
        m_history.RegisterView(&m_toolBar);
        m_toolBar.SetHistoryBuffer(&m_history);
        m_toolBar.SetConstraintWidget(this);
    }
    // docs: "history tool bar" ends

    ~ImageBrowser_c() override { DragDrop().UnregisterDragType(this, dragType, {}); }

    /// The tool bar watches this widget and the main window by itself, but not the MDI window between them.
    /// It floats above every MDI window, so it stays only with the image window that is in front.
    void ShowToolBar(QMdiSubWindow& window)
    {
        window.installEventFilter(static_cast<KQHistoryViewIFace_c*>(&m_toolBar));
        m_toolBar.SetVisible(true);
        connect(window.mdiArea(), &QMdiArea::subWindowActivated, this,
                [this, &window](QMdiSubWindow* active) {
                    if (active)
                        m_toolBar.SetVisible(active == &window);
                });
    }

private:
    static KQDragDropManager_c& DragDrop() { return KQDragDropManager_c::GetRefInstance(); }

    void dragEnterEvent(QDragEnterEvent* event) override
    {
        event->setAccepted(event->mimeData()->hasUrls() && DragDrop().AcceptDragEvent(this, event));
    }

    void dropEvent(QDropEvent* event) override { DragDrop().ProcessDropEvent(this, event, dragType); }

    void CallbackFilesDropped(const QStringList& files, const KQstr&) override
    {
        for (const QString& path : files) {
            if (QImageReader reader(path); reader.canRead())
                m_history.AddItem(path, this);
            else
                ReportFailure(reader);
        }
        HistoryUpdate();
    }

    // docs: "history update" begins
    void HistoryUpdate() override
    {
        if (m_history.GetChronoList().empty())
            return;
        QImageReader reader(m_history.GetCurrentItem());
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        SetImage(image);
        setWindowTitle(QFileInfo(reader.fileName()).fileName());
        if (image.isNull())
            ReportFailure(reader);
    }
    // docs: "history update" ends

    static void ReportFailure(const QImageReader& reader)
    {
        KQ_RAISE(KQResources_c::m_errResourceLoadFailure, KQErrBase_c::eOutcome_Report,
                 reader.fileName() + ": " + reader.errorString());
    }

    KQHistoryBuffer_c m_history;
    KQHistoryViewToolBar_c m_toolBar{this};
};

void RegisterToolBarIcons()
{
    KQResources_c& resources = g_GetKQResources();
    resources.AddResourcePath(":/workbench");
    resources.RegisterIcon("grab_handle.png", "eId_grabHandle_History");
    resources.RegisterIcon("back.png", "eId_btnNormal_HistoryLeftArrow");
    resources.RegisterIcon("back_active.png", "eId_btnActive_HistoryLeftArrow");
    resources.RegisterIcon("forward.png", "eId_btnNormal_HistoryRightArrow");
    resources.RegisterIcon("forward_active.png", "eId_btnActive_HistoryRightArrow");
    resources.RegisterIcon("list.png", "eId_btnActive_HistoryDownArrow");
}

} // namespace

ImagesTopic_c::ImagesTopic_c()
{
    RegisterToolBarIcons();
    AddMenuEntry(Id::toolsMenu, "ImageViewer", tr("&Image Viewer"), OpenViewer);
}

// docs: "image viewer" begins
void ImagesTopic_c::OpenViewer()
{
    auto* browser = new ImageBrowser_c;
    // Beyond the MDI area, the tool bar would float over whatever lies next to it.
    const QSize room = MainWin().GetMdiArea()->viewport()->size();
    QMdiSubWindow& window = OpenWindow(browser, tr("Drop image files here"), windowSize.boundedTo(room));
    browser->ShowToolBar(window);
}
// docs: "image viewer" ends
