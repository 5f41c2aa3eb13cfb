#pragma once

#include <QRect>
#include <QStringList>

#include <algorithm>

/// Reads x, y, width and height from stored fields. One that is missing or no number counts as 0, and one
/// that no window system could take is brought within range.
inline QRect ReadGeometry(const QStringList& fields)
{
    const auto read = [&](int index) {
        constexpr int limit = std::numeric_limits<qint16>::max();
        return std::clamp(fields.value(index).toInt(), -limit, limit);
    };
    return {read(0), read(1), read(2), read(3)};
}

/// The fields that ReadGeometry() reads.
inline QStringList WriteGeometry(const QRect& geometry)
{
    return {QString::number(geometry.x()), QString::number(geometry.y()), QString::number(geometry.width()),
            QString::number(geometry.height())};
}
