#include "KQXmlReader.h"

#include "KQXmlGuard.h"

#include <KQAppHarness.h>
#include <KQFile.h>

#include <QFile>

namespace {

/// Logs why @p file was not read: the reason, and where it was found if the parser has begun.
void LogNotRead(const QString& file, const QString& reason, int line = 0, int column = 0)
{
    const QString place = line > 0 ? QString(", at line %1, column %2").arg(line).arg(column) : QString();
    g_AppLoggerLogWarningMsg(QString("The XML file '%1' was not read: %2%3.").arg(file, reason, place));
}

/// Tells the log and @p errorHandler, if there is one, why @p file cannot be read, and gives false. The error
/// handler hears line 0, column 0, since nothing was read.
bool RefuseToOpen(const QString& file, const QString& reason, QXmlErrorHandler* errorHandler)
{
    LogNotRead(file, reason);
    if (errorHandler)
        errorHandler->fatalError(QXmlParseException(reason, 0, 0, {}, file));
    return false;
}

} // namespace

KQ_DEFINE_CLASS_IDENTITY(KQXmlReader_c)

KQXmlReader_c::KQXmlReader_c(const KQstr& file, KQSaxParserIFace_c* handler)
    : m_strFile(file), m_pHandler(handler)
{
}

bool KQXmlReader_c::SetFile(const KQstr& file)
{
    m_strFile = file;
    return true;
}

bool KQXmlReader_c::SetParser(KQSaxParserIFace_c* handler)
{
    m_pHandler = handler;
    return true;
}

bool KQXmlReader_c::CanRead()
{
    return KQFile_c::WhyNotReadableFile(m_strFile).isEmpty();
}

bool KQXmlReader_c::Read()
{
    setContentHandler(m_pHandler);
    // From here on nothing of the reader is touched, since a handler may delete it.
    const KQstr fileName = m_strFile;
    // Opening a FIFO would wait for a writer, and what is not a regular file would read as an empty one.
    const KQstr whyNot = KQFile_c::WhyNotReadableFile(fileName);
    if (!whyNot.isEmpty())
        return RefuseToOpen(fileName, "it cannot be read: " + whyNot, errorHandler());
    QFile file(fileName);
    KQXmlGuard_c guard(*this, file);
    const bool parsed = guard.Parse();
    const QString refusal = guard.Refusal();
    if (!refusal.isEmpty())
        LogNotRead(fileName, refusal, guard.Line(), guard.Column());
    return parsed;
}
