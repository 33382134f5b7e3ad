/*
 * Reads JSON scalars leniently as text, double or integer for the record mapper. Strings are
 * checked against a few words before Value parses them as numbers. Null, undefined, arrays and
 * objects are reported as unusable, so the caller can keep what its field already holds.
 */
#include "Record.h"
#include "Value.h"

namespace Record {

namespace {
// The words a text may hold for a number: true/yes 1, false/no/null/nil 0.
std::optional<double> wordValue(const QString &text)
{
    const QString word = text.trimmed();
    // The longest accepted word, "false", has five letters, so longer text can skip the
    // comparisons. Trimming comes first, so " yes " still counts.
    if (word.size() > 5)
        return std::nullopt;
    if (word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || word.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
        return 1;
    if (word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0
        || word.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0
        || word.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0
        || word.compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0)
        return 0;
    return std::nullopt;
}
} // namespace

bool readText(const QJsonValue &value, QString &out)
{
    switch (value.type()) {
    case QJsonValue::String:
        out = value.toString();
        return true;
    case QJsonValue::Double:
    case QJsonValue::Bool:
        out = Value::text(value);
        return true;
    // out is left untouched here, which lets a field keep its earlier text.
    default:
        return false;
    }
}

std::optional<double> readDouble(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
    case QJsonValue::Bool:
        return Value::doubleValue(value);
    case QJsonValue::String: {
        const QString text = value.toString();
        // This tests whether a word was found, not its value: "no" holds 0 and is still returned.
        if (const auto word = wordValue(text))
            return word;
        return Value::doubleValue(text);
    }
    default:
        return std::nullopt;
    }
}

std::optional<qint64> readInteger(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
    case QJsonValue::Bool:
        return Value::integerValue(value);
    case QJsonValue::String: {
        const QString text = value.toString();
        if (const auto word = wordValue(text))
            return qint64(*word);
        // "12.9" reads 12 and "1e3" reads 1, as the leading integer does.
        return Value::integerValue(text);
    }
    default:
        return std::nullopt;
    }
}

QStringList readTexts(const QJsonArray &array)
{
    QStringList texts;
    texts.reserve(array.size());
    for (const QJsonValue &element : array) {
        QString text;
        // Unusable elements are dropped, so positions may shift: ["a", null, "b"] gives two texts,
        // with "b" at index 1.
        if (readText(element, text))
            texts.append(text);
    }
    return texts;
}

} // namespace Record
