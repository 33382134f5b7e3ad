/*
 * Serves HTTP replies of a chosen size from a background thread over plain loopback sockets. The
 * constructor binds a listener and starts run(), which takes clients one at a time: answer() reads
 * the request, then sends a head and one block of data over and over. Waits go through ready(),
 * which looks at the stop flag between polls, so the destructor can end the thread. The main
 * thread follows progress through atomic counters.
 */
#include "FastStreamServer.h"

#include <QByteArray>
#include <QCoreApplication>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kPollMs = 50;

// Waits for the socket to be ready for events; false when stop was asked or the socket failed.
bool ready(int fd, short events, const std::atomic<bool> &stop)
{
    while (!stop) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, kPollMs);
        if (n < 0)
            return false;
        // POLLHUP is not refused, so bytes a client sent before closing can still be read.
        if (n > 0)
            return (p.revents & events) && !(p.revents & (POLLERR | POLLNVAL));
    }
    return false;
}

bool sendAll(int fd, const char *data, qint64 size, const std::atomic<bool> &stop)
{
    while (size > 0) {
        if (!ready(fd, POLLOUT, stop))
            return false;
        // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return, where SIGPIPE would end the test process.
        const ssize_t n = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

FastStreamServer::FastStreamServer(qint64 bodyBytes, Framing framing)
    : m_bodyBytes(bodyBytes)
    , m_framing(framing)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in address is still 0, so bind() picks a free one and getsockname() writes it back
    // for url().
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 4) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        qFatal("FastStreamServer: no port on 127.0.0.1");
    m_port = ntohs(address.sin_port);
    // Started last, because run() uses m_listener at once.
    m_thread = std::thread([this] { run(); });
}

FastStreamServer::~FastStreamServer()
{
    m_stop = true;
    // The listener closes only after the join, so the thread never polls a closed descriptor.
    m_thread.join();
    ::close(m_listener);
}

QString FastStreamServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

void FastStreamServer::run()
{
    while (ready(m_listener, POLLIN, m_stop)) {
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            continue;
        answer(client);
        ::close(client);
        ++m_ended;
        // Wakes the main thread, which may be waiting on endedReplies() with nothing else to do.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
    }
}

void FastStreamServer::answer(int client)
{
    // The request: its head, then as much body as it announces.
    QByteArray request;
    char buffer[16 * 1024];
    qsizetype headEnd = -1;
    qint64 bodyLength = 0;
    // The 4 is the blank line that ends the head: with headEnd 100 and a length of 20, reading
    // goes on to 124 bytes.
    while (headEnd < 0 || request.size() < headEnd + 4 + bodyLength) {
        if (!ready(client, POLLIN, m_stop))
            return;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        request.append(buffer, n);
        if (headEnd < 0 && (headEnd = request.indexOf("\r\n\r\n")) >= 0) {
            const QByteArray head = request.left(headEnd).toLower();
            const qsizetype at = head.indexOf("\r\ncontent-length:");
            if (at >= 0)
                bodyLength = head.mid(at + 17, head.indexOf("\r\n", at + 2) - at - 17).trimmed().toLongLong();
        }
    }

    static const QByteArray chunk(64 * 1024, 'x');
    const bool chunked = m_framing == Chunked;
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
        + (chunked ? QByteArray("Transfer-Encoding: chunked") : "Content-Length: " + QByteArray::number(m_bodyBytes))
        + "\r\nConnection: close\r\n\r\n";
    if (!sendAll(client, head.constData(), head.size(), m_stop))
        return;
    // 65536 bytes are 10000 in hex, the size line that opens each chunked frame.
    const QByteArray frame = chunked ? QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n" : chunk;
    for (qint64 left = m_bodyBytes; left > 0; left -= chunk.size()) {
        if (!sendAll(client, frame.constData(), frame.size(), m_stop))
            return;
        // Counts the data without the chunk framing, and only once a whole block has gone out.
        m_sent += chunk.size();
    }
    if (chunked)
        sendAll(client, "0\r\n\r\n", 5, m_stop);
}
