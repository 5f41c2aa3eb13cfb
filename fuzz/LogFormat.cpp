// The log's formatting and escaping, through the logger's file and the HTML form of a message. Besides not
// crashing, a record must hold no "<" that opens an unknown tag, no "&" that begins no character reference,
// and only balanced tags.
//
// Input: a severity byte, then the message.

#include "KQFuzz.h"

#include <KQLogger.h>

#include <QFile>
#include <QRegularExpression>

#include <vector>

namespace {

constexpr auto anchored = QRegularExpression::AnchorAtOffsetMatchOption;

/// The name of the allowed tag at @p at, with a "/" in front for an end tag; empty for any
/// other text. A line break stands alone, also when written as an end tag; the others open and close.
QString AllowedTag(const QString& html, qsizetype at)
{
    static const QRegularExpression tag(R"(<(/?(?:br|b|i|u|font))(?: color = #?\w+)?>)");
    const QRegularExpressionMatch match = tag.match(html, at, QRegularExpression::NormalMatch, anchored);
    if (!match.hasMatch())
        return {};
    const QString name = match.captured(1);
    const bool hasColour = match.capturedLength(0) > name.size() + 2;
    // Only an opening font tag carries a colour, and it must.
    if (hasColour != (name == u"font"))
        return {};
    return name;
}

bool StartsCharacterReference(const QString& html, qsizetype at)
{
    static const QRegularExpression reference(R"(&(?:[A-Za-z][A-Za-z0-9]*|#[0-9]+|#x[0-9A-Fa-f]+);)");
    return reference.match(html, at, QRegularExpression::NormalMatch, anchored).hasMatch();
}

/// Empty if @p html is safe to show, and otherwise what is wrong with it.
QString FindFault(const QString& html)
{
    std::vector<QString> open;
    for (qsizetype at = 0; at < html.size(); ++at) {
        if (html[at] == u'&' && !StartsCharacterReference(html, at))
            return QString("an unescaped \"&\" at %1").arg(at);
        if (html[at] != u'<')
            continue;
        const QString tag = AllowedTag(html, at);
        if (tag.isEmpty())
            return QString("an unknown tag at %1").arg(at);
        if (tag == u"br" || tag == u"/br")
            continue;
        if (!tag.startsWith(u'/')) {
            open.push_back(tag);
            continue;
        }
        if (open.empty() || open.back() != tag.mid(1))
            return QString("an unbalanced \"<%1>\" at %2").arg(tag).arg(at);
        open.pop_back();
    }
    return open.empty() ? QString() : QString("an unclosed \"<%1>\"").arg(open.back());
}

void Check(const char* where, const QString& html, const QString& message)
{
    if (const QString fault = FindFault(html); !fault.isEmpty())
        KQFuzz::Fail(where, fault + " of\n" + html + "\nfrom the message\n" + message);
}

/// The record that the logger writes for the message, as it stands in a new log file.
QString LogFileRecord(const QString& message, KQLogger_c::KQMsgSeverity_e severity)
{
    const QString fileName = "fuzz.htm";
    {
        KQLogger_c logger;
        logger.Init("Fuzz", "1.0", "1", fileName, true);
        logger.SetLogToOutputs(KQLogger_c::eExportOP_File);
        logger.LogMsg(message, severity);
    }
    // The header, the record and the end line, each ended by a line feed: a record itself has none.
    const QStringList records = KQFuzz::ReadFile(fileName).split("\n<BR>");
    return records.size() == 4 ? records[1] : QString();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KQFuzz::StartHarness();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const auto severity = static_cast<KQLogger_c::KQMsgSeverity_e>(data[0] % 4);
    const QString message = KQFuzz::Text(data + 1, size - 1);

    Check("FormatMsgAsHtml()", KQLogger_c::FormatMsgAsHtml(message, severity), message);
    if (!message.isEmpty())
        Check("The log file", LogFileRecord(message, severity), message);
    return 0;
}
