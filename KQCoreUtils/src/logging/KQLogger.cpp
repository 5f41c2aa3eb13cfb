#include "KQLogger.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QVarLengthArray>

#include <algorithm>

namespace {

/// The local 8-bit encoding. Qt takes it to be UTF-8 everywhere but on Windows, and its UTF-8 encoder, unlike
/// the local one, writes straight into the record.
#ifdef Q_OS_WIN
constexpr QStringConverter::Encoding logEncoding = QStringConverter::System;
#else
constexpr QStringConverter::Encoding logEncoding = QStringConverter::Utf8;
#endif

KQstr HeaderRecord(const KQstr& appName, const KQstr& version, const KQstr& build)
{
    const KQstr title = QObject::tr("Logfile for application: ") + KQstr(appName).Color("green");
    const KQstr release = QObject::tr("\nVersion: ") + version + "  " + QObject::tr("\nBuild: ") + build;
    return "<font face = \"Arial\"><head><H2><CENTER>" + title + "</CENTER></H2><I><CENTER>" + release
           + "</CENTER></I></head><font size = \"2\"><I>[ Start of log: " + KQstr::GetCurrentTimeStr()
           + " ]</I>";
}

/// The tags that messages may carry: those of KQstr::Color() and its like, and a line break.
enum Tag_e
{
    eTag_Bold,
    eTag_Italic,
    eTag_Underline,
    eTag_Font,
    eTag_LineBreak ///< Has no closing tag.
};

constexpr QLatin1String openingTags[] = {QLatin1String("<b>"), QLatin1String("<i>"), QLatin1String("<u>")};
constexpr QLatin1String closingTags[] = {QLatin1String("</b>"), QLatin1String("</i>"), QLatin1String("</u>"),
                                         QLatin1String("</font>")};
constexpr QLatin1String lineBreak("<br>");
constexpr QLatin1String fontStart("<font color = ");

/// An allowed tag at the start of a text. Its length is 0 if there is none.
struct FoundTag_t
{
    Tag_e tag = eTag_LineBreak;
    qsizetype length = 0;
    bool closes = false;
};

/// The length of the font tag that KQstr::Color() writes, with a colour name or a "#rrggbb" code, at the
/// start of @p text; 0 if there is none. The name is of ASCII letters, digits and underscores.
qsizetype GetFontTagLength(QStringView text)
{
    if (!text.startsWith(fontStart))
        return 0;
    qsizetype end = fontStart.size();
    if (end < text.size() && text[end] == u'#')
        ++end;
    const qsizetype colourStart = end;
    const auto isNameCharacter = [](QChar character) {
        return character.unicode() < 0x80 && (character.isLetterOrNumber() || character == u'_');
    };
    while (end < text.size() && isNameCharacter(text[end]))
        ++end;
    return end > colourStart && end < text.size() && text[end] == u'>' ? end + 1 : 0;
}

FoundTag_t FindTag(QStringView text)
{
    if (text.startsWith(lineBreak))
        return {eTag_LineBreak, lineBreak.size()};
    for (int tag = eTag_Bold; tag <= eTag_Underline; ++tag) {
        if (text.startsWith(openingTags[tag]))
            return {Tag_e(tag), openingTags[tag].size()};
    }
    if (const qsizetype length = GetFontTagLength(text))
        return {eTag_Font, length};
    for (int tag = eTag_Bold; tag <= eTag_Font; ++tag) {
        if (text.startsWith(closingTags[tag]))
            return {Tag_e(tag), closingTags[tag].size(), true};
    }
    return {};
}

/// Appends what @p text, which begins with "&" or "<", begins with: an allowed tag that fits the tags open,
/// or else the escaped character. Returns the length taken from @p text.
qsizetype AppendMarkup(QStringView text, QString& html, std::vector<Tag_e>& openTags)
{
    const FoundTag_t found = text[0] == u'<' ? FindTag(text) : FoundTag_t();
    const bool fits =
        found.length > 0 && (!found.closes || (!openTags.empty() && openTags.back() == found.tag));
    if (!fits) {
        // An ampersand, an unknown tag, a closing tag that closes nothing open, or no tag at all.
        html += text[0] == u'&' ? QLatin1String("&amp;") : QLatin1String("&lt;");
        return 1;
    }
    if (found.closes)
        openTags.pop_back();
    else if (found.tag != eTag_LineBreak)
        openTags.push_back(found.tag);
    html += text.left(found.length);
    return found.length;
}

/// Whether @p text holds any of @p characters. The loop looks at every character without a branch, so that
/// the compiler vectorises it: most messages hold none of those that HTML changes, and then cost no more than
/// this one pass. (Written with plain `==` and `|`, the compiler turns the test into a bit lookup with a
/// branch for each character instead.)
template <char16_t... characters>
bool HoldsAnyOf(QStringView text)
{
    char16_t found = 0;
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        found |= (char16_t(-(code == characters)) | ...);
    }
    return found != 0;
}

bool IsForCallbacks(const KQstr& message, KQLogger_c::KQMsgSeverity_e severity)
{
    return !message.isEmpty() && severity != KQLogger_c::eMsgSeverity_Debug;
}

} // namespace

KQPkgLoggerConsoleIFace_c::~KQPkgLoggerConsoleIFace_c() = default;
KQPkgLoggerScriptIFace_c::~KQPkgLoggerScriptIFace_c() = default;

KQ_DEFINE_CLASS_IDENTITY(KQLogger_c)

KQPkgLoggerConsoleIFace_c* KQLogger_c::m_pWriteToConsoleCallBck = nullptr;
KQPkgLoggerScriptIFace_c* KQLogger_c::m_pWriteToScriptLogCallBck = nullptr;

KQLogger_c::KQLogger_c() = default;
KQLogger_c::KQLogger_c(const KQLogger_c& other) = default;

KQLogger_c& KQLogger_c::operator=(const KQLogger_c& other)
{
    if (m_pLogfile != other.m_pLogfile) {
        LeaveLogfile();
        m_pLogfile = other.m_pLogfile;
    }
    return *this;
}

KQLogger_c::~KQLogger_c()
{
    LeaveLogfile();
}

bool KQLogger_c::Init(const KQstr& appName, const KQstr& version, const KQstr& build, const KQstr& fileName,
                      bool newLog)
{
    if (fileName.isEmpty())
        return false;
    if (newLog)
        StartNewLogfile(fileName);

    QFile* file = GetLogfile();
    if (!file)
        return false;
    const QIODevice::OpenMode mode = QFile::WriteOnly | QFile::Append | QFile::Text | QFile::Unbuffered;
    if (!(file->isOpen() ? file->seek(file->size()) : file->open(mode)))
        return false;

    if (newLog && WritesToFile()) {
        KQstr header = HeaderRecord(appName, version, build);
        ReplaceCarrageReturnsWithBR(header);
        WriteRecord(header);
    }
    return true;
}

bool KQLogger_c::LogMsg(const KQstr& message, KQMsgSeverity_e severity)
{
    // Only the file holds the "<br>" form: the other outputs get the message as logged, whether or not the
    // file output is on, and format line breaks their own way.
    if ((m_eLogToOutputs & eExportOP_File) && WritesToFile() && !message.isEmpty())
        LogToFile(message, severity);

    // Each output may reach the host, which may destroy this logger meanwhile; the outputs after it are then
    // passed over.
    const KQLiveness_c::Watch_c alive = m_liveness.Watch();
    bool succeeded = true;
    if (m_eLogToOutputs & eExportOP_Window)
        succeeded &= LogToWin(message, severity);
    if (alive && (m_eLogToOutputs & eExportOP_Console))
        succeeded &= LogToConsole(message, severity);
    if (alive && (m_eLogToOutputs & eExportOP_ScriptLog))
        succeeded &= LogToScriptLog(message, severity);
    return succeeded;
}

bool KQLogger_c::LogToWin(const KQstr&, KQMsgSeverity_e)
{
    return true;
}

bool KQLogger_c::CloseLogWin()
{
    return true;
}

bool KQLogger_c::LogToConsole(const KQstr& message, KQMsgSeverity_e severity)
{
    if (!m_pWriteToConsoleCallBck || !IsForCallbacks(message, severity))
        return true;
    return m_pWriteToConsoleCallBck->WriteToConsole(message);
}

bool KQLogger_c::LogToScriptLog(const KQstr& message, KQMsgSeverity_e severity)
{
    if (!m_pWriteToScriptLogCallBck || !IsForCallbacks(message, severity))
        return true;
    return m_pWriteToScriptLogCallBck->WriteToScriptLog(message);
}

KQstr KQLogger_c::FormatMsg(const KQstr& message, KQMsgSeverity_e severity)
{
    switch (severity) {
    case eMsgSeverity_Warning:
    case eMsgSeverity_Error:
        return KQstr(message).ColorRed();
    case eMsgSeverity_Debug:
        return KQstr(message).Color("orange");
    default:
        return message;
    }
}

KQstr KQLogger_c::EscapeForHtml(const KQstr& message)
{
    const QStringView text = message;
    const auto isSpecial = [](QChar character) { return character == u'&' || character == u'<'; };
    // Most messages hold neither, and are shared rather than copied.
    if (!HoldsAnyOf<u'&', u'<'>(text))
        return message;

    QString html;
    html.reserve(text.size());
    std::vector<Tag_e> openTags;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype plainEnd = std::find_if(text.begin() + at, text.end(), isSpecial) - text.begin();
        html += text.mid(at, plainEnd - at);
        at = plainEnd < text.size() ? plainEnd + AppendMarkup(text.mid(plainEnd), html, openTags) : plainEnd;
    }
    for (auto tag = openTags.rbegin(); tag != openTags.rend(); ++tag)
        html += closingTags[*tag];
    return html;
}

KQstr KQLogger_c::FormatMsgAsHtml(const KQstr& message, KQMsgSeverity_e severity)
{
    // One pass finds whether either step has anything to do.
    if (!HoldsAnyOf<u'&', u'<', u'\n'>(message))
        return FormatMsg(message, severity);
    KQstr html = EscapeForHtml(message);
    ReplaceCarrageReturnsWithBR(html);
    return FormatMsg(html, severity);
}

bool KQLogger_c::SetLogToOutputs(KQLoggerExportOP_e outputs)
{
    if (outputs > eExportOP_All)
        return false;
    m_eLogToOutputs = outputs;
    return true;
}

void KQLogger_c::SetLogfile(QFile* file)
{
    if (file == GetLogfile())
        return;
    if (m_pLogfile.use_count() == 1)
        std::ignore = m_pLogfile->release();
    m_pLogfile = file ? std::make_shared<std::unique_ptr<QFile>>(file) : nullptr;
}

KQstr KQLogger_c::GetLogfileName() const
{
    return GetLogfile() ? GetLogfile()->fileName() : QString();
}

bool KQLogger_c::RegisterConsoleCallback(KQPkgLoggerConsoleIFace_c* callback)
{
    if (callback)
        m_pWriteToConsoleCallBck = callback;
    return callback != nullptr;
}

bool KQLogger_c::RegisterScriptCallback(KQPkgLoggerScriptIFace_c* callback)
{
    if (callback)
        m_pWriteToScriptLogCallBck = callback;
    return callback != nullptr;
}

void KQLogger_c::StartNewLogfile(const KQstr& fileName)
{
    if (!GetLogfile())
        SetLogfile(new QFile);
    GetLogfile()->close();
    GetLogfile()->setFileName(fileName);
    // A device or a pipe is written to, not replaced.
    if (QFileInfo(fileName).isFile())
        QFile::remove(fileName);
}

void KQLogger_c::TakeLogfileFrom(KQLogger_c& other)
{
    if (!other.m_pLogfile)
        return;
    *this = other;
    other.m_pLogfile.reset();
}

void KQLogger_c::LeaveLogfile()
{
    if (m_pLogfile.use_count() == 1 && WritesToFile())
        WriteRecord("<I>[ End of log. " + KQstr::GetCurrentTimeStr() + " ]</I>");
    m_pLogfile.reset();
}

void KQLogger_c::LogToFile(const KQstr& message, KQMsgSeverity_e severity)
{
    WriteRecord(FormatMsgAsHtml(message, severity));
}

void KQLogger_c::WriteRecord(const KQstr& html)
{
    QFile* file = GetLogfile();
    if (!file->isWritable())
        return;

    // One write per record, from the stack for all but long ones.
    constexpr std::string_view recordEnd = "\n<BR>";
    QStringEncoder encoder(logEncoding);
    QVarLengthArray<char, 1024> record(encoder.requiredSpace(html.size()) + recordEnd.size());
    char* end = encoder.appendToBuffer(record.data(), html);
    end = std::copy(recordEnd.begin(), recordEnd.end(), end);
    file->write(record.data(), end - record.data());
    if (!(file->openMode() & QFile::Unbuffered))
        file->flush();
}

void KQLogger_c::ReplaceCarrageReturnsWithBR(KQstr& text)
{
    if (text.contains(u'\n'))
        text.replace(u'\n', QLatin1String("<br>"));
}
