/*
 * Default state handling that returns the held string, accepts a new one without storing it, and
 * passes checked text through unchanged.
 */
#include "KQStateIFace.h"

KQStateIFace_c::~KQStateIFace_c() = default;

const KQstr& KQStateIFace_c::GetState()
{
    return m_strState;
}

bool KQStateIFace_c::SetState(const KQstr&)
{
    return true;
}

KQstr KQStateIFace_c::CheckState(const KQstr& state)
{
    return state;
}
