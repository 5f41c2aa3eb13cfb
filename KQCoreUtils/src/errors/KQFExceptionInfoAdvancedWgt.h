/*
 * Declares a form-based page that holds no error object, only the texts copied into its fields.
 */
#pragma once

#include "KQBase.h"
#include "ui_KQExcepInfoAdvancedWgt.h"

#include <QWidget>

/// The error dialog's page of details about one error.
class KQFExceptionInfoAdvancedWgt_c : public QWidget, private Ui_KQExcepInfoAdvancedWgt, public KQBase_c
{
    Q_OBJECT
    KQ_DECLARE_CLASS_IDENTITY()

public:
    explicit KQFExceptionInfoAdvancedWgt_c(QWidget* parent);

public slots:
    // Takes eight strings of one type, so the compiler cannot notice two swapped; keep callers in
    // this order.
    void SlotUpdateInfo(const QString& vstrExcepClass, const QString& vstrExcepDescrip,
                        const QString& vstrExcepAdvice, const QString& vstrSrceClass,
                        const QString& vstrSrceFn, const QString& vstrSrceFilename,
                        const QString& vstrSrceLineNum, const QString& vstrExtraDatails);
};
