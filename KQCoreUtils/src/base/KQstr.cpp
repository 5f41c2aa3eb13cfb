#include "KQstr.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringDecoder>

const KQstr KQstr::KQEmpty;

KQstr::KQstr(const std::string& utf8) : KQstr(g_convertFromUTF8(utf8.c_str())) {}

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
    if (!utf8)
        return {};
    // QString::fromUtf8() drops a leading U+FEFF, which loses it from texts that begin with one.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return QString(decoder.decode(QByteArrayView(utf8)));
}
