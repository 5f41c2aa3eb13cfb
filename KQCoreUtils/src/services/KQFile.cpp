#include "KQFile.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr qsizetype driveLength = 2;

bool HasDrive(const QString& path)
{
    return path.size() >= driveLength && path[0].isLetter() && path[1] == u':';
}

bool IsAbsolute(const QString& path)
{
    return HasDrive(path) || QDir::isAbsolutePath(path);
}

/// "C:name" names a place below the drive's current folder, not below its root as "C:/name" does.
bool IsDriveRelative(const QString& path)
{
    return HasDrive(path) && (path.size() == driveLength || path[driveLength] != u'/');
}

/// Keeps the drive out of the cleaning: where Qt knows no drives, a ".." would remove it. A ".." that would
/// climb above the root is dropped, as the file system would take it; Qt keeps it.
QString Cleaned(const QString& path)
{
    const qsizetype driveEnd = HasDrive(path) ? driveLength : 0;
    QString rest = QDir::cleanPath(path.mid(driveEnd));
    while (rest.startsWith("/..") && (rest.size() == 3 || rest[3] == u'/'))
        rest = rest.size() == 3 ? QString("/") : rest.mid(3);
    return path.left(driveEnd) + rest;
}

QString WithSlashes(QString text)
{
    return text.replace(u'\\', u'/');
}

/// The way from one directory to another, both given as their names from the root down.
QString Route(const QStringList& from, const QStringList& to)
{
    const auto fork = std::mismatch(from.begin(), from.end(), to.begin(), to.end());
    QStringList steps(from.end() - fork.first, "..");
    steps.append(QStringList(fork.second, to.end()));
    return "./" + steps.join(u'/');
}

QStringList Sections(const QString& path)
{
    return path.split(u'/', Qt::SkipEmptyParts);
}

bool OnSameDrive(const QString& path, const QString& other)
{
    return HasDrive(path) && HasDrive(other)
           && QStringView(path)
                      .left(driveLength)
                      .compare(QStringView(other).left(driveLength), Qt::CaseInsensitive)
                  == 0;
}

/// Captures what precedes the reference, the variable's name, and what follows.
QRegularExpressionMatch FindLastReference(const QString& path)
{
    constexpr auto options = QRegularExpression::DotMatchesEverythingOption;
    static const QRegularExpression dollarForm(R"(^(.*)\$\(([^)]*)\)(.*))", options);
    static const QRegularExpression percentForm("^(.*)%(.*)%(.*)", options);

    const QRegularExpressionMatch match = dollarForm.match(path);
    return match.hasMatch() ? match : percentForm.match(path);
}

bool ExpandLastReference(QString& path)
{
    const QRegularExpressionMatch reference = FindLastReference(path);
    if (!reference.hasMatch())
        return true;
    const QString value = qEnvironmentVariable(reference.captured(2).toLocal8Bit().constData());
    if (value.isEmpty())
        return false;
    path = reference.captured(1) + value + reference.captured(3);
    return true;
}

/// A size for the user: whole MiB where it is one, else bytes.
QString SizeText(qint64 bytes)
{
    constexpr qint64 mebibyte = 1024 * 1024;
    if (bytes >= mebibyte && bytes % mebibyte == 0)
        return QString("%1 MiB").arg(bytes / mebibyte);
    return QString("%1 bytes").arg(bytes);
}

} // namespace

QStringList KQFile_c::m_ListPaths;

KQstr KQFile_c::CreateFilePathName(const KQstr& directory, const KQstr& file)
{
    if (directory.isEmpty() || directory.endsWith(m_cDirectorySlash))
        return directory + file;
    return directory + m_cDirectorySlash + file;
}

KQstr KQFile_c::ExtractDirectoryPath(const KQstr& path)
{
    return path.left(path.lastIndexOf(m_cDirectorySlash) + 1);
}

KQstr KQFile_c::ExtractFile(const KQstr& path)
{
    return path.mid(path.lastIndexOf(m_cDirectorySlash) + 1);
}

bool KQFile_c::GetPathFromEnvVar(KQstr& path)
{
    const bool expanded = ExpandLastReference(path);
    path = WithSlashes(path);
    return expanded;
}

bool KQFile_c::CreateRelDirPath(const KQstr& absolutePath, const KQstr& base, KQstr& result)
{
    const QString from = base.isEmpty() ? QDir::currentPath() : base.AsQString();
    // No way leads from a folder to a path that depends on where its drive's current folder is.
    if (!IsAbsolute(absolutePath) || IsDriveRelative(absolutePath))
        result = absolutePath;
    else if (IsDriveRelative(from))
        result.clear();
    else if (OnSameDrive(absolutePath, from))
        result = Route(Sections(Cleaned(from).toLower()), Sections(Cleaned(absolutePath).toLower()));
    else if (!HasDrive(absolutePath) && !HasDrive(from))
        result = Route(Sections(Cleaned(QDir(from).absolutePath())), Sections(Cleaned(absolutePath)));
    else
        result.clear();
    return !result.isEmpty();
}

bool KQFile_c::CreateAbsDirPath(const KQstr& relativePath, const KQstr& base, KQstr& result)
{
    if (relativePath.isEmpty() || !IsAbsolute(base))
        result.clear();
    else if (IsAbsolute(relativePath))
        result = relativePath;
    else
        result = Cleaned(CreateFilePathName(base, relativePath));
    return !result.isEmpty();
}

KQstr KQFile_c::WhyNotReadableFile(const KQstr& path, qint64 maxBytes, Refusal_e* refusal)
{
    Refusal_e ignored = eRefusal_None;
    Refusal_e& kind = refusal ? *refusal : ignored;
    kind = eRefusal_None;
    const QByteArray name = QFile::encodeName(path);
    struct stat status
    {
    };
    if (::stat(name.constData(), &status) != 0) {
        const int error = errno;
        kind = error == ENOENT || error == ENOTDIR ? eRefusal_Missing : eRefusal_Unreadable;
        return qt_error_string(error);
    }
    if (!S_ISREG(status.st_mode)) {
        kind = eRefusal_NotRegular;
        return S_ISDIR(status.st_mode) ? qt_error_string(EISDIR) : KQstr("Not a regular file");
    }
    if (status.st_size > maxBytes) {
        kind = eRefusal_TooLarge;
        return "Larger than " + SizeText(maxBytes);
    }
    // Only opening it tells whether this process may read it: a check of the mode bits alone would be
    // wrong for root, and for access control lists. Not blocking keeps a path that has just become a FIFO
    // from stalling the check.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        kind = eRefusal_Unreadable;
        return qt_error_string(errno);
    }
    ::close(descriptor);
    return {};
}

bool KQFile_c::IsFileReadOnly(const KQstr& file)
{
    const QByteArray name = QFile::encodeName(file);
    // Opening a FIFO for writing waits for a reader, and opening a device may act on it: such a file is
    // judged by this process's right to write it alone.
    struct stat status
    {
    };
    if (::stat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))
        return ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0;
    // Not blocking keeps a path that has just become a FIFO from stalling the probe. Without a reader, such a
    // FIFO then refuses with ENXIO, once its permission has been granted.
    const int descriptor =
        ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return errno != ENXIO;
    ::close(descriptor);
    return false;
}

bool KQFile_c::GetAllEnvironmentalVariables(std::map<KQstr, KQstr>& variables)
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys())
        variables.try_emplace(name, WithSlashes(environment.value(name)));
    return true;
}

bool KQFile_c::GetAllPaths(QStringList& references, bool existingDirsOnly, bool withNetworkPaths)
{
    if (m_ListPaths.isEmpty()) {
        std::map<KQstr, KQstr> variables;
        GetAllEnvironmentalVariables(variables);
        if (variables.empty())
            return true;
        for (const auto& [name, value] : variables) {
            if (!withNetworkPaths && value.startsWith("//"))
                continue;
            if (!existingDirsOnly || QFileInfo(value).isDir())
                m_ListPaths << '%' + name + '%' << "$(" + name + ')';
        }
    }
    references = m_ListPaths;
    return true;
}
