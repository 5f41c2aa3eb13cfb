#pragma once

#include "Topic.h"

/// The log window package as the application's logger, docked below the workspace.
class LogTopic_c : public Topic_c
{
    Q_OBJECT

public:
    explicit LogTopic_c(Settings_c& settings);
    ~LogTopic_c() override;

private:
    static void LogSamples();
};
