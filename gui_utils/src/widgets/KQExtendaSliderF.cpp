/*
 * Floating-point version of the extendable slider, turning each value reported to it into
 * SignalValueChanged.
 */
#include "KQExtendaSliderF.h"

KQExtendaSliderF_c::KQExtendaSliderF_c(Qt::Orientation orientation, QWidget* parent)
    : KQExtendaSliderBase_c(orientation, parent)
{
    Init();
}

void KQExtendaSliderF_c::SliderUpdateF(unsigned int, double value)
{
    emit SignalValueChanged(value);
}
