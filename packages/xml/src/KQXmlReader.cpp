#include "KQXmlReader.h"

#include "KQXmlGuard.h"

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
    QFile file(m_strFile);
    setContentHandler(m_pHandler);
    return KQXmlGuard_c(*this, file).Parse();
}
