#pragma once

#include <QXmlDefaultHandler>

#include <exception>

/// Sees Qt's SAX parser safely through one document, by standing between it and both its input and its
/// handlers for as long as the guard lives.
///
/// The parser recurses for every nested element and every parenthesis of a document type, so the guard stops
/// it before the stack runs out. Its check against entity bombs takes time that grows with the square of the
/// number of general entities, so the guard limits that number too. The parser is also built without
/// exceptions, so the guard carries them around it.
class KQXmlGuard_c : private QXmlInputSource, private QXmlDefaultHandler
{
public:
    KQXmlGuard_c(QXmlReader& reader, QIODevice& device);
    ~KQXmlGuard_c() override;

    /// Returns the parser's result, or throws what its content handler threw.
    bool Parse();

private:
    /// Follows the nesting of parentheses, without regard to comments and quotes: it may overrate the depth
    /// of a content model, but never underrates it.
    class ParenthesisDepth_c
    {
    public:
        /// Takes the next piece of text. Gives false from the first piece that goes too deep.
        bool Accept(const QString& text);

    private:
        int m_numOpen = 0;
    };

    QString fromRawData(const QByteArray& data, bool beginning) override;

    template <class Handler, class... Parameters>
    bool Forward(Handler* handler, bool (Handler::*callback)(const Parameters&...),
                 const Parameters&... arguments);
    template <class Handler, class Call>
    bool KeepingException(Handler* handler, Call call);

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

    QXmlReader& m_rReader;
    QXmlContentHandler* const m_pContentHandler;
    QXmlDeclHandler* const m_pDeclHandler;
    std::exception_ptr m_exception;
    int m_numOpenElements = 0;
    int m_numGeneralEntities = 0;
    bool m_bInProlog = true;
    ParenthesisDepth_c m_parentheses;
};
