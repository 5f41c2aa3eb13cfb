#include "KQXmlGuard.h"

#include "KQXmlReader.h"

#include <QScopedValueRollback>

#include <algorithm>

bool KQXmlGuard_c::ParenthesisDepth_c::Accept(QChar character)
{
    if (m_numOpen > KQXmlReader_c::m_numMaxDepth)
        return false;
    if (character == u'(')
        ++m_numOpen;
    else if (character == u')' && m_numOpen > 0)
        --m_numOpen;
    else if (character == u'<' || character == u'>') // No content model reaches across these.
        m_numOpen = 0;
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

QChar KQXmlGuard_c::next()
{
    // The base class calls next() again whenever it has fetched more data, and a character must count once.
    if (!m_bInProlog || m_bInNext)
        return QXmlInputSource::next();
    const QScopedValueRollback inNext(m_bInNext, true);
    const QChar character = QXmlInputSource::next();
    return m_parentheses.Accept(character) ? character : QChar(EndOfDocument);
}

bool KQXmlGuard_c::internalEntityDecl(const QString& name, const QString& value)
{
    // The text of a parameter entity is parsed without passing through next(), and may have been spelt with
    // character references.
    ParenthesisDepth_c depth;
    return !name.startsWith(u'%') || std::all_of(value.begin(), value.end(), [&depth](QChar character) {
        return depth.Accept(character);
    });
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
