#pragma once

#include "Topic.h"

#include <KQMessageBoxWithChkBox.h>

/// Talks to the user: the GUI messenger, a question that need not be asked again, and the error dialog.
class MessagesTopic_c : public Topic_c
{
    Q_OBJECT

public:
    MessagesTopic_c();

private:
    /// Takes "Yes" for an answer once the user has ticked its check box.
    class Confirmation_c : public KQMessageBoxWithChkBox_c
    {
    public:
        using KQMessageBoxWithChkBox_c::KQMessageBoxWithChkBox_c;

        bool Confirm(const KQstr& question);

    private:
        int GetDlgResultNoDlg() override;
        bool DoWeShowDlgChanged(KQParamStack_c& parameters) override;
    };

    static void AskQuestion();
    void RaiseError();

    Confirmation_c m_confirmation;
};
