#include "KQStoreFile.h"

#include "logging/KQWriteWhole.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QScopeGuard>
#include <QSettings>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>

namespace KQStoreFile {

namespace {

/// How long a save waits for another writer of the same store to be done.
constexpr int lockWaitMs = 10'000;
/// How much more than a cut file a probe writes, so that it meets the limit that cut the file.
constexpr qint64 probeMargin = 64 * 1024;
/// The size of the pieces in which a file is copied.
constexpr qint64 copyStep = 1024 * 1024;

QString SystemReason(int error)
{
    return qt_error_string(error);
}

/// A name beside @p target that no file of this process has had: Qt keeps what it has read of a settings
/// file under its name, so only a new name makes it read the disk again.
QString FreshName(const QString& target)
{
    static std::atomic<quint64> counter{0};
    const QFileInfo info(target);
    return QString("%1/.%2.%3.%4")
        .arg(info.absolutePath(), info.fileName())
        .arg(QCoreApplication::applicationPid())
        .arg(++counter);
}

/// Why no file of @p bytes can be written in @p folder, in the system's words. Qt's store tells only that
/// it failed, so a probe finds out: a missing or read-only folder, a full disk or a file size limit.
QString ProbeWhy(const QString& folder, qint64 bytes)
{
    QFile probe(FreshName(folder + "/probe"));
    if (!probe.open(QFile::WriteOnly | QFile::NewOnly | QFile::Unbuffered))
        return probe.errorString();
    const auto removeProbe = qScopeGuard([&probe] { probe.remove(); });
    const QByteArray content(std::max<qint64>(bytes, 4096), ' ');
    if (const auto failure = g_WriteWhole(probe, content.constData(), content.size()).failure)
        return *failure;
    return "the system refused it";
}

/// Appends all of @p file to @p to; a file that does not exist adds nothing.
std::optional<QString> CopyContent(const QString& file, QFile& to)
{
    QFile from(file);
    if (!from.exists())
        return {};
    if (!from.open(QFile::ReadOnly))
        return from.errorString();
    while (!from.atEnd()) {
        const QByteArray piece = from.read(copyStep);
        if (piece.isEmpty() && from.error() != QFile::NoError)
            return from.errorString();
        if (auto failure = g_WriteWhole(to, piece.constData(), piece.size()).failure)
            return failure;
    }
    return {};
}

QVariantMap Contents(const QSettings& settings)
{
    QVariantMap contents;
    for (const QString& key : settings.allKeys())
        contents.insert(key, settings.value(key));
    return contents;
}

/// Whether @p read is what Qt gives back of @p written from a file that holds it whole. Numbers and truth
/// values come back as their texts, lists as lists of texts, a list of one text as that text, and an empty
/// list as nothing.
bool ReadsBackAs(const QVariant& read, const QVariant& written)
{
    if (read == written)
        return true;
    if (read.typeId() == QMetaType::QString && written.canConvert<QString>())
        return read.toString() == written.toString();
    if (written.typeId() == QMetaType::QStringList || written.typeId() == QMetaType::QVariantList) {
        const QStringList texts = written.toStringList();
        return read.isValid() ? read.toStringList() == texts : texts.isEmpty();
    }
    // A value that cannot be compared is known whole by its type: a cut one reads back as text.
    return read.metaType() == written.metaType() && !written.metaType().isEqualityComparable();
}

bool ReadsBack(const QString& file, const QVariantMap& expected)
{
    const QVariantMap read = Contents(QSettings(file, QSettings::IniFormat));
    return read.keys() == expected.keys()
           && std::equal(read.cbegin(), read.cend(), expected.cbegin(), ReadsBackAs);
}

/// Gives @p file a later time than @p earlier has, so that readers who tell a changed file by its size and
/// time see the change also where the disk keeps whole seconds.
void MakeLaterThan(const QString& file, const QString& earlier)
{
    const QDateTime before = QFileInfo(earlier).lastModified();
    if (!before.isValid() || QFileInfo(file).lastModified() > before)
        return;
    QFile later(file);
    if (later.open(QFile::ReadWrite))
        later.setFileTime(before.addSecs(1), QFile::FileModificationTime);
}

/// What @p target holds as Qt reads it, from a copy under a name that this process has not read, so that
/// only the disk answers.
std::optional<QString> ReadStored(const QString& target, QVariantMap& stored)
{
    if (!QFileInfo::exists(target))
        return {};
    const QString copy = FreshName(target);
    const auto removeCopy = qScopeGuard([&copy] { QFile::remove(copy); });
    if (auto failure = Copy(target, copy))
        return failure;
    stored = Contents(QSettings(copy, QSettings::IniFormat));
    return {};
}

/// A new store file beside the one it is to replace, which is removed unless it does.
class Draft_c
{
public:
    explicit Draft_c(const QString& target)
        : m_strTarget(target), m_strFolder(QFileInfo(target).absolutePath()), m_strWritten(FreshName(target)),
          m_strChecked(FreshName(target))
    {
    }
    ~Draft_c()
    {
        QFile::remove(m_strWritten);
        QFile::remove(m_strChecked);
    }
    Q_DISABLE_COPY_MOVE(Draft_c)

    /// Writes @p stored with @p values over it, as Qt writes a settings file. Each key passes through Qt's
    /// own form of a key, so that what is written reads back the same even where the target is damaged.
    std::optional<QString> Write(const QVariantMap& stored, const QVariantMap& values)
    {
        {
            QSettings writer(m_strWritten, QSettings::IniFormat);
            for (const QVariantMap& map : {stored, values}) {
                for (auto value = map.cbegin(); value != map.cend(); ++value) {
                    if (!value.key().split(u'/', Qt::SkipEmptyParts).isEmpty())
                        writer.setValue(value.key(), value.value());
                }
            }
            writer.sync();
            if (writer.status() != QSettings::NoError) {
                QFile::remove(m_strWritten);
                return ProbeWhy(m_strFolder, QFileInfo(m_strTarget).size() + probeMargin);
            }
            m_expected = Contents(writer);
        }
        if (QFileInfo::exists(m_strTarget))
            QFile::setPermissions(m_strWritten, QFile::permissions(m_strTarget));
        return {};
    }

    /// Reads the draft back, and puts it in the target's place only if it holds all that was written.
    std::optional<QString> Replace()
    {
        if (!Rename(m_strWritten, m_strChecked))
            return SystemReason(errno);
        if (!ReadsBack(m_strChecked, m_expected)) {
            const qint64 kept = QFileInfo(m_strChecked).size();
            QFile::remove(m_strChecked);
            return ProbeWhy(m_strFolder, kept + probeMargin);
        }
        MakeLaterThan(m_strChecked, m_strTarget);
        if (!Rename(m_strChecked, m_strTarget))
            return SystemReason(errno);
        return {};
    }

private:
    const QString m_strTarget;
    const QString m_strFolder;
    const QString m_strWritten;
    const QString m_strChecked;
    QVariantMap m_expected;
};

} // namespace

QString UserStorePath(const QString& domain, const QString& app)
{
    // Qt keeps an application's store in a folder named after the organisation, beside the organisation's
    // own.
    const QSettings organisation(QSettings::NativeFormat, QSettings::UserScope, domain);
    return QFileInfo(organisation.fileName()).absolutePath() + '/' + domain + '/' + app + ".conf";
}

std::optional<QString> Write(const QString& file, const QVariantMap& values)
{
    const QFileInfo stored(file);
    // A link is written through, as Qt's own saves do, so that it stays a link.
    const QString target = stored.exists() ? stored.canonicalFilePath() : stored.absoluteFilePath();
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return ProbeWhy(folder, 0);
    QLockFile lock(file + ".lock");
    if (!lock.tryLock(lockWaitMs))
        return lock.error() == QLockFile::LockFailedError ? QString("another program keeps it locked")
                                                          : ProbeWhy(folder, 0);
    // Qt does not write a store that its user has made read-only, and neither does this.
    if (stored.exists() && !stored.isWritable())
        return SystemReason(EACCES);
    QVariantMap held;
    if (auto failure = ReadStored(target, held))
        return failure;
    Draft_c draft(target);
    if (auto failure = draft.Write(held, values))
        return failure;
    return draft.Replace();
}

bool Rename(const QString& from, const QString& to)
{
    // Not QFile::rename, which copies what it cannot rename, however large.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

QString UnreadableName(const QString& file)
{
    const QString base = file + ".unreadable";
    QString name = base;
    for (int number = 2; QFileInfo(name).exists() || QFileInfo(name).isSymLink(); ++number)
        name = base + '-' + QString::number(number);
    return name;
}

std::optional<QString> Copy(const QString& file, const QString& copy)
{
    QFile to(copy);
    if (!to.open(QFile::WriteOnly | QFile::NewOnly))
        return to.errorString();
    // The copy is as private as the file.
    to.setPermissions(QFile::permissions(file));
    std::optional<QString> failure = CopyContent(file, to);
    if (failure)
        to.remove();
    return failure;
}

} // namespace KQStoreFile
