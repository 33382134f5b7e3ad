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

namespace {

// A separator of an address's parts: a slash, also escaped for JSON ("\/", "\u002F") or
// percent-encoded once or more ("%2F", "%252F"), or a backslash, which browsers take for one.
const QString kSeparator = QStringLiteral(R"((?:\\*/|\\u002f|%(?:25)*2f|\\))");

QRegularExpression caseless(const QString &pattern)
{
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}

} // namespace

QString WebAddress::textForLog(const QString &text)
{
    // An address: a scheme and its colon with whatever follows ("https://", "mailto:", "file:/",
    // an own scheme's "safepay/?"), or two separators after a percent-encoded or escaped colon
    // ("http%3A%2F%2F") or where no scheme comes before them ("//host"), up to the next space or
    // quote. The head is group 1, a plain scheme group 2, the rest group 3.
    static const QRegularExpression address = caseless(
        QStringLiteral(R"(((?:([a-z][a-z0-9+.\-]*):%1*)|(?:[a-z][a-z0-9+.\-]*(?:%(?:25)*3a|\\u003a)|(?<![\w/%\\]))%1{2})([^\s"'<>`]*))")
            .arg(kSeparator));
    static const QRegularExpression queryStart = caseless(QStringLiteral(R"([?#]|%(?:25)*(?:3f|23)|\\u00(?:3f|23))"));
    static const QRegularExpression pathStart = caseless(kSeparator);
    static const QRegularExpression afterTwoSeparators = caseless(QStringLiteral("%1{2}$").arg(kSeparator));
    static const QRegularExpression userInfoEnd = caseless(QStringLiteral(R"(@|%(?:25)*40|\\u0040)"));
    QString cut;
    qsizetype from = 0;
    for (auto it = address.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString head = match.captured(1);
        QString rest = match.captured(3);
        if (match.captured(2).compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
            // An inline document keeps its type, not its payload.
            if (const qsizetype comma = rest.indexOf(u','); comma >= 0)
                rest.truncate(comma + 1);
        } else if (const QRegularExpressionMatch query = queryStart.match(rest); query.hasMatch()) {
            rest.truncate(query.capturedStart());
        }
        // After "//", a name and password before the host go as well.
        qsizetype hostStart = 0;
        if (afterTwoSeparators.match(head).hasMatch()) {
            const QRegularExpressionMatch path = pathStart.match(rest);
            const QString authority = rest.left(path.hasMatch() ? path.capturedStart() : rest.size());
            for (auto at = userInfoEnd.globalMatch(authority); at.hasNext();)
                hostStart = at.next().capturedEnd();
        }
        cut += QStringView(text).mid(from, match.capturedStart() - from);
        cut += head;
        cut += QStringView(rest).mid(hostStart);
        from = match.capturedEnd();
    }
    cut += QStringView(text).mid(from);
    return cut;
}
