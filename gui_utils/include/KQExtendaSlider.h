#pragma once

#include "KQExtendaSliderBase.h"

/// Takes the values of sliders in place of their signal.
class KQGUI_EXPORT KQExtendaSliderCallbackIFace_c
{
public:
    virtual ~KQExtendaSliderCallbackIFace_c() = default;
    virtual void SliderUpdate(unsigned int id, int value) = 0;
};

extern template class KQExtendaSliderBase_c<int, KQExtendaSliderCallbackIFace_c>;

/// The extendable slider for integers. Both of its steps are 1 at first.
class KQGUI_EXPORT KQExtendaSlider_c : public KQExtendaSliderBase_c<int, KQExtendaSliderCallbackIFace_c>
{
    Q_OBJECT

public:
    explicit KQExtendaSlider_c(Qt::Orientation orientation, QWidget* parent = nullptr);

    /// The slider is its own callback at first: this emits SignalValueChanged().
    void SliderUpdate(unsigned int id, int value) override;

signals:
    void SignalValueChanged(int vValue);
    void SignalRangeExpanded(int vMin, int vMax);
    void SignalRangeContracted(int vMin, int vMax);
    void SignalRangeReset(int vMin, int vMax);

#ifdef Q_MOC_RUN // Enters these inherited members into the meta-object.
protected slots:
    void SlotSliderChanged(int vValue);
    void SlotValueLineChanged();
    void SlotResetSlider(bool);
    void SlotShrinkSlider(bool);
    void SlotGrowSlider(bool);
#endif
};

extern template class KQExtendaSliderRangeGroupBase_c<KQExtendaSlider_c, int>;

/// A range group of KQExtendaSlider_c.
class KQGUI_EXPORT KQExtendaSliderRangeGroup_c
    : public KQExtendaSliderRangeGroupBase_c<KQExtendaSlider_c, int>
{
    Q_OBJECT

#ifdef Q_MOC_RUN
protected slots:
    void SlotSliderRangeExpanded(int vMin, int vMax);
    void SlotSliderRangeContracted(int vMin, int vMax);
    void SlotSliderRangeReset(int vMin, int vMax);
#endif
};
