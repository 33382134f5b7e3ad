#pragma once

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

// The fields of one request (a form, a query or a decoded channel body), read as texts.
class SandboxFields
{
public:
    SandboxFields() = default;
    explicit SandboxFields(const QJsonObject &values);
    // A later pair of the same key wins, as form readers do.
    static SandboxFields fromPairs(const QList<QPair<QString, QString>> &pairs);

    bool has(const QString &key) const;
    // The "%@" text of the field; "" when it is missing or null.
    QString text(const QString &key) const;
    QJsonObject values() const { return m_values; }

    // A mainland mobile number: eleven digits starting with 1.
    static bool isPhone(const QString &text);

private:
    QJsonObject m_values;
};
