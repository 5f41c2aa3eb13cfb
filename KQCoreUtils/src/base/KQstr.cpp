#include "KQstr.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

/// Decodes a text that begins with the bytes of U+FEFF, and keeps that character, which QString::fromUtf8()
/// drops. The decoder is stateless, so that an incomplete sequence at the end becomes replacement characters
/// as with fromUtf8(), instead of being held back for bytes that never come. Out of line, since it is rare
/// and the common path should not pay for setting up a decoder.
Q_NEVER_INLINE QString DecodeKeepingByteOrderMark(const char* utf8)
{
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return decoder.decode(QByteArrayView(utf8));
}

/// What g_convertFromUTF8() promises, as a QString, so that the std::string constructor makes no
/// intermediate KQstr.
QString DecodeUtf8(const char* utf8)
{
    if (!utf8)
        return {};
    // The test stops at the NUL of a shorter text.
    if (utf8[0] == '\xEF' && utf8[1] == '\xBB' && utf8[2] == '\xBF')
        return DecodeKeepingByteOrderMark(utf8);
    return QString::fromUtf8(utf8);
}

} // namespace

const KQstr KQstr::KQEmpty;

KQstr::KQstr(const std::string& utf8) : QString(DecodeUtf8(utf8.c_str())) {}

KQstr::~KQstr() = default;

KQstr& KQstr::operator+=(const KQstr& other)
{
    append(other);
    return *this;
}

std::string KQstr::AsStdString() const
{
    return toUtf8().constData();
}

KQstr KQstr::GetCurrentTimeStr()
{
    return QDateTime::currentDateTime().toString(u"hh:mm:ss ddd dd MMM yyyy");
}

KQstr KQstr::ExtractPrefix(const KQstr& text, const KQstr& separator)
{
    if (separator.isEmpty())
        return {};
    const qsizetype position = text.lastIndexOf(separator);
    return position < 0 ? text : KQstr(text.first(position));
}

KQstr KQstr::ExtractSuffix(const KQstr& text, const KQstr& separator)
{
    if (separator.isEmpty())
        return {};
    const qsizetype position = text.lastIndexOf(separator);
    return position < 0 ? QString() : text.sliced(position);
}

bool KQstr::RemoveAllSpaces(KQstr& text)
{
    const qsizetype sizeBefore = text.size();
    text.removeIf([](QChar character) { return character.isSpace(); });
    return text.size() != sizeBefore;
}

KQstr& KQstr::RemoveWhiteSpace()
{
    return *this = trimmed();
}

KQstr& KQstr::RemoveXHtmlTags()
{
    static const QRegularExpression tag("<[^<>]+>");
    remove(tag);
    return *this;
}

KQstr& KQstr::Underline()
{
    append(u'\n');
    return *this += QString(size(), u'-');
}

KQstr& KQstr::RemoveAllNewlines()
{
    remove(u'\n');
    return *this;
}

KQstr& KQstr::RemoveInitialNewlines()
{
    while (startsWith(u'\n'))
        remove(0, 1);
    return *this;
}

KQstr& KQstr::RemoveFinalNewlines()
{
    while (endsWith(u'\n'))
        chop(1);
    return *this;
}

KQstr& KQstr::RemoveRedundantNewlines()
{
    while (contains("\n\n"))
        replace("\n\n", "\n");
    return RemoveFinalNewlines();
}

KQstr& KQstr::Color(const KQstr& colour)
{
    return *this = "<font color = " + colour + ">" + *this + "</font>";
}

KQstr& KQstr::ColorRed()
{
    return Color("red");
}

KQstr& KQstr::ColorBlue()
{
    return Color("blue");
}

KQstr& KQstr::ColorBlack()
{
    return Color("black");
}

char* g_convertToUTF8(const KQstr& text)
{
    return text.isEmpty() ? nullptr : qstrdup(text.toUtf8().constData());
}

KQstr g_convertFromUTF8(const char* utf8)
{
    return DecodeUtf8(utf8);
}
