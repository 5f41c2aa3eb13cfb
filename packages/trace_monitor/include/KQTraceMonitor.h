#pragma once

#include "KQTraceMonDisplayBase.h"
#include "KQTraceMonInputBase.h"
#include "KQTraceMonStreamBase.h"

#include <KQViewerImpl.h>

#include <QMap>
#include <QSet>
#include <QTimer>

#include <memory>

class KQTMCheckBox_c;
class KQTraceMonFileReader_c;
class KQTraceMonFileWidget_c;
class KQTraceMonWindow_c;

/// The trace monitor's view. It passes every line from its readers to the active display and to all streams.
/// A reader runs while it is switched on and the monitor is started.
///
/// What is registered under the id X is known by a key: "IdXReader", "IdXDisplayWriter" or "IdXStreamWriter".
/// Registering under a key that is taken changes nothing, and succeeds. Readers and streams are not owned.
/// They may outlive the monitor, and whatever is destroyed before it leaves it.
///
/// The lines that file readers post are handed out once a frame, in one block, so that a flood of them leaves
/// the window responsive. A line from any other reader is handed out before that reader's Read() returns,
/// after the lines that came before it. A line that arrives while the monitor is handing one out, because a
/// writer logged and the log feeds this monitor, is dropped: it would come back for ever.
class KQTRACEMON_EXPORT KQTraceMonitor_c : public KQViewerImpl_c
{
    Q_OBJECT
    KQ_DECLARE_CLASS_IDENTITY()

public:
    KQTraceMonitor_c(QWidget& parent, const KQstr& id);
    /// Stops the readers.
    ~KQTraceMonitor_c() override;

    /// Builds the window with a file reader and a plain-text display, and starts the monitor. A further call
    /// only announces the captions. @p id is ignored: the instance id stays the constructor's.
    bool Init(const KQstr& id) override;

    /// Gives the reader its key as id, and a control that switches it. A state that SetState() met under that
    /// key wins over @p startState, and a file reader without a file starts off. Gives false before Init().
    bool RegisterReader(KQTraceMonInputBase_c* reader, const KQstr& id, bool startState);
    /// Takes ownership of the display, and gives it its key as id. Gives false before Init().
    bool RegisterWriter(KQTraceMonDisplayBase_c* display, const KQstr& id);
    /// The stream is registered under its own id.
    bool RegisterWriter(KQTraceMonStreamBase_c& stream);

    bool GetHasActionData() override;
    /// One item, which shows or hides the controls.
    const KQActionData_c* GetActionData(const KQstr& parentId) override;

    /// Whether the monitor is started, whether its controls are shown, and which readers are switched on.
    const KQstr& GetState() override;
    /// Reads whatever it cannot understand as "off", and always succeeds. The state holds no paths, so a file
    /// reader comes back on only where it has a file already.
    bool SetState(const KQstr& state) override;
    KQstr CheckState(const KQstr& state) override;

public slots:
    /// These two act on every reader that is switched on, and then process pending events. Stopping also
    /// hands out what the readers had sent until then.
    bool SlotStart();
    bool SlotStop();
    /// Has the active display save its content. The display reports its own failures.
    bool SlotSave();

    /// The ids of these three are keys. An unknown one gives false.
    bool SlotOpenInputFile(const KQstr& vReaderId, const KQstr& vFileName);
    bool SlotSetReaderState(const KQstr& vReaderId, bool vbOn);
    bool SlotSetActiveWriter(const KQstr& vWriterId);

    /// These two act on the active display. While it copies, a new output file takes over at once. A file
    /// that a reader follows, or one that does not open, is refused: the user is told why, and copying is
    /// off.
    bool SlotOpenOutputFile(const KQstr& vFileName);
    bool SlotSetWriteToFile(bool vbWrite);

protected:
    bool Init() override;
    void customEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    /// Switches a reader on or off, and its control with it. A file reader whose path is not confirmed, or
    /// could not be opened, stays off: then, as for an unknown key, the result is false.
    bool SetReaderWorkingState(const KQstr& key, bool on);

protected slots:
    bool SlotShowHideControls();
    bool SlotFilterCheckBox(const KQstr& vId, bool vbOn);

private:
    struct Reader_t
    {
        KQTraceMonInputBase_c* reader = nullptr;
        /// The check box itself, or a file control that contains it.
        QWidget* control = nullptr;
        KQTMCheckBox_c* checkBox = nullptr;
        bool on = false;
        /// Whether its lines are posted from a thread, rather than sent.
        bool readsFile = false;
    };

    struct Display_t
    {
        KQTraceMonDisplayBase_c* display = nullptr;
        KQTMCheckBox_c* checkBox = nullptr;
    };

    void BuildWindow();
    bool AreControlsShown() const;
    void ShowHideControls(bool show);
    void SetStarted(bool started);
    void PrepareHandOut();
    void TakeLine(const KQTraceMonTransactionEvent_c& event);
    void HandOutPending();
    bool RequireActiveDisplay(const KQErrSite_c& site) const;
    bool RefuseIfFollowed(const KQstr& fileName);
    void RefuseOutputFile(const QString& reason);

    Reader_t CreateReaderCheckBox(KQTraceMonInputBase_c* reader, const KQstr& key, const KQstr& text);
    Reader_t CreateReaderFileControl(KQTraceMonInputBase_c* reader, const KQstr& key);
    void CreateOutputFileControl(const KQstr& key, const KQstr& id);
    void CreateFilterCheckBoxes(const KQTraceMonDisplayBase_c& display);
    void ForgetDisplay(const KQstr& key);
    void OfferDisplays();

    KQTraceMonWindow_c* m_pWindow = nullptr;
    KQTraceMonFileWidget_c* m_pOutputFileControl = nullptr;
    KQTraceMonDisplayBase_c* m_pActiveDisplay = nullptr;
    bool m_bStarted = false;

    QMap<KQstr, Reader_t> m_mapReaders;
    QMap<KQstr, Display_t> m_mapDisplays;
    QMap<KQstr, KQTraceMonStreamBase_c*> m_mapStreams;
    QSet<QString> m_setFilterIds;
    /// What SetState() said about readers that were not registered.
    QMap<KQstr, bool> m_mapReaderStartStates;
    std::unique_ptr<KQTraceMonFileReader_c> m_pFileReader;

    /// The lines that wait to be handed out, in the order of their arrival.
    std::vector<std::string> m_vecPendingLines;
    QTimer m_handOutTimer;
    bool m_bHandingOut = false;

    /// Receives the ends of readers and writers. It is the first member to go, because the displays are only
    /// destroyed after the maps.
    QObject m_lifetimeWatcher;
};
