#pragma once

#include "Topic.h"

/// Scratch notes in MDI windows: entries declared as action data, and files dropped on the main window.
class NotesTopic_c : public Topic_c
{
    Q_OBJECT

public:
    NotesTopic_c();

private slots:
    void SlotNew();
    void SlotOpen();

private:
    void OpenFiles(const QStringList& files);

    int m_numNotes = 0;
};
