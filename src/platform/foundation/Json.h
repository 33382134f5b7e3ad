#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

// JSON reading and writing as the system does it: lenient on invalid Unicode,
// nothing (not an exception) for text that is not JSON.
namespace Json {

// An object or array parsed from bytes; nullopt when the bytes are not JSON.
// Invalid UTF-8 sequences are read as U+FFFD instead of failing the parse.
std::optional<QJsonValue> parse(const QByteArray &bytes);
std::optional<QJsonValue> parse(const QString &text);

QByteArray compact(const QJsonValue &value);
QByteArray pretty(const QJsonValue &value);

// An object written with its keys in the given order (QJsonObject sorts them).
using OrderedObject = std::vector<std::pair<QString, QJsonValue>>;
QByteArray compact(const OrderedObject &object);
QByteArray pretty(const OrderedObject &object);

} // namespace Json
