#pragma once

#include <QDir>
#include <QTemporaryDir>

namespace KQTest {

/// Leaves the process, and those it starts, with neither a display nor a Qt platform.
inline void RemoveDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME"})
        qunsetenv(name);
}

/// Keeps a process away from the user's files and screen. An empty temporary folder becomes the current
/// directory, settings go into another, and windows go to the offscreen platform.
class Sandbox_c
{
public:
    Sandbox_c()
    {
        if (!m_home.isValid() || !m_runtime.isValid() || !QDir::setCurrent(m_work.path()))
            qFatal("Cannot create the temporary folders.");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        qputenv("LC_ALL", "C.UTF-8");
        RemoveDisplay();
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

private:
    QTemporaryDir m_work;
    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
};

} // namespace KQTest
