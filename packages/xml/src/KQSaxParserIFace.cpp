/*
 * Turns the parser's callbacks into calls of the host's own methods, with KQstr in place of
 * QString. Each answer goes back unchanged, so a false from the host reaches the parser.
 */
#include "KQSaxParserIFace.h"

namespace {

/// Converting names is most of what the package adds to parsing, so a name without a prefix is converted
/// once.
template <class Call>
bool WithNames(const QString& localName, const KQstr& qName, Call call)
{
    // For "item" both names are equal and one KQstr serves as both; for "x:item" the local name
    // "item" is converted separately. The converted strings last only for the call.
    return localName == qName ? call(qName, qName) : call(localName, qName);
}

} // namespace

KQSaxParserIFace_c::~KQSaxParserIFace_c() = default;

bool KQSaxParserIFace_c::startDocument()
{
    return StartDocument();
}

bool KQSaxParserIFace_c::endDocument()
{
    return EndDocument();
}

bool KQSaxParserIFace_c::startElement(const QString& namespaceURI, const QString& localName,
                                      const QString& qName, const QXmlAttributes& atts)
{
    return WithNames(localName, qName, [&](const KQstr& local, const KQstr& qualified) {
        return StartElement(namespaceURI, local, qualified, atts);
    });
}

bool KQSaxParserIFace_c::endElement(const QString& namespaceURI, const QString& localName,
                                    const QString& qName)
{
    return WithNames(localName, qName, [&](const KQstr& local, const KQstr& qualified) {
        return EndElement(namespaceURI, local, qualified);
    });
}

bool KQSaxParserIFace_c::characters(const QString& text)
{
    return Characters(text);
}
