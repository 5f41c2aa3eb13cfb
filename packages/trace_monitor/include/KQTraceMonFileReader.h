#pragma once

#include "KQTraceMonInputBase.h"

#include <QFile>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <string>

/// Follows a text file in a thread of its own, also while another program is still writing it.
///
/// It reads about a thousand lines a second at most, those that it posts and those that it drops alike. A
/// line that repeats the one before it is dropped, and so are NUL bytes. A line of more than 1023 bytes is
/// posted in pieces, none of which is ever dropped. A file that is truncated or written over is read again
/// from its start, as is a new file that takes its name; one that is renamed or deleted stays the file that
/// is followed until then. The thread's last event is a KQTraceMonTransactionEndEvent_c.
///
/// The public operations are for the GUI thread. Stop the reader before its target is destroyed, as the trace
/// monitor does. A derived class stops it in its own destructor.
class KQTRACEMON_EXPORT KQTraceMonFileReader_c : public KQTraceMonInputBase_c, public QThread
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    KQTraceMonFileReader_c() = default;
    /// Stops the thread.
    ~KQTraceMonFileReader_c() override;

    /// Goes on where the reader was stopped. Without an open file the thread ends at once, as failed.
    bool Start() override;
    /// Returns when the thread has ended.
    bool Stop() override;

    /// Gives false unless @p fileName is a regular file that can be read. Naming the open file again changes
    /// nothing. A reader that leaves one file for another is started on it, unless it was stopped or the new
    /// one does not open.
    bool OpenSource(const KQstr& fileName) override;
    /// Stops the thread first.
    bool CloseSource() override;
    /// The file that OpenSource() was last given, open or not.
    KQstr GetSource() const override { return m_strFileName; }

protected:
    /// These three run on the reader's thread.
    void run() override;
    bool SendEvent(const char* text) override;
    /// Reads until the reader is stopped, which gives true, or until it fails.
    bool ThreadLoop();

    /// Whether the reader has been told to stop.
    bool Break();

private:
    /// What one look at the file found.
    enum Look_e
    {
        eLook_Piece,
        eLook_AtEnd,
        eLook_Restarted,
        eLook_Failed
    };

    bool OpenFile();
    bool IsFileOpen();
    Look_e ReadPiece(std::string& piece);
    void PassOn(std::string& piece, std::string& lastLine);
    Look_e Restart();
    bool IsReplaced() const;
    Look_e Reopen();
    void WaitForMore();
    bool FailToRead();

    // The thread has these to itself: the GUI thread changes them only after waiting for its end. It may ask
    // whether the file is open, under m_mutex, while the thread reopens it.
    KQstr m_strFileName;
    QFile m_file;
    bool m_bInsideLine = false;
    /// The last bytes read, which the file must still hold before the read position.
    std::string m_readTail;

    /// Guards the reading flag's changes that end a wait, and the reopening of the file.
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    std::atomic<bool> m_bLoopEnded = false;
};
