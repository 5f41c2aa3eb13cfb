#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

/// Follows the markup of a document as the parser consumes it, character by character, so that the parser
/// can be stopped before it does something that no document needs and that a hostile one abuses: nest the
/// parentheses of a content model deeper than its stack allows, or expand entity references into far more
/// text than the document holds.
///
/// It knows markup only as far as these two need: comments, processing instructions, CDATA sections, tags
/// and their attribute values, and the document type with its declarations and literals. Parentheses count
/// only within declarations and outside their literals; references count where the parser expands them: in
/// text, in attribute values, and parameter entities within the document type.
class KQXmlScanner_c
{
public:
    /// Takes the next character of the input. Gives false from the first character that goes past a limit:
    /// the parser must not see it. Refusal() then tells which limit.
    bool Accept(QChar character);

    /// Takes the value of an internal entity as the parser declared it; a parameter entity's name begins
    /// with "%". The first declaration of a name holds.
    void Declare(const QString& name, const QString& value);

    /// Why the scanner stopped the document, in words; empty while it goes on.
    const QString& Refusal() const { return m_strRefusal; }

private:
    enum State_e
    {
        eText,
        eMarkup,
        eBang,
        eComment,
        eCData,
        eInstruction,
        eTag,
        eAttributeValue,
        eEndTag,
        eDoctype,
        eDoctypeLiteral,
        eSubset,
        eSubsetMarkup,
        eSubsetBang,
        eDeclaration,
        eDeclarationLiteral,
        eReference
    };

    struct Entity_t
    {
        QString value;
        /// The text that a reference produces, nested references included; -1 until it is known.
        qint64 produced = -1;
        bool isExpanding = false;
    };

    void Step(QChar character);
    void StepMarkup(QChar character);
    void StepSubset(QChar character);
    void StartReference(QChar kind, State_e back);
    void EndReference();
    void Feed(QStringView text);
    void OpenParenthesis();
    void Produce(qint64 count);
    void Refuse(const QString& reason);
    qint64 Produced(const QString& name);

    State_e m_state = eText;
    /// Where a comment, an instruction or a reference returns to.
    State_e m_back = eText;
    State_e m_referenceBack = eText;
    QChar m_quote;
    QChar m_referenceKind;
    QString m_strName;
    /// The run of "-", "]" or "?" that may end a comment, a CDATA section or an instruction.
    int m_numRun = 0;
    int m_numParentheses = 0;
    int m_numFeeding = 0;
    qint64 m_numRead = 0;
    qint64 m_numProduced = 0;
    QHash<QString, Entity_t> m_entities;
    QString m_strRefusal;
};
