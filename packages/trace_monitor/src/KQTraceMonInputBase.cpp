/*
 * Keeps a reader's id, target widget, reading flag and last error in one State_t behind
 * m_stateMutex, so that a reading thread and its owner can both use them. Setters go through
 * Store, getters through Load, which copies the whole state under the lock.
 */
#include "KQTraceMonInputBase.h"

// The member pointer picks the field: Store(&State_t::reading, false) changes the reading flag and
// nothing else.
template <class Field, class Value>
bool KQTraceMonInputBase_c::Store(Field State_t::*field, const Value& value)
{
    const std::lock_guard lock(m_stateMutex);
    m_state.*field = value;
    return true;
}

KQTraceMonInputBase_c::State_t KQTraceMonInputBase_c::Load() const
{
    const std::lock_guard lock(m_stateMutex);
    return m_state;
}

KQTraceMonInputBase_c::KQTraceMonInputBase_c(const KQTraceMonInputBase_c& other)
    : KQBase_c(other), m_state(other.Load())
{
}

KQTraceMonInputBase_c& KQTraceMonInputBase_c::operator=(const KQTraceMonInputBase_c& other)
{
    // Copied before this object's own lock is taken, so the two mutexes are not held together.
    // Otherwise a = b and b = a in two threads could deadlock, and a self-assignment would lock
    // one mutex twice.
    State_t state = other.Load();
    const std::lock_guard lock(m_stateMutex);
    m_state = std::move(state);
    return *this;
}

KQTraceMonInputBase_c::~KQTraceMonInputBase_c() = default;

bool KQTraceMonInputBase_c::Start()
{
    return Store(&State_t::reading, true);
}

bool KQTraceMonInputBase_c::Stop()
{
    return Store(&State_t::reading, false);
}

KQstr KQTraceMonInputBase_c::GetSource() const
{
    return {};
}

KQstr KQTraceMonInputBase_c::GetId() const
{
    return Load().id;
}

bool KQTraceMonInputBase_c::SetId(const KQstr& id)
{
    return Store(&State_t::id, id);
}

QWidget* KQTraceMonInputBase_c::GetTargetWidget() const
{
    return Load().target;
}

bool KQTraceMonInputBase_c::SetTargetWidget(QWidget* target)
{
    return Store(&State_t::target, target);
}

bool KQTraceMonInputBase_c::GetIsReading() const
{
    return Load().reading;
}

KQstr KQTraceMonInputBase_c::GetLastError() const
{
    return Load().lastError;
}

bool KQTraceMonInputBase_c::SetLastError(const KQstr& error)
{
    return Store(&State_t::lastError, error);
}

// The caller owns the event: it may keep it for sendEvent or release it to postEvent.
std::unique_ptr<KQTraceMonTransactionEvent_c> KQTraceMonInputBase_c::CreateEvent(const char* text) const
{
    auto event = std::make_unique<KQTraceMonTransactionEvent_c>();
    event->SetData(text);
    event->SetSourceId(GetId().toLatin1().constData());
    return event;
}
