/*
 * Shows a slider for double values through QStyle, which works in integers, and lets the mouse
 * jump, page and drag it. initStyleOption puts range, position and steps on a fixed integer scale;
 * painting and every Geometry start from that option, so hit tests agree with what is drawn. A
 * press picks one part: the handle is gripped and follows the pointer, the groove starts a
 * repeated page step. The release clears the part and has the base class commit what is left.
 */
#include "KQQSliderF.h"

#include "KQQAbstractSliderPrivate.h"

#include <QMouseEvent>
#include <QStyleOptionSlider>
#include <QStylePainter>

#include <cmath>
#include <utility>

namespace {

/// The integer range that styles are given. It is far finer than a pixel, and divides evenly by most numbers
/// of ticks.
constexpr int styleScale = 504'000;
constexpr int preferredLength = 84;
constexpr int tickLength = 5;
constexpr int leastPixelsBetweenSteps = 3;

} // namespace

struct KQQSliderFPrivate : KQQAbstractSliderPrivate
{
    /// The distance between two values on the styles' scale. Halving keeps the widest range finite.
    double scaled(double from, double to) const
    {
        // With a range of 0 to 1, the distance from 0 to 0.25 is a quarter of the scale, 126000.
        // An empty range divides 0 by 0; the NaN fails the comparison below and gives 0. The cap
        // lets steps far larger than the range still fit an int.
        const double units = (to / 2 - from / 2) / (maximum / 2 - minimum / 2) * styleScale;
        return units > 0 ? std::min(units, 2.0 * styleScale) : 0;
    }

    /// The distance between ticks on the styles' scale. Styles draw every tick, however many fall on a pixel,
    /// so it is never less than one.
    int scaledTickInterval(int length) const
    {
        // The scale's units per pixel: 6000 for a length of 84. The lower bound of 1 covers a
        // slider without any length.
        const double pixel = styleScale / std::max(1.0, double(length));
        double interval = scaled(0, tickInterval > 0 ? tickInterval : singleStep);
        // Without an interval of its own, the slider marks page steps if single steps fall too
        // close. For 0 to 100 with a step of 1 and a length of 84, a step is 5040 units, below 3 *
        // 6000, so the page step is used.
        if (tickInterval == 0 && interval < leastPixelsBetweenSteps * pixel)
            interval = scaled(0, pageStep);
        // Rounding up would push the last tick off the end.
        return std::max(1, int(std::max(interval, pixel)));
    }

    template <class Point>
    double along(const Point& point) const
    {
        return orientation == Qt::Horizontal ? point.x() : point.y();
    }

    int lengthOf(const QSize& size) const
    {
        return orientation == Qt::Horizontal ? size.width() : size.height();
    }

    KQQSliderF::TickPosition tickPosition = KQQSliderF::NoTicks;
    // 0 leaves the choice to scaledTickInterval.
    int tickInterval = 0;
    QStyle::SubControl pressed = QStyle::SC_None;
    QStyle::SubControl hovered = QStyle::SC_None;
    QRect hoveredArea;
    /// How far from its start the handle was gripped, in pixels.
    double grip = 0;
    // Where the handle returns while the pointer strays too far in a drag.
    double positionBeforeDrag = 0;
};

/// Where the style puts the slider's parts at this moment.
class KQQSliderF::Geometry
{
public:
    // The option is a snapshot, so a new Geometry is needed once the handle has moved; area would
    // otherwise answer for the old place.
    explicit Geometry(const KQQSliderF& slider) : m_slider(slider), m_state(slider.state())
    {
        slider.initStyleOption(&m_option);
    }

    QRect area(QStyle::SubControl part) const
    {
        return m_slider.style()->subControlRect(QStyle::CC_Slider, &m_option, part, &m_slider);
    }

    QStyle::SubControl partAt(const QPoint& point) const
    {
        return m_slider.style()->hitTestComplexControl(QStyle::CC_Slider, &m_option, point, &m_slider);
    }

    int metric(QStyle::PixelMetric metric) const
    {
        return m_slider.style()->pixelMetric(metric, &m_option, &m_slider);
    }

    QSize sizeAround(const QSize& contents) const
    {
        return m_slider.style()->sizeFromContents(QStyle::CT_Slider, &m_option, contents, &m_slider);
    }

    /// The value at which the handle starts at @p pixel.
    double valueAt(double pixel) const
    {
        const QRect groove = area(QStyle::SC_SliderGroove);
        // The handle's start can move only over the groove less the handle's own length. With a
        // groove of 84 from pixel 0 and a handle of 14, pixel 14 is 14/70 = 0.2 of the way; upside
        // down, from 0 to 10, that gives 8.
        const int travel = m_state.lengthOf(groove.size() - area(QStyle::SC_SliderHandle).size());
        const double offset = pixel - m_state.along(groove.topLeft());
        const double part = travel > 0 ? std::clamp(offset / travel, 0.0, 1.0) : 0;
        const double weight = m_option.upsideDown ? 1 - part : part;
        // Weighting the ends, rather than scaling their difference, keeps a very wide range from
        // overflowing.
        return m_state.minimum * (1 - weight) + m_state.maximum * weight;
    }

    /// The value at which the handle has its middle at @p pixel.
    double valueCentredAt(double pixel) const
    {
        // Shifts by half the handle: one of 14 pixels has its middle 6 from its start, so pixel 41
        // becomes valueAt(35).
        const QRect handle = area(QStyle::SC_SliderHandle);
        return valueAt(pixel - m_state.along(handle.center() - handle.topLeft()));
    }

private:
    const KQQSliderF& m_slider;
    const KQQSliderFPrivate& m_state;
    QStyleOptionSlider m_option;
};

KQQSliderF::KQQSliderF(QWidget* parent) : KQQSliderF(Qt::Vertical, parent) {}

KQQSliderF::KQQSliderF(Qt::Orientation orientation, QWidget* parent)
    : KQQAbstractSlider(std::make_unique<KQQSliderFPrivate>(), parent)
{
    setFocusPolicy(static_cast<Qt::FocusPolicy>(style()->styleHint(QStyle::SH_Button_FocusPolicy)));
    // Styles turn hovering on only for the widget classes that they know.
    setAttribute(Qt::WA_Hover);

    // This policy doesn't count as the host's own, so that it turns with the orientation.
    setSizePolicy({QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::Slider});
    setAttribute(Qt::WA_WState_OwnSizePolicy, false);
    // The private part starts out horizontal, so a horizontal slider returns early here and keeps
    // the policy above, while a vertical one transposes it.
    setOrientation(orientation);
}

// The cast holds because the constructor hands the base class a KQQSliderFPrivate. The result can
// be changed even through a const slider.
KQQSliderFPrivate& KQQSliderF::state() const
{
    return static_cast<KQQSliderFPrivate&>(privatePart());
}

KQQSliderF::TickPosition KQQSliderF::tickPosition() const
{
    return state().tickPosition;
}

void KQQSliderF::setTickPosition(TickPosition position)
{
    state().tickPosition = position;
    update();
    updateGeometry();
}

int KQQSliderF::tickInterval() const
{
    return state().tickInterval;
}

void KQQSliderF::setTickInterval(int interval)
{
    // A negative interval becomes 0, the automatic choice. The size hints don't depend on the
    // interval, so a repaint is enough.
    state().tickInterval = std::max(interval, 0);
    update();
}

QSize KQQSliderF::sizeHint() const
{
    ensurePolished();
    const Geometry geometry(*this);
    const int tickRows = bool(tickPosition() & TicksAbove) + bool(tickPosition() & TicksBelow);
    const QSize lying(preferredLength, geometry.metric(QStyle::PM_SliderThickness) + tickRows * tickLength);
    return geometry.sizeAround(orientation() == Qt::Horizontal ? lying : lying.transposed());
}

QSize KQQSliderF::minimumSizeHint() const
{
    QSize size = sizeHint();
    // Only the length shrinks, to that of the handle; the thickness stays as the hint has it.
    int& length = orientation() == Qt::Horizontal ? size.rwidth() : size.rheight();
    length = Geometry(*this).metric(QStyle::PM_SliderLength);
    return size;
}

void KQQSliderF::initStyleOption(QStyleOptionSlider* option) const
{
    if (!option)
        return;

    const KQQSliderFPrivate& slider = state();
    const bool horizontal = orientation() == Qt::Horizontal;
    option->initFrom(this);
    option->subControls = option->activeSubControls = QStyle::SC_None;
    option->orientation = orientation();
    option->state.setFlag(QStyle::State_Horizontal, horizontal);
    // A vertical slider grows upwards. The flag carries the layout direction too, so that is reset.
    option->upsideDown = invertedAppearance() != (!horizontal || isRightToLeft());
    option->direction = Qt::LeftToRight;

    option->minimum = 0;
    option->maximum = qRound(slider.scaled(minimum(), maximum()));
    // Position and value differ while the handle is dragged without tracking; the style gets both.
    option->sliderPosition = qRound(slider.scaled(minimum(), sliderPosition()));
    option->sliderValue = qRound(slider.scaled(minimum(), value()));
    option->singleStep = qRound(slider.scaled(0, singleStep()));
    option->pageStep = qRound(slider.scaled(0, pageStep()));
    // The cast needs TickPosition to number its cases as QSlider does.
    option->tickPosition = static_cast<QSlider::TickPosition>(tickPosition());
    option->tickInterval = slider.scaledTickInterval(slider.lengthOf(size()));
}

bool KQQSliderF::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::HoverEnter || type == QEvent::HoverMove || type == QEvent::HoverLeave)
        hoverAt(static_cast<QHoverEvent*>(event)->position().toPoint());
    // A disabled widget never hears of the release.
    if (type == QEvent::EnabledChange && !isEnabled())
        state().pressed = QStyle::SC_None;
    return KQQAbstractSlider::event(event);
}

void KQQSliderF::hoverAt(const QPoint& point)
{
    const Geometry geometry(*this);
    QStyle::SubControl part = QStyle::SC_None;
    QRect area;
    // The handle is tried first, because it lies over the groove.
    for (const auto candidate :
         {QStyle::SC_SliderHandle, QStyle::SC_SliderGroove, QStyle::SC_SliderTickmarks}) {
        if (const QRect candidateArea = geometry.area(candidate); candidateArea.contains(point)) {
            part = candidate;
            area = candidateArea;
            break;
        }
    }

    // The area is renewed even within one part, as the handle may have moved. A repaint follows
    // only when the part changes, and covers both the part left and the one entered.
    const QRect formerArea = std::exchange(state().hoveredArea, area);
    if (std::exchange(state().hovered, part) != part && testAttribute(Qt::WA_Hover))
        update(QRegion(formerArea) + area);
}

void KQQSliderF::mousePressEvent(QMouseEvent* event)
{
    const auto buttonIsAmong = [&](QStyle::StyleHint buttons) {
        return (style()->styleHint(buttons, nullptr, this) & event->button()) != 0;
    };
    const bool jumps = buttonIsAmong(QStyle::SH_Slider_AbsoluteSetButtons);
    const bool pages = buttonIsAmong(QStyle::SH_Slider_PageSetButtons);
    // A press is refused when another button is already held or the range is empty.
    event->setAccepted((jumps || pages) && minimum() != maximum() && event->buttons() == event->button());
    if (!event->isAccepted())
        return;

    const Geometry geometry(*this);
    const double pointer = state().along(event->position());
    if (jumps) {
        setSliderPosition(geometry.valueCentredAt(pointer));
        // Without tracking, setSliderPosition only moves the handle; this action commits the value
        // in either case.
        triggerAction(SliderMove);
    }

    // After a jump the press goes on as a drag, without a hit test against the handle's old place.
    state().pressed = jumps ? QStyle::SC_SliderHandle : geometry.partAt(event->position().toPoint());
    if (state().pressed == QStyle::SC_SliderHandle)
        grabHandle(pointer);
    else if (state().pressed == QStyle::SC_SliderGroove)
        pageTowards(geometry.valueCentredAt(pointer));
}

void KQQSliderF::grabHandle(double pointer)
{
    setRepeatAction(SliderNoAction);
    // A jump may have moved the handle since the press, hence a fresh Geometry. With the handle
    // starting at 35 and the pointer at 41 the grip is 6, which mouseMoveEvent takes off again to
    // keep the handle from leaping.
    state().grip = pointer - state().along(Geometry(*this).area(QStyle::SC_SliderHandle).topLeft());
    state().positionBeforeDrag = sliderPosition();
    update();
    // Comes last, since it emits sliderPressed and slots then find the drag fully set up.
    setSliderDown(true);
}

void KQQSliderF::pageTowards(double target)
{
    // Set before the repetition starts, because repeatPageStep measures its distance from it.
    state().pressValue = target;
    if (target == value())
        return;

    // The repetition comes first, so that a slot which disables the slider also ends it.
    setRepeatAction(target > value() ? SliderPageStepAdd : SliderPageStepSub);
    triggerAction(repeatAction());
}

void KQQSliderF::mouseMoveEvent(QMouseEvent* event)
{
    event->setAccepted(state().pressed == QStyle::SC_SliderHandle);
    if (!event->isAccepted())
        return;

    const Geometry geometry(*this);
    // A negative distance means no limit. Otherwise, straying farther than this beyond the widget
    // puts the handle back, and returning resumes the drag.
    const int reach = geometry.metric(QStyle::PM_MaximumDragDistance);
    const bool strayed = reach >= 0 && !(rect() + (QMargins() + reach)).contains(event->position().toPoint());
    setSliderPosition(strayed ? state().positionBeforeDrag
                              : geometry.valueAt(state().along(event->position()) - state().grip));
}

void KQQSliderF::mouseReleaseEvent(QMouseEvent* event)
{
    // With several buttons down, the slider stays pressed until the last is let go.
    event->setAccepted(state().pressed != QStyle::SC_None && event->buttons() == Qt::NoButton);
    if (!event->isAccepted())
        return;

    state().pressed = QStyle::SC_None;
    setRepeatAction(SliderNoAction);
    update();
    // Without tracking, repeated page steps also leave a position to commit.
    setSliderDown(false);
}

void KQQSliderF::paintEvent(QPaintEvent*)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    option.subControls.setFlag(QStyle::SC_SliderTickmarks, tickPosition() != NoTicks);

    const bool pressed = state().pressed != QStyle::SC_None;
    // A pressed part stays active wherever the pointer goes; hovering counts only when nothing is
    // pressed.
    option.activeSubControls = pressed ? state().pressed : state().hovered;
    option.state.setFlag(QStyle::State_Sunken, pressed);
    QStylePainter(this).drawComplexControl(QStyle::CC_Slider, option);
}
