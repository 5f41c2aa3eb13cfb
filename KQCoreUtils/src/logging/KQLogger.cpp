#include "KQLogger.h"

#include "KQAppHarness.h"
#include "KQLogHandOver.h"
#include "KQWriteWhole.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringEncoder>
#include <QVarLengthArray>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>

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

/// Writes all of @p size bytes, or else takes back what it wrote and gives the system's reason.
std::optional<QString> WriteRecordBytes(QFile& file, const char* data, qint64 size)
{
    const KQWriteWhole_t result = g_WriteWhole(file, data, size);
    // Half a record could leave a tag open for all the records after it.
    if (result.failure && result.written > 0 && (file.openMode() & QFile::Unbuffered))
        file.resize(file.size() - result.written);
    return result.failure;
}

KQstr FailureNotice(const QString& fileName, const QString& reason)
{
    return QString("The log file '%1' cannot be written: %2. Its records are lost until it can be written "
                   "again.")
        .arg(fileName, reason);
}

KQstr RecoveryRecord(qint64 lostRecords, const QString& reason)
{
    return KQLogger_c::FormatMsgAsHtml(
        QString("The log file could not be written for a while (%1), and %2 records were lost.")
            .arg(reason)
            .arg(lostRecords),
        KQLogger_c::eMsgSeverity_Warning);
}

} // namespace

/// A log file, and whether and why records have failed to reach it. Loggers that share the file share this.
class KQLogger_c::Logfile_c
{
public:
    explicit Logfile_c(QFile* file) : m_pFile(file) {}

    /// Every write holds this, since any thread may log. A QMutex takes and gives back a lock that no other
    /// thread holds without a call, which is nearly always the case.
    QMutex mutex;
    /// The inner pointer lets SetLogfile() give the file up without deleting it.
    std::unique_ptr<QFile> m_pFile;
    /// Made once rather than for each record, and used under the mutex. Stateless, so that a record that ends
    /// in half a character leaves nothing over for the next.
    QStringEncoder m_encoder{logEncoding, QStringConverter::Flag::Stateless};
    /// Set from the first lost record until a record is written again.
    bool m_bFailing = false;
    QString m_strReason;
    qint64 m_numLost = 0;
    /// The warning that the file cannot be written, until it has been told.
    std::atomic<bool> m_bNoticePending = false;
    KQstr m_strNotice;

    /// Records a lost record, and a failure that is new.
    void Lose(const QString& reason)
    {
        ++m_numLost;
        Fail(reason);
    }

    void Fail(const QString& reason)
    {
        if (m_bFailing)
            return;
        m_bFailing = true;
        m_strReason = reason;
        m_strNotice = FailureNotice(m_pFile->fileName(), reason);
        m_bNoticePending = true;
    }

    /// Ends a failure: the warning is old news once the file takes records again.
    void Recover()
    {
        m_bFailing = false;
        m_numLost = 0;
        m_bNoticePending = false;
        m_strNotice.clear();
    }
};

KQPkgLoggerConsoleIFace_c::~KQPkgLoggerConsoleIFace_c() = default;
KQPkgLoggerScriptIFace_c::~KQPkgLoggerScriptIFace_c() = default;

KQ_DEFINE_CLASS_IDENTITY(KQLogger_c)

KQPkgLoggerConsoleIFace_c* KQLogger_c::m_pWriteToConsoleCallBck = nullptr;
KQPkgLoggerScriptIFace_c* KQLogger_c::m_pWriteToScriptLogCallBck = nullptr;

KQLogger_c::KQLogger_c() : m_pHandOver(std::make_unique<HandOver_c>()) {}

KQLogger_c::KQLogger_c(const KQLogger_c& other)
    : KQBase_c(other), m_bEnabled(other.m_bEnabled), m_pLogfile(other.m_pLogfile),
      m_eLogToOutputs(other.m_eLogToOutputs), m_pHandOver(std::make_unique<HandOver_c>())
{
}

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
    DeliverQueuedMessages();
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
    if (!(file->isOpen() ? file->seek(file->size()) : file->open(mode))) {
        const std::lock_guard lock(m_pLogfile->mutex);
        m_pLogfile->Fail(file->errorString());
        return false;
    }

    if (newLog && WritesToFile()) {
        KQstr header = HeaderRecord(appName, version, build);
        ReplaceCarrageReturnsWithBR(header);
        WriteRecord(header);
    }
    KQAppHarness_c::LogStarted(*this);
    return true;
}

bool KQLogger_c::ServeAllOutputs(const KQstr& message, KQMsgSeverity_e severity)
{
    // Only the file holds the "<br>" form: the other outputs get the message as logged, whether or not the
    // file output is on, and format line breaks their own way.
    if ((m_eLogToOutputs & eExportOP_File) && WritesToFile() && !message.isEmpty())
        LogToFile(message, severity);
    const KQLiveness_c::Watch_c alive = m_liveness.Watch();
    const bool succeeded = ServeOtherOutputs(message, severity, alive);
    // Nearly always no warning waits, and the message costs no call to find that out.
    if (alive && m_pLogfile && m_pLogfile->m_bNoticePending)
        TellFileFailure();
    return succeeded;
}

bool KQLogger_c::CanBeHeard() const
{
    return ((m_eLogToOutputs & eExportOP_Window) && HasLogWin())
           || ((m_eLogToOutputs & eExportOP_Console) && m_pWriteToConsoleCallBck)
           || ((m_eLogToOutputs & eExportOP_ScriptLog) && m_pWriteToScriptLogCallBck);
}

void KQLogger_c::TellFileFailure()
{
    // Only a thread that may serve the outputs tells.
    const bool mayServe = KQLogAppThread::IsCurrent() || !KQLogAppThread::Exists();
    if (!m_pLogfile || !m_pLogfile->m_bNoticePending || !mayServe || !CanBeHeard())
        return;
    KQstr notice;
    {
        const std::lock_guard lock(m_pLogfile->mutex);
        if (!m_pLogfile->m_bNoticePending)
            return;
        m_pLogfile->m_bNoticePending = false;
        notice = m_pLogfile->m_strNotice;
    }
    ServeOtherOutputs(notice, eMsgSeverity_Warning, m_liveness.Watch());
}

bool KQLogger_c::LogToWin(const KQstr&, KQMsgSeverity_e)
{
    return true;
}

bool KQLogger_c::CloseLogWin()
{
    return true;
}

bool KQLogger_c::HasLogWin() const
{
    return false;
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
        std::ignore = m_pLogfile->m_pFile.release();
    m_pLogfile = file ? std::make_shared<Logfile_c>(file) : nullptr;
}

KQstr KQLogger_c::GetLogfileName() const
{
    return GetLogfile() ? GetLogfile()->fileName() : QString();
}

bool KQLogger_c::IsLogfileWritable() const
{
    if (!GetLogfile())
        return false;
    const std::lock_guard lock(m_pLogfile->mutex);
    return GetLogfile()->isWritable() && !m_pLogfile->m_bFailing;
}

QFile* KQLogger_c::GetLogfile() const
{
    return m_pLogfile ? m_pLogfile->m_pFile.get() : nullptr;
}

bool KQLogger_c::RegisterConsoleCallback(KQPkgLoggerConsoleIFace_c* callback)
{
    // Without an application, other threads may be inside the callback before.
    const std::lock_guard serving(KQLogAppThread::ServingLock());
    if (callback)
        m_pWriteToConsoleCallBck = callback;
    return callback != nullptr;
}

bool KQLogger_c::RegisterScriptCallback(KQPkgLoggerScriptIFace_c* callback)
{
    const std::lock_guard serving(KQLogAppThread::ServingLock());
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
    // What the file before missed is no news in a new one.
    m_pLogfile->Recover();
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
    // A warning that the file cannot be written may have waited for this logger's window.
    TellFileFailure();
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
    Logfile_c& log = *m_pLogfile;
    const std::lock_guard lock(log.mutex);
    QFile& file = *log.m_pFile;
    if (!file.isWritable()) {
        log.Lose(file.error() != QFile::NoError ? file.errorString() : QString("it is not open for writing"));
        return;
    }

    // One write per record, from the stack for all but long ones.
    const auto write = [&file, &encoder = log.m_encoder](const KQstr& text) {
        constexpr std::string_view recordEnd = "\n<BR>";
        QVarLengthArray<char, 1024> record(encoder.requiredSpace(text.size()) + recordEnd.size());
        char* end = encoder.appendToBuffer(record.data(), text);
        end = std::copy(recordEnd.begin(), recordEnd.end(), end);
        return WriteRecordBytes(file, record.data(), end - record.data());
    };
    // After a failure, the file first says what it missed.
    std::optional<QString> failure;
    if (log.m_bFailing) {
        failure = write(RecoveryRecord(log.m_numLost, log.m_strReason));
        if (!failure)
            log.Recover();
    }
    if (!log.m_bFailing)
        failure = write(html);
    if (failure)
        log.Lose(*failure);
}

void KQLogger_c::ReplaceCarrageReturnsWithBR(KQstr& text)
{
    if (text.contains(u'\n'))
        text.replace(u'\n', QLatin1String("<br>"));
}
