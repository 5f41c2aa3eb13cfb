// How the trace monitor's lines reach its writers: taken from the readers' events, gathered for one frame
// when a reader's thread posted them, and handed out in one block. The hot path of a flood of lines.

#define KQ_SOURCE_NAME "KQTraceMonitor"

#include "KQTraceMonitor.h"

#include <KQAppHarness.h>
#include <KQErrSite.h>

#include <QScopeGuard>

namespace {

/// A writer that throws is recorded and logged, without a dialog: it may throw at every line.
constexpr auto recordWriterError = KQErrBase_c::eOutcome_RecordOnly;
/// One frame of the screen: lines that arrive within it are shown together.
constexpr std::chrono::milliseconds handOutInterval(16);

} // namespace

void KQTraceMonitor_c::PrepareHandOut()
{
    m_handOutTimer.setSingleShot(true);
    m_handOutTimer.setInterval(handOutInterval);
    connect(&m_handOutTimer, &QTimer::timeout, this, &KQTraceMonitor_c::HandOutPending);
}

void KQTraceMonitor_c::customEvent(QEvent* event)
{
    // By class: another library may have picked the same type numbers.
    if (const auto* line = dynamic_cast<KQTraceMonTransactionEvent_c*>(event)) {
        TakeLine(*line);
    } else if (const auto* end = dynamic_cast<KQTraceMonTransactionEndEvent_c*>(event)) {
        if (!end->GetStatus() && m_pActiveDisplay)
            g_AppLoggerLogErrorMsg(end->GetLastError());
    } else {
        KQViewerImpl_c::customEvent(event);
    }
}

void KQTraceMonitor_c::TakeLine(const KQTraceMonTransactionEvent_c& event)
{
    // Appending lines one by one, as a flood of posted ones comes, would keep the GUI thread from everything
    // else. Those of other readers are sent: their reader waits for them.
    const bool posted = m_mapReaders.value(QString::fromLatin1(event.GetSourceId())).readsFile;
    // Only a writer can send a line now: through the log, say, whose lines this monitor shows. Taking it
    // would hand it to that writer again, for ever. A posted line comes now only if a writer runs an event
    // loop.
    if (m_bHandingOut && !posted)
        return;

    m_vecPendingLines.push_back(event.GetData());
    if (!posted)
        HandOutPending();
    else if (!m_handOutTimer.isActive())
        m_handOutTimer.start();
}

/// Hands the pending lines to the active display in one block, and to every stream one by one.
void KQTraceMonitor_c::HandOutPending()
{
    // A writer's event loop has brought the timer round: the lines wait until the writer returns.
    if (m_bHandingOut) {
        m_handOutTimer.start();
        return;
    }
    m_handOutTimer.stop();
    if (m_vecPendingLines.empty())
        return;

    // Writers are the host's, and may throw, or delete themselves, another writer or this monitor.
    const QPointer<KQTraceMonitor_c> alive(this);
    const std::vector<std::string> lines = std::exchange(m_vecPendingLines, {});
    m_bHandingOut = true;
    const auto handedOut = qScopeGuard([&] {
        if (alive)
            m_bHandingOut = false;
    });

    if (m_pActiveDisplay)
        Guarded(KQ_SITE, recordWriterError, [&] { m_pActiveDisplay->ProcessInputBlock(lines); });
    if (!alive)
        return;
    // By key, because a stream may register or destroy another.
    for (const KQstr& key : m_mapStreams.keys()) {
        for (const std::string& line : lines) {
            KQTraceMonStreamBase_c* stream = alive ? m_mapStreams.value(key) : nullptr;
            if (!stream)
                break;
            Guarded(KQ_SITE, recordWriterError, [&] { stream->ProcessInput(line); });
        }
        if (!alive)
            return;
    }
}
