/*
 * Fills one page of error details from texts that the caller has already formatted, the line
 * number included. Each update overwrites the whole page, so nothing of an earlier error remains.
 */
#include "KQFExceptionInfoAdvancedWgt.h"

KQ_DEFINE_CLASS_IDENTITY(KQFExceptionInfoAdvancedWgt_c)

KQFExceptionInfoAdvancedWgt_c::KQFExceptionInfoAdvancedWgt_c(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
}

void KQFExceptionInfoAdvancedWgt_c::SlotUpdateInfo(
    const QString& vstrExcepClass, const QString& vstrExcepDescrip, const QString& vstrExcepAdvice,
    const QString& vstrSrceClass, const QString& vstrSrceFn, const QString& vstrSrceFilename,
    const QString& vstrSrceLineNum, const QString& vstrExtraDatails)
{
    m_editErrThrown->setText(vstrExcepClass);
    m_editDescription->setText(vstrExcepDescrip);
    m_editAdvice->setText(vstrExcepAdvice);
    m_editClass->setText(vstrSrceClass);
    m_editFn->setText(vstrSrceFn);
    m_editFile->setText(vstrSrceFilename);
    m_editLineNum->setText(vstrSrceLineNum);
    // Set as plain text, so that angle brackets in the details are shown rather than read as
    // markup.
    m_txtBrwsrExtraDetails->setPlainText(vstrExtraDatails);
}
