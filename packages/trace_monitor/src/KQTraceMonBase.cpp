/*
 * Stores an id but refuses an empty one, which leaves the previous id in place.
 */
#include "KQTraceMonBase.h"

bool KQTraceMonBase_c::SetId(const KQstr& id)
{
    if (id.isEmpty())
        return false;
    m_strId = id;
    return true;
}
