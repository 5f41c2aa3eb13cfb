#pragma once

#include <QString>

/// The runs of the workbench that the tour steers from inside. Each is called once the event loop runs, and
/// ends with the window closed as a user closes it.
namespace Tour {

/// Goes through every topic of a workbench whose settings are garbage, changes its layout, and closes it from
/// its title bar while a file is followed and a script has failed. Its input files go into @p inputs.
void TourEverything(const QString& inputs);

/// Checks that the layout that TourEverything() left came back, and quits from the File menu.
void CheckLayoutCameBack();

} // namespace Tour
