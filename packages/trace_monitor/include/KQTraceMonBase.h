#pragma once

#include "KQPkgTraceMonitorExport.h"
#include "KQTraceMonLifetime.h"

#include <KQBase.h>

#include <string>

/// The base of writers: the displays and the streams to which the trace monitor hands its lines, on the GUI
/// thread.
class KQTRACEMON_EXPORT KQTraceMonBase_c : public KQBase_c
{
public:
    const KQstr& GetId() const { return m_strId; }
    /// Refuses an empty id.
    bool SetId(const KQstr& id);

protected:
    /// The trace monitor never calls this form.
    virtual bool ProcessInput(const KQstr& line) = 0;
    /// Receives a line's bytes as they were read, with the line end if there was one.
    virtual bool ProcessInput(const std::string& line) = 0;

private:
    friend class KQTraceMonitor_c;

    KQstr m_strId;
    KQTraceMonLifetime_c m_lifetime;
};
