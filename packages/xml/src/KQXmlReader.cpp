#include "KQXmlReader.h"

#include "KQXmlGuard.h"

#include <KQAppHarness.h>

#include <QFile>
#include <QFileInfo>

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
    return QFileInfo(m_strFile).isReadable();
}

bool KQXmlReader_c::Read()
{
    setContentHandler(m_pHandler);
    // From here on nothing of the reader is touched, since a handler may delete it.
    const KQstr fileName = m_strFile;
    QFile file(fileName);
    KQXmlGuard_c guard(*this, file);
    const bool parsed = guard.Parse();
    const QString refusal = guard.Refusal();
    if (!refusal.isEmpty())
        g_AppLoggerLogWarningMsg(QString("The XML file '%1' was not read: %2, at line %3, column %4.")
                                     .arg(fileName, refusal)
                                     .arg(guard.Line())
                                     .arg(guard.Column()));
    return parsed;
}
