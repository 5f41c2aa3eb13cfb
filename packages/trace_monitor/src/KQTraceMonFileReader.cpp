#include "KQTraceMonFileReader.h"

#include <KQErrSite.h>

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <string_view>

namespace {

constexpr size_t maxPieceSize = 1023;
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
        const std::lock_guard lock(m_stopMutex);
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
    if (m_file.isOpen() && fileName == m_strFileName)
        return true;

    const bool resume = m_file.isOpen() && GetIsReading();
    if (m_file.isOpen())
        CloseSource();
    // A thread that was started without a file is on its way out.
    wait();

    m_strFileName = fileName;
    m_bInsideLine = false;
    m_file.setFileName(fileName);
    // Opening or reading a pipe or a device can block for ever, and then so would Stop().
    const bool opened = QFileInfo(fileName).isFile() && m_file.open(QFile::ReadOnly | QFile::Unbuffered);
    if (resume)
        Start();
    return opened;
}

bool KQTraceMonFileReader_c::CloseSource()
{
    if (isRunning())
        Stop();
    m_file.close();
    return true;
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
        if (!ReadPiece(piece))
            return FailToRead();
        if (piece.empty()) {
            WaitForMore();
            continue;
        }

        const bool endsLine = piece.back() == '\n';
        const bool isWholeLine = !std::exchange(m_bInsideLine, !endsLine) && endsLine;
        if (isWholeLine && piece == lastLine)
            continue;

        // An event takes a C string, which a NUL byte would cut short.
        piece.erase(std::remove(piece.begin(), piece.end(), '\0'), piece.end());
        if (SendEvent(piece.c_str()))
            lastLine = isWholeLine ? std::string_view(piece) : std::string_view();
    }
    return true;
}

/// Gives false for a read error, and an empty piece at the end of the file.
bool KQTraceMonFileReader_c::ReadPiece(std::string& piece)
{
    piece.clear();
    const qint64 size = m_file.size();
    const qint64 start = m_file.pos();
    if (size < start) {
        m_bInsideLine = false;
        return m_file.seek(0);
    }
    if (size == start)
        return true;

    char ahead[maxPieceSize + 1];
    const qint64 count = m_file.read(ahead, sizeof ahead);
    if (count < 0)
        return false;
    piece.assign(ahead, FirstPieceSize({ahead, static_cast<size_t>(count)}));
    return m_file.seek(start + static_cast<qint64>(piece.size()));
}

void KQTraceMonFileReader_c::WaitForMore()
{
    std::unique_lock lock(m_stopMutex);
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
    // Keeps a long file from flooding the GUI thread.
    msleep(1);
    return true;
}
