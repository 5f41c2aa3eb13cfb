#pragma once

#include "KQTraceMonInputBase.h"

#include <KQOutputCallbackIFace.h>

/// A reader that is handed its lines, for instance by the log window package. It delivers each before Read()
/// returns, so call it on the GUI thread only.
class KQTRACEMON_EXPORT KQTraceMonCallbackReader_c : public KQTraceMonInputBase_c,
                                                     public KQOutputCallbackIFace_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    /// Passes the text on as UTF-8.
    bool Read(const KQstr& text) override;
    /// A stopped reader drops the text, and succeeds. Otherwise an empty text or a missing target gives
    /// false.
    bool Read(const char* text) override;

    /// There is no source: these two do nothing, and succeed.
    bool OpenSource(const KQstr& source) override;
    bool CloseSource() override;

protected:
    bool SendEvent(const char* text) override;
};
