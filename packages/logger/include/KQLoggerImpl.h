#pragma once

#include "KQPkgLoggerExport.h"

#include <KQDnDViewBuilder.h>
#include <KQLogger.h>
#include <KQViewerImpl.h>

class KQTextEdit_c;

/// The log window: a view that shows log messages until the user clears it, and that can be suspended.
class KQPKGLOGGER_EXPORT KQLoggerImpl_c : public KQViewerImpl_c
{
    Q_OBJECT
    KQ_DECLARE_CLASS_IDENTITY()

public:
    KQLoggerImpl_c(QWidget& parent, const KQstr& instanceId);
    ~KQLoggerImpl_c() override;

    /// Builds the window. Call it once, before anything is appended. The instance id stays the constructor's.
    bool Init(const KQstr& instanceId) override;
    using KQViewerImpl_c::Init;

    /// Shows the message coloured and escaped as in the log file, unless the window is suspended or the
    /// message is of debug severity. Gives false only for an empty text.
    bool Append(const KQstr& text, KQLogger_c::KQMsgSeverity_e severity);

    /// Whether messages are shown, as they are at first.
    bool GetEnabled() const { return m_bEnabled; }
    /// Suspending shows a notice as the last line.
    bool SetEnabled(bool enabled);

    /// While held, what is appended waits, and is shown together once released: a line at a time, the text
    /// edit would take most of the GUI thread's time under a burst of messages.
    void SetHeld(bool held);

private:
    void BuildTextEdit();
    void ShowMessage(const KQstr& text, KQLogger_c::KQMsgSeverity_e severity);
    void ShowWaiting();

    KQTextEdit_c* m_pTextEdit = nullptr;
    bool m_bEnabled = true;
    bool m_bHeld = false;
    /// What waits to be shown, as HTML.
    QStringList m_waiting;
};

/// Builds the log window as a page of a dock window.
class KQPKGLOGGER_EXPORT KQLoggerBuilder_c : public KQDnDViewBuilder_c
{
    KQ_DECLARE_IDENTITY_MEMBERS()

public:
    /// The view is a KQLoggerImpl_c. Its icon is the one that the host registered as "eId_icn_LogWindow".
    KQViewerImpl_c* BuildView(const KQstr& state, const KQstr& instanceId) override;
};
