/*
 * Gives trace displays their line-by-line handling of input blocks and an optional copy of the
 * lines in a file. SetOutputFile has to name the file before SetWriteToFile(true) can open it, and
 * CopyToOutputFile writes only while writing is on and the file is open.
 */
#include "KQTraceMonDisplayBase.h"

#include <KQErrSite.h>

#include <QPointer>

KQ_DEFINE_CLASS_IDENTITY(KQTraceMonDisplayBase_c)

KQTraceMonDisplayBase_c::KQTraceMonDisplayBase_c(QWidget* parent, const char* name) : QWidget(parent)
{
    setObjectName(KQstr(name));
}

bool KQTraceMonDisplayBase_c::SetWriteToFile(bool on)
{
    m_bWriteToFile = on;
    // Lets the next write failure be reported again, since CopyToOutputFile reports only the first
    // one.
    m_bWriteFailed = false;
    // Switching off leaves the file open, so switching on again continues after the earlier
    // output. Opening a closed file with WriteOnly empties it.
    if (!on || m_outputFile.isOpen())
        return true;
    return !m_strOutputFile.isEmpty() && m_outputFile.open(QFile::WriteOnly | QFile::Unbuffered);
}

bool KQTraceMonDisplayBase_c::SetOutputFile(const KQstr& fileName)
{
    if (fileName == m_strOutputFile)
        return true;
    m_strOutputFile = fileName;
    // A QFile has to be closed before it gets another name. The new file is not opened until the
    // next SetWriteToFile(true).
    m_outputFile.close();
    m_outputFile.setFileName(fileName);
    return true;
}

bool KQTraceMonDisplayBase_c::UnsetOutputFile()
{
    return SetOutputFile({});
}

bool KQTraceMonDisplayBase_c::SetFilterState(const KQstr&, bool)
{
    return true;
}

bool KQTraceMonDisplayBase_c::ProcessInputBlock(const std::vector<std::string>& lines)
{
    // A line may make the display delete itself.
    const QPointer<QWidget> alive(this);
    bool succeeded = true;
    for (const std::string& line : lines) {
        // A failed line does not stop the rest: if the second of three fails, the third is still
        // processed and the result is false.
        succeeded &= Guarded(KQ_SITE, KQErrBase_c::eOutcome_RecordOnly, [&] { return ProcessInput(line); });
        if (!alive)
            return false;
    }
    return succeeded;
}

bool KQTraceMonDisplayBase_c::CopyToOutputFile(const std::string& line, const KQErrSite_c& site)
{
    if (!m_bWriteToFile || !m_outputFile.isOpen())
        return true;
    const auto size = static_cast<qint64>(line.size());
    if (m_outputFile.write(line.data(), size) == size)
        return true;

    // Set first: raising logs the error, and the log may be one of the things that this display shows.
    if (!std::exchange(m_bWriteFailed, true)) {
        site.Raise(g_errCmn_FileCannotWrite, KQErrBase_c::eOutcome_Report,
                   tr("Unable to write to file '%1': %2").arg(m_strOutputFile, m_outputFile.errorString()));
    }
    return false;
}
