#pragma once

#include "KQMessageBoxBase.h"

#include <KQMessenger.h>
#include <KQParamStack.h>

/// A message box with a check box by which the user asks not to be asked again. A derived class shows it with
/// DlgMsgBase(), and remembers the user's wish.
class KQGUI_EXPORT KQMessageBoxWithChkBox_c : public KQMessageBoxBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    /// @p defaultCaption becomes the default of every box of this kind.
    explicit KQMessageBoxWithChkBox_c(const KQstr& defaultCaption);

    /// On at first. Ticking the check box does not switch it off: DoWeShowDlgChanged() decides that.
    bool SetDoWeShowDlg(bool show);
    bool GetDoWeShowDlg() const { return m_bDoWeShowDlg; }

    /// The last answer, as KQMessageBoxWgt_c or GetDlgResultNoDlg() gave it; -1 before the first.
    int GetDlgResult() const { return m_nDlgResult; }

protected:
    /// The answer to take while the dialog is not to be shown.
    virtual int GetDlgResultNoDlg() = 0;
    /// The user has ticked the check box. @p parameters holds one bool: whether to go on showing the dialog.
    virtual bool DoWeShowDlgChanged(KQParamStack_c& parameters) = 0;

    /// Asks the user if GetDoWeShowDlg(), and logs the message; @p noDialog only leaves "Message box: " out
    /// of the log. An empty @p caption or @p checkText takes the default. Gives false, and logs nothing, if
    /// DoWeShowDlgChanged() fails. An unknown @p type raises an error.
    bool DlgMsgBase(QWidget* parent, KQMessenger_c::KQMsgType_e type, const KQstr& text, bool noDialog,
                    const KQstr& caption, const KQstr& checkText);

    static KQstr m_strAppName;

private:
    bool Ask(QWidget* parent, KQMessenger_c::KQMsgType_e type, const KQstr& message, const KQstr& caption,
             const KQstr& checkText);

    bool m_bDoWeShowDlg = true;
    int m_nDlgResult = -1;
};
