#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <KQMessenger.h>

#include <QDialog>
#include <QMap>
#include <QMessageBox>

class QCheckBox;
class QPushButton;
class QScrollArea;

/// The modal dialog of a message: an icon, a plain text, the buttons of the message's type and a hidden check
/// box. A text of more than ten lines, or one too wide for the screen, scrolls.
///
/// Its result is the QMessageBox::StandardButton that answered. Escape and closing the window count as the
/// last of several buttons, and give 0 where there is only "Ok".
class KQGUI_EXPORT KQMessageBoxWgt_c : public QDialog, public KQBase_c
{
    Q_OBJECT
    KQ_DECLARE_CLASS_IDENTITY()

public:
    /// An unknown @p type raises g_errCmn_PassedInvalidEnum; if that returns, the dialog is empty.
    KQMessageBoxWgt_c(QWidget* parent, KQMessenger_c::KQMsgType_e type, const KQstr& text,
                      const KQstr& caption);

    /// These two give false in an empty dialog.
    bool SetCheckBoxText(const KQstr& text);
    /// Returns whether the check box is now visible as asked, which it cannot be before the dialog is.
    bool SetShowCheckBox(bool show);

    /// These two raise g_errCmn_DerefNullPtr in an empty dialog.
    bool SetCheckBoxState(bool checked);
    bool GetCheckBoxState() const;

protected:
    /// Gives every button the size of the largest. Returns true.
    bool ResizeButtons();

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

protected slots:
    /// Ends the dialog with the code of the button that sent the signal.
    void SlotButtonClicked();

private:
    void CreateWidgets(KQMessenger_c::KQMsgType_e type, const KQstr& text);
    QWidget* CreateText(const KQstr& text);
    QLayout* CreateButtons(KQMessenger_c::KQMsgType_e type);
    QPushButton* FindButtonForKey(const QKeyEvent& event) const;
    void FitScrollArea();
    int GetMaxTextWidth() const;

    QMap<QMessageBox::StandardButton, QPushButton*> m_mapButtons;
    QMessageBox::StandardButton m_eEscapeButton = QMessageBox::NoButton;
    QCheckBox* m_pCheckBox = nullptr;
    QScrollArea* m_pScrollArea = nullptr;
};
