#include "KQSaxParserIFace.h"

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
    return StartElement(namespaceURI, localName, qName, atts);
}

bool KQSaxParserIFace_c::endElement(const QString& namespaceURI, const QString& localName,
                                    const QString& qName)
{
    return EndElement(namespaceURI, localName, qName);
}

bool KQSaxParserIFace_c::characters(const QString& text)
{
    return Characters(text);
}
