#define KQ_SOURCE_NAME "KQMessageBox"

#include "KQMessageBoxWithChkBox.h"

#include "KQMessageSupport.h"

#include <KQErrSite.h>

KQ_DEFINE_CLASS_IDENTITY(KQMessageBoxWithChkBox_c)

KQstr KQMessageBoxWithChkBox_c::m_strAppName;

KQMessageBoxWithChkBox_c::KQMessageBoxWithChkBox_c(const KQstr& defaultCaption)
{
    m_strAppName = defaultCaption;
}

bool KQMessageBoxWithChkBox_c::SetDoWeShowDlg(bool show)
{
    m_bDoWeShowDlg = show;
    return true;
}

bool KQMessageBoxWithChkBox_c::DlgMsgBase(QWidget* parent, KQMessenger_c::KQMsgType_e type, const KQstr& text,
                                          bool noDialog, const KQstr& caption, const KQstr& checkText)
{
    const KQstr message = PrepareMessage(text);
    if (!m_bDoWeShowDlg)
        m_nDlgResult = GetDlgResultNoDlg();
    else if (!Ask(parent, type, message, caption.isEmpty() ? m_strAppName : caption, checkText))
        return false;

    if (LogUserMessage(type, message, noDialog))
        return true;
    KQ_SITE_OF("KQMessageBoxWithChkBox_c::DlgMsgWgt").Raise(g_errCmn_SwitchUnknownCase);
    return false;
}

bool KQMessageBoxWithChkBox_c::Ask(QWidget* parent, KQMessenger_c::KQMsgType_e type, const KQstr& message,
                                   const KQstr& caption, const KQstr& checkText)
{
    const KQScopedMessageBoxWgt_c dialog(new KQMessageBoxWgt_c(parent, type, message, caption));
    if (!checkText.isEmpty())
        dialog->SetCheckBoxText(checkText);
    dialog->SetShowCheckBox(true);
    m_nDlgResult = dialog->exec();
    if (!dialog || !dialog->GetCheckBoxState())
        return true;

    KQParamStack_c parameters;
    return parameters.AddParameter(false) && DoWeShowDlgChanged(parameters);
}
