#include "KQInstanceChannel.h"

#include <QCryptographicHash>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>
#include <QtEndian>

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
    if (!m_lock.tryLock(0))
        return m_lock.error() == QLockFile::LockFailedError;

    // A killed holder leaves its socket behind.
    QLocalServer::removeServer(m_strSocketPath);
    if (!m_server.listen(m_strSocketPath))
        qWarning("Cannot listen for other instances: %s", qPrintable(m_server.errorString()));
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
