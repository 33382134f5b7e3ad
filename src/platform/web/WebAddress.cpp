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
    // An address: a scheme and "://", or "//" where no scheme comes before it, either of them
    // also percent-encoded once or more ("http%3A%2F%2F", "%253A%252F%252F"), up to the next
    // space or quote. The head is group 1, the rest group 2.
    static const QRegularExpression address(
        QStringLiteral("((?:[a-z][a-z0-9+.\\-]*(?::|%(?:25)*3a)|(?<![\\w/%]))(?:/|%(?:25)*2f){2})([^\\s\"'<>`]*)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression queryStart(QStringLiteral("[?#]|%(?:25)*(?:3f|23)"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression pathStart(QStringLiteral("/|%(?:25)*2f"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression userInfoEnd(QStringLiteral("@|%(?:25)*40"), QRegularExpression::CaseInsensitiveOption);
    QString cut;
    qsizetype from = 0;
    for (auto it = address.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString rest = match.captured(2);
        if (const QRegularExpressionMatch query = queryStart.match(rest); query.hasMatch())
            rest.truncate(query.capturedStart());
        // A name and password before the host go as well.
        const QRegularExpressionMatch path = pathStart.match(rest);
        const QString authority = rest.left(path.hasMatch() ? path.capturedStart() : rest.size());
        qsizetype hostStart = 0;
        for (auto at = userInfoEnd.globalMatch(authority); at.hasNext();)
            hostStart = at.next().capturedEnd();
        cut += QStringView(text).mid(from, match.capturedStart() - from);
        cut += match.captured(1);
        cut += QStringView(rest).mid(hostStart);
        from = match.capturedEnd();
    }
    cut += QStringView(text).mid(from);
    return cut;
}
