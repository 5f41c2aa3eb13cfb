/*
 * Adds a string id to a check box and passes each toggle on with it, as one signal with the id
 * alone and then one with the new state as well.
 */
#include "KQCheckBox.h"

KQ_DEFINE_CLASS_IDENTITY(KQCheckBox_c)

KQCheckBox_c::KQCheckBox_c(const KQstr& id, QWidget* parent, const char* name)
    : KQCheckBox_c(id, KQstr(), parent, name)
{
}

KQCheckBox_c::KQCheckBox_c(const KQstr& id, const KQstr& text, QWidget* parent, const char* name)
    : QCheckBox(text, parent), m_strId(id)
{
    setObjectName(QString::fromLatin1(name));
    WireConnections();
}

KQCheckBox_c::~KQCheckBox_c()
{
    UnWireConnections();
}

// Runs for a change made by setChecked() as well as for a click.
void KQCheckBox_c::SlotToggled(bool vbOn)
{
    emit SignalToggled(m_strId);
    emit SignalToggled(m_strId, vbOn);
}

bool KQCheckBox_c::WireConnections()
{
    return connect(this, &QCheckBox::toggled, this, &KQCheckBox_c::SlotToggled);
}

bool KQCheckBox_c::UnWireConnections()
{
    return disconnect(this, &QCheckBox::toggled, this, &KQCheckBox_c::SlotToggled);
}
