#pragma once

// What the integer and the real extendable sliders have in common, which is all but the declarations of their
// signals and of their callback's operation: a class with signals can't be a template. Hosts include
// KQExtendaSlider.h or KQExtendaSliderF.h, which instantiate it.

#include "KQCoreGUIUtilsExport.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <type_traits>

class KQQSliderF;
class QLabel;
class QLineEdit;
class QSlider;

/// A slider between two labels that show its range, followed by a line in which to type its value. The user
/// extends the range by dragging the handle past an end, and resets, shrinks or grows it from a context menu.
/// Only those changes of the range are signalled; what the operations here do to it is not.
///
/// It starts at 0 in the range 0 to 0, and may extend at both ends as far as @p Value reaches. It reports
/// each value to a @p Callback, which is the slider itself at first, and so a signal.
template <class Value, class Callback>
class KQGUI_EXPORT KQExtendaSliderBase_c : public QWidget, public Callback
{
public:
    enum KQExtendFlags_e
    {
        eExtend_None = 1,
        eExtend_Maximum = 2,
        eExtend_Minimum = 4,
    };

    ~KQExtendaSliderBase_c() override;

    Value GetValue() const;
    /// A value beyond an end pushes that end to the next round number, if it may extend.
    void SetValue(Value value);

    Value GetMinimum() const { return m_minimum; }
    Value GetMaximum() const { return m_maximum; }
    /// Sets the range, and the one that a reset returns to. If the latter is this already, nothing happens.
    void SetRange(Value minimum, Value maximum);
    /// The same for the range from 0 to the next round number beyond @p value; for 0, the range -1 to 1.
    void SetRange(Value value);
    /// Sets the range, and leaves the one that a reset returns to.
    void UpdateRange(Value minimum, Value maximum);

    /// Says which ends may extend, as a combination of KQExtendFlags_e.
    void SetExtendFlags(int flags);
    /// Limits every range, the present one included. An end that may not extend now gets no limit.
    void SetExtendRange(Value minimum, Value maximum);

    void SetSingleStep(Value step);
    void SetPageStep(Value step);
    void SetShowLabels(bool show);
    /// The value stays, and is reported again.
    void SetOrientation(Qt::Orientation orientation);

    /// Reports values to @p callback, under @p id, and no longer by the signal. The callback is not owned.
    void SetCallback(unsigned int id, Callback& callback);
    /// Reports values to the slider itself again.
    void UnsetCallback();

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    /// The derived class calls Init() once it can take reports, that is in its own constructor.
    KQExtendaSliderBase_c(Qt::Orientation orientation, QWidget* parent);

    Value GetResetMinimum() const { return m_resetMinimum; }
    Value GetResetMaximum() const { return m_resetMaximum; }
    /// The next number beyond @p value that has one significant digit (-20 for -15, 200 for 100), but 0 for a
    /// value on the other side of 0. Both stay within the limits.
    Value GetRangeMinimum(Value value) const;
    Value GetRangeMaximum(Value value) const;

    /// Each passes a bound on to the inner slider and to its label.
    void UpdateMinimum();
    void UpdateMaximum();
    /// Lays the parts out for the orientation, and reports the value.
    void Init();

    /// Shows the value in the value line, and reports it.
    void SlotSliderChanged(Value vValue);
    /// Takes the text of the value line as the value. Anything but a finite number counts as 0.
    void SlotValueLineChanged();
    /// The commands of the context menu.
    void SlotResetSlider(bool);
    void SlotShrinkSlider(bool);
    void SlotGrowSlider(bool);

    enum class RangeChange_e
    {
        Expanded,
        Contracted,
        Reset,
    };

private:
    template <class, class>
    friend class KQExtendaSliderRangeGroupBase_c;

    using InnerSlider = std::conditional_t<std::is_integral_v<Value>, QSlider, KQQSliderF>;

    void ReportValue(Value value);
    /// Emits the derived slider's signal for @p change, with the new range.
    void ReportRange(RangeChange_e change);

    Value Limited(double bound) const;
    void ShowValue(Value value);
    bool FollowDrag(const QPoint& pointer);
    void DragMinimumTo(Value minimum);
    void DragMaximumTo(Value maximum);
    void EndDrag();
    void ShowRangeMenu(const QPoint& globalPosition);

    /// While the handle is dragged past an end, the inner slider's range runs ahead of this one.
    Value m_minimum = 0;
    Value m_maximum = 0;
    Value m_resetMinimum = 0;
    Value m_resetMaximum = 0;
    std::optional<Value> m_lowerLimit;
    std::optional<Value> m_upperLimit;
    bool m_bExtendMinimum = true;
    bool m_bExtendMaximum = true;

    QLabel* m_pMinimumLabel;
    InnerSlider* m_pSlider;
    QLabel* m_pMaximumLabel;
    QLineEdit* m_pValueLine;

    unsigned int m_callbackId = 0;
    Callback* m_pCallback = this;
};

/// Keeps the ranges of several extendable sliders together: what the user does to one range, happens to all.
/// The group owns no slider, and one that is destroyed leaves it.
template <class Slider, class Value>
class KQGUI_EXPORT KQExtendaSliderRangeGroupBase_c : public QObject
{
public:
    /// From the second member on, all get the range that holds 0 and the reset range of every slider that was
    /// ever added. Null, and a slider that is a member already, are ignored.
    void AddSlider(Slider* slider);
    void RemoveSlider(Slider* slider);
    /// Empties the group. Unlike RemoveSlider(), it leaves the group listening to its former members.
    void Clear();
    /// Calls SetRange() on every member.
    void SetSlidersRange(Value minimum, Value maximum);

protected:
    /// Gives all members the range that holds this one and each of theirs.
    void SlotSliderRangeExpanded(Value vMin, Value vMax);
    /// Both give all members this range.
    void SlotSliderRangeContracted(Value vMin, Value vMax);
    void SlotSliderRangeReset(Value vMin, Value vMax);

private:
    template <class Visit>
    void ForEachSlider(Visit visit) const;
    void UpdateRanges(Value minimum, Value maximum);

    Value m_minimum = 0;
    Value m_maximum = 0;
    QList<QPointer<Slider>> m_sliders;
};
