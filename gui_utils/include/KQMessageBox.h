#pragma once

#include "KQMessageBoxBase.h"

#include <KQMessenger.h>

/// Shows a message in a modal dialog, and keeps the answer.
class KQGUI_EXPORT KQMessageBox_c : public KQMessageBoxBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    explicit KQMessageBox_c(const KQstr& defaultCaption);

    /// Returns once the user has answered. An empty @p caption takes the default one; the flag has no effect.
    /// An unknown @p type raises g_errCmn_PassedInvalidEnum.
    virtual bool DlgMsg(QWidget* parent, KQMessenger_c::KQMsgType_e type, const KQstr& text,
                        bool noDialog = false, const KQstr& caption = {});

    /// The last answer, as KQMessageBoxWgt_c gives it; -1 before the first.
    int GetDlgResult() const { return m_nDlgResult; }

protected:
    /// The work of DlgMsg(), for classes that override it.
    bool DlgMsgBase(QWidget* parent, KQMessenger_c::KQMsgType_e type, const KQstr& text, bool noDialog,
                    const KQstr& caption);

private:
    int m_nDlgResult = -1;
    KQstr m_strDefaultCaption;
};
