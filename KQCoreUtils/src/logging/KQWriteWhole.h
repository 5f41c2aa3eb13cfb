#pragma once

#include <QFile>

#include <optional>

/// Writes all of @p size bytes to @p file, and gives how many it wrote and, when that falls short, the
/// system's reason. A write that a full disk or a size limit cuts short is tried on, which gives the file
/// that reason; its error is cleared again, for the writes that follow.
struct KQWriteWhole_t
{
    qint64 written = 0;
    std::optional<QString> failure;
};
KQWriteWhole_t g_WriteWhole(QFile& file, const char* data, qint64 size);
