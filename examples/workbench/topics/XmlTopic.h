#pragma once

#include "Topic.h"

/// Reads an XML file through a handler of the workbench's own, and shows its elements as a tree.
class XmlTopic_c : public Topic_c
{
    Q_OBJECT

public:
    XmlTopic_c();
    ~XmlTopic_c() override;

private:
    static void ChooseFile();
    static void ShowFile(const QString& path);
};
