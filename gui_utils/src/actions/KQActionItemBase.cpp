/*
 * Holds the identity and the named properties of an action item, and announces its activation with
 * two signals, first with the id and then without.
 */
#include "KQActionItemBase.h"

#include <QPointer>

KQActionItemBase_c::KQActionItemBase_c(const KQstr& itemClass, const KQstr& id, const KQstr& text,
                                       const KQstr& objectName)
    : m_strItemClass(itemClass), m_strId(id), m_strText(text), m_strObjectName(objectName)
{
}

bool KQActionItemBase_c::SetProperty(const KQstr& name, const QVariant& value)
{
    if (!value.isValid())
        return false;
    m_mapProperties.insert(name, value);
    return true;
}

bool KQActionItemBase_c::GetProperty(const KQstr& name, QVariant& value) const
{
    // On false, @p value keeps what the caller had in it.
    if (!m_mapProperties.contains(name))
        return false;
    value = m_mapProperties.value(name);
    return true;
}

void KQActionItemBase_c::SlotActivated(bool)
{
    // A receiver may remove the item, and go on using the id.
    const KQstr id = m_strId;
    // Turns null when a receiver of the first signal deletes the item, which must then not emit
    // the second.
    const QPointer<QObject> alive = this;
    emit SignalActivated(id);
    if (alive)
        emit SignalActivated();
}
