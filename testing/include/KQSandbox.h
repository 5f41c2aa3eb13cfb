#pragma once

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace KQTest {

constexpr std::initializer_list<const char*> displayVariables = {"DISPLAY", "WAYLAND_DISPLAY",
                                                                 "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME"};

/// Leaves the process, and those it starts, with neither a display nor a Qt platform.
inline void RemoveDisplay()
{
    for (const char* name : displayVariables)
        qunsetenv(name);
}

/// Puts back, when it ends, what the environment variables @p names held when it began: a variable that was
/// not set is unset again.
class KeptEnvironment_c
{
public:
    explicit KeptEnvironment_c(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            m_values.emplace_back(name, qgetenv(name));
    }
    ~KeptEnvironment_c()
    {
        for (const auto& [name, value] : m_values) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }
    Q_DISABLE_COPY_MOVE(KeptEnvironment_c)

private:
    std::vector<std::pair<const char*, QByteArray>> m_values;
};

/// RemoveDisplay() for as long as it lives; then the display and the platform are those of before, so that
/// the tests that follow in the same process have them.
class WithoutDisplay_c
{
public:
    WithoutDisplay_c() { RemoveDisplay(); }

private:
    KeptEnvironment_c m_kept{displayVariables};
};

/// Keeps a process, or one test, away from the user's files and screen. An empty temporary folder becomes the
/// current directory, settings go into another, and windows go to the offscreen platform. When it ends, the
/// current directory, the environment and the settings folder are those of before, so sandboxes may nest.
///
/// The first sandbox of a process tree makes a temporary folder in which every later one, in this process or
/// in those that it starts, makes its folders, and points TMPDIR there for all that they make themselves. A
/// process that ends without tidying up, as a death test does, so leaves nothing behind once that first
/// sandbox ends.
class Sandbox_c
{
public:
    Sandbox_c()
        : m_previousFolder(QDir::currentPath()),
          m_previousSettingsFolder(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
    {
        if ((m_root && !m_root->isValid()) || !m_work.isValid() || !m_home.isValid() || !m_runtime.isValid()
            || !QDir::setCurrent(m_work.path()))
            qFatal("Cannot create the temporary folders.");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        qputenv("LC_ALL", "C.UTF-8");
        RemoveDisplay();
        qputenv("QT_QPA_PLATFORM", "offscreen");
        UseSettingsFolder(m_home.path());
    }
    ~Sandbox_c()
    {
        UseSettingsFolder(m_previousSettingsFolder);
        QDir::setCurrent(m_previousFolder);
    }
    Q_DISABLE_COPY_MOVE(Sandbox_c)

    /// Names the folder that the first sandbox of a process tree has made, for those that come after it.
    static constexpr const char* rootVariable = "KQTEST_TEMP_ROOT";

private:
    /// The longest path of a folder that may hold the runtime folder, which then leaves room for a local
    /// socket in it (107 bytes).
    static constexpr qsizetype longestParentPath = 56;

    /// A pattern for a folder made in the temporary folder, or in /tmp where the temporary folder's path is
    /// too long for the runtime folder's sockets.
    static QString InTempFolder(const char* pattern)
    {
        const QString temp = QDir::tempPath();
        return (QFile::encodeName(temp).size() <= longestParentPath ? temp : QString("/tmp")) + '/' + pattern;
    }

    /// QSettings reads its folder from the environment only once in a process, so a sandbox that begins or
    /// ends later names it.
    static void UseSettingsFolder(const QString& path)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
    }

    /// The folder for all temporary folders to come, when no earlier sandbox has made one; else null.
    static std::unique_ptr<QTemporaryDir> MakeRoot()
    {
        const QString inherited = qEnvironmentVariable(rootVariable);
        if (!inherited.isEmpty() && inherited == QDir::tempPath() && QFileInfo(inherited).isDir())
            return nullptr;
        auto root = std::make_unique<QTemporaryDir>(InTempFolder("qt_temp-XXXXXX"));
        if (root->isValid()) {
            qputenv("TMPDIR", QFile::encodeName(root->path()));
            qputenv(rootVariable, QFile::encodeName(root->path()));
        }
        return root;
    }

    /// A short name, since the runtime folder holds sockets, whose paths are bounded.
    static QString FolderTemplate() { return QDir::tempPath() + "/XXXXXX"; }

    KeptEnvironment_c m_kept{
        "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR",      "LC_ALL", "DISPLAY",   "WAYLAND_DISPLAY",
        "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "TMPDIR", rootVariable};
    QString m_previousFolder;
    QString m_previousSettingsFolder;
    /// Goes after the folders in it, and takes with it what others have left there.
    std::unique_ptr<QTemporaryDir> m_root = MakeRoot();
    QTemporaryDir m_work{FolderTemplate()};
    QTemporaryDir m_home{FolderTemplate()};
    QTemporaryDir m_runtime{InTempFolder("XXXXXX")};
};

} // namespace KQTest
