/*
 * Writes a DOM document to a file in stages: the target is checked, the document is serialised in
 * memory, the text is checked to read back, and the file is then replaced. The first stage that
 * fails ends the write, logs one warning and gives false, so the old file stays until the last
 * stage.
 */
#include "KQXmlWriter.h"

#include "KQXmlReadBack.h"
#include "KQXmlSerialiser.h"

#include <KQAppHarness.h>

#include <QFileInfo>
#include <QSaveFile>

namespace {

/// Logs why @p file was not written, and gives false.
bool Refused(const QString& file, QString reason)
{
    // Qt's messages end in a full stop of their own.
    if (reason.endsWith(u'.'))
        reason.chop(1);
    // Both values go in by one call of arg, so a "%1" or "%2" within a file name is left as it is.
    g_AppLoggerLogWarningMsg(QString("The XML file '%1' was not written: %2.").arg(file, reason));
    return false;
}

bool Refused(const QString& file, const KQXmlRefusal_t& refusal)
{
    return Refused(file, QString("at %1, %2").arg(refusal.node, refusal.rule));
}

/// Replaces the file only once the whole of it is written.
bool Save(const QString& name, const QByteArray& bytes)
{
    QSaveFile file(name);
    // Without a successful commit, QSaveFile drops its temporary file and the target keeps its
    // content.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Refused(name, file.errorString());
    return true;
}

} // namespace

KQ_DEFINE_CLASS_IDENTITY(KQXmlWriter_c)

KQXmlWriter_c::KQXmlWriter_c(const KQstr& file, const QDomDocument& document)
    : m_strFile(file), m_document(document)
{
}

bool KQXmlWriter_c::SetOutputFile(const KQstr& file)
{
    if (file.isEmpty())
        return false;
    m_strFile = file;
    return true;
}

bool KQXmlWriter_c::SetInputDocument(const QDomDocument& document)
{
    // A document without a root is refused before the assignment, so the one set earlier stays in
    // place.
    if (document.documentElement().isNull())
        return Refused(m_strFile, KQXmlRefusal_t{"/", "the document has no root element"});
    m_document = document;
    return true;
}

bool KQXmlWriter_c::CanWrite()
{
    const QFileInfo file(m_strFile);
    if (m_strFile.isEmpty() || (file.exists() && !(file.isFile() && file.isWritable())))
        return false;
    // The new file is built beside the old one.
    const QFileInfo directory(QFileInfo(file.exists() ? file.canonicalFilePath() : m_strFile).absolutePath());
    // For an existing target the canonical path is used, so a symbolic link is judged by the
    // directory of the file it leads to.
    return directory.isDir() && directory.isWritable();
}

bool KQXmlWriter_c::Write()
{
    if (!CanWrite())
        return Refused(m_strFile, "it cannot be created or replaced");
    KQXmlSerialiser_c serialiser;
    if (!serialiser.Serialise(m_document))
        return Refused(m_strFile, serialiser.Refusal());
    if (const std::optional<KQXmlRefusal_t> refusal = KQXmlCheckReadBack(serialiser.Text()))
        return Refused(m_strFile, *refusal);
    return Save(m_strFile, serialiser.Text().bytes);
}
