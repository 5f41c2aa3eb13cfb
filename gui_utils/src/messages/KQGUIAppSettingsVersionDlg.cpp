/*
 * Asks which older version's settings to import, from a list that begins with a row for none.
 * GetVersion reads the list's current row, not how the dialog was closed. Enter accepts both from
 * the list, through the event filter, and from the dialog itself.
 */
#include "KQGUIAppSettingsVersionDlg.h"

#include <KQResources.h>

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// The versions follow from row 1, so "None" has to be added before them.
constexpr int noneRow = 0;

bool IsEnter(const QEvent& event)
{
    if (event.type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent&>(event).key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

KQGUIAppSettingsVersionDlg_c::KQGUIAppSettingsVersionDlg_c(const KQstr& appName, const QStringList& versions,
                                                           QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_pList(new QListWidget(this))
{
    auto* question = new QLabel(tr("No settings for this version of %1 have been found.\n").arg(appName)
                                + tr("If you wish to import settings from an older version please select\n")
                                + tr("from the list below.\n"));
    // Plain text shows an application name literally, even if it contains markup.
    question->setTextFormat(Qt::PlainText);

    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->addItem(tr("None"));
    m_pList->addItems(versions);
    m_pList->setCurrentRow(noneRow);
    m_pList->installEventFilter(this);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(m_pList, &QListWidget::itemSelectionChanged, this,
            &KQGUIAppSettingsVersionDlg_c::SlotItemChanged);

    auto* ok = new QPushButton(tr("OK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* rows = new QVBoxLayout(this);
    rows->addWidget(question);
    rows->addWidget(m_pList, 1);
    rows->addWidget(ok, 0, Qt::AlignHCenter);

    setWindowIcon(KQResources_c::GetRefInstance().GetIcon("eId_icn_App"));
    setWindowTitle(tr("Import settings"));
    // The size hint depends on the finished layout, so this comes after all widgets are added.
    setFixedSize(sizeHint());
}

KQstr KQGUIAppSettingsVersionDlg_c::GetVersion() const
{
    // "None" and a missing current row (-1) both give an empty version.
    return m_pList->currentRow() > noneRow ? m_pList->currentItem()->text() : QString();
}

void KQGUIAppSettingsVersionDlg_c::SlotItemChanged()
{
    // Undoes a deselection, such as by Ctrl+click, so that the current row stays visibly chosen.
    // Selecting emits the signal again, but that call finds the item selected and stops.
    QListWidgetItem* current = m_pList->currentItem();
    if (current && !current->isSelected())
        current->setSelected(true);
}

void KQGUIAppSettingsVersionDlg_c::keyPressEvent(QKeyEvent* event)
{
    // Other keys are not passed on to QDialog, so Escape does not reject the dialog here.
    if (IsEnter(*event))
        accept();
}

bool KQGUIAppSettingsVersionDlg_c::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pList)
        return QDialog::eventFilter(watched, event);
    // False lets the list handle its other events, such as arrow keys; true below keeps Enter from
    // it.
    if (!IsEnter(*event))
        return false;
    accept();
    return true;
}
