/*
 * Builds a slider with a label at each end and an editable value line, for int and double alike,
 * whose range the user can widen, shrink and reset. The inner slider alone holds the value:
 * typing, dragging and SetValue() all go through it, and its valueChanged signal fills the value
 * line and tells the callback. m_minimum and m_maximum keep the settled range; while a drag goes
 * past an end, the inner slider's range runs ahead of them until EndDrag() catches up. The derived
 * constructors call Init() to build the layout.
 */
#include "KQExtendaSlider.h"
#include "KQExtendaSliderF.h"
#include "KQQSliderF.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <limits>

// Bounds are computed as doubles, which hold every int and don't overflow near its limits, and come back
// through Limited().

namespace {

/// How far the pointer goes past an end, in pixels, before the range follows.
constexpr int dragMargin = 15;
constexpr int valueLinePadding = 8;

/// Everything in which the two kinds of slider differ, each time the integer kind's first.
template <class Value>
struct Kind_t
{
    static constexpr bool isInteger = std::is_integral_v<Value>;
    using Slider = std::conditional_t<isInteger, KQExtendaSlider_c, KQExtendaSliderF_c>;

    static constexpr Value singleStep = isInteger ? Value(1) : Value(0.000001);
    static constexpr int leastSliderWidth = isInteger ? 40 : 0;
    static constexpr bool hasMenuWhenFixed = isInteger;
    // Init() measures this text to size the value line; it is never shown.
    static constexpr const char* widestValue = isInteger ? "00000000" : "0000.000000";

    static QString BoundText(Value bound)
    {
        // Six significant digits keep a double's label short: 1234567 becomes 1.23457e+06.
        if constexpr (isInteger)
            return QString::number(bound);
        else
            return QString::number(bound, 'g', 6);
    }

    static QString ValueText(Value value)
    {
        if constexpr (isInteger)
            return QString::number(value);
        else
            return QString::number(value, 'f', 6);
    }

    /// Anything but a finite number counts as 0.
    static Value Parse(const QString& text)
    {
        if constexpr (isInteger) {
            // toInt() gives 0 for text that isn't a whole number within int's range, such as
            // "1.5".
            return text.toInt();
        } else {
            const double value = text.toDouble();
            return std::isfinite(value) ? value : 0;
        }
    }

    template <class Callback>
    static void Report(Callback& callback, unsigned int id, Value value)
    {
        // The branch not taken is dropped at compile time, so a callback needs only the method of
        // its own kind.
        if constexpr (isInteger)
            callback.SliderUpdate(id, value);
        else
            callback.SliderUpdateF(id, value);
    }
};

/// The place value of the leading digit of @p magnitude, and at least 1.
double LeadingPlace(double magnitude)
{
    double place = 1;
    // 234 tries 1 and 10 and stops at 100, where 2.34 is left. Zero and negative magnitudes keep
    // the 1.
    while (magnitude / place >= 10 && std::isfinite(place))
        place *= 10;
    return place;
}

/// The next whole number above @p value that has one significant digit; 0 unless the value is positive.
double RoundNumberAbove(double value)
{
    // Written as a negation so that NaN ends here too.
    if (!(value > 0))
        return 0;
    const double place = LeadingPlace(value);
    // 234 gives (2 + 1) * 100 = 300 and 95 gives (9 + 1) * 10 = 100; a value that is already round
    // moves on, 100 to 200. For infinity the product isn't a number, and std::max() then returns
    // its first argument, the value.
    return std::max(value, (std::floor(value / place) + 1) * place);
}

/// How far shrinking and growing move @p bound: by 1 up to 10, by 10 up to 100, and so on.
double ResizeStep(double bound)
{
    // Subtracting 1 counts a power of ten with the decade below: 100 gives 99 and a step of 10,
    // while 101 gives 100 and a step of 100. Zero gives -1 and so a step of 1.
    return LeadingPlace(std::trunc(std::abs(bound)) - 1);
}

/// How far @p pointer lies beyond the margin around @p slider: negative at the minimum's end, 0 inside.
int Overshoot(const QWidget& slider, Qt::Orientation orientation, const QPoint& pointer)
{
    const bool horizontal = orientation == Qt::Horizontal;
    const QRect area = slider.rect();
    const int last = horizontal ? area.right() : area.bottom();
    // Counts from the minimum's end: the left of a row, mirrored for right-to-left layouts, or the
    // bottom of a column, where y grows downwards.
    const int fromMinimum =
        horizontal ? QStyle::visualPos(slider.layoutDirection(), area, pointer).x() : last - pointer.y();
    // In a slider 200 pixels long, last is 199 and the clamp allows -15 to 214, so a pointer at
    // 220 gives 6 and one at -20 gives -5.
    return fromMinimum - std::clamp(fromMinimum, -dragMargin, last + dragMargin);
}

} // namespace

// The inner widgets are children of this one, so Qt deletes them with it. Steps and range are set
// before the signals are connected, so that this setup reports nothing to the callback.
template <class Value, class Callback>
KQExtendaSliderBase_c<Value, Callback>::KQExtendaSliderBase_c(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_pMinimumLabel(new QLabel(this)), m_pSlider(new InnerSlider(orientation, this)),
      m_pMaximumLabel(new QLabel(this)), m_pValueLine(new QLineEdit(this))
{
    m_pMinimumLabel->setObjectName("minimum");
    m_pSlider->setObjectName("slider");
    m_pMaximumLabel->setObjectName("maximum");
    m_pValueLine->setObjectName("value");

    SetSingleStep(Kind_t<Value>::singleStep);
    SetPageStep(1);
    UpdateRange(0, 0);
    m_pSlider->setMinimumWidth(Kind_t<Value>::leastSliderWidth);
    // From here on eventFilter() sees the inner slider's events before the slider does.
    m_pSlider->installEventFilter(this);
    connect(m_pSlider, &InnerSlider::valueChanged, this, &KQExtendaSliderBase_c::SlotSliderChanged);
    connect(m_pValueLine, &QLineEdit::editingFinished, this, &KQExtendaSliderBase_c::SlotValueLineChanged);
}

template <class Value, class Callback>
KQExtendaSliderBase_c<Value, Callback>::~KQExtendaSliderBase_c()
{
    // QWidget's destructor takes the focus from the value line, which then reports its unfinished text.
    m_pValueLine->disconnect(this);
}

// Builds the layout for the inner slider's orientation. It may run again, as it does from
// SetOrientation().
template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::Init()
{
    const bool horizontal = m_pSlider->orientation() == Qt::Horizontal;
    const Qt::Alignment alignment = horizontal ? Qt::Alignment() : Qt::AlignHCenter;

    // A widget accepts a new layout only while it has none. Deleting the old one leaves the
    // widgets in it alive.
    delete layout();
    auto* box = new QBoxLayout(horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    box->setContentsMargins({});
    // Each label stands at its own end of the slider, so in a column the maximum comes first, at
    // the top.
    box->addWidget(horizontal ? m_pMinimumLabel : m_pMaximumLabel, 0, alignment);
    // The stretch of 1 gives spare length to the slider rather than to the labels or the value
    // line.
    box->addWidget(m_pSlider, 1, alignment);
    box->addWidget(horizontal ? m_pMaximumLabel : m_pMinimumLabel, 0, alignment);
    box->addWidget(m_pValueLine, 0, alignment);
    m_pValueLine->setFixedWidth(fontMetrics().horizontalAdvance(Kind_t<Value>::widestValue)
                                + valueLinePadding);

    // Fills the value line and reports the current value, although it hasn't changed.
    SlotSliderChanged(GetValue());
}

template <class Value, class Callback>
Value KQExtendaSliderBase_c<Value, Callback>::GetValue() const
{
    return m_pSlider->value();
}

// Widens the range before setting the value, because a slider keeps its value within its range.
// With 0 to 100 set and the maximum extendable, 234 moves the maximum to 300, or to the upper
// limit if that is lower. Without the flag for that end the range stays as it is.
template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::SetValue(Value value)
{
    // The inner slider's range decides, so that a host which echoes the value of a drag changes nothing.
    if (value < m_pSlider->minimum() && m_bExtendMinimum) {
        m_minimum = GetRangeMinimum(value);
        UpdateMinimum();
    } else if (value > m_pSlider->maximum() && m_bExtendMaximum) {
        m_maximum = GetRangeMaximum(value);
        UpdateMaximum();
    }
    m_pSlider->setValue(value);
}

// Sets both the current range and the one that a reset returns to.
template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::SetRange(Value minimum, Value maximum)
{
    // Setting the same range again does nothing, so a host that repeats 0 to 100 doesn't undo a
    // maximum that the user has dragged to 150.
    if (minimum == m_resetMinimum && maximum == m_resetMaximum)
        return;
    m_resetMinimum = Limited(minimum);
    m_resetMaximum = Limited(maximum);
    UpdateRange(minimum, maximum);
}

// Chooses a range to suit a single value: 42 gives 0 to 50, and -42 gives -50 to 0.
template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::SetRange(Value value)
{
    // Rounding would give 0 for both ends and leave no room to move.
    if (value == 0)
        SetRange(-1, 1);
    else
        SetRange(GetRangeMinimum(value), GetRangeMaximum(value));
}

// Changes the current range but not the reset range. It sends no range signal, so a range group
// can call it from its handlers of those signals without starting a loop.
template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::UpdateRange(Value minimum, Value maximum)
{
    m_minimum = Limited(minimum);
    m_maximum = Limited(maximum);
    UpdateMinimum();
    UpdateMaximum();
}

// Must come before SetExtendRange(), which takes a limit only for an end whose flag is set.
// Clearing a flag later keeps the limit already stored.
template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::SetExtendFlags(int flags)
{
    m_bExtendMinimum = flags & eExtend_Minimum;
    m_bExtendMaximum = flags & eExtend_Maximum;
}

template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::SetExtendRange(Value minimum, Value maximum)
{
    if (m_bExtendMinimum)
        m_lowerLimit = minimum;
    if (m_bExtendMaximum)
        m_upperLimit = maximum;
    // New limits also cut back the ranges in use: with an upper limit of 500, a range of 0 to 800
    // becomes 0 to 500.
    m_resetMinimum = Limited(m_resetMinimum);
    m_resetMaximum = Limited(m_resetMaximum);
    UpdateRange(m_minimum, m_maximum);
}

template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::SetSingleStep(Value step)
{
    m_pSlider->setSingleStep(step);
}

template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::SetPageStep(Value step)
{
    m_pSlider->setPageStep(step);
}

template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::SetShowLabels(bool show)
{
    m_pMinimumLabel->setVisible(show);
    m_pMaximumLabel->setVisible(show);
}

template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::SetOrientation(Qt::Orientation orientation)
{
    if (orientation != Qt::Horizontal && orientation != Qt::Vertical)
        return;
    m_pSlider->setOrientation(orientation);
    // Laying out again also reports the value once more.
    Init();
}

// Only a pointer is kept, so the callback must outlive the slider or be removed with
// UnsetCallback(). It takes the place of the slider's own SliderUpdate() or SliderUpdateF(), which
// emits SignalValueChanged and isn't called from here meanwhile.
template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::SetCallback(unsigned int id, Callback& callback)
{
    m_callbackId = id;
    m_pCallback = &callback;
}

// Makes the slider its own callback, so that values reach the derived class and leave as
// SignalValueChanged.
template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::UnsetCallback()
{
    SetCallback(0, *this);
}

template <class Value, class Callback>
Value KQExtendaSliderBase_c<Value, Callback>::GetRangeMinimum(Value value) const
{
    // The conversion precedes the negation because int's lowest value has no positive counterpart.
    // -234 becomes 300 and then -300, while a value of 0 or more gives 0; subtracting from 0
    // avoids a negative zero.
    return Limited(0 - RoundNumberAbove(-static_cast<double>(value)));
}

template <class Value, class Callback>
Value KQExtendaSliderBase_c<Value, Callback>::GetRangeMaximum(Value value) const
{
    return Limited(RoundNumberAbove(value));
}

// Fits a computed bound into the extend limits and then into Value's own range. If the limits
// cross, the upper one wins, being applied last.
template <class Value, class Callback>
Value KQExtendaSliderBase_c<Value, Callback>::Limited(double bound) const
{
    // NaN would slip through the comparisons below and has no int to convert to.
    if (std::isnan(bound))
        bound = 0;
    if (m_lowerLimit && bound < *m_lowerLimit)
        bound = *m_lowerLimit;
    if (m_upperLimit && bound > *m_upperLimit)
        bound = *m_upperLimit;
    using Limits = std::numeric_limits<Value>;
    // A double beyond int's range must not be cast, so 3e9 first becomes 2147483647. For the
    // double kind, infinity becomes the largest finite number.
    return static_cast<Value>(std::clamp<double>(bound, Limits::lowest(), Limits::max()));
}

template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::UpdateMinimum()
{
    m_pMinimumLabel->setText(Kind_t<Value>::BoundText(m_minimum));
    m_pSlider->setMinimum(m_minimum);
}

template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::UpdateMaximum()
{
    m_pMaximumLabel->setText(Kind_t<Value>::BoundText(m_maximum));
    m_pSlider->setMaximum(m_maximum);
}

template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::ShowValue(Value value)
{
    m_pValueLine->setText(Kind_t<Value>::ValueText(value));
    // Of a number that is too long for the line, the leading digits matter.
    m_pValueLine->setCursorPosition(0);
}

// The line is filled before the report: a callback that sets another value leads back here, and
// the text of that inner call has to be the one that stays.
template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::SlotSliderChanged(Value vValue)
{
    ShowValue(vValue);
    ReportValue(vValue);
}

template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::ReportValue(Value value)
{
    Kind_t<Value>::Report(*m_pCallback, m_callbackId, value);
}

template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::ReportRange(RangeChange_e change)
{
    using Slider = typename Kind_t<Value>::Slider;
    // The signals belong to the concrete slider classes, so the base casts itself down to the
    // class that Kind_t names for this Value.
    const auto signal = change == RangeChange_e::Expanded     ? &Slider::SignalRangeExpanded
                        : change == RangeChange_e::Contracted ? &Slider::SignalRangeContracted
                                                              : &Slider::SignalRangeReset;
    emit(static_cast<Slider&>(*this).*signal)(m_minimum, m_maximum);
}

template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::SlotValueLineChanged()
{
    // Must be read before ShowValue() overwrites the text.
    const Value typed = Kind_t<Value>::Parse(m_pValueLine->text());
    // A text that leaves the value as it is must not stay in the line either.
    ShowValue(GetValue());
    // If this changes the value, the slider's signal fills the line again.
    SetValue(typed);
}

template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::SlotResetSlider(bool)
{
    UpdateRange(m_resetMinimum, m_resetMaximum);
    ReportRange(RangeChange_e::Reset);
}

// Moves the extendable ends inwards by one ResizeStep() each: 0 to 100 becomes 1 to 90.
template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::SlotShrinkSlider(bool)
{
    const double raised = m_minimum + ResizeStep(m_minimum);
    const double lowered = m_maximum - ResizeStep(m_maximum);
    // The minimum has to stay below the old maximum, and the maximum above the new minimum;
    // otherwise that end keeps its place, so 0 to 1 doesn't shrink further.
    const Value minimum = m_bExtendMinimum && raised < m_maximum ? Limited(raised) : m_minimum;
    const Value maximum = m_bExtendMaximum && lowered > minimum ? Limited(lowered) : m_maximum;
    UpdateRange(minimum, maximum);
    ReportRange(RangeChange_e::Contracted);
}

// Moves the extendable ends outwards by one ResizeStep() each, as far as the limits allow: 0 to
// 100 becomes -1 to 110.
template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::SlotGrowSlider(bool)
{
    UpdateRange(m_bExtendMinimum ? Limited(m_minimum - ResizeStep(m_minimum)) : m_minimum,
                m_bExtendMaximum ? Limited(m_maximum + ResizeStep(m_maximum)) : m_maximum);
    ReportRange(RangeChange_e::Expanded);
}

template <class Value, class Callback>
bool KQExtendaSliderBase_c<Value, Callback>::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pSlider)
        return false;

    switch (event->type()) {
    case QEvent::HoverMove:
        return true;
    case QEvent::MouseMove:
        // The position is relative to the inner slider, as Overshoot() expects.
        return FollowDrag(static_cast<QMouseEvent*>(event)->position().toPoint());
    case QEvent::MouseButtonRelease:
        EndDrag();
        // The inner slider still needs the release to end its own drag.
        return false;
    case QEvent::ContextMenu: {
        // The menu runs an event loop, in which anything may happen to the slider.
        const QPointer<QWidget> alive = this;
        ShowRangeMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        // The event goes on to the inner slider unless that was deleted along with this widget.
        return !alive;
    }
    default:
        return false;
    }
}

/// Returns whether the move is used up, so that the inner slider must not follow it too.
template <class Value, class Callback>
bool KQExtendaSliderBase_c<Value, Callback>::FollowDrag(const QPoint& pointer)
{
    // Held as a double so that adding it to a bound near int's limits can't overflow.
    const double overshoot = Overshoot(*m_pSlider, m_pSlider->orientation(), pointer);
    if (overshoot < 0 && m_bExtendMinimum) {
        // Each pixel counts as one unit from the settled minimum, not from the last move, so moves
        // don't add up: from a minimum of 0, a pointer at -25 has an overshoot of -10 and gives
        // -10. Beyond the limit the inner slider stays where it was, but the move is still used
        // up.
        if (!m_lowerLimit || m_minimum + overshoot >= *m_lowerLimit)
            DragMinimumTo(Limited(m_minimum + overshoot));
        return true;
    }
    if (overshoot > 0 && m_bExtendMaximum) {
        if (!m_upperLimit || m_maximum + overshoot <= *m_upperLimit)
            DragMaximumTo(Limited(m_maximum + overshoot));
        return true;
    }

    // Back inside the margin, the inner slider returns to its settled end and then follows the
    // pointer by itself.
    if (overshoot == 0 && m_pSlider->minimum() < m_minimum)
        DragMinimumTo(m_minimum);
    else if (overshoot == 0 && m_pSlider->maximum() > m_maximum)
        DragMaximumTo(m_maximum);
    return false;
}

// Moves only the inner slider; m_minimum and the label wait for EndDrag(). The range goes first so
// that the value fits into it.
template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::DragMinimumTo(Value minimum)
{
    m_pSlider->setMinimum(minimum);
    m_pSlider->setValue(minimum);
}

template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::DragMaximumTo(Value maximum)
{
    m_pSlider->setMaximum(maximum);
    m_pSlider->setValue(maximum);
}

template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::EndDrag()
{
    // A release that follows no widening, such as that of a plain click, leaves the range alone.
    if (m_pSlider->minimum() >= m_minimum && m_pSlider->maximum() <= m_maximum)
        return;
    // The dragged range becomes the settled one, and the labels catch up.
    UpdateRange(m_pSlider->minimum(), m_pSlider->maximum());
    ReportRange(RangeChange_e::Expanded);
}

template <class Value, class Callback>
void KQExtendaSliderBase_c<Value, Callback>::ShowRangeMenu(const QPoint& globalPosition)
{
    if (!Kind_t<Value>::hasMenuWhenFixed && !m_bExtendMinimum && !m_bExtendMaximum)
        return;

    // If this widget is deleted while the menu is open, its child menu goes too. The pointer is
    // then null and the delete below does nothing.
    const QPointer<QMenu> menu = new QMenu(this);
    const auto addCommand = [&](const QString& text, auto command, bool enabled) {
        QAction* action = menu->addAction(text);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, command);
    };
    addCommand(QCoreApplication::translate("KQExtendaSlider_c", "Reset slider range"),
               &KQExtendaSliderBase_c::SlotResetSlider,
               m_minimum != m_resetMinimum || m_maximum != m_resetMaximum);
    addCommand(QCoreApplication::translate("KQExtendaSlider_c", "Shrink slider range"),
               &KQExtendaSliderBase_c::SlotShrinkSlider, true);
    // A limit that was never set is empty and differs from every number, so growing stays enabled.
    addCommand(QCoreApplication::translate("KQExtendaSlider_c", "Grow slider range"),
               &KQExtendaSliderBase_c::SlotGrowSlider,
               m_minimum != m_lowerLimit || m_maximum != m_upperLimit);
    menu->exec(globalPosition);
    delete menu;
}

// The template's bodies are in this file, so these two instantiations are the ones other files can
// link to.
template class KQExtendaSliderBase_c<int, KQExtendaSliderCallbackIFace_c>;
template class KQExtendaSliderBase_c<double, KQExtendaSliderFCallbackIFace_c>;
