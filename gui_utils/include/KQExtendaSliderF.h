#pragma once

#include "KQExtendaSliderBase.h"

/// Takes the values of sliders in place of their signal.
class KQGUI_EXPORT KQExtendaSliderFCallbackIFace_c
{
public:
    virtual ~KQExtendaSliderFCallbackIFace_c() = default;
    virtual void SliderUpdateF(unsigned int id, double value) = 0;
};

extern template class KQExtendaSliderBase_c<double, KQExtendaSliderFCallbackIFace_c>;

/// The extendable slider for real numbers. At first its single step is 0.000001 and its page step 1.
/// It has no context menu while neither end may extend.
class KQGUI_EXPORT KQExtendaSliderF_c : public KQExtendaSliderBase_c<double, KQExtendaSliderFCallbackIFace_c>
{
    Q_OBJECT

public:
    explicit KQExtendaSliderF_c(Qt::Orientation orientation, QWidget* parent = nullptr);

    /// The slider is its own callback at first: this emits SignalValueChanged().
    void SliderUpdateF(unsigned int id, double value) override;

signals:
    void SignalValueChanged(double vValue);
    void SignalRangeExpanded(double vMin, double vMax);
    void SignalRangeContracted(double vMin, double vMax);
    void SignalRangeReset(double vMin, double vMax);

#ifdef Q_MOC_RUN // Enters these inherited members into the meta-object.
protected slots:
    void SlotSliderChanged(double vValue);
    void SlotValueLineChanged();
    void SlotResetSlider(bool);
    void SlotShrinkSlider(bool);
    void SlotGrowSlider(bool);
#endif
};

extern template class KQExtendaSliderRangeGroupBase_c<KQExtendaSliderF_c, double>;

/// A range group of KQExtendaSliderF_c.
class KQGUI_EXPORT KQExtendaSliderFRangeGroup_c
    : public KQExtendaSliderRangeGroupBase_c<KQExtendaSliderF_c, double>
{
    Q_OBJECT

#ifdef Q_MOC_RUN
protected slots:
    void SlotSliderRangeExpanded(double vMin, double vMax);
    void SlotSliderRangeContracted(double vMin, double vMax);
    void SlotSliderRangeReset(double vMin, double vMax);
#endif
};
