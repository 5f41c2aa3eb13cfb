#pragma once

#include "Topic.h"

/// An MDI window with every widget of the kit: the colour picker, the sliders, check boxes and group boxes.
class WidgetKitTopic_c : public Topic_c
{
    Q_OBJECT

public:
    WidgetKitTopic_c();
};
