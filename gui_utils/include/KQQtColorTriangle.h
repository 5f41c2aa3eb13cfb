#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <QImage>
#include <QWidget>

/// Chooses a colour by eye: its hue on a ring, and its saturation and value in a triangle whose corners are
/// that hue, black and white.
///
/// The left and right arrow keys step the hue. Up and down step the value or, with Shift, the saturation.
class KQGUI_EXPORT KQQtColorTriangle : public QWidget
{
    Q_OBJECT

public:
    explicit KQQtColorTriangle(QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    /// Shows a colour that was chosen elsewhere: like setColor(), but without the signal.
    void UpdateColor(const QColor& color);
    /// Repaints the widget to fit its contents rectangle.
    void polish();

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

public slots:
    /// A colour without a hue leaves the triangle turned as it is.
    void setColor(const QColor& col);

signals:
    /// A press on the ring always emits this, and a second time if it changed the hue.
    void colorChanged(const QColor& col);

protected:
    /// Fills a triangle in @p image, which has 32 bits a pixel, blending from @p color at @p pa to black at
    /// @p pb and white at @p pc. What lies outside the image is left out.
    void drawTrigon(QImage* image, const QPointF& pa, const QPointF& pb, const QPointF& pc,
                    const QColor& color);

    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool turnTowards(const QPointF& point);
    QColor selectAt(const QPointF& point);

    QColor m_color;
    /// Outlasts colours that have none.
    int m_hue = 0;
    /// Where the hue corner points, in degrees counter-clockwise from the right. A drag makes it finer than
    /// the hue.
    double m_angle = 0;
    /// The selector, as its shares of the hue corner and of the white one; the rest is black.
    double m_hueShare = 0;
    double m_whiteShare = 0;
    bool m_draggingHue = false;
    /// The ring on its background, which costs far more to draw than the rest. Null when out of date.
    QImage m_ring;
};
