#pragma once

#include "KQXmlScanner.h"

#include <QXmlDefaultHandler>
#include <QXmlSimpleReader>

#include <exception>

/// Sees Qt's SAX parser safely through one document, by standing between it and both its input and its
/// handlers.
///
/// The parser recurses for every nested element and every parenthesis of a content model, so the guard stops
/// it before the stack runs out. Its check against entity bombs takes time that grows with the square of the
/// number of general entities, and puts no bound on how often one entity is referenced, so the guard limits
/// both that number and the text that references produce. The parser is also built without exceptions, so
/// the guard carries them around it.
///
/// The guard parses with a parser of its own, so that a handler may delete the reader it was set on.
class KQXmlGuard_c : private QXmlInputSource, private QXmlDefaultHandler
{
public:
    /// Prepares to parse @p device with the features and the handlers, none of them owned, that @p settings
    /// has now.
    KQXmlGuard_c(const QXmlReader& settings, QIODevice& device);
    ~KQXmlGuard_c() override;

    /// Returns the parser's result, or throws what one of the handlers threw.
    bool Parse();
    /// Why the guard stopped the parser, in words; empty if it did not, or if the parser failed for a reason
    /// of its own before it came to where the guard stopped it.
    QString Refusal() const;
    /// Where the parser stopped, counted from 1 as its error handler hears it; 0 before it has begun.
    int Line() const { return m_numLine; }
    int Column() const { return m_numColumn; }

private:
    /// Gives the parser the next piece of the input, as much of it as it may read now; nothing, which is the
    /// end of the input to the parser, from the first character that goes too far.
    void fetchData() override;
    QString errorString() const override;

    void Refuse(const QString& reason);
    template <class Handler, class... Parameters>
    bool Forward(Handler* handler, bool (Handler::*callback)(const Parameters&...),
                 const Parameters&... arguments);
    template <class Handler, class Call>
    bool KeepingException(Handler* handler, Call call);

    bool warning(const QXmlParseException& exception) override;
    bool error(const QXmlParseException& exception) override;
    bool fatalError(const QXmlParseException& exception) override;

    bool notationDecl(const QString& name, const QString& publicId, const QString& systemId) override;
    bool unparsedEntityDecl(const QString& name, const QString& publicId, const QString& systemId,
                            const QString& notationName) override;

    bool resolveEntity(const QString& publicId, const QString& systemId, QXmlInputSource*& source) override;

    bool startDTD(const QString& name, const QString& publicId, const QString& systemId) override;
    bool endDTD() override;
    bool startEntity(const QString& name) override;
    bool endEntity(const QString& name) override;
    bool startCDATA() override;
    bool endCDATA() override;
    bool comment(const QString& text) override;

    bool attributeDecl(const QString& elementName, const QString& attributeName, const QString& type,
                       const QString& valueDefault, const QString& value) override;
    bool internalEntityDecl(const QString& name, const QString& value) override;
    bool externalEntityDecl(const QString& name, const QString& publicId, const QString& systemId) override;

    void setDocumentLocator(QXmlLocator* locator) override;
    bool startDocument() override;
    bool endDocument() override;
    bool startPrefixMapping(const QString& prefix, const QString& uri) override;
    bool endPrefixMapping(const QString& prefix) override;
    bool startElement(const QString& namespaceURI, const QString& localName, const QString& qName,
                      const QXmlAttributes& atts) override;
    bool endElement(const QString& namespaceURI, const QString& localName, const QString& qName) override;
    bool characters(const QString& text) override;
    bool ignorableWhitespace(const QString& text) override;
    bool processingInstruction(const QString& target, const QString& data) override;
    bool skippedEntity(const QString& name) override;

    QXmlSimpleReader m_parser;
    QXmlContentHandler* const m_pContentHandler;
    QXmlErrorHandler* const m_pErrorHandler;
    QXmlDTDHandler* const m_pDTDHandler;
    QXmlEntityResolver* const m_pEntityResolver;
    QXmlLexicalHandler* const m_pLexicalHandler;
    QXmlDeclHandler* const m_pDeclHandler;
    std::exception_ptr m_exception;
    /// What the handler that stopped the parser said about it.
    QString m_strError;
    QString m_strRefusal;
    /// What the parser may read later of the last piece.
    QString m_strRest;
    /// Whether the parser has read up to where the scanner cut the input.
    bool m_bCutReached = false;
    QXmlLocator* m_pLocator = nullptr;
    int m_numLine = 0;
    int m_numColumn = 0;
    int m_numOpenElements = 0;
    int m_numGeneralEntities = 0;
    KQXmlScanner_c m_scanner;
};
