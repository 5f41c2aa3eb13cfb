/*
 * Makes storage run short on demand: OwnDisk_c mounts a tmpfs over a temporary folder, to be
 * filled or made read-only, and FileSizeLimit_c caps the files this process writes.
 */
#include "KQOwnDisk.h"

#include <QFile>
#include <QStorageInfo>

#include <sys/mount.h>
#include <sys/resource.h>

#include <csignal>

namespace KQTest {

namespace {

/// Only its user may enter it, as a runtime folder must be.
QByteArray Options(qint64 bytes)
{
    return "mode=0700,size=" + QByteArray::number(bytes);
}

} // namespace

OwnDisk_c::OwnDisk_c(qint64 bytes) : m_numBytes(bytes)
{
    const QByteArray path = QFile::encodeName(m_folder.path());
    m_bMounted = m_folder.isValid() && mount("none", path, "tmpfs", 0, Options(bytes).constData()) == 0;
}

OwnDisk_c::~OwnDisk_c()
{
    // A lazy unmount succeeds even while files on the disk are still open.
    if (m_bMounted)
        umount2(QFile::encodeName(m_folder.path()), MNT_DETACH);
}

bool OwnDisk_c::FillLeaving(qint64 bytes)
{
    QFile filler(Path() + "/filler");
    if (!filler.open(QFile::WriteOnly | QFile::Append))
        return false;
    // With 1000 bytes available and 200 to leave, 800 are written.
    const qint64 toFill = QStorageInfo(Path()).bytesAvailable() - bytes;
    return toFill <= 0 || filler.write(QByteArray(toFill, 'f')) == toFill;
}

bool OwnDisk_c::SetReadOnly(bool readOnly)
{
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return m_bMounted
           && mount("none", QFile::encodeName(Path()), "tmpfs", flags, Options(m_numBytes).constData()) == 0;
}

FileSizeLimit_c::FileSizeLimit_c(qint64 bytes)
{
    // By default the signal would end the process; ignored, it lets the write fail with EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops, so the destructor can raise it again without privilege.
    const rlimit limit{rlim_t(bytes), RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit_c::~FileSizeLimit_c()
{
    const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &none);
    std::signal(SIGXFSZ, SIG_DFL);
}

} // namespace KQTest
