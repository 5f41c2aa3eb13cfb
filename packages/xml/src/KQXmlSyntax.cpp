/*
 * Checks strings against XML's character rules with no parser involved: names, text and public
 * identifiers. Names and text are read as UTF-16, where a surrogate pair counts as one character
 * and a lone surrogate fails the check. The qualified name check splits at a colon and hands both
 * halves to the check for names without one. The functions keep no state, so they may be called in
 * any order.
 */
#include "KQXmlSyntax.h"

namespace {

// A colon is not a name character here, which is what makes IsNCName refuse it and leaves the
// colon to IsQName.
bool IsNameStart(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0xc0 && c <= 0xd6)
           || (c >= 0xd8 && c <= 0xf6) || (c >= 0xf8 && c <= 0x2ff) || (c >= 0x370 && c <= 0x37d)
           || (c >= 0x37f && c <= 0x1fff) || (c >= 0x200c && c <= 0x200d) || (c >= 0x2070 && c <= 0x218f)
           || (c >= 0x2c00 && c <= 0x2fef) || (c >= 0x3001 && c <= 0xd7ff) || (c >= 0xf900 && c <= 0xfdcf)
           || (c >= 0xfdf0 && c <= 0xfffd) || (c >= 0x10000 && c <= 0xeffff);
}

bool IsNamePart(char32_t c)
{
    return IsNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xb7
           || (c >= 0x300 && c <= 0x36f) || (c >= 0x203f && c <= 0x2040);
}

} // namespace

bool KQXmlSyntax_c::IsNCName(const QString& name)
{
    for (qsizetype index = 0; index < name.size(); ++index) {
        // Taken before the index steps over a low surrogate, so a pair at the start is still
        // judged as the first character.
        const bool isFirst = index == 0;
        char32_t character = name[index].unicode();
        if (name[index].isHighSurrogate() && index + 1 < name.size() && name[index + 1].isLowSurrogate()) {
            character = QChar::surrogateToUcs4(name[index], name[index + 1]);
            ++index;
        } else if (name[index].isSurrogate()) {
            return false;
        }
        if (!(isFirst ? IsNameStart(character) : IsNamePart(character)))
            return false;
    }
    // An empty name passes the loop untouched and is refused here.
    return !name.isEmpty();
}

bool KQXmlSyntax_c::IsQName(const QString& name)
{
    // Splitting at the first colon refuses a second one: "a:b:c" gives "a" and "b:c", which is no
    // NCName. ":a" fails by its empty prefix.
    const qsizetype colon = name.indexOf(u':');
    return colon < 0 ? IsNCName(name) : IsNCName(name.left(colon)) && IsNCName(name.mid(colon + 1));
}

bool KQXmlSyntax_c::IsText(const QString& text)
{
    for (qsizetype index = 0; index < text.size(); ++index) {
        const char16_t character = text[index].unicode();
        // A pair stands for U+10000 to U+10FFFF, which XML allows throughout. A lone surrogate
        // falls through to the ranges below, which leave out 0xd800 to 0xdfff.
        if (text[index].isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate()) {
            ++index;
            continue;
        }
        const bool allowed = character == 0x9 || character == 0xa || character == 0xd
                             || (character >= 0x20 && character <= 0xd7ff)
                             || (character >= 0xe000 && character <= 0xfffd);
        if (!allowed)
            return false;
    }
    return true;
}

bool KQXmlSyntax_c::IsPublicId(const QString& id)
{
    const QString punctuation = QStringLiteral(" \r\n-'()+,./:=?;!*#@$_%");
    for (const QChar character : id) {
        const char16_t c = character.unicode();
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
              || punctuation.contains(character)))
            return false;
    }
    return true;
}
