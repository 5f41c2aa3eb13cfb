#include "KQXmlGuard.h"

#include "KQXmlReader.h"

bool KQXmlGuard_c::ParenthesisDepth_c::Accept(const QString& text)
{
    for (const QChar character : text) {
        if (m_numOpen > KQXmlReader_c::m_numMaxDepth)
            break;
        if (character == u'(')
            ++m_numOpen;
        else if (character == u')' && m_numOpen > 0)
            --m_numOpen;
        else if (character == u'<' || character == u'>') // No content model reaches across these.
            m_numOpen = 0;
    }
    return m_numOpen <= KQXmlReader_c::m_numMaxDepth;
}

KQXmlGuard_c::KQXmlGuard_c(QXmlReader& reader, QIODevice& device)
    : QXmlInputSource(&device), m_rReader(reader), m_pContentHandler(reader.contentHandler()),
      m_pDeclHandler(reader.declHandler())
{
    m_rReader.setContentHandler(this);
    m_rReader.setDeclHandler(this);
}

KQXmlGuard_c::~KQXmlGuard_c()
{
    m_rReader.setContentHandler(m_pContentHandler);
    m_rReader.setDeclHandler(m_pDeclHandler);
}

bool KQXmlGuard_c::Parse()
{
    const bool parsed = m_rReader.parse(this);
    if (m_exception)
        std::rethrow_exception(m_exception);
    return parsed;
}

QString KQXmlGuard_c::fromRawData(const QByteArray& data, bool beginning)
{
    // To the parser an empty piece is the end of the input, which thus breaks off before the root element.
    const QString piece = QXmlInputSource::fromRawData(data, beginning);
    return !m_bInProlog || m_parentheses.Accept(piece) ? piece : QString();
}

template <class Handler, class Call>
bool KQXmlGuard_c::KeepingException(Handler* handler, Call call)
{
    if (m_exception)
        return false;
    try {
        return !handler || call(*handler);
    } catch (...) {
        m_exception = std::current_exception();
        return false;
    }
}

template <class Handler, class... Parameters>
bool KQXmlGuard_c::Forward(Handler* handler, bool (Handler::*callback)(const Parameters&...),
                           const Parameters&... arguments)
{
    return KeepingException(handler, [&](Handler& each) { return (each.*callback)(arguments...); });
}

bool KQXmlGuard_c::attributeDecl(const QString& elementName, const QString& attributeName,
                                 const QString& type, const QString& valueDefault, const QString& value)
{
    return Forward(m_pDeclHandler, &QXmlDeclHandler::attributeDecl, elementName, attributeName, type,
                   valueDefault, value);
}

bool KQXmlGuard_c::internalEntityDecl(const QString& name, const QString& value)
{
    // A parameter entity is parsed like input, but may have been spelt with character references. A general
    // entity costs the parser's check against entity bombs time that grows with the number before it.
    const bool isParameter = name.startsWith(u'%');
    const bool allowed = isParameter ? ParenthesisDepth_c().Accept(value)
                                     : ++m_numGeneralEntities <= KQXmlReader_c::m_numMaxEntities;
    return allowed && Forward(m_pDeclHandler, &QXmlDeclHandler::internalEntityDecl, name, value);
}

bool KQXmlGuard_c::externalEntityDecl(const QString& name, const QString& publicId, const QString& systemId)
{
    return Forward(m_pDeclHandler, &QXmlDeclHandler::externalEntityDecl, name, publicId, systemId);
}

void KQXmlGuard_c::setDocumentLocator(QXmlLocator* locator)
{
    KeepingException(m_pContentHandler, [locator](QXmlContentHandler& handler) {
        handler.setDocumentLocator(locator);
        return true;
    });
}

bool KQXmlGuard_c::startDocument()
{
    return Forward(m_pContentHandler, &QXmlContentHandler::startDocument);
}

bool KQXmlGuard_c::endDocument()
{
    return Forward(m_pContentHandler, &QXmlContentHandler::endDocument);
}

bool KQXmlGuard_c::startPrefixMapping(const QString& prefix, const QString& uri)
{
    return Forward(m_pContentHandler, &QXmlContentHandler::startPrefixMapping, prefix, uri);
}

bool KQXmlGuard_c::endPrefixMapping(const QString& prefix)
{
    return Forward(m_pContentHandler, &QXmlContentHandler::endPrefixMapping, prefix);
}

bool KQXmlGuard_c::startElement(const QString& namespaceURI, const QString& localName, const QString& qName,
                                const QXmlAttributes& atts)
{
    m_bInProlog = false;
    return ++m_numOpenElements <= KQXmlReader_c::m_numMaxDepth
           && Forward(m_pContentHandler, &QXmlContentHandler::startElement, namespaceURI, localName, qName,
                      atts);
}

bool KQXmlGuard_c::endElement(const QString& namespaceURI, const QString& localName, const QString& qName)
{
    --m_numOpenElements;
    return Forward(m_pContentHandler, &QXmlContentHandler::endElement, namespaceURI, localName, qName);
}

bool KQXmlGuard_c::characters(const QString& text)
{
    return Forward(m_pContentHandler, &QXmlContentHandler::characters, text);
}

bool KQXmlGuard_c::ignorableWhitespace(const QString& text)
{
    return Forward(m_pContentHandler, &QXmlContentHandler::ignorableWhitespace, text);
}

bool KQXmlGuard_c::processingInstruction(const QString& target, const QString& data)
{
    return Forward(m_pContentHandler, &QXmlContentHandler::processingInstruction, target, data);
}

bool KQXmlGuard_c::skippedEntity(const QString& name)
{
    return Forward(m_pContentHandler, &QXmlContentHandler::skippedEntity, name);
}
