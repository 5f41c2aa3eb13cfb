#include "KQXmlReadBack.h"

#include "KQXmlGuard.h"

#include <QBuffer>
#include <QXmlStreamReader>

namespace {

using Events = QList<QStringList>;

/// Writes down what the reader hears, in the form in which the serialiser foresees it, and where the parser
/// stopped if it did.
class Recorder_c : public QXmlDefaultHandler
{
public:
    Events m_events;
    QString m_strFault;
    int m_numFaultLine = 0;
    int m_numFaultColumn = 0;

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
    bool fatalError(const QXmlParseException& exception) override
    {
        m_strFault = exception.message();
        m_numFaultLine = exception.lineNumber();
        m_numFaultColumn = exception.columnNumber();
        return false;
    }
};

/// The offset in bytes of the character at @p characters in UTF-8 @p bytes.
qsizetype ByteOffset(const QByteArray& bytes, qsizetype characters)
{
    return QString::fromUtf8(bytes).left(characters).toUtf8().size();
}

/// The offset in bytes of a place given as a line and a column, both counted from 1.
qsizetype ByteOffset(const QByteArray& bytes, int line, int column)
{
    const QString text = QString::fromUtf8(bytes);
    qsizetype lineStart = 0;
    for (int number = 1; number < line && lineStart >= 0; ++number)
        lineStart = text.indexOf(u'\n', lineStart) + 1;
    return ByteOffset(bytes, std::max<qsizetype>(lineStart, 0) + std::max(column - 1, 0));
}

/// Whether Qt's stream parser takes the text. It takes no "&" in a system identifier, though XML does, so it
/// sees the document type with a plain one.
std::optional<KQXmlRefusal_t> StreamParserRefusal(const KQXmlText_t& text)
{
    QByteArray bytes = text.bytes;
    qsizetype shift = 0;
    if (!text.doctype.isEmpty()) {
        const QByteArray doctype = text.doctype.toUtf8();
        const QByteArray plain = text.plainDoctype.toUtf8();
        bytes.replace(doctype, plain);
        shift = plain.size() - doctype.size();
    }
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd())
        reader.readNext();
    if (!reader.hasError())
        return std::nullopt;
    const qsizetype offset = ByteOffset(bytes, reader.characterOffset()) - shift;
    return KQXmlRefusal_t{text.NodeAt(offset), "Qt's stream parser refuses it: " + reader.errorString()};
}

/// Whether the package's own reader hears what the document holds.
std::optional<KQXmlRefusal_t> ReaderRefusal(const KQXmlText_t& text)
{
    QByteArray bytes = text.bytes;
    QBuffer buffer(&bytes);
    Recorder_c recorder;
    QXmlSimpleReader settings;
    settings.setContentHandler(&recorder);
    settings.setErrorHandler(&recorder);
    if (!KQXmlGuard_c(settings, buffer).Parse()) {
        const qsizetype offset = ByteOffset(bytes, recorder.m_numFaultLine, recorder.m_numFaultColumn);
        return KQXmlRefusal_t{text.NodeAt(offset), "the reader refuses it: " + recorder.m_strFault};
    }

    // The text of an entity is the document type's business, and not known here.
    const auto isCompared = [&](const QStringList& event) {
        return !text.isTextOpaque || event.first() != u"t";
    };
    QList<KQXmlText_t::Event_t> expected;
    for (const KQXmlText_t::Event_t& event : text.events) {
        if (isCompared(event.texts))
            expected.append(event);
    }
    Events heard = recorder.m_events;
    heard.removeIf([&](const QStringList& event) { return !isCompared(event); });
    qsizetype index = 0;
    while (index < heard.size() && index < expected.size() && heard[index] == expected[index].texts)
        ++index;
    if (index == heard.size() && index == expected.size())
        return std::nullopt;
    // The first event that the reader hears otherwise names the node.
    const QString node = index < expected.size() ? expected[index].node
                         : expected.isEmpty()    ? QString("/")
                                                 : expected.last().node;
    return KQXmlRefusal_t{node, "it reads back otherwise"};
}

} // namespace

std::optional<KQXmlRefusal_t> KQXmlCheckReadBack(const KQXmlText_t& text)
{
    if (std::optional<KQXmlRefusal_t> refusal = StreamParserRefusal(text))
        return refusal;
    return ReaderRefusal(text);
}
