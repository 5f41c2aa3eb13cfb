/*
 * Opens plain-text windows, empty ones and ones filled from files. The menu entries act through
 * the two slots, while the file dialog and the main window's drop signal both end in OpenFiles(),
 * so one check and one error report serve either way in. A window holds a copy of the text, with
 * no link back to the file.
 */
#include "NotesTopic.h"

#include <KQActionData.h>

#include <QFileDialog>
#include <QPlainTextEdit>
#include <QStyle>

namespace {

constexpr QSize noteSize(480, 320);

} // namespace

// docs: "action data" begins
NotesTopic_c::NotesTopic_c()
{
    const QStyle& style = *MainWin().style();
    KQActionData_c entries;
    entries.AddItem(Id::fileMenu, "NewNote", tr("&New Note"), style.standardIcon(QStyle::SP_FileIcon),
                    QKeySequence::New, this, SLOT(SlotNew()), SIGNAL(SignalActivated()));
    entries.AddItem(Id::fileMenu, "OpenText", tr("&Open Text..."),
                    style.standardIcon(QStyle::SP_DialogOpenButton), QKeySequence::Open, this,
                    SLOT(SlotOpen()), SIGNAL(SignalActivated()));
    entries.SetItemTooltip("OpenText", tr("Copy a text file into a note. Dropping one here does the same."));

    // Without a container id, the entries go wherever their parent is: into the menu and onto the tool bar.
    Actions().AddActionData({}, &entries);

    connect(&MainWin(), &KQGUIMainWin_c::SignalFilesDropped, this, &NotesTopic_c::OpenFiles);
}
// docs: "action data" ends

void NotesTopic_c::SlotNew()
{
    // Counted up first, so the first note is "Note 1". Windows opened from files take the file's
    // name and leave the count alone.
    OpenWindow(new QPlainTextEdit, tr("Note %1").arg(++m_numNotes), noteSize);
}

void NotesTopic_c::SlotOpen()
{
    // A cancelled dialog gives an empty list, for which OpenFiles() does nothing.
    OpenFiles(QFileDialog::getOpenFileNames(&MainWin(), tr("Open Text")));
}

void NotesTopic_c::OpenFiles(const QStringList& files)
{
    for (const QString& path : files) {
        if (!IsFitToShow(path))
            continue;
        QFile file(path);
        if (!file.open(QFile::ReadOnly | QFile::Text)) {
            KQ_RAISE(g_errCmn_FileCannotRead, KQErrBase_c::eOutcome_Report, path + ": " + file.errorString());
            // A file that cannot be read is reported and skipped, so the rest of the selection
            // still opens.
            continue;
        }
        auto* note = new QPlainTextEdit(QString::fromUtf8(file.readAll()));
        OpenWindow(note, QFileInfo(path).fileName(), noteSize);
    }
}
