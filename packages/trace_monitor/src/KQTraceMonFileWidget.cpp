#include "KQTraceMonFileWidget.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {

/// A line edit that asks for the room to show the file's name whole. A longer path shows its end, where the
/// name is; a folder's path can be long, and should not widen the window that holds the field.
class PathEdit_c : public QLineEdit
{
public:
    explicit PathEdit_c(QWidget* parent) : QLineEdit(parent)
    {
        connect(this, &QLineEdit::textChanged, this, &QWidget::updateGeometry);
    }

    QSize sizeHint() const override
    {
        // The text fits unscrolled with two pixels on each side and the cursor after it, inside the frame.
        constexpr int textMargin = 2;
        constexpr int cursorWidth = 1;
        const QMargins margins = textMargins() + contentsMargins();
        const int textWidth = fontMetrics().horizontalAdvance(QFileInfo(text()).fileName()) + cursorWidth
                              + 2 * textMargin + margins.left() + margins.right();
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QSize framed = style()->sizeFromContents(QStyle::CT_LineEdit, &option, {textWidth, 0}, this);
        const QSize hint = QLineEdit::sizeHint();
        return {std::max(hint.width(), framed.width()), hint.height()};
    }
};

} // namespace

KQTraceMonFileWidget_c::KQTraceMonFileWidget_c(const KQstr& id, const KQstr& label, QWidget* parent,
                                               const char* name, bool openMode)
    : QWidget(parent), m_strId(id), m_pCheckBox(new KQTMCheckBox_c(id, label, this, nullptr)),
      m_pLineEdit(new PathEdit_c(this)), m_bOpenMode(openMode)
{
    setObjectName(KQstr(name));
    m_pCheckBox->setEnabled(false);
    m_pLineEdit->setMinimumWidth(100);
    auto* browse = new QPushButton(tr("Browse..."), this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_pCheckBox);
    layout->addWidget(m_pLineEdit, 1);
    layout->addWidget(browse);

    connect(m_pCheckBox, qOverload<const KQstr&, bool>(&KQTMCheckBox_c::SignalToggled), this,
            &KQTraceMonFileWidget_c::SlotActivated);
    connect(m_pLineEdit, &QLineEdit::returnPressed, this, &KQTraceMonFileWidget_c::SlotPathChanged);
    connect(m_pLineEdit, &QLineEdit::textChanged, this, &KQTraceMonFileWidget_c::SlotTextChanged);
    connect(browse, &QPushButton::clicked, this, &KQTraceMonFileWidget_c::SlotBrowse);
}

bool KQTraceMonFileWidget_c::SetPath(const KQstr& path)
{
    m_pLineEdit->setText(path);
    ConfirmPath();
    return true;
}

void KQTraceMonFileWidget_c::SlotActivated(const KQstr& vId, bool vbOn)
{
    // A receiver may delete this control, for instance with the trace monitor that holds it.
    const QPointer<KQTraceMonFileWidget_c> alive(this);
    const KQstr id = vId;
    emit SignalActivated(vbOn);
    if (alive)
        emit SignalActivated(id, vbOn);
}

void KQTraceMonFileWidget_c::SlotBrowse()
{
    const QString path = m_bOpenMode ? QFileDialog::getOpenFileName() : QFileDialog::getSaveFileName();
    if (path.isEmpty())
        m_pCheckBox->setEnabled(false);
    else
        SetPath(path);
}

void KQTraceMonFileWidget_c::SlotPathChanged()
{
    if (MayWriteOver(m_pLineEdit->text()))
        ConfirmPath();
    else
        m_pCheckBox->setEnabled(false);
}

/// Asks before a typed path lets an existing file be emptied, as Browse does.
bool KQTraceMonFileWidget_c::MayWriteOver(const QString& path)
{
    if (m_bOpenMode || path.isEmpty() || path == m_strConfirmedPath || !QFileInfo::exists(path))
        return true;
    return QMessageBox::warning(
               this, tr("Save As"),
               tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

void KQTraceMonFileWidget_c::ConfirmPath()
{
    const KQstr path = m_pLineEdit->text();
    m_strConfirmedPath = path;
    // Before the signals, so that a receiver has the last word.
    m_pCheckBox->setEnabled(!path.isEmpty());
    const QPointer<KQTraceMonFileWidget_c> alive(this);
    const KQstr id = m_strId;
    emit SignalSetPath(path);
    if (alive)
        emit SignalSetPath(id, path);
}

void KQTraceMonFileWidget_c::SlotTextChanged()
{
    m_pCheckBox->setEnabled(false);
}
