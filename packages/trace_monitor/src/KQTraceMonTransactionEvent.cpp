/*
 * Copies trace events through their copy constructors, and sets a line's text and source id, where
 * a null pointer keeps the old value.
 */
#include "KQTraceMonTransactionEvent.h"

KQTraceMonTransactionEvent_c* KQTraceMonTransactionEvent_c::clone() const
{
    return new KQTraceMonTransactionEvent_c(*this);
}

void KQTraceMonTransactionEvent_c::SetData(const char* data)
{
    if (data)
        m_data = data;
}

void KQTraceMonTransactionEvent_c::SetSourceId(const char* id)
{
    if (id)
        m_sourceId = id;
}

KQTraceMonTransactionEndEvent_c* KQTraceMonTransactionEndEvent_c::clone() const
{
    return new KQTraceMonTransactionEndEvent_c(*this);
}
