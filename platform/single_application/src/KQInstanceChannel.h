#pragma once

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLockFile>

#include <functional>

/// The meeting point of one user's instances of one application: a lock file that the first instance holds,
/// and a local socket on which it listens. Both lie in the user's private runtime directory.
///
/// A connection carries one message: its size as four big-endian bytes, then that much UTF-8.
/// The receiver confirms it with one byte, or hangs up.
class KQInstanceChannel_c
{
public:
    using Receiver = std::function<void(const QString&)>;

    KQInstanceChannel_c(const QString& id, Receiver receiver);

    /// Takes the channel and starts listening, unless a live process has it. When the runtime folder cannot
    /// be used, it gives false and GetFailure() says why.
    bool IsHeldByAnother();

    /// Why the last IsHeldByAnother() could not take the channel, naming the folder; empty if it could.
    const QString& GetFailure() const { return m_strFailure; }

    /// Returns true when the holder confirmed the message before the deadline.
    bool Send(const QString& message, QDeadlineTimer deadline) const;

private:
    bool Listen();
    void AcceptConnections();
    void ReadMessage(QLocalSocket& socket);

    QString m_strSocketPath;
    QLockFile m_lock;
    QLocalServer m_server;
    Receiver m_receiver;
    QString m_strFailure;
};
