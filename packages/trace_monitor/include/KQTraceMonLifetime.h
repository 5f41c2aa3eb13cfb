#pragma once

#include <QObject>

/// A member of every reader and writer, whose QObject::destroyed() tells the trace monitor that its owner has
/// gone. Hosts have no use for it. A copy of the owner is another object, and has a lifetime of its own.
class KQTraceMonLifetime_c : public QObject
{
public:
    KQTraceMonLifetime_c() = default;
    KQTraceMonLifetime_c(const KQTraceMonLifetime_c&) : QObject() {}
    KQTraceMonLifetime_c& operator=(const KQTraceMonLifetime_c&) { return *this; }
};
