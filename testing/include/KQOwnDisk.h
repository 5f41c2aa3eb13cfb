#pragma once

#include <QString>
#include <QTemporaryDir>

namespace KQTest {

/// A small file system of its own, mounted on a new folder for as long as it lives, where a test can fill the
/// disk or make it read-only. Mounting needs the right to; a test without it skips:
/// @code
/// KQTest::OwnDisk_c disk(64 * 1024);
/// if (!disk.IsMounted())
///     GTEST_SKIP() << "Mounting is not allowed here.";
/// @endcode
class OwnDisk_c
{
public:
    explicit OwnDisk_c(qint64 bytes);
    ~OwnDisk_c();
    Q_DISABLE_COPY_MOVE(OwnDisk_c)

    bool IsMounted() const { return m_bMounted; }
    QString Path() const { return m_folder.path(); }

    /// Takes all but @p bytes of the free space, with a file of its own. Returns whether it could.
    bool FillLeaving(qint64 bytes);
    /// Returns whether the disk now refuses, or again takes, writes.
    bool SetReadOnly(bool readOnly);

private:
    QTemporaryDir m_folder;
    qint64 m_numBytes;
    bool m_bMounted = false;
};

/// Limits the size of every file that this process writes, for as long as it lives: a write past the limit
/// is cut short, or fails with "File too large", instead of ending the process.
class FileSizeLimit_c
{
public:
    explicit FileSizeLimit_c(qint64 bytes);
    ~FileSizeLimit_c();
    Q_DISABLE_COPY_MOVE(FileSizeLimit_c)
};

} // namespace KQTest
