#include "KQMessageBoxBase.h"

#include <algorithm>

namespace {

constexpr unsigned int minLineLength = 30;

/// Where the first line of @p text ends, if it has no line feed and is longer than @p limit.
qsizetype FindBreak(QStringView text, qsizetype limit)
{
    for (qsizetype i = limit; i >= 2; --i) {
        if (text[i] == u' ' || text[i] == u'-' || text[i] == u'_')
            return i;
    }
    // The two halves of one character stay together.
    return text[limit].isLowSurrogate() ? limit - 1 : limit;
}

} // namespace

KQ_DEFINE_CLASS_IDENTITY(KQMessageBoxBase_c)

bool KQMessageBoxBase_c::SetMaxCharLineLen(unsigned int length)
{
    if (length < minLineLength)
        return false;
    m_nMaxCharLineLen = length;
    return true;
}

bool KQMessageBoxBase_c::InsertNewLines(KQstr& text, unsigned int maxLength) const
{
    if (maxLength == 0)
        return true;

    const qsizetype limit = std::max(maxLength, minLineLength);
    QString wrapped;
    QStringView rest = text.AsQString();
    while (rest.size() > limit) {
        const qsizetype lineFeed = rest.first(limit).indexOf(u'\n');
        const qsizetype length = lineFeed >= 0 ? lineFeed + 1 : FindBreak(rest, limit);
        wrapped += rest.first(length);
        if (lineFeed < 0)
            wrapped += u'\n';
        rest = rest.sliced(length);
    }
    wrapped += rest;
    text = wrapped;
    return true;
}

KQstr KQMessageBoxBase_c::PrepareMessage(const KQstr& text) const
{
    KQstr message = text.trimmed();
    InsertNewLines(message, m_nMaxCharLineLen);
    return message;
}
