/*
 * Reads JSON values, variants and strings as text, numbers and booleans without ever reporting an
 * error: unreadable input gives 0 or false. The JSON overloads switch on the type and hand strings
 * to the QString overloads, which scan a prefix and ignore what follows it. text and describe call
 * each other, so nested containers are written out recursively. Whole numbers go through
 * exactInteger before any use as a double, which keeps their last digits in both text and
 * integerValue.
 */
#include "Value.h"

#include <cmath>
#include <limits>

namespace Value {

namespace {
QString numberText(const QJsonValue &value)
{
    if (const auto whole = exactInteger(value))
        return QString::number(*whole);
    // Sixteen significant digits hide binary rounding: 0.1 + 0.2 reads "0.3", where seventeen
    // would show 0.30000000000000004.
    return QString::number(value.toDouble(), 'g', 16);
}

// Knows ASCII white space only: a no-break space stops the number readers, although trimmed() in
// isBlank drops it.
int skipSpaces(const QString &t, int i)
{
    while (i < t.size() && (t[i] == QLatin1Char(' ') || t[i] == QLatin1Char('\t') || t[i] == QLatin1Char('\n')
                            || t[i] == QLatin1Char('\r') || t[i] == QLatin1Char('\f') || t[i] == QLatin1Char('\v')))
        ++i;
    return i;
}
} // namespace

std::optional<qint64> exactInteger(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    // Integral JSON numbers are kept as 64-bit integers; toInteger answers them exactly
    // (and whole doubles that fit), the fallback only for everything else.
    constexpr qint64 unusable = std::numeric_limits<qint64>::min();
    const qint64 whole = value.toInteger(unusable);
    // The fallback is itself a possible value, so an answer equal to it is checked against the
    // double: -2^63 is kept, 1.5 gives nullopt.
    if (whole != unusable || value.toDouble() == double(unusable))
        return whole;
    return std::nullopt;
}

QString text(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Undefined:
        return QStringLiteral("(null)");
    case QJsonValue::Null:
        return QStringLiteral("<null>");
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QJsonValue::Double:
        return numberText(value);
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array:
        return describe(value.toArray());
    case QJsonValue::Object:
        return describe(value.toObject());
    }
    return QStringLiteral("(null)");
}

QString text(const QVariant &value)
{
    if (!value.isValid())
        return QStringLiteral("(null)");
    return text(QJsonValue::fromVariant(value));
}

QString text(const QString &value)
{
    return value.isNull() ? QStringLiteral("(null)") : value;
}

bool isBlank(const QString &t)
{
    if (t.isEmpty())
        return true;
    // Compared whole, by case and before trimming: "null" and " NULL " count as text.
    if (t == QLatin1String("NULL") || t == QLatin1String("(null)"))
        return true;
    return t.trimmed().isEmpty();
}

bool isBlank(const QJsonValue &value)
{
    // JSON null must be caught here, as its text "<null>" is not blank to the other overload.
    // Empty arrays and objects are not blank either, since their text has brackets.
    if (value.isUndefined() || value.isNull())
        return true;
    return isBlank(text(value));
}

qint64 integerValue(const QString &t)
{
    int i = skipSpaces(t, 0);
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    qint64 result = 0;
    const qint64 limit = std::numeric_limits<qint64>::max();
    for (; i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++i) {
        const int digit = t[i].unicode() - '0';
        // Tested before multiplying, since signed overflow is undefined. After 922337203685477580
        // a digit 7 still fits and gives the maximum; a digit 8 saturates, to the minimum when the
        // sign is negative.
        if (result > (limit - digit) / 10)
            return negative ? std::numeric_limits<qint64>::min() : limit;
        result = result * 10 + digit;
    }
    return negative ? -result : result;
}

qint64 integerValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double: {
        if (const auto whole = exactInteger(value))
            return *whole;
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return 0;
        // Casting a double outside the 64-bit range is undefined, so 1e19 is clamped here. Whole
        // numbers in range have already returned through exactInteger; the final cast only drops
        // fractions, toward zero: -2.7 reads -2.
        if (d >= 9.2e18)
            return std::numeric_limits<qint64>::max();
        if (d <= -9.2e18)
            return std::numeric_limits<qint64>::min();
        return qint64(d);
    }
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    case QJsonValue::String:
        return integerValue(value.toString());
    default:
        return 0;
    }
}

double doubleValue(const QString &t)
{
    const int start = skipSpaces(t, 0);
    int i = start;
    const auto digits = [&] {
        const int from = i;
        while (i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'))
            ++i;
        return i - from;
    };
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    int mantissa = digits();
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        mantissa += digits();
    }
    // Digits on either side of the point are enough: ".5" goes on, while "-." and "abc" stop here.
    if (mantissa == 0)
        return 0;
    int end = i;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            ++i;
        // An exponent counts only when it has digits: "2em" ends after the 2, "2e3x" reads 2000.
        if (digits() > 0)
            end = i;
    }
    bool ok = false;
    const double d = QStringView(t).mid(start, end - start).toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0;
}

double doubleValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return value.toDouble();
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    case QJsonValue::String:
        return doubleValue(value.toString());
    default:
        return 0;
    }
}

bool boolValue(const QString &t)
{
    int i = skipSpaces(t, 0);
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    while (i < t.size() && t[i] == QLatin1Char('0'))
        ++i;
    if (i >= t.size())
        return false;
    // The first character left decides alone, so the text "0.5" stops at the point and is false,
    // while the number 0.5 is true.
    const QChar c = t[i];
    return c == QLatin1Char('Y') || c == QLatin1Char('y') || c == QLatin1Char('T') || c == QLatin1Char('t')
        || (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
}

bool boolValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return value.toDouble() != 0;
    case QJsonValue::String:
        return boolValue(value.toString());
    default:
        return false;
    }
}

QString describe(const QJsonArray &array)
{
    QString out = QStringLiteral("(\n");
    // Inner lines are not indented further: [[1]] gives "(\n\t(\n\t1,\n),\n)".
    for (const QJsonValue &v : array)
        out += QLatin1Char('\t') + text(v) + QStringLiteral(",\n");
    out += QLatin1Char(')');
    return out;
}

QString describe(const QJsonObject &object)
{
    QString out = QStringLiteral("{\n");
    for (auto it = object.begin(); it != object.end(); ++it)
        out += QLatin1Char('\t') + it.key() + QStringLiteral(" = ") + text(it.value()) + QStringLiteral(";\n");
    out += QStringLiteral("}\n");
    return out;
}

QJsonValue member(const QJsonValue &object, const QString &key)
{
    // Answering undefined instead of failing lets calls be nested along a path whose middle may be
    // absent.
    if (!object.isObject())
        return QJsonValue(QJsonValue::Undefined);
    return object.toObject().value(key);
}

QJsonObject objectOrEmpty(const QJsonValue &value)
{
    return value.isObject() ? value.toObject() : QJsonObject();
}

} // namespace Value
