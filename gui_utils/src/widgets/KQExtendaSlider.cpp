/*
 * Integer version of the extendable slider, turning each value reported to it into
 * SignalValueChanged.
 */
#include "KQExtendaSlider.h"

KQExtendaSlider_c::KQExtendaSlider_c(Qt::Orientation orientation, QWidget* parent)
    : KQExtendaSliderBase_c(orientation, parent)
{
    Init();
}

void KQExtendaSlider_c::SliderUpdate(unsigned int, int value)
{
    emit SignalValueChanged(value);
}
