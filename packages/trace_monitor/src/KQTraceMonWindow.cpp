/*
 * Builds the monitor's splitter: a display area that takes the spare height, and below it a
 * scrolling column of group boxes beside the buttons. The constructor makes the whole tree, and
 * the Add methods later put widgets into layouts that exist by then. The column's width is set by
 * hand: a resize of the viewport reaches the event filter, which calls FitControls.
 */
#include "KQTraceMonWindow.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

constexpr int columnMargin = 2;

/// Asks for the room that its content needs now. A plain scroll area goes by the size that it first had.
class ControlsArea_c : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;
    // Calls the widget without a check, so setWidget has to come before a layout asks. A column
    // that wants 200 pixels gives 202 here, and FitControls takes the 2 off again.
    QSize sizeHint() const override { return widget()->sizeHint() + QSize(columnMargin, 0); }
};

template <class Widget, class... Arguments>
Widget* NewNamed(const char* name, Arguments&&... arguments)
{
    auto* widget = new Widget(std::forward<Arguments>(arguments)...);
    widget->setObjectName(name);
    return widget;
}

template <class Layout>
Layout* NewLayout(QWidget* widget, int margin, int spacing)
{
    auto* layout = new Layout(widget);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

KQTraceMonWindow_c::KQTraceMonWindow_c(QWidget* parent) : QSplitter(Qt::Vertical, parent)
{
    setObjectName("Trace monitor pMainSplit");
    setChildrenCollapsible(false);

    // A child of a splitter joins it in the order of creation, so this box is on top at index 0
    // and the controls follow at index 1.
    m_pWgtBoxWriter = NewNamed<QWidget>("Trace monitor m_pWgtBoxWriter", this);
    NewLayout<QHBoxLayout>(m_pWgtBoxWriter, 5, 0);
    setStretchFactor(indexOf(m_pWgtBoxWriter), 1);

    m_pWgtBoxControls = NewNamed<QWidget>("Trace monitor m_pWgtBoxControls", this);
    m_pScrollAreaControls =
        NewNamed<ControlsArea_c>("Trace monitor m_pScrollAreaControls", m_pWgtBoxControls);
    // Without a frame, the area's whole width is left to the viewport and the scroll bar, which is
    // what FitControls reckons with.
    m_pScrollAreaControls->setFrameStyle(QFrame::NoFrame);
    // BuildGroups uses m_pScrollAreaControls as a parent, so that member must be set before this
    // call.
    m_pScrollAreaControls->setWidget(BuildGroups());
    // setWidget turns the column's background filling on, so it can be turned off only afterwards.
    m_pScrollAreaControls->widget()->setAutoFillBackground(false);
    m_pScrollAreaControls->viewport()->setAutoFillBackground(false);
    // Installed once the column exists, because the filter leads to FitControls, which resizes it.
    m_pScrollAreaControls->viewport()->installEventFilter(this);

    auto* controls = NewLayout<QHBoxLayout>(m_pWgtBoxControls, 5, 5);
    controls->addWidget(m_pScrollAreaControls);
    controls->addLayout(BuildButtons());
}

QWidget* KQTraceMonWindow_c::BuildGroups()
{
    auto* column = new QWidget(m_pScrollAreaControls);
    auto* layout = NewLayout<QVBoxLayout>(column, 5, 0);
    // The column grows with the controls that are added, so that none is ever squeezed.
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    const auto addGroup = [&](const char* name, const QString& title) {
        auto* group = NewNamed<QGroupBox>(name, title, column);
        // AddToGroup fetches this layout without a check, so each group needs it from the start.
        NewLayout<QVBoxLayout>(group, 10, 0);
        layout->addWidget(group);
        return group;
    };
    m_pGrpBxIpGrp = addGroup("Trace monitor m_pGrpBxIpGrp", tr("Data input"));
    m_pGrpBxOpGrp = addGroup("Trace monitor m_pGrpBxOpGrp", tr("Data output"));
    m_pGrpBxFilters = addGroup("Trace monitor m_pGrpBxFilters", tr("Output filters"));
    // Stays hidden while it is empty, like the filters below; the output group does not.
    m_pGrpBxIpGrp->hide();
    m_pGrpBxFilters->hide();
    return column;
}

QBoxLayout* KQTraceMonWindow_c::BuildButtons()
{
    auto* box = NewNamed<QGroupBox>("Trace monitor pWgtButtonBox", tr("Trace"), m_pWgtBoxControls);
    m_pBtnStart = NewNamed<QPushButton>("tracemon-btnstart", tr("Start"), box);
    m_pBtnStop = NewNamed<QPushButton>("tracemon-btnstop", tr("Stop"), box);
    m_pBtnSave = NewNamed<QPushButton>("tracemon-btnsave", tr("Save..."), box);

    auto* buttons = new QVBoxLayout(box);
    for (QPushButton* button : {m_pBtnStart, m_pBtnStop, m_pBtnSave})
        buttons->addWidget(button);
    buttons->addStretch(1);

    // Has no parent yet: addLayout in the constructor takes it over.
    auto* column = new QVBoxLayout;
    column->addWidget(box);
    column->addStretch(1);
    return column;
}

void KQTraceMonWindow_c::AddDisplay(QWidget* display)
{
    display->setParent(m_pWgtBoxWriter);
    // A child that is hidden explicitly does not come up with its parent, so several displays can
    // share the box while one is shown.
    display->hide();
    m_pWgtBoxWriter->layout()->addWidget(display);
}

void KQTraceMonWindow_c::AddToGroup(QGroupBox* group, QWidget* control)
{
    group->layout()->addWidget(control);
    group->show();
    // Hidden widgets do not pass a change of their size hint on by themselves.
    group->updateGeometry();
    // The area's hint is worked out from the column's, so the layout around it has to ask again
    // too.
    m_pScrollAreaControls->updateGeometry();
}

void KQTraceMonWindow_c::AddInputControl(QWidget* control)
{
    AddToGroup(m_pGrpBxIpGrp, control);
}

void KQTraceMonWindow_c::AddOutputControl(QWidget* control)
{
    AddToGroup(m_pGrpBxOpGrp, control);
}

void KQTraceMonWindow_c::AddFilterControl(QWidget* control)
{
    AddToGroup(m_pGrpBxFilters, control);
}

bool KQTraceMonWindow_c::AreControlsShown() const
{
    return m_pWgtBoxControls->isVisibleTo(this);
}

void KQTraceMonWindow_c::ShowControls(bool show)
{
    m_pWgtBoxControls->setVisible(show);
}

void KQTraceMonWindow_c::FitControls()
{
    const QScrollBar* bar = m_pScrollAreaControls->verticalScrollBar();
    // An area 300 wide with a bar of 15 leaves the column 283, and without the bar 298.
    const int margin = columnMargin + (bar->isVisibleTo(m_pScrollAreaControls) ? bar->width() : 0);
    QWidget* column = m_pScrollAreaControls->widget();
    column->resize(m_pScrollAreaControls->width() - margin, column->height());
}

void KQTraceMonWindow_c::ShowStarted(bool started)
{
    m_pBtnStart->setEnabled(!started);
    m_pBtnStop->setEnabled(started);
    m_pBtnSave->setEnabled(!started);
}

bool KQTraceMonWindow_c::eventFilter(QObject* watched, QEvent* event)
{
    // The room also changes while the monitor keeps its size: when the scroll bar comes or goes.
    if (event->type() == QEvent::Resize)
        FitControls();
    // The event is only observed: the base decides, so the viewport still gets its resize.
    return QSplitter::eventFilter(watched, event);
}
