#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <KQstr.h>

#include <QMap>
#include <QObject>
#include <QVariant>

/// What every entry of a menu or a tool bar has besides its Qt part: an id, named properties, and signals
/// that report its activation.
///
/// An item is two QObjects in one, this and its action or widget. Deleting either deletes the whole; to
/// connect to it, cast it to the one that is meant.
class KQGUI_EXPORT KQActionItemBase_c : public QObject
{
    Q_OBJECT

public:
    KQActionItemBase_c(const KQstr& itemClass, const KQstr& id, const KQstr& text, const KQstr& objectName);

    /// These four give what the item was constructed with.
    const KQstr& GetItemClass() const { return m_strItemClass; }
    const KQstr& GetId() const { return m_strId; }
    const KQstr& GetText() const { return m_strText; }
    const KQstr& GetObjectName() const { return m_strObjectName; }

    /// Refuses an invalid value.
    bool SetProperty(const KQstr& name, const QVariant& value);
    /// An unknown name gives false, and leaves @p value alone.
    bool GetProperty(const KQstr& name, QVariant& value) const;

signals:
    /// Emitted in this order. A receiver may delete the item.
    void SignalActivated(const KQstr& vId);
    void SignalActivated();

public slots:
    /// Emits both signals.
    void SlotActivated(bool vbChecked);

private:
    KQstr m_strItemClass;
    KQstr m_strId;
    KQstr m_strText;
    KQstr m_strObjectName;
    QMap<KQstr, QVariant> m_mapProperties;
};
