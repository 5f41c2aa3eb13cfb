// The helpers that expand environment variables in paths and convert between absolute and relative paths.
//
// Input: a value for the variable KQFUZZ, a line feed, a path, a line feed, and a base directory.

#include "KQFuzz.h"

#include <KQFile.h>

#include <QDir>

namespace {

bool HasDrive(const QString& path)
{
    return path.size() >= 2 && path[0].isLetter() && path[1] == u':';
}

bool IsAbsolute(const QString& path)
{
    return HasDrive(path) || QDir::isAbsolutePath(path);
}

/// The path that @p path names, as a text to compare.
QString Canonical(const QString& path)
{
    const qsizetype driveEnd = HasDrive(path) ? 2 : 0;
    QString rest = QDir::cleanPath(path.mid(driveEnd));
    // The root's parent is the root.
    while (rest == u"/.." || rest.startsWith(u"/../"))
        rest = rest.size() == 3 ? QString("/") : rest.mid(3);
    return driveEnd ? (path.left(driveEnd) + rest).toLower() : rest;
}

void CheckExpansion(const KQstr& path)
{
    KQstr expanded = path;
    const bool done = KQFile_c::GetPathFromEnvVar(expanded);
    if (expanded.contains(u'\\'))
        KQFuzz::Fail("A backslash is left", expanded);
    if (!done && expanded != QString(path).replace(u'\\', u'/'))
        KQFuzz::Fail("A path whose variable is not set is changed", path + "\n" + expanded);
}

/// A path made relative to a base and resolved against it again names what it named.
void CheckRoundTrip(const KQstr& path, const KQstr& base)
{
    // Qt takes a path that begins with a colon for one of its resources, which no file system holds.
    if (path.startsWith(u':') || base.startsWith(u':'))
        return;
    KQstr relative;
    if (!IsAbsolute(path) || !IsAbsolute(base) || !KQFile_c::CreateRelDirPath(path, base, relative))
        return;
    KQstr absolute;
    if (!KQFile_c::CreateAbsDirPath(relative, base, absolute))
        KQFuzz::Fail("A relative path cannot be resolved", path + "\n" + base + "\n" + relative);
    if (Canonical(absolute) != Canonical(path))
        KQFuzz::Fail("A relative path names another", path + "\n" + base + "\n" + relative + "\n" + absolute);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KQFuzz::StartHarness();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList lines = KQFuzz::Text(data, size).split(u'\n');
    qputenv("KQFUZZ", lines.value(0).toLocal8Bit());
    const KQstr path = lines.value(1);
    const KQstr base = lines.value(2);

    CheckExpansion(path);
    CheckRoundTrip(path, base);
    KQstr relative;
    KQFile_c::CreateRelDirPath(path, {}, relative);
    KQstr absolute;
    KQFile_c::CreateAbsDirPath(path, base, absolute);
    return 0;
}
