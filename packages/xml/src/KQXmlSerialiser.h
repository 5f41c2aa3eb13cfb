#pragma once

// Turning a DOM document into the bytes of a file, and into a record of what a reader must hear of them. Both
// come from one walk over the document, which also refuses every node that has no faithful text form.

#include <QDomDocument>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QXmlStreamWriter>

/// Why a document is not written: the node, as its path in the document, and the rule that it breaks.
struct KQXmlRefusal_t
{
    QString node;
    QString rule;
};

/// A document as the writer writes it, and what the reader must hear of it.
struct KQXmlText_t
{
    /// One thing that the reader hears, as a list of texts, and the path of the node that it comes from.
    struct Event_t
    {
        QStringList texts;
        QString node;
    };
    /// Where the text of a node begins, in bytes.
    struct Start_t
    {
        qsizetype offset;
        QString node;
    };

    QByteArray bytes;
    /// Elements with their namespaces and attributes, text and processing instructions, in order.
    QList<Event_t> events;
    /// Every node that was written, in the order of the text.
    QList<Start_t> starts;
    /// The document type as written, and as it is with a plain system identifier; empty without one.
    QString doctype;
    QString plainDoctype;
    /// Whether the document refers to entities, whose text only the reader knows.
    bool isTextOpaque = false;

    /// The path of the node whose text holds the byte at @p offset.
    QString NodeAt(qsizetype offset) const;
};

/// Turns a document into UTF-8. QDomDocument's own output will not do: it adds line feeds around comments and
/// processing instructions, keeps a declaration of another encoding, escapes nothing in CDATA sections, drops
/// the internal subset of the document type, and writes names that are none.
class KQXmlSerialiser_c
{
public:
    /// Gives false at the first node that has no faithful text form, which Refusal() then names.
    bool Serialise(const QDomDocument& document);

    const KQXmlText_t& Text() const { return m_text; }
    const KQXmlRefusal_t& Refusal() const { return m_refusal; }

private:
    /// The namespaces that prefixes stand for in one element; the empty prefix stands for the default one.
    using Bindings = QMap<QString, QString>;

    /// An attribute as it is written.
    struct Attribute_t
    {
        QString qName;
        QString value;
        /// The namespace that the reader will find, whatever the prefix stands for.
        QString uri;
        QString localName;
    };

    bool Refuse(const QString& node, const QString& rule);

    bool WriteDoctype(const QDomDocumentType& doctype);
    bool WriteChildren(const QDomNode& parent, const Bindings& scope, const QString& path, int depth);
    bool WriteElement(const QDomElement& element, Bindings scope, const QString& path, int depth);
    bool Declarations(const QDomElement& element, const QString& path, Bindings& declarations);
    bool BindElement(const QDomElement& element, const Bindings& scope, const QString& path,
                     Bindings& declarations);
    bool Attributes(const QDomElement& element, const Bindings& scope, const QString& path,
                    Bindings& declarations, QList<Attribute_t>& attributes);
    bool WriteLeaf(const QDomNode& node, const QString& parentPath, int depth);
    bool WriteInstruction(const QDomNode& node, const QString& path);

    void Expect(const QStringList& texts, const QString& node);
    void ExpectText(const QString& text, const QString& node, int depth);
    void WriteText(const QString& text);
    void Start(const QString& node);

    KQXmlText_t m_text;
    KQXmlRefusal_t m_refusal;
    QXmlStreamWriter m_writer{&m_text.bytes};
};
