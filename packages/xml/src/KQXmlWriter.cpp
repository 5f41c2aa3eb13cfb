#include "KQXmlWriter.h"

#include "KQXmlGuard.h"
#include "KQXmlReader.h"
#include "KQXmlSyntax.h"

#include <QBuffer>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <optional>

namespace {

const QString g_strXmlNamespace = QStringLiteral("http://www.w3.org/XML/1998/namespace");
const QString g_strXmlnsNamespace = QStringLiteral("http://www.w3.org/2000/xmlns/");

/// What the reader hears of a document: elements with their namespaces and attributes, text and
/// processing instructions, each as a list of texts.
using Events = QList<QStringList>;

/// Writes down what the reader hears, as the writer foresees it.
class Recorder_c : public QXmlDefaultHandler
{
public:
    Events m_events;

private:
    bool startElement(const QString& uri, const QString& localName, const QString& qName,
                      const QXmlAttributes& atts) override
    {
        m_events.append({"<", uri, localName, qName});
        for (int index = 0; index < atts.count(); ++index)
            m_events.append(
                {"@", atts.uri(index), atts.localName(index), atts.qName(index), atts.value(index)});
        return true;
    }
    bool endElement(const QString&, const QString&, const QString& qName) override
    {
        m_events.append({"/", qName});
        return true;
    }
    bool characters(const QString& text) override
    {
        if (!m_events.isEmpty() && m_events.last().first() == u"t")
            m_events.last()[1] += text;
        else
            m_events.append({"t", text});
        return true;
    }
    bool processingInstruction(const QString& target, const QString& data) override
    {
        // The declaration that every written document begins with.
        if (target != u"xml")
            m_events.append({"?", target, data});
        return true;
    }
};

/// The namespaces that prefixes stand for in one element; the empty prefix stands for the default one.
using Bindings = QMap<QString, QString>;

/// Turns a document into UTF-8. QDomDocument's own output will not do: it adds line feeds around comments and
/// processing instructions, keeps a declaration of another encoding, escapes nothing in CDATA sections, drops
/// the internal subset of the document type, and writes names that are none.
class Serialiser_c
{
public:
    /// Gives nothing if the document has no faithful text form.
    static std::optional<QByteArray> Serialise(const QDomDocument& document)
    {
        Serialiser_c serialiser;
        if (!serialiser.WriteDocument(document) || !serialiser.IsWellFormed() || !serialiser.ReadsBack())
            return std::nullopt;
        return serialiser.m_bytes;
    }

private:
    /// An attribute as it is written.
    struct Attribute_t
    {
        QString qName;
        QString value;
        /// The namespace that the reader will find, whatever the prefix stands for.
        QString uri;
        QString localName;
    };

    /// Whether Qt's other parser takes the document too, which keeps the older rules for names as many
    /// parsers do. It takes no "&" in a system identifier, though XML does, so it sees the document type with
    /// a plain one.
    bool IsWellFormed() const
    {
        QByteArray bytes = m_bytes;
        if (!m_strDoctype.isEmpty())
            bytes.replace(m_strDoctype.toUtf8(), m_strPlainDoctype.toUtf8());
        QXmlStreamReader reader(bytes);
        while (!reader.atEnd())
            reader.readNext();
        return !reader.hasError();
    }

    /// Whether the package's own reader hears what the document holds.
    bool ReadsBack() const
    {
        QByteArray bytes = m_bytes;
        QBuffer buffer(&bytes);
        Recorder_c recorder;
        QXmlSimpleReader settings;
        settings.setContentHandler(&recorder);
        if (!KQXmlGuard_c(settings, buffer).Parse())
            return false;
        // The text of an entity is the document type's business, and not known here.
        const auto withoutText = [](Events events) {
            events.removeIf([](const QStringList& event) { return event.first() == u"t"; });
            return events;
        };
        return m_bOpaqueText ? withoutText(recorder.m_events) == withoutText(m_expected)
                             : recorder.m_events == m_expected;
    }

    bool WriteDocument(const QDomDocument& document)
    {
        const QDomDocumentType doctype = document.doctype();
        // A document without a document type has one without a name.
        if (!doctype.isNull() && !doctype.name().isEmpty()) {
            if (!IsWritable(doctype))
                return false;
            m_strDoctype = Doctype(doctype, doctype.systemId());
            m_strPlainDoctype = Doctype(doctype, doctype.systemId().isEmpty() ? QString() : "plain");
        }
        m_writer.writeStartDocument();
        m_writer.writeDTD('\n' + m_strDoctype);
        const bool written = WriteChildren(document, {}, 0);
        m_writer.writeEndDocument();
        return written && !m_writer.hasError();
    }

    /// A system identifier may hold anything but both kinds of quote.
    static bool IsWritable(const QDomDocumentType& doctype)
    {
        const QString publicId = doctype.publicId();
        const QString systemId = doctype.systemId();
        return KQXmlSyntax_c::IsQName(doctype.name()) && KQXmlSyntax_c::IsPublicId(publicId)
               && KQXmlSyntax_c::IsText(systemId) && KQXmlSyntax_c::IsText(doctype.internalSubset())
               && !(systemId.contains(u'\'') && systemId.contains(u'"'))
               && (publicId.isEmpty() || !systemId.isEmpty());
    }

    /// The document type as text, with @p systemId.
    static QString Doctype(const QDomDocumentType& doctype, const QString& systemId)
    {
        const auto quoted = [](const QString& text) {
            return text.contains(u'\'') ? '"' + text + '"' : '\'' + text + '\'';
        };
        QString text = "<!DOCTYPE " + doctype.name();
        if (!doctype.publicId().isEmpty())
            text += " PUBLIC " + quoted(doctype.publicId()) + ' ' + quoted(systemId);
        else if (!systemId.isEmpty())
            text += " SYSTEM " + quoted(systemId);
        if (!doctype.internalSubset().isEmpty())
            text += " [" + doctype.internalSubset() + ']';
        return text + ">\n";
    }

    bool WriteChildren(const QDomNode& parent, const Bindings& scope, int depth)
    {
        for (QDomNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (!(child.isElement() ? WriteElement(child.toElement(), scope, depth + 1)
                                    : WriteLeaf(child, depth)))
                return false;
        }
        return true;
    }

    bool WriteElement(const QDomElement& element, Bindings scope, int depth)
    {
        Bindings declarations;
        QList<Attribute_t> attributes;
        if (depth > KQXmlReader_c::m_numMaxDepth || !Declarations(element, declarations)
            || !BindElement(element, scope, declarations)
            || !Attributes(element, scope, declarations, attributes))
            return false;

        for (auto binding = declarations.cbegin(); binding != declarations.cend(); ++binding)
            scope[binding.key()] = binding.value();
        const std::optional<QString> uri = Resolve(element, scope);
        if (!uri)
            return false;
        const QString qName = QualifiedName(element);
        m_writer.writeStartElement(qName);
        m_expected.append({"<", *uri, KQXmlSyntax_c::LocalName(qName), qName});
        // Declarations go first: the SAX parser resolves an attribute's prefix as soon as it meets it.
        for (auto binding = declarations.cbegin(); binding != declarations.cend(); ++binding)
            m_writer.writeAttribute(binding.key().isEmpty() ? "xmlns" : "xmlns:" + binding.key(),
                                    binding.value());
        for (const Attribute_t& attribute : attributes) {
            m_writer.writeAttribute(attribute.qName, attribute.value);
            m_expected.append({"@", attribute.uri, attribute.localName, attribute.qName, attribute.value});
        }
        const bool written = WriteChildren(element, scope, depth);
        m_writer.writeEndElement();
        m_expected.append({"/", qName});
        return written;
    }

    /// The declarations that the element holds as attributes of its own. The namespaces of XML itself and of
    /// declarations are fixed, and an empty namespace cannot be bound to a prefix.
    static bool Declarations(const QDomElement& element, Bindings& declarations)
    {
        for (const QDomAttr& node : SortedAttributes(element)) {
            if (!IsDeclaration(node))
                continue;
            const QString name = node.nodeName();
            const QString prefix = name.mid(6);
            const QString uri = node.value();
            if (!IsDeclarationName(name) || !KQXmlSyntax_c::IsText(uri)
                || (name.size() > 5 && (!KQXmlSyntax_c::IsNCName(prefix) || uri.isEmpty())))
                return false;
            if (prefix == u"xmlns" || uri == g_strXmlnsNamespace
                || (prefix == u"xml") != (uri == g_strXmlNamespace))
                return false;
            declarations[prefix] = uri;
        }
        return true;
    }

    static bool IsDeclarationName(const QString& name)
    {
        return name == u"xmlns" || name.startsWith(u"xmlns:");
    }

    /// Whether the attribute declares a namespace rather than being one that the reader hears.
    static bool IsDeclaration(const QDomAttr& node)
    {
        return node.namespaceURI() == g_strXmlnsNamespace
               || (node.namespaceURI().isNull() && IsDeclarationName(node.nodeName()));
    }

    /// In the order of their names, so that a document always gives the same bytes and the same new prefixes.
    static QList<QDomAttr> SortedAttributes(const QDomElement& element)
    {
        QList<QDomAttr> attributes;
        const QDomNamedNodeMap nodes = element.attributes();
        for (int index = 0; index < nodes.count(); ++index)
            attributes.append(nodes.item(index).toAttr());
        std::sort(attributes.begin(), attributes.end(), [](const QDomAttr& one, const QDomAttr& other) {
            return one.nodeName() < other.nodeName();
        });
        return attributes;
    }

    /// Declares the element's own namespace where the scope lacks it. A declaration of the element's that
    /// says otherwise is a contradiction.
    static bool BindElement(const QDomElement& element, const Bindings& scope, Bindings& declarations)
    {
        if (element.namespaceURI().isNull())
            return true;
        const QString prefix = element.prefix();
        const QString uri = element.namespaceURI();
        // The namespaces of XML itself and of declarations are for attributes only.
        if (prefix == u"xml" || prefix == u"xmlns" || uri == g_strXmlNamespace || uri == g_strXmlnsNamespace
            || !KQXmlSyntax_c::IsText(uri))
            return false;
        if (declarations.contains(prefix))
            return declarations.value(prefix) == uri;
        if (!prefix.isEmpty() && uri.isEmpty())
            return false;
        if (scope.value(prefix) != uri)
            declarations[prefix] = uri;
        return true;
    }

    /// The element's other attributes. One in a namespace whose prefix stands for another gets a prefix that
    /// stands for its own, a new one if need be.
    static bool Attributes(const QDomElement& element, const Bindings& scope, Bindings& declarations,
                           QList<Attribute_t>& attributes)
    {
        const auto bound = [&](const QString& prefix) {
            if (prefix == u"xml")
                return g_strXmlNamespace;
            return declarations.contains(prefix) ? declarations.value(prefix) : scope.value(prefix);
        };
        // The prefixes that the names of the element and of attributes without a namespace rely on.
        QStringList taken = {KQXmlSyntax_c::Prefix(QualifiedName(element))};
        const QList<QDomAttr> nodes = SortedAttributes(element);
        for (const QDomAttr& node : nodes) {
            if (node.namespaceURI().isNull())
                taken.append(KQXmlSyntax_c::Prefix(node.nodeName()));
        }

        for (const QDomAttr& node : nodes) {
            if (IsDeclaration(node))
                continue;
            Attribute_t attribute{QualifiedName(node), node.value(), QString(), QString()};
            if (!KQXmlSyntax_c::IsQName(attribute.qName) || !KQXmlSyntax_c::IsText(attribute.value))
                return false;
            const QString uri = node.namespaceURI();
            if (!KQXmlSyntax_c::IsText(uri))
                return false;
            if (!uri.isEmpty()) {
                QString prefix = uri == g_strXmlNamespace ? "xml" : node.prefix();
                // An attribute without a prefix is in no namespace, and the prefixes of XML are fixed.
                const bool isUsable =
                    !prefix.isEmpty() && prefix != u"xmlns" && (prefix != u"xml" || uri == g_strXmlNamespace);
                if (!isUsable || bound(prefix) != uri) {
                    if (!isUsable || taken.contains(prefix) || declarations.contains(prefix))
                        prefix = PrefixFor(uri, scope, declarations, taken);
                    if (bound(prefix) != uri)
                        declarations[prefix] = uri;
                }
                taken.append(prefix);
                attribute.qName = prefix + ':' + node.localName();
            }
            attribute.localName = KQXmlSyntax_c::LocalName(attribute.qName);
            const QString prefix = KQXmlSyntax_c::Prefix(attribute.qName);
            attribute.uri = prefix.isEmpty()   ? QString()
                            : prefix == u"xml" ? g_strXmlNamespace
                                               : bound(prefix);
            if (!prefix.isEmpty() && attribute.uri.isEmpty())
                return false;
            attributes.append(attribute);
        }
        // Sorted, so that a document always gives the same bytes.
        std::sort(attributes.begin(), attributes.end(),
                  [](const Attribute_t& one, const Attribute_t& other) { return one.qName < other.qName; });
        return true;
    }

    /// A prefix that stands for @p uri already, or a new one.
    static QString PrefixFor(const QString& uri, const Bindings& scope, const Bindings& declarations,
                             const QStringList& taken)
    {
        for (const Bindings* bindings : {&declarations, &scope}) {
            for (auto binding = bindings->cbegin(); binding != bindings->cend(); ++binding) {
                const bool shadowed = bindings == &scope && declarations.contains(binding.key());
                if (binding.value() == uri && !binding.key().isEmpty() && !shadowed)
                    return binding.key();
            }
        }
        for (int number = 1;; ++number) {
            const QString prefix = "ns" + QString::number(number);
            if (!scope.contains(prefix) && !declarations.contains(prefix) && !taken.contains(prefix))
                return prefix;
        }
    }

    /// The name as written: a node in a namespace is named by its prefix and local name.
    static QString QualifiedName(const QDomNode& node)
    {
        if (node.namespaceURI().isNull() || node.localName().isEmpty())
            return node.nodeName();
        // A local name with a colon in it would read back with a prefix that the node does not have.
        if (!KQXmlSyntax_c::IsNCName(node.localName()))
            return QString();
        return node.prefix().isEmpty() ? node.localName() : node.prefix() + ':' + node.localName();
    }

    /// The namespace in which the reader will find the element, or nothing if its name is none.
    static std::optional<QString> Resolve(const QDomElement& element, const Bindings& scope)
    {
        const QString qName = QualifiedName(element);
        const QString prefix = KQXmlSyntax_c::Prefix(qName);
        if (!KQXmlSyntax_c::IsQName(qName) || (!prefix.isEmpty() && !scope.contains(prefix)))
            return std::nullopt;
        return scope.value(prefix);
    }

    bool WriteLeaf(const QDomNode& node, int depth)
    {
        const QString value = node.nodeValue();
        // The reader takes characters that XML does not have, so they are refused here.
        if (!KQXmlSyntax_c::IsText(value))
            return false;
        if (node.isCDATASection() && !value.contains(u'\r')) {
            m_writer.writeCDATA(value);
            ExpectText(value, depth);
        } else if (node.isText()) {
            WriteText(value);
            ExpectText(value, depth);
        } else if (node.isEntityReference()) {
            // The reader skips an entity that is not declared, but other parsers refuse it.
            const QStringList predefined = {"amp", "lt", "gt", "quot", "apos"};
            if (!predefined.contains(node.nodeName())
                && !node.ownerDocument().doctype().entities().contains(node.nodeName()))
                return false;
            m_writer.writeEntityReference(node.nodeName());
            m_bOpaqueText = true;
        } else if (node.isComment()) {
            if (value.contains(u"--") || value.endsWith(u'-'))
                return false;
            m_writer.writeComment(value);
        } else if (node.isProcessingInstruction() && node.nodeName() != u"xml") {
            // White space after the target only separates it from the data.
            if (!KQXmlSyntax_c::IsNCName(node.nodeName())
                || node.nodeName().compare(u"xml", Qt::CaseInsensitive) == 0 || value.contains(u"?>")
                || (!value.isEmpty() && KQXmlSyntax_c::IsSpace(value.front())))
                return false;
            m_writer.writeProcessingInstruction(node.nodeName(), value);
            m_expected.append({"?", node.nodeName(), value});
        }
        return true;
    }

    /// Text outside the root element is not heard, and may only be white space.
    void ExpectText(const QString& text, int depth)
    {
        if (depth == 0 || text.isEmpty())
            return;
        if (!m_expected.isEmpty() && m_expected.last().first() == u"t")
            m_expected.last()[1] += text;
        else
            m_expected.append({"t", text});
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
    Events m_expected;
    QString m_strDoctype;
    QString m_strPlainDoctype;
    /// Whether the document refers to entities, whose text only the reader knows.
    bool m_bOpaqueText = false;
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
