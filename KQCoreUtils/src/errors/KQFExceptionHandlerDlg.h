#pragma once

#include "KQBase.h"
#include "ui_KQExcepHandlerDlg.h"

#include <QDialog>

/// The error dialog: what the user is told and, folded away beneath it, one page of details per error.
/// Close is the default button, so Return closes it wherever the focus is.
class KQFExceptionHandlerDlg_c : public QDialog, private Ui_KQExcepHandlerDlg, public KQBase_c
{
    Q_OBJECT
    KQ_DECLARE_CLASS_IDENTITY()

public:
    explicit KQFExceptionHandlerDlg_c(QWidget* parent = nullptr);

    bool SetDlgDescription(const QString& text);
    /// The comments are shown as plain text.
    bool SetUserCommentTxt(const QString& text);
    bool UpdateAdvancedBtnTxt();

public slots:
    /// Appends a page for one error, titled with its class.
    bool SlotAddTab(const QString& vstrExcepClass, const QString& vstrExcepDescrip,
                    const QString& vstrExcepAdvice, const QString& vstrSrceClass, const QString& vstrSrceFn,
                    const QString& vstrSrceFilename, const QString& vstrSrceLineNum,
                    const QString& vstrExtraDatails);

protected:
    /// Fits the dialog to what it shows, and centres it over its parent.
    void showEvent(QShowEvent* event) override;

private slots:
    /// Shows or hides the pages of details.
    bool SlotRevealAdvInfo();

private:
    void FitToContents();

    int m_iAdvInfoShown = 0;
};
