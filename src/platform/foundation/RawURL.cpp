/*
 * Takes scheme and host out of the URL text by hand, leaving case and unusual characters as they
 * are. Nothing is cached: encodedHost() starts where scheme() ends, and host() decodes its result.
 */
#include "RawURL.h"

#include <algorithm>

namespace {

bool isSchemeCharacter(QChar c, bool first)
{
    const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (first)
        return letter;
    return letter || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
}

} // namespace

RawURL RawURL::fromQUrl(const QUrl &url)
{
    return RawURL(QString::fromUtf8(url.toEncoded()));
}

QString RawURL::scheme() const
{
    const qsizetype colon = m_text.indexOf(u':');
    // Covers both a missing colon (-1) and text that begins with one (0).
    if (colon <= 0)
        return QString();
    for (qsizetype i = 0; i < colon; ++i) {
        if (!isSchemeCharacter(m_text.at(i), i == 0))
            return QString();
    }
    return m_text.left(colon);
}

bool RawURL::hasScheme(const QString &scheme) const
{
    const QString own = this->scheme();
    return !own.isEmpty() && own.compare(scheme, Qt::CaseInsensitive) == 0;
}

QString RawURL::encodedHost() const
{
    const QString scheme = this->scheme();
    if (scheme.isEmpty())
        return QString();
    const qsizetype start = scheme.size() + 1;
    if (m_text.mid(start, 2) != QLatin1String("//"))
        return QString();
    QStringView authority = QStringView(m_text).mid(start + 2);
    for (qsizetype i = 0; i < authority.size(); ++i) {
        const QChar c = authority.at(i);
        if (c == u'/' || c == u'?' || c == u'#') {
            authority = authority.left(i);
            break;
        }
    }
    // The last "@" counts, so "a@b@c" gives "c".
    const qsizetype at = authority.lastIndexOf(u'@');
    if (at >= 0)
        authority = authority.mid(at + 1);
    const qsizetype colon = authority.lastIndexOf(u':');
    if (colon >= 0) {
        const QStringView port = authority.mid(colon + 1);
        // An empty port passes too, so "a:" gives "a". In "[::1]" the tail "1]" is not all digits,
        // so the address stays whole.
        if (std::all_of(port.begin(), port.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            authority = authority.left(colon);
    }
    return authority.toString();
}

QString RawURL::host() const
{
    // Decoding comes after the split, so an encoded "%40" or "%3A" is not taken for a delimiter.
    return QUrl::fromPercentEncoding(encodedHost().toUtf8());
}

QUrl RawURL::toQUrl() const
{
    return QUrl(m_text, QUrl::StrictMode);
}
