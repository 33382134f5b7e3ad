#include "UrlSession.h"

#include "Dispatch.h"
#include "Log.h"
#include "Settings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

namespace {

int transportCode(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::TimeoutError:
        return UrlSession::TimedOut;
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
        return UrlSession::UnsupportedUrl;
    case QNetworkReply::HostNotFoundError:
        return UrlSession::CannotFindHost;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return UrlSession::CannotConnectToHost;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ContentReSendError: // a sent-once body the network wanted to send again
        return UrlSession::NetworkConnectionLost;
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
        return UrlSession::NotConnectedToInternet;
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::AuthenticationRequiredError:
        return UrlSession::UserCancelledAuthentication;
    default:
        return UrlSession::Unknown;
    }
}

// A body that can be read once only: the network cannot rewind it to send the request again.
class OneShotBody : public QIODevice
{
public:
    OneShotBody(QByteArray body, QObject *parent)
        : QIODevice(parent)
        , m_body(std::move(body))
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return m_body.size() - m_read + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = qMin(maxSize, m_body.size() - m_read);
        std::memcpy(data, m_body.constData() + m_read, size_t(n));
        m_read += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_body;
    qint64 m_read = 0;
};

// A reply reads ahead this much at most; the rest waits in the network until the body is taken.
constexpr qint64 kReadAheadBytes = 256 * 1024;

// Gives the reply's request to its network thread now, then the read-ahead bound. The network
// thread learns the read buffer size only once it has the request, and a request with a body,
// like a redirected one, goes there from a queued call: a size set before is lost there, and the
// network thread then reads the reply as fast as it comes, holding readyRead back while its own
// buffer grows past the cap.
void boundReadAhead(QNetworkReply *reply)
{
    QCoreApplication::sendPostedEvents(reply, QEvent::MetaCall);
    reply->setReadBufferSize(kReadAheadBytes);
}

// Whether an error is the transport's: the connection, a proxy's connection or the protocol
// failed, whatever status line came before (a body cut short by a closed connection is not an
// answer). The errors an HTTP status stands for (ContentNotFoundError for a 404, ...) are replies.
bool isTransportError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::NoError:
    case QNetworkReply::ProxyAuthenticationRequiredError: // a 407
    case QNetworkReply::ProtocolInvalidOperationError: // a 400
        return false;
    case QNetworkReply::ContentReSendError:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolFailure:
        return true;
    default:
        return error < QNetworkReply::ContentAccessDenied;
    }
}

UrlResponse responseOf(QNetworkReply *reply, QByteArray body)
{
    UrlResponse response;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && !isTransportError(reply->error())) {
        response.statusCode = status.toInt();
        response.body = std::move(body) + reply->readAll();
        response.headers = reply->rawHeaderPairs();
        return response;
    }
    response.errorCode = transportCode(reply->error());
    response.errorText = UrlSession::errorText(response.errorCode);
    return response;
}

UrlResponse failure(int code)
{
    UrlResponse response;
    response.errorCode = code;
    response.errorText = UrlSession::errorText(code);
    return response;
}

} // namespace

// What one task shares between its handle, its reply and its time-out.
struct UrlTaskState {
    UrlSession::Completion completion;
    QPointer<QNetworkReply> reply;
    Clock *clock = nullptr;
    Clock::TimerId timeout = 0;
    // The body so far, taken from the reply as it comes.
    QByteArray body;
    bool done = false;

    void finish(const UrlResponse &response)
    {
        if (done)
            return;
        done = true;
        // A clock swapped since scheduling owns other ids; its block then finds the task done.
        if (timeout && &Clock::current() == clock)
            Dispatch::cancel(timeout);
        if (reply) {
            // Ends the transfer; the reply's own finish then finds the task done.
            if (reply->isRunning())
                reply->abort();
        }
        auto call = std::move(completion);
        completion = nullptr;
        if (call)
            call(response);
    }

    // Ends the task without an answer. Owners often keep their task while its completion keeps
    // them, so letting the completion go is what frees both.
    void abandon()
    {
        if (done)
            return;
        done = true;
        if (timeout && &Clock::current() == clock)
            Dispatch::cancel(timeout);
        completion = nullptr;
    }
};

void UrlSessionTask::cancel()
{
    if (!m_state || m_state->done)
        return;
    auto state = m_state;
    auto call = std::move(state->completion);
    state->completion = nullptr;
    state->finish(UrlResponse());
    if (call)
        Dispatch::mainAsync([call = std::move(call)] { call(failure(UrlSession::Cancelled)); });
}

bool UrlSessionTask::isFinished() const
{
    return m_state && m_state->done;
}

UrlSession &UrlSession::shared()
{
    static UrlSession session;
    return session;
}

QNetworkAccessManager &UrlSession::network()
{
    if (!m_network) {
        m_network = new QNetworkAccessManager(QCoreApplication::instance());
        // Left to the application's own end, the manager would go after the event loop, with its
        // network thread already stopped: the thread's side of a request still running (or ended
        // a moment before) would never be freed.
        if (auto *application = QCoreApplication::instance())
            QObject::connect(application, &QCoreApplication::aboutToQuit, m_network, [this] { shutDown(); });
    }
    return *m_network;
}

void UrlSession::shutDown()
{
    QNetworkAccessManager *network = std::exchange(m_network, nullptr);
    if (!network)
        return;
    // Aborted, a reply tells its network thread to end the request there; a reply deleted
    // unfinished does not, and that side of the request would stay allocated. The task is
    // abandoned first: nothing answers to a caller while the application quits.
    for (const auto &weak : std::exchange(m_tasks, {})) {
        if (const auto task = weak.lock()) {
            QPointer<QNetworkReply> reply = task->reply;
            task->abandon();
            if (reply && reply->isRunning())
                reply->abort();
        }
    }
    // The replies go with their manager, and the manager stops its network thread, which frees
    // what the aborted requests left there.
    delete network;
}

UrlSessionTask UrlSession::dataTask(const UrlRequest &request, Completion completion)
{
    auto task = std::make_shared<UrlTaskState>();
    task->completion = std::move(completion);
    if (Dispatch::isMainThread())
        start(request, task);
    else
        Dispatch::mainAsync([this, request, task] { start(request, task); });
    return UrlSessionTask(task);
}

void UrlSession::start(const UrlRequest &request, const std::shared_ptr<UrlTaskState> &task)
{
    if (task->done)
        return; // cancelled before it started

    if (!request.url.isValid() || request.url.host().isEmpty()
        || (request.url.scheme() != QLatin1String("http") && request.url.scheme() != QLatin1String("https"))) {
        Dispatch::mainAsync([task] { task->finish(failure(UnsupportedUrl)); });
        return;
    }

    const qint64 limit = request.maxBodyBytes > 0 ? qMin(request.maxBodyBytes, maxReplyBytes()) : maxReplyBytes();
    QNetworkRequest networkRequest(request.url);
    for (const auto &header : request.headers)
        networkRequest.setRawHeader(header.first, header.second);
    if (!request.useURLCache) {
        networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        networkRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    }

    QNetworkReply *reply = nullptr;
    if (request.method == "GET") {
        reply = network().get(networkRequest);
    } else if (request.sendOnce) {
        // Unbuffered, the network reads the body from the device as it sends and has no copy to
        // send again: a resend asks the device to rewind, which it cannot.
        networkRequest.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, request.body.size());
        auto *body = new OneShotBody(request.body, nullptr);
        reply = network().sendCustomRequest(networkRequest, request.method, body);
        body->setParent(reply);
    } else if (request.method == "POST") {
        reply = network().post(networkRequest, request.body);
    } else {
        reply = network().sendCustomRequest(networkRequest, request.method, request.body);
    }
    task->reply = reply;
    std::erase_if(m_tasks, [](const std::weak_ptr<UrlTaskState> &running) {
        const auto locked = running.lock();
        return !locked || locked->done;
    });
    m_tasks.push_back(task);

    QObject::connect(reply, &QNetworkReply::finished, reply, [task, reply] {
        if (!task->done)
            task->finish(responseOf(reply, std::exchange(task->body, {})));
        reply->deleteLater();
    });
    // A reply destroyed unfinished: its manager is going, with the application. Nothing is
    // left to answer to.
    QObject::connect(reply, &QObject::destroyed, [task] { task->abandon(); });

    // The body is held in memory: it is taken as it comes, with the network held back while it
    // is, and a body past the cap ends the task there.
    auto overCap = [task, limit, host = request.url.host()] {
        if (task->done)
            return;
        qCInfo(lcPlatform) << "reply from" << host << "longer than" << limit << "bytes: aborted";
        task->body.clear();
        task->finish(failure(DataLengthExceedsMaximum));
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, limit, overCap] {
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > limit)
            overCap();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [task, reply, limit, overCap] {
        if (task->done)
            return;
        task->body += reply->readAll();
        if (task->body.size() > limit)
            overCap();
    });
    boundReadAhead(reply);
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply] { boundReadAhead(reply); });

    if (request.timeoutMs <= 0)
        return;
    // The request has left (boundReadAhead); the time-out starts on the next turn of this
    // thread, so a busy launch does not eat into it.
    const qint64 timeoutMs = request.timeoutMs;
    QMetaObject::invokeMethod(
        reply,
        [task, timeoutMs] {
            if (task->done)
                return;
            task->clock = &Clock::current();
            task->timeout = Dispatch::after(timeoutMs, [task] { task->finish(failure(TimedOut)); });
        },
        Qt::QueuedConnection);
}

qint64 UrlSession::maxReplyBytes()
{
    bool ok = false;
    const qint64 configured = Settings::value(QStringLiteral("network"), QStringLiteral("max_reply_bytes")).toLongLong(&ok);
    return ok && configured > 0 ? configured : DefaultMaxReplyBytes;
}

QString UrlSession::errorText(int errorCode)
{
    switch (errorCode) {
    case Cancelled:
        return QStringLiteral("cancelled");
    case TimedOut:
        return QStringLiteral("The request timed out.");
    case UnsupportedUrl:
        return QStringLiteral("unsupported URL");
    case CannotFindHost:
        return QStringLiteral("A server with the specified hostname could not be found.");
    case CannotConnectToHost:
        return QStringLiteral("Could not connect to the server.");
    case NetworkConnectionLost:
        return QStringLiteral("The network connection was lost.");
    case NotConnectedToInternet:
        return QStringLiteral("The Internet connection appears to be offline.");
    case UserCancelledAuthentication:
        return QStringLiteral("The operation could not be completed.");
    case DataLengthExceedsMaximum:
        return QStringLiteral("resource exceeds maximum size");
    default:
        return QStringLiteral("An unknown error occurred.");
    }
}
