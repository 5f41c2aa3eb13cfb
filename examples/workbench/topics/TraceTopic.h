#pragma once

#include "Topic.h"

#include <KQTraceMonCallbackReader.h>

/// The trace monitor package, which follows a file and shows the log, debug messages included. It comes after
/// LogTopic_c, whose package feeds it.
class TraceTopic_c : public Topic_c
{
    Q_OBJECT

public:
    explicit TraceTopic_c(Settings_c& settings);
    ~TraceTopic_c() override;

private:
    KQTraceMonCallbackReader_c m_logReader;
};
