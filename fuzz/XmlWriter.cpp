// The XML writer: a document built from the input is either refused, or reads back through the package as it
// was built.
//
// Input: one node a line. The first character says what the rest makes, whose fields a "|" divides, and in
// which "\n", "\r", "\t" and "\\" stand for themselves:
//   <name           an element, into which the lines that follow go
//   {uri|name       the same, in a namespace
//   >               the end of the element
//   @name|value     an attribute of the element
//   $uri|name|value the same, in a namespace
//   t text          a text ("c" a CDATA section, "!" a comment)
//   ?target|data    a processing instruction
//   &name           an entity reference
//   Dname|pub|sys   a document type, on the first line only

#include "XmlPackage.h"

#include <KQSaxParserIFace.h>

#include <QDomDocument>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace {

/// A name, and its namespace if it was given one.
struct Name_t
{
    QString qName;
    std::optional<std::pair<QString, QString>> uriAndLocal;

    static Name_t Of(const QDomNode& node)
    {
        if (node.namespaceURI().isNull())
            return {node.nodeName(), std::nullopt};
        return {node.nodeName(), std::pair(node.namespaceURI(), node.localName())};
    }

    /// Whether @p read is what was written as this. A name written without a namespace may read back in the
    /// one that is in force.
    bool Matches(const Name_t& read) const
    {
        return qName == read.qName && (!uriAndLocal || uriAndLocal == read.uriAndLocal);
    }

    /// The same for an attribute, which the writer may give a prefix of its own where it has a namespace.
    bool MatchesAttribute(const Name_t& read) const
    {
        if (uriAndLocal && !uriAndLocal->first.isEmpty())
            return uriAndLocal == read.uriAndLocal;
        return Matches(read);
    }

    /// As "qName{uri}local".
    QString Describe() const
    {
        return uriAndLocal ? qName + "{" + uriAndLocal->first + "}" + uriAndLocal->second : qName;
    }
};

/// One thing that the reader reports.
struct Event_t
{
    enum Kind_e
    {
        eStart,
        eEnd,
        eText,
        eInstruction
    } kind;
    Name_t name;
    /// Names and values. Two may share a qualified name in the document, in two namespaces.
    std::vector<std::pair<Name_t, QString>> attributes;
    QString text;

    bool Matches(const Event_t& read) const
    {
        if (kind != read.kind || text != read.text || attributes.size() != read.attributes.size())
            return false;
        if ((kind == eStart || kind == eEnd) && !name.Matches(read.name))
            return false;
        return std::all_of(attributes.begin(), attributes.end(), [&](const auto& written) {
            return std::any_of(read.attributes.begin(), read.attributes.end(), [&](const auto& heard) {
                return written.first.MatchesAttribute(heard.first) && written.second == heard.second;
            });
        });
    }

    QString Describe() const
    {
        const char* kinds[] = {"start", "end", "text", "instruction"};
        QString description = QString("%1 %2 %3").arg(kinds[kind], name.Describe(), text);
        for (const auto& [attributeName, value] : attributes)
            description += " " + attributeName.Describe() + "=" + value;
        return description;
    }
};

using Events = std::vector<Event_t>;

/// Adds text to the last event if that is text, since the reader may report one text in pieces.
void AddText(Events& events, const QString& text)
{
    if (text.isEmpty())
        return;
    if (!events.empty() && events.back().kind == Event_t::eText)
        events.back().text += text;
    else
        events.push_back({Event_t::eText, {}, {}, text});
}

/// An attribute in the namespace of declarations, or one without a namespace that is named like a
/// declaration. One named "xmlns" in another namespace is an attribute like any other.
bool IsNamespaceDeclaration(const QDomNode& attribute)
{
    const QString name = attribute.nodeName();
    const bool isNamedSo = name == u"xmlns" || name.startsWith(u"xmlns:");
    return attribute.namespaceURI() == u"http://www.w3.org/2000/xmlns/"
           || (attribute.namespaceURI().isNull() && isNamedSo);
}

class Recorder_c : public KQSaxParserIFace_c
{
public:
    bool StartDocument() override { return true; }
    bool EndDocument() override { return true; }
    bool StartElement(const KQstr& uri, const KQstr& localName, const KQstr& qName,
                      const QXmlAttributes& atts) override
    {
        Event_t event{Event_t::eStart, Read(uri, localName, qName), {}, {}};
        for (int index = 0; index < atts.count(); ++index) {
            event.attributes.emplace_back(Read(atts.uri(index), atts.localName(index), atts.qName(index)),
                                          atts.value(index));
        }
        events.push_back(event);
        return true;
    }
    bool EndElement(const KQstr& uri, const KQstr& localName, const KQstr& qName) override
    {
        events.push_back({Event_t::eEnd, Read(uri, localName, qName), {}, {}});
        return true;
    }
    bool Characters(const KQstr& text) override
    {
        AddText(events, text);
        return true;
    }
    bool processingInstruction(const QString& target, const QString& data) override
    {
        if (target != u"xml")
            events.push_back({Event_t::eInstruction, {target, std::nullopt}, {}, data});
        return true;
    }

    Events events;

private:
    static Name_t Read(const QString& uri, const QString& localName, const QString& qName)
    {
        return {qName, std::pair(uri, localName)};
    }
};

QString Unescaped(const QString& field)
{
    QString text;
    for (qsizetype at = 0; at < field.size(); ++at) {
        if (field[at] != u'\\' || at + 1 == field.size()) {
            text += field[at];
            continue;
        }
        const QChar next = field[++at];
        text += next == u'n'   ? QChar(u'\n')
                : next == u'r' ? QChar(u'\r')
                : next == u't' ? QChar(u'\t')
                               : next;
    }
    return text;
}

QDomDocument Build(const QStringList& lines)
{
    QDomImplementation implementation;
    QDomDocumentType type;
    if (lines.value(0).startsWith(u'D')) {
        const QStringList fields = Unescaped(lines[0].mid(1)).split(u'|');
        type = implementation.createDocumentType(fields.value(0), fields.value(1), fields.value(2));
    }
    QDomDocument document(type);
    std::vector<QDomNode> open{document};
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        const QStringList fields = line.mid(1).split(u'|');
        const auto field = [&](int index) { return Unescaped(fields.value(index)); };
        QDomElement element = open.back().toElement();
        switch (line[0].unicode()) {
        case u'<':
            open.push_back(open.back().appendChild(document.createElement(field(0))));
            break;
        case u'{':
            open.push_back(open.back().appendChild(document.createElementNS(field(0), field(1))));
            break;
        case u'>':
            if (open.size() > 1)
                open.pop_back();
            break;
        case u'@':
            element.setAttribute(field(0), field(1));
            break;
        case u'$':
            element.setAttributeNS(field(0), field(1), field(2));
            break;
        case u't':
            open.back().appendChild(document.createTextNode(Unescaped(line.mid(1))));
            break;
        case u'c':
            open.back().appendChild(document.createCDATASection(Unescaped(line.mid(1))));
            break;
        case u'!':
            open.back().appendChild(document.createComment(Unescaped(line.mid(1))));
            break;
        case u'?':
            open.back().appendChild(document.createProcessingInstruction(field(0), field(1)));
            break;
        case u'&':
            open.back().appendChild(document.createEntityReference(field(0)));
            break;
        default:
            break;
        }
    }
    return document;
}

/// What an entity reference stands for, where that is known without a document type: a predefined entity or
/// a character.
std::optional<QString> Replacement(const QString& name)
{
    static const std::map<QString, QString> predefined{
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
    if (const auto known = predefined.find(name); known != predefined.end())
        return known->second;
    if (!name.startsWith(u'#'))
        return std::nullopt;
    const bool hexadecimal = name.startsWith(u"#x");
    bool isNumber = false;
    const uint code = name.mid(hexadecimal ? 2 : 1).toUInt(&isNumber, hexadecimal ? 16 : 10);
    if (!isNumber || code > 0x10ffff)
        return std::nullopt;
    const char32_t character = code;
    return QString::fromUcs4(&character, 1);
}

/// What reading the document back should report; nothing if no reader could know.
std::optional<Events> Expect(const QDomNode& parent)
{
    Events events;
    for (QDomNode node = parent.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isElement()) {
            Event_t start{Event_t::eStart, Name_t::Of(node), {}, {}};
            const QDomNamedNodeMap attributes = node.attributes();
            for (int index = 0; index < attributes.count(); ++index) {
                const QDomNode attribute = attributes.item(index);
                if (!IsNamespaceDeclaration(attribute))
                    start.attributes.emplace_back(Name_t::Of(attribute), attribute.nodeValue());
            }
            std::optional<Events> inner = Expect(node);
            if (!inner)
                return std::nullopt;
            events.push_back(start);
            for (const Event_t& event : *inner)
                event.kind == Event_t::eText ? AddText(events, event.text) : events.push_back(event);
            events.push_back({Event_t::eEnd, Name_t::Of(node), {}, {}});
        } else if (node.isText()) { // CDATA sections too
            // Outside the root element, only white space is allowed, and a reader does not report it.
            if (!parent.isDocument())
                AddText(events, node.nodeValue());
        } else if (node.isEntityReference()) {
            const std::optional<QString> text = Replacement(node.nodeName());
            if (!text)
                return std::nullopt;
            AddText(events, *text);
        } else if (node.isProcessingInstruction() && node.nodeName() != u"xml") {
            events.push_back({Event_t::eInstruction, {node.nodeName(), std::nullopt}, {}, node.nodeValue()});
        }
    }
    return events;
}

QString Describe(const Events& events)
{
    QStringList lines;
    for (const Event_t& event : events)
        lines += event.Describe();
    return lines.join(u'\n');
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KQFuzz::StartXmlPackage();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList lines = KQFuzz::Text(data, size).split(u'\n');
    const QDomDocument document = Build(lines);
    QFile::remove("out.xml");
    if (!g_GetKQPkgXml().Write("out.xml", document))
        return 0;

    const QString written = KQFuzz::ReadFile("out.xml");
    Recorder_c recorder;
    if (!g_GetKQPkgXml().Read("out.xml", &recorder))
        KQFuzz::Fail("A written document cannot be read", written);
    const std::optional<Events> expected = Expect(document);
    if (!expected)
        KQFuzz::Fail("A document with an unknown entity is written", written);
    bool same = expected->size() == recorder.events.size();
    for (size_t index = 0; same && index < expected->size(); ++index)
        same = (*expected)[index].Matches(recorder.events[index]);
    if (!same)
        KQFuzz::Fail("A written document reads back otherwise", written + "\nexpected:\n"
                                                                    + Describe(*expected) + "\nread:\n"
                                                                    + Describe(recorder.events));
    return 0;
}
