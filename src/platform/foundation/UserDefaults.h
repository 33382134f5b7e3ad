#pragma once

#include <QString>
#include <QVariant>

// The user defaults of the application: small values by key, kept across launches in the
// user's config folder, one folder per bundle identifier. What this process has read or
// written stays as it is while it runs: every write puts all of it into the file, over
// whatever another process did to the file meanwhile.
class UserDefaults
{
public:
    static UserDefaults &standard();

    QVariant value(const QString &key) const;
    // The value as text, or a null QString when absent.
    QString string(const QString &key) const;
    bool boolValue(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);
    void synchronize();

    // The file the values are kept in.
    QString filePath() const;

    // Test hook: forgets what this process read and wrote, as a new start does; the next call
    // reads the file again.
    static void reloadForTesting();
};
