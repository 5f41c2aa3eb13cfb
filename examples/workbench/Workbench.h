#pragma once

#include "Settings.h"
#include "Topic.h"

#include <optional>

/// The program's life: the constructor starts it and shows its window, and the destructor shuts it down.
/// When the workbench runs already, the constructor hands the command line over to it, and starts nothing.
class Workbench_c
{
public:
    /// @p argc and @p argv must outlive the workbench.
    Workbench_c(int& argc, char** argv);
    ~Workbench_c();

    /// Runs the event loop until the user quits, and returns the exit status; at once for a handed-over
    /// start.
    int Run();

private:
    Q_DISABLE_COPY_MOVE(Workbench_c)

    /// The exit status of a start that has handed over to the instance that runs already.
    std::optional<int> m_handedOver;
    std::unique_ptr<Settings_c> m_pSettings;
    Topics m_topics;
};
