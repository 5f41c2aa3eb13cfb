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

bool KQXmlGuard_c::internalEntityDecl(const QString& name, const QString& value)
{
    // A parameter entity is parsed like input, but may have been spelt with character references.
    return !name.startsWith(u'%') || ParenthesisDepth_c().Accept(value);
}

template <class Call>
bool KQXmlGuard_c::KeepingException(Call call)
{
    if (m_exception)
        return false;
    try {
        return !m_pContentHandler || call(*m_pContentHandler);
    } catch (...) {
        m_exception = std::current_exception();
        return false;
    }
}

template <class... Parameters>
bool KQXmlGuard_c::Forward(bool (QXmlContentHandler::*callback)(const Parameters&...),
                           const Parameters&... arguments)
{
    return KeepingException([&](QXmlContentHandler& handler) { return (handler.*callback)(arguments...); });
}

void KQXmlGuard_c::setDocumentLocator(QXmlLocator* locator)
{
    KeepingException([locator](QXmlContentHandler& handler) {
        handler.setDocumentLocator(locator);
        return true;
    });
}

bool KQXmlGuard_c::startDocument()
{
    return Forward(&QXmlContentHandler::startDocument);
}

bool KQXmlGuard_c::endDocument()
{
    return Forward(&QXmlContentHandler::endDocument);
}

bool KQXmlGuard_c::startPrefixMapping(const QString& prefix, const QString& uri)
{
    return Forward(&QXmlContentHandler::startPrefixMapping, prefix, uri);
}

bool KQXmlGuard_c::endPrefixMapping(const QString& prefix)
{
    return Forward(&QXmlContentHandler::endPrefixMapping, prefix);
}

bool KQXmlGuard_c::startElement(const QString& namespaceURI, const QString& localName, const QString& qName,
                                const QXmlAttributes& atts)
{
    m_bInProlog = false;
    return ++m_numOpenElements <= KQXmlReader_c::m_numMaxDepth
           && Forward(&QXmlContentHandler::startElement, namespaceURI, localName, qName, atts);
}

bool KQXmlGuard_c::endElement(const QString& namespaceURI, const QString& localName, const QString& qName)
{
    --m_numOpenElements;
    return Forward(&QXmlContentHandler::endElement, namespaceURI, localName, qName);
}

bool KQXmlGuard_c::characters(const QString& text)
{
    return Forward(&QXmlContentHandler::characters, text);
}

bool KQXmlGuard_c::ignorableWhitespace(const QString& text)
{
    return Forward(&QXmlContentHandler::ignorableWhitespace, text);
}

bool KQXmlGuard_c::processingInstruction(const QString& target, const QString& data)
{
    return Forward(&QXmlContentHandler::processingInstruction, target, data);
}

bool KQXmlGuard_c::skippedEntity(const QString& name)
{
    return Forward(&QXmlContentHandler::skippedEntity, name);
}
