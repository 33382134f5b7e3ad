#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// The channel body codec. A request body is the compact JSON of the parameters, in Base64
// with 64-character lines, each character shifted by the key alphabet entry of its position
// (mod 64) and written as a decimal number, the numbers joined by "_" between "x" and "y",
// then gzipped. Replies come back the same way.
class DecodeGzipBase64
{
public:
    // The request body, or nothing when the parameters cannot be written as JSON (error
    // then says which key) or the key alphabet setting is unusable.
    static std::optional<QByteArray> codingJSON(const QVariantMap &parameters, QString *error = nullptr);
    // The reply object (normally a dictionary), or nothing when the body is not gzip, not
    // framed, not Base64 after descrambling, or not JSON.
    static std::optional<QJsonValue> decodingJSON(const QByteArray &body);

    // The same with an explicit alphabet of 64 UTF-16 code units; the server side of the
    // protocol uses these too.
    static std::optional<QByteArray> codingJSONBytes(const QByteArray &json, const QString &alphabet,
                                                     bool lineBreaks = true);
    static std::optional<QJsonValue> decodingJSON(const QByteArray &body, const QString &alphabet);

    // The scrambled text before gzip ("x..._...y") and back to the JSON bytes. Without
    // lineBreaks the Base64 text stays on one line, as some servers send replies.
    static QByteArray scrambledText(const QByteArray &json, const QString &alphabet, bool lineBreaks = true);
    static std::optional<QByteArray> unscrambledJSON(const QByteArray &text, const QString &alphabet);

    // The parameters as a JSON object; absent values (invalid or null-text variants) are left
    // out. Nothing, with the offending key in error, for a value JSON cannot hold.
    static std::optional<QJsonObject> jsonObject(const QVariantMap &parameters, QString *error = nullptr);

    // An absent parameter value: no value, or a null text ("" is a value).
    static bool isAbsent(const QVariant &value);

    // The key alphabet of the channel protocol ([channel] key_alphabet), as one-character texts;
    // empty when the setting does not hold exactly 64 code units.
    static QStringList getArray();
    static QString keyAlphabet();
    static QStringList getArrayFromStr(const QString &text);

    static constexpr int kAlphabetSize = 64;
};
