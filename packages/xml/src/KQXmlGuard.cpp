/*
 * Runs Qt's SAX parser over one device while standing in as its input source and its handlers.
 * Parse starts the parser, which pulls text through fetchData and reports what it finds to the
 * callbacks, and these pass it on to the caller's handlers. Both directions meet in m_scanner:
 * internalEntityDecl tells it the entity values, and fetchData asks it how much text may go out
 * next. A callback stops the parser by returning false, fetchData by handing out an empty piece.
 * Neither the refusals nor the counters are ever reset, so an object serves for one Parse.
 */
#include "KQXmlGuard.h"

#include "KQXmlReader.h"

#include <utility>

namespace {

/// Every feature that the parser knows.
const char* const g_features[] = {
    "http://xml.org/sax/features/namespaces",
    "http://xml.org/sax/features/namespace-prefixes",
    "http://trolltech.com/xml/features/report-whitespace-only-CharData",
    "http://trolltech.com/xml/features/report-start-end-entity",
};

} // namespace

// Takes what it needs from the settings, which may then change or go away, even during Parse. The
// device and the handlers are held as plain pointers and must last until the parsing ends.
KQXmlGuard_c::KQXmlGuard_c(const QXmlReader& settings, QIODevice& device)
    : QXmlInputSource(&device), m_pContentHandler(settings.contentHandler()),
      m_pErrorHandler(settings.errorHandler()), m_pDTDHandler(settings.DTDHandler()),
      m_pEntityResolver(settings.entityResolver()), m_pLexicalHandler(settings.lexicalHandler()),
      m_pDeclHandler(settings.declHandler())
{
    for (const char* feature : g_features)
        m_parser.setFeature(feature, settings.feature(feature));
    // The guard needs to hear of elements and entities. Any other kind of handler changes what the parser
    // does, so the guard stands in only for those that are set.
    m_parser.setContentHandler(this);
    // Without this the scanner would know no entity values and would count every reference as
    // producing nothing.
    m_parser.setDeclHandler(this);
    if (m_pErrorHandler)
        m_parser.setErrorHandler(this);
    if (m_pDTDHandler)
        m_parser.setDTDHandler(this);
    if (m_pEntityResolver)
        m_parser.setEntityResolver(this);
    if (m_pLexicalHandler)
        m_parser.setLexicalHandler(this);
}

KQXmlGuard_c::~KQXmlGuard_c() = default;

bool KQXmlGuard_c::Parse()
{
    const bool parsed = m_parser.parse(this);
    // The parser keeps its locator, and where it stopped, until it parses again.
    if (m_pLocator) {
        // Read before the rethrow below, so that Line and Column hold even when Parse throws.
        m_numLine = m_pLocator->lineNumber();
        m_numColumn = m_pLocator->columnNumber();
    }
    if (m_exception)
        std::rethrow_exception(m_exception);
    // Once refused, the input ends early, which no complete document does.
    return parsed && m_strRefusal.isEmpty() && m_scanner.Refusal().isEmpty();
}

// A callback's refusal comes first, since the parser has surely come to that place. The scanner
// runs ahead of the parser, so its reason counts only once fetchData has seen the parser use up
// the text before the cut.
QString KQXmlGuard_c::Refusal() const
{
    // A document that breaks off before the cut has failed for a reason of its own.
    return m_strRefusal.isEmpty() && m_bCutReached ? m_scanner.Refusal() : m_strRefusal;
}

// A piece may end inside a reference. If one piece both declares entity a as "xy" and refers to
// it, the parser first gets the text up to the reference's ";". Reading that makes it report the
// declaration, so on the next call Resume can count the two characters before the ";" goes out.
void KQXmlGuard_c::fetchData()
{
    // The parser asks for more only once it has read all that it was given, and a reference that counts now
    // stands right there.
    m_scanner.Resume();
    // Also becomes true when Resume itself has just refused, since the parser then already stands
    // at the cut.
    m_bCutReached = !m_scanner.Refusal().isEmpty();
    if (m_strRest.isEmpty() && m_scanner.Refusal().isEmpty()) {
        QXmlInputSource::fetchData();
        m_strRest = data();
    }
    const qsizetype given = m_scanner.Refusal().isEmpty() ? m_scanner.Scan(m_strRest) : 0;
    // At the end of the device both are 0, and the empty piece ends the input.
    if (given == m_strRest.size()) {
        setData(std::exchange(m_strRest, QString()));
        return;
    }
    setData(m_strRest.left(given));
    // After a refusal the rest is dropped, so the next call reads nothing more from the device and
    // passes on an empty piece.
    m_strRest = m_scanner.Refusal().isEmpty() ? m_strRest.mid(given) : QString();
}

// A handler that returned false without a message leaves m_strError empty, and the default text is
// used unless the guard refused.
QString KQXmlGuard_c::errorString() const
{
    if (!m_strError.isEmpty())
        return m_strError;
    return Refusal().isEmpty() ? QXmlDefaultHandler::errorString() : Refusal();
}

void KQXmlGuard_c::Refuse(const QString& reason)
{
    if (m_strRefusal.isEmpty())
        m_strRefusal = reason;
}

// Once a handler has thrown, each later callback gives false without calling any handler, not even
// the error handler. A missing handler counts as consent, so the parser goes on.
template <class Handler, class Call>
bool KQXmlGuard_c::KeepingException(Handler* handler, Call call)
{
    if (m_exception)
        return false;
    if (!handler)
        return true;
    try {
        if (call(*handler))
            return true;
        // Asked for inside the try block, because errorString is the caller's code too and may
        // throw.
        m_strError = handler->errorString();
    } catch (...) {
        m_exception = std::current_exception();
    }
    return false;
}

// Fits callbacks that return bool and take all their parameters by const reference; resolveEntity
// and setDocumentLocator do not, and call KeepingException themselves.
template <class Handler, class... Parameters>
bool KQXmlGuard_c::Forward(Handler* handler, bool (Handler::*callback)(const Parameters&...),
                           const Parameters&... arguments)
{
    return KeepingException(handler, [&](Handler& each) { return (each.*callback)(arguments...); });
}

bool KQXmlGuard_c::warning(const QXmlParseException& exception)
{
    return Forward(m_pErrorHandler, &QXmlErrorHandler::warning, exception);
}

bool KQXmlGuard_c::error(const QXmlParseException& exception)
{
    return Forward(m_pErrorHandler, &QXmlErrorHandler::error, exception);
}

bool KQXmlGuard_c::fatalError(const QXmlParseException& exception)
{
    // Where the guard cut the input, the parser sees only an early end; where a callback of the guard
    // refused, the message is the guard's already.
    if (Refusal().isEmpty())
        return Forward(m_pErrorHandler, &QXmlErrorHandler::fatalError, exception);
    // Keeps the parser's place and changes only the message. The constructor takes the column
    // before the line.
    const QXmlParseException refusal(Refusal(), exception.columnNumber(), exception.lineNumber(),
                                     exception.publicId(), exception.systemId());
    return Forward(m_pErrorHandler, &QXmlErrorHandler::fatalError, refusal);
}

bool KQXmlGuard_c::notationDecl(const QString& name, const QString& publicId, const QString& systemId)
{
    return Forward(m_pDTDHandler, &QXmlDTDHandler::notationDecl, name, publicId, systemId);
}

bool KQXmlGuard_c::unparsedEntityDecl(const QString& name, const QString& publicId, const QString& systemId,
                                      const QString& notationName)
{
    return Forward(m_pDTDHandler, &QXmlDTDHandler::unparsedEntityDecl, name, publicId, systemId,
                   notationName);
}

bool KQXmlGuard_c::resolveEntity(const QString& publicId, const QString& systemId, QXmlInputSource*& source)
{
    // The resolver may not be called at all, after an earlier exception, so the parser must not be
    // left with an unset pointer.
    source = nullptr;
    return KeepingException(m_pEntityResolver, [&](QXmlEntityResolver& resolver) {
        return resolver.resolveEntity(publicId, systemId, source);
    });
}

bool KQXmlGuard_c::startDTD(const QString& name, const QString& publicId, const QString& systemId)
{
    return Forward(m_pLexicalHandler, &QXmlLexicalHandler::startDTD, name, publicId, systemId);
}

bool KQXmlGuard_c::endDTD()
{
    return Forward(m_pLexicalHandler, &QXmlLexicalHandler::endDTD);
}

bool KQXmlGuard_c::startEntity(const QString& name)
{
    return Forward(m_pLexicalHandler, &QXmlLexicalHandler::startEntity, name);
}

bool KQXmlGuard_c::endEntity(const QString& name)
{
    return Forward(m_pLexicalHandler, &QXmlLexicalHandler::endEntity, name);
}

bool KQXmlGuard_c::startCDATA()
{
    return Forward(m_pLexicalHandler, &QXmlLexicalHandler::startCDATA);
}

bool KQXmlGuard_c::endCDATA()
{
    return Forward(m_pLexicalHandler, &QXmlLexicalHandler::endCDATA);
}

bool KQXmlGuard_c::comment(const QString& text)
{
    return Forward(m_pLexicalHandler, &QXmlLexicalHandler::comment, text);
}

bool KQXmlGuard_c::attributeDecl(const QString& elementName, const QString& attributeName,
                                 const QString& type, const QString& valueDefault, const QString& value)
{
    return Forward(m_pDeclHandler, &QXmlDeclHandler::attributeDecl, elementName, attributeName, type,
                   valueDefault, value);
}

bool KQXmlGuard_c::internalEntityDecl(const QString& name, const QString& value)
{
    // The parser's check against entity bombs costs time that grows with the number of general entities
    // before each.
    if (!name.startsWith(u'%') && ++m_numGeneralEntities > KQXmlReader_c::m_numMaxEntities) {
        Refuse(QString("it declares more than %1 general entities").arg(KQXmlReader_c::m_numMaxEntities));
        return false;
    }
    // Must happen before the parser asks for more input, since Resume treats an entity still
    // unknown then as producing nothing.
    m_scanner.Declare(name, value);
    return Forward(m_pDeclHandler, &QXmlDeclHandler::internalEntityDecl, name, value);
}

bool KQXmlGuard_c::externalEntityDecl(const QString& name, const QString& publicId, const QString& systemId)
{
    return Forward(m_pDeclHandler, &QXmlDeclHandler::externalEntityDecl, name, publicId, systemId);
}

// Has no result with which to stop the parser, so an exception thrown here takes effect at the
// next callback, which returns false.
void KQXmlGuard_c::setDocumentLocator(QXmlLocator* locator)
{
    m_pLocator = locator;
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
    // Counts open elements, not all elements: a root with two children in turn gives 1, 2, 1, 2,
    // 1, 0. Depth m_numMaxDepth still passes, and the handler never hears of the element one level
    // deeper.
    if (++m_numOpenElements > KQXmlReader_c::m_numMaxDepth) {
        Refuse(QString("its elements are nested deeper than %1 levels").arg(KQXmlReader_c::m_numMaxDepth));
        return false;
    }
    return Forward(m_pContentHandler, &QXmlContentHandler::startElement, namespaceURI, localName, qName,
                   atts);
}

bool KQXmlGuard_c::endElement(const QString& namespaceURI, const QString& localName, const QString& qName)
{
    --m_numOpenElements;
    return Forward(m_pContentHandler, &QXmlContentHandler::endElement, namespaceURI, localName, qName);
}

// Needs no limit here: the scanner counts the text of a declared entity before fetchData hands out
// the ";" that ends the reference.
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
