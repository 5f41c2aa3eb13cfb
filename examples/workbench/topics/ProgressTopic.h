#pragma once

#include "Topic.h"

/// A long job under nested progress dialogs, with the busy state in the status bar.
class ProgressTopic_c : public Topic_c
{
    Q_OBJECT

public:
    ProgressTopic_c();
    ~ProgressTopic_c() override;

private:
    static void RunJob(bool fail);
    static bool CopyFolder(unsigned int folder, bool fail);
};
