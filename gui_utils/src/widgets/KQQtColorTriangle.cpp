/*
 * Lets the user pick a colour from a hue ring with a triangle inside, whose corners are the pure
 * hue, black and white. The hue, the triangle's angle and the selector's two shares are kept
 * beside the colour, since whole channels can't hold an exact point and a grey has no hue.
 * UpdateColor derives them from a colour; the mouse sets them from the pointer and derives the
 * colour. Painting takes the ring from a cached image and fills the triangle anew on a copy.
 */
#include "KQQtColorTriangle.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

constexpr int fullTurn = 360;
/// Red is at the top, and the hue grows clockwise.
constexpr int angleOfRed = 90;
constexpr int channelMax = 255;
constexpr int keyStep = 5;
/// Keeps the rounding errors of the geometry from costing a pixel or a colour step.
constexpr double tolerance = 1e-6;

int wrappedHue(int hue)
{
    // The remainder of a negative number is negative in C++, so a turn is added and the remainder
    // taken again: -10 gives 350, and 370 gives 10.
    return (hue % fullTurn + fullTurn) % fullTurn;
}

QColor pureHue(int hue)
{
    return QColor::fromHsv(wrappedHue(hue), channelMax, channelMax);
}

/// Black or white, whichever shows better on @p color.
QColor contrastTo(const QColor& color)
{
    constexpr int midBrightness = 12800;
    // The weights add up to 100, so the sum runs to 25500. Yellow, at 22695, gets black; blue, at
    // 2805, gets white.
    return 30 * color.red() + 59 * color.green() + 11 * color.blue() > midBrightness ? Qt::black : Qt::white;
}

/// A point as a blend of the triangle's corners. What these two shares lack of 1 is black.
struct Blend
{
    double hue;
    double white;

    bool isInside() const { return hue > -tolerance && white > -tolerance && hue + white < 1 + tolerance; }

    /// The colour at a point inside the triangle.
    QRgb color(QRgb hueColor) const
    {
        const auto mix = [this](int channel) {
            // The conversion cuts off the fraction, and the tolerance saves a sum that falls just
            // short of a whole number. Shares of 0.5 and 0.25 turn a channel of 255 into 191 and
            // one of 0 into 63.
            return std::clamp(int(hue * channel + white * channelMax + tolerance), 0, channelMax);
        };
        return qRgb(mix(qRed(hueColor)), mix(qGreen(hueColor)), mix(qBlue(hueColor)));
    }
};

struct Triangle
{
    QPointF hue;
    QPointF black;
    QPointF white;

    static double cross(const QPointF& u, const QPointF& v) { return u.x() * v.y() - u.y() * v.x(); }
    double doubledArea() const { return cross(hue - black, white - black); }
    // Written as a negation, so that a NaN area also counts as empty.
    bool isEmpty() const { return !(std::abs(doubledArea()) > tolerance); }
    QPolygonF outline() const { return QList{hue, black, white}; }

    QPointF pointOf(const Blend& blend) const
    {
        return black + (hue - black) * blend.hue + (white - black) * blend.white;
    }

    /// Not for an empty triangle.
    Blend blendAt(const QPointF& point) const
    {
        // Each share is an area spanned with the point, over the triangle's own; the sign of a
        // mirrored triangle cancels out. With black at (0, 0), hue at (10, 0) and white at (0,
        // 10), the point (2, 5) gives 20/100 and 50/100, leaving 0.3 for black.
        return {cross(point - black, white - black) / doubledArea(),
                cross(hue - black, point - black) / doubledArea()};
    }

    /// The point of the triangle that is nearest to @p point. Not for an empty triangle.
    QPointF nearestTo(const QPointF& point) const
    {
        if (blendAt(point).isInside())
            return point;

        const auto footOn = [&](const QPointF& from, const QPointF& to) {
            const QPointF edge = to - from;
            // How far along the edge the point's perpendicular falls. Clamping moves a foot that
            // misses the edge to its nearer corner.
            const double part = QPointF::dotProduct(point - from, edge) / QPointF::dotProduct(edge, edge);
            return from + edge * std::clamp(part, 0.0, 1.0);
        };
        return std::min({footOn(hue, black), footOn(black, white), footOn(white, hue)},
                        [&](const QPointF& a, const QPointF& b) {
                            return QLineF(point, a).length() < QLineF(point, b).length();
                        });
    }
};

/// The measures of everything that is drawn in a rectangle. A whole coordinate is the middle of a pixel.
struct Dial
{
    // A 100 by 100 area at the origin has its centre at 49 and a radius of 49, so the circle
    // covers pixels 0 to 98.
    explicit Dial(const QRect& area)
        : centre(area.center()), radius(std::max(0, (std::min(area.width(), area.height()) - 1) / 2))
    {
    }

    QPointF pointAt(double angle, double distance) const
    {
        // Angles are in degrees and run counter-clockwise from the right, with 90 at the top.
        return centre + QLineF::fromPolar(distance, angle).p2();
    }

    Triangle triangle(double angle) const
    {
        constexpr int third = fullTurn / 3;
        const double distance = radius - radius / 5.0;
        return {pointAt(angle, distance), pointAt(angle + third, distance),
                pointAt(angle + 2 * third, distance)};
    }

    QPointF hueMarker(double angle) const { return pointAt(angle, radius - radius / 10.0); }
    int innerRadius() const { return radius - radius / 5; }
    int markerDiameter() const { return int(radius / 12.5); }
    // Below a radius of 50 this is 0, which a QPen draws as a line one pixel wide.
    int markerPenWidth() const { return radius / 50; }

    /// The square of pixels that holds a circle about the centre.
    QRectF circle(int circleRadius) const
    {
        return {centre - QPointF(circleRadius, circleRadius),
                QSizeF(2 * circleRadius + 1, 2 * circleRadius + 1)};
    }

    QPointF centre;
    int radius;
};

void fillRing(QPainter& painter, const Dial& dial)
{
    constexpr int stops = 10;
    QConicalGradient hues(dial.circle(dial.radius).center(), angleOfRed);
    // The gradient runs counter-clockwise while the hue grows clockwise, so the hues count down:
    // stop 1 is -36, wrapped to 324. The first and last stops are both red and close the ring.
    for (int stop = 0; stop <= stops; ++stop)
        hues.setColorAt(double(stop) / stops, pureHue(-stop * fullTurn / stops));

    // Under the path's default odd-even rule, the inner circle cuts a hole.
    QPainterPath ring;
    ring.addEllipse(dial.circle(dial.radius));
    ring.addEllipse(dial.circle(dial.innerRadius()));
    painter.fillPath(ring, hues);
}

/// Lights the ring's rims from one side, so that it seems to stand out.
void shadeRing(QPainter& painter, const Dial& dial, double penWidth)
{
    // Arcs are measured in sixteenths of a degree; here they run clockwise from the top, as the hue does.
    constexpr int unitsPerDegree = 16;
    constexpr int turn = fullTurn * unitsPerDegree;
    constexpr int arcLength = 20;
    constexpr int darkestSpot = 1800;

    for (int start = 0; start <= turn; start += arcLength) {
        const auto drawRim = [&](int radius, int shade) {
            const int hue = wrappedHue(start / unitsPerDegree);
            painter.setPen(QPen(QColor::fromHsv(hue, 128 + shade / 2, channelMax - shade / 4), penWidth));
            painter.drawArc(dial.circle(radius), angleOfRed * unitsPerDegree - start, arcLength);
        };
        // The shade is 255 at darkestSpot, 112.5 degrees clockwise from the top, and falls to 0
        // opposite. At that spot the outer rim gets saturation 255 and value 192, while the inner
        // rim, given the reverse shade, gets 128 and 255.
        const int shade = int((std::cos(2 * M_PI * (start - darkestSpot) / turn) + 1) / 2 * channelMax);
        drawRim(dial.innerRadius(), channelMax - shade);
        drawRim(dial.radius, shade);
    }
}

QImage ringImage(const QSize& size, double pixelRatio, const QBrush& background)
{
    const QRect area({}, size);
    QImage image(size * pixelRatio, QImage::Format_RGB32);
    // Set before the painter begins, so that what follows is drawn in widget coordinates.
    image.setDevicePixelRatio(pixelRatio);

    QPainter painter(&image);
    painter.fillRect(area, background);
    painter.setRenderHint(QPainter::Antialiasing);
    fillRing(painter, Dial(area));
    shadeRing(painter, Dial(area), size.width() / 400.0);
    return image;
}

void drawMarker(QPainter& painter, const Dial& dial, const QPointF& point, const QColor& colorBeneath)
{
    const double radius = dial.markerDiameter() / 2.0;
    painter.setPen(QPen(contrastTo(colorBeneath), dial.markerPenWidth()));
    painter.drawEllipse(point, radius, radius);
}

} // namespace

KQQtColorTriangle::KQQtColorTriangle(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setFocusPolicy(Qt::StrongFocus);
    UpdateColor(QColor::fromHsv(76, 184, 206));
}

void KQQtColorTriangle::UpdateColor(const QColor& color)
{
    if (color == m_color)
        return;

    m_color = color;
    // hsvHue() is -1 for a grey, which keeps the former hue, so the triangle doesn't turn.
    if (color.hsvHue() >= 0)
        m_hue = color.hsvHue();
    m_angle = angleOfRed - m_hue;
    // A value of 0.8 and a saturation of 0.5 give shares of 0.4 and 0.4, leaving 0.2 for black.
    m_hueShare = color.valueF() * color.hsvSaturationF();
    m_whiteShare = color.valueF() - m_hueShare;
    update();
}

void KQQtColorTriangle::setColor(const QColor& col)
{
    if (col == m_color)
        return;
    UpdateColor(col);
    emit colorChanged(color());
}

void KQQtColorTriangle::polish()
{
    update();
}

QSize KQQtColorTriangle::sizeHint() const
{
    return {100, 100};
}

int KQQtColorTriangle::heightForWidth(int width) const
{
    return width;
}

/// Points the hue corner at @p point, and tells whether the colour's hue changed.
bool KQQtColorTriangle::turnTowards(const QPointF& point)
{
    m_angle = QLineF(Dial(contentsRect()).centre, point).angle();
    // The angle keeps its fraction, so the triangle follows the pointer, while the hue goes up to
    // a whole degree: an angle of 89.5 gives hue 1, and 180 gives -90, wrapped to 270.
    m_hue = wrappedHue(qCeil(angleOfRed - m_angle - tolerance));
    update();
    if (m_hue == m_color.hsvHue())
        return false;
    // The shares stay as they are, since the selector turns with the triangle.
    m_color.setHsv(m_hue, m_color.hsvSaturation(), m_color.value());
    return true;
}

/// Moves the selector as near to @p point as the triangle allows, and gives the colour beneath it.
QColor KQQtColorTriangle::selectAt(const QPointF& point)
{
    const Triangle triangle = Dial(contentsRect()).triangle(m_angle);
    // A widget too small for a triangle keeps its colour, so the callers see no change.
    if (triangle.isEmpty())
        return m_color;

    const Blend blend = triangle.blendAt(triangle.nearestTo(point));
    // The shares keep the exact point for the marker; only the returned colour is cut to whole
    // channels.
    m_hueShare = blend.hue;
    m_whiteShare = blend.white;
    update();
    return blend.color(pureHue(m_hue).rgb());
}

void KQQtColorTriangle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;

    const Dial dial(contentsRect());
    // Decided at the press for the whole drag, so the pointer may cross the rim without switching
    // modes. Points beyond the ring also turn the hue.
    m_draggingHue = QLineF(dial.centre, event->position()).length() > dial.innerRadius();
    if (m_draggingHue) {
        const bool changed = turnTowards(event->position());
        emit colorChanged(color());
        if (changed)
            emit colorChanged(color());
    } else if (const QColor picked = selectAt(event->position()); picked != m_color) {
        m_color = picked;
        emit colorChanged(picked);
    }
}

void KQQtColorTriangle::mouseMoveEvent(QMouseEvent* event)
{
    if (!event->buttons().testFlag(Qt::LeftButton))
        return;

    if (m_draggingHue) {
        if (turnTowards(event->position()))
            emit colorChanged(color());
    } else if (const QColor picked = selectAt(event->position()); picked != m_color) {
        // Near grey, a picked colour's own hue is mostly rounding.
        m_color.setHsv(m_hue, picked.hsvSaturation(), picked.value());
        emit colorChanged(color());
    }
}

void KQQtColorTriangle::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_draggingHue = false;
}

void KQQtColorTriangle::keyPressEvent(QKeyEvent* event)
{
    // Taken from m_hue, because a grey colour can report a hue of -1.
    int hue = m_hue;
    int saturation = m_color.hsvSaturation();
    int value = m_color.value();
    // The reference lets both channels share the code below, where Up lowers and Down raises,
    // stopping at 0 and 255.
    int& stepped = event->modifiers().testFlag(Qt::ShiftModifier) ? saturation : value;

    switch (event->key()) {
    case Qt::Key_Left:
        --hue;
        break;
    case Qt::Key_Right:
        ++hue;
        break;
    case Qt::Key_Up:
        stepped = std::max(stepped - keyStep, 0);
        break;
    case Qt::Key_Down:
        stepped = std::min(stepped + keyStep, channelMax);
        break;
    default:
        return;
    }
    setColor(QColor::fromHsv(wrappedHue(hue), saturation, value));
}

void KQQtColorTriangle::changeEvent(QEvent* event)
{
    // The cached ring is painted over the palette's mid colour. Emptied, it no longer fits the
    // area, so paintEvent builds a new one.
    if (event->type() == QEvent::PaletteChange)
        m_ring = {};
    QWidget::changeEvent(event);
}

void KQQtColorTriangle::resizeEvent(QResizeEvent*)
{
    m_ring = {};
}

void KQQtColorTriangle::paintEvent(QPaintEvent*)
{
    const QRect area = contentsRect();
    if (area.isEmpty())
        return;

    const double ratio = devicePixelRatio();
    // The image is measured in device pixels, so a change of pixel ratio can renew it too.
    if (m_ring.size() != area.size() * ratio)
        m_ring = ringImage(area.size(), ratio, palette().mid());

    const Dial dial(QRect({}, area.size()));
    const Triangle triangle = dial.triangle(m_angle);
    const QColor hue = pureHue(m_hue);
    const QPointF halfPixel(0.5, 0.5);
    // Goes from pixel middles on the widget's scale to those on the image's. At a ratio of 2, 10
    // becomes 10.5 * 2 - 0.5 = 20.5, between device pixels 20 and 21.
    const auto onDevice = [&](const QPointF& point) { return (point + halfPixel) * ratio - halfPixel; };
    QImage picture = m_ring.copy();
    drawTrigon(&picture, onDevice(triangle.hue), onDevice(triangle.black), onDevice(triangle.white), hue);

    QPainter painter(this);
    painter.setClipRect(area);
    painter.drawImage(area.topLeft(), picture);
    // The half pixel makes whole coordinates fall on pixel middles, as Dial counts them.
    painter.translate(area.topLeft() + halfPixel);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0, 128), 0));
    painter.drawPolygon(triangle.outline());
    drawMarker(painter, dial, dial.hueMarker(m_angle), hue);
    drawMarker(painter, dial, triangle.pointOf({m_hueShare, m_whiteShare}), m_color);
}

void KQQtColorTriangle::drawTrigon(QImage* image, const QPointF& pa, const QPointF& pb, const QPointF& pc,
                                   const QColor& color)
{
    const Triangle triangle{pa, pb, pc};
    // Rows are written as QRgb, so other depths are refused, and blendAt would divide by the area
    // of an empty triangle.
    if (!image || image->depth() != 32 || triangle.isEmpty())
        return;

    // Clipping before rounding keeps far-off corners from overflowing the integer rectangle; the
    // second clip confines the loops, and so line[x], to the image.
    const QRect area = (triangle.outline().boundingRect() & image->rect()).toAlignedRect() & image->rect();
    const QRgb hueColor = color.rgb();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image->scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            // Pixels outside the triangle stay as they were, so the ring and its background remain
            // around it.
            if (const Blend blend = triangle.blendAt(QPointF(x, y)); blend.isInside())
                line[x] = blend.color(hueColor);
        }
    }
}
