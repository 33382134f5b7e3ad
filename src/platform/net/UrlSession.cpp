#include "UrlSession.h"

#include "Dispatch.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>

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

// What one running task shares between its reply and its time-out.
struct Task {
    UrlSession::Completion completion;
    QPointer<QNetworkReply> reply;
    Clock *clock = nullptr;
    Clock::TimerId timeout = 0;
    bool timedOut = false;
    bool done = false;

    void finish(const UrlResponse &response)
    {
        if (done)
            return;
        done = true;
        // A clock swapped since scheduling owns other ids; its block then finds the task done.
        if (timeout && &Clock::current() == clock)
            Dispatch::cancel(timeout);
        auto call = std::move(completion);
        completion = nullptr;
        if (call)
            call(response);
    }
};

UrlResponse responseOf(QNetworkReply *reply, bool timedOut)
{
    UrlResponse response;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!timedOut && status.isValid()) {
        response.statusCode = status.toInt();
        response.body = reply->readAll();
        response.headers = reply->rawHeaderPairs();
        return response;
    }
    response.errorCode = timedOut ? UrlSession::TimedOut : transportCode(reply->error());
    response.errorText = UrlSession::errorText(response.errorCode);
    return response;
}

} // namespace

UrlSession &UrlSession::shared()
{
    static UrlSession session;
    return session;
}

QNetworkAccessManager &UrlSession::network()
{
    if (!m_network)
        m_network = new QNetworkAccessManager(QCoreApplication::instance());
    return *m_network;
}

void UrlSession::dataTask(const UrlRequest &request, Completion completion)
{
    if (Dispatch::isMainThread()) {
        start(request, std::move(completion));
        return;
    }
    Dispatch::mainAsync([this, request, completion = std::move(completion)]() mutable {
        start(request, std::move(completion));
    });
}

void UrlSession::start(const UrlRequest &request, Completion completion)
{
    auto task = std::make_shared<Task>();
    task->completion = std::move(completion);

    if (!request.url.isValid() || request.url.host().isEmpty()
        || (request.url.scheme() != QLatin1String("http") && request.url.scheme() != QLatin1String("https"))) {
        UrlResponse response;
        response.errorCode = UnsupportedUrl;
        response.errorText = errorText(UnsupportedUrl);
        Dispatch::mainAsync([task, response] { task->finish(response); });
        return;
    }

    QNetworkRequest networkRequest(request.url);
    for (const auto &header : request.headers)
        networkRequest.setRawHeader(header.first, header.second);

    QNetworkReply *reply = nullptr;
    if (request.method == "GET")
        reply = network().get(networkRequest);
    else if (request.method == "POST")
        reply = network().post(networkRequest, request.body);
    else
        reply = network().sendCustomRequest(networkRequest, request.method, request.body);
    task->reply = reply;

    QObject::connect(reply, &QNetworkReply::finished, reply, [task, reply] {
        task->finish(responseOf(reply, task->timedOut));
        reply->deleteLater();
    });

    if (request.timeoutMs <= 0)
        return;
    // The manager hands a request to its network thread from a queued call on this thread,
    // so a busy main thread holds it back. Posted after that call, this one starts the
    // time-out once the request has really left, and a busy launch does not eat into it.
    const qint64 timeoutMs = request.timeoutMs;
    QMetaObject::invokeMethod(
        reply,
        [task, timeoutMs] {
            if (task->done)
                return;
            task->clock = &Clock::current();
            task->timeout = Dispatch::after(timeoutMs, [task] {
                if (task->done)
                    return;
                task->timedOut = true;
                if (task->reply)
                    task->reply->abort();
                UrlResponse response;
                response.errorCode = TimedOut;
                response.errorText = errorText(TimedOut);
                task->finish(response);
            });
        },
        Qt::QueuedConnection);
}

QString UrlSession::errorText(int errorCode)
{
    switch (errorCode) {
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
    default:
        return QStringLiteral("An unknown error occurred.");
    }
}
