#pragma once

#include "KQActionData.h"
#include "KQDragDropManager.h"

#include <KQBase.h>
#include <KQStateIFace.h>

#include <QWidget>

/// The base of every view: a drop target with a class identity.
class KQGUI_EXPORT KQViewerBase_c : public KQDragDropIFace_c, public KQBase_c
{
public:
    /// Only stored, for a derived view to use.
    void SetStyleSheetFile(const KQstr& fileName) { m_strStyleSheetFile = fileName; }

protected:
    KQstr m_strStyleSheetFile;
};

/// The base of the views that packages show in dock windows. It carries what a widget factory needs to place,
/// label and re-create a view, and hands drops to the main window's drag-and-drop manager.
///
/// A view has configured captions, which the setters change, and current ones, which Init() announces.
class KQGUI_EXPORT KQViewerImpl_c : public QWidget, public KQViewerBase_c, public KQStateIFace_c
{
    Q_OBJECT
    KQ_DECLARE_CLASS_IDENTITY()

public:
    /// @p objectName may be null.
    KQViewerImpl_c(QWidget& parent, const KQstr& instanceId, const KQstr& shortCaption,
                   const KQstr& shortCaptionViewEmpty, const KQstr& longCaption,
                   const KQstr& longCaptionViewEmpty, const char* objectName, Qt::WindowFlags flags);

    /// Takes @p id as the instance id, and runs Init().
    virtual bool Init(const KQstr& id);
    /// Makes the configured captions the current ones.
    virtual bool Init();

    /// The id that the view's creator chose, which several views may share.
    virtual KQstr GetInstanceID() const;
    /// The id under which the widget factory knows this one view.
    KQstr GetImplID() const { return m_strImplId; }
    bool SetImplID(const KQstr& id);

    /// An id of KQResources_c; at first its invalid id. The dock window reads it when it receives the view.
    QString GetIconId() const { return m_strIconId; }
    bool SetIconId(const QString& id);

    /// Whether closing deletes the view, or only hides it, as it does at first.
    bool GetDestroyOnClose() const { return m_bDestroyOnClose; }
    virtual bool SetDestroyOnClose(bool on);
    /// Whether the factory raises this view in place of creating another of its class and instance id.
    bool GetSingleInstanceOnly() const { return m_bSingleInstanceOnly; }
    virtual bool SetSingleInstanceOnly(bool on);

    /// Whether GetActionData() offers entries for a context menu. Here it does not.
    virtual bool GetHasActionData();
    /// The view keeps ownership. An override may hang its entries under the parent @p id.
    virtual const KQActionData_c* GetActionData(const KQstr& id);

    /// The current captions, which are empty until Init().
    virtual KQstr GetShortCaption() const;
    virtual KQstr GetLongCaption() const;
    /// These four change the configured captions.
    bool SetShortCaption(const KQstr& caption);
    bool SetShortCaptionViewEmpty(const KQstr& caption);
    bool SetLongCaption(const KQstr& caption);
    bool SetLongCaptionViewEmpty(const KQstr& caption);

    /// A colour by which a host may mark the view, or null, as here.
    virtual const QColor* GetColorHint();
    /// The size of a new floating window for the view.
    const QSize& GetPreferedSize() const { return m_sizePrefered; }

signals:
    /// For a derived view to announce whether it has action data.
    void SignalMenuDataStatusChange(bool vbHave);
    /// The view was closed in its dock window. @p vId is its implementation id.
    void SignalWidgetClosed(KQstr vId, bool vbDestroyed);
    /// The current captions are about to become these; the getters still give the old ones.
    void SignalCaptionChange(KQstr vShort, KQstr vLong, const KQViewerImpl_c* vpImpl);

protected:
    /// The configured short or long caption.
    virtual KQstr GetWindowCaption(bool bShort) const;
    virtual KQstr GetWindowCaption(bool bShort, const KQstr& suffix) const;
    /// Makes these the current captions, and announces them if they differ from those before.
    bool UpdateCaptions(const KQstr& shortCaption, const KQstr& longCaption);
    void SetPreferedSize(const QSize& size) { m_sizePrefered = size; }

    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    KQActionData_c m_actionData;
    /// For a derived view to show while it has no content.
    KQstr m_strShortCaptionViewEmpty;
    KQstr m_strLongCaptionViewEmpty;

private:
    QString m_strIconId;
    KQstr m_strInstanceId;
    KQstr m_strImplId;
    KQstr m_strShortCaption;
    KQstr m_strLongCaption;
    KQstr m_strShortCaptionCurrent;
    KQstr m_strLongCaptionCurrent;
    bool m_bDestroyOnClose = false;
    bool m_bSingleInstanceOnly = false;
    QSize m_sizePrefered{300, 300};
};
