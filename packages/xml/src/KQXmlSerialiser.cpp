#include "KQXmlSerialiser.h"

#include "KQXmlReader.h"
#include "KQXmlSyntax.h"

#include <algorithm>

namespace {

const QString g_strXmlNamespace = QStringLiteral("http://www.w3.org/XML/1998/namespace");
const QString g_strXmlnsNamespace = QStringLiteral("http://www.w3.org/2000/xmlns/");
const QString g_strBadName = QStringLiteral("its name is not one that XML allows");
const QString g_strBadCharacter = QStringLiteral("it holds a character that XML does not allow");

bool IsDeclarationName(const QString& name)
{
    return name == u"xmlns" || name.startsWith(u"xmlns:");
}

/// Whether the attribute declares a namespace rather than being one that the reader hears.
bool IsDeclaration(const QDomAttr& node)
{
    return node.namespaceURI() == g_strXmlnsNamespace
           || (node.namespaceURI().isNull() && IsDeclarationName(node.nodeName()));
}

/// In the order of their names, so that a document always gives the same bytes and the same new prefixes.
QList<QDomAttr> SortedAttributes(const QDomElement& element)
{
    QList<QDomAttr> attributes;
    const QDomNamedNodeMap nodes = element.attributes();
    for (int index = 0; index < nodes.count(); ++index)
        attributes.append(nodes.item(index).toAttr());
    std::sort(attributes.begin(), attributes.end(),
              [](const QDomAttr& one, const QDomAttr& other) { return one.nodeName() < other.nodeName(); });
    return attributes;
}

/// The name as written: a node in a namespace is named by its prefix and local name. A local name with a
/// colon in it would read back with a prefix that the node does not have, so it gives no name.
QString QualifiedName(const QDomNode& node)
{
    if (node.namespaceURI().isNull() || node.localName().isEmpty())
        return node.nodeName();
    if (!KQXmlSyntax_c::IsNCName(node.localName()))
        return QString();
    return node.prefix().isEmpty() ? node.localName() : node.prefix() + ':' + node.localName();
}

/// A prefix that stands for @p uri already, or a new one.
QString PrefixFor(const QString& uri, const QMap<QString, QString>& scope,
                  const QMap<QString, QString>& declarations, const QStringList& taken)
{
    for (const QMap<QString, QString>* bindings : {&declarations, &scope}) {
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

/// Why a document type cannot be written, or nothing. A system identifier may hold anything but both kinds of
/// quote.
QString DoctypeFault(const QDomDocumentType& doctype)
{
    const QString publicId = doctype.publicId();
    const QString systemId = doctype.systemId();
    if (!KQXmlSyntax_c::IsQName(doctype.name()))
        return g_strBadName;
    if (!KQXmlSyntax_c::IsPublicId(publicId))
        return "its public identifier holds a character that public identifiers may not";
    if (!KQXmlSyntax_c::IsText(systemId) || !KQXmlSyntax_c::IsText(doctype.internalSubset()))
        return g_strBadCharacter;
    if (systemId.contains(u'\'') && systemId.contains(u'"'))
        return "its system identifier holds both kinds of quote";
    if (!publicId.isEmpty() && systemId.isEmpty())
        return "it has a public identifier without a system identifier";
    return QString();
}

/// The document type as text, with @p systemId.
QString Doctype(const QDomDocumentType& doctype, const QString& systemId)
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

} // namespace

QString KQXmlText_t::NodeAt(qsizetype offset) const
{
    const auto after = std::upper_bound(starts.cbegin(), starts.cend(), offset,
                                        [](qsizetype at, const Start_t& start) { return at < start.offset; });
    return after == starts.cbegin() ? QString("/") : std::prev(after)->node;
}

bool KQXmlSerialiser_c::Serialise(const QDomDocument& document)
{
    if (document.documentElement().isNull())
        return Refuse("/", "the document has no root element");
    // A document without a document type has one without a name.
    const QDomDocumentType doctype = document.doctype();
    if (!doctype.isNull() && !doctype.name().isEmpty() && !WriteDoctype(doctype))
        return false;
    m_writer.writeStartDocument();
    Start("the document type");
    m_writer.writeDTD('\n' + m_text.doctype);
    if (!WriteChildren(document, {}, QString(), 0))
        return false;
    m_writer.writeEndDocument();
    return !m_writer.hasError() || Refuse("/", "its text cannot be made");
}

bool KQXmlSerialiser_c::Refuse(const QString& node, const QString& rule)
{
    m_refusal = {node, rule};
    return false;
}

bool KQXmlSerialiser_c::WriteDoctype(const QDomDocumentType& doctype)
{
    const QString fault = DoctypeFault(doctype);
    if (!fault.isEmpty())
        return Refuse("the document type", fault);
    m_text.doctype = Doctype(doctype, doctype.systemId());
    m_text.plainDoctype = Doctype(doctype, doctype.systemId().isEmpty() ? QString() : "plain");
    return true;
}

bool KQXmlSerialiser_c::WriteChildren(const QDomNode& parent, const Bindings& scope, const QString& path,
                                      int depth)
{
    for (QDomNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!(child.isElement() ? WriteElement(child.toElement(), scope, path, depth + 1)
                                : WriteLeaf(child, path, depth)))
            return false;
    }
    return true;
}

bool KQXmlSerialiser_c::WriteElement(const QDomElement& element, Bindings scope, const QString& parentPath,
                                     int depth)
{
    const QString qName = QualifiedName(element);
    const QString path = parentPath + '/' + (qName.isEmpty() ? element.nodeName() : qName);
    if (depth > KQXmlReader_c::m_numMaxDepth)
        return Refuse(path, QString("it is nested deeper than %1 levels").arg(KQXmlReader_c::m_numMaxDepth));
    Bindings declarations;
    QList<Attribute_t> attributes;
    if (!Declarations(element, path, declarations) || !BindElement(element, scope, path, declarations)
        || !Attributes(element, scope, path, declarations, attributes))
        return false;

    for (auto binding = declarations.cbegin(); binding != declarations.cend(); ++binding)
        scope[binding.key()] = binding.value();
    const QString prefix = KQXmlSyntax_c::Prefix(qName);
    if (!KQXmlSyntax_c::IsQName(qName))
        return Refuse(path, g_strBadName);
    if (!prefix.isEmpty() && !scope.contains(prefix))
        return Refuse(path, QString("its prefix '%1' stands for no namespace").arg(prefix));

    Start(path);
    m_writer.writeStartElement(qName);
    Expect({"<", scope.value(prefix), KQXmlSyntax_c::LocalName(qName), qName}, path);
    // Declarations go first: the SAX parser resolves an attribute's prefix as soon as it meets it.
    for (auto binding = declarations.cbegin(); binding != declarations.cend(); ++binding)
        m_writer.writeAttribute(binding.key().isEmpty() ? "xmlns" : "xmlns:" + binding.key(),
                                binding.value());
    for (const Attribute_t& attribute : attributes) {
        m_writer.writeAttribute(attribute.qName, attribute.value);
        Expect({"@", attribute.uri, attribute.localName, attribute.qName, attribute.value},
               path + "/@" + attribute.qName);
    }
    if (!WriteChildren(element, scope, path, depth))
        return false;
    m_writer.writeEndElement();
    Expect({"/", qName}, path);
    return true;
}

/// The declarations that the element holds as attributes of its own. The namespaces of XML itself and of
/// declarations are fixed, and an empty namespace cannot be bound to a prefix.
bool KQXmlSerialiser_c::Declarations(const QDomElement& element, const QString& path, Bindings& declarations)
{
    for (const QDomAttr& node : SortedAttributes(element)) {
        if (!IsDeclaration(node))
            continue;
        const QString name = node.nodeName();
        const QString prefix = name.mid(6);
        const QString uri = node.value();
        const QString at = path + "/@" + name;
        if (!IsDeclarationName(name) || (name.size() > 5 && !KQXmlSyntax_c::IsNCName(prefix)))
            return Refuse(at, "it is in the namespace of declarations, but is not named as one");
        if (!KQXmlSyntax_c::IsText(uri))
            return Refuse(at, g_strBadCharacter);
        if (name.size() > 5 && uri.isEmpty())
            return Refuse(at, "it binds a prefix to no namespace");
        if (prefix == u"xmlns" || uri == g_strXmlnsNamespace)
            return Refuse(at, "it declares the namespace of declarations, which is fixed");
        if ((prefix == u"xml") != (uri == g_strXmlNamespace))
            return Refuse(at, "it binds the prefix 'xml' or the namespace of XML to another");
        declarations[prefix] = uri;
    }
    return true;
}

/// Declares the element's own namespace where the scope lacks it. A declaration of the element's that says
/// otherwise is a contradiction.
bool KQXmlSerialiser_c::BindElement(const QDomElement& element, const Bindings& scope, const QString& path,
                                    Bindings& declarations)
{
    if (element.namespaceURI().isNull())
        return true;
    const QString prefix = element.prefix();
    const QString uri = element.namespaceURI();
    // The namespaces of XML itself and of declarations are for attributes only.
    if (prefix == u"xml" || prefix == u"xmlns" || uri == g_strXmlNamespace || uri == g_strXmlnsNamespace)
        return Refuse(path, "it is in the namespace of XML or of declarations, which only attributes may be");
    if (!KQXmlSyntax_c::IsText(uri))
        return Refuse(path, g_strBadCharacter);
    if (declarations.contains(prefix)) {
        const QString which = prefix.isEmpty() ? QString("default namespace") : "prefix '" + prefix + "'";
        return declarations.value(prefix) == uri
               || Refuse(path, QString("its %1 is declared as another than its own").arg(which));
    }
    if (!prefix.isEmpty() && uri.isEmpty())
        return Refuse(path, "it has a prefix but no namespace");
    if (scope.value(prefix) != uri)
        declarations[prefix] = uri;
    return true;
}

/// The element's other attributes. One in a namespace whose prefix stands for another gets a prefix that
/// stands for its own, a new one if need be.
bool KQXmlSerialiser_c::Attributes(const QDomElement& element, const Bindings& scope, const QString& path,
                                   Bindings& declarations, QList<Attribute_t>& attributes)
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
        const QString at = path + "/@" + node.nodeName();
        if (!KQXmlSyntax_c::IsQName(attribute.qName))
            return Refuse(at, g_strBadName);
        const QString uri = node.namespaceURI();
        if (!KQXmlSyntax_c::IsText(attribute.value) || !KQXmlSyntax_c::IsText(uri))
            return Refuse(at, g_strBadCharacter);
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
        attribute.uri = prefix.isEmpty() ? QString() : prefix == u"xml" ? g_strXmlNamespace : bound(prefix);
        if (!prefix.isEmpty() && attribute.uri.isEmpty())
            return Refuse(at, QString("its prefix '%1' stands for no namespace").arg(prefix));
        attributes.append(attribute);
    }
    // Sorted, so that a document always gives the same bytes.
    std::sort(attributes.begin(), attributes.end(),
              [](const Attribute_t& one, const Attribute_t& other) { return one.qName < other.qName; });
    return true;
}

bool KQXmlSerialiser_c::WriteLeaf(const QDomNode& node, const QString& parentPath, int depth)
{
    const QString value = node.nodeValue();
    const QString path =
        parentPath + '/'
        + (node.isText()                    ? QString("text()")
           : node.isComment()               ? QString("comment()")
           : node.isEntityReference()       ? '&' + node.nodeName() + ';'
           : node.isProcessingInstruction() ? "processing-instruction('" + node.nodeName() + "')"
                                            : node.nodeName());
    // The reader takes characters that XML does not have, so they are refused here.
    if (!KQXmlSyntax_c::IsText(value))
        return Refuse(path, g_strBadCharacter);
    Start(path);
    if (node.isCDATASection() && !value.contains(u'\r')) {
        m_writer.writeCDATA(value);
        ExpectText(value, path, depth);
    } else if (node.isText()) {
        WriteText(value);
        ExpectText(value, path, depth);
    } else if (node.isEntityReference()) {
        // The reader skips an entity that is not declared, but other parsers refuse it.
        const QStringList predefined = {"amp", "lt", "gt", "quot", "apos"};
        if (!predefined.contains(node.nodeName())
            && !node.ownerDocument().doctype().entities().contains(node.nodeName()))
            return Refuse(path, "it refers to an entity that the document type does not declare");
        m_writer.writeEntityReference(node.nodeName());
        m_text.isTextOpaque = true;
    } else if (node.isComment()) {
        if (value.contains(u"--") || value.endsWith(u'-'))
            return Refuse(path, "it holds \"--\" or ends with \"-\"");
        m_writer.writeComment(value);
    } else if (node.isProcessingInstruction() && node.nodeName() != u"xml") {
        return WriteInstruction(node, path);
    }
    return true;
}

bool KQXmlSerialiser_c::WriteInstruction(const QDomNode& node, const QString& path)
{
    const QString target = node.nodeName();
    const QString data = node.nodeValue();
    if (!KQXmlSyntax_c::IsNCName(target))
        return Refuse(path, "its target is not a name that XML allows");
    if (target.compare(u"xml", Qt::CaseInsensitive) == 0)
        return Refuse(path, "its target is reserved to XML");
    if (data.contains(u"?>"))
        return Refuse(path, "its data holds \"?>\"");
    // White space after the target only separates it from the data.
    if (!data.isEmpty() && KQXmlSyntax_c::IsSpace(data.front()))
        return Refuse(path, "its data begins with white space, which a reader does not keep");
    m_writer.writeProcessingInstruction(target, data);
    Expect({"?", target, data}, path);
    return true;
}

void KQXmlSerialiser_c::Expect(const QStringList& texts, const QString& node)
{
    m_text.events.append({texts, node});
}

/// Text outside the root element is not heard, and may only be white space.
void KQXmlSerialiser_c::ExpectText(const QString& text, const QString& node, int depth)
{
    if (depth == 0 || text.isEmpty())
        return;
    if (!m_text.events.isEmpty() && m_text.events.last().texts.first() == u"t")
        m_text.events.last().texts[1] += text;
    else
        Expect({"t", text}, node);
}

/// A parser reads a literal carriage return as a line feed.
void KQXmlSerialiser_c::WriteText(const QString& text)
{
    const QStringList pieces = text.split(u'\r');
    m_writer.writeCharacters(pieces.first());
    for (const QString& piece : pieces.sliced(1)) {
        m_writer.writeEntityReference("#13");
        m_writer.writeCharacters(piece);
    }
}

void KQXmlSerialiser_c::Start(const QString& node)
{
    m_text.starts.append({m_text.bytes.size(), node});
}
