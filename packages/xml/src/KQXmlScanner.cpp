#include "KQXmlScanner.h"

#include "KQXmlReader.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace {

/// Wide enough for every name that a document can declare; too wide only for names that it cannot.
bool IsNameCharacter(QChar character)
{
    return character.isLetterOrNumber() || character == u'.' || character == u'-' || character == u'_'
           || character == u':' || character.unicode() > 0x7f;
}

/// Finds the characters that matter within the root element: "&", and the "!" or "?" after a "<" that opens
/// a comment, a CDATA section or an instruction. A tag, whose attribute values count like text, matters no
/// more than text. All three are rare in most documents, so each is searched for on its own, and once.
class ContentFinder_c
{
public:
    explicit ContentFinder_c(QStringView text) : m_text(text)
    {
        for (size_t kind = 0; kind < m_next.size(); ++kind)
            m_next[kind] = text.indexOf(m_characters[kind]);
    }

    /// The index of the first "&" or "<" that matters from @p from on; -1 if there is none.
    qsizetype Next(qsizetype from)
    {
        for (qsizetype found = Nearest(from); found >= 0; found = Nearest(found + 1)) {
            if (m_text[found] == u'&')
                return found;
            if (found > from && m_text[found - 1] == u'<')
                return found - 1;
        }
        // What follows a "<" at the end comes with the next piece.
        return m_text.endsWith(u'<') && m_text.size() > from ? m_text.size() - 1 : -1;
    }

private:
    static constexpr std::array<char16_t, 3> m_characters = {u'&', u'!', u'?'};

    qsizetype Nearest(qsizetype from)
    {
        qsizetype nearest = -1;
        for (size_t kind = 0; kind < m_next.size(); ++kind) {
            if (m_next[kind] >= 0 && m_next[kind] < from)
                m_next[kind] = m_text.indexOf(m_characters[kind], from);
            if (m_next[kind] >= 0 && (nearest < 0 || m_next[kind] < nearest))
                nearest = m_next[kind];
        }
        return nearest;
    }

    QStringView m_text;
    std::array<qsizetype, 3> m_next;
};

/// Whether @p text, read as content, ends within a reference, a tag, a comment, a CDATA section or an
/// instruction, which the text that follows it would then end.
bool EndsWithinMarkup(QStringView text)
{
    qsizetype index = 0;
    const auto skipPast = [&](QStringView end) {
        const qsizetype found = text.indexOf(end, index);
        index = found < 0 ? -1 : found + end.size();
    };
    while (index >= 0 && index < text.size()) {
        const QStringView rest = text.mid(index);
        if (rest.startsWith(u'&')) {
            skipPast(u";");
        } else if (rest.startsWith(u"<!--")) {
            index += 4;
            skipPast(u"-->");
        } else if (rest.startsWith(u"<![CDATA[")) {
            index += 9;
            skipPast(u"]]>");
        } else if (rest.startsWith(u"<?")) {
            index += 2;
            skipPast(u"?>");
        } else if (rest.startsWith(u'<')) {
            // A tag ends at the first ">" outside its attribute values.
            QChar quote;
            for (++index; index < text.size() && (!quote.isNull() || text[index] != u'>'); ++index) {
                if (text[index] == quote)
                    quote = QChar();
                else if (quote.isNull() && (text[index] == u'"' || text[index] == u'\''))
                    quote = text[index];
            }
            index = index < text.size() ? index + 1 : -1;
        } else {
            ++index;
        }
    }
    return index < 0;
}

/// The characters that may begin or end markup, a literal or a reference.
constexpr auto g_isMarkup = [] {
    std::array<bool, 0x60> markup{};
    for (const char character : std::string_view("<>&%\"'()[]!?-/;"))
        markup[character] = true;
    return markup;
}();

} // namespace

qsizetype KQXmlScanner_c::Scan(QStringView text)
{
    m_bReferenceInPiece = false;
    bool isEveryCharacter = NeedsEveryCharacter();
    ContentFinder_c finder(text);
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (m_bInContent && m_state == eText) {
            // Within the root element the parser expands the references of text and attribute values, and
            // only markup that begins with "<!" or "<?" can hide one from it.
            index = finder.Next(index);
            if (index < 0)
                break;
        } else if (!isEveryCharacter) {
            // Most characters of a document change nothing.
            const char16_t code = text[index].unicode();
            if (code >= g_isMarkup.size() || !g_isMarkup[code])
                continue;
        }
        Step(text[index]);
        // The parser stops before the reference's ";", which means nothing where the scanner goes on.
        if (!m_strRefusal.isEmpty() || !m_laterKind.isNull()) {
            m_numRead += index;
            return index;
        }
        isEveryCharacter = NeedsEveryCharacter();
    }
    m_numRead += text.size();
    return text.size();
}

void KQXmlScanner_c::Resume()
{
    if (m_laterKind.isNull())
        return;
    const QChar kind = m_laterKind;
    m_laterKind = QChar();
    // What has not been declared by now produces nothing, such as an external entity.
    Count(kind, m_strLaterName, m_state);
}

bool KQXmlScanner_c::NeedsEveryCharacter() const
{
    return m_state == eReference || m_state == eMarkup || m_state == eBang || m_state == eComment
           || m_state == eCData || m_state == eInstruction || m_state == eSubsetMarkup
           || m_state == eSubsetBang || m_state == eKeyword;
}

void KQXmlScanner_c::Declare(const QString& name, const QString& value)
{
    if (!m_entities.contains(name))
        m_entities.insert(name, Entity_t{value, -1, {}, false});
}

void KQXmlScanner_c::Step(QChar character)
{
    switch (m_state) {
    case eText:
        if (character == u'<')
            m_state = eMarkup;
        else if (character == u'&')
            StartReference(character, eText);
        break;
    case eMarkup:
        StepMarkup(character);
        break;
    case eBang:
        // Within text, "<!" opens a comment, a CDATA section or the document type.
        m_state = character == u'-' ? eComment : character == u'[' ? eCData : eDoctype;
        m_stateAfterMarkup = eText;
        m_numEndRun = m_state == eComment ? -1 : 0; // The second "-" of "<!--" ends nothing.
        break;
    case eComment:
        if (character == u'>' && m_numEndRun >= 2)
            m_state = m_stateAfterMarkup;
        m_numEndRun = character == u'-' ? m_numEndRun + 1 : 0;
        break;
    case eCData:
        if (character == u'>' && m_numEndRun >= 2)
            m_state = eText;
        m_numEndRun = character == u']' ? m_numEndRun + 1 : 0;
        break;
    case eInstruction:
        if (character == u'>' && m_numEndRun == 1)
            m_state = m_stateAfterMarkup;
        m_numEndRun = character == u'?' ? 1 : 0;
        break;
    case eDoctype:
        if (character == u'"' || character == u'\'') {
            m_literalQuote = character;
            m_state = eDoctypeLiteral;
        } else if (character == u'[') {
            m_state = eSubset;
        } else if (character == u'>') {
            m_state = eText;
        }
        break;
    case eDoctypeLiteral:
        if (character == m_literalQuote)
            m_state = eDoctype;
        break;
    case eSubset:
    case eSubsetMarkup:
    case eSubsetBang:
    case eKeyword:
    case eDeclaration:
    case eDeclarationLiteral:
        StepSubset(character);
        break;
    case eReference:
        if (character == u';') {
            EndReference();
        } else if (IsNameCharacter(character)) {
            m_strReferenceName += character;
        } else {
            // Not a reference to an entity after all, such as a character reference.
            m_state = m_stateAfterReference;
            Step(character);
        }
        break;
    }
}

void KQXmlScanner_c::StepMarkup(QChar character)
{
    m_numEndRun = 0;
    if (character == u'!') {
        m_state = eBang;
    } else if (character == u'?') {
        m_state = eInstruction;
        m_stateAfterMarkup = eText;
    } else {
        // A tag, whose attribute values count like text. The document type comes before the root element,
        // if at all.
        m_state = eText;
        m_bInContent = true;
        Step(character);
    }
}

void KQXmlScanner_c::StepSubset(QChar character)
{
    switch (m_state) {
    case eSubset:
        if (character == u'<')
            m_state = eSubsetMarkup;
        else if (character == u'%')
            StartReference(character, eSubset);
        else if (character == u']')
            m_state = eDoctype;
        break;
    case eSubsetMarkup:
        m_numEndRun = 0;
        m_stateAfterMarkup = eSubset;
        m_state = character == u'?' ? eInstruction : character == u'!' ? eSubsetBang : eDeclaration;
        break;
    case eSubsetBang:
        m_numEndRun = -1;
        m_state = character == u'-' ? eComment : eKeyword;
        m_strKeyword.clear();
        if (m_state == eKeyword)
            Step(character);
        break;
    case eKeyword:
        if (character.isLetter()) {
            m_strKeyword += character;
            break;
        }
        m_bAttributeList = m_strKeyword == u"ATTLIST";
        m_state = eDeclaration;
        Step(character);
        break;
    case eDeclaration:
        if (character == u'"' || character == u'\'') {
            m_literalQuote = character;
            m_state = eDeclarationLiteral;
        } else if (character == u'(') {
            OpenParenthesis();
        } else if (character == u')') {
            m_numParentheses = std::max(m_numParentheses - 1, 0);
        } else if (character == u'%') {
            StartReference(character, eDeclaration);
        } else if (character == u'>') {
            m_numParentheses = 0;
            m_bAttributeList = false;
            m_state = eSubset;
        }
        break;
    case eDeclarationLiteral:
        // The parser replaces parameter entities within a literal. It leaves general ones for later, except
        // in the default values of attributes, which it expands as it reads them.
        if (!m_literalQuote.isNull() && character == m_literalQuote)
            m_state = eDeclaration;
        else if (character == u'%' || (character == u'&' && m_bAttributeList))
            StartReference(character, eDeclarationLiteral);
        break;
    default:
        break;
    }
}

void KQXmlScanner_c::StartReference(QChar kind, State_e back)
{
    m_referenceKind = kind;
    m_stateAfterReference = back;
    m_strReferenceName.clear();
    m_state = eReference;
    m_bReferenceInPiece = true;
}

void KQXmlScanner_c::EndReference()
{
    m_state = m_stateAfterReference;
    // The parser has declared every entity before a reference that began in an earlier piece.
    if (Count(m_referenceKind, m_strReferenceName, m_state) || m_numFeeding > 0 || !m_bReferenceInPiece)
        return;
    m_laterKind = m_referenceKind;
    m_strLaterName = m_strReferenceName;
}

bool KQXmlScanner_c::Count(QChar kind, const QString& name, State_e context)
{
    const QString key = kind == u'%' ? u'%' + name : name;
    const auto entity = m_entities.constFind(key);
    if (entity == m_entities.cend()) {
        static const QStringList predefined = {"amp", "lt", "gt", "quot", "apos"};
        return kind == u'&' && predefined.contains(name);
    }
    if (kind == u'&') {
        const qint64 produced = Produced(name);
        const QString unfinished = m_entities.value(name).unfinished;
        if (!unfinished.isEmpty())
            Refuse(QString("its entity '%1' ends within a reference or markup").arg(unfinished));
        Produce(produced);
        return true;
    }
    const QString value = entity->value;
    if (context != eDeclarationLiteral) {
        // Outside a literal the parser reads the value as part of the document type.
        Produce(value.size());
        Feed(value);
        return true;
    }
    // Within one it reads the value for the references that it holds, and writes each quote in it as a
    // reference of six characters.
    Produce(value.size() + 5 * (value.count(u'"') + value.count(u'\'')));
    FeedLiteral(value);
    return true;
}

void KQXmlScanner_c::Feed(QStringView text)
{
    if (++m_numFeeding > KQXmlReader_c::m_numMaxDepth)
        Refuse(QString("its parameter entities are nested deeper than %1 levels")
                   .arg(KQXmlReader_c::m_numMaxDepth));
    for (const QChar character : text) {
        if (!m_strRefusal.isEmpty())
            break;
        Step(character);
    }
    // A reference that the value leaves open stays open: the parser reads the rest of it from what follows.
    --m_numFeeding;
}

void KQXmlScanner_c::FeedLiteral(QStringView text)
{
    // Quotes within the included text are data, so only the document's own quote ends the literal.
    const QChar quote = std::exchange(m_literalQuote, QChar());
    Feed(text);
    m_literalQuote = quote;
}

void KQXmlScanner_c::OpenParenthesis()
{
    if (++m_numParentheses > KQXmlReader_c::m_numMaxDepth)
        Refuse(QString("its document type nests parentheses deeper than %1 levels")
                   .arg(KQXmlReader_c::m_numMaxDepth));
}

void KQXmlScanner_c::Produce(qint64 count)
{
    m_numProduced = std::min(m_numProduced + count, KQXmlReader_c::m_numMaxEntityText + 1);
    const qint64 allowed =
        std::min(KQXmlReader_c::m_numFreeEntityText + KQXmlReader_c::m_numEntityAmplification * m_numRead,
                 KQXmlReader_c::m_numMaxEntityText);
    if (m_numProduced > allowed)
        Refuse(QString("its entity references produce more than %1 characters of text").arg(allowed));
}

void KQXmlScanner_c::Refuse(const QString& reason)
{
    if (m_strRefusal.isEmpty())
        m_strRefusal = reason;
}

qint64 KQXmlScanner_c::Produced(const QString& name)
{
    const auto found = m_entities.find(name);
    // An undeclared name, a predefined entity or an external one that is not loaded gives next to nothing.
    if (found == m_entities.end() || found->isExpanding)
        return 0;
    if (found->produced >= 0)
        return found->produced;

    found->isExpanding = true;
    const QString value = found->value;
    qint64 produced = value.size();
    QString unfinished = EndsWithinMarkup(value) ? name : QString();
    for (qsizetype start = value.indexOf(u'&'); start >= 0 && produced <= KQXmlReader_c::m_numMaxEntityText;
         start = value.indexOf(u'&', start + 1)) {
        qsizetype end = start + 1;
        while (end < value.size() && IsNameCharacter(value[end]))
            ++end;
        if (end == value.size() || value[end] != u';')
            continue;
        const QString nested = value.mid(start + 1, end - start - 1);
        produced += Produced(nested);
        if (unfinished.isEmpty())
            unfinished = m_entities.value(nested).unfinished;
    }
    Entity_t& entity = m_entities[name];
    entity.isExpanding = false;
    entity.produced = std::min(produced, KQXmlReader_c::m_numMaxEntityText + 1);
    entity.unfinished = unfinished;
    return entity.produced;
}
