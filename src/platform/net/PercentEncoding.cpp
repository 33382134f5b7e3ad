/*
 * Encodes text as UTF-8 bytes, with a different set of bytes left alone for each use, and splits
 * form data back into decoded pairs.
 */
#include "PercentEncoding.h"

#include <cctype>

namespace {

QString decodeComponent(QByteArray part)
{
    // Must come before the escapes are decoded: "a+b%2Bc" gives "a b+c", while the other order
    // would turn the escaped plus into a space too.
    part.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
}

} // namespace

namespace PercentEncoding {

QByteArray form(const QString &text)
{
    return text.toUtf8().toPercentEncoding();
}

QByteArray queryAllowed(const QString &text)
{
    return text.toUtf8().toPercentEncoding("!$&'()*+,/:;=?@");
}

QByteArray urlLegal(const QString &text)
{
    static const QByteArray legal = "!#$&'()*+,-./:;=?@[]_~";
    const QByteArray utf8 = text.toUtf8();
    const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    QByteArray out;
    out.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8.at(i);
        // Only the percent sign needs this look ahead; its two hex digits then pass as plain
        // letters and digits. "%2F" stays, "100%" becomes "100%25".
        const bool escapeStart = c == '%' && i + 2 < utf8.size() && isHex(utf8.at(i + 1)) && isHex(utf8.at(i + 2));
        if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80)
            out += c;
        else if (legal.contains(c) || escapeStart)
            out += c;
        else
            out += '%' + QByteArray::number(static_cast<unsigned char>(c), 16).toUpper().rightJustified(2, '0');
    }
    return out;
}

QList<QPair<QString, QString>> decodeForm(const QByteArray &encoded)
{
    QList<QPair<QString, QString>> items;
    if (encoded.isEmpty())
        return items;
    for (const QByteArray &pair : encoded.split('&')) {
        // The first equals sign splits, so "a=b=c" gives "a" and "b=c". An empty piece, as in
        // "a=1&&b=2", still adds a pair, with an empty key.
        const qsizetype equals = pair.indexOf('=');
        if (equals < 0)
            items.append({decodeComponent(pair), QString()});
        else
            items.append({decodeComponent(pair.left(equals)), decodeComponent(pair.mid(equals + 1))});
    }
    return items;
}

} // namespace PercentEncoding
