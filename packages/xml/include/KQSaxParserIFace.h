#pragma once

#include "KQPkgXmlExport.h"

#include <KQstr.h>

#include <QXmlDefaultHandler>

/// The base of a host's SAX handlers. An operation that returns false stops the reading, which then fails.
class KQXML_EXPORT KQSaxParserIFace_c : public QXmlDefaultHandler
{
public:
    KQSaxParserIFace_c() = default;

    virtual bool StartDocument() = 0;
    virtual bool EndDocument() = 0;
    /// @p atts is valid during the call only.
    virtual bool StartElement(const KQstr& namespaceURI, const KQstr& localName, const KQstr& qName,
                              const QXmlAttributes& atts) = 0;
    virtual bool EndElement(const KQstr& namespaceURI, const KQstr& localName, const KQstr& qName) = 0;
    /// The text of one element may come in several pieces.
    virtual bool Characters(const KQstr& text) = 0;

protected:
    ~KQSaxParserIFace_c() override;

private:
    bool startDocument() override;
    bool endDocument() override;
    bool startElement(const QString& namespaceURI, const QString& localName, const QString& qName,
                      const QXmlAttributes& atts) override;
    bool endElement(const QString& namespaceURI, const QString& localName, const QString& qName) override;
    bool characters(const QString& text) override;
};
