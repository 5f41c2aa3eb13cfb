// The trace monitor's state text: whether it is started, whether its controls are shown, and its readers.

#include "KQFuzz.h"

#include <KQTraceMonCallbackReader.h>
#include <KQTraceMonitor.h>

#include <QPointer>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KQFuzz::StartMainWindow();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const KQstr state = KQFuzz::Text(data, size);
    KQFuzz::StartMainWindow();

    // A new monitor each time, since one remembers the readers that states have named.
    QWidget parent;
    QPointer<KQTraceMonitor_c> monitor = new KQTraceMonitor_c(parent, "Fuzz");
    monitor->Init("Fuzz");
    KQTraceMonCallbackReader_c host;
    monitor->RegisterReader(&host, "Host", false);

    if (!monitor->SetState(state))
        KQFuzz::Fail("A state is refused", state);
    KQTraceMonCallbackReader_c late;
    monitor->RegisterReader(&late, "Late", true);
    host.Read("line");
    late.Read("line");

    // What the monitor stores now, it takes back as it is.
    const KQstr stored = monitor->GetState();
    monitor->SetState(stored);
    if (monitor->GetState() != stored)
        KQFuzz::Fail("A stored state changes when restored",
                     state + "\n" + stored + "\n" + monitor->GetState());
    return 0;
}
