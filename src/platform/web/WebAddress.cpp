#include "WebAddress.h"

#include "Log.h"

#include <QRegularExpression>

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

QString WebAddress::textForLog(const QString &text)
{
    static const QRegularExpression address(QStringLiteral("https?://[^\\s\"'<>`]*"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString cut;
    qsizetype from = 0;
    for (auto it = address.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString url = match.captured();
        url.truncate(qMin(url.indexOf(u'?') < 0 ? url.size() : url.indexOf(u'?'),
                          url.indexOf(u'#') < 0 ? url.size() : url.indexOf(u'#')));
        // A name and password before the host go as well.
        const qsizetype hostStart = url.indexOf(QStringLiteral("://")) + 3;
        const qsizetype pathStart = url.indexOf(u'/', hostStart) < 0 ? url.size() : url.indexOf(u'/', hostStart);
        const qsizetype at = url.lastIndexOf(u'@', pathStart - 1);
        if (at >= hostStart)
            url.remove(hostStart, at + 1 - hostStart);
        cut += QStringView(text).mid(from, match.capturedStart() - from);
        cut += url;
        from = match.capturedEnd();
    }
    cut += QStringView(text).mid(from);
    return cut;
}
