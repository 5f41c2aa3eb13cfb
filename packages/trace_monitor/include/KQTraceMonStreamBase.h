#pragma once

#include "KQTraceMonBase.h"

/// A writer without a widget, for the host to derive from. It needs an id before it is registered, and then
/// receives every line.
class KQTRACEMON_EXPORT KQTraceMonStreamBase_c : public KQTraceMonBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()
};

/// A stream that accepts every line and does nothing with it.
class KQTRACEMON_EXPORT KQTraceMonStreamText_c : public KQTraceMonStreamBase_c
{
public:
    bool Init() { return true; }
    bool ProcessInput(const KQstr&) override { return true; }
    bool ProcessInput(const std::string&) override { return true; }
};
