#pragma once

#include <QDir>
#include <QTemporaryDir>

#include <vector>

namespace KQTest {

constexpr const char* displayVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                            "QT_QPA_PLATFORMTHEME"};

/// Leaves the process, and those it starts, with neither a display nor a Qt platform.
inline void RemoveDisplay()
{
    for (const char* name : displayVariables)
        qunsetenv(name);
}

/// RemoveDisplay() for as long as it lives; then the display and the platform are those of before, so that
/// the tests that follow in the same process have them.
class WithoutDisplay_c
{
public:
    WithoutDisplay_c()
    {
        for (const char* name : displayVariables)
            m_previous.push_back(qgetenv(name));
        RemoveDisplay();
    }
    ~WithoutDisplay_c()
    {
        for (std::size_t i = 0; i < m_previous.size(); ++i) {
            if (!m_previous[i].isNull())
                qputenv(displayVariables[i], m_previous[i]);
        }
    }
    Q_DISABLE_COPY_MOVE(WithoutDisplay_c)

private:
    std::vector<QByteArray> m_previous;
};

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
