// The trace monitor's window, its readers and writers with the controls that switch them, and its state text.
// How the lines reach the writers is in KQTraceMonitorLines.cpp.

#include "KQTraceMonitor.h"

#include "KQTraceMonDisplayPlainText.h"
#include "KQTraceMonFileReader.h"
#include "KQTraceMonFileWidget.h"
#include "KQTraceMonWindow.h"

#include <KQAppHarness.h>
#include <KQErrSite.h>
#include <KQSettingsIFace.h>

#include <QDate>
#include <QFileInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr auto report = KQErrBase_c::eOutcome_Report;
// SignalToggled is overloaded: this form carries the new state with the id, while the boxes of the
// displays use the one with the id alone.
constexpr auto toggledWithState = qOverload<const KQstr&, bool>(&KQTMCheckBox_c::SignalToggled);

// Raises the error at the caller's site and leaves the return to the caller. A null object with an
// empty id gives one error, that for the pointer.
bool CheckRegistration(const void* object, const KQstr& id, const KQErrSite_c& site)
{
    if (!object)
        site.Raise(g_errCmn_PassedNullPtr, report);
    else if (id.isEmpty())
        site.Raise(g_errCmn_PassedEmptyStr, report);
    return object && !id.isEmpty();
}

/// Makes the box show a change that has been made already.
void ShowChecked(QCheckBox* box, bool checked)
{
    // Without the blocker, setChecked would emit toggled and lead back into the slot that is just
    // making the change.
    const QSignalBlocker blocker(box);
    box->setChecked(checked);
}

QString DefaultOutputFile(const KQstr& displayId)
{
    const QString stem = QCoreApplication::applicationDirPath() + '/' + displayId + "_trace_"
                         + QDate::currentDate().toString("yyyyMMdd") + '_';
    // Ends at the first number that is free: with "_1.txt" and "_2.txt" there, the name ends in
    // "_3.txt". The file itself is not created here.
    for (int number = 1;; ++number) {
        const QString name = stem + QString::number(number) + ".txt";
        if (!QFileInfo::exists(name))
            return name;
    }
}

} // namespace

KQ_DEFINE_CLASS_IDENTITY(KQTraceMonitor_c)

KQTraceMonitor_c::KQTraceMonitor_c(QWidget& parent, const KQstr& id)
    : KQViewerImpl_c(parent, id, "Log", {}, "Log Window", {}, "trace-monitor", {})
{
    // GetState writes this text first, and CheckState strips it again, so both sides go by this
    // one setting.
    SetStateVersion("(v1)");
    PrepareHandOut();
}

KQTraceMonitor_c::~KQTraceMonitor_c()
{
    // Also those that are switched off: the host may have started one by itself. By key, because a reader
    // that goes meanwhile leaves the map.
    for (const KQstr& key : m_mapReaders.keys()) {
        // Looked up afresh, which gives null for a reader that has gone. An exception that left
        // the destructor would end the program, hence the wrapper.
        if (KQTraceMonInputBase_c* reader = m_mapReaders.value(key).reader)
            WithoutThrowing([&] { reader->Stop(); });
    }
}

bool KQTraceMonitor_c::Init(const KQstr&)
{
    return Init();
}

bool KQTraceMonitor_c::Init()
{
    return Guarded(
        KQ_SITE, KQErrBase_c::eOutcome_RecordOnly,
        [&] {
            // A repeated Init keeps the window, with its readers and writers, and only runs the
            // base's part again.
            if (!m_pWindow)
                BuildWindow();
            return KQViewerImpl_c::Init();
        },
        [] {
            KQ_RAISE(g_errCmn_UnspecifiedSerious);
            return false;
        });
}

void KQTraceMonitor_c::BuildWindow()
{
    // Must be set before the registrations below, since both refuse without a window.
    m_pWindow = new KQTraceMonWindow_c(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_pWindow);

    connect(m_pWindow->GetStartButton(), &QPushButton::clicked, this, &KQTraceMonitor_c::SlotStart);
    connect(m_pWindow->GetStopButton(), &QPushButton::clicked, this, &KQTraceMonitor_c::SlotStop);
    connect(m_pWindow->GetSaveButton(), &QPushButton::clicked, this, &KQTraceMonitor_c::SlotSave);

    // This reader belongs to the monitor itself, unlike those that the host registers.
    m_pFileReader = std::make_unique<KQTraceMonFileReader_c>();
    RegisterReader(m_pFileReader.get(), "File ", false);
    RegisterWriter(new KQTraceMonDisplayPlainText_c(this, "tracemon-display"), "PlainText");
    // Asked once the first controls are in, so that the hint counts them. The size only grows:
    // 400x300 with a hint of 500x200 becomes 500x300.
    SetPreferedSize(GetPreferedSize().expandedTo(sizeHint()));
    // The monitor counts as started from here on, so a reader that is registered later with its
    // state on is started at once.
    SlotStart();
}

void KQTraceMonitor_c::resizeEvent(QResizeEvent*)
{
    // A resize may come before Init has built the window.
    if (m_pWindow)
        m_pWindow->FitControls();
}

bool KQTraceMonitor_c::GetHasActionData()
{
    return true;
}

const KQActionData_c* KQTraceMonitor_c::GetActionData(const KQstr& parentId)
{
    // The text names what a click will do, so it is the opposite of the present state.
    const QString text = AreControlsShown() ? tr("Hide Controls") : tr("Show Controls");
    // The caller gets a pointer to this member, so what it reads there holds until the next call.
    m_actionData.Clear();
    m_actionData.AddItem(parentId, "IdControls", text, QIcon(), QKeySequence(), this,
                         SLOT(SlotShowHideControls()), SIGNAL(SignalActivated()));
    return &m_actionData;
}

bool KQTraceMonitor_c::SlotShowHideControls()
{
    ShowHideControls(!AreControlsShown());
    return true;
}

bool KQTraceMonitor_c::AreControlsShown() const
{
    // Before Init there is no window, and the answer is false.
    return m_pWindow && m_pWindow->AreControlsShown();
}

void KQTraceMonitor_c::ShowHideControls(bool show)
{
    if (m_pWindow)
        m_pWindow->ShowControls(show);
}

// Readers

bool KQTraceMonitor_c::RegisterReader(KQTraceMonInputBase_c* reader, const KQstr& id, bool startState)
{
    if (!CheckRegistration(reader, id, KQ_SITE) || !m_pWindow)
        return false;
    // The id "File " gives "IdFile Reader", blank included. The state text uses the same key.
    const KQstr key = "Id" + id + "Reader";
    // A taken key is answered with true, but the new reader is not connected and the first one
    // stays.
    if (m_mapReaders.contains(key))
        return true;

    // The class decides on the control: a file reader gets one with a path, any other a plain box.
    const bool readsFile = dynamic_cast<KQTraceMonFileReader_c*>(reader);
    const Reader_t entry =
        readsFile ? CreateReaderFileControl(reader, key) : CreateReaderCheckBox(reader, key, id);
    connect(entry.checkBox, toggledWithState, this, &KQTraceMonitor_c::SlotSetReaderState);
    m_pWindow->AddInputControl(entry.control);
    m_mapReaders.insert(key, entry);
    // The entry leaves the map before its control is deleted, so no lookup finds a dead one. The
    // watcher is a member, which ends the connection with the monitor if the reader lives longer.
    connect(&reader->m_lifetime, &QObject::destroyed, &m_lifetimeWatcher,
            [this, key] { delete m_mapReaders.take(key).control; });

    reader->SetTargetWidget(this);
    // TakeLine looks up the source id of a line among the keys of the map, so the reader has to go
    // by its key.
    reader->SetId(key);
    // The reader is the host's, and may delete this monitor or itself: touch neither once it has gone.
    const QPointer<KQTraceMonitor_c> alive(this);
    // Asks for the monitor first, because the map has gone with it.
    const auto registered = [&] { return alive && m_mapReaders.contains(key); };
    // A new reader is reading, which none does in a stopped monitor.
    if (!m_bStarted)
        reader->Stop();
    // The file goes the way of a path that the user confirms: one that does not open disables the box.
    if (readsFile && registered())
        static_cast<KQTraceMonFileWidget_c*>(entry.control)->SetPath(reader->GetSource());
    // A file reader without a file stays off, and is registered all the same.
    if (registered())
        SetReaderWorkingState(key, m_mapReaderStartStates.value(key, startState));
    return true;
}

KQTraceMonitor_c::Reader_t KQTraceMonitor_c::CreateReaderCheckBox(KQTraceMonInputBase_c* reader,
                                                                  const KQstr& key, const KQstr& text)
{
    auto* box = new KQTMCheckBox_c(key, text, nullptr, key.toLatin1());
    // Control and box are the same pointer here. SetReaderWorkingState and SlotOpenInputFile tell
    // a plain box from a file control by that.
    return {reader, box, box, false, false};
}

KQTraceMonitor_c::Reader_t KQTraceMonitor_c::CreateReaderFileControl(KQTraceMonInputBase_c* reader,
                                                                     const KQstr& key)
{
    // Made without a parent: AddInputControl puts it into the group's layout, which gives it one.
    auto* control = new KQTraceMonFileWidget_c(key, tr("File: "), nullptr, key.toLatin1(), true);
    connect(control, qOverload<const KQstr&, const KQstr&>(&KQTraceMonFileWidget_c::SignalSetPath), this,
            &KQTraceMonitor_c::SlotOpenInputFile);
    // The reader starts switched off. The last value marks it as a file reader, whose lines
    // TakeLine gathers for a frame instead of handing them out at once.
    return {reader, control, control->GetCheckBox(), false, true};
}

bool KQTraceMonitor_c::SlotSetReaderState(const KQstr& vReaderId, bool vbOn)
{
    return SetReaderWorkingState(vReaderId, vbOn);
}

// Returns whether the reader has taken the wanted state. Switching on a file reader whose box is
// disabled stores off, unticks the box and returns false; switching it off returns true.
bool KQTraceMonitor_c::SetReaderWorkingState(const KQstr& key, bool on)
{
    const auto entry = m_mapReaders.find(key);
    if (entry == m_mapReaders.end())
        return false;

    // A file control enables its box for a confirmed path only, and a file that would not open disables it.
    const bool canRun = entry->control == entry->checkBox || entry->checkBox->isEnabledTo(entry->control);
    // isEnabledTo looks no further up than the control, so a window that is disabled as a whole
    // does not pass for a file that failed to open.
    entry->on = on && canRun;
    ShowChecked(entry->checkBox, entry->on);
    // Read before the reader is called, which may change the map.
    KQTraceMonInputBase_c* reader = entry->reader;
    const bool switchedOn = entry->on;
    // In a stopped monitor the choice is only stored, and SlotStart acts on it later.
    if (m_bStarted && switchedOn)
        reader->Start();
    else if (m_bStarted)
        reader->Stop();
    // Compares local copies, since the reader's call may have deleted the entry or the monitor.
    return switchedOn == on;
}

bool KQTraceMonitor_c::SlotOpenInputFile(const KQstr& vReaderId, const KQstr& vFileName)
{
    // A copy, because OpenSource may change the map. An unknown id gives an entry with a null
    // reader.
    const Reader_t entry = m_mapReaders.value(vReaderId);
    if (!entry.reader)
        return false;

    const QPointer<KQTraceMonitor_c> alive(this);
    if (entry.reader->OpenSource(vFileName)) {
        // A reader that was switched on while its file could not be read has not run until now.
        if (alive && m_bStarted && m_mapReaders.value(vReaderId).on)
            entry.reader->Start();
        return true;
    }
    if (!alive || !m_mapReaders.contains(vReaderId))
        return false;

    if (entry.control != entry.checkBox) {
        // Stops the reader and unticks the box. Disabling the box afterwards keeps
        // SetReaderWorkingState from switching the reader on until another path is confirmed.
        SetReaderWorkingState(vReaderId, false);
        entry.checkBox->setEnabled(false);
    }
    // RegisterReader passes an empty path for a reader that has no file yet, and that is refused
    // without a message.
    if (!vFileName.isEmpty())
        g_AppLoggerLogErrorMsg(tr("Error: Unable to open input file '%1'").arg(vFileName));
    return false;
}

bool KQTraceMonitor_c::SlotStart()
{
    // By key, and checking after each reader: it is the host's, and may delete itself, another or this
    // monitor.
    const QPointer<KQTraceMonitor_c> alive(this);
    for (const KQstr& key : m_mapReaders.keys()) {
        // A reader that went during this loop gives an empty entry, which is off and therefore
        // skipped.
        const Reader_t entry = m_mapReaders.value(key);
        if (!entry.on)
            continue;
        // Read before Start, after which the reader may no longer exist, while the error still
        // names it.
        const KQstr readerId = entry.reader->GetId();
        // A reader that fails is reported and the loop goes on, so the monitor counts as started
        // even then.
        if (!entry.reader->Start())
            KQ_RAISE(g_errCmn_UnspecifiedMild, report, tr("Unable to start input reader."), readerId);
        if (!alive)
            return false;
    }
    SetStarted(true);
    return true;
}

bool KQTraceMonitor_c::SlotStop()
{
    const QPointer<KQTraceMonitor_c> alive(this);
    for (const KQstr& key : m_mapReaders.keys()) {
        const Reader_t entry = m_mapReaders.value(key);
        // The order of the test matters: an entry that has gone is off, so its null reader is not
        // called.
        if (entry.on && !entry.reader->Stop())
            KQ_RAISE(g_errCmn_UnspecifiedMild, report, tr("Unable to stop input reader."));
        if (!alive)
            return false;
    }
    // Runs the event loop, which delivers lines still queued for customEvent. HandOutPending then
    // shows them without waiting for the timer, provided that the monitor has outlived the loop.
    SetStarted(false);
    // The readers have ended: what they posted is queued, and is all that there is left to show.
    if (alive)
        HandOutPending();
    return true;
}

void KQTraceMonitor_c::SetStarted(bool started)
{
    // Set before the event loop runs, so that whatever is handled there finds the new state.
    m_bStarted = started;
    if (m_pWindow)
        m_pWindow->ShowStarted(started);
    // Comes last because an event handled here may delete the monitor: no member is touched after
    // it.
    QCoreApplication::processEvents();
}

// Writers

bool KQTraceMonitor_c::RegisterWriter(KQTraceMonDisplayBase_c* display, const KQstr& id)
{
    if (!CheckRegistration(display, id, KQ_SITE) || !m_pWindow)
        return false;
    const KQstr key = "Id" + id + "DisplayWriter";
    if (m_mapDisplays.contains(key))
        return true;

    display->SetId(key);
    // Gives the display a new parent, so from here on the window's box owns it.
    m_pWindow->AddDisplay(display);
    auto* box = new KQTMCheckBox_c(key, id, nullptr, key.toLatin1());
    connect(box, qOverload<const KQstr&>(&KQTMCheckBox_c::SignalToggled), this,
            &KQTraceMonitor_c::SlotSetActiveWriter);
    m_pWindow->AddOutputControl(box);
    m_mapDisplays.insert(key, {display, box});
    // Reports the end of the display to ForgetDisplay, for as long as the monitor itself exists.
    connect(&display->m_lifetime, &QObject::destroyed, &m_lifetimeWatcher,
            [this, key] { ForgetDisplay(key); });

    // The first display becomes active here. That has to come before the output file control is
    // made, since SlotOpenOutputFile refuses a path while no display is active.
    OfferDisplays();
    // One control serves all displays: its slots act on whichever is active.
    if (!m_pOutputFileControl)
        CreateOutputFileControl(key, id);
    CreateFilterCheckBoxes(*display);
    return true;
}

void KQTraceMonitor_c::ForgetDisplay(const KQstr& key)
{
    const Display_t entry = m_mapDisplays.take(key);
    delete entry.checkBox;
    // The display is being destroyed, so its pointer is compared but not followed. Clearing the
    // member lets OfferDisplays choose the first one left, without SlotSetActiveWriter calling
    // hide on the old one.
    if (entry.display == m_pActiveDisplay)
        m_pActiveDisplay = nullptr;
    OfferDisplays();
}

/// Keeps one display active, and lets the user choose if there are several.
void KQTraceMonitor_c::OfferDisplays()
{
    if (!m_pActiveDisplay && !m_mapDisplays.isEmpty())
        SlotSetActiveWriter(m_mapDisplays.firstKey());
    // With a single display there is nothing to choose and its box is hidden; from two on, all
    // boxes show.
    for (const Display_t& entry : std::as_const(m_mapDisplays))
        entry.checkBox->setVisible(m_mapDisplays.size() > 1);
}

void KQTraceMonitor_c::CreateOutputFileControl(const KQstr& key, const KQstr& id)
{
    m_pOutputFileControl =
        new KQTraceMonFileWidget_c(key, tr("Write direct to file: "), nullptr, key.toLatin1(), false);
    connect(m_pOutputFileControl, qOverload<bool>(&KQTraceMonFileWidget_c::SignalActivated), this,
            &KQTraceMonitor_c::SlotSetWriteToFile);
    connect(m_pOutputFileControl, qOverload<const KQstr&>(&KQTraceMonFileWidget_c::SignalSetPath), this,
            &KQTraceMonitor_c::SlotOpenOutputFile);
    m_pWindow->AddOutputControl(m_pOutputFileControl);
    // Comes after the connections, so that the default path can reach SlotOpenOutputFile like one
    // that the user enters.
    m_pOutputFileControl->SetPath(DefaultOutputFile(id));
}

void KQTraceMonitor_c::CreateFilterCheckBoxes(const KQTraceMonDisplayBase_c& display)
{
    for (const auto [id, caption] : display.GetSupportedFilters().asKeyValueRange()) {
        // Two displays with the same filter share one box, whose changes go to the active display.
        if (m_setFilterIds.contains(id))
            continue;
        m_setFilterIds.insert(id);
        auto* box = new KQTMCheckBox_c(id, caption, nullptr, nullptr);
        connect(box, toggledWithState, this, &KQTraceMonitor_c::SlotFilterCheckBox);
        m_pWindow->AddFilterControl(box);
    }
}

bool KQTraceMonitor_c::RegisterWriter(KQTraceMonStreamBase_c& stream)
{
    if (stream.GetId().isEmpty()) {
        KQ_RAISE(g_errCmn_PassedEmptyStr, report, "The writer object's ID is empty.");
        return false;
    }
    const KQstr key = "Id" + stream.GetId() + "StreamWriter";
    if (m_mapStreams.contains(key))
        return true;

    // Only the pointer is kept: the stream stays its owner's, and the connection below drops the
    // key when the stream ends.
    m_mapStreams.insert(key, &stream);
    connect(&stream.m_lifetime, &QObject::destroyed, &m_lifetimeWatcher,
            [this, key] { m_mapStreams.remove(key); });
    return true;
}

bool KQTraceMonitor_c::SlotSetActiveWriter(const KQstr& vWriterId)
{
    KQTraceMonDisplayBase_c* display = m_mapDisplays.value(vWriterId).display;
    if (!display)
        return false;

    if (m_pActiveDisplay)
        m_pActiveDisplay->hide();
    m_pActiveDisplay = display;
    display->show();
    // Ticks the box of the active display and clears the others, whichever of them was clicked.
    for (const Display_t& entry : std::as_const(m_mapDisplays))
        ShowChecked(entry.checkBox, entry.display == display);
    return true;
}

bool KQTraceMonitor_c::RequireActiveDisplay(const KQErrSite_c& site) const
{
    if (m_pActiveDisplay)
        return true;
    // The error carries the caller's site, so it names the slot that needed the display.
    site.Raise(g_errCmn_DerefNullPtr, report);
    return false;
}

bool KQTraceMonitor_c::SlotSave()
{
    if (!RequireActiveDisplay(KQ_SITE))
        return false;
    return Guarded(
        KQ_SITE, report,
        [&] {
            m_pActiveDisplay->SaveToFile();
            return true;
        },
        [] {
            KQ_RAISE(g_errCmn_FileCannotWrite, report);
            return false;
        });
}

bool KQTraceMonitor_c::SlotOpenOutputFile(const KQstr& vFileName)
{
    if (vFileName.isEmpty() || !RequireActiveDisplay(KQ_SITE_OF("KQTraceMonitor_c::OpenOutputFile")))
        return false;
    if (RefuseIfFollowed(vFileName))
        return false;
    // Read first, because a display that is given another file does not go on copying by itself:
    // copying that was on has to be switched on anew. With copying off, only the name is stored.
    const bool copying = m_pActiveDisplay->GetWriteToFile();
    m_pActiveDisplay->SetOutputFile(vFileName);
    return !copying || SlotSetWriteToFile(true);
}

bool KQTraceMonitor_c::SlotSetWriteToFile(bool vbWrite)
{
    if (!RequireActiveDisplay(KQ_SITE))
        return false;
    const KQstr fileName = m_pActiveDisplay->GetOutputFile();
    // Opening the file empties it, which would destroy what a reader follows.
    if (vbWrite && !m_pActiveDisplay->m_outputFile.isOpen() && RefuseIfFollowed(fileName))
        return false;
    if (m_pActiveDisplay->SetWriteToFile(vbWrite))
        return true;
    RefuseOutputFile(tr("Error: Unable to open output file '%1': %2")
                         .arg(fileName, m_pActiveDisplay->m_outputFile.errorString()));
    return false;
}

/// Refuses an output file that a reader follows, and says so.
bool KQTraceMonitor_c::RefuseIfFollowed(const KQstr& fileName)
{
    // Compares files and not spellings: "out.txt" and its absolute path count as the same. Readers
    // that are switched off count as well.
    const QFileInfo file(fileName);
    for (const Reader_t& entry : std::as_const(m_mapReaders)) {
        const KQstr source = entry.reader->GetSource();
        if (!source.isEmpty() && QFileInfo(source) == file) {
            RefuseOutputFile(tr("The file '%1' is being followed, and cannot be written too.").arg(fileName));
            return true;
        }
    }
    return false;
}

/// Switches copying off, and leaves the box disabled until another path is confirmed.
void KQTraceMonitor_c::RefuseOutputFile(const QString& reason)
{
    // Needs an active display, which both slots that lead here have checked.
    m_pActiveDisplay->SetWriteToFile(false);
    if (m_pOutputFileControl) {
        ShowChecked(m_pOutputFileControl->GetCheckBox(), false);
        m_pOutputFileControl->GetCheckBox()->setEnabled(false);
    }
    KQ_RAISE(g_errCmn_FileCannotWrite, report, reason);
}

bool KQTraceMonitor_c::SlotFilterCheckBox(const KQstr& vId, bool vbOn)
{
    return m_pActiveDisplay && m_pActiveDisplay->SetFilterState(vId, vbOn);
}

// The state text: "(v1),<started>,<controls shown>,<number of readers>," and then "<key>:<on>," for each
// reader

const KQstr& KQTraceMonitor_c::GetState()
{
    // A started monitor with its controls shown and its file reader on gives "(v1),1,1,1,IdFile
    // Reader:1,".
    QStringList fields = {GetStateVersion(), QString::number(m_bStarted), QString::number(AreControlsShown()),
                          QString::number(m_mapReaders.size())};
    for (const auto [key, entry] : std::as_const(m_mapReaders).asKeyValueRange())
        fields += key + ':' + QString::number(entry.on);
    m_strState = fields.join(u',') + u',';
    return m_strState;
}

bool KQTraceMonitor_c::SetState(const KQstr& state)
{
    if (state.isEmpty())
        return true;

    // The indices below go by the text without its version: started, controls, number of readers,
    // then the readers. A field that is missing reads as 0, so a short text stops the monitor and
    // hides the controls.
    const QStringList fields = CheckState(state).split(u',');
    if (fields.value(0).toInt())
        SlotStart();
    else
        SlotStop();
    ShowHideControls(fields.value(1).toInt());

    // The count leaves out the empty field behind the last comma. The lower bound of 0 matters
    // because mid takes a negative length as everything that is left.
    for (const QString& field : fields.mid(3, std::max(fields.value(2).toInt(), 0))) {
        const KQstr key = field.section(u':', 0, 0);
        const bool on = field.section(u':', 1, 1).toInt();
        // The state of a reader that is not there yet is kept, and RegisterReader prefers it to
        // the start state that it is given.
        if (m_mapReaders.contains(key))
            SetReaderWorkingState(key, on);
        else
            m_mapReaderStartStates.insert(key, on);
    }
    return true;
}

KQstr KQTraceMonitor_c::CheckState(const KQstr& state)
{
    return g_StripVersion(state, GetStateVersion());
}
