// The XML reader, through the package, into a handler that records what it hears. Every input must be read
// or refused in bounded time and memory, which the fuzzer's limits check. An input that is read is read
// again into a handler that adds up every character that the parser hands over: beyond the document's own,
// no more may come than the bound that the reader sets for entity text.
//
// Input: a byte that chooses the event at which the handler stops the reading (0 for none), then the file.

#include "XmlPackage.h"

#include <KQSaxParserIFace.h>
#include <KQXmlReader.h>

#include <QStringList>

#include <algorithm>

namespace {

/// Writes down what it hears, one event a line, with text that comes in pieces joined. It can stop the
/// reading at an event of its choice.
class Recorder_c : public KQSaxParserIFace_c
{
public:
    /// 0 hears everything.
    explicit Recorder_c(int stopAt = 0) : m_numStopAt(stopAt) {}
    ~Recorder_c() override = default;

    bool StartDocument() override { return Hear("["); }
    bool EndDocument() override { return Hear("]"); }
    bool StartElement(const KQstr& uri, const KQstr& localName, const KQstr& qName,
                      const QXmlAttributes& atts) override
    {
        QStringList attributes;
        for (int index = 0; index < atts.count(); ++index)
            attributes +=
                Named(atts.uri(index), atts.localName(index), atts.qName(index)) + "=" + atts.value(index);
        attributes.sort();
        return Hear("<" + Named(uri, localName, qName) + " " + attributes.join(u' '));
    }
    bool EndElement(const KQstr& uri, const KQstr& localName, const KQstr& qName) override
    {
        return Hear("</" + Named(uri, localName, qName));
    }
    bool Characters(const KQstr& text) override
    {
        if (!events.isEmpty() && events.last().startsWith(u'"'))
            events.last() += text;
        else
            events += '"' + text;
        return true;
    }
    bool processingInstruction(const QString& target, const QString& data) override
    {
        return target == u"xml" || Hear("?" + target + " " + data);
    }

    /// A name with its namespace, if it has one, as "{uri}local".
    static QString Named(const QString& uri, const QString& localName, const QString& qName)
    {
        return uri.isEmpty() ? qName : "{" + uri + "}" + localName;
    }

    QStringList events;

private:
    bool Hear(const QString& event)
    {
        events += event;
        return m_numStopAt == 0 || events.size() < m_numStopAt;
    }

    int m_numStopAt;
};

/// Adds up the characters that the parser hands over: in text, attribute values, the values of declarations,
/// comments and instructions.
class Counter_c : public KQSaxParserIFace_c
{
public:
    ~Counter_c() override = default;

    bool StartDocument() override { return true; }
    bool EndDocument() override { return true; }
    bool StartElement(const KQstr&, const KQstr&, const KQstr&, const QXmlAttributes& atts) override
    {
        for (int index = 0; index < atts.count(); ++index)
            handed += atts.value(index).size();
        return true;
    }
    bool EndElement(const KQstr&, const KQstr&, const KQstr&) override { return true; }
    bool Characters(const KQstr& text) override { return Hand(text); }
    bool ignorableWhitespace(const QString& text) override { return Hand(text); }
    bool processingInstruction(const QString&, const QString& data) override { return Hand(data); }
    bool comment(const QString& text) override { return Hand(text); }
    bool attributeDecl(const QString&, const QString&, const QString&, const QString&,
                       const QString& value) override
    {
        return Hand(value);
    }
    bool internalEntityDecl(const QString&, const QString& value) override { return Hand(value); }

    qint64 handed = 0;

private:
    bool Hand(const QString& text)
    {
        handed += text.size();
        return true;
    }
};

/// The most characters that the parser may hand over for a document of @p size bytes, which hold at most as
/// many characters: the document's own, and the entity text that the reader allows for them.
qint64 MostHandedOver(qint64 size)
{
    return size
           + std::min(KQXmlReader_c::m_numFreeEntityText + KQXmlReader_c::m_numEntityAmplification * size,
                      KQXmlReader_c::m_numMaxEntityText);
}

/// Reads the file again into a counter, and fails if it is read while more was handed over than allowed.
void CheckHandedOver(const QByteArray& content)
{
    Counter_c counter;
    KQXmlReader_c reader("in.xml", &counter);
    reader.setDeclHandler(&counter);
    reader.setLexicalHandler(&counter);
    if (reader.Read() && counter.handed > MostHandedOver(content.size()))
        KQFuzz::Fail("A document is read after the parser handed over more text than the bound",
                     QString("%1 characters from:\n").arg(counter.handed) + QString::fromUtf8(content));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KQFuzz::StartXmlPackage();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray content(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    if (!KQFuzz::WriteFile("in.xml", content))
        KQFuzz::Fail("The input cannot be written", {});

    Recorder_c recorder(data[0] % 16);
    const bool read = g_GetKQPkgXml().Read("in.xml", &recorder);
    // Only the handler can stop a well-formed document.
    const bool checked = g_GetKQPkgXml().Read("in.xml", nullptr);
    if (read && !checked)
        KQFuzz::Fail("A document is read with a handler but refused without", QString::fromUtf8(content));
    if (data[0] % 16 == 0 && checked && !read)
        KQFuzz::Fail("A handler that never stops the reading stops it", QString::fromUtf8(content));
    if (read && recorder.events.value(recorder.events.size() - 1) != "]")
        KQFuzz::Fail("A document is read without its end", recorder.events.join(u'\n'));
    if (checked)
        CheckHandedOver(content);
    return 0;
}
