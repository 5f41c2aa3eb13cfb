/*
 * Keeps the ranges of several sliders equal. Adding a slider widens the shared range to take in
 * that slider's reset range and sets it on the members; later, a range signal from one member is
 * passed on to all through UpdateRange(), which sends no such signal itself. The group doesn't own
 * its sliders.
 */
#include "KQExtendaSlider.h"
#include "KQExtendaSliderF.h"

#include <algorithm>

template <class Slider, class Value>
void KQExtendaSliderRangeGroupBase_c<Slider, Value>::AddSlider(Slider* slider)
{
    // Sliders that have been destroyed leave null pointers behind.
    m_sliders.removeAll(nullptr);
    // Adding a slider twice would connect its signals twice.
    if (!slider || m_sliders.contains(slider))
        return;

    using Group = KQExtendaSliderRangeGroupBase_c;
    m_sliders.append(slider);
    connect(slider, &Slider::SignalRangeExpanded, this, &Group::SlotSliderRangeExpanded);
    connect(slider, &Slider::SignalRangeContracted, this, &Group::SlotSliderRangeContracted);
    connect(slider, &Slider::SignalRangeReset, this, &Group::SlotSliderRangeReset);

    // The shared range only grows here: -5 to 10 joined by a slider of 0 to 20 becomes -5 to 20.
    m_minimum = std::min(m_minimum, slider->GetResetMinimum());
    m_maximum = std::max(m_maximum, slider->GetResetMaximum());
    if (m_sliders.size() > 1)
        SetSlidersRange(m_minimum, m_maximum);
}

template <class Slider, class Value>
void KQExtendaSliderRangeGroupBase_c<Slider, Value>::RemoveSlider(Slider* slider)
{
    // A slider that isn't a member keeps its connections.
    if (slider && m_sliders.removeOne(slider))
        slider->disconnect(this);
}

template <class Slider, class Value>
void KQExtendaSliderRangeGroupBase_c<Slider, Value>::Clear()
{
    m_sliders.clear();
}

template <class Slider, class Value>
void KQExtendaSliderRangeGroupBase_c<Slider, Value>::SetSlidersRange(Value minimum, Value maximum)
{
    // SetRange() also replaces each slider's reset range, unlike UpdateRanges(), which changes
    // only the current one.
    ForEachSlider([&](Slider& slider) { slider.SetRange(minimum, maximum); });
}

template <class Slider, class Value>
void KQExtendaSliderRangeGroupBase_c<Slider, Value>::SlotSliderRangeExpanded(Value vMin, Value vMax)
{
    // Takes the widest extent of all members, so one slider's growth never narrows another: 0 to
    // 200 beside -50 to 100 gives -50 to 200.
    ForEachSlider([&](const Slider& slider) {
        vMin = std::min(vMin, slider.GetMinimum());
        vMax = std::max(vMax, slider.GetMaximum());
    });
    UpdateRanges(vMin, vMax);
}

template <class Slider, class Value>
void KQExtendaSliderRangeGroupBase_c<Slider, Value>::SlotSliderRangeContracted(Value vMin, Value vMax)
{
    // Taken as it is, since merging it with the other members' wider ranges would undo the
    // shrinking.
    UpdateRanges(vMin, vMax);
}

template <class Slider, class Value>
void KQExtendaSliderRangeGroupBase_c<Slider, Value>::SlotSliderRangeReset(Value vMin, Value vMax)
{
    UpdateRanges(vMin, vMax);
}

template <class Slider, class Value>
void KQExtendaSliderRangeGroupBase_c<Slider, Value>::UpdateRanges(Value minimum, Value maximum)
{
    ForEachSlider([&](Slider& slider) { slider.UpdateRange(minimum, maximum); });
}

template <class Slider, class Value>
template <class Visit>
void KQExtendaSliderRangeGroupBase_c<Slider, Value>::ForEachSlider(Visit visit) const
{
    // A new range may change a value, and whoever hears of that may change the group.
    const QList<QPointer<Slider>> members = m_sliders;
    for (const QPointer<Slider>& slider : members) {
        if (slider)
            visit(*slider);
    }
}

template class KQExtendaSliderRangeGroupBase_c<KQExtendaSlider_c, int>;
template class KQExtendaSliderRangeGroupBase_c<KQExtendaSliderF_c, double>;
