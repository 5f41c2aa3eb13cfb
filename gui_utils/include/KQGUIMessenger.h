#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <KQMessenger.h>

/// The messenger that shows messages in modal boxes, besides logging them. The host attaches it with
/// KQAppHarness_c::SetMessenger(). Like its base, it drops the messages for developers.
///
/// It works at any moment of a process's life. Without an application object it makes one for the length of
/// the box, and where no box can be shown the message goes to the standard error stream.
class KQGUI_EXPORT KQGUIMessenger_c : public KQMessenger_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    KQGUIMessenger_c() = default;
    /// These two copy only the last answer.
    KQGUIMessenger_c(const KQGUIMessenger_c& other);
    KQGUIMessenger_c& operator=(const KQGUIMessenger_c& other);

    /// The answer to the last message, as KQMessageBoxWgt_c gives it; -1 if that showed no box.
    int GetDlgResult() override;

    /// A null @p parent stands for the main window, and an empty @p caption for the application's name.
    /// The box of an unknown @p type raises g_errCmn_PassedInvalidEnum.
    bool DlgMsg(QWidget* parent, KQMsgType_e type, const KQstr& text, bool logOnly = false,
                const KQstr& caption = {}) override;

    /// Reports an internal error in a box, at a time when there is no application object.
    static void DebugMsgDialogNoApp(const KQstr& text);

private:
    static KQstr ComposeCaption(const KQstr& caption);

    int m_nDlgResult = -1;
};
