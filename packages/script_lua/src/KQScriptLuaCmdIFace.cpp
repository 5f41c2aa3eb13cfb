#include "KQScriptLuaCmdIFace.h"

KQScriptLuaCmdIFace_c* KQScriptLuaCmdIFace_c::m_pInstalled = nullptr;

KQScriptLuaCmdIFace_c::~KQScriptLuaCmdIFace_c()
{
    if (m_pInstalled == this)
        m_pInstalled = nullptr;
}
