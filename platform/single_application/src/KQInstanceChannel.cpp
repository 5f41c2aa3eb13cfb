#include "KQInstanceChannel.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#ifdef Q_OS_UNIX
#include <sys/un.h>
#endif

namespace {

constexpr qint64 headerSize = sizeof(quint32);
constexpr qint64 maxMessageSize = 1 << 20;
constexpr char confirmation = '\x06';
constexpr int silentPeerTimeoutMs = 30'000;
constexpr int reconnectDelayMs = 10;

/// The id is hashed: it may hold any character, and a socket's path has to be short.
QString SocketPathFor(const QString& id)
{
    const QByteArray digest = QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha256);
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/kq-"
           + QString::fromLatin1(digest.toHex().left(24));
}

/// Why no file can be written in @p folder, in the system's words: QLockFile tells only that it failed.
QString ProbeWhyUnwritable(const QString& folder)
{
    QFile probe(folder + "/.kq-probe-" + QString::number(QCoreApplication::applicationPid()));
    if (!probe.open(QFile::WriteOnly | QFile::NewOnly | QFile::Unbuffered))
        return probe.errorString();
    const bool written = probe.write(QByteArray(64, ' ')) == 64;
    const QString reason = written ? QString("the lock file cannot be made") : probe.errorString();
    probe.remove();
    return reason;
}

int RemainingMs(QDeadlineTimer deadline)
{
    return static_cast<int>(deadline.remainingTime());
}

/// Keeps trying, since the holder may have taken the lock and not be listening yet.
bool Connect(QLocalSocket& socket, const QString& path, QDeadlineTimer deadline)
{
    do {
        socket.connectToServer(path);
        if (socket.waitForConnected(RemainingMs(deadline)))
            return true;
        QThread::msleep(reconnectDelayMs);
    } while (!deadline.hasExpired());
    return false;
}

} // namespace

KQInstanceChannel_c::KQInstanceChannel_c(const QString& id, Receiver receiver)
    : m_strSocketPath(SocketPathFor(id)), m_lock(m_strSocketPath + ".lock"), m_receiver(std::move(receiver))
{
    // A lock goes stale when its process dies, never by its age.
    m_lock.setStaleLockTime(0);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] { AcceptConnections(); });
}

bool KQInstanceChannel_c::IsHeldByAnother()
{
    if (m_lock.isLocked())
        return false;
    m_strFailure.clear();
    if (!m_lock.tryLock(0)) {
        if (m_lock.error() == QLockFile::LockFailedError)
            return true;
        const QString folder = QFileInfo(m_strSocketPath).path();
        m_strFailure =
            QString("the runtime folder '%1' cannot be used: %2").arg(folder, ProbeWhyUnwritable(folder));
        return false;
    }
    // Every instance then runs on its own, rather than later ones finding a first that cannot be reached.
    if (!Listen())
        m_lock.unlock();
    return false;
}

bool KQInstanceChannel_c::Listen()
{
    const QString folder = QFileInfo(m_strSocketPath).path();
#ifdef Q_OS_UNIX
    // Qt says only "Name error" of a socket path that does not fit.
    constexpr qsizetype longestPath = sizeof(sockaddr_un::sun_path) - 1;
    if (QFile::encodeName(m_strSocketPath).size() > longestPath) {
        m_strFailure =
            QString("the runtime folder '%1' has too long a path: a local socket in it would have more "
                    "than %2 bytes")
                .arg(folder)
                .arg(longestPath);
        return false;
    }
#endif
    // A killed holder leaves its socket behind.
    QLocalServer::removeServer(m_strSocketPath);
    if (m_server.listen(m_strSocketPath))
        return true;
    m_strFailure = QString("no local socket can listen in the runtime folder '%1': %2")
                       .arg(folder, m_server.errorString());
    return false;
}

bool KQInstanceChannel_c::Send(const QString& message, QDeadlineTimer deadline) const
{
    const QByteArray body = message.toUtf8();
    QLocalSocket socket;
    if (body.size() > maxMessageSize || !Connect(socket, m_strSocketPath, deadline))
        return false;

    QByteArray header(headerSize, '\0');
    qToBigEndian(static_cast<quint32>(body.size()), header.data());
    socket.write(header + body);

    char answer = 0;
    return socket.waitForReadyRead(RemainingMs(deadline)) && socket.getChar(&answer)
           && answer == confirmation;
}

void KQInstanceChannel_c::AcceptConnections()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { ReadMessage(*socket); });
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(silentPeerTimeoutMs, socket, &QLocalSocket::abort);
    }
}

void KQInstanceChannel_c::ReadMessage(QLocalSocket& socket)
{
    if (socket.bytesAvailable() < headerSize)
        return;
    const qint64 size = qFromBigEndian<quint32>(socket.peek(headerSize).constData());
    if (size <= maxMessageSize && socket.bytesAvailable() < headerSize + size)
        return;

    socket.skip(headerSize);
    const QByteArray body = socket.readAll();
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString message = decode(body);
    if (size > maxMessageSize || body.size() != size || decode.hasError()) {
        socket.abort();
        return;
    }

    socket.putChar(confirmation);
    socket.flush();
    socket.disconnectFromServer();
    // The receiver may run a dialog or throw, neither of which should happen inside the socket's own signal.
    QMetaObject::invokeMethod(
        &m_server, [this, message] { m_receiver(message); }, Qt::QueuedConnection);
}
