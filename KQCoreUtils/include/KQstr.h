#pragma once

#include "KQCoreUtilsExport.h"

#include <QMetaType>
#include <QString>

#include <string>
#include <type_traits>
#include <utility>

// The operators are templates that match their operand types exactly. Plain overloads would be ambiguous with
// those of QString wherever the other operand is a QLatin1String or a QStringView.
class KQstr;

namespace KQDetail {

template <class T, class... Types>
constexpr bool isOneOf = (std::is_same_v<std::decay_t<T>, Types> || ...);

template <class L, class R, class... Others>
using IfKQstrWith = std::enable_if_t<(isOneOf<L, KQstr> && isOneOf<R, KQstr, Others...>)
                                     || (isOneOf<R, KQstr> && isOneOf<L, Others...>)>;

template <class L, class R>
using IfComparable = IfKQstrWith<L, R, QString, const char*, char*>;

template <class L, class R>
using IfJoinable = IfKQstrWith<L, R, QString, const char*, char*, QChar, char, std::string>;

template <class T>
decltype(auto) Operand(const T& value)
{
    if constexpr (std::is_base_of_v<QString, T>)
        return static_cast<const QString&>(value);
    else if constexpr (std::is_same_v<T, QChar>)
        return QString(value);
    else if constexpr (std::is_same_v<T, char>)
        return QString(QLatin1Char(value));
    else if constexpr (std::is_same_v<T, std::string>)
        return QLatin1String(value.c_str());
    else if constexpr (std::is_convertible_v<const T&, const char*> || std::is_same_v<T, QByteArray>)
        return QLatin1String(value);
    else if constexpr (std::is_same_v<T, char16_t> || std::is_same_v<T, QChar::SpecialCharacter>)
        // As they stand, QString would take these for a char.
        return QChar(value);
    else
        return value;
}

} // namespace KQDetail

/// The string type of the framework: a QString with the text operations that tools keep needing.
///
/// Unlike QString, it reads 8-bit text (`const char*`, `char`, QByteArray) as Latin-1. That holds for its
/// constructors and operators; the members inherited from QString keep Qt's rule.
class KQCORE_EXPORT KQstr : public QString
{
public:
    /// The empty text, for operations that want "no text".
    static const KQstr KQEmpty;

    KQstr() = default;
    KQstr(const KQstr&) = default;
    KQstr(KQstr&&) noexcept = default;
    KQstr(QChar character) : QString(character) {}
    KQstr(const QString& text) : QString(text) {}
    KQstr(QString&& text) noexcept : QString(std::move(text)) {}
    KQstr(const QChar* characters, unsigned int count) : QString(characters, count) {}
    KQstr(const QByteArray& latin1) : QString(fromLatin1(latin1)) {}
    /// A null pointer gives the empty text.
    KQstr(const char* latin1) : QString(fromLatin1(latin1)) {}
    /// Decodes UTF-8 as g_convertFromUTF8() does, up to the first NUL byte.
    KQstr(const std::string& utf8);
    virtual ~KQstr();

    KQstr& operator=(const KQstr&) = default;
    KQstr& operator=(KQstr&&) noexcept = default;
    KQstr& operator+=(const KQstr& other);
    /// Appends whatever QString can append: a string, a string view or a character. 8-bit text and
    /// characters count as Latin-1.
    template <class T,
              class = decltype(std::declval<QString&>() += KQDetail::Operand(std::declval<const T&>()))>
    KQstr& operator+=(const T& other)
    {
        QString::operator+=(KQDetail::Operand(other));
        return *this;
    }

    QString& AsQString() { return *this; }
    const QString& AsQString() const { return *this; }

    /// The text as UTF-8, up to its first NUL character.
    std::string AsStdString() const;
    operator std::string() const { return AsStdString(); }

    /// The local time as "hh:mm:ss ddd dd MMM yyyy".
    static KQstr GetCurrentTimeStr();

    /// What precedes the last @p separator: all of @p text if there is none, nothing for an empty separator.
    static KQstr ExtractPrefix(const KQstr& text, const KQstr& separator);
    /// The tail from the last @p separator on, the separator included; empty if there is none.
    static KQstr ExtractSuffix(const KQstr& text, const KQstr& separator);

    /// Removes all white space from @p text, and tells whether there was any.
    static bool RemoveAllSpaces(KQstr& text);
    /// Removes white space at both ends.
    KQstr& RemoveWhiteSpace();
    /// Removes everything that stands in angle brackets, and the brackets.
    KQstr& RemoveXHtmlTags();
    /// Appends a line feed and a row of dashes, one more than the text had characters.
    KQstr& Underline();

    /// These four work on line feeds alone; carriage returns stay.
    KQstr& RemoveAllNewlines();
    KQstr& RemoveInitialNewlines();
    KQstr& RemoveFinalNewlines();
    /// Turns every run of line feeds into one, and removes those at the end.
    KQstr& RemoveRedundantNewlines();

    /// Wraps the text in an HTML font tag. @p colour goes in as it is, without quotes.
    KQstr& Color(const KQstr& colour);
    KQstr& ColorRed();
    KQstr& ColorBlue();
    KQstr& ColorBlack();
};

Q_DECLARE_METATYPE(KQstr)

/// The text as NUL-terminated UTF-8, which the caller frees with `delete[]`. An empty text gives null.
KQCORE_EXPORT char* g_convertToUTF8(const KQstr& text);
/// Decodes NUL-terminated UTF-8. A null pointer gives the empty text. A leading U+FEFF is text like any
/// other, not a byte order mark to drop. Bytes that are not UTF-8, an incomplete sequence at the end among
/// them, become U+FFFD replacement characters.
KQCORE_EXPORT KQstr g_convertFromUTF8(const char* utf8);

#define KQ_DEFINE_COMPARISON(op) \
    template <class L, class R, class = KQDetail::IfComparable<L, R>> \
    bool operator op(const L& left, const R& right) \
    { \
        return KQDetail::Operand(left) op KQDetail::Operand(right); \
    }

// Compare a KQstr with a KQstr, a QString or a Latin-1 C string, by UTF-16 code units.
KQ_DEFINE_COMPARISON(==)
KQ_DEFINE_COMPARISON(!=)
KQ_DEFINE_COMPARISON(<)
KQ_DEFINE_COMPARISON(<=)
KQ_DEFINE_COMPARISON(>)
KQ_DEFINE_COMPARISON(>=)
#undef KQ_DEFINE_COMPARISON

/// Joins a KQstr with a string or a character. Here a std::string counts as Latin-1, like any 8-bit operand.
template <class L, class R, class = KQDetail::IfJoinable<L, R>>
KQstr operator+(const L& left, const R& right)
{
    QString joined(KQDetail::Operand(left));
    joined += KQDetail::Operand(right);
    return joined;
}
