#pragma once

#include <QString>
#include <atomic>
#include <thread>

// An HTTP service on 127.0.0.1 that answers every request, whatever its method, with a body
// written from a thread of its own as fast as the socket takes it: the speed of a server on the
// same machine, which the main thread's fake services cannot reach. It stops a body when the
// client goes or when it has sent bodyBytes.
class FastStreamServer
{
public:
    // How the body's end is told: chunks, or a Content-Length of bodyBytes announced up front.
    enum Framing { Chunked, ContentLength };

    explicit FastStreamServer(qint64 bodyBytes, Framing framing = Chunked);
    ~FastStreamServer();
    FastStreamServer(const FastStreamServer &) = delete;
    FastStreamServer &operator=(const FastStreamServer &) = delete;

    // "http://127.0.0.1:<port>" followed by path.
    QString url(const QString &path) const;
    // Body bytes handed to the network so far, over all requests.
    qint64 sentBytes() const { return m_sent; }
    // Requests whose answer has ended (sent whole, or the client went).
    int endedReplies() const { return m_ended; }

private:
    void run();
    void answer(int client);

    qint64 m_bodyBytes;
    Framing m_framing;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<qint64> m_sent{0};
    std::atomic<int> m_ended{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
