/*
 * Creates a fresh reader or writer for each call, so no file name, handler or document carries
 * over to the next.
 */
#include "KQXml.h"

#include "KQXmlReader.h"
#include "KQXmlWriter.h"

#include <QFileInfo>

KQ_DEFINE_CLASS_IDENTITY(KQXml_c)

const KQErr_KQXml_FileInvalid_c KQXml_c::m_errFileInvalid;

bool KQXml_c::Init()
{
    return true;
}

bool KQXml_c::CanRead(const KQstr& file)
{
    return KQXmlReader_c(file, nullptr).CanRead();
}

bool KQXml_c::Read(const KQstr& file, KQSaxParserIFace_c* handler)
{
    return KQXmlReader_c(file, handler).Read();
}

bool KQXml_c::CanWrite(const KQstr& file)
{
    // Asks about the file itself, so a missing one gives false even in a writable folder.
    return QFileInfo(file).isWritable();
}

bool KQXml_c::Write(const KQstr& file, QDomDocument document)
{
    return KQXmlWriter_c(file, document).Write();
}
