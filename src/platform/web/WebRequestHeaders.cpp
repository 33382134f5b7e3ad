/*
 * Holds one URL and its headers under a lock: setHeaders replaces the pair whole, interceptRequest
 * reads it.
 */
#include "WebRequestHeaders.h"

#include <QMutexLocker>

void WebRequestHeaders::setHeaders(const QUrl &url, const QList<QPair<QByteArray, QByteArray>> &headers)
{
    QMutexLocker locker(&m_lock);
    m_url = url;
    m_headers = headers;
}

void WebRequestHeaders::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    QMutexLocker locker(&m_lock);
    // Fragments are ignored on both sides: headers set for /a#x still go with a main-frame request
    // for /a.
    if (m_headers.isEmpty() || info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame
        || info.requestUrl().adjusted(QUrl::RemoveFragment) != m_url.adjusted(QUrl::RemoveFragment))
        return;
    for (const auto &header : std::as_const(m_headers))
        info.setHttpHeader(header.first, header.second);
}
