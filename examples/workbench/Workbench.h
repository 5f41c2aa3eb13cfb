#pragma once

#include "Settings.h"
#include "Topic.h"

/// The program's life: the constructor starts it and shows its window, and the destructor shuts it down.
class Workbench_c
{
public:
    /// @p argc and @p argv must outlive the workbench.
    Workbench_c(int& argc, char** argv);
    ~Workbench_c();

    /// Runs the event loop until the user quits, and returns the exit status.
    int Run();

private:
    Q_DISABLE_COPY_MOVE(Workbench_c)

    std::unique_ptr<Settings_c> m_pSettings;
    Topics m_topics;
};
