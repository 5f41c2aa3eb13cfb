#include "KQGUIProgressDlgBars.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionProgressBar>
#include <QTimerEvent>

#include <qdrawutil.h>

namespace {

constexpr int blockLineWidth = 2;
constexpr int tickMs = 50;

} // namespace

void g_ShowProgressLine(QLabel& label, const QString& text)
{
    label.setMinimumSize(0, 0);
    label.setWordWrap(false);
    label.setText(text);

    const QSize limit = label.screen()->availableSize() * 2 / 3;
    QSize needed = label.sizeHint();
    if (needed.width() > limit.width()) {
        label.setWordWrap(true);
        needed.setHeight(label.heightForWidth(limit.width()));
    }
    label.setMinimumSize(needed.boundedTo(limit));
}

KQ_DEFINE_CLASS_IDENTITY(KQGUIProgressDlgBarBase_c)

KQGUIProgressDlgBarBase_c::KQGUIProgressDlgBarBase_c(QWidget* parent, const KQstr& idPrefix,
                                                     KQGUIProgressDlg_c::barType_e type)
    : QWidget(parent)
{
    m_record.id = CreateUniqueId(idPrefix);
    m_record.type = type;
    // A class derived from QWidget gets the background of its style sheet only on request.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("background-color: white;");
}

KQstr KQGUIProgressDlgBarBase_c::CreateUniqueId(const KQstr& prefix)
{
    static quint64 numBars = 0;
    return QString("%1:%2:%3")
        .arg(prefix.AsQString(), QString::number(numBars++), QDateTime::currentDateTime().toString());
}

void KQGUIProgressDlgBarBase_c::Refresh()
{
    repaint();
}

QSize KQGUIProgressDlgBarBase_c::sizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics = fontMetrics();
    QStyleOptionProgressBar option;
    option.initFrom(this);
    const int chunkWidth = style()->pixelMetric(QStyle::PM_ProgressBarChunkWidth, &option);
    const QSize contents(7 * chunkWidth + 4 * metrics.horizontalAdvance(u'0'), metrics.height() + 8);
    return style()->sizeFromContents(QStyle::CT_ProgressBar, &option, contents, this);
}

float KQGUIProgressDlgBarBase_c::GetStepWidth() const
{
    const unsigned int steps = m_record.stepSize == 0 ? 0 : m_record.totalSteps / m_record.stepSize;
    return steps == 0 ? 0 : static_cast<float>(contentsRect().width()) / static_cast<float>(steps);
}

void KQGUIProgressDlgBarBase_c::DrawBlock(float left, float width)
{
    const QColor green(125, 255, 125);
    const QBrush fill(green);
    QPalette shades;
    shades.setColor(QPalette::Light, green);
    shades.setColor(QPalette::Dark, QColor(120, 240, 120));
    shades.setColor(QPalette::Button, QColor(130, 255, 130));

    // What lies beyond the edge is clipped anyway, and may be too much for an int.
    const QRect area = contentsRect();
    const float drawnWidth = std::min(width, static_cast<float>(area.width() + blockLineWidth));
    QPainter painter(this);
    qDrawShadeRect(&painter, static_cast<int>(left), area.top(), static_cast<int>(drawnWidth), area.bottom(),
                   shades, true, blockLineWidth, 0, &fill);
}

KQGUIProgressDlgBarStepProgress_c::KQGUIProgressDlgBarStepProgress_c(QWidget* parent, const KQstr& idPrefix)
    : KQGUIProgressDlgBarBase_c(parent, idPrefix, KQGUIProgressDlg_c::eBarType_StepProgress)
{
    m_record.stepSize = 10;
}

void KQGUIProgressDlgBarStepProgress_c::paintEvent(QPaintEvent*)
{
    DrawBlock(0, GetStepWidth() * static_cast<float>(m_record.progress));
}

KQGUIProgressDlgBarMovingUpperLimit_c::KQGUIProgressDlgBarMovingUpperLimit_c(QWidget* parent,
                                                                             const KQstr& idPrefix)
    : KQGUIProgressDlgBarBase_c(parent, idPrefix, KQGUIProgressDlg_c::eBarType_MovingUpperLimit),
      m_pLabelIndexText(new QLabel(this))
{
    m_pLabelIndexText->setObjectName("KQGUIProgressDlgBarMovingUpperLimit_c::m_pLabelIndexText");
    m_pLabelIndexText->setTextFormat(Qt::PlainText);
    // The background is white under any theme.
    m_pLabelIndexText->setStyleSheet("color: black;");

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(blockLineWidth, 0, blockLineWidth, 0);
    row->addWidget(m_pLabelIndexText);
    KQGUIProgressDlgBarMovingUpperLimit_c::Refresh();
}

void KQGUIProgressDlgBarMovingUpperLimit_c::Refresh()
{
    const auto* dialog = qobject_cast<const KQGUIProgressDlg_c*>(parentWidget());
    const QString label = dialog ? dialog->FitToLine(m_record.label) : m_record.label.AsQString();
    g_ShowProgressLine(*m_pLabelIndexText, QString("%1: %2/%3")
                                               .arg(label, QString::number(m_record.progress),
                                                    QString::number(m_record.totalSteps)));
    repaint();
}

QSize KQGUIProgressDlgBarMovingUpperLimit_c::sizeHint() const
{
    return KQGUIProgressDlgBarBase_c::sizeHint().expandedTo(layout()->sizeHint());
}

KQGUIProgressDlgBarWithTimerBase_c::KQGUIProgressDlgBarWithTimerBase_c(QWidget* parent, const KQstr& idPrefix,
                                                                       KQGUIProgressDlg_c::barType_e type)
    : KQGUIProgressDlgBarBase_c(parent, idPrefix, type)
{
    TimerStart();
}

void KQGUIProgressDlgBarWithTimerBase_c::TimerStart()
{
    if (!m_timer.isActive())
        m_timer.start(tickMs, this);
}

void KQGUIProgressDlgBarWithTimerBase_c::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timer.timerId())
        SlotTimerTimeIsUp();
}

void KQGUIProgressDlgBarWithTimerBase_c::SlotTimerTimeIsUp()
{
    if (auto* dialog = dynamic_cast<BProgressBarDlgUpdate_c*>(parentWidget()))
        dialog->DlgUpdate();
}

KQGUIProgressDlgBarKnightRider_c::KQGUIProgressDlgBarKnightRider_c(QWidget* parent, const KQstr& idPrefix)
    : KQGUIProgressDlgBarWithTimerBase_c(parent, idPrefix, KQGUIProgressDlg_c::eBarType_KnightRider)
{
}

void KQGUIProgressDlgBarKnightRider_c::SlotTimerTimeIsUp()
{
    const QPointer<QWidget> self = this;
    KQGUIProgressDlgBarWithTimerBase_c::SlotTimerTimeIsUp();
    if (self)
        repaint();
}

void KQGUIProgressDlgBarKnightRider_c::paintEvent(QPaintEvent*)
{
    const float step = GetStepWidth();
    if (step == 0)
        return;
    // In a narrow dialog a step is less than a pixel, and the block must still be seen.
    DrawBlock(m_fPosition, std::max(step, 1.0F));

    const bool atEnd =
        m_bMovingRight ? m_fPosition >= static_cast<float>(contentsRect().width()) : m_fPosition <= 0;
    if (atEnd)
        m_bMovingRight = !m_bMovingRight;
    else
        m_fPosition += m_bMovingRight ? step : -step;
}
