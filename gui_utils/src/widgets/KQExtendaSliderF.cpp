#include "KQExtendaSliderF.h"

KQExtendaSliderF_c::KQExtendaSliderF_c(Qt::Orientation orientation, QWidget* parent)
    : KQExtendaSliderBase_c(orientation, parent)
{
    Init();
}

void KQExtendaSliderF_c::SetCallback(unsigned int id, KQExtendaSliderFCallbackIFace_c& callback)
{
    m_callbackId = id;
    m_pCallback = &callback;
}

void KQExtendaSliderF_c::UnsetCallback()
{
    SetCallback(0, *this);
}

void KQExtendaSliderF_c::SliderUpdateF(unsigned int, double value)
{
    emit SignalValueChanged(value);
}

void KQExtendaSliderF_c::ReportValue(double value)
{
    m_pCallback->SliderUpdateF(m_callbackId, value);
}

void KQExtendaSliderF_c::ReportRange(RangeChange_e change)
{
    if (change == RangeChange_e::Expanded)
        emit SignalRangeExpanded(GetMinimum(), GetMaximum());
    else if (change == RangeChange_e::Contracted)
        emit SignalRangeContracted(GetMinimum(), GetMaximum());
    else
        emit SignalRangeReset(GetMinimum(), GetMaximum());
}
