#include "KQWriteWhole.h"

KQWriteWhole_t g_WriteWhole(QFile& file, const char* data, qint64 size)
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
