#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <QWidget>

#include <memory>

struct KQQAbstractSliderPrivate;

/// What QAbstractSlider is for integers, for real numbers: a range, steps, a value, and the keys and the
/// wheel that change it. A derived class draws it and handles the mouse.
///
/// It starts horizontal, at 0 in the range 0 to 1, with a single step of 1 and a page step of 2.
class KQGUI_EXPORT KQQAbstractSlider : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(double singleStep READ singleStep WRITE setSingleStep)
    Q_PROPERTY(double pageStep READ pageStep WRITE setPageStep)
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(double sliderPosition READ sliderPosition WRITE setSliderPosition)
    Q_PROPERTY(bool tracking READ hasTracking WRITE setTracking)
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation)
    Q_PROPERTY(bool invertedAppearance READ invertedAppearance WRITE setInvertedAppearance)
    Q_PROPERTY(bool invertedControls READ invertedControls WRITE setInvertedControls)
    Q_PROPERTY(bool sliderDown READ isSliderDown WRITE setSliderDown DESIGNABLE false)

public:
    enum SliderAction
    {
        SliderNoAction = 0,
        SliderSingleStepAdd = 1,
        SliderSingleStepSub = 2,
        SliderPageStepAdd = 3,
        SliderPageStepSub = 4,
        SliderToMinimum = 5,
        SliderToMaximum = 6,
        SliderMove = 7,
    };

    enum SliderChange
    {
        SliderRangeChange = 0,
        SliderStepsChange = 2,
        SliderValueChange = 3,
    };

    explicit KQQAbstractSlider(QWidget* parent = nullptr);
    ~KQQAbstractSlider() override;

    double minimum() const;
    double maximum() const;
    /// A maximum below the minimum is raised to it. A range with a bound that is not finite is ignored.
    void setRange(double min, double max);
    /// Each of these pushes the other bound ahead of it.
    void setMinimum(double min);
    void setMaximum(double max);

    double singleStep() const;
    double pageStep() const;
    /// The sign of a step is dropped.
    void setSingleStep(double step);
    void setPageStep(double step);

    double value() const;
    /// Where the handle is. It differs from the value only while tracking is off.
    double sliderPosition() const;
    void setSliderPosition(double position);
    /// With tracking, the value follows the handle; without, it catches up when the handle is released.
    bool hasTracking() const;
    void setTracking(bool enable);
    bool isSliderDown() const;
    void setSliderDown(bool down);

    Qt::Orientation orientation() const;
    /// Swaps the ends, and with them the left and right arrow keys.
    bool invertedAppearance() const;
    void setInvertedAppearance(bool inverted);
    /// Reverses the wheel, the up and down arrow keys and the page keys.
    bool invertedControls() const;
    void setInvertedControls(bool inverted);

    /// Moves the handle as @p action says, emits actionTriggered(), and then takes the position as the value.
    /// Steps start from the value, not from the handle.
    void triggerAction(SliderAction action);

public slots:
    /// The value is brought into the range; one that is not a number becomes the minimum.
    void setValue(double vValue);
    /// Also turns the size policy, unless the widget was given one of its own.
    void setOrientation(Qt::Orientation orientation);

signals:
    void valueChanged(double vValue);
    void sliderPressed();
    void sliderMoved(double position);
    void sliderReleased();
    void rangeChanged(double vMin, double vMax);
    /// The handle has moved and the value has not yet, so a slot may still correct the position.
    void actionTriggered(int action);

protected:
    /// For the library's own sliders, which extend the private part.
    KQQAbstractSlider(std::unique_ptr<KQQAbstractSliderPrivate> part, QWidget* parent);
    KQQAbstractSliderPrivate& privatePart() const { return *d; }

    /// Repeats @p action every @p repeatTime milliseconds, after a first wait of @p thresholdTime.
    /// SliderNoAction ends the repetition.
    void setRepeatAction(SliderAction action, int thresholdTime = 500, int repeatTime = 50);
    SliderAction repeatAction() const;

    /// Called before the signal of a change. The default repaints.
    virtual void sliderChange(SliderChange change);

    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    /// Turns add up until they are worth a whole unit of the value, and only then move it.
    void wheelEvent(QWheelEvent* event) override;

private:
    void repeatPageStep();

    const std::unique_ptr<KQQAbstractSliderPrivate> d;
};
