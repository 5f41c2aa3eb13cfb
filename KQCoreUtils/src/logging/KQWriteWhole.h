#pragma once

#include <QFile>

#include <optional>

/// What g_WriteWhole() gives: how many bytes it wrote and, when that falls short, the system's reason.
struct KQWriteWhole_t
{
    qint64 written = 0;
    std::optional<QString> failure;
};

/// Writes all of @p size bytes to @p file. A write that a full disk or a size limit cuts short is tried on,
/// which gives the file that reason; its error is cleared again, for the writes that follow. Defined here so
/// that the common case, one write that takes it all, costs no call of its own.
inline KQWriteWhole_t g_WriteWhole(QFile& file, const char* data, qint64 size)
{
    KQWriteWhole_t result;
    while (result.written < size) {
        const qint64 step = file.write(data + result.written, size - result.written);
        if (step <= 0)
            break;
        result.written += step;
    }
    // A buffered file learns of the disk only when it is flushed.
    const bool unbuffered = file.openMode() & QFile::Unbuffered;
    if (result.written < size || !(unbuffered || file.flush())) {
        result.failure = file.errorString();
        file.unsetError();
    }
    return result;
}
