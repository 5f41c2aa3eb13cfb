#pragma once

#include "Topic.h"

/// The image viewer in an MDI window, which opens dropped files and steps through them with the history
/// tool bar.
class ImagesTopic_c : public Topic_c
{
public:
    ImagesTopic_c();

private:
    static void OpenViewer();
};
