#include "PercentEncoding.h"

namespace {

QString decodeComponent(QByteArray part)
{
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

QList<QPair<QString, QString>> decodeForm(const QByteArray &encoded)
{
    QList<QPair<QString, QString>> items;
    if (encoded.isEmpty())
        return items;
    for (const QByteArray &pair : encoded.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        if (equals < 0)
            items.append({decodeComponent(pair), QString()});
        else
            items.append({decodeComponent(pair.left(equals)), decodeComponent(pair.mid(equals + 1))});
    }
    return items;
}

} // namespace PercentEncoding
