#pragma once

#include "KQQAbstractSlider.h"

struct KQQSliderFPrivate;
class QStyleOptionSlider;

/// A slider over real numbers that looks and handles like a QSlider. Its value keeps double precision.
class KQGUI_EXPORT KQQSliderF : public KQQAbstractSlider
{
    Q_OBJECT
    Q_PROPERTY(TickPosition tickPosition READ tickPosition WRITE setTickPosition)
    Q_PROPERTY(int tickInterval READ tickInterval WRITE setTickInterval)

public:
    enum TickPosition
    {
        NoTicks = 0,
        TicksAbove = 1,
        TicksLeft = TicksAbove,
        TicksBelow = 2,
        TicksRight = TicksBelow,
        TicksBothSides = 3,
    };
    Q_ENUM(TickPosition)

    /// A vertical slider.
    explicit KQQSliderF(QWidget* parent = nullptr);
    explicit KQQSliderF(Qt::Orientation orientation, QWidget* parent = nullptr);

    TickPosition tickPosition() const;
    void setTickPosition(TickPosition position);
    /// In units of the value. With 0 there is a tick every single step or, if those would crowd, every page.
    int tickInterval() const;
    void setTickInterval(int interval);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool event(QEvent* event) override;

protected:
    /// Styles know only integers, so the option's range, position and steps are the real ones mapped onto a
    /// fine integer scale. Does nothing for null.
    void initStyleOption(QStyleOptionSlider* option) const;

    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class Geometry;

    KQQSliderFPrivate& state() const;
    void pageTowards(double target);
    void grabHandle(double pointer);
    void hoverAt(const QPoint& point);
};
