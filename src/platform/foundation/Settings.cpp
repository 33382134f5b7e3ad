/*
 * Looks a setting up layer by layer and stops at the first that has it: override, environment,
 * user file, then the shipped settings.ini with the caller's fallback. Overrides and the user
 * file's path are shared state under one mutex.
 */
#include "Settings.h"
#include "Resources.h"

#include <QHash>
#include <QMutex>
#include <QSettings>

namespace {
struct State {
    QMutex mutex;
    QString userFile;
    QHash<QString, QString> overrides;
};

State &state()
{
    static State s;
    return s;
}

// QSettings reads "/" as the group separator, so "net/port" is port under [net] in an INI file.
QString lookupKey(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}
} // namespace

QString Settings::value(const QString &section, const QString &key, const QString &fallback)
{
    State &s = state();
    // Copied under the lock, so that the files are read after it is released.
    QString userFile;
    {
        QMutexLocker lock(&s.mutex);
        const auto it = s.overrides.constFind(lookupKey(section, key));
        if (it != s.overrides.constEnd())
            return *it;
        userFile = s.userFile;
    }

    const QByteArray envName = QStringLiteral("H5HOST_%1_%2").arg(section, key).toUpper().toUtf8();
    // Asking whether it is set lets an empty variable win as well. For "net" and "port" the name
    // is H5HOST_NET_PORT.
    if (qEnvironmentVariableIsSet(envName.constData()))
        return qEnvironmentVariable(envName.constData());

    if (!userFile.isEmpty()) {
        QSettings file(userFile, QSettings::IniFormat);
        // A key present but empty in the user file still hides the shipped value.
        if (file.contains(lookupKey(section, key)))
            return file.value(lookupKey(section, key)).toString();
    }
    QSettings defaults(Resources::appFile(QStringLiteral("settings.ini")), QSettings::IniFormat);
    return defaults.value(lookupKey(section, key), fallback).toString();
}

void Settings::applyCommandLine(const QStringList &arguments)
{
    const int at = arguments.indexOf(QStringLiteral("--settings"));
    // A trailing "--settings" with no file after it is ignored.
    if (at >= 0 && at + 1 < arguments.size())
        setUserFile(arguments.at(at + 1));
}

void Settings::setUserFile(const QString &path)
{
    QMutexLocker lock(&state().mutex);
    state().userFile = path;
}

void Settings::setOverride(const QString &section, const QString &key, const QString &value)
{
    QMutexLocker lock(&state().mutex);
    state().overrides.insert(lookupKey(section, key), value);
}

void Settings::resetForTesting()
{
    // Environment variables are not touched, so they still apply after a reset.
    QMutexLocker lock(&state().mutex);
    state().overrides.clear();
    state().userFile.clear();
}
