#pragma once

#include "KQScriptLuaCmdFactory.h"
#include "KQScriptLuaCode.h"
#include "KQScriptLuaParamStack.h"

/// The working parts of the scripting package.
class KQLUA_EXPORT KQScriptLua_c
{
public:
    KQScriptLua_c();
    virtual ~KQScriptLua_c();
    Q_DISABLE_COPY_MOVE(KQScriptLua_c)

    /// The object that serves the commands of scripts: the one constructed last, or null once that is gone.
    static KQScriptLua_c* GetCurrent();

    /// Creates the interpreter.
    bool Init() { return m_code.Init(); }

    KQScriptLuaParamStack_c& GetParamStack() { return m_paramStack; }
    KQScriptLuaCode_c& GetCode() { return m_code; }
    KQScriptLuaCmdFactory_c& GetCmdFactory() { return m_cmdFactory; }

private:
    static KQScriptLua_c* m_pCurrent;

    KQScriptLuaParamStack_c m_paramStack;
    KQScriptLuaCode_c m_code;
    KQScriptLuaCmdFactory_c m_cmdFactory;
};
