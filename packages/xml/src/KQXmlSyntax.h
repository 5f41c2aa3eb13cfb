#pragma once

#include <QString>

/// The rules for names, identifiers and characters that a document must keep to be read back, by XML 1.0
/// (fifth edition) and its namespaces.
class KQXmlSyntax_c
{
public:
    /// A name without a colon: a prefix, a local name or the target of a processing instruction.
    static bool IsNCName(const QString& name);
    /// A local name, or a prefix, a colon and a local name.
    static bool IsQName(const QString& name);
    /// Whether every character of @p text is one that a document may hold.
    static bool IsText(const QString& text);
    /// Whether @p character is white space to XML: a space, a tab, a carriage return or a line feed. Other
    /// white space of Unicode is text like any other.
    static bool IsSpace(QChar character)
    {
        return character == u' ' || character == u'\t' || character == u'\r' || character == u'\n';
    }
    /// What a public identifier may hold.
    static bool IsPublicId(const QString& id);
    /// The prefix of a qualified name; empty if it has none.
    static QString Prefix(const QString& qName) { return qName.section(u':', 0, -2); }
    /// The qualified name without its prefix.
    static QString LocalName(const QString& qName) { return qName.section(u':', -1); }
};
