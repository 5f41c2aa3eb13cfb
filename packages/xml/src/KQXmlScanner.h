#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

/// Follows the markup of a document piece by piece, before the parser reads each, so that the parser can be
/// stopped before it does something that no document needs and that a hostile one abuses: nest the
/// parentheses of a content model deeper than its stack allows, or expand entity references into far more
/// text than the document holds.
///
/// Before the root element it knows markup as far as these two need: comments, processing instructions, the
/// document type with its declarations and literals. Parentheses count only within declarations and outside
/// their literals. A parameter entity counts wherever the parser reads it, as declarations or within a
/// literal, and so do the references that its text holds, again at each use. A reference to a general entity
/// counts where the parser expands it: in text and attribute values within the root element (not in comments,
/// CDATA sections or processing instructions), and in the default values of an attribute-list declaration.
///
/// The parser reads the text of an entity as if it stood in the document, so that a reference which that text
/// leaves open is ended by what follows the entity's own reference. Within a literal that is how it reads a
/// "%" that a character reference put in a parameter entity, and the reference that it makes counts too. In
/// content, a general entity whose text ends within a reference or markup could hide text that the parser
/// expands, and no well-formed document has one: its use is refused.
///
/// What a reference produces is known only once the parser has declared its entity. A piece therefore ends
/// within a reference to an entity that the parser has not declared yet, before its ";", and the reference
/// counts when the parser asks for the next piece: by then it has read the declaration, if there is one.
class KQXmlScanner_c
{
public:
    /// Takes the next piece of the input, and gives how much of it the parser may read now: all of it, up to
    /// the end of a reference that counts later, or up to the first character that goes past a limit. In the
    /// last case Refusal() tells which, and the parser must read no more. Resume() before each further piece,
    /// and then pass the rest of this one first.
    qsizetype Scan(QStringView text);
    /// Counts the reference that ended the last piece, now that the parser has read it.
    void Resume();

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
        eDoctype,
        eDoctypeLiteral,
        eSubset,
        eSubsetMarkup,
        eSubsetBang,
        eKeyword,
        eDeclaration,
        eDeclarationLiteral,
        eReference
    };

    struct Entity_t
    {
        QString value;
        /// The text that a reference produces, nested references included; -1 until it is known.
        qint64 produced = -1;
        /// The name of an entity, this one or one that it refers to, whose text ends within a reference or
        /// markup; empty if there is none. Known with produced.
        QString unfinished;
        bool isExpanding = false;
    };

    /// Whether the state needs to see characters that are not markup too.
    bool NeedsEveryCharacter() const;

    void Step(QChar character);
    void StepMarkup(QChar character);
    void StepSubset(QChar character);
    void StartReference(QChar kind, State_e back);
    void EndReference();
    /// Counts a reference whose entity is declared; gives false if it is not declared yet.
    bool Count(QChar kind, const QString& name, State_e context);
    void Feed(QStringView text);
    void FeedLiteral(QStringView text);
    void OpenParenthesis();
    void Produce(qint64 count);
    void Refuse(const QString& reason);
    qint64 Produced(const QString& name);

    State_e m_state = eText;
    /// Where a comment or an instruction returns to.
    State_e m_stateAfterMarkup = eText;
    /// Where the reference being read returns to.
    State_e m_stateAfterReference = eText;
    /// The quote that ends the literal being read; null within the text of a parameter entity that the
    /// literal includes, where quotes are data.
    QChar m_literalQuote;
    /// The keyword of the declaration being read, and whether it declares attribute lists.
    QString m_strKeyword;
    bool m_bAttributeList = false;
    /// The kind ("&" or "%") and the name so far of the reference being read.
    QChar m_referenceKind;
    QString m_strReferenceName;
    /// A reference that counts once the parser has read it: its kind ("&" or "%", null for none) and name.
    QChar m_laterKind;
    QString m_strLaterName;
    /// Whether the reference being read began in the current piece.
    bool m_bReferenceInPiece = false;
    /// Whether the root element has begun.
    bool m_bInContent = false;
    /// The run of "-", "]" or "?" that may end a comment, a CDATA section or an instruction.
    int m_numEndRun = 0;
    int m_numParentheses = 0;
    int m_numFeeding = 0;
    qint64 m_numRead = 0;
    qint64 m_numProduced = 0;
    QHash<QString, Entity_t> m_entities;
    QString m_strRefusal;
};
