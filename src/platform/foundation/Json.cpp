#include "Json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Json {

namespace {
std::optional<QJsonValue> parseUtf8(const QByteArray &utf8)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(utf8, &error);
    if (error.error != QJsonParseError::NoError || doc.isNull())
        return std::nullopt;
    if (doc.isArray())
        return QJsonValue(doc.array());
    return QJsonValue(doc.object());
}
} // namespace

std::optional<QJsonValue> parse(const QByteArray &bytes)
{
    // Round-tripping through QString replaces malformed sequences with U+FFFD.
    return parseUtf8(QString::fromUtf8(bytes).toUtf8());
}

std::optional<QJsonValue> parse(const QString &text)
{
    // Text encodes to well-formed UTF-8 (a lone surrogate becomes "?"), so it needs no
    // round trip: this is the path of every page message.
    return parseUtf8(text.toUtf8());
}

namespace {
QByteArray write(const QJsonValue &value, QJsonDocument::JsonFormat format)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(format);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(format);
    // A bare value: write it inside an array and take the array's brackets off.
    QByteArray inner = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return inner.mid(1, inner.size() - 2);
}

QByteArray writeOrdered(const OrderedObject &object, bool indented)
{
    QByteArray out = "{";
    bool first = true;
    for (const auto &[key, value] : object) {
        out += first ? "" : ",";
        first = false;
        if (indented)
            out += "\n    ";
        out += write(QJsonValue(key), QJsonDocument::Compact);
        out += indented ? ": " : ":";
        QByteArray v = write(value, indented ? QJsonDocument::Indented : QJsonDocument::Compact).trimmed();
        if (indented)
            v.replace("\n", "\n    ");
        out += v;
    }
    out += indented && !object.empty() ? "\n}\n" : "}";
    return out;
}
} // namespace

QByteArray compact(const QJsonValue &value)
{
    return write(value, QJsonDocument::Compact);
}

QByteArray pretty(const QJsonValue &value)
{
    return write(value, QJsonDocument::Indented);
}

QByteArray compact(const OrderedObject &object)
{
    return writeOrdered(object, false);
}

QByteArray pretty(const OrderedObject &object)
{
    return writeOrdered(object, true);
}

} // namespace Json
