#include "KQExtendaSlider.h"

KQExtendaSlider_c::KQExtendaSlider_c(Qt::Orientation orientation, QWidget* parent)
    : KQExtendaSliderBase_c(orientation, parent)
{
    Init();
}

void KQExtendaSlider_c::SetCallback(unsigned int id, KQExtendaSliderCallbackIFace_c& callback)
{
    m_callbackId = id;
    m_pCallback = &callback;
}

void KQExtendaSlider_c::UnsetCallback()
{
    SetCallback(0, *this);
}

void KQExtendaSlider_c::SliderUpdate(unsigned int, int value)
{
    emit SignalValueChanged(value);
}

void KQExtendaSlider_c::ReportValue(int value)
{
    m_pCallback->SliderUpdate(m_callbackId, value);
}

void KQExtendaSlider_c::ReportRange(RangeChange_e change)
{
    if (change == RangeChange_e::Expanded)
        emit SignalRangeExpanded(GetMinimum(), GetMaximum());
    else if (change == RangeChange_e::Contracted)
        emit SignalRangeContracted(GetMinimum(), GetMaximum());
    else
        emit SignalRangeReset(GetMinimum(), GetMaximum());
}
