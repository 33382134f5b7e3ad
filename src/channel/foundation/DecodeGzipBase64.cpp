/*
 * Turns request parameters into a channel body and a reply body back into a JSON value. codingJSON
 * goes through jsonObject, the key alphabet setting, scrambledText and gzip; decodingJSON runs the
 * matching steps backwards. Both directions must count positions alike, line breaks included,
 * because the position picks the alphabet entry. A step that fails gives an empty optional, which
 * the callers pass on without a partial result. Nothing is kept here between calls.
 */
#include "DecodeGzipBase64.h"
#include "Json.h"
#include "Log.h"
#include "Settings.h"
#include "tamDWEGzipUtillity.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kLineLength = 64;

// Code units are counted, not characters, since the key is indexed by unit; a character made of a
// surrogate pair takes two of the 64 places.
bool usableAlphabet(const QString &alphabet)
{
    return alphabet.size() == DecodeGzipBase64::kAlphabetSize;
}

// Declared ahead because lists and maps call it for their members and it calls them back for
// nested ones.
std::optional<QJsonValue> toJson(const QVariant &value, QString *error, const QString &path);

std::optional<QJsonValue> listToJson(const QVariantList &list, QString *error, const QString &path)
{
    QJsonArray array;
    for (qsizetype i = 0; i < list.size(); ++i) {
        // The index goes into the path, so a bad third element of "ids" is reported as "ids[2]".
        const auto item = toJson(list.at(i), error, path + QStringLiteral("[%1]").arg(i));
        // Unlike a map entry, an absent element is not skipped, which would shift those after it:
        // an invalid variant fails the whole list.
        if (!item)
            return std::nullopt;
        array.append(*item);
    }
    return QJsonValue(array);
}

std::optional<QJsonObject> mapToJson(const QVariantMap &map, QString *error, const QString &path)
{
    QJsonObject object;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (DecodeGzipBase64::isAbsent(it.value()))
            continue;
        // The top level has an empty path, so its keys stand alone; "b" inside "a" becomes "a.b".
        const QString keyPath = path.isEmpty() ? it.key() : path + QLatin1Char('.') + it.key();
        const auto item = toJson(it.value(), error, keyPath);
        if (!item)
            return std::nullopt;
        object.insert(it.key(), *item);
    }
    return object;
}

std::optional<QJsonValue> toJson(const QVariant &value, QString *error, const QString &path)
{
    // The stored type decides, not what the variant could be converted to, so a QByteArray, for
    // example, is refused rather than quietly turned into text.
    switch (value.typeId()) {
    case QMetaType::QString:
        return QJsonValue(value.toString());
    case QMetaType::Bool:
        return QJsonValue(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QJsonValue(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // From 2^63 on, the cast to qint64 would turn the number negative, so such values are
        // refused.
        if (value.toULongLong() <= quint64(std::numeric_limits<qint64>::max()))
            return QJsonValue(qint64(value.toULongLong()));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        // JSON has no form for NaN or the infinities.
        if (std::isfinite(value.toDouble()))
            return QJsonValue(value.toDouble());
        break;
    case QMetaType::Nullptr:
        return QJsonValue(QJsonValue::Null);
    case QMetaType::QJsonValue: {
        const QJsonValue v = value.toJsonValue();
        if (!v.isUndefined())
            return v;
        break;
    }
    case QMetaType::QJsonObject:
        return QJsonValue(value.toJsonObject());
    case QMetaType::QJsonArray:
        return QJsonValue(value.toJsonArray());
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
        return listToJson(value.toList(), error, path);
    case QMetaType::QVariantMap: {
        const auto object = mapToJson(value.toMap(), error, path);
        if (object)
            return QJsonValue(*object);
        return std::nullopt;
    }
    default:
        break;
    }
    // The innermost failure writes the message; the list and map levels above only pass the empty
    // result on. A text already in error is kept.
    if (error && error->isEmpty())
        *error = QStringLiteral("\"%1\" (%2) cannot be written as JSON")
                     .arg(path, QString::fromLatin1(value.typeName() ? value.typeName() : "unknown"));
    return std::nullopt;
}

// The digits come out lowest first, so they are buffered and copied in reverse: 166 is gathered as
// 6, 6, 1. The do loop makes 0 come out as "0". No terminator is written, and the caller must have
// left room at out.
void appendNumber(char *&out, unsigned value)
{
    char digits[12];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value);
    while (n)
        *out++ = digits[--n];
}

// Reads one element at p with the leading-integer reading (spaces, an optional sign, digits;
// anything after the digits ignored) and leaves p at its "_" or at end.
qint64 readElement(const char *&p, const char *end)
{
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    qint64 value = 0;
    // A character below "0" wraps to a large unsigned number, so one comparison checks both ends
    // of the range.
    while (p < end && unsigned(*p - '0') < 10) {
        // Once the value reaches 2^40 further digits are read but not added. It therefore stays
        // below ten times 2^40 and cannot overflow qint64.
        if (value < (qint64(1) << 40))
            value = value * 10 + (*p - '0');
        ++p;
    }
    if (p < end && *p != '_') {
        const void *sep = memchr(p, '_', size_t(end - p));
        p = sep ? static_cast<const char *>(sep) : end;
    }
    return negative ? -value : value;
}

// Tested on the full 16 bits before the unit is narrowed to char; otherwise U+0141 would pass as
// "A", whose code is its low byte.
bool isBase64Unit(char16_t unit)
{
    return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9')
        || unit == u'+' || unit == u'/' || unit == u'=';
}

} // namespace

bool DecodeGzipBase64::isAbsent(const QVariant &value)
{
    return !value.isValid() || (value.typeId() == QMetaType::QString && value.toString().isNull());
}

std::optional<QJsonObject> DecodeGzipBase64::jsonObject(const QVariantMap &parameters, QString *error)
{
    return mapToJson(parameters, error, QString());
}

// The alphabet must already hold 64 units, as the key is indexed without a check here;
// codingJSONBytes checks it first. Empty JSON gives "xy", which unscrambledJSON refuses.
QByteArray DecodeGzipBase64::scrambledText(const QByteArray &json, const QString &alphabet, bool lineBreaks)
{
    const QByteArray base64 = json.toBase64();
    const char16_t *key = reinterpret_cast<const char16_t *>(alphabet.utf16());
    // A break goes only between characters, never after the last: 64 characters need none, 65 need
    // one, 128 still one.
    const qsizetype lines = base64.isEmpty() || !lineBreaks ? 0 : (base64.size() - 1) / kLineLength;
    const qsizetype characters = base64.size() + 2 * lines;

    // Each number is at most 6 digits (two 16-bit units added) plus a separator.
    QByteArray text(characters * 7 + 2, Qt::Uninitialized);
    char *out = text.data();
    *out++ = 'x';
    size_t position = 0;
    auto put = [&](char16_t unit) {
        if (position)
            *out++ = '_';
        // With "A" (65) as the alphabet entry, an "e" (101) is written as 166.
        appendNumber(out, unsigned(unit) + unsigned(key[position & (kAlphabetSize - 1)]));
        ++position;
    };
    for (qsizetype i = 0; i < base64.size(); ++i) {
        // The two break characters take a position each, so Base64 character 64 lands on position
        // 66 and uses alphabet entry 2, not 0.
        if (lineBreaks && i && i % kLineLength == 0) {
            put(u'\r');
            put(u'\n');
        }
        put(char16_t(uchar(base64.at(i))));
    }
    *out++ = 'y';
    text.resize(out - text.constData());
    return text;
}

std::optional<QByteArray> DecodeGzipBase64::unscrambledJSON(const QByteArray &text, const QString &alphabet)
{
    // Two characters are the frame alone, with no element between them.
    if (text.size() <= 2 || !usableAlphabet(alphabet))
        return std::nullopt;
    const char16_t *key = reinterpret_cast<const char16_t *>(alphabet.utf16());
    const char *p = text.constData() + 1;
    const char *end = text.constData() + text.size() - 1;

    // One character at most per element; an element may be empty, so count the separators.
    QByteArray base64(std::count(p, end, '_') + 1, Qt::Uninitialized);
    char *out = base64.data();
    char *const outEnd = out + base64.size();
    for (size_t position = 0;; ++position) {
        // Undoes the addition in scrambledText: 166 less "A" (65) is 101, "e". The position also
        // advances over line breaks that are then dropped, or the rest of the text would use the
        // wrong entries.
        const char16_t unit = char16_t(readElement(p, end) - key[position & (kAlphabetSize - 1)]);
        // Replies may come with or without the encoder's line breaks.
        if (unit != u'\r' && unit != u'\n') {
            if (!isBase64Unit(unit) || out == outEnd)
                return std::nullopt;
            *out++ = char(unit);
        }
        // readElement stops at a separator or at end, so being short of end means another element
        // follows.
        if (p >= end)
            break;
        ++p; // the "_"
    }
    base64.resize(out - base64.constData());
    // A misplaced "=" passes isBase64Unit, so the strict option is needed to reject it; the
    // default decoding would skip over errors.
    const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

std::optional<QByteArray> DecodeGzipBase64::codingJSONBytes(const QByteArray &json, const QString &alphabet,
                                                           bool lineBreaks)
{
    if (!usableAlphabet(alphabet))
        return std::nullopt;
    return tamDWEGzipUtillity::gzipData(scrambledText(json, alphabet, lineBreaks));
}

std::optional<QByteArray> DecodeGzipBase64::codingJSON(const QVariantMap &parameters, QString *error)
{
    QString reason;
    const auto object = jsonObject(parameters, &reason);
    if (!object) {
        qCWarning(lcChannel) << "JSON序列化失败----" << reason;
        if (error)
            *error = reason;
        return std::nullopt;
    }
    const QString alphabet = keyAlphabet();
    if (alphabet.isEmpty()) {
        if (error)
            *error = QStringLiteral("the channel key alphabet is not set");
        return std::nullopt;
    }
    return codingJSONBytes(Json::compact(QJsonValue(*object)), alphabet);
}

std::optional<QJsonValue> DecodeGzipBase64::decodingJSON(const QByteArray &body, const QString &alphabet)
{
    const auto text = tamDWEGzipUtillity::uncompressZippedData(body);
    if (!text || text->isEmpty())
        return std::nullopt;
    const auto json = unscrambledJSON(*text, alphabet);
    if (!json)
        return std::nullopt;
    auto value = Json::parse(*json);
    if (!value)
        qCWarning(lcChannel) << "JSON序列化失败----" << "the reply is not JSON";
    return value;
}

std::optional<QJsonValue> DecodeGzipBase64::decodingJSON(const QByteArray &body)
{
    // An unusable setting arrives as an empty alphabet, which unscrambledJSON refuses, so the
    // result is nothing rather than garbled JSON.
    return decodingJSON(body, keyAlphabet());
}

QString DecodeGzipBase64::keyAlphabet()
{
    const QString alphabet = Settings::value(QStringLiteral("channel"), QStringLiteral("key_alphabet"));
    if (!usableAlphabet(alphabet)) {
        qCWarning(lcChannel) << "[channel] key_alphabet must hold 64 characters, it holds" << alphabet.size();
        return QString();
    }
    return alphabet;
}

QStringList DecodeGzipBase64::getArray()
{
    return getArrayFromStr(keyAlphabet());
}

// Splits by code unit, so list index and key position agree; a surrogate pair would come out as
// two texts.
QStringList DecodeGzipBase64::getArrayFromStr(const QString &text)
{
    QStringList characters;
    characters.reserve(text.size());
    for (const QChar c : text)
        characters.append(QString(c));
    return characters;
}
