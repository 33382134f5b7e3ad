#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

// Adds the headers of a loaded request (Referer and the like) to the engine's request
// for that URL.
class WebRequestHeaders : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void setHeaders(const QUrl &url, const QList<QPair<QByteArray, QByteArray>> &headers);
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    QMutex m_lock;
    QUrl m_url;
    QList<QPair<QByteArray, QByteArray>> m_headers;
};
