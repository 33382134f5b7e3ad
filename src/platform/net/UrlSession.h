#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

class QNetworkAccessManager;

// One request of the URL session.
struct UrlRequest {
    QUrl url;
    QByteArray method = "GET";
    // Written in this order; a later header of the same name replaces the earlier one.
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    qint64 timeoutMs = 60000;
    // A reply body longer than this ends the task with DataLengthExceedsMaximum. 0 (and any
    // larger value) is the session's cap, maxReplyBytes(): no reply is unbounded.
    qint64 maxBodyBytes = 0;
    // A request whose repeat could move money again: its body is given to the network once, so
    // a connection lost after it went out fails the task (connection lost) instead of being sent
    // again on a new connection behind the caller's back.
    bool sendOnce = false;
    // Whether the process URL cache may answer the request and keep its reply. Off for what
    // its caller keeps itself, so that it is not kept twice.
    bool useURLCache = true;
};

// The outcome of one request: a reply (any HTTP status, possibly an empty body) or a
// transport error with the platform's URL-loading code (-1001 timed out, -1003 host not
// found, -1004 cannot connect, -1005 connection lost, -1009 offline, ...).
struct UrlResponse {
    int statusCode = 0;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    int errorCode = 0; // 0 when a reply arrived
    QString errorText;
    bool isTransportError() const { return errorCode != 0; }
};

struct UrlTaskState;

// A handle on one data task; copies share the task. Main thread only.
class UrlSessionTask
{
public:
    UrlSessionTask() = default;

    // Ends a running task: its request is aborted and its completion runs once, later on the
    // main queue, with the Cancelled error. A finished task ignores it.
    void cancel();
    bool isFinished() const;
    bool isValid() const { return bool(m_state); }

private:
    friend class UrlSession;
    explicit UrlSessionTask(std::shared_ptr<UrlTaskState> state)
        : m_state(std::move(state))
    {
    }
    std::shared_ptr<UrlTaskState> m_state;
};

// The process's URL session. Completion always runs once, on the main thread; the
// time-out runs on Clock::current() from the moment the request is handed to the network.
class UrlSession
{
public:
    using Completion = std::function<void(const UrlResponse &)>;

    static UrlSession &shared();

    // Callable from any thread; the request starts on the main thread.
    UrlSessionTask dataTask(const UrlRequest &request, Completion completion);

    // The manager behind the session, for installing the process URL cache. Main thread only.
    QNetworkAccessManager &network();

    // Ends the session for the process's exit, while the application object still exists: every
    // running task is abandoned (its completion never runs), its request aborted and its reply
    // deleted, then the manager goes with its network thread, which frees its side of each
    // request. Runs by itself when the application is about to quit. Main thread only.
    void shutDown();

    // The cap of every reply body: [network] max_reply_bytes, else DefaultMaxReplyBytes.
    static qint64 maxReplyBytes();
    static constexpr qint64 DefaultMaxReplyBytes = 16 * 1024 * 1024;

    // The platform's description of a transport error code.
    static QString errorText(int errorCode);

    // Transport errors, by the platform's codes.
    static constexpr int Cancelled = -999;
    static constexpr int TimedOut = -1001;
    static constexpr int UnsupportedUrl = -1002;
    static constexpr int CannotFindHost = -1003;
    static constexpr int CannotConnectToHost = -1004;
    static constexpr int NetworkConnectionLost = -1005;
    static constexpr int NotConnectedToInternet = -1009;
    static constexpr int UserCancelledAuthentication = -1012;
    static constexpr int DataLengthExceedsMaximum = -1103;
    static constexpr int Unknown = -1;

private:
    UrlSession() = default;
    void start(const UrlRequest &request, const std::shared_ptr<UrlTaskState> &task);

    QNetworkAccessManager *m_network = nullptr;
    // The tasks handed to the network, for shutDown(); ended ones are dropped as new ones start.
    std::vector<std::weak_ptr<UrlTaskState>> m_tasks;
};
