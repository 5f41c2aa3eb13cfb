#pragma once

#include "KQMessageBoxWgt.h"

#include <QPointer>

/// KQMessenger_c::LogUserMsg(), which marks the message as a message box unless @p noDialog is set.
bool LogUserMessage(KQMessenger_c::KQMsgType_e type, const KQstr& message, bool noDialog);

/// Owns a dialog for the length of a call. The dialog cannot stand on the stack: while it waits for its
/// answer anything may happen, also that its parent is deleted and takes it along.
class KQScopedMessageBoxWgt_c : public QPointer<KQMessageBoxWgt_c>
{
public:
    using QPointer::QPointer;
    ~KQScopedMessageBoxWgt_c() { delete data(); }
    Q_DISABLE_COPY_MOVE(KQScopedMessageBoxWgt_c)
};
