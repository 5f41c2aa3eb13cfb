/*
 * Keeps a slider's value within its range and turns keys, wheel, timer and calls into changes of
 * it, without drawing anything itself. The handle's position and the value are held apart:
 * setSliderPosition moves the first, setValue settles both. triggerAction moves the position,
 * emits actionTriggered and then commits whatever position is left. With tracking on, a moved
 * position is committed at once by the same path; with it off, it waits for an action or for
 * setSliderDown(false).
 */
#include "KQQAbstractSliderPrivate.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QStyle>

#include <cmath>
#include <utility>

namespace {

/// Adds @p amount to what the wheel has gathered over @p slider. Gives the sum, and starts afresh, once it is
/// a whole unit. There is one wheel, so turning it over another slider drops what was gathered.
std::optional<double> gatherWheelTurn(const QWidget* slider, double amount)
{
    static QPointer<const QWidget> owner;
    static double gathered = 0;

    // The owner is null before the first turn, which then begins with this amount alone. Amounts
    // of 0.4, 0.4 and 0.4 give nothing, nothing and about 1.2.
    gathered = owner == slider ? gathered + amount : amount;
    owner = slider;
    if (std::abs(gathered) < 1)
        return std::nullopt;
    return std::exchange(gathered, 0);
}

} // namespace

// Steps start from the committed value, not from the position, and may lead out of the range;
// setSliderPosition bounds them.
std::optional<double> KQQAbstractSliderPrivate::targetOf(KQQAbstractSlider::SliderAction action) const
{
    switch (action) {
    case KQQAbstractSlider::SliderSingleStepAdd:
        return value + singleStep;
    case KQQAbstractSlider::SliderSingleStepSub:
        return value - singleStep;
    case KQQAbstractSlider::SliderPageStepAdd:
        return value + pageStep;
    case KQQAbstractSlider::SliderPageStepSub:
        return value - pageStep;
    case KQQAbstractSlider::SliderToMinimum:
        return minimum;
    case KQQAbstractSlider::SliderToMaximum:
        return maximum;
    default:
        return std::nullopt;
    }
}

KQQAbstractSlider::SliderAction KQQAbstractSliderPrivate::actionOfKey(int key) const
{
    using Slider = KQQAbstractSlider;
    const auto singleStepAction = [](bool add) {
        return add ? Slider::SliderSingleStepAdd : Slider::SliderSingleStepSub;
    };

    switch (key) {
    case Qt::Key_Home:
        return Slider::SliderToMinimum;
    case Qt::Key_End:
        return Slider::SliderToMaximum;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // The inequality flips the direction when the appearance is inverted: for Left, false !=
        // true is true, so Left then adds. The vertical and page keys follow invertedControls
        // likewise.
        return singleStepAction((key == Qt::Key_Right) != invertedAppearance);
    case Qt::Key_Up:
    case Qt::Key_Down:
        return singleStepAction((key == Qt::Key_Up) != invertedControls);
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return (key == Qt::Key_PageUp) != invertedControls ? Slider::SliderPageStepAdd
                                                           : Slider::SliderPageStepSub;
    default:
        return Slider::SliderNoAction;
    }
}

KQQAbstractSlider::KQQAbstractSlider(QWidget* parent)
    : KQQAbstractSlider(std::make_unique<KQQAbstractSliderPrivate>(), parent)
{
}

KQQAbstractSlider::KQQAbstractSlider(std::unique_ptr<KQQAbstractSliderPrivate> part, QWidget* parent)
    : QWidget(parent), d(std::move(part))
{
}

KQQAbstractSlider::~KQQAbstractSlider() = default;

double KQQAbstractSlider::minimum() const
{
    return d->minimum;
}

double KQQAbstractSlider::maximum() const
{
    return d->maximum;
}

void KQQAbstractSlider::setRange(double min, double max)
{
    if (!std::isfinite(min) || !std::isfinite(max))
        return;
    // A maximum below the minimum is raised to it: setRange(5, 2) gives the range 5 to 5.
    max = std::max(min, max);
    if (min == d->minimum && max == d->maximum)
        return;

    // Both ends are in place before sliderChange and rangeChanged run. setValue then bounds the
    // old value to them, and also drops a position that wasn't yet committed.
    d->minimum = min;
    d->maximum = max;
    sliderChange(SliderRangeChange);
    emit rangeChanged(min, max);
    setValue(d->value);
}

void KQQAbstractSlider::setMinimum(double min)
{
    setRange(min, d->maximum);
}

void KQQAbstractSlider::setMaximum(double max)
{
    // A maximum below the minimum pulls the minimum down with it: on a range of 0 to 1,
    // setMaximum(-3) gives -3 to -3.
    setRange(std::min(d->minimum, max), max);
}

double KQQAbstractSlider::singleStep() const
{
    return d->singleStep;
}

double KQQAbstractSlider::pageStep() const
{
    return d->pageStep;
}

void KQQAbstractSlider::setSingleStep(double step)
{
    d->singleStep = std::abs(step);
    sliderChange(SliderStepsChange);
}

void KQQAbstractSlider::setPageStep(double step)
{
    d->pageStep = std::abs(step);
    sliderChange(SliderStepsChange);
}

double KQQAbstractSlider::value() const
{
    return d->value;
}

void KQQAbstractSlider::setValue(double vValue)
{
    const double value = d->bounded(vValue);
    // An unchanged value still goes on if the handle stands elsewhere, since the handle has to
    // come back. After setSliderPosition the handle already stands at the value, so handleMoves is
    // false and sliderMoved isn't emitted twice.
    const bool handleMoves = value != d->position;
    if (value == d->value && !handleMoves)
        return;

    d->value = d->position = value;
    if (handleMoves && d->down)
        emit sliderMoved(value);
    QAccessibleValueChangeEvent change(this, value);
    QAccessible::updateAccessibility(&change);
    sliderChange(SliderValueChange);
    emit valueChanged(value);
}

double KQQAbstractSlider::sliderPosition() const
{
    return d->position;
}

void KQQAbstractSlider::setSliderPosition(double position)
{
    const double target = d->bounded(position);
    if (std::exchange(d->position, target) == target)
        return;

    if (!d->tracking)
        update();
    if (d->down)
        emit sliderMoved(target);
    // Within an action the commit is left to triggerAction, which would otherwise be entered again
    // from its own call to this method.
    if (d->tracking && !d->inAction)
        triggerAction(SliderMove);
}

bool KQQAbstractSlider::hasTracking() const
{
    return d->tracking;
}

void KQQAbstractSlider::setTracking(bool enable)
{
    d->tracking = enable;
}

bool KQQAbstractSlider::isSliderDown() const
{
    return d->down;
}

void KQQAbstractSlider::setSliderDown(bool down)
{
    const bool wasDown = std::exchange(d->down, down);
    if (down && !wasDown)
        emit sliderPressed();
    if (!down && wasDown)
        emit sliderReleased();
    // Commits a position that was moved without tracking. This follows sliderReleased, and also
    // happens when the slider wasn't down.
    if (!down && d->position != d->value)
        triggerAction(SliderMove);
}

Qt::Orientation KQQAbstractSlider::orientation() const
{
    return d->orientation;
}

void KQQAbstractSlider::setOrientation(Qt::Orientation orientation)
{
    if (std::exchange(d->orientation, orientation) == orientation)
        return;

    // A size policy set by the host is left alone. setSizePolicy marks the policy as the host's
    // own, so the mark is taken off again and the next turn can transpose it too.
    if (!testAttribute(Qt::WA_WState_OwnSizePolicy)) {
        setSizePolicy(sizePolicy().transposed());
        setAttribute(Qt::WA_WState_OwnSizePolicy, false);
    }
    update();
    updateGeometry();
}

bool KQQAbstractSlider::invertedAppearance() const
{
    return d->invertedAppearance;
}

void KQQAbstractSlider::setInvertedAppearance(bool inverted)
{
    d->invertedAppearance = inverted;
    update();
}

bool KQQAbstractSlider::invertedControls() const
{
    return d->invertedControls;
}

void KQQAbstractSlider::setInvertedControls(bool inverted)
{
    d->invertedControls = inverted;
}

void KQQAbstractSlider::triggerAction(SliderAction action)
{
    // Holds off the commit in setSliderPosition until actionTriggered has been emitted, so a slot
    // can still move the handle and only the last position becomes the value.
    d->inAction = true;
    if (const std::optional<double> target = d->targetOf(action))
        setSliderPosition(*target);
    emit actionTriggered(action);
    d->inAction = false;
    setValue(d->position);
}

void KQQAbstractSlider::setRepeatAction(SliderAction action, int thresholdTime, int repeatTime)
{
    d->repeatAction = action;
    // timerEvent swaps this interval in at the first firing, after thresholdTime. With 0, the
    // timer keeps its first interval.
    d->nextRepeatTime = repeatTime;
    if (action == SliderNoAction)
        d->repeatTimer.stop();
    else
        d->repeatTimer.start(thresholdTime, this);
}

KQQAbstractSlider::SliderAction KQQAbstractSlider::repeatAction() const
{
    return d->repeatAction;
}

void KQQAbstractSlider::sliderChange(SliderChange)
{
    update();
}

void KQQAbstractSlider::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        d->repeatTimer.stop();
        setSliderDown(false);
    }
    QWidget::changeEvent(event);
}

void KQQAbstractSlider::keyPressEvent(QKeyEvent* event)
{
    const SliderAction action = d->actionOfKey(event->key());
    // A key without an action stays unaccepted, so it can travel on to the parent widget.
    event->setAccepted(action != SliderNoAction);
    if (event->isAccepted())
        triggerAction(action);
}

void KQQAbstractSlider::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != d->repeatTimer.timerId())
        return;

    if (const int interval = std::exchange(d->nextRepeatTime, 0))
        d->repeatTimer.start(interval, this);
    if (d->repeatAction == SliderPageStepAdd || d->repeatAction == SliderPageStepSub)
        repeatPageStep();
    else
        triggerAction(d->repeatAction);
}

void KQQAbstractSlider::repeatPageStep()
{
    const double target = *d->targetOf(d->repeatAction);
    const bool stopsAtPointer = style()->styleHint(QStyle::SH_Slider_StopMouseOverSlider, nullptr, this);
    // Once a step would land less than two pages from the pressed value, the handle goes right
    // onto that value. With a page of 2 and a press at 10, targets 4 and 6 are taken as they are,
    // and 8 becomes 10.
    if (stopsAtPointer && std::abs(target - d->pressValue) < 2 * d->pageStep) {
        d->repeatAction = SliderNoAction;
        setSliderPosition(d->pressValue);
    } else {
        setSliderPosition(target);
    }
}

void KQQAbstractSlider::wheelEvent(QWheelEvent* event)
{
    // Ignored from the start, so that the early returns leave the turn to the parent.
    event->ignore();
    const QPoint angle = event->angleDelta();
    const bool sideways = std::abs(angle.x()) > std::abs(angle.y());
    if (sideways != (d->orientation == Qt::Horizontal) && !rect().contains(event->position().toPoint()))
        return;

    const bool byPage = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    // Lines move no farther than a page: 3 lines with steps of 1 and a page of 2 give 2. Half a
    // notch then makes an offset of 1, just enough for gatherWheelTurn.
    const double step =
        byPage ? d->pageStep : std::min(QApplication::wheelScrollLines() * d->singleStep, d->pageStep);
    const double notches = (sideways ? angle.x() : angle.y()) / double{QWheelEvent::DefaultDeltasPerStep};
    const std::optional<double> offset =
        gatherWheelTurn(this, step * (d->invertedControls ? -notches : notches));
    if (!offset)
        return;

    const double before = d->value;
    // Set directly, this may lie out of range. SliderMove has no target of its own, so
    // triggerAction announces it and setValue bounds and commits it, tracking or not.
    d->position = before + *offset;
    triggerAction(SliderMove);
    // At the end of the range, the turn is left to whatever scrolls around the slider.
    event->setAccepted(d->value != before);
}
