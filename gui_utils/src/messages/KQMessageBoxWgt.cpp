#define KQ_SOURCE_NAME "KQMessageBox"

#include "KQMessageBoxWgt.h"

#include <KQErrSite.h>

#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace {

constexpr Qt::WindowFlags dialogFlags = Qt::CustomizeWindowHint | Qt::WindowSystemMenuHint
                                        | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                                        | Qt::MSWindowsFixedSizeDialogHint;
constexpr int margin = 10;
constexpr int rowSpacing = 5;
constexpr int maxLinesWithoutScrolling = 10;
constexpr int scrollAreaHeight = 100;

struct Button_t
{
    QMessageBox::StandardButton code;
    QString text;
};

std::vector<Button_t> ButtonsOf(KQMessenger_c::KQMsgType_e type)
{
    const Button_t yes{QMessageBox::Yes, KQMessageBoxWgt_c::tr("Yes")};
    const Button_t no{QMessageBox::No, KQMessageBoxWgt_c::tr("No")};
    switch (type) {
    case KQMessenger_c::eMsgType_QuestionYesNo:
    case KQMessenger_c::eMsgType_WarningYesNo:
    case KQMessenger_c::eMsgType_ErrorYesNo:
        return {yes, no};
    case KQMessenger_c::eMsgType_QuestionYesNoCancel:
    case KQMessenger_c::eMsgType_WarningYesNoCancel:
    case KQMessenger_c::eMsgType_ErrorYesNoCancel:
        return {yes, no, {QMessageBox::Cancel, KQMessageBoxWgt_c::tr("Cancel")}};
    case KQMessenger_c::eMsgType_WarningAbortRetry:
    case KQMessenger_c::eMsgType_ErrorAbortRetry:
        return {{QMessageBox::Retry, KQMessageBoxWgt_c::tr("Retry")},
                {QMessageBox::Abort, KQMessageBoxWgt_c::tr("Abort")}};
    default:
        return {{QMessageBox::Ok, KQMessageBoxWgt_c::tr("Ok")}};
    }
}

QStyle::StandardPixmap IconOf(KQMessenger_c::KQMsgType_e type)
{
    const auto severity = KQMessenger_c::GetSeverity(type);
    if (severity == KQLogger_c::eMsgSeverity_Error)
        return QStyle::SP_MessageBoxCritical;
    if (severity == KQLogger_c::eMsgSeverity_Warning)
        return QStyle::SP_MessageBoxWarning;
    return ButtonsOf(type).size() > 1 ? QStyle::SP_MessageBoxQuestion : QStyle::SP_MessageBoxInformation;
}

QLabel* CreateIcon(KQMessenger_c::KQMsgType_e type, QWidget* dialog)
{
    const QStyle* style = dialog->style();
    const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, dialog);
    auto* icon = new QLabel(dialog);
    icon->setObjectName("icon");
    icon->setPixmap(style->standardIcon(IconOf(type), nullptr, dialog).pixmap(size));
    icon->setAlignment(Qt::AlignTop);
    return icon;
}

QHBoxLayout* CreateRow()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(rowSpacing);
    return row;
}

} // namespace

KQ_DEFINE_CLASS_IDENTITY(KQMessageBoxWgt_c)

KQMessageBoxWgt_c::KQMessageBoxWgt_c(QWidget* parent, KQMessenger_c::KQMsgType_e type, const KQstr& text,
                                     const KQstr& caption)
    : QDialog(parent, dialogFlags)
{
    if (!KQMessenger_c::GetSeverity(type)) {
        KQ_RAISE(g_errCmn_PassedInvalidEnum);
        return;
    }

    setModal(true);
    setObjectName(GetClassName());
    setWindowTitle(caption);
    Guarded(
        KQ_SITE, KQErrBase_c::eOutcome_RecordOnly, [&] { CreateWidgets(type, text); },
        [] { KQ_RAISE(g_errCmn_BadAlloc); });
}

void KQMessageBoxWgt_c::CreateWidgets(KQMessenger_c::KQMsgType_e type, const KQstr& text)
{
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(margin, margin, margin, margin);
    rows->setSizeConstraint(QLayout::SetFixedSize);

    QHBoxLayout* messageRow = CreateRow();
    rows->addLayout(messageRow);
    messageRow->addWidget(CreateIcon(type, this));
    // A scrolling text may be narrower than the buttons, and must still stand by its icon.
    messageRow->addWidget(CreateText(text), 1, Qt::AlignLeft);

    rows->addSpacing(margin);
    rows->addLayout(CreateButtons(type));

    m_pCheckBox = new QCheckBox(tr("Do not confirm anymore."), this);
    m_pCheckBox->hide();
    QHBoxLayout* checkRow = CreateRow();
    rows->addLayout(checkRow);
    checkRow->addWidget(m_pCheckBox);
    checkRow->addStretch();
}

QWidget* KQMessageBoxWgt_c::CreateText(const KQstr& text)
{
    auto* label = new QLabel(this);
    label->setObjectName("text");
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    if (text.count(u'\n') < maxLinesWithoutScrolling && label->sizeHint().width() <= GetMaxTextWidth())
        return label;

    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setFixedHeight(scrollAreaHeight);
    m_pScrollArea->setFrameShape(QFrame::NoFrame);
    m_pScrollArea->setWidget(label);
    return m_pScrollArea;
}

QLayout* KQMessageBoxWgt_c::CreateButtons(KQMessenger_c::KQMsgType_e type)
{
    const std::vector<Button_t> buttons = ButtonsOf(type);
    QHBoxLayout* row = CreateRow();
    row->addStretch();
    for (const auto& [code, text] : buttons) {
        auto* button = new QPushButton(text, this);
        button->setAutoDefault(true);
        button->setFocusPolicy(Qt::StrongFocus);
        connect(button, &QPushButton::clicked, this, &KQMessageBoxWgt_c::SlotButtonClicked);
        row->addWidget(button);
        m_mapButtons.insert(code, button);
    }

    QPushButton* first = m_mapButtons.value(buttons.front().code);
    first->setDefault(true);
    first->setFocus();
    if (buttons.size() > 1)
        m_eEscapeButton = buttons.back().code;
    ResizeButtons();
    return row;
}

bool KQMessageBoxWgt_c::ResizeButtons()
{
    QSize largest(0, 0);
    for (const QPushButton* button : std::as_const(m_mapButtons))
        largest = largest.expandedTo(button->sizeHint());
    for (QPushButton* button : std::as_const(m_mapButtons))
        button->setFixedSize(largest);
    return true;
}

bool KQMessageBoxWgt_c::SetCheckBoxText(const KQstr& text)
{
    if (!m_pCheckBox)
        return false;
    m_pCheckBox->setText(text);
    return true;
}

bool KQMessageBoxWgt_c::SetShowCheckBox(bool show)
{
    if (!m_pCheckBox)
        return false;
    m_pCheckBox->setVisible(show);
    return m_pCheckBox->isVisible() == show;
}

bool KQMessageBoxWgt_c::SetCheckBoxState(bool checked)
{
    if (!m_pCheckBox) {
        KQ_RAISE(g_errCmn_DerefNullPtr);
        return false;
    }
    m_pCheckBox->setChecked(checked);
    return true;
}

bool KQMessageBoxWgt_c::GetCheckBoxState() const
{
    if (!m_pCheckBox) {
        KQ_RAISE(g_errCmn_DerefNullPtr);
        return false;
    }
    return m_pCheckBox->isChecked();
}

void KQMessageBoxWgt_c::SlotButtonClicked()
{
    done(m_mapButtons.key(qobject_cast<QPushButton*>(sender()), QMessageBox::NoButton));
}

void KQMessageBoxWgt_c::keyPressEvent(QKeyEvent* event)
{
    if (!event)
        return;
    if (QPushButton* button = FindButtonForKey(*event)) {
        button->animateClick();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QPushButton* KQMessageBoxWgt_c::FindButtonForKey(const QKeyEvent& event) const
{
    if (event.key() == Qt::Key_Escape)
        return m_mapButtons.value(m_eEscapeButton);
    if (event.modifiers() & Qt::AltModifier)
        return nullptr;

    // A translation may give the buttons mnemonics. They work without Alt, since there is nothing to type
    // here.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        const QKeySequence shortcut = button->shortcut();
        if (!shortcut.isEmpty() && shortcut[0].key() == event.key())
            return button;
    }
    return nullptr;
}

void KQMessageBoxWgt_c::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    if (m_eEscapeButton != QMessageBox::NoButton)
        setResult(m_eEscapeButton);
}

void KQMessageBoxWgt_c::showEvent(QShowEvent* event)
{
    if (m_pScrollArea)
        FitScrollArea();
    QDialog::showEvent(event);
}

void KQMessageBoxWgt_c::FitScrollArea()
{
    const int textWidth = m_pScrollArea->widget()->width();
    const int shownWidth = std::min(textWidth, GetMaxTextWidth());
    m_pScrollArea->setHorizontalScrollBarPolicy(shownWidth < textWidth ? Qt::ScrollBarAsNeeded
                                                                       : Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setFixedWidth(shownWidth + m_pScrollArea->verticalScrollBar()->sizeHint().width());
    // The dialog is centred next, and must have its final size by then.
    layout()->activate();
}

int KQMessageBoxWgt_c::GetMaxTextWidth() const
{
    constexpr int roomForIconAndFrame = 120;
    return screen()->availableSize().width() - roomForIconAndFrame;
}
