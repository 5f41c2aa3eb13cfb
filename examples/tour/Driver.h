#pragma once

#include <QProcess>
#include <QString>

/// Starts the workbench three times on a display of the tour's own, and checks how each run ends:
///  1. the workbench program itself, with no settings, closed from its title bar at once;
///  2. the tour of everything, after its settings have been turned to garbage;
///  3. a start that must bring back the layout that the second run left.
/// The last two are this program again, in which the tour steers the workbench from inside.
class Driver_c
{
public:
    /// Pictures and logs go into @p folder.
    explicit Driver_c(const QString& folder);

    /// Gives whether all checks held.
    bool Run();

private:
    void StartAndClose();
    void SpoilSettings();
    void Steer(const QString& run);

    /// Waits for the end of @p process, passing on the checks that it prints, and checks that it ended well.
    void CheckEnding(QProcess& process, const QString& run);
    void CheckLog(const QString& run);

    QString m_folder;
    QString m_selfPath;
};
