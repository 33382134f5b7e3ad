#pragma once

#include <QString>
#include <QStringList>

// Deployment settings, read in layers where later ones win: resources/app/settings.ini,
// the file given with --settings FILE, then H5HOST_<SECTION>_<KEY> environment variables.
class Settings
{
public:
    static QString value(const QString &section, const QString &key, const QString &fallback = QString());

    // Takes "--settings FILE" out of the command line arguments, if present.
    static void applyCommandLine(const QStringList &arguments);
    static void setUserFile(const QString &path);

    // Test hooks: a value that wins over every layer, and a way back to a clean state.
    static void setOverride(const QString &section, const QString &key, const QString &value);
    static void resetForTesting();
};
