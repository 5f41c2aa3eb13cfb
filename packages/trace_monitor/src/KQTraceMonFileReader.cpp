#include "KQTraceMonFileReader.h"

#include <KQErrSite.h>

#include <QCoreApplication>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr size_t maxPieceSize = 1023;
/// How much of what was read is compared with the file before each read, to notice that it was rewritten.
constexpr size_t checkedTailSize = 64;
/// Long enough that waiting costs under one percent of a core, short enough that nobody sees the delay.
constexpr std::chrono::milliseconds pollInterval(15);

/// The size of the first line in @p ahead, or of as much of it as fits into a piece.
size_t FirstPieceSize(std::string_view ahead)
{
    const size_t lineEnd = ahead.substr(0, maxPieceSize).find('\n');
    if (lineEnd != std::string_view::npos)
        return lineEnd + 1;
    if (ahead.size() <= maxPieceSize)
        return ahead.size();

    // Each piece is decoded by itself, so the cut must not fall inside a UTF-8 sequence.
    constexpr size_t maxContinuationBytes = 3;
    for (size_t size = maxPieceSize; size >= maxPieceSize - maxContinuationBytes; --size) {
        if ((ahead[size] & 0xC0) != 0x80)
            return size;
    }
    return maxPieceSize;
}

/// Whether the two name the same file, by device and inode.
bool IsSameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

} // namespace

KQ_DEFINE_CLASS_IDENTITY(KQTraceMonFileReader_c)

KQTraceMonFileReader_c::~KQTraceMonFileReader_c()
{
    KQTraceMonFileReader_c::Stop();
}

bool KQTraceMonFileReader_c::Start()
{
    // start() would do nothing for a thread that has announced its end but has not quite finished.
    if (m_bLoopEnded) {
        wait();
        m_bLoopEnded = false;
    }
    KQTraceMonInputBase_c::Start();
    start();
    return true;
}

bool KQTraceMonFileReader_c::Stop()
{
    {
        const std::lock_guard lock(m_mutex);
        KQTraceMonInputBase_c::Stop();
    }
    m_stopped.notify_one();
    wait();
    return true;
}

bool KQTraceMonFileReader_c::OpenSource(const KQstr& fileName)
{
    if (fileName.isEmpty())
        return false;
    const bool open = IsFileOpen();
    if (open && fileName == m_strFileName)
        return true;

    const bool resume = open && GetIsReading();
    if (open)
        CloseSource();
    // Without an open file a thread is on its way out: it was started without one, or could not reopen it.
    wait();

    m_strFileName = fileName;
    const bool opened = OpenFile();
    // A file that does not open would only end the thread with a second report of the same failure.
    if (resume && opened)
        Start();
    return opened;
}

/// Opens the file of m_strFileName for reading from its start.
bool KQTraceMonFileReader_c::OpenFile()
{
    // The GUI thread may be asking whether the file is open: it must see it as it was before, or as it is
    // after, and never closed on the way to a new file.
    const std::lock_guard lock(m_mutex);
    m_file.close();
    m_file.setFileName(m_strFileName);
    m_bInsideLine = false;
    m_readTail.clear();
    // Opening or reading a pipe or a device can block for ever, and then so would Stop().
    return QFileInfo(m_strFileName).isFile() && m_file.open(QFile::ReadOnly | QFile::Unbuffered);
}

bool KQTraceMonFileReader_c::CloseSource()
{
    if (isRunning())
        Stop();
    m_file.close();
    return true;
}

bool KQTraceMonFileReader_c::IsFileOpen()
{
    const std::lock_guard lock(m_mutex);
    return m_file.isOpen();
}

bool KQTraceMonFileReader_c::Break()
{
    return !GetIsReading();
}

void KQTraceMonFileReader_c::run()
{
    // The error manager belongs to the GUI thread, so all that an exception can do here is fail the reader.
    bool succeeded = false;
    WithoutThrowing([&] { succeeded = GetTargetWidget() && ThreadLoop(); });
    m_bLoopEnded = true;

    QWidget* target = GetTargetWidget();
    if (!target)
        return;
    WithoutThrowing([&] {
        auto end = std::make_unique<KQTraceMonTransactionEndEvent_c>();
        end->SetStatus(succeeded);
        if (!succeeded)
            end->SetLastError(GetLastError());
        QCoreApplication::postEvent(target, end.release());
    });
}

bool KQTraceMonFileReader_c::ThreadLoop()
{
    if (m_strFileName.isEmpty())
        return false;
    if (!m_file.isOpen())
        return FailToRead();

    std::string piece;
    std::string lastLine;
    while (!Break()) {
        const Look_e look = ReadPiece(piece);
        if (look == eLook_Failed)
            return FailToRead();
        if (look == eLook_Restarted) {
            // The new content owes nothing to the old: its first line is sent even if it repeats the last.
            lastLine.clear();
            continue;
        }
        if (look == eLook_AtEnd) {
            WaitForMore();
            continue;
        }

        PassOn(piece, lastLine);
        // After every piece, whether it was sent or not: this keeps a long file from flooding the GUI thread,
        // and one of repeated lines or of NUL bytes from keeping a core busy.
        msleep(1);
    }
    return true;
}

/// Sends @p piece, unless it is a whole line equal to @p lastLine, which then becomes the line last sent.
void KQTraceMonFileReader_c::PassOn(std::string& piece, std::string& lastLine)
{
    const bool endsLine = piece.back() == '\n';
    const bool isWholeLine = !std::exchange(m_bInsideLine, !endsLine) && endsLine;
    if (isWholeLine && piece == lastLine)
        return;

    // An event takes a C string, which a NUL byte would cut short.
    piece.erase(std::remove(piece.begin(), piece.end(), '\0'), piece.end());
    if (SendEvent(piece.c_str()))
        lastLine = isWholeLine ? std::string_view(piece) : std::string_view();
}

/// Reads the next piece, unless the file has been rewritten since the last look: then the reader starts again
/// at the start of the new content.
KQTraceMonFileReader_c::Look_e KQTraceMonFileReader_c::ReadPiece(std::string& piece)
{
    piece.clear();
    const qint64 size = m_file.size();
    const qint64 start = m_file.pos();
    if (size < start)
        return Restart();
    if (size == start)
        return IsReplaced() ? Reopen() : eLook_AtEnd;

    // The bytes before the read position come first: if they are no longer those read, so is the rest.
    const qint64 tailSize = static_cast<qint64>(m_readTail.size());
    char buffer[checkedTailSize + maxPieceSize + 1];
    if (!m_file.seek(start - tailSize))
        return eLook_Failed;
    const qint64 count = m_file.read(buffer, tailSize + static_cast<qint64>(maxPieceSize) + 1);
    if (count < 0)
        return eLook_Failed;
    if (count < tailSize || std::memcmp(buffer, m_readTail.data(), m_readTail.size()) != 0)
        return Restart();

    const std::string_view ahead(buffer + tailSize, static_cast<size_t>(count - tailSize));
    // The file may have shrunk since its size was taken; the next look will see how.
    if (ahead.empty())
        return eLook_AtEnd;
    piece.assign(ahead.substr(0, FirstPieceSize(ahead)));
    const std::string_view read(buffer, m_readTail.size() + piece.size());
    m_readTail.assign(read.substr(read.size() - std::min(read.size(), checkedTailSize)));
    return m_file.seek(start + static_cast<qint64>(piece.size())) ? eLook_Piece : eLook_Failed;
}

/// Reads the file again from its start: it was truncated or written over.
KQTraceMonFileReader_c::Look_e KQTraceMonFileReader_c::Restart()
{
    m_bInsideLine = false;
    m_readTail.clear();
    return m_file.seek(0) ? eLook_Restarted : eLook_Failed;
}

/// Whether another file has taken the name of the one being read, as when a program writes a new file and
/// renames it over the old one. A name that leads nowhere leaves the file that is open.
bool KQTraceMonFileReader_c::IsReplaced() const
{
    struct stat named = {}, open = {};
    return ::stat(QFile::encodeName(m_strFileName).constData(), &named) == 0 && S_ISREG(named.st_mode)
           && ::fstat(m_file.handle(), &open) == 0 && !IsSameFile(named, open);
}

KQTraceMonFileReader_c::Look_e KQTraceMonFileReader_c::Reopen()
{
    return OpenFile() ? eLook_Restarted : eLook_Failed;
}

void KQTraceMonFileReader_c::WaitForMore()
{
    std::unique_lock lock(m_mutex);
    m_stopped.wait_for(lock, pollInterval, [this] { return Break(); });
}

bool KQTraceMonFileReader_c::FailToRead()
{
    SetLastError(QObject::tr("Error: Unable to read from input file '%1'", "KQTraceMonFileReader_c")
                     .arg(m_strFileName));
    return false;
}

bool KQTraceMonFileReader_c::SendEvent(const char* text)
{
    QWidget* target = GetTargetWidget();
    if (!target || !text || !*text)
        return false;

    QCoreApplication::postEvent(target, CreateEvent(text).release());
    return true;
}
