#pragma once

#include "KQQAbstractSlider.h"

#include <QBasicTimer>

#include <algorithm>
#include <optional>

struct KQQAbstractSliderPrivate
{
    virtual ~KQQAbstractSliderPrivate() = default;

    /// The order of the operands turns a NaN into the minimum.
    double bounded(double candidate) const { return std::max(minimum, std::min(candidate, maximum)); }
    /// Where @p action takes the handle; nothing for one that leaves it where it is.
    std::optional<double> targetOf(KQQAbstractSlider::SliderAction action) const;
    KQQAbstractSlider::SliderAction actionOfKey(int key) const;

    double minimum = 0;
    double maximum = 1;
    double singleStep = 1;
    double pageStep = 2;
    double value = 0;
    double position = 0;

    Qt::Orientation orientation = Qt::Horizontal;
    bool tracking = true;
    bool down = false;
    bool invertedAppearance = false;
    bool invertedControls = false;
    /// Set while an action runs, which commits the position itself.
    bool inAction = false;

    QBasicTimer repeatTimer;
    KQQAbstractSlider::SliderAction repeatAction = KQQAbstractSlider::SliderNoAction;
    /// The interval that the timer takes on when it first fires; 0 from then on.
    int nextRepeatTime = 0;
    /// The value under the pointer, towards which a repeated page step goes.
    double pressValue = -1;
};
