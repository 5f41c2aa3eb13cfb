#include "KQXmlWriter.h"

#include "KQXmlReader.h"

#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <optional>

namespace {

/// Turns a document into UTF-8. QDomDocument's own output will not do: it adds line feeds around comments and
/// processing instructions, keeps a declaration of another encoding, and escapes nothing in CDATA sections.
class Serialiser_c
{
public:
    /// Gives nothing if the document has no faithful text form.
    static std::optional<QByteArray> Serialise(const QDomDocument& document)
    {
        Serialiser_c serialiser;
        if (!serialiser.WriteDocument(document) || !IsWellFormed(serialiser.m_bytes))
            return std::nullopt;
        return serialiser.m_bytes;
    }

private:
    /// Attribute values by name. Sorted, so that a document always gives the same bytes.
    using Attributes = QMap<QString, QString>;

    /// The DOM takes any name and any character, so only a parser can tell.
    static bool IsWellFormed(const QByteArray& bytes)
    {
        QXmlStreamReader reader(bytes);
        reader.setNamespaceProcessing(false);
        while (!reader.atEnd())
            reader.readNext();
        return !reader.hasError();
    }

    /// The element's attributes, and those declarations of its namespaces that are not in @p declared yet.
    static Attributes CollectAttributes(const QDomNode& element, const Attributes& declared)
    {
        Attributes attributes;
        const auto declare = [&](const QDomNode& node) {
            const QString name = node.prefix().isEmpty() ? "xmlns" : "xmlns:" + node.prefix();
            if (!node.namespaceURI().isNull() && declared.value(name) != node.namespaceURI())
                attributes[name] = node.namespaceURI();
        };

        declare(element);
        const QDomNamedNodeMap nodes = element.attributes();
        for (int index = 0; index < nodes.count(); ++index) {
            const QDomNode node = nodes.item(index);
            attributes[node.nodeName()] = node.nodeValue();
            if (!node.prefix().isEmpty() && node.prefix() != u"xmlns")
                declare(node);
        }
        return attributes;
    }

    bool WriteDocument(const QDomDocument& document)
    {
        m_writer.writeStartDocument();
        QString doctype;
        QTextStream stream(&doctype);
        document.doctype().save(stream, 0);
        m_writer.writeDTD('\n' + doctype);
        const bool written = WriteChildren(document, {}, 0);
        m_writer.writeEndDocument();
        return written && !m_writer.hasError();
    }

    bool WriteChildren(const QDomNode& parent, const Attributes& declared, int depth)
    {
        for (QDomNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (!(child.isElement() ? WriteElement(child, declared, depth + 1) : WriteLeaf(child)))
                return false;
        }
        return true;
    }

    bool WriteElement(const QDomNode& element, Attributes declared, int depth)
    {
        if (depth > KQXmlReader_c::m_numMaxDepth)
            return false;
        m_writer.writeStartElement(element.nodeName());
        const Attributes attributes = CollectAttributes(element, declared);
        // Declarations go first: the SAX parser resolves an attribute's prefix as soon as it meets it.
        for (const auto& [name, value] : attributes.asKeyValueRange()) {
            if (name.startsWith(u"xmlns")) {
                m_writer.writeAttribute(name, value);
                declared[name] = value;
            }
        }
        for (const auto& [name, value] : attributes.asKeyValueRange()) {
            if (!name.startsWith(u"xmlns"))
                m_writer.writeAttribute(name, value);
        }
        const bool written = WriteChildren(element, declared, depth);
        m_writer.writeEndElement();
        return written;
    }

    bool WriteLeaf(const QDomNode& node)
    {
        const QString value = node.nodeValue();
        if (node.isCDATASection() && !value.contains(u'\r')) {
            m_writer.writeCDATA(value);
        } else if (node.isText()) {
            WriteText(value);
        } else if (node.isEntityReference()) {
            m_writer.writeEntityReference(node.nodeName());
        } else if (node.isComment()) {
            if (value.contains(u"--") || value.endsWith(u'-'))
                return false;
            m_writer.writeComment(value);
        } else if (node.isProcessingInstruction() && node.nodeName() != u"xml") {
            if (value.contains(u"?>"))
                return false;
            m_writer.writeProcessingInstruction(node.nodeName(), value);
        }
        return true;
    }

    /// A parser reads a literal carriage return as a line feed.
    void WriteText(const QString& text)
    {
        const QStringList pieces = text.split(u'\r');
        m_writer.writeCharacters(pieces.first());
        for (const QString& piece : pieces.sliced(1)) {
            m_writer.writeEntityReference("#13");
            m_writer.writeCharacters(piece);
        }
    }

    QByteArray m_bytes;
    QXmlStreamWriter m_writer{&m_bytes};
};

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
    if (document.documentElement().isNull())
        return false;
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
    return directory.isDir() && directory.isWritable();
}

bool KQXmlWriter_c::Write()
{
    if (!CanWrite())
        return false;
    const std::optional<QByteArray> bytes = Serialiser_c::Serialise(m_document);
    QSaveFile file(m_strFile);
    return bytes && file.open(QIODevice::WriteOnly) && file.write(*bytes) == bytes->size() && file.commit();
}
