/*
 * Keeps a request's fields in one JSON object, so form pairs and JSON bodies share the same
 * lookups; text() asks has() first, which makes an absent and a null field read alike.
 */
#include "SandboxFields.h"

#include <QRegularExpression>
#include "Value.h"

SandboxFields::SandboxFields(const QJsonObject &values)
    : m_values(values)
{
}

SandboxFields SandboxFields::fromPairs(const QList<QPair<QString, QString>> &pairs)
{
    QJsonObject values;
    // insert() replaces the value of a key already present, so a=1 followed by a=2 leaves 2.
    for (const auto &[key, value] : pairs)
        values.insert(key, value);
    return SandboxFields(values);
}

bool SandboxFields::has(const QString &key) const
{
    const QJsonValue value = m_values.value(key);
    return !value.isUndefined() && !value.isNull();
}

QString SandboxFields::text(const QString &key) const
{
    return has(key) ? Value::text(m_values.value(key)) : QString(QLatin1String(""));
}

bool SandboxFields::isPhone(const QString &text)
{
    static const QRegularExpression phone(QStringLiteral("^1[0-9]{10}$"));
    return phone.match(text).hasMatch();
}
