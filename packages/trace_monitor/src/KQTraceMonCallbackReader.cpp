// Hands text given to Read straight to the target widget as an event, which is handled before Read
// returns. With no source to open or close, both of those calls simply succeed.
#define KQ_SOURCE_NAME "KQTraceMonInput"

#include "KQTraceMonCallbackReader.h"

#include <KQErrSite.h>

#include <QCoreApplication>

KQ_DEFINE_CLASS_IDENTITY(KQTraceMonCallbackReader_c)

bool KQTraceMonCallbackReader_c::Read(const KQstr& text)
{
    return Read(text.isEmpty() ? nullptr : text.toUtf8().constData());
}

bool KQTraceMonCallbackReader_c::Read(const char* text)
{
    // Text that arrives while reading is off is dropped, and that counts as success.
    return !GetIsReading() || SendEvent(text);
}

bool KQTraceMonCallbackReader_c::OpenSource(const KQstr&)
{
    return true;
}

bool KQTraceMonCallbackReader_c::CloseSource()
{
    return true;
}

bool KQTraceMonCallbackReader_c::SendEvent(const char* text)
{
    QWidget* target = GetTargetWidget();
    if (!target || !text || !*text)
        return false;

    std::unique_ptr<QEvent> event;
    Guarded(KQ_SITE, KQErrBase_c::eOutcome_Default, [&] { event = CreateEvent(text); });
    if (!event) {
        KQ_RAISE(g_errCmn_BadAlloc, KQErrBase_c::eOutcome_RecordAndThrow,
                 QObject::tr("Unable to create event."));
        return false;
    }
    // Unlike postEvent, sendEvent does not take ownership, so the unique_ptr frees the event.
    QCoreApplication::sendEvent(target, event.get());
    return true;
}
