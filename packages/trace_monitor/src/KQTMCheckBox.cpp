/*
 * Passes on each toggle of a check box together with its id, first without the new state, then
 * with it.
 */
#include "KQTMCheckBox.h"

KQ_DEFINE_CLASS_IDENTITY(KQTMCheckBox_c)

KQTMCheckBox_c::KQTMCheckBox_c(const KQstr& id, const KQstr& text, QWidget* parent, const char* name)
    : QCheckBox(text, parent), m_strId(id)
{
    setObjectName(KQstr(name));
    connect(this, &QCheckBox::toggled, this, &KQTMCheckBox_c::SlotToggled);
}

void KQTMCheckBox_c::SlotToggled(bool vbOn)
{
    emit SignalToggled(m_strId);
    emit SignalToggled(m_strId, vbOn);
}
