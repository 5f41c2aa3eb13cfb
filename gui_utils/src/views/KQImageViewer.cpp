/*
 * Displays an image in a scrollable view with a slider and a spin box that set its zoom. The view
 * holds the true zoom as a float, while both controls count tenths of it, from 1 to 160, so values
 * are converted on the way between them. A change in one control sets the other silently and then
 * the view; a change in the view, by the wheel or by fitting, is copied to both controls silently.
 * Without that silence, a rounded value would come back from a control and alter the zoom.
 */
#include "KQImageViewer.h"

#include <KQErrSite.h>

#include <QGraphicsPixmapItem>
#include <QGridLayout>
#include <QOpenGLWidget>
#include <QRegularExpression>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr int tenthsPerUnit = 10;
constexpr int minTenths = 1;
constexpr int maxTenths = 160;
constexpr int tickIntervalTenths = 20;
constexpr float wheelStep = 0.25F;

constexpr double autoValue = -1;
constexpr QLatin1String autoText("Auto");

float ToZoom(double tenths)
{
    return static_cast<float>(tenths / tenthsPerUnit);
}

int ToWholeTenths(float zoom)
{
    // A float holds most tenths inexactly, and truncating must not turn 0.7 into 6 of them.
    constexpr double slack = 1e-3;
    // 0.7F times 10 is about 6.9999999, which the slack lifts past 7; 0.25 gives 2.
    return static_cast<int>(double(zoom) * tenthsPerUnit + slack);
}

/// The zoom that brings @p length within @p room; never more than 1.
float ZoomToFit(double length, int room)
{
    // An image of length 0 or a viewport without room gives 1, so the zoom never becomes 0 here.
    if (length <= room || room <= 0)
        return 1;
    const auto zoom = static_cast<float>(room / length);
    // Rounded up, it would leave the image a hair too large, and bring on the scroll bars.
    return zoom * length > room ? std::nextafter(zoom, 0.0F) : zoom;
}

template <class Control, class Value>
void SetSilently(Control* control, Value value)
{
    const QSignalBlocker blocker(control);
    control->setValue(value);
}

/// Runs the body of a constructor. A failure is reported, and leaves the constructor as the allocation error
/// even while throwing is switched off: a half-built widget is of no use.
template <class Build>
void Construct(const KQErrSite_c& site, KQErrBase_c::KQOutcome_e outcome, Build build)
{
    Guarded(site, outcome, build, [&] {
        site.Raise(g_errCmn_BadAlloc);
        throw KQErrCmn_BadAlloc_c();
    });
}

} // namespace

KQGraphicsView_c::KQGraphicsView_c(QWidget* parent, float zoomStep, float zoomMax, float zoomMin, bool fit)
    : QGraphicsView(parent), m_bFit(fit), m_fZoomStep(zoomStep), m_fZoomMax(zoomMax), m_fZoomMin(zoomMin)
{
    Construct(KQ_SITE, KQErrBase_c::eOutcome_RecordOnly, [this] {
        setViewport(new QOpenGLWidget(this));
        // An OpenGL widget starts each frame blank.
        setViewportUpdateMode(FullViewportUpdate);
        // Must follow setViewport(), which replaces the widget that viewport() returns.
        viewport()->setAcceptDrops(true);
        setAcceptDrops(true);
        // The view does not own its scene, so the scene is made its child to be deleted with it.
        setScene(new QGraphicsScene(this));
        setRenderHint(QPainter::SmoothPixmapTransform);
    });
}

void KQGraphicsView_c::SetImage(const QImage& image)
{
    // Deleting the item also takes it out of the scene. A null image leaves the view empty and the
    // zoom as it was.
    delete std::exchange(m_pPixmapItem, nullptr);
    if (image.isNull())
        return;
    // The conversion drops any transparency, so GetImage() does not return it either.
    m_pPixmapItem = scene()->addPixmap(QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB32)));
    // The item would otherwise override the view's render hint.
    m_pPixmapItem->setTransformationMode(Qt::SmoothTransformation);
    FitIntoViewport();
    UpdateSceneRect();
}

QImage KQGraphicsView_c::GetImage() const
{
    return m_pPixmapItem ? m_pPixmapItem->pixmap().toImage() : QImage();
}

QSizeF KQGraphicsView_c::GetImageSize() const
{
    return m_pPixmapItem ? m_pPixmapItem->boundingRect().size() : QSizeF(0, 0);
}

void KQGraphicsView_c::SetZoom(float zoom)
{
    m_fZoom = zoom;
    // Replaces the transform instead of scaling it further, so zooms do not multiply. No limit is
    // applied: fitting a huge image may go below the wheel's minimum.
    setTransform(QTransform::fromScale(zoom, zoom));
    UpdateSceneRect();
}

void KQGraphicsView_c::FitIntoViewport()
{
    if (!m_bFit)
        return;
    const QSizeF image = GetImageSize();
    // The scroll bars of an earlier zoom are about to go, so their room counts too.
    const QSize room = maximumViewportSize();
    // The tighter side decides: an 800 by 300 image in a 400 by 300 viewport gives 0.5 and 1,
    // hence 0.5.
    SetZoom(std::min(ZoomToFit(image.width(), room.width()), ZoomToFit(image.height(), room.height())));
}

void KQGraphicsView_c::UpdateSceneRect()
{
    setSceneRect({QPointF(), GetImageSize()});
    if (m_pPixmapItem)
        ensureVisible(m_pPixmapItem, 0, 0);
}

void KQGraphicsView_c::wheelEvent(QWheelEvent* event)
{
    if (!event) {
        KQ_RAISE(g_errCmn_PassedNullPtr);
        return;
    }
    const QPoint angle = event->angleDelta();
    const bool zoomIn = (angle.y() != 0 ? angle.y() : angle.x()) > 0;
    // With the viewer's settings, a step of 0.25 leads from 1 to 1.25, and from 0.25 down to the
    // minimum of 0.1.
    SetZoom(zoomIn ? std::min(m_fZoom + m_fZoomStep, m_fZoomMax)
                   : std::max(m_fZoom - m_fZoomStep, m_fZoomMin));
    emit SignalZoomHasChanged();
    event->accept();
}

void KQGraphicsView_c::dragEnterEvent(QDragEnterEvent* event)
{
    // Once ignored here, the drag is offered by Qt to the parent widgets instead of going to the
    // scene.
    event->ignore();
}

KQImageZoomSlider_c::KQImageZoomSlider_c(Qt::Orientation orientation, QWidget* parent, bool labels)
    : QSlider(orientation, parent)
{
    if (!labels)
        return;
    Construct(KQ_SITE, KQErrBase_c::eOutcome_Default, [&] {
        m_listLabels.append(new QLabel("x1/10", parent));
        for (int tenths = tickIntervalTenths; tenths <= maxTenths; tenths += tickIntervalTenths)
            m_listLabels.append(new QLabel(QString("x%1").arg(tenths / tenthsPerUnit), parent));
    });
}

KQImageZoomSlider_c::~KQImageZoomSlider_c()
{
    // The labels are children of the slider's parent, not of the slider, so they would outlive a
    // slider deleted on its own.
    qDeleteAll(m_listLabels);
}

void KQImageZoomSlider_c::ShowWithLabels()
{
    constexpr QSize labelSize(30, 10);
    constexpr int lastLabelInset = 20;

    show();
    // Each label stands for two more units of the 16, so a slider 320 wide puts them 40 apart. The
    // last would start at 320, beyond the end, and is set 20 before it.
    const int spacing = 2 * (width() / 16);
    int left = 0;
    for (QLabel* label : std::as_const(m_listLabels)) {
        const bool isLast = label == m_listLabels.constLast();
        label->setGeometry(
            {QPoint(isLast ? width() - lastLabelInset : left, y() - labelSize.height()), labelSize});
        label->show();
        left += spacing;
    }
}

void KQImageZoomSlider_c::HideWithLabels()
{
    hide();
    for (QLabel* label : std::as_const(m_listLabels))
        label->hide();
}

void KQImageZoomSlider_c::SetEnabledWithLabels(bool enabled)
{
    setEnabled(enabled);
    for (QLabel* label : std::as_const(m_listLabels))
        label->setEnabled(enabled);
}

// The value is held in tenths while the text shows units: "0.5" stands for 5.
KQImageSpinBox_c::KQImageSpinBox_c(int minimum, int maximum, int step, QWidget* parent)
    : QDoubleSpinBox(parent)
{
    setRange(minimum, maximum);
    setSingleStep(step);
    setDecimals(1);
    setCorrectionMode(CorrectToNearestValue);
    setAccelerated(true);
}

double KQImageSpinBox_c::valueFromText(const QString& text) const
{
    return text == autoText ? autoValue : text.toFloat() * tenthsPerUnit;
}

QString KQImageSpinBox_c::textFromValue(double value) const
{
    return value == autoValue ? autoText : QString::number(ToZoom(value), 'f', 1);
}

// The inherited check compares the text itself with the range, and so would turn "0.5" down as less than 1.
QValidator::State KQImageSpinBox_c::validate(QString& text, int&) const
{
    static const QRegularExpression decimal(R"(^\d*(\.\d?)?$)");

    const bool beginsAuto = minimum() <= autoValue && autoText.startsWith(text);
    if (!beginsAuto && !decimal.match(text).hasMatch())
        return QValidator::Invalid;
    const double value = valueFromText(text);
    const bool complete = !beginsAuto || text == autoText;
    // A number outside the range is unfinished rather than invalid, so the user may go on typing
    // and fixup() gets its turn: with a maximum of 160, "17" is 170, and fixup() makes it "16.0".
    return complete && minimum() <= value && value <= maximum() ? QValidator::Acceptable
                                                                : QValidator::Intermediate;
}

void KQImageSpinBox_c::fixup(QString& text) const
{
    text = textFromValue(qBound(minimum(), valueFromText(text), maximum()));
}

KQ_DEFINE_CLASS_IDENTITY(KQImageViewer_c)

KQImageViewer_c::KQImageViewer_c(QWidget* parent, bool fit) : QWidget(parent)
{
    Construct(KQ_SITE, KQErrBase_c::eOutcome_RecordOnly, [&] { CreateWidgets(fit); });

    connect(m_pZoomSlider, &QSlider::valueChanged, this, &KQImageViewer_c::SlotZoomHasChangedBySlider);
    connect(m_pZoomSpinBox, &QDoubleSpinBox::valueChanged, this,
            &KQImageViewer_c::SlotZoomHasChangedBySpinbox);
    connect(m_pView, &KQGraphicsView_c::SignalZoomHasChanged, this,
            &KQImageViewer_c::SlotZoomHasChangedByWheel);
    // The controls start at the view's zoom, not at their own minimum.
    SlotZoomHasChangedByWheel();
}

void KQImageViewer_c::CreateWidgets(bool fit)
{
    m_pView = new KQGraphicsView_c(this, wheelStep, ToZoom(maxTenths), ToZoom(minTenths), fit);
    m_pZoomSlider = new KQImageZoomSlider_c(Qt::Horizontal, this, false);
    m_pZoomSlider->setRange(minTenths, maxTenths);
    m_pZoomSlider->setTickPosition(QSlider::TicksBelow);
    m_pZoomSlider->setTickInterval(tickIntervalTenths);
    m_pZoomSpinBox = new KQImageSpinBox_c(minTenths, maxTenths, 1, this);
    SetEnableZoomCtrls(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_pView, 0, 0, 1, 2);
    grid->addWidget(m_pZoomSlider, 1, 0);
    grid->addWidget(m_pZoomSpinBox, 1, 1);
}

void KQImageViewer_c::SetImage(const QImage& image)
{
    m_pView->SetImage(image);
    SlotZoomHasChangedByWheel();
}

void KQImageViewer_c::Erase()
{
    m_pView->SetImage({});
}

QImage KQImageViewer_c::GetImage() const
{
    return m_pView->GetImage();
}

void KQImageViewer_c::SetEnableZoomCtrls(bool enable)
{
    m_pZoomSpinBox->setEnabled(enable);
    m_pZoomSlider->SetEnabledWithLabels(enable);
}

bool KQImageViewer_c::GetEnableZoomCtrls() const
{
    return m_pZoomSpinBox->isEnabled() && m_pZoomSlider->isEnabled();
}

// QWidget::resize() is not virtual, so sizes set by a layout or by the user do not come this way.
void KQImageViewer_c::resize(const QSize& size)
{
    static bool resizedWhileVisible = false;

    QWidget::resize(size);
    if (!isVisible() || std::exchange(resizedWhileVisible, true)) {
        m_pView->UpdateSceneRect();
        return;
    }
    // A fitted zoom of 0.57 becomes 0.5, which still fits because it is rounded down; 0.05 would
    // be 0 tenths and is kept.
    m_pView->FitIntoViewport();
    // The zoom snaps to what the controls can show, unless that would scale a huge image to nothing.
    if (const int tenths = ToWholeTenths(m_pView->GetZoom()); tenths >= minTenths)
        m_pView->SetZoom(ToZoom(tenths));
    SlotZoomHasChangedByWheel();
}

// Also serves after a new image or a fit. A view zoom of 1.25 shows as 12 tenths, or 1.2, while
// the view stays at 1.25.
void KQImageViewer_c::SlotZoomHasChangedByWheel()
{
    const int tenths = ToWholeTenths(m_pView->GetZoom());
    SetSilently(m_pZoomSlider, tenths);
    SetSilently(m_pZoomSpinBox, tenths);
}

// The other control is set silently, or its own slot would set the zoom a second time.
void KQImageViewer_c::SlotZoomHasChangedBySlider(int vValue)
{
    SetSilently(m_pZoomSpinBox, vValue);
    m_pView->SetZoom(ToZoom(vValue));
}

void KQImageViewer_c::SlotZoomHasChangedBySpinbox(double vValue)
{
    SetSilently(m_pZoomSlider, static_cast<int>(vValue));
    m_pView->SetZoom(ToZoom(vValue));
}
