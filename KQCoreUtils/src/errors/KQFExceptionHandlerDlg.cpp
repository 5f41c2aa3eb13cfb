/*
 * Builds the error dialog and keeps its size in step with what is shown. The details start folded
 * away; unfolding flips a flag, shows the group and then measures again.
 */
#include "KQFExceptionHandlerDlg.h"

#include "KQFExceptionInfoAdvancedWgt.h"

#include <algorithm>

namespace {
constexpr int maximumDialogWidth = 1000;
}

KQ_DEFINE_CLASS_IDENTITY(KQFExceptionHandlerDlg_c)

KQFExceptionHandlerDlg_c::KQFExceptionHandlerDlg_c(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    // Drops the pages that the form brings, so that only those from SlotAddTab() appear.
    m_tabWgtAdvInfo->clear();
    UpdateAdvancedBtnTxt();
    m_grpBxAdvanced->hide();
    m_btnAdvanced->hide();
}

bool KQFExceptionHandlerDlg_c::SetDlgDescription(const QString& text)
{
    m_lblDlgDescription->setText(text);
    return true;
}

bool KQFExceptionHandlerDlg_c::SetUserCommentTxt(const QString& text)
{
    m_txtBrwsrUserCommentTxt->setPlainText(text);
    return true;
}

bool KQFExceptionHandlerDlg_c::UpdateAdvancedBtnTxt()
{
    m_btnAdvanced->setText(m_iAdvInfoShown ? tr("More <<") : tr("More >>"));
    return true;
}

bool KQFExceptionHandlerDlg_c::SlotAddTab(const QString& vstrExcepClass, const QString& vstrExcepDescrip,
                                          const QString& vstrExcepAdvice, const QString& vstrSrceClass,
                                          const QString& vstrSrceFn, const QString& vstrSrceFilename,
                                          const QString& vstrSrceLineNum, const QString& vstrExtraDatails)
{
    // The tab widget owns the page, which goes when the dialog does.
    auto* page = new KQFExceptionInfoAdvancedWgt_c(m_tabWgtAdvInfo);
    page->SlotUpdateInfo(vstrExcepClass, vstrExcepDescrip, vstrExcepAdvice, vstrSrceClass, vstrSrceFn,
                         vstrSrceFilename, vstrSrceLineNum, vstrExtraDatails);
    m_tabWgtAdvInfo->addTab(page, vstrExcepClass);
    return true;
}

bool KQFExceptionHandlerDlg_c::SlotRevealAdvInfo()
{
    // Flips between 0 and 1; the button text, the visibility and the fitting all read the new
    // value.
    m_iAdvInfoShown = 1 - m_iAdvInfoShown;
    UpdateAdvancedBtnTxt();
    m_grpBxAdvanced->setVisible(m_iAdvInfoShown);
    FitToContents();
    return true;
}

void KQFExceptionHandlerDlg_c::showEvent(QShowEvent* event)
{
    FitToContents();
    // The dialog's own handler centres it over its parent, now that its size is known.
    QDialog::showEvent(event);
}

void KQFExceptionHandlerDlg_c::FitToContents()
{
    // Brings the layout up to date first, as showing or hiding the group changes the size hints
    // read below.
    vboxLayout->activate();
    if (!m_iAdvInfoShown) {
        setMaximumWidth(maximumDialogWidth);
        // A fixed height sets both minimum and maximum, so the unfolded case must replace both
        // before it can grow. The top margin is counted for the bottom too.
        setFixedHeight(vboxLayout1->sizeHint().height() + 2 * vboxLayout->contentsMargins().top());
        return;
    }

    const QSize minimum = vboxLayout->minimumSize();
    setMinimumHeight(minimum.height());
    setMaximumSize(maximumDialogWidth, vboxLayout->sizeHint().height());
    // Widens to twice the minimum but never narrows: with a minimum of 300, a width of 400 becomes
    // 600, and 700 stays. The maximum set above still caps it.
    resize(std::max(width(), 2 * minimum.width()), minimum.height());
}
