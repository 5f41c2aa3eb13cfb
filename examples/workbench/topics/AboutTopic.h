#pragma once

#include "Topic.h"

/// Shows what the application knows about itself and its components.
class AboutTopic_c : public Topic_c
{
    Q_OBJECT

public:
    AboutTopic_c();

private:
    static void ShowComponents();
    static void ShowText(const QString& title, const QString& text);
};
