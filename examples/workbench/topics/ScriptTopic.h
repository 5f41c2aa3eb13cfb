#pragma once

#include "Topic.h"

#include <PDllScriptCmdBindingBase.h>

/// A window in which a Lua script is edited and run, and the commands through which it drives the workbench.
class ScriptTopic_c : public Topic_c
{
    Q_OBJECT

public:
    ScriptTopic_c();
    ~ScriptTopic_c() override;

private:
    void AddCommand(const char* name, bool (*work)(BRedoUndoParamStackBase&));
    static void OpenScriptWindow();

    std::vector<std::unique_ptr<PDllScriptCmdBindingBase>> m_bindings;
};
