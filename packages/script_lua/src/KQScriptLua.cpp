#include "KQScriptLua.h"

KQScriptLua_c* KQScriptLua_c::m_pCurrent = nullptr;

KQScriptLua_c::KQScriptLua_c()
{
    m_paramStack.LuaSetCode(&m_code);
    m_pCurrent = this;
}

KQScriptLua_c::~KQScriptLua_c()
{
    if (m_pCurrent == this)
        m_pCurrent = nullptr;
}

KQScriptLua_c* KQScriptLua_c::GetCurrent()
{
    return m_pCurrent;
}
