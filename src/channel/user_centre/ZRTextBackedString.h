#pragma once

#include <QString>
#include <QVariantMap>

// The plain text that a run of attributed text stands for instead of its own characters
// (an emoji stands for itself).
class ZRTextBackedString
{
public:
    ZRTextBackedString() = default;
    static ZRTextBackedString stringWithString(const QString &string);

    QString string() const { return m_string; }
    void setString(const QString &string) { m_string = string; }

    // Archived under the key "string" and read back from it.
    QVariantMap encode() const;
    static ZRTextBackedString decode(const QVariantMap &archive);

    bool operator==(const ZRTextBackedString &) const = default;

private:
    QString m_string;
};
