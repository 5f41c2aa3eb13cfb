#pragma once

class BRedoUndoParamStackBase;

/// Lends out parameter stacks. Each goes back through releaseStack().
class BRedoUndoParamStackFactoryBase
{
public:
    virtual ~BRedoUndoParamStackFactoryBase() = default;

    /// Null if no stack is to be had.
    virtual BRedoUndoParamStackBase* getStack() = 0;
    /// A stack for the arguments of one call of the callback that came with @p user, or null.
    virtual BRedoUndoParamStackBase* getCallbackStack(void* user) = 0;
    virtual void releaseStack(BRedoUndoParamStackBase* stack) = 0;
};
