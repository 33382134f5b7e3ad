#include "WebAddress.h"

#include "Log.h"

bool WebAddress::isWebPage(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool WebAddress::admits(const QUrl &url, bool isMainFrame)
{
    if (isWebPage(url))
        return true;
    const QString scheme = url.scheme().toLower();
    if (!isMainFrame && url.isValid()
        && (scheme == QLatin1String("about") || scheme == QLatin1String("data") || scheme == QLatin1String("blob")))
        return true;
    qCInfo(lcWeb).noquote() << "address refused: not a web page (scheme" << (scheme.isEmpty() ? QStringLiteral("none") : scheme)
                            << (isMainFrame ? "in the main frame)" : "in a frame)");
    return false;
}

bool WebAddress::isShownByTheEngine(const QUrl &url)
{
    if (isWebPage(url))
        return true;
    const QString scheme = url.scheme().toLower();
    return url.isValid()
        && (scheme == QLatin1String("file") || scheme == QLatin1String("qrc") || scheme == QLatin1String("data")
            || scheme == QLatin1String("about"));
}

QString WebAddress::forLog(const QUrl &url)
{
    if (url.host().isEmpty())
        return url.scheme() + u':';
    return url.scheme() + QStringLiteral("://") + url.host();
}
