#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <KQSingleton.h>

#include <QColor>
#include <QImage>
#include <QObject>

#include <map>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;

/// A drop target. It registers with KQDragDropManager_c, hands that its drag and drop events, and overrides
/// the callbacks that it wants. @p type is what it passed to KQDragDropManager_c::ProcessDropEvent().
class KQGUI_EXPORT KQDragDropIFace_c
{
public:
    KQDragDropIFace_c() = default;
    KQDragDropIFace_c(const KQDragDropIFace_c&) = default;
    KQDragDropIFace_c& operator=(const KQDragDropIFace_c&) = default;

    virtual void CallbackImageDropped(const QImage& image, const KQstr& type);
    virtual void CallbackTextDropped(const KQstr& text, const KQstr& type);
    /// A local file arrives as its path, anything else as its URL.
    virtual void CallbackFilesDropped(const QStringList& files, const KQstr& type);
    virtual void CallbackColorDropped(const QColor& colour, const KQstr& type);

protected:
    virtual ~KQDragDropIFace_c();
};

/// Decides which drags a target accepts, and turns a drop into one of its callbacks. It owns no target.
///
/// A type is just a name for a list of subtypes: file suffixes such as "txt, log", whose case matters.
/// A type without subtypes takes any file. Every type takes text, images and colours.
class KQGUI_EXPORT KQDragDropManager_c : public QObject, public KQBase_c
{
    Q_OBJECT
    KQ_DECLARE_CLASS_IDENTITY()
    KQ_DECLARE_SINGLETON(KQDragDropManager_c)

public:
    /// Also enables the target. A type that it has already keeps its subtypes.
    void RegisterDragType(const KQDragDropIFace_c* target, const KQstr& type, const KQstr& subtypes);
    /// Removes the subtypes, and the type with the last of them. An empty text removes them all.
    void UnregisterDragType(const KQDragDropIFace_c* target, const KQstr& type, const KQstr& subtypes);
    void SetDragDropEnabled(KQDragDropIFace_c* target, bool enabled);

    /// Whether the target is enabled, and one of its types takes the drag. The event is left to the caller.
    bool AcceptDragEvent(const KQDragDropIFace_c* target, const QDragEnterEvent* event) const;
    bool AcceptDragEvent(const KQDragDropIFace_c* target, const QDragMoveEvent* event) const;

    /// Calls a registered, enabled target with the first that the event has of files, text, an image and a
    /// colour. Subtypes play no part here. Returns whether it was called.
    bool ProcessDropEvent(KQDragDropIFace_c* target, const QDropEvent* event, const KQstr& type) const;

private:
    struct Target_t
    {
        std::map<KQstr, QStringList> subtypesByType;
        bool enabled = true;
    };

    KQDragDropManager_c();
    ~KQDragDropManager_c() override;

    const Target_t* FindEnabledTarget(const KQDragDropIFace_c* target) const;

    std::map<const KQDragDropIFace_c*, Target_t> m_mapTargets;
};
