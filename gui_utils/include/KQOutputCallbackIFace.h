#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <KQLiveness.h>
#include <KQstr.h>

/// A receiver of output text, such as the messages of the log window. Whoever calls it does not own it, and
/// can tell by WatchLiveness() whether it still exists.
class KQGUI_EXPORT KQOutputCallbackIFace_c
{
public:
    /// These two take one piece of output, on the caller's thread, and return whether they could.
    virtual bool Read(const KQstr& text) = 0;
    /// @p text is UTF-8, and may be null.
    virtual bool Read(const char* text) = 0;
    virtual ~KQOutputCallbackIFace_c() = default;

    KQLiveness_c::Watch_c WatchLiveness() const { return m_liveness.Watch(); }

private:
    KQLiveness_c m_liveness;
};
