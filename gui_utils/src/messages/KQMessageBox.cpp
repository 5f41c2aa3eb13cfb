#include "KQMessageBox.h"

#include "KQMessageSupport.h"

KQ_DEFINE_CLASS_IDENTITY(KQMessageBox_c)

KQMessageBox_c::KQMessageBox_c(const KQstr& defaultCaption) : m_strDefaultCaption(defaultCaption) {}

bool KQMessageBox_c::DlgMsg(QWidget* parent, KQMessenger_c::KQMsgType_e type, const KQstr& text,
                            bool noDialog, const KQstr& caption)
{
    return DlgMsgBase(parent, type, text, noDialog, caption);
}

bool KQMessageBox_c::DlgMsgBase(QWidget* parent, KQMessenger_c::KQMsgType_e type, const KQstr& text, bool,
                                const KQstr& caption)
{
    m_nDlgResult = -1;
    const KQScopedMessageBoxWgt_c dialog(new KQMessageBoxWgt_c(
        parent, type, PrepareMessage(text), caption.isEmpty() ? m_strDefaultCaption : caption));
    m_nDlgResult = dialog->exec();
    return m_nDlgResult != -1;
}
